// CLAIMS.DAT: any bytes read back; every line is taken or reported, never lost;
// what was read, written again, reads as the same claims without a fault.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/claims.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const league::ClaimsRead read = league::parse_claims(bytes);
  std::size_t lines = 0;
  for (std::size_t at = 0; at < bytes.size(); ++lines) {
    const std::size_t end = bytes.find('\n', at);
    at = end == std::string_view::npos ? bytes.size() : end + 1;
  }
  const league::ClaimsFile& file = read.file;
  std::size_t taken = file.pending.size() + file.spent.size() + (file.rolling.empty() ? 0 : 1);
  if (file.run) taken += 1 + file.run->results.size();
  std::size_t faults_by_line = 0;
  for (const league::ClaimsFault& fault : read.faults) faults_by_line += fault.line > 0;
  if (taken + faults_by_line != lines) std::abort();
  const league::ClaimsRead again = league::parse_claims(league::claims_file_text(file));
  if (!again.faults.empty() || !(again.file == file)) std::abort();
  return 0;
}
