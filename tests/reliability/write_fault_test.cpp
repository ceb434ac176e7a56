// A write that fails, at every write of the programs' operations: the run must end
// through the fatal path with the error named, and the league must hold nothing
// worse than the one change under way, before and after it is opened again.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <regex>
#include <set>

#include "data/importledger.h"
#include "tests/reliability/write_fault_cases.h"
#include "tests/support/fixture_league.h"
#include "tests/support/league_files.h"
#include "tests/support/program_runs.h"

namespace league {
namespace {

// The ways a write fails: refused whole, or after part of its bytes.
struct FaultKind {
  const char* name;
  int error;
  std::size_t partial;
};
const FaultKind kFaultKinds[] = {
    {"EIO", EIO, 0},
    {"ENOSPC after 3 bytes", ENOSPC, 3},
    {"EIO after 130 bytes", EIO, 130},
};

std::vector<std::string> with_torn_log(std::vector<std::string> allowed) {
  allowed.push_back(kTornLogLine);
  return allowed;
}

// The log of an interrupted run holds a beginning of the uninterrupted run's
// lines (the last one perhaps cut short); when it holds all of them, the whole
// operation reached the files.
void expect_log_claims_only_what_was_done(const std::string& dir, const std::vector<std::string>& clean_log,
                                          const std::map<std::string, std::string>& done, const std::string& trace) {
  const std::vector<std::string> left = log_lines(dir);
  EXPECT_EQ(interrupted_log_fault(left, clean_log), "") << trace;
  if (left == clean_log) {
    EXPECT_EQ(differing_files(without_log(snapshot(dir)), done), "") << trace << ": logged all";
  }
}

class WriteFaultTest : public ::testing::TestWithParam<FaultOperation> {};

TEST_P(WriteFaultTest, EveryWriteThatFailsEndsTheRunAndLeavesOnlyTheChangeUnderWay) {
  const FaultOperation& op = GetParam();
  FixtureLeague lg;
  op.build(lg);
  const auto before = snapshot(lg.dir());
  ASSERT_EQ(joined(finding_lines(lg.dir(), op.rule_families)), "(none)\n") << "the fixture itself";

  const RunOutcome clean = op.run(lg.block, std::nullopt, {});
  ASSERT_TRUE(clean.ended) << clean.message << "\n" << clean.last_screen;
  op.expect_done(lg);
  EXPECT_EQ(logged_kinds(lg.dir()), op.logged) << "the league log of the whole operation";
  const auto done = without_log(snapshot(lg.dir()));
  const std::vector<std::string> clean_log = log_lines(lg.dir());
  EXPECT_EQ(joined(finding_lines(lg.dir(), op.rule_families)), "(none)\n") << "after the whole operation";
  // The league as the next program finds it (chain heads rebuilt by its load).
  ASSERT_TRUE(op.reopen(lg.block).ended);
  const auto after = snapshot(lg.dir());

  long writes = 0;
  std::set<std::string> leftovers;  // what the interrupted changes left, for the log
  for (long n = 1;; ++n) {
    bool fault_reached = false;
    for (const FaultKind& kind : kFaultKinds) {
      restore_snapshot(lg.dir(), before);
      const RunOutcome faulted = op.run(lg.block, write_fault(n, kind.error, kind.partial), {});
      if (faulted.ended) continue;  // the operation makes fewer than n writes
      fault_reached = true;
      ++writes;
      const std::string trace = std::string(op.name) + ", write " + std::to_string(n) + " failing with " + kind.name;
      ASSERT_TRUE(faulted.fatal) << trace << ": the run did not end through the fatal path\n" << faulted.last_screen;
      EXPECT_TRUE(std::regex_match(
          faulted.message,
          std::regex("write [A-Z.0-9]+: " + std::string(std::strerror(kind.error)) + op.fatal_message_tail)))
          << trace << ": " << faulted.message;
      const std::vector<std::string> left = finding_lines(lg.dir(), op.rule_families);
      EXPECT_EQ(joined(unexplained_findings(left, with_torn_log(op.may_leave))), "(none)\n") << trace;
      expect_log_claims_only_what_was_done(lg.dir(), clean_log, done, trace);
      leftovers.insert(left.begin(), left.end());

      // Opened again, the league loads; the chains are rebuilt and what the change
      // under way left is all that is left.
      const RunOutcome reopened = op.reopen(lg.block);
      EXPECT_TRUE(reopened.ended) << trace << ": reopening: " << reopened.message << "\n" << reopened.last_screen;
      EXPECT_EQ(joined(unexplained_findings(finding_lines(lg.dir(), op.rule_families),
                                            with_torn_log(op.may_leave_after_reopening))),
                "(none)\n")
          << trace << ", after reopening";
      if (op.redo) {
        // Doing the interrupted operation again gives the files of an uninterrupted run.
        restore_snapshot(lg.dir(), before);
        (void)op.run(lg.block, write_fault(n, kind.error, kind.partial), {});
        const RunOutcome redone = op.redo(lg.block);
        EXPECT_TRUE(redone.ended) << trace << ": redoing: " << redone.message << "\n" << redone.last_screen;
        EXPECT_TRUE(op.reopen(lg.block).ended) << trace;
        EXPECT_EQ(differing_files(without_log(snapshot(lg.dir())), without_log(after)), "") << trace << ", redone";
        if (op.redo_completes_log) {
          EXPECT_EQ(whole_log_lines(lg.dir()), clean_log) << trace << ", redone";
        }
      }
    }
    if (!fault_reached) break;
  }
  EXPECT_GT(writes, 0) << op.name << " made no write";
  RecordProperty("writes_tried", static_cast<int>(writes));
  std::printf("[ fault    ] %s: %ld failing writes tried; left behind:\n", op.name, writes);
  for (const std::string& line : leftovers) std::printf("[ fault    ]   %s\n", line.c_str());
}

// A full disk in the middle of an import: the message names each play the
// ledger lists as written, so the commissioner knows where the week stands.
TEST(ImportWriteFaultTest, TheMessageOfAFullDiskNamesThePlaysWritten) {
  const std::vector<FaultOperation> ops = fault_operations();
  const auto op =
      std::find_if(ops.begin(), ops.end(), [](const FaultOperation& o) { return o.id == std::string("PlayImport"); });
  ASSERT_NE(op, ops.end());
  FixtureLeague lg;
  op->build(lg);
  const auto before = snapshot(lg.dir());
  long tried = 0;
  for (long n = 1;; ++n) {
    restore_snapshot(lg.dir(), before);
    const RunOutcome faulted = op->run(lg.block, write_fault(n, ENOSPC, 0), {});
    if (faulted.ended) break;
    ++tried;
    const std::string trace = "write " + std::to_string(n) + ": " + faulted.message;
    const LedgerRead ledger = parse_ledger(lg.bytes("PLAYIMP.1"));
    if (ledger.lines.empty()) {
      EXPECT_NE(faulted.message.find("; written before it: no play"), std::string::npos) << trace;
      continue;
    }
    const std::string count = std::to_string(ledger.lines.size()) + (ledger.lines.size() == 1 ? " play (" : " plays (");
    EXPECT_NE(faulted.message.find("; written before it: " + count), std::string::npos) << trace;
    for (const LedgerLine& line : ledger.lines) EXPECT_NE(faulted.message.find(line.key()), std::string::npos) << trace;
    EXPECT_NE(faulted.message.find("each listed in PLAYIMP.1; importing again writes the rest"), std::string::npos)
        << trace;
  }
  EXPECT_GT(tried, 8);
}

// The correction journal's write is the correction's first change: when it fails
// (refused whole or after part of it), the run ends with the one line naming the
// journal and the league is as it was.
TEST(CorrectionWriteFaultTest, AJournalWriteThatFailsEndsWithOneMessageAndChangesNothing) {
  const std::vector<FaultOperation> ops = fault_operations();
  const auto op = std::find_if(ops.begin(), ops.end(),
                               [](const FaultOperation& o) { return o.id == std::string("CorrectPastWeek"); });
  ASSERT_NE(op, ops.end());
  FixtureLeague lg;
  op->build(lg);
  const auto before = snapshot(lg.dir());
  for (const FaultKind& kind : kFaultKinds) {
    long journal_writes = 0;
    for (long n = 1;; ++n) {
      restore_snapshot(lg.dir(), before);
      const RunOutcome faulted = op->run(lg.block, write_fault(n, kind.error, kind.partial), {});
      if (faulted.ended) break;
      if (faulted.message.find("CORRECT.JNL") == std::string::npos) continue;
      ++journal_writes;
      const std::string trace = std::string("write ") + std::to_string(n) + " failing with " + kind.name;
      EXPECT_TRUE(faulted.fatal) << trace;
      EXPECT_EQ(faulted.message, "write CORRECT.JNL: " + std::string(std::strerror(kind.error))) << trace;
      EXPECT_EQ(differing_files(snapshot(lg.dir()), before), "") << trace;
    }
    EXPECT_EQ(journal_writes, 1) << kind.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, WriteFaultTest, ::testing::ValuesIn(fault_operations()),
                         [](const auto& param_info) { return std::string(param_info.param.id); });

}  // namespace
}  // namespace league
