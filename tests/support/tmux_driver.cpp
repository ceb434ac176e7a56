/*
 * Runs shell commands and returns their output as text, and builds on that a tmux server reached
 * through a socket in its own directory. The constructor only makes the directory; a server starts
 * when a caller's tmux command needs one.
 */
#include "tests/support/tmux_driver.h"

#include <stdlib.h>

#include <cstdio>
#include <thread>

namespace league {

std::string run_command(const std::string& command) {
  std::string output;
  // The parentheses make the redirection cover the whole command, even several joined by
  // semicolons.
  FILE* pipe = ::popen(("( " + command + " ) 2>&1").c_str(), "r");
  if (pipe == nullptr) return "popen failed";
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  ::pclose(pipe);
  return output;
}

std::string shell_quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string wait_until(const std::function<std::string()>& check, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  std::string complaint;
  // The check comes before the clock, so it runs at least once even with no patience.
  while (!(complaint = check()).empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  return complaint;
}

std::string tmux_missing(const std::string& tmux_program) {
  return tmux_program.empty() ? "tmux is not installed" : "";
}

bool tmux_required() {
  return std::getenv("LEAGUE_REQUIRE_TMUX") != nullptr;
}

TmuxServer::TmuxServer(std::string tmux_program, const std::string& name) : program_(std::move(tmux_program)) {
  std::string pattern = "/tmp/league-" + name + "-XXXXXX";
  dir_ = ::mkdtemp(pattern.data());
}

TmuxServer::~TmuxServer() {
  // The server must go first, since its socket lies in the directory removed below.
  tmux("kill-server");
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::string TmuxServer::tmux(const std::string& args) const {
  return run_command(program_ + " -u -S " + shell_quoted((dir_ / "socket").string()) + " -f /dev/null " + args);
}

}  // namespace league
