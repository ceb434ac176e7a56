/*
 * Runs the lookup window WINDLKUP over small sorted indexes and checks which records its rows
 * hold, where the bar stands and which key ended it. The LookupTest constructor builds the indexes
 * and stores matching display rows in FakeProgram, which answers the lookup's callbacks and logs
 * them. Most tests change a few arguments from twelve_rows and pass them to run with a key script,
 * then read the records back through shown. Indexes, program and screen keep their state between
 * the runs of one test, so some loops rebuild or clear it.
 */
#include "toolkit/lookup.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "data/text.h"
#include "index/keyindex.h"
#include "tests/support/screen_fixture.h"

namespace league {
namespace {

using testing::ScreenTest;

constexpr int kEntryLength = 14;  // key of 10 (name 6, rank 4) + record number

// Turns an error reported by the index code into a test failure and answers with a blank at once,
// so no key of the script is spent on the message.
class NoIndexErrors : public EcodeReporter {
 public:
  int show_and_wait(const std::string& text) override {
    ADD_FAILURE() << "index error: " << text;
    return ' ';
  }
};

// The program's side of a lookup: rows show a code and a name per record.
class FakeProgram : public LookupCallbacks {
 public:
  explicit FakeProgram(Screen& screen) : screen_(screen) {}

  // Prints rows first_row to last_row, both included, from the record numbers already in ROWREC. A
  // file and record without an entry in rows make at() throw, so a wrong pair cannot pass
  // unnoticed.
  void LINEFILL(const LineFillArgs& args, int first_row, int last_row, WindowId window) override {
    EXPECT_EQ(args.layout, 2) << "LINEFILL arguments are passed through";
    // Logged before the loop, so the range asked for counts even when fewer rows hold records.
    fills.emplace_back(first_row, last_row);
    const Window& w = screen_.windows[static_cast<std::size_t>(window)];
    const int columns = static_cast<int>(w.COLUMNS.size());
    for (int r = first_row; r <= last_row; ++r) {
      const std::int32_t record = w.ROWREC[static_cast<std::size_t>(r)];
      // Record 0 marks a row without an entry, and the rows below it are taken to be empty too.
      if (record == 0) return;
      const std::vector<std::string>& cells = rows.at({args.file, record});
      // Columns count from 1 and cells from 0; a record needs at least as many cells as the window
      // has columns.
      for (int c = 1; c <= columns; ++c) SETCELL(screen_, cells[static_cast<std::size_t>(c - 1)], r, c, window);
    }
  }

  // Gives the answer the test has set beforehand and logs the argument and order it was asked
  // with.
  std::string QUICKGOTO(int argument, int order) override {
    quick_calls.emplace_back(argument, order);
    return answer;
  }

  std::map<std::pair<int, std::int32_t>, std::vector<std::string>> rows;  // by index (file) and record
  std::vector<std::pair<int, int>> fills;
  std::vector<std::pair<int, int>> quick_calls;
  std::string answer;

 private:
  Screen& screen_;
};

std::string repeat(const std::string& keys, int times) {
  std::string script;
  for (int i = 0; i < times; ++i) script += keys;
  return script;
}

// The leading zero makes text order equal number order, N02 before N10; this holds for 0 to 99.
std::string two_digits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

class LookupTest : public ScreenTest {
 protected:
  LookupTest() {
    // Index 1: names N01..N30, records 1..30, ranks in the reverse order.
    std::vector<std::string> names;
    for (int i = 1; i <= 30; ++i) names.push_back("N" + two_digits(i));
    make_index(1, names);
    // Index 2: groups AA (records 1..12), BB (13..17), CC (18..32).
    std::vector<std::string> grouped;
    for (int i = 1; i <= 12; ++i) grouped.push_back("AAN" + two_digits(i));
    for (int i = 1; i <= 5; ++i) grouped.push_back("BBN" + two_digits(i));
    for (int i = 1; i <= 15; ++i) grouped.push_back("CCN" + two_digits(i));
    make_index(2, grouped);
    indexes.IDXCREATE(kEntryLength, 3, 10);  // index 3 stays empty
  }

