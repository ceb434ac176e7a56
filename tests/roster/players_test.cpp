// The player entry form on the draft-night screen: add, edit, edit a drafted
// player and delete, with every refusal; the files are compared byte for byte.

#include <gtest/gtest.h>

#include <fstream>

#include "data/league.h"
#include "tests/support/fixture_league.h"
#include "tests/support/roster_consistency.h"
#include "tests/support/roster_harness.h"

namespace league {
namespace {

// SMITH is drafted by franchise 1; JONES and NOSEP (stored without a name
// separator) are available and listed in that order (by position).
const PlayerRecord kSmith{.NAME = "SMITH, John", .POS = "1QB", .STATUS = "N", .TEAM = "Chicago", .JERSEY = "123"};
// JONES is the second record of the file and the first in the available list, so keys that do not
// move the cursor act on him.
const PlayerRecord kJones{.NAME = "JONES, Jim", .POS = "2RB", .TEAM = "Dallas", .JERSEY = "45"};
// Without a separator the whole name counts as the last name, which leaves the first name empty
// and the form incomplete until one is typed.
const PlayerRecord kNosep{.NAME = "NOSEP", .POS = "3WR", .TEAM = "Denver", .JERSEY = "7"};
// The fields are copied from kSmith so that the two files agree on him. This relies on kSmith
// being defined earlier in this file, as such constants are initialised in order of definition.
const FranRecord kSmithDrafted{
    .NAME = kSmith.NAME, .POS = kSmith.POS, .TEAM = kSmith.TEAM, .JERSEY = kSmith.JERSEY, .FRANCHISE = "BLUE DEVILS"};

// The record is taken by value, so the shared constant keeps its own jersey.
PlayerRecord with(PlayerRecord p, const std::string& jersey) {
  p.JERSEY = jersey;
  return p;
}

// The order of the records is their order in the file; an added player is expected after them, at
// the end.
std::string players(const std::vector<PlayerRecord>& records) {
  std::string bytes;
  for (const PlayerRecord& p : records) bytes += player_bytes(p);
  return bytes;
}

// Draft by round (franchise 2 on the clock) and out again.
std::string by_round(const std::string& keys) {
  return "{ENTER}" + keys + "{ESC}{ESC}";
}
// Draft by franchise for franchise 1, into its window, and out again.
std::string in_franchise_window(const std::string& keys) {
  return "{DOWN}{ENTER}{ENTER}{RIGHT}" + keys + "{ESC}{ESC}{ESC}";
}

struct FormCase {
  const char* what;
  std::string keys;
  std::string player_file;            // expected PLAYER.DAT
  std::string fran_file;              // expected FRAN.DAT
  std::vector<std::string> messages;  // texts that must have been shown
  // Blank unless a record was deleted. The delete case expects "2   ", because JONES is record 2
  // and the item is read as four characters.
  std::string player_head = "    ";   // expected PLAYER.DAT chain head
};

class PlayerFormTest : public ::testing::Test {
 protected:
  // The order of these calls fixes the record numbers: SMITH 1, JONES 2, NOSEP 3.
  void SetUp() override {
    lg.add_player(kSmith);
    lg.add_player(kJones);
    lg.add_player(kNosep);
    lg.add_fran(kSmithDrafted);
  }
  FixtureLeague lg;
};

// Built from the same constants as the fixture's records, so a refused operation is checked
// against exactly what SetUp() put in.
const std::string kUnchangedPlayers = players({kSmith, kJones, kNosep});
const std::string kUnchangedFran = fran_bytes(kSmithDrafted);

// Each case holds the complete expected contents of both files, so a write to the wrong record
// fails as surely as a missing one. Refusals are checked twice, by the message and by the files.
// After a refusal the form stays open, and the keys go on either to correct the entry or to leave
// with {ESC}{ENTER}.
const std::vector<FormCase>& form_cases() {
  // Some expectations are easy to misread. Accented letters are typed as two bytes but stored as
  // one: \xC3\xBC in the last name becomes \x9A, \xC3\x89 in the first name \x82. Jersey 123 is
  // refused although SMITH plays for Chicago and the new player for Atlanta, while 12, only the
  // beginning of 123, is accepted. The deletion question starts on NO: {ENTER} and {ESC} both keep
  // the player, and only {UP}{ENTER} deletes him.
  static const std::vector<FormCase> cases = {
      {"add: names cased, position and club chosen",
       by_round("{INS}brown{ENTER}BOB{ENTER}{DOWN}{ENTER}{ENTER}12{ENTER}{END}"),
       kUnchangedPlayers + player_bytes({.NAME = "BROWN, Bob", .POS = "2RB", .TEAM = "Atlanta", .JERSEY = "12"}),
       kUnchangedFran,
       {}},
      {"add: accented letters change case too",
       by_round("{INS}m\xC3\xBCller{ENTER}JOS\xC3\x89{ENTER}{ENTER}{DOWN}{ENTER}8{ENTER}{END}"),
       kUnchangedPlayers + player_bytes({.NAME = "M\x9ALLER, Jos\x82", .POS = "1QB", .TEAM = "Buffalo", .JERSEY = "8"}),
       kUnchangedFran,
       {}},
      {"add: incomplete, position menu left with ESC",
       by_round("{INS}brown{ENTER}{ENTER}{ESC}{ESC}{ENTER}{END}{ESC}{ENTER}"),
       kUnchangedPlayers,
       kUnchangedFran,
       {"PLAYER INFORMATION NOT COMPLETE", "POSITION NOT FILLED IN", "ESCAPE WITHOUT SAVING THE NEW PLAYER"}},
      {"add: a last name beginning with the deletion mark is refused",
       by_round("{INS}*star{ENTER}brown{ENTER}BOB{ENTER}{DOWN}{ENTER}{ENTER}12{ENTER}{END}"),
       kUnchangedPlayers + player_bytes({.NAME = "BROWN, Bob", .POS = "2RB", .TEAM = "Atlanta", .JERSEY = "12"}),
       kUnchangedFran,
       {"LAST NAME MAY NOT BEGIN WITH *"}},
      {"add: a drafted player's name and position",
       by_round("{INS}smith{ENTER}john{ENTER}{ENTER}{ENTER}99{ENTER}{END}{ESC}{ENTER}"),
       kUnchangedPlayers,
       kUnchangedFran,
       {"DUPLICATE PLAYER NAMES NOT ALLOWED"}},
      {"add: the same name at another position",
       by_round("{INS}smith{ENTER}john{ENTER}{DOWN}{ENTER}{ENTER}99{ENTER}{END}"),
       kUnchangedPlayers + player_bytes({.NAME = "SMITH, John", .POS = "2RB", .TEAM = "Atlanta", .JERSEY = "99"}),
       kUnchangedFran,
       {}},
      {"add: a drafted player's jersey is refused, the beginning of it is not",
       by_round("{INS}brown{ENTER}bob{ENTER}{ENTER}{ENTER}123{ENTER}12{ENTER}{END}"),
       kUnchangedPlayers + player_bytes({.NAME = "BROWN, Bob", .POS = "1QB", .TEAM = "Atlanta", .JERSEY = "12"}),
       kUnchangedFran,
       {"DUPLICATE JERSEY NUMBERS NOT ALLOWED"}},
      {"edit: his own jersey is accepted, F8 empties a field",
       by_round("{F5}{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}{DOWN}{DOWN}{DOWN}{DOWN}{F8}77{ENTER}{END}"),
       players({kSmith, with(kJones, "77"), kNosep}),
       kUnchangedFran,
       {}},
      {"edit: typing into the position field changes nothing",
       by_round("{F5}{DOWN}{DOWN}5{ENTER}{END}"),
       kUnchangedPlayers,
       kUnchangedFran,
       {}},
      {"edit: a name without separator needs a first name",
       by_round("{DOWN}{F5}{END}{DOWN}al{ENTER}{END}"),
       players({kSmith, kJones, {.NAME = "NOSEP, Al", .POS = "3WR", .TEAM = "Denver", .JERSEY = "7"}}),
       kUnchangedFran,
       {"PLAYER INFORMATION NOT COMPLETE"}},
      {"edit: ESC without a change closes at once", by_round("{F5}{ESC}"), kUnchangedPlayers, kUnchangedFran, {}},
      {"delete: NO keeps him, YES deletes",
       by_round("{DEL}{ENTER}{DEL}{ESC}{DEL}{UP}{ENTER}"),
       player_bytes(kSmith) + deleted_bytes(player_bytes(kJones), 0) + player_bytes(kNosep),
       kUnchangedFran,
       {"DELETE THIS PLAYER"},
       "2   "},
      {"edit drafted: both records change",
       in_franchise_window("{F5}{UP}{DOWN}{DOWN}{DOWN}{DOWN}{F8}321{ENTER}{END}"),
       players({with(kSmith, "321"), kJones, kNosep}),
       fran_bytes(
           {.NAME = kSmith.NAME, .POS = kSmith.POS, .TEAM = kSmith.TEAM, .JERSEY = "321", .FRANCHISE = "BLUE DEVILS"}),
       {}},
      {"edit drafted: position code 0 is refused",
       in_franchise_window("{F5}{DOWN}{DOWN}{F8}{ESC}{END}{ESC}{ENTER}"),
       kUnchangedPlayers,
       kUnchangedFran,
       {"POSITION NOT FILLED IN"}},
  };
  return cases;
}

// All cases share one league, so the three files are saved once and written back before each run;
// otherwise an added or deleted player would carry over into the next case.
TEST_F(PlayerFormTest, EachOperationWritesOrRefusesAsItShould) {
  // The variable may share its name with the namespace: before :: only namespaces, types and
  // templates are looked up, so systemp::FILENAME still works below. This file has to be restored
  // too, as it holds the chain head that a deletion changes.
  const std::string systemp = lg.bytes(systemp::FILENAME);
  const std::string fran_start = lg.bytes(fran::FILENAME);
  const std::string player_start = lg.bytes(player::FILENAME);
  for (const FormCase& c : form_cases()) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.keys);
    // Each stream is a temporary that closes at the end of its statement, so the bytes are on file
    // before the run opens it. Binary mode keeps line ends from being translated, which the byte
    // comparison depends on.
    std::ofstream(lg.path(systemp::FILENAME), std::ios::binary) << systemp;
    std::ofstream(lg.path(fran::FILENAME), std::ios::binary) << fran_start;
    std::ofstream(lg.path(player::FILENAME), std::ios::binary) << player_start;
    RosterRun run(lg, "1");
    run.keys(c.keys).go();
    EXPECT_EQ(lg.bytes(player::FILENAME), c.player_file);
    EXPECT_EQ(lg.bytes(fran::FILENAME), c.fran_file);
    // The head of the chain of deleted records lies outside PLAYER.DAT, at the position given by
    // the block, so comparing the player file alone would miss a wrong one.
    EXPECT_EQ(lg.systemp_item(lg.block.PLAYERFREEPOS, 4), c.player_head);
    for (const std::string& message : c.messages) EXPECT_TRUE(run.shown(message)) << message;
    // Run after refusals as well, to check that the files still agree with each other.
    const RosterConsistency report = check_roster_files(lg);
    EXPECT_TRUE(report.ok()) << report.text();
  }
}

