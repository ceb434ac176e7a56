/*
 * Draws a fixed grid of character cells on a text terminal and reads keys from it. TerminalCaps
 * holds the byte strings of one terminal type, ScreenPainter uses them to turn a video buffer into
 * bytes for the changed cells, and Terminal sends those bytes and keeps the buffer for later
 * redraws. Incoming bytes pass through Input and the key decoder into a key queue. Exit and resize
 * signals take effect in service_events, which present and the key calls run first. Screen mode
 * lasts as long as a ModeGuard exists: suspend destroys it, resume makes a new one.
 */
#include "toolkit/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "data/cp437.h"
#include "data/fatal.h"

namespace league {
namespace {

constexpr int kCells = kScreenRows * kScreenCols;

// The PC's colour numbers (blue = 1, red = 4) in the terminal's order (red = 1, blue = 4).
constexpr std::array<int, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// Consecutive failed reads after which the terminal counts as gone.
constexpr int kHangUpReads = 3;

// Set in the environment of the next program of the suite while the terminal
// stays in screen mode for it.
constexpr const char* kHandedOnVariable = "LEAGUE_SCREEN_HANDED_ON";

// Used on the way out, where a failure has nobody left to report to: an error other than an
// interruption ends the attempt silently. While the screen is in use, write_out reports errors
// instead.
void write_all(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0 && errno != EINTR) return;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
}

int row_of(int index) {
  return index / kScreenCols;
}
int col_of(int index) {
  return index % kScreenCols;
}

std::string utf8_of(std::uint8_t ch) {
  std::string out;
  cp437::append_utf8(out, cp437::to_unicode(ch));
  return out;
}

// The leading 0 switches everything off first, so the result does not depend on the attribute
// before it. Example: 0x1E is bright yellow (14) on blue (1), giving 90 + 3 and 40 + 4, so
// "0;93;44". Bit 7 adds blinking; the background has only three bits.
std::string ansi_attribute(std::uint8_t attr) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  std::string out = "\x1b[0;";
  if (attr & 0x80) out += "5;";
  out += std::to_string(fg >= 8 ? 90 + kPcToAnsi[fg & 7] : 30 + kPcToAnsi[fg]);
  out += ';' + std::to_string(40 + kPcToAnsi[bg]) + 'm';
  return out;
}

}  // namespace

// ---------------------------------------------------------------- capabilities

TerminalCaps TerminalCaps::ansi() {
  TerminalCaps caps;
  for (int i = 0; i < kCells; ++i) {
    // The terminal counts rows and columns from 1: cell 81 is row 1, column 1 from zero and
    // becomes "2;2".
    caps.move_to[static_cast<std::size_t>(i)] =
        "\x1b[" + std::to_string(row_of(i) + 1) + ';' + std::to_string(col_of(i) + 1) + 'H';
  }
  for (int a = 0; a < 256; ++a)
    caps.attribute[static_cast<std::size_t>(a)] = ansi_attribute(static_cast<std::uint8_t>(a));
  caps.clear = "\x1b[H\x1b[2J";
  caps.plain = "\x1b[0m";
  caps.cursor_hide = "\x1b[?25l";
  caps.cursor_show = "\x1b[?25h";
  caps.shape_normal = "\x1b[3 q";
  caps.shape_tall = "\x1b[1 q";
  caps.shape_reset = "\x1b[0 q";
  caps.enter_screen_mode = "\x1b[?1049h\x1b[?7l";
  caps.leave_screen_mode = "\x1b[?7h\x1b[?1049l";
  caps.beep = "\a";
  caps.colours = 16;
  return caps;
}

// Attributes go off before any clearing, so the cleared screen gets the plain background. The
// clear comes after screen mode is left, so it acts on the screen the shell will use.
std::string TerminalCaps::reset_sequence() const {
  std::string out = plain + shape_reset + leave_screen_mode;
  // The shell's prompt would start beside the program's last screen.
  if (!alternate_screen) out += clear + move_to[static_cast<std::size_t>((kScreenRows - 1) * kScreenCols)];
  return out + cursor_show;
}

