// The large-array store: byte accounting, result codes, search, insertion,
// compaction and sorting.
#include "index/store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace league {
namespace {

// Exercises ArrayStore through its ARRAY calls and checks the codes, byte counts and element order
// that come back. The fixture gives each test a store of its own, and a handle must be created
// before strings can be put, read, sought or sorted under it. Most tests go through the fixture's
// helpers, which preset the code to -99 so that a call that sets no code fails the check. Free
// space is read with ARRAYSTAT, which also compacts, so the byte counts include the room of
// strings deleted or replaced earlier.
constexpr std::int32_t kPool = 1'000'000;

// One array, created in a fresh store, with helpers that fail the test on an
// unexpected code.
class StoreTest : public ::testing::Test {
 protected:
  // The budget goes both ways: ARRAYMEM takes the bytes asked for and writes back the free data
  // bytes. The parameter is a by-value copy, so the caller's number survives and the answer is
  // kept in last_budget.
  int create(int handle, std::int32_t budget, int elements) {
    int code = -99;
    store.ARRAYMEM(store_op::kCreate, handle, budget, elements, code);
    last_budget = budget;
    return code;
  }
  int put(int element, const std::string& text, int handle = 1) {
    int code = -99;
    store.ARRAYPUT(handle, element, text, code);
    return code;
  }
  // The store fills the text to the width it is given, while length is the element's own and may
  // be larger, hence the min. With "ABC" and the default width of 8, the padded "ABC     " is cut
  // back to "ABC".
  std::string get(int element, std::size_t width = 8, int handle = 1) {
    std::string text(width, '?');
    int length = -1;
    int code = -99;
    store.ARRAYGET(length, handle, element, text, code);
    EXPECT_EQ(code, 0) << "element " << element;
    return text.substr(0, static_cast<std::size_t>(std::min<int>(length, static_cast<int>(width))));
  }
  // The bare 1 between count and position is the handle, so this helper reaches array 1 only. The
  // element is input for an insertion (mode 2) and output for a match, so callers must set it
  // beforehand.
  int seek(int count, int mode, const std::string& key, int& position, std::string& element, int start = 1) {
    int code = -99;
    store.ARRAYSEEK(start, count, 1, position, mode, key, element, code);
    return code;
  }
  // Asking for the statistics is what compacts the array. InsertDoesNotCompact calls this for that
  // effect alone and drops the result.
  std::int32_t free_after_compaction(int handle = 1) {
    int expanded = -1, capacity = -1, code = -99;
    std::int32_t allocated = 0, free_bytes = 0, table = 0, data = 0;
    store.ARRAYSTAT(expanded, handle, capacity, allocated, free_bytes, table, data, code);
    EXPECT_EQ(code, 0);
    return free_bytes;
  }
  // Stores texts[i] as element i + 1, since elements count from 1. It has to return void because
  // it uses ASSERT_EQ, which leaves only this helper when it fails.
  void fill(const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      ASSERT_EQ(put(static_cast<int>(i) + 1, texts[i]), 0) << texts[i];
    }
  }
  std::vector<std::string> contents(int count, std::size_t width = 8) {
    std::vector<std::string> result;
    for (int i = 1; i <= count; ++i) result.push_back(get(i, width));
    return result;
  }

  ArrayStore store{kPool};
  std::int32_t last_budget = 0;
};

// ---- Creating ------------------------------------------------------------------

TEST_F(StoreTest, CreateReturnsTheFreeDataBytes) {
  // The table is rounded up to a multiple of 16 and the rest is cut into blocks of at most 65536
  // bytes, each giving up 10 bytes. So a full block leaves 65526, and a short last block of 2624
  // leaves 2614.
  struct Case {
    std::int32_t budget;
    int elements;
    std::int32_t free_bytes;
  };
  const Case cases[] = {
      // table 5 x 301 + 256 = 1761 -> 1776; one block: 10000 - 1776 - 10
      {10000, 300, 8214},
      // budget rounded up to 10016
      {10001, 300, 8230},
      // table 766 -> 768; 199232 data bytes: three 64 KB blocks and one of 2624
      {200000, 100, 3 * 65526 + 2614},
      // exactly one full block after the table
      {768 + 65536, 100, 65526},
      // the table takes all but nothing: no block at all
      {1776, 300, 0},
  };
  for (const Case& c : cases) {
    ArrayStore fresh{kPool};
    // ARRAYMEM overwrites the budget, so it works on a copy and the messages below can still print
    // the one asked for.
    std::int32_t budget = c.budget;
    int code = -99;
    fresh.ARRAYMEM(store_op::kCreate, 1, budget, c.elements, code);
    EXPECT_EQ(code, 0) << "budget " << c.budget << ", elements " << c.elements;
    EXPECT_EQ(budget, c.free_bytes) << "budget " << c.budget << ", elements " << c.elements;
  }
}

