/*
 * Shows the league's bracket in a double box on rows 7 to 23, placing text that the bracket
 * functions supply, then waits until a key ends the view.
 */
#include "kickoff/playoff_view.h"

#include <string>

#include "toolkit/windows.h"

namespace league {
namespace {

constexpr int kTop = 7;  // below the header box
constexpr int kBottom = 23;
constexpr int kTitleRow = kTop + 1;
constexpr int kHeaderRow = kTop + 2;
constexpr int kFirstGameRow = kTop + 3;
constexpr int kStatusRow = kBottom - 1;
constexpr int kTextColumn = 2;
constexpr int kViewScheme = 1;  // the scheme of the standings' lists

}  // namespace

void draw_playoff_view(Screen& screen, const Bracket& bracket) {
  const ColourScheme& colours = scheme_entry(screen, kViewScheme);
  for (int row = kTop; row <= kBottom; ++row) BLANKCELLS(screen, row, 1, kScreenCols, 0);
  DOUBLEBOX(screen, kTop, 1, kBottom, kScreenCols, colours.FRAMEATTR);
  const std::string blank(static_cast<std::size_t>(kBracketLineWidth), ' ');
  // The blank lines go down in TEXTATTR so that rows without a game line match those with one.
  for (int row = kTop + 1; row < kBottom; ++row) {
    PRINTAT(screen, blank, row, kTextColumn, colours.TEXTATTR, WindowId::Screen);
  }
  CENTERLINE(screen, kTitleRow, bracket_title(bracket), colours.TEXTATTR, WindowId::Screen);
  PRINTAT(screen, bracket_header(), kHeaderRow, kTextColumn, colours.TEXTATTR, WindowId::Screen);
  int row = kFirstGameRow;
  for (const std::string& line : bracket_lines(bracket)) {
    // Game lines have rows 10 to 21; a longer list is cut there so that it cannot run into the
    // status on row 22.
    if (row >= kStatusRow) break;  // eight teams with consolation fill the rows exactly
    PRINTAT(screen, line, row++, kTextColumn, colours.TEXTATTR, WindowId::Screen);
  }
  CENTERLINE(screen, kStatusRow, bracket_status(bracket), colours.TEXTATTR, WindowId::Screen);
}

int run_playoff_view(const StandingsViewContext& view) {
  // view.playoffs must not be null: the standings screen offers this view only when there is a
  // bracket.
  draw_playoff_view(view.screen, *view.playoffs);
  view.show_legend("");
  for (;;) {
    const int key = GETKEY(view.screen);
    if (view.ends_view(key)) return key;
  }
}

}  // namespace league