TerminalCaps TerminalCaps::of_terminal_type(std::string terminal_type, int fd) {
  if (terminal_type.empty()) {
    const char* env = std::getenv("TERM");
    terminal_type = env != nullptr ? env : "";
  }
  // An empty type and a type without a usable entry both end at the ANSI sequences, so a caller
  // gets a filled set in every case.
  if (terminal_type.empty()) return ansi();
  return from_terminfo(terminal_type, fd).value_or(ansi());
}

// ---------------------------------------------------------------- painter

void ScreenPainter::paint(const VideoBuffer& screen, std::string& out) {
  // With unknown contents shown_ cannot be compared with the new cells, so each one is sent
  // whether it differs or not.
  const bool full = !known_;
  if (full) clear_screen(out);
  // The skipped last cell is never copied to shown_ either, so its content is not tracked.
  const int last = caps_.skip_bottom_right ? kCells - 1 : kCells;
  for (int i = 0; i < last; ++i) {
    if (full || shown_[static_cast<std::size_t>(i)] != screen.cells[static_cast<std::size_t>(i)]) {
      paint_cell(screen, i, out);
    }
  }
  // Set only after the loop: during a full paint can_write_gap must still see false, because
  // shown_ holds old cells ahead of the one being drawn.
  known_ = true;
  place_cursor(screen, out);
}

// Attributes go off before the clear because many terminals fill the cleared area with the current
// background. The -1 values make the next attribute, cursor visibility and shape be sent again,
// whatever was sent before.
void ScreenPainter::clear_screen(std::string& out) {
  out += caps_.plain;
  out += caps_.clear;
  attr_ = -1;
  position_ = 0;  // clearing homes the cursor
  cursor_visible_ = -1;
  cursor_shape_ = -1;
}

void ScreenPainter::paint_cell(const VideoBuffer& screen, int index, std::string& out) {
  const Cell& cell = screen.cells[static_cast<std::size_t>(index)];
  // The move comes before the attribute change: move_to may rewrite the cells in between, and it
  // checks them against the attribute the terminal has now.
  move_to(index, out);
  set_attribute(cell.attr, out);
  cp437::append_utf8(out, cp437::to_unicode(cell.ch));
  shown_[static_cast<std::size_t>(index)] = cell;
  // After the last column the terminal's cursor waits to wrap: its place is unsure.
  position_ = col_of(index) == kScreenCols - 1 ? -1 : index + 1;
}

// Over a short run of unchanged cells in the current attribute, writing them
// again is cheaper than a cursor move.
bool ScreenPainter::can_write_gap(int from, int to, std::size_t& gap_bytes) const {
  gap_bytes = 0;
  // Refuses unknown contents, attribute or position, backward moves, and a gap across a row end,
  // where writing on would not reach the next row.
  if (!known_ || attr_ < 0 || from < 0 || from >= to || row_of(from) != row_of(to)) return false;
  for (int i = from; i < to; ++i) {
    const Cell& cell = shown_[static_cast<std::size_t>(i)];
    if (cell.attr != attr_) return false;
    // Counted in UTF-8 bytes, not cells: a box-drawing character takes three bytes, so a short run
    // of them can cost more than a jump.
    gap_bytes += utf8_of(cell.ch).size();
  }
  return true;
}

void ScreenPainter::move_to(int index, std::string& out) {
  if (position_ == index) return;
  const std::string& jump = caps_.move_to[static_cast<std::size_t>(index)];
  std::size_t gap_bytes = 0;
  // Example with the ANSI strings: from cell 81 to cell 84 over three ASCII cells costs 3 bytes,
  // while the jump "ESC [2;5H" costs 6, so the cells are written again. Equal cost also goes to
  // rewriting.
  if (can_write_gap(position_, index, gap_bytes) && gap_bytes <= jump.size()) {
    for (int i = position_; i < index; ++i)
      cp437::append_utf8(out, cp437::to_unicode(shown_[static_cast<std::size_t>(i)].ch));
  } else {
    out += jump;
  }
  position_ = index;
}

