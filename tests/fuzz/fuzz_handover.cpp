// The hand-over file: read, written back and read again; the second writing must
// give the bytes of the first.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "data/fatal.h"
#include "data/handover.h"
#include "tests/fuzz/fuzz_league.h"

namespace {

std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  league::fuzz::write_league({{"KICKOFF.BLK", std::string(league::fuzz::as_text(data, size))}});
  league::HandOver block;
  try {
    block = league::read_handover("KICKOFF.BLK");
  } catch (const league::FatalError&) {
    return 0;  // a malformed line, reported with its number
  }
  // The whole-block check takes any block without failing itself.
  for (const league::HandOverFault& fault : league::handover_faults(block, "KICKOFF.BLK", ".")) {
    if (league::format_fault(fault).empty()) std::abort();
  }
  league::write_handover(block, "FIRST.BLK");
  const league::HandOver again = league::read_handover("FIRST.BLK");
  league::write_handover(again, "SECOND.BLK");
  if (bytes_of("FIRST.BLK") != bytes_of("SECOND.BLK")) std::abort();
  return 0;
}
