/*
 * Sets up a league from a description text the first time, and on later calls finds its hand-over
 * file and changes nothing.
 */
#include "suite/demo.h"

#include "data/fatal.h"
#include "suite/cli.h"
#include "suite/description.h"
#include "suite/setup.h"

namespace league {

bool ensure_demo_league(const std::filesystem::path& directory, const std::string& description_file) {
  if (std::filesystem::exists(directory / kHandoverFile)) return false;
  if (!league_files_in(directory).empty()) {
    fatal(directory.string() + " holds league files but no " + kHandoverFile +
          "; it is not the demo league (choose another directory)");
  }
  const DescriptionResult result = parse_description(read_text_file(description_file));
  // The errors arrive sorted by line, so front() is the earliest fault of the description.
  if (!result.ok()) fatal(format_error(description_file, result.errors.front()));
  create_league(result.description, directory, false);
  return true;
}

}  // namespace league