// A league with its own club table: the form's club list is that table.
TEST_F(PlayerFormTest, ClubListIsTheLeaguesClubTable) {
  // The table must be in place before the run starts. With it the list begins with Arizona, and
  // two {DOWN} reach Baltimore; in the cases above, without this file, the first entry is Atlanta.
  std::ofstream(lg.path(clubs::FILENAME), std::ios::binary) << clubs::file_text(clubs::current());
  RosterRun run(lg, "1");
  run.keys(by_round("{INS}brown{ENTER}BOB{ENTER}{DOWN}{ENTER}{DOWN}{DOWN}{ENTER}12{ENTER}{END}")).go();
  EXPECT_EQ(
      lg.bytes(player::FILENAME),
      kUnchangedPlayers + player_bytes({.NAME = "BROWN, Bob", .POS = "2RB", .TEAM = "Baltimore", .JERSEY = "12"}));
  EXPECT_TRUE(run.shown("Arizona")) << "the list begins with the table's first club";
}

TEST(PlayerNameTest, SplitsAndCasesNames) {
  struct Case {
    std::string name, last, first;
  };
  // The blank after the separator is optional and does not become part of the first name, while a
  // blank inside the last name stays. With no separator, or an empty name, the first name is
  // empty.
  for (const Case& c : std::vector<Case>{{"SMITH, John", "SMITH", "John"},
                                         {"SMITH,John", "SMITH", "John"},
                                         {"NOSEP", "NOSEP", ""},
                                         {"VAN DYKE, Dick", "VAN DYKE", "Dick"},
                                         {"", "", ""}}) {
    const SplitName split = split_player_name(c.name, ",");
    EXPECT_EQ(split.last, c.last) << c.name;
    EXPECT_EQ(split.first, c.first) << c.name;
  }
  struct Casing {
    std::string typed, upper, capitalised;
  };
  // Capitalising raises the first character only and lowers the rest, so the letter after an
  // apostrophe stays small. Byte \x85 comes back unchanged from both functions. Its literals are
  // split because a hex escape takes in every hex digit that follows, and "a" is one.
  for (const Casing& c : std::vector<Casing>{{"mcdonald", "MCDONALD", "Mcdonald"},
                                             {"jOSE", "JOSE", "Jose"},
                                             {"\x87\x82\xA4", "\x80\x90\xA5", "\x80\x82\xA4"},
                                             {"\x8E\x99x", "\x8E\x99X", "\x8E\x94x"},
                                             {"o'neil-2", "O'NEIL-2", "O'neil-2"},
                                             {"\x85"
                                              "a",
                                              "\x85"
                                              "A",
                                              "\x85"
                                              "a"}}) {
    EXPECT_EQ(upper_name(c.typed), c.upper) << c.typed;
    EXPECT_EQ(capitalised_name(c.typed), c.capitalised) << c.typed;
  }
}

}  // namespace
}  // namespace league

