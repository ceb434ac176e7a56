// Whole files for tests: read as bytes (empty when absent) and written as bytes.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace league {

inline std::string read_test_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void write_test_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace league
