/*
 * Exercises the roster import from CSV text to league players, and the lookups it relies on:
 * position codes, club codes, name transliteration, status codes and option lists. The lookups
 * have table-driven tests of their own; the import tests feed a fixture file or inline text
 * through one of two helpers and then compare the players taken, the counts per reason left out,
 * the notes and the summary text. The tests share only the fixture path and the helpers, so they
 * can run in any order. Expected values depend on the fixture's exact rows and line numbers, so
 * editing the fixture means editing these too.
 */
#include "exchange/roster_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace league {
namespace {

const std::string kFixture = std::string(LEAGUE_TEST_DIR) + "/fixtures/roster_two_seasons.csv";

// Reads the fixture with the given options. The open check is EXPECT rather than ASSERT because
// gtest's fatal assertions return void and cannot be used in a function that returns a value; a
// failed open is reported and the import still runs.
RosterImport import_fixture(RosterImportOptions options, const ClubTable& table = clubs::current()) {
  CsvFileSource file(kFixture);
  EXPECT_TRUE(file.is_open()) << kFixture;
  // std::ref hands over the local file source itself rather than a copy of it. The second argument
  // is the name that messages carry, which is why expected errors start with "roster.csv:" and not
  // with the fixture's path.
  return import_roster(std::ref(file), "roster.csv", table, options);
}

RosterImport import_text(const std::string& text, RosterImportOptions options = {}) {
  // The read offset lives on the heap so that copies of the reader share one position; a plain
  // captured counter would let a copy start again from the beginning of the text.
  auto pos = std::make_shared<std::size_t>(0);
  return import_roster(
      [text, pos](char* buffer, std::size_t capacity) {
        // Hands out at most capacity bytes per call. Once pos reaches the end of the text n is 0,
        // and returning 0 signals the end of input.
        const std::size_t n = std::min(capacity, text.size() - *pos);
        std::memcpy(buffer, text.data() + *pos, n);
        *pos += n;
        return n;
      },
      "r.csv", clubs::current(), options);
}

// LeftOut values double as indexes into left_out, so the enum and that array have to stay in step.
long left(const RosterImport& import, LeftOut reason) {
  return import.left_out[static_cast<std::size_t>(reason)];
}

TEST(PositionMappingTest, MapsTheFilesPositionsToTheLeagues) {
  struct Case {
    const char* position;
    bool linemen_as_lb;
    int code;
    LeftOut reason;
  };
  const Case cases[] = {
      {"QB", false, 1, LeftOut::not_a_position},    {"RB", false, 2, LeftOut::not_a_position},
      {"FB", false, 2, LeftOut::not_a_position},    {"WR", false, 3, LeftOut::not_a_position},
      {"TE", false, 4, LeftOut::not_a_position},    {"K", false, 5, LeftOut::not_a_position},
      {"LB", false, 7, LeftOut::not_a_position},    {"ILB", false, 7, LeftOut::not_a_position},
      {"OLB", false, 7, LeftOut::not_a_position},   {"MLB", false, 7, LeftOut::not_a_position},
      {"CB", false, 8, LeftOut::not_a_position},    {"S", false, 8, LeftOut::not_a_position},
      {"FS", false, 8, LeftOut::not_a_position},    {"SS", false, 8, LeftOut::not_a_position},
      {"SAF", false, 8, LeftOut::not_a_position},   {"DB", false, 8, LeftOut::not_a_position},
      {"DT", false, 0, LeftOut::defensive_lineman}, {"DE", false, 0, LeftOut::defensive_lineman},
      {"NT", false, 0, LeftOut::defensive_lineman}, {"DL", false, 0, LeftOut::defensive_lineman},
      {"DT", true, 7, LeftOut::defensive_lineman},  {"DL", true, 7, LeftOut::defensive_lineman},
      {"OL", false, 0, LeftOut::not_a_position},    {"T", false, 0, LeftOut::not_a_position},
      {"G", false, 0, LeftOut::not_a_position},     {"C", false, 0, LeftOut::not_a_position},
      {"P", false, 0, LeftOut::not_a_position},     {"LS", false, 0, LeftOut::not_a_position},
      {"", false, 0, LeftOut::not_a_position},      {"qb", false, 1, LeftOut::not_a_position},
  };
  for (const Case& c : cases) {
    const PositionMapping mapping = map_position(c.position, c.linemen_as_lb);
    EXPECT_EQ(mapping.code, c.code) << "input: " << c.position << (c.linemen_as_lb ? " (linemen as LB)" : "");
    // Code 0 means the row yields no league position, and only then does the reason count. In rows
    // with another code the reason is filler: DT with linemen taken as linebackers gives 7, and
    // its defensive_lineman is not compared.
    if (c.code == 0) {
      EXPECT_EQ(mapping.reason, c.reason) << "input: " << c.position;
    }
  }
}

// Club numbers belong to a table, so one code may give two: LV is 19 in the current table and 13
// in the classic one. Older codes share the number of the newer one (OAK with LV, SD with LAC, STL
// with LA), and 0 means the table has no such club.
TEST(ClubCodeTest, CodesFindTheClubsOfEitherTable) {
  struct Case {
    const char* code;
    int current;
    int classic;
  };
  const Case cases[] = {
      {"ARI", 1, 22},  {"LV", 19, 13}, {"OAK", 19, 13}, {"LAC", 17, 24}, {"SD", 17, 24}, {"LA", 18, 14},
      {"STL", 18, 14}, {"JAX", 15, 0}, {"KC", 16, 12},  {"WAS", 32, 28}, {"XYZ", 0, 0},  {"", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(club_of_code(clubs::current(), c.code), c.current) << "input: " << c.code;
    EXPECT_EQ(club_of_code(clubs::classic(), c.code), c.classic) << "input: " << c.code;
  }
  // Numbers count from 1 by place in the table, so the sole entry here is club 1 and 0 stays free
  // for not found.
  EXPECT_EQ(club_of_code({{"KC", "KC"}}, "KC"), 1) << "a table of one's own may name clubs by code";
}

TEST(TransliterationTest, LettersGoToTheCodePageOrToTheirLatinForm) {
  struct Case {
    std::string utf8;
    std::string cp437;
    std::size_t replaced;
  };
  // The D'Andre input is split into two literals because a hex escape takes as many hex digits as
  // follow: the A after \x99 would otherwise be read as part of the escape.
  const Case cases[] = {
      {"Zo\xC3\xAB", "Zo\x89", 0},        // ë is in the code page
      {"M\xC3\xBCller", "M\x81ller", 0},  // ü
      {"Now\xC5\x82k", "Nowlk", 0},       // ł
      {"\xC5\x81ukasz", "Lukasz", 0},     // Ł
      {"Bj\xC3\xB8rn", "Bjorn", 0},       // ø
      {"D\xE2\x80\x99"
       "Andre",
       "D'Andre", 0},                  // right single quote
      {"\xC3\x81lvaro", "Alvaro", 0},  // Á
      {"A\xE2\x98\x83Z", "A?Z", 1},    // a snowman is no letter
      {"plain", "plain", 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> replaced;
    EXPECT_EQ(utf8_to_cp437_transliterated(c.utf8, replaced), c.cp437) << "input: " << c.utf8;
    // Only characters that end up as a question mark are counted. A letter reduced to its Latin
    // form, such as ł to l, counts 0, while the snowman counts 1.
    EXPECT_EQ(replaced.size(), c.replaced) << "input: " << c.utf8;
  }
}

TEST(RosterImportTest, TakesOneSeasonsRosterPlayersOfTheDefaultPositions) {
  RosterImportOptions options;
  options.season = 2024;
  const RosterImport import = import_fixture(options);
  ASSERT_TRUE(import.ok()) << import.error;
  struct Expected {
    std::string name;
    int position;
    int club;
    std::string jersey;
    long line;
  };
  const std::vector<Expected> expected = {
      {"MARSH, Kellan", 1, 1, "101", 2}, {"QUILL, Brody", 1, 16, "1615", 3},
      {"PIKE, Dorian", 2, 3, "", 4},     {"SMITH, JR., Tobias", 3, 15, "1511", 5},
      {"VALE, emmett", 3, 15, "", 7},    {"NOWALK, Zo\x89", 4, 19, "1987", 8},  // first names as published
      {"O'DARE, Ivo", 5, 17, "1705", 9}, {"BRANDT, Fritz", 2, 24, "2444", 16},
  };
  // Fatal on purpose: the loop below indexes both lists by the same i and would read past the end
  // of a shorter one.
  ASSERT_EQ(import.players.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ImportedPlayer& p = import.players[i];
    EXPECT_EQ(p.name, expected[i].name) << i;
    EXPECT_EQ(p.position, expected[i].position) << p.name;
    EXPECT_EQ(p.club, expected[i].club) << p.name;
    EXPECT_EQ(p.jersey, expected[i].jersey) << p.name;
    EXPECT_EQ(p.line, expected[i].line) << p.name;
  }
  // A row is either taken or counted under one reason, so the figures must balance: 2 + 0 + 3 + 1
  // + 2 + 1 + 1 = 10 left out, and with the 8 players taken that makes 18 rows.
  EXPECT_EQ(import.rows, 18);
  EXPECT_EQ(import.seasons, (std::set<int>{2023, 2024}));
  EXPECT_EQ(left(import, LeftOut::other_season), 2);
  EXPECT_EQ(left(import, LeftOut::status), 0);               // RES is a status of the season's rosters
  EXPECT_EQ(left(import, LeftOut::position_not_chosen), 3);  // so the CB on RES is left out by position
  EXPECT_EQ(left(import, LeftOut::defensive_lineman), 1);
  EXPECT_EQ(left(import, LeftOut::not_a_position), 2);
  EXPECT_EQ(left(import, LeftOut::unknown_club), 1);
  EXPECT_EQ(left(import, LeftOut::duplicate), 1);
  EXPECT_EQ(import.left_out_total(), 10);
  const std::string summary = import_summary(import, "roster.csv");
  // The summary is searched for fragments instead of compared whole, so further lines may be added
  // to it, but the wording and line breaks of these fragments are fixed.
  EXPECT_NE(summary.find("roster.csv: 18 rows, 8 players taken, 10 left out:\n"), std::string::npos) << summary;
  EXPECT_NE(summary.find("  2 of another season\n"), std::string::npos) << summary;
  EXPECT_NE(summary.find("roster.csv:7: \"VALE, emmett\" gets no jersey: 1511 is worn by another player"),
            std::string::npos)
      << summary;
  EXPECT_NE(summary.find("roster.csv:15: the same player as line 2 (\"MARSH, Kellan\")"), std::string::npos) << summary;
  EXPECT_NE(summary.find("roster.csv:14: club code \"XYZ\""), std::string::npos) << summary;
}

TEST(RosterImportTest, ChosenPositionsStatusesAndLinemen) {
  RosterImportOptions options;
  options.season = 2024;
  options.positions = {7, 8};
  options.all_statuses = true;
  options.defensive_linemen_as_linebackers = true;
  const RosterImport import = import_fixture(options);
  ASSERT_TRUE(import.ok()) << import.error;
  std::vector<std::string> names;
  for (const ImportedPlayer& p : import.players) names.push_back(p.name + " " + std::to_string(p.position));
  // Four players, the same number as the 3 not chosen by position and the 1 lineman left out under
  // the default options above.
  EXPECT_EQ(names, (std::vector<std::string>{"ROOK, Nate 7", "STERN, Olaf 7", "REYES, Colt 8", "SAFE, Sam 8"}));
}

TEST(RosterImportTest, SeveralSeasonsWithoutASeasonAreRefusedWithTheSeasons) {
  // Empty options set no season. That is an error only because the fixture holds two; the inline
  // texts below hold a single season and import without the option.
  const RosterImport import = import_fixture({});
  EXPECT_EQ(import.error, "roster.csv: the file holds the seasons 2023, 2024; choose one with --season YEAR");
  EXPECT_TRUE(import.players.empty());
}

TEST(RosterImportTest, MissingColumnIsOneClearError) {
  const RosterImport import = import_text("season,team,position,status,first_name,last_name\n2024,KC,QB,ACT,A,B\n");
  EXPECT_EQ(import.error,
            "r.csv:1: the header has no column \"jersey_number\" (a roster file needs season, team, position, status, "
            "jersey_number, first_name and last_name)");
}

TEST(RosterImportTest, ColumnsInAnyOrderAndBadRowsByLine) {
  const RosterImport import = import_text(
      "last_name,x,jersey_number,first_name,status,position,team,season\n"
      "Able,1,7,Al,ACT,QB,KC,2024\n"
      "Baker,2,8\n"
      ",3,9,,ACT,RB,KC,2024\n");
  ASSERT_TRUE(import.ok()) << import.error;
  ASSERT_EQ(import.players.size(), 1u);
  EXPECT_EQ(import.players[0].name, "ABLE, Al");
  EXPECT_EQ(import.players[0].jersey, "1607");
  EXPECT_EQ(left(import, LeftOut::bad_row), 1);
  EXPECT_EQ(left(import, LeftOut::no_name), 1);
  ASSERT_FALSE(import.notes.empty());
  EXPECT_EQ(import.notes[0], "r.csv:3: 3 fields where the header has 8");
}

TEST(RosterImportTest, PlayersAndJerseysTheLeagueHoldsAreRespected) {
  RosterImportOptions options;
  options.season = 2024;
  options.jerseys_taken = {"101"};
  // The key is the stored name in upper case, a bar, and the club's name cut to ten characters,
  // here "Kansas Cit". A key built differently would not match and the player would be taken
  // twice.
  options.players_held = {{"QUILL, BRODY|Kansas Cit", "on line 20 of the description"}};
  const RosterImport import = import_fixture(options);
  ASSERT_TRUE(import.ok()) << import.error;
  EXPECT_EQ(import.players[0].name, "MARSH, Kellan");
  // A jersey already taken costs the player only the number, not the place in the import.
  EXPECT_EQ(import.players[0].jersey, "");
  EXPECT_EQ(import.players[1].name, "PIKE, Dorian");
  EXPECT_EQ(left(import, LeftOut::duplicate), 2);
}

// A season file in the published layout (more columns than the import reads,
// football_name behind first_name), one player a row.
std::string season_file(const std::vector<std::string>& rows) {
  // Rows are appended as given, without quoting, so each must supply 14 fields to match this
  // header.
  std::string text =
      "season,team,position,depth_chart_position,jersey_number,status,full_name,first_name,last_name,birth_date,"
      "gsis_id,years_exp,football_name,esb_id\n";
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

TEST(RosterImportTest, TheDefaultStatusesAreThoseOfASeasonsRosters) {
  // Rows share season and position and differ in name and shirt number, so that status, or the
  // empty club in the last row, is what decides whether a row is taken.
  const std::string file = season_file({
      "2023,KC,QB,QB,1,ACT,A One,A,One,2000-01-01,00-0000101,1,A,X",
      "2023,KC,QB,QB,2,RES,B Two,B,Two,2000-01-01,00-0000102,1,B,X",
      "2023,KC,QB,QB,3,INA,C Three,C,Three,2000-01-01,00-0000103,1,C,X",
      "2023,KC,QB,QB,4,CUT,D Four,D,Four,2000-01-01,00-0000104,1,D,X",
      "2023,KC,QB,QB,5,RET,E Five,E,Five,2000-01-01,00-0000105,1,E,X",
      "2023,KC,QB,QB,6,Active,F Six,F,Six,2000-01-01,00-0000106,1,F,X",
      "2023,KC,QB,QB,7,Injured Reserve,G Seven,G,Seven,2000-01-01,00-0000107,1,G,X",
      "2023,KC,QB,QB,8,DEV,H Eight,H,Eight,2000-01-01,00-0000108,1,H,X",
      "2023,,QB,QB,9,ACT,I Nine,I,Nine,2000-01-01,00-0000109,1,I,X",
  });
  struct Case {
    std::string what;
    bool all = false;
    // No value means the default set, which takes ACT, RES, INA and DEV but neither CUT nor RET.
    // Long forms count as their code: Active is taken with ACT, Injured Reserve with RES.
    std::optional<std::set<std::string>> statuses;
    std::vector<std::string> taken;
    long without_club;  // the ACT row without a club, when ACT is taken
  };
  const std::vector<Case> cases{
      {"default", false, std::nullopt, {"ONE", "TWO", "THREE", "SIX", "SEVEN", "EIGHT"}, 1},
      {"--statuses ACT", false, statuses_of_list("ACT"), {"ONE", "SIX"}, 1},
      {"--statuses RES,cut", false, statuses_of_list("RES,cut"), {"TWO", "FOUR", "SEVEN"}, 0},
      {"--all-statuses", true, std::nullopt, {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT"}, 1},
  };
  for (const Case& c : cases) {
    RosterImportOptions options;
    options.all_statuses = c.all;
    options.statuses = c.statuses;
    const RosterImport import = import_text(file, options);
    std::vector<std::string> taken;
    for (const ImportedPlayer& p : import.players) taken.push_back(p.last_name);
    EXPECT_EQ(taken, c.taken) << "input: " << c.what;
    // Status is judged before club: with RES,cut the clubless ACT row already falls out by status,
    // so no_club stays 0.
    EXPECT_EQ(left(import, LeftOut::no_club), c.without_club) << "input: " << c.what;
  }
  // An empty item spoils the whole list instead of being skipped.
  EXPECT_EQ(statuses_of_list("ACT,,RES"), std::nullopt);
  EXPECT_EQ(status_code(" Physically Unable to Perform "), "PUP");
}

TEST(RosterImportTest, NamesAsPublishedWithinTheLeaguesNameRules) {
  struct Case {
    std::string row;
    std::string name;   // NAME stored; empty: left out
    std::string legal;  // the legal first name kept beside it
    std::string note;   // a note the row gives
  };
  // The stored name takes its first name from football_name, while first_name goes to legal_first:
  // the first row has Rayne there but is stored with Dak. Shirt numbers must be plain digits; 1e9,
  // -1, NaN and +5, which a general number parser could accept, cost the player the jersey but not
  // the place.
  const std::vector<Case> cases{
      {"2023,DAL,QB,QB,4,ACT,Dak Prescott,Rayne,Prescott,1993-07-29,00-0033077,7,Dak,X", "PRESCOTT, Dak", "Rayne", ""},
      {"2023,CIN,WR,WR,1,ACT,Ja'Marr Chase,Ja'Marr,Chase,2000-03-01,00-0036900,2,Ja'Marr,X", "CHASE, Ja'Marr",
       "Ja'Marr", ""},
      {"2023,DAL,WR,WR,88,ACT,CeeDee Lamb,CeeDee,Lamb,1999-04-08,00-0036358,3,CeeDee,X", "LAMB, CeeDee", "CeeDee", ""},
      {"2023,DET,WR,WR,14,ACT,Amon-Ra St. Brown,Amon-Ra,St. Brown,1999-10-24,00-0036963,2,Amon-Ra,X",
       "ST. BROWN, Amon-Ra", "Amon-Ra", ""},
      {"2023,KC,WR,WR,10,ACT,*Star Player,Sam,*Star,2000-01-01,00-0000200,1,Sam,X", "", "",
       "the mark of a deleted record: left out"},
      {"2023,KC,WR,WR,11,ACT,Bad Name,B\x1b[2J,Name,2000-01-01,00-0000201,1,B,X", "", "", "holds a control character"},
      {"2023,KC,WR,WR,1e9,ACT,Exp Jersey,Exp,Jersey,2000-01-01,00-0000202,1,Exp,X", "JERSEY, Exp", "Exp",
       "\"1e9\" is no shirt number"},
      {"2023,KC,WR,WR,-1,ACT,Neg Jersey,Neg,Jersey,2000-01-01,00-0000203,1,Neg,X", "JERSEY, Neg", "Neg",
       "\"-1\" is no shirt number"},
      {"2023,KC,WR,WR,NaN,ACT,Nan Jersey,Nan,Jersey,2000-01-01,00-0000204,1,Nan,X", "JERSEY, Nan", "Nan",
       "\"NaN\" is no shirt number"},
      {"2023,KC,WR,WR,+5,ACT,Plus Jersey,Plus,Jersey,2000-01-01,00-0000205,1,Plus,X", "JERSEY, Plus", "Plus",
       "\"+5\" is no shirt number"},
  };
  for (const Case& c : cases) {
    const RosterImport import = import_text(season_file({c.row}));
    ASSERT_EQ(import.players.size(), c.name.empty() ? 0u : 1u) << "input: " << c.row;
    if (!c.name.empty()) {
      EXPECT_EQ(import.players[0].name, c.name) << "input: " << c.row;
      EXPECT_EQ(import.players[0].legal_first, c.legal) << "input: " << c.row;
      // For a player who is taken, a note in this table always concerns the shirt number, so a
      // note and an empty jersey go together.
      EXPECT_EQ(import.players[0].jersey.empty(), !c.note.empty()) << "input: " << c.row;
    }
    const std::string summary = import_summary(import, "r.csv");
    if (!c.note.empty()) {
      EXPECT_NE(summary.find(c.note), std::string::npos) << "input: " << c.row << "\n" << summary;
    }
    // Checked for every row, though it matters for the one with an escape character in its first
    // name: the summary may report it but must not repeat the raw byte, which a terminal would act
    // on.
    EXPECT_EQ(summary.find('\x1b'), std::string::npos) << "input: " << c.row;
  }
}

TEST(PositionListTest, TakesTheLeaguesCodesOnly) {
  std::string bad;
  // Items are trimmed and matched without regard to case. One unknown item makes the whole list
  // fail and is handed back through bad, so a message can name it; an empty list fails as well.
  EXPECT_EQ(positions_of_list("QB,rb, WR,TE,K,LB,DB", bad), (std::set<int>{1, 2, 3, 4, 5, 7, 8}));
  EXPECT_EQ(positions_of_list("QB,ST", bad), std::nullopt);
  EXPECT_EQ(bad, "ST");
  EXPECT_EQ(positions_of_list("", bad), std::nullopt);
}

}  // namespace
}  // namespace league
