// Files the programs never create and a league they cannot write: roster and
// update open SYSTEMP.DAT only when it exists, and a run that could not write
// its changes back is refused at start, before the first change.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "data/fatal.h"
#include "data/league.h"
#include "tests/reliability/write_fault_cases.h"
#include "tests/support/fixture_league.h"
#include "tests/support/league_files.h"
#include "tests/support/program_runs.h"
#include "tools/leaguecheck.h"
#include "tools/leaguereport.h"
#include "tools/leaguesetup.h"
#include "tools/playimport.h"

namespace league {
namespace {

namespace fs = std::filesystem;

// One program and how to start it on a league. `run` is a plain function pointer, so the lambdas
// in the case table can capture nothing and take all they need from the block.
struct MissingSystempCase {
  const char* program;
  RunOutcome (*run)(const HandOver&);
};

// GoogleTest finds this by argument lookup and prints the case through it; without it a failure
// would show the struct as raw bytes.
void PrintTo(const MissingSystempCase& c, std::ostream* os) {
  *os << c.program;
}

class MissingSystempTest : public ::testing::TestWithParam<MissingSystempCase> {};

TEST_P(MissingSystempTest, IsNeverCreated) {
  FixtureLeague lg;
  // The file is gone before the program starts, so if it exists at the end, the program under test
  // created it.
  fs::remove(lg.path(systemp::FILENAME));
  const RunOutcome outcome = GetParam().run(lg.block);
  // The run must end in a fatal error that names the file; stopping for another reason would leave
  // the file absent too and prove nothing.
  EXPECT_TRUE(outcome.fatal) << outcome.last_screen;
  EXPECT_NE(outcome.message.find("SYSTEMP.DAT"), std::string::npos) << outcome.message;
  EXPECT_FALSE(fs::exists(lg.path(systemp::FILENAME)));
}

const MissingSystempCase kMissingSystempCases[] = {
    {"roster",
     [](const HandOver& block) {
       // The block comes in const, so the option is set on a copy.
       HandOver b = block;
       b.OPTION = "2";
       return run_roster_keys(b, "{ESC}");
     }},
    {"update", [](const HandOver& block) { return run_update_keys(block, "{ESC}"); }},
};

INSTANTIATE_TEST_SUITE_P(Programs, MissingSystempTest, ::testing::ValuesIn(kMissingSystempCases),
                         [](const auto& param_info) { return std::string(param_info.param.program); });

// ---- A league that cannot be written ------------------------------------------------

struct UnwritableCase {
  const char* what;   // made unwritable (the league directory: ".")
  const char* named;  // the name the refusal must give
};

void PrintTo(const UnwritableCase& c, std::ostream* os) {
  *os << c.what << " not writable";
}

// The check of the start as a user other than root would meet it: in a child
// process that drops root's rights (which write anything); 0 when the check
// passed, 1 with the message on `pipe_fd` when it refused.
int check_in_child(const HandOver& block, int pipe_fd) {
  // The group goes first, because once the user is changed the process no longer has the right to
  // change its group. Without root the condition stops at its first part and the check runs as the
  // current user. Status 3 keeps a failed preparation apart from the answers 0 and 1.
  if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 3;
  try {
    check_league_writable(block, "KICKOFF.BLK");
  } catch (const FatalError& error) {
    const std::string text = error.what();
    // An exception cannot cross to the parent process, so its text travels through the pipe and
    // the exit status tells that there was a refusal.
    if (::write(pipe_fd, text.data(), text.size()) < 0) return 3;
    return 1;
  }
  return 0;
}

class UnwritableLeagueTest : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableLeagueTest, IsRefusedAtStart) {
  const UnwritableCase& c = GetParam();
  FixtureLeague lg;
  // One record in each file, so that FRAN.DAT and PLAYER.DAT are there to have their modes
  // changed.
  lg.add_fran({.NAME = "A, B", .POS = "1QB", .FRANCHISE = "BLUE DEVILS"});
  lg.add_player({.NAME = "A, B", .POS = "1QB", .STATUS = "N"});
  lg.write_kickoff_block();
  // Everything writable for everyone, but the one thing of the case.
  for (const auto& entry : fs::directory_iterator(lg.dir())) ::chmod(entry.path().c_str(), 0666);
  ::chmod(lg.dir().c_str(), 0777);
  // Mode 0555 still lets the directory be listed and entered, but nothing can be created in it.
  // The files inside stay at 0666, so in this case only the directory can cause the refusal.
  if (std::string(c.what) == ".") {
    ::chmod(lg.dir().c_str(), 0555);
  } else {
    ::chmod(lg.path(c.what).c_str(), 0444);
  }
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  // Empties the stdio buffers before the fork, so the child does not start with a copy of output
  // still waiting to be printed.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    ::_exit(check_in_child(lg.block, pipe_fds[1]));
  }
  ::close(pipe_fds[1]);
  char buffer[512];
  // The parent has closed its own write end above, so this returns 0 when the child exits without
  // a message; with that end still open it would wait forever.
  const ssize_t got = ::read(pipe_fds[0], buffer, sizeof buffer);
  ::close(pipe_fds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::chmod(lg.dir().c_str(), 0755);
  // These checks come after the directory has its write permission back, because a failed ASSERT
  // leaves the test at once.
  ASSERT_TRUE(WIFEXITED(status));
  // 0 would mean that the check passed, 3 that the child could not drop its rights or send the
  // message.
  ASSERT_EQ(WEXITSTATUS(status), 1) << "the check let the run start";
  // A failed or empty read gives an empty message, which then fails both searches below.
  const std::string message(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
  EXPECT_NE(message.find(c.named), std::string::npos) << message;
  EXPECT_NE(message.find("Permission denied"), std::string::npos) << message;
}

// For the directory the refusal is looked up as "write .", since a lone dot would also match the
// one in any file name.
const UnwritableCase kUnwritableCases[] = {
    {".", "write ."},         {"KICKOFF.BLK", "KICKOFF.BLK"}, {"SYSTEMP.DAT", "SYSTEMP.DAT"},
    {"FRAN.DAT", "FRAN.DAT"}, {"PLAYER.DAT", "PLAYER.DAT"},
};

// No name generator here: test names may not contain the dots of these file names, so GoogleTest
// numbers the cases and PrintTo describes them.
INSTANTIATE_TEST_SUITE_P(Leagues, UnwritableLeagueTest, ::testing::ValuesIn(kUnwritableCases));

TEST(WritableLeagueTest, PassesTheCheck) {
  FixtureLeague lg;
  lg.add_fran({.NAME = "A, B", .POS = "1QB", .FRANCHISE = "BLUE DEVILS"});
  lg.write_kickoff_block();
  // Runs in the test process itself, with no child and no change of user, as nothing here is meant
  // to be refused.
  EXPECT_NO_THROW(check_league_writable(lg.block, "KICKOFF.BLK"));
}

}  // namespace
}  // namespace league

