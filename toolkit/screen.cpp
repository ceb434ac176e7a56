/*
 * Draws by writing characters and attributes into the video buffer of the Screen; the user sees
 * them only once the buffer is presented, which wait_for_key and the box routines do. The drawing
 * primitives end in PRINTAT or change cells directly, and PRINTAT maps window coordinates to the
 * screen. A box cuts and measures its text, opens and shows a window sized for it, and then writes
 * the lines inside. MESSAGEBOX closes its window itself, while INFOBOX and PROGRESSBOX leave
 * theirs open for the caller.
 */
#include "toolkit/screen.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "data/cp437.h"
#include "data/fatal.h"
#include "data/text.h"
#include "toolkit/windows.h"

namespace league {

namespace {

namespace box = cp437::box;

constexpr std::uint8_t kBlank = ' ';
constexpr std::uint8_t kLegendBar = 179;

constexpr int kLegendBarColumns[] = {2, 27, 54, 79};
// Each item starts two columns after its bar (2 and 4, 27 and 29, 54 and 56); the fourth bar only
// closes the row.
constexpr int kLegendItemColumns[] = {4, 29, 56};
constexpr int kLegendFirstRow = 23;

// The whole time an Error box stands if no key ends it; the hold below is part of it, not added to
// it.
constexpr std::int64_t kErrorBoxPauseMs = 2000;
// A key typed ahead (the ENTER after a field that filled up and ended itself)
// must not close the error box before the user has seen it.
constexpr std::int64_t kErrorBoxHoldMs = 1000;

// A box text holds at most 12 lines. Longer texts, and lines too wide for the
// screen, are cut so that the box still fits: the widest lines that keep the
// message box and the notice box inside columns 1..80.
constexpr std::size_t kMaxBoxLines = 12;
// A 74-character line gives m = 76 in MESSAGEBOX and a window from column 1 to 79; 75 characters
// would round up to m = 78 and start left of the screen.
constexpr std::size_t kWidestMessageLine = 74;
// A single 75-character line gives m = 77 in INFOBOX and a window from column 1 to 80, the full
// width.
constexpr std::size_t kWidestNoticeLine = 75;

// The result has at least one line, since split_lines returns one empty line for an empty text.
std::vector<std::string> box_lines(const std::string& text, std::size_t widest_line) {
  std::vector<std::string> lines = split_lines(text);
  if (lines.size() > kMaxBoxLines) lines.resize(kMaxBoxLines);
  for (std::string& line : lines) {
    if (line.size() > widest_line) line.resize(widest_line);
  }
  return lines;
}

// The tables below fill these by position, so the order of the fields must match the order of
// their values.
struct SchemeValues {
  std::uint8_t frame, text, field, item, bar;
};

constexpr SchemeValues kColourSet[kSchemeCount] = {
    {0x70, 0x71, 0x4F, 0x74, 0x70}, {0x10, 0x1E, 0x71, 0x1F, 0x74}, {0x40, 0x41, 0x4F, 0x4F, 0x74},
    {0x40, 0x4E, 0x4F, 0x4F, 0x71}, {0x10, 0x1E, 0x30, 0x1F, 0x70},
};
constexpr SchemeValues kMonochromeScheme = {0x06, 0x07, 0x78, 0x0F, 0x78};

// Linear cell number of screen (row, column), row after row from 0.
int cell_number(int row, int column) {
  // With 80 columns, column 81 of row 1 and column 1 of row 2 are both cell 80, which is why long
  // texts run on into the next row.
  return (row - 1) * kScreenCols + (column - 1);
}

// The number is not checked here; callers test it with on_screen first.
Cell& cell_at(Screen& screen, int number) {
  return screen.video.cells[static_cast<std::size_t>(number)];
}

bool on_screen(int number) {
  return number >= 0 && number < kScreenRows * kScreenCols;
}

std::uint8_t low_byte(int value) {
  return static_cast<std::uint8_t>(value & 0xFF);
}

// A negative count gives an empty string. CENTERLINE relies on this when a text is wider than its
// row and the padding comes out below zero.
std::string blanks(int count) {
  return std::string(static_cast<std::size_t>(std::max(count, 0)), ' ');
}

// The blank strips carry their attribute in each cell, so they are rebuilt together with TEXTATTR
// and ITEMATTR.
void set_scheme(ColourScheme& scheme, const SchemeValues& values) {
  scheme.FRAMEATTR = values.frame;
  scheme.TEXTATTR = values.text;
  scheme.FIELDATTR = values.field;
  scheme.ITEMATTR = values.item;
  scheme.BARATTR = values.bar;
  scheme.TEXTBLANKS = blank_strip(values.text);
  scheme.ITEMBLANKS = blank_strip(values.item);
}

// The message box borrows scheme 0 for its frame image: these are the values
// it changes and puts back.
struct SchemeZeroSave {
  std::uint8_t frame;
  BlankStrip text_blanks;
  BlankStrip item_blanks;
};

// Returns copies of the old values, which must go to give_back_scheme_zero once the box is closed.
// Until then, whatever draws with the frame or blank strips of scheme 0 gets the alert colours;
// its TEXTATTR and ITEMATTR stay as they were.
SchemeZeroSave lend_scheme_zero_to_alert(Screen& screen) {
  ColourScheme& zero = screen.schemes[0];
  SchemeZeroSave saved{zero.FRAMEATTR, zero.TEXTBLANKS, zero.ITEMBLANKS};
  zero.FRAMEATTR = screen.ALERTFRAMEATTR;
  zero.TEXTBLANKS = screen.ALERTFRAMEBLANKS;
  zero.ITEMBLANKS = screen.ALERTTEXTBLANKS;
  return saved;
}

void give_back_scheme_zero(Screen& screen, const SchemeZeroSave& saved) {
  ColourScheme& zero = screen.schemes[0];
  zero.FRAMEATTR = saved.frame;
  zero.TEXTBLANKS = saved.text_blanks;
  zero.ITEMBLANKS = saved.item_blanks;
}

std::string message_box_title(MessageKind kind) {
  switch (kind) {
    case MessageKind::Error: return "- ERROR -";
    case MessageKind::ErrorF10: return "ERROR - PRESS 'F10' TO CONTINUE";
    case MessageKind::Warning: break;
  }
  return "- WARNING - PRESS 'F10' TO CONTINUE";
}

// KEYF counts from 0, so element 9 is F10. Other keys are read and dropped.
void wait_for_f10(Screen& screen) {
  const int f10 = screen.block.KEYF[9];
  while (GETKEY(screen) != f10) {
  }
}

void draw_legend_line(Screen& screen, int row, const std::string& text) {
  PRINTAT(screen, blanks(kScreenCols), row, 1, screen.LEGENDKEYATTR, WindowId::Screen);
  for (int column : kLegendBarColumns)
    PRINTAT(screen, std::string(1, char(kLegendBar)), row, column, screen.LEGENDKEYATTR, WindowId::Screen);
  const std::vector<std::string> items = split_lines(text);
  // Items beyond the third are ignored, and an empty one leaves its place blank, so "A!!B" fills
  // the first and third places.
  for (std::size_t j = 0; j < items.size() && j < std::size(kLegendItemColumns); ++j) {
    const std::string& item = items[j];
    if (item.empty()) continue;
    const int column = kLegendItemColumns[j];
    const std::size_t equals = item.find('=');
    // Without an equals sign, find returns npos and the whole item becomes the key part. "F1=HELP"
    // in the first place puts "F1" at column 4 and "=HELP" at column 6 in the text attribute.
    const std::string key_part = item.substr(0, equals);
    PRINTAT(screen, key_part, row, column, screen.LEGENDKEYATTR, WindowId::Screen);
    if (equals != std::string::npos) {
      PRINTAT(screen, item.substr(equals), row, column + static_cast<int>(key_part.size()), screen.LEGENDTEXTATTR,
              WindowId::Screen);
    }
  }
}

}  // namespace

BlankStrip blank_strip(std::uint8_t attr) {
  BlankStrip strip{};
  strip.fill(Cell{kBlank, attr});
  return strip;
}

// Console and block are kept as references, so both must outlive the Screen.
Screen::Screen(Console& console_in, HandOver& block_in) : console(console_in), block(block_in) {
  fill_schemes(*this, false);
}

void fill_schemes(Screen& screen, bool monochrome) {
  for (int i = 0; i < kSchemeCount; ++i) {
    set_scheme(scheme_entry(screen, i), monochrome ? kMonochromeScheme : kColourSet[i]);
  }
  screen.LEGENDKEYATTR = monochrome ? 0x70 : 0x60;
  screen.LEGENDTEXTATTR = monochrome ? 0x07 : 0x61;
  screen.ALERTFRAMEATTR = monochrome ? 0x07 : 0x4E;
  screen.ALERTTEXTATTR = monochrome ? 0x06 : 0x4F;
  // The alert strips copy the attributes set just above, so they have to be filled after them.
  screen.ALERTFRAMEBLANKS = blank_strip(screen.ALERTFRAMEATTR);
  screen.ALERTTEXTBLANKS = blank_strip(screen.ALERTTEXTATTR);
}

ColourScheme& scheme_entry(Screen& screen, int scheme) {
  if (scheme < 0 || scheme >= kSchemeCount) fatal("colour scheme " + std::to_string(scheme) + " does not exist");
  return screen.schemes[static_cast<std::size_t>(scheme)];
}

// WindowId::Screen is number 0 and is refused here too, so routines that accept the whole screen
// test for it before calling. The reference points into the windows vector and does not survive a
// resize of it.
Window& window_entry(Screen& screen, WindowId window) {
  const int n = window_number(window);
  if (n < 1 || n >= static_cast<int>(screen.windows.size())) {
    fatal("window " + std::to_string(n) + " was not set up by WININIT");
  }
  return screen.windows[static_cast<std::size_t>(n)];
}

int screen_row(Screen& screen, int row, WindowId window) {
  // Row 1 is the frame itself: with WINTOP 5, row 1 is screen row 5 and row 3 is screen row 7.
  return window == WindowId::Screen ? row : window_entry(screen, window).WINTOP + row - 1;
}

int screen_col(Screen& screen, int column, WindowId window) {
  return window == WindowId::Screen ? column : window_entry(screen, window).WINLEFT + column - 1;
}

Key wait_for_key(Screen& screen) {
  // The hook runs before presenting, so anything it changes in the video buffer is on the screen
  // during the wait.
  if (screen.before_key_wait) screen.before_key_wait();
  screen.console.present(screen.video);
  return screen.console.wait_key();
}

int divide_round_even(int numerator, int denominator) {
  const std::div_t parts = std::div(numerator, denominator);
  int quotient = parts.quot;
  const int twice_rest = 2 * std::abs(parts.rem);
  // The sign comes from the operands because a quotient of 0 has none: -3 / 4 truncates to 0 and
  // must be moved to -1.
  const bool negative = (numerator < 0) != (denominator < 0);
  const int away = negative ? -1 : 1;  // the neighbour further from zero
  // Comparing twice the remainder with the denominator avoids fractions. For 67 / 2 the quotient
  // is 33 and twice the rest equals 2, a tie; 33 is odd, so the result is 34.
  if (twice_rest > std::abs(denominator) || (twice_rest == std::abs(denominator) && quotient % 2 != 0)) {
    quotient += away;
  }
  return quotient;
}

int divide_floor(int numerator, int denominator) {
  const std::div_t parts = std::div(numerator, denominator);
  // Division truncates towards zero, so only an inexact negative result is lowered: -3 / 2 gives
  // -1 with a rest and becomes -2.
  return (parts.rem != 0 && ((numerator < 0) != (denominator < 0))) ? parts.quot - 1 : parts.quot;
}

// A text ending in "!" yields a final empty line: "A!B!" gives "A", "B" and "".
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bang = text.find('!', start);
    lines.push_back(text.substr(start, bang == std::string::npos ? std::string::npos : bang - start));
    if (bang == std::string::npos) return lines;
    start = bang + 1;
  }
}

