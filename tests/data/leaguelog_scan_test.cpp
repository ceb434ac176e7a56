/*
 * Checks scan_league_log, which hands over entries and problems through callbacks as it goes,
 * against parse_league_log, which collects them in lists, and then tries its filter. The logs are
 * built in memory: entry() fills in a record and log_of() formats it with the CR LF that ends a
 * line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/leaguelog.h"

namespace league {
namespace {

LogEntry entry(int week, std::string_view kind, const std::string& player) {
  LogEntry e;
  e.when = "2026-09-01 20:00:00";
  e.week = week;
  e.program = "ROSTER";
  e.kind = std::string(kind);
  e.player = player;
  e.franchise = "BLUE DEVILS";
  return e;
}

std::string log_of(const std::vector<LogEntry>& entries) {
  std::string log;
  for (const LogEntry& e : entries) log += format_log_line(e) + "\r\n";
  return log;
}

TEST(LogScanTest, GivesTheEntriesOfParseLeagueLogInOrderWithTheirLineNumbers) {
  const std::string log = log_of({entry(1, logkind::PICK, "A"), entry(2, logkind::TRADE, "B")}) + "broken\r\n" +
                          log_of({entry(3, logkind::WAIVE, "C")});
  std::vector<LogEntry> scanned;
  std::vector<LogProblem> skipped;
  scan_league_log(
      log, [&](const LogEntry& e) { scanned.push_back(e); }, [&](const LogProblem& p) { skipped.push_back(p); });
  const LogRead read = parse_league_log(log);
  EXPECT_EQ(scanned, read.entries);
  ASSERT_EQ(scanned.size(), 3u);
  EXPECT_EQ(scanned[2].line, 4);
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0].line, 3);
}

TEST(LogScanTest, AFilterKeepsOnlyTheWeeksAndKindsItWants) {
  const std::string log = log_of({entry(1, logkind::PICK, "A"), entry(2, logkind::TRADE, "B"),
                                  entry(2, logkind::START, "C"), entry(3, logkind::TRADE, "D")}) +
                          "not a line of the log at all, and long enough to hold every column of one, "
                          "so only its week and kind decide what a filter does with it ............\r\n";
  std::vector<std::string> players;
  std::vector<long> skipped;
  // Both conditions must hold: A fails on both, C has the right week but is a START, and D is a
  // TRADE of week 3. Entries the filter turns down are not reported as problems.
  scan_league_log(
      log, [&](const LogEntry& e) { players.push_back(e.player); },
      [&](const LogProblem& p) { skipped.push_back(p.line); },
      [](int week, std::string_view kind) { return week == 2 && kind == logkind::TRADE; });
  EXPECT_EQ(players, std::vector<std::string>{"B"});
  EXPECT_EQ(skipped, std::vector<long>{5}) << "a line without a week number is malformed, filter or not";
}

}  // namespace
}  // namespace league
