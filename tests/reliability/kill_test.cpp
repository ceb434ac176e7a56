// Killed at any moment: each operation runs in a child process that SIGKILL ends at
// its nth write (after the whole write, or after part of it), for every n the
// operation reaches. The league must open again, hold nothing worse than the
// change under way, and a weekly update done again must give the files of an
// uninterrupted one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "tests/reliability/write_fault_cases.h"
#include "tests/support/fixture_league.h"
#include "tests/support/league_files.h"
#include "tests/support/program_runs.h"

namespace league {
namespace {

enum class ChildEnd { killed, ran_through, other };

// Runs the operation in a child process with a kill armed at write n.
ChildEnd run_killed_at(const FaultOperation& op, const HandOver& block, long n, std::size_t partial) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const RunOutcome outcome = op.run(block, write_fault(n, EIO, partial, SIGKILL), {});
    ::_exit(outcome.ended ? 0 : 3);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return ChildEnd::other;
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return ChildEnd::killed;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return ChildEnd::ran_through;
  return ChildEnd::other;
}

class KillTest : public ::testing::TestWithParam<FaultOperation> {};

TEST_P(KillTest, AKillAtAnyWriteLosesNothingButTheChangeUnderWay) {
  const FaultOperation& op = GetParam();
  FixtureLeague lg;
  op.build(lg);
  const auto before = snapshot(lg.dir());
  ASSERT_TRUE(op.run(lg.block, std::nullopt, {}).ended);
  EXPECT_EQ(logged_kinds(lg.dir()), op.logged) << "the league log of the whole operation";
  const auto done = without_log(snapshot(lg.dir()));
  const std::vector<std::string> clean_log = log_lines(lg.dir());
  ASSERT_TRUE(op.reopen(lg.block).ended);
  const auto after = snapshot(lg.dir());

  long kills = 0;
  for (long n = 1;; ++n) {
    bool killed = false;
    for (const std::size_t partial : {std::size_t{0}, std::size_t{100}}) {
      restore_snapshot(lg.dir(), before);
      const ChildEnd end = run_killed_at(op, lg.block, n, partial);
      const std::string trace = std::string(op.name) + ", killed at write " + std::to_string(n) + " after " +
                                std::to_string(partial) + " bytes of it";
      ASSERT_NE(end, ChildEnd::other) << trace << ": the child ended otherwise";
      if (end == ChildEnd::ran_through) continue;
      killed = true;
      ++kills;
      const std::vector<std::string> left_log = log_lines(lg.dir());
      EXPECT_EQ(interrupted_log_fault(left_log, clean_log), "") << trace;
      if (left_log == clean_log) {
        EXPECT_EQ(differing_files(without_log(snapshot(lg.dir())), done), "") << trace << ": logged all";
      }
      const RunOutcome reopened = op.reopen(lg.block);
      ASSERT_TRUE(reopened.ended) << trace << ": the league does not open: " << reopened.message;
      std::vector<std::string> allowed = op.may_leave_after_reopening;
      allowed.push_back(kTornLogLine);
      EXPECT_EQ(joined(unexplained_findings(finding_lines(lg.dir(), op.rule_families), allowed)), "(none)\n") << trace;
      if (op.redo) {
        const RunOutcome redone = op.redo(lg.block);
        ASSERT_TRUE(redone.ended) << trace << ": redoing: " << redone.message;
        ASSERT_TRUE(op.reopen(lg.block).ended) << trace;
        EXPECT_EQ(differing_files(without_log(snapshot(lg.dir())), without_log(after)), "") << trace << ", redone";
        if (op.redo_completes_log) {
          EXPECT_EQ(whole_log_lines(lg.dir()), clean_log) << trace << ", redone";
        }
      }
    }
    if (!killed) break;
  }
  EXPECT_GT(kills, 0);
  RecordProperty("kill_points", static_cast<int>(kills));
  std::printf("[ kill     ] %s: %ld kill points tried\n", op.name, kills);
}

// The log lines of the correction's "WAS" points, without their date and time.
std::vector<std::string> correction_lines(const std::string& directory) {
  std::vector<std::string> lines;
  for (const std::string& line : log_lines(directory)) {
    if (line.find("CORRECTION") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

// A correction killed at any write and run again logs each franchise's points
// of the week before the first run (kept in CORRECT.JNL), not those of the week
// the killed run left half corrected; and the journal goes when it completes.
TEST(CorrectionKillTest, ACorrectionRunAgainLogsTheWeekAsItWasBeforeTheFirstRun) {
  const std::vector<FaultOperation> ops = fault_operations();
  const auto op = std::find_if(ops.begin(), ops.end(),
                               [](const FaultOperation& o) { return std::string(o.id) == "CorrectPastWeek"; });
  ASSERT_NE(op, ops.end());
  FixtureLeague lg;
  op->build(lg);
  const auto before = snapshot(lg.dir());
  ASSERT_TRUE(op->run(lg.block, std::nullopt, {}).ended);
  const std::vector<std::string> clean = correction_lines(lg.dir());
  ASSERT_EQ(clean.size(), 4u);
  ASSERT_NE(clean.front().find("WEEK 3 CORRECTED: 15 POINTS, WAS 0"), std::string::npos) << clean.front();

  long kills = 0;
  for (long n = 1;; ++n) {
    restore_snapshot(lg.dir(), before);
    const ChildEnd end = run_killed_at(*op, lg.block, n, 0);
    ASSERT_NE(end, ChildEnd::other) << "killed at write " << n;
    if (end == ChildEnd::ran_through) break;
    ++kills;
    ASSERT_TRUE(op->redo(lg.block).ended) << "killed at write " << n;
    std::vector<std::string> redone = correction_lines(lg.dir());
    ASSERT_GE(redone.size(), clean.size()) << "killed at write " << n;
    redone.erase(redone.begin(), redone.end() - static_cast<long>(clean.size()));
    EXPECT_EQ(redone, clean) << "killed at write " << n;
    EXPECT_FALSE(std::filesystem::exists(lg.path("CORRECT.JNL"))) << "killed at write " << n;
  }
  EXPECT_GT(kills, 0);
}

INSTANTIATE_TEST_SUITE_P(Operations, KillTest, ::testing::ValuesIn(fault_operations()),
                         [](const auto& param_info) { return std::string(param_info.param.id); });

}  // namespace
}  // namespace league