void ScreenPainter::set_attribute(std::uint8_t attr, std::string& out) {
  if (attr_ == attr) return;
  out += caps_.attribute[attr];
  attr_ = attr;
}

void ScreenPainter::place_cursor(const VideoBuffer& screen, std::string& out) {
  // A hidden cursor is not moved to its place in the buffer; the next changed cell decides where
  // it goes.
  if (!screen.cursor_visible) {
    if (cursor_visible_ != 0) out += caps_.cursor_hide;
    cursor_visible_ = 0;
    return;
  }
  // The buffer counts the cursor from 1 and may hold a place off the screen, which is pulled to
  // the nearest edge. Row 5, column 10 becomes 4 * 80 + 9 = cell 329.
  const int row = std::clamp(screen.cursor_row, 1, kScreenRows) - 1;
  const int col = std::clamp(screen.cursor_col, 1, kScreenCols) - 1;
  move_to(row * kScreenCols + col, out);
  // True for the unknown state (-1) as well, so after a clear the cursor is shown explicitly.
  const bool was_hidden = cursor_visible_ != 1;
  if (was_hidden) out += caps_.cursor_show;
  const int shape = screen.cursor_shape == CursorShape::Tall ? 1 : 0;
  // A terminal without shape strings uses cursor_show itself as its normal shape. The second test
  // below then keeps the same bytes from being sent twice when only the visibility changed.
  const std::string& shape_text = shape == 1 ? caps_.shape_tall : caps_.shape_normal;
  // Showing the cursor may reset its shape on some terminals: say the shape again.
  if (shape != cursor_shape_ || (was_hidden && shape_text != caps_.cursor_show)) out += shape_text;
  cursor_shape_ = shape;
  cursor_visible_ = 1;
}

// ---------------------------------------------------------------- input

class Terminal::Input : public keys::ByteSource {
 public:
  explicit Input(int fd) : fd_(fd) {}

  // With a timeout of 0 only bytes already taken in are given out and the terminal is not touched.
  // A wait that times out or is interrupted gives nothing.
  std::optional<std::uint8_t> next_byte(int timeout_ms) override {
    if (bytes_.empty() && timeout_ms > 0 && wait_readable(timeout_ms)) read_some();
    if (bytes_.empty()) return std::nullopt;
    const std::uint8_t b = bytes_.front();
    bytes_.pop_front();
    return b;
  }
  // Goes to the front, so the next next_byte returns this byte before those that came after it.
  void unread(std::uint8_t byte) override { bytes_.push_front(byte); }

  bool has_bytes() const { return !bytes_.empty(); }
  void clear() { bytes_.clear(); }
  int failed_reads() const { return failed_reads_; }

  // Takes in what the terminal has sent; counts reads that find it hung up.
  bool read_some() {
    std::uint8_t buffer[256];
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n > 0) {
      bytes_.insert(bytes_.end(), buffer, buffer + n);
      failed_reads_ = 0;
      return true;
    }
    // A read of 0 bytes means end of input and falls through to be counted; errno is looked at
    // only for a negative result. Interrupted or empty reads neither count nor reset the count.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return false;
    ++failed_reads_;
    return false;
  }

 private:
  bool wait_readable(int timeout_ms) const {
    // A hang-up also makes poll return above 0, so the read that follows gets to see it.
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, timeout_ms) > 0;
  }

  int fd_;
  std::deque<std::uint8_t> bytes_;
  int failed_reads_ = 0;
};

// ---------------------------------------------------------------- screen mode

