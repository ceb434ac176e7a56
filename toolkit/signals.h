// Signals while the terminal is in screen mode. A signal handler can reach only
// static storage, so the state they share (flags, the self-pipe, the prepared
// reset bytes and terminal modes) lives in one block inside signals.cpp that
// only the guard below fills and clears; one guard may exist at a time.
//
// - SIGINT, SIGTERM, SIGHUP, SIGQUIT: recorded and announced on the self-pipe;
//   the terminal's input loop ends the program through the fatal path, so the
//   screen is restored by the normal destructors. A second such signal before the
//   program has reacted restores the terminal at once and ends the program.
// - SIGWINCH: recorded and announced; the input loop redraws.
// - SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT: the reset bytes are written and the
//   terminal modes put back with async-signal-safe calls, then the signal is
//   raised again with its default action.
// - SIGPIPE and SIGXFSZ are ignored: a closed pipe or a file-size limit then
//   shows as a failed write, which the caller reports.
#pragma once

#include <termios.h>

#include <string>

namespace league {

class SignalGuard {
 public:
  // reset: bytes that bring the terminal back to normal, written to output_fd;
  // modes: the terminal modes of input_fd to restore (may be null).
  SignalGuard(std::string reset, int output_fd, int input_fd, const termios* modes);
  ~SignalGuard();
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  // The read end of the self-pipe: readable when a signal has come.
  int wake_fd() const { return pipe_read_; }
  // The exit signal that came (SIGINT ...), or 0.
  int exit_signal() const;
  // True once after each SIGWINCH.
  bool take_resize();
  // Empties the self-pipe.
  void drain() const;

 private:
  int pipe_read_ = -1;
};

// The name of a signal for messages ("SIGTERM").
const char* signal_name(int signal_number);

}  // namespace league
