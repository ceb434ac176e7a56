// leaguesetup --players and --add-players on the small roster fixture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/league.h"
#include "data/leaguelog.h"
#include "data/new_season.h"
#include "data/records.h"
#include "tests/support/temp_directory.h"
#include "tools/leaguecheck.h"
#include "tools/leaguesetup.h"
#include "tools/leaguesetup_description.h"

namespace league {
namespace {

// The CSV holds players of two seasons, 2023 and 2024, so a run on it has to pick one with
// --season; leaving that out is one of the refusals tested below.
const std::string kFixture = std::string(LEAGUE_SOURCE_DIR) + "/tests/exchange/fixtures/roster_two_seasons.csv";

const std::string kDescription =
    "LEAGUE: IMPORTED LEAGUE\n"
    "FRANCHISE: BLUE DEVILS\n"
    "FRANCHISE: MUDDY BOOTS\n"
    "LIMIT: QB 3 1\nLIMIT: RB 4 2\nLIMIT: WR 4 2\nLIMIT: TE 2 1\nLIMIT: K 2 1\n"
    "LIMIT: ST 2 1\nLIMIT: LB 2 1\nLIMIT: DB 2 1\nLIMIT: DT 1 1\n"
    "CLUBS: CURRENT\n"
    "PLAYER: MARSH, Kellan, QB, Arizona, 7\n"      // line 14: the file's row 2 is this player
    "PLAYER: CARDINALS DEFENSE, , DT, Arizona\n";  // the club has its DT entry already

struct SetupResult {
  int status = 0;
  std::string out, err;
};

// Runs leaguesetup in this process, with string streams in place of the terminal. A refusal comes
// back as a status and text that the test can inspect.
SetupResult setup(const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  SetupResult run;
  run.status = leaguesetup(arguments, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// Reads every record PLAYER.DAT has room for, deleted ones included, since the count comes from
// the record length. Records are numbered from 1 but the result from 0: record 4 is element 3.
std::vector<std::vector<std::string>> player_records(const std::string& path) {
  Files files(0, "*");
  std::string offsets;
  files.OPENFILE(path, 1, offsets, player::SPEC, kFieldWidthDigits);
  std::vector<std::vector<std::string>> records;
  for (long r = 1; r <= files.record_count(1, player::LENGTH); ++r) {
    std::vector<std::string> fields;
    files.GETDATA(fields, 1, player::LENGTH, r, kFieldWidthDigits, player::SPEC);
    records.push_back(fields);
  }
  return records;
}

// Joins the four fields that tell players apart, so that one comparison covers them all. The
// position is the stored code with its leading digit, 1QB for a quarterback, and an empty jersey
// leaves a trailing bar.
std::vector<std::string> names_of(const std::vector<std::vector<std::string>>& records) {
  std::vector<std::string> names;
  for (const auto& r : records)
    names.push_back(r[player::NAME] + "|" + r[player::POS] + "|" + r[player::TEAM] + "|" + r[player::JERSEY]);
  return names;
}

// Each test gets a temporary directory of its own with the description already written. The league
// directory is only named here; leaguesetup has to create it.
class PlayerImportTest : public ::testing::Test {
 protected:
  void SetUp() override { temp.write("league.txt", kDescription); }
  std::string dir() const { return temp.file("league"); }
  // Options go before the two positional arguments, the description and then the league directory,
  // so extra is inserted ahead of them.
  SetupResult new_league(std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments{"--players", kFixture, "--season", "2024"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    arguments.push_back(temp.file("league.txt"));
    arguments.push_back(dir());
    return setup(arguments);
  }
  TempDirectory temp;
};

TEST_F(PlayerImportTest, NewLeagueGetsTheFilesPlayersAndAnEntryPerClub) {
  const SetupResult run = new_league();
  ASSERT_EQ(run.status, 0) << run.err;
  const auto records = player_records(temp.file("league/PLAYER.DAT"));
  // 2 described, 7 imported (MARSH is the description's), 32 ST and 31 DT entries.
  ASSERT_EQ(records.size(), 2u + 7u + 63u);
  // The order in the file is described players (0 and 1), imported players (2 to 8), special teams
  // (9 to 40), then defenses (41 to 71). Arizona's defense is described already, so the defenses
  // start with Atlanta at 41 and number 31 instead of 32.
  const std::vector<std::string> names = names_of(records);
  EXPECT_EQ(names[0], "MARSH, Kellan|1QB|Arizona|7");
  EXPECT_EQ(names[2], "QUILL, Brody|1QB|Kansas Cit|1615");
  EXPECT_EQ(names[3], "PIKE, Dorian|2RB|Baltimore|");
  EXPECT_EQ(names[9], "ARIZONA SPECIAL TEAM|6ST|Arizona|");
  EXPECT_EQ(names[10], "ATLANTA SPECIAL TEAM|6ST|Atlanta|");
  EXPECT_EQ(names[41], "ATLANTA DEFENSE|9DT|Atlanta|") << "Arizona has its DT entry";
  EXPECT_NE(run.out.find(":2: \"MARSH, Kellan\" of Arizona is already on line 14 of the description"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("7 players taken, 11 left out"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("63 special team and defense entries"), std::string::npos) << run.out;
  EXPECT_TRUE(check_league(dir()).clean());
  // The set-up's log line names the season, which a change of season archives by.
  const LogRead log = read_league_log(temp.file("league/LEAGUE.LOG"));
  // The whole set-up writes a single log line, however many players it imports.
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_TRUE(log.entries[0].detail.ends_with(", season 2024")) << log.entries[0].detail;
  EXPECT_EQ(league_season_year(dir()), 2024);
}

// Each case stops at a different check: a season that must be chosen, a file that is absent, a
// position code the import does not take, and an import option without an import. The league
// directory stays without a PLAYER.DAT throughout, which also lets the cases share it.
TEST_F(PlayerImportTest, RefusalsWriteNothing) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  const Case cases[] = {
      {{"--players", kFixture, temp.file("league.txt"), dir()}, "the file holds the seasons 2023, 2024"},
      {{"--players", temp.file("none.csv"), temp.file("league.txt"), dir()}, "none.csv"},
      {{"--players", kFixture, "--season", "2024", "--positions", "QB,ST", temp.file("league.txt"), dir()},
       "--positions takes codes of QB RB WR TE K LB DB"},
      {{"--season", "2024", temp.file("league.txt"), dir()}, "go with --players or --add-players"},
  };
  for (const Case& c : cases) {
    const SetupResult run = setup(c.arguments);
    EXPECT_NE(run.status, 0) << c.error;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(temp.file("league/PLAYER.DAT"))) << c.error;
  }
}

TEST_F(PlayerImportTest, ASelectionThatDoesNotFitIsRefusedWithItsCount) {
  std::string many;
  // With the 2 players of the description this makes the maximum less 38, which leaves room for
  // 38. The import brings 7 players and 63 club entries, 70 in all, so it must be refused whole.
  // The number in each filler's name keeps them distinct.
  for (int i = 0; i < kMaxDescribedPlayers - 40; ++i) many += "PLAYER: FILLER " + std::to_string(i) + ", , QB, Miami\n";
  temp.write("league.txt", kDescription + many);
  const SetupResult run = new_league();
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("70 players do not fit: the league has room for 38 more"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("by status: ACT 7 and 63 club entries"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--positions"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(temp.file("league/PLAYER.DAT")));
}

TEST_F(PlayerImportTest, AddPlayersAppendsWhatTheLeagueLacksReusingDeletedRecords) {
  ASSERT_EQ(new_league().status, 0);
  // Delete record 4 (PIKE) the way the programs do; its record is to be reused.
  const std::string players = temp.file("league/PLAYER.DAT");
  std::string bytes = temp.read("league/PLAYER.DAT");
  // Record 4 starts after three full records. Five bytes replace five, "PIKE," giving way to the
  // deletion mark and blanks, so the file's length and the position of every later record stay as
  // they were.
  bytes.replace(3 * player::LENGTH, 5, "*    ");
  temp.write("league/PLAYER.DAT", bytes);
  // Counted after the deletion, and the deleted record still counts. An addition that reuses it
  // therefore leaves the number unchanged, while an appended one would raise it.
  const std::size_t before = player_records(players).size();

  // The 2023 season: MARSH again (held), TIMER of Chicago (new).
  const SetupResult run = setup({"--add-players", kFixture, "--season", "2023", dir()});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto records = player_records(players);
  EXPECT_EQ(records.size(), before) << "the deleted record was reused";
  EXPECT_EQ(names_of(records)[3], "TIMER, Old|3WR|Chicago|680");
  EXPECT_NE(run.out.find("  added TIMER, Old, WR, Chicago, 680\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("1 already in the league"), std::string::npos) << run.out;
  EXPECT_TRUE(check_league(dir()).clean());
  const LogRead log = read_league_log(temp.file("league/LEAGUE.LOG"));
  ASSERT_FALSE(log.entries.empty());
  const LogEntry& last = log.entries.back();
  // The log names the position plainly, WR, where PLAYER.DAT stores 3WR, and its detail gives the
  // record number counted from 1.
  EXPECT_EQ(last.kind, logkind::IMPORT);
  EXPECT_EQ(last.player, "TIMER, Old");
  EXPECT_EQ(last.position, "WR");
  EXPECT_EQ(last.club, "Chicago");
  EXPECT_EQ(last.week, 1);
  EXPECT_EQ(last.detail, "added from roster_two_seasons.csv as PLAYER.DAT record 4");

  // 2024 again: PIKE is back (a new record at the end); a player of another club is listed as moved.
  bytes = temp.read("league/PLAYER.DAT");
  // The search text is the start of a record as stored: a name padded to 20 bytes, 3 of position,
  // a blank, then the club. The club thus begins 24 bytes in and is 10 wide, which is why Denver
  // is padded with four blanks below.
  const std::size_t quill = bytes.find("QUILL, Brody        1QB Kansas Cit");
  ASSERT_NE(quill, std::string::npos);
  bytes.replace(quill + 24, 10, "Denver    ");
  temp.write("league/PLAYER.DAT", bytes);
  const SetupResult again = setup({"--add-players", kFixture, "--season", "2024", dir()});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.out.find("\"QUILL, Brody\" moved: Denver in the league, Kansas Cit in the file"), std::string::npos)
      << again.out;
  EXPECT_NE(again.out.find("  added PIKE, Dorian, RB, Baltimore\n"), std::string::npos) << again.out;
  // Only PIKE adds a record: TIMER took his old one, so he goes to the end. QUILL is recognized in
  // spite of the other club and gets a note, not a second record.
  EXPECT_EQ(player_records(players).size(), before + 1);
}

// The fixture's header and its first row (MARSH of Arizona, season 2024) with
// one column's text replaced.
std::string fixture_row_with(const std::string& column, const std::string& value) {
  // Splits at plain commas, so the fixture's header and first row must have no quoted comma before
  // the replaced column, or names and fields would no longer line up. The value goes in without
  // quoting or escaping, which lets a caller plant a broken field.
  std::ifstream in(kFixture, std::ios::binary);
  std::string header, row;
  std::getline(in, header);
  std::getline(in, row);
  std::vector<std::string> names, fields;
  // The stream stays good until a read reaches the end of the text, so an empty last field still
  // gets its entry: "a,b," gives three fields, the third empty.
  for (std::stringstream s(header); s.good();) names.emplace_back(), std::getline(s, names.back(), ',');
  for (std::stringstream s(row); s.good();) fields.emplace_back(), std::getline(s, fields.back(), ',');
  for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i) {
    if (names[i] == column) fields[i] = value;
  }
  std::string text;
  for (const std::string& field : fields) text += (text.empty() ? "" : ",") + field;
  return header + "\n" + text + "\n";
}

// Bytes of a CSV that a note quotes reach the terminal as \xHH, never as
// control bytes (a title change, a cleared screen).
TEST_F(PlayerImportTest, NotesShowControlBytesOfTheFileAsHex) {
  struct Case {
    const char* what;
    std::string csv;
    std::string shown;  // in the output
  };
  // The zero width space in the second name is valid UTF-8 and must come through unchanged, while
  // the escape byte after it turns into \x1B. The third case opens a quote that nothing closes, so
  // its error has to quote the file name.
  const Case cases[] = {
      {"a club code that sets the terminal's title", fixture_row_with("team", "\x1b]0;owned\x07"),
       "club code \"\\x1B]0;owned\\x07\" is no club"},
      // The name is noted as the file has it.
      {"a name that clears the screen", fixture_row_with("last_name", "Mar\xe2\x80\x8bsh\x1b[2J"),
       "\"Mar\xe2\x80\x8bsh\\x1B[2J, Kellan\""},
      // Every note names the file.
      {"a file name that sets the title", fixture_row_with("college", "\"cut short"),
       "hostile\\x1B]0;t\\x07.csv:2: a quoted field is not closed"},
  };
  const std::string file = temp.file("hostile\x1b]0;t\x07.csv");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A case that succeeds leaves a league behind, and the next one sets up in the same directory.
    std::filesystem::remove_all(dir());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.csv;
    const SetupResult run = setup({"--players", file, "--season", "2024", temp.file("league.txt"), dir()});
    // A note may go to either stream, depending on whether the run succeeds, so both are searched
    // and checked together.
    const std::string output = run.out + run.err;
    EXPECT_NE(output.find(c.shown), std::string::npos) << output;
    for (const char byte : output) {
      // Where char is signed, a UTF-8 byte such as 0xE2 would be negative and fail the test for 32
      // and above.
      const auto code = static_cast<unsigned char>(byte);
      EXPECT_TRUE(code == '\n' || (code >= 32 && code != 127)) << "byte " << int(code) << " in\n" << output;
    }
  }
}

// DEFENSIVE LINEMEN: LB is the league's choice: set-up keeps it in RULES.DAT
// and --add-players takes the file's DL (Nate Rook of NE) as a linebacker;
// without the line (or with NONE) no RULES.DAT and he is left out.
TEST_F(PlayerImportTest, AddPlayersTakesDefensiveLinemenAsTheLeagueChose) {
  struct Case {
    std::string line;
    std::string rules;
    std::string rook;
  };
  // The last line has two blanks and a lower-case code: RULES.DAT keeps the code as typed but with
  // one blank and a CRLF ending, and the import must still read it as LB.
  const Case cases[] = {
      {"", "(no file)", "(left out)"},
      {"DEFENSIVE LINEMEN: NONE\n", "(no file)", "(left out)"},
      {"DEFENSIVE LINEMEN:  lb\n", "DEFENSIVE LINEMEN: lb\r\n", "ROOK, Nate|7LB|New Englan|2293"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case sets up in a directory of its own, so no RULES.DAT carries over from the case
    // before.
    const std::string league = temp.file("league" + std::to_string(++n));
    temp.write("league.txt", kDescription + c.line);
    const SetupResult made = setup({temp.file("league.txt"), league});
    ASSERT_EQ(made.status, 0) << c.line << made.err;
    const std::string rules = league + "/RULES.DAT";
    EXPECT_EQ(std::filesystem::exists(rules) ? temp.read(rules) : "(no file)", c.rules) << c.line;
    // LB is among the positions asked for in all three cases, so only the league's own rule
    // decides whether Rook is taken.
    const SetupResult added = setup({"--add-players", kFixture, "--season", "2024", "--positions", "QB,LB", league});
    ASSERT_EQ(added.status, 0) << c.line << added.err;
    std::string rook = "(left out)";
    for (const std::string& name : names_of(player_records(league + "/PLAYER.DAT")))
      if (name.rfind("ROOK, Nate|", 0) == 0) rook = name;
    EXPECT_EQ(rook, c.rook) << c.line << added.out;
    EXPECT_TRUE(check_league(league).clean()) << c.line;
  }
}

TEST_F(PlayerImportTest, AddPlayersNeedsALeague) {
  const SetupResult run = setup({"--add-players", kFixture, "--season", "2024", temp.file("nothing")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("holds no league (no SYSTEMP.DAT)"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace league