  // Name i of the list becomes record i, while the rank counts down: of 30 names, record 1 gets
  // N01 with 0030 and record 30 gets N30 with 0001. Sorting on the rank therefore reverses the
  // list.
  void make_index(int index, const std::vector<std::string>& names) {
    indexes.IDXCREATE(kEntryLength, index, 100);
    const int count = static_cast<int>(names.size());
    for (int i = 1; i <= count; ++i) {
      const std::string rank = "00" + two_digits(count + 1 - i);
      // The name is padded to 6 so that the rank begins at position 7, where the second key of
      // twelve_rows expects it.
      indexes.IDXAPPEND(index, kEntryLength, LJUST(names[static_cast<std::size_t>(i - 1)], 6) + rank, i);
      program.rows[{index, i}] = {names[static_cast<std::size_t>(i - 1)], "PLAYER " + std::to_string(i)};
    }
    indexes.IDXSORT(index, 1, 6);
  }

  // A lookup of 12 rows (rows 9..24) over index 1 in the update program's form.
  static LookupArgs twelve_rows() {
    LookupArgs args;
    args.variant = LookupVariant::Update;
    args.index = 1;
    args.entry_length = kEntryLength;
    args.linefill.file = 1;  // the fake program's rows of index 1
    args.linefill.layout = 2;
    args.columns = {{20, Align::Left}};
    args.column_gap = 1;
    args.title = "PLAYERS";
    args.open = 1;
    args.interactive = 1;
    // Order 1 is the name in positions 1 to 6, order 2 the rank in 7 to 10. Starts, lengths and
    // order_names must list the orders in the same sequence.
    args.key_starts = {1, 7};
    args.key_lengths = {6, 4};
    args.order_names = "NAME!RANK";
    args.quickgoto_argument = 3;
    args.bottom = 24;
    args.window = WindowId{1};
    return args;
  }

  // The arguments go in by reference because an order change is written back to args.order, which
  // a caller may check.
  int run(LookupArgs& args, const std::string& keys) {
    console.queue_script(keys);
    const int exit_key = WINDLKUP(screen, indexes, program, args);
    EXPECT_EQ(console.keys_left(), 0u) << "the lookup ended before the last key of " << keys;
    return exit_key;
  }

  // The records of the filled rows of a window.
  std::vector<std::int32_t> shown(int window) const {
    const Window& w = screen.windows[static_cast<std::size_t>(window)];
    std::vector<std::int32_t> records;
    for (int r = 1; r <= w.LISTROWS; ++r) {
      if (w.ROWREC[static_cast<std::size_t>(r)] != 0) records.push_back(w.ROWREC[static_cast<std::size_t>(r)]);
    }
    return records;
  }

  // Both ends count. A negative step runs downwards, so 30, 19, -1 gives twelve records; the step
  // must not be 0.
  static std::vector<std::int32_t> records(int first, int last, int step = 1) {
    std::vector<std::int32_t> out;
    for (int r = first; step > 0 ? r <= last : r >= last; r += step) out.push_back(r);
    return out;
  }

