// Runs a program of the suite in a pseudo-terminal of 80 x 25 (TERM=xterm), the
// way a commissioner starts it, and collects what it shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace league {

struct PtyRun {
  std::string program;                 // path of the executable
  std::vector<std::string> arguments;  // after argv[0]
  std::string directory;               // working directory
  // Runs in the child just before the program starts (limits, signal settings).
  std::function<void()> child_setup;
  // Once the output holds this text, the terminal is hung up (the pty's master
  // side closed); empty: never.
  std::string hang_up_after;
  int timeout_ms = 20000;
};

struct PtyResult {
  bool exited = false;  // ended by exit() (not by a signal)
  int exit_status = -1;
  int signal = 0;          // the signal that ended it
  bool timed_out = false;  // killed by the test after the timeout
  std::string output;      // every byte it wrote to the terminal
};

PtyResult run_in_pty(const PtyRun& run);

}  // namespace league
