/*
 * Writes, reads and searches the league log, a text file with one change a line in fixed columns
 * and a free detail text at the end. append_log formats an entry with format_log_line and adds it
 * at the end of the file. On the reading side parse_into checks and splits a line, and LineScanner
 * passes the result to a callback for entries or one for problems. scan_league_log feeds it from a
 * text in memory, scan_league_log_file from the file in blocks, and current_history uses
 * parse_into to find where the latest history begins.
 */
#include "data/leaguelog.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "data/fatal.h"
#include "data/filecheck.h"
#include "data/records.h"
#include "data/text.h"

namespace league {

namespace {

using namespace leaguelog;

// A column of the layout: where it starts (1-based) and how wide it is.
struct Column {
  // Counted from 1 as in the messages, so put and take subtract 1 for the string index.
  int start;
  int width;
};
constexpr Column kWhen{1, WHEN_WIDTH};
constexpr Column kWeek{21, WEEK_WIDTH};
constexpr Column kProgram{24, PROGRAM_WIDTH};
constexpr Column kKind{33, KIND_WIDTH};
constexpr Column kName{44, NAME_WIDTH};
constexpr Column kPosition{65, POSITION_WIDTH};
constexpr Column kClub{68, CLUB_WIDTH};
constexpr Column kFranchise{79, FRANCHISE_WIDTH};
constexpr Column kFranchise2{100, FRANCHISE_WIDTH};
// The blank columns between the fields, each just before the next field's start: 20 before the
// week at 21, 23 before the program at 24. Moving a field means changing its start, its separator
// and the column numbers in parse_into's messages together.
constexpr std::array<int, 9> kSeparators{20, 23, 32, 43, 64, 67, 78, 99, 120};
constexpr std::size_t kFixedWidth = DETAIL_COLUMN - 1;

// A tab counts as a control character here, since it would upset the fixed columns.
bool is_control(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

// Each control character becomes one blank, so the length stays the same. A line feed inside a
// name or detail would otherwise split the entry into two lines, and parse_into refuses lines that
// hold control characters.
std::string without_controls(std::string_view text) {
  std::string clean(text);
  std::replace_if(clean.begin(), clean.end(), is_control, ' ');
  return clean;
}

// Overwrites the column in place. The columns after it keep their positions only while LJUST
// yields a text of exactly this width.
void put(std::string& line, Column column, std::string_view value) {
  line.replace(static_cast<std::size_t>(column.start - 1), static_cast<std::size_t>(column.width),
               LJUST(without_controls(value), column.width));
}

// The result is a view into the line, which must reach the column's start; parse_into tests the
// length before it calls this.
std::string_view take(std::string_view line, Column column) {
  return line.substr(static_cast<std::size_t>(column.start - 1), static_cast<std::size_t>(column.width));
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// "YYYY-MM-DD HH:MM:SS": digits where the pattern has '9'.
bool is_date_time(std::string_view text) {
  constexpr std::string_view pattern = "9999-99-99 99:99:99";
  if (text.size() != pattern.size()) return false;
  // Only the shape is compared, not the calendar: a month of 13 has the right shape.
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '9' ? !is_digit(text[i]) : text[i] != pattern[i]) return false;
  }
  return true;
}

// The week column: blank, or a number right-justified in it.
std::optional<int> week_value(std::string_view text) {
  const std::string value = trimmed(text, " ");
  if (value.empty()) return 0;
  // A blank at the end means the number is not right-justified: " 7" gives 7, "7 " gives nothing,
  // and an all-blank column has already given 0.
  if (text.back() == ' ' || !std::all_of(value.begin(), value.end(), is_digit)) return std::nullopt;
  return checked_whole_number(value, 0, kInt16Max, NumberText::only);
}

}  // namespace

std::string log_position(std::string_view pos_field) {
  // Drops the first character of the field and trims the rest. The test for empty is needed
  // because substr(1) throws on an empty text.
  return pos_field.empty() ? std::string() : TRIM(pos_field.substr(1));
}

std::string log_time_now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::array<char, 32> text{};
  // Local time in the 19-character form that is_date_time expects; the buffer of 32 leaves room
  // for the closing null.
  std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &local);
  return text.data();
}

