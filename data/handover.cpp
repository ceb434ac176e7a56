#include "data/handover.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>

#include "data/fatal.h"
#include "data/filecheck.h"
#include "data/league.h"
#include "data/platform.h"
#include "data/text.h"

namespace league {

namespace {

// One field of the block as it appears in the hand-over file: its NAME and where
// its value lives in HandOver (an int member, a text member, or KEYF[keyf]).
//
// A field is required by the programs that read it unless it has a value for when
// it is absent: fields that a later version of the suite adds get one, so older
// hand-over files stay valid, and so does every field whose value is certain (the
// fixed key and outcome codes, which must still hold that value when given).
struct FieldEntry {
  const char* name;
  int HandOver::*number = nullptr;
  std::string HandOver::*text = nullptr;
  int keyf = -1;
  const char* absent = nullptr;  // the value, as written in the file, of an absent field
  std::optional<int> fixed_number;
  const char* fixed_text = nullptr;
  unsigned readers = 0;  // the programs that need the field (BlockReader bits) when it has no such value
};

constexpr unsigned kRoster = static_cast<unsigned>(BlockReader::roster);
constexpr unsigned kUpdate = static_cast<unsigned>(BlockReader::update);
constexpr unsigned kKickoff = static_cast<unsigned>(BlockReader::kickoff);
constexpr unsigned kPlayimport = static_cast<unsigned>(BlockReader::playimport);
constexpr unsigned kReport = static_cast<unsigned>(BlockReader::leaguereport);
constexpr unsigned kSetup = static_cast<unsigned>(BlockReader::leaguesetup);
constexpr unsigned kScreens = kRoster | kUpdate | kKickoff;  // the programs of the 80x25 screen
constexpr unsigned kEveryone = kScreens | kPlayimport | kReport | kSetup;

constexpr FieldEntry num(const char* name, int HandOver::*member, unsigned readers) {
  return {name, member, nullptr, -1, nullptr, std::nullopt, nullptr, readers};
}
constexpr FieldEntry txt(const char* name, std::string HandOver::*member, unsigned readers) {
  return {name, nullptr, member, -1, nullptr, std::nullopt, nullptr, readers};
}
// A key or outcome code: its one value is also its value when absent.
constexpr FieldEntry fixed_num(const char* name, int HandOver::*member, int fixed, const char* absent) {
  return {name, member, nullptr, -1, absent, fixed, nullptr, 0};
}
constexpr FieldEntry fixed_txt(const char* name, std::string HandOver::*member, const char* fixed, const char* absent) {
  return {name, nullptr, member, -1, absent, std::nullopt, fixed, 0};
}
constexpr FieldEntry keyf(const char* name, int index, const char* absent) {
  return {name, nullptr, nullptr, index, absent, 59 + index, nullptr, 0};
}
// A field that may be absent, with the value it then takes.
constexpr FieldEntry may_be_absent(FieldEntry field, const char* absent) {
  field.absent = absent;
  return field;
}

// The fields in the block's order, with the programs that need each one. The four
// that the programs write themselves (CALLER, EDITNEXT, RULEFLAG, LIMITTEXT: each
// is set before it is read) may be absent from a file that only the menu program
// has written; KEYLISTEXTRA, MONOVALUE and LEAGUENAME have the suite's own values
// (End, colour 7, the league name of SYSTEMP.DAT behind an empty one).
const FieldEntry kFields[] = {
    num("TRUEVALUE", &HandOver::TRUEVALUE, kScreens),
    fixed_txt("ENTERCHAR", &HandOver::ENTERCHAR, "\r", "\"\\x0D\""),
    fixed_txt("ESCCHAR", &HandOver::ESCCHAR, "\x1b", "\"\\x1B\""),
    txt("NAMESEP", &HandOver::NAMESEP, kScreens | kPlayimport | kSetup),
    fixed_num("KEYENTER", &HandOver::KEYENTER, 13, "13"),
    fixed_num("KEYESC", &HandOver::KEYESC, 27, "27"),
    may_be_absent(txt("CALLER", &HandOver::CALLER, 0), "\"\""),
    txt("DELMARK", &HandOver::DELMARK, kEveryone),
    txt("DATAPATH", &HandOver::DATAPATH, kEveryone),
    num("SYSFILE", &HandOver::SYSFILE, kScreens | kPlayimport | kSetup),
    txt("OPTION", &HandOver::OPTION, kRoster),
    fixed_num("FIELDERROR", &HandOver::FIELDERROR, 1, "1"),
    fixed_num("FIELDCHECK", &HandOver::FIELDCHECK, 2, "2"),
    fixed_num("FIELDOK", &HandOver::FIELDOK, 3, "3"),
    fixed_num("FIELDSKIP", &HandOver::FIELDSKIP, 4, "4"),
    fixed_num("TOLIST", &HandOver::TOLIST, 1, "1"),
    fixed_num("TOFORM", &HandOver::TOFORM, 2, "2"),
    fixed_num("NEWMODE", &HandOver::NEWMODE, 1, "1"),
    fixed_num("CHANGEMODE", &HandOver::CHANGEMODE, 2, "2"),
    fixed_num("KEYEND", &HandOver::KEYEND, 79, "79"),
    fixed_num("KEYF8", &HandOver::KEYF8, 66, "66"),
    fixed_num("KEYUP", &HandOver::KEYUP, 72, "72"),
    fixed_num("KEYPGUP", &HandOver::KEYPGUP, 73, "73"),
    fixed_num("KEYLEFT", &HandOver::KEYLEFT, 75, "75"),
    fixed_num("KEYRIGHT", &HandOver::KEYRIGHT, 77, "77"),
    may_be_absent(num("KEYLISTEXTRA", &HandOver::KEYLISTEXTRA, 0), "79"),
    fixed_num("KEYDOWN", &HandOver::KEYDOWN, 80, "80"),
    fixed_num("KEYPGDN", &HandOver::KEYPGDN, 81, "81"),
    num("LISTPLACE", &HandOver::LISTPLACE, kRoster),
    may_be_absent(num("MONOVALUE", &HandOver::MONOVALUE, 0), "7"),
    keyf("KEYF1", 0, "59"),
    keyf("KEYF2", 1, "60"),
    keyf("KEYF3", 2, "61"),
    keyf("KEYF4", 3, "62"),
    keyf("KEYF5", 4, "63"),
    keyf("KEYF6", 5, "64"),
    keyf("KEYF7", 6, "65"),
    keyf("KEYF8", 7, "66"),
    keyf("KEYF9", 8, "67"),
    keyf("KEYF10", 9, "68"),
    num("FORMSCHEME", &HandOver::FORMSCHEME, kScreens),
    num("PICKSCHEME", &HandOver::PICKSCHEME, kScreens),
    num("NOTICESCHEME", &HandOver::NOTICESCHEME, kScreens),
    num("MESSAGESCHEME", &HandOver::MESSAGESCHEME, kScreens),
    num("PLAYERFREEPOS", &HandOver::PLAYERFREEPOS, kRoster | kUpdate | kSetup),
    num("FRANFREEPOS", &HandOver::FRANFREEPOS, kRoster | kUpdate),
    num("PLAYFREEPOS", &HandOver::PLAYFREEPOS, kUpdate | kKickoff | kPlayimport),
    fixed_num("KEYINS", &HandOver::KEYINS, 82, "82"),
    fixed_num("KEYDEL", &HandOver::KEYDEL, 83, "83"),
    may_be_absent(num("EDITNEXT", &HandOver::EDITNEXT, 0), "0"),
    may_be_absent(txt("LEAGUENAME", &HandOver::LEAGUENAME, 0), "\"\""),
    txt("WEEK", &HandOver::WEEK, kScreens),
    may_be_absent(txt("RULEFLAG", &HandOver::RULEFLAG, 0), "\"\""),
    txt("DRAFTORDER", &HandOver::DRAFTORDER, kRoster),
    txt("VIDEOTYPE", &HandOver::VIDEOTYPE, kScreens),
    txt("DISKTYPE", &HandOver::DISKTYPE, kRoster | kUpdate),
    may_be_absent(txt("LIMITTEXT", &HandOver::LIMITTEXT, 0), "\"\""),
    num("FRANNAMEPOS", &HandOver::FRANNAMEPOS, kScreens | kReport | kSetup),
    num("WEEKPOS", &HandOver::WEEKPOS, kUpdate | kKickoff | kPlayimport | kReport | kSetup),
    num("LIMITFLAGPOS", &HandOver::LIMITFLAGPOS, kRoster | kKickoff | kReport),
    num("LIMITPOS", &HandOver::LIMITPOS, kRoster | kKickoff | kReport),
    num("SCOREPOS", &HandOver::SCOREPOS, kUpdate | kKickoff | kPlayimport),
    may_be_absent(num("CORRECTWEEK", &HandOver::CORRECTWEEK, 0), "0"),
};
constexpr std::size_t kFieldCount = std::size(kFields);
static_assert(kFieldCount == 63, "every field of the block has its line");
static_assert(kSeasonEndWeek == kWeeks + 1, "the week after the last update");

// ---- Values ------------------------------------------------------------------------

bool is_name_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::string encode_text(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string encoded = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      encoded += '\\';
      encoded += c;
    } else if (byte < 32 || byte > 126) {
      encoded += "\\x";
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 15];
    } else {
      encoded += c;
    }
  }
  return encoded + "\"";
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> decode_text(std::string_view value) {
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
  const std::string_view inner = value.substr(1, value.size() - 2);
  std::string text;
  for (std::size_t i = 0; i < inner.size(); ++i) {
    const char c = inner[i];
    if (c == '"') return std::nullopt;  // a quote must be escaped
    if (c != '\\') {
      text += c;
      continue;
    }
    if (++i >= inner.size()) return std::nullopt;
    if (inner[i] == '"' || inner[i] == '\\') {
      text += inner[i];
    } else if (inner[i] == 'x' && i + 2 < inner.size() && hex_digit(inner[i + 1]) >= 0 &&
               hex_digit(inner[i + 2]) >= 0) {
      text += static_cast<char>(hex_digit(inner[i + 1]) * 16 + hex_digit(inner[i + 2]));
      i += 2;
    } else {
      return std::nullopt;
    }
  }
  return text;
}

