// Gathering a week's report from a league's files, and writing it out.
//
// The league is found as the programs find it: KICKOFF.BLK of the league
// directory (the suite's standard block when there is none) gives the
// SYSTEMP.DAT positions, DELMARK and DATAPATH; SYSTEMP.DAT the league name,
// franchise table, limits, rule flag and current week; FRAN.DAT the rosters,
// the coming week's line-ups and, through the season results, the standings;
// PLAY.N the week's plays; LEAGUE.LOG the week's transactions and the draft.
// Nothing of the league is written and no lock is taken.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/leaguelog.h"
#include "data/playoffs.h"
#include "data/schedule.h"
#include "exchange/report.h"

namespace league {

// The directories that hold the league's files: the league directory and, when
// DATAPATH puts them elsewhere, the data directory.
std::vector<std::filesystem::path> league_directories(const std::filesystem::path& directory);

// The last week played: the current week minus 1 (0 before the first update).
int last_week_played(const std::filesystem::path& directory);

// The report of week N (default: the last week played) of the league in
// `directory`, ranked head to head when the league has a schedule (SCHEDULE.DAT)
// or, in the second form, by the schedule given. A league that cannot be read
// (a schedule with faults included), or a week that is not between 1 and the
// last week played, ends the program (fatal, status 2) with a message naming
// the file and line or the week.
LeagueReport read_league_report(const std::filesystem::path& directory, std::optional<int> week = std::nullopt);
LeagueReport read_league_report(const std::filesystem::path& directory, std::optional<int> week,
                                const Schedule& schedule);
// Both read the playoffs of RULES.DAT (faults end the program as above); the
// third form takes the playoffs given (nothing: none) in place of the league's.
LeagueReport read_league_report(const std::filesystem::path& directory, std::optional<int> week,
                                const Schedule& schedule, const std::optional<PlayoffRule>& playoffs);

// The kinds of log change a report lists as the week's transactions.
bool is_transaction(std::string_view kind);

// The week's transactions: log entries of week N of the kinds above, oldest
// first.
std::vector<ReportTransaction> week_transactions(const std::vector<LogEntry>& log, int week);

// The draft from the log: the picks (PICK and CLAIM) made in the week of the
// log's first pick, less those undone (UNDO or UNCLAIM of the same player for
// the same franchise takes back his latest standing pick), by round (a
// franchise's first, second ... pick), then in the order they were made.
// Nothing when no pick stands.
std::optional<std::vector<ReportPick>> draft_board(const std::vector<LogEntry>& log);

// The default output names in the league directory: report-week-N.html and
// report-week-N.txt.
std::filesystem::path default_html_path(const std::filesystem::path& directory, int week);
std::filesystem::path default_text_path(const std::filesystem::path& directory, int week);

// Writes a report file (replacing it atomically); a refused write ends the
// program naming the file.
void write_report_file(const std::filesystem::path& path, const std::string& bytes);

// Writes the CSV files into `directory` (created when absent) and returns their
// paths.
std::vector<std::filesystem::path> write_report_csv(const std::filesystem::path& directory, const LeagueReport& report);

}  // namespace league
