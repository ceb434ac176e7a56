#include "data/fatal.h"

#include <cstring>
#include <iostream>

#include "data/text.h"

namespace league {

void fatal(std::string message, int exit_status) {
  throw FatalError(std::move(message), exit_status);
}

void fatal_os(std::string_view operation, std::string_view file, int error_number) {
  std::string text;
  text.append(operation).append(" ").append(file).append(": ").append(std::strerror(error_number));
  fatal(std::move(text));
}

std::optional<int> run_to_one_line(const std::string& name, const std::function<void()>& body, std::ostream& err,
                                   int failure_status) {
  try {
    body();
    return std::nullopt;
  } catch (const FatalError& error) {
    err << name << ": " << lines_escaped(error.what()) << '\n';
    return error.status == 0 || error.status == 1 ? failure_status : error.status;
  } catch (const std::exception& error) {
    // A refusal from the library (no memory, an index out of range, a directory
    // that cannot be read): the same one line, after the screen has been given
    // back on the way out.
    err << name << ": " << lines_escaped(error.what()) << '\n';
    return failure_status;
  } catch (...) {
    err << name << ": unknown error\n";
    return failure_status;
  }
}

int run_program(const std::string& name, const std::function<int()>& body, std::ostream& err, int failure_status) {
  int status = 0;
  return run_to_one_line(
             name, [&] { status = body(); }, err, failure_status)
      .value_or(status);
}

}  // namespace league
