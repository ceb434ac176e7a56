// The real-terminal tests' way to tmux: a tmux server of the test's own on a
// private socket (in a fresh temporary directory, removed at the end), shell
// commands run with their output, and waiting without fixed sleeps.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace league {

// The command's standard output and standard error together.
std::string run_command(const std::string& command);

// The text as one word for sh: in single quotes, a quote inside as '\''.
std::string shell_quoted(const std::string& text);

// Calls check() until it returns "" or the patience runs out; returns its last
// complaint ("" when it was satisfied).
std::string wait_until(const std::function<std::string()>& check,
                       std::chrono::milliseconds patience = std::chrono::seconds(20));

// Why a real-terminal test cannot run: "" when the tmux program is there.
// Where LEAGUE_REQUIRE_TMUX is set (CI), the caller fails instead of skipping.
std::string tmux_missing(const std::string& tmux_program);
bool tmux_required();

class TmuxServer {
 public:
  // `tmux_program` is the tmux to run; `name` names the temporary directory.
  TmuxServer(std::string tmux_program, const std::string& name);
  ~TmuxServer();
  TmuxServer(const TmuxServer&) = delete;
  TmuxServer& operator=(const TmuxServer&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  // tmux with the server's socket and no configuration file; its output.
  std::string tmux(const std::string& args) const;

 private:
  std::string program_;
  std::filesystem::path dir_;
};

}  // namespace league

// Skips the test where tmux is missing, or fails it where CI requires tmux.
#define REQUIRE_TMUX(tmux_program)                                     \
  do {                                                                 \
    const std::string missing_ = ::league::tmux_missing(tmux_program); \
    if (!missing_.empty()) {                                           \
      if (::league::tmux_required()) FAIL() << missing_;               \
      GTEST_SKIP() << missing_;                                        \
    }                                                                  \
  } while (0)
