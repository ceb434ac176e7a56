// Files the programs never create and a league they cannot write: roster and
// update open SYSTEMP.DAT only when it exists, and a run that could not write
// its changes back is refused at start, before the first change.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "data/fatal.h"
#include "data/league.h"
#include "tests/reliability/league_files.h"
#include "tests/reliability/program_runs.h"
#include "tests/reliability/write_fault_cases.h"
#include "tests/support/fixture_league.h"

namespace league {
namespace {

namespace fs = std::filesystem;

struct MissingSystempCase {
  const char* program;
  RunOutcome (*run)(const HandOver&);
};

void PrintTo(const MissingSystempCase& c, std::ostream* os) {
  *os << c.program;
}

class MissingSystempTest : public ::testing::TestWithParam<MissingSystempCase> {};

TEST_P(MissingSystempTest, IsNeverCreated) {
  FixtureLeague lg;
  fs::remove(lg.path(systemp::FILENAME));
  const RunOutcome outcome = GetParam().run(lg.block);
  EXPECT_TRUE(outcome.fatal) << outcome.last_screen;
  EXPECT_NE(outcome.message.find("SYSTEMP.DAT"), std::string::npos) << outcome.message;
  EXPECT_FALSE(fs::exists(lg.path(systemp::FILENAME)));
}

const MissingSystempCase kMissingSystempCases[] = {
    {"roster",
     [](const HandOver& block) {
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
  if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 3;
  try {
    check_league_writable(block, "KICKOFF.BLK");
  } catch (const FatalError& error) {
    const std::string text = error.what();
    if (::write(pipe_fd, text.data(), text.size()) < 0) return 3;
    return 1;
  }
  return 0;
}

class UnwritableLeagueTest : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableLeagueTest, IsRefusedAtStart) {
  const UnwritableCase& c = GetParam();
  FixtureLeague lg;
  lg.add_fran({.NAME = "A, B", .POS = "1QB", .FRANCHISE = "BLUE DEVILS"});
  lg.add_player({.NAME = "A, B", .POS = "1QB", .STATUS = "N"});
  lg.write_kickoff_block();
  // Everything writable for everyone, but the one thing of the case.
  for (const auto& entry : fs::directory_iterator(lg.dir())) ::chmod(entry.path().c_str(), 0666);
  ::chmod(lg.dir().c_str(), 0777);
  if (std::string(c.what) == ".") {
    ::chmod(lg.dir().c_str(), 0555);
  } else {
    ::chmod(lg.path(c.what).c_str(), 0444);
  }
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    ::_exit(check_in_child(lg.block, pipe_fds[1]));
  }
  ::close(pipe_fds[1]);
  char buffer[512];
  const ssize_t got = ::read(pipe_fds[0], buffer, sizeof buffer);
  ::close(pipe_fds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::chmod(lg.dir().c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 1) << "the check let the run start";
  const std::string message(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
  EXPECT_NE(message.find(c.named), std::string::npos) << message;
  EXPECT_NE(message.find("Permission denied"), std::string::npos) << message;
}

const UnwritableCase kUnwritableCases[] = {
    {".", "write ."},         {"KICKOFF.BLK", "KICKOFF.BLK"}, {"SYSTEMP.DAT", "SYSTEMP.DAT"},
    {"FRAN.DAT", "FRAN.DAT"}, {"PLAYER.DAT", "PLAYER.DAT"},
};

INSTANTIATE_TEST_SUITE_P(Leagues, UnwritableLeagueTest, ::testing::ValuesIn(kUnwritableCases));

TEST(WritableLeagueTest, PassesTheCheck) {
  FixtureLeague lg;
  lg.add_fran({.NAME = "A, B", .POS = "1QB", .FRANCHISE = "BLUE DEVILS"});
  lg.write_kickoff_block();
  EXPECT_NO_THROW(check_league_writable(lg.block, "KICKOFF.BLK"));
}

}  // namespace
}  // namespace league

// ---- A short last record under the programs -------------------------------------------

namespace league {
namespace {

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
  const auto op = std::find_if(operations.begin(), operations.end(),
                               [&](const FaultOperation& o) { return std::string(o.id) == c.operation; });
  ASSERT_NE(op, operations.end());
  FixtureLeague lg;
  op->build(lg);
  fs::resize_file(lg.path(c.file), fs::file_size(lg.path(c.file)) - c.cut);
  const RunOutcome outcome = op->run(lg.block, std::nullopt, {});
  ASSERT_TRUE(outcome.ended) << outcome.message << "\n" << outcome.last_screen;
  const std::string bytes = lg.bytes(c.file);
  EXPECT_EQ(bytes.find('\0'), std::string::npos) << "NUL bytes in " << c.file;
  EXPECT_EQ(bytes.size() % static_cast<std::size_t>(c.L), 0u) << bytes.size() << " bytes";
  EXPECT_EQ(joined(finding_lines(lg.dir())), "(none)\n");
}

const ShortRecordRun kShortRecordRuns[] = {
    {"TradeWithPoints", "FRAN.DAT", fran::LENGTH, 2},    // the new record appended behind it
    {"FullWeeklyUpdate", "FRAN.DAT", fran::LENGTH, 2},   // point fields written into it
    {"FullWeeklyUpdate", "FRAN.DAT", fran::LENGTH, 56},  // ... and before its end
};

INSTANTIATE_TEST_SUITE_P(Operations, ShortLastRecordRunTest, ::testing::ValuesIn(kShortRecordRuns));

}  // namespace
}  // namespace league
