// The PC character set (code page 437) and its Unicode equivalents. Every text of
// the suite is code page 437 bytes; only the terminal back end and the screen
// dumps of the tests turn it into UTF-8, and typed UTF-8 characters come back
// through the reverse map.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace league::cp437 {

// Code point shown for each of the 256 character bytes. Byte 0 shows as a blank,
// 1-31 and 127 are the PC's symbols, 255 is the no-break space.
// clang-format off
inline constexpr std::array<char32_t, 256> kToUnicode = {
    // 0-31: blank and the PC symbols
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 32-127: ASCII, 127 the house
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 128-175: accented letters and signs
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    // 176-223: shades, box drawing, blocks
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 224-255: Greek and maths
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};
// clang-format on

// The bytes of the double-line box that frames the windows and boxes of the
// screens, and the tees a divider line across a box ends in.
namespace box {
inline constexpr std::uint8_t kTopLeft = 201;      // ╔
inline constexpr std::uint8_t kTopRight = 187;     // ╗
inline constexpr std::uint8_t kBottomLeft = 200;   // ╚
inline constexpr std::uint8_t kBottomRight = 188;  // ╝
inline constexpr std::uint8_t kHorizontal = 205;   // ═
inline constexpr std::uint8_t kVertical = 186;     // ║
inline constexpr std::uint8_t kTeeRight = 204;     // ╠
inline constexpr std::uint8_t kTeeLeft = 185;      // ╣
}  // namespace box

constexpr char32_t to_unicode(std::uint8_t byte) {
  return kToUnicode[byte];
}

// The character byte that shows the code point, if the PC character set has one.
// Space maps to 32 (not to byte 0, which merely shows as a blank); the Greek
// beta and mu also map to the look-alike sharp s (225) and micro sign (230).
std::optional<std::uint8_t> from_unicode(char32_t code_point);

// Appends the UTF-8 form of a code point.
void append_utf8(std::string& out, char32_t code_point);

// A code page 437 text as UTF-8.
std::string to_utf8(std::string_view cp437_text);

// One decoded UTF-8 character: its code point and how many bytes it took.
struct Utf8Char {
  char32_t code_point = 0;
  int length = 0;
};

// Decodes the first character of bytes into out. Incomplete: the bytes are the
// start of a character that more bytes may complete. Invalid: they can never be
// one (a stray continuation byte, an overlong form, a surrogate, a code point
// beyond U+10FFFF).
enum class Utf8Status { Complete, Incomplete, Invalid };
Utf8Status decode_utf8(std::string_view bytes, Utf8Char& out);

// How many bytes a UTF-8 character starting with this lead byte has (1-4), or 0
// for a byte that cannot start one.
int utf8_length(std::uint8_t lead);

}  // namespace league::cp437