int box_width(const std::vector<std::string>& lines) {
  int m = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int length = static_cast<int>(lines[i].size());
    const bool last = i + 1 == lines.size();
    // A line counts only if its full length exceeds the width so far. Lengths 10 and 4 give 9,
    // while 10 and 10 give 9 and then 10, because the last line is not shortened.
    if (length > m) m = last ? length : length - 1;
  }
  return m;
}

void PRINTAT(Screen& screen, const std::string& text, int row, int column, int attr, WindowId window) {
  int number = cell_number(screen_row(screen, row, window), screen_col(screen, column, window));
  for (const char ch : text) {
    // Cells off the screen are skipped but still counted, so a text that starts before the first
    // cell shows its tail in the right place.
    if (on_screen(number)) cell_at(screen, number) = Cell{static_cast<std::uint8_t>(ch), low_byte(attr)};
    ++number;
  }
}

void SETATTR(Screen& screen, int row, int column, int attr, int count) {
  const int first = cell_number(row, column);
  for (int number = first; number < first + count; ++number) {
    if (on_screen(number)) cell_at(screen, number).attr = low_byte(attr);
  }
}

void BLANKCELLS(Screen& screen, int row, int column, int count, int /*unused*/) {
  PRINTAT(screen, blanks(count), row, column, screen.schemes[0].TEXTATTR, WindowId::Screen);
}

