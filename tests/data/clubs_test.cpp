/*
 * Checks the tables of clubs, the file that can replace them in a league, and the numbering built
 * on them. A club's number is its place in the table counted from 1, and both the lookup by name
 * and the jersey number rest on it. Tables are written to text and parsed back, then handed to
 * League objects, which show either the name or the short form according to the program they
 * serve. A league whose file is missing or holds no club falls back to the classic table.
 */
#include "data/clubs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "data/league.h"
#include "data/records.h"
#include "data/text.h"
#include "tests/support/fixture_league.h"

namespace league {
namespace {

std::vector<std::string> names_of(const ClubTable& table) {
  std::vector<std::string> names;
  for (const Club& club : table) names.push_back(club.name);
  return names;
}

// The shirt is padded to two digits and the club is not: club 16 with shirt 7 gives "1607", club 8
// with shirt 26 gives "826". Clubs run from 1 to 99 and shirts from 0 to 99; anything outside
// gives no jersey.
TEST(LeagueJerseyTest, ClubNumberThenTwoDigitShirt) {
  struct Case {
    int club, shirt;
    std::optional<std::string> jersey;
  };
  const std::vector<Case> cases = {
      {16, 7, "1607"}, {8, 26, "826"}, {1, 0, "100"}, {99, 99, "9999"}, {12, 10, "1210"},
      {0, 7, {}},      {100, 7, {}},   {-1, 7, {}},   {12, -1, {}},     {12, 100, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(league_jersey(c.club, c.shirt), c.jersey) << "club " << c.club << ", shirt " << c.shirt;
  }
}

TEST(ClubTablesTest, CurrentHoldsTodaysClubsInOrderWithUpdatesShortForms) {
  const ClubTable& current = clubs::current();
  ASSERT_EQ(current.size(), 32u);
  EXPECT_EQ(names_of(current),
            (std::vector<std::string>{"Arizona",    "Atlanta",    "Baltimore",  "Buffalo",    "Carolina",   "Chicago",
                                      "Cincinnati", "Cleveland",  "Dallas",     "Denver",     "Detroit",    "Green Bay",
                                      "Houston",    "Indianapol", "Jacksonvil", "Kansas Cit", "LA Charger", "LA Rams",
                                      "Las Vegas",  "Miami",      "Minnesota",  "New Englan", "New Orlean", "NY Giants",
                                      "NY Jets",    "Philadelph", "Pittsburgh", "San Franci", "Seattle",    "Tampa Bay",
                                      "Tennessee",  "Washington"}));
  for (const Club& club : current) {
    const bool differs = club.name == "Kansas Cit" || club.name == "New Englan" || club.name == "San Franci";
    EXPECT_EQ(club.short_name != club.name, differs) << club.name;
  }
  // The vector counts from 0, so place 15 is club 16.
  EXPECT_EQ(current[15].short_name, "Kansas C.");
  EXPECT_EQ(current[21].short_name, "New Eng.");
  EXPECT_EQ(current[27].short_name, "San Fran");
}

TEST(ClubTablesTest, ClassicIsTheLeagueTablesOfOldInBothForms) {
  const League roster(ClubNames::roster);
  const League update(ClubNames::update);
  ASSERT_EQ(clubs::classic().size(), 28u);
  // NFLTEAM counts from 1 and the table from 0, hence the i + 1.
  for (std::size_t i = 0; i < 28; ++i) {
    EXPECT_EQ(clubs::classic()[i].name, roster.NFLTEAM[i + 1]) << i;
    EXPECT_EQ(clubs::classic()[i].short_name, update.NFLTEAM[i + 1]) << i;
  }
}

// "Jacksonville" is cut to ten characters and compared without regard to case. A shorter start
// such as "Jacksonvi" is no match, and 0 means not found.
TEST(ClubTablesTest, FullNamesAreFoundByTheirFirstTenCharacters) {
  struct Case {
    const char* name;
    int expected;
  };
  const Case cases[] = {
      {"Jacksonville", 15}, {"jacksonvil", 15}, {"Kansas City", 16}, {"LA Chargers", 17}, {"LA Rams", 18},
      {"Las Vegas", 19},    {"Arizona", 1},     {"Washington", 32},  {"Phoenix", 0},      {"", 0},
      {"Jacksonvi", 0},     {"NY Giant", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(clubs::number_of(clubs::current(), c.name), c.expected) << "input: " << c.name;
  EXPECT_EQ(clubs::number_of(clubs::classic(), "Phoenix"), 22);
  EXPECT_EQ(clubs::number_of(clubs::classic(), "Jacksonville"), 0);
}

TEST(ClubFileTest, WritesFixedLinesAndReadsThemBack) {
  const std::string text = clubs::file_text(clubs::current());
  // A line is the name and the short form, padded to 10 characters each, and CR LF, so club n
  // starts at (n - 1) times LINE_BYTES.
  ASSERT_EQ(text.size(), 32 * clubs::LINE_BYTES);
  EXPECT_EQ(text.substr(15 * clubs::LINE_BYTES, clubs::LINE_BYTES), "Kansas CitKansas C. \r\n");
  EXPECT_EQ(text.substr(0, clubs::LINE_BYTES), "Arizona   Arizona   \r\n");
  const clubs::Reading back = clubs::parse(text);
  EXPECT_TRUE(back.problems.empty());
  EXPECT_EQ(back.table, clubs::current());
}

TEST(ClubFileTest, ReportsAndLeavesOutLinesThatAreNoClub) {
  const clubs::Reading reading = clubs::parse(
      "Gotham    Gotham\r\n"
      "\r\n"
      "Metropolis\n"
      "gotham    Other\r\n"
      "Star City Star City extra\r\n");
  EXPECT_EQ(names_of(reading.table), (std::vector<std::string>{"Gotham", "Metropolis", "Star City"}));
  EXPECT_EQ(reading.table[1].short_name, "Metropolis") << "a missing short form is the club itself";
  ASSERT_EQ(reading.problems.size(), 3u);
  EXPECT_EQ(reading.problems[0].first, 2);
  EXPECT_EQ(reading.problems[1].first, 4);
  EXPECT_NE(reading.problems[1].second.find("earlier line"), std::string::npos);
  EXPECT_EQ(reading.problems[2].first, 5);
}

TEST(ClubFileTest, HoldsAtMostTheClubsAJerseyCanNumber) {
  std::string text;
  // Two lines more than the table can take: both are reported, the first at line kMaxClubs + 1,
  // and the clubs before them stay.
  for (int i = 1; i <= kMaxClubs + 2; ++i) text += LJUST("Club " + std::to_string(i), 20) + "\r\n";
  const clubs::Reading reading = clubs::parse(text);
  EXPECT_EQ(reading.table.size(), static_cast<std::size_t>(kMaxClubs));
  ASSERT_EQ(reading.problems.size(), 2u);
  EXPECT_EQ(reading.problems[0].first, kMaxClubs + 1);
}

TEST(ClubFileTest, LeagueWithoutTheFileKeepsTheClassicTable) {
  FixtureLeague lg;
  Files files(lg.block);
  EXPECT_EQ(clubs::read_table(files), clubs::classic());
  // The temporary stream is closed at the end of the statement, so the text is on disk before
  // read_table looks for it.
  std::ofstream(lg.path(clubs::FILENAME), std::ios::binary) << "\r\n";
  EXPECT_EQ(clubs::read_table(files), clubs::classic()) << "a file without a club";
}

TEST(ClubFileTest, LeagueTablesTakeTheFileInEachProgramsForm) {
  FixtureLeague lg;
  std::ofstream(lg.path(clubs::FILENAME), std::ios::binary) << clubs::file_text(clubs::current());
  Files files(lg.block);
  League roster(ClubNames::roster);
  League update(ClubNames::update);
  roster.set_clubs(clubs::read_table(files));
  update.set_clubs(clubs::read_table(files));
  EXPECT_EQ(roster.NCLUBS, 32);
  EXPECT_EQ(roster.NFLTEAM[16], "Kansas Cit");
  EXPECT_EQ(update.NFLTEAM[16], "Kansas C.");
  // The place after the last of the 32 clubs must be empty.
  EXPECT_EQ(roster.NFLTEAM[33], "");
  EXPECT_EQ(roster.club_number("Jacksonville"), 15);
  EXPECT_EQ(update.club_number("Kansas Cit"), 16) << "the lookup goes by the TEAM form in update too";
}

}  // namespace
}  // namespace league
