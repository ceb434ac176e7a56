#include "tools/command_line.h"

#include <cerrno>
#include <iostream>

#include "data/fatal.h"
#include "data/filecheck.h"

namespace league {

std::string read_text_file(const std::string& path) {
  std::optional<std::string> bytes = read_whole_file(path, kMostTextFileBytes);
  if (!bytes) fatal_os("open", path, ENOENT);
  return std::move(*bytes);
}

int run_program(const std::string& program, const std::function<int()>& body) {
  try {
    return body();
  } catch (const FatalError& error) {
    std::cerr << program << ": " << error.message << '\n';
    return error.status;
  } catch (const std::exception& error) {
    // A refusal from the library (a directory that cannot be read, no memory):
    // the same one line, after the screen has been given back on the way out.
    std::cerr << program << ": " << error.what() << '\n';
    return 1;
  } catch (...) {
    std::cerr << program << ": unknown error\n";
    return 1;
  }
}

}  // namespace league