void BLANKATTR(Screen& screen, int attr) {
  for (Cell& cell : screen.video.cells) {
    // Only the character changes; the cell keeps its attribute and so its background.
    if (cell.attr == low_byte(attr)) cell.ch = kBlank;
  }
}

void CLEARSCREEN(Screen& screen, int scheme) {
  screen.video.cells.fill(Cell{kBlank, scheme_entry(screen, scheme).TEXTATTR});
}

void DOUBLEBOX(Screen& screen, int top, int left, int bottom, int right, int attr) {
  const int inside = right - left - 1;
  const auto line = [](std::uint8_t first, std::uint8_t middle, std::uint8_t last, int count) {
    // The count is raised to 0 before the cast, because a negative one would turn into a huge
    // unsigned length.
    return std::string(1, char(first)) + std::string(static_cast<std::size_t>(std::max(count, 0)), char(middle)) +
           std::string(1, char(last));
  };
  PRINTAT(screen, line(box::kTopLeft, box::kHorizontal, box::kTopRight, inside), top, left, attr, WindowId::Screen);
  for (int row = top + 1; row < bottom; ++row) {
    PRINTAT(screen, std::string(1, char(box::kVertical)), row, left, attr, WindowId::Screen);
    PRINTAT(screen, std::string(1, char(box::kVertical)), row, right, attr, WindowId::Screen);
  }
  PRINTAT(screen, line(box::kBottomLeft, box::kHorizontal, box::kBottomRight, inside), bottom, left, attr,
          WindowId::Screen);
}

