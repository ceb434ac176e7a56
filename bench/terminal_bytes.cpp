// Bytes sent to a terminal (a pseudo-terminal here) for the typical changes of a
// lookup window: the bar moving one row, a page of 12 new rows, and a full
// repaint of the screen for comparison.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include "toolkit/terminal.h"

namespace league {
namespace {

// Counts the bytes a terminal object writes when its screen changes. A benchmark draws into an
// in-memory screen, presents it to a terminal attached to the slave side of a pseudo-terminal, and
// drains the master side to count what arrived. One thread does both, so output waits in the
// kernel's buffer until it is drained, and each present must be followed by a drain before the
// next. The byte counters are the result; the times mostly show the waiting in the drain.
constexpr int kTop = 8;  // frame row; list rows 9..20
constexpr int kListRows = 12;
constexpr int kLeft = 20;
constexpr int kRight = 61;
constexpr std::uint8_t kFrameAttr = 0x1F;
constexpr std::uint8_t kItemAttr = 0x1E;
constexpr std::uint8_t kBarAttr = 0x70;

void put_text(VideoBuffer& screen, int row, int col, const std::string& text, std::uint8_t attr) {
  for (char c : text) {
    // Columns count from 1, so the last one is still written; longer text is cut off, not wrapped.
    // The row is not checked.
    if (col > kScreenCols) break;
    screen.at(row, col++) = {static_cast<std::uint8_t>(c), attr};
  }
}

void frame(VideoBuffer& screen, int top, int left, int bottom, int right, std::uint8_t attr) {
  // The edges stop short of the corners, which get their own characters below. Cells inside the
  // frame are left as they are.
  for (int col = left + 1; col < right; ++col) {
    screen.at(top, col) = {205, attr};
    screen.at(bottom, col) = {205, attr};
  }
  for (int row = top + 1; row < bottom; ++row) {
    screen.at(row, left) = {186, attr};
    screen.at(row, right) = {186, attr};
  }
  screen.at(top, left) = {201, attr};
  screen.at(top, right) = {187, attr};
  screen.at(bottom, left) = {200, attr};
  screen.at(bottom, right) = {188, attr};
}

// A screen like the draft-night one: header, legend, the lookup window.
VideoBuffer base_screen() {
  VideoBuffer screen;
  // The blank fill must come first, as it overwrites every cell.
  for (Cell& cell : screen.cells) cell = {' ', 0x17};
  frame(screen, 1, 1, 6, 80, 0x1B);
  put_text(screen, 3, 30, "SAMPLE LEAGUE - WEEK 7", 0x1E);
  put_text(screen, 4, 33, "DRAFT NIGHT", 0x1F);
  put_text(screen, 24, 2, "F1=PICK-PLAYER   F2=UNDO   F9=ORDER   F10=GOTO   ESC=EXIT", 0x61);
  frame(screen, kTop, kLeft, kTop + kListRows + 1, kRight, kFrameAttr);
  return screen;
}

void fill_list(VideoBuffer& screen, int first_entry, int bar_row) {
  for (int r = 1; r <= kListRows; ++r) {
    char line[64];
    std::snprintf(line, sizeof line, " %-24s %-3s %-4s %3d ",
                  ("PLAYER NUMBER " + std::to_string(first_entry + r)).c_str(), "WR", "DAL", (first_entry + r) % 90);
    std::string text(line);
    // The formatted line is 39 characters and the window is 40 wide inside (columns 21 to 60), so
    // one blank is added and the bar reaches the right edge.
    text.resize(static_cast<std::size_t>(kRight - kLeft - 1), ' ');
    put_text(screen, kTop + r, kLeft + 1, text, r == bar_row ? kBarAttr : kItemAttr);
  }
}

// A terminal on a pseudo-terminal, and a count of what it sends.
class PtyTerminal {
 public:
  PtyTerminal() {
    winsize size{kScreenRows, kScreenCols, 0, 0};
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) std::abort();
    TerminalOptions options;
    options.input_fd = slave_;
    options.output_fd = slave_;
    options.terminal_type = "xterm-256color";
    terminal_ = std::make_unique<Terminal>(options);
    // Discards what the terminal sent while starting, so it is not counted in the first
    // measurement.
    drain();
  }
  ~PtyTerminal() {
    // The terminal goes first, while both descriptors are still open for anything it sends on the
    // way out.
    terminal_.reset();
    drain();
    ::close(master_);
    ::close(slave_);
  }
  Terminal& terminal() { return *terminal_; }

