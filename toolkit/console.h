// The console adapter: the narrow interface between the toolkit and a back end
// (the terminal on ncursesw, or the virtual console of the tests).
#pragma once

#include <cstdint>
#include <optional>

#include "data/clock.h"
#include "toolkit/video.h"

namespace league {

// One key as the PC keyboard gives it: a single character (code page 437 byte,
// ENTER 13, ESC 27, Backspace 8, Tab 9), or an extended key whose code is the
// second byte of the two-byte form (F1 59 .. F10 68, Home 71, Up 72, PgUp 73,
// Left 75, Right 77, End 79, Down 80, PgDn 81, Ins 82, Del 83, Shift-F1..F10
// 84..93, Ctrl-F1..F10 94..103, Alt-F1..F10 104..113).
struct Key {
  bool extended = false;
  std::uint8_t code = 0;
  bool operator==(const Key&) const = default;
};

class Console : public Pauser {
 public:
  // Brings the display in line with the buffer (cells, cursor position, visibility
  // and shape). Back ends send only what changed since the last call.
  virtual void present(const VideoBuffer& screen) = 0;
  // A waiting key, or none; never blocks.
  virtual std::optional<Key> poll_key() = 0;
  // Waits for the next key.
  virtual Key wait_key() = 0;
  // Drops every key that is waiting.
  virtual void discard_keys() = 0;
  // Waits ms milliseconds, dropping every key that is waiting or comes meanwhile:
  // a box that must be seen is not closed by a key typed just before it came up.
  virtual void drop_keys_for_ms(std::int64_t ms) = 0;
  virtual void beep() = 0;
  // Milliseconds of a monotonic clock.
  virtual std::int64_t clock_ms() = 0;
  // Gives the display back to line mode for a program run in between (an import,
  // a report), as it would be at the end; resume takes it again and shows the
  // whole screen once more.
  virtual void suspend() = 0;
  virtual void resume() = 0;
};

}  // namespace league
