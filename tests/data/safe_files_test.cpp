// The hand-over file is replaced safely: through a temporary file created
// exclusively (a name planted beside it is never followed), keeping a symlink at
// its name and its permissions, and with nothing left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/handover.h"
#include "data/platform.h"
#include "tests/support/fixture_league.h"

namespace league {
namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged in binary mode. A file that cannot be opened gives an empty string, so
// a comparison with real content still fails.
std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SafeReplacementTest : public ::testing::Test {
 protected:
  // The week "7 " marks the new content: reading it back shows that the old file, which holds only
  // a comment line, was replaced.
  void SetUp() override {
    block = default_handover();
    block.WEEK = "7 ";
    std::ofstream(lg.path("KICKOFF.BLK")) << "# the menu program's file\n";
  }
  // The directory's entries other than the league's own files.
  std::vector<std::string> strays() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(lg.dir())) {
      const std::string name = entry.path().filename().string();
      // Names that the tests themselves create are left out, so whatever remains was left by the
      // replacement.
      if (name != "KICKOFF.BLK" && name != "SYSTEMP.DAT" && name != "VICTIM" && name != "real") names.push_back(name);
    }
    return names;
  }

  FixtureLeague lg;
  HandOver block;
};

// The links stand at likely temporary names and point to VICTIM. Had the writer opened one of
// them, the text "precious" would be overwritten.
TEST_F(SafeReplacementTest, ASymlinkPlantedAtTheTemporaryNameIsNeverFollowed) {
  std::ofstream(lg.path("VICTIM")) << "precious";
  for (const char* planted : {"KICKOFF.BLK.tmp", "KICKOFF.BLK~", "KICKOFF.BLK.new"}) {
    fs::create_symlink(lg.path("VICTIM"), lg.path(planted));
  }
  write_handover(block, lg.path("KICKOFF.BLK"));
  EXPECT_EQ(read_all(lg.path("VICTIM")), "precious");
  EXPECT_FALSE(fs::is_symlink(lg.path("KICKOFF.BLK")));
  EXPECT_EQ(read_handover(lg.path("KICKOFF.BLK")).WEEK, "7 ");
}

TEST_F(SafeReplacementTest, ASymlinkAtTheFileStaysAndTheFileItPointsToIsReplaced) {
  fs::create_directory(lg.path("real"));
  fs::rename(lg.path("KICKOFF.BLK"), lg.path("real/BLOCK"));
  // The link target is relative and counts from the directory of the link, not from the working
  // directory. The new file must therefore appear under real, with the link text unchanged.
  fs::create_symlink("real/BLOCK", lg.path("KICKOFF.BLK"));
  write_handover(block, lg.path("KICKOFF.BLK"));
  EXPECT_TRUE(fs::is_symlink(lg.path("KICKOFF.BLK")));
  EXPECT_EQ(fs::read_symlink(lg.path("KICKOFF.BLK")), "real/BLOCK");
  EXPECT_EQ(read_handover(lg.path("real/BLOCK")).WEEK, "7 ");
  EXPECT_EQ(fs::directory_iterator(lg.path("real"))->path().filename(), "BLOCK") << "a temporary file was left";
}

TEST_F(SafeReplacementTest, TheReplacementKeepsThePermissionsAndLeavesNoTemporaryFile) {
  ASSERT_EQ(::chmod(lg.path("KICKOFF.BLK").c_str(), 0640), 0);
  write_handover(block, lg.path("KICKOFF.BLK"));
  struct stat st {};
  ASSERT_EQ(::stat(lg.path("KICKOFF.BLK").c_str(), &st), 0);
  // The mask keeps the permission bits and drops the file type that st_mode also holds.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(strays(), std::vector<std::string>{});
}

// A link resolves to its full real path, so the expected value is made canonical too. A plain file
// and a missing one come back exactly as given, which lets a first write create the file.
TEST(ReplacementTargetTest, NamesTheFileALinkPointsTo) {
  FixtureLeague lg;
  std::ofstream(lg.path("BLOCK")) << "x";
  fs::create_symlink(lg.path("BLOCK"), lg.path("LINK"));
  EXPECT_EQ(replacement_target(lg.path("LINK")), fs::canonical(lg.path("BLOCK")).string());
  EXPECT_EQ(replacement_target(lg.path("BLOCK")), lg.path("BLOCK"));
  EXPECT_EQ(replacement_target(lg.path("ABSENT")), lg.path("ABSENT"));
}

}  // namespace
}  // namespace league