  // Bytes the terminal sent since the last call.
  std::size_t drain() {
    std::size_t total = 0;
    pollfd p{master_, POLLIN, 0};
    char buffer[8192];
    // Output counts as finished after 5 ms of silence, so every drain takes at least that long.
    while (::poll(&p, 1, 5) > 0) {
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      // Without this break, an end or error on the master could keep poll reporting it and the
      // loop would not finish.
      if (n <= 0) break;
      total += static_cast<std::size_t>(n);
    }
    return total;
  }

  std::size_t present(const VideoBuffer& screen) {
    terminal_->present(screen);
    return drain();
  }

  // A resize makes the terminal repaint everything from its buffer.
  std::size_t repaint() {
    ::raise(SIGWINCH);
    // raise returns only after a signal handler has run, so the resize is already known when this
    // call gives the terminal its chance to act on it.
    terminal_->poll_key();
    return drain();
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::unique_ptr<Terminal> terminal_;
};

void report(benchmark::State& state, std::size_t bytes, std::size_t full_repaint) {
  state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
  // Uses the average just stored: 600,000 bytes over 2000 iterations is 300 each, or 5 percent of
  // a 6000-byte repaint.
  state.counters["percent_of_repaint"] = 100.0 * state.counters["bytes"] / static_cast<double>(full_repaint);
}

std::size_t full_repaint_bytes(PtyTerminal& pty, const VideoBuffer& screen) {
  // Presenting first fills the terminal's buffer, from which the repaint is made, and leaves this
  // screen as the starting point for the caller's loop.
  pty.present(screen);
  return pty.repaint();
}

void BM_FullRepaint(benchmark::State& state) {
  PtyTerminal pty;
  VideoBuffer screen = base_screen();
  fill_list(screen, 0, 1);
  pty.present(screen);
  std::size_t bytes = 0;
  for (auto _ : state) bytes += pty.repaint();
  report(state, bytes, bytes / state.iterations());
}

void BM_BarDown(benchmark::State& state) {
  PtyTerminal pty;
  VideoBuffer screen = base_screen();
  fill_list(screen, 0, 1);
  const std::size_t full = full_repaint_bytes(pty, screen);
  std::size_t bytes = 0;
  int bar = 1;
  for (auto _ : state) {
    bar = bar == kListRows ? 1 : bar + 1;  // the wrap back to row 1 is a bar move too
    // All twelve rows are redrawn in memory, but only the old and the new bar row differ from the
    // screen presented before.
    fill_list(screen, 0, bar);
    bytes += pty.present(screen);
  }
  report(state, bytes, full);
}

void BM_PageDown(benchmark::State& state) {
  PtyTerminal pty;
  VideoBuffer screen = base_screen();
  fill_list(screen, 0, 1);
  const std::size_t full = full_repaint_bytes(pty, screen);
  std::size_t bytes = 0;
  int first = 0;
  for (auto _ : state) {
    // The first pass shows entries 13 to 24. The bar stays on row 1, so only the numbers in the
    // text change.
    first += kListRows;
    fill_list(screen, first, 1);
    bytes += pty.present(screen);
  }
  report(state, bytes, full);
}

// The counts are fixed because of the 5 ms wait: 200 repaints take at least a second, 2000
// presents at least ten.
BENCHMARK(BM_FullRepaint)->Iterations(200);
BENCHMARK(BM_BarDown)->Iterations(2000);
BENCHMARK(BM_PageDown)->Iterations(2000);

}  // namespace
}  // namespace league