std::optional<int> decode_int(std::string_view value) {
  int number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (value.empty() || error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  return number;
}

// ---- Lines -------------------------------------------------------------------------

struct Line {
  std::string_view name;  // empty for blank and comment lines
  std::string_view value;
};

bool is_blank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Splits a NAME=VALUE line; nothing for a line that is no such line.
std::optional<Line> split_line(std::string_view line) {
  const auto equals = line.find('=');
  if (equals == 0 || equals == std::string_view::npos) return std::nullopt;
  const std::string_view name = line.substr(0, equals);
  for (const char c : name) {
    if (!is_name_char(c)) return std::nullopt;
  }
  return Line{name, line.substr(equals + 1)};
}

// Per line the field it holds (an index into kFields) or -1 for a line of another
// kind. The n-th line of a NAME stands for the n-th field of that NAME (KEYF8 names
// both the F8 code after KEYEND and the eighth of KEYF1..KEYF10); further lines of
// the NAME repeat its last field.
std::vector<int> fields_of_lines(const std::vector<std::string>& lines) {
  std::vector<int> fields(lines.size(), -1);
  std::map<std::string_view, std::size_t> occurrences;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (is_blank(lines[i]) || lines[i].front() == '#') continue;
    const auto line = split_line(lines[i]);
    if (!line) continue;
    std::vector<int> named;
    for (std::size_t f = 0; f < kFieldCount; ++f) {
      if (line->name == kFields[f].name) named.push_back(static_cast<int>(f));
    }
    if (named.empty()) continue;
    const std::size_t occurrence = occurrences[line->name]++;
    fields[i] = named[std::min(occurrence, named.size() - 1)];
  }
  return fields;
}

