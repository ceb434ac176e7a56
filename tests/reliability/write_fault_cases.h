// The representative operations run under write faults and kills: each builds its
// small league, runs one operation of a program, and says what the operation under
// way may leave when it is cut short.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "data/handover.h"
#include "data/league_rules.h"
#include "data/records.h"
#include "tests/support/program_runs.h"

namespace league {

class FixtureLeague;

struct FaultOperation {
  const char* id;    // a test-name part
  const char* name;  // for messages
  std::function<void(FixtureLeague&)> build;
  // Runs the operation from the start of the program (the fault armed before it,
  // the observer called at every durability boundary).
  std::function<RunOutcome(const HandOver&, std::optional<WriteFault>, const SyncObserver&)> run;
  // Checks the result of an uninterrupted run.
  std::function<void(FixtureLeague&)> expect_done;
  // Opens the league again and leaves at once.
  std::function<RunOutcome(const HandOver&)> reopen;
  // Findings (regular expressions over leaguecheck's lines) that the change under
  // way may leave right after the interruption, and after the league was opened again.
  std::vector<std::string> may_leave;
  std::vector<std::string> may_leave_after_reopening;
  // When set: doing the interrupted operation again (as the user would) must give
  // the files of an uninterrupted run.
  std::function<RunOutcome(const HandOver&)> redo;
  // The actions of the user the operation completes (a pick and its undo: 2).
  int actions = 1;
  // The kinds of change an uninterrupted run writes into the league log, in order.
  std::vector<std::string> logged = {};
  // What the message of a refused write says behind the refusal (a regular
  // expression; empty: nothing).
  std::string fatal_message_tail = {};
  // Done again after an interruption, the operation completes the league log too
  // (it must then hold the uninterrupted run's lines).
  bool redo_completes_log = false;
  // The families of rule lines the operation and leaguecheck know (RULES.DAT).
  std::span<const RuleFamily> rule_families = league::rule_families();
};

std::vector<FaultOperation> fault_operations();

// Test names show the operation's name.
void PrintTo(const FaultOperation& op, std::ostream* os);

}  // namespace league
