/*
 * Applies a file of rule lines to an existing league, changing only the schedule and the families
 * the file names. Under the league's lock it reads the stored rules and schedule, sorts the given
 * lines by owner, merges them with the stored ones and checks the result as a whole. Faults are
 * collected instead of stopping at the first, and if there are some they are all reported and
 * neither rules nor schedule is written. Otherwise the changed files are written first and the log
 * lines after them.
 */
#include "tools/leaguesetup_rules.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "data/fatal.h"
#include "data/league.h"
#include "data/leaguelog.h"
#include "data/new_season.h"
#include "data/playoffs.h"
#include "data/season.h"
#include "data/text.h"
#include "tools/command_line.h"
#include "tools/leaguesetup_schedule.h"

namespace league {
namespace {

namespace fs = std::filesystem;

// FILE's lines: its schedule lines and, by family name, each family's lines.
struct GivenRules {
  ScheduleLines schedule;
  // The keys are views of the family names, so the table of families must outlive this object.
  std::map<std::string_view, std::vector<RuleLine>> families;
  bool any() const { return schedule.any() || !families.empty(); }
};

// Moves the messages over and empties the source, so a fault cannot be passed on twice.
void add_schedule_faults(std::vector<ScheduleFault>& from, std::vector<RuleFault>& to) {
  for (ScheduleFault& fault : from) to.push_back({fault.line, std::move(fault.message)});
  from.clear();
}

// Offers each line to the schedule first, then to the families; a line that neither takes becomes
// a fault, and reading goes on with the next.
GivenRules given_rules(std::string_view text, std::span<const RuleFamily> families, std::vector<RuleFault>& faults) {
  GivenRules given;
  for (RuleLine& item : rule_items(text, faults)) {
    std::vector<ScheduleFault> schedule_faults;
    const bool scheduled = given.schedule.take(item.line, item.keyword, item.value, schedule_faults);
    // Done before the `continue`, since a line the schedule accepts as its own can still have
    // faults.
    add_schedule_faults(schedule_faults, faults);
    if (scheduled) continue;
    if (const RuleFamily* family = family_of(item.keyword, families)) {
      given.families[family->name].push_back(std::move(item));
      continue;
    }
    const std::string names = family_names(families);
    faults.push_back({item.line, "\"" + item.keyword + "\" is no rule line: the rule lines are SCHEDULE, WEEK n" +
                                     (names.empty() ? std::string() : ", " + names)});
  }
  return given;
}

// Line numbers are left out of the comparison: the same lines standing elsewhere in a file are no
// change. Their order does count.
bool same_lines(std::span<const RuleLine> a, std::span<const RuleLine> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const RuleLine& x, const RuleLine& y) { return x.keyword == y.keyword && x.value == y.value; });
}

// The league's rule lines once FILE is applied, and what changed.
struct RuleChange {
  std::vector<RuleLine> lines;              // RULES.DAT's lines, by family in table order
  std::vector<std::string> changed;         // "PACE set", "EXTRA removed": one a family changed
  std::vector<std::string_view> from_file;  // the families FILE names
};

// Merges family by family: a family the file does not name keeps its stored lines, a named one is
// replaced as a whole, so its old lines do not survive beside the new. Only real differences are
// listed as changed.
RuleChange changed_rules(const GivenRules& given, const std::vector<RuleLine>& stored, const RuleContext& league,
                         std::span<const RuleFamily> families, std::vector<RuleFault>& faults) {
  RuleChange change;
  for (const RuleFamily& family : families) {
    const std::vector<RuleLine> old_lines = lines_of_family(stored, family.name, families);
    const auto named = given.families.find(family.name);
    if (named == given.families.end()) {
      change.lines.insert(change.lines.end(), old_lines.begin(), old_lines.end());
      continue;
    }
    // Noted even if the lines turn out equal to the stored ones, so that check_changed_rules
    // reports their faults against the file.
    change.from_file.push_back(family.name);
    const std::vector<RuleLine>& new_lines = named->second;
    const bool removes = removes_family(new_lines);
    // NONE beside other lines of the family is contradictory, so each such line gets a fault of
    // its own.
    for (const RuleLine& line : new_lines) {
      if (!removes && upper(line.value) == "NONE")
        faults.push_back({line.line, "NONE removes the " + std::string(family.name) +
                                         " lines: it stands alone, with no other line of theirs"});
    }
    if (!removes) change.lines.insert(change.lines.end(), new_lines.begin(), new_lines.end());
    // Removing a family that has no lines, or giving the lines it already has, changes nothing and
    // skips the check against played weeks.
    if (removes ? old_lines.empty() : same_lines(old_lines, new_lines)) continue;
    // front() is valid because a family enters the map only together with a line. A removal is
    // checked as a change to no lines at all.
    check_played_weeks(family, old_lines, removes ? std::span<const RuleLine>{} : new_lines, new_lines.front().line,
                       league, faults);
    change.changed.push_back(std::string(family.name) + (removes ? " removed" : " set"));
  }
  return change;
}