// Raw keys and the alternate screen for the lifetime of the guard. Without
// enter_screen the terminal is already in screen mode (handed over) and its
// screen stays; with keep_screen the screen is left as it is at the end.
struct Terminal::ModeGuard {
  ModeGuard(const TerminalOptions& options, const termios& saved, const TerminalCaps& caps, bool enter_screen)
      : options_(options), saved_(saved), reset_(caps.reset_sequence()) {
    // Starts from the modes found, so settings not named here, such as output processing, stay as
    // the user had them.
    termios raw = saved;
    // Without these, the driver would swallow Ctrl-S and Ctrl-Q for flow control and turn the
    // Enter key's CR into LF, the same byte as Ctrl-J.
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | INPCK | PARMRK);
    // ISIG stays on: Ctrl-C and Ctrl-\ end the program through the fatal path.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
    // A read returns as soon as one byte is there and has no timer of its own; all waiting with a
    // limit is done by poll.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // A stopped program would leave the terminal in screen mode: Ctrl-Z is a plain key.
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;
    // TCSADRAIN lets pending output finish and, unlike TCSAFLUSH, keeps keys typed ahead.
    if (::tcsetattr(options.input_fd, TCSADRAIN, &raw) != 0) fatal_os("set modes of", "the terminal", errno);
    if (!enter_screen) return;
    // The alternate screen must come first: a clear sent before it would wipe the shell's screen.
    const std::string enter = caps.enter_screen_mode + caps.plain + caps.clear + caps.cursor_hide;
    [[maybe_unused]] ssize_t n = ::write(options.output_fd, enter.data(), enter.size());
  }
  // The reset bytes go out first, and TCSADRAIN then waits until they are sent before the old
  // modes return. With keep_screen only the bytes are left out; the keyboard modes are put back
  // either way.
  ~ModeGuard() {
    if (!keep_screen) write_all(options_.output_fd, reset_);
    ::tcsetattr(options_.input_fd, TCSADRAIN, &saved_);
  }
  ModeGuard(const ModeGuard&) = delete;
  ModeGuard& operator=(const ModeGuard&) = delete;

  TerminalOptions options_;
  termios saved_;
  std::string reset_;
  bool keep_screen = false;
};

// ---------------------------------------------------------------- terminal

std::string Terminal::size_notice(int rows, int cols) {
  if (rows >= kScreenRows && cols >= kScreenCols) return "";
  std::string size = "SCREEN NEEDS 80 x 25 - THIS TERMINAL IS " + std::to_string(cols) + " x " + std::to_string(rows);
  std::string how = "ENLARGE THE WINDOW TO 80 x 25, OR PRESS CTRL-C TO LEAVE";
  // Cutting keeps a line from wrapping on a narrow window. At 40 columns the first line ends right
  // after "TERMINAL IS " and the size itself is lost; a width of 0 or less cuts nothing.
  for (std::string* line : {&size, &how}) {
    if (cols > 0 && line->size() > static_cast<std::size_t>(cols)) line->resize(static_cast<std::size_t>(cols));
  }
  return size + "\r\n" + how;
}

Terminal::Terminal(TerminalOptions options) : options_(std::move(options)) {
  if (!::isatty(options_.input_fd) || !::isatty(options_.output_fd)) fatal("the screen needs a terminal");
  std::string type = options_.terminal_type;
  if (type.empty()) {
    const char* env = std::getenv("TERM");
    type = env != nullptr ? env : "";
  }
  // Stricter than of_terminal_type, which would take the ANSI sequences for an empty type: here an
  // unset TERM ends the program.
  if (type.empty() || type == "dumb") fatal("this terminal (TERM=" + type + ") cannot show the screen");
  caps_ = TerminalCaps::of_terminal_type(type, options_.output_fd);
  // Must run before enter_modes: these are the modes that the mode guard and the signal guard put
  // back, and after it they would be the raw ones.
  if (::tcgetattr(options_.input_fd, &saved_modes_) != 0) fatal_os("read modes of", "the terminal", errno);
  // Made before screen mode is entered, so a signal during the entry already finds the reset bytes
  // and modes prepared.
  signals_ =
      std::make_unique<SignalGuard>(caps_.reset_sequence(), options_.output_fd, options_.input_fd, &saved_modes_);
  input_ = std::make_unique<Input>(options_.input_fd);
  enter_modes(!options_.take_over_screen);
}