// ---- A short last record under the programs -------------------------------------------

namespace league {
namespace {

// One operation on a league whose file ends inside a record. `L` is the record length that the
// file's size must be a multiple of afterwards.
struct ShortRecordRun {
  const char* operation;  // the id of a fault operation
  const char* file;       // whose last record was cut short
  long L;
  std::uintmax_t cut;  // bytes cut off its end
};

void PrintTo(const ShortRecordRun& c, std::ostream* os) {
  *os << c.operation << " with " << c.file << " cut short by " << c.cut << " bytes";
}

class ShortLastRecordRunTest : public ::testing::TestWithParam<ShortRecordRun> {};

TEST_P(ShortLastRecordRunTest, LeavesTextOfWholeRecords) {
  const ShortRecordRun& c = GetParam();
  const std::vector<FaultOperation> operations = fault_operations();
  // `op` points into `operations`, so the vector must outlive it. The ASSERT below turns an id
  // that no longer exists into a failure instead of a use of the end iterator.
  const auto op = std::find_if(operations.begin(), operations.end(),
                               [&](const FaultOperation& o) { return std::string(o.id) == c.operation; });
  ASSERT_NE(op, operations.end());
  FixtureLeague lg;
  op->build(lg);
  // The cut comes after the build and before the run, so the operation itself is the first to meet
  // the short record. With a cut of 2, three records leave a file of 3 * L - 2 bytes.
  fs::resize_file(lg.path(c.file), fs::file_size(lg.path(c.file)) - c.cut);
  const RunOutcome outcome = op->run(lg.block, std::nullopt, {});
  ASSERT_TRUE(outcome.ended) << outcome.message << "\n" << outcome.last_screen;
  const std::string bytes = lg.bytes(c.file);
  // A write that starts behind the end of a file leaves a gap that reads as NUL bytes. Finding one
  // means that the short record was not filled up before something was written past it.
  EXPECT_EQ(bytes.find('\0'), std::string::npos) << "NUL bytes in " << c.file;
  // A record appended directly behind the short one would leave the size 2 bytes off a multiple of
  // L, and every field after it shifted.
  EXPECT_EQ(bytes.size() % static_cast<std::size_t>(c.L), 0u) << bytes.size() << " bytes";
  EXPECT_EQ(joined(finding_lines(lg.dir())), "(none)\n");
}

const ShortRecordRun kShortRecordRuns[] = {
    {"TradeWithPoints", "FRAN.DAT", fran::LENGTH, 2},    // the new record appended behind it
    {"FullWeeklyUpdate", "FRAN.DAT", fran::LENGTH, 2},   // point fields written into it
    {"FullWeeklyUpdate", "FRAN.DAT", fran::LENGTH, 56},  // ... and before its end
};

// Left numbered, because FullWeeklyUpdate occurs twice and test names must be unique.
INSTANTIATE_TEST_SUITE_P(Operations, ShortLastRecordRunTest, ::testing::ValuesIn(kShortRecordRuns));

}  // namespace
}  // namespace league

