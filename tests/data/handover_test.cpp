#include "data/handover.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/fatal.h"
#include "data/league.h"
#include "tests/support/fixture_league.h"

namespace league {
namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void spit(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class HandOverFileTest : public ::testing::Test {
 protected:
  std::string file(const std::string& bytes) {
    const std::string path = lg.path("KICKOFF.BLK");
    spit(path, bytes);
    return path;
  }
  FixtureLeague lg;
};

TEST_F(HandOverFileTest, RoundTripKeepsForeignLinesAndEveryByte) {
  const std::string path = file(
      "# written by the menu program\r\n"
      "TRUEVALUE=-1\r\n"
      "MENUCOLOUR=blue\r\n"
      "\r\n"
      "KEYEND=79\n"
      "KEYF8=66\n"
      "KEYF1=59\n"
      "KEYF8=99\n"
      "LEAGUENAME=\"A \\\"Q\\\" \\\\ \\x01\\xe9!\"\n"
      "WEEK=\"5 \"\n"
      "DRIVEA=\"/mnt/floppy\"\n"
      "SCOREPOS=447\n");
  HandOver block = read_handover(path);
  EXPECT_EQ(block.TRUEVALUE, -1);
  EXPECT_EQ(block.KEYEND, 79);
  EXPECT_EQ(block.KEYF8, 66) << "the first KEYF8 is the F8 code after KEYEND";
  EXPECT_EQ(block.KEYF[0], 59);
  EXPECT_EQ(block.KEYF[7], 99) << "the second KEYF8 is the eighth function key";
  EXPECT_EQ(block.LEAGUENAME, "A \"Q\" \\ \x01\xe9!");
  EXPECT_EQ(block.WEEK, "5 ");
  EXPECT_EQ(block.SCOREPOS, 447);
  EXPECT_EQ(block.SYSFILE, 0) << "a missing field takes 0";
  EXPECT_EQ(block.CALLER, "") << "a missing text is empty";
  EXPECT_EQ(block.extra("MENUCOLOUR"), "blue");
  EXPECT_EQ(block.extra("DRIVEA"), "/mnt/floppy");
  EXPECT_EQ(block.extra("DRIVEB"), "");

  block.WEEK = "6 ";
  block.KEYF8 = 66;
  write_handover(block, path);
  const std::string written = slurp(path);
  EXPECT_EQ(written.substr(0, written.find("TOFORM")),
            "# written by the menu program\n"
            "TRUEVALUE=-1\n"
            "ENTERCHAR=\"\"\n"
            "ESCCHAR=\"\"\n"
            "NAMESEP=\"\"\n"
            "KEYENTER=0\n"
            "KEYESC=0\n"
            "CALLER=\"\"\n"
            "DELMARK=\"\"\n"
            "DATAPATH=\"\"\n"
            "SYSFILE=0\n"
            "OPTION=\"\"\n"
            "FIELDERROR=0\n"
            "FIELDCHECK=0\n"
            "FIELDOK=0\n"
            "FIELDSKIP=0\n"
            "TOLIST=0\n")
      << written;
  EXPECT_NE(written.find("MENUCOLOUR=blue\n\nKEYEND=79\nKEYF8=66\n"), std::string::npos) << written;
  EXPECT_NE(written.find("LEAGUENAME=\"A \\\"Q\\\" \\\\ \\x01\\xE9!\"\nWEEK=\"6 \"\n"), std::string::npos) << written;
  EXPECT_NE(written.find("DRIVEA=\"/mnt/floppy\"\nSCOREPOS=447\n"), std::string::npos) << written;
  EXPECT_EQ(written.find('\r'), std::string::npos);

  const HandOver again = read_handover(path);
  EXPECT_EQ(again.WEEK, "6 ");
  EXPECT_EQ(again.KEYF[7], 99);
  EXPECT_EQ(again.LEAGUENAME, block.LEAGUENAME);
  write_handover(again, path);
  EXPECT_EQ(slurp(path), written) << "a second round trip changes nothing";
}

TEST_F(HandOverFileTest, DefaultBlockSurvivesTheFile) {
  const HandOver block = default_handover();
  const std::string path = lg.path("DEFAULT.BLK");
  write_handover(block, path);
  const HandOver read = read_handover(path);
  EXPECT_EQ(read.ENTERCHAR, "\r");
  EXPECT_EQ(read.ESCCHAR, "\x1b");
  EXPECT_EQ(read.DELMARK, "*");
  EXPECT_EQ(read.KEYF, (std::array<int, 10>{59, 60, 61, 62, 63, 64, 65, 66, 67, 68}));
  EXPECT_EQ(read.WEEKPOS, systemp::WEEKPOS);
  EXPECT_EQ(read.WEEK, "1 ");
  const std::string text = slurp(path);
  EXPECT_NE(text.find("ENTERCHAR=\"\\x0D\"\n"), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 63) << "one line per field";
  write_handover(read, path);
  EXPECT_EQ(slurp(path), text);
}

// A file written before CORRECTWEEK existed reads with 0 and gains the line,
// last, when written back.
TEST_F(HandOverFileTest, AFileWithoutCorrectWeekMeansNoCorrection) {
  HandOver block = default_handover();
  block.CORRECTWEEK = 4;
  const std::string path = lg.path("OLD.BLK");
  write_handover(block, path);
  std::string text = slurp(path);
  const std::string line = "CORRECTWEEK=4\n";
  ASSERT_EQ(text.size() - text.rfind(line), line.size()) << text;
  EXPECT_EQ(read_handover(path).CORRECTWEEK, 4);
  text.erase(text.rfind(line));
  std::ofstream(path, std::ios::binary) << text;
  const HandOver old = read_handover(path);
  EXPECT_EQ(old.CORRECTWEEK, 0);
  write_handover(old, path);
  EXPECT_EQ(slurp(path), text + "CORRECTWEEK=0\n");
}

TEST_F(HandOverFileTest, MalformedLinesEndTheProgramNamingFileAndLine) {
  struct Case {
    const char* line;
  };
  const std::vector<Case> cases = {
      {"NOT A FIELD LINE"}, {"=7"},
      {"SYS FILE=7"},       {"SYSFILE=x"},
      {"SYSFILE="},         {"SYSFILE=7 "},
      {"SYSFILE=\"7\""},    {"WEEK=5"},
      {"WEEK=\"5"},         {"WEEK=\"a\"b\""},
      {"WEEK=\"\\q\""},     {"WEEK=\"\\x4\""},
      {"WEEK=\"5\" "},      {"SYSFILE=99999999999"},
  };
  for (const Case& c : cases) {
    const std::string path = file("# header\nTRUEVALUE=-1\n" + std::string(c.line) + "\nKEYESC=27\n");
    try {
      read_handover(path);
      ADD_FAILURE() << "no fatal error for " << c.line;
    } catch (const FatalError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(path), std::string::npos) << c.line << ": " << message;
      EXPECT_NE(message.find("line 3"), std::string::npos) << c.line << ": " << message;
    }
  }
}

TEST_F(HandOverFileTest, AMissingFileOrADirectoryIsFatal) {
  std::filesystem::create_directory(lg.path("A.DIR"));
  for (const std::string& path : {lg.path("NO.BLK"), lg.path("A.DIR")}) {
    try {
      read_handover(path);
      ADD_FAILURE() << "no fatal error for " << path;
    } catch (const FatalError& error) {
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
  }
}

TEST_F(HandOverFileTest, UnknownFieldsMayHoldAnyValue) {
  const HandOver block = read_handover(file("COLOURS=1,2,3\nDRIVEB=\"bad\\q\"\nlower_case=x\n"));
  EXPECT_EQ(block.extra("COLOURS"), "1,2,3");
  EXPECT_EQ(block.extra("DRIVEB"), "\"bad\\q\"") << "kept raw when it is no valid text";
}

TEST_F(HandOverFileTest, SetExtraReplacesOrAppendsAValue) {
  HandOver block = read_handover(file("DRIVEA=\"/old\"\nWEEK=\"3 \"\n"));
  block.set_extra("DRIVEA", "/new dir");
  block.set_extra("DRIVEB", "b\"q");
  EXPECT_EQ(block.extra("DRIVEA"), "/new dir");
  EXPECT_EQ(block.extra("DRIVEB"), "b\"q");
  const std::string path = lg.path("OUT.BLK");
  write_handover(block, path);
  const std::string text = slurp(path);
  EXPECT_EQ(text.rfind("DRIVEA=\"/new dir\"\n", 0), 0u) << text;
  EXPECT_NE(text.find("DRIVEB=\"b\\\"q\"\n"), std::string::npos) << text;
}

TEST_F(HandOverFileTest, WritingIsAtomicAndFailuresAreFatal) {
  const std::string path = lg.path("KICKOFF.BLK");
  write_handover(default_handover(), path);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(lg.dir())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"KICKOFF.BLK", "SYSTEMP.DAT"})) << "no temporary file is left";

  EXPECT_THROW(write_handover(default_handover(), lg.path("missing-dir/KICKOFF.BLK")), FatalError);
  std::filesystem::create_directory(lg.path("A.DIR"));
  EXPECT_THROW(write_handover(default_handover(), lg.path("A.DIR")), FatalError);
  EXPECT_FALSE(std::filesystem::exists(lg.path("A.DIR.tmp"))) << "a failed write removes its temporary file";
  EXPECT_THROW(read_handover(lg.path("NO.BLK")), FatalError);
}

}  // namespace
}  // namespace league
