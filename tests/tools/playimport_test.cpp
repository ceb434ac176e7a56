// The play-by-play import: the fixture file's scoring events and the plays each
// gives, the import into a league's week, the ledger that keeps a second import
// from writing a play twice, and bad input (through the programs that run it:
// tests/kickoff/import_test.cpp).
#include "tools/playimport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/clubs.h"
#include "data/league.h"
#include "data/leaguelog.h"
#include "data/platform.h"
#include "exchange/bytesource.h"
#include "tests/support/fixture_league.h"
#include "tests/support/import_league.h"
#include "tests/support/log_and_gzip.h"
#include "tests/support/test_files.h"
#include "tools/leaguecheck.h"
#include "tools/leaguesetup_create.h"

namespace league {
namespace {

namespace fs = std::filesystem;

// ---- The fixture's events ------------------------------------------------------------

struct ExpectedPlay {
  // Shared by the plays of one event: "100" stands for both the passer's and the receiver's play
  // of the same touchdown.
  std::string play_id;
  // The plays of one event carry the same type, except a passing touchdown, where the passer gets
  // 2 and the receiver 3.
  int playtype;
  Scorer scorer;
  std::string name;  // short name of the player; empty for a club's unit
  std::string club;
  int yards;
  // Set for the two-point conversion alone (2 for each of its two players); elsewhere the event
  // reader must leave it empty.
  std::optional<int> points;
};

// Puts a play on one line so that a mismatch shows the whole play rather than a single field. The
// points are not in the text, so a caller has to compare them separately.
std::string describe(const ExpectedPlay& p) {
  std::ostringstream text;
  text << "play " << p.play_id << " type " << p.playtype << " scorer " << static_cast<int>(p.scorer) << " " << p.name
       << " " << p.club << " " << p.yards;
  return text.str();
}

TEST(PlayImportEventsTest, TheFixtureWeekGivesThePlaysOfEachScoringEvent) {
  const WeekEvents week = read_week_events(kPbp, {1, "REG", 2023});
  EXPECT_EQ(week.season, 2023);
  // The four rows outside the week are the ones WeekSeasonTypeAndSeasonChooseTheRows picks out,
  // one for each of its selections.
  EXPECT_EQ(week.rows_read, 18);
  EXPECT_EQ(week.week_rows, 14);
  // The order counts, both of events and of the plays within an event. The 14 rows of the week
  // give 11 events and these 17 plays; the other three rows must add nothing.
  const std::vector<ExpectedPlay> expected{
      {"100", 2, Scorer::player, "P.Mahomes", "KC", 12, {}},  // passing touchdown
      {"100", 3, Scorer::player, "T.Kelce", "KC", 12, {}},
      {"101", 4, Scorer::player, "H.Butker", "KC", 0, {}},  // extra point
      {"200", 1, Scorer::player, "J.Gibbs", "DET", 3, {}},  // rushing touchdown
      {"201", 14, Scorer::player, "J.Goff", "DET", 0, 2},   // two-point conversion, a pass
      {"201", 14, Scorer::player, "A.St. Brown", "DET", 0, 2},
      {"300", 5, Scorer::player, "H.Butker", "KC", 45, {}},    // field goal
      {"400", 6, Scorer::player, "K.Raymond", "DET", 98, {}},  // kick-off return touchdown
      {"400", 6, Scorer::special_team, "", "DET", 98, {}},
      {"500", 7, Scorer::player, "B.Branch", "DET", 40, {}},  // interception return touchdown
      {"500", 7, Scorer::defense, "", "DET", 40, {}},
      {"600", 10, Scorer::defense, "", "KC", 0, {}},      // safety: the defending club
      {"700", 9, Scorer::special_team, "", "KC", 5, {}},  // blocked punt returned
      {"700", 9, Scorer::player, "L.Sneed", "KC", 5, {}},
      {"800", 8, Scorer::player, "A.Hutchinson", "DET", 25, {}},  // fumble return touchdown
      {"800", 8, Scorer::defense, "", "DET", 25, {}},
      {"1000", 1, Scorer::player, "X.Nobody", "KC", 2, {}},
  };
  // The events are flattened into one list, each play taking its event's play_id, so that the
  // comparison can run index by index.
  std::vector<ExpectedPlay> got;
  for (const ScoringEvent& event : week.events) {
    EXPECT_EQ(event.game_id, "2023_01_DET_KC");
    for (const ScoringPlay& play : event.plays)
      got.push_back({event.play_id, play.playtype, play.scorer, play.player_name, play.club, play.yards, play.points});
  }
  // Has to stop the test on a mismatch, because the loop below indexes both lists by the expected
  // size.
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(describe(got[i]), describe(expected[i]));
    // Compared apart from the text because describe() omits the points; an empty value and 2 must
    // not pass as equal.
    EXPECT_EQ(got[i].points, expected[i].points) << describe(expected[i]);
  }
}

TEST(PlayImportEventsTest, QuotedDescriptionsKeepTheirCommasAndQuotes) {
  const WeekEvents week = read_week_events(kPbp, {1, "REG", 2023});
  ASSERT_FALSE(week.events.empty());
  // In CSV a doubled quote inside a quoted field stands for one quote. The pairs still expected
  // around "the" show that the field is unescaped exactly once: a second pass would shrink them to
  // single quotes.
  EXPECT_EQ(week.events[0].desc,
            "(10:12) (Shotgun) P.Mahomes pass short middle to T.Kelce for 12 yards, TOUCHDOWN. \"Big\" play, says "
            "\"\"the\"\" booth.");
  EXPECT_EQ(week.events[0].qtr, "1");
  EXPECT_EQ(week.events[0].time, "10:12");
}

TEST(PlayImportEventsTest, WeekSeasonTypeAndSeasonChooseTheRows) {
  struct Case {
    WeekSelection selection;
    std::string play_id;  // the only scoring event expected
  };
  // Each selection differs from the main one, week 1 REG 2023, in week, season type or season, so
  // a reader that ignored one of the three would return other events.
  const std::vector<Case> cases{
      {{2, "REG", 2023}, "50"},
      {{19, "POST", 2023}, "60"},
      {{1, "PRE", 2023}, "70"},
      {{1, "REG", 2022}, "80"},
  };
  for (const Case& c : cases) {
    const WeekEvents week = read_week_events(kPbp, c.selection);
    // Exactly one event: more would mean that rows of another selection got in, and none would
    // make the index below invalid.
    ASSERT_EQ(week.events.size(), 1u) << c.play_id;
    EXPECT_EQ(week.events[0].play_id, c.play_id);
  }
}

TEST(PlayImportEventsTest, ATwoSeasonFileWithoutSeasonIsRefusedNamingTheSeasons) {
  try {
    // Without a season, week 1 REG matches rows of both 2022 and 2023, so the reader has to refuse
    // instead of mixing two seasons.
    read_week_events(kPbp, {1, "REG", std::nullopt});
    FAIL() << "no error";
  } catch (const InputError& error) {
    // Both seasons must be in the message, in ascending order, so that the user can see what to
    // choose from.
    EXPECT_NE(std::string(error.what()).find("2022, 2023"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find(kPbp), std::string::npos) << error.what();
  }
}

// The main menu asks no season: a file of several seasons gives its newest one's week.
TEST(PlayImportEventsTest, TheNewestSeasonIsTakenWhenAsked) {
  // The fourth member asks for the newest season. With it set, the same missing season that is
  // refused in the test above resolves to 2023.
  const WeekEvents newest = read_week_events(kPbp, {1, "REG", std::nullopt, true});
  const WeekEvents chosen = read_week_events(kPbp, {1, "REG", 2023});
  EXPECT_EQ(newest.season, 2023);
  ASSERT_FALSE(newest.events.empty());
  ASSERT_EQ(newest.events.size(), chosen.events.size());
  // The season number alone would not show that the rows were filtered by it, so the events are
  // matched with those of an explicit 2023.
  for (std::size_t i = 0; i < newest.events.size(); ++i) EXPECT_EQ(newest.events[i].play_id, chosen.events[i].play_id);
}

TEST(PlayImportEventsTest, AGzippedFileGivesTheSameEvents) {
  FixtureLeague scratch;  // a temporary directory
  const std::string packed = scratch.path("pbp.csv.gz");
  write_test_file(packed, gzip(read_test_file(kPbp)));
  const WeekEvents plain = read_week_events(kPbp, {1, "REG", 2023});
  const WeekEvents zipped = read_week_events(packed, {1, "REG", 2023});
  ASSERT_EQ(zipped.events.size(), plain.events.size());
  // The descriptions are the longest text of an event, with commas and quotes in them, so damage
  // from unpacking would be likely to show here.
  for (std::size_t i = 0; i < plain.events.size(); ++i) EXPECT_EQ(zipped.events[i].desc, plain.events[i].desc);
}

TEST(PlayImportSummaryTest, AnUnplacedLineNamesGameClockNameAndReasonWithoutControlCharacters) {
  // The description holds an escape character followed by "[2J", the terminal sequence that clears
  // the screen. The hex escape in the literal ends at "[", which is not a hex digit.
  const UnplacedPlay play{"2023_01_DET_KC",
                          "4",
                          "1:00",
                          "X.Nobody run\x1b[2J, TOUCHDOWN.",
                          "X.Nobody (KC)",
                          "no such player in PLAYER.DAT",
                          UnplacedKind::not_found,
                          ""};
  // Only the control character is replaced, by "?"; the printable "[2J" after it stays. Without
  // the replacement, printing the list could act on the user's terminal.
  EXPECT_EQ(unplaced_line(play),
            "2023_01_DET_KC Q4 1:00: X.Nobody (KC): no such player in PLAYER.DAT -- X.Nobody run?[2J, TOUCHDOWN.");
}

// ---- Bad input ---------------------------------------------------------------------------

std::string error_of(const std::string& file, const WeekSelection& selection) {
  // Only InputError is turned into text. An exception of another type passes through and fails the
  // calling test.
  try {
    read_week_events(file, selection);
  } catch (const InputError& error) {
    return error.what();
  }
  // An empty result means that nothing was thrown. Callers look for a non-empty text in the
  // result, so a missing error fails their check.
  return "";
}

TEST(PlayImportBadInputTest, EachMissingColumnIsNamed) {
  FixtureLeague scratch;
  std::string text = read_test_file(kPbp);
  // Both columns are spoiled in one file, since the error has to name all missing columns at once
  // and not stop at the first. The comma in the search text keeps "safety" from matching a longer
  // name that merely starts with it.
  for (const std::string& column : {std::string("kicker_player_id,"), std::string("safety,")}) {
    const std::size_t at = text.find(column);
    ASSERT_NE(at, std::string::npos);
    // Overwrites the first letter only, as in "safety," to "xafety,". The header keeps its number
    // of fields, so the error can only come from the names.
    text.replace(at, column.size(), "x" + column.substr(1));
  }
  const std::string file = scratch.path("columns.csv");
  write_test_file(file, text);
  const std::string error = error_of(file, {1, "REG", 2023});
  EXPECT_NE(error.find(file + ":1:"), std::string::npos) << error;
  EXPECT_NE(error.find("kicker_player_id"), std::string::npos) << error;
  EXPECT_NE(error.find("safety"), std::string::npos) << error;
  // A column that was left alone must not be listed among the missing ones.
  EXPECT_EQ(error.find("kick_distance"), std::string::npos) << error;
}

TEST(PlayImportBadInputTest, AWrongFieldCountNamesTheLine) {
  FixtureLeague scratch;
  std::string text = read_test_file(kPbp);
  text += "1,2,3\n";
  const std::string file = scratch.path("short.csv");
  write_test_file(file, text);
  const std::string error = error_of(file, {1, "REG", 2023});
  EXPECT_NE(error.find(file + ":20:"), std::string::npos) << error;
}

TEST(PlayImportBadInputTest, AWeekWithoutRowsAndATruncatedStreamAreErrors) {
  FixtureLeague scratch;
  EXPECT_NE(error_of(kPbp, {7, "REG", 2023}).find("no rows of week 7 (REG) of season 2023"), std::string::npos);
  const std::string packed = gzip(read_test_file(kPbp));
  const std::string cut = scratch.path("cut.csv.gz");
  // A gzip stream ends in an eight-byte trailer with checksum and length. Dropping 30 bytes
  // removes that and the end of the compressed data, so the reader meets the end of the file too
  // early.
  write_test_file(cut, packed.substr(0, packed.size() - 30));
  const std::string error = error_of(cut, {1, "REG", 2023});
  EXPECT_NE(error.find(cut), std::string::npos) << error;
  EXPECT_NE(error.find("truncated"), std::string::npos) << error;
}

// ---- Into a league ------------------------------------------------------------------------

TEST_F(PlayImportLeagueTest, AWeekIsWrittenWithTheLeaguesPointsAndTheUnplacedEventListed) {
  const ImportRun run = import();
  EXPECT_EQ(run.status, 0) << run.err;  // X.Nobody is not in the league: listed, not an error
  // The 17 plays of the fixture's week less the one of X.Nobody, who has no record in the league,
  // which leaves 16.
  EXPECT_EQ(plays(), kWeekOnePlays);
  EXPECT_NE(run.out.find("ROWS READ: 18 (14 OF THE WEEK)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("SCORING EVENTS FOUND: 11"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("PLAYS WRITTEN: 16"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("NOT PLACED: 1"), std::string::npos) << run.out;
  const std::string unplaced = lg.bytes("UNPLACED.1");
  EXPECT_NE(unplaced.find("2023_01_DET_KC Q4 1:00: X.Nobody (KC): no such player"), std::string::npos) << unplaced;
  EXPECT_NE(run.out.find("X.Nobody (KC)"), std::string::npos);
  // The ledger names every play written, with its record.
  const std::string ledger = lg.bytes("PLAYIMP.1");
  // A ledger line has five items: game, play id, play type, role and the number of the record in
  // PLAY.1, counted from 1. A club's unit has the role "team", as in the last line, for record 16.
  EXPECT_NE(ledger.find("2023_01_DET_KC 100 2 passer 1\n"), std::string::npos) << ledger;
  EXPECT_NE(ledger.find("2023_01_DET_KC 800 8 team 16\n"), std::string::npos) << ledger;
  // And the league log a line for each, then the run's summary line.
  const LogRead log = read_league_log(lg.path(leaguelog::FILENAME));
  // 16 lines for the plays and one for the run.
  ASSERT_EQ(log.entries.size(), 17u);
  const LogEntry& run_line = log.entries.back();
  EXPECT_EQ(run_line.kind, logkind::IMPORTRUN);
  EXPECT_EQ(run_line.program, "PLAYIMP");
  EXPECT_EQ(run_line.week, 1);
  EXPECT_EQ(run_line.detail, std::filesystem::path(kPbp).filename().string() +
                                 "; week 1 of season 2023; 16 plays written, 0 imported before, 1 not placed");
  EXPECT_EQ(log.entries[0].kind, "IMPORT");
  EXPECT_EQ(log.entries[0].player, "MAHOMES, Patrick");
  EXPECT_EQ(log.entries[0].week, 1);
  EXPECT_NE(log.entries[0].detail.find("game 2023_01_DET_KC play 100"), std::string::npos) << log.entries[0].detail;
}

TEST_F(PlayImportLeagueTest, WithoutARosterFileShortNamesAreMatchedAndAmbiguousOnesNotGuessed) {
  const ImportRun run = run_playimport({"--season", "2023", kPbp, lg.dir()});
  EXPECT_EQ(run.status, 0);
  // The expected plays are those of the full import less the ambiguous one. Index 3 is J.Gibbs's
  // rushing touchdown, after the two plays of event 100 and the extra point.
  std::vector<std::string> expected = kWeekOnePlays;
  expected.erase(expected.begin() + 3);  // J.Gibbs: two Detroit players
  EXPECT_EQ(plays(), expected);
  EXPECT_NE(lg.bytes("UNPLACED.1").find("J.Gibbs (DET): 2 players of PLAYER.DAT match"), std::string::npos)
      << lg.bytes("UNPLACED.1");
}

TEST_F(PlayImportLeagueTest, ASecondImportAddsNothingAndLeavesTheCommissionersPlaysAlone) {
  // The typed play takes record 1, so the imported plays start at record 2. Record 3 is then the
  // second imported play and record 4 the third.
  lg.add_play(1, {"", "TYPED, By Hand", "2RB", "Chicago", "", "1", "5", "", "6"});
  ASSERT_EQ(import().status, 0);
  // The commissioner corrects the points of an imported play and deletes another.
  {
    // Opened for reading and writing so that the file is changed in place; opening it for output
    // alone would empty it. The enclosing block closes the stream, so the bytes are on file before
    // the next step reads them.
    std::fstream file(lg.path(FixtureLeague::play_file(1)), std::ios::in | std::ios::out | std::ios::binary);
    // Records count from 1, so record 3 starts after two whole records; 63 is the offset of POINTS
    // within it.
    file.seekp(2 * play::LENGTH + 63);  // record 3, POINTS
    // Four bytes padded with blanks, which overwrites the old value without moving what follows.
    file.write("99  ", 4);
  }
  lg.delete_record(FixtureLeague::play_file(1), play::LENGTH, 4);
  const std::string before = lg.bytes(FixtureLeague::play_file(1));
  // Makes sure that the edit landed in record 3; otherwise the comparison after the second import
  // would prove nothing about corrections.
  ASSERT_NE(before.substr(2 * play::LENGTH, play::LENGTH).find("99"), std::string::npos);
  const ImportRun again = import();
  // Equal bytes show that the correction was not overwritten and that the deleted play was not
  // written again, in its old place or at the end.
  EXPECT_EQ(lg.bytes(FixtureLeague::play_file(1)), before);
  // All 16 count as imported before, the deleted one included: its ledger line decides, not its
  // record.
  EXPECT_NE(again.out.find("PLAYS WRITTEN: 0\nIMPORTED BEFORE: 16\n"), std::string::npos) << again.out;
  // The second run logged its summary line alone: no play of it is new.
  const LogRead log = read_league_log(lg.path(leaguelog::FILENAME));
  // The 17 lines of the first run and one more. Index 16 is the first run's summary, index 17 the
  // second's.
  ASSERT_EQ(log.entries.size(), 18u);
  EXPECT_EQ(log.entries[16].kind, logkind::IMPORTRUN);
  EXPECT_NE(log.entries[17].detail.find("; 0 plays written, 16 imported before, 1 not placed"), std::string::npos)
      << log.entries[17].detail;
}

TEST_F(PlayImportLeagueTest, APlayWrittenWithoutItsLedgerLineIsTakenNotWrittenTwice) {
  ASSERT_EQ(import().status, 0);
  const std::string plays_done = lg.bytes(FixtureLeague::play_file(1));
  const std::string ledger_done = lg.bytes("PLAYIMP.1");
  // An import cut short after its last play record, before the ledger line.
  std::string cut = ledger_done.substr(0, ledger_done.size() - 1);
  // The final newline was dropped first, so rfind() lands on the one that ends the line before the
  // last; the +1 keeps it. With the final newline still there, nothing would be cut off.
  cut = cut.substr(0, cut.rfind('\n') + 1);
  write_test_file(lg.path("PLAYIMP.1"), cut);
  const ImportRun again = import();
  EXPECT_EQ(lg.bytes(FixtureLeague::play_file(1)), plays_done);
  // The import recognises the play by its record in PLAY.1 and writes only the ledger line it
  // lacks, which brings the ledger back byte for byte.
  EXPECT_EQ(lg.bytes("PLAYIMP.1"), ledger_done);
  EXPECT_NE(again.out.find("PLAYS WRITTEN: 0\nIMPORTED BEFORE: 16\n"), std::string::npos) << again.out;
}

TEST_F(PlayImportLeagueTest, ALaterDownloadAddsOnlyTheNewPlays) {
  // The first download holds the first quarter only.
  std::istringstream lines(read_test_file(kPbp));
  std::string header, line, early;
  std::getline(lines, header);
  early = header + "\n";
  // The clock "(10:12)" narrows the rows down to play 100, so the early file yields just the
  // passer's and the receiver's plays.
  while (std::getline(lines, line))
    if (line.find(",1,") != std::string::npos && line.find("(10:12)") != std::string::npos) early += line + "\n";
  const std::string first = lg.path("early.csv");
  write_test_file(first, early);
  ASSERT_EQ(run_playimport({"--season", "2023", "--roster", kRoster, first, lg.dir()}).status, 0);
  EXPECT_EQ(plays(), std::vector<std::string>(kWeekOnePlays.begin(), kWeekOnePlays.begin() + 2));
  import();
  // The full file contains play 100 again. Its two plays must not be doubled, and the new ones
  // must follow them, giving the same list as a single import.
  EXPECT_EQ(plays(), kWeekOnePlays);
}

TEST_F(PlayImportLeagueTest, BadInputWritesNothing) {
  const std::string packed = gzip(read_test_file(kPbp));
  const std::string cut = lg.path("cut.csv.gz");
  write_test_file(cut, packed.substr(0, packed.size() - 30));
  const std::string short_row = lg.path("short.csv");
  // The bad row stands at the end, after rows that are good. An import that wrote plays while
  // still reading would leave files behind here.
  write_test_file(short_row, read_test_file(kPbp) + "1,2\n");
  for (const std::string& file : {cut, short_row}) {
    const ImportRun run = run_playimport({"--season", "2023", file, lg.dir()});
    // Status 1 stands for bad input; wrong arguments and a league in use give 2.
    EXPECT_EQ(run.status, 1) << file;
    EXPECT_NE(run.err.find("nothing written"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(lg.path("PLAY.1"))) << file;
    EXPECT_FALSE(fs::exists(lg.path("PLAYIMP.1"))) << file;
    EXPECT_FALSE(fs::exists(lg.path("UNPLACED.1"))) << file;
  }
  // Without --nfl-week, the number given to --week also chooses the file's week, and the fixture
  // has no week 7.
  const ImportRun empty_week = run_playimport({"--season", "2023", "--week", "7", kPbp, lg.dir()});
  EXPECT_EQ(empty_week.status, 1);
  EXPECT_NE(empty_week.err.find("no rows of week 7"), std::string::npos) << empty_week.err;
  EXPECT_FALSE(fs::exists(lg.path("PLAY.7")));
}

TEST_F(PlayImportLeagueTest, TheOptionsChooseTheLeagueWeekAndTheFilesWeek) {
  // The file's week 2 and the play-offs hold I.Pacheco's touchdowns; he is not in the league.
  EXPECT_EQ(run_playimport({"--season", "2023", "--week", "3", "--nfl-week", "2", kPbp, lg.dir()}).status, 0);
  // Nothing may go to week 1, the week used when --week is not given.
  EXPECT_FALSE(fs::exists(lg.path("PLAYIMP.1")));
  EXPECT_NE(lg.bytes("UNPLACED.3").find("2023_02_KC_JAX Q1 9:00: I.Pacheco (KC)"), std::string::npos)
      << lg.bytes("UNPLACED.3");
  const ImportRun post =
      run_playimport({"--season", "2023", "--week", "4", "--nfl-week", "19", "--post", kPbp, lg.dir()});
  // --post is needed because the file's week 19 is a POST row.
  EXPECT_EQ(post.status, 0);
  EXPECT_NE(lg.bytes("UNPLACED.4").find("I.Pacheco (KC)"), std::string::npos);
}

TEST_F(PlayImportLeagueTest, ALeagueInUseIsRefusedAndLeftAlone) {
  // The variable lives to the end of the test, so the lock is held during the whole import.
  std::optional<LeagueLock> held = LeagueLock::try_take(lg.dir());
  // If the lock was not obtained, the import below would run freely and the rest would test
  // nothing.
  ASSERT_TRUE(held);
  const ImportRun run = import();
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("is in use by another program of the suite; nothing written"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(lg.path("PLAY.1")));
}

TEST(PlayImportProgramTest, HelpAndWrongArgumentsAreAnswered) {
  EXPECT_EQ(run_playimport({"--help"}).status, 0);
  EXPECT_NE(run_playimport({"--help"}).out.find("usage: playimport"), std::string::npos);
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // In turn: no file at all, a week one above the highest allowed, an option whose value is
  // missing, an unknown option, and a league directory that does not exist.
  const std::vector<Case> cases{
      {{}, "give the play-by-play file"},
      {{"--week", "21", "x.csv"}, "--week must be 1 to 20"},
      {{"--week"}, "--week needs a number"},
      {{"--bogus", "x.csv"}, "unknown option --bogus"},
      {{"x.csv", "/nonexistent-league"}, "is not a directory"},
  };
  for (const Case& c : cases) {
    const ImportRun run = run_playimport(c.arguments);
    // Every case is an error of the command line, so the status is 2 and not the 1 of bad input.
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST_F(PlayImportLeagueTest, ClubCodesGoThroughTheLeaguesClubTable) {
  struct Case {
    std::string code;
    // Empty when the table has no such club, as for JAX here; the code must then give no number
    // instead of that of some other club.
    std::optional<int> classic;  // number on the classic table (no CLUBS.DAT)
    std::optional<int> current;  // number on today's table
    std::string team;            // TEAM form on today's table
  };
  // The TEAM forms are at most ten characters long, so "Kansas City" appears as "Kansas Cit" and
  // "Jacksonville" as "Jacksonvil".
  const std::vector<Case> cases{
      {"KC", 12, 16, "Kansas Cit"},   // the same club in both tables
      {"DET", 8, 11, "Detroit"},      //
      {"ARI", 22, 1, "Arizona"},      // Phoenix in the classic table
      {"OAK", 13, 19, "Las Vegas"},   // LA Raiders in the classic table
      {"SD", 24, 17, "LA Charger"},   // San Diego in the classic table
      {"JAX", {}, 15, "Jacksonvil"},  // not in the classic table: reported
      {"XYZ", {}, {}, ""},
  };
  // Must be read before CLUBS.DAT is written below, as the absence of that file is what selects
  // the classic table.
  const ClubCodes classic = league_club_codes(lg.block);
  for (const Case& c : cases) EXPECT_EQ(classic.number(c.code), c.classic) << c.code;
  write_test_file(lg.path(clubs::FILENAME), clubs::file_text(clubs::current()));
  // Built anew from the same block: the only thing that changed is the CLUBS.DAT in the league's
  // directory.
  const ClubCodes current = league_club_codes(lg.block);
  for (const Case& c : cases) {
    EXPECT_EQ(current.number(c.code), c.current) << c.code;
    EXPECT_EQ(current.team(c.code).value_or(""), c.team) << c.code;
  }
  // The club's number followed by the jersey in two digits: club 16 and jersey 7 give "1607". The
  // club's number itself is not padded, so club 8 and jersey 26 give "826".
  EXPECT_EQ(league_jersey(16, 7), "1607");
  EXPECT_EQ(league_jersey(8, 26), "826");
}

TEST_F(PlayImportLeagueTest, ACodeTheClassicTableLacksIsReportedNotGuessed) {
  std::string text = read_test_file(kPbp);
  // The search resumes at the replaced text and not behind it, because its closing comma may open
  // the next ",DET,". Only whole fields change, so the game id 2023_01_DET_KC stays as it is.
  for (std::size_t at = text.find(",DET,"); at != std::string::npos; at = text.find(",DET,", at))
    text.replace(at, 5, ",JAX,");
  const std::string file = lg.path("jacksonville.csv");
  write_test_file(file, text);
  EXPECT_EQ(run_playimport({"--season", "2023", file, lg.dir()}).status, 0);
  EXPECT_NE(lg.bytes("UNPLACED.1").find("J.Gibbs (JAX): club JAX is not in the league's club table"), std::string::npos)
      << lg.bytes("UNPLACED.1");
}

TEST_F(PlayImportLeagueTest, AWeekHoldsAtMost600PlaysAndTheRestIsListed) {
  // 598 typed plays and the deleted one below make 599 records, which leaves room for two: the
  // deleted place and one more at the end.
  for (int i = 0; i < 598; ++i) lg.add_play(1, {.NAME = "TYPED, By Hand", .POS = "2RB", .PLAYTYPE = "1"});
  lg.add_play(1, {.NAME = "GONE", .POS = "2RB"});
  lg.delete_record(FixtureLeague::play_file(1), play::LENGTH, 599);  // a deleted play leaves room
  EXPECT_EQ(import().status, 0);
  const auto records = lg.records(FixtureLeague::play_file(1), play::SPEC, play::LENGTH);
  ASSERT_EQ(records.size(), 600u);
  // Item 2 of a record is the player's name. The first play reuses record 599, the second is
  // appended as record 600, and from the third on there is no room.
  EXPECT_EQ(records[598][2], "MAHOMES, Patrick");  // in the deleted record's place
  EXPECT_EQ(records[599][2], "KELCE, Travis");
  const std::string unplaced = lg.bytes("UNPLACED.1");
  EXPECT_NE(unplaced.find("Harrison Butker (KC #7): the week's play file is full (600 plays)"), std::string::npos)
      << unplaced;
  // Kelce's play got the last free record, so it must not be listed as unplaced as well.
  EXPECT_EQ(unplaced.find("Travis Kelce"), std::string::npos) << unplaced;
}

TEST_F(PlayImportLeagueTest, TheImportFilesBelongToTheLeagueThatASetUpWithForceReplaces) {
  ASSERT_EQ(import().status, 0);
  // A ledger that such a set-up left behind would make the new league's first import take its
  // plays for ones imported before.
  const std::vector<std::string> files = league_files_in(lg.dir());
  for (const std::string name : {"PLAY.1", "PLAYIMP.1", "UNPLACED.1"})
    EXPECT_NE(std::find(files.begin(), files.end(), name), files.end()) << name;
}

// ---- leaguecheck ------------------------------------------------------------------------

std::vector<std::string> ledger_findings(const FixtureLeague& lg) {
  std::vector<std::string> lines;
  // rfind() with position 0 tests whether the name starts with "PLAYIMP.". Findings on the
  // league's other files are dropped, so they cannot disturb the comparisons.
  for (const Finding& finding : check_league(lg.dir()).findings)
    if (finding.file.rfind("PLAYIMP.", 0) == 0) lines.push_back(format_finding(finding));
  return lines;
}

TEST_F(PlayImportLeagueTest, LeaguecheckReadsTheLedger) {
  import();
  // The ledger an import has just written must pass without a finding, so the findings below come
  // from the added lines alone.
  EXPECT_EQ(ledger_findings(lg), std::vector<std::string>{});
  {
    std::ofstream ledger(lg.path("PLAYIMP.1"), std::ios::app | std::ios::binary);
    // The second line differs from the import's own in its type, yet counts as a repeat: game,
    // play and role identify a play in the ledger, and the type does not.
    ledger << "2023_01_DET_KC 100 2 passer 1\n"   // listed twice
           << "2023_01_DET_KC 100 14 scorer 2\n"  // listed twice, under another type
           << "2023_01_DET_KC 999 1 scorer 40\n"  // beyond PLAY.1
           << "rubbish\n";
  }
  EXPECT_EQ(ledger_findings(lg),
            (std::vector<std::string>{
                "PLAYIMP.1 line 20: 1 items where a line has 5",
                "PLAYIMP.1: the play 2023_01_DET_KC 100 2 passer is listed more than once",
                "PLAYIMP.1: the play 2023_01_DET_KC 100 14 scorer is listed more than once",
                "PLAYIMP.1: the play 2023_01_DET_KC 999 1 scorer names record 40 of PLAY.1, which has 16 records",
            }));
}

}  // namespace
}  // namespace league
