// The league log lines of every roster move: each move of a run on a small
// league, and the lines it appended, field by field.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/league.h"
#include "data/leaguelog.h"
#include "tests/support/fixture_league.h"
#include "tests/support/log_and_gzip.h"
#include "tests/support/roster_harness.h"

namespace league {
namespace {

// ---- Draft night, week 3: BLUE DEVILS hold ALPHA and waived BRAVO (who scored in
// week 1); GRIDIRON GANG is on the clock; CHARLIE and DELTA are available.
void draft_league(FixtureLeague& lg) {
  // The blank third slot and the week go into the setup before write_systemp() is called, so keep
  // that order when adding further settings.
  lg.setup.franchises[3] = "";
  lg.setup.week = 3;
  lg.write_systemp();
  // The week is kept in two places, as a number in the setup and as blank-padded text in the
  // block; both say 3 here, the week the expected lines carry.
  lg.block.WEEK = "3 ";
  // STATUS "N" takes ALPHA out of the available list. The other three have no such mark and are
  // listed by position as BRAVO, CHARLIE, DELTA, so in the draft by round one {DOWN} from the top
  // reaches CHARLIE.
  lg.add_player({.NAME = "ALPHA, AL", .POS = "1QB", .STATUS = "N", .TEAM = "Atlanta", .JERSEY = "1"});
  lg.add_player({.NAME = "BRAVO, BO", .POS = "2RB", .TEAM = "Buffalo", .JERSEY = "2"});
  lg.add_player({.NAME = "CHARLIE, CY", .POS = "3WR", .TEAM = "Chicago", .JERSEY = "3"});
  lg.add_player({.NAME = "DELTA, DI", .POS = "4TE", .TEAM = "Dallas", .JERSEY = "4"});
  // ALPHA is the one player held: one pick for BLUE DEVILS and none for GRIDIRON GANG leave the
  // second franchise on the clock in round 1, which is why the expected details say "round 1".
  lg.add_fran({.NAME = "ALPHA, AL", .POS = "1QB", .TEAM = "Atlanta", .JERSEY = "1", .FRANCHISE = "BLUE DEVILS"});
  // A waived player still has a franchise record, now with STATUS "W", while his player record
  // stays available. That pairing turns his selection by another franchise into a CLAIM. STARTS is
  // twenty letters, here S for week 1 and N for the other nineteen.
  FranRecord bravo{.NAME = "BRAVO, BO",
                   .POS = "2RB",
                   .STATUS = "W",
                   .TEAM = "Buffalo",
                   .JERSEY = "2",
                   .FRANCHISE = "BLUE DEVILS",
                   .STARTS = "S" + std::string(19, 'N'),
                   .WEEKIDLE = "2"};
  // STARTPTS is indexed by the week itself, so [1] is week 1, whereas the STARTS letter for week 1
  // is character 0.
  bravo.STARTPTS[1] = "6";
  lg.add_fran(bravo);
}

// ---- The entry form, week 1: SMITH drafted by BLUE DEVILS, JONES and NOSEP available.
void form_league(FixtureLeague& lg) {
  // The week is left as the fixture has it, and the expected lines of these cases carry week 1.
  // SMITH needs both STATUS "N" here and the franchise record below to count as drafted.
  lg.add_player({.NAME = "SMITH, John", .POS = "1QB", .STATUS = "N", .TEAM = "Chicago", .JERSEY = "123"});
  lg.add_player({.NAME = "JONES, Jim", .POS = "2RB", .TEAM = "Dallas", .JERSEY = "45"});
  lg.add_player({.NAME = "NOSEP", .POS = "3WR", .TEAM = "Denver", .JERSEY = "7"});
  lg.add_fran({.NAME = "SMITH, John", .POS = "1QB", .TEAM = "Chicago", .JERSEY = "123", .FRANCHISE = "BLUE DEVILS"});
}
// The first {ENTER} takes the draft by round; the two {ESC} leave the draft and then the program,
// so the keys passed in must end back on the draft screen.
std::string by_round(const std::string& keys) {
  return "{ENTER}" + keys + "{ESC}{ESC}";
}
// {DOWN} chooses the draft by franchise, the second {ENTER} its first franchise, and {RIGHT} moves
// into that franchise's own players. This lies one level deeper than the draft by round, hence
// three {ESC}.
std::string in_franchise_window(const std::string& keys) {
  return "{DOWN}{ENTER}{ENTER}{RIGHT}" + keys + "{ESC}{ESC}{ESC}";
}

// ---- Starting teams, week 3: ADAMS on the bench, BAKER starting.
void lineup_league(FixtureLeague& lg) {
  lg.setup.week = 3;
  lg.write_systemp();
  lg.block.WEEK = "3 ";
  // The third letter is the one for week 3: N for ADAMS, S for BAKER. The letters around it are
  // the opposite, so reading a neighbouring week would swap the two players' roles and fail the
  // case.
  lg.add_fran({.NAME = "ADAMS, AL",
               .POS = "2RB",
               .TEAM = "Chicago",
               .FRANCHISE = "BLUE DEVILS",
               .STARTS = "SSNSSSSSSSSSSSSSSSSS"});
  lg.add_fran({.NAME = "BAKER, BO",
               .POS = "3WR",
               .TEAM = "Chicago",
               .FRANCHISE = "BLUE DEVILS",
               .STARTS = "NNSNNNNNNNNNNNNNNNNN"});
}

// ---- Trades, waivers, injured reserve, week 3: BLUE DEVILS hold RUNNER (who scored
// in week 2) and YOUNG; GRIDIRON GANG hold BOND.
void transactions_league(FixtureLeague& lg) {
  lg.setup.week = 3;
  lg.write_systemp();
  lg.block.WEEK = "3 ";
  FranRecord runner{.NAME = "RUNNER, RAY", .POS = "2RB", .TEAM = "Denver", .JERSEY = "21", .FRANCHISE = "BLUE DEVILS"};
  // Points already scored are what give the trade line its detail "points kept by BLUE DEVILS".
  runner.STARTPTS[2] = "6";
  const FranRecord young{
      .NAME = "YOUNG, YAN", .POS = "3WR", .TEAM = "Detroit", .JERSEY = "80", .FRANCHISE = "BLUE DEVILS"};
  const FranRecord bond{
      .NAME = "BOND, BEN", .POS = "4TE", .TEAM = "Miami", .JERSEY = "88", .FRANCHISE = "GRIDIRON GANG"};
  // Each player goes into both files with the same name, position, club and jersey, and STATUS "N"
  // marks him as drafted; a record in only one file would leave the two disagreeing.
  for (const FranRecord& r : {runner, young, bond}) {
    lg.add_fran(r);
    lg.add_player({.NAME = r.NAME, .POS = r.POS, .STATUS = "N", .TEAM = r.TEAM, .JERSEY = r.JERSEY});
  }
}

// An expected line: everything but the date and time.
LogEntry line(int week, std::string kind, std::string player, std::string position, std::string club,
              std::string franchise, std::string franchise2 = "", std::string detail = "") {
  // The position is expected without its leading code, "WR" for a stored "3WR"; only the free text
  // of a PLAYER-CHG detail shows the stored form, as in "2RB".
  return {.when = "",
          .week = week,
          .program = "ROSTER",
          .kind = std::move(kind),
          .player = std::move(player),
          .position = std::move(position),
          .club = std::move(club),
          .franchise = std::move(franchise),
          .franchise2 = std::move(franchise2),
          .detail = std::move(detail)};
}

// One run: build fills a new league, option is the program option, keys the whole session
// including the way out, and expected the log lines in the order of the moves.
struct LogCase {
  const char* what;
  std::function<void(FixtureLeague&)> build;
  std::string option;
  std::string keys;
  std::vector<LogEntry> expected;
};

// An undo does not take back the line of its move but adds a second one, so {F2} after a pick
// expects two lines where {F1} expects one. In a CLAIM franchise2 names the franchise that waived
// the player; one that takes back its own waived player logs a PICK instead. A pick by franchise
// has no round and so no detail.
const std::vector<LogCase>& log_cases() {
  static const std::vector<LogCase> cases = {
      {"a pick",
       draft_league,
       "1",
       "{ENTER}{DOWN}{ENTER}{F1}{ESC}{ESC}",
       {line(3, "PICK", "CHARLIE, CY", "WR", "Chicago", "GRIDIRON GANG", "", "round 1")}},
      {"a pick and its undo",
       draft_league,
       "1",
       "{ENTER}{DOWN}{ENTER}{F2}{ESC}{ESC}",
       {line(3, "PICK", "CHARLIE, CY", "WR", "Chicago", "GRIDIRON GANG", "", "round 1"),
        line(3, "UNDO", "CHARLIE, CY", "WR", "Chicago", "GRIDIRON GANG", "", "available again")}},
      {"a claim of a waived player",
       draft_league,
       "1",
       "{ENTER}{ENTER}{F1}{ESC}{ESC}",
       {line(3, "CLAIM", "BRAVO, BO", "RB", "Buffalo", "GRIDIRON GANG", "BLUE DEVILS",
             "round 1, claimed from the waivers of BLUE DEVILS")}},
      {"a claim and its undo",
       draft_league,
       "1",
       "{ENTER}{ENTER}{F2}{ESC}{ESC}",
       {line(3, "CLAIM", "BRAVO, BO", "RB", "Buffalo", "GRIDIRON GANG", "BLUE DEVILS",
             "round 1, claimed from the waivers of BLUE DEVILS"),
        line(3, "UNCLAIM", "BRAVO, BO", "RB", "Buffalo", "GRIDIRON GANG", "", "back on waivers")}},
      {"a franchise takes its own waived player back",
       draft_league,
       "1",
       "{DOWN}{ENTER}{ENTER}{ENTER}{ESC}{ESC}{ESC}",
       {line(3, "PICK", "BRAVO, BO", "RB", "Buffalo", "BLUE DEVILS", "", "back from waivers")}},
      {"a pick by franchise",
       draft_league,
       "1",
       "{DOWN}{ENTER}{ENTER}{DOWN}{ENTER}{ESC}{ESC}{ESC}",
       {line(3, "PICK", "CHARLIE, CY", "WR", "Chicago", "BLUE DEVILS")}},
      {"a player added",
       form_league,
       "1",
       by_round("{INS}brown{ENTER}BOB{ENTER}{DOWN}{ENTER}{ENTER}12{ENTER}{END}"),
       {line(1, "PLAYER-ADD", "BROWN, Bob", "RB", "Atlanta", "")}},
      {"a player changed",
       form_league,
       "1",
       by_round("{F5}{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}{DOWN}{DOWN}{DOWN}{DOWN}{F8}77{ENTER}{END}"),
       {line(1, "PLAYER-CHG", "JONES, Jim", "RB", "Dallas", "", "", "was JONES, Jim 2RB Dallas #45")}},
      {"a player deleted",
       form_league,
       "1",
       by_round("{DEL}{ENTER}{DEL}{ESC}{DEL}{UP}{ENTER}"),
       {line(1, "PLAYER-DEL", "JONES, Jim", "RB", "Dallas", "")}},
      {"a drafted player changed",
       form_league,
       "1",
       in_franchise_window("{F5}{UP}{DOWN}{DOWN}{DOWN}{DOWN}{F8}321{ENTER}{END}"),
       {line(1, "PLAYER-CHG", "SMITH, John", "QB", "Chicago", "BLUE DEVILS", "", "was SMITH, John 1QB Chicago #123")}},
      {"a de-selection",
       form_league,
       "1",
       in_franchise_window("{ENTER}"),
       {line(1, "DESELECT", "SMITH, John", "QB", "Chicago", "BLUE DEVILS", "", "available again")}},
      {"a start and a benching",
       lineup_league,
       "2",
       "{ENTER}{ENTER}{RIGHT}{DOWN}{ENTER}{LEFT}{ESC}{ESC}",
       {line(3, "START", "ADAMS, AL", "RB", "Chicago", "BLUE DEVILS"),
        line(3, "BENCH", "BAKER, BO", "WR", "Chicago", "BLUE DEVILS")}},
      {"a trade of a player with points",
       transactions_league,
       "3",
       "{ENTER}{ENTER}{ENTER}{ESC}{ESC}",
       {line(3, "TRADE", "RUNNER, RAY", "RB", "Denver", "BLUE DEVILS", "GRIDIRON GANG", "points kept by BLUE DEVILS")}},
      {"a waiver",
       transactions_league,
       "4",
       "{ENTER}{ENTER}{ESC}{ESC}",
       {line(3, "WAIVE", "RUNNER, RAY", "RB", "Denver", "BLUE DEVILS")}},
      {"injured reserve and activation",
       transactions_league,
       "5",
       "{ENTER}{ENTER}{RIGHT}{ENTER}{ESC}{ESC}",
       {line(3, "INJURED", "RUNNER, RAY", "RB", "Denver", "BLUE DEVILS"),
        line(3, "ACTIVATE", "RUNNER, RAY", "RB", "Denver", "BLUE DEVILS")}},
  };
  return cases;
}

// Each case gets its own league, so no line from an earlier case can turn up in the log of a later
// one.
TEST(RosterLogTest, EveryMoveAppendsItsLineFieldByField) {
  for (const LogCase& c : log_cases()) {
    // The expectations do not stop the loop, so this trace is what tells which case a failure
    // belongs to.
    SCOPED_TRACE(std::string(c.what) + ": OPTION " + c.option + ", " + c.keys);
    FixtureLeague lg;
    c.build(lg);
    RosterRun run(lg, c.option);
    run.keys(c.keys).go();
    expect_log_lines(lg.path(leaguelog::FILENAME), c.expected);
  }
}

TEST(RosterLogTest, ARunThatChangesNothingLogsNothing) {
  FixtureLeague lg;
  transactions_league(lg);
  RosterRun run(lg, "3");
  run.keys("{ESC}").go();
  // An empty log would still open and be good(); the check therefore demands that the file was
  // never created.
  EXPECT_FALSE(std::ifstream(lg.path(leaguelog::FILENAME)).good());
}

}  // namespace
}  // namespace league
