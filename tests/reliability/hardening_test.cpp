// The programs' processes under the conditions users meet: a file-size limit, a
// terminal that hangs up, closed standard descriptors, a second program on the
// same league.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "data/platform.h"
#include "data/records.h"
#include "tests/support/fixture_league.h"
#include "tests/support/league_files.h"
#include "tests/support/program_runs.h"
#include "tests/support/pty_run.h"

namespace league {
namespace {

const std::string kPrograms = LEAGUE_PROGRAMS_DIR;

// `program KICKOFF.BLK` in the league's directory.
PtyRun program_run(const std::string& program, const FixtureLeague& lg) {
  PtyRun run;
  run.program = program == "kickoff" ? std::string(LEAGUE_BINARY_DIR) + "/kickoff" : kPrograms + "/" + program;
  run.arguments = {"KICKOFF.BLK"};
  run.directory = lg.dir();
  return run;
}

// A league of week 1 with one drafted and one available player, its hand-over
// file KICKOFF.BLK written.
void small_league(FixtureLeague& lg) {
  lg.add_player({.NAME = "ADAMS, AL", .POS = "1QB", .STATUS = "N", .TEAM = "Chicago", .JERSEY = "12"});
  lg.add_player({.NAME = "BAKER, BO", .POS = "5K ", .TEAM = "Dallas", .JERSEY = "3"});
  lg.add_fran({.NAME = "ADAMS, AL", .POS = "1QB", .TEAM = "Chicago", .JERSEY = "12", .FRANCHISE = "BLUE DEVILS"});
  lg.add_play(1, {.JERSEY = "12", .NAME = "ADAMS, AL", .POS = "1QB", .TEAM = "Chicago", .PLAYTYPE = "1", .YARDS = "4"});
  lg.write_kickoff_block();
}

// The terminal's own reset (leaving the alternate screen) comes before the message.
void expect_message_after_the_terminal_was_restored(const PtyResult& result, const std::string& message) {
  const auto at = result.output.find(message);
  ASSERT_NE(at, std::string::npos) << "output:\n" << result.output;
  const auto restored = result.output.rfind("\x1b[?1049l");
  ASSERT_NE(restored, std::string::npos) << "the alternate screen was never left";
  EXPECT_LT(restored, at);
}

TEST(Hardening, AFileSizeLimitBecomesAWriteErrorOfTheProgram) {
  FixtureLeague lg;
  small_league(lg);
  PtyRun run = program_run("update", lg);
  run.child_setup = [] {
    const rlimit limit{100, 100};  // below every chain head of SYSTEMP.DAT
    ::setrlimit(RLIMIT_FSIZE, &limit);
  };
  const PtyResult result = run_in_pty(run);
  ASSERT_FALSE(result.timed_out) << result.output;
  EXPECT_EQ(result.signal, 0) << "ended by signal " << result.signal;
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exit_status, 1);
  expect_message_after_the_terminal_was_restored(result, "update: write SYSTEMP.DAT: File too large");
}

TEST(Hardening, AHungUpTerminalEndsTheProgramInsteadOfSpinning) {
  struct Case {
    const char* program;
    const char* option;
    const char* screen_text;  // shown once the program waits for a key
  };
  const Case cases[] = {
      {"update", "", "SELECT DESIRED OPTION"}, {"roster", "1", "DRAFT NIGHT"}, {"kickoff", "", "MAIN MENU"}};
  for (const Case& c : cases) {
    FixtureLeague lg;
    lg.block.OPTION = c.option;
    small_league(lg);
    PtyRun run = program_run(c.program, lg);
    run.hang_up_after = c.screen_text;
    run.timeout_ms = 10000;
    const PtyResult result = run_in_pty(run);
    EXPECT_FALSE(result.timed_out) << c.program << " still ran after the hang-up:\n" << result.output;
    EXPECT_TRUE(result.exited) << c.program << ": signal " << result.signal;
    // 129 when the hang-up is seen on reading keys (or by SIGHUP), 1 when it is seen
    // on writing the screen: both through the fatal path.
    EXPECT_TRUE(result.exit_status == 129 || result.exit_status == 1) << c.program << ": " << result.exit_status;
    EXPECT_EQ(joined(finding_lines(lg.dir())), "(none)\n") << c.program;
  }
}

TEST(Hardening, ASecondProgramOnTheSameLeagueIsRefused) {
  for (const char* program : {"roster", "update"}) {
    FixtureLeague lg;
    lg.block.OPTION = "1";
    small_league(lg);
    const LeagueLock held(lg.dir());
    const PtyResult result = run_in_pty(program_run(program, lg));
    ASSERT_FALSE(result.timed_out) << program;
    EXPECT_TRUE(result.exited) << program;
    EXPECT_EQ(result.exit_status, 1) << program;
    EXPECT_NE(result.output.find(std::string(program) + ": THE LEAGUE IN . IS IN USE BY ANOTHER PROGRAM OF THE SUITE"),
              std::string::npos)
        << program << ":\n"
        << result.output;
    EXPECT_EQ(result.output.find("\x1b[?1049h"), std::string::npos) << program << " took the screen";
  }
}

// With 0, 1 and 2 closed, every file the programs open lands above them, so no
// write meant for a data file goes to a terminal and no message into a data file.
TEST(Hardening, DataFilesNeverLandOnTheStandardDescriptors) {
  FixtureLeague lg;
  small_league(lg);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    for (int fd = 0; fd <= 2; ++fd) ::close(fd);
    const auto closed = [] { return ::fcntl(0, F_GETFD) < 0 && ::fcntl(1, F_GETFD) < 0 && ::fcntl(2, F_GETFD) < 0; };
    LeagueLock lock(".");
    Files files(lg.block);
    std::string offsets;
    files.open("SYSTEMP.DAT", lg.block.SYSFILE);
    files.OPENFILE("FRAN.DAT", 1, offsets, fran::SPEC, 2);
    files.OPENFILE("PLAYER.DAT", 2, offsets, player::SPEC, 2);
    if (!closed()) ::_exit(10);
    HandOver block = lg.block;
    block.OPTION = "1";
    if (!run_roster_keys(block, "{ENTER}{ENTER}{F1}{ESC}{ESC}").ended || !closed()) ::_exit(11);
    write_handover(block, "KICKOFF.BLK");
    ::_exit(closed() ? 0 : 12);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: a file opened on 0-2; 11: the draft failed; 12: the hand-over file";
  // The pick went to the files, not to a standard descriptor.
  EXPECT_EQ(lg.record(player::FILENAME, player::SPEC, player::LENGTH, 2)[player::STATUS], "N");
}

}  // namespace
}  // namespace league
