/*
 * Signal handlers that record an event and wake the input loop, or put the terminal back before a
 * fatal signal takes effect. SignalGuard's constructor makes a non-blocking pipe, fills
 * handler_state and installs the handlers last; its destructor puts the earlier actions back
 * before it closes the pipe. In between, a handler sets its flag first and then writes one byte,
 * so whoever wakes on the pipe finds the flag set. The owner drains the pipe and asks exit_signal
 * and take_resize what happened.
 */
#include "toolkit/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "data/fatal.h"

namespace league {
namespace {

constexpr std::array<int, 4> kExitSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::array<int, 2> kIgnoredSignals = {SIGPIPE, SIGXFSZ};
// One slot for each handled signal: 4 + 5 + 2, and 1 for SIGWINCH, make 12. The same slot in
// numbers and previous belongs to one signal.
constexpr std::size_t kHandledCount = kExitSignals.size() + kCrashSignals.size() + kIgnoredSignals.size() + 1;

// What the handlers share with the guard; filled before the handlers go in.
struct HandlerState {
  volatile std::sig_atomic_t exit_signal = 0;
  volatile std::sig_atomic_t resized = 0;
  int pipe_write = -1;
  int output_fd = -1;
  int input_fd = -1;
  char reset[512] = {};
  std::size_t reset_length = 0;
  termios modes{};
  bool have_modes = false;
  bool active = false;
  std::array<int, kHandledCount> numbers{};
  std::array<struct sigaction, kHandledCount> previous{};
};

HandlerState handler_state;

// Runs inside handlers, so it uses just write and tcsetattr on data prepared beforehand;
// allocating here could deadlock. A write error other than EINTR ends the output, but the modes
// are still put back.
void restore_terminal_now() {
  if (handler_state.output_fd < 0) return;
  std::size_t done = 0;
  while (done < handler_state.reset_length) {
    ssize_t n = ::write(handler_state.output_fd, handler_state.reset + done, handler_state.reset_length - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  if (handler_state.have_modes) ::tcsetattr(handler_state.input_fd, TCSANOW, &handler_state.modes);
}

// Keeps errno for the interrupted code, which may be about to test it. If the pipe is full the
// byte is dropped, which loses nothing: the pipe is already readable.
void wake() {
  const int saved_errno = errno;
  const char byte = 1;
  if (handler_state.pipe_write >= 0) {
    [[maybe_unused]] ssize_t n = ::write(handler_state.pipe_write, &byte, 1);
  }
  errno = saved_errno;
}

// A signal is blocked while its own handler runs, so it has to be unblocked for raise to act at
// once. The default action then shows the parent process the real signal as the cause of the end.
void reraise_with_default(int sig) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, nullptr);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, sig);
  ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  ::raise(sig);
}

extern "C" void on_exit_signal(int sig) {
  if (handler_state.exit_signal != 0) {  // the program did not react to the first one
    restore_terminal_now();
    reraise_with_default(sig);
    return;
  }
  handler_state.exit_signal = sig;
  wake();
}

extern "C" void on_resize(int) {
  handler_state.resized = 1;
  wake();
}

extern "C" void on_crash(int sig) {
  restore_terminal_now();
  reraise_with_default(sig);
}

void install(std::size_t slot, int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  handler_state.numbers[slot] = sig;
  ::sigaction(sig, &action, &handler_state.previous[slot]);
}

void set_flags(int fd, int flags) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | flags);
}

}  // namespace

SignalGuard::SignalGuard(std::string reset, int output_fd, int input_fd, const termios* modes) {
  if (handler_state.active) fatal("the terminal is already in screen mode");
  int fds[2];
  if (::pipe(fds) != 0) fatal_os("pipe", "signals", errno);
  for (int fd : fds) {
    set_flags(fd, O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  pipe_read_ = fds[0];
  handler_state.pipe_write = fds[1];
  handler_state.exit_signal = 0;
  handler_state.resized = 0;
  handler_state.output_fd = output_fd;
  handler_state.input_fd = input_fd;
  handler_state.reset_length = std::min(reset.size(), sizeof handler_state.reset);
  std::memcpy(handler_state.reset, reset.data(), handler_state.reset_length);
  handler_state.have_modes = modes != nullptr;
  if (modes != nullptr) handler_state.modes = *modes;
  handler_state.active = true;

  // A handler may run from the first install on, so handler_state has to be complete by now.
  std::size_t slot = 0;
  for (int sig : kExitSignals) install(slot++, sig, on_exit_signal);
  for (int sig : kCrashSignals) install(slot++, sig, on_crash);
  for (int sig : kIgnoredSignals) install(slot++, sig, SIG_IGN);
  install(slot, SIGWINCH, on_resize);
}

SignalGuard::~SignalGuard() {
  for (std::size_t slot = 0; slot < kHandledCount; ++slot) {
    ::sigaction(handler_state.numbers[slot], &handler_state.previous[slot], nullptr);
  }
  ::close(handler_state.pipe_write);
  ::close(pipe_read_);
  handler_state.pipe_write = -1;
  handler_state.output_fd = -1;
  handler_state.input_fd = -1;
  handler_state.active = false;
}

int SignalGuard::exit_signal() const {
  return handler_state.exit_signal;
}

bool SignalGuard::take_resize() {
  if (handler_state.resized == 0) return false;
  // Cleared before the caller acts on it, so a resize arriving during the redraw is noted again.
  handler_state.resized = 0;
  return true;
}

void SignalGuard::drain() const {
  char buffer[64];
  // The read end is non-blocking: read returns -1 once the pipe is empty, which ends the loop.
  while (::read(pipe_read_, buffer, sizeof buffer) > 0) {
  }
}

const char* signal_name(int signal_number) {
  switch (signal_number) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGQUIT: return "SIGQUIT";
    default: return "a signal";
  }
}

}  // namespace league
