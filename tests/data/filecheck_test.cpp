// The one check of the files the suite opens, the one read of a whole file and the
// read-only view of a record file.
#include "data/filecheck.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "data/fatal.h"
#include "data/league.h"
#include "data/leaguelog.h"
#include "data/records.h"
#include "data/recordview.h"
#include "data/schedule.h"
#include "tests/support/fixture_league.h"

namespace league {
namespace {

namespace fs = std::filesystem;

enum class Kind { regular, absent, fifo, dev_zero, directory, link_to_regular };

struct WholeFileCase {
  const char* what;
  Kind kind;
  std::string bytes;                    // of the regular file
  std::uintmax_t most;                  // the bound of its kind
  std::optional<std::string> expected;  // the bytes read; nothing for an absent file
  std::string refusal;                  // the message, when the read is refused
};

void make(const FixtureLeague& lg, const WholeFileCase& c, const std::string& path) {
  switch (c.kind) {
    case Kind::regular: std::ofstream(path, std::ios::binary) << c.bytes; break;
    case Kind::absent: break;
    case Kind::fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
    case Kind::dev_zero: fs::create_symlink("/dev/zero", path); break;
    case Kind::directory: fs::create_directory(path); break;
    case Kind::link_to_regular:
      std::ofstream(lg.path("REAL"), std::ios::binary) << c.bytes;
      fs::create_symlink(lg.path("REAL"), path);
      break;
  }
}

TEST(WholeFileTest, OnlyARegularFileWithinItsBoundIsRead) {
  const WholeFileCase cases[] = {
      {"a regular file", Kind::regular, "WEEK 1: 1-2\r\n", kMostTextFileBytes, "WEEK 1: 1-2\r\n", ""},
      {"an empty file", Kind::regular, "", kMostTextFileBytes, "", ""},
      {"an absent file", Kind::absent, "", kMostTextFileBytes, std::nullopt, ""},
      {"a link to a file", Kind::link_to_regular, "X", kMostTextFileBytes, "X", ""},
      {"a file at its bound", Kind::regular, "12345", 5, "12345", ""},
      {"a file over its bound", Kind::regular, "123456", 5, std::nullopt, "F is 6 bytes, more than the 5"},
      {"a FIFO", Kind::fifo, "", kMostTextFileBytes, std::nullopt, "F is not a regular file"},
      {"a link to /dev/zero", Kind::dev_zero, "", kMostTextFileBytes, std::nullopt, "F is not a regular file"},
      {"a directory", Kind::directory, "", kMostTextFileBytes, std::nullopt, "F is not a regular file"},
  };
  for (const WholeFileCase& c : cases) {
    FixtureLeague lg;
    const std::string path = lg.path("F");
    make(lg, c, path);
    try {
      const std::optional<std::string> bytes = read_whole_file(path, c.most, "F");
      EXPECT_TRUE(c.refusal.empty()) << c.what << ": read";
      EXPECT_EQ(bytes, c.expected) << c.what;
    } catch (const FatalError& error) {
      EXPECT_FALSE(c.refusal.empty()) << c.what << ": " << error.message;
      EXPECT_EQ(error.message.substr(0, c.refusal.size()), c.refusal) << c.what;
    }
  }
}

TEST(WholeFileTest, TheRecordFilesOfTheProgramsAreCheckedWhenOpened) {
  for (const Kind kind : {Kind::fifo, Kind::dev_zero, Kind::directory}) {
    FixtureLeague lg;
    fs::remove(lg.path("FRAN.DAT"));
    make(lg, {"", kind, "", 0, std::nullopt, ""}, lg.path("FRAN.DAT"));
    Files files(lg.block);
    std::string offsets;
    try {
      files.OPENFILE("FRAN.DAT", 1, offsets, fran::SPEC, kFieldWidthDigits);
      ADD_FAILURE() << static_cast<int>(kind) << ": opened";
    } catch (const FatalError& error) {
      EXPECT_EQ(error.message, "FRAN.DAT is not a regular file") << static_cast<int>(kind);
    }
  }
}

// The readers of the league log and the schedule, which the menu program's
// screens use while it holds the league, refuse a FIFO or a device unread.
TEST(WholeFileTest, TheLogAndTheScheduleRefuseAFifoAndADevice) {
  for (const Kind kind : {Kind::fifo, Kind::dev_zero}) {
    FixtureLeague lg;
    make(lg, {"", kind, "", 0, std::nullopt, ""}, lg.path("LEAGUE.LOG"));
    make(lg, {"", kind, "", 0, std::nullopt, ""}, lg.path("SCHEDULE.DAT"));
    EXPECT_EQ(read_league_log(lg.path("LEAGUE.LOG")).unreadable, lg.path("LEAGUE.LOG") + " is not a regular file");
    std::vector<ScheduleFault> faults;
    EXPECT_THROW(read_schedule_file(lg.path("SCHEDULE.DAT"), 4, faults), FatalError) << static_cast<int>(kind);
  }
}

// The view counts and completes a cut-short last record as the record layer does
// on disk: the records the writer would leave, byte for byte.
TEST(RecordViewTest, ACutShortLastRecordIsCountedAndCompletedAsTheWriterDoes) {
  const long L = player::LENGTH;
  const std::string whole =
      "ADAMS, AL           1QBNChicago   12  "
      "\r\n";
  ASSERT_EQ(static_cast<long>(whole.size()), L);
  struct Case {
    long cut;  // bytes cut off the second record
    long records;
  };
  const Case cases[] = {{0, 2}, {1, 2}, {2, 2}, {20, 2}, {21, 1}, {39, 1}};
  for (const Case& c : cases) {
    FixtureLeague lg;
    const std::string bytes = whole + whole.substr(0, static_cast<std::size_t>(L - c.cut));
    { std::ofstream(lg.path("PLAYER.DAT"), std::ios::binary) << bytes; }
    const std::optional<RecordView> view = RecordView::read(lg.path("PLAYER.DAT"), player::FILENAME, L, player::SPEC);
    ASSERT_TRUE(view) << c.cut;
    EXPECT_EQ(view->count(), c.records) << "cut by " << c.cut;
    EXPECT_EQ(view->file_bytes(), static_cast<long>(bytes.size())) << c.cut;
    // The writer's completion on disk, for comparison.
    Files files(lg.block);
    std::string offsets;
    files.OPENFILE("PLAYER.DAT", 2, offsets, player::SPEC, kFieldWidthDigits);
    EXPECT_EQ(files.record_count(2, L), view->count()) << c.cut;
    files.PUTFIELD("N", 2, L, 1, player::STATUS, offsets, player::SPEC, kFieldWidthDigits);
    files.PUTFIELD("N", 2, L, view->count() + 1, player::STATUS, offsets, player::SPEC, kFieldWidthDigits);
    files.close_all();
    const std::string written = lg.bytes("PLAYER.DAT");
    for (long n = 1; n <= view->count(); ++n)
      EXPECT_EQ(std::string(view->raw(n)), written.substr(static_cast<std::size_t>((n - 1) * L), L))
          << "cut by " << c.cut << ", record " << n;
  }
}

}  // namespace
}  // namespace league
