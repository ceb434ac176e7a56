// The report's CSV files: a header row, then one row per item; RFC 4180 (CR LF
// line ends, fields quoted where needed), texts converted to UTF-8.
#include <initializer_list>
#include <string>
#include <vector>

#include "data/cp437.h"
#include "exchange/escape.h"
#include "exchange/report.h"

namespace league {
namespace {

// A row of fields that are UTF-8 already (headers and numbers).
class Csv {
 public:
  // Each field goes through csv_field here, so callers hand over plain UTF-8 and quote nothing
  // themselves. Every row ends in CR LF, the last one included. The number of fields is not
  // checked against the header, so each function below must keep the two in step.
  void row(const std::vector<std::string>& utf8_fields) {
    for (std::size_t i = 0; i < utf8_fields.size(); ++i) {
      if (i > 0) out_ += ',';
      out_ += csv_field(utf8_fields[i]);
    }
    out_ += "\r\n";
  }
  // Moves the text out of the object, so it is called once, after the last row.
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

// Conversion must happen exactly once: a text that is UTF-8 already would have the bytes of its
// non-ASCII characters converted a second time.
std::string utf8(const std::string& cp437_text) {
  return cp437::to_utf8(cp437_text);
}

// The percentage as shown, with its leading zero for spreadsheets: "0.667".
std::string pct_field(const WonLost& record) {
  // front() needs at least one character, so percentage_text must not return an empty text. A
  // shown "1.000" passes through unchanged.
  const std::string shown = percentage_text(record);
  return shown.front() == '.' ? "0" + shown : shown;
}

// With a schedule the table has twelve columns, without one five. Header and rows test the same
// flag, which keeps their widths equal.
std::string standings_csv(const LeagueReport& report) {
  Csv csv;
  std::vector<std::string> header = {"rank", "franchise", "season_points", "week_points", "bench_points"};
  if (report.has_schedule) {
    for (const char* column : {"won", "lost", "tied", "pct", "points_for", "points_against", "streak"}) {
      header.emplace_back(column);
    }
  }
  csv.row(header);
  for (const ReportStanding& s : report.standings) {
    std::vector<std::string> row = {std::to_string(s.rank), utf8(s.franchise), std::to_string(s.season_points),
                                    std::to_string(s.week_points), std::to_string(s.bench_points)};
    if (report.has_schedule) {
      // A standing without a record is written from a default WonLost, so its row still fills all
      // seven extra columns.
      const WonLost r = s.record.value_or(WonLost{});
      // The values stand in the order of the column names above; a change to one list needs the
      // same change in the other.
      for (const std::string& value :
           {std::to_string(r.won), std::to_string(r.lost), std::to_string(r.tied), pct_field(r),
            std::to_string(r.points_for), std::to_string(r.points_against), utf8(r.streak)}) {
        row.push_back(value);
      }
    }
    csv.row(row);
  }
  return csv.take();
}

std::string weekly_points_csv(const LeagueReport& report) {
  Csv csv;
  std::vector<std::string> header = {"franchise"};
  // The columns follow the report's week, not the length of any franchise's list, so each row has
  // week + 2 fields.
  for (int w = 1; w <= report.week; ++w) header.push_back("week_" + std::to_string(w));
  header.emplace_back("total");
  csv.row(header);
  for (const ReportStanding& s : report.standings) {
    std::vector<std::string> row = {utf8(s.franchise)};
    int total = 0;
    for (int w = 1; w <= report.week; ++w) {
      // Weeks count from 1 and the vector from 0. A franchise with fewer weeks than the report
      // gets 0 for the rest: {12, 7} in week 3 gives 12, 7, 0 and the total 19.
      const int points = static_cast<std::size_t>(w) <= s.weekly.size() ? s.weekly[static_cast<std::size_t>(w - 1)] : 0;
      row.push_back(std::to_string(points));
      total += points;
    }
    row.push_back(std::to_string(total));
    csv.row(row);
  }
  return csv.take();
}

std::string rosters_csv(const LeagueReport& report) {
  Csv csv;
  csv.row({"franchise", "player", "position", "club", "jersey", "status", "role", "week_points", "plays"});
  for (const ReportRoster& roster : report.rosters) {
    // The loop takes the two lists' addresses, so no player is copied, and puts a franchise's
    // starters before its bench.
    for (const auto* group : {&roster.starters, &roster.bench}) {
      for (const ReportPlayer& p : *group) {
        // The role is read from the player's own flag, not from the list that holds him. Of his
        // plays only the count is written.
        csv.row({utf8(roster.franchise), utf8(p.player), utf8(p.position), utf8(p.club), utf8(p.jersey), utf8(p.status),
                 p.starter ? "starter" : "bench", std::to_string(p.week_points), std::to_string(p.plays.size())});
      }
    }
  }
  return csv.take();
}

std::string plays_csv(const LeagueReport& report) {
  Csv csv;
  csv.row({"week", "jersey", "player", "position", "club", "franchise", "play_type", "yards", "points"});
  for (const ReportPlay& p : report.plays) {
    // A play's week is taken from the report, so report.plays must hold plays of that week only.
    csv.row({std::to_string(report.week), utf8(p.jersey), utf8(p.player), utf8(p.position), utf8(p.club),
             utf8(p.franchise), utf8(p.play_type), std::to_string(p.yards), std::to_string(p.points)});
  }
  return csv.take();
}

std::string transactions_csv(const LeagueReport& report) {
  Csv csv;
  csv.row({"date_time", "week", "program", "kind", "player", "franchises", "detail"});
  // A league without a log gives the header row alone, just as an empty log does; this file does
  // not tell the two apart.
  if (report.transactions) {
    for (const ReportTransaction& t : *report.transactions) {
      csv.row({utf8(t.date_time), std::to_string(t.week), utf8(t.program), utf8(t.kind), utf8(t.player),
               utf8(t.franchises), utf8(t.detail)});
    }
  }
  return csv.take();
}

// The games of the regular season in weeks 1..N (playoff games are in
// playoffs.csv); `result` is first, second or tie, `winner` the winning
// franchise (empty for a tie).
std::string matchups_csv(const LeagueReport& report) {
  Csv csv;
  csv.row({"week", "first_franchise", "first_points", "second_franchise", "second_points", "result", "winner"});
  for (const ReportWeekResults& week : report.results) {
    for (const ReportGame& g : week.games) {
      // The loop runs over all the weeks in the report, so playoff games have to be left out one
      // by one.
      if (g.is_playoff()) continue;
      // The winner is a side, not a seed: 0 is a tie, 1 the first franchise, and another value
      // counts as the second.
      const char* result = g.winner == 0 ? "tie" : (g.winner == 1 ? "first" : "second");
      const std::string winner = g.winner == 0 ? "" : (g.winner == 1 ? g.first : g.second);
      csv.row({std::to_string(week.week), utf8(g.first), std::to_string(g.first_points), utf8(g.second),
               std::to_string(g.second_points), result, utf8(winner)});
    }
  }
  return csv.take();
}

// An empty field keeps "not played yet" apart from a real score of 0.
std::string number_or_empty(bool shown, int value) {
  return shown ? std::to_string(value) : "";
}

// A row a playoff game or bye of the rounds paired so far: the better seed
// first, points and winner once the week counts, places the game is played for.
std::string playoffs_csv(const Bracket& bracket) {
  Csv csv;
  csv.row({"round", "week", "game", "places", "seed", "franchise", "points", "opponent_seed", "opponent",
           "opponent_points", "winner"});
  for (const PlayoffRound& round : bracket.rounds) {
    const std::string numbers[] = {std::to_string(round.round), std::to_string(round.week)};
    // Byes come before the round's games. Their unused columns are filled with empty fields, so
    // these rows have eleven fields like the header.
    for (int bye : round.byes) {
      csv.row(
          {numbers[0], numbers[1], "BYE", "", std::to_string(bye), utf8(bracket.seed(bye).name), "", "", "", "", ""});
    }
    for (const PlayoffGame& game : round.games) {
      // The winner's seed is looked up only once the game is decided. The name is converted here,
      // so it goes into the row as it is.
      const std::string winner = game.decided ? utf8(bracket.seed(game.winner).name) : "";
      csv.row({numbers[0], numbers[1], utf8(game_title(game)), place_text(game.best_place, game.worst_place),
               std::to_string(game.higher_seed), utf8(bracket.seed(game.higher_seed).name),
               number_or_empty(game.decided, game.higher_points), std::to_string(game.lower_seed),
               utf8(bracket.seed(game.lower_seed).name), number_or_empty(game.decided, game.lower_points), winner});
    }
  }
  return csv.take();
}

// The waiver order after week N, first the first to claim; in a budget league
// each franchise's budget left.
std::string waivers_csv(const ReportWaivers& waivers) {
  Csv csv;
  std::vector<std::string> header{"place", "franchise"};
  if (waivers.has_budget) header.emplace_back("budget_left");
  csv.row(header);
  for (const ReportWaiverPlace& p : waivers.places) {
    std::vector<std::string> row{std::to_string(p.place), utf8(p.franchise)};
    // In a budget league a franchise without a known budget gets an empty field, so the row keeps
    // its three columns.
    if (waivers.has_budget) row.push_back(p.remaining ? std::to_string(*p.remaining) : "");
    csv.row(row);
  }
  return csv.take();
}

}  // namespace

// Six files are made for every report, even if some hold only a header. Playoffs and waivers are
// added only when the report has them, so a caller must not count on a fixed number of files or
// find those two by position.
std::vector<CsvFile> report_csv(const LeagueReport& report) {
  std::vector<CsvFile> files{
      {"standings.csv", standings_csv(report)},       {"weekly_points.csv", weekly_points_csv(report)},
      {"rosters.csv", rosters_csv(report)},           {"plays.csv", plays_csv(report)},
      {"transactions.csv", transactions_csv(report)}, {"matchups.csv", matchups_csv(report)},
  };
  if (report.playoffs) files.push_back({"playoffs.csv", playoffs_csv(*report.playoffs)});
  if (report.waivers) files.push_back({"waivers.csv", waivers_csv(*report.waivers)});
  return files;
}

}  // namespace league
