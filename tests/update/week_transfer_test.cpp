// Options 2 and 3 and the floppy installation's end: the week change with its
// reloads, the copy of a play file from a mapped drive A:, and the archive.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/fatal.h"
#include "tests/support/update_fixture.h"
#include "update/playfile.h"
#include "update/program.h"
#include "update/transfer.h"
#include "update/week.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"  // designated initializers name only what matters

namespace league {
namespace {

namespace fs = std::filesystem;

const std::string kChangeWeek = "{DOWN}{DOWN}{ENTER}";
const std::string kCopyPlayFile = "C{ENTER}";
const std::string kFullUpdate = "U{ENTER}{ENTER}";

std::string fran_field(const FixtureLeague& lg, long r, int k) {
  return lg.record(fran::FILENAME, fran::SPEC, fran::LENGTH, r)[static_cast<std::size_t>(k)];
}

// A drive directory inside the league directory, mapped in the block.
std::string map_drive(FixtureLeague& lg, char letter, const std::string& name) {
  const std::string dir = lg.path(name);
  fs::create_directory(dir);
  lg.block.set_extra(std::string("DRIVE") + letter, dir);
  return dir;
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(WeekAnswerTest, OnlyDigitsOfAWeekFromOneToTwentyPass) {
  struct Case {
    const char* answer;
    bool valid;
  };
  for (const Case& c : {Case{"7", true}, Case{"07", true}, Case{"20", true}, Case{"1", true}, Case{"21", false},
                        Case{"0", false}, Case{"00", false}, Case{"-1", false}, Case{"1.", false}, Case{"/1", false},
                        Case{"\\1", false}, Case{" 1", false}, Case{"1A", false}, Case{"", false}}) {
    EXPECT_EQ(valid_week_answer(c.answer), c.valid) << "'" << c.answer << "'";
  }
}

// Week 3 to 5: wrong answers first, then the full update of week 5 credits a player
// who joined in week 5, so both the plays and the drafted players were reloaded.
TEST(WeekChangeTest, ANewWeekReloadsItsPlaysAndDraftedPlayers) {
  UpdateScenario s;
  s.use_test_scoring();
  s.set_week(3);
  s.lg.add_fran({.NAME = "LATE, LARRY", .POS = "1QB", .JERSEY = "7", .FRANCHISE = "BLUE DEVILS", .WEEKIN = "5"});
  s.lg.add_play(3, {.JERSEY = "7", .NAME = "LATE, LARRY", .POS = "1QB", .PLAYTYPE = "1", .YARDS = "5"});
  s.lg.add_play(5, {.JERSEY = "7", .NAME = "LATE, LARRY", .POS = "1QB", .PLAYTYPE = "1", .YARDS = "15"});

  // 21 and -1 and 0 are refused, an empty answer beeps; then 5.
  s.run(kChangeWeek + "21" + "-1" + "0{ENTER}" + "{DEL}{ENTER}" + "5{ENTER}" + kFullUpdate);

  EXPECT_NE(s.console.row_text(5).find("CURRENT WEEK 5"), std::string::npos) << s.console.row_text(5);
  EXPECT_EQ(fran_field(s.lg, 1, fran::BENCHPTS(5)), "12");
  EXPECT_EQ(fran_field(s.lg, 1, fran::BENCHPTS(3)), "");
  EXPECT_EQ(s.lg.records("PLAY.5", play::SPEC, play::LENGTH)[0][playfield::FRANCHISE], "BLUE DEVILS");
  EXPECT_EQ(s.lg.systemp_item(s.lg.block.WEEKPOS, 2), "6 ");
  EXPECT_EQ(s.lg.block.WEEK, "6 ");
}

TEST(WeekChangeTest, TheAnswerBecomesTheWeekAsItsNumber) {
  struct Case {
    const char* typed;
    const char* week;
    const char* play_file;
  };
  for (const Case& c : {Case{"07", "7 ", "PLAY.7"}, Case{"7{ENTER}", "7 ", "PLAY.7"}, Case{"03", "3 ", "PLAY.3"},
                        Case{"{ENTER}", "3 ", "PLAY.3"}}) {
    SCOPED_TRACE(c.typed);
    UpdateScenario s;
    s.set_week(3);
    s.run(kChangeWeek + c.typed + "{ESC}");
    EXPECT_EQ(s.lg.block.WEEK, c.week);
    EXPECT_EQ(s.lg.systemp_item(s.lg.block.WEEKPOS, 2), c.week);
    EXPECT_TRUE(fs::exists(s.lg.path(c.play_file)));
    EXPECT_FALSE(fs::exists(s.lg.path("PLAY.07"))) << "no second file of week 7";
  }
}

// The error box of the refused week sets EDITNEXT for the next edit; the block
// still leaves the program with the EDITNEXT it came with.
TEST(WeekChangeTest, TheBlockLeavesWithTheEditNextItCameWith) {
  for (const int came_with : {0, -1}) {
    UpdateScenario s;
    s.set_week(3);
    s.lg.block.EDITNEXT = came_with;
    s.run(kChangeWeek + "21" + "{ENTER}" + "{ESC}");
    EXPECT_EQ(s.lg.block.WEEK, "3 ");
    EXPECT_EQ(s.lg.block.EDITNEXT, came_with);
    EXPECT_EQ(s.lg.block.CALLER, "UPDATE");
  }
}

TEST(WeekChangeTest, FloppyUsersOnlySeeTheWarning) {
  UpdateScenario s;
  s.set_week(3);
  s.lg.block.DISKTYPE = "2";
  std::ofstream(s.lg.path("STARTPSK.EXE")) << "";
  s.console.queue_script(kChangeWeek);
  EXPECT_THROW(run_update(s.console, s.lg.block), ScriptExhausted);  // the warning waits for F10
  EXPECT_NE(s.console.screen_text().find("FLOPPY DISK USERS MAY NOT CHANGE THEN CURRENT WEEK"), std::string::npos);
  EXPECT_EQ(s.lg.block.WEEK, "3 ");
}

TEST(CopyTargetTest, OneSeparatorBetweenTheDirectoryAndTheName) {
  EXPECT_EQ(directory_target('C', "\\LEAGUE", "5"), "C:\\LEAGUE\\PLAY.5");
  EXPECT_EQ(directory_target('C', "\\", "5"), "C:\\PLAY.5");
  EXPECT_EQ(directory_target('D', "\\A\\B", "12"), "D:\\A\\B\\PLAY.12");
}

struct CopyScenario : UpdateScenario {
  CopyScenario() {
    use_test_scoring();
    set_week(3);
    lg.add_fran({.NAME = "STARR, BART", .POS = "1QB", .JERSEY = "15", .FRANCHISE = "BLUE DEVILS"});
    // The update disk's play file, made in the league directory and moved to A:.
    lg.add_play(3, {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .PLAYTYPE = "1", .YARDS = "15"});
    disk = map_drive(lg, 'A', "drive-a");
    fs::rename(lg.path("PLAY.3"), disk + "/PLAY.3");
    const fs::file_time_type old_time = fs::file_time_type::clock::now() - std::chrono::hours(48);
    fs::last_write_time(disk + "/PLAY.3", old_time);
    source = file_bytes(disk + "/PLAY.3");
  }
  std::string disk;
  std::string source;
};

TEST(PlayFileCopyTest, TheUpdateDisksFileIsCopiedWholeAndLoaded) {
  CopyScenario s;
  // ENTER is not F10: a beep and the prompt again; F10 copies.
  s.run(kCopyPlayFile + "{ENTER}" + "{ENTER}{F10}" + "{ESC}");
  EXPECT_EQ(s.lg.bytes("PLAY.3"), s.source);
  EXPECT_EQ(fs::last_write_time(s.lg.path("PLAY.3")), fs::last_write_time(s.disk + "/PLAY.3"));
  EXPECT_FALSE(fs::exists(s.lg.path("PLAY.3~")));
  EXPECT_EQ(s.console.beeps(), 1);

  CopyScenario t;  // the copied plays are credited in the same run
  t.run(kCopyPlayFile + "{ENTER}{F10}" + kFullUpdate);
  EXPECT_EQ(fran_field(t.lg, 1, fran::BENCHPTS(3)), "12");
}

TEST(PlayFileCopyTest, AMissingFileOnTheUpdateDiskIsAskedForAgain) {
  CopyScenario s;
  fs::remove(s.disk + "/PLAY.3");
  s.lg.add_play(3, {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .PLAYTYPE = "2", .YARDS = "1"});
  const std::string plays = s.lg.bytes("PLAY.3");
  s.run(kCopyPlayFile + "{ENTER}" + "{F10}{F10}{ESC}" + "{ESC}");
  EXPECT_EQ(s.console.beeps(), 2);
  EXPECT_EQ(s.lg.bytes("PLAY.3"), plays);
}

// Without DRIVEA in the hand-over file the option says so and goes back to the
// option menu instead of asking for a disk that cannot be found.
TEST(PlayFileCopyTest, AnUnmappedDriveAIsNamedAndTheMenuComesBack) {
  for (const std::string item : {"{ENTER}", "{DOWN}{DOWN}{ENTER}"}) {  // by FEDERAL EXPRESS, from diskette
    CopyScenario shown;
    shown.lg.block.set_extra("DRIVEA", "");
    shown.console.queue_script(kCopyPlayFile + item);
    EXPECT_THROW(run_update(shown.console, shown.lg.block), ScriptExhausted) << item;
    const std::string screen = shown.console.screen_text();
    EXPECT_NE(screen.find("DRIVE A: IS NOT SET UP - SEE DRIVEA IN THE HAND-OVER FILE"), std::string::npos)
        << item << "\n"
        << screen;
    EXPECT_EQ(screen.find("PUT THE PSK UPDATE DISK"), std::string::npos) << item;

    CopyScenario s;  // F10 closes the box, the option menu is back and ESC ends the program
    s.lg.block.set_extra("DRIVEA", "");
    s.run(kCopyPlayFile + item + "{F10}" + "{ESC}");
    EXPECT_EQ(s.console.keys_left(), 0u) << item;
    EXPECT_EQ(s.console.beeps(), 1) << item << ": the box's beep alone";
    EXPECT_EQ(s.lg.block.CALLER, "UPDATE") << item;
  }
}

TEST(PlayFileCopyTest, AFailedCopyLeavesTheOldFile) {
  CopyScenario s;
  std::ofstream(s.lg.path("PLAY.3"), std::ios::binary) << "OLD";
  fs::remove(s.disk + "/PLAY.3");
  fs::create_directory(s.disk + "/PLAY.3");  // reading it fails
  UpdateContext context(s.console, s.lg.block);
  EXPECT_NE(copy_whole_file(context.program, "A:PLAY.3", "PLAY.3"), 0);
  EXPECT_EQ(s.lg.bytes("PLAY.3"), "OLD");
  EXPECT_FALSE(fs::exists(s.lg.path("PLAY.3~")));
}

TEST(PlayFileCopyTest, EscapeInTheDownloadNoticeEndsTheProgram) {
  CopyScenario s;
  s.run(kCopyPlayFile + "{DOWN}{ENTER}" + "X{ESC}");  // another key beeps and shows the text again
  EXPECT_EQ(s.lg.block.CALLER, "UPDATE");
  EXPECT_EQ(s.console.beeps(), 1);
  EXPECT_EQ(s.console.keys_left(), 0u);
}

// A floppy installation: SYSTEMP.DAT and STARTPSK.EXE in the working directory,
// the data disk B: (the league directory here), an archive disk in A:.
TEST(PlayFileArchiveTest, TheFloppyPlayFileIsArchivedOrNotAndThenDeleted) {
  struct Case {
    const char* keys;
    bool archived;
  };
  for (const Case& c : {Case{"{ENTER}{F10}", true}, Case{"{DOWN}{ENTER}", false}, Case{"{ENTER}{ESC}", false}}) {
    SCOPED_TRACE(c.keys);
    UpdateScenario s;
    s.set_week(3);
    s.lg.block.DISKTYPE = "2";
    s.lg.block.DATAPATH = "B:";
    s.lg.block.set_extra("DRIVEB", s.lg.dir());
    const std::string archive = map_drive(s.lg, 'A', "archive");
    std::ofstream(s.lg.path("STARTPSK.EXE")) << "";
    s.lg.add_play(3, {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .PLAYTYPE = "1", .YARDS = "15"});
    const std::string plays = s.lg.bytes("PLAY.3");

    s.run(std::string("{ESC}") + "X" + c.keys);  // any key after the notice

    EXPECT_FALSE(fs::exists(s.lg.path("PLAY.3")));
    EXPECT_EQ(fs::exists(archive + "/PLAY.3"), c.archived);
    if (c.archived) {
      EXPECT_EQ(file_bytes(archive + "/PLAY.3"), plays);
    }
    EXPECT_EQ(s.lg.block.CALLER, "UPDATE");
  }
}

TEST(ProgramDiskTest, TheNoticeReturnsAfterEveryKeyUntilTheDiskIsThere) {
  UpdateScenario s;
  s.lg.block.DISKTYPE = "2";
  s.console.queue_script("{F10}{ENTER}");
  EXPECT_THROW(run_update(s.console, s.lg.block), ScriptExhausted);
  EXPECT_EQ(s.console.beeps(), 3);
  EXPECT_NE(s.console.screen_text().find("INSERT PSK PROGRAM DISK #1 IN DRIVE 'A:'"), std::string::npos);
}

// After week 20's update the week is 21: update starts and ends without creating
// a play file for it, refuses to enter, copy or update plays, and can still set
// the week back.
TEST(SeasonOverTest, WeekTwentyOneHasNoPlayFileAndNothingCreatesOne) {
  struct Case {
    const char* what;
    std::string script;  // up to the point where the message stands
    const char* message;
  };
  const Case cases[] = {
      {"start and end", "", "SELECT DESIRED OPTION"},
      {"enter plays", "{ENTER}", "THE SEASON IS OVER - WEEK 21 HAS NO SCORING PLAYS"},
      {"copy a play file", "{DOWN}{ENTER}", "THE SEASON IS OVER - WEEK 21 HAS NO SCORING PLAYS"},
      {"update the scores", "U{ENTER}", "THE SEASON IS OVER - WEEK 21 HAS NO SCORES TO UPDATE"},
  };
  for (const Case& c : cases) {
    UpdateScenario shown;
    shown.set_week(21);
    shown.console.queue_script(c.script);
    EXPECT_THROW(run_update(shown.console, shown.lg.block), ScriptExhausted) << c.what;
    const std::string screen = shown.console.screen_text();
    EXPECT_NE(screen.find(c.message), std::string::npos) << c.what << "\n" << screen;
    UpdateScenario s;
    s.set_week(21);
    s.run(c.script + (c.script.empty() ? "{ESC}" : "{F10}{ESC}"));
    EXPECT_FALSE(fs::exists(s.lg.path("PLAY.21"))) << c.what;
    EXPECT_EQ(s.lg.systemp_item(s.lg.block.WEEKPOS, 2), "21") << c.what;
  }
  UpdateScenario s;
  s.set_week(21);
  s.run(kChangeWeek + "05{ESC}");  // two digits fill the field
  EXPECT_EQ(s.lg.systemp_item(s.lg.block.WEEKPOS, 2), "5 ");
  EXPECT_FALSE(fs::exists(s.lg.path("PLAY.21")));
  EXPECT_TRUE(fs::exists(s.lg.path("PLAY.5"))) << "the week set back opens its play file";
}

// A league from before weeks lost their leading zero keeps week 2's plays in
// PLAY.02: update renames it PLAY.2 at start, says so once, and updates the
// week from it.
TEST(ZeroNamedPlayFileTest, UpdateRenamesThePlayFileAndUpdatesTheWeekFromIt) {
  UpdateScenario s;
  s.use_test_scoring();
  s.set_week(2);
  s.lg.add_fran({.NAME = "STARR, BART",
                 .POS = "1QB",
                 .JERSEY = "15",
                 .FRANCHISE = "BLUE DEVILS",
                 .STARTS = std::string(20, 'S')});
  s.lg.add_play(2, {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .PLAYTYPE = "2", .YARDS = "30"});
  fs::rename(s.lg.path("PLAY.2"), s.lg.path("PLAY.02"));
  const std::string plays = s.lg.bytes("PLAY.02");

  s.console.queue_script("");
  EXPECT_THROW(run_update(s.console, s.lg.block), ScriptExhausted);
  EXPECT_NE(s.console.screen_text().find("PLAY.02 RENAMED PLAY.2"), std::string::npos) << s.console.screen_text();
  s.run("{ESC}");  // renamed already: no box this time
  s.run(kFullUpdate);

  EXPECT_FALSE(fs::exists(s.lg.path("PLAY.02")));
  EXPECT_EQ(s.lg.records("PLAY.2", play::SPEC, play::LENGTH).size(), 1u);
  EXPECT_EQ(fran_field(s.lg, 1, fran::STARTPTS(2)), "4");
  EXPECT_EQ(s.lg.bytes("PLAY.2").substr(0, 37), plays.substr(0, 37)) << "the same play: JERSEY to TEAM";
}

TEST(ZeroNamedPlayFileTest, UpdateRefusesWhenBothNamesExist) {
  UpdateScenario s;
  s.set_week(2);
  s.lg.add_play(2, {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .PLAYTYPE = "2", .YARDS = "30"});
  fs::copy_file(s.lg.path("PLAY.2"), s.lg.path("PLAY.02"));
  s.console.queue_script("{ESC}");
  try {
    run_update(s.console, s.lg.block);
    ADD_FAILURE() << "update ran with PLAY.02 beside PLAY.2";
  } catch (const FatalError& error) {
    EXPECT_NE(error.message.find("PLAY.02 and PLAY.2"), std::string::npos) << error.message;
  }
  EXPECT_TRUE(fs::exists(s.lg.path("PLAY.02")));
  EXPECT_FALSE(fs::exists(s.lg.path("LEAGUE.LOG")));
}

}  // namespace
}  // namespace league
