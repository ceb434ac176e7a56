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
  if (std::filesystem::is_directory(path)) fatal_os("read", path, EISDIR);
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
  }
}

}  // namespace league
