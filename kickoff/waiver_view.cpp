/*
 * Works out the league's waiver order and shows it as one page of the standings screen.
 * run_waiver_view reads the rule, the claims and the standings once, turns them into text lines
 * and then repeats one cycle: legend, window, one key, close. The cycle ends with a key that
 * ends_view accepts, and that key goes back to the caller. Nothing is read again inside the loop,
 * so the page shows the state at its opening.
 */
#include "kickoff/waiver_view.h"

#include <algorithm>
#include <filesystem>

#include "data/claims.h"
#include "data/records.h"
#include "data/season.h"
#include "data/text.h"
#include "data/waiver_rules.h"
#include "toolkit/windows.h"

namespace league {
namespace {

constexpr WindowId kWaiverWindow{1};
constexpr int kWaiverScheme = 1;  // the lookup windows' scheme
constexpr int kWaiverTop = 7;

std::size_t at(int i) {
  return static_cast<std::size_t>(i);
}

// The franchise names by number (1..n; element 0 empty) from the standings,
// whatever order they are ranked in.
std::vector<std::string> franchise_names(const Standings& standings) {
  std::vector<std::string> names(standings.size() + 1);
  for (const FranchiseStanding& s : standings) {
    // A number outside 1..n is skipped, so it cannot write past the vector; a number that no
    // standing carries keeps its empty name.
    if (s.franchise >= 1 && at(s.franchise) < names.size()) names[at(s.franchise)] = s.name;
  }
  return names;
}

// The window under the header and above the views' legend, the lines centred
// as one block.
void show_lines(Screen& screen, const std::string& title, const std::vector<std::string>& lines) {
  WINOPEN(screen, kWaiverWindow, kWaiverTop, 1, kViewListBottom, kScreenCols, kWaiverScheme, {}, 0, 3, 1);
  WINSHOW(screen, kWaiverWindow);
  const ColourScheme& colours = scheme_entry(screen, kWaiverScheme);
  HDIVIDER(screen, 1, kScreenCols, 3, colours.FRAMEATTR, kWaiverWindow);
  CENTERLINE(screen, 2, title, colours.TEXTATTR, kWaiverWindow);
  std::size_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  // The text starts at window row 4, under the title and the divider, and stops one row above the
  // bottom frame. Lines beyond that are dropped without a notice.
  const auto rows = static_cast<std::size_t>(kViewListBottom - kWaiverTop - 3);
  for (std::size_t i = 0; i < lines.size() && i < rows; ++i) {
    CENTERLINE(screen, static_cast<int>(i) + 4, LJUST(lines[i], static_cast<int>(widest)), colours.TEXTATTR,
               kWaiverWindow);
  }
}

}  // namespace

std::vector<std::string> waiver_order_lines(const std::vector<WaiverPlace>& places,
                                            const std::vector<std::string>& franchises, int budget) {
  std::vector<std::string> lines;
  for (const WaiverPlace& p : places) {
    // A number beyond the list gives a blank name. A negative one turns into a huge index in at()
    // and fails the same test.
    const std::string name = at(p.franchise) < franchises.size() ? franchises[at(p.franchise)] : "";
    std::string line = RJUST(FSTR(p.place), 2) + "  " + LJUST(name, 20);
    // With 85 left of a budget of 100 the line ends in "   85 OF 100 LEFT"; a place without a
    // remaining value ends after the name.
    if (p.remaining) line += "  " + RJUST(FSTR(*p.remaining), 5) + " OF " + FSTR(budget) + " LEFT";
    lines.push_back(line);
  }
  return lines;
}

bool league_has_waiver_rule() {
  return read_waiver_rule(std::filesystem::current_path()).order != WaiverOrder::none;
}

int run_waiver_view(const StandingsViewContext& view) {
  const HandOver& block = view.screen.block;
  const WaiverRule rule = read_waiver_rule(std::filesystem::current_path());
  const Files files(block);
  const ClaimsRead claims = read_claims(files, block.DATAPATH);
  // A WEEK that is no whole number counts as week 1.
  const int week = checked_whole_number(block.WEEK).value_or(1);
  const std::vector<int> reverse = reverse_standings_order(view.standings, view.schedule, week);
  const std::vector<std::string> names = franchise_names(view.standings);
  const int franchises = static_cast<int>(view.standings.size());
  std::vector<std::string> lines =
      waiver_order_lines(waiver_places(claims.file, rule, reverse, franchises), names, rule.budget);
  // The places are derived from the claims file, so one unreadable line or one fault replaces the
  // whole list.
  if (!claims.unreadable.empty() || !claims.faults.empty()) lines = {claims::FILENAME + " IS WRONG: RUN LEAGUECHECK"};
  const std::string title = "WAIVER ORDER (" + waiver_value(rule) + ")" +
                            (rule.order == WaiverOrder::budget ? ", EQUAL BIDS IN THIS ORDER" : "");
  for (;;) {
    view.show_legend("!");
    show_lines(view.screen, title, lines);
    const int key = GETKEY(view.screen);
    // Closed before the key is judged, so the window is gone on return and each new turn opens it
    // afresh.
    WINCLOSE(view.screen, kWaiverWindow);
    if (view.ends_view(key)) return key;
  }
}

}  // namespace league
