/*
 * Starts a program in a forked child on its own pseudo-terminal while the parent collects its
 * output. The parent's loop alternates between reading the terminal and asking whether the child
 * has ended, until it has or the deadline passes. A master of -1 means the terminal is closed, by
 * either side, and the loop then just waits for the child.
 */
#include "tests/support/pty_run.h"

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>

namespace league {

PtyResult run_in_pty(const PtyRun& run) {
  PtyResult result;
  int master = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) return result;
  if (child == 0) {
    // The child leaves through _exit, so the test program's exit handlers and copied output
    // buffers do not run a second time.
    if (::chdir(run.directory.c_str()) != 0) ::_exit(126);
    ::setenv("TERM", "xterm", 1);
    if (run.child_setup) run.child_setup();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(run.program.c_str()));
    for (const std::string& argument : run.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(run.program.c_str(), argv.data());
    ::_exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(run.timeout_ms);
  int status = 0;
  bool ended = false;
  while (!ended) {
    if (master >= 0) {
      pollfd p{master, POLLIN, 0};
      if (::poll(&p, 1, 50) > 0) {
        char buffer[4096];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n > 0) result.output.append(buffer, static_cast<std::size_t>(n));
        if (n <= 0) {  // the program's side is closed: no more output
          ::close(master);
          master = -1;
        }
      }
      // The search covers all output so far, so a text split between two reads is still found.
      if (master >= 0 && !run.hang_up_after.empty() && result.output.find(run.hang_up_after) != std::string::npos) {
        ::close(master);
        master = -1;
      }
    } else {
      ::usleep(20000);
    }
    ended = ::waitpid(child, &status, WNOHANG) == child;
    // After the kill, the blocking wait reaps the child and fills status, so signal reports
    // SIGKILL.
    if (!ended && std::chrono::steady_clock::now() > deadline) {
      result.timed_out = true;
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      ended = true;
    }
  }
  if (master >= 0) {  // what the program wrote just before it ended
    char buffer[4096];
    pollfd p{master, POLLIN, 0};
    // The child can write and end between the last read and the wait; a zero timeout takes what is
    // left without blocking.
    while (::poll(&p, 1, 0) > 0) {
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      result.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(master);
  }
  result.exited = WIFEXITED(status);
  result.exit_status = result.exited ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return result;
}

}  // namespace league
