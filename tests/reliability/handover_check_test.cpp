// The programs (roster, update and the menu program) given a hand-over block they cannot use: each ends at once with
// one line naming the file, the field and the fault, exit status 1, and the league's files as they were (no file
// created, none grown).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/handover.h"
#include "tests/support/fixture_league.h"
#include "tests/support/league_files.h"
#include "tests/support/pty_run.h"

namespace league {
namespace {

// Holds roster and update; kickoff is built into another directory, so the test picks the path by
// program.
const std::string kPrograms = LEAGUE_PROGRAMS_DIR;

// Compares names alone, which also works for a FIFO, whose content cannot be read like a file's.
// The lock file is left out so that its appearance does not count as a file created.
std::set<std::string> file_names(const std::string& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (name != "LEAGUE.LCK") names.insert(name);
  }
  return names;
}

// Swaps the whole line of one field; an empty replacement drops the line, and one with a line
// break inside gives two lines. The field must be in the text: a failed find gives npos, and npos
// + 1 is 0, which would point at the first line.
std::string with_line(std::string text, const std::string& name, const std::string& replacement) {
  // The name has to start a line and be followed by "=", so WEEK does not hit the WEEKPOS line.
  // The first line has no line break before it and is tested separately.
  const std::size_t start = text.rfind(name + "=", 0) == 0 ? 0 : text.find("\n" + name + "=") + 1;
  const auto end = text.find('\n', start);
  return text.replace(start, end + 1 - start, replacement.empty() ? "" : replacement + "\n");
}

struct Case {
  const char* what;
  std::function<void(FixtureLeague&)> prepare;  // spoils the league's block or files
  // Only the start of the fault's text is needed, since it is searched for in the output behind
  // the program's name.
  std::string message;
};

// Starts from the valid block the fixture writes, so the edit is the only thing wrong with it. The
// old file is removed first because the edited text is appended.
void write_block_text(FixtureLeague& lg, const std::function<std::string(std::string)>& edit) {
  const std::string path = lg.write_kickoff_block();
  const std::string text = lg.bytes("KICKOFF.BLK");
  std::filesystem::remove(path);
  append_file(path, edit(text));
}

std::function<void(FixtureLeague&)> block_line(const std::string& name, const std::string& line) {
  // Copies name and line, because the returned function is called long after the arguments are
  // gone. The inner function is used at once and can refer to them.
  return [=](FixtureLeague& lg) {
    write_block_text(lg, [&](std::string text) { return with_line(std::move(text), name, line); });
  };
}

TEST(HandOverCheck, EveryProgramRefusesAnUnusableBlockAndLeavesTheLeagueAsItWas) {
  const std::vector<Case> cases = {
      {"only OPTION", [](FixtureLeague& lg) { write_block_text(lg, [](std::string) { return "OPTION=\"1\"\n"; }); },
       "KICKOFF.BLK: TRUEVALUE is missing"},
      {"an empty block", [](FixtureLeague& lg) { write_block_text(lg, [](std::string) { return ""; }); },
       "KICKOFF.BLK: TRUEVALUE is missing"},
      {"no DELMARK", block_line("DELMARK", ""), "KICKOFF.BLK: DELMARK is missing"},
      {"a letter as DELMARK", block_line("DELMARK", "DELMARK=\"P\""), "KICKOFF.BLK: DELMARK is \"P\""},
      {"TRUEVALUE 0", block_line("TRUEVALUE", "TRUEVALUE=0"), "KICKOFF.BLK: TRUEVALUE is 0"},
      {"no VIDEOTYPE", block_line("VIDEOTYPE", ""), "KICKOFF.BLK: VIDEOTYPE is missing"},
      {"WEEKPOS past the end", block_line("WEEKPOS", "WEEKPOS=100000"),
       "KICKOFF.BLK: WEEKPOS is 100000: its 2 bytes lie past the end of SYSTEMP.DAT"},
      {"WEEKPOS negative", block_line("WEEKPOS", "WEEKPOS=-1"), "KICKOFF.BLK: WEEKPOS is -1"},
      {"week -3", block_line("WEEK", "WEEK=\"-3\""), "KICKOFF.BLK: WEEK is \"-3\""},
      {"week 0", block_line("WEEK", "WEEK=\"0\""), "KICKOFF.BLK: WEEK is \"0\""},
      {"week 99", block_line("WEEK", "WEEK=\"99\""), "KICKOFF.BLK: WEEK is \"99\""},
      {"no week", block_line("WEEK", "WEEK=\"\""), "KICKOFF.BLK: WEEK is \"\""},
      {"a name given twice", block_line("TRUEVALUE", "TRUEVALUE=-1\nTRUEVALUE=-1"),
       "KICKOFF.BLK: TRUEVALUE is given 2"},
      {"a FIFO as FRAN.DAT",
       [](FixtureLeague& lg) {
         // The block is written valid, so that the FIFO is the one fault to be found. Opening a
         // FIFO to read normally blocks until a writer comes; a program that did so would run into
         // the timeout.
         lg.write_kickoff_block();
         ASSERT_EQ(::mkfifo(lg.path("FRAN.DAT").c_str(), 0600), 0);
       },
       "FRAN.DAT: not a regular file"},
      {"a FIFO as SCHEDULE.DAT",
       [](FixtureLeague& lg) {
         lg.write_kickoff_block();
         ASSERT_EQ(::mkfifo(lg.path("SCHEDULE.DAT").c_str(), 0600), 0);
       },
       "SCHEDULE.DAT: not a regular file"},
      {"a FIFO as LEAGUE.LOG",
       [](FixtureLeague& lg) {
         lg.write_kickoff_block();
         ASSERT_EQ(::mkfifo(lg.path("LEAGUE.LOG").c_str(), 0600), 0);
       },
       "LEAGUE.LOG: not a regular file"},
      {"LEAGUE.LOG linked to /dev/zero",
       [](FixtureLeague& lg) {
         lg.write_kickoff_block();
         // The link itself looks harmless; only its target shows that this is no regular file.
         // Reading /dev/zero never reaches an end.
         std::filesystem::create_symlink("/dev/zero", lg.path("LEAGUE.LOG"));
       },
       "LEAGUE.LOG: not a regular file"},
      {"a FIFO as KICKOFF.BLK",
       [](FixtureLeague& lg) {
         std::filesystem::remove(lg.path("KICKOFF.BLK"));  // the fixture writes one
         ASSERT_EQ(::mkfifo(lg.path("KICKOFF.BLK").c_str(), 0600), 0);
       },
       "hand-over file KICKOFF.BLK is not a regular file"},
  };
  for (const std::string program : {"roster", "update", "kickoff"}) {
    for (const Case& c : cases) {
      // A fresh league for each pair of program and case, so no spoiled file carries over to the
      // next.
      FixtureLeague lg;
      lg.add_player({.NAME = "PARKER, PAT", .POS = "1QB", .TEAM = "Chicago", .JERSEY = "12"});
      // Has to be set before prepare, which writes the block to disk.
      lg.block.OPTION = "1";
      c.prepare(lg);
      // Taken after prepare: the spoiled league is the state that has to survive the run.
      const auto before = snapshot(lg.dir());
      const auto names_before = file_names(lg.dir());
      PtyRun run;
      run.program = program == "kickoff" ? std::string(LEAGUE_BINARY_DIR) + "/kickoff" : kPrograms + "/" + program;
      run.arguments = {"KICKOFF.BLK"};
      run.directory = lg.dir();
      // Ends a run that hangs on a file or puts up a screen and waits for a key; either then fails
      // as timed out.
      run.timeout_ms = 5000;
      const PtyResult result = run_in_pty(run);
      EXPECT_TRUE(result.exited && !result.timed_out) << program << ", " << c.what;
      EXPECT_EQ(result.exit_status, 1) << program << ", " << c.what;
      // The message must follow the program's own name, as in "roster: KICKOFF.BLK: TRUEVALUE is
      // missing".
      EXPECT_NE(result.output.find(program + ": " + c.message), std::string::npos) << program << ", " << c.what << ":\n"
                                                                                   << result.output;
      EXPECT_EQ(differing_files(before, snapshot(lg.dir())), "") << program << ", " << c.what;
      EXPECT_EQ(file_names(lg.dir()), names_before) << program << ", " << c.what << ": no file is created";
    }
  }
}

}  // namespace
}  // namespace league
