/*
 * Writes the roster program's league log lines: both overloads stamp the entry with week W and
 * program ROSTER and hand it to append_log under DATAPATH, one from separate values, the other
 * from a field list through transaction_entry. player_was supplies the detail text of a change, so
 * it has to be called before the fields are overwritten.
 */
#include "roster/log_lines.h"

#include "data/leaguelog.h"
#include "data/transactions.h"
#include "roster/program.h"

namespace league {

void log_roster_change(RosterProgram& program, std::string_view kind, std::string_view name, std::string_view pos,
                       std::string_view club, std::string_view franchise, std::string_view franchise2,
                       std::string_view detail) {
  LogEntry entry;
  entry.week = program.W;
  entry.program = kRosterProgram;
  entry.kind = kind;
  entry.player = name;
  entry.position = log_position(pos);
  entry.club = club;
  entry.franchise = franchise;
  entry.franchise2 = franchise2;
  entry.detail = detail;
  append_log(program.files, program.block.DATAPATH, std::move(entry));
}

void log_roster_change(RosterProgram& program, std::string_view kind, const std::vector<std::string>& fields,
                       std::string_view franchise, std::string_view franchise2, std::string_view detail) {
  append_log(program.files, program.block.DATAPATH,
             transaction_entry(kRosterProgram, program.W, kind, fields, franchise, franchise2, detail));
}

// A list too short for these fields throws from at(); an empty jersey number leaves out the " #"
// part.
std::string player_was(const std::vector<std::string>& fields) {
  std::string was = "was " + fields.at(fran::NAME) + " " + fields.at(fran::POS) + " " + fields.at(fran::TEAM);
  if (!fields.at(fran::JERSEY).empty()) was += " #" + fields.at(fran::JERSEY);
  return was;
}

}  // namespace league
