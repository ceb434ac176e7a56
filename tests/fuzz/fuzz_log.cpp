// The league log: any bytes read back; every line is an entry or a malformed
// line, never both, never lost; an entry written again reads as the same entry.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/leaguelog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const league::LogRead read = league::parse_league_log(bytes);
  std::size_t lines = 0;
  for (std::size_t at = 0; at < bytes.size(); ++lines) {
    const std::size_t end = bytes.find('\n', at);
    at = end == std::string_view::npos ? bytes.size() : end + 1;
  }
  if (read.entries.size() + read.malformed.size() != lines) std::abort();
  for (const league::LogEntry& entry : read.entries) {
    auto again = league::parse_log_line(league::format_log_line(entry));
    if (!again) std::abort();
    again->line = entry.line;
    if (!(*again == entry)) std::abort();
  }
  return 0;
}
