// A power cut at any write: what reaches the disk is what the last durability
// boundary synced, every write since is lost, and at most the first part of the
// write under way survives. Simulated through the write seam: the run stops at
// write n, and the league is put back to its state at the run's last boundary
// (taken by the sync observer), once with nothing of write n and once with its
// first bytes. The league must open, hold nothing but what the action under way
// may leave, and keep every action completed before the cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "data/leaguelog.h"
#include "tests/reliability/write_fault_cases.h"
#include "tests/support/fixture_league.h"
#include "tests/support/league_files.h"
#include "tests/support/program_runs.h"

namespace league {
namespace {

using LeagueState = std::map<std::string, std::string>;

constexpr std::size_t kTornBytes = 3;

// The league after a cut: `synced` with the torn first bytes of the write under
// way laid over it. The torn bytes are where the run that wrote them (`torn`)
// differs from the same run stopped right before that write (`untorn`); bytes
// behind the synced end of a file are lost with the file's unsynced length.
LeagueState after_cut(LeagueState synced, const LeagueState& untorn, const LeagueState& torn) {
  for (const auto& [name, bytes] : torn) {
    const auto old = untorn.find(name);
    const std::string& before = old == untorn.end() ? std::string() : old->second;
    std::string& kept = synced[name];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (i < before.size() && bytes[i] == before[i]) continue;
      if (i < kept.size()) {
        kept[i] = bytes[i];
      } else if (i == kept.size()) {
        kept.push_back(bytes[i]);
      }
    }
    if (kept.empty()) synced.erase(name);
  }
  return synced;
}

// How many times the league changed from one boundary to the next.
int changes(const LeagueState& start, const std::vector<LeagueState>& boundaries) {
  int count = 0;
  const LeagueState* last = &start;
  for (const LeagueState& state : boundaries) {
    if (differing_files(state, *last).empty()) continue;
    ++count;
    last = &state;
  }
  return count;
}

// The league with the date and time of every log line blanked: a run at another
// moment writes the same lines with other times.
LeagueState timeless(LeagueState state) {
  const auto log = state.find(leaguelog::FILENAME);
  if (log == state.end()) return state;
  std::string& text = log->second;
  for (std::size_t line = 0; line < text.size();) {
    text.replace(line, std::min<std::size_t>(19, text.size() - line), std::min<std::size_t>(19, text.size() - line),
                 ' ');
    const std::size_t end = text.find('\n', line);
    line = end == std::string::npos ? text.size() : end + 1;
  }
  return state;
}

bool is_one_of(const LeagueState& state, const LeagueState& start, const std::vector<LeagueState>& boundaries) {
  const LeagueState league = timeless(state);
  if (differing_files(league, timeless(start)).empty()) return true;
  return std::any_of(boundaries.begin(), boundaries.end(),
                     [&](const LeagueState& b) { return differing_files(league, timeless(b)).empty(); });
}

class PowerCutTest : public ::testing::TestWithParam<FaultOperation> {};

TEST_P(PowerCutTest, ACutAtAnyWriteLosesAtMostTheActionUnderWay) {
  const FaultOperation& op = GetParam();
  FixtureLeague lg;
  op.build(lg);
  const LeagueState before = snapshot(lg.dir());

  // The uninterrupted run and the league at each of its boundaries.
  std::vector<LeagueState> boundaries;
  const RunOutcome clean = op.run(lg.block, std::nullopt, [&] { boundaries.push_back(snapshot(lg.dir())); });
  ASSERT_TRUE(clean.ended) << clean.message << "\n" << clean.last_screen;
  const LeagueState done = snapshot(lg.dir());
  const std::vector<std::string> clean_log = log_lines(lg.dir());
  ASSERT_FALSE(boundaries.empty()) << op.name << ": nothing was ever synced";
  EXPECT_EQ(differing_files(boundaries.back(), done), "") << op.name << ": a cut after the end loses the operation";
  EXPECT_GE(changes(before, boundaries), op.actions) << op.name << ": an action completed without a boundary";

  long cuts = 0;
  for (long n = 1;; ++n) {
    restore_snapshot(lg.dir(), before);
    LeagueState synced = before;
    const SyncObserver take = [&] { synced = snapshot(lg.dir()); };
    const RunOutcome stopped = op.run(lg.block, write_fault(n, EIO, 0), take);
    if (stopped.ended) break;  // the operation makes fewer than n writes
    ++cuts;
    const LeagueState untorn = snapshot(lg.dir());
    restore_snapshot(lg.dir(), before);
    (void)op.run(lg.block, write_fault(n, EIO, kTornBytes), take);
    const LeagueState torn = snapshot(lg.dir());

    struct Cut {
      const char* kind;
      LeagueState league;
      bool torn;
    };
    // The torn write may be the action's log line: cut short, the last line of the log.
    const auto with_torn_log_line = [](std::vector<std::string> allowed) {
      allowed.push_back(R"(LEAGUE\.LOG line \d+: the last line has no line end \(it was cut short\))");
      return allowed;
    };
    for (const Cut& cut : {Cut{"every write since the last sync lost", synced, false},
                           Cut{"the first bytes of the last write kept", after_cut(synced, untorn, torn), true}}) {
      const std::string trace = std::string(op.name) + ", cut at write " + std::to_string(n) + ", " + cut.kind;
      restore_snapshot(lg.dir(), cut.league);
      if (!cut.torn) {
        EXPECT_TRUE(is_one_of(cut.league, before, boundaries)) << trace << ": not the league of a boundary";
        EXPECT_EQ(joined(finding_lines(lg.dir(), op.rule_families)), "(none)\n") << trace;
      } else {
        EXPECT_EQ(
            joined(unexplained_findings(finding_lines(lg.dir(), op.rule_families), with_torn_log_line(op.may_leave))),
            "(none)\n")
            << trace;
      }
      const RunOutcome reopened = op.reopen(lg.block);
      EXPECT_TRUE(reopened.ended) << trace << ": reopening: " << reopened.message << "\n" << reopened.last_screen;
      EXPECT_EQ(joined(unexplained_findings(
                    finding_lines(lg.dir(), op.rule_families),
                    cut.torn ? with_torn_log_line(op.may_leave_after_reopening) : op.may_leave_after_reopening)),
                "(none)\n")
          << trace << ", after reopening";
      if (op.redo && op.redo_completes_log) {
        ASSERT_TRUE(op.redo(lg.block).ended) << trace << ": redoing";
        EXPECT_EQ(whole_log_lines(lg.dir()), clean_log) << trace << ", redone";
      }
    }
  }
  EXPECT_GT(cuts, 0) << op.name << " made no write";
  RecordProperty("cuts_tried", static_cast<int>(cuts));
}

INSTANTIATE_TEST_SUITE_P(Operations, PowerCutTest, ::testing::ValuesIn(fault_operations()),
                         [](const auto& param_info) { return std::string(param_info.param.id); });

// The correction journal goes only once the corrected week and its log lines are
// on disk: the boundary at which it goes changes nothing else, so no power cut
// can keep its removal and lose a point written before it.
TEST(CorrectionPowerCutTest, TheJournalGoesOnlyAfterTheCorrectedWeekIsOnDisk) {
  const std::vector<FaultOperation> ops = fault_operations();
  const auto op = std::find_if(ops.begin(), ops.end(),
                               [](const FaultOperation& o) { return std::string(o.id) == "CorrectPastWeek"; });
  ASSERT_NE(op, ops.end());
  FixtureLeague lg;
  op->build(lg);
  std::vector<LeagueState> boundaries{snapshot(lg.dir())};
  ASSERT_TRUE(op->run(lg.block, std::nullopt, [&] { boundaries.push_back(snapshot(lg.dir())); }).ended);
  long removals = 0;
  for (std::size_t b = 1; b < boundaries.size(); ++b) {
    if (boundaries[b - 1].count("CORRECT.JNL") == 0 || boundaries[b].count("CORRECT.JNL") != 0) continue;
    ++removals;
    EXPECT_EQ(differing_files(boundaries[b - 1], boundaries[b]), "CORRECT.JNL(only in the first) ") << "boundary " << b;
  }
  EXPECT_EQ(removals, 1);
}

// ---- Every action of the user ends at a boundary ------------------------------------------

struct ActionCase {
  const char* what;
  std::function<void(FixtureLeague&)> build;
  // Runs the action; the script ends right after it, where the program waits.
  std::function<RunOutcome(const HandOver&, const SyncObserver&)> run;
  std::function<bool(FixtureLeague&)> done;  // the action's change is on disk
};

void PrintTo(const ActionCase& c, std::ostream* os) {
  *os << c.what;
}

class ActionBoundaryTest : public ::testing::TestWithParam<ActionCase> {};

TEST_P(ActionBoundaryTest, EverythingWrittenIsSyncedBeforeTheNextKey) {
  const ActionCase& c = GetParam();
  FixtureLeague lg;
  c.build(lg);
  LeagueState synced = snapshot(lg.dir());
  const RunOutcome outcome = c.run(lg.block, [&] { synced = snapshot(lg.dir()); });
  ASSERT_TRUE(outcome.script_ran_out) << outcome.message << "\n" << outcome.last_screen;
  ASSERT_TRUE(c.done(lg)) << "the action did not happen\n" << outcome.last_screen;
  EXPECT_EQ(differing_files(synced, snapshot(lg.dir())), "") << "written but not synced when the program waited";
}

HandOver with_option(HandOver block, const char* option) {
  block.OPTION = option;
  return block;
}

const ActionCase kActionCases[] = {
    {"a week change",
     [](FixtureLeague& lg) {
       lg.setup.week = 3;
       lg.write_systemp();
     },
     [](const HandOver& block, const SyncObserver& on_sync) {
       return run_update_keys(block, "{DOWN}{DOWN}{ENTER}5{ENTER}", std::nullopt, on_sync);
     },
     [](FixtureLeague& lg) { return lg.systemp_item(lg.block.WEEKPOS, 2) == "5 "; }},
    {"a starting-team change",
     [](FixtureLeague& lg) {
       lg.add_fran({.NAME = "ROSTER, RAY", .POS = "2RB", .TEAM = "Chicago", .FRANCHISE = "BLUE DEVILS"});
     },
     [](const HandOver& block, const SyncObserver& on_sync) {
       return run_roster_keys(with_option(block, "2"), "{ENTER}{ENTER}", std::nullopt, on_sync);
     },
     [](FixtureLeague& lg) {
       return lg.record(fran::FILENAME, fran::SPEC, fran::LENGTH, 1)[fran::STARTS].substr(0, 1) == "S";
     }},
    {"a pick",
     [](FixtureLeague& lg) { lg.add_player({.NAME = "FREE, FRED", .POS = "1QB", .TEAM = "Chicago", .JERSEY = "7"}); },
     [](const HandOver& block, const SyncObserver& on_sync) {
       return run_roster_keys(with_option(block, "1"), "{ENTER}{ENTER}{ENTER}", std::nullopt, on_sync);
     },
     [](FixtureLeague& lg) {
       return lg.record(player::FILENAME, player::SPEC, player::LENGTH, 1)[player::STATUS] == "N";
     }},
};

INSTANTIATE_TEST_SUITE_P(Actions, ActionBoundaryTest, ::testing::ValuesIn(kActionCases));

}  // namespace
}  // namespace league
