// An empty temporary directory for one test, removed with everything in it.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/test_files.h"

namespace league {

class TempDirectory {
 public:
  TempDirectory() {
    // mkdtemp writes the unique name over the six X's in place, so the pattern must be writable
    // and afterwards holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "suite-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDirectory() {
    // With the error_code overload a failed removal is ignored; an exception leaving a destructor
    // would terminate the test program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the directory while the other object still uses it.
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The name must be relative: an absolute one would replace path_ in the join.
  std::string file(const std::string& name) const { return (path_ / name).string(); }

  void write(const std::string& name, const std::string& bytes) const { write_test_file(file(name), bytes); }
  std::string read(const std::string& name) const { return read_test_file(file(name)); }
  // The names of the directory's entries, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      found.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order, so only the sort makes comparisons repeatable.
    std::sort(found.begin(), found.end());
    return found;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace league
