/*
 * Checks the drawing layer from its rounding arithmetic up to boxes, progress display and error
 * texts. The drawing calls change screen.video, the buffer in memory, while console.screen() is
 * the picture last presented; a test reads whichever of the two its rule is about. Keys and time
 * come from a virtual console, so a two-second pause can be compared to the millisecond. The
 * fixture's block holds settings the calls read, and a message box also writes to it.
 */
#include "toolkit/screen.h"

#include <gtest/gtest.h>

#include "data/fatal.h"
#include "tests/support/screen_fixture.h"
#include "toolkit/ecode_reporter.h"
#include "toolkit/keys.h"

namespace league {
namespace {

using testing::ScreenTest;

TEST(ScreenArithmetic, DivisionRoundsHalvesToTheEvenNeighbour) {
  struct Case {
    int numerator, denominator, even, floor;
  };
  // 45/2 is 22.5 and goes to the even 22, while 5.5 goes up to 6. The negative rows matter because
  // C++ division cuts toward zero: -1/2 would give 0 where the floor is -1.
  const Case cases[] = {{45, 2, 22, 22}, {11, 2, 6, 5}, {13, 2, 6, 6},  {57, 2, 28, 28}, {22, 2, 11, 11},
                        {7, 3, 2, 2},    {8, 3, 3, 2},  {-1, 2, 0, -1}, {-3, 2, -2, -2}, {-5, 2, -2, -3}};
  for (const Case& c : cases) {
    EXPECT_EQ(divide_round_even(c.numerator, c.denominator), c.even) << c.numerator << "/" << c.denominator;
    EXPECT_EQ(divide_floor(c.numerator, c.denominator), c.floor) << c.numerator << "/" << c.denominator;
  }
}

TEST(ScreenArithmetic, BoxWidthCountsEveryLineButTheLastOneShort) {
  struct Case {
    const char* text;
    int lines, width;
  };
  // The width is the largest of the lines' lengths, with 1 taken off all but the last.
  // ABCDEFGHIJ!AB gives 10 - 1 = 9 against 2, and the same lines swapped give 1 against 10. An
  // empty text still counts as one line.
  const Case cases[] = {{"ABCDEFGHIJ!AB", 2, 9},
                        {"AB!ABCDEFGHIJ", 2, 10},
                        {"DEFAULT NOT ALLOWED", 1, 19},
                        {"ABCDE!ABC!A", 3, 4},
                        {"", 1, 0}};
  for (const Case& c : cases) {
    const std::vector<std::string> lines = split_lines(c.text);
    EXPECT_EQ(static_cast<int>(lines.size()), c.lines) << c.text;
    EXPECT_EQ(box_width(lines), c.width) << c.text;
  }
}

TEST_F(ScreenTest, SchemesComeFromTheColourOrTheMonochromeSet) {
  EXPECT_EQ(screen.schemes[3].TEXTATTR, 0x4E);
  EXPECT_EQ(screen.schemes[4].FIELDATTR, 0x30);
  EXPECT_EQ(screen.schemes[1].ITEMBLANKS[77], (Cell{' ', 0x1F}));
  fill_schemes(screen, true);
  for (const ColourScheme& scheme : screen.schemes) {
    EXPECT_EQ(scheme.FRAMEATTR, 0x06);
    EXPECT_EQ(scheme.BARATTR, 0x78);
    EXPECT_EQ(scheme.TEXTBLANKS[0], (Cell{' ', 0x07}));
  }
  EXPECT_EQ(screen.LEGENDKEYATTR, 0x70);
  EXPECT_EQ(screen.ALERTTEXTBLANKS[5], (Cell{' ', 0x06}));
}

TEST_F(ScreenTest, PrintContinuesOnTheNextRowAndStopsAtTheScreenEnd) {
  PRINTAT(screen, "ABCD", 3, 79, 0x1F, WindowId::Screen);
  EXPECT_EQ(text_at(3, 79, 80) + text_at(4, 1, 2), "ABCD");
  EXPECT_EQ(screen.video.at(4, 2).attr, 0x1F);
  PRINTAT(screen, "XYZ", 25, 79, 0x1F, WindowId::Screen);  // the last character has no cell
  EXPECT_EQ(text_at(25, 79, 80), "XY");
  EXPECT_EQ(text_at(1, 1, 1), " ");
}

TEST_F(ScreenTest, BlankAttrBlanksOnlyCellsOfThatAttribute) {
  PRINTAT(screen, "KEEP", 2, 1, 0x17, WindowId::Screen);
  PRINTAT(screen, "GONE", 2, 5, 0x4F, WindowId::Screen);
  // 0x14F is matched as 0x4F: GONE turns to spaces but keeps its attribute, and KEEP with 0x17 is
  // not touched.
  BLANKATTR(screen, 0x14F);  // the low byte counts
  EXPECT_EQ(text_at(2, 1, 8), "KEEP    ");
  EXPECT_EQ(screen.video.at(2, 5).attr, 0x4F);
  SETATTR(screen, 2, 79, 0x70, 4);
  EXPECT_EQ(screen.video.at(3, 2).attr, 0x70);
  EXPECT_EQ(text_at(2, 1, 4), "KEEP");
}

TEST_F(ScreenTest, CenterlineOfEightCharactersStartsAtColumn36) {
  // Eight characters in 80 columns would sit exactly in the middle from column 37; the rule
  // checked here starts them one to the left. The attribute also covers the blanks beside the
  // text.
  CENTERLINE(screen, 4, "DRAFTING", 0x1E, WindowId::Screen);
  EXPECT_EQ(text_at(4, 36, 43), "DRAFTING");
  EXPECT_EQ(screen.video.at(4, 1).attr, 0x07) << "column 1 is not part of the line";
  EXPECT_EQ(screen.video.at(4, 2).attr, 0x1E);
  EXPECT_EQ(screen.video.at(4, 79).attr, 0x1E);
  EXPECT_EQ(screen.video.at(4, 80).attr, 0x07) << "column 80 is not part of the line";
}

TEST_F(ScreenTest, HeaderAndLegend) {
  block.LEAGUENAME = "SUNDAY LEAGUE       ";
  block.WEEK = "7 ";
  SCREENHEADER(screen, "DRAFTING");
  // '!' separates the entries and '=' splits key from description: ESC fills columns 4 to 6 of row
  // 23 and its '=' stands at 7. Entries may be empty, as in "!!".
  KEYLEGEND(screen, {"ESC=MENU!F4=VIEW-DRAFTED-PLAYERS!F5=EDIT-PLAYER", "!=PICK-PLAYER!", "!!"});
  expect_golden(screen.video, "screen_header_legend");
  EXPECT_EQ(text_at(4, 36, 43), "DRAFTING");
  EXPECT_EQ(text_at(24, 29, 40), "=PICK-PLAYER");
  EXPECT_EQ(screen.video.at(24, 29).attr, screen.LEGENDTEXTATTR) << "an empty key part: all in the text colour";
  EXPECT_EQ(screen.video.at(23, 7).attr, screen.LEGENDTEXTATTR) << "description from the '=' on";
  EXPECT_EQ(screen.video.at(23, 6).attr, screen.LEGENDKEYATTR);
}

TEST_F(ScreenTest, LegendRowsEmptyStaysOneBlankClears) {
  KEYLEGEND(screen, {"F1=ONE", "F2=TWO", "F3=THREE"});
  const VideoBuffer before = screen.video;
  // An empty string leaves its row as it was, a single space wipes the row with scheme 0's text
  // attribute. A caller that wants a row gone must therefore pass the space.
  KEYLEGEND(screen, {"", " ", ""});
  for (int col = 1; col <= kScreenCols; ++col) {
    EXPECT_EQ(screen.video.at(23, col), before.at(23, col)) << "row 23 column " << col;
    EXPECT_EQ(screen.video.at(24, col), (Cell{' ', screen.schemes[0].TEXTATTR})) << "row 24 column " << col;
  }
  EXPECT_EQ(text_at(25, 4, 11), "F3=THREE");
}

TEST_F(ScreenTest, MessageBoxWaitsForF10AndGivesTheScreenBack) {
  SCREENHEADER(screen, "DRAFTING");
  const VideoBuffer before = screen.video;
  const ColourScheme scheme_zero = screen.schemes[0];
  block.EDITNEXT = 0;
  console.queue_script("{ENTER}{ESC}X{F10}");

  MESSAGEBOX(screen, "DEFAULT NOT ALLOWED", WindowId{1}, MessageKind::ErrorF10);

  EXPECT_EQ(console.keys_left(), 0u) << "returned before F10";
  // One picture is kept per wait for a key, so four waits mean ENTER, ESC and X were read and
  // refused before F10 closed the box.
  ASSERT_EQ(console.seen_at_key_wait.size(), 4u);
  expect_golden(seen(0), "screen_message_box");
  const Window& box = screen.windows[1];
  EXPECT_EQ((std::vector<int>{box.WINTOP, box.WINLEFT, box.WINBOTTOM, box.WINRIGHT}),
            (std::vector<int>{10, 21, 14, 57}));
  EXPECT_TRUE(screen.video.cells == before.cells) << "the screen under the box did not come back";
  // The box sets EDITNEXT to TRUEVALUE, which is why the test puts 0 there first. Scheme 0 must
  // come out of the call as it went in, since other drawing uses it, KEYLEGEND for one.
  EXPECT_EQ(block.EDITNEXT, block.TRUEVALUE);
  EXPECT_EQ(screen.schemes[0].FRAMEATTR, scheme_zero.FRAMEATTR);
  EXPECT_TRUE(screen.schemes[0].TEXTBLANKS == scheme_zero.TEXTBLANKS);
  EXPECT_TRUE(screen.schemes[0].ITEMBLANKS == scheme_zero.ITEMBLANKS);
  // One beep for the whole box: the three refused keys add none.
  EXPECT_EQ(console.beeps(), 1);
}

TEST_F(ScreenTest, ErrorBoxClosesItselfAfterTwoSeconds) {
  MESSAGEBOX(screen, "INVALID NAME", WindowId{1}, MessageKind::Error);
  EXPECT_EQ(console.clock_ms(), 2000);
  EXPECT_EQ(console.discards(), 1);
  EXPECT_NE(row_text(console.screen(), 11, 1, 80).find("- ERROR -"), std::string::npos)
      << "the box was not on the screen during the pause";
}

TEST_F(ScreenTest, ErrorBoxPauseEndsOnAKeyWhichIsThenDiscarded) {
  console.queue_typeahead(keys::character('Q'), 1500);
  MESSAGEBOX(screen, "INVALID NAME", WindowId{1}, MessageKind::Error);
  EXPECT_EQ(console.clock_ms(), 1500);
  EXPECT_EQ(console.keys_left(), 0u);
}

// The error box stands at least one second: a key that was waiting or comes in
// that second (the ENTER typed after a field that ended itself) is dropped and
// does not close it; a key after it closes the box and is dropped too.
TEST_F(ScreenTest, ErrorBoxStandsOneSecondWhateverKeysCome) {
  struct Case {
    const char* what;
    std::int64_t arrival_ms;
    bool typeahead;
    std::int64_t closed_at_ms;
  };
  // Exactly 1000 ms still belongs to the first second: that key is dropped and the box runs on to
  // 2000. At 1500 the key closes it.
  const Case cases[] = {
      {"key waiting as the box comes", 0, true, 2000},
      {"key typed ahead, arriving in the first second", 300, true, 2000},
      {"timed key arriving in the first second", 300, false, 2000},
      {"key typed ahead at the end of the first second", 1000, true, 2000},
      {"key after the first second", 1500, true, 1500},
  };
  for (const Case& c : cases) {
    // A new console per case starts its clock at 0, so clock_ms is the time the box stood.
    VirtualConsole keys_console;
    Screen box_screen(keys_console, block);
    WININIT(box_screen, {1500, 1500, 1500, 2000});
    if (c.typeahead) {
      keys_console.queue_typeahead(keys::kEnter, c.arrival_ms);
    } else {
      keys_console.queue_key_at(c.arrival_ms, keys::kEnter);
    }
    MESSAGEBOX(box_screen, "INVALID YARDAGE", WindowId{1}, MessageKind::Error);
    EXPECT_EQ(keys_console.clock_ms(), c.closed_at_ms) << c.what;
    EXPECT_EQ(keys_console.keys_left(), 0u) << c.what << ": the key was not dropped";
  }
}

TEST_F(ScreenTest, NoticeBoxStaysOpenAndBlinks) {
  const VideoBuffer before = screen.video;
  INFOBOX(screen, "PLEASE WAIT", WindowId{1}, 3, block.TRUEVALUE);
  const Window& box = screen.windows[1];
  EXPECT_EQ((std::vector<int>{box.WINTOP, box.WINLEFT, box.WINBOTTOM, box.WINRIGHT}),
            (std::vector<int>{11, 33, 13, 48}));
  EXPECT_EQ(text_at(12, 35, 45), "PLEASE WAIT");
  // 0xCE is 0x4E, the text attribute of scheme 3, with the blink bit 0x80 set.
  EXPECT_EQ(screen.video.at(12, 35).attr, 0xCE);
  EXPECT_EQ(console.screen().at(12, 35).attr, 0xCE) << "the notice was not presented";
  // INFOBOX returns without a key and leaves its window open; the caller has to close it to get
  // the screen back.
  WINCLOSE(screen, WindowId{1});
  EXPECT_TRUE(screen.video.cells == before.cells);
}

TEST_F(ScreenTest, OversizedBoxTextsAreCutToFitTheScreen) {
  // Fourteen lines, the first 100 characters long: too many rows and too wide. Two lines are lost,
  // as LISTROWS stops at 12, and the long line must not push the box outside columns 1 to 80.
  std::string text(100, 'W');
  for (int line = 2; line <= 14; ++line) text += "!LINE " + std::to_string(line);
  console.queue_script("{F10}");
  MESSAGEBOX(screen, text, WindowId{1}, MessageKind::Warning);
  INFOBOX(screen, text + std::string(90, 'X'), WindowId{2}, 1, 0);
  for (const int window : {1, 2}) {
    const Window& box = screen.windows[static_cast<std::size_t>(window)];
    EXPECT_EQ(box.LISTROWS, 12) << "window " << window;
    EXPECT_GE(box.WINLEFT, 1) << "window " << window;
    EXPECT_LE(box.WINRIGHT, 80) << "window " << window;
  }
  EXPECT_EQ(text_at(8, 37, 42), "LINE 2") << "the notice's second line, centred";
}

TEST_F(ScreenTest, ProgressBox) {
  SCREENHEADER(screen, "DRAFTING");
  int value_column = 0;
  PROGRESSBOX(screen, "READING AVAILABLE PLAYERS", "AT PLAYER", 20, WindowId{1}, 4, 0, value_column);
  EXPECT_EQ(value_column, 15);
  PROGRESSVALUE(screen, "A VERY LONG NAME OF A PLAYER", 20, value_column, WindowId{1});
  expect_golden(screen.video, "screen_progress_box");
  // The first 20 characters end in the space after OF; column 56 lies behind the value and is
  // blank, hence two spaces. Window column 15 is column 36 of the screen here.
  EXPECT_EQ(text_at(12, 36, 56), "A VERY LONG NAME OF  ") << "cut to the value width";
  EXPECT_EQ(screen.video.at(12, 36).attr, screen.schemes[static_cast<std::size_t>(block.MESSAGESCHEME)].ITEMATTR);
}

TEST_F(ScreenTest, EcodeMessageAtTheCursorReturnsTheKeysCharacter) {
  screen.video.cursor_row = 20;
  screen.video.cursor_col = 3;
  ScreenEcodeReporter reporter(screen);
  console.queue_script("Q{F1}");
  EXPECT_EQ(reporter.show_and_wait("ECODE ADD KEY 10 "), 'Q');
  EXPECT_EQ(row_text(console.screen(), 20, 3, 19), "ECODE ADD KEY 10 ");
  EXPECT_EQ(reporter.show_and_wait("ECODE DIM 1 "), 0);

  // A line end continues at column 1 of the next row and shows no glyph.
  console.queue_script("{ENTER}");
  reporter.show_and_wait("ECODE SRCH PART KEY 3 LIN2$ADAMS1\r\nNEXT\r\n");
  // The message starts at row 20, column 3 again, so the two before it left the cursor where it
  // was. Its 33 characters end at column 35, and the blank in 36 shows that the carriage return
  // drew nothing.
  EXPECT_EQ(row_text(console.screen(), 20, 3, 36), "ECODE SRCH PART KEY 3 LIN2$ADAMS1 ");
  EXPECT_EQ(row_text(console.screen(), 21, 1, 5), "NEXT ");
  EXPECT_EQ(row_text(console.screen(), 22, 1, 2), "  ");
}

TEST_F(ScreenTest, UnknownSchemeOrWindowEndsTheProgram) {
  // 7 names no scheme and the 5 below no window; both must throw and not draw with whatever lies
  // past the end of a table.
  block.NOTICESCHEME = 7;
  EXPECT_THROW(SCREENHEADER(screen, "X"), FatalError);
  EXPECT_THROW(PRINTAT(screen, "X", 1, 1, 7, WindowId{5}), FatalError);
}

}  // namespace
}  // namespace league
