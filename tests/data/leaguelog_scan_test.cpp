/*
 * Builds league logs with format_log_line, scans them through callbacks and compares the outcome
 * with other readings of the same bytes. The scan in memory is held against parse_league_log, and
 * the scan of a file against the scan in memory, so the first test to fail shows which layer went
 * wrong. Problems travel beside the entries, each with its own line number, and a file that cannot
 * be read is reported through a separate string. The last test cuts a log at its last set-up line
 * and compares the remaining bytes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/leaguelog.h"
#include "tests/support/fixture_league.h"

namespace league {
namespace {

// Time, program and franchise are fixed, so the entries of a test differ in week, kind and player
// alone.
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

// One entry makes one line, ended by CR LF. The tests below count on both: they work out line
// numbers from the number of entries, and cut off the last two bytes to get a line without its
// end.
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
  // An ASSERT, since the index 2 below would be out of range with fewer entries.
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
  scan_league_log(
      log, [&](const LogEntry& e) { players.push_back(e.player); },
      [&](const LogProblem& p) { skipped.push_back(p.line); },
      [](int week, std::string_view kind) { return week == 2 && kind == logkind::TRADE; });
  EXPECT_EQ(players, std::vector<std::string>{"B"});
  EXPECT_EQ(skipped, std::vector<long>{5}) << "a line without a week number is malformed, filter or not";
}

// What a scan hands over: each entry's line number and player, each problem's
// line number and reason.
struct Scanned {
  std::vector<std::pair<long, std::string>> entries;
  std::vector<std::pair<long, std::string>> problems;
  // Compares both lists element by element, so the order of the callbacks counts as well as their
  // content.
  bool operator==(const Scanned&) const = default;
};

Scanned scanned_bytes(const std::string& log) {
  Scanned s;
  scan_league_log(
      log, [&](const LogEntry& e) { s.entries.emplace_back(e.line, e.player); },
      [&](const LogProblem& p) { s.problems.emplace_back(p.line, p.reason); });
  return s;
}

// The reason comes back through `unreadable`, so that a file without entries can be told from one
// that was refused.
Scanned scanned_file(const std::string& path, std::string& unreadable) {
  Scanned s;
  scan_league_log_file(
      path, [&](const LogEntry& e) { s.entries.emplace_back(e.line, e.player); },
      [&](const LogProblem& p) { s.problems.emplace_back(p.line, p.reason); }, unreadable);
  return s;
}

// The file is read in blocks; lines that cross a block's end, a line too long
// to hold, and a last line cut short are read as the bytes in memory are.
TEST(LogFileScanTest, TheFileInBlocksGivesWhatItsBytesGive) {
  std::vector<LogEntry> many;
  for (int i = 0; i < 1500; ++i) many.push_back(entry(1, logkind::PICK, "P" + std::to_string(i)));
  const std::string lines = log_of(many);
  const std::string too_long = std::string(kLongestLogLine + 10, 'x') + "\r\n";
  struct Case {
    const char* what;
    std::string log;
    std::vector<std::pair<long, std::string>> problems;  // where they differ from the bytes' scan
  };
  const std::vector<Case> cases = {
      {"lines across blocks", lines, {}},
      {"a last line cut short", lines + "2026-09", {}},
      {"a line too long to hold",
       lines + too_long + log_of({entry(2, logkind::TRADE, "AFTER")}),
       {{1501, "the line is longer than 65536 characters"}}},
      {"a too long last line without its end",
       lines + std::string(kLongestLogLine + 10, 'x'),
       {{1501, "the last line has no line end (it was cut short)"}}},
      {"nothing", "", {}},
  };
  FixtureLeague lg;
  const std::string path = lg.path(leaguelog::FILENAME);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // the scan opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.log;
    std::string unreadable;
    const Scanned file = scanned_file(path, unreadable);
    EXPECT_EQ(unreadable, "");
    Scanned expected = scanned_bytes(c.log);
    // The entries are never replaced: the file must give the same ones as memory even where the
    // reasons differ.
    if (!c.problems.empty()) expected.problems = c.problems;
    EXPECT_EQ(file, expected);
  }
}

TEST(LogFileScanTest, OnlyARegularFileIsRead) {
  FixtureLeague lg;
  const std::string path = lg.path(leaguelog::FILENAME);
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string unreadable;
  };
  // An absent file is no error and leaves the message empty. A plain open for reading would wait
  // on a FIFO that has no writer, and /dev/zero never ends, so a reader that did not test the
  // file's type would hang here.
  const std::vector<Case> cases = {
      {"absent", [] {}, ""},
      {"a directory", [&] { std::filesystem::create_directory(path); }, path + " is not a regular file"},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, path + " is not a regular file"},
      {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", path); },
       path + " is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before made, since none of the makers can replace an existing name. A
    // link is removed itself, not its target.
    std::filesystem::remove_all(path);
    c.make();
    std::string unreadable;
    EXPECT_EQ(scanned_file(path, unreadable), Scanned{});
    EXPECT_EQ(unreadable, c.unreadable);
    EXPECT_EQ(read_league_log(path).unreadable, c.unreadable);
  }
}

// The league's history begins at its last well-formed set-up line.
TEST(CurrentHistoryTest, BeginsAtTheLastSetUpLine) {
  const std::string setup = log_of({entry(1, logkind::SETUP, "")});
  const std::string picks = log_of({entry(1, logkind::PICK, "A"), entry(2, logkind::TRADE, "B")});
  struct Case {
    const char* what;
    std::string log;
    long first_line;
  };
  // The set-up text is one line and the picks are two. In the third case the set-up lines are
  // therefore 1 and 4, and in the fourth 1, 4 and 5, of which the last counts. A SETUP in a
  // malformed or unfinished line starts no history.
  const std::vector<Case> cases = {
      {"no set-up line", picks, 1},
      {"set up, then changes", setup + picks, 1},
      {"a replaced league's changes, then the set-up", setup + picks + setup + picks, 4},
      {"replaced twice", setup + picks + setup + setup + picks, 5},
      {"a malformed line with SETUP in the kind column", picks + std::string(32, 'x') + "SETUP\r\n" + picks, 1},
      {"a set-up line cut short at the end", picks + setup.substr(0, setup.size() - 2), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LogPart part = current_history(c.log);
    EXPECT_EQ(part.first_line, c.first_line);
    std::size_t at = 0;
    for (long line = 1; line < c.first_line; ++line) at = c.log.find('\n', at) + 1;
    EXPECT_EQ(part.bytes, std::string_view(c.log).substr(at));
  }
}

}  // namespace
}  // namespace league
