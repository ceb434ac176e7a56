/*
 * Checks that a plain or gzip file comes back as the same stream of bytes, and that damage,
 * truncation or a missing file raises an InputError. Each test writes its bytes into the fixture's
 * directory, opens a FileByteSource on the path and drains it with read_all. Opening and reading
 * fail separately: a missing file throws from the constructor, while bad gzip data is expected to
 * throw only once it is read.
 */
#include "exchange/bytesource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/log_and_gzip.h"

namespace league {
namespace {

namespace fs = std::filesystem;

class ByteSourceTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("bytesource_test_" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  std::string write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir / name;
    // The temporary stream closes at the end of this statement, so the bytes are on file before a
    // test opens the path.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  // Calls the source until it returns 0; only the `got` bytes of each call are kept, since a read
  // may fill less than the buffer.
  static std::string read_all(FileByteSource& source, std::size_t chunk) {
    std::string all;
    std::string buffer(chunk, '\0');
    while (const std::size_t got = source(buffer.data(), buffer.size())) all.append(buffer.data(), got);
    return all;
  }
};

std::string sample_text() {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "row " + std::to_string(i) + ",\"a, b\",NA\n";
  return text;
}

TEST_F(ByteSourceTest, PlainAndGzipFilesGiveTheSameBytesInAnyChunkSize) {
  const std::string text = sample_text();
  const std::string plain = write("plain.csv", text);
  const std::string packed = write("packed.csv.gz", gzip(text));
  // The text is 388890 bytes, so chunks of 4096 need at least 95 reads, while 1 << 20 has room for
  // all of it at once.
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{4096}, std::size_t{1} << 20}) {
    FileByteSource a(plain);
    FileByteSource b(packed);
    EXPECT_FALSE(a.compressed());
    EXPECT_TRUE(b.compressed());
    EXPECT_EQ(read_all(a, chunk), text) << "chunk " << chunk;
    EXPECT_EQ(read_all(b, chunk), text) << "chunk " << chunk;
    // Holds only after the stream is drained, and counts compressed bytes, not those handed out.
    EXPECT_EQ(b.file_bytes_read(), b.file_size());
  }
}

TEST_F(ByteSourceTest, ConsecutiveGzipMembersReadAsOneStream) {
  const std::string path = write("two.gz", gzip("first,\n") + gzip("second\n"));
  FileByteSource source(path);
  // The first member gives 7 bytes, so a third full read of 3 would straddle the two members.
  EXPECT_EQ(read_all(source, 3), "first,\nsecond\n");
}

TEST_F(ByteSourceTest, ZeroBytesPaddingTheFileBehindItsLastMemberEndTheStream) {
  struct Case {
    const char* what;
    std::string file;
  };
  const std::string text = sample_text();
  const std::vector<Case> cases{
      {"one zero byte", gzip(text) + std::string(1, '\0')},
      {"a 512-byte block of zeros", gzip(text) + std::string(512, '\0')},
      {"zeros beyond one read of the file", gzip(text) + std::string(200000, '\0')},
      {"two members, then zeros", gzip(text.substr(0, 100)) + gzip(text.substr(100)) + std::string(4096, '\0')},
  };
  for (const Case& c : cases) {
    FileByteSource source(write("padded.gz", c.file));
    EXPECT_EQ(read_all(source, 4096), text) << c.what;
  }
}

TEST_F(ByteSourceTest, BytesOtherThanZeroBehindThePaddingAreDamage) {
  const std::string path = write("garbage.gz", gzip("a\n") + std::string(100, '\0') + "x");
  // Opened outside the try block: the damage must surface while reading, not here.
  FileByteSource source(path);
  try {
    read_all(source, 4096);
    FAIL() << "bytes behind the padding were ignored";
  } catch (const InputError& error) {
    EXPECT_NE(std::string(error.what()).find(path + ": the compressed data is damaged"), std::string::npos)
        << error.what();
  }
}

TEST_F(ByteSourceTest, ATruncatedGzipStreamIsAnErrorNamingTheFile) {
  const std::string packed = gzip(sample_text());
  // Half the file lacks the gzip trailer, so the end of the data can't pass for a complete member.
  const std::string path = write("cut.csv.gz", packed.substr(0, packed.size() / 2));
  FileByteSource source(path);
  try {
    read_all(source, 4096);
    FAIL() << "a truncated stream read as complete";
  } catch (const InputError& error) {
    EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("truncated"), std::string::npos) << error.what();
  }
}

TEST_F(ByteSourceTest, DamagedGzipDataAndAMissingFileAreErrorsNamingTheFile) {
  std::string packed = gzip(sample_text());
  // Starts past gzip's fixed 10-byte header, so the file still opens as gzip and the damage lies
  // behind it.
  for (std::size_t i = 20; i < 60; ++i) packed[i] = static_cast<char>(packed[i] ^ 0x5a);
  const std::string path = write("bad.gz", packed);
  FileByteSource source(path);
  EXPECT_THROW(read_all(source, 4096), InputError);
  const std::string missing = (dir / "none.csv").string();
  try {
    FileByteSource absent(missing);
    FAIL() << "a missing file opened";
  } catch (const InputError& error) {
    EXPECT_NE(std::string(error.what()).find(missing), std::string::npos);
  }
}

TEST_F(ByteSourceTest, AnEmptyFileIsAnEmptyStream) {
  FileByteSource source(write("empty.csv", ""));
  EXPECT_EQ(read_all(source, 16), "");
}

}  // namespace
}  // namespace league