// Each family's check of its lines as they will be: FILE's faults for the
// families it names, RULES.DAT's for those it keeps.
void check_changed_rules(const RuleChange& change, const RuleContext& league, std::span<const RuleFamily> families,
                         std::vector<RuleFault>& file_faults, std::vector<RuleFault>& stored_faults) {
  // Kept families are checked as well, because a new schedule can make lines wrong that nobody
  // touched.
  for (const RuleFamily& family : families) {
    const std::vector<RuleLine> lines = lines_of_family(change.lines, family.name, families);
    if (lines.empty()) continue;
    const bool from_file =
        std::find(change.from_file.begin(), change.from_file.end(), family.name) != change.from_file.end();
    family.check(lines, league, from_file ? file_faults : stored_faults);
  }
}

void report_faults(const std::string& file, std::vector<RuleFault> faults, std::ostream& err) {
  std::stable_sort(faults.begin(), faults.end(),
                   [](const RuleFault& a, const RuleFault& b) { return a.line < b.line; });
  for (const RuleFault& fault : faults) {
    err << lines_escaped(file + (fault.line > 0 ? ":" + std::to_string(fault.line) : std::string()) + ": " +
                         fault.message)
        << '\n';
  }
}

std::vector<RuleFault> as_rule_faults(std::vector<ScheduleFault> faults) {
  std::vector<RuleFault> converted;
  add_schedule_faults(faults, converted);
  return converted;
}

}  // namespace

int set_league_rules(const std::string& rules_file, const std::string& directory, std::ostream& out,
                     std::ostream& err) {
  return set_league_rules(rules_file, directory, rule_families(), out, err);
}

