/*
 * Drives the list picker ARAYWIN2 with scripted keys and compares the exit key, row and value it
 * hands back. The fixture method pick queues a key script, makes one interactive call with ten
 * list rows in window 2, and checks that the script was used up. The tests compare its Outcome
 * with rows counted from 1 in kClubs or in a small table. The display-only test calls ARAYWIN2
 * itself, since pick asks for an interactive run.
 */
#include "toolkit/arraywin.h"

#include <gtest/gtest.h>

#include "tests/support/screen_fixture.h"

namespace league {
namespace {

using testing::ScreenTest;

// Expected rows are 1-based places in this list, MIAMI 15 and WASHINGTON 28, so a club added or
// moved shifts them.
const char* const kClubs[] = {"ATLANTA",       "BUFFALO", "CHICAGO",      "CINCINNATI", "CLEVELAND",    "DALLAS",
                              "DENVER",        "DETROIT", "GREEN BAY",    "HOUSTON",    "INDIANAPOLIS", "KANSAS CITY",
                              "LA RAIDERS",    "LA RAMS", "MIAMI",        "MINNESOTA",  "NEW ENGLAND",  "NEW ORLEANS",
                              "NY GIANTS",     "NY JETS", "PHILADELPHIA", "PHOENIX",    "PITTSBURGH",   "SAN DIEGO",
                              "SAN FRANCISCO", "SEATTLE", "TAMPA BAY",    "WASHINGTON"};

TextTable club_table() {
  TextTable table;
  for (const char* club : kClubs) table.push_back({club});
  return table;
}

class ArrayWindowTest : public ScreenTest {
 protected:
  struct Outcome {
    int exit_key = 0;
    int chosen_row = -1;
    std::string value;
  };
  Outcome pick(const TextTable& table, const std::string& start, const std::string& keys,
               const KeyList& extra_exit_keys = {}) {
    console.queue_script(keys);
    Outcome out;
    out.value = start;
    ARAYWIN2(screen, table, "SELECT TEAM TO GOTO", 10, WindowId{2}, {{10, Align::Left}}, 2, out.exit_key,
             out.chosen_row, out.value, 1, extra_exit_keys);
    EXPECT_EQ(console.keys_left(), 0u) << "ended before the last key of " << keys;
    return out;
  }
};

TEST_F(ArrayWindowTest, ClubWindow) {
  SCREENHEADER(screen, "AVAILABLE PLAYERS");
  const VideoBuffer before = screen.video;
  const Outcome out = pick(club_table(), "", "{DOWN}{ENTER}");
  expect_golden(seen(0), "arraywin_clubs");
  const Window& w = screen.windows[2];
  // Rows 6 to 19 hold two borders, the heading, the divider and ten list rows; the 23 columns are
  // the 19 characters of the heading plus two on either side.
  EXPECT_EQ((std::vector<int>{w.WINTOP, w.WINLEFT, w.WINBOTTOM, w.WINRIGHT}), (std::vector<int>{6, 28, 19, 50}));
  EXPECT_EQ(row_text(seen(0), 7, 30, 48), "SELECT TEAM TO GOTO") << "heading at window column 3";
  EXPECT_EQ(out.chosen_row, 2);
  EXPECT_EQ(out.value, "BUFFALO");
  EXPECT_TRUE(screen.video.cells == before.cells);
}

TEST_F(ArrayWindowTest, StartValueAndKeys) {
  struct Case {
    const char* start;
    const char* keys;
    int exit_key, chosen_row;
  };
  // A start value found in the table puts the bar on its row, an unknown one on row 1. Page Down
  // moves on by ten and keeps the bar's place on a full page: Down, then Page Down goes 1, 2, 12.
  // From NY GIANTS, row 19, ten Downs stop at 28 instead of 29.
  const Case cases[] = {
      {"", "{ENTER}", 13, 1},
      {"MIAMI", "{ENTER}", 13, 15},
      {"MIAMI", "{UP}{ENTER}", 13, 14},
      {"NOWHERE", "{ENTER}", 13, 1},
      {"", "{UP}{PGUP}{ENTER}", 13, 1},
      {"", "{DOWN}{DOWN}{DOWN}{ENTER}", 13, 4},
      {"", "{DOWN}{PGDN}{ENTER}", 13, 12},
      {"", "{DOWN}{PGDN}{PGDN}{ENTER}", 13, 21},  // the last page is not full: bar back on row 1
      {"", "{PGDN}{PGDN}{PGDN}{ENTER}", 13, 21},  // 21 + 10 is beyond the last club
      {"", "{PGDN}{PGDN}{PGUP}{ENTER}", 13, 11},
      {"NY GIANTS", "{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}", 13, 28},
      {"MIAMI", "{ESC}", 27, -1},
  };
  for (const Case& c : cases) {
    const Outcome out = pick(club_table(), c.start, c.keys);
    EXPECT_EQ(out.exit_key, c.exit_key) << c.start << " " << c.keys;
    EXPECT_EQ(out.chosen_row, c.chosen_row) << c.start << " " << c.keys;
    // ESC empties the value even though it came in as MIAMI; the test for 27 also keeps row -1
    // from being used as an index.
    const std::string expected_value = c.exit_key == 27 ? "" : kClubs[c.chosen_row - 1];
    EXPECT_EQ(out.value, expected_value) << c.start << " " << c.keys;
  }
}

// A key of the extra exit keys ends the pick on the row under the bar, as ENTER
// does, and is the exit key; without it the same key does nothing.
TEST_F(ArrayWindowTest, ExtraExitKeysEndThePickOnTheBarsRow) {
  struct Case {
    const char* keys;
    KeyList extra;
    int exit_key, chosen_row;
  };
  const Case cases[] = {
      {"{DOWN}{F10}", {67, 68}, 68, 2},
      {"{F9}", {67, 68}, 67, 1},
      {"{F10}{DOWN}{ENTER}", {}, 13, 2},
      {"{F9}{ENTER}", {68}, 13, 1},
  };
  for (const Case& c : cases) {
    const Outcome out = pick(club_table(), "", c.keys, c.extra);
    EXPECT_EQ(out.exit_key, c.exit_key) << c.keys;
    EXPECT_EQ(out.chosen_row, c.chosen_row) << c.keys;
    EXPECT_EQ(out.value, kClubs[c.chosen_row - 1]) << c.keys;
  }
}

TEST_F(ArrayWindowTest, DownStopsAtTheLastDataRowBeforeBlankRows) {
  // Five Downs from row 1 would reach row 6, but the blank and empty rows do not count as data.
  TextTable table = {{"A"}, {"B"}, {"C"}, {" "}, {""}, {""}};
  const Outcome out = pick(table, "", "{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}");
  EXPECT_EQ(out.chosen_row, 3);
  EXPECT_EQ(out.value, "C");
}

TEST_F(ArrayWindowTest, DisplayOnlyLeavesTheWindowOpen) {
  int exit_key = 0;
  int chosen_row = 0;
  std::string value = "DENVER";
  ARAYWIN2(screen, club_table(), "CLUBS!OF THE LEAGUE", 5, WindowId{2}, {{10, Align::Left}}, 2, exit_key, chosen_row,
           value, 0);
  EXPECT_EQ(screen.windows[2].SHOWN, block.TRUEVALUE);
  // The list begins at the start value: DENVER is club 7 but stands in the first list row. The
  // heading is split in two at the exclamation mark, hence the offset of 4 from the top border.
  EXPECT_EQ(text_at(screen.windows[2].WINTOP + 4, screen.windows[2].WINLEFT + 2, screen.windows[2].WINLEFT + 7),
            "DENVER")
      << "the first list row, under two heading lines and the divider";
  EXPECT_EQ(value, "DENVER");
  EXPECT_EQ(exit_key, 0);
}

}  // namespace
}  // namespace league
