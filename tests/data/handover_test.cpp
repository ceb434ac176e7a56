/*
 * Checks the hand-over block, a text file of NAME=value lines through which the programs pass
 * their settings. read_handover turns the lines into a HandOver and ends with a fatal error on a
 * malformed one; write_handover puts the block back, foreign lines included. Whether the values
 * can be used is a separate step: handover_faults lists what a given reader cannot work with, and
 * accept_handover also settles the week and the league name in the block. Most tests start from
 * the fixture league's valid block, change one line and look at the first fault. The last test
 * covers the floppy setting.
 */
#include "data/handover.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/fatal.h"
#include "data/league.h"
#include "tests/support/fixture_league.h"
#include "tests/support/test_files.h"

namespace league {
namespace {

// googletest builds a new fixture object for each test, so every test has its own league
// directory. file() puts the bytes at KICKOFF.BLK in that directory and returns the path; a
// further call in the same test replaces the content, which the table loops rely on.
class HandOverFileTest : public ::testing::Test {
 protected:
  std::string file(const std::string& bytes) {
    const std::string path = lg.path("KICKOFF.BLK");
    write_test_file(path, bytes);
    return path;
  }
  FixtureLeague lg;
};

TEST_F(HandOverFileTest, RoundTripKeepsForeignLinesAndEveryByte) {
  // The input mixes what a reader may meet: both kinds of line end, a comment, an unknown name, a
  // blank line, lower-case hex digits and a name given twice. Most fields are left out on purpose,
  // to see what they are filled with.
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
  // KEYF8 names two fields of the block, so the order of the lines decides: the first goes to
  // KEYF8, the second to KEYF[7]. The values 66 and 99 differ so that a swap would show.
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
  const std::string written = read_test_file(path);
  // The comparison stops where TOFORM begins. Fields absent from the input are written in the
  // order of the block: a field with a fixed code gets that code, such as KEYENTER=13, and one
  // without gets 0 or an empty text, such as SYSFILE=0.
  EXPECT_EQ(written.substr(0, written.find("TOFORM")),
            "# written by the menu program\n"
            "TRUEVALUE=-1\n"
            "ENTERCHAR=\"\\x0D\"\n"  // a fixed code takes its one value when absent
            "ESCCHAR=\"\\x1B\"\n"
            "NAMESEP=\"\"\n"
            "KEYENTER=13\n"
            "KEYESC=27\n"
            "CALLER=\"\"\n"
            "DELMARK=\"\"\n"
            "DATAPATH=\"\"\n"
            "SYSFILE=0\n"
            "OPTION=\"\"\n"
            "FIELDERROR=1\n"
            "FIELDCHECK=2\n"
            "FIELDOK=3\n"
            "FIELDSKIP=4\n"
            "TOLIST=1\n")
      << written;
  // The unknown line and the blank line after it stay directly before KEYEND, the known field they
  // preceded in the input; the added fields go in ahead of them.
  EXPECT_NE(written.find("MENUCOLOUR=blue\n\nKEYEND=79\nKEYF8=66\n"), std::string::npos) << written;
  // Escapes are written with upper-case hex digits, so \xe9 in the input comes back as \xE9 while
  // the byte it stands for is unchanged.
  EXPECT_NE(written.find("LEAGUENAME=\"A \\\"Q\\\" \\\\ \\x01\\xE9!\"\nWEEK=\"6 \"\n"), std::string::npos) << written;
  EXPECT_NE(written.find("DRIVEA=\"/mnt/floppy\"\nSCOREPOS=447\n"), std::string::npos) << written;
  EXPECT_EQ(written.find('\r'), std::string::npos);

  const HandOver again = read_handover(path);
  EXPECT_EQ(again.WEEK, "6 ");
  EXPECT_EQ(again.KEYF[7], 99);
  EXPECT_EQ(again.LEAGUENAME, block.LEAGUENAME);
  // The first writing may normalize line ends, hex digits and absent fields. From then on the text
  // must be stable, or a block handed to and fro would keep changing.
  write_handover(again, path);
  EXPECT_EQ(read_test_file(path), written) << "a second round trip changes nothing";
}

TEST_F(HandOverFileTest, DefaultBlockSurvivesTheFile) {
  const HandOver block = default_handover();
  const std::string path = lg.path("DEFAULT.BLK");
  write_handover(block, path);
  const HandOver read = read_handover(path);
  EXPECT_EQ(read.ENTERCHAR, "\r");
  EXPECT_EQ(read.ESCCHAR, "\x1b");
  EXPECT_EQ(read.DELMARK, "*");
  // The key F1 is at index 0, so index i holds the code 59 + i and F10 at index 9 has 68.
  EXPECT_EQ(read.KEYF, (std::array<int, 10>{59, 60, 61, 62, 63, 64, 65, 66, 67, 68}));
  EXPECT_EQ(read.WEEKPOS, systemp::WEEKPOS);
  EXPECT_EQ(read.WEEK, "1 ");
  const std::string text = read_test_file(path);
  EXPECT_NE(text.find("ENTERCHAR=\"\\x0D\"\n"), std::string::npos) << text;
  // The number changes when the block gains or loses a field. Each of the ten function keys counts
  // as a line of its own.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 63) << "one line per field";
  write_handover(read, path);
  EXPECT_EQ(read_test_file(path), text);
}

// A file written before CORRECTWEEK existed reads with 0 and gains the line,
// last, when written back.
TEST_F(HandOverFileTest, AFileWithoutCorrectWeekMeansNoCorrection) {
  HandOver block = default_handover();
  block.CORRECTWEEK = 4;
  const std::string path = lg.path("OLD.BLK");
  write_handover(block, path);
  std::string text = read_test_file(path);
  const std::string line = "CORRECTWEEK=4\n";
  // This holds only when the line is the very end of the text. The erase below depends on it,
  // because it cuts from the line's start to the end of the text, and it would throw if the line
  // had not been found.
  ASSERT_EQ(text.size() - text.rfind(line), line.size()) << text;
  EXPECT_EQ(read_handover(path).CORRECTWEEK, 4);
  text.erase(text.rfind(line));
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the file is read again.
  std::ofstream(path, std::ios::binary) << text;
  const HandOver old = read_handover(path);
  EXPECT_EQ(old.CORRECTWEEK, 0);
  write_handover(old, path);
  EXPECT_EQ(read_test_file(path), text + "CORRECTWEEK=0\n");
}

TEST_F(HandOverFileTest, MalformedLinesEndTheProgramNamingFileAndLine) {
  struct Case {
    const char* line;
  };
  // The cases cover a line without a name or an equals sign, a name with a blank, numbers that are
  // empty, quoted, followed by a blank or too large for an int, and texts without quotes, with a
  // bare quote inside, with an unknown escape or with one hex digit instead of two.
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
  // A directory exists and can be opened on some systems, so it is tried next to the absent file;
  // both messages must name the path.
  for (const std::string& path : {lg.path("NO.BLK"), lg.path("A.DIR")}) {
    try {
      read_handover(path);
      ADD_FAILURE() << "no fatal error for " << path;
    } catch (const FatalError& error) {
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
  }
}

// The tools that work on a league without the menu program: its own block, or the
// default one when the league has no hand-over file.
TEST_F(HandOverFileTest, TheLeagueBlockIsTheLeaguesFileOrTheDefault) {
  // remove is no error when there is no such file, so this holds whether or not the fixture
  // brought one.
  std::filesystem::remove(lg.path("KICKOFF.BLK"));
  EXPECT_EQ(league_block(lg.dir()).WEEK, default_handover().WEEK) << "no hand-over file";
  HandOver own = default_handover();
  own.WEEK = "7 ";
  write_handover(own, lg.path("KICKOFF.BLK"));
  EXPECT_EQ(league_block(lg.dir()).WEEK, "7 ") << "the league's own file";
  // The default stands in for an absent file, not for a broken one: a league with a damaged block
  // must not be worked on with settings that are not its own.
  write_test_file(lg.path("KICKOFF.BLK"), "not a hand-over line\n");
  EXPECT_THROW(league_block(lg.dir()), FatalError) << "a broken file";
}

TEST_F(HandOverFileTest, UnknownFieldsMayHoldAnyValue) {
  // A bad escape is fatal in a known text field such as WEEK, but a foreign value is not the
  // reader's to judge. It is returned as it stands, quotes included, whereas a valid quoted text
  // is returned decoded.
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
  const std::string text = read_test_file(path);
  // rfind with position 0 tests the beginning of the text, so the replaced value must have kept
  // its place as the first line. The appended one may stand anywhere, with its quote escaped.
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
  // A directory iterator gives the names in no fixed order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"KICKOFF.BLK", "SYSTEMP.DAT"})) << "no temporary file is left";

  EXPECT_THROW(write_handover(default_handover(), lg.path("missing-dir/KICKOFF.BLK")), FatalError);
  std::filesystem::create_directory(lg.path("A.DIR"));
  // A file cannot take the place of a directory, so this write fails at its target. The temporary
  // file has the target's name with .tmp added, which is the name looked for next.
  EXPECT_THROW(write_handover(default_handover(), lg.path("A.DIR")), FatalError);
  EXPECT_FALSE(std::filesystem::exists(lg.path("A.DIR.tmp"))) << "a failed write removes its temporary file";
  EXPECT_THROW(read_handover(lg.path("NO.BLK")), FatalError);
}

// The suite's own block for the fixture league, as its file's text.
std::string valid_block_text(FixtureLeague& lg) {
  return read_test_file(lg.write_kickoff_block());
}

// The text with the line of NAME (its first one) replaced; an empty replacement
// removes the line.
std::string with_line(std::string text, const std::string& name, const std::string& replacement) {
  // The line break before the name and the equals sign after it make the whole name match: KEYF1
  // does not find KEYF10. The first line has no line break before it and is tested separately.
  const auto at = text.find("\n" + name + "=");
  const std::size_t start = text.rfind(name + "=", 0) == 0 ? 0 : at + 1;
  if (start != 0 && at == std::string::npos) return text;
  // The range includes the line's own line break, so a removed line leaves no blank one behind.
  // For B in "A=1\nB=2\n", at is 3, start is 4 and end is 7, and the four characters from 4 on are
  // replaced.
  const auto end = text.find('\n', start);
  return text.replace(start, end + 1 - start, replacement.empty() ? "" : replacement + "\n");
}

// The directory is where SYSTEMP.DAT and the league's files are looked up. No reader is passed, so
// the default of handover_faults applies.
std::vector<std::string> fault_lines(const HandOver& block, const std::string& directory) {
  std::vector<std::string> lines;
  for (const HandOverFault& fault : handover_faults(block, "KICKOFF.BLK", directory)) {
    lines.push_back(format_fault(fault));
  }
  return lines;
}

// No faults give an empty text, so comparing with "" prints every fault when a test fails.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The tests below change a line of this block and blame the first fault on that change, which
// holds only while the unchanged block has none.
TEST_F(HandOverFileTest, TheSuitesOwnBlockHasNoFault) {
  const HandOver block = read_handover(file(valid_block_text(lg)));
  EXPECT_EQ(joined(fault_lines(block, lg.dir())), "");
}

// Each program needs the fields it reads: what it cannot do without is required,
// a field with a certain value takes it when absent, and a value given is checked
// whoever reads it.
TEST_F(HandOverFileTest, EachProgramRequiresTheFieldsItReads) {
  struct Case {
    BlockReader reader;
    const char* reader_name;
    std::string field;  // the line removed, or replaced by `line`
    std::string line;
    std::string fault;  // the first fault; empty: the block is usable
  };
  // Pairs of rows remove the same field for different readers: without OPTION the block serves
  // update but not roster. The rows with KEYESC=1 and TRUEVALUE=0 replace the line instead, since
  // a wrong value is a fault where an absent one may be filled in.
  const std::vector<Case> cases = {
      {BlockReader::update, "update", "OPTION", "", ""},
      {BlockReader::roster, "roster", "OPTION", "", "KICKOFF.BLK: OPTION is missing"},
      {BlockReader::update, "update", "LISTPLACE", "", ""},
      {BlockReader::roster, "roster", "LISTPLACE", "", "KICKOFF.BLK: LISTPLACE is missing"},
      {BlockReader::every, "leaguecheck", "OPTION", "", "KICKOFF.BLK: OPTION is missing"},
      {BlockReader::every, "leaguecheck", "LEAGUENAME", "", ""},
      {BlockReader::roster, "roster", "KEYLISTEXTRA", "", ""},
      {BlockReader::update, "update", "MONOVALUE", "", ""},
      {BlockReader::kickoff, "kickoff", "KEYENTER", "", ""},
      {BlockReader::kickoff, "kickoff", "KEYF10", "", ""},
      {BlockReader::update, "update", "ESCCHAR", "", ""},
      {BlockReader::update, "update", "KEYESC", "KEYESC=1", "KICKOFF.BLK: KEYESC is 1, it must be 27"},
      {BlockReader::playimport, "playimport", "DELMARK", "", "KICKOFF.BLK: DELMARK is missing"},
      {BlockReader::leaguereport, "leaguereport", "DELMARK", "", "KICKOFF.BLK: DELMARK is missing"},
      {BlockReader::leaguesetup, "leaguesetup", "DELMARK", "", "KICKOFF.BLK: DELMARK is missing"},
      {BlockReader::playimport, "playimport", "TRUEVALUE", "TRUEVALUE=0", "KICKOFF.BLK: TRUEVALUE is 0"},
      {BlockReader::leaguereport, "leaguereport", "TRUEVALUE", "TRUEVALUE=0", "KICKOFF.BLK: TRUEVALUE is 0"},
      {BlockReader::leaguesetup, "leaguesetup", "TRUEVALUE", "TRUEVALUE=0", "KICKOFF.BLK: TRUEVALUE is 0"},
      {BlockReader::leaguereport, "leaguereport", "FRANNAMEPOS", "", "KICKOFF.BLK: FRANNAMEPOS is missing"},
      {BlockReader::leaguereport, "leaguereport", "VIDEOTYPE", "", ""},
      {BlockReader::playimport, "playimport", "SCOREPOS", "", "KICKOFF.BLK: SCOREPOS is missing"},
      {BlockReader::playimport, "playimport", "LIMITPOS", "", ""},
      {BlockReader::leaguereport, "leaguereport", "LIMITPOS", "", "KICKOFF.BLK: LIMITPOS is missing"},
      {BlockReader::kickoff, "kickoff", "LIMITFLAGPOS", "", "KICKOFF.BLK: LIMITFLAGPOS is missing"},
      {BlockReader::leaguesetup, "leaguesetup", "PLAYERFREEPOS", "", "KICKOFF.BLK: PLAYERFREEPOS is missing"},
  };
  for (const Case& c : cases) {
    const std::string text = with_line(valid_block_text(lg), c.field, c.line);
    // Makes sure the edit changed the text; otherwise a row that expects no fault would pass
    // without testing anything.
    ASSERT_NE(text, valid_block_text(lg)) << c.field;
    const HandOver block = read_handover(file(text));
    const auto faults = handover_faults(block, "KICKOFF.BLK", lg.dir(), c.reader);
    const std::string first = faults.empty() ? "" : format_fault(faults.front());
    if (c.fault.empty()) {
      EXPECT_TRUE(faults.empty()) << c.reader_name << " without " << c.field << ": " << first;
    } else {
      // The table gives just the beginning of a fault, so the explanation after "TRUEVALUE is 0"
      // need not be repeated in each row.
      EXPECT_EQ(first.substr(0, c.fault.size()), c.fault) << c.reader_name << " without " << c.field;
    }
  }
}

TEST_F(HandOverFileTest, AnAbsentFieldOfCertainValueTakesIt) {
  struct Case {
    std::string field;
    std::function<std::string(const HandOver&)> value;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"KEYLISTEXTRA", [](const HandOver& b) { return std::to_string(b.KEYLISTEXTRA); }, "79"},
      {"MONOVALUE", [](const HandOver& b) { return std::to_string(b.MONOVALUE); }, "7"},
      {"KEYENTER", [](const HandOver& b) { return std::to_string(b.KEYENTER); }, "13"},
      {"KEYF10", [](const HandOver& b) { return std::to_string(b.KEYF[9]); }, "68"},
      {"FIELDSKIP", [](const HandOver& b) { return std::to_string(b.FIELDSKIP); }, "4"},
      {"ENTERCHAR", [](const HandOver& b) { return b.ENTERCHAR; }, "\r"},
  };
  for (const Case& c : cases) {
    // No check runs here: read_handover itself fills in the value, so it is there before
    // handover_faults or accept_handover sees the block.
    const HandOver block = read_handover(file(with_line(valid_block_text(lg), c.field, "")));
    EXPECT_EQ(c.value(block), c.expected) << c.field;
  }
}

TEST_F(HandOverFileTest, WithoutLeagueNameTheProgramsShowTheOneOfSystemp) {
  lg.setup.league_name = "SUNDAY SCRIBBLERS";
  // The name has to be set before this call, which writes SYSTEMP.DAT from the setup.
  lg.write_systemp();
  HandOver block = read_handover(file(with_line(valid_block_text(lg), "LEAGUENAME", "")));
  // Reading leaves an absent text empty; it is accept_handover that changes the block and puts the
  // name in.
  accept_handover(block, lg.path("KICKOFF.BLK"), BlockReader::roster);
  EXPECT_EQ(block.LEAGUENAME, "SUNDAY SCRIBBLERS");
}

TEST_F(HandOverFileTest, EveryUnusableFieldIsAFaultNamingTheField) {
  struct Case {
    const char* what;
    std::function<std::string(std::string)> edit;
    std::string fault;  // the first fault reported
  };
  const auto set = [](std::string name, std::string line) {
    // name and line are captured by value because they are parameters of the outer lambda and are
    // gone when the table's function is called.
    return [name, line](std::string text) { return with_line(std::move(text), name, line); };
  };
  // The SCOREPOS row marks the exact limit: 447 + 1018 = 1465 is the size of SYSTEMP.DAT and fits,
  // 448 + 1018 = 1466 does not. The weeks 0 and 22 do the same for the range 1 to 21. A third
  // KEYF8 is a fault because two fields share that name, while a second DELMARK is already one too
  // many.
  const std::vector<Case> cases = {
      {"only OPTION", [](const std::string&) { return std::string("OPTION=\"1\"\n"); },
       "KICKOFF.BLK: TRUEVALUE is missing"},
      {"an empty block", [](const std::string&) { return std::string(); }, "KICKOFF.BLK: TRUEVALUE is missing"},
      {"no DELMARK", set("DELMARK", ""), "KICKOFF.BLK: DELMARK is missing"},
      {"a letter as DELMARK", set("DELMARK", "DELMARK=\"P\""),
       "KICKOFF.BLK: DELMARK is \"P\", it must be one character that cannot begin a name (no letter, digit or "
       "blank)"},
      {"a digit as DELMARK", set("DELMARK", "DELMARK=\"7\""), "KICKOFF.BLK: DELMARK is \"7\", it must be one"},
      {"a blank as DELMARK", set("DELMARK", "DELMARK=\" \""), "KICKOFF.BLK: DELMARK is \" \", it must be one"},
      {"two characters as DELMARK", set("DELMARK", "DELMARK=\"**\""), "KICKOFF.BLK: DELMARK is \"**\", it must be one"},
      {"TRUEVALUE 0", set("TRUEVALUE", "TRUEVALUE=0"), "KICKOFF.BLK: TRUEVALUE is 0, it must be non-zero"},
      {"no DATAPATH", set("DATAPATH", ""), "KICKOFF.BLK: DATAPATH is missing"},
      {"no VIDEOTYPE", set("VIDEOTYPE", ""), "KICKOFF.BLK: VIDEOTYPE is missing"},
      {"another ESC code", set("KEYESC", "KEYESC=1"), "KICKOFF.BLK: KEYESC is 1, it must be 27"},
      {"an empty ESCCHAR", set("ESCCHAR", "ESCCHAR=\"\""), "KICKOFF.BLK: ESCCHAR is \"\", it must be \"\\x1B\""},
      {"another F10 code", set("KEYF10", "KEYF10=0"), "KICKOFF.BLK: KEYF10 is 0, it must be 68"},
      {"another outcome code", set("FIELDOK", "FIELDOK=2"), "KICKOFF.BLK: FIELDOK is 2, it must be 3"},
      {"WEEKPOS past the end", set("WEEKPOS", "WEEKPOS=100000"),
       "KICKOFF.BLK: WEEKPOS is 100000: its 2 bytes lie past the end of SYSTEMP.DAT (1465 bytes)"},
      {"WEEKPOS negative", set("WEEKPOS", "WEEKPOS=-1"), "KICKOFF.BLK: WEEKPOS is -1, a position cannot be negative"},
      {"SCOREPOS one byte too far", set("SCOREPOS", "SCOREPOS=448"),
       "KICKOFF.BLK: SCOREPOS is 448: its 1018 bytes lie past the end of SYSTEMP.DAT (1465 bytes)"},
      {"week -3", set("WEEK", "WEEK=\"-3\""), "KICKOFF.BLK: WEEK is \"-3\", it must be a week number 1 to 21"},
      {"week 0", set("WEEK", "WEEK=\"0 \""), "KICKOFF.BLK: WEEK is \"0 \", it must be a week number 1 to 21"},
      {"week 99", set("WEEK", "WEEK=\"99\""), "KICKOFF.BLK: WEEK is \"99\", it must be a week number 1 to 21"},
      {"week 22", set("WEEK", "WEEK=\"22\""), "KICKOFF.BLK: WEEK is \"22\", it must be a week number 1 to 21"},
      {"an empty week", set("WEEK", "WEEK=\"\""), "KICKOFF.BLK: WEEK is \"\", it must be a week number 1 to 21"},
      {"a name given twice", [](const std::string& text) { return text + "DELMARK=\"#\"\n"; },
       "KICKOFF.BLK: DELMARK is given 2 times"},
      {"KEYF8 three times", [](const std::string& text) { return text + "KEYF8=66\n"; },
       "KICKOFF.BLK: KEYF8 is given 3 times, the block has 2"},
  };
  for (const Case& c : cases) {
    const HandOver block = read_handover(file(c.edit(valid_block_text(lg))));
    const auto lines = fault_lines(block, lg.dir());
    // front() below needs at least one fault. The later ones are not compared but are printed when
    // the check fails.
    ASSERT_FALSE(lines.empty()) << c.what;
    EXPECT_EQ(lines.front().substr(0, c.fault.size()), c.fault) << c.what << ":\n" << joined(lines);
  }
}

TEST_F(HandOverFileTest, FieldsTheProgramsSetThemselvesMayBeAbsent) {
  std::string text = valid_block_text(lg);
  // Each pass edits the result of the one before, so all four lines are gone at the end.
  for (const char* name : {"CALLER", "EDITNEXT", "RULEFLAG", "LIMITTEXT"}) text = with_line(text, name, "");
  const HandOver block = read_handover(file(text));
  EXPECT_EQ(joined(fault_lines(block, lg.dir())), "");
  EXPECT_EQ(block.CALLER, "");
  EXPECT_EQ(block.EDITNEXT, 0);
}

TEST_F(HandOverFileTest, ACrOnlyFileReadsLineByLine) {
  std::string text = "# the menu program's block\n" + valid_block_text(lg);
  // With CR as the sole line end, a reader that splits at LF would see one long line. As the text
  // begins with #, it would take everything for a comment and leave TRUEVALUE at 0.
  std::replace(text.begin(), text.end(), '\n', '\r');
  const HandOver block = read_handover(file(text));
  EXPECT_EQ(block.TRUEVALUE, -1);
  EXPECT_EQ(block.WEEK, "1 ");
  EXPECT_EQ(joined(fault_lines(block, lg.dir())), "");
}

TEST_F(HandOverFileTest, AWeekWithALeadingZeroIsThatWeek) {
  struct Case {
    const char* week;
    std::optional<int> number;
  };
  // The number must begin at the first character: a leading blank, a sign or a letter after the
  // digit gives no week, while a trailing blank is allowed because the field is two characters
  // wide. 0 is out of range.
  const std::vector<Case> cases = {{"2 ", 2},
                                   {"02", 2},
                                   {"2", 2},
                                   {"21", 21},
                                   {"20", 20},
                                   {"0 ", std::nullopt},
                                   {" 2", std::nullopt},
                                   {"2x", std::nullopt},
                                   {"+2", std::nullopt},
                                   {"", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(week_number(c.week), c.number) << '"' << c.week << '"';

  HandOver block = read_handover(file(with_line(valid_block_text(lg), "WEEK", "WEEK=\"02\"")));
  // accept_handover rewrites the field in the two-character form, so 02 becomes 2 and a blank.
  accept_handover(block, lg.path("KICKOFF.BLK"),
                  BlockReader::every);  // positions are checked against ./SYSTEMP.DAT when it is there
  EXPECT_EQ(block.WEEK, "2 ") << "the week is stored as its number";
}

TEST_F(HandOverFileTest, LeagueFilesThatAreNoRegularFilesAreRefused) {
  // Opening a FIFO for reading normally waits for a writer, so a check that opened it first would
  // hang here instead of reporting. The fault must also be the single one in the list.
  ASSERT_EQ(::mkfifo(lg.path("FRAN.DAT").c_str(), 0600), 0);
  const HandOver block = read_handover(file(valid_block_text(lg)));
  EXPECT_EQ(joined(fault_lines(block, lg.dir())), "FRAN.DAT: not a regular file\n");

  ASSERT_EQ(::mkfifo(lg.path("FIFO.BLK").c_str(), 0600), 0);
  try {
    read_handover(lg.path("FIFO.BLK"));
    ADD_FAILURE() << "a FIFO was read as a hand-over file";
  } catch (const FatalError& error) {
    EXPECT_EQ(std::string(error.what()), "hand-over file " + lg.path("FIFO.BLK") + " is not a regular file");
  }
}

}  // namespace
}  // namespace league

namespace league {
namespace {

TEST(FloppyInstallationTest, DisktypeMustBeExactlyTwo) {
  struct Case {
    std::string disktype;
    bool floppy;
  };
  // The number is taken from the front of the text and compared without rounding. A leading blank
  // or zero and a trailing letter do no harm, so 2X counts as 2, but 2.4 and 1.6 do not, and a
  // text with no number is not 2 either.
  const std::vector<Case> cases = {
      {"2", true},  {"2.0", true}, {" 2", true}, {"02", true}, {"2.4", false}, {"1.6", false},
      {"1", false}, {"", false},   {"X", false}, {"3", false}, {"-2", false},  {"2X", true},
  };
  for (const Case& c : cases) {
    HandOver block = default_handover();
    block.DISKTYPE = c.disktype;
    EXPECT_EQ(floppy_installation(block), c.floppy) << "DISKTYPE \"" << c.disktype << "\"";
  }
}

}  // namespace
}  // namespace league
