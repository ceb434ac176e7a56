/*
 * Checks a table-driven command line reader, the help text laid out from the same table, and the
 * wrapper that runs a tool's body. One shared table, kSpec, serves all three tests. Arguments are
 * first read into flags, values, operands and an error text; the wrapper then answers help,
 * version or wrong usage itself, or calls the body and turns what it returns or throws into an
 * exit status and output.
 */
#include "tools/command_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data/fatal.h"
#include "data/version.h"

namespace league {
namespace {

// A table with every kind of line: flags, options with a value, an operand, a
// long option, a titled group.
const CommandLineSpec kSpec{
    .program = "tool",
    .synopsis = "usage: tool [--fast] [--week N] FILE\n",
    .about = "Does it.\n",
    .groups = {{"",
                {{"FILE", "the file"},
                 {"--fast", "quickly,\nor not at all"},
                 {"--week N", "the week", "a number"},
                 {"--a-very-long-option VALUE", "long", "a value"}}},
               {"More options:", {{"--demo DIR", "a flag shown with its operand"}}}},
    .closing = "Exit status: 0.\n",
    .help_column = 12,
};

// Flattens a reading into one line in a fixed order: help, version, flags, values, operands,
// error. The order between kinds is therefore lost, and each part but the error ends in a blank,
// which the expected strings must include.
std::string read_as_text(const std::vector<std::string>& arguments) {
  const CommandArguments read = read_command_line(kSpec, arguments);
  std::string text = std::string(read.help ? "help " : "") + (read.version ? "version " : "");
  for (const std::string& flag : read.flags) text += flag + " ";
  for (const auto& [option, value] : read.values) text += option + "=" + value + " ";
  for (const std::string& operand : read.operands) text += "[" + operand + "] ";
  return text + (read.wrong.empty() ? "" : "wrong: " + read.wrong);
}

std::string joined_arguments(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) text += "'" + argument + "' ";
  return text;
}

TEST(CommandLineTest, ArgumentsAreReadAgainstTheTable) {
  // A lone dash is an operand. An option with a value takes the next argument even if it looks
  // like an option, the last value wins, and an empty one counts as missing while reading goes on.
  // The first error is the one kept, and help is still noticed after it. --demo has no value
  // description in the table, so it is a flag and d becomes an operand.
  const struct {
    std::vector<std::string> arguments;
    std::string read;
  } cases[] = {
      {{}, ""},
      {{"a", "-", "b"}, "[a] [-] [b] "},
      {{"--fast", "x", "--week", "3"}, "--fast --week=3 [x] "},
      {{"--week", "3", "--week", "4"}, "--week=4 "},
      {{"--week", "--fast"}, "--week=--fast "},
      {{"--week"}, "wrong: --week needs a number"},
      {{"--week", "", "x"}, "[x] wrong: --week needs a number"},
      {{"--a-very-long-option"}, "wrong: --a-very-long-option needs a value"},
      {{"--demo", "d"}, "--demo [d] "},
      {{"--slow", "--bogus"}, "wrong: unknown option --slow"},
      {{"-x"}, "wrong: unknown option -x"},
      {{"FILE"}, "[FILE] "},
      {{"--bogus", "-h"}, "help wrong: unknown option --bogus"},
      {{"x", "--version"}, "version [x] "},
  };
  for (const auto& c : cases) EXPECT_EQ(read_as_text(c.arguments), c.read) << joined_arguments(c.arguments);
}

TEST(CommandLineTest, TheHelpTextIsLaidOutFromTheTable) {
  // Descriptions start after 12 characters and need two blanks before them. "  --week N" is 10
  // long and just fits, while "  --version" is 11 and pushes its text to the next line. The lines
  // for --help and --version are added to the first group without being in the table.
  EXPECT_EQ(help_text(kSpec),
            "usage: tool [--fast] [--week N] FILE\n"
            "\n"
            "Does it.\n"
            "\n"
            "  FILE      the file\n"
            "  --fast    quickly,\n"
            "            or not at all\n"
            "  --week N  the week\n"
            "  --a-very-long-option VALUE\n"
            "            long\n"
            "  --help    show this text\n"
            "  --version\n"
            "            show the suite's version\n"
            "\n"
            "More options:\n"
            "  --demo DIR\n"
            "            a flag shown with its operand\n"
            "\n"
            "Exit status: 0.\n");
}

struct ToolRun {
  int status = 0;
  std::string out;
  std::string err;
};

// Runs the wrapper with string streams in place of the real ones, so a case can check which stream
// got the text. The 2 is the status that the wrong-usage and fatal cases expect.
ToolRun run_tool(CommandLineSpec spec, const std::vector<std::string>& arguments,
                 const std::function<int(const CommandArguments&)>& body) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = run_command_line(spec, arguments, out, err, body, 2);
  return {status, out.str(), err.str()};
}

