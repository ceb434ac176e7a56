/*
 * Replaces or removes the stored head-to-head schedule of an existing league, and supplies the
 * helpers that read that league's state and write to its log. Setting and removing both take the
 * league's lock, let finish_new_season complete its work and only then read the state, so they act
 * on the week and franchise count that hold after it. Setting a schedule gathers the faults of the
 * stored file, of the given file and of their week-by-week merge before it writes. The log line
 * comes after the schedule file, so a write that fails is not logged as a change.
 */
#include "tools/leaguesetup_schedule.h"

#include <algorithm>
#include <filesystem>

#include "data/fatal.h"
#include "data/handover.h"
#include "data/league.h"
#include "data/leaguelog.h"
#include "data/new_season.h"
#include "data/platform.h"
#include "data/records.h"
#include "data/season.h"
#include "data/text.h"
#include "tools/command_line.h"

namespace league {
namespace {

namespace fs = std::filesystem;

// The same games whichever franchise is named first and in whatever order.
std::vector<Pairing> normalised(std::vector<Pairing> games) {
  // Ordering each pair and then the list lets two weeks be compared with plain ==. Games 5-2 and
  // 3-1 become 1-3 and 2-5, the same as if they had been given that way.
  for (Pairing& game : games) {
    if (game.first > game.second) std::swap(game.first, game.second);
  }
  std::sort(games.begin(), games.end(), [](const Pairing& a, const Pairing& b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
  });
  return games;
}

void report_faults(const std::string& file, const std::vector<ScheduleFault>& faults, std::ostream& err) {
  for (const ScheduleFault& fault : faults) {
    err << lines_escaped(file + (fault.line > 0 ? ":" + std::to_string(fault.line) : std::string()) + ": " +
                         fault.message)
        << '\n';
  }
}

}  // namespace

LeagueState read_league_state(const fs::path& directory) {
  const HandOver block = accepted_league_block(directory, BlockReader::leaguesetup, 2);
  const fs::path systemp_path = directory / systemp::FILENAME;
  if (!fs::exists(systemp_path))
    fatal(systemp_path.string() + " is missing: " + directory.string() + " holds no league", 2);
  const std::string systemp = read_text_file(systemp_path.string());
  const auto item = [&](long pos, long length) {
    // The negative test must come before the cast, which would turn -1 into a huge offset. The end
    // is tested because substr would quietly return fewer characters than asked. An item of 2
    // bytes at position 10 needs a file of at least 12.
    if (pos < 0 || static_cast<std::size_t>(pos + length) > systemp.size()) {
      fatal(systemp_path.string() + " is too short for its items", 2);
    }
    return systemp.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(length));
  };
  LeagueState state;
  state.league.set_franchises(item(block.FRANNAMEPOS, systemp::FRANNAME_BYTES));
  // A week item that gives no whole number counts as week 0 here instead of ending the program.
  state.current_week = checked_whole_number(item(block.WEEKPOS, systemp::WEEK_BYTES)).value_or(0);
  return state;
}

HandOver setup_block(const fs::path& directory) {
  const fs::path block_file = directory / kHandoverFile;
  return fs::exists(block_file) ? read_handover(block_file.string()) : default_handover();
}

void log_setup_change(Files& files, const fs::path& directory, std::string_view kind, const std::string& detail,
                      int week) {
  const HandOver block = setup_block(directory);
  LogEntry entry;
  entry.week = week;
  entry.program = "SETUP";
  entry.kind = std::string(kind);
  entry.detail = detail;
  // The log lies where the programs look for it: DATAPATH, from the league directory.
  const std::optional<std::string> host = DriveMap(block).host_path(block.DATAPATH + leaguelog::FILENAME);
  // When the drive of DATAPATH has no host path, the bare file name stands in, and the next line
  // places it in the league directory.
  const fs::path log = host ? fs::path(*host) : fs::path(leaguelog::FILENAME);
  const fs::path log_directory = (log.is_absolute() ? log : directory / log).lexically_normal().parent_path();
  // Joining an empty name adds the closing separator. append_log is given a prefix of the same
  // form as DATAPATH, which is joined to the file name without a separator of its own.
  append_log(files, (log_directory / "").string(), std::move(entry));
}

// The change's line of the league log, once the schedule file is in place.
void log_schedule_change(const fs::path& directory, const std::string& detail, int week) {
  Files files(setup_block(directory));
  log_setup_change(files, directory, logkind::SCHEDULE, detail, week);
}

