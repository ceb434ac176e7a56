// The roster program's start: loading the league into the indexes of each
// function, and every way a league's files or the hand-over block can be wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/league.h"
#include "data/text.h"
#include "roster/program.h"
#include "tests/support/fixture_league.h"
#include "tests/support/roster_consistency.h"
#include "tests/support/roster_harness.h"
#include "toolkit/windows.h"

namespace league {
namespace {

// Two ways of starting are used here. Tests of the indexes build a RosterContext, call
// start_roster and read the entries back; tests of messages and endings play queued keys through a
// whole run with RosterRun and search the screens shown. Most cases build a fixture league of
// their own, and those about refused starts compare the league's files before and after, because a
// start that ends early must leave them as they were. The small helpers build records that differ
// only in what a test looks at.
FranRecord on_franchise(const std::string& name, const std::string& franchise) {
  return FranRecord{.NAME = name, .POS = "2RB", .TEAM = "Dallas", .FRANCHISE = franchise};
}

// STATUS stays empty, which is what marks a player as available; a drafted one carries "N".
PlayerRecord available(const std::string& name, const std::string& jersey) {
  return PlayerRecord{.NAME = name, .POS = "2RB", .TEAM = "Dallas", .JERSEY = jersey};
}

// Every entry of an index, in its order.
std::vector<std::string> entries(RosterProgram& program, int index, const KeyColumns& keys) {
  std::vector<std::string> all;
  Indexes& idx = program.indexes;
  // Start 1 and the full entry length ask for whole entries rather than a part of them, and an
  // empty text marks the end. IDXNEXT isn't handed the previous key, so nothing else should step
  // through the same index inside this loop.
  for (std::string key = idx.IDXFIRST(index, keys.entry_length, 1, keys.entry_length); !key.empty();
       key = idx.IDXNEXT(index, keys.entry_length, 1, keys.entry_length)) {
    all.push_back(key);
  }
  return all;
}

void write_file(const std::string& path, const std::string& bytes) {
  // The temporary stream is closed at the end of this statement, so the bytes are in the file when
  // the function returns. Binary mode keeps line-end bytes unchanged.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(RosterStartTest, DeletedRecordsGoOnTheChainAndTheOthersIntoTheIndex) {
  FixtureLeague lg;
  lg.add_fran(on_franchise("ONE, A", "BLUE DEVILS"));
  lg.add_fran(on_franchise("TWO, B", "BLUE DEVILS"));
  lg.add_fran(on_franchise("THREE, C", "MUDDY BOOTS"));
  lg.delete_record(fran::FILENAME, fran::LENGTH, 2);
  lg.block.OPTION = "3";
  // The lambda reads the old contents completely before write_file truncates the same file.
  write_file(lg.path(systemp::FILENAME), [&] {  // a wrong head left by an earlier run
    std::string bytes = lg.bytes(systemp::FILENAME);
    bytes.replace(static_cast<std::size_t>(lg.block.FRANFREEPOS), 4, "7   ");
    return bytes;
  }());
  RecordingConsole console;
  RosterContext context(console, lg.block);
  ASSERT_TRUE(start_roster(context.program));

  // The stale "7   " is gone: the start works out the chain anew from the deleted records it
  // meets, here record 2 alone.
  EXPECT_EQ(lg.systemp_item(lg.block.FRANFREEPOS, 4), "2   ");
  const std::vector<std::string> keys = entries(context.program, kFranIndex, context.program.frankeys);
  ASSERT_EQ(keys.size(), 2u);
  // The entry is 21 + 20 + 1 + 21 + 1 + 20 + 4 = 88 characters: prefix, name, position, then
  // prefix, position, name, and last the record number. The prefix is one flag character and the
  // franchise in 20.
  EXPECT_EQ(keys[0], LJUST(" BLUE DEVILS", 21) + LJUST("ONE, A", 20) + "2" + LJUST(" BLUE DEVILS", 21) + "2" +
                         LJUST("ONE, A", 20) + "1   ");
  EXPECT_EQ(keys[1].substr(0, 21 + 20), LJUST(" MUDDY BOOTS", 21) + LJUST("THREE, C", 20));
  // The last four of the 88 characters hold the number of the record in the file, 3, not its place
  // in the index, 2.
  EXPECT_EQ(keys[1].substr(84), "3   ");
  // Functions 2, 3 and 5 leave PLAYER.DAT alone.
  EXPECT_FALSE(std::filesystem::exists(lg.path(player::FILENAME)));
  bool progress_for_players = false;
  for (const std::string& screen : console.screens()) {
    progress_for_players |= screen.find("READING AVAILABLE PLAYERS") != std::string::npos;
  }
  EXPECT_FALSE(progress_for_players);
  EXPECT_TRUE(console.screens().size() > 0 && console.screens()[0].find("TRADE PLAYERS") != std::string::npos);
}

TEST(RosterStartTest, EachFunctionLaysOutItsIndexes) {
  struct Case {
    std::string option;
    int fran_length, fran_prefix, player_length;
  };
  // A player length of 0 stands for a function that doesn't load PLAYER.DAT. Function 2 has 90
  // instead of 88 because its prefix, which occurs twice, is one character wider.
  for (const Case& c :
       std::vector<Case>{{"1", 130, 21, 93}, {"2", 90, 22, 0}, {"3", 88, 21, 0}, {"4", 88, 21, 25}, {"5", 88, 21, 0}}) {
    SCOPED_TRACE("OPTION " + c.option);
    FixtureLeague lg;
    lg.add_fran(on_franchise("ONE, A", "BLUE DEVILS"));
    // The "N" agrees with the roster record of the same name, position and club. Without that
    // record draft night would make him available again, and his key would no longer start with
    // "N".
    lg.add_player({.NAME = "ONE, A", .POS = "2RB", .STATUS = "N", .TEAM = "Dallas", .JERSEY = "12"});
    lg.block.OPTION = c.option;
    VirtualConsole console;
    RosterContext context(console, lg.block);
    ASSERT_TRUE(start_roster(context.program));
    RosterProgram& program = context.program;
    EXPECT_EQ(program.frankeys.entry_length, c.fran_length);
    EXPECT_EQ(program.frankeys.prefix_width, c.fran_prefix);
    EXPECT_EQ(program.count(kFranIndex), 1);
    EXPECT_EQ(program.playersloaded, c.player_length != 0);
    if (c.player_length == 0) continue;
    EXPECT_EQ(program.playerkeys.entry_length, c.player_length);
    const std::vector<std::string> keys = entries(program, kPlayerIndex, program.playerkeys);
    ASSERT_EQ(keys.size(), 1u);
    // Draft night's entry holds three orders of 27 characters each, by name, by position and by
    // club, then 12 characters of numbers: 3 * 27 + 12 = 93. Waivers need only name, position and
    // record number: 20 + 1 + 4 = 25.
    const std::string expected = c.option == "1" ? "N" + LJUST("ONE, A", 20) + "2Dalla" + "N2" + LJUST("ONE, A", 20) +
                                                       "Dalla" + "NDalla2" + LJUST("ONE, A", 20) + "12  1   1   "
                                                 : LJUST("ONE, A", 20) + "21   ";
    EXPECT_EQ(keys[0], expected);
  }
}

TEST(RosterStartTest, NoFranchiseShowsTheMessageAndReadsNothingElse) {
  FixtureLeague lg;
  lg.setup.franchises = {};
  lg.write_systemp();
  // Both runs share one league, so the second also relies on the first having created no files.
  for (const std::string option : {"1", "2"}) {
    RosterRun run(lg, option);
    // F10 comes last because it is the key that closes the message box.
    run.keys("{ENTER}{ESC}{F10}").go();
    EXPECT_TRUE(run.shown("NO FRANCHISES HAVE BEEN SET UP"));
    EXPECT_TRUE(run.shown("USE THE LEAGUE SET UP PROGRAM"));
    EXPECT_TRUE(run.shown("TO SET UP YOUR LEAGUE FIRST"));
    EXPECT_TRUE(run.shown("RETURNING TO THE MAIN MENU"));
    // CALLER is set even when the program ends before doing anything.
    EXPECT_EQ(run.block.CALLER, "ROSTR");
    EXPECT_FALSE(std::filesystem::exists(lg.path(fran::FILENAME)));
    EXPECT_FALSE(std::filesystem::exists(lg.path(player::FILENAME)));
  }
}

TEST(RosterStartTest, AnOptionThatNamesNoFunctionEndsWithAMessage) {
  // 0 and 6 lie just outside the functions 1 to 5. The two long numbers don't fit a 32-bit integer
  // and must be refused rather than wrapped into some valid function.
  for (const std::string option : {"0", "6", "", "X", "99999999999", "-99999999999"}) {
    SCOPED_TRACE("OPTION '" + option + "'");
    FixtureLeague lg;
    // The variable doesn't hide the namespace of the same name: in front of :: only namespaces and
    // types are looked up.
    const std::string systemp = lg.bytes(systemp::FILENAME);
    RosterRun run(lg, option);
    run.keys("{F10}").go();
    EXPECT_TRUE(run.shown("THE MAIN MENU ASKED FOR ROSTER FUNCTION '" + option + "'"));
    EXPECT_TRUE(run.shown("RETURNING TO THE MAIN MENU"));
    EXPECT_EQ(run.block.CALLER, "ROSTR");
    EXPECT_EQ(lg.bytes(systemp::FILENAME), systemp);
    EXPECT_FALSE(std::filesystem::exists(lg.path(fran::FILENAME)));
  }
}

TEST(RosterStartTest, AfterTheLastWeekEveryFunctionSaysTheSeasonIsOverAndChangesNothing) {
  for (const std::string option : {"1", "2", "3", "4", "5"}) {
    SCOPED_TRACE("OPTION " + option);
    FixtureLeague lg;
    lg.add_fran(on_franchise("ONE, A", "BLUE DEVILS"));
    lg.add_player(available("TWO, B", "22"));
    // Week strings such as STARTS have 20 letters, so 21 is the first week without a place in
    // them.
    lg.block.WEEK = "21";
    const auto before =
        std::vector<std::string>{lg.bytes(systemp::FILENAME), lg.bytes(fran::FILENAME), lg.bytes(player::FILENAME)};
    RosterRun run(lg, option);
    run.keys("{F10}").go();
    EXPECT_TRUE(run.shown("THE SEASON IS OVER"));
    EXPECT_TRUE(run.shown("NO ROSTER CHANGES CAN BE MADE"));
    EXPECT_TRUE(run.shown("RETURNING TO THE MAIN MENU"));
    EXPECT_EQ(run.block.CALLER, "ROSTR");
    // The outer parentheses keep the commas inside the braces from being taken as separators of
    // the macro's arguments.
    EXPECT_EQ(
        (std::vector<std::string>{lg.bytes(systemp::FILENAME), lg.bytes(fran::FILENAME), lg.bytes(player::FILENAME)}),
        before);
  }
}

TEST(RosterStartTest, AMissingOrShortSystemFileEndsTheProgramAndTouchesNothing) {
  struct Case {
    long length;  // bytes of SYSTEMP.DAT kept; -1 deletes it
    std::string option;
    std::string named;  // what the message names
  };
  // Each longer cut lets the earlier items through, so the message has to name the first item that
  // can't be read. The option matters for the last two: function 3 needs the chain head of
  // FRAN.DAT, while that of PLAYER.DAT is needed only by a function that loads players, such as 4.
  const std::vector<Case> cases = {
      {-1, "1", "SYSTEMP.DAT is missing"},
      {100, "1", "franchise names"},
      {400, "1", "roster limits"},
      {422, "1", "rule flag"},
      {428, "3", "FRAN.DAT free-record chain head"},
      {433, "4", "PLAYER.DAT free-record chain head"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " bytes, OPTION " + c.option);
    FixtureLeague lg;
    lg.add_fran(on_franchise("ONE, A", "BLUE DEVILS"));
    lg.add_player(available("TWO, B", "2"));
    const std::string fran_before = lg.bytes(fran::FILENAME);
    const std::string players_before = lg.bytes(player::FILENAME);
    if (c.length < 0) {
      std::filesystem::remove(lg.path(systemp::FILENAME));
    } else {
      std::filesystem::resize_file(lg.path(systemp::FILENAME), static_cast<std::uintmax_t>(c.length));
    }
    // Taken after the cut, since the damaged file is what must survive unchanged.
    const std::string systemp_before = lg.bytes(systemp::FILENAME);
    RosterRun run(lg, c.option);
    const std::string message = run.go_expecting_fatal();
    EXPECT_NE(message.find("SYSTEMP.DAT"), std::string::npos) << message;
    EXPECT_NE(message.find(c.named), std::string::npos) << message;
    EXPECT_EQ(lg.bytes(systemp::FILENAME), systemp_before);
    // For the deleted file this shows that the program doesn't create a new SYSTEMP.DAT.
    EXPECT_EQ(std::filesystem::exists(lg.path(systemp::FILENAME)), c.length >= 0);
    EXPECT_EQ(lg.bytes(fran::FILENAME), fran_before);
    EXPECT_EQ(lg.bytes(player::FILENAME), players_before);
  }
}

// A console whose user puts the program disk in after `keys_until_disk` keys.
class DiskChangingConsole : public VirtualConsole {
 public:
  explicit DiskChangingConsole(int keys_until_disk) : keys_left_(keys_until_disk) {}
  Key wait_key() override {
    const Key key = VirtualConsole::wait_key();
    // The file appears only after the key has been fetched, so the check following that key is the
    // first to find it. The counter hits 0 once and then goes negative, so the file is written a
    // single time. The path is relative and so lands in the current directory.
    if (--keys_left_ == 0) std::ofstream("STARTPSK.EXE") << "program disk";
    return key;
  }

