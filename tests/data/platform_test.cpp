/*
 * Exercises the layer that turns DOS-style file names into host paths and copies, deletes, locks
 * and starts programs on the host. The file tests use real files in a fixture league that is also
 * the working directory, with drive A mapped to its floppy subdirectory, so a bare name and an A:
 * name reach different places. Failures come back in different ways: copies and program starts
 * return an errno value, while a refused deletion or a league already locked throws FatalError.
 */
#include "data/platform.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/fatal.h"
#include "data/handover.h"
#include "tests/support/fixture_league.h"

namespace league {
namespace {

TEST(DriveMapTest, TranslatesDosNamesThroughTheDriveValues) {
  HandOver block;
  block.set_extra("DRIVEA", "/media/update disk");
  // The slash at the end must not be doubled when a name is joined on, as the SUB\FRAN.DAT case
  // shows.
  block.set_extra("DRIVEB", "/srv/league/");
  const DriveMap drives(block);
  struct Case {
    const char* dos;
    const char* host;  // nullptr: the drive does not exist
  };
  // Drive C has no value here, so a rooted C: name starts at the host's root and C:FRAN.DAT stays
  // relative. D is a letter without a value and gives no path, whereas "1:" is no drive at all and
  // the name passes unchanged.
  const std::vector<Case> cases = {
      {"A:PLAY.5", "/media/update disk/PLAY.5"},
      {"a:\\PLAY.5", "/media/update disk/PLAY.5"},
      {"B:SUB\\FRAN.DAT", "/srv/league/SUB/FRAN.DAT"},
      {"A:", "/media/update disk"},
      {"C:\\LEAGUE\\SYSTEMP.DAT", "/LEAGUE/SYSTEMP.DAT"},
      {"C:FRAN.DAT", "FRAN.DAT"},
      {"FRAN.DAT", "FRAN.DAT"},
      {"DATA\\PLAY.12", "DATA/PLAY.12"},
      {"\\TMP\\X", "/TMP/X"},
      {"D:PLAY.5", nullptr},
      {"1:X", "1:X"},
  };
  for (const Case& c : cases) {
    const auto host = drives.host_path(c.dos);
    if (c.host == nullptr) {
      EXPECT_FALSE(host.has_value()) << c.dos << " gave " << host.value_or("");
    } else {
      // The substitute text makes a missing path fail the comparison and show up in the message.
      EXPECT_EQ(host.value_or("<no drive>"), c.host) << c.dos;
    }
  }
}

// A value for C also catches rooted names without a drive letter, since C is the current drive.
TEST(DriveMapTest, DriveCValueReplacesTheRoot) {
  DriveMap drives;
  drives.set_drive('C', "/home/commissioner");
  EXPECT_EQ(drives.host_path("C:\\PLAY.5").value_or(""), "/home/commissioner/PLAY.5");
  EXPECT_EQ(drives.host_path("\\PLAY.5").value_or(""), "/home/commissioner/PLAY.5");
  EXPECT_TRUE(drives.has_drive('c'));
  EXPECT_FALSE(drives.has_drive('A'));
  EXPECT_EQ(current_drive(), 'C');
}

class PlatformFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(lg.path("floppy"));
    drives.set_drive('A', lg.path("floppy"));
  }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(lg.path(name), std::ios::binary) << bytes;
  }
  static timespec mtime(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mtim;
  }

  FixtureLeague lg;  // the working directory is the league's
  DriveMap drives;
};

TEST_F(PlatformFilesTest, CopyKeepsContentAndModificationTime) {
  std::string content;
  // The pattern repeats after 251 bytes, which shares no factor with a power-of-two buffer size,
  // so a block that is lost or written twice changes the content.
  for (int i = 0; i < 3000; ++i) content += static_cast<char>(i % 251);  // more than one buffer, every byte
  write("PLAY.5", content);
  // A time long past cannot be mistaken for the moment of copying, and its nanoseconds show
  // whether the fraction is carried over too.
  const timespec old_time{1000000000, 123456789};
  const timespec times[2] = {old_time, old_time};
  ASSERT_EQ(::utimensat(AT_FDCWD, "PLAY.5", times, 0), 0);

  EXPECT_EQ(copy_file(drives, "PLAY.5", "A:\\PLAY.5"), 0);
  EXPECT_EQ(lg.bytes("floppy/PLAY.5"), content);
  EXPECT_EQ(mtime(lg.path("floppy/PLAY.5")).tv_sec, old_time.tv_sec);
  EXPECT_EQ(mtime(lg.path("floppy/PLAY.5")).tv_nsec, old_time.tv_nsec);
  EXPECT_TRUE(file_exists(drives, "A:PLAY.5"));
  EXPECT_FALSE(file_exists(drives, "A:"));  // a directory is no file
}