// Changes a copy, so kSpec stays the same for the other tests.
CommandLineSpec answering(WrongUsageAnswer answer) {
  CommandLineSpec spec = kSpec;
  spec.wrong_usage = answer;
  return spec;
}

TEST(CommandLineTest, EveryEndHasItsStatusAndItsStream) {
  const std::string help = help_text(kSpec);
  // Returns 0 or 1 depending on --fast, which shows that the body's own status is passed through.
  const auto done = [](const CommandArguments& given) { return given.has("--fast") ? 0 : 1; };
  // The explicit int return type is needed: a body that only throws would be deduced as void and
  // not fit the std::function.
  const auto refuses = [](const CommandArguments&) -> int { throw WrongUsage("give one FILE"); };
  const auto fails = [](const CommandArguments&) -> int { fatal("cannot read it"); };
  // The help and version cases use the failing body, so their status 0 shows that it is not
  // called. With the usage answer, an error line is followed by the help text, but a refusal
  // without any arguments prints the help alone. A fatal error prints its message and no help,
  // even under the usage answer.
  const struct {
    std::string name;
    WrongUsageAnswer answer;
    std::vector<std::string> arguments;
    std::function<int(const CommandArguments&)> body;
    ToolRun run;
  } cases[] = {
      {"body's status", WrongUsageAnswer::hint, {"--fast"}, done, {0, "", ""}},
      {"body's other status", WrongUsageAnswer::hint, {"x"}, done, {1, "", ""}},
      {"help", WrongUsageAnswer::hint, {"x", "--help"}, fails, {0, help, ""}},
      {"version",
       WrongUsageAnswer::hint,
       {"--version"},
       fails,
       {0, "tool (league-keeper) " + std::string(suite_version()) + "\n", ""}},
      {"wrong, hint",
       WrongUsageAnswer::hint,
       {"--slow"},
       done,
       {2, "", "tool: unknown option --slow (try tool --help)\n"}},
      {"wrong, usage", WrongUsageAnswer::usage, {"--slow"}, done, {2, "", "tool: unknown option --slow\n" + help}},
      {"body refuses, hint", WrongUsageAnswer::hint, {}, refuses, {2, "", "tool: give one FILE (try tool --help)\n"}},
      {"body refuses, usage", WrongUsageAnswer::usage, {"a", "b"}, refuses, {2, "", "tool: give one FILE\n" + help}},
      {"no arguments, usage", WrongUsageAnswer::usage, {}, refuses, {2, "", help}},
      {"fatal", WrongUsageAnswer::usage, {}, fails, {2, "", "tool: cannot read it\n"}},
  };
  for (const auto& c : cases) {
    const ToolRun run = run_tool(answering(c.answer), c.arguments, c.body);
    EXPECT_EQ(run.status, c.run.status) << c.name;
    EXPECT_EQ(run.out, c.run.out) << c.name;
    EXPECT_EQ(run.err, c.run.err) << c.name;
  }
}

}  // namespace
}  // namespace league