int set_league_rules(const std::string& rules_file, const std::string& directory, std::span<const RuleFamily> families,
                     std::ostream& out, std::ostream& err, std::optional<WriteFault> fault,
                     std::function<void()> on_sync) {
  const fs::path where = fs::absolute(directory);
  // Ends with status 2, unlike the faults in the rules themselves, which return 1.
  if (!fs::exists(where / systemp::FILENAME))
    fatal((where / systemp::FILENAME).string() + " is missing: " + where.string() + " holds no league", 2);
  // Held until the function returns, so no other program that takes the lock can change the league
  // between the reading and the writing.
  std::optional<LeagueLock> lock = LeagueLock::try_take(where.string());
  if (!lock) fatal("the league in " + where.string() + " is in use by another program of the suite; nothing written");
  (void)finish_new_season(where);  // a change of season cut short is completed or undone first
  // Read only after finish_new_season, which may change the league's files.
  const LeagueState state = read_league_state(where);
  const int last_played = last_counted_week(state.current_week);

  std::vector<ScheduleFault> stored_schedule_faults;
  // The files by the name DIR gives them (the league directory's own when it is ".").
  const fs::path given_directory(directory);
  const std::string schedule_path = (given_directory / kScheduleFile).lexically_normal().string();
  // A league without a schedule file counts as one with an empty schedule. Faults in the stored
  // file are kept and reported with the others further down.
  const Schedule stored_schedule =
      read_schedule_file(schedule_path, state.league.NFRAN, stored_schedule_faults).value_or(Schedule{});
  RulesRead stored = read_rules(where, families);
  const std::string rules_path = (given_directory / rulesfile::FILENAME).lexically_normal().string();

  std::vector<RuleFault> faults;
  GivenRules given = given_rules(read_text_file(rules_file), families, faults);
  // Said only when there is no other fault; a file whose lines were all rejected is not empty.
  if (!given.any() && faults.empty()) faults.push_back({0, "the file holds no rule line"});
  // The weeks played, for the families whose lines must not reach back into them.
  const RuleContext played{state.league.NFRAN, state.current_week, nullptr};
  // Comes before the schedule is built, because the length of a round robin depends on the playoff
  // lines as they will be.
  const RuleChange change = changed_rules(given, stored.lines, played, families, faults);
  Schedule schedule = stored_schedule;
  if (given.schedule.any()) {
    std::vector<ScheduleFault> schedule_faults;
    // A round robin without WEEKS ends the week before the playoffs the league will have.
    given.schedule.end_round_robin_before(playoffs_first_week(lines_of_family(change.lines, kPlayoffFamily, families)));
    const Schedule built = given.schedule.build(state.league.NFRAN, schedule_faults);
    // Joins the stored schedule and the new one by the last week played, so that played weeks keep
    // their games.
    schedule = schedule_for_weeks_to_come(stored_schedule, built, given.schedule, last_played, schedule_faults);
    add_schedule_faults(schedule_faults, faults);
  }
  const std::string file_name = fs::path(rules_file).filename().string();
  // The check sees the schedule as it will be, and a null pointer where the league has no games.
  // The pointer leads to the local schedule, which must not change before the check is done.
  const RuleContext league{state.league.NFRAN, state.current_week, schedule.empty() ? nullptr : &schedule};
  check_changed_rules(change, league, families, faults, stored.faults);
  // Faults in the stored files stop the change too, even if the given file is good; each report
  // names the file its lines belong to.
  if (!stored_schedule_faults.empty() || !stored.faults.empty() || !faults.empty()) {
    report_faults(schedule_path, as_rule_faults(std::move(stored_schedule_faults)), err);
    report_faults(rules_path, std::move(stored.faults), err);
    report_faults(rules_file, std::move(faults), err);
    err << "leaguesetup: rules not changed\n";
    return 1;
  }

  // A schedule given anew but equal to the stored one is not written again, so repeating the same
  // command leaves files and log alone.
  const bool schedule_changed = given.schedule.any() && schedule != stored_schedule;
  if (!schedule_changed && change.changed.empty()) {
    out << "The rules of " << where.string() << " are already as " << rules_file << " gives them; nothing written.\n";
    return 0;
  }
  Files files(setup_block(where));
  files.set_write_fault(fault);
  files.set_sync_observer(std::move(on_sync));
  // The log lines follow both writes, so a write that fails does not leave a log entry for a
  // change not made.
  if (!change.changed.empty()) write_rules_file(files, rules_path, change.lines, families);
  if (schedule_changed) write_schedule_file(files, schedule_path, schedule);
  for (const std::string& done : change.changed) {
    // Relies on the wording made by changed_rules: "PACE set" is logged as "PACE set from FILE",
    // while "EXTRA removed" stays as it is.
    const bool removed = done.ends_with(" removed");
    log_setup_change(files, given_directory, logkind::RULES, removed ? done : done + " from " + file_name,
                     state.current_week);
  }
  if (schedule_changed)
    log_setup_change(files, given_directory, logkind::SCHEDULE, "schedule set from " + file_name, state.current_week);
  files.close_all();

  std::vector<std::string> done = change.changed;
  if (schedule_changed) done.push_back("the schedule set");
  out << "Rules of " << where.string() << " set from " << rules_file << ": " << joined(done, ", ");
  // Mentioned only if a week has been played; with last_played 3 it reads "weeks 1 to 3".
  if (schedule_changed && last_played > 0) out << "; weeks 1 to " << last_played << " are played and keep their games";
  out << ".\n";
  return 0;
}

}  // namespace league