// The line comes without a line end, which append_log adds. The detail is last and has no fixed
// width, so it may be of any length.
std::string format_log_line(const LogEntry& entry) {
  std::string line(kFixedWidth, ' ');
  put(line, kWhen, entry.when);
  // Week 0 is written as blanks, which week_value reads back as 0.
  put(line, kWeek, entry.week > 0 ? RJUST(std::to_string(entry.week), WEEK_WIDTH) : "");
  put(line, kProgram, entry.program);
  put(line, kKind, entry.kind);
  put(line, kName, entry.player);
  put(line, kPosition, entry.position);
  put(line, kClub, entry.club);
  put(line, kFranchise, entry.franchise);
  put(line, kFranchise2, entry.franchise2);
  return line + without_controls(entry.detail);
}

namespace {

// A column's text into `out` (its room reused), trailing blanks removed and,
// with `leading`, leading ones too.
void assign_trimmed(std::string& out, std::string_view text, bool leading) {
  if (leading) {
    const auto first = text.find_first_not_of(' ');
    text = first == std::string_view::npos ? std::string_view() : text.substr(first);
  }
  const auto last = text.find_last_not_of(' ');
  // With only blanks, last is npos and the text becomes empty. Blanks between words stay.
  out.assign(last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1));
}

enum class Parsed { entry, malformed, not_wanted };

// The line's entry into `entry`, whose texts keep their room from line to line.
// A line whose week and kind `wanted` refuses is not read further.
Parsed parse_into(std::string_view line, LogEntry& entry, std::string* why, const LogFilter& wanted) {
  // The reason is stored only when the caller asked for one. A refused line may leave the entry
  // partly filled, so its content counts only after Parsed::entry.
  const auto rejected = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return Parsed::malformed;
  };
  // Must come first, because the column reads below index up to kFixedWidth without a further
  // test.
  if (line.size() < kFixedWidth) {
    return rejected("the line has " + std::to_string(line.size()) + " characters, fewer than the " +
                    std::to_string(kFixedWidth) + " of its columns");
  }
  if (wanted) {
    // The two columns that decide first: a long log is mostly lines a reader passes over.
    const auto week = week_value(take(line, kWeek));
    assign_trimmed(entry.kind, take(line, kKind), true);
    // A week that cannot be read does not go to the filter; the line runs on into the checks below
    // and is reported as malformed. A line the filter refuses is passed over even if its other
    // columns are bad.
    if (week && !wanted(*week, entry.kind)) return Parsed::not_wanted;
  }
  if (std::any_of(line.begin(), line.end(), is_control)) return rejected("the line holds a control character");
  for (const int column : kSeparators) {
    if (line[static_cast<std::size_t>(column - 1)] != ' ')
      return rejected("column " + std::to_string(column) + " is not blank");
  }
  entry.when.assign(take(line, kWhen));
  if (!is_date_time(entry.when)) return rejected("no date and time \"YYYY-MM-DD HH:MM:SS\" in columns 1-19");
  // Read again here because the filter step is skipped when there is no filter.
  const auto week = week_value(take(line, kWeek));
  if (!week) return rejected("no week number in columns 21-22");
  entry.week = *week;
  assign_trimmed(entry.program, take(line, kProgram), true);
  assign_trimmed(entry.kind, take(line, kKind), true);
  if (entry.program.empty()) return rejected("no program in columns 24-31");
  if (entry.kind.empty()) return rejected("no kind of change in columns 33-42");
  // From here on leading blanks are kept: put writes texts from the column's left edge, so a blank
  // there belongs to the text.
  assign_trimmed(entry.player, take(line, kName), false);
  assign_trimmed(entry.position, take(line, kPosition), false);
  assign_trimmed(entry.club, take(line, kClub), false);
  assign_trimmed(entry.franchise, take(line, kFranchise), false);
  assign_trimmed(entry.franchise2, take(line, kFranchise2), false);
  assign_trimmed(entry.detail, line.substr(kFixedWidth), false);
  // The text alone does not tell its line number; LineScanner fills it in afterwards.
  entry.line = 0;
  return Parsed::entry;
}

}  // namespace