std::string value_text(const HandOver& block, const FieldEntry& field) {
  if (field.text) return encode_text(block.*field.text);
  const int number = field.number ? block.*field.number : block.KEYF[static_cast<std::size_t>(field.keyf)];
  return std::to_string(number);
}

std::string field_line(const HandOver& block, std::size_t f) {
  return std::string(kFields[f].name) + "=" + value_text(block, kFields[f]);
}

// Stores a line's value into its field; false when the value does not parse.
bool store_value(HandOver& block, const FieldEntry& field, std::string_view value) {
  if (field.text) {
    const auto text = decode_text(value);
    if (text) block.*field.text = *text;
    return text.has_value();
  }
  const auto number = decode_int(value);
  if (!number) return false;
  (field.number ? block.*field.number : block.KEYF[static_cast<std::size_t>(field.keyf)]) = *number;
  return true;
}

// The lines of a file: LF ends a line, the CRs in front of it are dropped (all of
// them, so that a line read and written back reads the same again); CRs not
// followed by an LF end a line too (a file with CR line ends only).
std::vector<std::string> split_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    auto end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    while (end < bytes.size() && bytes[end] == '\r') ++end;
    if (end < bytes.size() && bytes[end] == '\n') ++end;
    start = end;
  }
  return lines;
}

