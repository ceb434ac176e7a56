/*
 * Builds the update program's log entries and appends each one to the league log under DATAPATH.
 * The week, program, kind and detail come from one helper, and the callers add the player or
 * franchise columns. Two different sums of the starter points are made from the franchise file,
 * which must be open: the weekly lines count only records active in the week, the correction lines
 * every record that is not deleted.
 */
#include "update/log_lines.h"

#include <cmath>
#include <map>

#include "data/leaguelog.h"
#include "data/text.h"
#include "update/playfile.h"
#include "update/program.h"

namespace league {

namespace {

// A week text that is no whole number is logged as week 0. Player, position, club and franchise
// stay at their defaults for the caller to fill.
LogEntry update_entry(std::string_view kind, const std::string& week, std::string_view detail) {
  LogEntry entry;
  entry.week = checked_whole_number(week).value_or(0);
  entry.program = "UPDATE";
  entry.kind = kind;
  entry.detail = detail;
  return entry;
}

}  // namespace

void log_update_change(UpdateProgram& program, std::string_view kind, const std::string& week,
                       std::string_view detail) {
  append_log(program.files, program.block.DATAPATH, update_entry(kind, week, detail));
}

void log_play_change(UpdateProgram& program, std::string_view kind, const std::vector<std::string>& play) {
  // An unreadable type becomes 0, which the range test below rejects along with any type beyond
  // the name table; the line then shows "TYPE " and the text as stored.
  const int type = checked_whole_number(play.at(playfield::PLAYTYPE)).value_or(0);
  std::string detail = play_file_name("", program.PLAYWEEK) + ": ";
  detail += type >= 1 && type < static_cast<int>(program.PLAYTYPENAME.size())
                ? program.PLAYTYPENAME[static_cast<std::size_t>(type)]
                : "TYPE " + play.at(playfield::PLAYTYPE);
  // Only an empty field is left out: a play with "0" points still says "0 POINTS".
  if (!play.at(playfield::YARDS).empty()) detail += ", " + play.at(playfield::YARDS) + " YARDS";
  if (!play.at(playfield::POINTS).empty()) detail += ", " + play.at(playfield::POINTS) + " POINTS";
  LogEntry entry = update_entry(kind, program.PLAYWEEK, detail);
  entry.player = play.at(playfield::NAME);
  entry.position = log_position(play.at(playfield::POS));
  entry.club = play.at(playfield::TEAM);
  entry.franchise = play.at(playfield::FRANCHISE);
  append_log(program.files, program.block.DATAPATH, std::move(entry));
}

void log_franchise_points(UpdateProgram& program, int w) {
  std::map<std::string, long> points;
  const long count = program.files.record_count(kFranFile, kFranRecordLength);
  std::vector<std::string> record;
  for (long r = 1; r <= count; ++r) {
    program.files.GETDATA(record, kFranFile, kFranRecordLength, r, kFieldWidthDigits, fran::SPEC);
    // The activity test leaves out a record that still holds points of w but has a WEEKIN after w;
    // franchise_week_points counts it.
    if (program.files.is_deleted(record[0]) ||
        !active_in_week(record[fran::WEEKIN], record[fran::WEEKOUT], record[fran::WEEKIDLE], w)) {
      continue;
    }
    points[record[fran::FRANCHISE]] +=
        checked_whole_number(record[static_cast<std::size_t>(fran::STARTPTS(w))]).value_or(0);
  }
  const std::string week = FSTR(w);
  // The lines follow the league's franchise list, not the map: a franchise without records gets 0
  // through operator[], and points under a name not in the list get no line.
  for (int f = 1; f <= program.league.NFRAN; ++f) {
    const std::string& name = program.league.FRANNAME[static_cast<std::size_t>(f)];
    LogEntry entry = update_entry(logkind::WEEKLY, week, std::to_string(points[name]) + " POINTS IN WEEK " + week);
    entry.franchise = name;
    append_log(program.files, program.block.DATAPATH, std::move(entry));
  }
}

FranchiseWeekPoints franchise_week_points(UpdateProgram& program, int w) {
  FranchiseWeekPoints points;
  const long count = program.files.record_count(kFranFile, kFranRecordLength);
  std::vector<std::string> record;
  for (long r = 1; r <= count; ++r) {
    program.files.GETDATA(record, kFranFile, kFranRecordLength, r, kFieldWidthDigits, fran::SPEC);
    if (program.files.is_deleted(record[0])) continue;
    // An empty or unreadable field adds 0, so two starters with 5 and 7 and a bench player with an
    // empty field give 12.
    points[record[fran::FRANCHISE]] +=
        checked_whole_number(record[static_cast<std::size_t>(fran::STARTPTS(w))]).value_or(0);
  }
  return points;
}

// Call it after the corrected points are written, as "after" is read from the file here, while the
// caller must have taken "before" ahead of the first write. With 31 before and 37 now the line
// reads "WEEK 3 CORRECTED: 37 POINTS, WAS 31".
void log_correction(UpdateProgram& program, int w, const FranchiseWeekPoints& before) {
  const FranchiseWeekPoints after = franchise_week_points(program, w);
  // A franchise missing from either map counts as 0; find is used because operator[] cannot work
  // on a const map.
  const auto points_of = [](const FranchiseWeekPoints& points, const std::string& name) {
    const auto found = points.find(name);
    return found == points.end() ? 0L : found->second;
  };
  const std::string week = FSTR(w);
  for (int f = 1; f <= program.league.NFRAN; ++f) {
    const std::string& name = program.league.FRANNAME[static_cast<std::size_t>(f)];
    LogEntry entry = update_entry(logkind::CORRECTION, week,
                                  "WEEK " + week + " CORRECTED: " + std::to_string(points_of(after, name)) +
                                      " POINTS, WAS " + std::to_string(points_of(before, name)));
    entry.franchise = name;
    append_log(program.files, program.block.DATAPATH, std::move(entry));
  }
}

}  // namespace league
