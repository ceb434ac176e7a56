// The suite as `cmake --install` lays it out in a prefix of its own: the seven
// programs side by side in bin/, the demo description and the docs in share/, a
// man page per program; every program answers --version from there, and
// kickoff --demo runs the round trip kickoff -> roster -> kickoff in a real
// terminal from a directory that has nothing to do with the build.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/tmux_driver.h"

namespace league {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::vector<std::string> kPrograms = {"roster",      "update",     "kickoff",     "leaguesetup",
                                            "leaguecheck", "playimport", "leaguereport"};

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

fs::path fresh_directory(const std::string& name) {
  std::string pattern = (fs::temp_directory_path() / ("league-" + name + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The build installed into a temporary prefix, removed at the end.
class InstalledSuiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix = fresh_directory("prefix");
    ASSERT_FALSE(prefix.empty());
    const std::string output = run_command(std::string(LEAGUE_CMAKE) + " --install " + shell_quoted(LEAGUE_BINARY_DIR) +
                                           " --prefix " + shell_quoted(prefix.string()) + "; echo ENDED=$?");
    ASSERT_TRUE(has(output, "ENDED=0")) << output;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(prefix, ignored);
  }
  fs::path bin() const { return prefix / LEAGUE_INSTALL_BINDIR; }

  fs::path prefix;
};

TEST_F(InstalledSuiteTest, ProgramsDataDocsAndManPagesLieWhereAUserLooks) {
  std::vector<std::string> programs;
  for (const fs::directory_entry& entry : fs::directory_iterator(bin())) {
    programs.push_back(entry.path().filename().string());
  }
  std::sort(programs.begin(), programs.end());
  std::vector<std::string> expected = kPrograms;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(programs, expected) << "bin/ holds the seven programs and nothing else";
  // {installed file, the repository's file it copies}
  std::vector<std::pair<fs::path, std::string>> copies = {
      {fs::path(LEAGUE_INSTALL_DATA_DIR) / "demo-league.txt", "kickoff/demo-league.txt"},
      {fs::path(LEAGUE_INSTALL_DOC_DIR) / "README.md", "README.md"},
      {fs::path(LEAGUE_INSTALL_DOC_DIR) / "docs" / "guide.md", "docs/guide.md"},
      {fs::path(LEAGUE_INSTALL_DOC_DIR) / "docs" / "files.md", "docs/files.md"},
  };
  for (const std::string& program : kPrograms) {
    copies.emplace_back(fs::path(LEAGUE_INSTALL_MANDIR) / "man1" / (program + ".1"), "man/" + program + ".1");
  }
  for (const auto& [installed, source] : copies) {
    ASSERT_TRUE(fs::is_regular_file(prefix / installed)) << installed << " is not installed";
    EXPECT_EQ(read_file(prefix / installed), read_file(fs::path(LEAGUE_SOURCE_DIR) / source)) << installed;
  }
}

// --version reads nothing: run in an empty directory (no league, no hand-over
// file), each program answers and the directory stays empty (roster and update
// take no lock).
TEST_F(InstalledSuiteTest, EveryProgramAnswersItsVersionBeforeReadingAnything) {
  for (const std::string& program : kPrograms) {
    const fs::path empty = fresh_directory("version");
    const std::string output = run_command("cd " + shell_quoted(empty.string()) + " && " +
                                           shell_quoted((bin() / program).string()) + " --version; echo ENDED=$?");
    EXPECT_EQ(output, program + " (league-keeper) " + LEAGUE_VERSION + "\nENDED=0\n") << program;
    EXPECT_TRUE(fs::is_empty(empty)) << program << " --version wrote into the working directory";
    fs::remove_all(empty);
  }
}

// Without its description (a broken install) kickoff --demo says where it
// looked and leaves the working directory as it was: no empty demo-league/.
TEST_F(InstalledSuiteTest, DemoWithoutItsDescriptionNamesBothPlacesAndCreatesNothing) {
  const fs::path description = prefix / LEAGUE_INSTALL_DATA_DIR / "demo-league.txt";
  ASSERT_TRUE(fs::remove(description));
  const fs::path empty = fresh_directory("nodemo");
  const std::string output =
      run_command("cd " + shell_quoted(empty.string()) + " && " + shell_quoted((bin() / "kickoff").string()) +
                  " --demo </dev/null; echo ENDED=$?");
  EXPECT_TRUE(has(output, "the demo league's description is missing (looked for " +
                              (bin() / "demo-league.txt").string() + " and " + description.string() + ")"))
      << output;
  EXPECT_TRUE(has(output, "ENDED=1")) << output;
  EXPECT_TRUE(fs::is_empty(empty));
  fs::remove_all(empty);
}

// An 80 x 25 window of a private tmux server, its shell in `directory`.
class Window : public TmuxServer {
 public:
  Window() : TmuxServer(LEAGUE_TMUX, "install") {}
  void start(const fs::path& directory, const std::string& command) const {
    const std::string shell = "cd " + shell_quoted(directory.string()) + " && env TERM=tmux-256color " + command +
                              "; echo ENDED=$?; sleep 600";
    tmux("new-session -d -s install -x 80 -y 25 " + shell_quoted(shell));
  }
  std::string screen() const { return tmux("capture-pane -p -t install"); }
  void keys(const std::string& names) const { tmux("send-keys -t install " + names); }
  // "" once the screen shows every part, else what it showed.
  std::string wait_for(const std::vector<std::string>& parts, bool shown = true) const {
    std::string last;
    const std::string complaint = wait_until([&] {
      last = screen();
      const bool all = std::all_of(parts.begin(), parts.end(), [&](const std::string& p) { return has(last, p); });
      return all == shown ? "" : "waited";
    });
    return complaint.empty() ? ""
                             : "waited for " + parts.front() + (shown ? "" : " to go") + "; the screen shows:\n" + last;
  }
};

TEST_F(InstalledSuiteTest, DemoRoundTripRunsFromTheInstalledPrograms) {
  REQUIRE_TMUX(LEAGUE_TMUX);  // CI requires it: there a missing tmux fails
  const fs::path home = fresh_directory("home");
  Window window;
  // Found through PATH, as a user runs it, from a directory of its own.
  window.start(home, "PATH=" + shell_quoted(bin().string()) + ":/usr/bin:/bin kickoff --demo");
  const std::string menu = window.wait_for({"MAIN MENU", "SELECT DESIRED OPTION"});
  ASSERT_TRUE(menu.empty()) << menu;
  window.keys("S Enter");  // SELECT STARTING PLAYERS: kickoff starts the installed roster
  const std::string in_roster = window.wait_for({"MAIN MENU"}, false);
  ASSERT_TRUE(in_roster.empty()) << in_roster;
  for (int i = 0; i < 4 && !has(window.screen(), "MAIN MENU"); ++i) {
    window.keys("Escape");
    std::this_thread::sleep_for(300ms);
  }
  const std::string back = window.wait_for({"MAIN MENU", "SELECT DESIRED OPTION"});
  ASSERT_TRUE(back.empty()) << back;  // roster started kickoff again
  window.keys("Escape");
  const std::string ended = window.wait_for({"ENDED=0"});
  EXPECT_TRUE(ended.empty()) << ended;
  EXPECT_TRUE(fs::is_regular_file(home / "demo-league" / "KICKOFF.BLK"));
  fs::remove_all(home);
}

}  // namespace
}  // namespace league
