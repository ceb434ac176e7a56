// The terminal back end: presents the video buffer on a text terminal and reads
// the keyboard from it.
//
// Capabilities and colours come from the terminal's terminfo entry (ncurses);
// the drawing itself is done here: the painter keeps a copy of what the
// terminal shows and sends only the cells that changed, moving the cursor only
// where the next changed cell is not already under it. Keys are read raw and go
// through the key decoder.
//
// Screen mode (alternate screen, hidden cursor, raw keys) lasts from the
// constructor to the destructor; the signal guard covers the ways out that skip
// the destructor (see signals.h). A terminal smaller than 80 x 25 shows a single
// line naming the size needed and the size it has, and keys typed meanwhile are
// dropped; the screen comes back when it is made large enough. A larger
// terminal shows the screen at its top-left corner.
#pragma once

#include <termios.h>

#include <array>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/console.h"
#include "toolkit/keys.h"
#include "toolkit/signals.h"
#include "toolkit/video.h"

namespace league {

// The byte strings that drive one kind of terminal, prepared once.
struct TerminalCaps {
  std::array<std::string, kScreenRows * kScreenCols> move_to;  // row-major, cell 0 = row 1 column 1
  std::array<std::string, 256> attribute;                      // complete: starts from plain text
  std::string clear;
  std::string plain;  // all attributes off
  std::string cursor_hide;
  std::string cursor_show;
  std::string shape_normal;  // cursor shapes; they may show the cursor too
  std::string shape_tall;
  std::string shape_reset;
  std::string enter_screen_mode;  // alternate screen, no auto-wrap
  std::string leave_screen_mode;
  std::string beep;
  bool skip_bottom_right = false;  // writing the last cell would scroll the screen
  int colours = 0;

  // From the terminfo entry of the terminal type; nothing when it is unknown.
  static std::optional<TerminalCaps> from_terminfo(const std::string& terminal_type, int fd);
  // Plain ANSI/xterm sequences with 16 colours, for terminals without an entry.
  static TerminalCaps ansi();

  // Everything that puts a terminal back to normal, in order.
  std::string reset_sequence() const;
};

// Turns successive video buffers into the bytes that bring the terminal from
// what it showed to what the buffer holds.
class ScreenPainter {
 public:
  explicit ScreenPainter(const TerminalCaps& caps) : caps_(caps) {}
  // The terminal's contents are unknown (start, resize, notice): the next paint
  // clears it and sends every cell.
  void invalidate() { known_ = false; }
  void paint(const VideoBuffer& screen, std::string& out);

 private:
  void clear_screen(std::string& out);
  void paint_cell(const VideoBuffer& screen, int index, std::string& out);
  void move_to(int index, std::string& out);
  bool can_write_gap(int from, int to, std::size_t& gap_bytes) const;
  void set_attribute(std::uint8_t attr, std::string& out);
  void place_cursor(const VideoBuffer& screen, std::string& out);

  const TerminalCaps& caps_;
  std::array<Cell, kScreenRows * kScreenCols> shown_{};
  bool known_ = false;
  int attr_ = -1;      // attribute the terminal writes with, -1 unknown
  int position_ = -1;  // cell the terminal cursor stands on, -1 unknown
  int cursor_visible_ = -1;
  int cursor_shape_ = -1;
};

struct TerminalOptions {
  int input_fd = 0;
  int output_fd = 1;
  std::string terminal_type;  // empty: from the environment variable TERM
  int escape_timeout_ms = keys::kEscapeTimeoutMs;
};

class Terminal : public Console {
 public:
  // Enters screen mode; a refused terminal ends the program (league::fatal).
  explicit Terminal(TerminalOptions options = {});
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void present(const VideoBuffer& screen) override;
  std::optional<Key> poll_key() override;
  Key wait_key() override;
  void discard_keys() override;
  void drop_keys_for_ms(std::int64_t ms) override;
  void beep() override;
  std::int64_t clock_ms() override;
  void pause_ms(std::int64_t ms) override;

  // The notice a terminal of this size shows (empty when the size is enough).
  static std::string size_notice(int rows, int cols);

 private:
  class Input;
  struct ModeGuard;

  void service_events();
  void check_size();
  void redraw();
  bool wait_for_input(int timeout_ms);
  void decode_waiting_bytes();
  void write_out(const std::string& bytes);

  TerminalOptions options_;
  TerminalCaps caps_;
  termios saved_modes_{};
  // Destroyed in reverse: the terminal is restored before the handlers go.
  std::unique_ptr<SignalGuard> signals_;
  std::unique_ptr<ModeGuard> mode_guard_;
  std::unique_ptr<Input> input_;
  ScreenPainter painter_{caps_};
  VideoBuffer current_{};
  bool have_screen_ = false;
  int rows_ = 0;
  int cols_ = 0;
  bool too_small_ = false;
  std::deque<Key> keys_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace league
