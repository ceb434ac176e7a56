// The play file and the week's indexes: loading, the end mark, the free chain,
// keys and lookups, on a program started in-process.
#include "update/playfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/update_fixture.h"
#include "update/program.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"  // designated initializers name only what matters

namespace league {
namespace {

// Walks one index from its first entry to the empty string that ends it, and collects the record
// numbers in key order, not file order. The range 1 to L makes the whole entry the key. The plays
// in these tests are named alphabetically, so both orders agree where the lists are compared.
std::vector<long> indexed_records(UpdateProgram& program, int index, int L) {
  std::vector<long> records;
  for (std::string entry = program.indexes.IDXFIRST(index, L, 1, L); !entry.empty();
       entry = program.indexes.IDXNEXT(index, L, 1, L)) {
    records.push_back(Indexes::record_of(entry));
  }
  return records;
}

PlayRecord named_play(const std::string& name) {
  return {.JERSEY = "1", .NAME = name, .POS = "1QB", .TEAM = "Chicago", .PLAYTYPE = "1", .YARDS = "5"};
}

// Appends bytes without changing the free chain head or any other record. The play file holds
// whole records only, so a full record appended here becomes the next record number.
void append_raw(const FixtureLeague& lg, const std::string& name, const std::string& bytes) {
  std::ofstream(lg.path(name), std::ios::binary | std::ios::app) << bytes;
}

// 5 characters of mark, 89 spaces and the line end make 96 bytes. This has to equal play::LENGTH,
// or every record behind the mark would be read out of step.
std::string end_record() {
  return "[END]" + std::string(89, ' ') + "\r\n";
}

// Holds a started program for one scope. The context has to be declared before the reference,
// because members are initialized in declaration order and program refers into context.
struct Started {
  explicit Started(UpdateScenario& s) : context(s.console, s.lg.block) { start_update(context.program); }
  UpdateContext context;
  UpdateProgram& program = context.program;
};

TEST(PlayFileTest, NamesTheWeeksFileByTheWeeksNumber) {
  EXPECT_EQ(play_file_name("", "5 "), "PLAY.5");
  EXPECT_EQ(play_file_name("", "12"), "PLAY.12");
  EXPECT_EQ(play_file_name("B:", "07"), "B:PLAY.7") << "week 7 has one play file, whatever its text";
}

TEST(PlayFileTest, KeysCarryTheFourOrdersAndTheRecordNumber) {
  // Element 0 is a filler, so the fields count from 1: jersey 15, name, position, team, and the
  // play type 2 at element 6.
  const std::vector<std::string> play{"", "15", "STARR, BART", "1QB", "Chicago", "", "2", "30", "", "4"};
  EXPECT_EQ(play_key(play, 12),
            "STARR, BART         112  "    // order 1: name, position code, r4
            "ChicagSTARR, BAR12  "         // order 2: club (6), name (10)
            "1QBSTARR, BART         12  "  // order 3: position (3), name (20)
            " 2STARR, BAR12  "             // order 4: type right-justified (2), name (10)
            "12  ");
  // The four orders take 25, 20, 27 and 16 characters. With the closing 4-character record number
  // an entry is 92 long.
  EXPECT_EQ(play_key(play, 12).size(), static_cast<std::size_t>(kPlayEntryLength));
}

// Trailing blanks are padding and do not count, but a leading blank does, so " 3" is not "3".
// Blank jerseys never match, not even each other; otherwise all players without a number would be
// taken for one.
TEST(PlayFileTest, JerseysMatchAsWholeFourCharacterFields) {
  struct Case {
    const char* typed;
    const char* recorded;
    bool same;
  };
  for (const Case& c : {Case{"3", "3", true}, Case{"3", "32", false}, Case{"32", "3", false}, Case{"", "", false},
                        Case{" ", "", false}, Case{"15", "15  ", true}, Case{" 3", "3", false}}) {
    EXPECT_EQ(same_jersey(c.typed, c.recorded), c.same) << "'" << c.typed << "' / '" << c.recorded << "'";
  }
  EXPECT_EQ(jersey_key("3"), "3   ");
  // A blank jersey gives an empty key instead of four spaces.
  EXPECT_EQ(jersey_key("  "), "");
}

// The joining week counts as active, the leaving week and the idle week do not: in 1 and out 3 is
// active in week 2 but no longer in week 3. A blank or non-numeric week sets no limit, so "X" as
// joining week and "ZZ" as leaving week both leave the player active.
TEST(PlayFileTest, ActiveInWeekFollowsTheJoiningAndLeavingWeeks) {
  struct Case {
    const char* in;
    const char* out;
    const char* idle;
    int week;
    bool active;
  };
  for (const Case& c : {Case{"3", "", "6", 3, true}, Case{"3", "", "6", 5, true}, Case{"3", "", "6", 6, false},
                        Case{"3", "", "", 2, false}, Case{"1", "3", "", 3, false}, Case{"1", "3", "", 2, true},
                        Case{"X", "", "", 1, true}, Case{"1", "ZZ", "", 9, true}, Case{"", "", "", 1, true}}) {
    EXPECT_EQ(active_in_week(c.in, c.out, c.idle, c.week), c.active)
        << "in '" << c.in << "' out '" << c.out << "' idle '" << c.idle << "' week " << c.week;
  }
}

TEST(PlayFileTest, LoadingStopsAtTheEndMarkAndRebuildsTheFreeChain) {
  UpdateScenario s;
  for (const char* name : {"ADAMS, AL", "BAKER, BO", "CLARK, CY", "DAVIS, DI", "EVANS, ED", "FOX, FAY"}) {
    s.lg.add_play(1, named_play(name));
  }
  s.lg.delete_record("PLAY.1", play::LENGTH, 5);
  s.lg.delete_record("PLAY.1", play::LENGTH, 2);  // the head says 2; loading makes it 5
  append_raw(s.lg, "PLAY.1", end_record());
  // The mark is record 7 and this play record 8. It is a well-formed live record, so only the mark
  // can keep it out of the index.
  s.lg.add_play(1, named_play("ZOMBIE, ZED"));  // behind the end mark

  Started started(s);
  EXPECT_EQ(indexed_records(started.program, kPlayIndex, kPlayEntryLength), (std::vector<long>{1, 3, 4, 6}));
  // Loading meets deleted record 2 first and 5 after it, and each becomes the new head. The head
  // therefore ends at 5, whatever SYSTEMP held before.
  EXPECT_EQ(s.lg.systemp_item(s.lg.block.PLAYFREEPOS, 4), "5   ");
  // Records count from 1, so record 5 starts at offset 4 * LENGTH. Its star marks it deleted and
  // the 2 links to the next free record.
  EXPECT_EQ(s.lg.bytes("PLAY.1").substr(4 * play::LENGTH, 5), "*2   ");
  EXPECT_TRUE(play_file_problems(started.program).empty());
}

TEST(PlayFileTest, AnEmptyPlayFileStillResetsTheChainHead) {
  UpdateScenario s;
  s.lg.add_play(1, named_play("ADAMS, AL"));
  s.lg.add_play(1, named_play("BAKER, BO"));
  s.lg.delete_record("PLAY.1", play::LENGTH, 2);  // another week's head: 2
  // The rename takes the file away but leaves head 2 in SYSTEMP. If loading kept that head, the
  // first new play would go to record 2 of an empty file.
  std::filesystem::rename(s.lg.path("PLAY.1"), s.lg.path("PLAY.9"));

  Started started(s);  // week 1: PLAY.1 is created empty
  EXPECT_EQ(s.lg.systemp_item(s.lg.block.PLAYFREEPOS, 4), "    ");
  EXPECT_EQ(new_play_record(started.program), 1);
}

TEST(PlayFileTest, ANewPlayOnTheEndMarkMovesTheMarkBehindIt) {
  UpdateScenario s;
  s.lg.add_play(1, named_play("ADAMS, AL"));
  s.lg.add_play(1, named_play("BAKER, BO"));
  s.lg.add_play(1, named_play("CLARK, CY"));
  s.lg.delete_record("PLAY.1", play::LENGTH, 2);
  append_raw(s.lg, "PLAY.1", end_record());
  s.lg.add_play(1, named_play("ZOMBIE, ZED"));
  {
    // The inner scope ends the first program before the file is read back and started again.
    Started started(s);
    UpdateProgram& program = started.program;
    for (const char* name : {"DAVIS, DI", "EVANS, ED"}) {
      std::vector<std::string> play = fields_of(named_play(name));
      const long r = new_play_record(program);
      write_play(program, play, r);
      // The entry carries the record number, so it can be built only after new_play_record has
      // chosen r.
      std::string entry = play_key(play, r);
      program.indexes.IDXADD(kPlayIndex, kPlayEntryLength, entry, 1, kPlayOrderLength[1]);
    }
    EXPECT_TRUE(play_file_problems(program).empty());
  }
  // The first new play took deleted record 2, the second the end mark's place 4;
  // the mark moved to 5 over the record behind it, which stays unloaded.
  const std::string bytes = s.lg.bytes("PLAY.1");
  // Offset 4 skips the jersey field, so the comparison starts at the name.
  EXPECT_EQ(bytes.substr(play::LENGTH + 4, 9), "DAVIS, DI");
  EXPECT_EQ(bytes.substr(3 * play::LENGTH + 4, 9), "EVANS, ED");
  EXPECT_EQ(bytes.substr(4 * play::LENGTH, play::LENGTH), end_record());
  Started again(s);
  // Records 1 to 4 are live now: ADAMS, DAVIS, CLARK and EVANS. A fifth entry would mean that
  // loading ran past the mark.
  EXPECT_EQ(indexed_records(again.program, kPlayIndex, kPlayEntryLength).size(), 4u);
  EXPECT_TRUE(play_file_problems(again.program).empty());
}

TEST(PlayFileTest, DraftedIndexesHoldTheRecordsActiveInTheWeekOnly) {
  UpdateScenario s;
  s.set_week(5);
  s.lg.add_fran(
      {.NAME = "IDLE, IKE", .POS = "8DB", .JERSEY = "24", .FRANCHISE = "BLUE DEVILS", .WEEKIN = "3", .WEEKIDLE = "6"});
  s.lg.add_fran({.NAME = "TRADED, TED", .POS = "7LB", .JERSEY = "55", .FRANCHISE = "BLUE DEVILS", .WEEKOUT = "5"});
  s.lg.add_fran({.NAME = "TRADED, TED", .POS = "7LB", .JERSEY = "55", .FRANCHISE = "GRIDIRON GANG", .WEEKIN = "5"});
  s.lg.add_fran({.NAME = "GONE, GUS", .POS = "2RB", .JERSEY = "30", .FRANCHISE = "BLUE DEVILS"});
  s.lg.delete_record(fran::FILENAME, fran::LENGTH, 4);

  Started started(s);
  UpdateProgram& program = started.program;
  // In week 5, IKE is in from week 3 and idle only from 6. TED's record 2 ends in week 5 just as
  // his record 3 begins, so the traded player is found once, with his new club. Record 4 is
  // deleted.
  EXPECT_EQ(indexed_records(program, kDraftedIndex, kDraftedEntryLength), (std::vector<long>{1, 3}));
  EXPECT_EQ(indexed_records(program, kJerseyIndex, kJerseyEntryLength), (std::vector<long>{1, 3}));
  EXPECT_EQ(find_drafted_player(program, "TRADED, TED", "7LB"), 3);
  EXPECT_EQ(find_drafted_player(program, "TRADED, TED", "3WR"), 0);
  EXPECT_EQ(find_drafted_jersey(program, "55"), 3);
  // Jersey 5 must not find 55 by its first digit.
  EXPECT_EQ(find_drafted_jersey(program, "5"), 0);
  EXPECT_EQ(s.lg.systemp_item(s.lg.block.FRANFREEPOS, 4), "4   ");
}

// 601 live plays are one more than index 1 holds: the index shows its ECODE line,
// any key but Q goes on with the 600 it has, Q ends the program.
// A file with more plays than the week's index holds: the first ones are listed,
// the others stay out of the list and untouched, one message counts them, and a
// new play is refused before anything is written.
TEST(PlayFileTest, MorePlaysThanTheIndexHoldsAreLeftOutWithOneMessage) {
  UpdateScenario s;
  std::string file;
  for (int i = 0; i < kPlayIndexSize + 3; ++i) {
    file += record_image(fields_of(named_play("PLAYER " + std::to_string(i))), play::SPEC, play::LENGTH);
  }
  std::ofstream(s.lg.path("PLAY.1"), std::ios::binary) << file;
  const std::string systemp = s.lg.bytes(systemp::FILENAME);

  // With an empty script the first wait for a key throws ScriptExhausted, which leaves the message
  // on the screen to be read.
  s.console.queue_script("");
  {
    UpdateContext context(s.console, s.lg.block);
    EXPECT_THROW(start_update(context.program), ScriptExhausted);  // the message waits for F10
    const std::string screen = s.console.screen_text();
    EXPECT_NE(screen.find("PLAY.1 HOLDS MORE THAN 600 SCORING PLAYS"), std::string::npos) << screen;
    EXPECT_NE(screen.find("3 RECORDS WERE LEFT OUT AND STAY AS THEY ARE"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("ECODE"), std::string::npos) << screen;
    EXPECT_EQ(context.program.count(kPlayIndex), kPlayIndexSize);
  }
  // The second run loads the same oversized file, so the message comes up again and F10 has to
  // close it before the menu takes keys.
  s.console.queue_script("{F10}{ENTER}{ENTER}{INS}");  // the message, ENTER SCORING PLAYS, ALL PLAYERS, Insert
  {
    EXPECT_THROW(run_update(s.console, s.lg.block), ScriptExhausted);
    const std::string screen = s.console.screen_text();
    EXPECT_NE(screen.find("THE LEAGUE HOLDS AT MOST 600 SCORING PLAYS A WEEK"), std::string::npos) << screen;
    EXPECT_NE(screen.find("NOTHING WAS CHANGED"), std::string::npos) << screen;
  }
  // A byte-for-byte comparison covers both the three plays left out and the refused insert.
  EXPECT_EQ(s.lg.bytes("PLAY.1"), file);
}

TEST(PlayFileTest, MorePlayersThanTheListHoldsAreLeftOutWithOneMessage) {
  UpdateScenario s;
  std::string players;
  for (int i = 0; i < kAvailableIndexSize + 2; ++i) {
    // Counting from 10000 keeps all names equally long, so their text order is also their record
    // order.
    const PlayerRecord player{.NAME = "P" + std::to_string(10000 + i), .POS = "1QB", .TEAM = "Chicago"};
    players += record_image(fields_of(player), player::SPEC, player::LENGTH);
  }
  std::ofstream(s.lg.path(player::FILENAME), std::ios::binary) << players;
  s.console.queue_script("{ENTER}{ENTER}");                          // ENTER SCORING PLAYS, ALL PLAYERS
  EXPECT_THROW(run_update(s.console, s.lg.block), ScriptExhausted);  // the message waits for F10
  const std::string screen = s.console.screen_text();
  EXPECT_NE(screen.find("PLAYER.DAT HOLDS MORE THAN 1100 AVAILABLE PLAYERS"), std::string::npos) << screen;
  EXPECT_NE(screen.find("2 RECORDS WERE LEFT OUT AND STAY AS THEY ARE"), std::string::npos) << screen;
  EXPECT_EQ(s.lg.bytes(player::FILENAME), players);
}

}  // namespace
}  // namespace league
