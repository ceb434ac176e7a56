// Small text and number helpers that every part of the suite uses to turn numbers
// into field text and back, to pad and trim fixed-width texts and to repeat texts.
//
// Conventions of numbers stored as text: written by FSTR without a leading blank,
// left-justified in their field, read back by their numeric value (VAL); a field
// that holds no number counts 0. Texts are byte strings of code page 437.
//
// Integers of INCR, DECR and MIDD are 16-bit: a result outside -32768..32767 ends
// the program through league::fatal (nobody relies on wrap-around).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/clock.h"

namespace league {

constexpr int kInt16Min = -32768;
constexpr int kInt16Max = 32767;

// a := a + b, a 16-bit integer; overflow ends the program.
void INCR(int& a, int b);
// a := a - b, a 16-bit integer; overflow ends the program.
void DECR(int& a, int b);

// Pauses for n seconds (no pause when n <= 0); a key press ends the pause early
// and stays unread for the next read.
void DELAY(Pauser& pauser, int seconds);

// The numeric value of a text: leading blanks skipped, then an optional sign,
// digits and an optional decimal point; reading stops at the first character that
// cannot continue the number; a text that holds no number gives 0.
double VAL(std::string_view text);

// The numeric value, rounded to the nearest whole number, of field n (1-based) of
// width w in s: the w characters from position (n - 1) * w + 1. A field beyond the
// text gives 0; a value outside the 16-bit range ends the program.
int MIDD(std::string_view s, int n, int w);

// How much of a text the number takes.
enum class NumberText {
  leading,  // as VAL reads it: leading blanks, the number, and whatever follows ignored (stored fields)
  only,     // nothing but the number: an optional minus, digits, at most a fraction of zeros ("12.0");
            // for what is typed on a command line or read from an outside file
};

// The whole number a text holds, the one reading of a whole number for every text
// that becomes an int: its value as VAL reads it, rounded to the nearest whole
// number as MIDD rounds (halves to the even neighbour); nothing when that number
// lies outside low..high, so a value too large is refused, never wrapped or cut,
// and nothing when `form` is `only` and the text holds more than the number.
std::optional<int> checked_whole_number(std::string_view text, int low = kInt16Min, int high = kInt16Max,
                                        NumberText form = NumberText::leading);

// s repeated n times; the empty text when n <= 0.
std::string FSTRING(int n, std::string_view s);

// x as a single-precision number in decimal text without a leading blank:
// 0 -> "0", 25 -> "25", -3 -> "-3", 0.5 -> ".5", 1234567 -> "1234567",
// 10000000 -> "1E+07". At most 7 significant digits; a value that cannot be
// written with at most 7 digits in plain form is written in exponent form
// ("1.234568E+07", "1E-08").
std::string FSTR(double x);

// Exactly w characters: s followed by blanks, or the first w characters of s.
// A negative width ends the program.
std::string LJUST(std::string_view s, int w);
// Exactly w characters: blanks followed by s, or the first w characters of s.
// A negative width ends the program.
std::string RJUST(std::string_view s, int w);

// s without its trailing blanks (leading and inner blanks stay).
std::string TRIM(std::string_view s);

// s with its letters a-z in upper case; every other byte stays as it is (the
// letters of code page 437 above 127 too, whatever the locale).
std::string upper(std::string_view s);

// s without the blanks at either end; `blanks` are the characters that count as
// one (a blank and a tab unless told).
std::string trimmed(std::string_view s, std::string_view blanks = " \t");

// Whether every character of s is a digit 0-9 (true for the empty text).
bool all_digits(std::string_view s);

// The parts with the separator between each two.
std::string joined(std::span<const std::string> parts, std::string_view separator);

// s with every byte below 32 and 127 written as \xHH (two upper-case hex digits),
// as the hand-over file writes them: for messages, which must never send control
// bytes to the terminal.
std::string control_bytes_escaped(std::string_view s);
// The same for a text of lines: each line escaped, its LF kept.
std::string lines_escaped(std::string_view text);

}  // namespace league
