/*
 * Finds the week that an update run closed, and asks about faulty line-ups before such a run.
 * mark_update_start puts the log's size into the hand-over block; after the run
 * week_closed_by_update takes it out again, reads what the log gained behind that point and
 * returns the week of the last fitting line. lineups_accepted is independent of this: it formats
 * the findings for each franchise and repeats the box until Enter or Esc is pressed.
 */
#include "kickoff/weekly_update.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

#include "data/filecheck.h"
#include "data/leaguelog.h"
#include "data/text.h"
#include "kickoff/week_results.h"
#include "toolkit/windows.h"

namespace league {
namespace {

// The log's size; 0 when there is none (or no place for it).
std::uintmax_t log_size(const std::string& log_path) {
  if (log_path.empty()) return 0;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(log_path, error);
  return error ? 0 : size;
}

// The last kMostRunLogBytes of the log from byte `from` on, from a line's start.
std::string log_tail(const std::string& log_path, std::uintmax_t from) {
  if (log_path.empty()) return "";
  const int fd = open_checked(log_path, O_RDONLY, log_path);
  if (fd < 0) return "";
  struct stat status {};
  std::string bytes;
  if (::fstat(fd, &status) == 0 && static_cast<std::uintmax_t>(status.st_size) >= from) {
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    // Reads from the mark, or from the last mebibyte if more was added. With a mark at 1 MiB and a
    // log of 3 MiB it starts at 2 MiB, which may lie inside a line, so the text up to the first
    // line feed is dropped below.
    const std::uintmax_t start = std::max(from, size > kMostRunLogBytes ? size - kMostRunLogBytes : 0);
    bytes.resize(static_cast<std::size_t>(size - start));
    const ssize_t got = ::pread(fd, bytes.data(), bytes.size(), static_cast<off_t>(start));
    // A failed read leaves an empty text, a short one just the bytes that arrived.
    bytes.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    if (start > from) bytes.erase(0, std::min(bytes.size(), bytes.find('\n') + 1));
  }
  ::close(fd);
  return bytes;
}

constexpr WindowId kBoxWindow{2};

}  // namespace

void mark_update_start(HandOver& block, const std::string& log_path) {
  block.set_extra(kUpdateLogStart, std::to_string(log_size(log_path)));
}

void clear_update_start(HandOver& block) {
  // Leaves the block untouched when no mark is set.
  if (!block.extra(kUpdateLogStart).empty()) block.set_extra(kUpdateLogStart, "");
}

int week_closed_in(std::string_view appended_lines) {
  int week = 0;
  // Each fitting entry overwrites the week, so the last one counts.
  scan_league_log(
      appended_lines, [&week](const LogEntry& entry) { week = entry.week; }, {},
      [](int, std::string_view kind) { return kind == logkind::WEEKLY || kind == logkind::CORRECTION; });
  return week;
}

int week_closed_by_update(HandOver& block, const std::string& log_path, bool& cleared) {
  const std::string start = block.extra(kUpdateLogStart);
  cleared = !start.empty();
  if (!cleared) return 0;
  // The mark is removed before it is examined, so it serves one hand-back at most, even when the
  // caller or the number then turns out not to fit.
  block.set_extra(kUpdateLogStart, "");
  const std::optional<int> from = checked_whole_number(start, 0, std::numeric_limits<int>::max(), NumberText::only);
  if (block.CALLER != "UPDATE" || !from) return 0;
  return week_closed_in(log_tail(log_path, static_cast<std::uintmax_t>(*from)));
}

namespace {

// A finding in the box's lines, indented under its franchise: a long list
// ("EMPTY STARTING SLOTS: QB 1, RB 2, ...") goes on in further lines, broken
// between its items, never inside one.
std::vector<std::string> listed_in_lines(const std::string& said) {
  std::vector<std::string> lines;
  // Cuts a single piece that is wider than a whole line; other lines are broken before they reach
  // the limit.
  const auto finish = [&lines](std::string line) {
    if (line.size() > kResultsWidth) line.resize(kResultsWidth);
    lines.push_back(std::move(line));
  };
  std::string line = "  ";
  std::size_t indent = line.size();
  for (std::size_t at = 0;;) {
    // Without a further separator find() gives npos, which min() turns into the end of the text.
    // "SLOTS: QB 1, RB 2" splits into "SLOTS: QB 1," and "RB 2", joined again by one blank. Later
    // lines are indented by 4 instead of 2.
    const std::size_t end = std::min(said.find(", ", at), said.size());
    const bool last = end == said.size();
    const std::string piece = said.substr(at, end - at) + (last ? "" : ",");
    if (line.size() > indent && line.size() + 1 + piece.size() > kResultsWidth) {
      finish(std::move(line));
      line = "    ";
      indent = line.size();
    }
    if (line.size() > indent) line += ' ';
    line += piece;
    if (last) break;
    at = end + 2;
  }
  finish(std::move(line));
  return lines;
}

}  // namespace

std::vector<std::string> lineup_box_lines(const League& league, const std::vector<FranchiseLineup>& lineups) {
  std::vector<std::string> lines;
  for (const FranchiseLineup& lineup : lineups) {
    if (!lines.empty()) lines.emplace_back();
    lines.push_back(lineup.name);
    for (const std::string& said : lineup_lines(league, lineup)) {
      for (std::string& line : listed_in_lines(said)) lines.push_back(std::move(line));
    }
  }
  return lines;
}

bool lineups_accepted(Screen& screen, const League& league, const std::vector<FranchiseLineup>& lineups, int week) {
  if (lineups.empty()) return true;
  const std::vector<std::string> lines = lineup_box_lines(league, lineups);
  // Other closing keys bring the box back at its first page, as the question needs an answer.
  for (;;) {
    const int key =
        show_lines_box(screen, "LINE-UP CHECK FOR WEEK " + FSTR(week), lines,
                       "ENTER=GO ON TO THE UPDATE  ESC=BACK TO THE MENU", kBoxWindow, screen.block.NOTICESCHEME);
    if (key == keycode::kEnter) return true;
    if (key == keycode::kEsc) return false;
  }
}

}  // namespace league