void HDIVIDER(Screen& screen, int first_column, int last_column, int row, int attr, WindowId window) {
  // Both ends are tees that join the side frame, so callers pass column 1 and the window's last
  // column.
  const int middle = std::max(last_column - first_column - 1, 0);
  const std::string divider = std::string(1, char(box::kTeeRight)) +
                              std::string(static_cast<std::size_t>(middle), char(box::kHorizontal)) +
                              std::string(1, char(box::kTeeLeft));
  PRINTAT(screen, divider, row, first_column, attr, window);
}

void CENTERLINE(Screen& screen, int row, const std::string& text, int attr, WindowId window) {
  const int n = static_cast<int>(text.size());
  int width = 0;
  int pad = 0;
  if (window == WindowId::Screen) {
    width = 79;
    // The extra 1 allows for the text being written from column 2. A 4-character text gets 36
    // blanks and starts at column 38.
    pad = divide_floor(79 - n, 2) - 1;
  } else {
    const Window& entry = window_entry(screen, window);
    width = entry.WINRIGHT - entry.WINLEFT - 1;
    pad = divide_floor(width - n, 2);
  }
  // Filling the rest of the row with blanks removes what an earlier, longer text left there. On
  // the whole screen this covers columns 2 to 79, so the frame at columns 1 and 80 survives.
  PRINTAT(screen, LJUST(blanks(pad) + text, std::max(width - 1, 0)), row, 2, attr, window);
}

