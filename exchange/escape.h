// Escaping of text that leaves the suite for another program: a CSV field
// (RFC 4180) or HTML text. Both take UTF-8 (league texts are converted from
// code page 437 first, with cp437::to_utf8 of data/cp437.h).
#pragma once

#include <string>
#include <string_view>

namespace league {

// One CSV field: quoted when it holds a comma, a quote, CR or LF, or begins or
// ends with a blank; quotes inside are doubled.
std::string csv_field(std::string_view utf8_text);

// UTF-8 text for a terminal or a plain text file: control characters (C0, DEL,
// C1) and bytes that are no UTF-8 become "?", so no escape sequence gets through.
std::string tty_text(std::string_view utf8_text);

// Text for an HTML element or a quoted attribute: & < > " ' as entities.
std::string html_escape(std::string_view utf8_text);

}  // namespace league
