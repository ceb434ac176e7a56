// CORRECT A PAST WEEK: update run with CORRECTWEEK re-credits that week only and
// leaves the current week as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "data/leaguelog.h"
#include "data/text.h"
#include "tests/support/update_fixture.h"
#include "update/playfile.h"
#include "update/program.h"

// Records are written with designated initializers that name only the fields a
// case needs; the others keep their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace league {
namespace {

const std::string kFran = fran::FILENAME;
const std::string kSystemp = systemp::FILENAME;
const std::string kFullUpdate = "U{ENTER}{ENTER}";

void write_bytes(FixtureLeague& lg, const std::string& name, const std::string& bytes) {
  std::ofstream(lg.path(name), std::ios::binary) << bytes;
}

// Three weeks of a small league. STARR starts every week for BLUE DEVILS; BENCH
// sits on GRIDIRON GANG's bench; TRADED went from BLUE DEVILS to GRIDIRON GANG in
// week 2 (his new record took over his start flags).
//   week 1: STARR run of `starr_yards` yards, TRADED interception (9)
//   week 2: STARR pass (4), TRADED interception (9)
//   week 3: BENCH run 5 (6)
void three_week_league(UpdateScenario& s, const std::string& starr_yards) {
  s.use_test_scoring();
  s.set_week(1);
  FixtureLeague& lg = s.lg;
  const std::string every_week(20, 'S');
  lg.add_fran({.NAME = "STARR, BART", .POS = "1QB", .JERSEY = "15", .FRANCHISE = "BLUE DEVILS", .STARTS = every_week});
  lg.add_fran({.NAME = "BENCH, BOB", .POS = "2RB", .JERSEY = "22", .FRANCHISE = "GRIDIRON GANG"});
  lg.add_fran({.NAME = "TRADED, TED",
               .POS = "7LB",
               .STATUS = "T",
               .JERSEY = "55",
               .FRANCHISE = "BLUE DEVILS",
               .STARTS = every_week,
               .WEEKOUT = "2"});
  lg.add_fran({.NAME = "TRADED, TED",
               .POS = "7LB",
               .JERSEY = "55",
               .FRANCHISE = "GRIDIRON GANG",
               .STARTS = every_week,
               .WEEKIN = "2"});
  lg.add_play(1, {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .PLAYTYPE = "1", .YARDS = starr_yards});
  lg.add_play(1, {.JERSEY = "55", .NAME = "TRADED, TED", .POS = "7LB", .PLAYTYPE = "7", .YARDS = "20"});
  lg.add_play(2, {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .PLAYTYPE = "2", .YARDS = "30"});
  lg.add_play(2, {.JERSEY = "55", .NAME = "TRADED, TED", .POS = "7LB", .PLAYTYPE = "7", .YARDS = "20"});
  lg.add_play(3, {.JERSEY = "22", .NAME = "BENCH, BOB", .POS = "2RB", .PLAYTYPE = "1", .YARDS = "5"});
}

void play_three_weeks(UpdateScenario& s) {
  for (int week = 1; week <= 3; ++week) s.run(kFullUpdate);
  ASSERT_EQ(s.lg.systemp_item(s.lg.block.WEEKPOS, 2), "4 ");
}

// The screen at the point where the keys run out.
std::string screen_when_keys_run_out(UpdateScenario& s, const std::string& script) {
  s.console.queue_script(script);
  EXPECT_THROW(run_update(s.console, s.lg.block), ScriptExhausted);
  return s.console.screen_text();
}

std::string starr_week1_points(FixtureLeague& lg) {
  return lg.record(kFran, fran::SPEC, fran::LENGTH, 1)[static_cast<std::size_t>(fran::STARTPTS(1))];
}

TEST(CorrectionTest, ACorrectedWeekGivesTheFilesOfASeasonThatWasRightFromTheStart) {
  UpdateScenario right;
  three_week_league(right, "15");  // 12 points
  play_three_weeks(right);

  UpdateScenario corrected;
  three_week_league(corrected, "5");  // typed wrong: 6 points
  play_three_weeks(corrected);
  EXPECT_EQ(starr_week1_points(corrected.lg), "6");
  const std::string systemp_before = corrected.lg.bytes(kSystemp);

  // The play is put right after week 3's update, then week 1 is corrected.
  write_bytes(corrected.lg, "PLAY.1",
              with_field(corrected.lg.bytes("PLAY.1"), play::SPEC, play::LENGTH, 1, playfield::YARDS, "15"));
  const std::size_t lines_before = read_league_log(corrected.lg.path(leaguelog::FILENAME)).entries.size();
  corrected.lg.block.CORRECTWEEK = 1;
  corrected.run(kFullUpdate);

  EXPECT_EQ(starr_week1_points(corrected.lg), "12");
  EXPECT_EQ(corrected.lg.bytes(kFran), right.lg.bytes(kFran));
  EXPECT_EQ(corrected.lg.bytes("PLAY.1"), right.lg.bytes("PLAY.1"));
  EXPECT_EQ(corrected.lg.systemp_item(corrected.lg.block.WEEKPOS, 2), "4 ");
  EXPECT_EQ(corrected.lg.bytes(kSystemp), systemp_before);
  EXPECT_EQ(corrected.lg.block.WEEK, "4 ");
  EXPECT_EQ(corrected.lg.block.CORRECTWEEK, 0) << "the mode ends with the run";

  // The log: after the lines of the three weeks, each franchise's points of week
  // 1 after and before; the current week never changed.
  const LogRead log = read_league_log(corrected.lg.path(leaguelog::FILENAME));
  std::vector<std::string> correction_lines;
  for (std::size_t i = lines_before; i < log.entries.size(); ++i) {
    const LogEntry& entry = log.entries[i];
    if (entry.kind == "POINTS") continue;  // the play pass of week 1
    correction_lines.push_back(entry.kind + " " + std::to_string(entry.week) + " " + entry.franchise + ": " +
                               entry.detail);
  }
  EXPECT_EQ(correction_lines, (std::vector<std::string>{
                                  "CORRECTION 1 BLUE DEVILS: WEEK 1 CORRECTED: 21 POINTS, WAS 15",
                                  "CORRECTION 1 GRIDIRON GANG: WEEK 1 CORRECTED: 0 POINTS, WAS 0",
                                  "CORRECTION 1 MUDDY BOOTS: WEEK 1 CORRECTED: 0 POINTS, WAS 0",
                                  "CORRECTION 1 LATE HITTERS: WEEK 1 CORRECTED: 0 POINTS, WAS 0",
                              }));
}

TEST(CorrectionTest, RunningTheCorrectionAgainChangesNothing) {
  UpdateScenario s;
  three_week_league(s, "15");
  play_three_weeks(s);
  s.lg.block.CORRECTWEEK = 2;
  s.run(kFullUpdate);
  const std::string fran = s.lg.bytes(kFran);
  const std::string systemp = s.lg.bytes(kSystemp);
  const std::string plays = s.lg.bytes("PLAY.2");
  s.lg.block.CORRECTWEEK = 2;
  s.run(kFullUpdate);
  EXPECT_EQ(s.lg.bytes(kFran), fran);
  EXPECT_EQ(s.lg.bytes(kSystemp), systemp);
  EXPECT_EQ(s.lg.bytes("PLAY.2"), plays);
}

TEST(CorrectionTest, TheHeaderAndMenuShowTheCorrection) {
  UpdateScenario s;
  three_week_league(s, "15");
  play_three_weeks(s);
  s.lg.block.CORRECTWEEK = 2;
  const std::string screen = screen_when_keys_run_out(s, "");
  EXPECT_NE(screen.find("CORRECTING WEEK 2"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("CURRENT WEEK"), std::string::npos) << screen;
  EXPECT_NE(screen.find("ENTER / EDIT PLAYS"), std::string::npos) << screen;
  EXPECT_NE(screen.find("UPDATE LEAGUE'S SCORES"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("CHANGE CURRENT WEEK"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("COPY PLAY FILE"), std::string::npos) << screen;
}

TEST(CorrectionTest, AWeekThatIsNotAPastWeekIsRefusedWithoutWriting) {
  for (const int week : {4, 5, 21, -1}) {
    UpdateScenario s;
    three_week_league(s, "15");
    play_three_weeks(s);
    const std::string fran = s.lg.bytes(kFran);
    const std::string systemp = s.lg.bytes(kSystemp);
    s.lg.block.CORRECTWEEK = week;
    const std::string screen = screen_when_keys_run_out(s, "");
    EXPECT_NE(screen.find("WEEK " + FSTR(week) + " CANNOT BE CORRECTED"), std::string::npos) << week << "\n" << screen;
    s.run("{F10}");
    EXPECT_EQ(s.lg.bytes(kFran), fran) << week;
    EXPECT_EQ(s.lg.bytes(kSystemp), systemp) << week;
    EXPECT_EQ(s.lg.block.WEEK, "4 ") << week;
  }
}

// The week under correction must lie before the current week as SYSTEMP.DAT
// stores it: a hand-over WEEK that says otherwise changes nothing.
TEST(CorrectionTest, TheCorrectedWeekIsCheckedAgainstTheStoredWeek) {
  struct Case {
    const char* block_week;  // the hand-over file's WEEK (SYSTEMP.DAT holds 3)
    int correct_week;
    bool refused;
  };
  const Case cases[] = {
      {"9 ", 5, true}, {"9 ", 3, true}, {"21", 4, true}, {"1 ", 2, false}, {"3 ", 2, false},
  };
  for (const Case& c : cases) {
    UpdateScenario s;
    three_week_league(s, "15");
    for (int week = 1; week <= 2; ++week) s.run(kFullUpdate);
    ASSERT_EQ(s.lg.systemp_item(s.lg.block.WEEKPOS, 2), "3 ");
    const std::string fran = s.lg.bytes(kFran);
    const std::string systemp = s.lg.bytes(kSystemp);
    s.lg.block.WEEK = c.block_week;
    s.lg.block.CORRECTWEEK = c.correct_week;
    const std::string screen = screen_when_keys_run_out(s, "");
    const std::string what = std::string("WEEK ") + c.block_week + ", CORRECTWEEK " + FSTR(c.correct_week);
    EXPECT_EQ(screen.find("WEEK " + FSTR(c.correct_week) + " CANNOT BE CORRECTED") != std::string::npos, c.refused)
        << what << "\n"
        << screen;
    if (!c.refused) continue;
    s.run("{F10}");
    EXPECT_EQ(s.lg.bytes(kFran), fran) << what;
    EXPECT_EQ(s.lg.bytes(kSystemp), systemp) << what;
  }
}

// Preparing. A franchise took its own waived player back in week 4: that moved
// his record's WEEKIN to 4, and the record holds the 6 points he scored in week
// 1. Preparing every record (and crediting only records active in the week)
// would lose them; skipping records not active in the week would keep them even
// when his week-1 plays change. He counts in week 1: cleared and credited anew.
// A player waived in week 1 after week 1 was credited (the week set back by hand)
// no longer counts in it: his stale points go.
TEST(CorrectionTest, PreparingKeepsATakenBackPlayersWeekAndDropsStalePoints) {
  UpdateScenario s;
  s.use_test_scoring();
  s.set_week(5);
  FranRecord taken_back{.NAME = "BACK, BILL", .POS = "2RB", .JERSEY = "21", .FRANCHISE = "BLUE DEVILS", .WEEKIN = "4"};
  taken_back.BENCHPTS[1] = "6";
  s.lg.add_fran(taken_back);
  FranRecord waived{.NAME = "WAIVED, WALT",
                    .POS = "1QB",
                    .STATUS = "W",
                    .JERSEY = "7",
                    .FRANCHISE = "BLUE DEVILS",
                    .STARTS = "S" + std::string(19, 'N'),
                    .WEEKIDLE = "1"};
  waived.STARTPTS[1] = "12";
  s.lg.add_fran(waived);
  FranRecord later{.NAME = "LATER, LOU", .POS = "3WR", .JERSEY = "80", .FRANCHISE = "GRIDIRON GANG", .WEEKIN = "3"};
  s.lg.add_fran(later);
  // BILL's run is now 12 yards (10 points, not 6); WALT's play stays in the file.
  s.lg.add_play(1, {.JERSEY = "21", .NAME = "BACK, BILL", .POS = "2RB", .PLAYTYPE = "1", .YARDS = "12"});
  s.lg.add_play(1, {.JERSEY = "7", .NAME = "WAIVED, WALT", .POS = "1QB", .PLAYTYPE = "1", .YARDS = "15"});
  const std::string fran = s.lg.bytes(kFran);

  s.lg.block.CORRECTWEEK = 1;
  s.run(kFullUpdate);

  std::string expected = with_field(fran, fran::SPEC, fran::LENGTH, 1, fran::BENCHPTS(1), "10");
  expected = with_field(expected, fran::SPEC, fran::LENGTH, 2, fran::STARTPTS(1), "");
  EXPECT_EQ(s.lg.bytes(kFran), expected);
  EXPECT_EQ(s.lg.systemp_item(s.lg.block.WEEKPOS, 2), "5 ");
}

// ---- Correcting a week without a change, over the histories a record can have

// The moves of roster that change a FRAN.DAT record's weeks, made here on the
// file as roster makes them, between the weekly updates of a season.
enum class Move { trade_to_gang, waive, take_back, claim_by_gang, injured, activate };

struct Step {
  int week;
  Move move;
};

// BACK, BILL (RB) is picked by BLUE DEVILS in week `picked`, then makes the
// steps; he scores a 6-point run every week of the season except those he
// spends on injured reserve, and starts in the odd weeks he is on a roster.
struct History {
  const char* what;
  int picked;
  std::vector<Step> steps;
};

void PrintTo(const History& h, std::ostream* os) {
  *os << h.what;
}

constexpr int kSeasonWeeks = 6;

class Season {
 public:
  explicit Season(const History& history) : history_(history) {
    s.use_test_scoring();
    s.set_week(1);
    s.lg.add_fran({.NAME = "STARR, BART",
                   .POS = "1QB",
                   .JERSEY = "15",
                   .FRANCHISE = "GRIDIRON GANG",
                   .STARTS = std::string(20, 'S')});
    for (int week = 1; week <= kSeasonWeeks; ++week) {
      s.lg.add_play(week, {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .PLAYTYPE = "2", .YARDS = "30"});
      if (!injured_in(week))
        s.lg.add_play(week, {.JERSEY = "21", .NAME = "BACK, BILL", .POS = "2RB", .PLAYTYPE = "1", .YARDS = "5"});
    }
  }

  // Week by week: the week's moves, the lineup, the weekly update.
  void play() {
    for (int week = 1; week <= kSeasonWeeks; ++week) {
      if (week == history_.picked) current_ = add_record("BLUE DEVILS", week);
      for (const Step& step : history_.steps)
        if (step.week == week) make(step.move, week);
      if (current_ != 0 && field(current_, fran::STATUS).empty() && week % 2 == 1) set_start(current_, week, 'S');
      s.run(kFullUpdate);
    }
  }

  UpdateScenario s;

 private:
  bool injured_in(int week) const {
    bool injured = false;
    for (const Step& step : history_.steps) {
      if (step.week > week) break;
      if (step.move == Move::injured) injured = true;
      if (step.move == Move::activate) injured = false;
    }
    return injured;
  }

  std::string field(long r, int k) const {
    return s.lg.record(kFran, fran::SPEC, fran::LENGTH, r)[static_cast<std::size_t>(k)];
  }
  void set(long r, int k, const std::string& value) {
    write_bytes(s.lg, kFran, with_field(s.lg.bytes(kFran), fran::SPEC, fran::LENGTH, r, k, value));
  }
  void set_start(long r, int week, char mark) {
    std::string starts = field(r, fran::STARTS);
    starts.resize(20, 'N');
    starts[static_cast<std::size_t>(week - 1)] = mark;
    set(r, fran::STARTS, starts);
  }
  long add_record(const std::string& franchise, int week) {
    return s.lg.add_fran(
        {.NAME = "BACK, BILL", .POS = "2RB", .JERSEY = "21", .FRANCHISE = franchise, .WEEKIN = FSTR(week)});
  }

  void make(Move move, int week) {
    const std::string w = FSTR(week);
    switch (move) {
      case Move::trade_to_gang:  // he has points: the old record stays as history
        set(current_, fran::STATUS, "T");
        set_start(current_, week, 'N');
        set(current_, fran::WEEKOUT, VAL(field(current_, fran::WEEKIN)) > week ? field(current_, fran::WEEKIN) : w);
        current_ = add_record("GRIDIRON GANG", week);
        break;
      case Move::waive:
      case Move::injured:
        set(current_, fran::STATUS, move == Move::waive ? "W" : "I");
        set_start(current_, week, 'N');
        set(current_, fran::WEEKIDLE, w);
        break;
      case Move::take_back:  // draft night, by his own franchise
        set(current_, fran::STATUS, "");
        set(current_, fran::WEEKIN, w);
        set(current_, fran::WEEKOUT, "");
        set(current_, fran::WEEKIDLE, "");
        break;
      case Move::claim_by_gang:
        set(current_, fran::STATUS, "C");
        set(current_, fran::WEEKOUT, FSTR(std::max<double>(VAL(field(current_, fran::WEEKIN)), week)));
        current_ = add_record("GRIDIRON GANG", week);
        break;
      case Move::activate:
        set(current_, fran::STATUS, "");
        set_start(current_, week, 'N');
        set(current_, fran::WEEKIDLE, "");
        break;
    }
  }

  const History& history_;
  long current_ = 0;
};

class CorrectionHistoryTest : public ::testing::TestWithParam<History> {};

// The season as it was played is right: correcting any of its weeks with no play
// changed gives every league file as it was (the log aside).
TEST_P(CorrectionHistoryTest, CorrectingAWeekWithoutAChangeLeavesEveryFileAsItWas) {
  Season season(GetParam());
  season.play();
  FixtureLeague& lg = season.s.lg;
  ASSERT_EQ(lg.systemp_item(lg.block.WEEKPOS, 2), FSTR(kSeasonWeeks + 1) + " ");
  int scored_weeks = 0;  // the season credited him: the comparison below is not of empty records
  for (const auto& record : lg.records(kFran, fran::SPEC, fran::LENGTH)) {
    if (record[fran::NAME] != "BACK, BILL") continue;
    for (int week = 1; week <= kSeasonWeeks; ++week)
      scored_weeks += !record[static_cast<std::size_t>(fran::STARTPTS(week))].empty() ||
                      !record[static_cast<std::size_t>(fran::BENCHPTS(week))].empty();
  }
  ASSERT_GT(scored_weeks, 0);
  const std::string fran = lg.bytes(kFran);
  const std::string systemp = lg.bytes(kSystemp);
  for (int week = 1; week <= kSeasonWeeks; ++week) {
    const std::string plays = lg.bytes(FixtureLeague::play_file(week));
    lg.block.CORRECTWEEK = week;
    season.s.run(kFullUpdate);
    EXPECT_EQ(lg.bytes(kFran), fran) << "week " << week << " corrected";
    EXPECT_EQ(lg.bytes(FixtureLeague::play_file(week)), plays) << "week " << week << " corrected";
    EXPECT_EQ(lg.bytes(kSystemp), systemp) << "week " << week << " corrected";
  }
}

const History kHistories[] = {
    {"picked in week 1", 1, {}},
    {"picked in week 3", 3, {}},
    {"traded in week 3", 1, {{3, Move::trade_to_gang}}},
    {"traded in week 6", 1, {{6, Move::trade_to_gang}}},
    {"waived in week 2, claimed in week 4", 1, {{2, Move::waive}, {4, Move::claim_by_gang}}},
    {"waived in week 2, taken back in week 4", 1, {{2, Move::waive}, {4, Move::take_back}}},
    {"on injured reserve in weeks 3 and 4", 1, {{3, Move::injured}, {5, Move::activate}}},
    {"on injured reserve from week 4", 1, {{4, Move::injured}}},
    {"taken back in week 3, traded in week 5", 1, {{2, Move::waive}, {3, Move::take_back}, {5, Move::trade_to_gang}}},
    {"taken back in week 3, waived again in week 5", 1, {{2, Move::waive}, {3, Move::take_back}, {5, Move::waive}}},
    {"taken back in week 3, on injured reserve from week 5",
     1,
     {{2, Move::waive}, {3, Move::take_back}, {5, Move::injured}}},
    {"taken back in week 3, on injured reserve in week 4",
     1,
     {{2, Move::waive}, {3, Move::take_back}, {4, Move::injured}, {5, Move::activate}}},
    {"taken back twice", 1, {{2, Move::waive}, {3, Move::take_back}, {4, Move::waive}, {5, Move::take_back}}},
    {"taken back in week 3, waived in week 4, claimed in week 5",
     1,
     {{2, Move::waive}, {3, Move::take_back}, {4, Move::waive}, {5, Move::claim_by_gang}}},
    {"taken back in week 3, traded in week 4, waived in week 5",
     1,
     {{2, Move::waive}, {3, Move::take_back}, {4, Move::trade_to_gang}, {5, Move::waive}}},
    {"traded in week 2, waived in week 3, taken back in week 5",
     1,
     {{2, Move::trade_to_gang}, {3, Move::waive}, {5, Move::take_back}}},
};

INSTANTIATE_TEST_SUITE_P(Histories, CorrectionHistoryTest, ::testing::ValuesIn(kHistories));

}  // namespace
}  // namespace league
