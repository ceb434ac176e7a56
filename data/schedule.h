// A head-to-head schedule: for each week 1..20 the pairs of franchises that meet.
// Franchises are numbered 1..NFRAN in the order of the franchise-name table; a
// franchise not paired in a week rests that week.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/league.h"

namespace league {

class Files;

struct Pairing {
  int first = 0;  // franchise numbers
  int second = 0;
  bool operator==(const Pairing&) const = default;
};

struct Schedule {
  std::array<std::vector<Pairing>, kWeeks + 1> weeks{};  // weeks 1..20; element 0 unused
  // No week holds a pairing: the league ranks by points alone.
  bool empty() const;
  bool operator==(const Schedule&) const = default;
};

// The franchise's opponent in `week`, or 0 when it rests (or the week is outside
// 1..20).
int opponent_of(const Schedule& schedule, int week, int franchise);

// The circle method over `franchises` teams in draft order, for weeks 1..`weeks`
// (at most 20): with an odd number a rest slot is added last, and whoever meets it
// rests. Week 1 pairs the first with the last, the second with the next to last,
// and so on; each later week the first stays and the others turn one place (the
// last moving up to second); the cycle repeats until the last week.
Schedule round_robin(int franchises, int weeks = kWeeks);

// ---- Schedule lines ----------------------------------------------------------------
//
// A schedule is written as items "KEYWORD: value", one a line:
//   SCHEDULE: ROUND ROBIN [WEEKS n]    the circle method up to week n (default 20)
//   WEEK n: 1-2, 3-4                   the games of week n (1 to 20), franchise
//                                      numbers in the order of the franchise
//                                      table; an empty list is a week without games
// Either the SCHEDULE line or WEEK lines, each week at most once; every
// franchise at most once a week.

struct ScheduleFault {
  int line = 0;  // 0: the schedule as a whole
  std::string message;
};

// Gathers schedule items one by one, the franchise count being known only at the
// end (a league description names its franchises anywhere).
class ScheduleLines {
 public:
  // Takes an item whose keyword (upper case, words joined by one blank) is
  // SCHEDULE or WEEK n, reporting faults of its own line; false for other items.
  bool take(int line, const std::string& keyword, const std::string& value, std::vector<ScheduleFault>& faults);
  bool any() const { return round_robin_line_ != 0 || !weeks_.empty(); }
  // The schedule for franchises 1..franchises; faults of numbers outside the
  // franchise table are reported on their lines.
  Schedule build(int franchises, std::vector<ScheduleFault>& faults) const;
  // The line that gave week w (the SCHEDULE line for a round robin), 0 if none.
  int line_of_week(int week) const;
  // A WEEK line gave week w.
  bool gives_week(int week) const { return weeks_.count(week) != 0; }
  // A league with playoffs from week `first_playoff_week`: a round robin without
  // WEEKS ends the week before (one with WEEKS keeps its own last week, and the
  // playoffs' check refuses an overlap); 0 or 1 changes nothing.
  void end_round_robin_before(int first_playoff_week);

 private:
  struct WeekLine {
    int line = 0;
    std::vector<Pairing> games;
  };
  void take_week(int line, const std::string& number, const std::string& value, std::vector<ScheduleFault>& faults);
  int round_robin_line_ = 0;
  int round_robin_weeks_ = kWeeks;
  bool round_robin_weeks_given_ = false;
  std::map<int, WeekLine> weeks_;
};

// A whole text of schedule items (blank lines and lines beginning with '#'
// ignored; any other item is a fault).
Schedule parse_schedule(std::string_view text, int franchises, std::vector<ScheduleFault>& faults,
                        ScheduleLines* lines = nullptr);

// ---- The league's schedule file ----------------------------------------------------
//
// SCHEDULE.DAT in the league directory (beside SYSTEMP.DAT): one line
// "WEEK n: a-b, c-d" with CR LF for each week 1..20 that has games. No file: the
// league has no schedule and ranks by points.
inline const std::string kScheduleFile = "SCHEDULE.DAT";

std::string format_schedule(const Schedule& schedule);
// The schedule file at `host_path`; nothing when there is none. Faults name the
// file's lines.
std::optional<Schedule> read_schedule_file(const std::string& host_path, int franchises,
                                           std::vector<ScheduleFault>& faults);
// Replaces the file at once (temporary file, then rename); an empty schedule
// removes it.
void write_schedule_file(const std::string& host_path, const Schedule& schedule);
// The same through the record layer (Files::replace_file; `name` a name for it).
void write_schedule_file(Files& files, const std::string& name, const Schedule& schedule);

}  // namespace league
