/*
 * Converts between numbers and their decimal field text, and pads, trims, joins and escapes byte
 * strings. VAL does the reading; MIDD and checked_whole_number round its value, but out of range
 * the first ends the program and the second returns nothing. FSTR does the writing: it narrows the
 * value to a float, has seven_digits split it into digits and exponent, and picks plain_form or
 * exponent_form by the digits needed. Letters and digits are tested by byte range, so the locale
 * plays no part in those tests.
 */
#include "data/text.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "data/fatal.h"

namespace league {

namespace {

// Takes a long long so that callers can add or subtract two ints without overflow before the range
// is tested.
int checked_int16(long long value, const char* routine) {
  if (value < kInt16Min || value > kInt16Max) {
    fatal(std::string(routine) + ": result " + std::to_string(value) + " is outside -32768..32767");
  }
  return static_cast<int>(value);
}

// Must run before the width is cast to size_t, where a negative number would become a huge length.
void check_width(int w, const char* routine) {
  if (w < 0) fatal(std::string(routine) + ": negative width " + std::to_string(w));
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The decimal digits and the exponent of x rounded to 7 significant digits:
// x = 0.d1d2...dk * 10^(exponent + 1), trailing zeros of the digits removed.
struct Decimal {
  // For 25 the digits are "25" and the exponent is 1; for 0.5 they are "5" and -1.
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

Decimal seven_digits(float f) {
  char text[32];
  // One digit before the point and six behind it make the seven significant digits, already
  // rounded.
  std::snprintf(text, sizeof text, "%.6e", static_cast<double>(f));  // -d.dddddde+XX
  Decimal d;
  const char* p = text;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  // Keeps digits only, which drops the point, and stops at the e so that the exponent can be read
  // from the character after it.
  for (; *p != 'e'; ++p) {
    if (is_digit(*p)) d.digits += *p;
  }
  d.exponent = std::atoi(p + 1);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

constexpr int kSingleDigits = 7;

// Digits the plain form needs: the integer part and any zeros behind the point.
int plain_digit_count(const Decimal& d) {
  // 10000000 has one digit but exponent 7, so it needs 8 places. 0.001234567 needs two zeros and
  // seven digits, 9 in all. Both exceed kSingleDigits and go to exponent form.
  const int k = static_cast<int>(d.digits.size());
  if (d.exponent >= 0) return std::max(k, d.exponent + 1);
  return -d.exponent - 1 + k;
}

std::string plain_form(const Decimal& d) {
  // Digits "125" with exponent 1 give "12.5", "12" with exponent 3 gives "1200", and "5" with
  // exponent -2 gives ".05", with no zero before the point.
  const int k = static_cast<int>(d.digits.size());
  if (d.exponent < 0) return "." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
  const int whole_digits = d.exponent + 1;
  if (k <= whole_digits) return d.digits + std::string(static_cast<std::size_t>(whole_digits - k), '0');
  return d.digits.substr(0, static_cast<std::size_t>(whole_digits)) + "." +
         d.digits.substr(static_cast<std::size_t>(whole_digits));
}

std::string exponent_form(const Decimal& d) {
  std::string text = d.digits.substr(0, 1);
  // A single digit gets no point, hence "1E+07" and not "1.E+07".
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return text + exponent;
}

}  // namespace

void INCR(int& a, int b) {
  a = checked_int16(static_cast<long long>(a) + b, "INCR");
}

void DECR(int& a, int b) {
  a = checked_int16(static_cast<long long>(a) - b, "DECR");
}

void DELAY(Pauser& pauser, int seconds) {
  if (seconds <= 0) return;
  // Widened to 64 bits before the multiplication, which could overflow an int.
  pauser.pause_ms(static_cast<std::int64_t>(seconds) * 1000);
}

double VAL(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // The number proper starts after the sign, because from_chars does not accept a leading plus; a
  // minus is applied at the end.
  const std::size_t start = i;
  bool any_digit = false;
  while (i < text.size() && is_digit(text[i])) any_digit = (++i, true);
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && is_digit(text[i])) any_digit = (++i, true);
  }
  // Texts such as "-" or "." stop here. At least one digit on either side of the point is needed.
  if (!any_digit) return 0.0;
  double value = 0.0;
  // If the digits are too many for a double, from_chars leaves value untouched and the result is
  // 0.
  std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::fixed);
  return negative ? -value : value;
}

int MIDD(std::string_view s, int n, int w) {
  if (n < 1 || w < 1) return 0;
  // Field 2 of width 3 starts at offset 3, so "001020" yields "020" and 20. The check above keeps
  // both factors from going negative.
  const std::size_t start = static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(w);
  if (start >= s.size()) return 0;
  // The last field may be shorter than w; substr takes what is there. In the default rounding mode
  // 2.5 becomes 2 and 3.5 becomes 4.
  const double value = std::nearbyint(VAL(s.substr(start, static_cast<std::size_t>(w))));
  if (!(value >= kInt16Min && value <= kInt16Max)) {
    fatal("MIDD: value of \"" + std::string(s.substr(start, static_cast<std::size_t>(w))) +
          "\" is outside -32768..32767");
  }
  return static_cast<int>(value);
}

namespace {

// An optional minus, one digit or more, and at most a point followed by zeros.
bool only_a_whole_number(std::string_view text) {
  // Accepts "-7" and "12.0"; refuses "+7", "12.5", " 12" and "12.", the last because of the final
  // test on the closing point.
  std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
  const std::size_t digits_from = i;
  while (i < text.size() && is_digit(text[i])) ++i;
  if (i == digits_from) return false;
  if (i < text.size() && text[i] == '.') ++i;
  while (i < text.size() && text[i] == '0') ++i;
  return i == text.size() && text.back() != '.';
}

}  // namespace

std::optional<int> checked_whole_number(std::string_view text, int low, int high, NumberText form) {
  if (form == NumberText::only && !only_a_whole_number(text)) return std::nullopt;
  // Digits beyond what a double holds read as 0 in VAL; they are far out of range.
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) i = text.size();
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  while (i < text.size() && text[i] == '0') ++i;
  std::size_t digits = 0;
  while (i + digits < text.size() && is_digit(text[i + digits])) ++digits;
  // The sign and leading zeros were skipped before counting, so "00000000000000000042" counts two
  // digits and passes.
  if (digits > 15) return std::nullopt;
  const double value = std::nearbyint(VAL(text));
  // The range applies to the rounded value: with the default limits 32767.4 is accepted as 32767,
  // while 32768 gives nothing.
  if (!(value >= low && value <= high)) return std::nullopt;
  return static_cast<int>(value);
}

