/*
 * Turns the optional result of read_whole_file into a plain string, ending through fatal_os when
 * it holds nothing.
 */
#include "suite/cli.h"

#include <cerrno>

#include "data/fatal.h"
#include "data/filecheck.h"

namespace league {

std::string read_text_file(const std::string& path) {
  std::optional<std::string> bytes = read_whole_file(path, kMostTextFileBytes);
  if (!bytes) fatal_os("open", path, ENOENT);
  return std::move(*bytes);
}

}  // namespace league
