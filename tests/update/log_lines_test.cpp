// The league log lines of every change the update program makes: each change of
// a whole run on a small league, and the lines it appended, field by field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/leaguelog.h"
#include "tests/support/log_and_gzip.h"
#include "tests/support/update_fixture.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"  // designated initializers name only what matters

namespace league {
namespace {

namespace fs = std::filesystem;

// The one player of this file's leagues. smith_league copies these fields into his franchise
// record, so both records agree. The position keeps its leading digit here, while the log lines
// expected by smiths() show plain QB.
const PlayerRecord kSmith{.NAME = "SMITH, SAM", .POS = "1QB", .STATUS = "N", .TEAM = "Chicago", .JERSEY = "12"};
// POINTS already holds what the test scoring gives a 15-yard run, 12, so the added, changed and
// deleted cases can all expect the same detail text.
const PlayRecord kSmithsRun{.JERSEY = "12",
                            .NAME = "SMITH, SAM",
                            .POS = "1QB",
                            .TEAM = "Chicago",
                            .PLAYTYPE = "1",
                            .YARDS = "15",
                            .POINTS = "12"};

// Week 1: SMITH starts for BLUE DEVILS.
void smith_league(UpdateScenario& s) {
  // The 12 points in the expected lines depend on this scoring table.
  s.use_test_scoring();
  s.lg.add_player(kSmith);
  // Twenty S marks make him a starter in each week, so the same league serves the cases in week 1
  // and those set to week 3.
  s.lg.add_fran({.NAME = kSmith.NAME,
                 .POS = kSmith.POS,
                 .TEAM = kSmith.TEAM,
                 .JERSEY = kSmith.JERSEY,
                 .FRANCHISE = "BLUE DEVILS",
                 .STARTS = std::string(20, 'S')});
}
void smith_with_his_run(UpdateScenario& s) {
  smith_league(s);
  s.lg.add_play(1, kSmithsRun);
}

// Backs a DOS drive letter with a new subdirectory of the league directory by setting the block's
// DRIVE item: letter A sets DRIVEA. The program and its log still speak of A:, while the caller
// gets the real path.
std::string map_drive(UpdateScenario& s, char letter, const std::string& name) {
  const std::string dir = s.lg.path(name);
  fs::create_directory(dir);
  s.lg.block.set_extra(std::string("DRIVE") + letter, dir);
  return dir;
}

// Week 3; the update disk in A: holds PLAY.3.
void update_disk_league(UpdateScenario& s) {
  smith_league(s);
  s.set_week(3);
  s.lg.add_play(3, kSmithsRun);
  // add_play writes into the league directory, so the file is moved afterwards. The league then
  // has no PLAY.3 of its own until the copy makes one.
  fs::rename(s.lg.path("PLAY.3"), map_drive(s, 'A', "drive-a") + "/PLAY.3");
}

// A floppy installation in week 3: the data disk B: is the league directory, the
// archive disk A:.
void floppy_league(UpdateScenario& s) {
  smith_league(s);
  s.set_week(3);
  s.lg.block.DISKTYPE = "2";
  s.lg.block.DATAPATH = "B:";
  // B: leads back to the league directory, so the program works on the same files that the fixture
  // writes and the test reads.
  s.lg.block.set_extra("DRIVEB", s.lg.dir());
  map_drive(s, 'A', "archive");
  std::ofstream(s.lg.path("STARTPSK.EXE")) << "";
  s.lg.add_play(3, kSmithsRun);
}

// Builds an expected entry. The time stays empty, and the defaults leave the player fields blank
// for lines about a week, a file or a franchise.
LogEntry line(int week, std::string kind, std::string detail, std::string franchise = "", std::string player = "",
              std::string position = "", std::string club = "") {
  return {.when = "",
          .week = week,
          .program = "UPDATE",
          .kind = std::move(kind),
          .player = std::move(player),
          .position = std::move(position),
          .club = std::move(club),
          .franchise = std::move(franchise),
          .detail = std::move(detail)};
}
// The week is fixed at 1, so this suits only cases that stay in week 1. The franchise stays blank
// unless passed, as the plays here carry none.
LogEntry smiths(std::string kind, std::string detail, std::string franchise = "") {
  return line(1, std::move(kind), std::move(detail), std::move(franchise), "SMITH, SAM", "QB", "Chicago");
}
// For week 1 and 12 points the detail reads "12 POINTS IN WEEK 1".
LogEntry franchise_points(int week, std::string franchise, int points) {
  return line(week, "WEEKLY", std::to_string(points) + " POINTS IN WEEK " + std::to_string(week), std::move(franchise));
}

const std::string kEnterPlays = "{ENTER}{ENTER}";  // option 1, ALL PLAYERS
const std::string kChangeWeek = "{DOWN}{DOWN}{ENTER}";

// keys must also hold the ESC presses that leave the menus, because a script that runs out while
// the program waits throws ScriptExhausted.
struct LogCase {
  const char* what;
  std::function<void(UpdateScenario&)> build;
  std::string keys;  // of the whole run
  std::vector<LogEntry> expected;
};

const std::vector<LogCase>& log_cases() {
  // A WEEK line carries the new week: going from 1 to 5 is logged under week 5. In the full update
  // the lines before it still carry week 1, and franchises without points get a line with 0.
  static const std::vector<LogCase> cases = {
      {"a play added",
       smith_league,
       kEnterPlays + "{INS}12{ENTER}{ENTER}{ENTER}15{ENTER}{END}{ESC}{ESC}{ESC}",
       {smiths("PLAY-ADD", "PLAY.1: RUN, 15 YARDS, 12 POINTS")}},
      {"a play changed",
       smith_with_his_run,
       kEnterPlays + "{ENTER}{F8}{END}{ESC}{ESC}",
       {smiths("PLAY-CHG", "PLAY.1: RUN, 15 YARDS, 12 POINTS")}},
      {"a play deleted",
       smith_with_his_run,
       kEnterPlays + "{DEL}{UP}{ENTER}{ESC}{ESC}",
       {smiths("PLAY-DEL", "PLAY.1: RUN, 15 YARDS, 12 POINTS")}},
      {"the full weekly update",
       smith_with_his_run,
       "U{ENTER}{ENTER}",
       {line(1, "POINTS", "points assigned to the plays of PLAY.1"), franchise_points(1, "BLUE DEVILS", 12),
        franchise_points(1, "GRIDIRON GANG", 0), franchise_points(1, "MUDDY BOOTS", 0),
        franchise_points(1, "LATE HITTERS", 0), line(2, "WEEK", "CURRENT WEEK 2, WAS 1")}},
      {"the week changed", smith_league, kChangeWeek + "5{ENTER}{ESC}", {line(5, "WEEK", "CURRENT WEEK 5, WAS 1")}},
      {"a play file copied",
       update_disk_league,
       "C{ENTER}{ENTER}{F10}{ESC}",
       {line(3, "PLAY-COPY", "PLAY.3 copied from A:PLAY.3")}},
      {"a play file archived",
       floppy_league,
       "{ESC}X{ENTER}{F10}",
       {line(3, "ARCHIVE", "PLAY.3 archived to A:PLAY.3 and deleted from the data disk")}},
      {"a play file not archived",
       floppy_league,
       "{ESC}X{DOWN}{ENTER}",
       {line(3, "ARCHIVE", "PLAY.3 deleted from the data disk without an archive")}},
  };
  return cases;
}

// Each case gets a fresh scenario, so its log holds no lines from the case before.
TEST(UpdateLogTest, EveryChangeAppendsItsLineFieldByField) {
  for (const LogCase& c : log_cases()) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.keys);
    UpdateScenario s;
    c.build(s);
    s.run(c.keys);
    expect_log_lines(s.lg.path(leaguelog::FILENAME), c.expected);
  }
}

// Uses the same league and keys as the successful copy case, so only the blocked temporary file
// makes the difference.
TEST(UpdateLogTest, AFailedCopyLogsNothing) {
  UpdateScenario s;
  update_disk_league(s);
  fs::create_directory(s.lg.path("PLAY.3~"));  // the copy's temporary file cannot be written
  s.run("C{ENTER}{ENTER}{F10}{ESC}");
  EXPECT_EQ(s.lg.bytes("PLAY.3"), "");  // opened empty: nothing was copied
  // The log file must not exist at all, so creating the empty PLAY.3 is not logged either.
  EXPECT_FALSE(fs::exists(s.lg.path(leaguelog::FILENAME)));
}

}  // namespace
}  // namespace league
