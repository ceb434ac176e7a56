#include "data/schedule.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>

#include "data/fatal.h"
#include "data/filecheck.h"
#include "data/platform.h"
#include "data/records.h"
#include "data/text.h"

namespace league {

// Element 0 is looked at too, so it must stay empty for this test to hold.
bool Schedule::empty() const {
  return std::all_of(weeks.begin(), weeks.end(), [](const std::vector<Pairing>& week) { return week.empty(); });
}

int opponent_of(const Schedule& schedule, int week, int franchise) {
  // Keeps the index inside the array; 0 can stand for "no opponent" because franchises are
  // numbered from 1.
  if (week < 1 || week > kWeeks) return 0;
  for (const Pairing& pairing : schedule.weeks[static_cast<std::size_t>(week)]) {
    if (pairing.first == franchise) return pairing.second;
    if (pairing.second == franchise) return pairing.first;
  }
  return 0;
}

// Four franchises start as 1 2 3 4, giving 1-4 and 2-3; the turn makes 1 4 2 3, giving 1-3 and
// 4-2; then 1 3 4 2 gives 1-2 and 3-4, and the next turn is back at the start. Fewer than two
// franchises give an empty schedule.
Schedule round_robin(int franchises, int weeks) {
  Schedule schedule;
  if (franchises < 2) return schedule;
  constexpr int kRest = 0;
  std::vector<int> circle;
  for (int f = 1; f <= franchises; ++f) circle.push_back(f);
  // The rest slot makes the number of slots even, so pairing from both ends leaves nobody over.
  // With three franchises the circle is 1 2 3 0: week 1 holds 2-3 only and franchise 1 rests.
  if (franchises % 2 != 0) circle.push_back(kRest);
  const std::size_t slots = circle.size();
  for (int week = 1; week <= std::min(weeks, kWeeks); ++week) {
    auto& pairs = schedule.weeks[static_cast<std::size_t>(week)];
    for (std::size_t i = 0; i < slots / 2; ++i) {
      const int first = circle[i];
      const int second = circle[slots - 1 - i];
      if (first != kRest && second != kRest) pairs.push_back(Pairing{first, second});
    }
    std::rotate(circle.begin() + 1, circle.end() - 1, circle.end());
  }
  return schedule;
}

// ---- Schedule lines ----------------------------------------------------------------

namespace {

std::vector<std::string> words_of(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A whole number of at most three digits, nothing else.
std::optional<int> small_number(const std::string& text) {
  // Three digits at most keep the value within 999, and the digit test below refuses signs, blanks
  // and a second dash.
  if (text.empty() || text.size() > 3) return std::nullopt;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  return checked_whole_number(text, 0, 999, NumberText::only);
}

std::string week_text(int week) {
  return "week " + std::to_string(week);
}

}  // namespace

// True means the item was a schedule item, even when it was faulty, so the caller must not report
// it again as unknown.
bool ScheduleLines::take(int line, const std::string& keyword, const std::string& value,
                         std::vector<ScheduleFault>& faults) {
  if (keyword.rfind("WEEK ", 0) == 0) {
    take_week(line, keyword.substr(5), value, faults);
    return true;
  }
  if (keyword != "SCHEDULE") return false;
  // The line is recorded only once it has been read without fault, so a good SCHEDULE line after a
  // faulty one is accepted.
  if (round_robin_line_ != 0) {
    faults.push_back({line, "a second SCHEDULE line (the first is line " + std::to_string(round_robin_line_) + ")"});
    return true;
  }
  const std::vector<std::string> words = words_of(upper(value));
  const bool round_robin = words.size() >= 2 && words[0] == "ROUND" && words[1] == "ROBIN";
  const bool weeks_given = words.size() == 4 && words[2] == "WEEKS";
  if (!round_robin || (words.size() != 2 && !weeks_given)) {
    faults.push_back({line, "expected \"SCHEDULE: ROUND ROBIN\" or \"SCHEDULE: ROUND ROBIN WEEKS n\""});
    return true;
  }
  int weeks = kWeeks;
  if (weeks_given) {
    const std::optional<int> number = small_number(words[3]);
    if (!number || *number < 1 || *number > kWeeks) {
      faults.push_back({line, "the last week of the round robin must be 1 to 20, not \"" + words[3] + "\""});
      return true;
    }
    weeks = *number;
  }
  round_robin_line_ = line;
  round_robin_weeks_ = weeks;
  round_robin_weeks_given_ = weeks_given;
  return true;
}

void ScheduleLines::end_round_robin_before(int first_playoff_week) {
  // Works only after the SCHEDULE line has been taken and before build reads the week count.
  // Playoffs from week 15 leave weeks 1 to 14; the minimum means the round robin is never
  // lengthened.
  if (round_robin_line_ == 0 || round_robin_weeks_given_ || first_playoff_week < 2) return;
  round_robin_weeks_ = std::min(round_robin_weeks_, first_playoff_week - 1);
}

void ScheduleLines::take_week(int line, const std::string& number, const std::string& value,
                              std::vector<ScheduleFault>& faults) {
  const std::optional<int> week = small_number(trimmed(number));
  if (!week || *week < 1 || *week > kWeeks) {
    faults.push_back({line, "a schedule week must be 1 to 20, not \"" + number + "\""});
    return;
  }
  // Only weeks stored without fault are found here, so a corrected line after a faulty one for the
  // same week is no duplicate.
  if (auto earlier = weeks_.find(*week); earlier != weeks_.end()) {
    faults.push_back({line, "a second line for " + week_text(*week) + " (the first is line " +
                                std::to_string(earlier->second.line) + ")"});
    return;
  }
  WeekLine games{line, {}};
  std::vector<int> playing;
  bool good = true;
  std::string list = value;
  // Commas count as blanks, so "1-2,3-4" and "1-2 3-4" read alike. A game itself may hold no
  // blanks: "1 - 2" falls into three words and gives three faults.
  std::replace(list.begin(), list.end(), ',', ' ');
  for (const std::string& game : words_of(list)) {
    const auto dash = game.find('-');
    const std::optional<int> first = dash == std::string::npos ? std::nullopt : small_number(game.substr(0, dash));
    const std::optional<int> second = dash == std::string::npos ? std::nullopt : small_number(game.substr(dash + 1));
    if (!first || !second) {
      faults.push_back({line, "expected a game as two franchise numbers \"1-2\", found \"" + game + "\""});
      good = false;
      continue;
    }
    // Each number is noted before the next is tested, so a franchise paired with itself, as in
    // "3-3", is caught as playing twice.
    for (int franchise : {*first, *second}) {
      if (std::find(playing.begin(), playing.end(), franchise) != playing.end()) {
        faults.push_back({line, "franchise " + std::to_string(franchise) + " plays twice in " + week_text(*week)});
        good = false;
      }
      playing.push_back(franchise);
    }
    games.games.push_back(Pairing{*first, *second});
  }
  // A week with any fault is dropped whole. An empty list is stored, so the week still counts as
  // given and still excludes a SCHEDULE line.
  if (good) weeks_.emplace(*week, std::move(games));
}

Schedule ScheduleLines::build(int franchises, std::vector<ScheduleFault>& faults) const {
  // Tested here and not in take because the two kinds of line may come in either order. The fault
  // is put on the line of the lowest week number, which need not be the first WEEK line of the
  // text.
  if (round_robin_line_ != 0 && !weeks_.empty()) {
    faults.push_back({weeks_.begin()->second.line, "WEEK lines and the SCHEDULE line of line " +
                                                       std::to_string(round_robin_line_) +
                                                       " exclude each other; give one or the other"});
    return Schedule{};
  }
  if (round_robin_line_ != 0) {
    if (franchises < 2) faults.push_back({round_robin_line_, "a round robin needs at least two franchises"});
    return round_robin(franchises, round_robin_weeks_);
  }
  Schedule schedule;
  for (const auto& [week, given] : weeks_) {
    for (const Pairing& game : given.games) {
      for (int franchise : {game.first, game.second}) {
        if (franchise < 1 || franchise > franchises) {
          faults.push_back({given.line, "no franchise " + std::to_string(franchise) + ": the league has " +
                                            std::to_string(franchises) + " (numbered in the order of its franchises)"});
        }
      }
    }
    // The games are copied even when a number was out of range; the fault is what tells the
    // caller.
    schedule.weeks[static_cast<std::size_t>(week)] = given.games;
  }
  return schedule;
}

int ScheduleLines::line_of_week(int week) const {
  // Follows the shortened week count, so after end_round_robin_before the playoff weeks answer 0.
  if (round_robin_line_ != 0) return week <= round_robin_weeks_ ? round_robin_line_ : 0;
  const auto found = weeks_.find(week);
  return found == weeks_.end() ? 0 : found->second.line;
}

Schedule parse_schedule(std::string_view text, int franchises, std::vector<ScheduleFault>& faults,
                        ScheduleLines* lines) {
  ScheduleLines own;
  // A caller that passes its own ScheduleLines can ask it afterwards which line gave a week; items
  // it already holds are built in as well.
  ScheduleLines& items = lines != nullptr ? *lines : own;
  int line = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string content = trimmed(text.substr(start, end - start));
    start = end + 1;
    ++line;
    // The split at LF leaves the CR of a CR LF line behind; it is taken off, then any blanks
    // before it.
    const std::string item =
        !content.empty() && content.back() == '\r' ? trimmed(content.substr(0, content.size() - 1)) : content;
    if (item.empty() || item[0] == '#') continue;
    const auto colon = item.find(':');
    if (colon == std::string::npos) {
      faults.push_back({line, "expected \"SCHEDULE: ...\" or \"WEEK n: ...\", found \"" + item + "\""});
      continue;
    }
    std::string keyword;
    // Brings the keyword into the form take expects: "week   3" becomes "WEEK 3".
    for (const std::string& word : words_of(upper(item.substr(0, colon))))
      keyword += (keyword.empty() ? "" : " ") + word;
    if (!items.take(line, keyword, trimmed(item.substr(colon + 1)), faults)) {
      faults.push_back({line, "unknown item \"" + keyword + "\"; a schedule holds SCHEDULE or WEEK n lines"});
    }
  }
  // Built even after faults, so numbers outside the league are reported in the same pass.
  return items.build(franchises, faults);
}

// ---- The league's schedule file ----------------------------------------------------

std::string format_schedule(const Schedule& schedule) {
  std::string text;
  for (int week = 1; week <= kWeeks; ++week) {
    const std::vector<Pairing>& games = schedule.weeks[static_cast<std::size_t>(week)];
    // A week without games needs no line, as it reads back as the same empty week. A round robin
    // is written out as its weeks, "WEEK 1: 1-4, 2-3", not as a SCHEDULE line.
    if (games.empty()) continue;
    text += "WEEK " + std::to_string(week) + ":";
    for (std::size_t i = 0; i < games.size(); ++i) {
      text += (i == 0 ? " " : ", ") + std::to_string(games[i].first) + "-" + std::to_string(games[i].second);
    }
    text += "\r\n";
  }
  return text;
}

std::optional<Schedule> read_schedule_file(const std::string& host_path, int franchises,
                                           std::vector<ScheduleFault>& faults) {
  const std::optional<std::string> bytes = read_whole_file(host_path, kMostTextFileBytes);
  // Nothing is kept apart from an empty Schedule, which a file without games would give.
  if (!bytes) return std::nullopt;
  return parse_schedule(*bytes, franchises, faults);
}

void write_schedule_file(const std::string& host_path, const Schedule& schedule) {
  // The file is removed because an empty one would read back as an existing schedule. Removing a
  // file that is already absent sets no error, so only a real failure is fatal.
  if (schedule.empty()) {
    std::error_code error;
    std::filesystem::remove(host_path, error);
    if (error) fatal_os("remove", host_path, error.value());
    return;
  }
  write_file_atomically(host_path, format_schedule(schedule));
}

void write_schedule_file(Files& files, const std::string& name, const Schedule& schedule) {
  // Keeps the same rule as the path version: no games, no file.
  if (schedule.empty()) {
    files.remove_durably(name);
  } else {
    files.replace_file(name, format_schedule(schedule));
  }
}

}  // namespace league