std::optional<LogEntry> parse_log_line(std::string_view line, std::string* why) {
  LogEntry entry;
  // An empty filter means that not_wanted cannot come back, so no entry here means a malformed
  // line.
  if (parse_into(line, entry, why, {}) != Parsed::entry) return std::nullopt;
  return entry;
}

namespace {

// Hands each line of the log, by number, to the readers' callbacks.
class LineScanner {
 public:
  // The callbacks and the filter are held by reference and must outlive the scanner.
  LineScanner(const std::function<void(const LogEntry&)>& take_entry,
              const std::function<void(const LogProblem&)>& skip, const LogFilter& wanted)
      : take_entry_(take_entry), skip_(skip), wanted_(wanted) {}

  // A line without its LF.
  void line(std::string_view line, long number) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const Parsed parsed = parse_into(line, entry_, &why_, wanted_);
    if (parsed == Parsed::entry) {
      entry_.line = number;
      // The same entry object is filled again for the next line, so a callback must copy what it
      // wants to keep.
      take_entry_(entry_);
    } else if (parsed == Parsed::malformed) {
      problem(number, why_);
    }
  }
  void problem(long number, const std::string& why) const {
    // An empty callback means that the caller does not want to hear of problems.
    if (skip_) skip_({number, why});
  }
  void cut_short(long number) const { problem(number, "the last line has no line end (it was cut short)"); }

 private:
  const std::function<void(const LogEntry&)>& take_entry_;
  const std::function<void(const LogProblem&)>& skip_;
  const LogFilter& wanted_;
  LogEntry entry_;
  std::string why_;
};

}  // namespace

void scan_league_log(std::string_view bytes, const std::function<void(const LogEntry&)>& take_entry,
                     const std::function<void(const LogProblem&)>& skip, const LogFilter& wanted, long first_line) {
  LineScanner scanner(take_entry, skip, wanted);
  // The loop counts up before use, so the first line gets first_line itself. A caller can thus
  // scan the part from current_history and still report line numbers of the whole file.
  long number = first_line - 1;
  std::size_t at = 0;
  while (at < bytes.size()) {
    ++number;
    const std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) {
      // A last line without LF is reported and not parsed, even if its columns look complete,
      // since its detail may be cut.
      scanner.cut_short(number);
      break;
    }
    scanner.line(bytes.substr(at, end - at), number);
    at = end + 1;
  }
}

LogRead parse_league_log(std::string_view bytes) {
  LogRead read;
  // Each entry needs a line ending in LF, so the count of LFs is enough room for them.
  read.entries.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')));
  scan_league_log(
      bytes, [&](const LogEntry& entry) { read.entries.push_back(entry); },
      [&](const LogProblem& problem) { read.malformed.push_back(problem); });
  return read;
}

LogRead read_league_log(const std::string& host_path) {
  try {
    const std::optional<std::string> bytes = read_whole_file(host_path, kMostLogBytes);
    return bytes ? parse_league_log(*bytes) : LogRead{};
  } catch (const FatalError& refused) {
    // A refusal that would end the program becomes a text in the result, so the caller can go on
    // without the log.
    LogRead read;
    read.unreadable = refused.message;
    return read;
  }
}

namespace {

// Splits blocks of the file into lines; a line longer than kLongestLogLine is
// reported and its bytes dropped as they come.
class BlockLines {
 public:
  explicit BlockLines(LineScanner& scanner) : scanner_(scanner) {}

