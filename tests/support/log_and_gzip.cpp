/*
 * Reads a league log and checks it entry by entry against a test's expectations, and separately
 * compresses a string to gzip bytes with zlib in a single call.
 */
#include "tests/support/log_and_gzip.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace league {

void expect_log_lines(const std::string& path, const std::vector<LogEntry>& expected) {
  const LogRead log = read_league_log(path);
  EXPECT_TRUE(log.malformed.empty());
  // A different count ends the check here, because the loop below uses one index for both lists.
  ASSERT_EQ(log.entries.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const LogEntry& got = log.entries[i];
    const LogEntry& want = expected[i];
    SCOPED_TRACE("line " + std::to_string(i + 1));
    EXPECT_FALSE(got.when.empty());
    EXPECT_EQ(got.week, want.week);
    EXPECT_EQ(got.program, want.program);
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.player, want.player);
    EXPECT_EQ(got.position, want.position);
    EXPECT_EQ(got.club, want.club);
    EXPECT_EQ(got.franchise, want.franchise);
    EXPECT_EQ(got.franchise2, want.franchise2);
    EXPECT_EQ(got.detail, want.detail);
  }
}

std::string gzip(const std::string& text) {
  z_stream stream{};
  // Adding 16 to the 15 window bits makes zlib write a gzip header and trailer instead of its own
  // wrapper.
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  // Room for the worst case lets one deflate call with Z_FINISH take the whole text.
  std::string out(deflateBound(&stream, text.size()) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

}  // namespace league
