// The report as one self-contained HTML file: inline CSS, SVG charts, no
// script and nothing fetched from anywhere. Black on white with grey rules, so
// it prints alike in colour and in grey; the page's content is at most 180 mm
// wide, which A4 (210 mm) and Letter (216 mm) both hold inside 15 mm margins.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "data/cp437.h"
#include "data/text.h"
#include "exchange/escape.h"
#include "exchange/report.h"

namespace league {
namespace {

// The class names here must match those the methods below write; a name changed on one side only
// loses its style without an error. The roster's first four columns take 30 + 7 + 15 + 7 = 59 %,
// which leaves 41 % for the plays. In print the body's own width limit is dropped, since the @page
// margins already set the width.
const char* const kStyle = R"(<style>
@page { margin: 15mm; }
html { background: #fff; color: #000; }
body { font-family: "DejaVu Sans", Arial, Helvetica, sans-serif; font-size: 10.5pt; line-height: 1.3;
       max-width: 180mm; margin: 0 auto; padding: 4mm 0; }
h1 { font-size: 16pt; margin: 0 0 2mm 0; }
h2 { font-size: 13pt; border-bottom: 1.5pt solid #000; margin: 6mm 0 2mm 0; break-after: avoid; page-break-after: avoid; }
h3 { font-size: 11pt; margin: 4mm 0 1mm 0; break-after: avoid; page-break-after: avoid; }
p.subtitle { margin: 0 0 4mm 0; }
table { border-collapse: collapse; width: 100%; margin: 1mm 0 3mm 0; }
th, td { text-align: left; padding: 0.6mm 1.5mm; border-bottom: 0.5pt solid #999; vertical-align: top; }
th { border-bottom: 1pt solid #000; font-weight: bold; }
.n { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
tr.bench td { color: #333; font-style: italic; }
tr { break-inside: avoid; page-break-inside: avoid; }
section.franchise, figure { break-inside: avoid; page-break-inside: avoid; }
figure { margin: 2mm 0 4mm 0; }
figcaption { font-weight: bold; margin-bottom: 1mm; }
svg.chart { width: 100%; height: auto; display: block; }
table.roster { table-layout: fixed; }
table.roster th:nth-child(1) { width: 30%; }
table.roster th:nth-child(2) { width: 7%; }
table.roster th:nth-child(3) { width: 15%; }
table.roster th:nth-child(4) { width: 7%; }
table.board { table-layout: fixed; }
table.board td, table.board th { font-size: 8pt; padding: 0.6mm 0.8mm; overflow-wrap: anywhere; }
table.board th:first-child { width: 10mm; }
.empty { font-style: italic; }
td.winner { font-weight: bold; }
@media print { body { max-width: none; padding: 0; font-size: 9.5pt; } a { color: #000; } }
</style>
)";

// The most franchises one table of the draft board holds: at 8 pt each of
// their columns (21 mm) holds about 12 characters a line.
constexpr std::size_t kBoardFranchises = 8;

// League texts pass through here once on their way into the page. Markup and ready-made entities
// such as the dash in the title are appended outside it, or they would be shown as typed
// characters.
std::string text(const std::string& cp437_text) {
  return html_escape(cp437::to_utf8(cp437_text));
}

// The text is escaped here, so callers pass it raw and must not pass HTML. The class goes in
// unescaped and is meant for fixed names; without one the cell has no class attribute.
std::string cell(const std::string& cp437_text, const char* cls = nullptr) {
  std::string td = "<td";
  if (cls != nullptr) td += std::string(" class=\"") + cls + "\"";
  return td + ">" + text(cp437_text) + "</td>";
}

// The class "n" sets the number to the right; `cls` adds a second name and, unlike in cell(), must
// not be null.
std::string number_cell(long value, const char* cls) {
  return std::string("<td class=\"n ") + cls + "\">" + std::to_string(value) + "</td>";
}

class HtmlReport {
 public:
  // Only a reference is kept, so the report must outlive this object.
  explicit HtmlReport(const LeagueReport& report) : report_(report) {}

  // The order of the calls is the order of the page. Each section method appends to out_ and
  // closes the tags it opened, also where it returns early. Nothing clears out_, so build() is to
  // be called once per object.
  std::string build() {
    out_ += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    out_ += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    out_ += "<title>" + text(report_.league_name) + " &#8212; week " + week() + " report</title>\n";
    out_ += kStyle;
    out_ += "</head>\n<body>\n";
    out_ += "<h1>" + text(report_.league_name) + "</h1>\n";
    out_ += "<p class=\"subtitle\">Weekly report, week " + week() + "</p>\n";
    if (!report_.champion().empty()) out_ += "<p id=\"champion\">Champion: " + text(report_.champion()) + "</p>\n";
    results();
    standings();
    playoffs();
    week_section();
    lineups();
    season();
    draft();
    past_seasons();
    out_ += "</body>\n</html>\n";
    return out_;
  }

 private:
  std::string week() const { return std::to_string(report_.week); }

  // The winner's name and points both get the class "winner"; a tie leaves both sides plain.
  void game_row(const ReportGame& g) {
    const char* first = g.winner == 1 ? "franchise winner" : "franchise";
    const char* second = g.winner == 2 ? "franchise winner" : "franchise";
    const char* first_points = g.winner == 1 ? "points winner" : "points";
    const char* second_points = g.winner == 2 ? "points winner" : "points";
    std::string result = g.winner == 0 ? "Tie" : (g.winner == 1 ? g.first : g.second) + " won";
    // A playoff game can have equal points and still a winner, so the note on the better seed
    // depends on the points and not on g.winner. Such a game reads "title: NAME won (tie: the
    // better seed wins)".
    if (g.is_playoff())
      result = g.title + ": " + result + (g.first_points == g.second_points ? " (tie: the better seed wins)" : "");
    out_ += "<tr>" + cell(g.first, first) + number_cell(g.first_points, first_points) + cell(g.second, second) +
            number_cell(g.second_points, second_points) + cell(result, g.winner == 0 ? "result tie" : "result") +
            "</tr>\n";
  }

  // The reported week's games, the winner in bold, or its ranking; then the
  // recap.
  void results() {
    out_ += "<section id=\"results\">\n<h2>Results of week " + week() + "</h2>\n";
    // Before any week has results the section holds its heading only, with no recap.
    if (!report_.results.empty()) {
      // The last entry is taken for the reported week, so the results must be in week order and
      // end with that week.
      const ReportWeekResults& results = report_.results.back();
      // These two tests are not exclusive: in a playoff week a points league shows its ranking and
      // then the games.
      if (!report_.has_schedule) ranking(results);
      // A points league plays games in its playoff weeks only.
      if (report_.has_schedule || !results.games.empty()) games(results);
      out_ += "<p id=\"recap\">" + text(recap_text(results)) + "</p>\n";
    }
    out_ += "</section>\n";
  }

  // Byes and resting franchises are listed after the table or the "No games" line, so they also
  // show in a week without games. The names are joined raw and escaped together.
  void games(const ReportWeekResults& results) {
    if (results.games.empty()) {
      out_ += "<p class=\"empty\">No games this week.</p>\n";
    } else {
      out_ +=
          "<table id=\"scoreboard\">\n<thead><tr><th>Franchise</th><th class=\"n\">Pts</th><th>Franchise</th>"
          "<th class=\"n\">Pts</th><th>Result</th></tr></thead>\n<tbody>\n";
      for (const ReportGame& g : results.games) game_row(g);
      out_ += "</tbody>\n</table>\n";
    }
    if (!results.byes.empty()) out_ += "<p class=\"byes\">Bye: " + text(joined(results.byes, ", ")) + "</p>\n";
    if (!results.resting.empty()) out_ += "<p class=\"rests\">Rests: " + text(joined(results.resting, ", ")) + "</p>\n";
  }

  // Ranks are printed as the report gives them, in the report's order; nothing is sorted or
  // counted here.
  void ranking(const ReportWeekResults& results) {
    out_ +=
        "<table id=\"week-ranking\">\n<thead><tr><th class=\"n\">Rank</th><th>Franchise</th>"
        "<th class=\"n\">Week " +
        week() + "</th></tr></thead>\n<tbody>\n";
    for (const ReportPlace& p : results.ranking) {
      out_ += "<tr>" + number_cell(p.rank, "rank") + cell(p.franchise, "franchise") + number_cell(p.points, "week") +
              "</tr>\n";
    }
    out_ += "</tbody>\n</table>\n";
  }

  // The record columns depend on has_schedule in the header and again in each row. Both places
  // must change together, or the numbers slide under the wrong headings.
  void standings() {
    out_ += "<section id=\"standings\">\n<h2>Standings after week " + week() + "</h2>\n";
    out_ += "<table id=\"standings-table\">\n<thead><tr><th class=\"n\">Rank</th><th>Franchise</th>";
    if (report_.has_schedule) {
      out_ +=
          "<th class=\"n\">W</th><th class=\"n\">L</th><th class=\"n\">T</th><th class=\"n\">Pct</th>"
          "<th class=\"n\">PF</th><th class=\"n\">PA</th><th class=\"n\">Streak</th>";
    }
    out_ += "<th class=\"n\">Season</th><th class=\"n\">Week " + week() +
            "</th><th class=\"n\">Bench</th></tr></thead>\n<tbody>\n";
    for (const ReportStanding& s : report_.standings) {
      out_ += "<tr>" + number_cell(s.rank, "rank") + cell(s.franchise, "franchise");
      if (report_.has_schedule) {
        // A missing record is shown as a default WonLost, so the row keeps its seven record cells.
        const WonLost r = s.record.value_or(WonLost{});
        out_ += number_cell(r.won, "won") + number_cell(r.lost, "lost") + number_cell(r.tied, "tied") +
                "<td class=\"n pct\">" + percentage_text(r) + "</td>" + number_cell(r.points_for, "pf") +
                number_cell(r.points_against, "pa") + "<td class=\"n streak\">" + text(r.streak) + "</td>";
      }
      out_ += number_cell(s.season_points, "season") + number_cell(s.week_points, "week") +
              number_cell(s.bench_points, "bench") + "</tr>\n";
    }
    out_ += "</tbody>\n</table>\n</section>\n";
  }

  // A cell of a playoff seed: "(1) BLUE DEVILS", bold for the winner.
  std::string seed_cell(const Bracket& bracket, int seed, bool winner) {
    // The name is looked up by its seed number, and cell() escapes the whole text.
    return cell("(" + std::to_string(seed) + ") " + bracket.seed(seed).name, winner ? "franchise winner" : "franchise");
  }

  // `higher` picks the better seed's side, not the larger score. A game not yet decided gets an
  // empty cell, so that it is not read as 0 points.
  std::string playoff_points_cell(const PlayoffGame& game, bool higher) {
    if (!game.decided) return "<td class=\"n points\"></td>";
    const int seed = higher ? game.higher_seed : game.lower_seed;
    return number_cell(higher ? game.higher_points : game.lower_points,
                       game.winner == seed ? "points winner" : "points");
  }

  // The bracket a row a game (or bye) of the rounds paired so far, the winner in bold.
  void playoffs() {
    // Without a bracket the whole section, heading included, is left out.
    if (!report_.playoffs) return;
    const Bracket& bracket = *report_.playoffs;
    out_ += "<section id=\"playoffs\">\n<h2>" + text(bracket_title(bracket)) + "</h2>\n";
    out_ +=
        "<table id=\"bracket\">\n<thead><tr><th class=\"n\">Week</th><th>Game</th><th>Franchise</th>"
        "<th class=\"n\">Pts</th><th>Franchise</th><th class=\"n\">Pts</th></tr></thead>\n<tbody>\n";
    for (const PlayoffRound& round : bracket.rounds) {
      const std::string week_cell = number_cell(round.week, "week");
      // Week, round and a cell four columns wide fill the table's six columns. A round in week 15
      // reads "paired once week 14 is played".
      if (!round.paired) {
        out_ += "<tr>" + week_cell + cell("Round " + std::to_string(round.round)) +
                "<td colspan=\"4\" class=\"empty\">paired once week " + std::to_string(round.week - 1) +
                " is played</td></tr>\n";
      }
      // A bye borrows the title of the round's first game, so a round with byes must hold at least
      // one game. The last cell spans two columns in place of an opponent and his points.
      for (int bye : round.byes) {
        out_ += "<tr>" + week_cell + cell(game_title(round.games.front())) + seed_cell(bracket, bye, false) +
                "<td class=\"n points\"></td><td colspan=\"2\" class=\"empty\">bye</td></tr>\n";
      }
      for (const PlayoffGame& game : round.games) {
        // `decided` is tested before the winner is compared, so an open game never shows a
        // franchise in bold.
        out_ += "<tr>" + week_cell + cell(game_title(game)) +
                seed_cell(bracket, game.higher_seed, game.decided && game.winner == game.higher_seed) +
                playoff_points_cell(game, true) +
                seed_cell(bracket, game.lower_seed, game.decided && game.winner == game.lower_seed) +
                playoff_points_cell(game, false) + "</tr>\n";
      }
    }
    out_ += "</tbody>\n</table>\n<p id=\"bracket-status\">" + text(bracket_status(bracket)) + "</p>\n</section>\n";
  }

  // `plays` is built as HTML, with its texts escaped one by one. It therefore goes into a bare td
  // and not through cell(), which would escape it again.
  void player_row(const ReportPlayer& player) {
    std::string plays;
    for (const ReportPlay& play : player.plays) {
      if (!plays.empty()) plays += ", ";
      // A play without a detail is described by its type: type "Run", 12 yards and 6 points give
      // "Run 12 yd 6 pts". With a detail the yards are left out and the line is the detail, a
      // colon and the points.
      plays += play.detail.empty() ? text(play.play_type) + " " + std::to_string(play.yards) + " yd " +
                                         std::to_string(play.points) + " pts"
                                   : text(play.detail) + ": " + std::to_string(play.points) + " pts";
    }
    // The first literal is made a std::string because two character pointers cannot be added.
    out_ += std::string("<tr") + (player.starter ? "" : " class=\"bench\"") + ">" + cell(player.player) +
            cell(player.position) + cell(player.club) + number_cell(player.week_points, "points") + "<td>" + plays +
            "</td></tr>\n";
  }

  // The heading's totals come from the report and are not added up from the rows.
  void roster(const ReportRoster& roster) {
    out_ += "<section class=\"franchise\">\n<h3>" + text(roster.franchise) + ": " +
            std::to_string(roster.starter_points) + " points (bench " + std::to_string(roster.bench_points) +
            ")</h3>\n";
    out_ +=
        "<table class=\"roster\">\n<thead><tr><th>Player</th><th>Pos</th><th>Club</th><th class=\"n\">Pts</th>"
        "<th>Plays</th></tr></thead>\n<tbody>\n";
    // Only a missing starting line-up is pointed out; an empty bench simply adds no rows.
    if (roster.starters.empty()) out_ += "<tr><td colspan=\"5\" class=\"empty\">No starters</td></tr>\n";
    for (const ReportPlayer& p : roster.starters) player_row(p);
    for (const ReportPlayer& p : roster.bench) player_row(p);
    out_ += "</tbody>\n</table>\n</section>\n";
  }

  void top_scorers() {
    out_ += "<h3>Top scorers</h3>\n";
    if (report_.top_scorers.empty()) {
      out_ += "<p class=\"empty\">No points were scored.</p>\n";
      return;
    }
    out_ +=
        "<table id=\"top-scorers\">\n<thead><tr><th class=\"n\">#</th><th>Player</th><th>Pos</th><th>Club</th>"
        "<th>Franchise</th><th class=\"n\">Plays</th><th class=\"n\">Pts</th></tr></thead>\n<tbody>\n";
    // The place is the row's number, so players with equal points get different places. The order
    // is the report's own.
    int place = 0;
    for (const ReportScorer& s : report_.top_scorers) {
      out_ += "<tr>" + number_cell(++place, "place") + cell(s.player) + cell(s.position) + cell(s.club) +
              cell(s.franchise.empty() ? "(no franchise)" : s.franchise) + number_cell(s.plays, "plays") +
              number_cell(s.points, "points") + "</tr>\n";
    }
    out_ += "</tbody>\n</table>\n";
  }

  void transactions() {
    out_ += "<h3>Transactions</h3>\n";
    // No log and an empty log are different things and get different sentences: in the first case
    // nothing could be recorded, in the second nothing happened.
    if (!report_.transactions) {
      out_ += "<p class=\"empty\">The league has no log, so no transactions are recorded.</p>\n";
      return;
    }
    if (report_.transactions->empty()) {
      out_ += "<p class=\"empty\">No transactions.</p>\n";
      return;
    }
    out_ +=
        "<table id=\"transactions\">\n<thead><tr><th>When</th><th>Change</th><th>Player</th><th>Franchises</th>"
        "<th>Detail</th></tr></thead>\n<tbody>\n";
    for (const ReportTransaction& t : *report_.transactions) {
      out_ +=
          "<tr>" + cell(t.date_time) + cell(t.kind) + cell(t.player) + cell(t.franchises) + cell(t.detail) + "</tr>\n";
    }
    out_ += "</tbody>\n</table>\n";
  }

  // The rosters, scorers, transactions and waiver order write h3 headings and no closing section
  // tag of their own for the week, so they belong between these two tags.
  void week_section() {
    out_ += "<section id=\"week\">\n<h2>Week " + week() + "</h2>\n";
    for (const ReportRoster& r : report_.rosters) roster(r);
    top_scorers();
    transactions();
    waivers();
    out_ += "</section>\n";
  }

  // The coming week's line-ups against the league's rules.
  void lineups() {
    out_ += "<section id=\"lineups\">\n";
    // A coming week of 0 stands for a finished season. This branch returns early and so closes the
    // section itself.
    if (report_.coming_week == 0) {
      out_ += "<h2>Line-up check</h2>\n<p class=\"empty\">The season is over.</p>\n</section>\n";
      return;
    }
    out_ += "<h2>Line-up check for week " + std::to_string(report_.coming_week) + "</h2>\n";
    // An empty list means that no franchise has a finding; the loop below then adds nothing.
    if (report_.lineups.empty()) out_ += "<p class=\"empty\">Every line-up is in order.</p>\n";
    for (const ReportLineup& lineup : report_.lineups) {
      out_ += "<h3>" + text(lineup.franchise) + "</h3>\n<ul>\n";
      for (const std::string& finding : lineup.findings) out_ += "<li>" + text(finding) + "</li>\n";
      out_ += "</ul>\n";
    }
    out_ += "</section>\n";
  }

  void waivers() {
    if (!report_.waivers) return;
    const ReportWaivers& w = *report_.waivers;
    // The heading goes by the first place alone, while each row goes by its own value. The columns
    // line up because either all places carry a budget or none does, a rule the report must keep.
    // The test for an empty list comes first, as front() needs an element.
    const bool budget = w.places.empty() || w.places.front().remaining.has_value();
    out_ += "<h3>Waiver order (" + text(w.rule) + ")</h3>\n";
    out_ += "<table id=\"waivers\">\n<thead><tr><th class=\"n\">Place</th><th>Franchise</th>";
    if (budget) out_ += "<th class=\"n\">Budget left</th>";
    out_ += "</tr></thead>\n<tbody>\n";
    for (const ReportWaiverPlace& p : w.places) {
      out_ += "<tr><td class=\"n\">" + std::to_string(p.place) + "</td>" + cell(p.franchise);
      if (p.remaining) out_ += "<td class=\"n\">" + std::to_string(*p.remaining) + "</td>";
      out_ += "</tr>\n";
    }
    out_ += "</tbody>\n</table>\n";
  }

  // The charts are ready markup and go in unescaped; they escape the franchise names themselves.
  void season() {
    out_ += "<section id=\"season\">\n<h2>The season</h2>\n";
    out_ += "<figure>\n<figcaption>Cumulative starter points by week</figcaption>\n" + cumulative_points_svg(report_) +
            "</figure>\n";
    out_ += "<figure>\n<figcaption>Starter points of week " + week() + "</figcaption>\n" + week_points_svg(report_) +
            "</figure>\n</section>\n";
  }

  // Each archived season: its champion and its final standings.
  void past_seasons() {
    if (report_.past_seasons.empty()) return;
    out_ += "<section id=\"past-seasons\">\n<h2>Past seasons</h2>\n";
    for (const ReportPastSeason& s : report_.past_seasons) {
      const std::string year = std::to_string(s.year);
      out_ += "<h3>Season " + year + "</h3>\n";
      // A season without standings gets its heading and this note. The loop moves on before the
      // champion's line and the table, which need a played week.
      if (s.standings.empty()) {
        out_ += "<p class=\"empty\">no week played</p>\n";
        continue;
      }
      const std::string weeks = std::to_string(s.weeks) + (s.weeks == 1 ? " week" : " weeks") + " played";
      // There are three wordings: without playoffs the champion is the regular season's winner,
      // with finished playoffs the champion and that winner are both named, and with an empty
      // champion the playoffs are said to be unfinished.
      if (!s.playoffs) {
        out_ += "<p>Champion: " + text(s.champion) + ", the regular season&#8217;s winner (no playoffs); " + weeks +
                ".</p>\n";
      } else {
        out_ += "<p>" +
                (s.champion.empty() ? std::string("No champion: the playoffs did not finish")
                                    : "Champion: " + text(s.champion)) +
                "; regular season won by " + text(s.winner()) + "; " + weeks + ".</p>\n";
      }
      // The year is part of the table's id, so ids stay unique only while each year is archived
      // once.
      out_ += "<table id=\"season-" + year + "\">\n<thead><tr><th class=\"n\">Rank</th><th>Franchise</th>";
      if (s.has_schedule)
        out_ += "<th class=\"n\">W</th><th class=\"n\">L</th><th class=\"n\">T</th><th class=\"n\">Pct</th>";
      out_ += "<th class=\"n\">Season</th></tr></thead>\n<tbody>\n";
      for (const ReportStanding& f : s.standings) {
        out_ += "<tr>" + number_cell(f.rank, "rank") + cell(f.franchise);
        if (s.has_schedule) {
          const WonLost r = f.record.value_or(WonLost{});
          out_ += number_cell(r.won, "won") + number_cell(r.lost, "lost") + number_cell(r.tied, "tied") +
                  cell(percentage_text(r), "n");
        }
        out_ += number_cell(f.season_points, "points") + "</tr>\n";
      }
      out_ += "</tbody>\n</table>\n";
    }
    out_ += "</section>\n";
  }

  void draft() {
    out_ += "<section id=\"draft\">\n<h2>The draft</h2>\n";
    // A draft that is absent and one without picks are reported alike.
    if (!report_.draft || report_.draft->empty()) {
      out_ += "<p class=\"empty\">no draft recorded</p>\n</section>\n";
      return;
    }
    // The board's cells: rounds down, the franchises across in table order.
    const std::size_t franchises = report_.franchises.size();
    std::map<std::string, std::size_t> column;  // a name's first place in the table order
    // emplace keeps the entry that is there already, so of two franchises with the same name the
    // first gets the picks of both.
    for (std::size_t f = 0; f < franchises; ++f) column.emplace(report_.franchises[f], f);
    std::vector<std::vector<std::string>> board;
    for (const ReportPick& pick : *report_.draft) {
      const auto found = column.find(pick.franchise);
      // A pick whose franchise is not in the table order has no column, and a round below 1 has no
      // row. Both are skipped; round 0 would otherwise become a huge index once cast to size_t.
      if (found == column.end() || pick.round < 1) continue;
      // The board grows to the highest round met, with a blank cell for each franchise. A first
      // pick in round 3 makes three rows at once, so the picks may come in any order and gaps stay
      // blank.
      if (board.size() < static_cast<std::size_t>(pick.round)) {
        board.resize(static_cast<std::size_t>(pick.round), std::vector<std::string>(franchises));
      }
      // A second pick of the same franchise in the same round replaces the first.
      board[static_cast<std::size_t>(pick.round - 1)][found->second] = pick.player;
    }
    // At most kBoardFranchises franchises a table, the tables as even as they
    // go: the columns share the page's 180 mm, and a long name wraps in its cell.
    const std::size_t tables = (franchises + kBoardFranchises - 1) / kBoardFranchises;
    // Without franchises there are no tables; the 1 avoids a division by zero, and the loop below
    // does not run.
    const std::size_t per_table = tables == 0 ? 1 : (franchises + tables - 1) / tables;
    // `t` numbers the tables from 1 for their ids, and min() cuts the last range at the number of
    // franchises.
    for (std::size_t from = 0, t = 1; from < franchises; from += per_table, ++t) {
      board_table(board, t, from, std::min(franchises, from + per_table));
    }
    out_ += "</section>\n";
  }

  // The board's rounds for the franchises [from, to) of the table order.
  void board_table(const std::vector<std::vector<std::string>>& board, std::size_t number, std::size_t from,
                   std::size_t to) {
    // `number` serves only to give each table its own id.
    out_ += "<table class=\"board\" id=\"draft-board-" + std::to_string(number) +
            "\">\n<thead><tr><th class=\"n\">Round</th>";
    for (std::size_t f = from; f < to; ++f) out_ += "<th>" + text(report_.franchises[f]) + "</th>";
    out_ += "</tr></thead>\n<tbody>\n";
    // Each table repeats all rounds, even those in which its franchises have no pick. Rows count
    // from 0 and are shown from 1; every row has a cell for each franchise, so the index f is
    // valid throughout the range.
    for (std::size_t round = 0; round < board.size(); ++round) {
      out_ += "<tr><td class=\"n\">" + std::to_string(round + 1) + "</td>";
      for (std::size_t f = from; f < to; ++f) out_ += cell(board[round][f]);
      out_ += "</tr>\n";
    }
    out_ += "</tbody>\n</table>\n";
  }

  const LeagueReport& report_;
  std::string out_;
};

}  // namespace

std::string report_html(const LeagueReport& report) {
  // The temporary object lives until build() has returned its copy of the text, so its reference
  // to the report is never used later.
  return HtmlReport(report).build();
}

}  // namespace league
