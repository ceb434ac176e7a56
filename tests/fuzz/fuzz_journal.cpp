// The correction journal: any bytes read back; every line is a journaled
// franchise or a malformed line, never lost; what was read, written again,
// reads as the same journal.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/correction.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const league::JournalRead read = league::parse_correction_journal(bytes);
  std::size_t lines = 0;
  for (std::size_t at = 0; at < bytes.size(); ++lines) {
    const std::size_t end = bytes.find('\n', at);
    at = end == std::string_view::npos ? bytes.size() : end + 1;
  }
  std::size_t journaled = 0;
  for (const auto& week : read.weeks) journaled += week.second.size();
  if (journaled + read.malformed.size() != lines) std::abort();
  const league::JournalRead again = league::parse_correction_journal(league::format_correction_journal(read.weeks));
  if (!again.malformed.empty() || again.weeks != read.weeks) std::abort();
  return 0;
}
