/*
 * Plays a whole update run on a virtual console from a script of keys, with an optional write
 * fault and a sync observer, and returns its outcome. The current week is first read from the
 * system file.
 */
#include <fstream>

#include "data/league.h"
#include "tests/support/program_runs.h"
#include "toolkit/virtual_console.h"
#include "update/program.h"

namespace league {
namespace {

std::string week_of_systemp(const HandOver& block) {
  std::ifstream in(systemp::FILENAME, std::ios::binary);
  // The two blanks remain when the file cannot be opened.
  std::string week(2, ' ');
  in.seekg(block.WEEKPOS);
  in.read(week.data(), 2);
  return week;
}

}  // namespace

RunOutcome run_update_keys(HandOver block, std::string_view script, std::optional<WriteFault> fault,
                           const SyncObserver& on_sync) {
  VirtualConsole console;
  console.queue_script(script);
  // The block is this function's own copy, so the caller's WEEK stays as it was.
  block.WEEK = week_of_systemp(block);
  return outcome_of(
      [&] {
        // run_update's own steps, with the fault armed on the run's files.
        UpdateContext context(console, block);
        context.files.set_write_fault(fault);
        context.files.set_sync_observer(on_sync);
        start_update(context.program);
        option_menu(context.program);
        leave_update(context.program);
      },
      &console);
}

}  // namespace league
