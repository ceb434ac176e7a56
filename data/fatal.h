// The one way a program of the suite ends on an error it cannot go on from: a
// refused disk operation, an arithmetic overflow, a broken hand-over file, or the
// user's Q after an index error. The routine throws FatalError; only a program's
// main (which restores the terminal, prints the message and exits) and tests
// catch it, so every open back end is torn down on the way out.
#pragma once

#include <exception>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace league {

struct FatalError : std::exception {
  explicit FatalError(std::string text, int exit_status = 1) : message(std::move(text)), status(exit_status) {}
  const char* what() const noexcept override { return message.c_str(); }
  std::string message;
  int status;
};

// Ends the program with the message.
[[noreturn]] void fatal(std::string message, int exit_status = 1);

// Ends the program after a refused operating-system call: names the operation,
// the file and the system's error text ("write FRAN.DAT: No space left on device").
[[noreturn]] void fatal_os(std::string_view operation, std::string_view file, int error_number);

// The end of every program's main: runs body; when an exception ends it, prints
// the one line "NAME: what" on err (control bytes escaped: messages quote what
// files hold) and gives the exit status: a FatalError's own (failure_status when
// it has none or the ordinary 1), failure_status for any other exception.
// Nothing when body returns.
std::optional<int> run_to_one_line(const std::string& name, const std::function<void()>& body,
                                   std::ostream& err = std::cerr, int failure_status = 1);

// The same for a body that gives its own exit status when it returns.
int run_program(const std::string& name, const std::function<int()>& body, std::ostream& err = std::cerr,
                int failure_status = 1);

}  // namespace league
