/*
 * Drives MENU with scripted keys on the test console and checks the item number it returns, the
 * window it opens and the screen it leaves behind. The keys are queued before the call, since MENU
 * takes them from the console while it runs. The window's coordinates are read from screen.windows
 * after the call has returned.
 */
#include <gtest/gtest.h>

#include "tests/support/screen_fixture.h"
#include "toolkit/windows.h"

namespace league {
namespace {

using testing::ScreenTest;

using MenuTest = ScreenTest;

constexpr const char* kPositions = "QB  QUARTERBACKS!RB  RUNNING BACKS!WR  WIDE RECEIVERS";

TEST_F(MenuTest, KeysMoveTheBarAndEnterOrEscChoose) {
  struct Case {
    int initial;
    const char* keys;
    int chosen;
  };
  // Items count from 1 and 0 means escape. From item 1, "w" jumps to 3 and {UP} goes back to 2; an
  // initial 9 is brought down to 3 and an initial 0 up to 1.
  const Case cases[] = {
      {1, "r{ENTER}", 2},    {1, "R{ENTER}", 2},      {1, "w{UP}{ENTER}", 2},
      {1, "{UP}{ENTER}", 1}, {3, "{DOWN}{ENTER}", 3}, {1, "{DOWN}{DOWN}{DOWN}{ENTER}", 3},
      {2, "{ESC}", 0},       {2, "x{ENTER}", 2},      {2, "{F1}{HOME}{EXT-90}{ENTER}", 2},
      {0, "{ENTER}", 1},     {9, "{ENTER}", 3},       {1, "{DOWN}q{ENTER}", 1},
  };
  for (const Case& c : cases) {
    console.queue_script(c.keys);
    EXPECT_EQ(MENU(screen, "SELECT POSITION", kPositions, 2, WindowId{2}, c.initial), c.chosen)
        << c.initial << " " << c.keys;
    EXPECT_EQ(console.keys_left(), 0u) << "the menu ended before the last key of " << c.keys;
  }
}

TEST_F(MenuTest, SelectMethodMenu) {
  SCREENHEADER(screen, "DRAFT NIGHT");
  const VideoBuffer before = screen.video;
  console.queue_script("{DOWN}{ENTER}");
  EXPECT_EQ(MENU(screen, "SELECT METHOD", "METHOD 1 - DRAFT BY ROUND!METHOD 2 - DRAFT BY FRANCHISE", 3, WindowId{1}, 1),
            2);
  expect_golden(seen(0), "menu_select_method");
  const Window& w = screen.windows[1];
  // Two items and four more rows make 11 to 16; the longest item, 29 characters, and four more
  // columns make 24 to 56.
  EXPECT_EQ((std::vector<int>{w.WINTOP, w.WINLEFT, w.WINBOTTOM, w.WINRIGHT}), (std::vector<int>{11, 24, 16, 56}));
  EXPECT_EQ(row_text(seen(0), 12, 34, 46), "SELECT METHOD") << "title at window column 11";
  EXPECT_TRUE(screen.video.cells == before.cells) << "the menu did not give the screen back";
}

TEST_F(MenuTest, TwelveItemsOpenAtRowEight) {
  console.queue_script("{ENTER}");
  MENU(screen, "PICK", "A!B!C!D!E!F!G!H!I!J!K!L", 0, WindowId{1}, 1);
  EXPECT_EQ(screen.windows[1].WINTOP, 8);
  EXPECT_EQ(screen.windows[1].WINBOTTOM, 23);
}

}  // namespace
}  // namespace league
