// Key codes by name, and the decoder that turns the bytes a terminal sends into
// the keys of the PC keyboard (see league::Key).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/console.h"

namespace league::keys {

constexpr Key character(std::uint8_t code) {
  return Key{false, code};
}
constexpr Key extended(std::uint8_t code) {
  return Key{true, code};
}

inline constexpr Key kEnter = character(13);
inline constexpr Key kEsc = character(27);
inline constexpr Key kBackspace = character(8);
inline constexpr Key kTab = character(9);

inline constexpr Key kHome = extended(71);
inline constexpr Key kUp = extended(72);
inline constexpr Key kPgUp = extended(73);
inline constexpr Key kLeft = extended(75);
inline constexpr Key kRight = extended(77);
inline constexpr Key kEnd = extended(79);
inline constexpr Key kDown = extended(80);
inline constexpr Key kPgDn = extended(81);
inline constexpr Key kIns = extended(82);
inline constexpr Key kDel = extended(83);

// n = 1..10
constexpr Key f(int n) {
  return extended(static_cast<std::uint8_t>(58 + n));
}
constexpr Key shift_f(int n) {
  return extended(static_cast<std::uint8_t>(83 + n));
}
constexpr Key ctrl_f(int n) {
  return extended(static_cast<std::uint8_t>(93 + n));
}
constexpr Key alt_f(int n) {
  return extended(static_cast<std::uint8_t>(103 + n));
}

// The key with this name: "ENTER", "ESC", "BACKSPACE", "TAB", "HOME", "UP",
// "PGUP", "LEFT", "RIGHT", "END", "DOWN", "PGDN", "INS", "DEL", "F1".."F10",
// "SHIFT-F1".."SHIFT-F10", "CTRL-F1".., "ALT-F1".. (any letter case), or
// "EXT-n" for any extended code n. Nothing for an unknown name.
std::optional<Key> by_name(std::string_view name);

// A readable name for a key, for test messages: the names above, a printable
// character as itself in quotes, anything else as "CHAR-n" or "EXT-n".
std::string name_of(Key key);

// ---------------------------------------------------------------- decoding

// Where the decoder reads bytes from: the terminal's input, or a table in a test.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next byte, waiting at most timeout_ms for it; with 0 only a byte that is
  // already there. Nothing when none came in time.
  virtual std::optional<std::uint8_t> next_byte(int timeout_ms) = 0;
  // Puts a byte back in front of the waiting ones, to be read first.
  virtual void unread(std::uint8_t byte) = 0;
};

// How long the decoder waits for the rest of an escape sequence before it takes
// an ESC as the ESC key: short enough not to be felt, long enough for the bytes
// of a key that a terminal sends at once.
inline constexpr int kEscapeTimeoutMs = 35;

// Reads the bytes of one key and returns the key. Terminals send the same key in
// several forms (xterm, tmux and screen, the Linux console, rxvt, the SS3 forms,
// modifier parameters ;2 ;3 ;5): they are first brought to one form, then mapped
// by table. Returns nothing when no byte was waiting, or when the bytes were
// consumed but make no key of the PC keyboard (an unknown sequence, a character
// outside code page 437): those are dropped whole.
std::optional<Key> decode_key(ByteSource& source, int escape_timeout_ms = kEscapeTimeoutMs);

}  // namespace league::keys
