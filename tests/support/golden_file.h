// Golden files: a test's output compared with the file that holds what it must
// be. LEAGUE_UPDATE_GOLDEN=1 rewrites the files on purpose (tests/README.md).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace league {

struct GoldenResult {
  bool matches = false;
  std::string message;  // what differs, or where the file was (re)written
};

// Compares two dumps line by line and reports the first differing line.
GoldenResult compare_dumps(std::string_view actual, std::string_view expected);

// Compares a dump with a golden file. On a mismatch (or a missing file) the
// actual dump is written beside it with the extension ".actual". With the
// environment variable LEAGUE_UPDATE_GOLDEN=1 the golden file is rewritten
// instead and the result matches.
GoldenResult match_golden_file(std::string_view actual, const std::filesystem::path& golden_file);

}  // namespace league
