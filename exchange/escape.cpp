#include "exchange/escape.h"

namespace league {

std::string csv_field(std::string_view utf8_text) {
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
