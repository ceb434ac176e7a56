#include "data/fatal.h"

#include <cstring>
#include <iostream>

namespace league {

void fatal(std::string message, int exit_status) {
  throw FatalError(std::move(message), exit_status);
}

void fatal_os(std::string_view operation, std::string_view file, int error_number) {
  std::string text;
  text.append(operation).append(" ").append(file).append(": ").append(std::strerror(error_number));
  fatal(std::move(text));
}

std::optional<int> run_to_one_line(const std::string& name, const std::function<void()>& body) {
  try {
    body();
    return std::nullopt;
  } catch (const FatalError& error) {
    std::cerr << name << ": " << error.what() << '\n';
    return error.status == 0 ? 1 : error.status;
  } catch (const std::exception& error) {
    // A refusal from the library (no memory, an index out of range, a directory
    // that cannot be read): the same one line, after the screen has been given
    // back on the way out.
    std::cerr << name << ": " << error.what() << '\n';
    return 1;
  } catch (...) {
    std::cerr << name << ": unknown error\n";
    return 1;
  }
}

int run_program(const std::string& name, const std::function<int()>& body) {
  int status = 0;
  return run_to_one_line(name, [&] { status = body(); }).value_or(status);
}

}  // namespace league
