#include "data/fatal.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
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
    testing::internal::CaptureStderr();
    const std::optional<int> status = run_to_one_line("roster", c.body);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status) << c.what;
    EXPECT_EQ(printed, c.line) << c.what;
  }
}

}  // namespace
}  // namespace league
