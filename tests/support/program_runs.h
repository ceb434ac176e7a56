// The two programs run in-process on the virtual console over the league in the
// working directory, with an optional write fault armed before the start-up.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/handover.h"
#include "data/records.h"

namespace league {

struct RunOutcome {
  bool ended = false;           // the program reached its hand-back
  bool fatal = false;           // it ended through the fatal path ...
  std::string message;          // ... with this message
  bool script_ran_out = false;  // it waited for a key the script did not hold
  std::string last_screen;
};

// The nth positioned write from the start fails with `error` after `partial` of
// its bytes, or, with a signal, raises it there.
WriteFault write_fault(long nth, int error, std::size_t partial, int signal = 0);

// Called at every durability boundary of a run that synced a file.
using SyncObserver = std::function<void()>;

class VirtualConsole;

// The outcome of running `body`: ended when it returns, fatal with the message when
// it ends through the fatal path, script_ran_out when it waits for a key the
// console's script does not hold; the last screen of `console` when one is given.
RunOutcome outcome_of(const std::function<void()>& body, const VirtualConsole* console = nullptr);

// roster for the block's OPTION over the key script.
RunOutcome run_roster_keys(HandOver block, std::string_view script, std::optional<WriteFault> fault = std::nullopt,
                           const SyncObserver& on_sync = {});
// update over the key script; the block's WEEK is taken from SYSTEMP.DAT, as the
// menu program does.
RunOutcome run_update_keys(HandOver block, std::string_view script, std::optional<WriteFault> fault = std::nullopt,
                           const SyncObserver& on_sync = {});

}  // namespace league
