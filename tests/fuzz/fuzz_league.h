// What the fuzz targets share: a league directory of their own, rewritten before
// every input, and the in-process runs of the two programs over it.
//
// Each input becomes one league file (the others are a small standard league); the
// programs then start on it and run a short script. Ending through the fatal path
// (a refused or impossible operation, reported to the user) and a script that runs
// out (the program waits for the user, e.g. in an error box) are normal outcomes;
// anything else that escapes, or a crash, is a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace league {
class VirtualConsole;
}

namespace league::fuzz {

// The bytes of an input as a text.
std::string_view as_text(const std::uint8_t* data, std::size_t size);

// Makes the fuzz league's directory the working directory (once) and writes the
// standard league into it: SYSTEMP.DAT with four franchises in week 1, two
// drafted and two available players, one play in week 1. `replace` gives files
// whose bytes replace the standard ones (a file of the empty text is removed).
void write_league(const std::map<std::string, std::string>& replace);

// Runs roster for OPTION `option` until its keys run out or it ends.
void run_roster_on_league(int option, std::string_view script);
// Runs update over the script (default: the full weekly update).
void run_update_on_league(std::string_view script = "U{ENTER}{ENTER}");
// The week the menu program hands over: the one of SYSTEMP.DAT ("1 " when the
// file is too short).
std::string week_of_systemp();
// Runs `run` over the queued script; the fatal path and a script that runs out
// end it quietly.
void run_to_its_end(VirtualConsole& console, std::string_view script, const std::function<void()>& run);

// Checks the league in the working directory with leaguecheck's checker.
void check_league_here();

}  // namespace league::fuzz