namespace league {
namespace {

// A first name kept in its published case (the roster import) keeps it through an
// edit that leaves it as it is; a first name typed anew takes the form's rule.
TEST_F(PlayerFormTest, AnUnchangedFirstNameKeepsItsPublishedCase) {
  // His inner capital M is what the form's own rule would lose: capitalised anew, the first name
  // would come out as "Ja'marr".
  const PlayerRecord chase{.NAME = "CHASE, Ja'Marr", .POS = "3WR", .TEAM = "Chicago", .JERSEY = "1"};
  struct Case {
    const char* keys;  // on CHASE, second in the list by position
    std::string name;
  };
  // The first two edits pass through the first name without changing it, so the capital M
  // survives. {F8} empties the field in the other two, and what is then typed is cased afresh:
  // "ja'marr" gives "Ja'marr" and "JaMarr" gives "Jamarr".
  const std::vector<Case> cases = {
      {"{DOWN}{F5}{DOWN}{ENTER}{END}", "CHASE, Ja'Marr"},
      {"{DOWN}{F5}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{END}", "CHASE, Ja'Marr"},
      {"{DOWN}{F5}{DOWN}{F8}ja'marr{ENTER}{END}", "CHASE, Ja'marr"},
      {"{DOWN}{F5}{DOWN}{F8}JaMarr{ENTER}{END}", "CHASE, Jamarr"},
  };
  const std::string systemp = lg.bytes(systemp::FILENAME);
  const std::string fran_start = lg.bytes(fran::FILENAME);
  // CHASE is appended straight to the saved bytes as a fourth record, which gets his mixed case
  // into the file without going through the form.
  const std::string player_start = lg.bytes(player::FILENAME) + player_bytes(chase);
  for (const Case& c : cases) {
    std::ofstream(lg.path(systemp::FILENAME), std::ios::binary) << systemp;
    std::ofstream(lg.path(fran::FILENAME), std::ios::binary) << fran_start;
    std::ofstream(lg.path(player::FILENAME), std::ios::binary) << player_start;
    RosterRun run(lg, "1");
    run.keys(by_round(c.keys)).go();
    PlayerRecord edited = chase;
    edited.NAME = c.name;
    // Wherever he stands in the list, the edit must rewrite his record in place, as the last in
    // the file, and leave the three before it untouched.
    EXPECT_EQ(lg.bytes(player::FILENAME), kUnchangedPlayers + player_bytes(edited)) << c.keys;
  }
}

}  // namespace
}  // namespace league
