#include "tests/reliability/write_fault_cases.h"

#include <gtest/gtest.h>

#include <fstream>

#include "data/league.h"
#include "tests/support/fixture_league.h"

namespace league {
namespace {

// ---- Draft night: week 3, three franchises; BLUE DEVILS hold ALPHA and waived
// BRAVO (who scored in week 1); GRIDIRON GANG is on the clock; FRAN.DAT record 3
// is deleted, so the next new record reuses it.

const PlayerRecord kAlpha{.NAME = "ALPHA, AL", .POS = "1QB", .STATUS = "N", .TEAM = "Atlanta", .JERSEY = "1"};
const PlayerRecord kBravo{.NAME = "BRAVO, BO", .POS = "2RB", .TEAM = "Buffalo", .JERSEY = "2"};
const PlayerRecord kCharlie{.NAME = "CHARLIE, CY", .POS = "3WR", .TEAM = "Chicago", .JERSEY = "3"};
const PlayerRecord kDelta{.NAME = "DELTA, DI", .POS = "4TE", .TEAM = "Dallas", .JERSEY = "4"};

void draft_league(FixtureLeague& lg) {
  lg.setup.franchises[3] = "";
  lg.setup.week = 3;
  lg.write_systemp();
  lg.block.WEEK = "3 ";
  for (const PlayerRecord& p : {kAlpha, kBravo, kCharlie, kDelta}) lg.add_player(p);
  lg.add_fran({.NAME = kAlpha.NAME,
               .POS = kAlpha.POS,
               .TEAM = kAlpha.TEAM,
               .JERSEY = kAlpha.JERSEY,
               .FRANCHISE = "BLUE DEVILS"});
  FranRecord bravo{.NAME = kBravo.NAME,
                   .POS = kBravo.POS,
                   .STATUS = "W",
                   .TEAM = kBravo.TEAM,
                   .JERSEY = kBravo.JERSEY,
                   .FRANCHISE = "BLUE DEVILS",
                   .STARTS = "S" + std::string(19, 'N'),
                   .WEEKIDLE = "2"};
  bravo.STARTPTS[1] = "6";
  lg.add_fran(bravo);
  lg.add_fran({.NAME = "GONE, GUS", .POS = "7LB", .TEAM = "Miami", .JERSEY = "9", .FRANCHISE = "BLUE DEVILS"});
  lg.delete_record(fran::FILENAME, fran::LENGTH, 3);
}

std::function<RunOutcome(const HandOver&, std::optional<WriteFault>)> draft_keys(std::string script) {
  return [script](const HandOver& block, std::optional<WriteFault> fault) {
    HandOver b = block;
    b.OPTION = "1";
    return run_roster_keys(b, script, fault);
  };
}

RunOutcome reopen_draft_night(const HandOver& block) {
  HandOver b = block;
  b.OPTION = "1";
  return run_roster_keys(b, "{ESC}");
}

std::string player_status(FixtureLeague& lg, long n) {
  return lg.record(player::FILENAME, player::SPEC, player::LENGTH, n)[player::STATUS];
}
std::string fran_status(FixtureLeague& lg, long n) {
  return lg.record(fran::FILENAME, fran::SPEC, fran::LENGTH, n)[fran::STATUS];
}

// What a pick, an undo or a claim cut short may leave: the player's PLAYER.DAT
// status "N" without his active FRAN.DAT record (the status is written before the
// record, and the record is freed before the status is set back).
std::vector<std::string> roster_change_leftovers(const std::string& player) {
  return {"PLAYER.DAT record [0-9]+ STATUS: \"N\" player \"" + player +
          "\" has 0 active or injured FRAN.DAT records, not one"};
}

// A record image written only in part is new in its first bytes and old in the
// rest: whatever the checker finds in the FRAN.DAT records the operation writes
// (`records`, e.g. "2|3") is the change under way.
std::vector<std::string> with_torn_records(std::vector<std::string> leftovers, const std::string& records) {
  leftovers.push_back("FRAN.DAT record (" + records + ")( [A-Z0-9 ]+)?: .*");
  return leftovers;
}

// ---- Trades and waivers: week 3; BLUE DEVILS hold RUNNER (who scored in week 2)
// and YOUNG; GRIDIRON GANG hold BOND. RUNNER comes first in every order.

void transactions_league(FixtureLeague& lg) {
  lg.setup.week = 3;
  lg.write_systemp();
  lg.block.WEEK = "3 ";
  FranRecord runner{.NAME = "RUNNER, RAY", .POS = "2RB", .TEAM = "Denver", .JERSEY = "21", .FRANCHISE = "BLUE DEVILS"};
  runner.STARTPTS[2] = "6";
  const FranRecord young{
      .NAME = "YOUNG, YAN", .POS = "3WR", .TEAM = "Detroit", .JERSEY = "80", .FRANCHISE = "BLUE DEVILS"};
  const FranRecord bond{
      .NAME = "BOND, BEN", .POS = "4TE", .TEAM = "Miami", .JERSEY = "88", .FRANCHISE = "GRIDIRON GANG"};
  for (const FranRecord& r : {runner, young, bond}) {
    lg.add_fran(r);
    lg.add_player({.NAME = r.NAME, .POS = r.POS, .STATUS = "N", .TEAM = r.TEAM, .JERSEY = r.JERSEY});
  }
}

std::function<RunOutcome(const HandOver&, std::optional<WriteFault>)> roster_keys(std::string option,
                                                                                  std::string script) {
  return [option, script](const HandOver& block, std::optional<WriteFault> fault) {
    HandOver b = block;
    b.OPTION = option;
    return run_roster_keys(b, script, fault);
  };
}

std::function<RunOutcome(const HandOver&)> reopen_roster(std::string option) {
  return [option](const HandOver& block) {
    HandOver b = block;
    b.OPTION = option;
    return run_roster_keys(b, "{ESC}");
  };
}

// A trade with points marks the old record "T" before the new record is added
// behind the end of FRAN.DAT: cut short in between, the player is "N" without an
// active record; cut short in the new record, the file ends in part of it.
std::vector<std::string> trade_leftovers() {
  std::vector<std::string> leftovers = roster_change_leftovers("RUNNER, RAY");
  leftovers.push_back("FRAN.DAT: length [0-9]+ is not a whole number of 256-byte records \\([0-9]+ bytes left over\\)");
  return leftovers;
}

// ---- The weekly update: week 3; STARR starts for BLUE DEVILS, BENCH sits for
// GRIDIRON GANG; four plays, one of them for nobody, one deleted.

void weekly_league(FixtureLeague& lg) {
  lg.setup.week = 3;
  lg.write_systemp();
  lg.block.WEEK = "3 ";
  lg.add_player({.NAME = "STARR, BART", .POS = "1QB", .STATUS = "N", .TEAM = "Chicago", .JERSEY = "15"});
  lg.add_player({.NAME = "BENCH, BOB", .POS = "2RB", .STATUS = "N", .TEAM = "Dallas", .JERSEY = "22"});
  lg.add_fran({.NAME = "STARR, BART",
               .POS = "1QB",
               .TEAM = "Chicago",
               .JERSEY = "15",
               .FRANCHISE = "BLUE DEVILS",
               .STARTS = "SSS" + std::string(17, 'N')});
  lg.add_fran({.NAME = "BENCH, BOB", .POS = "2RB", .TEAM = "Dallas", .JERSEY = "22", .FRANCHISE = "GRIDIRON GANG"});
  lg.add_play(3,
              {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .TEAM = "Chicago", .PLAYTYPE = "1", .YARDS = "15"});
  lg.add_play(3,
              {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .TEAM = "Chicago", .PLAYTYPE = "2", .YARDS = "30"});
  lg.add_play(3, {.JERSEY = "22", .NAME = "BENCH, BOB", .POS = "2RB", .TEAM = "Dallas", .PLAYTYPE = "1", .YARDS = "5"});
  lg.add_play(3, {.JERSEY = "7", .NAME = "DELETED, DAN", .POS = "1QB", .PLAYTYPE = "1", .YARDS = "1"});
  lg.add_play(3,
              {.JERSEY = "9", .NAME = "NOBODY, NOT", .POS = "1QB", .TEAM = "Atlanta", .PLAYTYPE = "1", .YARDS = "3"});
  lg.delete_record("PLAY.3", play::LENGTH, 4);
}

const char* const kFullUpdate = "U{ENTER}{ENTER}";

// The full update again when the week has not advanced yet; otherwise the update
// was complete and the league is only opened.
RunOutcome redo_weekly_update(const HandOver& block) {
  const RunOutcome probe = run_update_keys(block, "{ESC}");
  if (!probe.ended) return probe;
  std::ifstream in(systemp::FILENAME, std::ios::binary);
  std::string week(2, ' ');
  in.seekg(block.WEEKPOS);
  in.read(week.data(), 2);
  return week == "3 " ? run_update_keys(block, kFullUpdate) : probe;
}

// ---- A correction of a past week: the weekly league one week on (week 4), and
// week 3 corrected.

void correction_league(FixtureLeague& lg) {
  weekly_league(lg);
  std::fstream systemp(lg.path(systemp::FILENAME), std::ios::in | std::ios::out | std::ios::binary);
  systemp.seekp(lg.block.WEEKPOS);
  systemp.write("4 ", 2);
  lg.block.WEEK = "4 ";
}

RunOutcome run_correction(const HandOver& block, const std::string& script, std::optional<WriteFault> fault = {}) {
  HandOver b = block;
  b.CORRECTWEEK = 3;
  return run_update_keys(b, script, fault);
}

// Correcting a week again gives the same files, so an interrupted correction is
// simply done again.
RunOutcome redo_correction(const HandOver& block) {
  return run_correction(block, kFullUpdate);
}

}  // namespace

std::vector<FaultOperation> fault_operations() {
  std::vector<FaultOperation> ops;
  ops.push_back({"DraftPick", "a draft pick", draft_league, draft_keys("{ENTER}{DOWN}{ENTER}{F1}{ESC}{ESC}"),
                 [](FixtureLeague& lg) {
                   EXPECT_EQ(player_status(lg, 3), "N");
                   EXPECT_EQ(lg.record(fran::FILENAME, fran::SPEC, fran::LENGTH, 3)[fran::NAME], kCharlie.NAME);
                 },
                 reopen_draft_night, with_torn_records(roster_change_leftovers(kCharlie.NAME), "3"),
                 with_torn_records(roster_change_leftovers(kCharlie.NAME), "3"), nullptr});
  ops.back().logged = {"PICK"};
  ops.push_back({"DraftPickUndone", "a draft pick and its undo", draft_league,
                 draft_keys("{ENTER}{DOWN}{ENTER}{F2}{ESC}{ESC}"),
                 [](FixtureLeague& lg) { EXPECT_EQ(player_status(lg, 3), ""); }, reopen_draft_night,
                 with_torn_records(roster_change_leftovers(kCharlie.NAME), "3"),
                 with_torn_records(roster_change_leftovers(kCharlie.NAME), "3"), nullptr});
  ops.back().logged = {"PICK", "UNDO"};
  ops.push_back({"WaiverClaim", "a claim of a waived player", draft_league, draft_keys("{ENTER}{ENTER}{F1}{ESC}{ESC}"),
                 [](FixtureLeague& lg) {
                   EXPECT_EQ(player_status(lg, 2), "N");
                   EXPECT_EQ(fran_status(lg, 2), "C");
                 },
                 reopen_draft_night, with_torn_records(roster_change_leftovers(kBravo.NAME), "2|3"),
                 with_torn_records(roster_change_leftovers(kBravo.NAME), "2|3"), nullptr});
  ops.back().logged = {"CLAIM"};
  ops.push_back({"WaiverClaimUndone", "a claim of a waived player and its undo", draft_league,
                 draft_keys("{ENTER}{ENTER}{F2}{ESC}{ESC}"),
                 [](FixtureLeague& lg) {
                   EXPECT_EQ(player_status(lg, 2), "");
                   EXPECT_EQ(fran_status(lg, 2), "W");
                 },
                 reopen_draft_night, with_torn_records(roster_change_leftovers(kBravo.NAME), "2|3"),
                 with_torn_records(roster_change_leftovers(kBravo.NAME), "2|3"), nullptr});
  ops.back().logged = {"CLAIM", "UNCLAIM"};
  ops.push_back({"TradeWithPoints", "a trade of a player with points", transactions_league,
                 roster_keys("3", "{ENTER}{ENTER}{ENTER}{ESC}{ESC}"),
                 [](FixtureLeague& lg) {
                   EXPECT_EQ(fran_status(lg, 1), "T");
                   EXPECT_EQ(lg.record(fran::FILENAME, fran::SPEC, fran::LENGTH, 4)[fran::FRANCHISE], "GRIDIRON GANG");
                 },
                 reopen_roster("3"), trade_leftovers(), trade_leftovers(), nullptr});
  ops.back().logged = {"TRADE"};
  ops.push_back({"Waiver", "a player put on waivers", transactions_league, roster_keys("4", "{ENTER}{ENTER}{ESC}{ESC}"),
                 [](FixtureLeague& lg) {
                   EXPECT_EQ(fran_status(lg, 1), "W");
                   EXPECT_EQ(player_status(lg, 1), "");
                 },
                 reopen_roster("4"), roster_change_leftovers("RUNNER, RAY"), roster_change_leftovers("RUNNER, RAY"),
                 nullptr});
  ops.back().logged = {"WAIVE"};
  ops.push_back({"FullWeeklyUpdate",
                 "the full weekly update",
                 weekly_league,
                 [](const HandOver& block, std::optional<WriteFault> fault) {
                   return run_update_keys(block, kFullUpdate, fault);
                 },
                 [](FixtureLeague& lg) { EXPECT_EQ(lg.systemp_item(lg.block.WEEKPOS, 2), "4 "); },
                 [](const HandOver& block) { return run_update_keys(block, "{ESC}"); },
                 {},
                 {},
                 redo_weekly_update});
  ops.back().logged = {"POINTS", "WEEKLY", "WEEKLY", "WEEKLY", "WEEKLY", "WEEK"};
  ops.push_back(
      {"CorrectPastWeek",
       "the correction of a past week",
       correction_league,
       [](const HandOver& block, std::optional<WriteFault> fault) { return run_correction(block, kFullUpdate, fault); },
       [](FixtureLeague& lg) {
         EXPECT_EQ(lg.systemp_item(lg.block.WEEKPOS, 2), "4 ");
         EXPECT_EQ(lg.record(fran::FILENAME, fran::SPEC, fran::LENGTH, 1)[fran::STARTPTS(3)],
                   "15");  // 15-yard run, 30-yard pass
         EXPECT_EQ(lg.record(fran::FILENAME, fran::SPEC, fran::LENGTH, 2)[fran::BENCHPTS(3)], "6");
       },
       [](const HandOver& block) { return run_correction(block, "{ESC}"); },
       {},
       {},
       redo_correction});
  ops.back().logged = {"POINTS", "CORRECTION", "CORRECTION", "CORRECTION", "CORRECTION"};
  return ops;
}

void PrintTo(const FaultOperation& op, std::ostream* os) {
  *os << op.name;
}

}  // namespace league
