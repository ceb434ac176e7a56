/*
 * Compares a test's text with a stored file, or rewrites that file when the environment asks for
 * it. match_golden_file reads the file and hands both texts to compare_dumps, which looks for a
 * differing line, then a differing line count, then a differing last line end. On a mismatch the
 * actual text is saved beside the golden file and the message says where.
 */
#include "tests/support/golden_file.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace league {
namespace {

// The views point into `text`, which must outlive them. A final newline adds no empty line, but a
// blank line in the middle counts: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = std::min(text.find('\n'), text.size());
    lines.push_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

std::string read_file(const std::filesystem::path& file, bool& found) {
  std::ifstream in(file, std::ios::binary);
  // Taken right after the open, so that an empty golden file counts as found and is compared as
  // empty text.
  found = static_cast<bool>(in);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool write_file(const std::filesystem::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(out);
}

}  // namespace

GoldenResult compare_dumps(std::string_view actual, std::string_view expected) {
  const auto actual_lines = split_lines(actual);
  const auto expected_lines = split_lines(expected);
  const std::size_t common = std::min(actual_lines.size(), expected_lines.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (actual_lines[i] != expected_lines[i]) {
      return {false, "first difference in line " + std::to_string(i + 1) + "\n  expected: " +
                         std::string(expected_lines[i]) + "\n  actual:   " + std::string(actual_lines[i])};
    }
  }
  if (actual_lines.size() != expected_lines.size()) {
    return {false, "dumps differ in length: expected " + std::to_string(expected_lines.size()) + " lines, actual " +
                       std::to_string(actual_lines.size())};
  }
  // Equal lines but unequal bytes: one of the two ends its last line, the other not.
  if (actual != expected) return {false, "dumps differ in the end of their last line"};
  return {true, ""};
}

GoldenResult match_golden_file(std::string_view actual, const std::filesystem::path& golden_file) {
  const char* update = std::getenv("LEAGUE_UPDATE_GOLDEN");
  // Only the exact value "1" rewrites; "0", "true" or an empty value still compares.
  if (update != nullptr && std::string_view(update) == "1") {
    if (!write_file(golden_file, actual)) return {false, "cannot write " + golden_file.string()};
    return {true, "rewrote " + golden_file.string()};
  }
  bool found = false;
  const std::string expected = read_file(golden_file, found);
  GoldenResult result =
      found ? compare_dumps(actual, expected) : GoldenResult{false, "no golden file " + golden_file.string()};
  if (!result.matches) {
    auto actual_file = golden_file;
    // The extension is replaced, not appended: screen.txt gives screen.actual, so golden files
    // that differ only in extension share one .actual file.
    actual_file.replace_extension(".actual");
    write_file(actual_file, actual);
    result.message += "\n  (actual screen written to " + actual_file.string() + ")";
  }
  return result;
}

}  // namespace league
