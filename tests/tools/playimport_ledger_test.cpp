// The play-by-play import's ledger and league log: ids of every shape read back,
// a ledger line that cannot be read stops the import, a play without its log
// line gets it from the next import, what a killed import left beside UNPLACED.n
// goes, and what one row may hold is bounded.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "data/importledger.h"
#include "data/leaguelog.h"
#include "tests/support/fixture_league.h"
#include "tests/support/test_files.h"
#include "tools/leaguecheck.h"
#include "tools/playimport.h"

namespace league {
namespace {

namespace fs = std::filesystem;

const std::string kFixtureDir = std::string(LEAGUE_TEST_DIR) + "/playimport/";
const std::string kPbp = kFixtureDir + "pbp_2023_small.csv";
const std::string kRoster = kFixtureDir + "roster_2023_small.csv";

// The fixture's header, and its row of one play (P.Mahomes to T.Kelce, play 100).
struct PbpFixture {
  std::string header;
  std::string touchdown;  // without its game and play ids: from the third field on
};

// The fixture row is cut behind its first two fields, the play id and the game id, so that file_of
// can put other ids in front of the same play. With no matching row touchdown stays empty, and
// files built from it hold no play.
PbpFixture pbp_fixture() {
  std::istringstream lines(read_test_file(kPbp));
  PbpFixture fixture;
  std::getline(lines, fixture.header);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("100,2023_01_DET_KC,"))
      fixture.touchdown = line.substr(std::string("100,2023_01_DET_KC,").size());
  return fixture;
}

// Quotes the field whether it needs it or not and doubles the quotes inside, so odd ids, the empty
// one included, reach the import as one field.
std::string quoted(const std::string& text) {
  std::string field = "\"";
  for (const char c : text) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + "\"";
}

struct ImportRun {
  int status = 0;
  std::string out;
  std::string err;
};

// A league of the two players named in the fixture's touchdown, so that one row gives two plays:
// the passer's of type 2 and the scorer's of type 3. JERSEY joins the club's number and the shirt:
// 1215 is club 12, shirt 15.
class PlayImportLedgerTest : public ::testing::Test {
 protected:
  FixtureLeague lg;
  void SetUp() override {
    lg.add_player({.NAME = "MAHOMES, Patrick", .POS = "1QB", .TEAM = "Kansas Cit", .JERSEY = "1215"});
    lg.add_player({.NAME = "KELCE, Travis", .POS = "4TE", .TEAM = "Kansas Cit", .JERSEY = "1287"});
    lg.write_kickoff_block();
  }
  // Nothing is reset between calls, so a second call meets the play file, ledger and log of the
  // first. The tests of repeated imports rest on this.
  ImportRun import(const std::string& pbp) const {
    std::ostringstream out;
    std::ostringstream err;
    const int status = playimport({"--season", "2023", "--roster", kRoster, pbp, lg.dir()}, out, err, false);
    return {status, out.str(), err.str()};
  }
  // A play-by-play file of the touchdown row under each game and play id.
  std::string file_of(const std::vector<std::pair<std::string, std::string>>& ids) const {
    const PbpFixture fixture = pbp_fixture();
    std::string text = fixture.header + "\n";
    for (const auto& [game, play] : ids) text += quoted(play) + "," + quoted(game) + "," + fixture.touchdown + "\n";
    const std::string path = lg.path("ids.csv");
    write_test_file(path, text);
    return path;
  }
};

TEST_F(PlayImportLedgerTest, PlaysOfAnyIdAreWrittenOnceAndIdsThatNameNoPlayAreListed) {
  struct Case {
    std::string game_id;
    std::string play_id;
    std::string refusal;  // empty: imported
  };
  // Ids are kept as text: 100.0, -7 and 1e3 are not turned into numbers. A blank or a percent sign
  // must survive the ledger, whose items are parted by blanks. The 65 nines are one byte over the
  // limit of 64.
  const std::vector<Case> cases{
      {"2023_01_DET_KC", "100.0", ""},
      {"2023_01_DET_KC", "abc", ""},
      {"2023_01_DET_KC", "-7", ""},
      {"2023_01_DET_KC", "1e3", ""},
      {"2023_01_DET_KC", "12345678901234", ""},
      {"2023 01 DET KC", "100", ""},
      {"2023_01_DET_KC", "50%", ""},
      {"", "101", "the row has no game id"},
      {"2023_01_DET_KC", std::string(65, '9'), "the play id is longer than 64 bytes"},
  };
  std::vector<std::pair<std::string, std::string>> ids;
  for (const Case& c : cases) ids.emplace_back(c.game_id, c.play_id);
  const std::string file = file_of(ids);

  const ImportRun first = import(file);
  // Seven of the nine cases are accepted, and each gives a passer's and a scorer's play: 7 * 2 =
  // 14.
  EXPECT_NE(first.out.find("PLAYS WRITTEN: 14"), std::string::npos) << first.out << first.err;
  const LedgerRead ledger = parse_ledger(lg.bytes("PLAYIMP.1"));
  EXPECT_TRUE(ledger.malformed.empty()) << lg.bytes("PLAYIMP.1");
  const std::string unplaced = lg.bytes("UNPLACED.1");
  for (const Case& c : cases) {
    // The ledger's ids come back decoded, so they are compared with what the play-by-play file
    // held and not with the ledger's own spelling.
    const bool listed = std::any_of(ledger.lines.begin(), ledger.lines.end(), [&](const LedgerLine& line) {
      return line.game_id == c.game_id && line.play_id == c.play_id;
    });
    EXPECT_EQ(listed, c.refusal.empty()) << "[" << c.game_id << "] [" << c.play_id << "]";
    if (!c.refusal.empty()) {
      EXPECT_NE(unplaced.find(c.refusal), std::string::npos) << c.refusal << "\n" << unplaced;
    }
  }

  const std::string plays = lg.bytes(FixtureLeague::play_file(1));
  const std::string ledger_bytes = lg.bytes("PLAYIMP.1");
  const ImportRun again = import(file);
  EXPECT_NE(again.out.find("PLAYS WRITTEN: 0\nIMPORTED BEFORE: 14\n"), std::string::npos) << again.out << again.err;
  EXPECT_EQ(lg.bytes(FixtureLeague::play_file(1)), plays);
  EXPECT_EQ(lg.bytes("PLAYIMP.1"), ledger_bytes);
}

TEST_F(PlayImportLedgerTest, ALedgerLineThatCannotBeReadStopsTheImportNamingFileAndLine) {
  struct Case {
    std::string ledger;
    std::string error;
  };
  const std::vector<Case> cases{
      {"2023_01_DET_KC 100 2 passer 1\n2023_01_DET_KC 100 15 scorer 2\n",
       "PLAYIMP.1:2: play type \"15\" is not 1 to 14"},
      {"2023 01 DET KC 100 3 scorer 1\n", "PLAYIMP.1:1: 8 items where a line has 5"},
      {"2023_01_DET_KC 100% 3 scorer 1\n", "PLAYIMP.1:1: play id \"100%\" is not written as the ledger writes ids"},
  };
  const std::string file = file_of({{"2023_01_DET_KC", "100"}});
  for (const Case& c : cases) {
    // Plays left from an earlier case would hide whether this run wrote some. For a missing file
    // bytes gives an empty string, which the last check of the loop expects.
    fs::remove(lg.path(FixtureLeague::play_file(1)));
    write_test_file(lg.path("PLAYIMP.1"), c.ledger);
    const ImportRun run = import(file);
    EXPECT_EQ(run.status, 1) << c.ledger;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << c.ledger << run.err;
    EXPECT_NE(run.err.find("nothing written"), std::string::npos) << run.err;
    // A ledger that cannot be read has to stay byte for byte, since it is the record of which
    // plays are already in.
    EXPECT_EQ(lg.bytes("PLAYIMP.1"), c.ledger);
    EXPECT_EQ(lg.bytes(FixtureLeague::play_file(1)), "") << c.ledger;
  }
}

TEST_F(PlayImportLedgerTest, TheLedgerOfAnEarlierImportStaysReadAsItWas) {
  const std::string file = file_of({{"2023_01_DET_KC", "100"}, {"G%41", "7"}});
  ASSERT_EQ(import(file).status, 0);
  const std::string plays = lg.bytes(FixtureLeague::play_file(1));
  // The ledger as an import before ids were encoded wrote it: "G%41" as it was.
  write_test_file(
      lg.path("PLAYIMP.1"),
      "2023_01_DET_KC 100 2 passer 1\n2023_01_DET_KC 100 3 scorer 2\nG%41 7 2 passer 3\nG%41 7 3 scorer 4\n");
  // Decoded, %41 would be the letter A. The ledger's game would then be GA, would not match the
  // row's G%41, and its two plays would be written a second time.
  const ImportRun again = import(file);
  EXPECT_NE(again.out.find("PLAYS WRITTEN: 0\nIMPORTED BEFORE: 4\n"), std::string::npos) << again.out << again.err;
  EXPECT_EQ(lg.bytes(FixtureLeague::play_file(1)), plays);
}

// The log's lines but for the runs' summary lines (IMPORT-RUN), one a run.
std::vector<LogEntry> without_run_lines(const std::string& log) {
  std::vector<LogEntry> lines = parse_league_log(log).entries;
  std::erase_if(lines, [](const LogEntry& e) { return e.kind == logkind::IMPORTRUN; });
  return lines;
}

// A run adds one summary line, so this tells how many runs the log still shows.
long run_lines(const std::string& log) {
  return static_cast<long>(parse_league_log(log).entries.size() - without_run_lines(log).size());
}

TEST_F(PlayImportLedgerTest, APlayWhoseLogLineAnImportCutShortMissedIsLoggedByTheNext) {
  const std::string file = file_of({{"2023_01_DET_KC", "100"}, {"2023 02", "7"}});
  ASSERT_EQ(import(file).status, 0);
  const std::string log = lg.bytes(leaguelog::FILENAME);
  const std::vector<LogEntry> whole = without_run_lines(log);
  ASSERT_EQ(whole.size(), 4u);
  // The log uses the encoded id as well: the blank in 2023 02 is written %20.
  EXPECT_NE(whole[3].detail.find("game 2023%2002 play 7"), std::string::npos) << whole[3].detail;
  // Cut after the third play's ledger line: its log line and the fourth play are missing.
  const std::string ledger = lg.bytes("PLAYIMP.1");
  std::size_t third_end = 0;
  // Each step finds the next LF and goes one past it, so third_end ends up as the length of the
  // first three lines.
  for (int i = 0; i < 3; ++i) third_end = ledger.find('\n', third_end) + 1;
  write_test_file(lg.path("PLAYIMP.1"), ledger.substr(0, third_end));
  std::size_t second_end = 0;
  for (int i = 0; i < 2; ++i) second_end = log.find('\n', second_end) + 1;
  // The log now knows plays 1 and 2, the ledger plays 1 to 3, and the play file is as the first
  // run left it. The next import must log play 3 without entering it again and bring play 4 back
  // into both files.
  write_test_file(lg.path(leaguelog::FILENAME), log.substr(0, second_end));

  ASSERT_EQ(import(file).status, 0);
  const std::vector<LogEntry> redone = without_run_lines(lg.bytes(leaguelog::FILENAME));
  ASSERT_EQ(redone.size(), 4u) << lg.bytes(leaguelog::FILENAME);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(redone[i].player, whole[i].player) << i;
    EXPECT_EQ(redone[i].detail, whole[i].detail) << i;
  }
  // Byte equality shows that the third play got no second ledger line and the fourth has the same
  // entry as before.
  EXPECT_EQ(lg.bytes("PLAYIMP.1"), ledger);
  // A third import finds every play logged: it adds its summary line alone.
  ASSERT_EQ(import(file).status, 0);
  EXPECT_EQ(without_run_lines(lg.bytes(leaguelog::FILENAME)).size(), 4u);
  EXPECT_EQ(run_lines(lg.bytes(leaguelog::FILENAME)), 2) << "the first run's summary was cut away";
}

