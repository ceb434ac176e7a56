#include "tests/reliability/write_fault_cases.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/claims.h"
#include "data/claims_process.h"
#include "data/clubs.h"
#include "data/league.h"
#include "data/league_run.h"
#include "data/new_season.h"
#include "data/playerid.h"
#include "data/schedule.h"
#include "data/yardage.h"
#include "exchange/bytesource.h"
#include "tests/support/fixture_league.h"
#include "tests/support/league_files.h"
#include "tests/support/test_rule_families.h"
#include "tools/leaguesetup_players.h"
#include "tools/leaguesetup_rules.h"
#include "tools/playimport.h"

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

using OperationRun = std::function<RunOutcome(const HandOver&, std::optional<WriteFault>, const SyncObserver&)>;

OperationRun draft_keys(std::string script) {
  return [script](const HandOver& block, std::optional<WriteFault> fault, const SyncObserver& on_sync) {
    HandOver b = block;
    b.OPTION = "1";
    return run_roster_keys(b, script, fault, on_sync);
  };
}

// F10 closes the box of the players an unfinished pick left on no franchise, when
// there is one; the method menu takes no F10.
RunOutcome reopen_draft_night(const HandOver& block) {
  HandOver b = block;
  b.OPTION = "1";
  return run_roster_keys(b, "{F10}{ESC}");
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
          "\" has no active or injured FRAN.DAT record \\(a pick that did not finish; draft night makes him available "
          "again\\)"};
}

// A record image written only in part is new in its first bytes and old in the
// rest: whatever the checker finds in the FRAN.DAT records the operation writes
// (`records`, e.g. "2|3") is the change under way.
std::vector<std::string> with_torn_records(std::vector<std::string> leftovers, const std::string& records) {
  leftovers.push_back("FRAN.DAT record (" + records + ")( [A-Z0-9 ]+)?: .*");
  return leftovers;
}