 private:
  int keys_left_;
};

TEST(RosterStartTest, AFloppyInstallationWaitsForTheProgramDisk) {
  FixtureLeague lg;
  lg.block.DISKTYPE = "2";
  lg.block.OPTION = "1";
  // The disk arrives with the second of the two scripted keys: the first is answered by asking
  // again, the second lets the program go on. That makes two beeps and leaves no key over.
  DiskChangingConsole console(2);
  console.queue_script("xx");
  RosterContext context(console, lg.block);
  // check_program_disk is called here without start_roster, so the windows have to be set up by
  // hand first.
  WININIT(context.screen, kWindowSizes);
  check_program_disk(context.program);
  EXPECT_EQ(console.beeps(), 2);
  EXPECT_EQ(console.keys_left(), 0u);
  EXPECT_TRUE(std::filesystem::exists(lg.path("STARTPSK.EXE")));
  EXPECT_NE(console.screen_text().find("INSERT PSK PROGRAM DISK #1 IN DRIVE 'A:'"), std::string::npos);
}

TEST(RosterStartTest, AHardDiskInstallationNeverAsksForTheDisk) {
  FixtureLeague lg;
  RosterRun run(lg, "1");
  run.keys("{ESC}").go();
  EXPECT_FALSE(run.shown("INSERT PSK PROGRAM DISK"));
  EXPECT_EQ(run.console.beeps(), 0);
}

// Records that the suite never writes: partial, blank or garbage numbers, position
// codes outside 1..9. Draft night loads them, drafts and undoes without harm.
TEST(RosterStartTest, OddRecordsAreLoadedAndDraftedWithoutHarm) {
  FixtureLeague lg;
  // A position code of 0, letters for a week, no start letters and letters for points: each has to
  // be read without stopping the load.
  FranRecord odd = on_franchise("ODD, O", "BLUE DEVILS");
  odd.POS = "0??";
  odd.WEEKIN = "ab";
  odd.STARTS = "";
  odd.STARTPTS[3] = "zz";
  lg.add_fran(odd);
  // Name, position and club match the odd roster record, so he counts as drafted and isn't made
  // available again at the start.
  lg.add_player({.NAME = "ODD, O", .POS = "0??", .STATUS = "N", .TEAM = "Dallas"});
  lg.add_player({.NAME = "WILD, W", .POS = "X", .TEAM = "Miami", .JERSEY = "-"});
  lg.add_player(available("FINE, F", "5"));
  // A cut record at the end of PLAYER.DAT, long enough to count as one.
  const std::string partial = player_bytes(available("CUT, C", "9")).substr(0, 25);
  std::ofstream(lg.path(player::FILENAME), std::ios::binary | std::ios::app) << partial;
  RosterRun run(lg, "1");
  run.keys("{DOWN}{ENTER}{ENTER}")                         // by franchise, franchise 1
      .keys("{ENTER}{ENTER}{ENTER}{ENTER}")                // pick every listed player
      .keys("{RIGHT}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}")  // and give them back
      .keys("{ESC}{ESC}{ESC}");
  run.go();
  const RosterConsistency report = check_roster_files(lg);
  EXPECT_TRUE(report.ok()) << report.text();
  // substr returns fewer characters when the file is shorter, so this fails if the three whole
  // records were cut down; what follows them is left open.
  EXPECT_EQ(lg.bytes(player::FILENAME).substr(0, 3 * player::LENGTH).size(), 3u * player::LENGTH);
  EXPECT_EQ(lg.record(player::FILENAME, player::SPEC, player::LENGTH, 1)[player::NAME], "ODD, O");
}

}  // namespace
}  // namespace league