std::string read_file_bytes(const std::string& path) {
  std::optional<std::string> bytes = read_whole_file(path, kMostTextFileBytes, "hand-over file " + path);
  if (!bytes) fatal_os("open", path, ENOENT);
  return std::move(*bytes);
}

// The position at which a field missing from the file is written: behind the
// line of the nearest field before it in the block's order, else in front of the
// first field line, else at the end.
std::size_t insertion_point(const std::vector<int>& fields, std::size_t missing) {
  std::optional<std::size_t> after;
  std::optional<std::size_t> first_field;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i] < 0) continue;
    if (!first_field) first_field = i;
    if (static_cast<std::size_t>(fields[i]) < missing) after = i;
  }
  if (after) return *after + 1;
  return first_field.value_or(fields.size());
}

// ---- The whole-block check -------------------------------------------------------------

int field_number(const HandOver& block, const FieldEntry& field) {
  return field.number ? block.*field.number : block.KEYF[static_cast<std::size_t>(field.keyf)];
}

// "is given 2 times"; for a name of several fields (KEYF8) every line of the name
// counts, against the number of its fields.
std::string times_given(const HandOver& block, std::size_t field) {
  int lines = 0;
  int fields = 0;
  for (std::size_t f = 0; f < kFieldCount; ++f) {
    if (std::string_view(kFields[f].name) != kFields[field].name) continue;
    lines += block.field_lines[f];
    ++fields;
  }
  return "is given " + std::to_string(lines) + " times" +
         (fields > 1 ? ", the block has " + std::to_string(fields) : std::string());
}

void check_presence(const HandOver& block, const std::string& file, BlockReader reader,
                    std::vector<HandOverFault>& faults) {
  if (block.field_lines.size() != kFieldCount) return;  // a block not read from a file
  const unsigned needs = static_cast<unsigned>(reader);
  for (std::size_t f = 0; f < kFieldCount; ++f) {
    const int lines = block.field_lines[f];
    if (lines == 0 && !kFields[f].absent && (kFields[f].readers & needs) != 0)
      faults.push_back({file, kFields[f].name, "is missing"});
    if (lines > 1) faults.push_back({file, kFields[f].name, times_given(block, f)});
  }
}

// False for a field the file did not hold (reported as missing, not for its value).
bool was_given(const HandOver& block, std::string_view name) {
  if (block.field_lines.size() != kFieldCount) return true;
  for (std::size_t f = 0; f < kFieldCount; ++f) {
    if (kFields[f].name == name && block.field_lines[f] == 0) return false;
  }
  return true;
}

void check_fixed_values(const HandOver& block, const std::string& file, std::vector<HandOverFault>& faults) {
  for (std::size_t f = 0; f < kFieldCount; ++f) {
    const FieldEntry& field = kFields[f];
    if (block.field_lines.size() == kFieldCount && block.field_lines[f] == 0) continue;
    if (field.fixed_number && field_number(block, field) != *field.fixed_number) {
      faults.push_back(
          {file, field.name,
           "is " + std::to_string(field_number(block, field)) + ", it must be " + std::to_string(*field.fixed_number)});
    }
    if (field.fixed_text && block.*field.text != field.fixed_text) {
      faults.push_back(
          {file, field.name, "is " + encode_text(block.*field.text) + ", it must be " + encode_text(field.fixed_text)});
    }
  }
}

