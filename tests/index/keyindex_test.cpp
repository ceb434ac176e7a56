// The sorted key index: searches, walks, insertion, deletion, change, the ECODE
// messages and the room an index really has.
#include "index/keyindex.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/fatal.h"
#include "tests/index/recording_reporter.h"

namespace league {
namespace {

// Checks Indexes against results worked out by hand, first on a small index and then on indexes
// filled to their limit. The fixture builds four entries whose record numbers equal their
// positions, so one expected number serves for both. Many tests plant a value in IDXPOS before a
// call, which shows whether the call moved it or left it alone. Messages collect in the reporter,
// and tables whose rows alter the index call SetUp again for each row. The room tests fill an
// ArrayStore directly or through Indexes until it refuses more.
constexpr std::int32_t kRosterStore = 225'000;
constexpr std::int32_t kUpdateStore = 220'000;

// Index 1 with entries of length 9 (a 5-character name and the record number):
// ADAMS 1, BAKER 2, BAKER 3, CLARK 4.
class KeyIndexTest : public ::testing::Test {
 protected:
  static constexpr int L = 9;
  static constexpr int kIndex = 1;

  // Also called by tests between table rows, hence the clearing of old messages. Creating index 1
  // again with the same size empties it.
  void SetUp() override {
    reporter.shown.clear();
    indexes.IDXCREATE(L, kIndex, 50);
    const char* names[] = {"CLARK", "BAKER", "ADAMS", "BAKER"};
    const int records[] = {4, 3, 1, 2};
    // Appending puts entries at the end in the order given, so the index is not searchable until
    // it is sorted.
    for (int i = 0; i < 4; ++i) indexes.IDXAPPEND(kIndex, L, names[i], records[i]);
    // Sorting over all 9 bytes lets the record text decide between equal names: BAKER2 comes
    // before BAKER3 although 3 was appended first.
    indexes.IDXSORT(kIndex, 1, L);
    ASSERT_TRUE(reporter.shown.empty());
  }

  // Every entry, walked from the first.
  std::vector<std::string> entries() {
    // The walk moves IDXPOS and ends with FOUNDKEY and FOUNDREC cleared, so tests check those
    // before they call this.
    std::vector<std::string> result;
    for (std::string e = indexes.IDXFIRST(kIndex, L, 1, L); !e.empty(); e = indexes.IDXNEXT(kIndex, L, 1, L)) {
      result.push_back(e);
    }
    return result;
  }

  int count() const { return indexes.IDXCOUNT[kIndex]; }
  int position() const { return indexes.IDXPOS[kIndex]; }

