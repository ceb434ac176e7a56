/*
 * Runs the leaguesetup command: the arguments are sorted into flags and operands, checked as a
 * whole, and handed either to set_up, which creates a league from a description, or to
 * set_league_schedule. Wrong usage is answered with status 2 before a file is opened. Both paths
 * run inside one try block, which turns a FatalError or a standard exception into a message on err
 * and an exit status.
 */
#include "suite/leaguesetup.h"

#include "data/fatal.h"
#include "data/platform.h"
#include "suite/cli.h"
#include "suite/description.h"
#include "suite/schedule_setup.h"
#include "suite/setup.h"

namespace league {
namespace {

constexpr const char* kUsage =
    "usage: leaguesetup [--force] DESCRIPTION [DIR]\n"
    "       leaguesetup --schedule FILE [DIR]\n"
    "\n"
    "Creates a league in DIR (default: the working directory) from the league\n"
    "description DESCRIPTION: SYSTEMP.DAT, FRAN.DAT, PLAYER.DAT and the hand-over\n"
    "file KICKOFF.BLK. Errors name the line of the description; nothing is written\n"
    "while the description has one.\n"
    "\n"
    "  --force   replace a league that DIR already holds (its play files too)\n"
    "  --schedule FILE\n"
    "            set the head-to-head schedule of the league in DIR from FILE's\n"
    "            SCHEDULE or WEEK lines; weeks already played keep their games\n"
    "  --help    show this text\n"
    "\n"
    "Then start the menu program on it: kickoff DIR\n";

struct Arguments {
  bool help = false;
  bool force = false;
  bool schedule = false;  // the first operand is a schedule file
  std::vector<std::string> operands;
  std::string unknown;  // an option that is not understood
};

// Options may stand anywhere among the operands, and scanning goes on after each one. A lone "-"
// counts as an operand, and of several unknown options the last is kept.
Arguments read_arguments(const std::vector<std::string>& given) {
  Arguments arguments;
  for (const std::string& argument : given) {
    if (argument == "--help" || argument == "-h") {
      arguments.help = true;
    } else if (argument == "--force") {
      arguments.force = true;
    } else if (argument == "--schedule") {
      arguments.schedule = true;
    } else if (argument.size() > 1 && argument[0] == '-') {
      arguments.unknown = argument;
    } else {
      arguments.operands.push_back(argument);
    }
  }
  return arguments;
}

// Empty names are unused slots and don't count: "A", "", "B" gives 2.
int franchise_count(const LeagueDescription& description) {
  int count = 0;
  for (const std::string& name : description.setup.franchises) count += name.empty() ? 0 : 1;
  return count;
}

int set_up(const Arguments& arguments, std::ostream& out, std::ostream& err) {
  const std::string& description_file = arguments.operands[0];
  const std::string directory = arguments.operands.size() > 1 ? arguments.operands[1] : ".";
  const DescriptionResult result = parse_description(read_text_file(description_file));
  // Parsing comes before the directory is made, so a faulty description leaves nothing behind; its
  // errors are all printed, not just the first.
  if (!result.ok()) {
    for (const DescriptionError& error : result.errors) err << format_error(description_file, error) << '\n';
    err << "leaguesetup: no league written\n";
    return 1;
  }
  make_league_directory(directory);
  // The directory must exist before its lock can be taken. The lock stays in scope until set_up
  // returns, so create_league runs under it.
  std::optional<LeagueLock> lock = LeagueLock::try_take(directory);
  if (!lock) fatal("the league in " + directory + " is in use by another program of the suite; nothing written");
  create_league(result.description, directory, arguments.force);
  out << "League \"" << result.description.setup.league_name << "\" created in " << directory << ": "
      << franchise_count(result.description) << " franchises, " << result.description.players.size()
      << " players.\nStart it with: kickoff " << directory << '\n';
  return 0;
}

}  // namespace

int leaguesetup(const std::vector<std::string>& given, std::ostream& out, std::ostream& err) {
  const Arguments arguments = read_arguments(given);
  // Help goes first: "--help --bogus" prints the usage to out and returns 0.
  if (arguments.help) {
    out << kUsage;
    return 0;
  }
  if (!arguments.unknown.empty() || arguments.operands.empty() || arguments.operands.size() > 2) {
    if (!arguments.unknown.empty()) err << "leaguesetup: unknown option " << arguments.unknown << '\n';
    err << kUsage;
    return 2;
  }
  if (arguments.schedule && arguments.force) {
    err << "leaguesetup: --schedule and --force exclude each other\n" << kUsage;
    return 2;
  }
  try {
    // With --schedule the first operand is the schedule file, otherwise the description; the
    // second is the directory in both cases.
    if (arguments.schedule) {
      return set_league_schedule(arguments.operands[0], arguments.operands.size() > 1 ? arguments.operands[1] : ".",
                                 out, err);
    }
    return set_up(arguments, out, err);
  } catch (const FatalError& error) {
    // A FatalError brings its own exit status; other exceptions end with 1.
    err << "leaguesetup: " << error.message << '\n';
    return error.status;
  } catch (const std::exception& error) {  // a refusal from the library
    err << "leaguesetup: " << error.what() << '\n';
    return 1;
  }
}

}  // namespace league