Terminal::~Terminal() = default;

// Screen mode, the screen cleared (or, handed over, kept until the first present).
void Terminal::enter_modes(bool clear_screen) {
  // The guard must exist before check_size, which returns at once without one. check_size then
  // invalidates the painter and redraws any screen presented earlier.
  mode_guard_ = std::make_unique<ModeGuard>(options_, saved_modes_, caps_, clear_screen);
  check_size();
}

std::string Terminal::hand_over_screen() {
  // Takes effect only when the guard is destroyed; until then the screen can still be used as
  // before.
  if (mode_guard_) mode_guard_->keep_screen = true;
  return caps_.reset_sequence();
}

void Terminal::suspend() {
  // The guard's destructor restores the terminal. The signal guard stays in place, and present
  // only stores its buffer meanwhile.
  mode_guard_.reset();
}

void Terminal::resume() {
  if (mode_guard_) return;
  // Keys typed but not read before the suspension are dropped, so they cannot answer a question on
  // the redrawn screen.
  input_->clear();
  keys_.clear();
  enter_modes(true);
}

void Terminal::service_events() {
  if (const int sig = signals_->exit_signal(); sig != 0) {
    // The exit status follows the shell's convention of 128 plus the signal number: SIGTERM (15)
    // gives 143. The 129 below is the same for SIGHUP (1).
    fatal(std::string("ended by ") + signal_name(sig), 128 + sig);
  }
  if (signals_->take_resize()) check_size();
  if (input_->failed_reads() >= kHangUpReads) fatal("the terminal has gone away", 129);
}

void Terminal::check_size() {
  if (!mode_guard_) return;  // suspended: resume looks again
  winsize size{};
  if (::ioctl(options_.output_fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    size.ws_row = kScreenRows;  // size unknown: assume the screen fits
    size.ws_col = kScreenCols;
  }
  rows_ = size.ws_row;
  cols_ = size.ws_col;
  too_small_ = rows_ < kScreenRows || cols_ < kScreenCols;
  if (too_small_) {
    // The notice overwrites the screen behind the painter's back, so the next paint must start
    // from a clear.
    painter_.invalidate();
    write_out(caps_.plain + caps_.clear + caps_.cursor_hide + size_notice(rows_, cols_));
    return;
  }
  redraw();
}

void Terminal::redraw() {
  painter_.invalidate();
  // On a screen taken over from another program nothing has been presented yet, so its last screen
  // stays until the first present, which then paints in full.
  if (!have_screen_) return;
  std::string out;
  painter_.paint(current_, out);
  write_out(out);
}

void Terminal::present(const VideoBuffer& screen) {
  service_events();
  // Stored before the size and suspension checks, so a buffer that cannot be shown now appears
  // once the window grows or resume runs.
  current_ = screen;
  have_screen_ = true;
  if (too_small_ || !mode_guard_) return;  // a suspended terminal gets the screen on resume
  std::string out;
  painter_.paint(current_, out);
  write_out(out);
}

// A full output queue (EAGAIN) is waited out in steps of up to 100 ms and the rest is sent then.
// Any failure but an interruption ends the program, and a write of 0 bytes is reported as EIO.
void Terminal::write_out(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(options_.output_fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{options_.output_fd, POLLOUT, 0};
      ::poll(&p, 1, 100);
    } else {
      fatal_os("write", "the terminal", n < 0 ? errno : EIO);
    }
  }
}

