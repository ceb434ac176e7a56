/*
 * Turns the correction journal into text and back, one line for each week and franchise, and reads
 * or replaces the file that holds it. Parsing keeps the good lines and lists the bad ones with
 * their number and reason, so one damaged line does not cost the rest. A file that is refused as a
 * whole is reported apart from malformed lines.
 */
#include "data/correction.h"

#include <optional>

#include "data/fatal.h"
#include "data/filecheck.h"
#include "data/league.h"
#include "data/records.h"
#include "data/text.h"

namespace league {

namespace {

constexpr std::size_t kLongestLine = 200;  // a week, points and a 20-character name fit many times over

// "3 21 BLUE DEVILS": the week, the points and the name, or the reason it is not.
std::string read_line(std::string_view line, CorrectionJournal& journal) {
  if (line.size() > kLongestLine) return "the line is longer than " + std::to_string(kLongestLine) + " characters";
  for (const char c : line) {
    // Without the cast, bytes from 128 up would be negative where char is signed, and accented
    // names would be refused as control characters.
    if (static_cast<unsigned char>(c) < 32 || c == 127) return "the line holds a control character";
  }
  // Only the first two blanks separate fields, so the name keeps its own: "3 21 BLUE DEVILS" gives
  // week 3, 21 points and BLUE DEVILS.
  const std::size_t first_blank = line.find(' ');
  const std::size_t second_blank =
      first_blank == std::string_view::npos ? first_blank : line.find(' ', first_blank + 1);
  if (second_blank == std::string_view::npos) return "expected \"WEEK POINTS FRANCHISE\"";
  const auto week = checked_whole_number(line.substr(0, first_blank), 1, kWeeks, NumberText::only);
  if (!week) return "no week 1 to " + std::to_string(kWeeks) + " before the first blank";
  const auto points = checked_whole_number(line.substr(first_blank + 1, second_blank - first_blank - 1), -99999, 99999,
                                           NumberText::only);
  if (!points) return "no points between the first and the second blank";
  const std::string name(line.substr(second_blank + 1));
  if (TRIM(name).empty() || name.front() == ' ') return "no franchise name after the points";
  // The first entry of a franchise in a week stands; a second is reported and does not overwrite
  // it.
  if (journal[*week].count(name) != 0)
    return "franchise " + name + " is listed twice for week " + std::to_string(*week);
  journal[*week][name] = *points;
  return "";
}

}  // namespace

// Both maps are sorted, so the lines run by week, then by name, and equal journals give equal
// bytes.
std::string format_correction_journal(const CorrectionJournal& journal) {
  std::string text;
  for (const auto& [week, points] : journal) {
    for (const auto& [name, value] : points)
      text += std::to_string(week) + " " + std::to_string(value) + " " + name + "\r\n";
  }
  return text;
}

JournalRead parse_correction_journal(std::string_view bytes) {
  JournalRead read;
  long number = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    ++number;
    const std::size_t end = bytes.find('\n', at);
    // A cut line may still look whole: "3 21 BLUE DEV" would pass as another franchise. Hence
    // nothing without its line feed is taken.
    if (end == std::string_view::npos) {
      read.malformed.push_back({number, "the last line has no line end (it was cut short)"});
      break;
    }
    std::string_view line = bytes.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (const std::string why = read_line(line, read.weeks); !why.empty()) read.malformed.push_back({number, why});
  }
  return read;
}

JournalRead read_correction_journal(const std::string& host_path) {
  try {
    const std::optional<std::string> bytes = read_whole_file(host_path, kMostCorrectionJournalBytes);
    return bytes ? parse_correction_journal(*bytes) : JournalRead{};
  } catch (const FatalError& refused) {
    // The refusal becomes a result, so the caller decides what to do about a journal it cannot
    // read. The weeks stay empty, and only the text in unreadable tells this from an absent file.
    JournalRead read;
    read.unreadable = refused.message;
    return read;
  }
}

void write_correction_journal(Files& files, const std::string& name, const CorrectionJournal& journal) {
  if (journal.empty()) {
    files.remove_durably(name);
  } else {
    files.replace_file(name, format_correction_journal(journal));
  }
}

}  // namespace league
