// A small league after two weekly updates, for the report's tests: four
// franchises (one named "<b>&"), six roster records, the plays of week 2 and a
// log with a draft (one pick undone) and week 2's trade.
//
// Standings after week 2: MUDDY BOOTS 22, then "<b>&" and BLUE DEVILS with 18
// each and 12 in week 2 (the name breaks the tie), LATE HITTERS 3. For week 3
// only ALDER is started, and ELM's record with LATE HITTERS, traded away in
// week 2, still holds a start mark.
#pragma once

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "data/leaguelog.h"
#include "exchange/report.h"
#include "tests/support/fixture_league.h"

namespace league {

inline FranRecord report_player(const std::string& name, const std::string& pos, const std::string& team,
                                const std::string& jersey, const std::string& franchise, const std::string& starts,
                                std::vector<std::pair<int, int>> starter, std::vector<std::pair<int, int>> bench = {}) {
  FranRecord record;
  record.NAME = name;
  record.POS = pos;
  record.TEAM = team;
  record.JERSEY = jersey;
  record.FRANCHISE = franchise;
  record.STARTS = starts + std::string(20 - starts.size(), 'N');
  for (auto [week, points] : starter) record.STARTPTS[static_cast<std::size_t>(week)] = std::to_string(points);
  for (auto [week, points] : bench) record.BENCHPTS[static_cast<std::size_t>(week)] = std::to_string(points);
  return record;
}

inline PlayRecord report_play(const std::string& jersey, const std::string& name, const std::string& pos,
                              const std::string& team, const std::string& franchise, int type, int yards, int points) {
  return {jersey, name, pos, team, franchise, std::to_string(type), std::to_string(yards), "", std::to_string(points)};
}

inline LogEntry report_log_entry(int second, int week, std::string_view kind, const std::string& player,
                                 const std::string& pos, const std::string& club, const std::string& franchise,
                                 const std::string& franchise2 = "", const std::string& detail = "") {
  LogEntry entry;
  entry.when = "2026-09-0" + std::to_string(week) + " 20:00:" + (second < 10 ? "0" : "") + std::to_string(second);
  entry.week = week;
  entry.program = "ROSTER";
  entry.kind = std::string(kind);
  entry.player = player;
  entry.position = pos;
  entry.club = club;
  entry.franchise = franchise;
  entry.franchise2 = franchise2;
  entry.detail = detail;
  return entry;
}

// Fills `lg` with the league above; with_log false leaves LEAGUE.LOG out.
inline void build_report_league(FixtureLeague& lg, bool with_log = true) {
  lg.setup.franchises[1] = "<b>&";
  lg.setup.week = 3;
  lg.write_systemp();
  lg.add_fran(report_player("ALDER, AMOS", "1QB", "Chicago", "12", "BLUE DEVILS", "SSS", {{1, 6}, {2, 12}}));
  lg.add_fran(report_player("BIRCH, BO", "2RB", "Dallas", "22", "BLUE DEVILS", "SN", {{1, 0}}, {{2, 4}}));
  lg.add_fran(report_player("CEDAR, CY", "3WR", "Denver", "80", "<b>&", "SS", {{1, 6}, {2, 12}}));
  lg.add_fran(report_player("DOGWOOD, DAN", "5K ", "Miami", "3", "MUDDY BOOTS", "SS", {{1, 10}, {2, 5}}));
  FranRecord traded = report_player("ELM, ED", "1QB", "Detroit", "7", "LATE HITTERS", "SSS", {{1, 3}});
  traded.STATUS = "T";
  traded.WEEKOUT = "2";
  lg.add_fran(traded);
  FranRecord received = report_player("ELM, ED", "1QB", "Detroit", "7", "MUDDY BOOTS", "NS", {{2, 7}});
  received.WEEKIN = "2";
  lg.add_fran(received);
  const long deleted = lg.add_fran(report_player("FIR, FLO", "4TE", "Houston", "88", "<b>&", "SS", {{2, 50}}));
  lg.delete_record(fran::FILENAME, fran::LENGTH, deleted);

  lg.add_play(2, report_play("12", "ALDER, AMOS", "1QB", "Chicago", "BLUE DEVILS", 1, 12, 6));
  lg.add_play(2, report_play("12", "ALDER, AMOS", "1QB", "Chicago", "BLUE DEVILS", 2, 40, 6));
  lg.add_play(2, report_play("22", "BIRCH, BO", "2RB", "Dallas", "BLUE DEVILS", 3, 30, 4));
  lg.add_play(2, report_play("80", "CEDAR, CY", "3WR", "Denver", "<b>&", 3, 55, 12));
  lg.add_play(2, report_play("3", "DOGWOOD, DAN", "5K ", "Miami", "MUDDY BOOTS", 5, 45, 5));
  lg.add_play(2, report_play("7", "ELM, ED", "1QB", "Detroit", "MUDDY BOOTS", 2, 20, 7));
  lg.add_play(2, report_play("44", "GUM, GUS", "2RB", "Seattle", "", 1, 60, 6));
  lg.add_play(1, report_play("12", "ALDER, AMOS", "1QB", "Chicago", "BLUE DEVILS", 1, 5, 6));

  if (!with_log) return;
  std::string log;
  const auto add = [&log](const LogEntry& entry) { log += format_log_line(entry) + "\r\n"; };
  int second = 0;
  add(report_log_entry(second++, 1, logkind::SETUP, "", "", "", "", "", "league set up"));
  add(report_log_entry(second++, 1, logkind::PICK, "ALDER, AMOS", "QB", "Chicago", "BLUE DEVILS"));
  add(report_log_entry(second++, 1, logkind::PICK, "CEDAR, CY", "WR", "Denver", "<b>&"));
  add(report_log_entry(second++, 1, logkind::PICK, "FIR, FLO", "TE", "Houston", "MUDDY BOOTS"));
  add(report_log_entry(second++, 1, logkind::UNDO, "FIR, FLO", "TE", "Houston", "MUDDY BOOTS", "", "available again"));
  add(report_log_entry(second++, 1, logkind::PICK, "DOGWOOD, DAN", "K", "Miami", "MUDDY BOOTS"));
  add(report_log_entry(second++, 1, logkind::PICK, "ELM, ED", "QB", "Detroit", "LATE HITTERS"));
  add(report_log_entry(second++, 1, logkind::PICK, "BIRCH, BO", "RB", "Dallas", "BLUE DEVILS"));
  add(report_log_entry(second++, 1, logkind::START, "ALDER, AMOS", "QB", "Chicago", "BLUE DEVILS"));
  add(report_log_entry(second++, 2, logkind::TRADE, "ELM, ED", "QB", "Detroit", "LATE HITTERS", "MUDDY BOOTS",
                       "traded for nobody"));
  add(report_log_entry(second++, 2, logkind::BENCH, "BIRCH, BO", "RB", "Dallas", "BLUE DEVILS"));
  add(report_log_entry(second++, 2, logkind::PICK, "FIR, FLO", "TE", "Houston", "<b>&", "", "after the draft"));
  log += "a malformed line\r\n";
  std::ofstream(lg.path(leaguelog::FILENAME), std::ios::binary) << log;
}

// The report of a draft night alone: `franchises` franchises with names of 20
// characters, as long as a name may be, and `rounds` picks each whose players'
// names are long too.
inline LeagueReport draft_night_report(int franchises, int rounds) {
  LeagueReport report;
  report.league_name = "A DRAFT OF " + std::to_string(franchises);
  report.week = 1;
  report.transactions.emplace();
  report.draft.emplace();
  for (int f = 1; f <= franchises; ++f) {
    const std::string number = std::to_string(f);
    report.franchises.push_back("FRANCHISE NUMBER " + std::string(3 - number.size(), ' ') + number);
  }
  int overall = 0;
  for (int round = 1; round <= rounds; ++round) {
    for (int f = 1; f <= franchises; ++f) {
      const std::string player = "WASHINGTONIAN-" + std::to_string(round * 100 + f) + ", BARTHOLOMEW WR";
      report.draft->push_back({round, ++overall, report.franchises[static_cast<std::size_t>(f - 1)], player});
    }
  }
  return report;
}

}  // namespace league
