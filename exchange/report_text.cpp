// The report as plain text for a printer or an e-mail: 80 columns at most.
//
// Lines are laid out in code page 437, where one byte is one column, and each
// is converted to UTF-8 as it is written (LF line ends).
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "data/cp437.h"
#include "data/text.h"
#include "exchange/report.h"

namespace league {
namespace {

constexpr std::size_t kColumns = 80;
// A bar row uses 20 + 1 + 5 + 1 = 27 columns for the name and the points, so the longest bar ends
// in column 77 and line() does not cut it.
constexpr int kBarColumns = 50;

std::string number(int value, int width) {
  return RJUST(std::to_string(value), width);
}

// The words of text in lines: the first of at most first_room characters, the
// others of at most room. A word longer than a line stands alone (and is cut
// where the line is written).
std::vector<std::string> wrap(std::string_view text, std::size_t first_room, std::size_t room) {
  // The list begins with one empty line, so even a text without words gives a lines[0], which
  // wrapped() reads without a check.
  std::vector<std::string> lines(1);
  std::size_t limit = first_room;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    at = end;
    // An empty line takes a word of any length, so an overlong word leaves no blank line before
    // it. Otherwise the joining blank counts too: with a limit of 10, "regular" and "won" need 7 +
    // 1 + 3 = 11 and are parted.
    if (!lines.back().empty() && lines.back().size() + 1 + word.size() > limit) {
      lines.emplace_back();
      limit = room;
    }
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += word;
  }
  return lines;
}

// "champion X; regular season won by Y; 16 weeks played"
std::string past_season_summary(const ReportPastSeason& s) {
  const std::string weeks = std::to_string(s.weeks) + (s.weeks == 1 ? " week" : " weeks") + " played";
  if (!s.playoffs) return "champion " + s.champion + ", the regular season's winner (no playoffs); " + weeks;
  const std::string champion =
      s.champion.empty() ? "no champion (the playoffs did not finish)" : "champion " + s.champion;
  return champion + "; regular season won by " + s.winner() + "; " + weeks;
}

// Builds the report section by section. Each section method formats its part of report_ and
// appends it through line(), directly or by way of heading() and wrapped(), so the text follows
// the order of the calls in build(). The report is held by reference and must outlive the object.
class TextReport {
 public:
  explicit TextReport(const LeagueReport& report) : report_(report) {}

  std::string build() {
    title();
    results();
    standings();
    playoffs();
    week();
    lineups();
    season();
    draft();
    past_seasons();
    // out_ is a member, so a plain return would copy it. The move leaves the object spent: call
    // build() once per object.
    return std::move(out_);
  }

 private:
  void line(std::string_view text = "") {
    std::string shown = TRIM(text);
    // The cut comes before the conversion because a byte is a column only in the code page: é is
    // one byte there but two in UTF-8, where a cut could split it.
    if (shown.size() > kColumns) shown.resize(kColumns);
    out_ += cp437::to_utf8(shown);
    out_ += '\n';
  }

  void heading(const std::string& text) {
    line();
    line(text);
    line(std::string(text.size(), '-'));
  }

  // text after `prefix`, wrapped with following lines indented to `indent`.
  void wrapped(const std::string& prefix, std::string_view text, std::size_t indent) {
    // min() keeps the unsigned difference from wrapping round: a prefix of 90 characters leaves a
    // room of 0, not a huge number, and wrap() still puts the first word on the first line. indent
    // is subtracted as it stands, so it must not exceed 80.
    const std::size_t first_room = kColumns - std::min(kColumns, prefix.size());
    const std::vector<std::string> lines = wrap(text, first_room, kColumns - indent);
    line(prefix + lines[0]);
    for (std::size_t i = 1; i < lines.size(); ++i) line(std::string(indent, ' ') + lines[i]);
  }

  // Each archived season: its champion and its final standings.
  void past_seasons() {
    if (report_.past_seasons.empty()) return;
    heading("PAST SEASONS");
    for (const ReportPastSeason& s : report_.past_seasons) {
      line();
      if (s.standings.empty()) {
        line("Season " + std::to_string(s.year) + ": no week played");
        continue;
      }
      wrapped("Season " + std::to_string(s.year) + ": ", past_season_summary(s), 2);
      // The titles are spaced to the widths given to number() and RJUST below, each with its
      // leading blank. A changed width needs the same change in the heading.
      line(s.has_schedule ? "Rank " + LJUST("Franchise", 20) + "   W   L   T   Pct Season"
                          : "Rank " + LJUST("Franchise", 20) + " Season");
      for (const ReportStanding& f : s.standings) {
        std::string row = number(f.rank, 4) + " " + LJUST(f.franchise, 20);
        if (s.has_schedule) {
          // A franchise without a record gets a default WonLost, so its row keeps all the columns
          // and stays aligned.
          const WonLost r = f.record.value_or(WonLost{});
          row += " " + number(r.won, 3) + " " + number(r.lost, 3) + " " + number(r.tied, 3) + " " +
                 RJUST(percentage_text(r), 5);
        }
        line(row + " " + number(f.season_points, 6));
      }
    }
  }