// ---- FIFOs, devices and directories in place of league files --------------------------

namespace league {
namespace {

using Tool = int (*)(const std::string& league_dir, std::ostream& out, std::ostream& err);

// The defaults also stand for a run that never started: status -1 equals no status a case expects,
// so such a run fails its test.
struct ToolRun {
  bool hung = false;
  int status = -1;
  std::string output;  // standard output and error together
};

// Runs a tool in a child process that a deadline ends, so a tool that blocks on a
// FIFO fails the case instead of holding the test run.
ToolRun run_with_deadline(Tool tool, const std::string& league_dir) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return {};
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    ::alarm(10);
    // The tool writes to memory and the text goes into the pipe in one piece at the end, so a run
    // ended by the deadline brings back no output.
    std::ostringstream out;
    std::ostringstream err;
    const int status = tool(league_dir, out, err);
    const std::string text = out.str() + err.str();
    const ssize_t written = ::write(pipe_fds[1], text.data(), text.size());
    ::_exit(written < 0 ? 99 : status);
  }
  ::close(pipe_fds[1]);
  ToolRun run;
  char buffer[4096];
  // Reads until the child's exit closes the last write end. This must come before waitpid: a child
  // whose output is larger than the pipe holds would block in its write while the parent waited
  // for it.
  for (ssize_t got; (got = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
    run.output.append(buffer, static_cast<std::size_t>(got));
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // The alarm set in the child ends it with SIGALRM, so this signal means the deadline passed;
  // another signal leaves `hung` false and the status at -1.
  run.hung = WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The report goes beside the league directory, not into it: for a league in /tmp/x it is
// /tmp/x-report.txt. Snapshots of the league therefore do not cover it, and the tests look for it
// separately.
int report_tool(const std::string& league_dir, std::ostream& out, std::ostream& err) {
  return leaguereport({"--text", league_dir + "-report.txt", league_dir}, out, err);
}
int check_tool(const std::string& league_dir, std::ostream& out, std::ostream& err) {
  return leaguecheck({league_dir}, out, err);
}
int import_tool(const std::string& league_dir, std::ostream& out, std::ostream& err) {
  const std::string pbp = std::string(LEAGUE_SOURCE_DIR) + "/tests/tools/playimport/pbp_2023_small.csv";
  return playimport({"--season", "2023", "--week", "1", pbp, league_dir}, out, err, false);
}

enum class Spoil { fifo, dev_zero, directory };

struct OutsideFileCase {
  const char* program;
  Tool tool;
  const char* file;
  Spoil spoil;
};

// A league in week 2 whose one drafted player scored a play in week 1.
void one_week_played(FixtureLeague& lg) {
  // Name, position, team and jersey agree in the player, franchise and play records, so that all
  // three speak of the same man.
  lg.add_player({.NAME = "ADAMS, AL", .POS = "1QB", .STATUS = "N", .TEAM = "Chicago", .JERSEY = "12"});
  lg.add_fran({.NAME = "ADAMS, AL", .POS = "1QB", .TEAM = "Chicago", .JERSEY = "12", .FRANCHISE = "BLUE DEVILS"});
  lg.add_play(1, {.JERSEY = "12", .NAME = "ADAMS, AL", .POS = "1QB", .TEAM = "Chicago", .PLAYTYPE = "1"});
  lg.set_week(2);
  lg.write_systemp();
}

void PrintTo(const OutsideFileCase& c, std::ostream* os) {
  // Indexed by the value of Spoil, so the texts must stay in the order of its enumerators.
  const char* kinds[] = {"a FIFO", "a link to /dev/zero", "a directory"};
  *os << c.program << " with " << c.file << " " << kinds[static_cast<int>(c.spoil)];
}

class OutsideFileTest : public ::testing::TestWithParam<OutsideFileCase> {};

TEST_P(OutsideFileTest, IsRefusedUnreadWithOneLineAndNothingWritten) {
  const OutsideFileCase& c = GetParam();
  FixtureLeague lg;
  one_week_played(lg);
  lg.write_kickoff_block();
  const std::string path = lg.path(c.file);
  // mkfifo, create_symlink and create_directory need the name to be free. Removing a file that
  // does not exist is no error, so this also serves names the fixture has not written.
  fs::remove(path);
  if (c.spoil == Spoil::fifo) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  }
  // Reading /dev/zero never reaches an end, so a tool that read the file whole would not finish.
  if (c.spoil == Spoil::dev_zero) fs::create_symlink("/dev/zero", path);
  if (c.spoil == Spoil::directory) fs::create_directory(path);
  // Taken after the file is replaced, so the comparison below shows only what the tool changed.
  const auto before = snapshot(lg.dir());
  const ToolRun run = run_with_deadline(c.tool, lg.dir());
  ASSERT_FALSE(run.hung) << "the program blocked on " << c.file;
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find(std::string(c.file) + ": not a regular file"), std::string::npos) << run.output;
  EXPECT_EQ(differing_files(before, snapshot(lg.dir())), "");
  EXPECT_FALSE(fs::exists(lg.dir() + "-report.txt"));
  // symlink_status looks at the link itself, where status would follow it to the device. The entry
  // must still be what the test put there, neither removed nor replaced by a regular file.
  EXPECT_EQ(fs::symlink_status(path).type(), c.spoil == Spoil::fifo       ? fs::file_type::fifo
                                             : c.spoil == Spoil::dev_zero ? fs::file_type::symlink
                                                                          : fs::file_type::directory);
}

const OutsideFileCase kOutsideFileCases[] = {
    {"leaguereport", report_tool, "FRAN.DAT", Spoil::fifo},
    {"leaguereport", report_tool, "SYSTEMP.DAT", Spoil::fifo},
    {"leaguereport", report_tool, "PLAY.1", Spoil::fifo},
    {"leaguereport", report_tool, "LEAGUE.LOG", Spoil::fifo},
    {"leaguereport", report_tool, "SCHEDULE.DAT", Spoil::fifo},
    {"leaguereport", report_tool, "SCHEDULE.DAT", Spoil::dev_zero},
    {"leaguereport", report_tool, "LEAGUE.LOG", Spoil::dev_zero},
    {"leaguecheck", check_tool, "SCHEDULE.DAT", Spoil::fifo},
    {"leaguecheck", check_tool, "RULES.DAT", Spoil::fifo},
    {"leaguecheck", check_tool, "RULES.DAT", Spoil::dev_zero},
    {"leaguecheck", check_tool, "PLAY.1", Spoil::fifo},
    {"leaguecheck", check_tool, "LEAGUE.LOG", Spoil::dev_zero},
    {"playimport", import_tool, "PLAY.1", Spoil::fifo},
    {"playimport", import_tool, "LEAGUE.LOG", Spoil::fifo},
    {"playimport", import_tool, "LEAGUE.LOG", Spoil::directory},
    {"playimport", import_tool, "PLAYIMP.1", Spoil::fifo},
    {"playimport", import_tool, "UNPLACED.1", Spoil::fifo},
};

INSTANTIATE_TEST_SUITE_P(LeagueFiles, OutsideFileTest, ::testing::ValuesIn(kOutsideFileCases));

}  // namespace
}  // namespace league