void SCREENHEADER(Screen& screen, const std::string& title) {
  const HandOver& block = screen.block;
  const ColourScheme& notice = scheme_entry(screen, block.NOTICESCHEME);
  // This fills the whole buffer, so it has to come before the box and the lines, and before
  // anything else a program draws on the page.
  CLEARSCREEN(screen, 0);
  DOUBLEBOX(screen, 1, 1, 6, 80, notice.FRAMEATTR);
  CENTERLINE(screen, 2, "PIGSKINNER", notice.TEXTATTR, WindowId::Screen);
  CENTERLINE(screen, 3, TRIM(block.LEAGUENAME), notice.TEXTATTR, WindowId::Screen);
  CENTERLINE(screen, 4, title, notice.TEXTATTR, WindowId::Screen);
  CENTERLINE(screen, 5, week_line(block), notice.TEXTATTR, WindowId::Screen);
}

std::string week_line(const HandOver& block) {
  // The fixed width of two keeps the centred line in the same place for one-digit and two-digit
  // weeks.
  if (block.CORRECTWEEK != 0) return "CORRECTING WEEK " + LJUST(FSTR(block.CORRECTWEEK), 2);
  return "CURRENT WEEK " + block.WEEK;
}

void KEYLEGEND(Screen& screen, const std::array<std::string, 3>& legend) {
  for (int i = 0; i < 3; ++i) {
    const std::string& text = legend[static_cast<std::size_t>(i)];
    const int row = kLegendFirstRow + i;
    if (text.empty()) continue;
    // This must be tested before draw_legend_line, which would put the bars in the row.
    if (text == " ") {
      PRINTAT(screen, blanks(kScreenCols), row, 1, screen.schemes[0].TEXTATTR, WindowId::Screen);
      continue;
    }
    draw_legend_line(screen, row, text);
  }
}

void MESSAGEBOX(Screen& screen, const std::string& text, WindowId window, MessageKind kind) {
  const std::vector<std::string> lines = box_lines(text, kWidestMessageLine);
  const int k = static_cast<int>(lines.size());
  const std::string title = message_box_title(kind);
  int m = box_width(lines);
  if (m < static_cast<int>(title.size())) m = static_cast<int>(title.size());
  if (m % 2 != 0) ++m;
  // The window has m + 1 inside columns and CENTERLINE writes m of them, so the 2 added here leave
  // room around the widest line. For an Error box with an 8-character text, the 9-character title
  // sets the width: m goes from 9 to 10 to 12, left0 is 34, and the window spans columns 33 to 47.
  m += 2;
  const int left0 = divide_round_even(79 - m, 2);
  const int top = divide_round_even(21 - k, 2);

  // The window is opened with scheme 0, so the alert colours must be in place before WINOPEN.
  const SchemeZeroSave saved = lend_scheme_zero_to_alert(screen);
  WINOPEN(screen, window, top, left0 - 1, top + k + 3, left0 + m + 1, 0, {}, 0, 3, 1);
  screen.console.beep();
  WINSHOW(screen, window);
  HDIVIDER(screen, 1, m + 3, 3, screen.ALERTFRAMEATTR, window);
  CENTERLINE(screen, 2, title, screen.ALERTFRAMEATTR, window);
  // Rows 1 to 3 are frame, title and divider, so the text starts at row 4 and the bottom frame is
  // row k + 4.
  for (int i = 1; i <= k; ++i) {
    CENTERLINE(screen, i + 3, lines[static_cast<std::size_t>(i - 1)], screen.ALERTTEXTATTR, window);
  }

  if (kind == MessageKind::Error) {
    // This branch does not go through wait_for_key, so it has to present the box itself. The final
    // discard keeps a key that ended the pause from reaching the next field.
    screen.console.present(screen.video);
    screen.console.drop_keys_for_ms(kErrorBoxHoldMs);
    screen.console.pause_ms(kErrorBoxPauseMs - kErrorBoxHoldMs);
    screen.console.discard_keys();
  } else {
    wait_for_f10(screen);
  }

  WINCLOSE(screen, window);
  screen.block.EDITNEXT = screen.block.TRUEVALUE;
  give_back_scheme_zero(screen, saved);
}