TEST_F(PlayImportLedgerTest, LogLinesOfTheLeagueASetUpReplacedDoNotCountAsLogged) {
  const std::string file = file_of({{"2023_01_DET_KC", "100"}});
  ASSERT_EQ(import(file).status, 0);
  const std::string old_lines = lg.bytes(leaguelog::FILENAME);
  LogEntry setup;
  setup.program = "SETUP";
  setup.kind = logkind::SETUP;
  setup.when = "2024-01-01 00:00:00";
  // The ledger and the play file are left alone, so both plays still count as imported. The set-up
  // line alone tells the next import that the log lines above it belong to another league.
  write_test_file(lg.path(leaguelog::FILENAME), old_lines + format_log_line(setup) + "\r\n");
  ASSERT_EQ(import(file).status, 0);
  const std::vector<LogEntry> log = without_run_lines(lg.bytes(leaguelog::FILENAME));
  // Two old play lines, the SETUP line and two new play lines, with the summaries left out;
  // entries 3 and 4 are the new ones.
  ASSERT_EQ(log.size(), 5u) << "both plays logged again behind the set-up line";
  EXPECT_EQ(log[3].player, "MAHOMES, Patrick");
  EXPECT_EQ(log[4].player, "KELCE, Travis");
}

TEST_F(PlayImportLedgerTest, TemporaryFilesAKilledImportLeftAreReportedAndRemovedByTheNext) {
  // A leftover is named UNPLACED, a number, and six letters or digits. The names to keep just miss
  // that: a suffix of three characters, another file's name, a hyphen among the six.
  const std::vector<std::string> leftovers{"UNPLACED.1.a1B2c3", "UNPLACED.12.XyZ123"};
  const std::vector<std::string> kept{"UNPLACED.1.abc", "NOTES.TXT.abcdef", "UNPLACED.1.ab-cde"};
  for (const std::string& name : leftovers) write_test_file(lg.path(name), "2023_01_DET_KC Q1 1:00: half a li");
  for (const std::string& name : kept) write_test_file(lg.path(name), "x");
  std::vector<std::string> findings;
  for (const Finding& finding : check_league(lg.dir()).findings) findings.push_back(format_finding(finding));
  EXPECT_EQ(findings, (std::vector<std::string>{
                          "UNPLACED.1.a1B2c3: a temporary file left by a run cut short while replacing UNPLACED.1",
                          "UNPLACED.12.XyZ123: a temporary file left by a run cut short while replacing UNPLACED.12",
                      }));
  // The import is of week 1, yet the leftover of week 12 has to go as well.
  ASSERT_EQ(import(file_of({{"2023_01_DET_KC", "100"}})).status, 0);
  for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(lg.path(name))) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(lg.path(name))) << name;
  EXPECT_TRUE(check_league(lg.dir()).findings.empty());
}