  // A line may span several blocks: its pieces gather in pending_ until a block brings the LF.
  void take(std::string_view block) {
    while (!block.empty()) {
      const std::size_t end = block.find('\n');
      const std::string_view part = block.substr(0, end);
      // Tested before appending, so pending_ stays within kLongestLogLine. Once a line is too
      // long, its further pieces are dropped up to its LF, and finish_line reports it under its
      // own number. A CR before the LF counts towards the length.
      if (!too_long_ && pending_.size() + part.size() > kLongestLogLine) {
        too_long_ = true;
        pending_.clear();
      }
      if (!too_long_) pending_.append(part);
      if (end == std::string_view::npos) return;
      finish_line();
      block.remove_prefix(end + 1);
    }
  }

  void end_of_file() {
    // too_long_ is tested as well, because an overlong line has left pending_ empty.
    if (!pending_.empty() || too_long_) scanner_.cut_short(number_ + 1);
  }

 private:
  void finish_line() {
    ++number_;
    if (too_long_) {
      scanner_.problem(number_, "the line is longer than " + std::to_string(kLongestLogLine) + " characters");
    } else {
      scanner_.line(pending_, number_);
    }
    pending_.clear();
    too_long_ = false;
  }

  LineScanner& scanner_;
  std::string pending_;
  bool too_long_ = false;
  long number_ = 0;
};

}  // namespace

bool scan_league_log_file(const std::string& host_path, const std::function<void(const LogEntry&)>& take_entry,
                          const std::function<void(const LogProblem&)>& skip, std::string& unreadable,
                          const LogFilter& wanted) {
  // No bound on the size: the file is read line by line, however long the log grew.
  int fd = -1;
  try {
    fd = open_checked(host_path, O_RDONLY, host_path);
  } catch (const FatalError& refused) {
    unreadable = refused.message;
    return false;
  }
  if (fd < 0) {
    // A log that does not exist counts as an empty one: true, with no callback made.
    if (errno == ENOENT || errno == ENOTDIR) return true;
    unreadable = host_path + " cannot be read: " + std::strerror(errno);
    return false;
  }
  LineScanner scanner(take_entry, skip, wanted);
  BlockLines lines(scanner);
  std::vector<char> block(64 * 1024);
  for (;;) {
    const ssize_t got = ::read(fd, block.data(), block.size());
    // A signal that interrupts the read before any byte arrives is no failure; the read is
    // repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // The message is made before close, which may change errno. Lines from earlier blocks have
      // already gone to the callbacks by then.
      unreadable = host_path + " cannot be read: " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    lines.take(std::string_view(block.data(), static_cast<std::size_t>(got)));
  }
  ::close(fd);
  lines.end_of_file();
  return true;
}

bool begins_history(std::string_view kind) {
  return kind == logkind::SETUP || kind == logkind::NEWSEASON;
}

LogPart current_history(std::string_view bytes) {
  LogPart part{bytes, 1};
  std::size_t at = 0;
  long number = 0;
  std::string why;
  LogEntry entry;
  const LogFilter history_begins = [](int, std::string_view kind) { return begins_history(kind); };
  while (at < bytes.size()) {
    ++number;
    const std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) break;
    std::string_view line = bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (parse_into(line, entry, &why, history_begins) == Parsed::entry) part = {bytes.substr(at), number};
    at = end + 1;
  }
  return part;
}

void append_log(Files& files, const std::string& datapath, LogEntry entry) {
  // The log is opened at the first entry and stays open for later ones. The path is joined without
  // a separator, so datapath must bring its own.
  if (!files.is_open(kLogFileNo)) files.open(datapath + FILENAME, kLogFileNo);
  if (entry.when.empty()) entry.when = log_time_now();
  const long end = files.length(kLogFileNo);
  // A line a crash cut short gets its own line end, so it stays one malformed line.
  const bool torn = end > 0 && files.read_at(kLogFileNo, end - 1, 1) != "\n";
  files.write_at(kLogFileNo, end, (torn ? "\r\n" : "") + format_log_line(entry) + "\r\n");
}

}  // namespace league
