/*
 * Prepares UTF-8 text for three outputs: a terminal, a CSV field and HTML. tty_text decodes whole
 * characters, because some control characters take two bytes in UTF-8. The other two work byte by
 * byte, since the ASCII characters they look for never occur inside a longer UTF-8 sequence.
 */
#include "exchange/escape.h"

#include "data/cp437.h"

namespace league {

namespace {

// Line feed and tab count as controls too, and so does the 0 that each_character gives for an
// undecodable byte, so tty_text shows all of these as '?'.
bool is_control(char32_t code_point) {
  return code_point < 0x20 || (code_point >= 0x7f && code_point < 0xa0);
}

// Calls take(code_point, bytes) for each character; code point 0 for a byte
// that is no UTF-8.
template <typename Take>
void each_character(std::string_view text, const Take& take) {
  while (!text.empty()) {
    cp437::Utf8Char c;
    if (cp437::decode_utf8(text, c) == cp437::Utf8Status::Complete) {
      take(c.code_point, text.substr(0, static_cast<std::size_t>(c.length)));
      text.remove_prefix(static_cast<std::size_t>(c.length));
    } else {
      // Dropping a single byte lets decoding resume at the very next one.
      take(char32_t{0}, text.substr(0, 1));
      text.remove_prefix(1);
    }
  }
}

}  // namespace

std::string tty_text(std::string_view utf8_text) {
  std::string out;
  out.reserve(utf8_text.size());
  each_character(utf8_text, [&out](char32_t code_point, std::string_view bytes) {
    if (is_control(code_point))
      out += '?';
    else
      out += bytes;
  });
  return out;
}

std::string csv_field(std::string_view utf8_text) {
  // For example, a,"b" becomes "a,""b""", while empty text stays unquoted.
  const bool needs_quotes = utf8_text.find_first_of(",\"\r\n") != std::string_view::npos ||
                            (!utf8_text.empty() && (utf8_text.front() == ' ' || utf8_text.back() == ' '));
  if (!needs_quotes) return std::string(utf8_text);
  std::string quoted = "\"";
  for (char c : utf8_text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

// A single pass over the input, so the ampersands it writes are not escaped again.
std::string html_escape(std::string_view utf8_text) {
  std::string out;
  out.reserve(utf8_text.size());
  for (char c : utf8_text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace league
