// Yardage scoring through the import, on the two real games of the published
// snapshot (R write.csv style): each player's totals of the rows, the points
// each preset gives, one OTHER play per player on a franchise, a re-import with
// more of the game, a yardage play the commissioner changed and a typed play
// left alone, and a league without yardage lines imported as before.
//
// The totals below were worked out from the rows apart from the suite (a small
// script over the CSV: rows deleted, aborted, no_play and two-point attempts
// left out; passing_yards and interception for the passer, rushing_yards and
// lateral_rushing_yards, receiving_yards, lateral_receiving_yards and
// complete_pass for their players, fumble_lost for fumbled_1_player_id).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/importledger.h"
#include "data/league.h"
#include "data/yardage.h"
#include "exchange/bytesource.h"
#include "exchange/league_report.h"
#include "exchange/play_by_play.h"
#include "exchange/report.h"
#include "tests/support/fixture_league.h"
#include "tests/support/import_league.h"
#include "tools/leaguecheck.h"
#include "tools/playimport.h"

namespace league {
namespace {

// One download holds both games, both in week 1 of a regular season, so the season a test asks for
// is what picks the game. A test that gave no season could not tell the two apart by week.
const std::string kSample = std::string(LEAGUE_TEST_DIR) + "/playimport/pbp_games_sample.csv.gz";

// "ID NAME CLUB py int ry rec rcy fl" of every player with a figure, by game.
const std::vector<std::string> kSampleTotals1999{
    "00-0000316 J.Anderson ATL 0 0 50 2 34 0",    "00-0002544 C.Calloway ATL 0 0 0 5 84 0",
    "00-0002721 C.Carter MIN 0 0 0 7 70 0",       "00-0002876 C.Chandler ATL 258 0 21 0 0 1",
    "00-0002970 B.Christian ATL 0 0 1 1 14 0",    "00-0003715 C.Crumpler MIN 0 0 0 1 4 0",
    "00-0003761 R.Cunningham MIN 184 0 12 0 0 0", "00-0004673 T.Dwight ATL 0 0 0 0 0 1",
    "00-0006047 A.Glover MIN 0 0 0 3 37 0",       "00-0006299 T.Graziani ATL 32 0 0 0 0 0",
    "00-0006803 B.Hanspard ATL 0 0 9 0 0 0",      "00-0006994 R.Harris ATL 0 0 0 3 63 1",
    "00-0007520 L.Hoard MIN 0 0 50 2 24 0",       "00-0009443 B.Kozlowski ATL 0 0 0 1 2 0",
    "00-0010539 T.Mathis ATL 0 0 0 4 40 0",       "00-0011754 R.Moss MIN 0 0 6 3 24 0",
    "00-0013512 J.Reed MIN 0 0 0 2 13 0",         "00-0014350 O.Santiago ATL 0 0 0 2 53 0",
    "00-0015286 R.Smith MIN 0 0 47 3 6 0",        "00-0017110 C.Walsh MIN 0 0 0 1 6 0",
};
// The lists are compared as they stand with sorted output, so a new entry belongs at its place in
// text order, which for these ids of equal length is id order. A total can be negative:
// Patterson's -2 rushing yards stay in the figures and are not raised to 0.
const std::vector<std::string> kSampleTotals2019{
    "00-0023459 A.Rodgers GB 203 0 8 0 0 0",     "00-0024243 M.Lewis GB 0 0 0 2 14 0",
    "00-0027696 J.Graham GB 0 0 0 3 30 0",       "00-0030578 C.Patterson CHI 0 0 -2 1 3 0",
    "00-0031228 T.Gabriel CHI 0 0 0 2 24 0",     "00-0031381 D.Adams GB 0 0 0 4 36 0",
    "00-0031428 A.Robinson CHI 0 0 0 7 102 0",   "00-0032063 M.Davis CHI 0 0 19 6 17 0",
    "00-0032423 T.Davis GB 0 0 0 1 28 0",        "00-0033293 A.Jones GB 0 0 39 1 0 0",
    "00-0033556 T.Cohen CHI 0 0 0 8 49 0",       "00-0033757 R.Tonyan GB 0 0 0 1 28 0",
    "00-0033869 M.Trubisky CHI 228 1 11 0 0 0",  "00-0033896 A.Shaheen CHI 0 0 0 1 6 0",
    "00-0033948 J.Williams GB 0 0 0 2 15 0",     "00-0034272 M.Valdes-Scantling GB 0 0 0 4 52 0",
    "00-0035685 D.Montgomery CHI 0 0 18 1 27 0",
};

// Writes one player in the layout of the expected lists above. The order of the six figures is
// fixed here and has to match those lists: Rodgers of 2019 gives "00-0023459 A.Rodgers GB 203 0 8
// 0 0 0".
std::string totals_text(const PlayerYardage& p) {
  using F = YardageFigure;
  std::ostringstream text;
  text << p.player_id << " " << p.player_name << " " << p.club << " " << p.totals[F::passing] << " "
       << p.totals[F::interceptions] << " " << p.totals[F::rushing] << " " << p.totals[F::receptions] << " "
       << p.totals[F::receiving] << " " << p.totals[F::fumbles_lost];
  return text.str();
}

// Sorting makes the comparison independent of the order in which the reader hands out the players.
// A missing, doubled or extra player still shows, since whole lists are compared.
std::vector<std::string> sorted_totals(const WeekEvents& week) {
  std::vector<std::string> lines;
  for (const PlayerYardage& p : week.yardage) lines.push_back(totals_text(p));
  std::sort(lines.begin(), lines.end());
  return lines;
}

TEST(YardageTotalsOfRowsTest, EachPlayersWeekIsTheSumOfHisRows) {
  struct Case {
    int season;
    const std::vector<std::string>* totals;
  };
  for (const Case& c : std::vector<Case>{{1999, &kSampleTotals1999}, {2019, &kSampleTotals2019}}) {
    // The selection's braces set week, season type and season; yardage is switched on apart from
    // them, because a selection made without it reads scoring plays alone, as the next test shows.
    WeekSelection selection{1, "REG", c.season};
    selection.yardage = true;
    const WeekEvents week = read_week_events(kSample, selection);
    EXPECT_TRUE(week.yardage_read);
    EXPECT_EQ(sorted_totals(week), *c.totals) << "input: season " << c.season;
  }
}

TEST(YardageTotalsOfRowsTest, WithoutYardageNoTotalsAndNoYardageColumnsNeeded) {
  // Same file and season as above but with yardage left off, so the missing totals come from the
  // selection and not from a download that lacks the columns.
  const WeekEvents week = read_week_events(kSample, {1, "REG", 2019});
  EXPECT_FALSE(week.yardage_read);
  EXPECT_TRUE(week.yardage.empty());
  // The suite's small download has no yardage columns: it imports scoring plays
  // as before, and a yardage import of it says what it lacks.
  EXPECT_NO_THROW(read_week_events(kPbp, {1, "REG", 2023}));
  WeekSelection selection{1, "REG", 2023};
  selection.yardage = true;
  try {
    // The read has to throw, so reaching the line behind it is the failure. Another exception type
    // would pass the handler below and fail the test as well.
    read_week_events(kPbp, selection);
    ADD_FAILURE() << "a file without yardage columns was read for yardage";
  } catch (const InputError& error) {
    // The ":1:" places the fault in the header line. The text is matched up to the first four
    // missing columns, so columns further down the list may change without breaking the test.
    EXPECT_NE(std::string(error.what())
                  .find(":1: not a play-by-play file with the yardage columns: missing columns "
                        "play_deleted, aborted_play, two_point_attempt, rushing_yards"),
              std::string::npos)
        << error.what();
  }
}

// ---- The league ----------------------------------------------------------------------

// The 2019 game's players the league holds; all but ADAMS are on a franchise.
const std::vector<PlayerRecord> kPlayers{
    {"RODGERS, Aaron", "1QB", "", "Green Bay", ""},   {"JONES, Aaron", "2RB", "", "Green Bay", ""},
    {"ADAMS, Davante", "3WR", "", "Green Bay", ""},   {"GRAHAM, Jimmy", "4TE", "", "Green Bay", ""},
    {"TRUBISKY, Mitchell", "1QB", "", "Chicago", ""}, {"COHEN, Tarik", "2RB", "", "Chicago", ""},
    {"DAVIS, Mike", "2RB", "", "Chicago", ""},        {"MONTGOMERY, David", "2RB", "", "Chicago", ""},
    {"ROBINSON, Allen", "3WR", "", "Chicago", ""},    {"PATTERSON, Cordarrel", "3WR", "", "Chicago", ""},
};

// Builds a league whose nine rostered players alternate between two franchises. With empty rules
// no RULES.DAT is created at all, which is a case of its own for the test of a league without
// yardage lines.
void yardage_league(FixtureLeague& lg, const std::string& rules) {
  int n = 0;
  for (const PlayerRecord& player : kPlayers) {
    lg.add_player(player);
    // The skip stands before ++n, so Adams does not shift the alternation: Rodgers is 1 and a BLUE
    // DEVIL, Jones 2 and GRIDIRON GANG, Graham 3 and a BLUE DEVIL again. play_the_week counts the
    // same way and has to be changed along with this loop.
    if (player.NAME == "ADAMS, Davante") continue;
    lg.add_fran({.NAME = player.NAME,
                 .POS = player.POS,
                 .TEAM = player.TEAM,
                 .FRANCHISE = ++n % 2 ? "BLUE DEVILS" : "GRIDIRON GANG",
                 .STARTS = std::string(20, 'S')});
  }
  // The stream is a temporary, closed at the end of the statement, so the rules are complete on
  // disk before an import reads them.
  if (!rules.empty()) std::ofstream(lg.path("RULES.DAT"), std::ios::binary) << rules;
  lg.write_kickoff_block();
}

// Runs the import through its command-line arguments, so the tests see the status and printed text
// a user would get. The season is given because the sample also holds a week 1 of 1999; a
// hand-made file passed here must carry season 2019 too.
ImportRun import_sample(FixtureLeague& lg, const std::string& file = kSample) {
  return run_playimport({"--season", "2019", file, lg.dir()});
}

// The yardage plays of week 1 as "NAME POS YARDS POINTS", by name.
std::vector<std::string> yardage_plays(const FixtureLeague& lg) {
  // Play type alone does not tell a yardage play: a typed play or a two-point conversion is type
  // 14 as well. The mark in SPARE decides, so those never appear in this list.
  std::vector<std::string> lines;
  for (const auto& p : lg.records(FixtureLeague::play_file(1), play::SPEC, play::LENGTH))
    if (is_yardage_play(p[play::PLAYTYPE], p[play::SPARE]))
      lines.push_back(p[play::NAME] + " " + p[play::POS] + " " + p[play::YARDS] + " " + p[play::POINTS]);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Parses the ledger and formats its yardage lines again, so the tests compare lines the parser
// accepts, in ledger order, with the scoring plays' lines left out.
std::vector<std::string> ledger_yardage_lines(const FixtureLeague& lg) {
  std::vector<std::string> lines;
  for (const LedgerLine& line : parse_ledger(lg.bytes("PLAYIMP.1")).lines)
    if (line.kind == yardage::LEDGER_KIND) lines.push_back(format_ledger_line(line));
  return lines;
}

// Points are summed from all figures and rounded once. Robinson's 7 catches for 102 yards give
// 10.2, 13.7 and 17.2, so 10, 14 and 17. YARDS holds the larger yardage figure, not the sum:
// Montgomery's 18 rushing and 27 receiving give 27. Patterson's 0.1 under STANDARD rounds to 0 and
// his play is still written, since his figures are not all zero.
TEST(YardageImportTest, EachPresetGivesEachPlayerOnAFranchiseOnePlayOfHisPoints) {
  struct Case {
    std::string preset;
    std::vector<std::string> plays;
  };
  // Montgomery's 4.5 (STANDARD) and 5.5 (PPR) and Graham's 4.5 (HALF PPR) round to the even neighbour.
  const std::vector<Case> cases{
      {"STANDARD",
       {"RODGERS, Aaron 1QB 203 9", "JONES, Aaron 2RB 39 4", "GRAHAM, Jimmy 4TE 30 3", "PATTERSON, Cordarrel 3WR 3 0",
        "ROBINSON, Allen 3WR 102 10", "DAVIS, Mike 2RB 19 4", "COHEN, Tarik 2RB 49 5", "TRUBISKY, Mitchell 1QB 228 8",
        "MONTGOMERY, David 2RB 27 4"}},
      {"HALF PPR",
       {"RODGERS, Aaron 1QB 203 9", "JONES, Aaron 2RB 39 4", "GRAHAM, Jimmy 4TE 30 4", "PATTERSON, Cordarrel 3WR 3 1",
        "ROBINSON, Allen 3WR 102 14", "DAVIS, Mike 2RB 19 7", "COHEN, Tarik 2RB 49 9", "TRUBISKY, Mitchell 1QB 228 8",
        "MONTGOMERY, David 2RB 27 5"}},
      {"PPR",
       {"RODGERS, Aaron 1QB 203 9", "JONES, Aaron 2RB 39 5", "GRAHAM, Jimmy 4TE 30 6", "PATTERSON, Cordarrel 3WR 3 1",
        "ROBINSON, Allen 3WR 102 17", "DAVIS, Mike 2RB 19 10", "COHEN, Tarik 2RB 49 13", "TRUBISKY, Mitchell 1QB 228 8",
        "MONTGOMERY, David 2RB 27 6"}},
  };
  for (const Case& c : cases) {
    // A new league for each preset keeps every run a first import. In a shared league the second
    // preset would find the first one's plays, and the count of 9 written would not hold.
    FixtureLeague lg;
    yardage_league(lg, "YARDAGE PRESET: " + c.preset + "\r\n");
    const ImportRun run = import_sample(lg);
    ASSERT_EQ(run.status, 0) << "input: " << c.preset << "\n" << run.err;
    std::vector<std::string> expected = c.plays;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(yardage_plays(lg), expected) << "input: " << c.preset;
    EXPECT_NE(run.out.find("YARDAGE PLAYS WRITTEN: 9\n"), std::string::npos) << run.out;
    // The one player is Adams, whom the league knows but no franchise holds. Others of the game,
    // such as Lewis or Gabriel, are not among the league's players and are not counted here.
    EXPECT_NE(run.out.find("YARDAGE OF PLAYERS ON NO FRANCHISE: 1\n"), std::string::npos) << run.out;
  }
}

// Checks the two links of a ledger line: its items, where figures of zero are left out (Rodgers
// has no int, rec, rcy or fl item), and its last number, which must lead to the play it describes.
TEST(YardageImportTest, TheLedgerKeepsEachPlaysTotalsUnderItsKind) {
  FixtureLeague lg;
  yardage_league(lg, "YARDAGE PRESET: PPR\r\n");
  ASSERT_EQ(import_sample(lg).status, 0);
  const std::vector<std::string> lines = ledger_yardage_lines(lg);
  ASSERT_EQ(lines.size(), 9u);
  const auto plays = lg.records(FixtureLeague::play_file(1), play::SPEC, play::LENGTH);
  // Rodgers's line names his play record.
  const auto rodgers = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.starts_with("yardage: 00-0023459 pts=9,py=203,ry=8 14 total ");
  });
  ASSERT_NE(rodgers, lines.end());
  // The record number is whatever follows the last space, and records count from 1 while the
  // vector counts from 0, hence the subtraction below.
  const long record = std::stol(rodgers->substr(rodgers->rfind(' ') + 1));
  EXPECT_EQ(plays[static_cast<std::size_t>(record - 1)][play::NAME], "RODGERS, Aaron");
}

// The sample's first rows: the 1999 game and the 2019 game up to its 90th row.
std::string first_rows_of_sample(const std::string& path, int rows) {
  FileByteSource source(kSample);
  std::string text;
  // The source hands out the unpacked text in pieces and returns 0 at the end, which stops the
  // loop. Lines may be split between pieces, so they are counted after the whole text is joined.
  char buffer[65536];
  while (const std::size_t n = source(buffer, sizeof buffer)) text.append(buffer, n);
  std::size_t at = 0;
  // Runs rows + 1 times because the header is a line too, and leaves the position just behind the
  // last line wanted. The file must have at least that many lines: a search without a hit gives
  // npos, and npos + 1 is 0, the start of the text again.
  for (int line = 0; line <= rows; ++line) at = text.find('\n', at) + 1;
  std::ofstream(path, std::ios::binary) << text.substr(0, at);
  return path;
}

// Changes a play in place, as an edit by hand would, and leaves the ledger alone. Opening for both
// reading and writing keeps the rest of the file; writing alone would empty it. The points may
// have at most 4 characters, since the padding is 4 less their length: "20" becomes "20" and two
// spaces.
void set_play_points(const FixtureLeague& lg, long record, const std::string& points) {
  std::fstream file(lg.path(FixtureLeague::play_file(1)), std::ios::in | std::ios::out | std::ios::binary);
  file.seekp((record - 1) * play::LENGTH + 63);  // POINTS: 4 characters behind SPARE
  file << points << std::string(4 - points.size(), ' ');
}

// Gives the first matching record, counted from 1, so 0 is free to mean that none was found. The
// spare argument is needed where a player has several plays: Robinson's typed play has an empty
// SPARE, his yardage play a "Y".
long record_of(const FixtureLeague& lg, const std::string& name, const std::string& spare) {
  const auto plays = lg.records(FixtureLeague::play_file(1), play::SPEC, play::LENGTH);
  for (std::size_t r = 0; r < plays.size(); ++r)
    if (plays[r][play::NAME] == name && plays[r][play::SPARE] == spare) return static_cast<long>(r + 1);
  return 0;
}

// Three imports follow one another: part of the game, the whole game after a change by hand, and
// the whole game again. Each starts from the files the one before left, so the order of the steps
// matters.
TEST(YardageImportTest, AReimportReplacesTheImportsPlaysAndKeepsChangedAndTypedOnes) {
  FixtureLeague lg;
  yardage_league(lg, "YARDAGE PRESET: PPR\r\n");
  // An OTHER play the commissioner typed for Robinson: never touched.
  lg.add_play(
      1, {.NAME = "ROBINSON, Allen", .POS = "3WR", .TEAM = "Chicago", .PLAYTYPE = "14", .YARDS = "0", .POINTS = "3"});
  // The sample holds the 1999 game first, so its 170 rows have to be passed before 90 rows of the
  // 2019 game are in the file.
  const std::string partial = first_rows_of_sample(lg.path("first-rows.csv"), 170 + 90);
  ImportRun run = import_sample(lg, partial);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(yardage_plays(lg),
            (std::vector<std::string>{"COHEN, Tarik 2RB 17 5", "DAVIS, Mike 2RB 10 4", "GRAHAM, Jimmy 4TE 14 3",
                                      "JONES, Aaron 2RB 3 1", "MONTGOMERY, David 2RB 18 2",
                                      "PATTERSON, Cordarrel 3WR 3 1", "ROBINSON, Allen 3WR 41 7",
                                      "RODGERS, Aaron 1QB 121 5", "TRUBISKY, Mitchell 1QB 73 4"}));

  // The commissioner changes Cohen's yardage play.
  const long cohen = record_of(lg, "COHEN, Tarik", "Y");
  ASSERT_NE(cohen, 0);
  // The first import gave Cohen 5 points. With 20 his play differs both from that and from the 13
  // the whole game is worth, so neither an overwrite nor a play left as imported could pass for
  // the right result.
  set_play_points(lg, cohen, "20");

  run = import_sample(lg);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(yardage_plays(lg),
            (std::vector<std::string>{"COHEN, Tarik 2RB 17 20", "DAVIS, Mike 2RB 19 10", "GRAHAM, Jimmy 4TE 30 6",
                                      "JONES, Aaron 2RB 39 5", "MONTGOMERY, David 2RB 27 6",
                                      "PATTERSON, Cordarrel 3WR 3 1", "ROBINSON, Allen 3WR 102 17",
                                      "RODGERS, Aaron 1QB 203 9", "TRUBISKY, Mitchell 1QB 228 8"}));
  // The nine plays split into 7 replaced, 1 unchanged and 1 changed by hand. The unchanged one is
  // Patterson, whose 3 yards and 1 point are the same in the first rows and in the whole game.
  EXPECT_NE(run.out.find("YARDAGE PLAYS WRITTEN: 0\nYARDAGE PLAYS REPLACED: 7 (1 UNCHANGED)\n"), std::string::npos)
      << run.out;
  // The 13 is what the whole game would give Cohen: 8 catches and 49 yards, 12.9 rounded.
  EXPECT_NE(run.out.find("YARDAGE PLAYS CHANGED BY HAND, LEFT AS THEY ARE: 1\n  COHEN, Tarik (RECORD " +
                         std::to_string(cohen) + "): 20 IN THE PLAY, 13 BY THE IMPORT\n"),
            std::string::npos)
      << run.out;
  // The typed play was added before any import, so it is record 1. The brackets around SPARE make
  // an empty field visible and show that the import did not put its mark on the play.
  const auto typed = lg.record(FixtureLeague::play_file(1), play::SPEC, play::LENGTH, 1);
  EXPECT_EQ(typed[play::NAME] + " " + typed[play::PLAYTYPE] + " " + typed[play::YARDS] + " " + typed[play::POINTS] +
                " [" + typed[play::SPARE] + "]",
            "ROBINSON, Allen 14 0 3 []");

  // The run's line in the league log counts the yardage plays too.
  const std::string log = lg.bytes("LEAGUE.LOG");
  EXPECT_NE(log.find("; 0 yardage plays written, 7 replaced, 1 changed by hand"), std::string::npos) << log;

  // The same download again changes nothing.
  const std::string plays = lg.bytes(FixtureLeague::play_file(1));
  // Both files are compared byte for byte, so a rerun may neither rewrite a play nor append a
  // ledger line that is already there. Cohen's play still counts as changed by hand, which is why
  // 8 and not 9 are unchanged.
  const std::string ledger = lg.bytes("PLAYIMP.1");
  run = import_sample(lg);
  EXPECT_NE(run.out.find("YARDAGE PLAYS REPLACED: 0 (8 UNCHANGED)\n"), std::string::npos) << run.out;
  EXPECT_EQ(lg.bytes(FixtureLeague::play_file(1)), plays);
  EXPECT_EQ(lg.bytes("PLAYIMP.1"), ledger);
}

// The play record is written before its ledger line, so a stop between the two leaves a marked
// play that no ledger line names. The next import has to recognize it by the play itself.
TEST(YardageImportTest, APlayAnImportWroteBeforeItsLedgerLineIsTakenNotWrittenTwice) {
  FixtureLeague lg;
  yardage_league(lg, "YARDAGE PRESET: PPR\r\n");
  ASSERT_EQ(import_sample(lg, first_rows_of_sample(lg.path("first-rows.csv"), 170 + 90)).status, 0);
  // As if the import had stopped behind Rodgers's play record: his ledger line gone.
  std::string ledger = lg.bytes("PLAYIMP.1");
  const std::size_t line = ledger.find("yardage: 00-0023459 ");
  ASSERT_NE(line, std::string::npos);
  // The length counts from the start of the line through its newline, so no blank line is left
  // behind in the ledger.
  ledger.erase(line, ledger.find('\n', line) + 1 - line);
  std::ofstream(lg.path("PLAYIMP.1"), std::ios::binary) << ledger;

  const ImportRun run = import_sample(lg);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> plays = yardage_plays(lg);
  EXPECT_EQ(std::count(plays.begin(), plays.end(), "RODGERS, Aaron 1QB 203 9"), 1) << testing::PrintToString(plays);
  // The count above alone would not do: had the import written a second play, there would still be
  // exactly one with 203 yards, beside the old one with 121. The total of 9 rules that out.
  EXPECT_EQ(plays.size(), 9u) << testing::PrintToString(plays);
}

// A replacement goes the other way round from a first write: the ledger line comes first and the
// record after it. A stop between them leaves a ledger ahead of the play file.
TEST(YardageImportTest, AReplacementStoppedBehindItsLedgerLineIsCompletedOnce) {
  FixtureLeague lg;
  yardage_league(lg, "YARDAGE PRESET: PPR\r\n");
  ASSERT_EQ(import_sample(lg, first_rows_of_sample(lg.path("first-rows.csv"), 170 + 90)).status, 0);
  const long rodgers = record_of(lg, "RODGERS, Aaron", "Y");
  ASSERT_NE(rodgers, 0);
  // As if a replacement had stopped behind its ledger line: the line of the
  // whole game is there, the record still holds the first rows' play.
  const std::string line = "yardage: 00-0023459 pts=9,py=203,ry=8 14 total " + std::to_string(rodgers);
  // Appending keeps the line of the first import, so the ledger now has two lines for the same
  // record: the older one fits the 121 yards and 5 points still in the play, the newer one the 203
  // and 9 to come.
  std::ofstream(lg.path("PLAYIMP.1"), std::ios::binary | std::ios::app) << line << "\n";

  const ImportRun run = import_sample(lg);
  ASSERT_EQ(run.status, 0) << run.err;
  // Rodgers has to be among the 8 replaced, with Patterson the one unchanged. His record does not
  // match the newest ledger line, and the count of 0 below makes sure this is not taken for a
  // change by hand, which would leave the old points for good.
  EXPECT_NE(run.out.find("YARDAGE PLAYS REPLACED: 8 (1 UNCHANGED)\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("LEFT AS THEY ARE: 0\n"), std::string::npos) << run.out;
  const auto record = lg.record(FixtureLeague::play_file(1), play::SPEC, play::LENGTH, rodgers);
  EXPECT_EQ(record[play::YARDS] + " " + record[play::POINTS], "203 9");
  const std::vector<std::string> lines = ledger_yardage_lines(lg);
  // The line was already in the ledger before this run, so completing the replacement must not add
  // it a second time.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << testing::PrintToString(lines);
}

TEST(YardageImportTest, LeaguecheckFindsTheImportedWeekSoundAndAYardageItemNotAsWritten) {
  FixtureLeague lg;
  yardage_league(lg, "YARDAGE PRESET: PPR\r\n");
  ASSERT_EQ(import_sample(lg).status, 0);
  // Joins both outputs, so a finding is seen whichever stream it is printed to. The lambda can be
  // called again after the ledger is changed, since each call checks the directory afresh.
  const auto check = [&lg] {
    std::ostringstream out, err;
    leaguecheck({lg.dir()}, out, err);
    return out.str() + err.str();
  };
  const std::string sound = check();
  // The check may report other things about this small league; what counts is that the ledger is
  // not mentioned.
  EXPECT_EQ(sound.find("PLAYIMP.1"), std::string::npos) << sound;
  std::string ledger = lg.bytes("PLAYIMP.1");
  const std::size_t item = ledger.find("pts=9,py=203,ry=8");
  ASSERT_NE(item, std::string::npos);
  // The old and the new text are both 17 characters long, and only the name of one figure changes.
  // The line keeps its shape, so what the check finds is the unknown item and not a line it cannot
  // read.
  ledger.replace(item, 17, "pts=9,py=203,zz=8");
  std::ofstream(lg.path("PLAYIMP.1"), std::ios::binary) << ledger;
  const std::string found = check();
  EXPECT_NE(found.find("the yardage play yardage: 00-0023459 pts=9,py=203,zz=8 14 total"), std::string::npos) << found;
  EXPECT_NE(found.find("holds no points and figures as the import writes them"), std::string::npos) << found;
}

// A file of the import's columns and the yardage columns, each row's values by
// name, NA for the rest.
std::string yardage_rows_file(const std::vector<std::map<std::string, std::string>>& rows) {
  std::vector<std::string> header(kPbpColumnNames.begin(), kPbpColumnNames.end());
  header.insert(header.end(), kYardageColumnNames.begin(), kYardageColumnNames.end());
  std::string text;
  for (const std::string& name : header) text += (text.empty() ? "" : ",") + name;
  text += "\n";
  for (const auto& row : rows) {
    std::string line;
    for (const std::string& name : header) {
      const auto value = row.find(name);
      // The comma is left out while the line is still empty, so the first column must not be given
      // an empty value, or the row would come out one field short.
      line += (line.empty() ? "" : ",") + (value == row.end() ? std::string("NA") : value->second);
    }
    text += line + "\n";
  }
  return text;
}

TEST(YardageImportTest, AYardagePlayLeftWithoutItsLedgerLineIsNoScoringPlaysCopy) {
  FixtureLeague lg;
  yardage_league(lg, "YARDAGE PRESET: PPR\r\n");
  // What an import stopped before the yardage play's ledger line leaves: Cohen's
  // 2 receptions for no yards, 2 points, an OTHER play of 0 yards, as a
  // two-point conversion's play would be but for the mark.
  lg.add_play(1, {.NAME = "COHEN, Tarik",
                  .POS = "2RB",
                  .TEAM = "Chicago",
                  .PLAYTYPE = "14",
                  .YARDS = "0",
                  .SPARE = "Y",
                  .POINTS = "2"});
  const std::map<std::string, std::string> game{{"game_id", "2019_01_GB_CHI"},
                                                {"season", "2019"},
                                                {"week", "1"},
                                                {"season_type", "REG"},
                                                {"posteam", "CHI"},
                                                {"defteam", "GB"},
                                                {"play_type", "pass"},
                                                {"passer_player_id", "00-0033869"},
                                                {"passer_player_name", "M.Trubisky"},
                                                {"receiver_player_id", "00-0033556"},
                                                {"receiver_player_name", "T.Cohen"}};
  // These are copies of the shared columns, so each row can be changed without touching the
  // others.
  auto catch_for_no_gain = game, second = game, conversion = game;
  catch_for_no_gain["play_id"] = "10";
  second["play_id"] = "11";
  // The loop goes over pointers so that the two maps themselves are filled; a list of the maps
  // would hold copies.
  for (auto* row : {&catch_for_no_gain, &second}) {
    (*row)["complete_pass"] = "1";
    (*row)["passing_yards"] = (*row)["receiving_yards"] = "0";
  }
  conversion["play_id"] = "12";
  conversion["two_point_attempt"] = "1";
  conversion["two_point_conv_result"] = "success";
  // The conversion is marked as a completed pass on purpose. Were it counted, Cohen would have 3
  // receptions and 3 points; the expected ledger line says rec=2 and pts=2.
  conversion["complete_pass"] = "1";
  std::ofstream(lg.path("rows.csv"), std::ios::binary) << yardage_rows_file({catch_for_no_gain, second, conversion});

  const ImportRun run = import_sample(lg, lg.path("rows.csv"));
  ASSERT_EQ(run.status, 0) << run.err;
  // The conversion is a play of its own; the left play is Cohen's yardage play.
  std::vector<std::string> lines;
  // All lines are taken here, not just the yardage ones, because the record numbers tell the cases
  // apart: the conversion's two plays must be new records 2 and 3, and the yardage line must point
  // to record 1, the play left behind. Had the left play been taken for the conversion, the
  // receiver's line would name record 1.
  for (const LedgerLine& line : parse_ledger(lg.bytes("PLAYIMP.1")).lines) lines.push_back(format_ledger_line(line));
  // Trubisky's figures are all 0 (a completion for no yards is no figure of a
  // passer's): he gets no yardage play.
  EXPECT_EQ(lines, (std::vector<std::string>{"2019_01_GB_CHI 12 14 passer 2", "2019_01_GB_CHI 12 14 receiver 3",
                                             "yardage: 00-0033556 pts=2,rec=2 14 total 1"}));
  EXPECT_NE(run.out.find("PLAYS WRITTEN: 2\n"), std::string::npos) << run.out;
}

TEST(YardageImportTest, ALeagueWithoutYardageLinesImportsAsBeforeByteForByte) {
  // The same league three times: no RULES.DAT, a RULES.DAT of another family's
  // line, and no RULES.DAT with the rows' yardage read all the same.
  FixtureLeague plain;
  yardage_league(plain, "");
  FixtureLeague other;
  yardage_league(other, "PLAYOFFS: 4 TEAMS WEEKS 15-16\r\n");
  FixtureLeague read_anyway;
  yardage_league(read_anyway, "");
  const ImportRun first = import_sample(plain);
  const ImportRun second = import_sample(other);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(second.out, first.out);
  EXPECT_EQ(first.out.find("YARDAGE"), std::string::npos) << first.out;
  // The third league skips the command line and calls the import with totals already read. This
  // shows that the league's own rules decide on yardage plays, not the presence of figures in the
  // events.
  WeekSelection selection{1, "REG", 2019};
  selection.yardage = true;
  const WeekEvents events = read_week_events(kSample, selection);
  ASSERT_FALSE(events.yardage.empty());
  const ImportSummary summary =
      import_week_events(read_anyway.block, 1, events, league_club_codes(read_anyway.block), {});
  EXPECT_FALSE(summary.yardage);
  std::string third;
  // The summary is joined the way the command prints it, so it can be compared with the whole
  // output of the first run and not just searched for single lines.
  for (const std::string& line : summary_lines(summary)) third += line + "\n";
  EXPECT_EQ(third, first.out);
  for (const std::string& file : {FixtureLeague::play_file(1), std::string("PLAYIMP.1"), std::string("UNPLACED.1")}) {
    EXPECT_EQ(other.bytes(file), plain.bytes(file)) << "input: " << file;
    EXPECT_EQ(read_anyway.bytes(file), plain.bytes(file)) << "input: " << file;
  }
  EXPECT_TRUE(yardage_plays(plain).empty());
  EXPECT_EQ(plain.bytes("LEAGUE.LOG").find("yardage"), std::string::npos) << plain.bytes("LEAGUE.LOG");
}

// The first line is a valid preset and the fault is in the second, so the test shows that the
// import does not go ahead with the part it understood. The scoring plays are held back too: the
// play file stays empty, not merely free of yardage plays.
TEST(YardageImportTest, AFaultInTheYardageLinesWritesNothing) {
  FixtureLeague lg;
  yardage_league(lg, "YARDAGE PRESET: PPR\r\nYARDAGE QB: PASSING 25 = ONE\r\n");
  const ImportRun run = import_sample(lg);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("RULES.DAT:2: the points \"ONE\" are no number"), std::string::npos) << run.err;
  EXPECT_EQ(lg.bytes(FixtureLeague::play_file(1)), "");
  EXPECT_EQ(lg.bytes("PLAYIMP.1"), "");
}

// ---- The report --------------------------------------------------------------------

// The week as the weekly pass leaves it: each play of a rostered player
// stamped with his franchise, his points credited, the week played.
void play_the_week(FixtureLeague& lg) {
  // Rebuilds the rosters of yardage_league by the same count, again with Adams passed over before
  // ++n. If the two differed, plays would be stamped with a franchise that does not hold the
  // player.
  std::map<std::string, std::string> franchise_of;
  int n = 0;
  for (const PlayerRecord& player : kPlayers)
    if (player.NAME != "ADAMS, Davante") franchise_of[player.NAME] = ++n % 2 ? "BLUE DEVILS" : "GRIDIRON GANG";
  std::fstream file(lg.path(FixtureLeague::play_file(1)), std::ios::in | std::ios::out | std::ios::binary);
  const auto plays = lg.records(FixtureLeague::play_file(1), play::SPEC, play::LENGTH);
  for (std::size_t r = 0; r < plays.size(); ++r) {
    const auto found = franchise_of.find(plays[r][play::NAME]);
    if (found == franchise_of.end()) continue;
    // The index counts from 0 here, so no 1 is taken off as in set_play_points. The name is padded
    // to the full 20 characters so that nothing of an earlier value remains.
    file.seekp(static_cast<std::streamoff>(r) * play::LENGTH + 37);  // FRANCHISE: 20 characters
    file << found->second << std::string(20 - found->second.size(), ' ');
  }
  // Closing writes out what the stream still holds, so that the report read afterwards sees the
  // stamped records.
  file.close();
  lg.set_week(2);
}

TEST(YardageReportTest, AYardagePlayShowsItsFiguresAndCountsForTheTopScorers) {
  FixtureLeague lg;
  yardage_league(lg, "YARDAGE PRESET: PPR\r\n");
  ASSERT_EQ(import_sample(lg).status, 0);
  play_the_week(lg);
  // The league now stands at week 2, so the week asked for is one already played.
  const LeagueReport report = read_league_report(lg.dir(), 1);
  // Each roster player's plays as the report shows them.
  std::vector<std::string> shown;
  // Plays without a detail text are passed over, which leaves the yardage plays. The text skips
  // figures of zero: Jones's one catch for no yards gives "1 REC" and no receiving yards.
  // Patterson's -2 rushing yards are shown, as they are not zero.
  for (const ReportRoster& roster : report.rosters)
    for (const ReportPlayer& player : roster.starters)
      for (const ReportPlay& play : player.plays)
        if (!play.detail.empty())
          shown.push_back(player.player + ": " + play.detail + ": " + std::to_string(play.points));
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "COHEN, Tarik: 8 REC, 49 REC YDS: 13", "DAVIS, Mike: 19 RUSH YDS, 6 REC, 17 REC YDS: 10",
                       "GRAHAM, Jimmy: 3 REC, 30 REC YDS: 6", "JONES, Aaron: 39 RUSH YDS, 1 REC: 5",
                       "MONTGOMERY, David: 18 RUSH YDS, 1 REC, 27 REC YDS: 6",
                       "PATTERSON, Cordarrel: -2 RUSH YDS, 1 REC, 3 REC YDS: 1",
                       "ROBINSON, Allen: 7 REC, 102 REC YDS: 17", "RODGERS, Aaron: 203 PASS YDS, 8 RUSH YDS: 9",
                       "TRUBISKY, Mitchell: 228 PASS YDS, 1 INT, 11 RUSH YDS: 8"}));
  // The text and the page say it so.
  const std::string text = report_text(report);
  EXPECT_NE(text.find("JONES, Aaron         RB Green Bay     0  39 RUSH YDS, 1 REC: 5 pts\n"), std::string::npos)
      << text;
  EXPECT_NE(report_html(report).find("39 RUSH YDS, 1 REC: 5 pts"), std::string::npos);
  // Rodgers: his passing touchdown and his yardage play.
  const auto rodgers = std::find_if(report.top_scorers.begin(), report.top_scorers.end(),
                                    [](const ReportScorer& s) { return s.player == "RODGERS, Aaron"; });
  // Has to stop the test when he is missing, since the lines below read through the iterator.
  ASSERT_NE(rodgers, report.top_scorers.end());
  EXPECT_EQ(rodgers->plays, 2);
  // The yardage play brings 9 of the 13 points and the touchdown pass the other 4, so both kinds
  // of play are added up for the ranking.
  EXPECT_EQ(rodgers->points, 13);
  ASSERT_FALSE(report.top_scorers.empty());
  // Robinson's 17 points are those of his yardage play, 7 for the catches and 10.2 for the yards.
  // He leads on yardage alone, ahead of Rodgers with his touchdown pass.
  EXPECT_EQ(report.top_scorers.front().player, "ROBINSON, Allen");
  EXPECT_EQ(report.top_scorers.front().points, 17);
}

}  // namespace
}  // namespace league