// The operations are plain numbers here so that undefined ones can be passed too. A fresh store
// for each case keeps an earlier array from using up pool or occupying a handle.
TEST_F(StoreTest, CreateCodes) {
  struct Case {
    int operation;
    int handle;
    std::int32_t budget;
    int elements;
    int code;
  };
  // Code 7 covers both a capacity above 13049 and a table that does not fit the budget, 3 a handle
  // out of range or not in use, 6 a zero budget and 1 too little memory. Handle 0 is valid.
  const Case cases[] = {
      {1, 0, 100000, 13049, 0},                             // the largest capacity
      {1, 0, 100000, 13050, 7},                             // one more
      {1, 0, 1744, 300, 7},                                 // table (1761) not smaller than the budget
      {1, 0, 0, 10, 6},                                     // zero budget
      {1, 20, 10000, 10, 3},                                // handle out of range
      {1, -1, 10000, 10, 3},    {1, 0, kPool + 16, 10, 1},  // more than the pool holds
      {2, 0, 10000, 10, 1},                                 // no expanded memory
      {4, 0, 10000, 10, -1},                                // undefined operations
      {0, 0, 10000, 10, -1},    {7, 5, 0, 0, 3},            // emptying an array never created
      {3, 5, 0, 0, 3},                                      // releasing one
  };
  for (const Case& c : cases) {
    ArrayStore fresh{kPool};
    std::int32_t budget = c.budget;
    int code = -99;
    fresh.ARRAYMEM(c.operation, c.handle, budget, c.elements, code);
    EXPECT_EQ(code, c.code) << "operation " << c.operation << ", handle " << c.handle << ", budget " << c.budget
                            << ", elements " << c.elements;
  }
}

TEST_F(StoreTest, RefusedCreationLeavesTheHandleFree) {
  ASSERT_EQ(create(1, 100000, 13050), 7);
  int code = -99;
  store.ARRAYPUT(1, 1, "AA", code);
  // Code 3 rather than 0 or 8 shows that the handle counts as not created after the refusal.
  EXPECT_EQ(code, 3);
  // and took no memory: the whole pool is still there for one array
  EXPECT_EQ(create(2, kPool - kPool % 16, 10), 0);
}

TEST_F(StoreTest, ExhaustedPoolReportsTheLargestFreeBlock) {
  // A budget of 30000 bytes is 1875 units of 16, so three arrays take 5625 of the 6250 units and
  // leave 625 at the end.
  ArrayStore small{100000};  // 6250 units
  std::int32_t budget = 30000;
  int code = -99;
  small.ARRAYMEM(store_op::kCreate, 0, budget, 10, code);  // units 0..1874
  ASSERT_EQ(code, 0);
  // The budget has to be set again before each creation, because the previous call replaced it
  // with its answer.
  budget = 30000;
  small.ARRAYMEM(store_op::kCreate, 1, budget, 10, code);  // 1875..3749
  ASSERT_EQ(code, 0);
  budget = 30000;
  small.ARRAYMEM(store_op::kCreate, 2, budget, 10, code);  // 3750..5624
  ASSERT_EQ(code, 0);
  small.ARRAYMEM(store_op::kRelease, 0, budget, 0, code);  // frees 1875 units at the start
  ASSERT_EQ(code, 0);
  // 40000 bytes are 2500 units, exactly the 1875 + 625 that are free in total. The request still
  // fails because an array needs one unbroken run and handle 1 lies between the two.
  budget = 40000;
  small.ARRAYMEM(store_op::kCreate, 3, budget, 10, code);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(budget, 1875);  // in 16-byte units; the 625 at the end are smaller
  // Releasing the neighbour merges the two free runs.
  small.ARRAYMEM(store_op::kRelease, 1, budget, 0, code);
  // With handle 1 released, units 0 to 3749 form one run of 3750, enough for the 2500 wanted.
  budget = 40000;
  small.ARRAYMEM(store_op::kCreate, 3, budget, 10, code);
  EXPECT_EQ(code, 0);
}

