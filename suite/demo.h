// The bundled demo league: `kickoff --demo [DIR]` sets it up from the demo
// description that lies beside the programs (demo-league.txt) and runs the menu
// there.
#pragma once

#include <filesystem>
#include <string>

namespace league {

// The description's file name beside the programs.
inline const std::string kDemoDescription = "demo-league.txt";
// Where --demo puts the league when no directory is given.
inline const std::string kDemoDirectory = "demo-league";

// Creates the demo league in the directory from the description file unless the
// directory already holds a league (its hand-over file). A directory with some
// league files but no hand-over file ends the program untouched. The caller
// holds the league's lock. Returns whether a league was created.
bool ensure_demo_league(const std::filesystem::path& directory, const std::string& description_file);

}  // namespace league