// Draft night, opened again, makes the player of an unfinished pick available
// again: only what a torn record image left stays.
std::vector<std::string> repaired_by_draft_night(const std::string& records) {
  return with_torn_records({}, records);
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

OperationRun roster_keys(std::string option, std::string script) {
  return [option, script](const HandOver& block, std::optional<WriteFault> fault, const SyncObserver& on_sync) {
    HandOver b = block;
    b.OPTION = option;
    return run_roster_keys(b, script, fault, on_sync);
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

RunOutcome run_correction(const HandOver& block, const std::string& script, std::optional<WriteFault> fault = {},
                          const SyncObserver& on_sync = {}) {
  HandOver b = block;
  b.CORRECTWEEK = 3;
  return run_update_keys(b, script, fault, on_sync);
}

// A run killed inside the journal's replacement leaves its temporary file; the
// next correction removes it.
const std::string kJournalLeftover =
    R"(CORRECT\.JNL\.[A-Za-z0-9]{6}: a temporary file left by a run cut short while replacing CORRECT\.JNL)";

// Correcting a week again gives the same files, so an interrupted correction is
// simply done again.
RunOutcome redo_correction(const HandOver& block) {
  return run_correction(block, kFullUpdate);
}

// ---- Players added from a roster file: a league of two clubs of its own; PLAYER.DAT
// record 2 is deleted, so the first player added reuses it.

void import_league(FixtureLeague& lg) {
  std::ofstream(lg.path(clubs::FILENAME), std::ios::binary)
      << clubs::file_text({{"Arizona", "Arizona"}, {"Kansas Cit", "Kansas C."}});
  lg.add_player({.NAME = "OLD, OSCAR", .POS = "1QB", .TEAM = "Arizona", .JERSEY = "199"});
  lg.add_player({.NAME = "GONE, GUS", .POS = "2RB", .TEAM = "Arizona"});
  lg.add_player({.NAME = "ARIZONA SPECIAL TEAM", .POS = "6ST", .TEAM = "Arizona"});
  lg.delete_record(player::FILENAME, player::LENGTH, 2);
}

RunOutcome add_players_from_fixture(const HandOver&, std::optional<WriteFault> fault, const SyncObserver& on_sync) {
  PlayerFileRequest request;
  request.file = std::string(LEAGUE_SOURCE_DIR) + "/tests/exchange/fixtures/roster_two_seasons.csv";
  request.season = 2024;
  return outcome_of([&] { add_players_to_league(".", request, fault, on_sync); });
}

// A player record written only in part, or a record appended only in part; the
// same of the identity line written right after it.
std::vector<std::string> torn_player_records() {
  return {"PLAYER.DAT record [0-9]+( [A-Z0-9 ]+)?: .*",
          "PLAYER.DAT: length [0-9]+ is not a whole number of 40-byte records \\([0-9]+ bytes left over\\)",
          "PLAYERID.DAT line [0-9]+: [0-9]+ bytes where a line has 48"};
}

// ---- The change of season: week 3 of a round robin; each franchise holds a
// player who scored in weeks 1 and 2, PLAY.1 and PLAY.2 hold plays. The season
// is archived as 2024, MUDDY BOOTS keeping their player.

void played_season_league(FixtureLeague& lg) {
  lg.set_week(3);
  const std::vector<std::string> names{"BLUE DEVILS", "GRIDIRON GANG", "MUDDY BOOTS", "LATE HITTERS"};
  for (std::size_t f = 0; f < names.size(); ++f) {
    const std::string number = std::to_string(f + 1);
    const PlayerRecord player{
        .NAME = "PLAYER, NUMBER" + number, .POS = "1QB", .STATUS = "N", .TEAM = "Chicago", .JERSEY = number};
    lg.add_player(player);
    FranRecord drafted{.NAME = player.NAME,
                       .POS = player.POS,
                       .TEAM = player.TEAM,
                       .JERSEY = player.JERSEY,
                       .FRANCHISE = names[f],
                       .STARTS = "SS" + std::string(18, 'N')};
    drafted.STARTPTS[1] = std::to_string(10 * (f + 1));
    drafted.STARTPTS[2] = std::to_string(40 - 10 * f);
    lg.add_fran(drafted);
  }
  lg.add_player({.NAME = "FREE, FRANK", .POS = "2RB", .TEAM = "Dallas", .JERSEY = "22"});
  for (int week : {1, 2})
    lg.add_play(week, {.JERSEY = "1",
                       .NAME = "PLAYER, NUMBER1",
                       .POS = "1QB",
                       .TEAM = "Chicago",
                       .FRANCHISE = "BLUE DEVILS",
                       .PLAYTYPE = "1",
                       .YARDS = "5",
                       .POINTS = "10"});
  write_schedule_file(lg.path(kScheduleFile), round_robin(4, 4));
  lg.write_kickoff_block();
}

RunOutcome run_new_season(const HandOver&, std::optional<WriteFault> fault, const SyncObserver& on_sync) {
  return outcome_of([&] {
    NewSeasonRequest request;
    request.archive_as = 2024;
    request.keep = {{1, "MUDDY BOOTS", "PLAYER, NUMBER3"}};
    request.fault = fault;
    request.on_sync = on_sync;
    (void)start_new_season(".", request);
  });
}

// The league opened as roster and update open it (the lock, then a change of
// season cut short completed or undone, then the hand-over file), then update
// started and left.
RunOutcome reopen_after_new_season(const HandOver& block) {
  const RunOutcome opened = outcome_of([] { LeagueRun run(kHandoverFile, BlockReader::update); });
  if (!opened.ended) return opened;
  return run_update_keys(block, "{ESC}");
}

// What a change of season cut short leaves until the next program opens the league.
const std::vector<std::string> kUnfinishedSeason{
    "SEASONS/NEW: a new season a run left half in place; .*",
    "SEASONS/NEW\\.tmp: a new season a run cut short while preparing it; .*"};

}  // namespace

// ---- leaguesetup --rules: week 3 of a league with a schedule and rule lines of
// the tests' two families; the file removes one family, sets the other and
// draws a round robin for the weeks to come.

const std::string kRulesChange = "rules-change.txt";

void rules_league(FixtureLeague& lg) {
  lg.set_week(3);
  std::ofstream(lg.path(kScheduleFile), std::ios::binary) << "WEEK 1: 1-2, 3-4\r\nWEEK 2: 1-3, 2-4\r\n";
  std::ofstream(lg.path(rulesfile::FILENAME), std::ios::binary) << "PACE: 5\r\nEXTRA: OFF\r\n";
  std::ofstream(lg.path(kRulesChange), std::ios::binary) << "EXTRA: ON\nPACE: NONE\nSCHEDULE: ROUND ROBIN WEEKS 4\n";
}

RunOutcome set_rules_from_file(const HandOver&, std::optional<WriteFault> fault, const SyncObserver& on_sync) {
  return outcome_of([&] {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(set_league_rules(kRulesChange, ".", testrules::kFamilies, out, err, fault, on_sync), 0) << err.str();
  });
}

// A run cut short inside the replacement of RULES.DAT or SCHEDULE.DAT leaves its temporary file.
const std::string kRulesLeftover =
    R"((RULES|SCHEDULE)\.DAT\.[A-Za-z0-9]{6}: a temporary file left by a run cut short while replacing (RULES|SCHEDULE)\.DAT)";

// ---- The play-by-play import: week 1 of the suite's test file into a league
// that holds its players and one play typed by hand.

const std::string kImportFixtures = std::string(LEAGUE_SOURCE_DIR) + "/tests/tools/playimport/";

void play_import_league(FixtureLeague& lg) {
  for (const PlayerRecord& player : std::vector<PlayerRecord>{{"MAHOMES, Patrick", "1QB", "", "Kansas Cit", "1215"},
                                                              {"KELCE, Travis", "4TE", "", "Kansas Cit", "1287"},
                                                              {"BUTKER, Harrison", "5K ", "", "Kansas Cit", "1207"},
                                                              {"CHIEFS", "9DT", "", "Kansas Cit", ""},
                                                              {"GIBBS, Jahmyr", "2RB", "", "Detroit", "826"},
                                                              {"LIONS", "9DT", "", "Detroit", ""}})
    lg.add_player(player);
  lg.add_play(
      1, {.NAME = "TYPED, By Hand", .POS = "2RB", .TEAM = "Chicago", .PLAYTYPE = "1", .YARDS = "5", .POINTS = "6"});
}

RunOutcome run_import(const HandOver& block, std::optional<WriteFault> fault, const SyncObserver& on_sync) {
  return outcome_of([&] {
    const WeekEvents events = read_week_events(kImportFixtures + "pbp_2023_small.csv", {1, "REG", 2023});
    const auto roster = read_roster_file(kImportFixtures + "roster_2023_small.csv", events.season);
    Files files(block);
    if (fault) files.set_write_fault(*fault);
    files.set_sync_observer(on_sync);
    import_week_events(files, block, 1, events, league_club_codes(block), roster);
  });
}

// ---- The play-by-play import into a league with yardage lines: week 1 of
// the 2019 game of the real sample, the league's players of it on franchises.

const std::string kRealGames = kImportFixtures + "pbp_games_sample.csv.gz";

void yardage_import_league(FixtureLeague& lg) {
  const std::vector<PlayerRecord> players{{"RODGERS, Aaron", "1QB", "N", "Green Bay", ""},
                                          {"GRAHAM, Jimmy", "4TE", "N", "Green Bay", ""},
                                          {"COHEN, Tarik", "2RB", "N", "Chicago", ""},
                                          {"ROBINSON, Allen", "3WR", "N", "Chicago", ""}};
  for (const PlayerRecord& player : players) {
    lg.add_player(player);
    lg.add_fran({.NAME = player.NAME, .POS = player.POS, .TEAM = player.TEAM, .FRANCHISE = "BLUE DEVILS"});
  }
  lg.add_play(
      1, {.NAME = "ROBINSON, Allen", .POS = "3WR", .TEAM = "Chicago", .PLAYTYPE = "14", .YARDS = "0", .POINTS = "3"});
  std::ofstream(lg.path("RULES.DAT"), std::ios::binary) << "YARDAGE PRESET: PPR\r\n";
}

RunOutcome run_yardage_import(const HandOver& block, std::optional<WriteFault> fault, const SyncObserver& on_sync) {
  return outcome_of([&] {
    WeekSelection selection{1, "REG", 2019};
    selection.yardage = league_scores_yardage(".");
    const WeekEvents events = read_week_events(kRealGames, selection);
    Files files(block);
    if (fault) files.set_write_fault(*fault);
    files.set_sync_observer(on_sync);
    import_week_events(files, block, 1, events, league_club_codes(block), {});
  });
}

// The same league after an import of the game's first rows: the import of the
// whole game replaces its yardage plays.
void yardage_reimport_league(FixtureLeague& lg) {
  yardage_import_league(lg);
  FileByteSource source(kRealGames);
  std::string text;
  char buffer[65536];
  while (const std::size_t n = source(buffer, sizeof buffer)) text.append(buffer, n);
  std::size_t at = 0;
  for (int line = 0; line <= 170 + 90; ++line) at = text.find('\n', at) + 1;  // 1999's game, 90 rows of 2019's
  std::ofstream(lg.path("first-rows.csv"), std::ios::binary) << text.substr(0, at);
  WeekSelection selection{1, "REG", 2019};
  selection.yardage = true;
  const WeekEvents events = read_week_events(lg.path("first-rows.csv"), selection);
  import_week_events(lg.block, 1, events, league_club_codes(lg.block), {});
}

// What an import cut short may leave: stray bytes of a play record at the play
// file's end, and a ledger line cut short.
const std::vector<std::string> kImportLeftovers{"PLAY\\.1( record [0-9]+)?( [A-Z]+)?: .*",
                                                "PLAYIMP\\.1 line [0-9]+: .*"};

// ---- Waiver claims: week 3, a budget of 100; BLUE DEVILS bid 10 for ADAMS,
// dropping CRUZ; MUDDY BOOTS bid 5 for him (outbid), then claim BAKER, whom
// GRIDIRON GANG waived. FRAN.DAT record 2 is deleted, so a new record reuses it.

const PlayerRecord kAdams{.NAME = "ADAMS, AL", .POS = "1QB", .TEAM = "Chicago", .JERSEY = "12"};
const PlayerRecord kBaker{.NAME = "BAKER, BO", .POS = "2RB", .TEAM = "Dallas", .JERSEY = "22"};
const PlayerRecord kCruz{.NAME = "CRUZ, CY", .POS = "3WR", .STATUS = "N", .TEAM = "Denver", .JERSEY = "88"};

void claims_league(FixtureLeague& lg) {
  lg.setup.week = 3;
  lg.write_systemp();
  lg.block.WEEK = "3 ";
  for (const PlayerRecord& p : {kAdams, kBaker, kCruz}) lg.add_player(p);
  lg.add_fran(
      {.NAME = kCruz.NAME, .POS = kCruz.POS, .TEAM = kCruz.TEAM, .JERSEY = kCruz.JERSEY, .FRANCHISE = "BLUE DEVILS"});
  lg.add_fran({.NAME = "GONE, GUS", .POS = "7LB", .TEAM = "Miami", .FRANCHISE = "LATE HITTERS"});
  lg.delete_record(fran::FILENAME, fran::LENGTH, 2);
  lg.add_fran({.NAME = kBaker.NAME,
               .POS = kBaker.POS,
               .STATUS = "W",
               .TEAM = kBaker.TEAM,
               .JERSEY = kBaker.JERSEY,
               .FRANCHISE = "GRIDIRON GANG",
               .WEEKIDLE = "2"});
  std::ofstream(lg.path("RULES.DAT"), std::ios::binary) << "WAIVERS: BUDGET 100\r\n";
  const ClaimPlayer adams{1, kAdams.NAME, kAdams.POS, kAdams.TEAM};
  ClaimsFile file;
  file.pending = {{1, 1, adams, {1, kCruz.NAME, kCruz.POS, kCruz.TEAM}, 10},
                  {3, 1, adams, {}, 5},
                  {3, 2, {2, kBaker.NAME, kBaker.POS, kBaker.TEAM}, {}, 0}};
  std::ofstream(lg.path(claims::FILENAME), std::ios::binary) << claims_file_text(file);
}

RunOutcome run_claims(const HandOver& block, ClaimsAction action, std::optional<WriteFault> fault,
                      const SyncObserver& on_sync) {
  return outcome_of([&] {
    Files files(block);
    files.set_write_fault(fault);
    files.set_sync_observer(on_sync);
    (void)run_league_claims(files, block, action);
    files.close_all();
  });
}

// What a claims run cut short may leave before it is finished: the unfinished
// pick of a player it adds (ADAMS, BAKER: named as the run's, which the menu
// program finishes, not draft night's), the waiver of the one it drops (CRUZ: his
// record on waivers, his PLAYER.DAT status not yet blank, which draft night
// repairs), a record written in part.
std::vector<std::string> claims_leftovers() {
  std::vector<std::string> leftovers = roster_change_leftovers("CRUZ, CY");
  leftovers.push_back(
      "PLAYER.DAT record [0-9]+ STATUS: \"N\" player \"(ADAMS, AL|BAKER, BO)\" has no active or injured FRAN.DAT "
      "record \\(a waiver claims run that did not finish is adding him; the menu program finishes it at its next "
      "start\\)");
  leftovers = with_torn_records(leftovers, "[0-9]+");
  leftovers.push_back("FRAN\\.DAT: length [0-9]+ is not a whole number of 256-byte records .*");
  return leftovers;
}

std::vector<FaultOperation> fault_operations() {
  std::vector<FaultOperation> ops;
  ops.push_back({"DraftPick", "a draft pick", draft_league, draft_keys("{ENTER}{DOWN}{ENTER}{F1}{ESC}{ESC}"),
                 [](FixtureLeague& lg) {
                   EXPECT_EQ(player_status(lg, 3), "N");
                   EXPECT_EQ(lg.record(fran::FILENAME, fran::SPEC, fran::LENGTH, 3)[fran::NAME], kCharlie.NAME);
                 },
                 reopen_draft_night, with_torn_records(roster_change_leftovers(kCharlie.NAME), "3"),
                 repaired_by_draft_night("3"), nullptr});
  ops.back().logged = {"PICK"};
  ops.push_back(
      {"DraftPickUndone", "a draft pick and its undo", draft_league, draft_keys("{ENTER}{DOWN}{ENTER}{F2}{ESC}{ESC}"),
       [](FixtureLeague& lg) { EXPECT_EQ(player_status(lg, 3), ""); }, reopen_draft_night,
       with_torn_records(roster_change_leftovers(kCharlie.NAME), "3"), repaired_by_draft_night("3"), nullptr, 2});
  ops.back().logged = {"PICK", "UNDO"};
  ops.push_back({"WaiverClaim", "a claim of a waived player", draft_league, draft_keys("{ENTER}{ENTER}{F1}{ESC}{ESC}"),
                 [](FixtureLeague& lg) {
                   EXPECT_EQ(player_status(lg, 2), "N");
                   EXPECT_EQ(fran_status(lg, 2), "C");
                 },
                 reopen_draft_night, with_torn_records(roster_change_leftovers(kBravo.NAME), "2|3"),
                 repaired_by_draft_night("2|3"), nullptr});
  ops.back().logged = {"CLAIM"};
  ops.push_back({"WaiverClaimUndone", "a claim of a waived player and its undo", draft_league,
                 draft_keys("{ENTER}{ENTER}{F2}{ESC}{ESC}"),
                 [](FixtureLeague& lg) {
                   EXPECT_EQ(player_status(lg, 2), "");
                   EXPECT_EQ(fran_status(lg, 2), "W");
                 },
                 reopen_draft_night, with_torn_records(roster_change_leftovers(kBravo.NAME), "2|3"),
                 repaired_by_draft_night("2|3"), nullptr, 2});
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
                 [](const HandOver& block, std::optional<WriteFault> fault, const SyncObserver& on_sync) {
                   return run_update_keys(block, kFullUpdate, fault, on_sync);
                 },
                 [](FixtureLeague& lg) { EXPECT_EQ(lg.systemp_item(lg.block.WEEKPOS, 2), "4 "); },
                 [](const HandOver& block) { return run_update_keys(block, "{ESC}"); },
                 {},
                 {},
                 redo_weekly_update});
  ops.back().logged = {"POINTS", "WEEKLY", "WEEKLY", "WEEKLY", "WEEKLY", "WEEK"};
  ops.push_back({"CorrectPastWeek",
                 "the correction of a past week",
                 correction_league,
                 [](const HandOver& block, std::optional<WriteFault> fault, const SyncObserver& on_sync) {
                   return run_correction(block, kFullUpdate, fault, on_sync);
                 },
                 [](FixtureLeague& lg) {
                   EXPECT_EQ(lg.systemp_item(lg.block.WEEKPOS, 2), "4 ");
                   EXPECT_EQ(lg.record(fran::FILENAME, fran::SPEC, fran::LENGTH, 1)[fran::STARTPTS(3)],
                             "15");  // 15-yard run, 30-yard pass
                   EXPECT_EQ(lg.record(fran::FILENAME, fran::SPEC, fran::LENGTH, 2)[fran::BENCHPTS(3)], "6");
                 },
                 [](const HandOver& block) { return run_correction(block, "{ESC}"); },
                 {kJournalLeftover},
                 {kJournalLeftover},
                 redo_correction});
  ops.back().logged = {"POINTS", "CORRECTION", "CORRECTION", "CORRECTION", "CORRECTION"};
  ops.push_back({"AddPlayers", "players added from a roster file (leaguesetup --add-players)", import_league,
                 add_players_from_fixture,
                 [](FixtureLeague& lg) {
                   const auto records = lg.records(player::FILENAME, player::SPEC, player::LENGTH);
                   ASSERT_EQ(records.size(), 7u);
                   EXPECT_EQ(records[1][player::NAME], "MARSH, Kellan") << "the deleted record reused";
                   EXPECT_EQ(records[3][player::NAME], "QUILL, Brody");
                   EXPECT_EQ(records[4][player::NAME], "KANSAS CIT SPECIALS");
                   EXPECT_EQ(records[5][player::NAME], "ARIZONA DEFENSE");
                   EXPECT_EQ(records[6][player::NAME], "KANSAS CIT DEFENSE");
                   // Each player's id beside his record; the club entries have none.
                   const auto ids = lg.records(playerid::FILENAME, playerid::SPEC, playerid::LENGTH);
                   ASSERT_EQ(ids.size(), 7u);
                   EXPECT_EQ(ids[1][playerid::ID] + " " + ids[1][playerid::NAME], "00-0000000 MARSH, Kellan");
                   EXPECT_EQ(ids[3][playerid::ID] + " " + ids[3][playerid::NAME], "00-0000001 QUILL, Brody");
                   EXPECT_EQ(ids[4][playerid::ID], "");
                 },
                 reopen_draft_night, torn_player_records(), torn_player_records(), nullptr});
  ops.back().logged = {"IMPORT", "IMPORT", "IMPORT", "IMPORT", "IMPORT"};
  ops.push_back({"PlayImport", "a week's import of scoring plays", play_import_league, run_import,
                 [](FixtureLeague& lg) {
                   EXPECT_EQ(lg.records(FixtureLeague::play_file(1), play::SPEC, play::LENGTH).size(), 9u);
                 },
                 [](const HandOver& block) { return run_update_keys(block, "{ESC}"); }, kImportLeftovers,
                 kImportLeftovers, [](const HandOver& block) { return run_import(block, std::nullopt, {}); }});
  ops.back().logged = std::vector<std::string>(8, "IMPORT");
  ops.back().logged.emplace_back("IMPORT-RUN");  // the run's summary, after its plays
  ops.back().fatal_message_tail =
      "; written before it: (no play|[0-9]+ plays? \\(.*\\), each listed in PLAYIMP\\.1; importing again writes the "
      "rest)";
  ops.back().redo_completes_log = true;
  ops.push_back({"RulesFromFile",
                 "rule lines and the schedule set from a file (leaguesetup --rules)",
                 rules_league,
                 set_rules_from_file,
                 [](FixtureLeague& lg) {
                   EXPECT_EQ(lg.bytes(rulesfile::FILENAME), "EXTRA: ON\r\n");
                   EXPECT_EQ(lg.bytes(kScheduleFile),
                             "WEEK 1: 1-2, 3-4\r\nWEEK 2: 1-3, 2-4\r\nWEEK 3: 1-2, 3-4\r\nWEEK 4: 1-4, 2-3\r\n");
                 },
                 [](const HandOver& block) { return run_update_keys(block, "{ESC}"); },
                 {kRulesLeftover},
                 {kRulesLeftover},
                 [](const HandOver& block) { return set_rules_from_file(block, std::nullopt, {}); }});
  ops.back().logged = {"RULES", "RULES", "SCHEDULE"};
  ops.back().rule_families = testrules::kFamilies;
  ops.push_back({"PlayImportYardage", "a week's import with yardage plays", yardage_import_league, run_yardage_import,
                 [](FixtureLeague& lg) {
                   // The typed play, Rodgers's and Graham's touchdown, four yardage plays.
                   const auto plays = lg.records(FixtureLeague::play_file(1), play::SPEC, play::LENGTH);
                   ASSERT_EQ(plays.size(), 7u);
                   EXPECT_EQ(plays[0][play::POINTS] + " " + plays[0][play::SPARE], "3 ");
                   long yardage_plays = 0;
                   for (const auto& p : plays) yardage_plays += is_yardage_play(p[play::PLAYTYPE], p[play::SPARE]);
                   EXPECT_EQ(yardage_plays, 4);
                 },
                 [](const HandOver& block) { return run_update_keys(block, "{ESC}"); }, kImportLeftovers,
                 kImportLeftovers, [](const HandOver& block) { return run_yardage_import(block, std::nullopt, {}); }});
  ops.back().logged = std::vector<std::string>(6, "IMPORT");
  ops.back().logged.emplace_back("IMPORT-RUN");
  ops.back().fatal_message_tail =
      "; written before it: (no play|[0-9]+ plays? \\(.*\\), each listed in PLAYIMP\\.1; importing again writes the "
      "rest)";
  ops.push_back({"PlayImportYardageAgain", "a week's import replacing its yardage plays", yardage_reimport_league,
                 run_yardage_import,
                 [](FixtureLeague& lg) {
                   const auto plays = lg.records(FixtureLeague::play_file(1), play::SPEC, play::LENGTH);
                   ASSERT_EQ(plays.size(), 7u);
                   std::vector<std::string> points;
                   for (const auto& p : plays)
                     if (is_yardage_play(p[play::PLAYTYPE], p[play::SPARE]))
                       points.push_back(p[play::NAME] + " " + p[play::POINTS]);
                   std::sort(points.begin(), points.end());
                   EXPECT_EQ(points, (std::vector<std::string>{"COHEN, Tarik 13", "GRAHAM, Jimmy 6",
                                                               "ROBINSON, Allen 17", "RODGERS, Aaron 9"}));
                 },
                 [](const HandOver& block) { return run_update_keys(block, "{ESC}"); }, kImportLeftovers,
                 kImportLeftovers, [](const HandOver& block) { return run_yardage_import(block, std::nullopt, {}); }});
  // The first rows' import (of the league built), then the run's.
  ops.back().logged = {"IMPORT",     "IMPORT", "IMPORT", "IMPORT", "IMPORT", "IMPORT",
                       "IMPORT-RUN", "IMPORT", "IMPORT", "IMPORT", "IMPORT", "IMPORT-RUN"};
  ops.back().fatal_message_tail =
      "; written before it: (no play|[0-9]+ plays? \\(.*\\), each listed in PLAYIMP\\.1; importing again writes the "
      "rest)";
  ops.push_back({"ProcessClaims",
                 "waiver claims processed",
                 claims_league,
                 [](const HandOver& block, std::optional<WriteFault> fault, const SyncObserver& on_sync) {
                   return run_claims(block, ClaimsAction::process, fault, on_sync);
                 },
                 [](FixtureLeague& lg) {
                   const auto records = lg.records(fran::FILENAME, fran::SPEC, fran::LENGTH);
                   ASSERT_EQ(records.size(), 4u);
                   EXPECT_EQ(records[0][fran::STATUS], "W") << "CRUZ dropped";
                   EXPECT_EQ(records[1][fran::NAME] + " " + records[1][fran::FRANCHISE], "ADAMS, AL BLUE DEVILS")
                       << "the deleted record reused";
                   EXPECT_EQ(records[2][fran::STATUS], "C") << "BAKER claimed from GRIDIRON GANG";
                   EXPECT_EQ(records[3][fran::NAME] + " " + records[3][fran::FRANCHISE], "BAKER, BO MUDDY BOOTS");
                   EXPECT_EQ(player_status(lg, 1) + player_status(lg, 2) + player_status(lg, 3), "NN");
                   const ClaimsRead left = read_claims_file(lg.path(claims::FILENAME));
                   EXPECT_TRUE(left.faults.empty());
                   EXPECT_EQ(left.file.spent, (std::map<int, int>{{1, 10}, {3, 0}}));
                   EXPECT_TRUE(left.file.pending.empty());
                   ASSERT_TRUE(left.file.run);
                   EXPECT_TRUE(left.file.run->finished());
                 },
                 [](const HandOver& block) { return run_claims(block, ClaimsAction::finish_only, std::nullopt, {}); },
                 claims_leftovers(),
                 // Finished, the run closes a log line the interruption cut short.
                 {kTornLogLine},
                 [](const HandOver& block) { return run_claims(block, ClaimsAction::process, std::nullopt, {}); }});
  ops.back().logged = {"WAIVE", "PICK", "CLAIM-LOST", "CLAIM", "CLAIMS"};
  ops.back().redo_completes_log = true;
  ops.push_back({"NewSeason",
                 "the change to a new season (leaguesetup --new-season)",
                 played_season_league,
                 run_new_season,
                 [](FixtureLeague& lg) {
                   EXPECT_EQ(lg.systemp_item(lg.block.WEEKPOS, 2), "1 ");
                   const auto kept = lg.records(fran::FILENAME, fran::SPEC, fran::LENGTH);
                   ASSERT_EQ(kept.size(), 1u);
                   EXPECT_EQ(kept[0][fran::NAME] + " " + kept[0][fran::FRANCHISE], "PLAYER, NUMBER3 MUDDY BOOTS");
                   EXPECT_EQ(lg.bytes("PLAY.1"), "");
                   EXPECT_NE(lg.bytes("SEASONS/2024/PLAY.2"), "");
                   EXPECT_EQ(lg.bytes("SEASONS/2024/FRAN.DAT").size(), 4u * fran::LENGTH);
                   for (const auto& player : lg.records(player::FILENAME, player::SPEC, player::LENGTH))
                     EXPECT_EQ(player[player::STATUS], player[player::NAME] == "PLAYER, NUMBER3" ? "N" : "")
                         << player[player::NAME];
                 },
                 reopen_after_new_season,
                 kUnfinishedSeason,
                 {},
                 nullptr});
  ops.back().logged = {"NEW-SEASON", "KEEPER"};
  return ops;
}

void PrintTo(const FaultOperation& op, std::ostream* os) {
  *os << op.name;
}

}  // namespace league