  void title() {
    line(report_.league_name);
    line("WEEKLY REPORT, WEEK " + std::to_string(report_.week));
    if (!report_.champion().empty()) line("CHAMPION: " + report_.champion());
    line(std::string(kColumns, '='));
  }

  // The reported week's games (a '*' before the winner) or its ranking, then
  // the recap.
  void results() {
    heading("RESULTS OF WEEK " + std::to_string(report_.week));
    // back() on an empty vector is undefined, so the section ends here with its bare heading.
    if (report_.results.empty()) return;
    // The heading takes its number from report_.week but the games come from the last entry, so
    // the results must end with the reported week.
    const ReportWeekResults& week = report_.results.back();
    if (!report_.has_schedule) {
      line("Rank " + LJUST("Franchise", 20) + "  Week");
      for (const ReportPlace& p : week.ranking)
        line(number(p.rank, 4) + " " + LJUST(p.franchise, 20) + number(p.points, 6));
    }
    // A points league plays games in its playoff weeks only.
    if (report_.has_schedule || !week.games.empty()) {
      if (!week.ranking.empty()) line();
      games(week);
    }
    line();
    wrapped("Recap: ", recap_text(week), 7);
  }

  void games(const ReportWeekResults& week) {
    if (week.games.empty()) line("No games this week.");
    bool playoff_tie = false;
    for (const ReportGame& g : week.games) {
      // Each side takes 1 + 20 + 5 = 26 columns with 4 between them, 56 in all. That leaves 24 for
      // the tie mark or the playoff title before line() cuts the row.
      line(std::string(g.winner == 1 ? "*" : " ") + LJUST(g.first, 20) + number(g.first_points, 5) + "  - " +
           std::string(g.winner == 2 ? "*" : " ") + LJUST(g.second, 20) + number(g.second_points, 5) +
           (g.winner == 0 ? "  tie" : "") + (g.is_playoff() ? "  " + g.title : ""));
      // The points are compared, not the winner, because a level playoff game can still have one:
      // 48 to 48 with winner 1 prints a '*' and also selects the longer legend below.
      playoff_tie = playoff_tie || (g.is_playoff() && g.first_points == g.second_points);
    }
    if (!week.byes.empty()) wrapped("Bye: ", joined(week.byes, ", "), 5);
    if (!week.resting.empty()) wrapped("Rests: ", joined(week.resting, ", "), 7);
    if (!week.games.empty()) line(playoff_tie ? "* won; a tied playoff game goes to the better seed" : "* won");
  }

  // The widest table of the report: 25 columns for rank and name, 12 for W, L and T, 6 for Pct, 12
  // for PF and PA, 5 for the streak and 19 for the last three make 79 of the 80.
  void standings() {
    heading("STANDINGS AFTER WEEK " + std::to_string(report_.week));
    if (report_.has_schedule) {
      line("Rank " + LJUST("Franchise", 20) + "   W   L   T   Pct    PF    PA Strk Season  Week Bench");
    } else {
      line("Rank " + LJUST("Franchise", 20) + " Season  Week Bench");
    }
    for (const ReportStanding& s : report_.standings) {
      std::string row = number(s.rank, 4) + " " + LJUST(s.franchise, 20);
      if (report_.has_schedule) {
        const WonLost r = s.record.value_or(WonLost{});
        row += " " + number(r.won, 3) + " " + number(r.lost, 3) + " " + number(r.tied, 3) + " " +
               RJUST(percentage_text(r), 5) + " " + number(r.points_for, 5) + " " + number(r.points_against, 5) + " " +
               RJUST(r.streak, 4);
      }
      row += " " + number(s.season_points, 6) + " " + number(s.week_points, 5) + " " + number(s.bench_points, 5);
      line(row);
    }
  }

  // The bracket as the standings screen shows it, a '*' after the winner's points.
  void playoffs() {
    // Without a bracket the section is dropped together with its heading.
    if (!report_.playoffs) return;
    const Bracket& bracket = *report_.playoffs;
    heading(bracket_title(bracket));
    line(bracket_header());
    for (const std::string& game : bracket_lines(bracket)) line(game);
    line(bracket_status(bracket));
  }

  static std::string play_text(const ReportPlay& play) {
    // A detail stands in for both the type and the yards. Without one, type "Rush", 12 yards and 6
    // points give "Rush 12 yd 6 pts".
    if (!play.detail.empty()) return play.detail + ": " + std::to_string(play.points) + " pts";
    return play.play_type + " " + std::to_string(play.yards) + " yd " + std::to_string(play.points) + " pts";
  }

  void player_line(const ReportPlayer& player) {
    std::string plays;
    for (const ReportPlay& play : player.plays) {
      if (!plays.empty()) plays += ", ";
      plays += play_text(play);
    }
    const std::string prefix = "    " + LJUST(player.player, 20) + " " + LJUST(player.position, 2) + " " +
                               LJUST(player.club, 10) + " " + number(player.week_points, 4) + "  ";
    // The prefix takes 45 columns when each field keeps its width, so the plays get 35 on a line
    // and the following lines start under the first play.
    wrapped(prefix, plays, prefix.size());
  }