std::string FSTRING(int n, std::string_view s) {
  std::string text;
  if (n <= 0) return text;
  text.reserve(static_cast<std::size_t>(n) * s.size());
  for (int i = 0; i < n; ++i) text += s;
  return text;
}

std::string FSTR(double x) {
  // Beyond the single range a value is written as the largest single of its sign.
  const double limited = std::isnan(x) ? 0.0 : std::clamp(x, -double{FLT_MAX}, double{FLT_MAX});
  const float f = static_cast<float>(limited);
  // Also catches negative zero and values too small for a float, so "-0" is never written.
  if (f == 0.0f) return "0";
  const Decimal d = seven_digits(f);
  const std::string text = plain_digit_count(d) <= kSingleDigits ? plain_form(d) : exponent_form(d);
  return d.negative ? "-" + text : text;
}

std::string LJUST(std::string_view s, int w) {
  check_width(w, "LJUST");
  const auto width = static_cast<std::size_t>(w);
  // substr cuts an overlong text, then resize fills a short one with blanks.
  std::string text(s.substr(0, width));
  text.resize(width, ' ');
  return text;
}

std::string RJUST(std::string_view s, int w) {
  check_width(w, "RJUST");
  const auto width = static_cast<std::size_t>(w);
  // An overlong text keeps its first characters, not its last: "12345" in width 3 gives "123". As
  // kept is never longer than width, the subtraction below cannot wrap.
  const std::string_view kept = s.substr(0, width);
  return std::string(width - kept.size(), ' ') + std::string(kept);
}

std::string TRIM(std::string_view s) {
  std::size_t end = s.size();
  while (end > 0 && s[end - 1] == ' ') --end;
  return std::string(s.substr(0, end));
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string trimmed(std::string_view s, std::string_view blanks) {
  const std::size_t first = s.find_first_not_of(blanks);
  // A text of nothing but blanks leaves here; beyond this point find_last_not_of is sure to find a
  // character.
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(blanks) - first + 1));
}

bool all_digits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string joined(std::span<const std::string> parts, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

std::string control_bytes_escaped(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (const char c : s) {
    // Where char is signed, bytes above 127 would be negative and count as control bytes; the cast
    // lets them pass unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte != 127) {
      out += c;
      continue;
    }
    out += "\\x";
    // High half first: byte 27 becomes \x1B.
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  }
  return out;
}

std::string lines_escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    // Without a further LF find returns npos, and min turns that into the end of the text.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    out += control_bytes_escaped(text.substr(at, end - at));
    // An LF is written only where one stood, so a last line without one stays that way.
    if (end < text.size()) out += '\n';
    at = end + 1;
  }
  return out;
}

}  // namespace league