  // Must stay ahead of indexes: members are constructed in the order of declaration, and indexes
  // is built with the reporter.
  RecordingReporter reporter;
  Indexes indexes{reporter, kRosterStore};
};

TEST_F(KeyIndexTest, SeekAndFind) {
  struct Case {
    std::string key;
    std::int32_t seek_record;  // IDXSEEK: first match, else the last entry before, else 1
    std::string seek_key;
    std::int32_t find_record;  // IDXFIND: first match only
  };
  // BB belongs between BAKER and CLARK: the seek falls back to position 3, the find gives 0. The
  // character 0 sorts before all letters, so there is no earlier entry and the seek takes the
  // first. BAKER3 is longer than the 5 bytes asked for, yet all 6 are compared; the 5 limits what
  // FOUNDKEY returns.
  const Case cases[] = {
      {"BA", 2, "BAKER", 2}, {"BB", 3, "BAKER", 0}, {"A", 1, "ADAMS", 1},      {"ADAMT", 1, "ADAMS", 0},
      {"0", 1, "ADAMS", 0},  {"ZZ", 4, "CLARK", 0}, {"BAKER3", 3, "BAKER", 3}, {"CLARK", 4, "CLARK", 4},
  };
  for (const Case& c : cases) {
    indexes.IDXPOS[kIndex] = 3;
    EXPECT_EQ(indexes.IDXSEEK(kIndex, L, c.key, 1, 5), c.seek_record) << c.key;
    EXPECT_EQ(indexes.FOUNDREC, c.seek_record) << c.key;
    EXPECT_EQ(indexes.FOUNDKEY, c.seek_key) << c.key;
    EXPECT_EQ(position(), c.seek_record) << c.key;  // records 1..4 stand at positions 1..4

    // Planted again because the seek has just moved it; a find that misses must leave the 3.
    indexes.IDXPOS[kIndex] = 3;
    EXPECT_EQ(indexes.IDXFIND(kIndex, L, c.key, 1, 5), c.find_record) << c.key;
    EXPECT_EQ(indexes.FOUNDREC, c.find_record) << c.key;
    EXPECT_EQ(indexes.FOUNDKEY, c.find_record ? c.seek_key : "") << c.key;
    EXPECT_EQ(position(), c.find_record ? c.find_record : 3) << c.key;
  }
  // An empty key finds nothing in either search, although as a prefix it would match every entry.
  for (auto search : {&Indexes::IDXSEEK, &Indexes::IDXFIND}) {
    indexes.IDXPOS[kIndex] = 3;
    EXPECT_EQ((indexes.*search)(kIndex, L, "", 1, 5), 0);
    EXPECT_EQ(indexes.FOUNDKEY, "");
    EXPECT_EQ(position(), 3);
  }
  EXPECT_TRUE(reporter.shown.empty());
}

TEST_F(KeyIndexTest, SeekComparesFromTheKeyStart) {
  // On bytes 2.. the names sort ADAMS (D), BAKER (A)... so sort there first.
  indexes.IDXSORT(kIndex, 2, 4);
  // The key is compared from byte 2 on, where CLARK reads LARK.
  EXPECT_EQ(indexes.IDXSEEK(kIndex, L, "LA", 2, 8), 4);
  // Eight bytes from byte 2 reach the end of the entry, so the found key includes the record
  // field.
  EXPECT_EQ(indexes.FOUNDKEY, "LARK4   ");
  EXPECT_EQ(indexes.IDXFIND(kIndex, L, "DA", 2, 4), 1);
}

TEST_F(KeyIndexTest, AfterAndBefore) {
  struct Case {
    std::string key;
    std::int32_t after;   // record of the entry IDXAFTER gives (0: none)
    std::int32_t before;  // record of the entry IDXBEFORE gives (0: none)
  };
  // With two BAKERs at 2 and 3, after BAKER gives 3, because just the first match is stepped over,
  // and before BAKER gives 1. BB matches nothing, so its neighbours are CLARK (4) and the second
  // BAKER (3).
  const Case cases[] = {
      {"CLARK", 0, 3}, {"ADAMS", 2, 0}, {"BAKER", 3, 1}, {"B", 3, 1},
      {"AAA", 1, 0},   {"BB", 4, 3},    {"ZZ", 0, 4},    {"", 0, 0},
  };
  // Indexed by record number; element 0 is the empty result of a search that finds nothing.
  const char* names[] = {"", "ADAMS", "BAKER", "BAKER", "CLARK"};
  for (const Case& c : cases) {
    // Position 2 must survive the rows that expect 0.
    indexes.IDXPOS[kIndex] = 2;
    EXPECT_EQ(indexes.IDXAFTER(kIndex, L, c.key, 0, 1, 5), names[c.after]) << c.key;
    EXPECT_EQ(indexes.FOUNDREC, c.after) << c.key;
    EXPECT_EQ(position(), c.after ? c.after : 2) << c.key;

    indexes.IDXPOS[kIndex] = 2;
    EXPECT_EQ(indexes.IDXBEFORE(kIndex, L, c.key, 0, 1, 5), names[c.before]) << c.key;
    EXPECT_EQ(indexes.FOUNDREC, c.before) << c.key;
    EXPECT_EQ(position(), c.before ? c.before : 2) << c.key;
  }
  EXPECT_TRUE(reporter.shown.empty());
}

TEST_F(KeyIndexTest, WalkStopsAtBothEnds) {
  // Three bytes from byte 2 of ADAMS: the range shapes the result, while the walk itself goes by
  // position.
  EXPECT_EQ(indexes.IDXFIRST(kIndex, L, 2, 3), "DAM");
  EXPECT_EQ(position(), 1);
  EXPECT_EQ(entries(), (std::vector<std::string>{"ADAMS1   ", "BAKER2   ", "BAKER3   ", "CLARK4   "}));
  // entries() ended with an IDXNEXT at the last entry:
  EXPECT_EQ(indexes.FOUNDREC, 0);
  // The failed IDXNEXT left the position on the last entry, so the IDXPREV that follows gives
  // entry 3 and does not repeat entry 4.
  EXPECT_EQ(position(), 4);
  EXPECT_EQ(indexes.IDXPREV(kIndex, L, 1, 5), "BAKER");
  EXPECT_EQ(indexes.FOUNDREC, 3);
  EXPECT_EQ(position(), 3);
  // Moves from 3 to 2, the first BAKER; the next call reaches ADAMS and the one after it finds
  // nothing and stays at 1.
  indexes.IDXPREV(kIndex, L, 1, 5);
  EXPECT_EQ(indexes.IDXPREV(kIndex, L, 1, 5), "ADAMS");
  EXPECT_EQ(indexes.IDXPREV(kIndex, L, 1, 5), "");
  EXPECT_EQ(indexes.FOUNDREC, 0);
  EXPECT_EQ(position(), 1);

  // An index without entries is walked without any message.
  indexes.IDXCREATE(L, 2, 10);
  EXPECT_EQ(indexes.IDXFIRST(2, L, 1, 5), "");
  EXPECT_EQ(indexes.FOUNDREC, 0);
  EXPECT_EQ(indexes.IDXNEXT(2, L, 1, 5), "");
  EXPECT_TRUE(reporter.shown.empty());
}

TEST_F(KeyIndexTest, AddPutsTheNewestOfEqualKeysFirst) {
  // Differs from the 2 expected below, so the test sees that the add moved the position.
  indexes.IDXPOS[kIndex] = 4;
  std::string entry = "BAKER9   ";
  EXPECT_EQ(indexes.IDXADD(kIndex, L, entry, 1, 5), 9);
  EXPECT_EQ(position(), 2);
  EXPECT_EQ(count(), 5);
  EXPECT_EQ(indexes.FOUNDKEY, "BAKER");
  EXPECT_EQ(indexes.FOUNDREC, 9);
  // With a key range of 5 bytes the record takes no part in the order: BAKER9 stands ahead of
  // BAKER2. The index is then in order for bytes 1 to 5, no longer for whole entries.
  EXPECT_EQ(entries(), (std::vector<std::string>{"ADAMS1   ", "BAKER9   ", "BAKER2   ", "BAKER3   ", "CLARK4   "}));
}

TEST_F(KeyIndexTest, AddNumbersAnEntryWithoutRecord) {
  // DAVIS sorts after CLARK and before EVANS, so appending at the end keeps the names in order
  // without a new sort. The 21 entries bring the count to 25.
  for (int i = 5; i <= 25; ++i) indexes.IDXAPPEND(kIndex, L, "DAVIS", i);
  ASSERT_EQ(count(), 25);
  struct Case {
    std::string record;
    std::string stored;  // the caller's text afterwards
  };
  // Any record field that reads as 0 is replaced by the count plus 1: 25 entries give 26, then 27
  // and 28. The 4 is kept although CLARK already has it; record numbers are not checked for
  // duplicates.
  for (const Case& c :
       {Case{"    ", "EVANS26  "}, Case{"0   ", "EVANS27  "}, Case{"00  ", "EVANS28  "}, Case{"4   ", "EVANS4   "}}) {
    std::string entry = "EVANS" + c.record;
    EXPECT_EQ(indexes.IDXADD(kIndex, L, entry, 1, L), Indexes::record_of(c.stored)) << "'" << c.record << "'";
    EXPECT_EQ(entry, c.stored) << "'" << c.record << "'";
    EXPECT_EQ(indexes.FOUNDKEY, c.stored) << "'" << c.record << "'";
  }
  EXPECT_EQ(count(), 29);
}

TEST_F(KeyIndexTest, DeleteNeedsTheKeyAndTheRecord) {
  struct Case {
    std::string entry;
    std::int32_t record;
    std::int32_t result;
    std::vector<std::string> left;
    std::vector<std::string> messages;
  };
  // BAKER with 7 and CLARK with 2 name keys that are there under other records: nothing is deleted
  // and nothing is shown. DAVIS is no key at all, which brings the message with code 12.
  const Case cases[] = {
      {"BAKER", 7, 0, {"ADAMS1   ", "BAKER2   ", "BAKER3   ", "CLARK4   "}, {}},
      {"CLARK", 2, 0, {"ADAMS1   ", "BAKER2   ", "BAKER3   ", "CLARK4   "}, {}},
      {"BAKER", 2, 2, {"ADAMS1   ", "BAKER3   ", "CLARK4   "}, {}},
      // the second of two equal keys is found by its record number
      {"BAKER", 3, 3, {"ADAMS1   ", "BAKER2   ", "CLARK4   "}, {}},
      {"DAVIS", 5, 0, {"ADAMS1   ", "BAKER2   ", "BAKER3   ", "CLARK4   "}, {"ECODE DEL KEY 12 "}},
  };
  for (const Case& c : cases) {
    // Every row starts again from the four entries, since a delete that succeeds would spoil the
    // next row.
    SetUp();
    EXPECT_EQ(indexes.IDXDELETE(kIndex, L, c.entry, c.record, 1, 5), c.result) << c.entry;
    EXPECT_EQ(indexes.FOUNDREC, c.result) << c.entry;
    EXPECT_EQ(indexes.FOUNDKEY, c.result ? c.entry : "") << c.entry;
    EXPECT_EQ(count(), static_cast<int>(c.left.size())) << c.entry;
    EXPECT_EQ(entries(), c.left) << c.entry;
    EXPECT_EQ(reporter.shown, c.messages) << c.entry;
  }
}

TEST_F(KeyIndexTest, ChangeMovesTheEntryAndKeepsCountAndPosition) {
  struct Case {
    std::string new_entry;
    std::string old_entry;
    std::int32_t record;
    std::int32_t result;
    std::string found_key;
    std::vector<std::string> after;
    std::vector<std::string> messages;
  };
  // A short new key is filled with blanks, so ZED is found as five characters. BAKER with record 4
  // matches no entry and changes nothing, silently; the unknown DAVIS shows code 12.
  const Case cases[] = {
      // the new entry's own record field gives way to the record number
      {"AARON99  ", "BAKER", 3, 3, "AARON", {"AARON3   ", "ADAMS1   ", "BAKER2   ", "CLARK4   "}, {}},
      {"ZED", "ADAMS", 1, 1, "ZED  ", {"BAKER2   ", "BAKER3   ", "CLARK4   ", "ZED  1   "}, {}},
      {"AARON", "BAKER", 4, 0, "", {"ADAMS1   ", "BAKER2   ", "BAKER3   ", "CLARK4   "}, {}},
      {"AARON", "DAVIS", 4, 0, "", {"ADAMS1   ", "BAKER2   ", "BAKER3   ", "CLARK4   "}, {"ECODE CHNG KEY 12 "}},
  };
  for (const Case& c : cases) {
    SetUp();
    indexes.IDXPOS[kIndex] = 3;
    EXPECT_EQ(indexes.IDXCHANGE(kIndex, L, c.new_entry, c.old_entry, c.record, 1, 5), c.result) << c.new_entry;
    // The position is a number and does not follow an entry: after the first row, 3 stands for
    // BAKER2, where BAKER3 was before.
    EXPECT_EQ(position(), 3) << c.new_entry;
    EXPECT_EQ(indexes.FOUNDREC, c.result) << c.new_entry;
    EXPECT_EQ(indexes.FOUNDKEY, c.found_key) << c.new_entry;
    EXPECT_EQ(count(), 4) << c.new_entry;
    EXPECT_EQ(entries(), c.after) << c.new_entry;
    EXPECT_EQ(reporter.shown, c.messages) << c.new_entry;
  }
}

TEST_F(KeyIndexTest, AppendPadsShortKeys) {
  indexes.IDXCREATE(L, 2, 10);
  indexes.IDXAPPEND(2, L, "AB", 5);
  indexes.IDXAPPEND(2, L, "ABCDEFGH", 12);  // cut to L - 4
  // The key fills L - 4 = 5 characters and the record the last 4, so AB gets three blanks before
  // its number.
  EXPECT_EQ(indexes.IDXFIRST(2, L, 1, L), "AB   5   ");
  EXPECT_EQ(indexes.IDXNEXT(2, L, 1, L), "ABCDE12  ");
  EXPECT_EQ(indexes.FOUNDREC, 12);
}

TEST(RecordText, WrittenAndRead) {
  struct Case {
    std::int32_t record;
    std::string text;
  };
  // The number stands at the left of a field of 4 characters, blanks after it; 0 is written as a
  // digit, not as an empty field.
  for (const Case& c : {Case{12, "12  "}, Case{1100, "1100"}, Case{7, "7   "}, Case{0, "0   "}}) {
    EXPECT_EQ(Indexes::record_text(c.record), c.text) << c.record;
    EXPECT_EQ(Indexes::record_of("NAME " + c.text), c.record) << c.record;
  }
  struct Read {
    std::string entry;
    std::int32_t value;
  };
  // The last 4 characters are read, or the whole text when it is shorter. Leading blanks are
  // skipped and reading stops at the first character that is not part of the number: X 7 x ends in
  // blank, 7, blank, x and gives 7. A blank field gives 0.
  for (const Read& r : {Read{"AB    ", 0}, Read{"X 7 x", 7}, Read{"Q-5  ", -5}, Read{"9", 9}}) {
    EXPECT_EQ(Indexes::record_of(r.entry), r.value) << "'" << r.entry << "'";
  }
}

// ---- ECODE messages ------------------------------------------------------------

// Every operation that reaches the store shows its message with the store's code
// when the array under the index has gone (code 3), and counts nothing.
TEST_F(KeyIndexTest, EveryOperationShowsItsMessage) {
  struct Case {
    const char* operation;
    std::function<void(Indexes&)> run;
    std::string message;
  };
  const std::string blanks(L, ' ');
  // The texts are compared byte for byte, so a change of wording in Indexes has to be made here
  // too. IDXFIND's message goes on after the code, with L blanks and a line end. IDXCREATE fails
  // for its own reason, code 7: it asks for one entry more than the 13049 that the room test below
  // creates.
  const Case cases[] = {
      {"IDXFIRST", [](Indexes& x) { x.IDXFIRST(kIndex, L, 1, L); }, "ECODE SRCH FIRST 3 "},
      {"IDXNEXT", [](Indexes& x) { x.IDXNEXT(kIndex, L, 1, L); }, "ECODE SRCH NEXT 3 "},
      {"IDXPREV", [](Indexes& x) { x.IDXPREV(kIndex, L, 1, L); }, "ECODE SRCH LAST 3 "},
      {"IDXSEEK", [](Indexes& x) { x.IDXSEEK(kIndex, L, "B", 1, L); }, "ECODE SRCH PART KEY 3 "},
      {"IDXFIND", [](Indexes& x) { x.IDXFIND(kIndex, L, "B", 1, L); }, "ECODE SRCH PART KEY 3 LIN2$" + blanks + "\r\n"},
      {"IDXAFTER", [](Indexes& x) { x.IDXAFTER(kIndex, L, "B", 0, 1, L); }, "ECODE SCRH NEXT AFTER 3 "},
      {"IDXBEFORE", [](Indexes& x) { x.IDXBEFORE(kIndex, L, "B", 0, 1, L); }, "ECODE SRCH NETX BEFORE 3 "},
      {"IDXADD",
       [](Indexes& x) {
         std::string entry = "EVANS5   ";
         x.IDXADD(kIndex, L, entry, 1, L);
       },
       "ECODE ADD KEY 3 "},
      {"IDXDELETE", [](Indexes& x) { x.IDXDELETE(kIndex, L, "BAKER", 2, 1, 5); }, "ECODE DEL KEY 3 "},
      {"IDXCHANGE", [](Indexes& x) { x.IDXCHANGE(kIndex, L, "AARON", "BAKER", 2, 1, 5); }, "ECODE CHNG KEY 3 "},
      {"IDXAPPEND", [](Indexes& x) { x.IDXAPPEND(kIndex, L, "EVANS", 5); }, "ECODE ADD INDX RECD 3 "},
      {"IDXSORT", [](Indexes& x) { x.IDXSORT(kIndex, 1, L); }, "ECODE STRING SORT 3 "},
      {"IDXCREATE", [](Indexes& x) { x.IDXCREATE(L, 2, 13050); }, "ECODE DIM 7 "},
  };
  for (const Case& c : cases) {
    SetUp();
    std::int32_t budget = 0;
    int code = -99;
    // Releasing through the store bypasses Indexes, which still counts 4 entries. The operations
    // therefore go on to the store instead of ending early as on an empty index.
    indexes.store().ARRAYMEM(store_op::kRelease, kIndex, budget, 0, code);
    ASSERT_EQ(code, 0);
    // With 4 counted entries, position 2 gives both IDXNEXT and IDXPREV an entry to go for, 3 and
    // 1.
    indexes.IDXPOS[kIndex] = 2;
    reporter.shown.clear();
    c.run(indexes);
    EXPECT_EQ(reporter.shown, std::vector<std::string>{c.message}) << c.operation;
    EXPECT_EQ(indexes.FOUNDREC, 0) << c.operation;
    // Failed adds, appends and deletes must not change the count.
    EXPECT_EQ(count(), 4) << c.operation;
  }
}

TEST_F(KeyIndexTest, AnUpperCaseQEndsTheProgram) {
  struct Case {
    int answer;
    bool ends;
  };
  // The answer is what the reporter returns to a message. The capital letter alone ends the
  // program; after the other three the failed call simply returns.
  for (const Case& c : {Case{'Q', true}, Case{'q', false}, Case{27, false}, Case{0, false}}) {
    reporter.answer = c.answer;
    reporter.shown.clear();
    bool ended = false;
    try {
      indexes.IDXCREATE(L, 2, 13050);
    } catch (const FatalError& error) {
      // The exception carries the message, which has also been shown before the program ends.
      ended = true;
      EXPECT_NE(std::string(error.what()).find("ECODE DIM 7"), std::string::npos) << error.what();
    }
    EXPECT_EQ(ended, c.ends) << "answer " << c.answer;
    EXPECT_EQ(reporter.shown, std::vector<std::string>{"ECODE DIM 7 "}) << "answer " << c.answer;
  }
}

TEST_F(KeyIndexTest, CreatingAgainEmptiesOrRefusesALargerOne) {
  // The same size is accepted and leaves an empty index, which SetUp relies on. The 5000 entries
  // further down exceed the first creation and are refused with code 1.
  indexes.IDXCREATE(L, kIndex, 50);
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(indexes.IDXFIRST(kIndex, L, 1, L), "");
  EXPECT_TRUE(reporter.shown.empty());
  indexes.IDXCREATE(L, kIndex, 5000);
  EXPECT_EQ(reporter.shown, std::vector<std::string>{"ECODE DIM 1 "});
}

TEST(KeyIndexNumbers, OutsideZeroToNineEndTheProgram) {
  RecordingReporter reporter;
  Indexes indexes{reporter, kRosterStore};
  // A wrong number throws in creating and in reading alike, and shows no message first: the
  // reporter is still empty at the end.
  for (int index : {-1, 10, 19}) {
    EXPECT_THROW(indexes.IDXCREATE(9, index, 10), FatalError) << index;
    EXPECT_THROW(indexes.IDXFIRST(index, 9, 1, 9), FatalError) << index;
  }
  // The two ends of the valid range, 9 and 0.
  indexes.IDXCREATE(9, 9, 10);
  indexes.IDXCREATE(9, 0, 10);
  EXPECT_TRUE(reporter.shown.empty());
}

TEST(KeyIndexRelease, ReleaseAllGivesEveryIndexBack) {
  RecordingReporter reporter;
  Indexes indexes{reporter, kRosterStore};
  // The entries of both indexes need 800 x 130 + 1100 x 93 = 206,300 bytes of the 225,000, so a
  // second pair fits only if the first has been given back.
  indexes.IDXCREATE(130, 1, 800);
  indexes.IDXCREATE(93, 2, 1100);
  indexes.IDXAPPEND(1, 130, "A", 1);
  indexes.release_all();
  EXPECT_EQ(indexes.IDXCOUNT[1], 0);
  // A released index behaves like one whose array has gone: code 3, and the count stays 0.
  indexes.IDXAPPEND(1, 130, "A", 1);
  EXPECT_EQ(reporter.shown, std::vector<std::string>{"ECODE ADD INDX RECD 3 "});
  EXPECT_EQ(indexes.IDXCOUNT[1], 0);
  reporter.shown.clear();
  indexes.IDXCREATE(93, 2, 1100);  // the memory came back
  indexes.IDXCREATE(130, 1, 800);
  EXPECT_TRUE(reporter.shown.empty());
}

// ---- Room ----------------------------------------------------------------------

struct Size {
  int L;
  int entries;
};

std::string entry_key(int i, int length) {
  // 7919 shares no factor with 100000, so the numbers differ for all i up to 100000 and come in
  // scattered order: 1 gives 7919, 2 gives 15838. The length must be at least 5, or cutting could
  // make keys equal. The filler is no digit, so it cannot turn one number into another.
  std::string key = std::to_string(i * 7919 % 100000);
  key.resize(static_cast<std::size_t>(length), '-');
  return key;
}

// The traditional budget N x L + 7 x N + 512 holds fewer than N entries once the
// table, the block headers, the 3 bytes per string and the unusable block ends are
// counted: the drafted-player index of draft night stops at 794 of 800 entries, the
// available-player index at 1090 of 1100.
TEST(KeyIndexRoom, TheTraditionalBudgetFallsShort) {
  struct Case {
    Size size;
    int holds;
  };
  for (const Case& c : {Case{{130, 800}, 794}, Case{{93, 1100}, 1090}}) {
    ArrayStore store{kRosterStore};
    // For the first case 104,000 + 5,600 + 512 = 110,112 bytes. 800 strings of 130 + 3 bytes take
    // 106,400 of them, and the 3,712 left do not cover the rest.
    std::int32_t budget = c.size.entries * c.size.L + 7 * c.size.entries + 512;
    // A value the store has to overwrite for the check of 0 to pass.
    int code = -99;
    store.ARRAYMEM(store_op::kCreate, 1, budget, c.size.entries, code);
    ASSERT_EQ(code, 0);
    int stored = 0;
    const std::string entry(static_cast<std::size_t>(c.size.L), 'X');
    // Stops at the first refused string or at the declared number, so stored counts the successful
    // puts alone.
    while (stored < c.size.entries) {
      store.ARRAYPUT(1, stored + 1, entry, code);
      if (code != 0) break;
      ++stored;
    }
    EXPECT_EQ(code, 10) << "L " << c.size.L;
    EXPECT_EQ(stored, c.holds) << "L " << c.size.L;
  }
}

// Every index the programs create holds its declared number of entries, no more.
TEST(KeyIndexRoom, EveryIndexHoldsItsDeclaredEntries) {
  const Size sizes[] = {{130, 800}, {93, 1100}, {90, 800},  {88, 800},  {25, 1100}, {92, 600},
                        {45, 800},  {12, 800},  {52, 1100}, {9, 13049}, {200, 700}, {21, 13049}};
  for (const Size& size : sizes) {
    RecordingReporter reporter;
    // Far more than the largest index here needs, so the limit met is that of the index and not of
    // the store.
    Indexes indexes{reporter, 1'000'000};
    indexes.IDXCREATE(size.L, 3, size.entries);
    for (int i = 1; i <= size.entries; ++i) {
      indexes.IDXAPPEND(3, size.L, entry_key(i, size.L - 4), i);
    }
    EXPECT_EQ(indexes.IDXCOUNT[3], size.entries) << "L " << size.L << " N " << size.entries;
    EXPECT_TRUE(reporter.shown.empty()) << "L " << size.L << " N " << size.entries;
    // One append beyond the declared number gives code 8, while IDXADD on a full index shows code
    // 10.
    indexes.IDXAPPEND(3, size.L, "ONE TOO MANY", size.entries + 1);
    EXPECT_EQ(reporter.shown, std::vector<std::string>{"ECODE ADD INDX RECD 8 "})
        << "L " << size.L << " N " << size.entries;
    EXPECT_EQ(indexes.IDXCOUNT[3], size.entries) << "L " << size.L << " N " << size.entries;
  }
}

// The larger budgets still fit the memory each program gives its store.
TEST(KeyIndexRoom, TheProgramsIndexesFitTheirStores) {
  struct Program {
    const char* name;
    std::int32_t store_bytes;
    std::vector<Size> indexes;
  };
  const Program programs[] = {
      {"roster, draft night", kRosterStore, {{130, 800}, {93, 1100}}},
      {"roster, maintenance", kRosterStore, {{88, 800}, {25, 1100}}},
      {"roster, starting team", kRosterStore, {{90, 800}}},
      {"update", kUpdateStore, {{92, 600}, {45, 800}, {12, 800}, {52, 1100}}},
  };
  for (const Program& program : programs) {
    RecordingReporter reporter;
    // One store for all indexes of the program, as they exist side by side. The update program's
    // four need 158,000 bytes for their entries alone.
    Indexes indexes{reporter, program.store_bytes};
    for (std::size_t i = 0; i < program.indexes.size(); ++i) {
      const Size& size = program.indexes[i];
      indexes.IDXCREATE(size.L, static_cast<int>(i) + 1, size.entries);
      for (int r = 1; r <= size.entries; ++r) {
        indexes.IDXAPPEND(static_cast<int>(i) + 1, size.L, entry_key(r, size.L - 4), r);
      }
    }
    // A creation or an append that fails shows a message, so this one check covers them all.
    EXPECT_TRUE(reporter.shown.empty()) << program.name;
  }
}

// Deleting entries marks their strings freed without giving the bytes back; the
// insertions that follow compact the array when they need the room, so a full
// index that lost 400 entries takes 400 new ones, and only the 801st fails.
TEST(KeyIndexRoom, AddReusesTheRoomOfDeletedEntries) {
  constexpr int L = 130;
  RecordingReporter reporter;
  Indexes indexes{reporter, kRosterStore};
  indexes.IDXCREATE(L, 1, 800);
  // The same number gives the same text each time, so entries can be deleted and searched later
  // without keeping a list.
  auto entry_of = [](int i) { return entry_key(i, L - 4) + Indexes::record_text(i); };
  for (int i = 1; i <= 800; ++i) {
    std::string entry = entry_of(i);
    ASSERT_EQ(indexes.IDXADD(1, L, entry, 1, L), i);
  }
  // Deletes the even records 2 to 800. The freed strings lie scattered through the sorted index,
  // and the odd records remain.
  for (int i = 1; i <= 400; ++i) {
    ASSERT_EQ(indexes.IDXDELETE(1, L, entry_of(2 * i), 2 * i, 1, L), 2 * i);
  }
  for (int i = 801; i <= 1200; ++i) {
    std::string entry = entry_of(i);
    ASSERT_EQ(indexes.IDXADD(1, L, entry, 1, L), i) << "entry " << i;
  }
  EXPECT_TRUE(reporter.shown.empty());
  EXPECT_EQ(indexes.IDXCOUNT[1], 800);
  // A change in the full index needs room too.
  EXPECT_EQ(indexes.IDXCHANGE(1, L, entry_of(5000), entry_of(1), 1, 1, L), 1);
  EXPECT_TRUE(reporter.shown.empty());

  // A planted position, to show that the refused add leaves it alone.
  indexes.IDXPOS[1] = 17;
  // IDXADD may write a record number into its argument, so it needs a variable.
  std::string one_more = entry_of(1201);
  EXPECT_EQ(indexes.IDXADD(1, L, one_more, 1, L), 0);
  EXPECT_EQ(reporter.shown, std::vector<std::string>{"ECODE ADD KEY 10 "});
  EXPECT_EQ(indexes.IDXCOUNT[1], 800);
  EXPECT_EQ(indexes.IDXPOS[1], 17);
  EXPECT_EQ(indexes.FOUNDREC, 0);
  EXPECT_EQ(indexes.FOUNDKEY, "");
  // The refused entry must not have been stored in part: a search for it finds nothing.
  EXPECT_EQ(indexes.IDXFIND(1, L, entry_of(1201), 1, L), 0);
}

}  // namespace
}  // namespace league
