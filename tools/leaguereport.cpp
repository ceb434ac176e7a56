/*
 * Turns a command line into a weekly league report written as HTML, text or CSV. run_command_line
 * hands the parsed arguments to request_of, and write_report reads the league once into a
 * LeagueReport from which the outputs are made. Each output path is checked against the league's
 * own places before the first one is written, so that order must stay. The paths written go to the
 * output stream, one per line, while notes go to the error stream.
 */
#include "tools/leaguereport.h"

#include <filesystem>
#include <optional>

#include "data/fatal.h"
#include "data/filecheck.h"
#include "data/handover.h"
#include "data/league.h"
#include "data/platform.h"
#include "data/playfile.h"
#include "data/text.h"
#include "exchange/league_report.h"
#include "tools/command_line.h"

namespace league {
namespace {

namespace fs = std::filesystem;

// Shared by the refusals in check_outputs and by run_command_line, and stated as a number in the
// closing help text, so a change here must be made there too.
constexpr int kCannotRun = 2;

// request_of looks the options up by name without the placeholder: "--week N" here is "--week"
// there. Renaming one needs a change in both places.
const CommandLineSpec kCommandLine{
    .program = "leaguereport",
    .synopsis = "usage: leaguereport [--week N] [--html FILE] [--text FILE] [--csv DIR] [DIR]\n",
    .about =
        "Writes the weekly report of the league in DIR (default: the working\n"
        "directory) for the league's members: the results of week N (its games, or\n"
        "its ranking without a schedule) and their recap, the standings after week\n"
        "N, each franchise's starters and bench with their points and plays, the\n"
        "week's top scorers and transactions, charts of the season and the draft\n"
        "board.\n",
    .groups = {{"",
                {{"--week N",
                  "the week to report, 1 to the last week played (default: the\n"
                  "last week played, the current week minus 1)",
                  "a value"},
                 {"--html FILE", "the report as one HTML file (inline CSS and SVG, printable)", "a value"},
                 {"--text FILE", "the report as plain text of 80 columns", "a value"},
                 {"--csv DIR",
                  "standings.csv, weekly_points.csv, rosters.csv, plays.csv,\n"
                  "transactions.csv, matchups.csv, with playoffs playoffs.csv and,\n"
                  "with a waiver rule, waivers.csv in DIR (created when absent)",
                  "a value"}}}},
    .closing =
        "Without --html, --text and --csv it writes report-week-N.html and\n"
        "report-week-N.txt into the league directory. It takes no lock and writes\n"
        "nothing but its outputs.\n"
        "\n"
        "Exit status: 0 the report was written, 2 it could not be.\n",
    .help_column = 15,
};

// An empty member means the option was not given. write_report relies on this to choose the
// default outputs.
struct Request {
  std::optional<int> week;
  std::optional<fs::path> html;
  std::optional<fs::path> text;
  std::optional<fs::path> csv;
  fs::path league = ".";
};

// A week number 1..20 as typed; nothing for anything else.
std::optional<int> week_number(const std::string& text) {
  // Refuses signs, blanks and letters before the conversion, so "+5" and "5a" give nothing.
  if (text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return checked_whole_number(text, 1, kWeeks, NumberText::only);
}

std::optional<fs::path> path_of(const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  return fs::path(*value);
}

// The request the arguments make; a wrong one is a WrongUsage.
Request request_of(const CommandArguments& given) {
  Request request;
  if (const std::optional<std::string> week = given.value("--week")) {
    request.week = week_number(*week);
    // Quotes the argument as typed, so "--week 99" is named in the message instead of falling back
    // to the default week.
    if (!request.week) throw WrongUsage("--week " + *week + ": a week is a number from 1 to " + std::to_string(kWeeks));
  }
  request.html = path_of(given.value("--html"));
  request.text = path_of(given.value("--text"));
  request.csv = path_of(given.value("--csv"));
  if (given.operands.size() > 1) throw WrongUsage("too many arguments");
  if (!given.operands.empty()) request.league = given.operands[0];
  return request;
}

// The report writes nothing into the league: a play file named with a leading
// zero is only named.
void name_zero_named_play_files(const fs::path& league, std::ostream& err) {
  const HandOver block = league_block(league);
  // PLAY.1 need not exist: it only completes DATAPATH to a file name, so that parent_path yields
  // the host directory of the play files.
  const std::optional<std::string> host = DriveMap(block).host_path(block.DATAPATH + "PLAY.1");
  const fs::path folder = host ? fs::path(*host).parent_path() : fs::path();
  // A relative folder counts from the league, not from the working directory: "data" under league
  // "/x/l" gives "/x/l/data". Without a host path the folder is empty and the league directory
  // itself is searched.
  const fs::path directory = folder.is_absolute() ? folder : league / folder;
  for (const ZeroNamedPlayFile& file : zero_named_play_files(directory.string()))
    err << "leaguereport: " << zero_named_play_file_note(file) << '\n';
}

// Ends the run (status 2, nothing written) when an output would replace a file of
// the league or a file that is no regular file, or when the CSV directory is the
// league's own.
void check_outputs(const std::vector<std::pair<std::string, fs::path>>& outputs, const std::optional<fs::path>& csv,
                   const LeagueReport& report, const std::vector<fs::path>& league_places) {
  // The message promises that nothing was written, which holds only while this check runs before
  // every write.
  const auto refuse = [](const std::string& what, const fs::path& path, const std::string& why) {
    fatal(what + " " + path.string() + " " + why + ": nothing written", kCannotRun);
  };
  for (const auto& [option, path] : outputs) {
    const std::string why = league_output_refusal(path, league_places);
    if (!why.empty()) refuse(option, path, why);
  }
  if (!csv) return;
  if (const std::string why = league_output_refusal(*csv, league_places, true); !why.empty())
    refuse("--csv", *csv, why);
  // The names are taken from the report because the set varies: playoffs.csv and waivers.csv exist
  // only for some leagues. Each is checked inside the CSV directory, as an existing file there
  // could be in the way.
  for (const CsvFile& file : report_csv(report)) {
    const std::string why = league_output_refusal(*csv / file.name, league_places);
    if (!why.empty()) refuse("--csv", *csv / file.name, why);
  }
}

int write_report(const Request& request, std::ostream& out, std::ostream& err) {
  const LeagueReport report = read_league_report(request.league, request.week);
  name_zero_named_play_files(request.league, err);
  // One output option switches off both defaults: "--csv out" alone writes no HTML or text.
  const bool defaults = !request.html && !request.text && !request.csv;
  // Uses report.week, since request.week is empty when no week was asked for.
  const std::optional<fs::path> html = defaults ? default_html_path(request.league, report.week) : request.html;
  const std::optional<fs::path> text = defaults ? default_text_path(request.league, report.week) : request.text;
  std::vector<std::pair<std::string, fs::path>> outputs;
  if (html) outputs.emplace_back("--html", *html);
  if (text) outputs.emplace_back("--text", *text);
  check_outputs(outputs, request.csv, report, league_directories(request.league));
  if (html) {
    write_report_file(*html, report_html(report));
    out << html->string() << '\n';
  }
  if (text) {
    write_report_file(*text, report_text(report));
    out << text->string() << '\n';
  }
  if (request.csv) {
    for (const fs::path& written : write_report_csv(*request.csv, report)) out << written.string() << '\n';
  }
  return 0;
}

}  // namespace

int leaguereport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  // request_of is called inside the callback, so a WrongUsage it throws is raised within
  // run_command_line, before the league is read.
  return run_command_line(
      kCommandLine, arguments, out, err,
      [&](const CommandArguments& given) { return write_report(request_of(given), out, err); }, kCannotRun);
}

}  // namespace league