// ---- What one row may hold ---------------------------------------------------------------

TEST_F(PlayImportLedgerTest, AFieldLongerThan64KiBIsAnErrorNamingTheLineAndNothingIsWritten) {
  const PbpFixture fixture = pbp_fixture();
  std::string row = "100,2023_01_DET_KC," + fixture.touchdown;
  const std::size_t desc = row.find("\"(10:12)");
  ASSERT_NE(desc, std::string::npos);
  // Inserted behind the opening quote, so the field stays well formed and its length is the one
  // fault.
  row.insert(desc + 1, std::string(70000, 'x'));
  const std::string file = lg.path("long.csv");
  write_test_file(file, fixture.header + "\n" + "100,2023_01_DET_KC," + fixture.touchdown + "\n" + row + "\n");
  const ImportRun run = import(file);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(file + ":3: field 16 (desc) is longer than 65536 bytes"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(lg.path("PLAYIMP.1")));
}

TEST(PlayImportDescriptionTest, AnEventKeepsAtMost500BytesOfItsDescription) {
  struct Case {
    std::string desc;
    std::string kept;
  };
  const std::string word = "\xC3\xA9";  // two bytes of UTF-8
  // The limit includes the dots: 501 bytes become 497 and three dots, 500 together. In the fourth
  // case byte 497 is the first half of a two-byte character, so the cut moves back to 496 and the
  // result has 499 bytes. The last case, 65536 bytes, is the longest field the reader lets
  // through.
  const std::vector<Case> cases{
      {"short", "short"},
      {std::string(500, 'x'), std::string(500, 'x')},
      {std::string(501, 'x'), std::string(497, 'x') + "..."},
      {std::string(496, 'x') + word + "yyyy", std::string(496, 'x') + "..."},
      {std::string(1 << 16, 'z'), std::string(497, 'z') + "..."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kept_description(c.desc), c.kept) << c.desc.size() << " bytes";
    // A made field goal gives one event with no further column set. The event itself must carry
    // the shortened text, so the limit is checked where imports use it and not just in the helper.
    PbpRow row;
    row[PbpColumn::field_goal_result] = "made";
    row[PbpColumn::desc] = c.desc;
    const std::vector<ScoringEvent> events = scoring_events(row);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].desc, c.kept) << c.desc.size() << " bytes";
  }
}

}  // namespace
}  // namespace league