bool may_begin_a_name(char c) {
  return c == ' ' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

void check_values(const HandOver& block, const std::string& file, std::vector<HandOverFault>& faults) {
  if (was_given(block, "TRUEVALUE") && block.TRUEVALUE == 0)
    faults.push_back({file, "TRUEVALUE", "is 0, it must be non-zero"});
  if (was_given(block, "DELMARK") && (block.DELMARK.size() != 1 || may_begin_a_name(block.DELMARK[0]))) {
    faults.push_back({file, "DELMARK",
                      "is " + encode_text(block.DELMARK) +
                          ", it must be one character that cannot begin a name (no letter, digit or blank)"});
  }
  if (was_given(block, "WEEK") && !week_number(block.WEEK)) {
    faults.push_back({file, "WEEK", "is " + encode_text(block.WEEK) + ", it must be a week number 1 to 21"});
  }
}

// Each SYSTEMP.DAT item the block places lies inside the file.
void check_positions(const HandOver& block, const std::string& file, std::uintmax_t systemp_bytes,
                     std::vector<HandOverFault>& faults) {
  const struct {
    const char* field;
    int position;
    long length;
  } items[] = {
      {"FRANNAMEPOS", block.FRANNAMEPOS, systemp::FRANNAME_BYTES},
      {"LIMITPOS", block.LIMITPOS, systemp::LIMIT_BYTES},
      {"LIMITFLAGPOS", block.LIMITFLAGPOS, systemp::LIMITFLAG_BYTES},
      {"FRANFREEPOS", block.FRANFREEPOS, systemp::HEAD_BYTES},
      {"PLAYERFREEPOS", block.PLAYERFREEPOS, systemp::HEAD_BYTES},
      {"PLAYFREEPOS", block.PLAYFREEPOS, systemp::HEAD_BYTES},
      {"WEEKPOS", block.WEEKPOS, systemp::WEEK_BYTES},
      {"SCOREPOS", block.SCOREPOS, systemp::SCORE_BYTES},
  };
  for (const auto& item : items) {
    if (!was_given(block, item.field)) continue;
    if (item.position < 0) {
      faults.push_back({file, item.field, "is " + std::to_string(item.position) + ", a position cannot be negative"});
    } else if (static_cast<std::uintmax_t>(item.position) + static_cast<std::uintmax_t>(item.length) > systemp_bytes) {
      faults.push_back({file, item.field,
                        "is " + std::to_string(item.position) + ": its " + std::to_string(item.length) +
                            " bytes lie past the end of " + systemp::FILENAME + " (" + std::to_string(systemp_bytes) +
                            " bytes)"});
    }
  }
}

// League files that are there but no regular files (a FIFO blocks a read, a
// device reads as an endless or an empty file): every file of the league's list in
// the league directory and in the data directory.
void check_league_files(const HandOver& block, const std::filesystem::path& directory,
                        std::vector<HandOverFault>& faults) {
  namespace fs = std::filesystem;
  const std::optional<std::string> data_file = DriveMap(block).host_path(block.DATAPATH + fran::FILENAME);
  fs::path data_directory = data_file ? fs::path(*data_file).parent_path() : fs::path();
  if (data_directory.is_relative()) data_directory = directory / data_directory;
  std::vector<std::string> seen;
  for (const fs::path& place : {directory, data_directory}) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(place, error)) {
      const std::string name = entry.path().filename().string();
      if (!is_league_file_name(name) || std::find(seen.begin(), seen.end(), entry.path().string()) != seen.end())
        continue;
      seen.push_back(entry.path().string());
      if (!file_refusal(entry.path().string(), name).empty()) faults.push_back({name, "", "not a regular file"});
    }
  }
}

// The league name of SYSTEMP.DAT in `directory`; empty when it has none.
std::string stored_league_name(const std::filesystem::path& directory) {
  try {
    const std::optional<std::string> bytes =
        read_whole_file((directory / systemp::FILENAME).string(), kMostTextFileBytes);
    return bytes ? TRIM(bytes->substr(0, std::min<std::size_t>(bytes->size(), systemp::LEAGUENAME_BYTES))) : "";
  } catch (const FatalError&) {
    return "";  // the programs name the file's fault when they open it
  }
}

}  // namespace