Schedule schedule_for_weeks_to_come(const Schedule& old_schedule, const Schedule& given, const ScheduleLines& lines,
                                    int last_played, std::vector<ScheduleFault>& faults) {
  Schedule merged = given;
  // With last_played 6, weeks 1 to 6 come from the old schedule and week 7 onwards from the given
  // one; with 0 the loop does not run and the given schedule stands whole.
  for (int week = 1; week <= std::min(last_played, kWeeks); ++week) {
    const auto w = static_cast<std::size_t>(week);
    // Only a week the lines gave explicitly can be a fault. Games that differ in a played week for
    // another reason are dropped without a message by the copy below.
    if (lines.gives_week(week) && normalised(given.weeks[w]) != normalised(old_schedule.weeks[w])) {
      faults.push_back(
          {lines.line_of_week(week), "week " + std::to_string(week) + " has been played; its games cannot change"});
    }
    merged.weeks[w] = old_schedule.weeks[w];
  }
  return merged;
}

int set_league_schedule(const std::string& schedule_file, const std::string& directory, std::ostream& out,
                        std::ostream& err) {
  const fs::path where = fs::absolute(directory);
  std::optional<LeagueLock> lock = LeagueLock::try_take(where.string());
  if (!lock) fatal("the league in " + where.string() + " is in use by another program of the suite; nothing written");
  if (const std::string finished = finish_new_season(where); !finished.empty()) out << finished << '\n';
  const LeagueState state = read_league_state(where);
  const int last_played = last_counted_week(state.current_week);

  // The two lists stay apart so that each fault is reported under its own file. Faults in the
  // stored file also stop the change, since the played weeks are copied from it. If no stored
  // schedule is returned, an empty one stands in, and a WEEK line with games for a played week is
  // then a fault.
  std::vector<ScheduleFault> stored_faults;
  const std::string stored_path = (where / kScheduleFile).string();
  const Schedule stored = read_schedule_file(stored_path, state.league.NFRAN, stored_faults).value_or(Schedule{});
  std::vector<ScheduleFault> faults;
  ScheduleLines lines;
  const Schedule given = parse_schedule(read_text_file(schedule_file), state.league.NFRAN, faults, &lines);
  // An empty file would otherwise remove the schedule: that is --remove-schedule's to do.
  if (!lines.any() && faults.empty()) {
    faults.push_back({0, "the file holds no SCHEDULE or WEEK line (to remove the schedule use --remove-schedule)"});
  }
  const Schedule merged = schedule_for_weeks_to_come(stored, given, lines, last_played, faults);
  if (!stored_faults.empty() || !faults.empty()) {
    report_faults(stored_path, stored_faults, err);
    report_faults(schedule_file, faults, err);
    err << "leaguesetup: schedule not changed\n";
    return 1;
  }
  write_schedule_file(stored_path, merged);
  log_schedule_change(where, "schedule set from " + fs::path(schedule_file).filename().string(), state.current_week);
  out << "Schedule of " << where.string() << " set from " << schedule_file;
  if (last_played > 0) out << "; weeks 1 to " << last_played << " are played and keep their games";
  out << ".\n";
  return 0;
}

int remove_league_schedule(const std::string& directory, std::ostream& out) {
  const fs::path where = fs::absolute(directory);
  std::optional<LeagueLock> lock = LeagueLock::try_take(where.string());
  if (!lock) fatal("the league in " + where.string() + " is in use by another program of the suite; nothing written");
  if (const std::string finished = finish_new_season(where); !finished.empty()) out << finished << '\n';
  const LeagueState state = read_league_state(where);
  const fs::path stored_path = where / kScheduleFile;
  std::error_code error;
  // symlink_status looks at the name itself, so a link whose target is gone still counts as a
  // schedule to remove; a plain exists would report none.
  if (!fs::exists(fs::symlink_status(stored_path, error))) {
    out << "The league in " << where.string() << " has no schedule (no " << kScheduleFile << "); nothing removed.\n";
    return 0;
  }
  write_schedule_file(stored_path.string(), Schedule{});  // an empty schedule removes the file
  log_schedule_change(where, "schedule removed: the league ranks by points", state.current_week);
  out << "Schedule of " << where.string() << " removed: the league ranks by points.\n";
  return 0;
}

}  // namespace league
