/*
 * Checks the window routines by opening windows on the fixture's screen and reading back the
 * window records and the painted cells. WINOPEN sets up the geometry and a blank list buffer,
 * WINSHOW puts the window on the screen, SETCELL fills the buffer, REDRAWLIST paints it, and
 * WINCLOSE gives back what lay beneath. The last two tests cover key input: the codes GETKEY
 * returns for queued keys, and the lookup of a code in a key list.
 */
#include "toolkit/windows.h"

#include <gtest/gtest.h>

#include "data/fatal.h"
#include "tests/support/screen_fixture.h"
#include "toolkit/keys.h"

namespace league {
namespace {

using testing::ScreenTest;

class WindowsTest : public ScreenTest {
 protected:
  // The window of the edge case: rows 5..20, columns 10..50, 3 header rows, 1 footer row.
  void open_list_window(Align second = Align::Left) {
    WINOPEN(screen, WindowId{1}, 5, 10, 20, 50, 4, {{2, Align::Left}, {26, second}}, 2, 3, 1);
  }
  // List rows lie end to end in LISTBUF and count from 1, so with a width of 39 row 2 starts at
  // offset 39.
  std::string list_row_text(int window, int row) const {
    const Window& w = screen.windows[static_cast<std::size_t>(window)];
    return w.LISTBUF.substr(static_cast<std::size_t>((row - 1) * w.WINWIDTH), static_cast<std::size_t>(w.WINWIDTH));
  }
};

TEST_F(WindowsTest, OpenComputesTheInsideAndTheListArea) {
  open_list_window();
  const Window& w = screen.windows[1];
  // The width is 50 - 10 - 1 = 39, without the two frame columns. Rows 5 to 20 are 16, less 3
  // header and 1 footer rows, which include the frame, leaves 12. Two blanks precede each column,
  // so the first starts at 3 and the second at 3 + 2 + 2 = 7.
  EXPECT_EQ(w.WINWIDTH, 39);
  EXPECT_EQ(w.LISTROWS, 12);
  EXPECT_EQ(w.COLSTARTS, (std::vector<int>{3, 7}));
  EXPECT_EQ(w.LISTBUF, std::string(12 * 39, ' '));
  EXPECT_EQ(screen.video.at(5, 10).ch, ' ') << "WINOPEN draws nothing";

  WINSHOW(screen, WindowId{1});
  SETCELL(screen, "QB", 1, 1, WindowId{1});
  SETCELL(screen, "LAST", 12, 2, WindowId{1});
  REDRAWLIST(screen, WindowId{1});
  // Inside cell 1 is screen column 11, so QB at cell 3 lands in column 13, and the second column,
  // cell 7, in column 17.
  EXPECT_EQ(text_at(8, 11, 17), "  QB   ") << "list row 1 is screen row 8";
  EXPECT_EQ(text_at(19, 17, 20), "LAST") << "list row 12 is screen row 19";
  EXPECT_EQ(screen.video.at(19, 17).attr, screen.schemes[4].ITEMATTR);
  EXPECT_EQ(screen.video.at(6, 11).attr, screen.schemes[4].TEXTATTR) << "header rows";
  EXPECT_EQ(screen.video.at(20, 10).ch, 200);
  EXPECT_FALSE(screen.video.cursor_visible);
}

TEST_F(WindowsTest, SetCellJustifiesAndCutsLongTextsAtTheRight) {
  struct Case {
    Align align;
    const char* text;
    const char* stored;
  };
  // The table below keeps pointers into this string, so it must outlive the loop.
  const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
  const Case cases[] = {
      {Align::Left, "SMITH", "SMITH                     "},
      {Align::Right, "SMITH", "                     SMITH"},
      {Align::Left, thirty.c_str(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {Align::Right, thirty.c_str(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
  };
  for (const Case& c : cases) {
    open_list_window(c.align);
    SETCELL(screen, c.text, 2, 2, WindowId{1});
    // Offset 6 is cell 7, where the 26-wide second column starts. Right alignment pads on the
    // left, but a text that is too long keeps its first 26 characters under both alignments.
    EXPECT_EQ(list_row_text(1, 2).substr(6, 26), c.stored) << (c.align == Align::Left ? "left " : "right ") << c.text;
  }
}

TEST_F(WindowsTest, SetCellNeverWritesBeyondTheListBuffer) {
  WINOPEN(screen, WindowId{1}, 5, 10, 9, 20, 4, {{2, Align::Left}, {30, Align::Left}}, 0, 3,
          1);  // one list row of 9 cells, a 30-wide column
  // With no gap the second column starts at cell 3 of 9, so seven letters fit although the column
  // is declared 30 wide.
  SETCELL(screen, "ABCDEFGHIJKLMNOP", 1, 2, WindowId{1});
  SETCELL(screen, "XX", 2, 1, WindowId{1});  // there is no row 2
  EXPECT_EQ(screen.windows[1].LISTBUF, "  ABCDEFG");
}

TEST_F(WindowsTest, BarMovesAndClearsOnlyWhenShown) {
  open_list_window();
  WINSHOW(screen, WindowId{1});
  const std::uint8_t bar = screen.schemes[4].BARATTR;
  const std::uint8_t item = screen.schemes[4].ITEMATTR;
  SETBAR(screen, WindowId{1}, 3);
  // List row 3 is screen row 5 + 3 + 2 = 10. The bar covers columns 11 to 49, the whole inside
  // width.
  EXPECT_EQ(screen.video.at(10, 11).attr, bar);
  EXPECT_EQ(screen.video.at(10, 49).attr, bar);
  EXPECT_EQ(screen.video.at(10, 50).attr, screen.schemes[4].FRAMEATTR) << "the frame keeps its colour";
  BARDOWN(screen, WindowId{1});
  EXPECT_EQ(screen.video.at(10, 11).attr, item);
  EXPECT_EQ(screen.video.at(11, 11).attr, bar);
  BARUP(screen, WindowId{1});
  BARUP(screen, WindowId{1});
  EXPECT_EQ(screen.windows[1].BARROW, 2);
  CLEARBAR(screen, WindowId{1});
  EXPECT_EQ(screen.video.at(9, 11).attr, item);
  // Clearing the bar repaints the row in the item colour but keeps BARROW.
  EXPECT_EQ(screen.windows[1].BARROW, 2);

  SETBAR(screen, WindowId{1}, 2);
  WINCLOSE(screen, WindowId{1});
  const VideoBuffer closed = screen.video;
  CLEARBAR(screen, WindowId{1});
  EXPECT_TRUE(screen.video.cells == closed.cells) << "CLEARBAR painted a window that is not shown";
}

TEST_F(WindowsTest, OverlappingWindowsClosedInReverseOrderGiveTheScreenBack) {
  SCREENHEADER(screen, "TRADE PLAYERS");
  KEYLEGEND(screen, {"ESC=MENU", "", "F2=DONE"});
  const VideoBuffer before = screen.video;
  // The two windows share rows 10 to 18 and columns 30 to 45, so closing the second must bring
  // back part of the first, including its list text and bar.
  WINOPEN(screen, WindowId{1}, 4, 5, 18, 45, 1, {{2, Align::Left}, {26, Align::Left}}, 2, 3, 1);
  WINOPEN(screen, WindowId{3}, 10, 30, 24, 70, 3, {}, 0, 1, 1);
  WINSHOW(screen, WindowId{1});
  SETCELL(screen, "SMITH", 1, 2, WindowId{1});
  REDRAWLIST(screen, WindowId{1});
  SETBAR(screen, WindowId{1}, 1);
  const VideoBuffer with_first = screen.video;
  WINSHOW(screen, WindowId{3});
  PRINTAT(screen, "OVER THE FIRST", 2, 2, 0x4F, WindowId{3});

  // Windows are closed newest first, and each step is compared with the picture taken just before
  // that window was shown.
  WINCLOSE(screen, WindowId{3});
  EXPECT_TRUE(screen.video.cells == with_first.cells);
  WINCLOSE(screen, WindowId{1});
  EXPECT_TRUE(screen.video.cells == before.cells);

  WINSHOW(screen, WindowId{1});  // shown again without a new WINOPEN
  EXPECT_EQ(screen.video.at(4, 5).ch, 201);
  EXPECT_EQ(screen.windows[1].SHOWN, block.TRUEVALUE);
  WINCLOSE(screen, WindowId{1});
  EXPECT_EQ(screen.windows[1].SHOWN, 0);
  EXPECT_TRUE(screen.video.cells == before.cells);
}

TEST_F(WindowsTest, RectanglesBeyondCapacityOrScreenAreRefused) {
  WININIT(screen, {100, 500});
  struct Case {
    int window, top, left, bottom, right;
  };
  // The capacities are 100 cells for window 1 and 500 for window 2. In order, the cases fail
  // because 10 x 11 is 110 cells, row 26 and column 81 lie off the 25 x 80 screen, row 0 does not
  // exist, and no third window was set up. The 10 x 10 rectangle below fits exactly, frame
  // included.
  const Case refused[] = {
      {1, 1, 1, 10, 11}, {2, 20, 10, 26, 30}, {2, 1, 70, 5, 81}, {2, 0, 10, 5, 20}, {3, 1, 1, 5, 5}};
  for (const Case& c : refused) {
    EXPECT_THROW(WINOPEN(screen, WindowId{c.window}, c.top, c.left, c.bottom, c.right, 0, {}, 0, 1, 1), FatalError)
        << c.window << ": " << c.top << "," << c.left << " " << c.bottom << "," << c.right;
  }
  EXPECT_NO_THROW(WINOPEN(screen, WindowId{1}, 1, 1, 10, 10, 0, {}, 0, 1, 1)) << "exactly the capacity";
}

TEST_F(WindowsTest, GetKeyPassesFunctionKeysEnterAndEsc) {
  struct Case {
    Key key;
    int code;
  };
  // Enter and Esc give their ASCII codes, and the accepted extended keys their scan codes.
  // Everything else gives 0, including extended code 58, just below F1's 59.
  const Case cases[] = {{keys::character('A'), 0}, {keys::f(1), 59},      {keys::shift_f(10), 93},
                        {keys::alt_f(1), 0},       {keys::ctrl_f(1), 0},  {keys::kEnter, 13},
                        {keys::kEsc, 27},          {keys::kDown, 80},     {keys::kDel, 83},
                        {keys::character('7'), 0}, {keys::kBackspace, 0}, {keys::extended(58), 0}};
  for (const Case& c : cases) {
    console.queue_key(c.key);
    EXPECT_EQ(GETKEY(screen), c.code) << keys::name_of(c.key);
  }
}

TEST(ListedKeys, WholeCodesCount) {
  struct Case {
    int code;
    KeyList list;
    bool listed;
  };
  // Several cases would fool a search through the digits: 6 and 0 occur inside 60, 10 begins 100,
  // and 16 appears where 61 and 68 meet. An empty list matches nothing.
  const Case cases[] = {{60, {60, 61}, true},    {61, {60, 61}, true},    {0, {60, 61}, false},   {6, {60, 61}, false},
                        {16, {61, 68}, false},   {67, {67, 68}, true},    {68, {}, false},        {13, {13, 27}, true},
                        {66, {56, 66}, true},    {56, {56, 66}, true},    {65, {56, 66}, false},  {104, {104}, true},
                        {100, {100, 113}, true}, {113, {100, 113}, true}, {10, {100, 113}, false}};
  for (const Case& c : cases) {
    std::string list;
    for (int code : c.list) list += " " + std::to_string(code);
    EXPECT_EQ(is_listed_key(c.code, c.list), c.listed) << c.code << " in {" << list << " }";
  }
}

}  // namespace
}  // namespace league
