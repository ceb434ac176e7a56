/*
 * Edits PLAYER.DAT and FRAN.DAT field lists in place and builds the log entries for picks and
 * waivers. For a pick, waived_use sorts out the case first: a take-back reopens the waived record,
 * while a claim closes it with mark_claimed and needs a fresh record from new_drafted_record. The
 * same WaivedUse value then goes to pick_entry, so that the log line agrees with the record
 * change.
 */
#include "data/transactions.h"

#include <algorithm>

#include "data/league.h"
#include "data/text.h"

namespace league {
namespace {

// Grows a short list with empty strings up to element k, so a write to a record with too few
// fields still lands. That growth can move the elements: don't hold the reference across another
// call on the same list.
std::string& field(Fields& list, int k) {
  if (list.size() <= static_cast<std::size_t>(k)) list.resize(static_cast<std::size_t>(k) + 1);
  return list[static_cast<std::size_t>(k)];
}

// Reads without growing: an element past the end gives a shared empty string.
const std::string& get(const Fields& list, int k) {
  static const std::string none;
  return list.size() > static_cast<std::size_t>(k) ? list[static_cast<std::size_t>(k)] : none;
}

std::string with_round(std::string_view round, std::string_view detail) {
  if (round.empty()) return std::string(detail);
  return std::string(round) + ", " + std::string(detail);
}

}  // namespace

void take_from_available(Fields& player) {
  field(player, player::STATUS) = "N";
}

WaivedUse waived_use(const Fields* waived, std::string_view franchise) {
  if (waived == nullptr) return WaivedUse::none;
  return get(*waived, fran::FRANCHISE) == franchise ? WaivedUse::take_back : WaivedUse::claim;
}

void take_back_from_waivers(Fields& waived, std::string_view week) {
  field(waived, fran::STATUS) = "";
  field(waived, fran::WEEKIN) = week;
  field(waived, fran::WEEKOUT) = "";
  field(waived, fran::WEEKIDLE) = "";
}

void mark_claimed(Fields& waived, std::string_view week) {
  // The week out is never before the week in: a player who joined for week 5 and is claimed in
  // week 3 goes out in week 5.
  const double weekin = VAL(field(waived, fran::WEEKIN));
  field(waived, fran::STATUS) = "C";
  field(waived, fran::WEEKOUT) = FSTR(std::max(weekin, VAL(week)));
}

void new_drafted_record(Fields& record, const Fields& player, std::string_view franchise, std::string_view week) {
  // Clears whatever the caller's list held, so record and player must be different lists. The copy
  // comes before the assignments below, which win wherever they share a field number with it.
  record.assign(static_cast<std::size_t>(fran::FIELDS) + 1, "");
  for (int k = 1; k <= player::FIELDS && static_cast<std::size_t>(k) < player.size(); ++k)
    record[static_cast<std::size_t>(k)] = player[static_cast<std::size_t>(k)];
  field(record, fran::STATUS) = "";
  field(record, fran::FRANCHISE) = franchise;
  field(record, fran::STARTS) = std::string(kWeeks, 'N');
  field(record, fran::WEEKIN) = week;
}

void set_week_mark(std::string& starts, int week, char mark) {
  if (week < 1 || week > kWeeks) return;
  const auto at = static_cast<std::size_t>(week - 1);
  // A text of one character marked for week 3 grows to three, with a blank for week 2.
  if (starts.size() <= at) starts.resize(at + 1, ' ');
  starts[at] = mark;
}

void take_off_roster(Fields& record, std::string_view status, int W, std::string_view week) {
  field(record, fran::STATUS) = status;
  // A W outside 1..20 leaves the marks alone, yet the status and idle week are still written.
  set_week_mark(field(record, fran::STARTS), W, 'N');
  field(record, fran::WEEKIDLE) = week;
}

void return_to_available(Fields& player) {
  field(player, player::STATUS) = "";
}

// Uses at(), which throws std::out_of_range on a list too short for NAME, POS or TEAM instead of
// logging a blank.
LogEntry transaction_entry(std::string_view program, int W, std::string_view kind, const Fields& player,
                           std::string_view franchise, std::string_view franchise2, std::string_view detail) {
  // NAME, POS and TEAM are fields 1, 2 and 4 of both FRAN.DAT and PLAYER.DAT.
  LogEntry entry;
  entry.week = W;
  entry.program = program;
  entry.kind = kind;
  entry.player = player.at(fran::NAME);
  entry.position = log_position(player.at(fran::POS));
  entry.club = player.at(fran::TEAM);
  entry.franchise = franchise;
  entry.franchise2 = franchise2;
  entry.detail = detail;
  return entry;
}

LogEntry pick_entry(std::string_view program, int W, const Fields& player, std::string_view franchise, WaivedUse use,
                    std::string_view claimed_from, std::string_view round) {
  switch (use) {
    case WaivedUse::take_back:
      return transaction_entry(program, W, logkind::PICK, player, franchise, "",
                               with_round(round, "back from waivers"));
    case WaivedUse::claim:
      return transaction_entry(program, W, logkind::CLAIM, player, franchise, claimed_from,
                               with_round(round, "claimed from the waivers of " + std::string(claimed_from)));
    case WaivedUse::none: break;
  }
  return transaction_entry(program, W, logkind::PICK, player, franchise, "", round);
}

LogEntry waiver_entry(std::string_view program, int W, const Fields& record, bool available) {
  return transaction_entry(program, W, logkind::WAIVE, record, record.at(fran::FRANCHISE), "",
                           available ? "" : "available player record not found");
}

}  // namespace league
