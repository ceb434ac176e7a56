/*
 * Drives the main menu with scripted keys on a virtual console, against a league built on disk,
 * and checks what comes out: the program to start next, the hand-over block, the hand-over file
 * and the screen. Most tests go through one helper that queues the keys, runs the menu on a copy
 * of the league's block and collects the results. Changes to the league's setup have to be written
 * to disk before the run, because the menu reads them from there. A script that runs out while the
 * menu still wants a key ends the run with ScriptExhausted, which some tests use to look at a
 * waiting box.
 */
#include "kickoff/kickoff.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/fatal.h"
#include "data/records.h"
#include "tests/support/fixture_league.h"
#include "toolkit/virtual_console.h"

namespace league {
namespace {

// What one finished run leaves behind. An empty program means the menu was left without starting
// anything.
struct MenuRun {
  std::string program;
  HandOver block;
  std::string last_screen;
};

class KickoffTest : public ::testing::Test {
 protected:
  // The menu writes the hand-over file itself: none is there before it runs.
  void SetUp() override { std::filesystem::remove(lg.path("KICKOFF.BLK")); }

  // Runs the menu on the script; every program is there unless `missing` names it.
  MenuRun run(const std::string& script, const std::string& missing = "") {
    // The keys have to be queued before the menu runs. If they run out, run_kickoff throws and no
    // MenuRun is returned.
    console.queue_script(script);
    MenuRun result;
    // The menu works on a copy, so lg.block keeps its values for later runs and for comparison.
    result.block = lg.block;
    result.program = run_kickoff(console, result.block, lg.path("KICKOFF.BLK"),
                                 [&](const std::string& program) { return program != missing; });
    result.last_screen = console.screen_text();
    return result;
  }
  FixtureLeague lg;
  // A member and not a local of run(), so the screen can still be read after run() has thrown.
  VirtualConsole console;
};

TEST_F(KickoffTest, ChosenEntryStartsItsProgram) {
  struct Case {
    std::string script;
    std::string program;
    std::string option;  // OPTION handed over ("" untouched)
  };
  // The bar starts on the first entry, so one DOWN gives option 2. A letter moves the bar to its
  // entry: "p" gives 4, and "p" with DOWN gives 5. Update is started with OPTION left as it was.
  const std::vector<Case> cases{
      {"{ENTER}", "roster", "1"},  {"{DOWN}{ENTER}", "roster", "2"},  {"t{ENTER}", "roster", "3"},
      {"p{ENTER}", "roster", "4"}, {"p{DOWN}{ENTER}", "roster", "5"}, {"u{ENTER}", "update", ""},
  };
  for (const Case& c : cases) {
    // SetUp runs once per test, not per case. Without this, the block read below could be the one
    // an earlier case wrote.
    std::filesystem::remove(lg.path("KICKOFF.BLK"));
    const MenuRun result = run(c.script);
    EXPECT_EQ(result.program, c.program) << c.script;
    EXPECT_EQ(result.block.OPTION, c.option) << c.script;
    // The block went to the hand-over file for the program to read.
    const HandOver written = lg.read_kickoff_block();
    EXPECT_EQ(written.OPTION, c.option) << c.script;
    EXPECT_EQ(written.LEAGUENAME, lg.block.LEAGUENAME) << c.script;
  }
}

TEST_F(KickoffTest, QuitAndEscapeEndWithoutWriting) {
  for (const std::string script : {"q{ENTER}", "{ESC}", "{UP}{UP}{DOWN}{UP}{ESC}"}) {
    const MenuRun result = run(script);
    EXPECT_EQ(result.program, "") << script;
    EXPECT_FALSE(std::filesystem::exists(lg.path("KICKOFF.BLK"))) << script;
  }
}

TEST_F(KickoffTest, WeekIsReadFromTheLeague) {
  lg.setup.week = 3;
  // The week reaches the menu through the file, so setting it in lg.setup alone would not be
  // enough.
  lg.write_systemp();
  const MenuRun result = run("{ESC}");
  // The week is held left-justified with a trailing blank.
  EXPECT_EQ(result.block.WEEK, "3 ");
  EXPECT_NE(result.last_screen.find("CURRENT WEEK 3"), std::string::npos) << result.last_screen;
  EXPECT_NE(result.last_screen.find("MAIN MENU"), std::string::npos) << result.last_screen;
}

// Two teams meet in week 3 once week 2 is played: MUDDY BOOTS (seed 2, 9 to 8)
// wins the final, and the header names it only once week 3 counts.
TEST_F(KickoffTest, AfterTheFinalTheHeaderNamesTheChampion) {
  // After week 2 the points stand at 20, 18 and 2, so the first two franchises meet in the final.
  // The 30 of GRIDIRON GANG in week 3 gives it the highest total, 32, yet must not make it
  // champion.
  const std::vector<std::pair<std::string, std::vector<int>>> starters{
      {"BLUE DEVILS", {10, 10, 8}}, {"MUDDY BOOTS", {9, 9, 9}}, {"GRIDIRON GANG", {1, 1, 30}}};
  for (const auto& [franchise, weeks] : starters) {
    FranRecord record;
    record.NAME = "STARTER OF " + franchise;
    record.POS = "1QB";
    record.FRANCHISE = franchise;
    // The list counts from 0 and STARTPTS from week 1, so weeks[2] goes to STARTPTS[3].
    for (std::size_t w = 0; w < weeks.size(); ++w) record.STARTPTS[w + 1] = std::to_string(weeks[w]);
    lg.add_fran(record);
  }
  struct Case {
    std::string rules;  // empty: no RULES.DAT
    int week;
    std::string title;
  };
  // A current week of 4 means week 3 has been played. The first case has that week but no playoff
  // rules, the second has the rules but its final is still open, so neither names a champion.
  for (const Case& c : std::vector<Case>{{"", 4, "MAIN MENU"},
                                         {"PLAYOFFS: 2 TEAMS WEEKS 3-3\r\n", 3, "MAIN MENU"},
                                         {"PLAYOFFS: 2 TEAMS WEEKS 3-3\r\n", 4, "MAIN MENU - CHAMPION: MUDDY BOOTS"}}) {
    std::filesystem::remove(lg.path("RULES.DAT"));
    // Binary mode keeps the CR LF as given. The temporary stream closes at the end of the
    // statement, so the rules are on disk before the menu runs.
    if (!c.rules.empty()) std::ofstream(lg.path("RULES.DAT"), std::ios::binary) << c.rules;
    lg.setup.week = c.week;
    lg.write_systemp();
    const MenuRun result = run("{ESC}");
    const std::string title_row = console.row_text(4);
    // The search below would also find " MAIN MENU " in a title that goes on to name a champion,
    // so the presence of CHAMPION is compared separately.
    EXPECT_EQ(title_row.find("CHAMPION") != std::string::npos, c.title.find("CHAMPION") != std::string::npos)
        << title_row;
    EXPECT_NE(title_row.find(" " + c.title + " "), std::string::npos) << c.rules << "week " << c.week << "\n"
                                                                      << result.last_screen;
  }
}

TEST_F(KickoffTest, BarStartsOnTheFunctionThatHandedBack) {
  struct Case {
    std::string caller;
    std::string option;
    int item;
  };
  // OPTION counts only when the caller is ROSTR: with no caller, 4 is ignored, and UPDATE leads to
  // its own entry whatever the option. A ROSTR option without a function, such as 9, falls back to
  // the first entry.
  const std::vector<Case> cases{
      {"", "4", kMenuDraftNight},
      {"ROSTR", "3", kMenuTradePlayers},
      {"ROSTR", "9", kMenuDraftNight},
      {"ROSTR", "99999999999", kMenuDraftNight},  // no int: no function (was undefined behaviour)
      {"ROSTR", "-99999999999", kMenuDraftNight},
      {"UPDATE", "2", kMenuUpdate},
  };
  for (const Case& c : cases) {
    HandOver block = lg.block;
    block.CALLER = c.caller;
    block.OPTION = c.option;
    EXPECT_EQ(initial_menu_item(block), c.item) << c.caller << " " << c.option;
  }
  // Back from trades, ENTER alone chooses trades again.
  lg.block.CALLER = "ROSTR";
  lg.block.OPTION = "3";
  const MenuRun result = run("{ENTER}");
  EXPECT_EQ(result.program, "roster");
  EXPECT_EQ(result.block.OPTION, "3");
}

TEST_F(KickoffTest, MissingProgramGivesAnErrorAndTheMenuAgain) {
  // The box waits for F10: with the script at its end the box is on the screen.
  EXPECT_THROW(run("u{ENTER}", "update"), ScriptExhausted);
  EXPECT_NE(console.screen_text().find("THE UPDATE PROGRAM CANNOT BE STARTED"), std::string::npos)
      << console.screen_text();
  // F10 closes the box and ESC then leaves the menu, which shows that the menu came back after the
  // error.
  const MenuRun result = run("u{ENTER}{F10}{ESC}", "update");
  EXPECT_EQ(result.program, "");
  EXPECT_FALSE(std::filesystem::exists(lg.path("KICKOFF.BLK")));
}

// The error box sets EDITNEXT for the run; the block handed to the next program
// keeps the EDITNEXT kickoff got.
TEST_F(KickoffTest, TheBlockGoesOnWithTheEditNextItCameWith) {
  lg.block.EDITNEXT = 0;
  // The failed start of update shows the box first; "d" then starts a program that is there, so a
  // block gets written.
  const MenuRun result = run("u{ENTER}{F10}d{ENTER}", "update");
  EXPECT_EQ(result.program, "roster");
  EXPECT_EQ(lg.read_kickoff_block().EDITNEXT, 0);
}

TEST_F(KickoffTest, CommandLineNamesAFileOrALeagueDirectory) {
  // SetUp removed the hand-over file, so it is written again here and copied into a subdirectory.
  // The cases use relative names, which are looked up from the current directory.
  lg.write_kickoff_block();
  std::filesystem::create_directories(lg.path("league"));
  std::filesystem::copy_file(lg.path("KICKOFF.BLK"), lg.path("league/KICKOFF.BLK"));
  std::filesystem::create_directories(lg.path("empty"));
  struct Case {
    std::string given;
    std::string file;  // "" : the program ends, naming `names`
    std::string names;
  };
  // An empty name stands for KICKOFF.BLK, and a directory has that name added, so the error for
  // "empty" names empty/KICKOFF.BLK. A name that is no directory is reported as given.
  const std::vector<Case> cases{
      {"", "KICKOFF.BLK", ""},
      {"KICKOFF.BLK", "KICKOFF.BLK", ""},
      {"league", "league/KICKOFF.BLK", ""},
      {"league/", "league/KICKOFF.BLK", ""},
      {lg.path("league"), lg.path("league/KICKOFF.BLK"), ""},
      {"empty", "", "no hand-over file empty/KICKOFF.BLK"},
      {"nothere.blk", "", "no hand-over file nothere.blk"},
  };
  for (const Case& c : cases) {
    if (c.file.empty()) {
      try {
        handover_file_named(c.given);
        // Reached only if no error was thrown; without it such a case would pass unnoticed.
        ADD_FAILURE() << c.given << ": taken";
      } catch (const FatalError& error) {
        EXPECT_NE(error.message.find(c.names), std::string::npos) << c.given << ": " << error.message;
      }
    } else {
      EXPECT_EQ(handover_file_named(c.given).lexically_normal(), std::filesystem::path(c.file).lexically_normal())
          << c.given;
    }
  }
}

TEST_F(KickoffTest, DirectoryWithoutLeagueEndsTheProgram) {
  std::filesystem::remove(lg.path("SYSTEMP.DAT"));
  // If the menu did open, ESC would end it normally and the missing FatalError would fail the
  // test.
  console.queue_script("{ESC}");
  HandOver block = lg.block;
  EXPECT_THROW(run_kickoff(console, block, lg.path("KICKOFF.BLK"), [](const std::string&) { return true; }),
               FatalError);
  EXPECT_FALSE(std::filesystem::exists(lg.path("SYSTEMP.DAT")));  // not created empty
}

// The bar from DRAFT NIGHT down to LEAGUE REPORT.
std::string to_league_report() {
  std::string keys;
  // One DOWN for each step between the two entries. The count holds only if the bar starts on
  // DRAFT NIGHT.
  for (int item = kMenuDraftNight; item < kMenuReport; ++item) keys += "{DOWN}";
  return keys;
}
const std::string kToLeagueReport = to_league_report();

TEST_F(KickoffTest, LeagueReportWritesTheLastWeekPlayedAndShowsWhere) {
  // With week 3 current, week 2 is the last one played, and the report's title and file names
  // carry that number.
  lg.setup.week = 3;
  lg.write_systemp();
  console.queue_script(kToLeagueReport + "{ENTER}");
  HandOver block = lg.block;
  EXPECT_THROW(run_kickoff(console, block, lg.path("KICKOFF.BLK"), [](const std::string&) { return true; }),
               ScriptExhausted);  // the box waits for a key
  const std::string box = console.screen_text();
  EXPECT_NE(box.find("LEAGUE REPORT OF WEEK 2 WRITTEN TO"), std::string::npos) << box;
  EXPECT_NE(box.find("report-week-2.html"), std::string::npos) << box;
  EXPECT_EQ(box.find("/./"), std::string::npos) << "the paths are shown normalised:\n" << box;
  EXPECT_NE(box.find("report-week-2.txt"), std::string::npos) << box;
  EXPECT_NE(lg.bytes("report-week-2.html").find("<svg"), std::string::npos);
  EXPECT_NE(lg.bytes("report-week-2.txt").find("STANDINGS AFTER WEEK 2"), std::string::npos);
}

TEST_F(KickoffTest, LeagueReportBeforeTheFirstUpdateWritesNothing) {
  console.queue_script(kToLeagueReport + "{ENTER}");
  HandOver block = lg.block;
  EXPECT_THROW(run_kickoff(console, block, lg.path("KICKOFF.BLK"), [](const std::string&) { return true; }),
               ScriptExhausted);  // the error box waits for F10
  EXPECT_NE(console.screen_text().find("NO WEEK HAS BEEN PLAYED YET"), std::string::npos) << console.screen_text();
  for (const auto& entry : std::filesystem::directory_iterator(lg.dir())) {
    // rfind with position 0 matches only at the start of the name, so a report for any week number
    // would be caught.
    EXPECT_EQ(entry.path().filename().string().rfind("report-", 0), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace league
