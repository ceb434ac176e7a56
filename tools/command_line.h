// What the suite's command-line programs share: one table of the options a
// program takes, from which its arguments are read and its --help and --version
// are answered; one way to end on a wrong argument; one way to end on a fatal
// error (one clear line on stderr, a non-zero status); reading a whole file.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace league {

// One line of the options table: an option, or an operand the help explains.
struct CommandOption {
  // As the help shows it: "--week N", "--force"; an operand ("DIR") is only shown.
  std::string_view shown;
  // Its explanation, lines separated by '\n'.
  std::string_view help;
  // Empty: a flag. Otherwise the option takes the next argument as its value, and
  // this says what a missing one lacks ("--week needs a number").
  std::string_view needs = {};
};

// A titled part of the options ("Import options:"); the first has no title.
struct CommandOptionGroup {
  std::string_view title;
  std::vector<CommandOption> options;
};

// How a wrong argument is answered after the line "PROGRAM: why".
enum class WrongUsageAnswer {
  hint,   // " (try PROGRAM --help)" on the same line
  usage,  // the whole help text; without any argument the help text alone
};

// A program's command line. Its help text is the synopsis, the about text, the
// option groups (--help and --version close the first) and the closing text,
// a blank line between each.
struct CommandLineSpec {
  std::string_view program;
  std::string_view synopsis;  // the "usage:" lines
  std::string_view about;
  std::vector<CommandOptionGroup> groups;
  std::string_view closing;     // empty: none
  std::size_t help_column = 0;  // where the options' explanations begin
  WrongUsageAnswer wrong_usage = WrongUsageAnswer::hint;
};

// The arguments as read against the table.
struct CommandArguments {
  bool help = false;     // --help (or -h) among them
  bool version = false;  // --version among them
  std::string wrong;     // the first argument that does not fit the table, and why
  std::set<std::string, std::less<>> flags;
  std::map<std::string, std::string, std::less<>> values;  // the last value given of each option
  std::vector<std::string> operands;

  bool has(std::string_view option) const { return flags.count(option) > 0 || values.count(option) > 0; }
  std::optional<std::string> value(std::string_view option) const;
};

// Reads the arguments (without the program's name). An argument that starts
// with "-" (but is not "-" alone) is an option of the table; an option that
// takes a value takes the next argument, which must not be empty.
CommandArguments read_command_line(const CommandLineSpec& spec, const std::vector<std::string>& arguments);

// The --help text.
std::string help_text(const CommandLineSpec& spec);

// A wrong argument found after the table's own reading ("--week must be 1 to
// 20"): run_command_line answers it as the table's wrong ones, status 2.
struct WrongUsage : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The one run of a command-line program: --help and --version answered on
// `out` (status 0), a wrong argument on `err` (status 2), else the body's status;
// the body's fatal errors end as run_program (data/fatal.h) ends them, with the
// failure status given.
int run_command_line(const CommandLineSpec& spec, const std::vector<std::string>& arguments, std::ostream& out,
                     std::ostream& err, const std::function<int(const CommandArguments&)>& body,
                     int failure_status = 1);

// The bytes of a file; a file that cannot be read ends the program.
std::string read_text_file(const std::string& path);

}  // namespace league