TEST_F(PlatformFilesTest, FailedCopiesReportAndLeaveNoPartialTarget) {
  write("PLAY.5", "PLAYS");
  EXPECT_EQ(copy_file(drives, "PLAY.9", "A:PLAY.9"), ENOENT) << "missing source";
  EXPECT_EQ(copy_file(drives, "PLAY.5", "B:PLAY.5"), ENOENT) << "missing drive";
  EXPECT_FALSE(file_exists(drives, "B:PLAY.5"));
  EXPECT_NE(copy_file(drives, "PLAY.5", "A:NO-DIR\\PLAY.5"), 0);

  // A disk that fills up part-way: a file-size limit refuses the copy after 4096 bytes.
  write("PLAY.6", std::string(10000, 'P'));
  // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG, which the
  // copy can then report.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old_limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // Only the soft limit is lowered, because an unprivileged process could not raise the hard limit
  // again.
  rlimit small = old_limit;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The limit holds for the whole process, test output included, so the status is kept and checked
  // after the limit and the handler are restored.
  const int status = copy_file(drives, "PLAY.6", "A:PLAY.6");
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(status, EFBIG);
  // A default-made iterator is the end iterator, so equality means an empty directory: none of the
  // failed copies above left anything in it.
  EXPECT_EQ(std::filesystem::directory_iterator(lg.path("floppy")), std::filesystem::directory_iterator());
}

TEST_F(PlatformFilesTest, CopyOntoItselfKeepsTheFile) {
  write("PLAY.5", "PLAYS");
  // Both names now mean one file. Opening the target for writing with truncation would empty the
  // source before it was read.
  drives.set_drive('A', lg.dir());
  EXPECT_EQ(copy_file(drives, "PLAY.5", "A:PLAY.5"), 0);
  EXPECT_EQ(lg.bytes("PLAY.5"), "PLAYS");
}

TEST_F(PlatformFilesTest, DeleteRemovesAFileAndIgnoresAnAbsentOne) {
  write("floppy/PLAY.3", "X");
  delete_file(drives, "A:PLAY.3");
  EXPECT_FALSE(file_exists(drives, "A:PLAY.3"));
  EXPECT_NO_THROW(delete_file(drives, "A:PLAY.3"));
  EXPECT_NO_THROW(delete_file(drives, "Q:PLAY.3"));
  std::filesystem::create_directory(lg.path("floppy/DIR"));
  // The file inside keeps the directory from being removed even by a call that deletes empty ones.
  std::ofstream(lg.path("floppy/DIR/X")) << "x";
  EXPECT_THROW(delete_file(drives, "A:DIR"), FatalError) << "a refused deletion is fatal";
  // The temporary directory may be reached through a link, so the expected path is resolved first.
  EXPECT_EQ(current_directory(), std::filesystem::canonical(lg.dir()).string());
}

TEST_F(PlatformFilesTest, LeagueLockIsExclusive) {
  {
    // The inner block ends this lock's life before the league is taken again below. While it
    // lives, try_take answers with an empty optional and the constructor throws.
    LeagueLock lock(lg.dir());
    EXPECT_FALSE(LeagueLock::try_take(lg.dir()).has_value());
    try {
      LeagueLock second(lg.dir());
      FAIL() << "a second lock was granted";
    } catch (const FatalError& error) {
      EXPECT_EQ(std::string(error.what()), "THE LEAGUE IN " + lg.dir() + " IS IN USE BY ANOTHER PROGRAM OF THE SUITE");
    }
  }
  // The lock taken here is a temporary and is gone at the end of the statement, so the next call
  // finds the league free.
  EXPECT_TRUE(LeagueLock::try_take(lg.dir()).has_value()) << "the lock ends with its holder";
  const auto here = LeagueLock::try_take("");
  EXPECT_TRUE(here.has_value());
  EXPECT_TRUE(std::filesystem::exists(lg.path("LEAGUE.LCK"))) << "an empty directory is the working directory";
}

// The next program of the suite is a child here: it inherits descriptors and
// environment as an exec'ed program would.
int lock_in_child(const std::string& directory) {
  // The child leaves through _exit, so it runs no destructors on its copies of the lock and the
  // fixture. Its code is 0 for a lock taken with LEAGUE_LOCK_FD cleared, 1 for a refusal and 2 for
  // a lock taken with the variable still set.
  const pid_t child = ::fork();
  if (child == 0) {
    try {
      LeagueLock adopted(directory);
      ::_exit(std::getenv("LEAGUE_LOCK_FD") == nullptr ? 0 : 2);
    } catch (const FatalError&) {
      ::_exit(1);
    }
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // -1 stands for a child that did not exit by itself, for example one ended by a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PlatformFilesTest, AHandedOnLockPassesToTheNextProgramOnly) {
  LeagueLock lock(lg.dir());
  EXPECT_EQ(lock_in_child(lg.dir()), 1) << "without hand_on the league stays taken";
  // The child clears the variable in its own environment, which leaves this process's copy set. It
  // is therefore unset here too before the last check, which must find the lock still held.
  lock.hand_on();
  EXPECT_EQ(lock_in_child(lg.dir()), 0) << "the next program takes the handed lock over";
  ::unsetenv("LEAGUE_LOCK_FD");
  EXPECT_FALSE(LeagueLock::try_take(lg.dir()).has_value()) << "any other program is still refused";
}

// A successful exec never returns, so getting ENOENT back means that the caller is still running
// and can report it.
TEST(ExecTest, MissingProgramIsReportedToTheCaller) {
  EXPECT_FALSE(program_directory().empty());
  EXPECT_EQ(exec_suite_program("no-such-program-of-the-suite", {}), ENOENT);
}

}  // namespace
}  // namespace league