// Waits up to timeout_ms (-1: without end) for input or a signal; takes in the
// bytes that came. True when bytes came.
bool Terminal::wait_for_input(int timeout_ms) {
  // Polling the self-pipe with the input means a signal that arrives just before the poll still
  // ends the wait.
  pollfd fds[2] = {{options_.input_fd, POLLIN, 0}, {signals_->wake_fd(), POLLIN, 0}};
  const int ready = ::poll(fds, 2, timeout_ms);
  // An interrupted poll also lands here; the waiting loops then run service_events again, which
  // acts on the signal.
  if (ready <= 0) return false;
  // Undrained, the pipe would stay readable and each later wait would return at once.
  if (fds[1].revents != 0) signals_->drain();
  // Any event counts, not just POLLIN: a hang-up has to reach read_some to be counted.
  if (fds[0].revents != 0) return input_->read_some();
  return false;
}

void Terminal::decode_waiting_bytes() {
  while (input_->has_bytes()) {
    // One key may take several bytes; the timeout limits the wait for the rest of an escape
    // sequence. The loop relies on each call using up at least one byte.
    const auto key = keys::decode_key(*input_, options_.escape_timeout_ms);
    if (key && !too_small_) keys_.push_back(*key);  // keys typed at the size notice are dropped
  }
}

