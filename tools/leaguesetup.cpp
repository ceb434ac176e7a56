/*
 * Turns one command line into one job on a league directory: creating a league from a description,
 * appending players, setting or removing its schedule, setting rule lines, or starting its next
 * season. The words are read against kCommandLine, arguments_of builds an Arguments from them and
 * refuses bad values before any file is opened, and the lambda in leaguesetup picks the function
 * for the job. Creating, adding players and the new season run here and take the league's lock
 * before changing it; the schedule and rules jobs are handed on whole. Reports go to out, errors
 * to err, and each job returns the exit status.
 */
#include "tools/leaguesetup.h"

#include <filesystem>

#include "data/defensive_linemen.h"
#include "data/fatal.h"
#include "data/filecheck.h"
#include "data/league.h"
#include "data/new_season.h"
#include "data/platform.h"
#include "data/text.h"
#include "exchange/roster_file.h"
#include "tools/command_line.h"
#include "tools/leaguesetup_create.h"
#include "tools/leaguesetup_description.h"
#include "tools/leaguesetup_players.h"
#include "tools/leaguesetup_rules.h"
#include "tools/leaguesetup_schedule.h"

namespace league {
namespace {

// The third string of an entry marks an option that takes a value; an entry without one is a plain
// flag. In "--schedule games.txt L" both games.txt and L are therefore operands, and the code that
// reads operands has to allow for that shift.
const CommandLineSpec kCommandLine{
    .program = "leaguesetup",
    .synopsis =
        "usage: leaguesetup [--force] [--players FILE.csv [IMPORT OPTIONS]] DESCRIPTION [DIR]\n"
        "       leaguesetup --add-players FILE.csv [IMPORT OPTIONS] [DIR]\n"
        "       leaguesetup --schedule FILE [DIR]\n"
        "       leaguesetup --remove-schedule [DIR]\n"
        "       leaguesetup --rules FILE [DIR]\n"
        "       leaguesetup --new-season [--players FILE.csv [IMPORT OPTIONS]] [--keep FILE]\n"
        "                   [--archive-as YEAR]\n"
        "                   [--draft-order listed|reverse-standings] [DIR]\n",
    .about =
        "Creates a league in DIR (default: the working directory) from the league\n"
        "description DESCRIPTION: SYSTEMP.DAT, FRAN.DAT, PLAYER.DAT (and PLAYERID.DAT,\n"
        "the ids of a roster file's players), the hand-over\n"
        "file KICKOFF.BLK and, for a club table other than the classic one, CLUBS.DAT.\n"
        "Errors name the line of the description; nothing is written while the\n"
        "description has one.\n",
    .groups = {{"",
                {{"--force",
                  "replace a league that DIR already holds (every league\n"
                  "file the suite writes goes: play files, club table ...)"},
                 {"--players FILE.csv",
                  "add the players of a roster file (nflverse rosters) to\n"
                  "the description's, and an ST and a DT entry per club;\n"
                  "with --new-season: the new season's players, each with\n"
                  "his id, instead of the last season's",
                  "a value"},
                 {"--add-players FILE.csv",
                  "append the roster file's players that the league in DIR\n"
                  "does not hold yet, reusing deleted records",
                  "a value"},
                 // The schedule file is the first operand.
                 {"--schedule FILE",
                  "set the head-to-head schedule of the league in DIR from\n"
                  "FILE's SCHEDULE or WEEK lines; weeks already played\n"
                  "keep their games; a FILE without such a line is\n"
                  "refused"},
                 {"--remove-schedule",
                  "remove the head-to-head schedule of the league in DIR\n"
                  "(SCHEDULE.DAT): it ranks by points again"},
                 {"--rules FILE",
                  "set rule lines of the league in DIR from FILE's\n"
                  "description lines: SCHEDULE and WEEK lines as for\n"
                  "--schedule, each family of rule lines FILE names\n"
                  "replaced in RULES.DAT (its line NONE removes it);\n"
                  "weeks already played cannot change; any fault\n"
                  "refuses the whole FILE",
                  "a value"},
                 {"--new-season",
                  "start the league in DIR's next season: its files and\n"
                  "reports archived in SEASONS/YEAR, week 1, empty rosters,\n"
                  "every player available, the same franchises, rules and\n"
                  "scoring (a round robin drawn anew for the new order)"},
                 {"--keep FILE",
                  "with --new-season: the players kept, one line\n"
                  "\"KEEP: FRANCHISE = LAST, First\" (or the player's id) each;\n"
                  "they begin on the franchise that held them",
                  "a value"},
                 {"--archive-as YEAR",
                  "the year the season ends archived under (default: the\n"
                  "year its NEW-SEASON line began, else the season the\n"
                  "league was set up for, else the year of the log's\n"
                  "last line)",
                  "a value"},
                 {"--draft-order ORDER",
                  "the new season's draft order: reverse-standings (the\n"
                  "default: the last season's final standings turned\n"
                  "round, the winner picks last) or listed (as it stands)",
                  "a value"}}},
               {"Import options:",
                {{"--season YEAR", "the season to take (needed when the file holds several)", "a value"},
                 {"--positions LIST",
                  "the league positions to take, of QB RB WR TE K LB DB,\n"
                  "separated by commas (default QB,RB,WR,TE,K)",
                  "a value"},
                 {"--statuses LIST",
                  "take exactly these roster statuses, separated by commas\n"
                  "(ACT,RES,INA; spelled-out forms such as Active count as\n"
                  "theirs); default: every status but CUT and RET",
                  "a value"},
                 {"--all-statuses", "take every roster status, CUT and RET included"}}}},
    .closing = "Then start the menu program on it: kickoff DIR\n",
    .help_column = 22,
    .wrong_usage = WrongUsageAnswer::usage,
};

// The command line in checked form. What the operands mean depends on the job: set-up and
// --schedule take a file and then an optional DIR, the other jobs at most DIR.
struct Arguments {
  // Reaches create_league as its replace argument; without it a directory that already holds
  // league files ends the run.
  bool force = false;
  bool new_season = false;       // --new-season
  NewSeasonRequest season;       // its --archive-as and --draft-order
  std::string keep_file;         // --keep
  bool schedule = false;         // the first operand is a schedule file
  bool remove_schedule = false;  // --remove-schedule
  std::string rules_file;        // --rules
  std::string players_file;      // --players
  std::string add_players_file;  // --add-players
  // Holds the import options alone: its file is filled in by the job, from --players or
  // --add-players.
  PlayerFileRequest request;
  // Kept apart because request cannot show it: its positions look the same whether --positions was
  // left out or named the default list.
  bool import_options = false;  // one of --season, --positions, --statuses, --all-statuses given
  std::vector<std::string> operands;
};

// The import options' request; a value that does not fit is a WrongUsage.
PlayerFileRequest import_request(const CommandArguments& given) {
  // The file name is left unset here; set_up, add_players and new_season each put theirs into a
  // copy of this request.
  PlayerFileRequest request;
  request.all_statuses = given.has("--all-statuses");
  if (const std::optional<std::string> value = given.value("--season")) {
    // 2023 is taken, 1850 or 3000 is not; an empty result means the text was refused, which is
    // told apart from the option not being given by the outer test.
    request.season = checked_whole_number(*value, 1900, 2999, NumberText::only);
    if (!request.season) throw WrongUsage("--season takes a year, not \"" + *value + "\"");
  }
  if (const std::optional<std::string> value = given.value("--positions")) {
    // Receives the part of the list that is no known code, so that the message can quote that part
    // instead of the whole list.
    std::string bad;
    const std::optional<std::set<int>> positions = positions_of_list(*value, bad);
    if (!positions)
      throw WrongUsage("--positions takes codes of QB RB WR TE K LB DB (ST and DT entries come one per club), not \"" +
                       bad + "\"");
    // Without --positions this line is not reached and the request keeps its own default set.
    request.positions = *positions;
  }
  if (const std::optional<std::string> value = given.value("--statuses")) {
    // Stays empty when the option is not given, which is how usage_error notices --statuses and
    // --all-statuses together.
    request.statuses = statuses_of_list(*value);
    if (!request.statuses)
      throw WrongUsage("--statuses takes roster statuses separated by commas (ACT,RES,INA), not \"" +
                       control_bytes_escaped(*value) + "\"");
  }
  return request;
}

// The --new-season options; a value that does not fit is a WrongUsage.
NewSeasonRequest new_season_request(const CommandArguments& given) {
  NewSeasonRequest request;
  if (const std::optional<std::string> value = given.value("--archive-as")) {
    // The last year accepted is 2998, one less than --season allows. Left empty when the option is
    // missing, so that the year is worked out from the league.
    request.archive_as = checked_whole_number(*value, 1900, 2998, NumberText::only);
    if (!request.archive_as)
      throw WrongUsage("--archive-as takes a year, not \"" + control_bytes_escaped(*value) + "\"");
  }
  if (const std::optional<std::string> value = given.value("--draft-order")) {
    // Naming reverse-standings changes nothing, as the request starts with that order; any third
    // word is refused.
    if (*value == "listed") {
      request.draft_order = DraftOrderChoice::listed;
    } else if (*value != "reverse-standings") {
      throw WrongUsage("--draft-order takes listed or reverse-standings, not \"" + control_bytes_escaped(*value) +
                       "\"");
    }
  }
  return request;
}

// What is wrong with the arguments as a whole, if anything.
std::string usage_error(const Arguments& arguments, const CommandArguments& given) {
  // Asks the command line, not the parsed request: "--draft-order reverse-standings" leaves the
  // request at its default, so the request could not show that the option was given.
  const bool season_options = given.has("--archive-as") || given.has("--draft-order") || given.has("--keep");
  // The checks run from the most restrictive job down, and a job's branch returns before the
  // general rules below. The first fault found is the one reported.
  if (!arguments.rules_file.empty()) {
    // Each option is listed by hand, so a new option must be added here and in the similar lists
    // below, or it would be accepted and ignored.
    const bool alone = !arguments.schedule && !arguments.remove_schedule && !arguments.force && !arguments.new_season &&
                       arguments.players_file.empty() && arguments.add_players_file.empty() &&
                       !arguments.import_options && !season_options;
    if (!alone) return "--rules goes with no other option";
    if (arguments.operands.size() > 1) return "--rules takes at most the directory DIR";
    return "";
  }
  // Has to come before the test of season_options, which refuses --keep, --archive-as and
  // --draft-order for every other job.
  if (arguments.new_season) {
    const bool alone =
        !arguments.schedule && !arguments.remove_schedule && !arguments.force && arguments.add_players_file.empty();
    if (!alone) return "--new-season goes with no option but --players, --keep, --archive-as and --draft-order";
    // The import options describe how a roster file is read, so without --players they would have
    // nothing to act on.
    if (arguments.import_options && arguments.players_file.empty())
      return "--season, --positions, --statuses and --all-statuses go with --players or --add-players";
    if (arguments.operands.size() > 1) return "--new-season takes at most the directory DIR";
    // Returning here also skips the operand rule further down: "--new-season" with no operand is
    // right and means the working directory, while set-up needs a DESCRIPTION.
    return "";
  }
  if (season_options) return "--keep, --archive-as and --draft-order go with --new-season";
  if (arguments.remove_schedule) {
    const bool alone = !arguments.schedule && !arguments.force && arguments.players_file.empty() &&
                       arguments.add_players_file.empty() && !arguments.import_options;
    if (!alone) return "--remove-schedule goes with no other option";
    if (arguments.operands.size() > 1) return "--remove-schedule takes at most the directory DIR";
    return "";
  }
  // From here on the job is --add-players, --schedule or plain set-up.
  const bool adding = !arguments.add_players_file.empty();
  // --players belongs to a league being created and --force to one being replaced, while
  // --add-players needs the existing league kept.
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
  // set_up reads operands[0] without a check of its own and relies on this one. One operand is the
  // file alone, two are the file and DIR, three are refused.
  if (!adding && (arguments.operands.empty() || arguments.operands.size() > 2)) {
    return "give the DESCRIPTION file and, optionally, the directory DIR";
  }
  if (arguments.schedule && arguments.force) return "--schedule and --force exclude each other";
  return "";
}

// The arguments the command line makes; wrong ones are a WrongUsage.
Arguments arguments_of(const CommandArguments& given) {
  // Values are parsed before the combination is judged, so "--archive-as abc" without --new-season
  // is answered with the message about the year.
  Arguments arguments;
  arguments.force = given.has("--force");
  arguments.new_season = given.has("--new-season");
  arguments.season = new_season_request(given);
  // A file option that was not given becomes an empty name, and the rest of the code tests these
  // names with empty() to see whether the option is there.
  arguments.keep_file = given.value("--keep").value_or("");
  arguments.schedule = given.has("--schedule");
  arguments.remove_schedule = given.has("--remove-schedule");
  arguments.rules_file = given.value("--rules").value_or("");
  arguments.players_file = given.value("--players").value_or("");
  arguments.add_players_file = given.value("--add-players").value_or("");
  arguments.request = import_request(given);
  arguments.import_options =
      given.has("--season") || given.has("--positions") || given.has("--statuses") || given.has("--all-statuses");
  arguments.operands = given.operands;
  // Throwing here, before any job starts, means that a wrong command line leaves the directory
  // untouched.
  if (const std::string wrong = usage_error(arguments, given); !wrong.empty()) throw WrongUsage(wrong);
  return arguments;
}

// The list can hold unnamed slots, so its size is not the number of franchises: "Bears", "",
// "Lions" counts as 2. log_setup counts the same way, so the message and the league log agree.
int franchise_count(const LeagueDescription& description) {
  int count = 0;
  for (const std::string& name : description.setup.franchises) count += name.empty() ? 0 : 1;
  return count;
}

// Everything that can fail on the input alone, the description and the roster file, is read before
// the directory is made or the lock taken.
int set_up(const Arguments& arguments, std::ostream& out, std::ostream& err) {
  const std::string& description_file = arguments.operands[0];
  const std::string directory = arguments.operands.size() > 1 ? arguments.operands[1] : ".";
  DescriptionResult result = parse_description(read_text_file(description_file));
  // The parser gathers its errors instead of stopping at the first, so one run prints them all,
  // and it ends before a directory exists.
  if (!result.ok()) {
    for (const DescriptionError& error : result.errors) err << format_error(description_file, error) << '\n';
    err << "leaguesetup: no league written\n";
    return 1;
  }
  if (!arguments.players_file.empty()) {
    PlayerFileRequest request = arguments.request;
    request.file = arguments.players_file;
    // Adds the file's players to the description itself, so create_league writes them and the
    // closing count includes them; the returned text is just the report.
    out << lines_escaped(add_file_players(result.description, request));
  }
  // Must precede the lock, which is taken in this directory.
  make_league_directory(directory);
  // Held until the function returns, as create_league requires of its caller. An empty result
  // means that another program has the league.
  std::optional<LeagueLock> lock = LeagueLock::try_take(directory);
  if (!lock) fatal("the league in " + directory + " is in use by another program of the suite; nothing written");
  // Must come before create_league, which looks at the files in the directory to decide whether a
  // league is there; a change of season cut short would leave it a half-changed set.
  if (const std::string finished = finish_new_season(directory); !finished.empty()) out << finished << '\n';
  create_league(result.description, directory, arguments.force);
  out << "League \"" << result.description.setup.league_name << "\" created in " << directory << ": "
      << franchise_count(result.description) << " franchises, " << result.description.players.size()
      << " players (description read as " << encoding_name(result.encoding) << ").\nStart it with: kickoff "
      << directory << '\n';
  return 0;
}

// The lock of the league in `directory`, which must hold one, with a change of
// season cut short completed or undone first; no league, or one in use, ends
// the run.
LeagueLock existing_league_locked(const std::string& directory, std::ostream& out) {
  // Tested before the lock is tried, so a mistyped directory gets a message saying how to set a
  // league up, not one about a league in use.
  if (!std::filesystem::exists(std::filesystem::path(directory) / systemp::FILENAME)) {
    fatal(directory + " holds no league (no " + systemp::FILENAME + "): set one up with leaguesetup DESCRIPTION " +
          directory);
  }
  std::optional<LeagueLock> lock = LeagueLock::try_take(directory);
  if (!lock) fatal("the league in " + directory + " is in use by another program of the suite; nothing written");
  if (const std::string finished = finish_new_season(directory); !finished.empty()) out << finished << '\n';
  // Moving the lock out of the optional passes it to the caller, who must keep it in a named
  // variable for as long as the league is being changed.
  return std::move(*lock);
}

// --add-players: the league in DIR, under its lock.
int add_players(const Arguments& arguments, std::ostream& out) {
  const std::string directory = arguments.operands.empty() ? "." : arguments.operands[0];
  // Not used again, but it has to stay a named variable: a temporary would be gone at the end of
  // this statement, before the players are added.
  const LeagueLock lock = existing_league_locked(directory, out);
  PlayerFileRequest request = arguments.request;
  request.file = arguments.add_players_file;
  out << lines_escaped(add_players_to_league(directory, request));
  return 0;
}

// Declared ahead because new_season calls it and its definition follows later.
int reported(const NewSeasonResult& result, const Arguments& arguments, std::ostream& out);

// --players with --new-season: the roster file's players as set-up takes them
// for a league of this club table, each with his id, and the clubs' ST and DT
// entries.
std::vector<SeasonPlayer> roster_file_players(const std::string& directory, const PlayerFileRequest& request,
                                              std::ostream& out) {
  // A scratch description that is never written: it carries the league's club table and its
  // linemen setting into the import, and the players back out.
  LeagueDescription description;
  // Has to be loaded before add_file_players, which works with the clubs of this description.
  description.clubs = clubs::read_table_at((std::filesystem::path(directory) / clubs::FILENAME).string());
  description.defensive_linemen_as_linebackers = read_linemen_as_linebackers(directory);
  out << lines_escaped(add_file_players(description, request));
  // Supplies the name separator that player_fields uses, so the names are put together in the same
  // form as in a PLAYER.DAT written at set-up.
  const HandOver block = league_block(directory);
  std::vector<SeasonPlayer> players;
  for (const DescribedPlayer& described : description.players) {
    const std::vector<std::string> fields = player_fields(described, block);
    // The order follows the members of SeasonPlayer: name, position, club, jersey, id. The id is
    // taken from the described player because player_fields does not return it.
    players.push_back(
        {fields[player::NAME], fields[player::POS], fields[player::TEAM], fields[player::JERSEY], described.gsis_id});
  }
  return players;
}

// --new-season: the league in DIR, under its lock.
int new_season(const Arguments& arguments, std::ostream& out, std::ostream& err) {
  const std::string directory = arguments.operands.empty() ? "." : arguments.operands[0];
  const LeagueLock lock = existing_league_locked(directory, out);
  // A copy, since the arguments are const and the players and the keep list are still to be filled
  // in.
  NewSeasonRequest request = arguments.season;
  if (!arguments.players_file.empty()) {
    PlayerFileRequest file = arguments.request;
    file.file = arguments.players_file;
    request.players = roster_file_players(directory, file, out);
  }
  // Faults come from two places, the parsing of the keep file and start_new_season, and both end
  // in the same listing below.
  std::vector<KeepFault> faults;
  if (!arguments.keep_file.empty()) {
    // The size limit stops a huge file from being read whole. An empty file still gives a text; no
    // text at all is reported as a missing file.
    const std::optional<std::string> text = read_whole_file(arguments.keep_file, kMostTextFileBytes);
    if (!text) fatal("cannot read " + arguments.keep_file + ": it is missing");
    request.keep = parse_keep_file(*text, faults);
  }
  // A keep file with a faulty line never reaches start_new_season, so the season is not begun with
  // part of the list.
  if (faults.empty()) {
    const NewSeasonResult result = start_new_season(directory, request);
    // Keeps can also be refused after parsing, by start_new_season itself; such a result is not a
    // new season, and its summary is not printed.
    faults = result.keep_faults;
    if (faults.empty()) return reported(result, arguments, out);
  }
  // Written as file:line: message, for instance "keep.txt:3: ..." for a fault in the third line.
  for (const KeepFault& fault : faults)
    err << control_bytes_escaped(arguments.keep_file) << ':' << fault.line << ": "
        << control_bytes_escaped(fault.message) << '\n';
  err << "leaguesetup: no new season started\n";
  return 1;
}

// What a new season began with.
int reported(const NewSeasonResult& result, const Arguments& arguments, std::ostream& out) {
  out << lines_escaped(result.summary);
  // The branches go from the most specific case down. With by_standings set, a named champion
  // wins, then playoffs without one, then a league with no playoffs.
  if (result.by_standings && !result.champion.empty()) {
    out << "The order is the season's final places turned round: the champion, " << lines_escaped(result.champion)
        << ", picks last.\n";
  } else if (result.by_standings && result.playoffs) {
    out << "The playoffs crowned no champion: the order is the places they settled, then the regular season's "
           "standings, turned round.\n";
  } else if (result.by_standings) {
    out << "The order is the final standings turned round: the regular season's winner picks last (the league has "
           "no playoffs to name a champion).\n";
  } else if (arguments.season.draft_order == DraftOrderChoice::reverse_standings) {
    // Reached when the reversed order was wanted, by default or by name, but the standings did not
    // decide it. With "listed" nothing is added, since the order was meant to stay.
    out << "No week of the season was played: the draft order stays as it was.\n";
  }
  return 0;
}

}  // namespace

int leaguesetup(const std::vector<std::string>& given, std::ostream& out, std::ostream& err) {
  // The lambda captures by reference, so given, out and err must live until run_command_line
  // returns.
  return run_command_line(kCommandLine, given, out, err, [&](const CommandArguments& read) {
    const Arguments arguments = arguments_of(read);
    if (arguments.new_season) return new_season(arguments, out, err);
    if (!arguments.rules_file.empty())
      return set_league_rules(arguments.rules_file, arguments.operands.empty() ? "." : arguments.operands[0], out, err);
    if (arguments.remove_schedule)
      return remove_league_schedule(arguments.operands.empty() ? "." : arguments.operands[0], out);
    if (arguments.schedule) {
      // The schedule file is the first operand, so DIR is the second: "--schedule games.txt L"
      // works on L, and without L on the working directory.
      return set_league_schedule(arguments.operands[0], arguments.operands.size() > 1 ? arguments.operands[1] : ".",
                                 out, err);
    }
    if (!arguments.add_players_file.empty()) return add_players(arguments, out);
    // What is left when no other job was chosen: create a league from the description in
    // operands[0].
    return set_up(arguments, out, err);
  });
}

}  // namespace league
