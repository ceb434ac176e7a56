/*
 * Finds the demo description and creates a league from it, unless the directory's hand-over file
 * shows that one is already there.
 */
#include "kickoff/demo.h"

#include "data/fatal.h"
#include "tools/command_line.h"
#include "tools/leaguesetup_create.h"
#include "tools/leaguesetup_description.h"

namespace league {

std::vector<std::string> demo_description_places(const std::string& program_directory) {
  // LEAGUE_DEMO_DATA_DIR: the installed data directory relative to the programs'
  // (the build computes it from the install directories).
  const std::filesystem::path programs = program_directory;
  // The normalising works on the text alone: /usr/bin with ../share/x gives
  // /usr/share/x/demo-league.txt, whether or not it exists.
  return {(programs / kDemoDescription).string(),
          (programs / LEAGUE_DEMO_DATA_DIR / kDemoDescription).lexically_normal().string()};
}

std::optional<std::string> find_demo_description(const std::string& program_directory) {
  for (const std::string& place : demo_description_places(program_directory)) {
    // A directory of that name does not count, and the search goes on to the next place.
    if (std::filesystem::is_regular_file(place)) return place;
  }
  return std::nullopt;
}

bool ensure_demo_league(const std::filesystem::path& directory, const std::string& description_file) {
  if (std::filesystem::exists(directory / kHandoverFile)) return false;
  if (!league_files_in(directory).empty()) {
    fatal(directory.string() + " holds league files but no " + kHandoverFile +
          "; it is not the demo league (choose another directory)");
  }
  // Parsed in full before anything is created, so a faulty description ends the program with its
  // first error and leaves no half-made league.
  const DescriptionResult result = parse_description(read_text_file(description_file));
  if (!result.ok()) fatal(format_error(description_file, result.errors.front()));
  create_league(result.description, directory, false);
  return true;
}

}  // namespace league