std::optional<Key> Terminal::poll_key() {
  service_events();
  // Keys already queued are given out first, in the order typed, and the terminal is read only
  // when none is left.
  if (keys_.empty()) {
    wait_for_input(0);
    decode_waiting_bytes();
  }
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

Key Terminal::wait_key() {
  for (;;) {
    service_events();
    // Decoding comes before the wait, since bytes taken in earlier would not make poll return.
    decode_waiting_bytes();
    if (!keys_.empty()) {
      const Key key = keys_.front();
      keys_.pop_front();
      return key;
    }
    wait_for_input(-1);
  }
}

void Terminal::discard_keys() {
  service_events();
  // Each turn reads at most 256 bytes, so it repeats until nothing more is waiting; the bytes are
  // then dropped undecoded.
  while (wait_for_input(0)) {
  }
  input_->clear();
  keys_.clear();
}

void Terminal::drop_keys_for_ms(std::int64_t ms) {
  const std::int64_t deadline = clock_ms() + ms;
  for (;;) {
    discard_keys();
    const std::int64_t left = deadline - clock_ms();
    if (left <= 0) return;
    // The cap keeps the 64-bit rest within int for poll. A rest of 150,000 ms is waited as 60,000,
    // 60,000 and 30,000.
    wait_for_input(static_cast<int>(std::min<std::int64_t>(left, 60'000)));
  }
}

void Terminal::pause_ms(std::int64_t ms) {
  const std::int64_t deadline = clock_ms() + ms;
  for (;;) {
    service_events();
    decode_waiting_bytes();
    // A key ends the pause early and stays in the queue for the next poll_key or wait_key. One
    // queued before the call ends it at once.
    if (!keys_.empty()) return;
    const std::int64_t left = deadline - clock_ms();
    if (left <= 0) return;
    wait_for_input(static_cast<int>(std::min<std::int64_t>(left, 60'000)));
  }
}

void Terminal::beep() {
  write_out(caps_.beep);
}

std::int64_t Terminal::clock_ms() {
  // The steady clock does not jump when the system time is set, so deadlines built on it hold. It
  // counts from the construction of the Terminal.
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
}

// ---------------------------------------------------------------- hand-over

std::string screen_hand_over_mark() {
  struct stat terminal {};
  if (::fstat(STDOUT_FILENO, &terminal) != 0) return {};
  // For process 4321 on device 24, inode 7 this gives "4321:24:7". The program after an exec works
  // out the same text, while a forked child has another process id and does not match.
  return std::to_string(::getpid()) + ":" + std::to_string(terminal.st_dev) + ":" + std::to_string(terminal.st_ino);
}

// Only a mark this very process set before its exec, on this very terminal, hands
// the screen on: one exported in a shell, or inherited by any other process, does
// not.
HandedOnScreen::HandedOnScreen() {
  const char* mark = std::getenv(kHandedOnVariable);
  const std::string own = screen_hand_over_mark();
  // Compared before the variable is removed, as the pointer from getenv may not outlive that.
  handed_on_ = mark != nullptr && !own.empty() && own == mark;
  ::unsetenv(kHandedOnVariable);  // not for the programs this one starts
}

HandedOnScreen::~HandedOnScreen() {
  if (!handed_on_ || !::isatty(STDOUT_FILENO)) return;
  // No Terminal exists on this path, so the reset bytes are worked out afresh from TERM.
  write_all(STDOUT_FILENO, TerminalCaps::of_terminal_type("", STDOUT_FILENO).reset_sequence());
}

bool HandedOnScreen::take() {
  // The flag can be claimed once: a second call returns false, and the destructor then writes
  // nothing.
  const bool handed_on = handed_on_;
  handed_on_ = false;
  return handed_on;
}

int start_on_handed_screen(const std::string& restore, const std::function<int()>& start) {
  const std::string mark = screen_hand_over_mark();
  if (!mark.empty()) ::setenv(kHandedOnVariable, mark.c_str(), 1);
  // A successful exec does not return, so everything after this is the failure path: the mark
  // goes, so that no later child inherits it, and the shell's screen comes back.
  const int error = start();
  ::unsetenv(kHandedOnVariable);
  write_all(STDOUT_FILENO, restore);
  return error;
}

}  // namespace league

// ---------------------------------------------------------------- terminfo
// Last in the file: the terminfo header defines every capability name as a macro.

#include <curses.h>
#include <term.h>

namespace league {
namespace {

// Terminfo padding ("$<5>", "$<2*>", "$<3/>") is a delay for the output routine
// of curses, not bytes for the terminal; the terminals this runs on need none.
std::string without_padding(std::string text) {
  // After an erase the search goes on at the same place, where the rest of the text has moved up.
  // "A$<5>B" becomes "AB"; "$<x>" is no delay, so it is kept and stepped over. An unclosed "$<"
  // ends the search.
  for (std::size_t at = text.find("$<"); at != std::string::npos; at = text.find("$<", at)) {
    const std::size_t end = text.find('>', at + 2);
    if (end == std::string::npos) break;
    const bool delay = text.find_first_not_of("0123456789.*/", at + 2) == end;
    if (delay) {
      text.erase(at, end - at + 1);
    } else {
      at += 2;
    }
  }
  return text;
}

std::string string_cap(const char* name) {
  const char* value = ::tigetstr(name);
  // tigetstr returns null for a capability the entry lacks and -1 for a name that is no string
  // capability; both become an empty string, which callers test for.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
  return without_padding(value);
}

std::string with_params(const std::string& cap, long a, long b = 0) {
  if (cap.empty()) return "";
  // The result is copied at once because tiparm reuses its buffer. Capabilities with one parameter
  // ignore b.
  const char* value = ::tiparm(cap.c_str(), a, b);
  return value != nullptr ? without_padding(value) : "";
}

std::string terminfo_attribute(std::uint8_t attr, int colour_count) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  const std::string setaf = string_cap("setaf");
  const std::string setab = string_cap("setab");
  // Starts from all attributes off, so each entry is complete by itself and can follow any other.
  std::string out = string_cap("sgr0");
  if (attr & 0x80) out += string_cap("blink");
  if (colour_count >= 8 && !setaf.empty() && !setab.empty()) {
    // Example 0x1E, bright yellow on blue: with 16 colours the foreground is 8 + 3 = 11; with 8
    // colours it is bold plus 3. The background is 4 in both cases.
    const bool bright_by_palette = fg >= 8 && colour_count >= 16;
    if (fg >= 8 && !bright_by_palette) out += string_cap("bold");
    out += with_params(setaf, bright_by_palette ? 8 + kPcToAnsi[fg & 7] : kPcToAnsi[fg & 7]);
    out += with_params(setab, kPcToAnsi[bg]);
    return out;
  }
  // Monochrome: a light background is reverse video, a bright foreground bold.
  if (bg != 0) out += string_cap("rev");
  if (fg >= 8) out += string_cap("bold");
  return out;
}

bool starts_with_any(const std::string& text, std::initializer_list<const char*> prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(), [&](const char* p) { return text.starts_with(p); });
}

// Needs cursor_show filled in already: the last branch copies it into the shapes.
void read_cursor_shapes(TerminalCaps& caps, const std::string& terminal_type) {
  const std::string set_style = string_cap("Ss");
  if (!set_style.empty()) {  // DECSCUSR: underline normally, block in insert mode
    caps.shape_normal = with_params(set_style, 3);
    caps.shape_tall = with_params(set_style, 1);
    const std::string reset = string_cap("Se");
    caps.shape_reset = reset.empty() ? with_params(set_style, 0) : reset;
  } else if (starts_with_any(terminal_type, {"xterm", "tmux"})) {  // understood, though not in the entry
    caps.shape_normal = "\x1b[3 q";
    caps.shape_tall = "\x1b[1 q";
    caps.shape_reset = "\x1b[0 q";
  } else {  // the terminal's normal and very visible cursor
    caps.shape_normal = caps.cursor_show;
    const std::string very_visible = string_cap("cvvis");
    caps.shape_tall = very_visible.empty() ? caps.cursor_show : very_visible;
    // Empty is enough here, since reset_sequence ends with cursor_show, which is this terminal's
    // normal cursor.
    caps.shape_reset = "";
  }
}

}  // namespace

std::optional<TerminalCaps> TerminalCaps::from_terminfo(const std::string& terminal_type, int fd) {
  int error = 0;
  // With a place for the error code setupterm returns on an unknown type; given null it would
  // print a message and exit the program.
  if (::setupterm(terminal_type.c_str(), fd, &error) != OK) return std::nullopt;
  const std::string cup = string_cap("cup");
  // Nothing can be drawn without cursor addressing, so such an entry counts as unknown and
  // of_terminal_type takes the ANSI set.
  if (cup.empty()) {
    ::del_curterm(cur_term);
    return std::nullopt;
  }
  TerminalCaps caps;
  for (int i = 0; i < kCells; ++i) caps.move_to[static_cast<std::size_t>(i)] = with_params(cup, row_of(i), col_of(i));
  // tigetnum gives a negative number when the entry names no colours; 0 then selects the
  // monochrome attributes.
  caps.colours = std::max(0, ::tigetnum("colors"));
  for (int a = 0; a < 256; ++a) {
    caps.attribute[static_cast<std::size_t>(a)] = terminfo_attribute(static_cast<std::uint8_t>(a), caps.colours);
  }
  caps.alternate_screen = !string_cap("smcup").empty();
  caps.clear = string_cap("clear");
  // "ed" erases from the cursor to the end of the screen, so the cursor must go to the first cell
  // first.
  if (caps.clear.empty()) caps.clear = caps.move_to[0] + string_cap("ed");
  caps.plain = string_cap("sgr0");
  caps.cursor_hide = string_cap("civis");
  caps.cursor_show = string_cap("cnorm");
  read_cursor_shapes(caps, terminal_type);
  const std::string no_wrap = string_cap("rmam");
  caps.enter_screen_mode = string_cap("smcup") + no_wrap;
  // Auto-wrap is switched on again only if it could be switched off on entry.
  caps.leave_screen_mode = (no_wrap.empty() ? "" : string_cap("smam")) + string_cap("rmcup");
  caps.beep = string_cap("bel");
  if (caps.beep.empty()) caps.beep = "\a";
  // Only a terminal that wraps at once after the last column, and cannot be told not to, would
  // scroll here. With "xenl" the wrap waits for the next character, so the last cell can be
  // written.
  caps.skip_bottom_right = ::tigetflag("am") > 0 && ::tigetflag("xenl") <= 0 && no_wrap.empty();
  ::del_curterm(cur_term);
  return caps;
}

}  // namespace league