  void roster(const ReportRoster& roster) {
    line();
    line(roster.franchise + ": " + std::to_string(roster.starter_points) + " points (bench " +
         std::to_string(roster.bench_points) + ")");
    line("  Starters");
    if (roster.starters.empty()) line("    none");
    for (const ReportPlayer& player : roster.starters) player_line(player);
    line("  Bench");
    if (roster.bench.empty()) line("    none");
    for (const ReportPlayer& player : roster.bench) player_line(player);
  }

  void top_scorers() {
    heading("TOP SCORERS OF WEEK " + std::to_string(report_.week));
    if (report_.top_scorers.empty()) line("No points were scored.");
    // Places are counted, not ranked: players with equal points get successive numbers, in the
    // order of the list.
    int place = 0;
    for (const ReportScorer& s : report_.top_scorers) {
      const std::string franchise = s.franchise.empty() ? "(no franchise)" : s.franchise;
      // " play  " and " plays " are both seven characters long, which keeps the points in one
      // column.
      line(number(++place, 3) + ". " + LJUST(s.player, 20) + " " + LJUST(s.position, 2) + " " + LJUST(s.club, 10) +
           " " + LJUST(franchise, 20) + " " + number(s.plays, 2) + (s.plays == 1 ? " play  " : " plays ") +
           number(s.points, 4));
    }
  }

  void transactions() {
    heading("TRANSACTIONS OF WEEK " + std::to_string(report_.week));
    // No list at all means that there is no log. An empty list means a log without entries for the
    // week and gets a different line.
    if (!report_.transactions) {
      line("The league has no log, so no transactions are recorded.");
      return;
    }
    if (report_.transactions->empty()) line("No transactions.");
    for (const ReportTransaction& t : *report_.transactions) {
      std::string text = t.kind + " " + t.player;
      if (!t.franchises.empty()) text += " / " + t.franchises;
      if (!t.detail.empty()) text += " / " + t.detail;
      // The first line starts its text after 18 columns, the others after 4, so a long entry gains
      // room as it wraps.
      wrapped(LJUST(t.date_time, 16) + "  ", text, 4);
    }
  }

  void week() {
    heading("WEEK " + std::to_string(report_.week));
    for (const ReportRoster& r : report_.rosters) roster(r);
    top_scorers();
    transactions();
    waivers();
  }

  void waivers() {
    if (!report_.waivers) return;
    const ReportWaivers& w = *report_.waivers;
    heading("WAIVER ORDER (" + w.rule + ")");
    for (const ReportWaiverPlace& p : w.places) {
      std::string text = number(p.place, 3) + ". " + LJUST(p.franchise, 20);
      if (p.remaining) text += " " + number(*p.remaining, 5) + " left of " + std::to_string(w.budget);
      line(text);
    }
  }

  // The coming week's line-ups against the league's rules.
  void lineups() {
    // A coming week of 0 marks the end of the season, so there are no line-ups to check.
    if (report_.coming_week == 0) {
      heading("LINE-UP CHECK");
      line("The season is over.");
      return;
    }
    heading("LINE-UP CHECK FOR WEEK " + std::to_string(report_.coming_week));
    if (report_.lineups.empty()) line("Every line-up is in order.");
    for (const ReportLineup& lineup : report_.lineups) {
      line(lineup.franchise);
      for (const std::string& finding : lineup.findings) wrapped("    ", finding, 6);
    }
  }

  void season() {
    heading("POINTS OF WEEK " + std::to_string(report_.week));
    // Starting at 1 keeps the division below from dividing by zero when no franchise scored above
    // 0.
    int most = 1;
    for (const ReportStanding& s : report_.standings) most = std::max(most, s.week_points);
    for (const ReportStanding& s : report_.standings) {
      // Multiplying first keeps the fraction until the end: 90 points against a best of 120 give
      // 90 * 50 / 120 = 37 marks. A negative score is raised to 0, since as a std::size_t it would
      // ask for an enormous string.
      const int bar = std::max(0, s.week_points) * kBarColumns / most;
      line(LJUST(s.franchise, 20) + " " + number(s.week_points, 5) + " " +
           std::string(static_cast<std::size_t>(bar), '#'));
    }
  }

  void draft() {
    heading("THE DRAFT");
    if (!report_.draft || report_.draft->empty()) {
      line("no draft recorded");
      return;
    }
    // Starting at 0 makes the first pick of round 1 print its heading. A heading is printed at
    // each change of round, so the picks must come grouped by round or headings would repeat.
    int round = 0;
    for (const ReportPick& pick : *report_.draft) {
      if (pick.round != round) {
        round = pick.round;
        line("Round " + std::to_string(round));
      }
      line(number(pick.overall, 5) + ". " + LJUST(pick.franchise, 20) + " " + pick.player);
    }
  }

  const LeagueReport& report_;
  std::string out_;
};

}  // namespace

std::string report_text(const LeagueReport& report) {
  return TextReport(report).build();
}

}  // namespace league