// Creating on a handle in use never moves it to a larger area; whether it works depends on the
// memory the handle already holds.
TEST_F(StoreTest, CreatingAgainReusesOrRefuses) {
  ASSERT_EQ(create(1, 10000, 300), 0);
  fill({"AA", "BB"});
  // Larger than what the handle holds: refused, contents kept.
  EXPECT_EQ(create(1, 10016 + 16, 300), 1);
  EXPECT_EQ(get(1), "AA");
  // Not larger: the same memory, emptied, laid out whole.
  EXPECT_EQ(create(1, 5000, 100), 0);
  // Only 5000 bytes were asked for, yet the answer is worked out from the 10000 held: 10000 - 768
  // - 10 = 9222.
  EXPECT_EQ(last_budget, 10000 - 768 - 10);
  EXPECT_EQ(get(1), "");
}

TEST_F(StoreTest, EmptyAndReleaseAll) {
  ASSERT_EQ(create(1, 10000, 300), 0);
  ASSERT_EQ(create(2, 10000, 300), 0);
  fill({"AA", "BB"});
  std::int32_t budget = 0;
  int code = -99;
  store.ARRAYMEM(store_op::kEmpty, 1, budget, 0, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(get(1), "");
  // 8214 is what a new array of this size reports, so emptying gave back the bytes of both strings
  // and kept the handle usable.
  EXPECT_EQ(free_after_compaction(), 8214);
  store.ARRAYMEM(store_op::kReleaseAll, 0, budget, 0, code);
  EXPECT_EQ(code, 0);
  store.ARRAYPUT(2, 1, "AA", code);
  EXPECT_EQ(code, 3);
  // Releasing expanded memory answers 0 even when there is none to release.
  store.ARRAYMEM(store_op::kReleaseExpanded, 0, budget, 0, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(create(3, kPool - kPool % 16, 10), 0);  // everything came back
}

// Sizes come back in bytes but locations in 16-byte units. The first array's 1000 bytes round up
// to 63 units, so the second one's table starts at unit 63 and its data 1776 / 16 = 111 units
// later, at 174.
TEST_F(StoreTest, StatReportsSizesAndLocations) {
  ASSERT_EQ(create(0, 1000, 10), 0);  // 63 units at pool unit 0
  ASSERT_EQ(create(4, 10000, 300), 0);
  int expanded = -1, capacity = -1, code = -99;
  std::int32_t allocated = 0, free_bytes = 0, table = 0, data = 0;
  store.ARRAYSTAT(expanded, 4, capacity, allocated, free_bytes, table, data, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(expanded, 0);
  EXPECT_EQ(capacity, 300);
  EXPECT_EQ(allocated, 10000);
  EXPECT_EQ(free_bytes, 8214);
  EXPECT_EQ(table, 63);
  EXPECT_EQ(data, 63 + 1776 / 16);
  store.ARRAYSTAT(expanded, 5, capacity, allocated, free_bytes, table, data, code);
  EXPECT_EQ(code, 3);
}

// ---- Elements ------------------------------------------------------------------

TEST_F(StoreTest, GetCutsOrPadsAndGivesTheOwnLength) {
  ASSERT_EQ(create(1, 10000, 300), 0);
  ASSERT_EQ(put(1, "ABC"), 0);
  struct Case {
    std::size_t width;
    std::string text;
  };
  // The length stays 3 at each width, even 0, so a caller can tell a cut string by comparing the
  // length with its own width.
  for (const Case& c : {Case{5, "ABC  "}, Case{2, "AB"}, Case{3, "ABC"}, Case{0, ""}}) {
    std::string text(c.width, '?');
    int length = -1, code = -99;
    store.ARRAYGET(length, 1, 1, text, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text, c.text) << "width " << c.width;
    EXPECT_EQ(length, 3) << "width " << c.width;
  }
  std::string text(4, '?');
  int length = -1, code = -99;
  store.ARRAYGET(length, 1, 2, text, code);  // never stored
  EXPECT_EQ(text, "    ");
  EXPECT_EQ(length, 0);
}

// Code 8 is about the element number and 3 about the handle. With a capacity of 300, element 300
// is the last one accepted and 301 the first one refused.
TEST_F(StoreTest, ElementNumbersOutsideTheCapacity) {
  ASSERT_EQ(create(1, 10000, 300), 0);
  std::string text(4, ' ');
  int length = 0;
  for (int element : {0, 301, -1}) {
    int code = -99;
    store.ARRAYPUT(1, element, "AA", code);
    EXPECT_EQ(code, 8) << "put " << element;
    store.ARRAYGET(length, 1, element, text, code);
    EXPECT_EQ(code, 8) << "get " << element;
    store.ARRAYDEL(1, element, text, code);
    EXPECT_EQ(code, 8) << "del " << element;
  }
  EXPECT_EQ(put(300, "AA"), 0);
  int code = -99;
  store.ARRAYPUT(2, 1, "AA", code);
  EXPECT_EQ(code, 3);
}

// "ABCDE" costs 5 + 3 = 8 bytes and "XY" 2 + 3 = 5. Replacing the first by "Q" gives back 8 and
// takes 4, and an empty element costs nothing, not even the 3-byte prefix.
TEST_F(StoreTest, PutReplacesAndAccountsNPlusThreeBytes) {
  ASSERT_EQ(create(1, 10000, 300), 0);
  ASSERT_EQ(put(1, "ABCDE"), 0);
  ASSERT_EQ(put(2, "XY"), 0);
  EXPECT_EQ(free_after_compaction(), 8214 - 8 - 5);
  ASSERT_EQ(put(1, "Q"), 0);  // the old string is freed
  EXPECT_EQ(get(1), "Q");
  EXPECT_EQ(free_after_compaction(), 8214 - 4 - 5);
  ASSERT_EQ(put(2, ""), 0);  // an empty text empties the element
  EXPECT_EQ(get(2), "");
  EXPECT_EQ(free_after_compaction(), 8214 - 4);
}

// The array is full, so the move reaches its last entry, which must end up empty. The deleted
// string's 5 bytes count as free again, which leaves three strings of 5 bytes.
TEST_F(StoreTest, DeleteMovesTheRestDown) {
  ASSERT_EQ(create(1, 10000, 4), 0);
  fill({"AA", "BB", "CC", "DD"});
  int code = -99;
  store.ARRAYDEL(1, 2, "", code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(contents(4), (std::vector<std::string>{"AA", "CC", "DD", ""}));
  EXPECT_EQ(free_after_compaction(), 10000 - 288 - 10 - 3 * 5);
}

// Strings never span two blocks: strings of 1000 bytes with the 3-byte prefix fill
// the 64 KB block 65 times, and a second block of 1008 bytes (998 free) holds none,
// although the free bytes together would hold a 66th.
TEST_F(StoreTest, StringsNeverSpanBlocks) {
  // Each string takes 997 + 3 = 1000 bytes, so 65 of them leave 65526 - 65000 = 526 in the first
  // block. The second block's 998 would hold the text but not its prefix as well.
  ASSERT_EQ(create(1, 768 + 65536 + 1008, 100), 0);
  ASSERT_EQ(last_budget, 65526 + 998);
  const std::string text(997, 'X');
  // The capacity of 100 is well above 65, so the loop ends for want of space and not at the last
  // element number.
  int stored = 0;
  while (put(stored + 1, text) == 0) ++stored;
  EXPECT_EQ(stored, 65);
  EXPECT_EQ(free_after_compaction(), 526 + 998);
}

// ---- Searching -----------------------------------------------------------------

TEST_F(StoreTest, SeekFindsTheFirstMatchOrTheLastEntryBefore) {
  ASSERT_EQ(create(1, 10000, 10), 0);
  fill({"AA1", "BB2", "BB3", "CC4"});
  struct Case {
    int mode;
    std::string key;
    int code;
    int position;
    std::string element;  // copied on a match ("" when untouched)
  };
  // A key matches an element that begins with it. Without a match the code is 12 and the position
  // is the last element below the key: "BC" gives 3, for BB3. Position 1 is ambiguous, since "AB"
  // follows AA1 while "0" sorts before everything and also gives 1. An empty key gives 11 and
  // position 0.
  const Case cases[] = {
      {1, "BB", 0, 2, "BB2 "}, {1, "B", 0, 2, "BB2 "},   {1, "BC", 12, 3, ""},   {1, "AA", 0, 1, "AA1 "},
      {1, "A", 0, 1, "AA1 "},  {1, "0", 12, 1, ""},      {1, "AB", 12, 1, ""},   {1, "CC4", 0, 4, "CC4 "},
      {1, "D", 12, 4, ""},     {0, "BB3", 0, 3, "BB3 "}, {1, "BB20", 12, 2, ""}, {1, "", 11, 0, ""},
  };
  for (const Case& c : cases) {
    int position = -5;
    // Four characters wide, so a match arrives padded as "BB2 ", while question marks left in
    // place prove that nothing was copied.
    std::string element = "????";
    const int code = seek(4, c.mode, c.key, position, element);
    EXPECT_EQ(code, c.code) << "key '" << c.key << "' mode " << c.mode;
    EXPECT_EQ(position, c.position) << "key '" << c.key << "' mode " << c.mode;
    EXPECT_EQ(element, c.element.empty() ? "????" : c.element) << "key '" << c.key << "'";
  }
}

// An undefined mode and an unusable handle are turned down before a position is written, so the
// preset -5 must survive. Handle 2 is not created and 20 is out of range.
TEST_F(StoreTest, SeekCodesThatLeaveThePositionAlone) {
  ASSERT_EQ(create(1, 10000, 10), 0);
  fill({"AA", "BB"});
  struct Case {
    int handle;
    int mode;
    int code;
  };
  for (const Case& c : {Case{1, 4, -1}, Case{1, -1, -1}, Case{2, 1, 3}, Case{20, 1, 3}}) {
    int position = -5, code = -99;
    std::string element;
    store.ARRAYSEEK(1, 2, c.handle, position, c.mode, "AA", element, code);
    EXPECT_EQ(code, c.code) << "handle " << c.handle << " mode " << c.mode;
    EXPECT_EQ(position, -5) << "handle " << c.handle << " mode " << c.mode;
  }
  int position = -5;
  std::string element;
  EXPECT_EQ(seek(11, 1, "AA", position, element), 8);  // count beyond the capacity
}

TEST_F(StoreTest, SeekComparesFromTheKeyStart) {
  ASSERT_EQ(create(1, 10000, 10), 0);
  fill({"3A", "1B", "2C"});  // sorted on the second character
  // From character 2 the elements compare as A, B, C and "B" matches the second. With start 0 they
  // compare from their first character, where each digit sorts below "B", so there is no match and
  // the last element, 3, is reported.
  for (int start : {0, 2}) {
    int position = 0;
    std::string element(2, ' ');
    const int expected_position = start == 0 ? 3 : 2;  // "B" sorts after "3A" as a whole
    const int code = seek(3, 1, "B", position, element, start);
    EXPECT_EQ(position, expected_position) << "start " << start;
    EXPECT_EQ(code, start == 0 ? 12 : 0) << "start " << start;
  }
}

// The array stays ordered on the key only: BB9 lands before BB2 because both match the key "BB".
TEST_F(StoreTest, InsertGoesBeforeEqualElements) {
  ASSERT_EQ(create(1, 10000, 10), 0);
  fill({"AA1", "BB2", "BB3", "CC4"});
  struct Case {
    std::string key;
    std::string element;
    int position;
  };
  // The cases build on each other, so their order matters. After the first three the array is A,
  // AA1, BB9, BB2, BB3, CC4, ZZ, and "BC" therefore goes to 6, in front of CC4.
  const Case cases[] = {{"BB", "BB9", 2}, {"A", "A", 1}, {"ZZ", "ZZ", 7}, {"BC", "BC", 6}};
  std::vector<std::string> expected = {"AA1", "BB2", "BB3", "CC4"};
  int count = 4;
  for (const Case& c : cases) {
    int position = 0;
    std::string element = c.element;
    // The count passed is the number of elements before the insertion. The caller must raise it
    // afterwards, or the next search would miss the last element.
    EXPECT_EQ(seek(count, 2, c.key, position, element), 0) << c.key;
    EXPECT_EQ(position, c.position) << c.key;
    expected.insert(expected.begin() + position - 1, c.element);
    ++count;
  }
  EXPECT_EQ(contents(count), expected);
}

// Code 10 must come before anything is moved; the contents check would show an element shifted or
// lost by a refused insertion.
TEST_F(StoreTest, InsertIntoAFullArrayIsRefused) {
  ASSERT_EQ(create(1, 10000, 3), 0);
  fill({"AA", "BB", "CC"});
  int position = 0;
  std::string element = "AB";
  EXPECT_EQ(seek(3, 2, "AB", position, element), 10);
  EXPECT_EQ(contents(3), (std::vector<std::string>{"AA", "BB", "CC"}));
}

TEST_F(StoreTest, ModeThreeRemovesTheFirstMatch) {
  ASSERT_EQ(create(1, 10000, 10), 0);
  fill({"AA1", "BB2", "BB3", "CC4"});
  int position = 0;
  std::string element;
  EXPECT_EQ(seek(4, 3, "BB", position, element), 0);
  EXPECT_EQ(position, 2);
  EXPECT_EQ(contents(3), (std::vector<std::string>{"AA1", "BB3", "CC4"}));
  // BB3 has moved down to element 2, so it is now the last one below "BC", and nothing is removed
  // without a match.
  EXPECT_EQ(seek(3, 3, "BC", position, element), 12);
  EXPECT_EQ(position, 2);
  EXPECT_EQ(contents(3), (std::vector<std::string>{"AA1", "BB3", "CC4"}));
}

// ---- Compaction ----------------------------------------------------------------

// Ten strings of 97 bytes (100 with their prefix) fill a block of 1016 bytes.
class FullBlockTest : public StoreTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(create(1, 368 + 1016, 20), 0);  // table 366 -> 368; one block, 1006 free
    // The closing "1" sets these strings apart from the ones made of a single repeated letter that
    // the tests add, so a mix-up of the two shows.
    for (int i = 0; i < 10; ++i) texts.push_back(std::string(96, char('A' + i)) + "1");
    fill(texts);
  }
  std::vector<std::string> texts;
};

TEST_F(FullBlockTest, PutCompactsBeforeGivingUp) {
  // The table has room for 20 elements, so this refusal is about bytes: the ten strings take 1000
  // and the rest of the block is too small for another 100.
  EXPECT_EQ(put(11, std::string(97, 'Z')), 10);  // nothing freed yet: truly full
  int code = -99;
  store.ARRAYDEL(1, 3, "", code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(put(10, std::string(97, 'Z')), 0);  // compacts the freed string away
  std::vector<std::string> expected = texts;
  expected.erase(expected.begin() + 2);
  expected.push_back(std::string(97, 'Z'));
  EXPECT_EQ(contents(10, 97), expected);
}

// Unlike ARRAYPUT, an insertion does not look for the freed 100 bytes itself. It answers 10 but
// still reports the position, and the same call succeeds once the array has been compacted.
TEST_F(FullBlockTest, InsertDoesNotCompact) {
  int code = -99;
  store.ARRAYDEL(1, 3, "", code);
  ASSERT_EQ(code, 0);
  int position = 0;
  std::string element(97, 'B');
  EXPECT_EQ(seek(9, 2, "B", position, element), 10);
  EXPECT_EQ(position, 2);
  free_after_compaction();
  EXPECT_EQ(seek(9, 2, "B", position, element), 0);
  EXPECT_EQ(position, 2);
  EXPECT_EQ(get(2, 97), element);
  EXPECT_EQ(get(3, 97), texts[1]);
  EXPECT_EQ(get(4, 97), texts[3]);  // compaction kept every string with its element
}

// ---- Sorting -------------------------------------------------------------------

TEST_F(StoreTest, SortOrdersAndKeyRanges) {
  struct Case {
    int order;
    int start;
    int length;
    std::vector<std::string> sorted;
  };
  const std::vector<std::string> input = {"B2x", "A3", "C1y", "A", "B0"};
  // In each case the five keys differ from one another, so the expected order does not depend on
  // how the sort treats equal keys. On the second byte they are none, 0, 1, 2 and 3.
  const Case cases[] = {
      {1, 1, 0, {"A", "A3", "B0", "B2x", "C1y"}},  // length 0: whole strings, prefix first
      {2, 1, 0, {"C1y", "B2x", "B0", "A3", "A"}},
      {1, 2, 1, {"A", "B0", "C1y", "B2x", "A3"}},  // second byte only ("A" has none)
      {2, 2, 1, {"A3", "B2x", "C1y", "B0", "A"}},
      {1, 0, 2, {"A", "A3", "B0", "B2x", "C1y"}},  // start 0 taken as 1
  };
  for (const Case& c : cases) {
    // A new store for each case makes every sort start from the unsorted input, not from the
    // previous result.
    ArrayStore fresh{kPool};
    std::int32_t budget = 10000;
    int code = -99;
    fresh.ARRAYMEM(store_op::kCreate, 1, budget, 10, code);
    for (std::size_t i = 0; i < input.size(); ++i) {
      fresh.ARRAYPUT(1, static_cast<int>(i) + 1, input[i], code);
    }
    fresh.ARRAYSORT(5, 1, c.order, c.start, c.length, code);
    EXPECT_EQ(code, 0);
    std::vector<std::string> actual;
    for (int i = 1; i <= 5; ++i) {
      std::string text(3, ' ');
      int length = 0;
      fresh.ARRAYGET(length, 1, i, text, code);
      actual.push_back(text.substr(0, static_cast<std::size_t>(length)));
    }
    EXPECT_EQ(actual, c.sorted) << "order " << c.order << " start " << c.start << " length " << c.length;
  }
}

TEST_F(StoreTest, SortCodes) {
  ASSERT_EQ(create(1, 10000, 10), 0);
  int code = -99;
  store.ARRAYSORT(5, 1, 3, 1, 0, code);
  EXPECT_EQ(code, -1);
  store.ARRAYSORT(11, 1, 1, 1, 0, code);
  EXPECT_EQ(code, 8);
  store.ARRAYSORT(5, 2, 1, 1, 0, code);
  EXPECT_EQ(code, 3);
}

// Large inputs of every shape (random, few distinct keys, already sorted, reversed,
// organ pipe, all equal), sorted on a 12-byte key range, come out ordered on that
// range and still hold every string once.
TEST_F(StoreTest, SortOrdersLargeInputsOfEveryShape) {
  // The largest capacity that creation accepts, as CreateCodes shows.
  const int n = 13049;
  std::mt19937 random(7);
  auto random_key = [&random](unsigned alphabet) {
    std::string text(12, ' ');
    // With 200 letters the bytes run up to 48 + 199 = 247, beyond 127. std::string compares them
    // as unsigned, so the store must order them that way too. An alphabet of 1 makes all keys
    // equal.
    for (char& c : text) c = static_cast<char>('0' + random() % alphabet);
    return text;
  };
  struct Shape {
    const char* name;
    unsigned alphabet;
    int arrangement;  // 0 as drawn, 1 sorted, 2 reversed, 3 organ pipe
  };
  for (const Shape& shape : {Shape{"random", 200, 0}, Shape{"few keys", 2, 0}, Shape{"sorted", 200, 1},
                             Shape{"reversed", 200, 2}, Shape{"organ pipe", 200, 3}, Shape{"all equal", 1, 0}}) {
    std::vector<std::string> texts;
    // The appended index makes each string unique even when keys repeat. It adds at most 5 digits,
    // so a string has no more than 17 characters and fits the 20 read back below.
    for (int i = 0; i < n; ++i) texts.push_back(random_key(shape.alphabet) + std::to_string(i));
    if (shape.arrangement == 1) std::sort(texts.begin(), texts.end());
    if (shape.arrangement == 2) std::sort(texts.rbegin(), texts.rend());
    if (shape.arrangement == 3) {
      // Rises through the first half, then jumps to the largest string and falls through the
      // second.
      std::sort(texts.begin(), texts.end());
      std::reverse(texts.begin() + n / 2, texts.end());
    }
    ArrayStore fresh{500'000};
    std::int32_t budget = 400'000;
    int code = -99;
    fresh.ARRAYMEM(store_op::kCreate, 1, budget, n, code);
    ASSERT_EQ(code, 0);
    for (int i = 0; i < n; ++i) fresh.ARRAYPUT(1, i + 1, texts[static_cast<std::size_t>(i)], code);
    // The key range of 12 leaves out the index, so strings with equal keys may come out in any
    // order. That is why only the first 12 characters are compared below.
    fresh.ARRAYSORT(n, 1, 1, 1, 12, code);
    ASSERT_EQ(code, 0);
    std::vector<std::string> sorted;
    for (int i = 0; i < n; ++i) {
      std::string text(20, ' ');
      int length = 0;
      fresh.ARRAYGET(length, 1, i + 1, text, code);
      sorted.push_back(text.substr(0, static_cast<std::size_t>(length)));
      if (i > 0) {
        ASSERT_LE(sorted[static_cast<std::size_t>(i) - 1].substr(0, 12), sorted.back().substr(0, 12))
            << shape.name << ", element " << i + 1;
      }
    }
    // Sorting both lists in full removes the free order among equal keys. A string lost, doubled
    // or refused by an unchecked ARRAYPUT then shows as a difference.
    std::sort(texts.begin(), texts.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, texts) << shape.name;
  }
}

}  // namespace
}  // namespace league
