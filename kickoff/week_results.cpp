/*
 * Turns a week's scoreboard into text lines and shows them in windows. week_results_lines puts the
 * page together in a fixed order: ranking or games, a blank row, then the recap; run_results_view
 * and show_results_box both take their text from it. The first redraws one window per week as the
 * arrow keys move, the second hands the lines to show_lines_box, which can page a list of text
 * lines of whatever origin. Scoreboards carry franchise numbers, and the names are looked up in
 * the standings while the lines are built.
 */
#include "kickoff/week_results.h"

#include <algorithm>
#include <optional>

#include "data/text.h"
#include "toolkit/windows.h"

namespace league {
namespace {

constexpr int kNameWidth = 20;
constexpr int kPointsWidth = 5;
// A points league's ranking in two columns when it is longer than this.
constexpr std::size_t kOneColumnPlaces = 10;

// Searches by number, because a franchise's position in the standings is not its number. An
// unknown number gives an empty name, which the callers pad or print as it is.
std::string name_of(const Standings& standings, int franchise) {
  for (const FranchiseStanding& s : standings) {
    if (s.franchise == franchise) return s.name;
  }
  return "";
}

std::string cut(std::string text) {
  if (text.size() > kResultsWidth) text.resize(kResultsWidth);
  return text;
}

// "A, B, C" in lines of at most kResultsWidth, the first after `prefix`, the
// others indented to it.
std::vector<std::string> listed(const std::string& prefix, const std::vector<std::string>& names) {
  // A line no longer than the prefix counts as still empty. This one test decides both whether a
  // separating blank is needed and whether a break is allowed.
  std::vector<std::string> lines{prefix};
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string item = names[i] + (i + 1 < names.size() ? "," : "");
    // The comma belongs to the item and is counted with it. A line of 60 characters takes an item
    // of 13 (60 + 1 + 13 = 74) but sends one of 14 to a new line. An item on an empty line is
    // placed whatever its length, so an overlong name causes no endless run of blank lines; cut()
    // shortens it at the end.
    if (lines.back().size() > prefix.size() && lines.back().size() + 1 + item.size() > kResultsWidth) {
      lines.push_back(std::string(prefix.size(), ' '));
    }
    if (lines.back().size() > prefix.size()) lines.back() += " ";
    lines.back() += item;
  }
  for (std::string& line : lines) line = cut(line);
  return lines;
}

// With names of up to 20 characters each side takes 1 + 20 + 5 = 26, so a plain game is 26 + 4 +
// 26 = 56 characters wide. That leaves 18 of the 74 for the tie mark and a playoff title.
std::string game_line(const Standings& standings, const ScoreboardGame& game) {
  const int winner = game.winner();
  const auto side = [&](int franchise, int points) {
    return std::string(winner == franchise ? "*" : " ") + LJUST(name_of(standings, franchise), kNameWidth) +
           RJUST(FSTR(points), kPointsWidth);
  };
  return side(game.first, game.first_points) + "  - " + side(game.second, game.second_points) +
         (winner == 0 ? "  TIE" : "") + (game.is_playoff() ? "  " + game.title : "");
}

// Compares the points themselves and not winner(), so the note about the better seed depends on
// the score alone.
bool has_tied_playoff_game(const Scoreboard& board) {
  return std::any_of(board.games.begin(), board.games.end(), [](const ScoreboardGame& game) {
    return game.is_playoff() && game.first_points == game.second_points;
  });
}

void add_names(std::vector<std::string>& lines, const std::string& prefix, const std::vector<int>& franchises,
               const Standings& standings) {
  std::vector<std::string> names;
  for (const int f : franchises) names.push_back(name_of(standings, f));
  // Leaves before listed() runs, which would return the bare prefix as a line for an empty list.
  if (names.empty()) return;
  const std::vector<std::string> listed_names = listed(prefix, names);
  lines.insert(lines.end(), listed_names.begin(), listed_names.end());
}

std::string game_text(const Standings& standings, const ScoreboardGame& game) {
  return name_of(standings, game.first) + " " + FSTR(game.first_points) + " - " + name_of(standings, game.second) +
         " " + FSTR(game.second_points);
}

void add_games(std::vector<std::string>& lines, const Scoreboard& board, const Standings& standings) {
  if (board.games.empty()) lines.emplace_back("NO GAMES THIS WEEK");
  for (const ScoreboardGame& game : board.games) lines.push_back(game_line(standings, game));
  if (has_tied_playoff_game(board)) lines.emplace_back("A TIED PLAYOFF GAME GOES TO THE BETTER SEED");
  add_names(lines, "BYE: ", board.byes, standings);
  add_names(lines, "RESTS: ", board.resting, standings);
}

std::string place_text(const Standings& standings, const WeekPlace& place) {
  return RJUST(FSTR(place.rank), 2) + " " + LJUST(name_of(standings, place.franchise), kNameWidth) +
         RJUST(FSTR(place.points), kPointsWidth);
}

void add_ranking(std::vector<std::string>& lines, const Scoreboard& board, const Standings& standings) {
  const std::size_t count = board.ranking.size();
  // Two columns are filled downwards, the left one first. With 11 places there are (11 + 1) / 2 =
  // 6 rows: places 1 to 6 on the left, 7 to 11 on the right, and the last row has no right half. A
  // double row is 28 + 6 + 28 = 62 characters wide, for names of up to 20.
  const std::size_t rows = count > kOneColumnPlaces ? (count + 1) / 2 : count;
  for (std::size_t row = 0; row < rows; ++row) {
    std::string line = place_text(standings, board.ranking[row]);
    if (row + rows < count) line += "      " + place_text(standings, board.ranking[row + rows]);
    lines.push_back(line);
  }
}

void add_recap(std::vector<std::string>& lines, const Scoreboard& board, const Standings& standings,
               const League& tables) {
  const WeekRecap& recap = board.recap;
  std::vector<std::string> top;
  for (std::size_t i = 0; i < recap.top_franchises.size(); ++i) {
    // The points follow the last name and are part of its item, as in "MOST POINTS: BEARS, LIONS
    // 132", so a line break cannot part them from it.
    top.push_back(name_of(standings, recap.top_franchises[i]) +
                  (i + 1 == recap.top_franchises.size() ? " " + FSTR(recap.top_points) : ""));
  }
  const std::vector<std::string> most = listed("MOST POINTS: ", top);
  lines.insert(lines.end(), most.begin(), most.end());
  if (const std::optional<WeekStarter>& star = recap.top_starter) {
    // POSABBR is read from index 1 to kPositions; a position outside that range leaves the
    // abbreviation out.
    const std::string position = star->position >= 1 && star->position <= kPositions
                                     ? " " + TRIM(tables.POSABBR[static_cast<std::size_t>(star->position)])
                                     : "";
    lines.push_back(cut("TOP STARTER: " + star->name + position + " (" + name_of(standings, star->franchise) + ") " +
                        FSTR(star->points)));
  } else {
    lines.emplace_back("TOP STARTER: NO STARTER SCORED");
  }
  if (recap.closest) lines.push_back(cut("CLOSEST GAME: " + game_text(standings, *recap.closest)));
  if (recap.biggest) {
    lines.push_back(
        cut("BIGGEST MARGIN: " + game_text(standings, *recap.biggest) + " (" + FSTR(recap.biggest->margin()) + ")"));
  }
}

// The lines of one page, each padded to the widest so that the block keeps its
// columns when it is centred.
std::vector<std::string> padded(std::vector<std::string> lines) {
  std::size_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  for (std::string& line : lines) line = LJUST(line, static_cast<int>(widest));
  return lines;
}

constexpr WindowId kResultsWindow{1};
constexpr int kResultsScheme = 1;  // the lookup windows' scheme
constexpr int kResultsTop = 7;

// The window of one week's results, under the header and above the views.
void show_week(Screen& screen, const std::string& title, const std::vector<std::string>& lines) {
  WINOPEN(screen, kResultsWindow, kResultsTop, 1, kViewListBottom, kScreenCols, kResultsScheme, {}, 0, 3, 1);
  WINSHOW(screen, kResultsWindow);
  const ColourScheme& colours = scheme_entry(screen, kResultsScheme);
  HDIVIDER(screen, 1, kScreenCols, 3, colours.FRAMEATTR, kResultsWindow);
  CENTERLINE(screen, 2, title, colours.TEXTATTR, kResultsWindow);
  const auto rows = static_cast<std::size_t>(kViewListBottom - kResultsTop - 3);
  // The lines are cut to the rows of the window before they are padded. A long line that is not
  // shown therefore has no influence on the width, and so on where the block starts.
  const std::vector<std::string> shown = padded(std::vector<std::string>(
      lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(rows, lines.size()))));
  for (std::size_t i = 0; i < shown.size(); ++i) {
    CENTERLINE(screen, static_cast<int>(i) + 4, shown[i], colours.TEXTATTR, kResultsWindow);
  }
}

