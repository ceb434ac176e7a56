// Each program's man page (man/PROGRAM.1) names exactly the options its --help
// names, so the two cannot drift apart: an option added to one is missing in
// the other and fails here.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/tmux_driver.h"

namespace league {
namespace {

// The options a text names: words that start with "-" or "--" and a letter, at
// the start of a line or after a blank, "[", "|" or "(".
std::set<std::string> options_in(const std::string& text) {
  static const std::regex option(R"((^|[\s\[|(])(--?[A-Za-z][A-Za-z0-9-]*))");
  std::set<std::string> options;
  for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it) options.insert((*it)[2]);
  return options;
}

// A man page's text without roff's escapes: "\-" is a minus, font changes go.
std::string man_text(const std::string& roff) {
  return std::regex_replace(std::regex_replace(roff, std::regex(R"(\\f[BIRP])"), ""), std::regex(R"(\\-)"), "-");
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string listed(const std::set<std::string>& options) {
  std::string text;
  for (const std::string& option : options) text += " " + option;
  return text.empty() ? " (none)" : text;
}

TEST(ManPageTest, OptionsAreReadFromHelpTextAndRoff) {
  const struct {
    std::string text;
    std::set<std::string> options;
  } cases[] = {
      {"usage: x [--week N] [--post]\n  -v  verbose", {"--week", "--post", "-v"}},
      {"a hand-over file, Ctrl-C, report-week-N.html, -1", {}},
      {".BI \\-\\-week \" N\"\n.RB [ \\-\\-html\n.B \\fB\\-\\-all-statuses\\fR",
       {"--week", "--html", "--all-statuses"}},
      {"(--demo DIR) |-x", {"--demo", "-x"}},
  };
  for (const auto& c : cases) EXPECT_EQ(options_in(man_text(c.text)), c.options) << c.text;
}

class ManPageOfProgram : public ::testing::TestWithParam<std::string> {};

TEST_P(ManPageOfProgram, NamesTheOptionsOfItsHelp) {
  const std::string program = GetParam();
  const std::string help = run_command(std::string(LEAGUE_BINARY_DIR) + "/" + program + " --help");
  const std::set<std::string> in_help = options_in(help);
  ASSERT_TRUE(in_help.count("--help") && in_help.count("--version")) << program << " --help:\n" << help;
  const std::string page = read_file(std::string(LEAGUE_SOURCE_DIR) + "/man/" + program + ".1");
  ASSERT_FALSE(page.empty()) << "man/" << program << ".1 is missing";
  const std::set<std::string> in_page = options_in(man_text(page));
  EXPECT_EQ(in_page, in_help) << program << ": --help names" << listed(in_help) << "\nman/" << program << ".1 names"
                              << listed(in_page);
  std::string title = program;
  for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(page.rfind(".TH " + title + " 1 ", 0), 0u) << "man/" << program << ".1 has no title line of section 1";
}

INSTANTIATE_TEST_SUITE_P(Programs, ManPageOfProgram,
                         ::testing::Values("roster", "update", "kickoff", "leaguesetup", "leaguecheck", "playimport",
                                           "leaguereport"));

}  // namespace
}  // namespace league
