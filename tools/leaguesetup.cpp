#include "tools/leaguesetup.h"

#include <filesystem>

#include "data/fatal.h"
#include "data/league.h"
#include "data/platform.h"
#include "data/text.h"
#include "tools/command_line.h"
#include "tools/leaguesetup_create.h"
#include "tools/leaguesetup_description.h"
#include "tools/leaguesetup_players.h"
#include "tools/leaguesetup_schedule.h"

namespace league {
namespace {

constexpr const char* kUsage =
    "usage: leaguesetup [--force] [--players FILE.csv [IMPORT OPTIONS]] DESCRIPTION [DIR]\n"
    "       leaguesetup --add-players FILE.csv [IMPORT OPTIONS] [DIR]\n"
    "       leaguesetup --schedule FILE [DIR]\n"
    "       leaguesetup --remove-schedule [DIR]\n"
    "\n"
    "Creates a league in DIR (default: the working directory) from the league\n"
    "description DESCRIPTION: SYSTEMP.DAT, FRAN.DAT, PLAYER.DAT (and PLAYERID.DAT,\n"
    "the ids of a roster file's players), the hand-over\n"
    "file KICKOFF.BLK and, for a club table other than the classic one, CLUBS.DAT.\n"
    "Errors name the line of the description; nothing is written while the\n"
    "description has one.\n"
    "\n"
    "  --force             replace a league that DIR already holds (every league\n"
    "                      file the suite writes goes: play files, club table ...)\n"
    "  --players FILE.csv  add the players of a roster file (nflverse rosters) to\n"
    "                      the description's, and an ST and a DT entry per club\n"
    "  --add-players FILE.csv\n"
    "                      append the roster file's players that the league in DIR\n"
    "                      does not hold yet, reusing deleted records\n"
    "  --schedule FILE     set the head-to-head schedule of the league in DIR from\n"
    "                      FILE's SCHEDULE or WEEK lines; weeks already played\n"
    "                      keep their games; a FILE without such a line is\n"
    "                      refused\n"
    "  --remove-schedule   remove the head-to-head schedule of the league in DIR\n"
    "                      (SCHEDULE.DAT): it ranks by points again\n"
    "  --help              show this text\n"
    "  --version           show the suite's version\n"
    "\n"
    "Import options:\n"
    "  --season YEAR       the season to take (needed when the file holds several)\n"
    "  --positions LIST    the league positions to take, of QB RB WR TE K LB DB,\n"
    "                      separated by commas (default QB,RB,WR,TE,K)\n"
    "  --statuses LIST     take exactly these roster statuses, separated by commas\n"
    "                      (ACT,RES,INA; spelled-out forms such as Active count as\n"
    "                      theirs); default: every status but CUT and RET\n"
    "  --all-statuses      take every roster status, CUT and RET included\n"
    "\n"
    "Then start the menu program on it: kickoff DIR\n";

struct Arguments {
  bool help = false;
  bool force = false;
  bool schedule = false;         // the first operand is a schedule file
  bool remove_schedule = false;  // --remove-schedule
  std::string players_file;      // --players
  std::string add_players_file;  // --add-players
  PlayerFileRequest request;
  bool import_options = false;  // one of --season, --positions, --all-statuses given
  std::vector<std::string> operands;
  std::string wrong;  // what is wrong with the arguments
};

// The value of an option that takes one: the next argument.
bool option_value(const std::vector<std::string>& given, std::size_t& i, std::string& value, Arguments& arguments) {
  if (i + 1 >= given.size()) {
    arguments.wrong = given[i] + " needs a value";
    return false;
  }
  value = given[++i];
  return true;
}

void read_import_option(const std::vector<std::string>& given, std::size_t& i, Arguments& arguments) {
  std::string value;
  const std::string& option = given[i];
  arguments.import_options = true;
  if (option == "--all-statuses") {
    arguments.request.all_statuses = true;
  } else if (option == "--statuses") {
    if (!option_value(given, i, value, arguments)) return;
    arguments.request.statuses = statuses_of_list(value);
    if (!arguments.request.statuses)
      arguments.wrong = "--statuses takes roster statuses separated by commas (ACT,RES,INA), not \"" +
                        control_bytes_escaped(value) + "\"";
  } else if (option == "--season") {
    if (!option_value(given, i, value, arguments)) return;
    const std::optional<int> year = checked_whole_number(value, 1900, 2999, NumberText::only);
    if (!year) arguments.wrong = "--season takes a year, not \"" + value + "\"";
    arguments.request.season = year;
  } else if (option == "--positions") {
    if (!option_value(given, i, value, arguments)) return;
    std::string bad;
    const std::optional<std::set<int>> positions = positions_of_list(value, bad);
    if (!positions) {
      arguments.wrong =
          "--positions takes codes of QB RB WR TE K LB DB (ST and DT entries come one per club), not \"" + bad + "\"";
    } else {
      arguments.request.positions = *positions;
    }
  }
}

Arguments read_arguments(const std::vector<std::string>& given) {
  Arguments arguments;
  for (std::size_t i = 0; i < given.size() && arguments.wrong.empty(); ++i) {
    const std::string& argument = given[i];
    if (argument == "--help" || argument == "-h") {
      arguments.help = true;
    } else if (argument == "--force") {
      arguments.force = true;
    } else if (argument == "--schedule") {
      arguments.schedule = true;
    } else if (argument == "--remove-schedule") {
      arguments.remove_schedule = true;
    } else if (argument == "--players") {
      option_value(given, i, arguments.players_file, arguments);
    } else if (argument == "--add-players") {
      option_value(given, i, arguments.add_players_file, arguments);
    } else if (argument == "--season" || argument == "--positions" || argument == "--all-statuses" ||
               argument == "--statuses") {
      read_import_option(given, i, arguments);
    } else if (argument.size() > 1 && argument[0] == '-') {
      arguments.wrong = "unknown option " + argument;
    } else {
      arguments.operands.push_back(argument);
    }
  }
  return arguments;
}

// What is wrong with the arguments as a whole, if anything.
std::string usage_error(const Arguments& arguments) {
  if (!arguments.wrong.empty()) return arguments.wrong;
  if (arguments.remove_schedule) {
    const bool alone = !arguments.schedule && !arguments.force && arguments.players_file.empty() &&
                       arguments.add_players_file.empty() && !arguments.import_options;
    if (!alone) return "--remove-schedule goes with no other option";
    if (arguments.operands.size() > 1) return "--remove-schedule takes at most the directory DIR";
    return "";
  }
  const bool adding = !arguments.add_players_file.empty();
  if (adding && (!arguments.players_file.empty() || arguments.force)) {
    return "--add-players adds to a league: it goes with neither --players nor --force";
  }
  if (arguments.import_options && arguments.players_file.empty() && !adding) {
    return "--season, --positions, --statuses and --all-statuses go with --players or --add-players";
  }
  if (arguments.request.all_statuses && arguments.request.statuses) {
    return "--statuses and --all-statuses exclude each other";
  }
  if (adding && arguments.operands.size() > 1) return "--add-players takes at most the directory DIR";
  if (!adding && (arguments.operands.empty() || arguments.operands.size() > 2)) {
    return "give the DESCRIPTION file and, optionally, the directory DIR";
  }
  return "";
}

int franchise_count(const LeagueDescription& description) {
  int count = 0;
  for (const std::string& name : description.setup.franchises) count += name.empty() ? 0 : 1;
  return count;
}

int set_up(const Arguments& arguments, std::ostream& out, std::ostream& err) {
  const std::string& description_file = arguments.operands[0];
  const std::string directory = arguments.operands.size() > 1 ? arguments.operands[1] : ".";
  DescriptionResult result = parse_description(read_text_file(description_file));
  if (!result.ok()) {
    for (const DescriptionError& error : result.errors) err << format_error(description_file, error) << '\n';
    err << "leaguesetup: no league written\n";
    return 1;
  }
  if (!arguments.players_file.empty()) {
    PlayerFileRequest request = arguments.request;
    request.file = arguments.players_file;
    out << lines_escaped(add_file_players(result.description, request));
  }
  make_league_directory(directory);
  std::optional<LeagueLock> lock = LeagueLock::try_take(directory);
  if (!lock) fatal("the league in " + directory + " is in use by another program of the suite; nothing written");
  create_league(result.description, directory, arguments.force);
  out << "League \"" << result.description.setup.league_name << "\" created in " << directory << ": "
      << franchise_count(result.description) << " franchises, " << result.description.players.size()
      << " players (description read as " << encoding_name(result.encoding) << ").\nStart it with: kickoff "
      << directory << '\n';
  return 0;
}

// --add-players: the league in DIR, under its lock.
int add_players(const Arguments& arguments, std::ostream& out) {
  const std::string directory = arguments.operands.empty() ? "." : arguments.operands[0];
  if (!std::filesystem::exists(std::filesystem::path(directory) / systemp::FILENAME)) {
    fatal(directory + " holds no league (no " + systemp::FILENAME + "): set one up with leaguesetup DESCRIPTION " +
          directory);
  }
  std::optional<LeagueLock> lock = LeagueLock::try_take(directory);
  if (!lock) fatal("the league in " + directory + " is in use by another program of the suite; nothing written");
  PlayerFileRequest request = arguments.request;
  request.file = arguments.add_players_file;
  out << lines_escaped(add_players_to_league(directory, request));
  return 0;
}

}  // namespace

int leaguesetup(const std::vector<std::string>& given, std::ostream& out, std::ostream& err) {
  const Arguments arguments = read_arguments(given);
  if (arguments.help) {
    out << kUsage;
    return 0;
  }
  if (const std::string wrong = usage_error(arguments); !wrong.empty()) {
    if (!given.empty()) err << "leaguesetup: " << lines_escaped(wrong) << '\n';
    err << kUsage;
    return 2;
  }
  if (arguments.schedule && arguments.force) {
    err << "leaguesetup: --schedule and --force exclude each other\n" << kUsage;
    return 2;
  }
  try {
    if (arguments.remove_schedule)
      return remove_league_schedule(arguments.operands.empty() ? "." : arguments.operands[0], out);
    if (arguments.schedule) {
      return set_league_schedule(arguments.operands[0], arguments.operands.size() > 1 ? arguments.operands[1] : ".",
                                 out, err);
    }
    if (!arguments.add_players_file.empty()) return add_players(arguments, out);
    return set_up(arguments, out, err);
  } catch (const FatalError& error) {  // messages quote what files hold: never a control byte to the terminal
    err << "leaguesetup: " << lines_escaped(error.message) << '\n';
    return error.status;
  } catch (const std::exception& error) {  // a refusal from the library
    err << "leaguesetup: " << lines_escaped(error.what()) << '\n';
    return 1;
  }
}

}  // namespace league