std::string won_mark(const Scoreboard& board) {
  return board.games.empty() ? "" : "  (* WON)";
}

std::string results_title(const Scoreboard& board) {
  return "WEEK " + FSTR(board.week) + " RESULTS" + won_mark(board);
}

}  // namespace

int run_results_view(const StandingsViewContext& view) {
  // A WEEK that is no whole number is passed on as 0.
  const int last_week = last_counted_week(checked_whole_number(view.screen.block.WEEK).value_or(0));
  const League tables;
  const std::optional<PlayoffRule> playoffs =
      view.playoffs ? std::optional<PlayoffRule>(view.playoffs->rule) : std::nullopt;
  int week = last_week;
  for (;;) {
    view.show_legend(last_week > 1 ? "LEFT/RIGHT=WEEKS!" : "!");
    // The scoreboard is worked out anew for each week shown. When there is none, a window with one
    // message takes its place, so the key handling below stays the same.
    const std::optional<Scoreboard> board = week_scoreboard(view.standings, view.schedule, playoffs, week, last_week);
    if (board) {
      show_week(view.screen, results_title(*board), week_results_lines(*board, view.standings, tables));
    } else {
      show_week(view.screen, "WEEK RESULTS", {"NO WEEK HAS BEEN PLAYED YET"});
    }
    const int key = GETKEY(view.screen);
    WINCLOSE(view.screen, kResultsWindow);
    if (view.ends_view(key)) {
      return key;
    }
    // Once a week counts, the week stays between 1 and last_week; an arrow pressed at either end
    // just draws the same week again.
    if (key == keycode::kLeft) week = std::max(1, week - 1);
    if (key == keycode::kRight) week = std::min(last_week, week + 1);
  }
}