  // Declared before indexes, which is built with it: members are built in this order and destroyed
  // in reverse.
  NoIndexErrors reporter;
  Indexes indexes{reporter, 220000};
  FakeProgram program{screen};
};

TEST_F(LookupTest, PagingAndScrollingOverThirtyEntries) {
  struct Case {
    std::string keys;
    int first, last, pick_row;
  };
  // Twelve Downs are 11 steps of the bar and one scroll, giving 2 to 13. Thirty are 11 steps and
  // 18 scrolls, giving 19 to 30, and the last does nothing. Page Up makes the old first row the
  // last, so 13 to 24 becomes 2 to 13, not 1 to 12.
  const Case cases[] = {
      {"", 1, 12, 1},
      {"{PGDN}", 13, 24, 1},
      {"{PGDN}{PGUP}", 2, 13, 1},
      {"{PGDN}{PGDN}", 25, 30, 1},
      {"{PGDN}{PGDN}{PGDN}", 25, 30, 1},
      {"{DOWN}{DOWN}{PGDN}{PGDN}", 25, 30, 3},
      {"{PGDN}{PGDN}" + repeat("{DOWN}", 6), 25, 30, 6},
      {"{PGUP}{UP}", 1, 12, 1},
      {repeat("{DOWN}", 12), 2, 13, 12},
      {repeat("{DOWN}", 12) + repeat("{UP}", 12), 1, 12, 1},
      {repeat("{DOWN}", 30), 19, 30, 12},
  };
  for (const Case& c : cases) {
    LookupArgs args = twelve_rows();
    EXPECT_EQ(run(args, c.keys + "{ENTER}"), 13) << c.keys;
    EXPECT_EQ(shown(1), records(c.first, c.last)) << c.keys;
    EXPECT_EQ(screen.PICKROW, c.pick_row) << c.keys;
    const Window& w = screen.windows[1];
    // ROWREC does not prove what was printed, so the text of the first list row is read as well.
    EXPECT_EQ(text_at(w.WINTOP + w.HEADROWS, w.WINLEFT + 2, w.WINLEFT + 4), "N" + two_digits(c.first)) << c.keys;
  }
}

TEST_F(LookupTest, ScrollingFillsOnlyTheNewRow) {
  LookupArgs args = twelve_rows();
  run(args, repeat("{DOWN}", 12) + repeat("{UP}", 12) + "{ENTER}");
  // The opening fill covers the window, the twelfth Down adds row 12 and the twelfth Up row 1. The
  // 11 moves before each scroll only shift the bar and fill nothing.
  const std::vector<std::pair<int, int>> expected = {{1, 12}, {12, 12}, {1, 1}};
  EXPECT_EQ(program.fills, expected);
  const Window& w = screen.windows[1];
  EXPECT_EQ(screen.video.at(w.WINTOP + w.HEADROWS, w.WINLEFT + 1).attr, screen.schemes[1].ITEMATTR)
      << "the bar is repainted normal when the lookup ends";
}

TEST_F(LookupTest, PrefixGroupsAndBackwardsFill) {
  struct Case {
    int index;
    std::string start_key;
    int prefix_length, backwards;
    std::string keys;
    std::vector<std::int32_t> rows;
    int pick_row;
  };
  // A backwards fill puts the start key on the last row: CCN14 is record 31, so the rows are 20 to
  // 31. BBN03 has only two entries of its group before it, so the list starts at the group's first
  // record, 13, and fills on to 17. The bar starts on row 1 in either case.
  const Case cases[] = {
      {2, "AA", 2, 0, "", records(1, 12), 1},
      {2, "AA", 2, 0, repeat("{DOWN}", 13), records(1, 12), 12},  // the next entry is of group BB
      {2, "AA", 2, 0, "{PGDN}", records(1, 12), 1},
      {2, "BB", 2, 0, repeat("{DOWN}", 5) + "{PGDN}{PGUP}{UP}", records(13, 17), 4},
      {2, "CC", 2, 0, "{PGDN}", records(30, 32), 1},
      {2, "ZZ", 2, 0, "{DOWN}{UP}{PGDN}{PGUP}", {}, 1},
      {2, "BBN03", 2, 1, "", records(13, 17), 1},
      {2, "CCN14", 2, 1, "", records(20, 31), 1},
      {1, "N20", 0, 1, "", records(9, 20), 1},
      {3, "", 0, 0, "{DOWN}{UP}{PGDN}{PGUP}", {}, 1},  // an empty index
  };
  for (const Case& c : cases) {
    LookupArgs args = twelve_rows();
    args.index = c.index;
    args.linefill.file = c.index;
    args.start_key = c.start_key;
    args.prefix_length = c.prefix_length;
    args.backwards = c.backwards;
    const std::string label = std::to_string(c.index) + " '" + c.start_key + "' " + c.keys;
    EXPECT_EQ(run(args, c.keys + "{ENTER}"), 13) << label;
    EXPECT_EQ(shown(1), c.rows) << label;
    EXPECT_EQ(screen.PICKROW, c.pick_row) << label;
    EXPECT_EQ(screen.windows[1].BARROW, c.pick_row) << label;
  }
}

// Entries of one key (two players of one name and position) are scrolled past one
// by one: each shows once, and none is skipped.
TEST_F(LookupTest, ScrollingPassesEntriesOfEqualKeysOneByOne) {
  std::vector<std::string> names;
  for (int i = 1; i <= 16; ++i) names.push_back("N" + two_digits(i >= 12 && i <= 14 ? 12 : i));
  make_index(4, names);
  std::vector<std::int32_t> order;  // the records in index order
  // The order among equal names is read from the index, not assumed. The walk takes the whole
  // entry as its key and ends at record 0.
  for (indexes.IDXFIRST(4, kEntryLength, 1, kEntryLength); indexes.FOUNDREC != 0;
       indexes.IDXNEXT(4, kEntryLength, 1, kEntryLength)) {
    order.push_back(indexes.FOUNDREC);
  }
  // An ASSERT, because entries would step outside a shorter order.
  ASSERT_EQ(order.size(), 16u);
  const auto entries = [&order](int first, int last) {  // 1-based, inclusive
    return std::vector<std::int32_t>(order.begin() + first - 1, order.begin() + last);
  };
  struct Case {
    std::string keys;
    std::vector<std::int32_t> rows;
  };
  // With four rows, 15 Downs are 3 bar steps and 12 scrolls, giving 13 to 16. Of the 6 Ups after
  // them, 3 move the bar and 3 scroll back to 10 to 13.
  const Case cases[] = {
      {repeat("{DOWN}", 12), entries(10, 13)},
      {repeat("{DOWN}", 15), entries(13, 16)},
      {repeat("{DOWN}", 20), entries(13, 16)},
      {repeat("{DOWN}", 15) + repeat("{UP}", 4), entries(12, 15)},
      {repeat("{DOWN}", 15) + repeat("{UP}", 6), entries(10, 13)},
  };
  for (const Case& c : cases) {
    LookupArgs args = twelve_rows();
    args.index = 4;
    args.linefill.file = 4;
    args.bottom = 16;  // four list rows
    EXPECT_EQ(run(args, c.keys + "{ENTER}"), 13) << c.keys;
    EXPECT_EQ(shown(1), c.rows) << c.keys;
  }
}

// PgDn and PgUp over a run of entries of one key go on from the row's own entry:
// the next page starts after the old last row, the old row 1 becomes the last row.
TEST_F(LookupTest, PagingPassesEntriesOfEqualKeys) {
  std::vector<std::string> names;
  // Seven entries share the name N04, more than one page of four rows can hold.
  for (int i = 1; i <= 14; ++i) names.push_back("N" + two_digits(i >= 4 && i <= 10 ? 4 : i));
  make_index(5, names);
  std::vector<std::int32_t> order;  // the records in index order
  for (indexes.IDXFIRST(5, kEntryLength, 1, kEntryLength); indexes.FOUNDREC != 0;
       indexes.IDXNEXT(5, kEntryLength, 1, kEntryLength)) {
    order.push_back(indexes.FOUNDREC);
  }
  ASSERT_EQ(order.size(), 14u);
  const auto entries = [&order](int first, int last) {  // 1-based, inclusive
    return std::vector<std::int32_t>(order.begin() + first - 1, order.begin() + last);
  };
  struct Case {
    std::string keys;
    std::vector<std::int32_t> rows;
  };
  // Eight Downs show 6 to 9 and Page Up gives 3 to 6. The second Page Up finds only two entries
  // before 3, so the page is filled from the top as 1 to 4.
  const Case cases[] = {
      {"{PGDN}", entries(5, 8)},
      {"{PGDN}{PGDN}", entries(9, 12)},
      {"{PGDN}{PGDN}{PGDN}", entries(13, 14)},
      {"{PGDN}{PGDN}{PGUP}", entries(6, 9)},
      {"{PGDN}{PGDN}{PGUP}{PGUP}", entries(3, 6)},
      {repeat("{DOWN}", 11) + "{PGUP}", entries(6, 9)},
      {repeat("{DOWN}", 12) + "{PGUP}", entries(7, 10)},
      {repeat("{DOWN}", 8) + "{PGUP}{PGUP}", entries(1, 4)},
  };
  for (const Case& c : cases) {
    LookupArgs args = twelve_rows();
    args.index = 5;
    args.linefill.file = 5;
    args.bottom = 16;  // four list rows
    EXPECT_EQ(run(args, c.keys + "{ENTER}"), 13) << c.keys;
    EXPECT_EQ(shown(1), c.rows) << c.keys;
  }
}

TEST_F(LookupTest, ExtraExitKeys) {
  struct Case {
    const char* keys;
    int exit_key, pick_row;
  };
  // 60 and 61 are the codes of F2 and F3; the unlisted keys are passed over. PICKROW is set on ESC
  // too.
  const Case cases[] = {
      {"A{F2}", 60, 1}, {"{DOWN}{F3}", 61, 2}, {"{F1}5{F4}{HOME}{ENTER}", 13, 1}, {"{DOWN}{DOWN}{ESC}", 27, 3}};
  for (const Case& c : cases) {
    LookupArgs args = twelve_rows();
    args.extra_exit_keys = {60, 61};
    EXPECT_EQ(run(args, c.keys), c.exit_key) << c.keys;
    EXPECT_EQ(screen.PICKROW, c.pick_row) << c.keys;
    // This is the key of the window's first row, not of the row under the bar, with its padding to
    // 6.
    EXPECT_EQ(screen.TOPKEY, "N01   ") << c.keys;
  }
}

TEST_F(LookupTest, OrderChangeSortsTheIndexAgain) {
  struct Case {
    LookupVariant variant;
    std::vector<std::int32_t> rows;
    int menu_scheme;
  };
  // The update program starts the new order at its first entry; the roster
  // program seeks its stored start key in the new key range.
  const Case cases[] = {{LookupVariant::Update, records(30, 19, -1), 1}, {LookupVariant::Roster, {1}, 2}};
  for (const Case& c : cases) {
    // The case before left index 1 sorted on the rank, so it is built again in name order.
    make_index(1, [] {
      std::vector<std::string> names;
      for (int i = 1; i <= 30; ++i) names.push_back("N" + two_digits(i));
      return names;
    }());
    LookupArgs args = twelve_rows();
    args.variant = c.variant;
    args.start_key = "N05";
    // F9 opens the order menu, Down and ENTER take RANK there, and the second ENTER ends the
    // lookup.
    EXPECT_EQ(run(args, "{DOWN}{F9}{DOWN}{ENTER}{ENTER}"), 13);
    EXPECT_EQ(args.order, 2);
    EXPECT_EQ(shown(1), c.rows);
    EXPECT_EQ(screen.PICKROW, 1);
    EXPECT_EQ(screen.windows[2].WINSCHEME, c.menu_scheme) << "scheme of the SELECT ORDER menu";
    indexes.IDXFIRST(1, kEntryLength, 7, 4);
    EXPECT_EQ(indexes.FOUNDREC, 30) << "the index is sorted on the rank now";
  }
}

TEST_F(LookupTest, OrderMenuLeftOrSameOrderChangesNothing) {
  for (const char* keys : {"{DOWN}{DOWN}{F9}{ENTER}{ENTER}", "{DOWN}{DOWN}{F9}{ESC}{ENTER}"}) {
    LookupArgs args = twelve_rows();
    EXPECT_EQ(run(args, keys), 13) << keys;
    EXPECT_EQ(args.order, 1) << keys;
    // A new fill would have put the bar back on row 1.
    EXPECT_EQ(screen.PICKROW, 3) << keys << ": the list was filled again";
    EXPECT_EQ(shown(1), records(1, 12)) << keys;
  }
}

TEST_F(LookupTest, QuickGotoFillsFromThePrefixAndTheAnswer) {
  struct Case {
    int index;
    std::string prefix, answer;
    std::vector<std::int32_t> rows;
    int pick_row;
  };
  // The answer is joined to the prefix: CC and N10 seek CCN10, which is record 17 + 10 = 27, and
  // the list runs to the group's end at 32.
  const Case cases[] = {
      {1, "", "N20", records(20, 30), 1},
      {1, "", "", records(1, 12), 2},  // an empty answer changes nothing
      {2, "CC", "N10", records(27, 32), 1},
  };
  for (const Case& c : cases) {
    LookupArgs args = twelve_rows();
    args.index = c.index;
    args.linefill.file = c.index;
    args.start_key = c.prefix;
    args.prefix_length = static_cast<int>(c.prefix.size());
    program.answer = c.answer;
    // The program outlives a single case, so the calls logged by the one before are dropped.
    program.quick_calls.clear();
    EXPECT_EQ(run(args, "{DOWN}{F10}{ENTER}"), 13) << c.answer;
    EXPECT_EQ(shown(1), c.rows) << c.answer;
    EXPECT_EQ(screen.PICKROW, c.pick_row) << c.answer;
    EXPECT_EQ(program.quick_calls, (std::vector<std::pair<int, int>>{{3, 1}})) << c.answer;
  }
}

TEST_F(LookupTest, DisplayOnlyThenInteractiveWithoutOpening) {
  for (const LookupVariant variant : {LookupVariant::Update, LookupVariant::Roster}) {
    // 99 is no row of this window, so it shows whether the call wrote PICKROW.
    screen.PICKROW = 99;
    LookupArgs args = twelve_rows();
    args.variant = variant;
    args.interactive = 0;
    args.bar_row = 3;
    EXPECT_EQ(run(args, ""), 0);
    const bool update = variant == LookupVariant::Update;
    EXPECT_EQ(screen.PICKROW, update ? 3 : 99) << "only the update program's copy sets PICKROW";
    EXPECT_EQ(screen.windows[1].SHOWN, block.TRUEVALUE);

    // The second call works in the window the first one left open; its bar starts on row 1 again,
    // so Down ends on 2.
    args.open = 0;
    args.interactive = 1;
    args.bar_row = 1;
    EXPECT_EQ(run(args, "{DOWN}{ENTER}"), 13);
    EXPECT_EQ(screen.PICKROW, 2);
    WINCLOSE(screen, WindowId{1});
  }
}

TEST_F(LookupTest, LeftAndRightHalves) {
  SCREENHEADER(screen, "STARTING TEAM");
  // Gives index 1 the two cells per record that the two columns below need; the index entries stay
  // as they were.
  for (int i = 1; i <= 30; ++i) program.rows[{1, i}] = {i % 2 ? "QB" : "RB", "PLAYER " + two_digits(i)};
  int order = 1;
  const std::vector<int> starts = {1, 7};
  const std::vector<int> lengths = {6, 4};
  // The roster program's form: rows 8..21, a title row, no heading row.
  LookupArgs roster_side;
  roster_side.variant = LookupVariant::Roster;
  roster_side.index = 1;
  roster_side.entry_length = kEntryLength;
  roster_side.order = order;
  // Of these settings the fake program uses only file and layout.
  roster_side.linefill = {.file = 1,
                          .record_length = 256,
                          .offsets = "",
                          .field_spec = "",
                          .column_fields = "0201",
                          .width_digits = 2,
                          .layout = 2};
  roster_side.columns = {{4, Align::Left}, {24, Align::Left}};
  roster_side.title = "FRAN: EAGLES";
  roster_side.open = 1;
  roster_side.side = "L";
  roster_side.key_starts = starts;
  roster_side.key_lengths = lengths;
  roster_side.order_names = "NAME!RANK";
  roster_side.quickgoto_argument = 4;
  roster_side.window = WindowId{1};
  EXPECT_EQ(WINDLKUP(screen, indexes, program, roster_side), 0);
  order = roster_side.order;
  // The update program's form, with column titles.
  LookupArgs update_side = roster_side;
  update_side.variant = LookupVariant::Update;
  update_side.order = order;
  update_side.columns = {{4, Align::Left}, {24, Align::Right}};
  update_side.title = "STARTING TEAM";
  update_side.column_titles = {"POS", "NAME"};
  update_side.start_key = "N05";
  update_side.bar_row = 2;
  update_side.side = "R";
  update_side.window = WindowId{3};
  EXPECT_EQ(WINDLKUP(screen, indexes, program, update_side), 0);
  expect_golden(screen.video, "lookup_sides");
  const Window& left = screen.windows[1];
  const Window& right = screen.windows[3];
  EXPECT_EQ((std::vector<int>{left.WINTOP, left.WINLEFT, left.WINBOTTOM, left.WINRIGHT}),
            (std::vector<int>{8, 6, 21, 36}));
  EXPECT_EQ((std::vector<int>{right.WINTOP, right.WINLEFT, right.WINBOTTOM, right.WINRIGHT}),
            (std::vector<int>{9, 45, 22, 75}));
  // Both values come from the right-hand lookup, which ran last with start key N05 and bar row 2.
  EXPECT_EQ(screen.TOPKEY, "N05   ");
  EXPECT_EQ(screen.PICKROW, 2);
}

}  // namespace
}  // namespace league
