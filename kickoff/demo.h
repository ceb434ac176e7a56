// The bundled demo league: `kickoff --demo [DIR]` sets it up from the demo
// description (demo-league.txt) and runs the menu there. In a build the
// description lies beside the programs; installed, in the suite's data directory
// (bin/../share/league-keeper/).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace league {

// The description's file name beside the programs.
inline const std::string kDemoDescription = "demo-league.txt";
// Where --demo puts the league when no directory is given.
inline const std::string kDemoDirectory = "demo-league";

// Where the description may lie for programs in program_directory, in the order
// they are tried: beside the programs, then the installed data directory.
std::vector<std::string> demo_description_places(const std::string& program_directory);
// The first of those places that holds the description; nothing when none does.
std::optional<std::string> find_demo_description(const std::string& program_directory);

// Creates the demo league in the directory from the description file unless the
// directory already holds a league (its hand-over file). A directory with some
// league files but no hand-over file ends the program untouched. The caller
// holds the league's lock. Returns whether a league was created.
bool ensure_demo_league(const std::filesystem::path& directory, const std::string& description_file);

}  // namespace league
