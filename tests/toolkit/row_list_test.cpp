// The list widget over the lookup window: rows painted by place, the bar's row
// chosen, the place kept from one lookup to the next until the list starts at
// the top again or closes.
#include "toolkit/row_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "index/keyindex.h"
#include "tests/support/screen_fixture.h"

namespace league {
namespace {

using testing::ScreenTest;

// Turns an index error into a test failure and answers with a space at once, so a broken lookup
// shows up as a failed test and does not wait for a key.
class NoIndexErrors : public EcodeReporter {
 public:
  int show_and_wait(const std::string& text) override {
    ADD_FAILURE() << "index error: " << text;
    return ' ';
  }
};

constexpr WindowId kWindow{1};
constexpr int kRows = 30;

// A window of rows 5 to 20 over "ROW 1" .. "ROW 30".
class RowListTest : public ScreenTest {
 protected:
  RowListTest() {
    // load gets only the count; the texts stay in names and the paint callback fetches them by
    // place. Both must change together, since names.at throws for a place past the end.
    for (int i = 1; i <= kRows; ++i) names.push_back("ROW " + std::to_string(i));
    list.load(names.size());
  }

  // The key that ended one lookup of the script's keys.
  int look(const std::string& keys) {
    console.queue_script(keys);
    const int key = list.next_key("ROWS", {"NAME"});
    // Keys left over would feed the next lookup of the same test and shift its result.
    EXPECT_EQ(console.keys_left(), 0u) << keys;
    return key;
  }

  // The places the list's rows hold, top to bottom.
  std::vector<std::size_t> shown() const {
    const Window& w = screen.windows[static_cast<std::size_t>(kWindow)];
    std::vector<std::size_t> places;
    for (int r = 1; r <= w.LISTROWS; ++r) {
      // ROWREC counts from 1 and holds the place plus 1, with 0 for a row without a record: a 1
      // stands for place 0, which is why 1 is taken off.
      const std::int32_t record = w.ROWREC[static_cast<std::size_t>(r)];
      if (record != 0) places.push_back(static_cast<std::size_t>(record - 1));
    }
    return places;
  }

  int list_rows() const { return screen.windows[static_cast<std::size_t>(kWindow)].LISTROWS; }

