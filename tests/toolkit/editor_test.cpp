#include "toolkit/editor.h"

#include <gtest/gtest.h>

#include "tests/support/screen_fixture.h"

namespace league {
namespace {

using testing::ScreenTest;

using EditorTest = ScreenTest;

constexpr int kNo = 0;

TEST_F(EditorTest, KeysOfTheFieldEditor) {
  struct Case {
    const char* initial;
    int width;
    bool edit_next;
    bool arrows_leave;
    const char* keys;
    const char* result;
    int exit_key;
  };
  const Case cases[] = {
      // the field fills up: the edit ends by itself as if ENTER had been pressed
      {"", 5, false, false, "ABCDE", "ABCDE", 13},
      // edit mode (EDITNEXT and a text): Up is ignored until it is switched off at position 1
      {"SMITH", 10, true, false, "{UP}{LEFT}{UP}", "SMITH", 72},
      {"SMITH", 10, true, false, "{UP}{F5}{UP}", "SMITH", 72},
      {"SMITH", 10, true, false, "{UP}{F4}{UP}", "SMITH", 72},
      {"", 10, true, false, "{UP}", "", 72},  // an empty text starts outside edit mode
      {"AB    ", 6, false, false, "{DOWN}", "AB", 80},
      {"SMITH", 10, true, false, "{F10}", "SMITH", 68},  // F7..F10 always leave
      {"SMITH", 10, true, false, "{F1}{PGDN}{SHIFT-F1}{ALT-F10}{F7}", "SMITH", 65},
      {"SMITH", 10, false, false, "{SHIFT-F1}", "SMITH", 84},
      {"SMITH", 10, false, false, "{ESC}", "SMITH", 27},
      // typing at position 1 turns edit mode on: ESC is then ignored
      {"", 10, false, false, "X{ESC}{ENTER}", "X", 13},
      // Backspace moves left and never deletes
      {"ABC", 10, false, false, "{RIGHT}{RIGHT}{BACKSPACE}X{ENTER}", "AXC", 13},
      // Del on a character of a longer text; the position stays
      {"ABCD", 10, false, false, "{RIGHT}{RIGHT}{DEL}X{ENTER}", "ABX", 13},
      // Del just past the end removes the last character and moves back one
      {"ABC", 10, false, false, "{RIGHT}{RIGHT}{RIGHT}{DEL}X{ENTER}", "ABX", 13},
      {"AB", 10, false, false, "{DEL}{ENTER}", "B", 13},
      {"AB", 10, false, false, "{RIGHT}{DEL}{ENTER}", "A", 13},
      {"", 10, false, false, "{DEL}{ENTER}", "", 13},
      // Ins: inserting before the position; a full field ignores further characters
      {"AB", 3, false, false, "{INS}XY{ENTER}", "XAB", 13},
      {"AB", 5, false, false, "{RIGHT}{INS}X{INS}Y{ENTER}", "AXY", 13},
      // word jumps
      {"AB  CD", 8, false, false, "{F6}X{ENTER}", "AB  XD", 13},
      {"AB  CD", 8, false, false, "{F6}{F5}X{ENTER}", "XB  CD", 13},
      {"AB CD EF", 8, false, false, "{F6}{F6}{F5}X{ENTER}", "AB XD EF", 13},
      {"AB CDE", 8, false, false, "{F6}{RIGHT}{RIGHT}{F5}X{ENTER}", "XB CDE", 13},
      {"AB", 5, false, false, "{F6}X{ENTER}", "ABX", 13},       // no next word: just past the end
      {"ABCDE", 5, false, false, "{F6}X{ENTER}", "XBCDE", 13},  // the word reaches the width
      // arrows leave outside edit mode
      {"AB", 5, false, true, "{RIGHT}", "AB", 77},
      {"AB", 5, false, true, "{LEFT}", "AB", 75},
      {"AB", 5, false, true, "{BACKSPACE}", "AB", 8},
      {"AB", 5, true, true, "{RIGHT}{LEFT}{LEFT}{LEFT}", "AB", 75},
      {"AB", 5, false, false, "{HOME}", "AB", 71},
      {" A  ", 5, false, false, "{ENTER}", " A", 13},  // leading blanks stay
  };
  for (const Case& c : cases) {
    block.EDITNEXT = c.edit_next ? block.TRUEVALUE : 0;
    console.queue_script(c.keys);
    std::string text = c.initial;
    int row = 10;
    int column = 20;
    int exit_key = -1;
    const std::string result = EDITFIELD(screen, "", text, row, column, c.width, 0,
                                         c.arrows_leave ? block.TRUEVALUE : kNo, exit_key, WindowId::Screen);
    const std::string label = std::string("'") + c.initial + "' " + c.keys;
    EXPECT_EQ(result, c.result) << label;
    EXPECT_EQ(exit_key, c.exit_key) << label;
    EXPECT_EQ(console.keys_left(), 0u) << label << ": the edit ended early";
    EXPECT_EQ(block.EDITNEXT, 0) << label;
    while (console.keys_left() > 0) console.wait_key();
  }
}

TEST_F(EditorTest, DeletingTheLastCharacterEmptiesTheCallersText) {
  std::string text = "Q";
  int row = 3;
  int column = 5;
  int exit_key = 0;
  console.queue_script("{RIGHT}{DEL}{ENTER}");
  EXPECT_EQ(EDITFIELD(screen, "", text, row, column, 4, 0, kNo, exit_key, WindowId::Screen), "");
  EXPECT_EQ(text, "");
  EXPECT_EQ(text_at(3, 5, 8), "    ");

  text = "QB";
  console.queue_script("{DEL}{ENTER}");
  EXPECT_EQ(EDITFIELD(screen, "", text, row, column, 4, 0, kNo, exit_key, WindowId::Screen), "B");
  EXPECT_EQ(text, "QB") << "the caller's text changes only in that one case";
}

TEST_F(EditorTest, FieldInAWindowShowsTheCursorAndTheModes) {
  WINOPEN(screen, WindowId{1}, 5, 10, 12, 50, 4, {}, 0, 3, 1);
  WINSHOW(screen, WindowId{1});
  std::string text = "ABC";
  int row = 2;
  int column = 3;
  int exit_key = 0;
  console.queue_script("{RIGHT}{INS}{ENTER}");
  EDITFIELD(screen, "", text, row, column, 6, 0, kNo, exit_key, WindowId{1});
  EXPECT_EQ(row, 6);
  EXPECT_EQ(column, 12);
  const VideoBuffer& start = seen(0);
  EXPECT_EQ(row_text(start, 6, 12, 17), "ABC   ");
  EXPECT_EQ(start.at(6, 17).attr, screen.schemes[4].FIELDATTR);
  EXPECT_EQ((std::vector<int>{start.cursor_row, start.cursor_col}), (std::vector<int>{6, 12}));
  EXPECT_TRUE(start.cursor_visible);
  EXPECT_EQ(seen(1).cursor_col, 13);
  EXPECT_EQ(seen(1).cursor_shape, CursorShape::Normal);
  EXPECT_EQ(seen(2).cursor_shape, CursorShape::Tall) << "insert mode";
  EXPECT_EQ(screen.video.cursor_shape, CursorShape::Normal) << "back to normal at the end";
}

TEST_F(EditorTest, LabelOnTheScreenIsBlankedAfterTheEdit) {
  PRINTAT(screen, std::string(80, '.'), 12, 1, 0x1E, WindowId::Screen);
  std::string text = "AL";
  int row = 12;
  int column = 5;
  int exit_key = 0;
  console.queue_script("{ENTER}");
  EXPECT_EQ(EDITFIELD(screen, "NAME:", text, row, column, 4, 0, kNo, exit_key, WindowId::Screen), "AL");
  EXPECT_EQ(column, 11);
  EXPECT_EQ(row_text(seen(0), 12, 5, 14), "NAME: AL  ");
  EXPECT_EQ(seen(0).at(12, 5).attr, screen.schemes[0].FIELDATTR);
  EXPECT_EQ(text_at(12, 4, 16), ".          ..") << "6 + width cells from column 5 blank";
  EXPECT_EQ(screen.video.at(12, 5).attr, screen.schemes[0].TEXTATTR);
}

// Ctrl-F7..Ctrl-F10 (100..103) and Alt-F1..Alt-F10 (104..113) have three-digit
// codes: they end the input when listed, and only then.
TEST_F(EditorTest, InputBoxEndsOnListedThreeDigitCodes) {
  struct Case {
    const char* key;
    KeyList exit_keys;
    const char* result;
  };
  const Case cases[] = {
      {"{CTRL-F7}", {100}, "AB"},        {"{CTRL-F10}", {103}, "AB"},
      {"{ALT-F1}", {104}, "AB"},         {"{ALT-F10}", {113}, "AB"},
      {"{ALT-F5}", {67, 108, 68}, "AB"}, {"{ALT-F10}", {100, 113}, "AB"},
      {"{ALT-F1}", {10, 4}, "ZB"},       {"{ALT-F1}", {}, "ZB"},
      {"{ALT-F10}", {11, 3}, "ZB"},      {"{CTRL-F7}", {10, 0}, "ZB"},
      {"{ALT-F2}", {104}, "ZB"},
  };
  for (const Case& c : cases) {
    // Z and ENTER answer a restarted edit; a listed key leaves both unread.
    console.queue_script(std::string(c.key) + "Z{ENTER}");
    const bool listed = std::string(c.result) == "AB";
    EXPECT_EQ(INPUTBOX(screen, "ENTER PLAYER TO GOTO", "AB", 20, WindowId{2}, 2, c.exit_keys), c.result) << c.key;
    EXPECT_EQ(console.keys_left(), listed ? 2u : 0u) << c.key;
    while (console.keys_left() > 0) console.wait_key();
  }
}

TEST_F(EditorTest, InputBoxEndsOnListedKeysAndRestartsOnOthers) {
  struct Case {
    const char* keys;
    const char* result;
  };
  const Case cases[] = {
      {"{F9}", "AB"},
      {"X{LEFT}{LEFT}{UP}{F10}", "AB"},  // Up ended the edit: it starts again from "AB"
      {"X{LEFT}{LEFT}{UP}Z{ENTER}", "ZB"},
      {"X{ESC}{LEFT}{LEFT}{ESC}", "XB"},
      {"{F1}{F8}{F2}Q{ENTER}", "QB"},
  };
  SCREENHEADER(screen, "UPDATE");
  const VideoBuffer before = screen.video;
  for (const Case& c : cases) {
    console.queue_script(c.keys);
    EXPECT_EQ(INPUTBOX(screen, "ENTER PLAYER TO GOTO", "AB", 20, WindowId{2}, 2, {67, 68}), c.result) << c.keys;
    EXPECT_EQ(console.keys_left(), 0u) << c.keys;
    EXPECT_TRUE(screen.video.cells == before.cells) << c.keys;
    EXPECT_FALSE(screen.video.cursor_visible);
  }
  const Window& w = screen.windows[2];
  EXPECT_EQ((std::vector<int>{w.WINTOP, w.WINLEFT, w.WINBOTTOM, w.WINRIGHT}), (std::vector<int>{9, 30, 13, 51}));
  EXPECT_EQ(row_text(seen(0), 10, 31, 50), "ENTER PLAYER TO GOTO");
  EXPECT_EQ(row_text(seen(0), 12, 31, 33), "AB ");
}

}  // namespace
}  // namespace league
