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
// notice naming the size needed and the size it has and how to go on, and keys
// typed meanwhile are dropped; the screen comes back when it is made large
// enough. A larger terminal shows the screen at its top-left corner.
//
// Hand-over between the programs of the suite. A program that starts the next
// one (exec) leaves the terminal in screen mode with its last screen (the notice
// "RETURNING TO THE MAIN MENU"), and the next takes it over without clearing it,
// so the shell never shows in between; the environment variable
// LEAGUE_SCREEN_HANDED_ON tells the next program, which removes it at once. A
// program that ends without starting another restores the terminal. The mark
// holds the process id of the program that set it (exec keeps it) and the device
// and inode of its terminal ("PID:DEV:INO"); any other value, one exported in a
// shell or inherited from elsewhere, hands nothing on and the program starts as
// usual.
#pragma once

#include <termios.h>

#include <array>
#include <chrono>
#include <deque>
#include <functional>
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
  bool alternate_screen = true;  // without one the last screen would stay behind the shell
  std::string beep;
  bool skip_bottom_right = false;  // writing the last cell would scroll the screen
  int colours = 0;

  // From the terminfo entry of the terminal type; nothing when it is unknown.
  static std::optional<TerminalCaps> from_terminfo(const std::string& terminal_type, int fd);
  // Plain ANSI/xterm sequences with 16 colours, for terminals without an entry.
  static TerminalCaps ansi();

  // Everything that puts a terminal back to normal, in order. Without an
  // alternate screen it also clears the screen and puts the cursor at the start
  // of the last row.
  std::string reset_sequence() const;
  // The capabilities of the terminal type (empty: TERM), as the Terminal takes them.
  static TerminalCaps of_terminal_type(std::string terminal_type, int fd);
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
  // The previous program of the suite left the terminal in screen mode: its
  // screen stays until the first present.
  bool take_over_screen = false;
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

  // Leaves the terminal in screen mode when this object goes (only the modes of
  // the keyboard are put back), for the next program of the suite to take over.
  // Returns the bytes that restore the terminal should that program not start.
  std::string hand_over_screen();
  // Line mode for a program run in between (the terminal as at the end), and
  // screen mode again after it, the whole screen redrawn.
  void suspend() override;
  void resume() override;

  // The notice a terminal of this size shows (empty when the size is enough):
  // two lines, each cut to the width, joined by CR LF.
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

  void enter_modes(bool clear_screen);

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

// The terminal as the previous program of the suite left it (see the hand-over
// above). Made at the start, before anything can fail: when the program ends
// before a Terminal takes the screen over, the destructor restores it, so a
// program that refuses its block leaves a usable shell.
class HandedOnScreen {
 public:
  HandedOnScreen();  // reads and removes the mark in the environment
  ~HandedOnScreen();
  HandedOnScreen(const HandedOnScreen&) = delete;
  HandedOnScreen& operator=(const HandedOnScreen&) = delete;
  // For the Terminal's options: true when there is a screen to take over, which
  // the destructor then leaves to the Terminal.
  bool take();

 private:
  bool handed_on_ = false;
};

// The mark this process sets before it starts the next program: its process id
// and the device and inode of its standard output, "PID:DEV:INO"; empty when
// standard output cannot be examined (then nothing is handed on).
std::string screen_hand_over_mark();

// Starts the next program of the suite (start: an exec that returns only on
// failure, with its errno) on the screen that hand_over_screen() left; when the
// start fails, the terminal is restored with `restore` before the errno is
// returned.
int start_on_handed_screen(const std::string& restore, const std::function<int()>& start);

}  // namespace league