void INFOBOX(Screen& screen, const std::string& text, WindowId window, int scheme, int blink) {
  const std::vector<std::string> lines = box_lines(text, kWidestNoticeLine);
  const int k = static_cast<int>(lines.size());
  const int m = box_width(lines) + 2;
  // For a 7-character text, m is 9 and left0 is 36, giving a window from column 35 to 46.
  const int left0 = divide_round_even(81 - m, 2);
  const int top = divide_round_even(23 - k, 2);
  WINOPEN(screen, window, top, left0 - 1, top + k + 1, left0 + m + 1, scheme, {}, 0, 1, 1);
  WINSHOW(screen, window);
  int attr = scheme_entry(screen, scheme).TEXTATTR;
  // Modulo 256 this adds 0x80, which flips the blink bit and leaves the colours: 0x1E becomes
  // 0x9E.
  if (blink == screen.block.TRUEVALUE) attr = (attr + 0x180) % 256;
  for (int i = 1; i <= k; ++i) CENTERLINE(screen, i + 1, lines[static_cast<std::size_t>(i - 1)], attr, window);
  // The notice stays up while the program works: let the user see it now.
  screen.console.present(screen.video);
}

void PROGRESSBOX(Screen& screen, const std::string& title, const std::string& label, int value_width, WindowId window,
                 int scheme, int abortable, int& value_column) {
  const int title_length = static_cast<int>(title.size());
  const int label_length = static_cast<int>(label.size());
  // The window is W + 1 columns wide, frame included. With a title of 20, a label of 8 and a value
  // of 5, W is the larger of 24 and 19, and the window runs from column 28 to 52.
  const int W = std::max(title_length + 4, label_length + value_width + 6);
  const int left = divide_floor(80 - W, 2);
  WINOPEN(screen, window, 8, left, 16, left + W, scheme, {}, 0, 3, 3);
  WINSHOW(screen, window);
  const ColourScheme& colours = scheme_entry(screen, scheme);
  CENTERLINE(screen, 2, title, colours.TEXTATTR, window);
  HDIVIDER(screen, 1, W + 1, 3, colours.FRAMEATTR, window);
  HDIVIDER(screen, 1, W + 1, 7, colours.FRAMEATTR, window);
  PRINTAT(screen, label + " :", 5, 3, colours.TEXTATTR, window);
  const std::string footer = abortable == screen.block.TRUEVALUE ? "ESC TO ABORT" : "DO NOT INTERRUPT";
  PRINTAT(screen, footer, 8, divide_floor(W - static_cast<int>(footer.size()), 2), colours.TEXTATTR, window);
  // The label starts at column 3 and is followed by " :" and one blank, so a label of 8 puts the
  // value at column 14.
  value_column = label_length + 6;
  screen.console.present(screen.video);
}

// Pass the width and column that belong to the PROGRESSBOX call: the padding up to that width is
// what wipes a longer earlier value. The attribute comes from MESSAGESCHEME, whatever scheme the
// box was opened with.
void PROGRESSVALUE(Screen& screen, const std::string& value, int value_width, int value_column, WindowId window) {
  const int attr = scheme_entry(screen, screen.block.MESSAGESCHEME).ITEMATTR;
  PRINTAT(screen, LJUST(value, value_width), 5, value_column, attr, window);
  // Progress is worth showing as it happens; the back end sends only the changed cells.
  screen.console.present(screen.video);
}

}  // namespace league