std::optional<int> week_number(std::string_view week) {
  const std::string text = TRIM(week);
  if (text.empty() || text.size() > 2) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  return checked_whole_number(text, 1, kSeasonEndWeek);
}

bool floppy_installation(const HandOver& block) {
  return VAL(block.DISKTYPE) == 2;
}

std::string stored_week(int week) {
  return LJUST(std::to_string(week), static_cast<int>(systemp::WEEK_BYTES));
}

std::string format_fault(const HandOverFault& fault) {
  return fault.file + ": " + (fault.field.empty() ? "" : fault.field + " ") + fault.problem;
}

std::vector<HandOverFault> handover_faults(const HandOver& block, const std::string& file,
                                           const std::filesystem::path& directory, BlockReader reader) {
  std::vector<HandOverFault> faults;
  check_presence(block, file, reader, faults);
  check_fixed_values(block, file, faults);
  check_values(block, file, faults);
  std::error_code error;
  const auto systemp_status = std::filesystem::status(directory / systemp::FILENAME, error);
  if (std::filesystem::is_regular_file(systemp_status)) {
    const auto bytes = std::filesystem::file_size(directory / systemp::FILENAME, error);
    if (!error) check_positions(block, file, bytes, faults);
  }
  check_league_files(block, directory, faults);
  return faults;
}

void accept_handover(HandOver& block, const std::string& file, BlockReader reader) {
  const auto faults = handover_faults(block, file, ".", reader);
  if (!faults.empty()) fatal(format_fault(faults.front()));
  if (const std::optional<int> week = week_number(block.WEEK)) block.WEEK = stored_week(*week);
  if (!was_given(block, "LEAGUENAME")) block.LEAGUENAME = stored_league_name(".");
}

HandOver accepted_league_block(const std::filesystem::path& directory, BlockReader reader, int exit_status) {
  try {
    HandOver block = league_block(directory);
    const auto faults = handover_faults(block, kHandoverFile, directory, reader);
    if (!faults.empty()) fatal(format_fault(faults.front()), exit_status);
    return block;
  } catch (const FatalError& refused) {
    fatal(refused.message, exit_status);
  }
}

// ---- HandOver ------------------------------------------------------------------------

std::string HandOver::extra(const std::string& name) const {
  const auto fields = fields_of_lines(file_lines);
  for (std::size_t i = 0; i < file_lines.size(); ++i) {
    const auto line = split_line(file_lines[i]);
    if (fields[i] >= 0 || !line || line->name != name) continue;
    const auto text = decode_text(line->value);
    return text ? *text : std::string(line->value);
  }
  return {};
}

void HandOver::set_extra(const std::string& name, const std::string& value) {
  const std::string replacement = name + "=" + encode_text(value);
  const auto fields = fields_of_lines(file_lines);
  for (std::size_t i = 0; i < file_lines.size(); ++i) {
    const auto line = split_line(file_lines[i]);
    if (fields[i] >= 0 || !line || line->name != name) continue;
    file_lines[i] = replacement;
    return;
  }
  file_lines.push_back(replacement);
}

HandOver read_handover(const std::string& path) {
  HandOver block;
  block.file_lines = split_lines(read_file_bytes(path));
  const auto fields = fields_of_lines(block.file_lines);
  block.field_lines.assign(kFieldCount, 0);
  for (const int f : fields) {
    if (f >= 0) ++block.field_lines[static_cast<std::size_t>(f)];
  }
  for (std::size_t f = 0; f < kFieldCount; ++f) {
    if (block.field_lines[f] == 0 && kFields[f].absent) store_value(block, kFields[f], kFields[f].absent);
  }
  for (std::size_t i = 0; i < block.file_lines.size(); ++i) {
    const std::string& text = block.file_lines[i];
    const std::string where = "hand-over file " + path + " line " + std::to_string(i + 1);
    if (is_blank(text) || text.front() == '#') continue;
    const auto line = split_line(text);
    if (!line) fatal(where + ": not a NAME=VALUE line: " + text);
    if (fields[i] < 0) continue;  // a value of the menu program, kept as it is
    const FieldEntry& field = kFields[fields[i]];
    if (!store_value(block, field, line->value)) {
      fatal(where + ": " + field.name + " needs " + (field.text ? "a quoted text" : "a whole number") + ", not " +
            std::string(line->value));
    }
  }
  return block;
}

