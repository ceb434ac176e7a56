/*
 * Runs the roster program on a scripted console and turns its ways of ending into test results,
 * then builds the record bytes a test expects on disk. Keys are queued before the run, and the
 * screens recorded during it are searched afterwards.
 */
#include "tests/support/roster_harness.h"

#include <gtest/gtest.h>

#include "data/fatal.h"
#include "data/league.h"
#include "data/text.h"
#include "roster/program.h"

namespace league {

void RecordingConsole::present(const VideoBuffer& screen) {
  VirtualConsole::present(screen);
  if (recording) screens_.push_back(league::screen_text(screen));
}

RosterRun::RosterRun(FixtureLeague& league, std::string option) : block(league.block), league_(league) {
  block.OPTION = std::move(option);
}

RosterRun& RosterRun::keys(std::string_view script) {
  console.queue_script(script);
  return *this;
}

void RosterRun::go() {
  try {
    run_roster(console, block);
  } catch (const ScriptExhausted&) {
    // The failure is recorded without stopping the test, so its later checks still run.
    ADD_FAILURE() << "the key script ran out before the program ended; last screen:\n" << last_screen();
  } catch (const FatalError& error) {
    ADD_FAILURE() << "fatal error: " << error.what() << "\nlast screen:\n" << last_screen();
  }
}

std::string RosterRun::go_expecting_fatal() {
  try {
    run_roster(console, block);
  } catch (const FatalError& error) {
    return error.what();
  } catch (const ScriptExhausted&) {
    // An exhausted script also returns "", but with a failure recorded.
    ADD_FAILURE() << "the key script ran out; last screen:\n" << last_screen();
  }
  return "";
}

bool RosterRun::shown(std::string_view text) const {
  for (const std::string& screen : console.screens()) {
    if (screen.find(text) != std::string::npos) return true;
  }
  return false;
}

// Element 0 of fields is skipped and missing fields become blanks. A spec "0520" means widths 5
// and 20; with L = 30 that gives 25 bytes, 3 blanks and CR LF.
std::string record_bytes(const std::vector<std::string>& fields, const std::string& spec, long L) {
  std::string bytes;
  const int count = static_cast<int>(spec.size()) / 2;
  for (int k = 1; k <= count; ++k) {
    const int width = std::stoi(spec.substr(static_cast<std::size_t>(2 * (k - 1)), 2));
    const std::string value = k < static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(k)] : "";
    bytes += LJUST(value, width);
  }
  // The widths must add up to at most L - 2, or this unsigned subtraction wraps around.
  bytes += std::string(static_cast<std::size_t>(L - 2) - bytes.size(), ' ');
  return bytes + "\r\n";
}

// A one-character mark plus four for the link replaces the first five bytes, so the length stays
// the same: next 12 gives "*12  ".
std::string deleted_bytes(const std::string& record, long next, const std::string& delmark) {
  return delmark + LJUST(next == 0 ? "" : std::to_string(next), 4) + record.substr(5);
}

std::string fran_bytes(const FranRecord& record) {
  return record_bytes(fields_of(record), fran::SPEC, fran::LENGTH);
}

std::string player_bytes(const PlayerRecord& record) {
  return record_bytes(fields_of(record), player::SPEC, player::LENGTH);
}

}  // namespace league
