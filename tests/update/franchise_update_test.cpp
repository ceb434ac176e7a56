// Option 4 on small leagues, through the virtual console: the play pass, preparing,
// crediting and advancing the week, checked in the files byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/fatal.h"
#include "tests/support/update_fixture.h"
#include "update/playfile.h"
#include "update/program.h"

// Records are written with designated initializers that name only the fields a
// case needs; the others keep their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace league {
namespace {

const std::string kFran = fran::FILENAME;
const std::string kPlay3 = "PLAY.3";
const std::string kSystemp = systemp::FILENAME;

std::string starts_in(int week) {
  std::string starts(20, 'N');
  starts[static_cast<std::size_t>(week - 1)] = 'S';
  return starts;
}

// Week 3 of a small league.
//   FRAN.DAT 1 STARR (QB, starter)       2 BENCH (RB, bench)
//            3 SAME 3WR (starter)       4 SAME 4TE (bench, another franchise)
//            5 TRADED (traded away in week 3)   6 TRADED (his new record since week 3)
//            7 KICKER (starter, no plays)      8 IDLE (bench, no plays, stale week-3 points)
//            9 GONE (deleted)
//   PLAY.3   1-2 STARR run 15 (12), pass 30 (4)   3 BENCH run 5 (6)
//            4 SAME WR reception (7)   5 SAME TE reception (7)
//            6 TRADED interception (9)  7 TRADED sacks, 3 typed
//            8 NOBODY (on no franchise) run 3 (6)   9 STARR yardage points, 5 typed (0)
//            10 deleted
void week_three_league(UpdateScenario& s) {
  s.use_test_scoring();
  s.set_week(3);
  FixtureLeague& lg = s.lg;
  lg.add_fran({.NAME = "STARR, BART",
               .POS = "1QB",
               .TEAM = "Chicago",
               .JERSEY = "15",
               .FRANCHISE = "BLUE DEVILS",
               .STARTS = "SSS" + std::string(17, 'N')});
  lg.add_fran({.NAME = "BENCH, BOB", .POS = "2RB", .TEAM = "Dallas", .JERSEY = "22", .FRANCHISE = "GRIDIRON GANG"});
  lg.add_fran({.NAME = "SAME, NAME",
               .POS = "3WR",
               .TEAM = "Denver",
               .JERSEY = "80",
               .FRANCHISE = "BLUE DEVILS",
               .STARTS = starts_in(3)});
  lg.add_fran({.NAME = "SAME, NAME", .POS = "4TE", .TEAM = "Miami", .JERSEY = "88", .FRANCHISE = "GRIDIRON GANG"});
  lg.add_fran({.NAME = "TRADED, TED",
               .POS = "7LB",
               .STATUS = "T",
               .TEAM = "Detroit",
               .JERSEY = "55",
               .FRANCHISE = "BLUE DEVILS",
               .WEEKOUT = "3"});
  lg.add_fran({.NAME = "TRADED, TED",
               .POS = "7LB",
               .TEAM = "Detroit",
               .JERSEY = "55",
               .FRANCHISE = "GRIDIRON GANG",
               .WEEKIN = "3"});
  lg.add_fran({.NAME = "KICKER, KIM",
               .POS = "5K ",
               .TEAM = "Seattle",
               .JERSEY = "1",
               .FRANCHISE = "BLUE DEVILS",
               .STARTS = starts_in(3)});
  FranRecord idle{.NAME = "IDLE, IKE", .POS = "8DB", .TEAM = "Houston", .JERSEY = "24", .FRANCHISE = "GRIDIRON GANG"};
  idle.STARTPTS[3] = "99";
  idle.BENCHPTS[3] = "7";
  lg.add_fran(idle);
  lg.add_fran({.NAME = "GONE, GUS", .POS = "2RB", .TEAM = "Buffalo", .JERSEY = "30", .FRANCHISE = "BLUE DEVILS"});
  lg.delete_record(kFran, fran::LENGTH, 9);

  lg.add_play(3,
              {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .TEAM = "Chicago", .PLAYTYPE = "1", .YARDS = "15"});
  lg.add_play(3,
              {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .TEAM = "Chicago", .PLAYTYPE = "2", .YARDS = "30"});
  lg.add_play(3, {.JERSEY = "22", .NAME = "BENCH, BOB", .POS = "2RB", .TEAM = "Dallas", .PLAYTYPE = "1", .YARDS = "5"});
  lg.add_play(3,
              {.JERSEY = "80", .NAME = "SAME, NAME", .POS = "3WR", .TEAM = "Denver", .PLAYTYPE = "3", .YARDS = "20"});
  lg.add_play(3, {.JERSEY = "88", .NAME = "SAME, NAME", .POS = "4TE", .TEAM = "Miami", .PLAYTYPE = "3", .YARDS = "12"});
  lg.add_play(3,
              {.JERSEY = "55", .NAME = "TRADED, TED", .POS = "7LB", .TEAM = "Detroit", .PLAYTYPE = "7", .YARDS = "40"});
  lg.add_play(
      3, {.JERSEY = "55", .NAME = "TRADED, TED", .POS = "7LB", .TEAM = "Detroit", .PLAYTYPE = "13", .POINTS = "3"});
  lg.add_play(3, {.JERSEY = "9",
                  .NAME = "NOBODY, NOT",
                  .POS = "1QB",
                  .TEAM = "Atlanta",
                  .FRANCHISE = "OLD FRANCHISE",
                  .PLAYTYPE = "1",
                  .YARDS = "3"});
  lg.add_play(
      3, {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .TEAM = "Chicago", .PLAYTYPE = "12", .POINTS = "5"});
  lg.add_play(3, {.JERSEY = "1", .NAME = "DELETED, DAN", .POS = "1QB", .PLAYTYPE = "1", .YARDS = "1"});
  lg.delete_record(kPlay3, play::LENGTH, 10);
}

std::string set_play(std::string bytes, long r, const std::string& franchise, const std::string& points) {
  bytes = with_field(std::move(bytes), play::SPEC, play::LENGTH, r, playfield::FRANCHISE, franchise);
  return with_field(std::move(bytes), play::SPEC, play::LENGTH, r, playfield::POINTS, points);
}

// The play file of week_three_league after the pass.
std::string assigned_plays(std::string plays) {
  plays = set_play(std::move(plays), 1, "BLUE DEVILS", "12");
  plays = set_play(std::move(plays), 2, "BLUE DEVILS", "4");
  plays = set_play(std::move(plays), 3, "GRIDIRON GANG", "6");
  plays = set_play(std::move(plays), 4, "BLUE DEVILS", "7");
  plays = set_play(std::move(plays), 5, "GRIDIRON GANG", "7");
  plays = set_play(std::move(plays), 6, "GRIDIRON GANG", "9");
  plays = set_play(std::move(plays), 7, "GRIDIRON GANG", "3");
  plays = set_play(std::move(plays), 8, "", "6");
  return set_play(std::move(plays), 9, "BLUE DEVILS", "0");
}

std::string set_week_points(std::string bytes, long r, int w, const std::string& starter, const std::string& bench) {
  bytes = with_field(std::move(bytes), fran::SPEC, fran::LENGTH, r, fran::STARTPTS(w), starter);
  return with_field(std::move(bytes), fran::SPEC, fran::LENGTH, r, fran::BENCHPTS(w), bench);
}

TEST(FranchiseUpdateTest, FullUpdateCreditsTheWeekAndEndsTheRun) {
  UpdateScenario s;
  week_three_league(s);
  const std::string fran = s.lg.bytes(kFran);
  const std::string plays = s.lg.bytes(kPlay3);
  const std::string systemp = s.lg.bytes(kSystemp);

  s.run("U{ENTER}{ENTER}");  // UPDATE LEAGUE'S SCORES, FULL UPDATE

  EXPECT_EQ(s.lg.bytes(kPlay3), assigned_plays(plays));
  std::string expected = fran;
  expected = set_week_points(expected, 1, 3, "16", "");  // 12 + 4 + 0, a starter
  expected = set_week_points(expected, 2, 3, "", "6");
  expected = set_week_points(expected, 3, 3, "7", "");  // same name, two positions
  expected = set_week_points(expected, 4, 3, "", "7");
  expected = set_week_points(expected, 6, 3, "", "12");  // not his old record 5
  expected = set_week_points(expected, 7, 3, "0", "");   // a starter without plays
  expected = set_week_points(expected, 8, 3, "", "");    // a bench player without plays
  EXPECT_EQ(s.lg.bytes(kFran), expected);
  std::string expected_systemp = systemp;
  expected_systemp.replace(static_cast<std::size_t>(s.lg.block.WEEKPOS), 2, "4 ");
  EXPECT_EQ(s.lg.bytes(kSystemp), expected_systemp);
  EXPECT_EQ(s.lg.block.WEEK, "4 ");
  EXPECT_EQ(s.lg.block.CALLER, "UPDATE");
  EXPECT_NE(s.console.screen_text().find("RETURNING TO THE MAIN MENU"), std::string::npos);
}

TEST(FranchiseUpdateTest, AssigningPointsTwiceGivesTheSameFiles) {
  UpdateScenario s;
  week_three_league(s);
  const std::string fran = s.lg.bytes(kFran);
  const std::string plays = s.lg.bytes(kPlay3);
  const std::string systemp = s.lg.bytes(kSystemp);

  s.run("U{ENTER}A{ENTER}U{ENTER}A{ENTER}{ESC}");

  EXPECT_EQ(s.lg.bytes(kPlay3), assigned_plays(plays));
  EXPECT_EQ(s.lg.bytes(kFran), fran);
  EXPECT_EQ(s.lg.bytes(kSystemp), systemp);
  EXPECT_EQ(s.lg.block.WEEK, "3 ");
}

TEST(FranchiseUpdateTest, UpdatingFranchisesOnlyUsesTheStoredPoints) {
  UpdateScenario s;
  week_three_league(s);
  const std::string fran = s.lg.bytes(kFran);
  const std::string plays = s.lg.bytes(kPlay3);

  s.run("U{ENTER}U{ENTER}");

  EXPECT_EQ(s.lg.bytes(kPlay3), plays);
  std::string expected = fran;
  expected = set_week_points(expected, 1, 3, "5", "");  // only the typed 5 is stored
  expected = set_week_points(expected, 2, 3, "", "0");
  expected = set_week_points(expected, 3, 3, "0", "");
  expected = set_week_points(expected, 4, 3, "", "0");
  expected = set_week_points(expected, 6, 3, "", "3");
  expected = set_week_points(expected, 7, 3, "0", "");
  expected = set_week_points(expected, 8, 3, "", "");
  EXPECT_EQ(s.lg.bytes(kFran), expected);
  EXPECT_EQ(s.lg.block.WEEK, "4 ");
}

TEST(FranchiseUpdateTest, EscapeAndAnEmptyPlayFileWriteNothing) {
  UpdateScenario s;
  week_three_league(s);
  const std::string fran = s.lg.bytes(kFran);
  const std::string plays = s.lg.bytes(kPlay3);
  s.run("U{ENTER}{ESC}{ESC}");  // ESC in the update menu, then in the option menu
  EXPECT_EQ(s.lg.bytes(kPlay3), plays);

  std::filesystem::remove(s.lg.path(kPlay3));
  s.run("U{ENTER}{ESC}");  // "THERE ARE NO SCORING PLAYS TO UPDATE" closes by itself
  EXPECT_EQ(s.lg.bytes(kFran), fran);
  EXPECT_EQ(s.lg.block.WEEK, "3 ");
}

TEST(FranchiseUpdateTest, WeekTwentyAdvancesToTwentyOneWhichHasNoScoresToUpdate) {
  UpdateScenario s;
  s.use_test_scoring();
  s.set_week(20);
  s.lg.add_fran(
      {.NAME = "STARR, BART", .POS = "1QB", .JERSEY = "15", .FRANCHISE = "BLUE DEVILS", .STARTS = starts_in(20)});
  s.lg.add_play(20, {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .PLAYTYPE = "1", .YARDS = "15"});
  s.run("U{ENTER}{ENTER}");
  EXPECT_EQ(s.lg.block.WEEK, "21");
  EXPECT_EQ(s.lg.systemp_item(s.lg.block.WEEKPOS, 2), "21");
  EXPECT_EQ(s.lg.record(kFran, fran::SPEC, fran::LENGTH, 1)[static_cast<std::size_t>(fran::STARTPTS(20))], "12");

  // Week 21: option 4 refuses before anything is written.
  s.lg.add_play(21, {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .PLAYTYPE = "1", .YARDS = "15"});
  const std::string fran = s.lg.bytes(kFran);
  const std::string plays = s.lg.bytes("PLAY.21");
  s.console.queue_script("U{ENTER}");
  EXPECT_THROW(run_update(s.console, s.lg.block), ScriptExhausted);  // the box waits for F10
  EXPECT_NE(s.console.screen_text().find("THE SEASON IS OVER - WEEK 21 HAS NO SCORES TO UPDATE"), std::string::npos);
  s.run("U{ENTER}{F10}{ESC}");
  EXPECT_EQ(s.lg.bytes(kFran), fran);
  EXPECT_EQ(s.lg.bytes("PLAY.21"), plays);
  EXPECT_EQ(s.lg.block.WEEK, "21");
}

// A sum wider than the 4-character field would be cut (10989 stored as 1098):
// the update is refused before anything is written.
TEST(FranchiseUpdateTest, ASumThatDoesNotFitItsFieldRefusesTheUpdate) {
  struct Case {
    const char* what;
    std::vector<const char*> points;  // typed points of plays of type 13 (kept as typed)
    const char* script;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"full update, 10989", {"9999", "990"}, "U{ENTER}{ENTER}", "STARR, BART WOULD SCORE 10989 POINTS"},
      {"franchises only, -1998", {"-999", "-999"}, "U{ENTER}U{ENTER}", "STARR, BART WOULD SCORE -1998 POINTS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UpdateScenario s;
    s.use_test_scoring();
    s.set_week(3);
    s.lg.add_fran(
        {.NAME = "STARR, BART", .POS = "1QB", .JERSEY = "15", .FRANCHISE = "BLUE DEVILS", .STARTS = starts_in(3)});
    for (const char* points : c.points) {
      s.lg.add_play(3, {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .PLAYTYPE = "13", .POINTS = points});
    }
    const std::string fran = s.lg.bytes(kFran);
    const std::string plays = s.lg.bytes(kPlay3);
    const std::string systemp = s.lg.bytes(kSystemp);
    s.console.queue_script(c.script);
    EXPECT_THROW(run_update(s.console, s.lg.block), ScriptExhausted);  // the box waits for F10
    EXPECT_NE(s.console.screen_text().find(c.message), std::string::npos) << s.console.screen_text();
    EXPECT_NE(s.console.screen_text().find("NOTHING WAS UPDATED"), std::string::npos) << s.console.screen_text();
    EXPECT_EQ(s.lg.bytes(kFran), fran);
    EXPECT_EQ(s.lg.bytes(kPlay3), plays);
    EXPECT_EQ(s.lg.bytes(kSystemp), systemp);
    EXPECT_EQ(s.lg.block.WEEK, "3 ");
  }
}

TEST(FranchiseUpdateTest, ASumAtTheEdgeOfItsFieldIsCredited) {
  UpdateScenario s;
  s.use_test_scoring();
  s.set_week(3);
  s.lg.add_fran(
      {.NAME = "STARR, BART", .POS = "1QB", .JERSEY = "15", .FRANCHISE = "BLUE DEVILS", .STARTS = starts_in(3)});
  s.lg.add_play(3, {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .PLAYTYPE = "13", .POINTS = "9000"});
  s.lg.add_play(3, {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .PLAYTYPE = "13", .POINTS = "999"});
  s.run("U{ENTER}{ENTER}");
  EXPECT_EQ(s.lg.record(kFran, fran::SPEC, fran::LENGTH, 1)[static_cast<std::size_t>(fran::STARTPTS(3))], "9999");
  EXPECT_EQ(s.lg.block.WEEK, "4 ");
}

// A drafted running back wears 32; an undrafted kicker's play carries jersey 3,
// and a play without a jersey must not find the drafted player without one.
TEST(FranchiseUpdateTest, TheJerseyFallbackMatchesTheWholeJerseyOnly) {
  UpdateScenario s;
  s.use_test_scoring();
  s.lg.add_fran(
      {.NAME = "RUNNER, RAY", .POS = "2RB", .JERSEY = "32", .FRANCHISE = "BLUE DEVILS", .STARTS = starts_in(1)});
  s.lg.add_fran({.NAME = "NOJERSEY, NED", .POS = "3WR", .FRANCHISE = "GRIDIRON GANG"});
  s.lg.add_play(1, {.JERSEY = "3", .NAME = "BOOT, BEN", .POS = "5K ", .PLAYTYPE = "5", .YARDS = "45"});
  s.lg.add_play(1, {.NAME = "UNKNOWN, UNA", .POS = "3WR", .PLAYTYPE = "3", .YARDS = "10"});
  const std::string fran = s.lg.bytes(kFran);
  const std::string plays = s.lg.bytes("PLAY.1");

  s.run("U{ENTER}{ENTER}");

  EXPECT_EQ(s.lg.bytes("PLAY.1"), set_play(set_play(plays, 1, "", "5"), 2, "", "7"));
  EXPECT_EQ(s.lg.bytes(kFran), set_week_points(set_week_points(fran, 1, 1, "0", ""), 2, 1, "", ""));
}

// A misspelt play found by its jersey takes the drafted player's name and is summed
// with his other plays into one value, wherever the misspelling sorts.
TEST(FranchiseUpdateTest, ARenamedPlayIsSummedWithThePlayersOtherPlays) {
  for (const std::string misspelt : {"STAR, BART", "STARRR, BART"}) {
    SCOPED_TRACE(misspelt);
    UpdateScenario s;
    s.use_test_scoring();
    s.lg.add_fran(
        {.NAME = "STARR, BART", .POS = "1QB", .JERSEY = "15", .FRANCHISE = "BLUE DEVILS", .STARTS = starts_in(1)});
    s.lg.add_play(1, {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .PLAYTYPE = "1", .YARDS = "15"});
    s.lg.add_play(1, {.JERSEY = "15", .NAME = misspelt, .POS = "1QB", .PLAYTYPE = "2", .YARDS = "30"});
    const std::string fran = s.lg.bytes(kFran);
    std::string plays = set_play(s.lg.bytes("PLAY.1"), 1, "BLUE DEVILS", "12");
    plays =
        with_field(set_play(plays, 2, "BLUE DEVILS", "4"), play::SPEC, play::LENGTH, 2, playfield::NAME, "STARR, BART");

    s.run("U{ENTER}{ENTER}");

    EXPECT_EQ(s.lg.bytes("PLAY.1"), plays);
    EXPECT_EQ(s.lg.bytes(kFran), set_week_points(fran, 1, 1, "16", ""));
  }
}

// A franchise took its own waived player back in week 4: his record's WEEKIN is 4,
// and it holds the 6 points he scored in week 1. Setting the week back to 1 and
// updating it again keeps them.
TEST(FranchiseUpdateTest, RepeatingAPastWeekKeepsTheRecordsNotActiveInIt) {
  UpdateScenario s;
  s.use_test_scoring();
  FranRecord reclaimed{.NAME = "BACK, BILL", .POS = "2RB", .JERSEY = "21", .FRANCHISE = "BLUE DEVILS", .WEEKIN = "4"};
  reclaimed.BENCHPTS[1] = "6";
  s.lg.add_fran(reclaimed);
  s.lg.add_fran(
      {.NAME = "STARR, BART", .POS = "1QB", .JERSEY = "15", .FRANCHISE = "BLUE DEVILS", .STARTS = starts_in(1)});
  s.lg.add_play(1, {.JERSEY = "21", .NAME = "BACK, BILL", .POS = "2RB", .PLAYTYPE = "1", .YARDS = "3"});
  s.lg.add_play(1, {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .PLAYTYPE = "1", .YARDS = "3"});
  const std::string fran = s.lg.bytes(kFran);

  s.run("U{ENTER}{ENTER}");

  EXPECT_EQ(s.lg.bytes(kFran), set_week_points(fran, 2, 1, "6", ""));
}

TEST(FranchiseUpdateTest, GarbageAndPartialRecordsCountByTheirNumericValue) {
  for (const std::size_t tail : {std::size_t{30}, std::size_t{60}}) {  // rounds down / up to a record
    SCOPED_TRACE(tail);
    UpdateScenario s;
    s.use_test_scoring();
    s.lg.add_fran({.NAME = "STARR, BART",
                   .POS = "1QB",
                   .JERSEY = "15",
                   .FRANCHISE = "BLUE DEVILS",
                   .STARTS = starts_in(1),
                   .WEEKIN = "X",
                   .WEEKOUT = "ZZ"});
    s.lg.add_play(1, {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .PLAYTYPE = "1", .YARDS = "1X"});  // 6
    s.lg.add_play(1, {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .PLAYTYPE = "13", .POINTS = "4Q"});
    s.lg.add_play(1, {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .PLAYTYPE = "??", .YARDS = "5"});  // 0
    s.lg.add_play(1, {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .PLAYTYPE = "15", .POINTS = "2"});
    {
      std::ofstream out(s.lg.path("PLAY.1"), std::ios::binary | std::ios::app);
      out << std::string(tail, 'Z');
    }
    s.run("U{ENTER}{ENTER}");
    EXPECT_EQ(s.lg.record(kFran, fran::SPEC, fran::LENGTH, 1)[static_cast<std::size_t>(fran::STARTPTS(1))], "12");
    const auto plays = s.lg.records("PLAY.1", play::SPEC, play::LENGTH);
    ASSERT_GE(plays.size(), 4u);
    EXPECT_EQ(plays[1][playfield::POINTS], "4Q");  // a SACKS play keeps what was typed
    EXPECT_EQ(plays[2][playfield::POINTS], "0");
    EXPECT_EQ(plays[3][playfield::POINTS], "2");  // so does any type above OTHER
  }
}

TEST(FranchiseUpdateTest, ASystemFileTooShortForTheScoringTableEndsTheProgram) {
  UpdateScenario s;
  std::filesystem::resize_file(s.lg.path(kSystemp), static_cast<std::uintmax_t>(s.lg.block.SCOREPOS + 500));
  try {
    s.run("");
    ADD_FAILURE() << "no fatal error";
  } catch (const FatalError& error) {
    EXPECT_NE(std::string(error.what()).find("scoring table"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace league
