#include "suite/cli.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "data/fatal.h"

namespace league {

std::string read_text_file(const std::string& path) {
  // A directory opens like an empty file; it would pass for one.
  std::error_code unknown;  // left to the open below to report
  if (std::filesystem::is_directory(path, unknown)) fatal_os("read", path, EISDIR);
  std::ifstream in(path, std::ios::binary);
  if (!in) fatal_os("open", path, errno);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) fatal_os("read", path, errno);
  return bytes.str();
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
  }
}

}  // namespace league
