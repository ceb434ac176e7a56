/*
 * Keeps a text ledger of imported plays, one file per week, and compares it with the plays the
 * league log records. An import appends through append_ledger_line, which formats a line and
 * parses it back before writing; read_ledger runs the same parser over the whole file and sorts
 * lines into good and malformed. Ids are percent-encoded so that a blank can separate the items of
 * a line. LedgerIndex answers whether a play part is already in the ledger, while logged_imports
 * and lines_not_logged find ledger lines without a matching log line. Ledger and log are opened on
 * demand under fixed file numbers and stay open.
 */
#include "data/importledger.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>

#include "data/fatal.h"
#include "data/leaguelog.h"
#include "data/platform.h"
#include "data/records.h"
#include "data/text.h"

namespace league {

namespace {

// A ledger line is far shorter: the end of the file holds the last line end.
constexpr long kTailBytes = 512;
// The league log is read in windows of this size; a longer line is no line of it.
constexpr long kLogWindowBytes = 64 * 1024;

constexpr char kHexDigits[] = "0123456789ABCDEF";

// A number field of the ledger: one to nine digits, nothing else.
bool digit_field(std::string_view text) {
  // At most nine digits, so the largest value, 999999999, fits a 32-bit int. Leading zeros pass.
  return !text.empty() && text.size() <= 9 && all_digits(text);
}

// Blanks, control characters, '%' and bytes from 127 up must be encoded. The cast comes first
// because a plain char may be signed, which would make the high bytes negative.
bool written_as_is(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte > ' ' && byte < 127 && c != '%';
}

// Gives -1 for anything else, lower-case hex digits included, since the encoder writes upper case
// only.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A kind's name before its colon: lower-case letters, digits and '-'.
bool is_kind_name(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
}

// Splits at each single blank and keeps empty items, so the caller can detect doubled blanks: "a b
// " gives "a", "b" and "". An empty text gives no items. The items are views into the text and
// must not outlive it.
std::vector<std::string_view> items_of(std::string_view text) {
  std::vector<std::string_view> items;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    items.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  // The loop stops once the last blank is passed, so the empty item behind it has to be added
  // here.
  if (!text.empty() && text.back() == ' ') items.emplace_back();
  return items;
}

// When the file number is already open, the name is not looked at: the ledger that is open stays
// in use. A caller that moves to another week has to close it first.
void open_ledger(Files& files, const std::string& name) {
  if (!files.is_open(kLedgerFileNo)) files.open(name, kLedgerFileNo);
}

}  // namespace

// The data path is put in front as it stands, with no separator added, and the week is written
// without padding.
std::string ledger_file_name(const std::string& datapath, int week) {
  return datapath + importledger::PREFIX + std::to_string(week);
}

// Works byte by byte: "A 1%" becomes "A%201%25". Encoding '%' itself keeps the result unambiguous,
// and no blank is left to split the item.
std::string encode_ledger_id(std::string_view id) {
  std::string item;
  for (const char c : id) {
    if (written_as_is(c)) {
      item += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      item += {'%', kHexDigits[byte >> 4], kHexDigits[byte & 15]};
    }
  }
  return item;
}

// Undoes encode_ledger_id, "A%201" giving "A 1". Gives nothing for an empty item, a blank, or a
// '%' without two upper-case hex digits behind it.
std::optional<std::string> decode_ledger_id(std::string_view item) {
  std::string id;
  for (std::size_t i = 0; i < item.size(); ++i) {
    if (item[i] != '%') {  // earlier imports wrote every byte but the blank as it was
      if (item[i] == ' ') return std::nullopt;
      id += item[i];
      continue;
    }
    // Both digits must lie inside the item, so a closing "%4" fails here instead of reading past
    // the end.
    const int high = i + 2 < item.size() ? hex_value(item[i + 1]) : -1;
    const int low = high >= 0 ? hex_value(item[i + 2]) : -1;
    if (low < 0) return std::nullopt;
    id += static_cast<char>(high * 16 + low);
    // Together with the loop's own step this passes the three characters of the escape.
    i += 2;
  }
  if (id.empty()) return std::nullopt;
  return id;
}

namespace {

// Leaves out play type and record: the same part of the same play stays one identity even when
// those two differ. The ids are taken as given, encoded or raw, and that choice is the caller's.
std::string identity_of(const std::string& kind, std::string_view game_item, std::string_view play_item,
                        std::string_view slot) {
  return (kind.empty() ? "" : kind + ": ") + std::string(game_item) + " " + std::string(play_item) + " " +
         std::string(slot);
}

}  // namespace

// Unlike identity, the key includes the play type. It is also the ledger line up to the record,
// which format_ledger_line adds.
std::string LedgerLine::key() const {
  return (kind.empty() ? "" : kind + ": ") + encode_ledger_id(game_id) + " " + encode_ledger_id(play_id) + " " +
         std::to_string(playtype) + " " + slot;
}

std::string LedgerLine::identity() const {
  return identity_of(kind, encode_ledger_id(game_id), encode_ledger_id(play_id), slot);
}

// Returns the first problem found, or the empty text when both ids are usable. The length limit
// applies to the raw id; encoded, it can take up to three times as many bytes.
std::string ledger_id_problem(const LedgerLine& line) {
  const auto id_problem = [](const char* what, const std::string& id) -> std::string {
    if (id.empty()) return std::string("the row has no ") + what;
    if (id.size() > importledger::MOST_ID_BYTES)
      return std::string("the ") + what + " is longer than " + std::to_string(importledger::MOST_ID_BYTES) + " bytes";
    return "";
  };
  if (std::string why = id_problem("game id", line.game_id); !why.empty()) return why;
  return id_problem("play id", line.play_id);
}

std::string ledger_line_problem(const LedgerLine& line) {
  if (std::string why = ledger_id_problem(line); !why.empty()) return why;
  if (!line.kind.empty() && !is_kind_name(line.kind)) return "the kind \"" + line.kind + "\" is no kind name";
  if (line.playtype < 1 || line.playtype > 14)
    return "the play type " + std::to_string(line.playtype) + " is not 1 to 14";
  const auto& slots = importledger::SLOTS;
  if (std::find(slots.begin(), slots.end(), line.slot) == slots.end()) return "unknown part \"" + line.slot + "\"";
  if (line.record < 1 || line.record > std::numeric_limits<int>::max())
    return "the record " + std::to_string(line.record) + " is out of range";
  return "";
}

std::string format_ledger_line(const LedgerLine& line) {
  return line.key() + " " + std::to_string(line.record);
}

// On failure the result is empty and the reason goes to why, which may be null. The first failing
// check decides the reason.
std::optional<LedgerLine> parse_ledger_line(std::string_view text, std::string* why) {
  const auto fail = [why](std::string reason) -> std::optional<LedgerLine> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  std::vector<std::string_view> items = items_of(text);
  std::string kind;
  // A kind is looked for only when there are six items, so a five-item line whose game id ends in
  // ':' keeps that as its id. The kind is then removed, and the checks below see the same five
  // positions either way.
  if (items.size() == 6 && items[0].size() > 1 && items[0].back() == ':') {
    kind = std::string(items[0].substr(0, items[0].size() - 1));
    if (!is_kind_name(kind)) return fail("\"" + std::string(items[0]) + "\" is no kind of imported play");
    items.erase(items.begin());
  }
  if (items.size() != 5) return fail(std::to_string(items.size()) + " items where a line has 5");
  if (std::any_of(items.begin(), items.end(), [](std::string_view item) { return item.empty(); }))
    return fail("two blanks in a row, or a blank at an end of the line");
  const std::optional<std::string> game = decode_ledger_id(items[0]);
  if (!game) return fail("game id \"" + std::string(items[0]) + "\" is not written as the ledger writes ids");
  const std::optional<std::string> play = decode_ledger_id(items[1]);
  if (!play) return fail("play id \"" + std::string(items[1]) + "\" is not written as the ledger writes ids");
  const std::optional<int> type = checked_whole_number(items[2], 1, 14, NumberText::only);
  if (!digit_field(items[2]) || !type) return fail("play type \"" + std::string(items[2]) + "\" is not 1 to 14");
  const auto& slots = importledger::SLOTS;
  if (std::find(slots.begin(), slots.end(), items[3]) == slots.end())
    return fail("unknown part \"" + std::string(items[3]) + "\"");
  const std::optional<int> record =
      checked_whole_number(items[4], 1, std::numeric_limits<int>::max(), NumberText::only);
  if (!digit_field(items[4]) || !record) return fail("record \"" + std::string(items[4]) + "\" is not a number");
  LedgerLine line{*game, *play, *type, std::string(items[3]), *record, kind};
  // Keeps the ids as spelled in the file. An older line with unencoded high bytes decodes to the
  // same id but is spelled differently, and LedgerIndex stores both spellings.
  line.written_identity = identity_of(kind, items[0], items[1], items[3]);
  return line;
}

// A malformed line is noted with its number, counted from 1, and reading goes on with the next
// one.
LedgerRead parse_ledger(std::string_view bytes) {
  LedgerRead read;
  long number = 0;
  std::size_t start = 0;
  while (start < bytes.size()) {
    ++number;
    const std::size_t end = bytes.find('\n', start);
    // Text without a line end is refused even if it would parse: a record cut from 123 to 12 would
    // still look valid.
    if (end == std::string_view::npos) {
      read.malformed.push_back({number, "the line has no line end (cut short)", true});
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
  const std::string text = format_ledger_line(line);
  // The line has to survive its own parser before the ledger is opened, so a line that would not
  // read back leaves the file untouched.
  const std::optional<LedgerLine> back = parse_ledger_line(text);
  if (!ledger_line_problem(line).empty() || !back || back->key() != line.key() || back->game_id != line.game_id ||
      back->play_id != line.play_id)
    fatal(name + ": the line \"" + text + "\" would not read back as written (" + ledger_line_problem(line) + ")");
  open_ledger(files, name);
  // A line a crash cut short names no play (it is malformed); the new line takes
  // its place.
  const long end = files.length(kLedgerFileNo);
  // Only the tail is read to find the last line end. With 1000 bytes, the tail starts at 488; if
  // its last line end is at index 499, an unfinished line begins at 488 + 499 + 1 = 988 and the
  // new line goes there.
  const long tail_start = std::max(0L, end - kTailBytes);
  const std::string tail = files.read_at(kLedgerFileNo, tail_start, end - tail_start);
  const std::size_t last_lf = tail.rfind('\n');
  long at = end;
  if (!tail.empty() && tail.back() != '\n')
    at = last_lf == std::string::npos ? (tail_start == 0 ? 0 : end) : tail_start + static_cast<long>(last_lf) + 1;
  files.write_at(kLedgerFileNo, at, text + "\n");
}

// ---- The league log's lines of imported plays ----------------------------------------

std::string import_log_detail(const LedgerLine& line, int yards, const std::string& event_kind) {
  // logged_play_of takes this text apart again, relying on the opening "play type ", the comma
  // after the number and the closing ", game G play P". Wording changed here must be changed there
  // too.
  return "play type " + std::to_string(line.playtype) + ", " + std::to_string(yards) + " yards: " + event_kind +
         ", game " + encode_ledger_id(line.game_id) + " play " + encode_ledger_id(line.play_id);
}

namespace {
// Shared by the writer and the reader of the run detail, so the two cannot drift apart.
constexpr std::string_view kRunWeek = "; week ";
}  // namespace

std::string import_run_detail(const PlayImportRun& run) {
  return run.file + std::string(kRunWeek) + std::to_string(run.week) + " of season " + std::to_string(run.season) +
         "; " + std::to_string(run.plays_written) + " plays written, " + std::to_string(run.plays_before) +
         " imported before, " + std::to_string(run.not_placed) + " not placed" +
         (run.yardage ? "; " + std::to_string(run.yardage_written) + " yardage plays written, " +
                            std::to_string(run.yardage_replaced) + " replaced, " + std::to_string(run.yardage_kept) +
                            " changed by hand"
                      : std::string());
}

// Gives back the file name at the front of a run detail, or the empty text when the marker is
// absent. A file named "x; week 3" comes back whole, because the search starts from the end.
std::string import_run_file(std::string_view detail) {
  // The last one: what follows it is the run's own text, and a file's name may hold anything.
  const std::size_t end = detail.rfind(kRunWeek);
  return end == std::string_view::npos ? std::string() : std::string(detail.substr(0, end));
}

// Turns "play type 3, 12 yards: run, game G1 play P7" into "G1 P7 3", the form logged_play_key
// builds for a ledger line. The two must stay identical, or lines_not_logged finds no match.
std::optional<std::string> logged_play_of(std::string_view detail) {
  static constexpr std::string_view kType = "play type ";
  static constexpr std::string_view kGame = ", game ";
  if (!detail.starts_with(kType)) return std::nullopt;
  const std::size_t comma = detail.find(',', kType.size());
  // Searched from the end, since the event text before it may hold the same words; encoded ids
  // contain no blank and so cannot.
  const std::size_t game = detail.rfind(kGame);
  if (comma == std::string_view::npos || game == std::string_view::npos) return std::nullopt;
  const std::string_view type = detail.substr(kType.size(), comma - kType.size());
  const std::vector<std::string_view> ids = items_of(detail.substr(game + kGame.size()));
  if (!digit_field(type) || ids.size() != 3 || ids[1] != "play" || ids[0].empty() || ids[2].empty())
    return std::nullopt;
  // Ids as they are written now (earlier imports wrote bytes above 126 as they were).
  const auto canonical = [](std::string_view item) {
    const std::optional<std::string> id = decode_ledger_id(item);
    // An item that does not decode is kept as it stands rather than dropping the play.
    return id ? encode_ledger_id(*id) : std::string(item);
  };
  return canonical(ids[0]) + " " + canonical(ids[2]) + " " + std::string(type);
}

// The slot is left out because the log detail does not name it. Several ledger lines can therefore
// share one key, which is why log lines are counted and not just noted.
std::string logged_play_key(const LedgerLine& line) {
  return encode_ledger_id(line.game_id) + " " + encode_ledger_id(line.play_id) + " " + std::to_string(line.playtype);
}

// Counts, per play key, the import lines of the week that the log holds after its last history
// start.
std::map<std::string, long> logged_imports(Files& files, const std::string& datapath, int week) {
  std::map<std::string, long> logged;
  const std::string name = datapath + leaguelog::FILENAME;
  if (!files.is_open(kLogFileNo)) {
    const std::optional<std::string> path = files.drives().host_path(name);
    std::error_code error;
    // A path that cannot be resolved or examined counts as no log, because the error_code form of
    // exists returns false on failure.
    if (!path || !std::filesystem::exists(*path, error)) return logged;  // no log yet: nothing logged
    files.open(name, kLogFileNo);
  }
  // Lines that begin a history pass whatever their week, since the counts must be cleared at each
  // of them.
  const LogFilter wanted = [week](int line_week, std::string_view kind) {
    return begins_history(kind) || (line_week == week && kind == logkind::IMPORT);
  };
  const auto take = [&](const LogEntry& entry) {
    if (begins_history(entry.kind)) {
      logged.clear();  // the lines before belong to the league the set-up replaced
    } else if (entry.program == "PLAYIMP") {
      if (const std::optional<std::string> play = logged_play_of(entry.detail)) ++logged[*play];
    }
  };
  const long size = files.length(kLogFileNo);
  std::string window;
  bool in_long_line = false;  // skipping the rest of a line longer than a window
  for (long at = 0; at < size;) {
    const long n = std::min(kLogWindowBytes, size - at);
    // The window may still hold the unfinished line of the previous read, so a line split between
    // two reads is joined here.
    window += files.read_at(kLogFileNo, at, n);
    at += n;
    const std::size_t last_lf = window.rfind('\n');
    if (last_lf == std::string::npos) {
      if (static_cast<long>(window.size()) >= kLogWindowBytes) window.clear(), in_long_line = true;
      continue;
    }
    std::string_view lines(window.data(), last_lf + 1);
    if (in_long_line) {
      // The first line end closes the overlong line, so scanning resumes just behind it.
      lines.remove_prefix(lines.find('\n') + 1);
      in_long_line = false;
    }
    scan_league_log(lines, take, {}, wanted);
    // Done only after the scan, because the scanned view points into this buffer. What remains is
    // the start of the next line.
    window.erase(0, last_lf + 1);
  }
  return logged;
}

// Stores the encoded identity and, for a parsed line, the spelling found in the file, so either
// one is recognised.
void LedgerIndex::add(const LedgerLine& line) {
  keys_.insert(line.identity());
  if (!line.written_identity.empty()) keys_.insert(line.written_identity);
}

bool LedgerIndex::has(const LedgerLine& line) const {
  if (keys_.count(line.identity()) != 0) return true;
  // A line of an import before ids were encoded holds them as they were.
  return line.kind.empty() && keys_.count(identity_of("", line.game_id, line.play_id, line.slot)) != 0;
}

// Each logged line covers one ledger line, and the map is a copy because it is used up on the way.
// With two ledger lines under "G1 P7 3" and a count of 1, the first is covered and the second
// returned. Lines with a kind are passed over.
std::vector<LedgerLine> lines_not_logged(const std::vector<LedgerLine>& ledger, std::map<std::string, long> logged) {
  std::vector<LedgerLine> missing;
  for (const LedgerLine& line : ledger) {
    if (!line.kind.empty()) continue;
    // A key the log never had is created with 0 and so counts as missing.
    long& left = logged[logged_play_key(line)];
    if (left > 0)
      --left;
    else
      missing.push_back(line);
  }
  return missing;
}

}  // namespace league