  NoIndexErrors reporter;
  Indexes indexes{reporter, 64000};
  std::vector<std::string> names;
  // 999 is no place of the 30, so a row that was not painted cannot pass for a painted one.
  std::vector<std::size_t> painted = std::vector<std::size_t>(64, 999);  // by window row
  int after_rows_calls = 0;
  // Declared last because its callbacks use names, painted and after_rows_calls and it is built on
  // indexes: members are constructed in this order and destroyed in reverse.
  RowList list{screen, indexes, RowListLayout{1, 3, kWindow, 5, 20, 20, 50, {{20, Align::Left}}, "ORDER", {}},
               [this](std::size_t place, int row, WindowId window) {
                 painted.at(static_cast<std::size_t>(row)) = place;
                 SETCELL(screen, names.at(place), row, 1, window);
               },
               [this](WindowId) { ++after_rows_calls; }};
};

TEST_F(RowListTest, TheRowsArePaintedInTheirOrderFromTheFirst) {
  EXPECT_EQ(look("{ENTER}"), keycode::kEnter);
  ASSERT_GT(list_rows(), 2);
  std::vector<std::size_t> expected;
  for (int i = 0; i < list_rows(); ++i) expected.push_back(static_cast<std::size_t>(i));
  EXPECT_EQ(shown(), expected);
  for (int r = 1; r <= list_rows(); ++r) EXPECT_EQ(painted.at(static_cast<std::size_t>(r)), expected.at(r - 1)) << r;
  EXPECT_GT(after_rows_calls, 0) << "what goes with the rows is drawn once they are written";
  // The space after the 1 keeps ROW 10 to ROW 19 from matching.
  EXPECT_NE(console.screen_text().find("ROW 1 "), std::string::npos);
}

TEST_F(RowListTest, TheChosenPlaceIsTheRowUnderTheBar) {
  struct Case {
    std::string keys;
    std::size_t chosen;
  };
  const Case cases[] = {
      {"{ENTER}", 0},
      {"{DOWN}{DOWN}{ENTER}", 2},
      {"{DOWN}{UP}{ENTER}", 0},
      {"{UP}{ENTER}", 0},
  };
  for (const Case& c : cases) {
    list.close();  // each case from a window opened afresh
    look(c.keys);
    EXPECT_EQ(list.chosen(), std::optional<std::size_t>(c.chosen)) << c.keys;
  }
}

TEST_F(RowListTest, BeyondTheLastShownRowTheListScrolls) {
  look("{ESC}");  // the window opens and sizes its rows
  ASSERT_GT(list_rows(), 2);
  std::string downs;
  // From place 0 the last visible place is list_rows() - 1, so list_rows() steps go one beyond it.
  // With 10 rows, say, the bar ends on place 10, whose text is ROW 11, and places 1 to 10 are
  // shown.
  for (int i = 0; i < list_rows(); ++i) downs += "{DOWN}";
  look(downs + "{ENTER}");  // one row past the window's last
  EXPECT_EQ(list.chosen(), std::optional<std::size_t>(static_cast<std::size_t>(list_rows())));
  EXPECT_EQ(shown().front(), 1u) << "the first row scrolled out";
  const std::string last = "ROW " + std::to_string(list_rows() + 1) + " ";
  EXPECT_EQ(console.screen_text().find("ROW 1 "), std::string::npos) << console.screen_text();
  EXPECT_NE(console.screen_text().find(last), std::string::npos) << console.screen_text();
}

TEST_F(RowListTest, TheNextLookupKeepsTheBarUntilTheListStartsAtTheTopOrCloses) {
  look("{DOWN}{DOWN}{DOWN}{ESC}");
  look("{ENTER}");
  EXPECT_EQ(list.chosen(), std::optional<std::size_t>(3)) << "the bar stays where it was";
  list.to_top();
  look("{ENTER}");
  EXPECT_EQ(list.chosen(), std::optional<std::size_t>(0)) << "to_top";
  // Moves the bar off the top first; without that the check after close would pass even if close
  // kept the place.
  look("{DOWN}{ESC}");
  list.close();
  look("{ENTER}");
  EXPECT_EQ(list.chosen(), std::optional<std::size_t>(0)) << "close";
}

TEST_F(RowListTest, AnEmptyListHasNoChosenRow) {
  // Both go to empty: painting a row now would throw at names.at, and the {DOWN} must not give the
  // bar a place.
  names.clear();
  list.load(0);
  look("{DOWN}{ENTER}");
  EXPECT_EQ(list.chosen(), std::nullopt);
  EXPECT_TRUE(shown().empty());
}

TEST_F(RowListTest, TheExitKeysOfTheLayoutEndALookup) {
  RowList paged{
      screen, indexes,
      RowListLayout{2, 2, WindowId{3}, 5, 20, 20, 50, {{20, Align::Left}}, "ORDER", {keycode::kLeft, keycode::kRight}},
      [this](std::size_t place, int row, WindowId window) { SETCELL(screen, names.at(place), row, 1, window); }};
  paged.load(names.size());
  struct Case {
    std::string keys;
    int ends_with;
  };
  // {ESC} and {ENTER} end a lookup although the layout names only the two arrows, so its list adds
  // to them.
  const Case cases[] = {
      {"{LEFT}", keycode::kLeft}, {"{RIGHT}", keycode::kRight}, {"{ESC}", keycode::kEsc}, {"{ENTER}", keycode::kEnter}};
  for (const Case& c : cases) {
    console.queue_script(c.keys);
    EXPECT_EQ(paged.next_key("PAGED", {"NAME"}), c.ends_with) << c.keys;
  }
  console.queue_script("{DOWN}{F2}{ENTER}");  // F2 is not one of them: it waits on
  EXPECT_EQ(paged.next_key("PAGED", {"NAME"}), keycode::kEnter);
  // The four lookups before left the bar on place 0 and {DOWN} made it 1; F2 did not move it.
  EXPECT_EQ(paged.chosen(), std::optional<std::size_t>(1));
}

}  // namespace
}  // namespace league
