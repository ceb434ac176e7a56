/*
 * Plays a whole roster run on a virtual console from a script of keys and reports how it ended.
 * run_roster_keys queues the script before the program can ask for a key, then passes the run's
 * steps to outcome_of. That turns a normal return, a FatalError or a used-up script into a
 * RunOutcome; other exceptions go on to the caller.
 */
#include "data/fatal.h"
#include "roster/program.h"
#include "tests/support/program_runs.h"
#include "toolkit/virtual_console.h"

namespace league {

WriteFault write_fault(long nth, int error, std::size_t partial, int signal) {
  WriteFault fault;
  fault.nth = nth;
  fault.error = error;
  fault.partial = partial;
  fault.signal = signal;
  return fault;
}

RunOutcome outcome_of(const std::function<void()>& body, const VirtualConsole* console) {
  RunOutcome outcome;
  try {
    body();
    outcome.ended = true;
  } catch (const FatalError& error) {
    outcome.fatal = true;
    outcome.message = error.what();
  } catch (const ScriptExhausted&) {
    outcome.script_ran_out = true;
  }
  // Read after body has unwound, so the screen is there for a failed run too.
  if (console != nullptr) outcome.last_screen = console->screen_text();
  return outcome;
}

RunOutcome run_roster_keys(HandOver block, std::string_view script, std::optional<WriteFault> fault,
                           const SyncObserver& on_sync) {
  VirtualConsole console;
  console.queue_script(script);
  return outcome_of(
      [&] {
        // run_roster's own steps, with the fault armed on the run's files.
        RosterContext context(console, block);
        context.files.set_write_fault(fault);
        context.files.set_sync_observer(on_sync);
        // end_roster follows even when start_roster returns false; an exception skips it.
        if (start_roster(context.program)) run_option(context.program);
        end_roster(context.program);
      },
      &console);
}

}  // namespace league
