/*
 * Runs run_program on bodies that return, call fatal or throw, and checks the status and the
 * stderr text that each leaves. run_captured lends std::cerr a string buffer for the length of one
 * call, so the table can compare the text as well as the status.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/fatal.h"

namespace league {
namespace {

// What run_program gives for a body, and what it wrote to stderr.
std::pair<int, std::string> run_captured(const std::function<int()>& body) {
  std::ostringstream captured;
  std::streambuf* const saved = std::cerr.rdbuf(captured.rdbuf());
  const int status = run_program("kickoff", body);
  std::cerr.rdbuf(saved);
  return {status, captured.str()};
}

TEST(RunProgramTest, EveryEndIsOneLineAndAStatus) {
  struct Case {
    std::string name;
    std::function<int()> body;
    int status;
    std::string line;
  };
  const std::vector<Case> cases{
      {"done", [] { return 0; }, 0, ""},
      {"fatal", []() -> int { fatal("no league here", 3); }, 3, "kickoff: no league here\n"},
      {"library refusal",
       []() -> int {
         throw std::filesystem::filesystem_error("cannot look", std::filesystem::path("x"),
                                                 std::make_error_code(std::errc::permission_denied));
       },
       1, "kickoff: filesystem error: cannot look"},
  };
  for (const Case& c : cases) {
    const auto [status, err] = run_captured(c.body);
    EXPECT_EQ(status, c.status) << c.name;
    // With position 0, rfind is a prefix test: the wording after "cannot look" depends on the
    // standard library. An empty line matches everything, so for "done" the newline count is what
    // tests the output.
    EXPECT_EQ(err.rfind(c.line, 0), 0u) << c.name << ": " << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.line.empty() ? 0 : 1) << c.name;
  }
}

}  // namespace
}  // namespace league