// ---- The tools on a hand-over block they cannot use -----------------------------------

namespace league {
namespace {

int setup_tool(const std::string& league_dir, std::ostream& out, std::ostream& err) {
  const std::string roster = std::string(LEAGUE_SOURCE_DIR) + "/tests/tools/playimport/roster_2023_small.csv";
  return leaguesetup({"--add-players", roster, "--season", "2023", league_dir}, out, err);
}

// One fault in the block and the exact answer to it. The expected status belongs to the program:
// leaguesetup refuses with 1, the other two with 2.
struct BlockFaultCase {
  const char* program;
  Tool tool;
  int status;
  const char* field;
  const char* line;  // replaces the field's line; empty: the line removed
  const char* message;
};

// Gives for example "playimport with TRUEVALUE=0", or "playimport with no DELMARK" when the line
// is removed.
void PrintTo(const BlockFaultCase& c, std::ostream* os) {
  *os << c.program << " with " << (*c.line ? c.line : std::string("no ") + c.field);
}

class ToolBlockTest : public ::testing::TestWithParam<BlockFaultCase> {};

TEST_P(ToolBlockTest, RefusesBeforeWritingAnything) {
  const BlockFaultCase& c = GetParam();
  FixtureLeague lg;
  one_week_played(lg);
  const std::string block_file = lg.write_kickoff_block();
  std::string text = lg.bytes("KICKOFF.BLK");
  const auto at = text.find(std::string(c.field) + "=");
  ASSERT_NE(at, std::string::npos) << c.field;
  const auto end = text.find('\n', at);
  // The range runs from the field name through the line end: with `at` 40 and `end` 50, 11
  // characters go. An empty replacement thus removes the line without leaving a blank one. If the
  // last line had no line end, the count would wrap to a huge number and replace would stop at the
  // end of the text.
  text.replace(at, end + 1 - at, *c.line ? std::string(c.line) + "\n" : "");
  // The changed text is appended, so the old file must go first or both versions would stand in
  // it.
  fs::remove(block_file);
  append_file(block_file, text);
  const auto before = snapshot(lg.dir());
  // Compares the names in the directory as well as the contents. LEAGUE.LCK is left out, so its
  // coming or going does not count as a change.
  const auto names = [&lg] {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(lg.dir()))
      if (entry.path().filename() != "LEAGUE.LCK") found.insert(entry.path().filename().string());
    return found;
  };
  const std::set<std::string> names_before = names();
  const ToolRun run = run_with_deadline(c.tool, lg.dir());
  ASSERT_FALSE(run.hung);
  EXPECT_EQ(run.status, c.status) << run.output;
  // The whole output is compared, not searched: one line with the program's name and the message,
  // and nothing before or after it.
  EXPECT_EQ(run.output, std::string(c.program) + ": " + c.message + "\n");
  EXPECT_EQ(differing_files(before, snapshot(lg.dir())), "");
  EXPECT_EQ(names(), names_before) << "a file was created";
  EXPECT_FALSE(fs::exists(lg.dir() + "-report.txt"));
}

// Each tool meets both kinds of fault: a field that is absent, and one that is present with a
// value that is refused.
const BlockFaultCase kBlockFaultCases[] = {
    {"playimport", import_tool, 2, "DELMARK", "", "KICKOFF.BLK: DELMARK is missing"},
    {"playimport", import_tool, 2, "TRUEVALUE", "TRUEVALUE=0", "KICKOFF.BLK: TRUEVALUE is 0, it must be non-zero"},
    {"leaguereport", report_tool, 2, "DELMARK", "", "KICKOFF.BLK: DELMARK is missing"},
    {"leaguereport", report_tool, 2, "TRUEVALUE", "TRUEVALUE=0", "KICKOFF.BLK: TRUEVALUE is 0, it must be non-zero"},
    {"leaguesetup", setup_tool, 1, "DELMARK", "", "KICKOFF.BLK: DELMARK is missing"},
    {"leaguesetup", setup_tool, 1, "TRUEVALUE", "TRUEVALUE=0", "KICKOFF.BLK: TRUEVALUE is 0, it must be non-zero"},
};

INSTANTIATE_TEST_SUITE_P(Tools, ToolBlockTest, ::testing::ValuesIn(kBlockFaultCases));

}  // namespace
}  // namespace league
