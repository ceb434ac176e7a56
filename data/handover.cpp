#include "data/handover.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

#include "data/fatal.h"
#include "data/league.h"
#include "data/platform.h"

namespace league {

namespace {

// One field of the block as it appears in the hand-over file: its NAME and where
// its value lives in HandOver (an int member, a text member, or KEYF[keyf]).
struct FieldEntry {
  const char* name;
  int HandOver::*number = nullptr;
  std::string HandOver::*text = nullptr;
  int keyf = -1;
};

constexpr FieldEntry num(const char* name, int HandOver::*member) {
  return {name, member, nullptr, -1};
}
constexpr FieldEntry txt(const char* name, std::string HandOver::*member) {
  return {name, nullptr, member, -1};
}
constexpr FieldEntry keyf(const char* name, int index) {
  return {name, nullptr, nullptr, index};
}

// The fields in the block's order.
const FieldEntry kFields[] = {
    num("TRUEVALUE", &HandOver::TRUEVALUE),
    txt("ENTERCHAR", &HandOver::ENTERCHAR),
    txt("ESCCHAR", &HandOver::ESCCHAR),
    txt("NAMESEP", &HandOver::NAMESEP),
    num("KEYENTER", &HandOver::KEYENTER),
    num("KEYESC", &HandOver::KEYESC),
    txt("CALLER", &HandOver::CALLER),
    txt("DELMARK", &HandOver::DELMARK),
    txt("DATAPATH", &HandOver::DATAPATH),
    num("SYSFILE", &HandOver::SYSFILE),
    txt("OPTION", &HandOver::OPTION),
    num("FIELDERROR", &HandOver::FIELDERROR),
    num("FIELDCHECK", &HandOver::FIELDCHECK),
    num("FIELDOK", &HandOver::FIELDOK),
    num("FIELDSKIP", &HandOver::FIELDSKIP),
    num("TOLIST", &HandOver::TOLIST),
    num("TOFORM", &HandOver::TOFORM),
    num("NEWMODE", &HandOver::NEWMODE),
    num("CHANGEMODE", &HandOver::CHANGEMODE),
    num("KEYEND", &HandOver::KEYEND),
    num("KEYF8", &HandOver::KEYF8),
    num("KEYUP", &HandOver::KEYUP),
    num("KEYPGUP", &HandOver::KEYPGUP),
    num("KEYLEFT", &HandOver::KEYLEFT),
    num("KEYRIGHT", &HandOver::KEYRIGHT),
    num("KEYLISTEXTRA", &HandOver::KEYLISTEXTRA),
    num("KEYDOWN", &HandOver::KEYDOWN),
    num("KEYPGDN", &HandOver::KEYPGDN),
    num("LISTPLACE", &HandOver::LISTPLACE),
    num("MONOVALUE", &HandOver::MONOVALUE),
    keyf("KEYF1", 0),
    keyf("KEYF2", 1),
    keyf("KEYF3", 2),
    keyf("KEYF4", 3),
    keyf("KEYF5", 4),
    keyf("KEYF6", 5),
    keyf("KEYF7", 6),
    keyf("KEYF8", 7),
    keyf("KEYF9", 8),
    keyf("KEYF10", 9),
    num("FORMSCHEME", &HandOver::FORMSCHEME),
    num("PICKSCHEME", &HandOver::PICKSCHEME),
    num("NOTICESCHEME", &HandOver::NOTICESCHEME),
    num("MESSAGESCHEME", &HandOver::MESSAGESCHEME),
    num("PLAYERFREEPOS", &HandOver::PLAYERFREEPOS),
    num("FRANFREEPOS", &HandOver::FRANFREEPOS),
    num("PLAYFREEPOS", &HandOver::PLAYFREEPOS),
    num("KEYINS", &HandOver::KEYINS),
    num("KEYDEL", &HandOver::KEYDEL),
    num("EDITNEXT", &HandOver::EDITNEXT),
    txt("LEAGUENAME", &HandOver::LEAGUENAME),
    txt("WEEK", &HandOver::WEEK),
    txt("RULEFLAG", &HandOver::RULEFLAG),
    txt("DRAFTORDER", &HandOver::DRAFTORDER),
    txt("VIDEOTYPE", &HandOver::VIDEOTYPE),
    txt("DISKTYPE", &HandOver::DISKTYPE),
    txt("LIMITTEXT", &HandOver::LIMITTEXT),
    num("FRANNAMEPOS", &HandOver::FRANNAMEPOS),
    num("WEEKPOS", &HandOver::WEEKPOS),
    num("LIMITFLAGPOS", &HandOver::LIMITFLAGPOS),
    num("LIMITPOS", &HandOver::LIMITPOS),
    num("SCOREPOS", &HandOver::SCOREPOS),
    num("CORRECTWEEK", &HandOver::CORRECTWEEK),
};
constexpr std::size_t kFieldCount = std::size(kFields);
static_assert(kFieldCount == 63, "every field of the block has its line");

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
// them, so that a line read and written back reads the same again).
std::vector<std::string> split_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    auto end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    while (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::string read_file_bytes(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) fatal_os("read", path, EISDIR);
  std::ifstream in(path, std::ios::binary);
  if (!in) fatal_os("open", path, errno != 0 ? errno : ENOENT);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) fatal_os("read", path, errno != 0 ? errno : EIO);
  return bytes.str();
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

}  // namespace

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

void write_handover(const HandOver& block, const std::string& path) {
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
  write_file_atomically(path, bytes);
}

HandOver default_handover() {
  HandOver block;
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

}  // namespace league