std::string handover_text(const HandOver& block) {
  std::vector<std::string> lines = block.file_lines;
  std::vector<int> fields = fields_of_lines(lines);
  for (std::size_t f = 0; f < kFieldCount; ++f) {
    if (std::find(fields.begin(), fields.end(), static_cast<int>(f)) != fields.end()) continue;
    const std::size_t at = insertion_point(fields, f);
    lines.insert(lines.begin() + static_cast<long>(at), std::string());
    fields.insert(fields.begin() + static_cast<long>(at), static_cast<int>(f));
  }
  std::string bytes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    bytes += fields[i] >= 0 ? field_line(block, static_cast<std::size_t>(fields[i])) : lines[i];
    bytes += '\n';
  }
  return bytes;
}

void write_handover(const HandOver& block, const std::string& path) {
  write_file_atomically(path, handover_text(block));
}

HandOver default_handover() {
  HandOver block;
  block.field_lines.assign(kFieldCount, 1);
  block.TRUEVALUE = -1;
  block.ENTERCHAR = "\r";
  block.ESCCHAR = "\x1b";
  block.NAMESEP = ",";
  block.KEYENTER = 13;
  block.KEYESC = 27;
  block.DELMARK = "*";
  block.DATAPATH = "";
  block.SYSFILE = 10;  // clear of the numbers 1 to 5 the programs give their files
  block.FIELDERROR = 1;
  block.FIELDCHECK = 2;
  block.FIELDOK = 3;
  block.FIELDSKIP = 4;
  block.TOLIST = 1;
  block.TOFORM = 2;
  block.NEWMODE = 1;
  block.CHANGEMODE = 2;
  block.KEYEND = 79;
  block.KEYF8 = 66;
  block.KEYUP = 72;
  block.KEYPGUP = 73;
  block.KEYLEFT = 75;
  block.KEYRIGHT = 77;
  // End leaves the available-player list of the play form the way it leaves the
  // form; the lookup window gives End no other meaning.
  block.KEYLISTEXTRA = 79;
  block.KEYDOWN = 80;
  block.KEYPGDN = 81;
  block.LISTPLACE = 1;  // lists shown again keep as many entries in view as fit
  block.MONOVALUE = 7;
  for (std::size_t i = 0; i < block.KEYF.size(); ++i) block.KEYF[i] = 59 + static_cast<int>(i);
  block.FORMSCHEME = 4;
  block.PICKSCHEME = 3;
  block.NOTICESCHEME = 1;
  block.MESSAGESCHEME = 2;
  block.PLAYERFREEPOS = static_cast<int>(systemp::PLAYERFREEPOS);
  block.FRANFREEPOS = static_cast<int>(systemp::FRANFREEPOS);
  block.PLAYFREEPOS = static_cast<int>(systemp::PLAYFREEPOS);
  block.KEYINS = 82;
  block.KEYDEL = 83;
  block.WEEK = "1 ";
  block.DRAFTORDER = "2";
  block.VIDEOTYPE = "3";
  block.DISKTYPE = "1";
  block.FRANNAMEPOS = static_cast<int>(systemp::FRANNAMEPOS);
  block.WEEKPOS = static_cast<int>(systemp::WEEKPOS);
  block.LIMITFLAGPOS = static_cast<int>(systemp::LIMITFLAGPOS);
  block.LIMITPOS = static_cast<int>(systemp::LIMITPOS);
  block.SCOREPOS = static_cast<int>(systemp::SCOREPOS);
  return block;
}

HandOver league_block(const std::filesystem::path& directory) {
  const std::filesystem::path file = directory / kHandoverFile;
  std::error_code error;
  return std::filesystem::exists(file, error) ? read_handover(file.string()) : default_handover();
}

}  // namespace league
