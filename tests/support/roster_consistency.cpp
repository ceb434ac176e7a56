/*
 * Loads both roster files, counts the active franchise records and the drafted players under the
 * same name, position and team key, and compares the two counts from both sides. It then walks
 * each file's free-record chain from the head number kept in SYSTEMP.DAT. Findings are collected
 * as text in one list instead of failing the test on the spot, so a single report can show
 * several.
 */
#include "tests/support/roster_consistency.h"

#include <map>
#include <set>
#include <tuple>

#include "data/league.h"
#include "data/records.h"
#include "data/text.h"
#include "tests/support/fixture_league.h"

namespace league {

namespace {

using Fields = std::vector<std::string>;
using PlayerId = std::tuple<std::string, std::string, std::string>;  // NAME, POS, TEAM

// A field beyond the end of the record reads as empty. The static string keeps the returned
// reference valid after the call.
const std::string& field(const Fields& record, int k) {
  static const std::string empty;
  return k < static_cast<int>(record.size()) ? record[static_cast<std::size_t>(k)] : empty;
}

bool is_deleted(const Fields& record, const std::string& delmark) {
  return record_is_deleted(field(record, 0), delmark);
}

std::string describe(const PlayerId& id) {
  return "'" + std::get<0>(id) + "' " + std::get<1>(id) + " " + std::get<2>(id);
}

void check_chain(const FixtureLeague& league, const std::string& file, const std::vector<Fields>& records,
                 long head_pos, std::vector<std::string>& problems) {
  const std::string& delmark = league.block.DELMARK;
  std::set<long> on_chain;
  // A head that does not parse as a whole number counts as 0, an empty chain; the last loop then
  // reports each deleted record.
  long n = checked_whole_number(league.systemp_item(head_pos, 4)).value_or(0);
  while (n != 0) {
    if (n < 1 || n > static_cast<long>(records.size())) {
      problems.push_back(file + ": free chain points to record " + std::to_string(n) + " outside the file");
      break;
    }
    // Without this test a looping chain would never end: with 3, 1, 3 the second 3 is refused and
    // the walk stops.
    if (!on_chain.insert(n).second) {
      problems.push_back(file + ": free chain loops at record " + std::to_string(n));
      break;
    }
    const Fields& record = records[static_cast<std::size_t>(n - 1)];
    if (!is_deleted(record, delmark)) {
      problems.push_back(file + ": live record " + std::to_string(n) + " is on the free chain");
      break;
    }
    // Columns 2 to 5 of the raw record, after the deletion mark, hold the next record number; 0 or
    // unreadable text ends the walk.
    n = checked_whole_number(field(record, 0).substr(1, 4)).value_or(0);
  }
  // This also runs after a break above, so deleted records beyond a broken link are reported as
  // well.
  for (long r = 1; r <= static_cast<long>(records.size()); ++r) {
    if (is_deleted(records[static_cast<std::size_t>(r - 1)], delmark) && on_chain.count(r) == 0) {
      problems.push_back(file + ": deleted record " + std::to_string(r) + " is not on the free chain");
    }
  }
}

}  // namespace

std::string RosterConsistency::text() const {
  std::string all;
  for (const std::string& line : problems) all += line + "\n";
  return all;
}

RosterConsistency check_roster_files(const FixtureLeague& league) {
  RosterConsistency report;
  const std::string& delmark = league.block.DELMARK;
  const auto drafted = league.records(fran::FILENAME, fran::SPEC, fran::LENGTH);
  const auto players = league.records(player::FILENAME, player::SPEC, player::LENGTH);

  std::map<PlayerId, int> on_franchise;  // live FRAN.DAT records, status blank or "I"
  for (const Fields& record : drafted) {
    const std::string& status = field(record, fran::STATUS);
    if (is_deleted(record, delmark) || !(status.empty() || status == "I")) continue;
    ++on_franchise[{field(record, fran::NAME), field(record, fran::POS), field(record, fran::TEAM)}];
  }
  std::map<PlayerId, int> taken;  // live PLAYER.DAT records, status "N"
  for (const Fields& record : players) {
    if (is_deleted(record, delmark) || field(record, player::STATUS) != "N") continue;
    ++taken[{field(record, player::NAME), field(record, player::POS), field(record, player::TEAM)}];
  }
  for (const auto& [id, count] : taken) {
    const auto it = on_franchise.find(id);
    const int records = it == on_franchise.end() ? 0 : it->second;
    // Both counts must be 1. Two taken players with one franchise record give a line with 2 and 1.
    if (count != 1 || records != 1) {
      report.problems.push_back("PLAYER.DAT " + describe(id) + ": " + std::to_string(count) +
                                " drafted player record(s), " + std::to_string(records) + " active FRAN.DAT record(s)");
    }
  }
  // Only keys without a drafted player are reported here; wrong counts for keys in both maps were
  // found above.
  for (const auto& [id, count] : on_franchise) {
    if (taken.count(id) == 0) {
      report.problems.push_back("FRAN.DAT " + describe(id) + ": " + std::to_string(count) +
                                " active record(s) but no drafted PLAYER.DAT player");
    }
  }
  check_chain(league, fran::FILENAME, drafted, league.block.FRANFREEPOS, report.problems);
  check_chain(league, player::FILENAME, players, league.block.PLAYERFREEPOS, report.problems);
  return report;
}

}  // namespace league
