/*
 * Checks the two wrappers that turn whatever a program's body throws into one line on stderr and
 * an exit status. run_to_one_line returns no status when the body ends normally, while run_program
 * passes on the number the body returns. Both put the program's name before the message and let a
 * fatal error bring its own status. run_program writes to std::cerr unless it is given a stream,
 * so one group of tests swaps the buffer of std::cerr and another passes a stream.
 */
#include "data/fatal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace league {
namespace {

TEST(RunToOneLineTest, EveryExceptionEndsWithOneLineNamingTheProgram) {
  struct Case {
    const char* what;
    std::function<void()> body;
    std::optional<int> status;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"normal end", [] {}, std::nullopt, ""},
      {"fatal error", [] { fatal("write FRAN.DAT: No space left on device"); }, 1,
       "roster: write FRAN.DAT: No space left on device\n"},
      {"fatal error with its status", [] { fatal("cannot run", 2); }, 2, "roster: cannot run\n"},
      {"library refusal", [] { throw std::out_of_range("vector::_M_range_check"); }, 1,
       "roster: vector::_M_range_check\n"},
      {"no memory", [] { throw std::bad_alloc(); }, 1, "roster: std::bad_alloc\n"},
      {"anything else", [] { throw 42; }, 1, "roster: unknown error\n"},
  };
  for (const Case& c : cases) {
    // The capture must be ended by GetCapturedStderr before the checks, so that the line is
    // complete when it is compared.
    testing::internal::CaptureStderr();
    const std::optional<int> status = run_to_one_line("roster", c.body);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status) << c.what;
    EXPECT_EQ(printed, c.line) << c.what;
  }
}

// What run_program gives for a body, and what it wrote to stderr.
std::pair<int, std::string> run_captured(const std::function<int()>& body) {
  std::ostringstream captured;
  std::streambuf* const saved = std::cerr.rdbuf(captured.rdbuf());
  const int status = run_program("kickoff", body);
  // captured dies at the end of this function, so std::cerr must get its own buffer back first or
  // it would write into a destroyed one.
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
    // Only the start is compared, since the library words the rest of a filesystem_error itself;
    // the count of line ends below then holds the message to one line.
    EXPECT_EQ(err.rfind(c.line, 0), 0u) << c.name << ": " << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.line.empty() ? 0 : 1) << c.name;
  }
}

TEST(RunProgramTest, TheFailureStatusStandsForTheOrdinaryOneAndControlBytesAreEscaped) {
  struct Case {
    std::string name;
    std::function<int()> body;
    int status;
    std::string err;
  };
  const std::vector<Case> cases{
      {"ordinary fatal", []() -> int { fatal("no league here"); }, 2, "tool: no league here\n"},
      {"fatal of its own status", []() -> int { fatal("in use", 3); }, 3, "tool: in use\n"},
      {"library refusal", []() -> int { throw std::runtime_error("no memory"); }, 2, "tool: no memory\n"},
      {"control byte", []() -> int { fatal("bad \"\x1b[2J\""); }, 2, "tool: bad \"\\x1B[2J\"\n"},
  };
  // The last argument, 2, replaces the usual 1 for a plain fatal error and for a library
  // exception, while the fatal error with status 3 keeps it. The ESC byte comes out as the four
  // characters \x1B, so a message cannot steer the terminal.
  for (const Case& c : cases) {
    std::ostringstream err;
    EXPECT_EQ(run_program("tool", c.body, err, 2), c.status) << c.name;
    EXPECT_EQ(err.str(), c.err) << c.name;
  }
}

}  // namespace
}  // namespace league
