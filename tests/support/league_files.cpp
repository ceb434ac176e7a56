/*
 * Damages, saves, compares and restores a league directory's files, and reads its log in a form
 * that two runs can be compared by. A test takes a snapshot, patches or interrupts something, then
 * sets the maps from two snapshots against each other or writes one back. The log functions blank
 * out what differs between honest runs, the time and the split of import counts, so that plain
 * string comparison works on the rest. No state is kept between calls; everything passes through
 * the directory and the returned values.
 */
#include "tests/support/league_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>

#include "data/leaguelog.h"
#include "data/records.h"
#include "data/text.h"
#include "tools/leaguecheck.h"

namespace league {

namespace fs = std::filesystem;

void patch_file(const std::string& path, long pos, const std::string& bytes) {
  // Opening for both reading and writing keeps the existing bytes and fails on a missing file;
  // opening for output alone would empty it.
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  if (!file) throw std::runtime_error("cannot open " + path);
  file.seekp(pos);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot patch " + path);
}

void append_file(const std::string& path, const std::string& bytes) {
  // Append mode creates a missing file, where patch_file throws.
  std::ofstream file(path, std::ios::app | std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot append to " + path);
}

// Records, fields and columns count from 1, file positions from 0. The offset table holds four
// characters per field, so field 3 is read at index 8. With L = 100, record 3 and column 6, the
// patch lands at 2 * 100 + 6 - 1 = 205.
void patch_field(const std::string& path, long L, const std::string& spec, long n, int k, const std::string& value) {
  const std::string offsets = offset_table(spec, 2);
  const long column = std::stol(offsets.substr(static_cast<std::size_t>(4 * (k - 1)), 4));
  patch_file(path, (n - 1) * L + column - 1, LJUST(value, field_width(spec, 2, k)));
}

std::map<std::string, std::string> snapshot(const std::string& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    if (!entry.is_regular_file() || entry.path().filename() == "LEAGUE.LCK" || entry.file_size() == 0) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().lexically_relative(directory).generic_string()] =
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  return files;
}

std::string differing_files(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
  std::string names;
  for (const auto& [name, bytes] : a) {
    const auto other = b.find(name);
    if (other == b.end()) {
      names += name + "(only in the first) ";
    } else if (other->second != bytes) {
      // Giving both ends stops the search at the shorter file, so "ABC" against "ABCDE" reports
      // byte 3, the length of the shorter one. The offset counts from 0.
      const auto at = std::mismatch(bytes.begin(), bytes.end(), other->second.begin(), other->second.end());
      names += name + "(from byte " + std::to_string(at.first - bytes.begin()) + ") ";
    }
  }
  // The first loop walks the names of a and cannot see a file that exists in b alone.
  for (const auto& [name, bytes] : b) {
    if (a.count(name) == 0) names += name + "(only in the second) ";
  }
  return names;
}

std::vector<std::string> finding_lines(const std::string& directory) {
  return finding_lines(directory, rule_families());
}

std::vector<std::string> finding_lines(const std::string& directory, std::span<const RuleFamily> families) {
  const LeagueCheck check = check_league(directory, families);
  std::vector<std::string> lines;
  // The unreadable reason comes first and does not replace the findings; whatever the check
  // collected still follows it.
  if (!check.readable()) lines.push_back("UNREADABLE: " + check.unreadable);
  for (const Finding& finding : check.findings) lines.push_back(format_finding(finding));
  return lines;
}

// Folders at the top level go with all their contents, so the lock is spared just in the directory
// itself. Empty files, which snapshot leaves out, are gone after a restore.
void restore_snapshot(const std::string& directory, const std::map<std::string, std::string>& files) {
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (entry.path().filename() != "LEAGUE.LCK") fs::remove_all(entry.path());
  }
  for (const auto& [name, bytes] : files) {
    const fs::path path = fs::path(directory) / name;
    // The removal above took the season folders too, and opening an output file does not create
    // its folder.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
}

std::vector<std::string> unexplained_findings(const std::vector<std::string>& findings,
                                              const std::vector<std::string>& allowed) {
  std::vector<std::string> left;
  for (const std::string& finding : findings) {
    // The pattern has to match the whole finding, not a part of it, so a pattern for a line's
    // beginning needs a trailing ".*". An empty allowed list leaves all findings in.
    if (std::none_of(allowed.begin(), allowed.end(),
                     [&](const std::string& pattern) { return std::regex_match(finding, std::regex(pattern)); }))
      left.push_back(finding);
  }
  return left;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text.empty() ? "(none)\n" : text;
}

// The map is taken by value, so the caller's snapshot keeps its log.
std::map<std::string, std::string> without_log(std::map<std::string, std::string> files) {
  files.erase(leaguelog::FILENAME);
  return files;
}

namespace {

// "... 7 plays written, 1 imported before, ..." as "... 8 plays written or imported before, ...".
void sum_run_counts(LogEntry& entry) {
  if (entry.kind != logkind::IMPORTRUN) return;
  static const std::regex counts("([0-9]+) plays written, ([0-9]+) imported before");
  std::smatch found;
  // A summary without both counts in this wording stays as it is.
  if (!std::regex_search(entry.detail, found, counts)) return;
  const long sum = std::stol(found[1].str()) + std::stol(found[2].str());
  // The match points into entry.detail, so the new text is built in full before the assignment
  // replaces the old.
  entry.detail =
      found.prefix().str() + std::to_string(sum) + " plays written or imported before" + found.suffix().str();
}

}  // namespace

std::vector<std::string> log_lines(const std::string& directory) {
  const LogRead read = read_league_log(directory + "/" + leaguelog::FILENAME);
  std::map<long, std::string> by_number;
  for (LogEntry entry : read.entries) {
    const long number = entry.line;
    entry.when = "0000-00-00 00:00:00";
    sum_run_counts(entry);
    by_number[number] = format_log_line(entry);
  }
  for (const LogProblem& problem : read.malformed) by_number[problem.line] = "MALFORMED";
  std::vector<std::string> lines;
  for (auto& [number, line] : by_number) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> whole_log_lines(const std::string& directory) {
  const std::vector<std::string> lines = log_lines(directory);
  std::vector<std::string> whole;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A line cut short reads as malformed, or (cut inside its detail) as the
    // beginning of the line written again after it.
    const bool cut_short = lines[i] == "MALFORMED" || (i + 1 < lines.size() && lines[i + 1].size() > lines[i].size() &&
                                                       lines[i + 1].starts_with(lines[i]));
    // The successor must be strictly longer, so two identical lines in a row are both kept, while
    // "AB" before "ABC" is dropped. The last line has no successor and is dropped just when
    // malformed.
    if (!cut_short) whole.push_back(lines[i]);
  }
  return whole;
}

std::vector<std::string> logged_kinds(const std::string& directory) {
  std::vector<std::string> kinds;
  // The loop binds to a member of the returned temporary, which keeps the whole result alive until
  // the loop ends.
  for (const LogEntry& entry : read_league_log(directory + "/" + leaguelog::FILENAME).entries) {
    kinds.push_back(entry.kind);
  }
  return kinds;
}

std::string interrupted_log_fault(const std::vector<std::string>& interrupted, const std::vector<std::string>& clean) {
  std::size_t whole = interrupted.size();
  if (whole > 0 && interrupted.back() == "MALFORMED") --whole;  // the line under way, cut short
  // This check also keeps clean[i] below in range. Fewer lines than the clean run are accepted,
  // since an interrupted run may stop early.
  if (whole > clean.size()) return "more lines than the uninterrupted run logs";
  for (std::size_t i = 0; i < whole; ++i) {
    if (interrupted[i] != clean[i])
      return "line " + std::to_string(i + 1) + " is [" + interrupted[i] + "], not [" + clean[i] + "]";
  }
  return "";
}

}  // namespace league