std::vector<std::string> week_results_lines(const Scoreboard& board, const Standings& standings, const League& tables) {
  std::vector<std::string> lines;
  if (!board.head_to_head) add_ranking(lines, board, standings);
  // A points league plays games in its playoff weeks only.
  if (board.head_to_head || !board.games.empty()) {
    // The blank row sets the playoff games apart from the ranking above them.
    if (!board.ranking.empty()) lines.emplace_back();
    add_games(lines, board, standings);
  }
  lines.emplace_back();
  add_recap(lines, board, standings, tables);
  return lines;
}

void show_results_box(Screen& screen, const Standings& standings, const Schedule& schedule,
                      const std::optional<PlayoffRule>& playoffs, int week, int last_week) {
  const std::optional<Scoreboard> board = week_scoreboard(standings, schedule, playoffs, week, last_week);
  if (!board) return;
  show_lines_box(screen, "RESULTS OF WEEK " + FSTR(week) + won_mark(*board),
                 week_results_lines(*board, standings, League()), "PRESS ANY KEY TO CONTINUE", WindowId{2},
                 screen.block.NOTICESCHEME);
}

int show_lines_box(Screen& screen, const std::string& title, const std::vector<std::string>& lines,
                   const std::string& closing, WindowId window, int scheme) {
  // Frame, title, divider, a blank row and the closing line around the lines.
  constexpr int kAround = 6;
  // The page hint takes 11 characters, two blanks and nine of text, so 12 leaves one to spare. The
  // hint is counted even for a single page.
  std::size_t widest = std::max(title.size(), closing.size() + 12);  // room for "PGDN=MORE"
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  // The 4 extra columns hold the frame and a blank on both sides; with the text limited to 76 the
  // box is at most 80 wide.
  const int width = static_cast<int>(std::min<std::size_t>(widest, 76)) + 4;
  // The window's capacity is shared out over the width, so a wider box gets fewer rows. A capacity
  // of 1600 at width 80 allows 20 rows, of which 20 - 6 = 14 carry lines. The lower limit of 1 in
  // the next step keeps the page count from dividing by zero.
  const int most_rows = std::min(kScreenRows, window_entry(screen, window).capacity / width);
  const auto page_rows = static_cast<std::size_t>(std::max(1, most_rows - kAround));
  // Rounds up: 30 lines at 14 a page give (30 + 13) / 14 = 3 pages. An empty list still gets one
  // page.
  const std::size_t pages = std::max<std::size_t>(1, (lines.size() + page_rows - 1) / page_rows);
  std::size_t page = 0;
  for (;;) {
    const std::size_t first = page * page_rows;
    // Both ends are held within the list, since the last page is often shorter than page_rows.
    const std::vector<std::string> shown = padded(std::vector<std::string>(
        lines.begin() + static_cast<std::ptrdiff_t>(std::min(first, lines.size())),
        lines.begin() + static_cast<std::ptrdiff_t>(std::min(first + page_rows, lines.size()))));
    // Taken from the whole list and not from the page, so the box keeps its size while paging. The
    // third page of 30 lines shows 2 of them and 12 blank rows.
    const int height = static_cast<int>(std::min(page_rows, lines.size())) + kAround;
    const int top = divide_round_even(kScreenRows - height, 2) + 1;
    const int left = divide_round_even(kScreenCols - width, 2) + 1;
    WINOPEN(screen, window, top, left, top + height - 1, left + width - 1, scheme, {}, 0, 3, 1);
    WINSHOW(screen, window);
    const ColourScheme& colours = scheme_entry(screen, scheme);
    HDIVIDER(screen, 1, width, 3, colours.FRAMEATTR, window);
    CENTERLINE(screen, 2, title, colours.TEXTATTR, window);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      CENTERLINE(screen, static_cast<int>(i) + 4, shown[i], colours.TEXTATTR, window);
    }
    std::string foot = closing;
    // A middle page names PgDn alone, though PgUp works there too.
    if (pages > 1) foot += page + 1 < pages ? "  PGDN=MORE" : "  PGUP=BACK";
    CENTERLINE(screen, height - 1, foot, colours.ITEMATTR, window);
    const int key = GETKEY(screen);
    WINCLOSE(screen, window);
    if (key == keycode::kPgDn && page + 1 < pages) {
      ++page;
    } else if (key == keycode::kPgUp && page > 0) {
      // PgDn on the last page and PgUp on the first change nothing and draw the page again. They
      // do not count as the key that closes the box.
      --page;
    } else if (key != keycode::kPgDn && key != keycode::kPgUp) {
      return key;
    }
  }
}

}  // namespace league
