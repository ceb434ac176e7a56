/*
 * Turns a program's arguments into an exit status by way of its option table. run_command_line
 * reads the arguments against the table, answers help, version or a misfit itself, and only
 * otherwise calls the body with what was read. The help text is laid out from the same table, so
 * an option added there is both accepted and shown. A wrong argument ends in answer_wrong_usage,
 * whether the table's reading or the body found it.
 */
#include "tools/command_line.h"

#include <cerrno>

#include "data/fatal.h"
#include "data/filecheck.h"
#include "data/text.h"
#include "data/version.h"

namespace league {
namespace {

// Every program answers these two; they close the first group of its help.
constexpr CommandOption kHelp{"--help", "show this text"};
constexpr CommandOption kVersion{"--version", "show the suite's version"};

// The option's name: its shown text up to the value's place holder.
std::string_view option_name(const CommandOption& option) {
  // Without a blank, find gives npos and substr keeps the whole text: "--week N" gives "--week",
  // "--force" stays as it is.
  return option.shown.substr(0, option.shown.find(' '));
}

// A negative number such as "-5" counts as an option too, so it can be an option's value but not
// an operand.
bool is_option(std::string_view argument) {
  return argument.size() > 1 && argument[0] == '-';
}

// Operand rows such as "DIR" never match. The pointer returned points into spec.groups and lives
// no longer than they do.
const CommandOption* find_option(const CommandLineSpec& spec, std::string_view name) {
  for (const CommandOptionGroup& group : spec.groups)
    for (const CommandOption& option : group.options)
      if (is_option(option.shown) && option_name(option) == name) return &option;
  return nullptr;
}

void append_option(std::string& text, const CommandOption& option, std::size_t column) {
  const std::string indent(column, ' ');
  std::string line = "  " + std::string(option.shown);
  // At least two blanks must part name and explanation. With column 13, "--version" takes 11
  // characters with its indent and just fits; a longer one gets a line of its own.
  if (line.size() + 2 > column) {
    text += line + "\n";
    line.clear();
  }
  line.resize(column, ' ');
  std::string_view rest = option.help;
  // The first pass runs even for an empty explanation, so the option's name is still printed.
  for (bool first = true; first || !rest.empty(); first = false) {
    const std::size_t end = rest.find('\n');
    text += (first ? line : indent) + std::string(rest.substr(0, end)) + "\n";
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
}

// The line "PROGRAM: why" and what the table's answer adds to it.
int answer_wrong_usage(const CommandLineSpec& spec, const std::string& why, bool no_arguments, std::ostream& err) {
  const std::string program(spec.program);
  if (spec.wrong_usage == WrongUsageAnswer::hint) {
    err << program << ": " << lines_escaped(why) << " (try " << program << " --help)\n";
  } else {
    if (!no_arguments) err << program << ": " << lines_escaped(why) << '\n';
    err << help_text(spec);
  }
  return 2;
}

}  // namespace

std::optional<std::string> CommandArguments::value(std::string_view option) const {
  const auto found = values.find(option);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

CommandArguments read_command_line(const CommandLineSpec& spec, const std::vector<std::string>& arguments) {
  CommandArguments read;
  // Keeps the first fault but lets the reading go on, so a later --help is still seen and
  // answered.
  const auto wrong = [&read](std::string why) {
    if (read.wrong.empty()) read.wrong = std::move(why);
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      read.help = true;
    } else if (argument == "--version") {
      read.version = true;
    } else if (!is_option(argument)) {
      read.operands.push_back(argument);
    } else if (const CommandOption* option = find_option(spec, argument); !option) {
      wrong("unknown option " + argument);
    } else if (option->needs.empty()) {
      read.flags.insert(argument);
    } else if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
      wrong(argument + " needs " + std::string(option->needs));
      // Steps over the empty value, which would otherwise be read as an operand.
      ++i;
    } else {
      // The value is taken whatever it looks like: "--week --help" stores "--help" and asks for no
      // help.
      read.values[argument] = arguments[++i];
    }
  }
  return read;
}

std::string help_text(const CommandLineSpec& spec) {
  std::string text = std::string(spec.synopsis) + "\n" + std::string(spec.about) + "\n";
  for (std::size_t g = 0; g < spec.groups.size(); ++g) {
    const CommandOptionGroup& group = spec.groups[g];
    if (g > 0) text += "\n" + std::string(group.title) + "\n";
    for (const CommandOption& option : group.options) append_option(text, option, spec.help_column);
    // These rows hang on the first group, so a program without options of its own must still pass
    // one empty group to show them.
    if (g == 0) {
      append_option(text, kHelp, spec.help_column);
      append_option(text, kVersion, spec.help_column);
    }
  }
  if (!spec.closing.empty()) text += "\n" + std::string(spec.closing);
  return text;
}

int run_command_line(const CommandLineSpec& spec, const std::vector<std::string>& arguments, std::ostream& out,
                     std::ostream& err, const std::function<int(const CommandArguments&)>& body, int failure_status) {
  const CommandArguments read = read_command_line(spec, arguments);
  // The order decides: help wins over version, and both win over a wrong argument.
  if (read.help) {
    out << help_text(spec);
    return 0;
  }
  if (read.version) {
    out << spec.program << " (league-keeper) " << suite_version() << '\n';
    return 0;
  }
  if (!read.wrong.empty()) return answer_wrong_usage(spec, read.wrong, arguments.empty(), err);
  std::optional<std::string> wrong;
  const int status = run_program(
      std::string(spec.program),
      [&] {
        // Caught in here so that run_program sees a plain return; the message is kept outside for
        // the answer after it.
        try {
          return body(read);
        } catch (const WrongUsage& usage) {
          wrong = usage.what();
          return 2;
        }
      },
      err, failure_status);
  return wrong ? answer_wrong_usage(spec, *wrong, arguments.empty(), err) : status;
}

std::string read_text_file(const std::string& path) {
  std::optional<std::string> bytes = read_whole_file(path, kMostTextFileBytes);
  if (!bytes) fatal_os("open", path, ENOENT);
  return std::move(*bytes);
}

}  // namespace league
