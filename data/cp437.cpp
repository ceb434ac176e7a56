/*
 * Converts between code page 437 bytes, Unicode code points and UTF-8. Typed input is decoded from
 * UTF-8 and then looked up in a reverse table sorted at compile time; text for output goes the
 * other way, byte by byte through the forward table. The decoder keeps no state between calls, so
 * its caller holds the bytes of an unfinished character.
 */
#include "data/cp437.h"

#include <algorithm>

namespace league::cp437 {
namespace {

struct ReverseEntry {
  char32_t code_point;
  std::uint8_t byte;
};

// Look-alike code points that users type for characters of the set.
constexpr std::array<ReverseEntry, 2> kAliases = {{{U'β', 225}, {U'μ', 230}}};

// Sorted by code point at compile time: bytes 1-255 (byte 0 only shows as a
// blank and is never typed) plus the aliases.
constexpr auto build_reverse_table() {
  // The size must equal the entries written below, 255 bytes and the aliases: a slot left over
  // would sort to the front as code point 0.
  std::array<ReverseEntry, 255 + kAliases.size()> table{};
  std::size_t n = 0;
  for (int byte = 1; byte < 256; ++byte) {
    table[n++] = {kToUnicode[static_cast<std::size_t>(byte)], static_cast<std::uint8_t>(byte)};
  }
  for (const ReverseEntry& alias : kAliases) table[n++] = alias;
  std::sort(table.begin(), table.end(),
            [](const ReverseEntry& a, const ReverseEntry& b) { return a.code_point < b.code_point; });
  return table;
}

constexpr auto kReverse = build_reverse_table();

}  // namespace

std::optional<std::uint8_t> from_unicode(char32_t code_point) {
  auto it = std::lower_bound(kReverse.begin(), kReverse.end(), code_point,
                             [](const ReverseEntry& e, char32_t cp) { return e.code_point < cp; });
  // lower_bound stops at the first entry not below the code point, which may be a different
  // character or the end, so equality is still tested.
  if (it == kReverse.end() || it->code_point != code_point) return std::nullopt;
  return it->byte;
}

// The lead byte carries the high bits and each following byte six more: U+00DF becomes C3 9F.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string to_utf8(std::string_view cp437_text) {
  // Printable ASCII (blank to tilde) is the same in both: most texts are only that.
  const bool plain = std::all_of(cp437_text.begin(), cp437_text.end(), [](char c) { return c >= ' ' && c <= '~'; });
  if (plain) return std::string(cp437_text);
  std::string out;
  // Three bytes a character are enough, since every character of the set lies below U+10000.
  out.reserve(cp437_text.size() * 3);
  for (char c : cp437_text) append_utf8(out, to_unicode(static_cast<std::uint8_t>(c)));
  return out;
}

int utf8_length(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;  // continuation bytes, overlong leads C0/C1, F5-FF
}

// `out` is set only on Complete. Incomplete means the bytes so far could begin a character, and
// empty input counts as that.
Utf8Status decode_utf8(std::string_view bytes, Utf8Char& out) {
  if (bytes.empty()) return Utf8Status::Incomplete;
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  const int length = utf8_length(lead);
  if (length == 0) return Utf8Status::Invalid;
  if (length == 1) {
    out = {lead, 1};
    return Utf8Status::Complete;
  }
  // The mask strips the length marker from the lead byte. For E2 82 AC the length is 3 and the
  // mask 0F, leaving 2; the next two bytes add 02 and 2C, giving U+20AC.
  char32_t cp = lead & (0xFF >> (length + 1));
  for (int i = 1; i < length; ++i) {
    // Checked byte by byte, so a wrong byte is reported at once: E2 41 is Invalid although the
    // third byte has not come.
    if (static_cast<std::size_t>(i) >= bytes.size()) return Utf8Status::Incomplete;
    const auto next = static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) return Utf8Status::Invalid;
    cp = (cp << 6) | (next & 0x3F);
  }
  // Indexed by length, this refuses characters written longer than needed: E0 80 80 decodes to 0,
  // below 0x800. The first two elements only fill places, as length is at least 2 here.
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Utf8Status::Invalid;
  out = {cp, length};
  return Utf8Status::Complete;
}

}  // namespace league::cp437
