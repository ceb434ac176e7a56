// The weekly league report for the members: what it holds, and its three
// outside forms (plain text of 80 columns, one self-contained HTML file, CSV
// files).
//
// A LeagueReport holds the texts as the league files hold them, in code page
// 437; each writer converts them to UTF-8 and escapes them for its format, so a
// franchise named "<b>&" shows as typed everywhere.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/playoffs.h"
#include "data/season.h"

namespace league {

// A franchise's line of the standings after week N, with its starter points of
// weeks 1 to N for the charts.
struct ReportStanding {
  int rank = 0;
  std::string franchise;
  int season_points = 0;          // starter points of weeks 1..N
  int week_points = 0;            // starter points of week N
  int bench_points = 0;           // bench points of weeks 1..N
  std::optional<WonLost> record;  // with a schedule: the head-to-head columns
  std::vector<int> weekly;        // starter points of week 1..N (element 0 is week 1)
};

// One scoring play of week N.
struct ReportPlay {
  std::string jersey;
  std::string player;
  std::string position;  // abbreviation: "QB", "K"
  std::string club;
  std::string franchise;  // empty: the player is on no franchise
  std::string play_type;  // "RUN", "FIELD GOAL" ...
  int yards = 0;
  int points = 0;
  std::string detail;  // a yardage play's figures from the import ledger ("124 RUSH YDS, 2 REC"); else empty
};

// A player on a franchise's roster in week N.
struct ReportPlayer {
  std::string player;
  std::string position;
  std::string club;
  std::string jersey;
  std::string status;  // FRAN.DAT STATUS: blank, W, I, T, C
  bool starter = false;
  int week_points = 0;            // his starter or bench points of week N
  std::vector<ReportPlay> plays;  // his plays of week N for this franchise
};

struct ReportRoster {
  std::string franchise;
  int starter_points = 0;  // the week's starter points
  int bench_points = 0;
  std::vector<ReportPlayer> starters;
  std::vector<ReportPlayer> bench;
};

// A top scorer of week N: a player's plays summed.
struct ReportScorer {
  std::string player;
  std::string position;
  std::string club;
  std::string franchise;  // empty: on no franchise
  int plays = 0;
  int points = 0;
};

// A line of the league's log that changed something in week N.
struct ReportTransaction {
  std::string date_time;
  int week = 0;
  std::string program;
  std::string kind;
  std::string player;
  std::string franchises;
  std::string detail;
};

// A draft pick that stands (undone picks are left out).
struct ReportPick {
  int round = 0;    // the franchise's 1st, 2nd ... pick
  int overall = 0;  // place among all standing picks
  std::string franchise;
  std::string player;
};

// A game of a week: the franchises as the schedule lists them; a playoff game
// the better seed first.
struct ReportGame {
  std::string first;
  std::string second;
  int first_points = 0;
  int second_points = 0;
  int winner = 0;          // 1: the first, 2: the second, 0: a tie (a playoff game has a winner)
  std::string title = {};  // a playoff game: what it is played for ("SEMIFINAL"); else empty
  bool is_playoff() const { return !title.empty(); }
};

// A franchise's place among a points league's week.
struct ReportPlace {
  int rank = 0;
  std::string franchise;
  int points = 0;
};

struct ReportRecap {
  std::vector<std::string> top_franchises;  // the most starter points of the week, all that have them
  int top_points = 0;
  std::optional<ReportScorer> top_starter;  // his starter points; nothing when no starter scored
  std::optional<ReportGame> closest;        // head to head only
  std::optional<ReportGame> biggest;
};

// A week's results: its games with a schedule, its ranking without one; in a
// playoff week the round's games too.
struct ReportWeekResults {
  int week = 0;
  std::vector<ReportGame> games;     // the schedule's, then the playoff round's
  std::vector<std::string> resting;  // franchises without a game of the schedule
  std::vector<std::string> byes;     // a playoff week: the franchises whose bye it is
  std::vector<ReportPlace> ranking;
  ReportRecap recap;
};

// A franchise's line-up of the coming week against the league's rules
// (data/lineup_check.h), one finding a line.
struct ReportLineup {
  std::string franchise;
  std::vector<std::string> findings;
};

// A franchise's place in the waiver order, with its budget left (BUDGET only).
struct ReportWaiverPlace {
  int place = 0;
  std::string franchise;
  std::optional<int> remaining;
};

struct ReportWaivers {
  std::string rule;  // "PRIORITY ROLLING", "BUDGET 100"
  int budget = 0;    // BUDGET only
  std::vector<ReportWaiverPlace> places;
  bool has_budget = false;  // WAIVERS: BUDGET (each place then has its budget left)
};

// A season archived in SEASONS/YEAR of the league directory, as it ended.
struct ReportPastSeason {
  int year = 0;
  int weeks = 0;  // its weeks played (0: none; no standings)
  bool has_schedule = false;
  std::vector<ReportStanding> standings;  // the regular season's final standings, ranked
  bool playoffs = false;                  // the season had PLAYOFFS lines
  std::string champion;                   // the playoffs' champion, or without playoffs the winner; empty: none
  // The regular season's winner, the first of its final standings.
  std::string winner() const { return standings.empty() ? std::string() : standings.front().franchise; }
};

struct LeagueReport {
  std::string league_name;
  int week = 0;  // N, the week reported
  bool has_schedule = false;
  std::vector<std::string> franchises;                         // in the franchise table's order
  std::vector<ReportStanding> standings;                       // ranked
  std::vector<ReportRoster> rosters;                           // in the franchise table's order
  std::vector<ReportPlay> plays;                               // the week's plays as in the play file
  std::vector<ReportScorer> top_scorers;                       // most points first
  std::optional<std::vector<ReportTransaction>> transactions;  // nothing: the league has no log
  std::optional<std::vector<ReportPick>> draft;                // nothing: no draft recorded
  std::optional<ReportWaivers> waivers;                        // nothing: the league has no waiver rule
  std::vector<ReportWeekResults> results;                      // weeks 1..N
  int coming_week = 0;                // the league's current week, whose line-ups are checked; 0: the season is over
  std::vector<ReportLineup> lineups;  // the franchises with anything to say, in the franchise table's order
  std::optional<Bracket> playoffs;    // a league with PLAYOFFS: its bracket as week N left it
  // The champion once the final is in weeks 1..N; empty before.
  std::string champion() const { return playoffs ? champion_name(*playoffs) : ""; }
  std::vector<ReportPastSeason> past_seasons;  // the archived seasons, newest first
};

// The number of top scorers a report lists.
constexpr int kTopScorers = 10;

// The week's top scorers from its plays: points summed per player (name,
// position and club), most points first, then by name; at most kTopScorers,
// and only players with points.
std::vector<ReportScorer> top_scorers(const std::vector<ReportPlay>& plays);

// "BLUE DEVILS 28 - GRIDIRON GEEKS 18"
std::string game_text(const ReportGame& game);

// The recap of a week's results in one sentence per item: the most points, the
// top starter and, head to head, the closest game and the biggest margin.
std::string recap_text(const ReportWeekResults& results);

// The report as plain text, UTF-8, no line longer than 80 characters.
std::string report_text(const LeagueReport& report);

// The report as one HTML document, UTF-8, with inline CSS and SVG charts.
std::string report_html(const LeagueReport& report);

// The SVG charts of the report: each franchise's cumulative starter points by
// week, and the points of week N by franchise.
std::string cumulative_points_svg(const LeagueReport& report);
std::string week_points_svg(const LeagueReport& report);

// The CSV files of the report: name and content (header row, CR LF line ends,
// RFC 4180 quoting, UTF-8); playoffs.csv only for a league with playoffs,
// waivers.csv only for a league with a waiver rule.
struct CsvFile {
  std::string name;
  std::string content;
};
std::vector<CsvFile> report_csv(const LeagueReport& report);

}  // namespace league
