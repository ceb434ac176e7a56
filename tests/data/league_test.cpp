/*
 * Checks the tables a League holds in memory, the forms of player names, and the items of
 * SYSTEMP.DAT. Items in that file are found by byte position, so the tests pin exact widths, blank
 * padding and CR LF ends; one item of the wrong width would shift those after it. The tests that
 * read items first need a FixtureLeague and SYSTEMP.DAT opened under the block's SYSFILE number.
 */
#include "data/league.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "data/fatal.h"
#include "data/handover.h"
#include "data/records.h"
#include "data/text.h"
#include "tests/support/fixture_league.h"

namespace league {
namespace {

// Splits at CR LF and drops the line ends. Text after the last CR LF is not returned but fails the
// check at the end, where start must have reached the end of the text; an empty text gives no
// lines.
std::vector<std::string> crlf_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
  return lines;
}

TEST(FranchiseTableTest, SkipsUnusedSlotsAndNumbersInFileOrder) {
  std::string table;
  const std::vector<std::string> slots = {"ALPHA", "BRAVO", "", "   ", "ECHO  TEAM"};
  // Each of the 16 slots takes 20 characters and CR LF, 22 bytes, which makes the 352 bytes used
  // again below. ECHO  TEAM sits in slot 5 but becomes number 3, because the two blank slots get
  // no number.
  for (std::size_t i = 0; i < 16; ++i) table += LJUST(i < slots.size() ? slots[i] : "", 20) + "\r\n";
  League league;
  league.set_franchises(table);
  EXPECT_EQ(league.NFRAN, 3);
  EXPECT_EQ(league.FRANNAME[3], "ECHO  TEAM");
  EXPECT_EQ(league.FRANMENU, "ALPHA!BRAVO!ECHO  TEAM");
  // All blanks without one CR LF: slots are taken by position, not by searching for line ends.
  league.set_franchises(std::string(352, ' '));
  EXPECT_EQ(league.NFRAN, 0);
  EXPECT_EQ(league.FRANMENU, "");
  EXPECT_EQ(league.FRANNAME[1], "") << "names of an earlier read do not survive";
}

TEST(PositionTableTest, HoldsCodesAbbreviationsAndMenu) {
  const League league;
  EXPECT_EQ(league.pos_field(5), "5K ");
  EXPECT_EQ(league.pos_field(1), "1QB");
  EXPECT_EQ(league.POSNAME[3], "PASS RECEIVER");
  EXPECT_EQ(league.POSMENU.substr(0, 35), "QB  QUARTERBACKS!RB  RUNNING BACKS!");
  // Eight separators for nine positions, so no separator follows the last entry.
  EXPECT_EQ(std::count(league.POSMENU.begin(), league.POSMENU.end(), '!'), 8);
  EXPECT_EQ(league.POSMENU.substr(league.POSMENU.size() - 19), "DT  DEFENSIVE TEAMS");
}

TEST(ClubTableTest, UpdateUsesItsShorterScreenNames) {
  const League roster(ClubNames::roster);
  const League update(ClubNames::update);
  EXPECT_EQ(roster.NFLTEAM[1], "Atlanta");
  EXPECT_EQ(roster.NFLTEAM[28], "Washington");
  ASSERT_EQ(roster.NCLUBS, 28);
  ASSERT_EQ(update.NCLUBS, 28);
  for (int club = 1; club <= roster.NCLUBS; ++club) {
    EXPECT_LE(roster.NFLTEAM[static_cast<std::size_t>(club)].size(), 10u) << club;
    // These three clubs alone may differ between the tables; a changed spelling of any other club
    // in one table fails here.
    const bool differs = club == 12 || club == 17 || club == 25;
    EXPECT_EQ(roster.NFLTEAM[static_cast<std::size_t>(club)] != update.NFLTEAM[static_cast<std::size_t>(club)], differs)
        << club;
  }
  // Cut at the ten characters a club name may have.
  EXPECT_EQ(roster.NFLTEAM[12], "Kansas Cit");
  EXPECT_EQ(update.NFLTEAM[12], "Kansas C.");
  EXPECT_EQ(update.NFLTEAM[17], "New Eng.");
  EXPECT_EQ(update.NFLTEAM[25], "San Fran");
}

TEST(LimitsTest, SplitsDraftAndStartLimits) {
  League league;
  // Nine draft limits come first, then nine start limits. The last value has two digits, so the
  // text must be split at blanks and not by fixed columns.
  league.set_limits("3 4 4 2 2 2 2 2 1 1 2 2 1 1 1 1 1 10");
  EXPECT_EQ(league.DRAFTLIMIT[1], "3");
  EXPECT_EQ(league.DRAFTLIMIT[9], "1");
  EXPECT_EQ(league.STARTLIMIT[2], "2");
  EXPECT_EQ(league.STARTLIMIT[9], "10");
  league.set_limits("5");
  EXPECT_EQ(league.DRAFTLIMIT[1], "5");
  EXPECT_EQ(league.STARTLIMIT[9], "") << "a short text leaves the rest empty";
}

TEST(PlayerNameTest, ComposesLastSeparatorBlankFirst) {
  struct Case {
    const char* last;
    const char* first;
    const char* name;
  };
  // A name holds 20 characters at most. "WASHINGTON-HARRIS" takes 17 and the separator with its
  // blank 2, which leaves room for one letter of the first name. Without a first name no separator
  // is added.
  const std::vector<Case> cases = {
      {"SMITH", "JOHN", "SMITH, JOHN"},
      {"SMITH", "", "SMITH"},
      {"WASHINGTON-HARRIS", "CHRISTOPHER", "WASHINGTON-HARRIS, C"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "", "ABCDEFGHIJKLMNOPQRST"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(compose_player_name(c.last, c.first, ","), c.name) << c.last << " / " << c.first;
  }
}

TEST(PlayerNameTest, CaseRulesAndSearchForm) {
  struct Case {
    const char* typed;
    const char* upper;
    const char* capitalised;
    const char* search;
  };
  // Capitalising lowers everything after the first letter, first names included, so "Ja'Marr"
  // becomes "ja'marr". The search form is upper case with one blank after the separator, so
  // "smith,JO" and "smith, jo" find the same player.
  const std::vector<Case> cases = {
      {"smith", "SMITH", "Smith", "SMITH"},
      {"m\x81ller", "M\x9aLLER", "M\x81ller", "M\x9aLLER"},  // u diaeresis has a partner
      {"smith, jo", "SMITH, JO", "Smith, jo", "SMITH, JO"},
      {"smith,JO", "SMITH,JO", "Smith,jo", "SMITH, JO"},
      {"chase, Ja'Marr", "CHASE, JA'MARR", "Chase, ja'marr", "CHASE, JA'MARR"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(upper_name(c.typed), c.upper) << c.typed;
    EXPECT_EQ(capitalised_name(c.typed), c.capitalised) << c.typed;
    EXPECT_EQ(name_search_key(c.typed, ","), c.search) << c.typed;
  }
}

TEST(NewSystempTest, WritesEveryItemAtItsStandardPosition) {
  FixtureLeague lg;
  lg.setup.week = 12;
  // The index counts from 0, so this is the sixth slot. It is read back as franchise 5 because one
  // slot before it is unused.
  lg.setup.franchises[5] = "SIXTH SLOT";
  lg.write_systemp();
  const std::string file = lg.bytes(systemp::FILENAME);
  ASSERT_EQ(file.size(), static_cast<std::size_t>(systemp::FILE_BYTES));

  Files files(lg.block);
  files.open(systemp::FILENAME, lg.block.SYSFILE);
  League league;
  league.read_franchises(files, lg.block);
  EXPECT_EQ(league.NFRAN, 5);
  EXPECT_EQ(league.FRANNAME[5], "SIXTH SLOT");
  // Each of the 18 limits fills two columns, hence the blank at the end.
  EXPECT_EQ(read_limits(files, lg.block), "3 4 4 2 2 2 2 2 1 1 2 2 1 1 1 1 1 1 ");
  EXPECT_EQ(read_rule_flag(files, lg.block), "2");
  EXPECT_EQ(read_week(files, lg.block), "12");
  for (const long head : {systemp::FRANFREEPOS, systemp::PLAYERFREEPOS, systemp::PLAYFREEPOS}) {
    EXPECT_EQ(file.substr(static_cast<std::size_t>(head), 6), "    \r\n") << head;
  }
  // The week is padded to two characters; a bare "3" written over "12" would leave "32".
  write_week(files, lg.block, "3");
  EXPECT_EQ(read_week(files, lg.block), "3 ");

  const std::vector<std::string> lines = crlf_lines(file.substr(0, systemp::SCOREPOS));
  // One line for the league name, 16 for the franchise slots and 6 more stand before the scoring
  // table. Index 16 is therefore the last slot.
  ASSERT_EQ(lines.size(), 23u);
  EXPECT_EQ(lines[0], LJUST("TEST LEAGUE", 30));
  EXPECT_EQ(lines[1], LJUST("BLUE DEVILS", 20));
  EXPECT_EQ(lines[16], std::string(20, ' '));
}

TEST(ScoringTableTest, LinesAddUpToTheItem) {
  const std::string text = format_scoring_table(default_scoring_values());
  ASSERT_EQ(text.size(), static_cast<std::size_t>(systemp::SCORE_BYTES));
  const std::vector<std::string> lines = crlf_lines(text);
  std::size_t line = 0;
  // Groups count from 1. Each has its range lines, three columns of three characters, and then one
  // line with three characters for each single value.
  for (int g = 1; g <= 5; ++g) {
    for (int r = 0; r < kScoreRangeLines[static_cast<std::size_t>(g)]; ++r) {
      EXPECT_EQ(lines.at(line++).size(), 9u) << "group " << g << " range line " << r + 1;
    }
    EXPECT_EQ(lines.at(line++).size(), 3u * static_cast<std::size_t>(kScoreSingleValues[static_cast<std::size_t>(g)]))
        << "group " << g;
  }
  EXPECT_EQ(lines[0], "0  9  6  ") << "quarterback runs start the table";
  EXPECT_EQ(lines[6], "0  9  4  ") << "quarterback passes start at line 7";
  EXPECT_EQ(lines[18], "2  ") << "the quarterbacks' single value";
  // The quarterbacks' lines end at index 18, 19 lines in all; the fourth group starts after three
  // such blocks, at index 57.
  EXPECT_EQ(lines[3 * 19], "0  39 3  ") << "kickers' field goals";
  EXPECT_EQ(lines.back(), "6  2  ") << "defence: any other touchdown, safety";
}

TEST(ScoringTableTest, GroupsMayLeaveLinesBlankButNotOverflow) {
  ScoringTableValues table;
  table.group[4].ranges = {{0, 39, 3}};
  const std::vector<std::string> lines = crlf_lines(format_scoring_table(table));
  EXPECT_EQ(lines[57], "0  39 3  ");
  EXPECT_EQ(lines[58], std::string(9, ' '));
  EXPECT_EQ(lines.back(), std::string(6, ' '));
  // The fifth group's line has room for two values, 6 characters. A third would make the table
  // longer than its item, so formatting must refuse it.
  table.group[5].singles = {1, 2, 3};
  EXPECT_THROW(format_scoring_table(table), FatalError);
}

TEST(SystempItemTest, ShortFileEndsTheProgramNamingFileAndItem) {
  FixtureLeague lg;
  Files files(lg.block);
  files.open(systemp::FILENAME, lg.block.SYSFILE);
  // Cut after the file is open, 100 bytes into the scoring table, so the open succeeds and the
  // read of that item is what runs short.
  ASSERT_EQ(::truncate(lg.path(systemp::FILENAME).c_str(), systemp::SCOREPOS + 100), 0);
  try {
    read_scoring_table(files, lg.block);
    FAIL() << "no fatal error";
  } catch (const FatalError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("SYSTEMP.DAT"), std::string::npos) << message;
    EXPECT_NE(message.find("scoring table"), std::string::npos) << message;
  }
  EXPECT_EQ(read_week(files, lg.block), "1 ") << "items before the cut are still read";
}

}  // namespace
}  // namespace league
