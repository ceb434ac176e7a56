// The real-terminal tests' shell helpers: a quoted text reaches a command as the
// one word it was, whatever it holds.
#include "tests/support/tmux_driver.h"

#include <gtest/gtest.h>

#include <string>

namespace league {
namespace {

TEST(TmuxDriverTest, AQuotedTextReachesTheCommandUnchanged) {
  const std::string cases[] = {"plain", "two words", "it's", "'''", "$HOME `date` \\n", "a;b|c&d", ""};
  for (const std::string& text : cases) {
    EXPECT_EQ(run_command("printf %s " + shell_quoted(text)), text) << "text: " << text;
  }
}

TEST(TmuxDriverTest, WaitingEndsWithTheLastComplaint) {
  int calls = 0;
  EXPECT_EQ(wait_until([&] { return ++calls < 3 ? "not yet" : ""; }), "");
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(wait_until([] { return std::string("never"); }, std::chrono::milliseconds(100)), "never");
}

}  // namespace
}  // namespace league
