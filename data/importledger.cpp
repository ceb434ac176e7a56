/*
 * Turns entries of the import ledger into text lines and back, and keeps them in a file open under
 * kLedgerFileNo. Reading fetches the whole file and sorts its lines into entries and malformed
 * ones with their line numbers, so one bad line does not hide the rest. Appending first looks at
 * the end of the file to find where the new line belongs. Both open the ledger when its number is
 * free; while it is open, the name passed in has no effect.
 */
#include "data/importledger.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <sstream>

#include "data/records.h"
#include "data/text.h"

namespace league {

namespace {

// A ledger line is far shorter: the end of the file holds the last line end.
constexpr long kTailBytes = 512;

// At most nine digits, so an accepted text is below 1000000000 and fits an int. The empty text,
// signs and decimal points fail.
bool all_digits(std::string_view text) {
  return !text.empty() && text.size() <= 9 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void open_ledger(Files& files, const std::string& name) {
  if (!files.is_open(kLedgerFileNo)) files.open(name, kLedgerFileNo);
}

}  // namespace

std::string ledger_file_name(const std::string& datapath, int week) {
  return datapath + importledger::PREFIX + std::to_string(week);
}

// All four items are needed: one play-by-play row can give several plays that differ only in type
// or part.
std::string LedgerLine::key() const {
  return game_id + " " + play_id + " " + std::to_string(playtype) + " " + slot;
}

std::string format_ledger_line(const LedgerLine& line) {
  return line.key() + " " + std::to_string(line.record);
}

std::optional<LedgerLine> parse_ledger_line(std::string_view text, std::string* why) {
  const auto fail = [why](std::string reason) -> std::optional<LedgerLine> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // Splitting at white space means no item can be empty or hold a blank: either would change the
  // count of five.
  std::vector<std::string> items;
  std::istringstream words{std::string(text)};
  for (std::string word; words >> word;) items.push_back(word);
  if (items.size() != 5) return fail(std::to_string(items.size()) + " items where a line has 5");
  if (!all_digits(items[1])) return fail("play id \"" + items[1] + "\" is not a number");
  const std::optional<int> type = checked_whole_number(items[2], 1, 14, NumberText::only);
  if (!all_digits(items[2]) || !type) return fail("play type \"" + items[2] + "\" is not 1 to 14");
  const auto& slots = importledger::SLOTS;
  if (std::find(slots.begin(), slots.end(), items[3]) == slots.end()) return fail("unknown part \"" + items[3] + "\"");
  const std::optional<int> record =
      checked_whole_number(items[4], 1, std::numeric_limits<int>::max(), NumberText::only);
  if (!all_digits(items[4]) || !record) return fail("record \"" + items[4] + "\" is not a number");
  return LedgerLine{items[0], items[1], *type, items[3], *record};
}

LedgerRead parse_ledger(std::string_view bytes) {
  LedgerRead read;
  long number = 0;
  std::size_t start = 0;
  while (start < bytes.size()) {
    ++number;
    const std::size_t end = bytes.find('\n', start);
    // Such a line is refused even when it looks complete, because its record number may have lost
    // digits: 12 could be the start of 123.
    if (end == std::string_view::npos) {
      read.malformed.push_back({number, "the line has no line end (cut short)"});
      break;
    }
    std::string_view text = bytes.substr(start, end - start);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    std::string why;
    if (const std::optional<LedgerLine> line = parse_ledger_line(text, &why))
      read.lines.push_back(*line);
    else
      read.malformed.push_back({number, why});
    start = end + 1;
  }
  return read;
}

LedgerRead read_ledger(Files& files, const std::string& name) {
  open_ledger(files, name);
  return parse_ledger(files.read_at(kLedgerFileNo, 0, files.length(kLedgerFileNo)));
}

void append_ledger_line(Files& files, const std::string& name, const LedgerLine& line) {
  open_ledger(files, name);
  // A line a crash cut short names no play (it is malformed); the new line takes
  // its place.
  const long end = files.length(kLedgerFileNo);
  const long tail_start = std::max(0L, end - kTailBytes);
  const std::string tail = files.read_at(kLedgerFileNo, tail_start, end - tail_start);
  const std::size_t last_lf = tail.rfind('\n');
  long at = end;
  // With 1000 bytes the tail starts at 488; a last LF at 471 in it puts the new line at 960.
  // Without an LF the line goes to 0 if the tail is the whole file, otherwise to the end.
  if (!tail.empty() && tail.back() != '\n')
    at = last_lf == std::string::npos ? (tail_start == 0 ? 0 : end) : tail_start + static_cast<long>(last_lf) + 1;
  files.write_at(kLedgerFileNo, at, format_ledger_line(line) + "\n");
}

}  // namespace league
