// The league checker on a small consistent league and on one corruption at a time.
#include "tools/leaguecheck.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "data/claims.h"
#include "data/league.h"
#include "data/leaguelog.h"
#include "data/text.h"
#include "tests/support/fixture_league.h"
#include "tests/support/league_files.h"
#include "tests/support/test_rule_families.h"

namespace league {
namespace {

// Two drafted players and one available one, a waived record, one play in week 1.
class LeagueCheckTest : public ::testing::Test {
 protected:
  // The record numbers in the expected findings come from the order of these calls. PLAYER.DAT
  // holds ADAMS as record 1, BAKER as 2 and CARTER as 3, while FRAN.DAT holds ADAMS as 1, CARTER
  // as 2 and the waived BAKER as 3. Adding a record in between would shift the numbers in most
  // tests below.
  LeagueCheckTest() {
    lg.add_player({.NAME = "ADAMS, AL", .POS = "1QB", .STATUS = "N", .TEAM = "Chicago", .JERSEY = "12"});
    lg.add_player({.NAME = "BAKER, BO", .POS = "5K ", .TEAM = "Dallas", .JERSEY = "3"});
    lg.add_player({.NAME = "CARTER, CY", .POS = "2RB", .STATUS = "N", .TEAM = "Denver", .JERSEY = "22"});
    // Each PLAYER.DAT player with status "N" needs an active or injured FRAN.DAT record of the
    // same club, and each such roster record needs its "N" player. ADAMS (status left at its
    // default) and CARTER ("I") form the two pairs.
    lg.add_fran({.NAME = "ADAMS, AL", .POS = "1QB", .TEAM = "Chicago", .JERSEY = "12", .FRANCHISE = "BLUE DEVILS"});
    lg.add_fran({.NAME = "CARTER, CY",
                 .POS = "2RB",
                 .STATUS = "I",
                 .TEAM = "Denver",
                 .JERSEY = "22",
                 .FRANCHISE = "GRIDIRON GANG",
                 .WEEKIDLE = "1"});
    // BAKER is available in PLAYER.DAT and waived here, so no cross-check between the two files
    // rests on this record. That makes FRAN.DAT record 3 the place to corrupt a field without
    // drawing a second finding.
    lg.add_fran({.NAME = "BAKER, BO",
                 .POS = "5K ",
                 .STATUS = "W",
                 .TEAM = "Dallas",
                 .JERSEY = "3",
                 .FRANCHISE = "MUDDY BOOTS",
                 .WEEKIDLE = "1"});
    lg.add_play(1, {.JERSEY = "12",
                    .NAME = "ADAMS, AL",
                    .POS = "1QB",
                    .TEAM = "Chicago",
                    .FRANCHISE = "BLUE DEVILS",
                    .PLAYTYPE = "2",
                    .YARDS = "-4",
                    .POINTS = "6"});
  }

  // The method shares its name with a namespace. That compiles because a name in front of :: is
  // looked up among namespaces and types only, so fran::FILENAME means the namespace even inside
  // the method fran(). The same holds for systemp below.
  std::string fran() const { return lg.path(fran::FILENAME); }
  std::string players() const { return lg.path(player::FILENAME); }
  std::string systemp() const { return lg.path(systemp::FILENAME); }

  FixtureLeague lg;
};

// The baseline for the other tests: if the untouched fixture gave a finding, every expected list
// below would be off by that line. The text "(none)" stands for an empty list.
TEST_F(LeagueCheckTest, AConsistentLeagueHasNoFindings) {
  EXPECT_EQ(joined(finding_lines(lg.dir())), "(none)\n");
}

using Patch = std::function<void(const std::string& fran, const std::string& players, const std::string& systemp,
                                 const std::string& plays)>;
// The finding is the complete expected line, since it is compared for equality and not searched
// for as a part. A change to a message's wording or to the place it names has to be made here too.
struct Case {
  const char* what;
  Patch patch;
  const char* finding;
};

const std::string kFranSpec = fran::SPEC;
constexpr long kFranL = fran::LENGTH;

// Here n is the record number counted from 1 and k the field's number in the record's spec. The
// three wrappers differ only in the length and spec they pass, which must belong to the same kind
// of file.
void fran_field(const std::string& file, long n, int k, const std::string& value) {
  patch_field(file, kFranL, kFranSpec, n, k, value);
}
void player_field(const std::string& file, long n, int k, const std::string& value) {
  patch_field(file, player::LENGTH, player::SPEC, n, k, value);
}
// The cases pass plain numbers for k: 5 is FRANCHISE, 6 is PLAYTYPE and 7 is YARDS, as the
// findings they expect show. A field put into the play spec ahead of these would make them patch
// the wrong columns.
void play_field(const std::string& file, long n, int k, const std::string& value) {
  patch_field(file, play::LENGTH, play::SPEC, n, k, value);
}
// A record put on the chain by hand: DELMARK and the next link over columns 1 to 5.
void mark_deleted(const std::string& file, long L, long n, const std::string& next) {
  // Records count from 1 and file offsets from 0, so record 3 of a 256-byte file starts at 2 * 256
  // = 512. The link has to be given with its blanks, four characters as in "3   ", or part of the
  // record's old text would stay in the link columns.
  patch_file(file, (n - 1) * L, "*" + next);
}

// Each patch must cause exactly one finding, so a new case should touch a field that no second
// check depends on. Offsets count from 0 and columns from 1: offset 254 is column 255, and 40 + 9
// is column 10 of the second 40-byte PLAYER.DAT record. Three FRAN.DAT records take 768 bytes, so
// the two appended ones give 770. In the franchise table an entry is a name of 20 bytes and a line
// end of 2: + 22 passes the first entry, + 20 the second name.
const Case kCases[] = {
    {"a partial record at the end", [](auto& f, auto&, auto&, auto&) { append_file(f, "ZZ"); },
     "FRAN.DAT: length 770 is not a whole number of 256-byte records (2 bytes left over)"},
    {"a record without its line end", [](auto& f, auto&, auto&, auto&) { patch_file(f, 254, "  "); },
     "FRAN.DAT record 1: no CR LF line end in columns 255 and 256"},
    {"a line end inside a record", [](auto&, auto& p, auto&, auto&) { patch_file(p, 40 + 9, "\n"); },
     "PLAYER.DAT record 2: line end inside the record at column 10"},
    {"points without a number", [](auto& f, auto&, auto&, auto&) { fran_field(f, 1, fran::STARTPTS(3), "3X"); },
     "FRAN.DAT record 1 STARTPTS 3: not a number: \"3X\""},
    {"a position code 0", [](auto& f, auto&, auto&, auto&) { fran_field(f, 3, fran::POS, "0QB"); },
     "FRAN.DAT record 3 POS: position \"0QB\" is not a code 1 to 9"},
    {"a player without a position", [](auto&, auto& p, auto&, auto&) { player_field(p, 2, player::POS, ""); },
     "PLAYER.DAT record 2 POS: position \"\" is not a code 1 to 9"},
    {"an unknown drafted status", [](auto& f, auto&, auto&, auto&) { fran_field(f, 3, fran::STATUS, "X"); },
     "FRAN.DAT record 3 STATUS: unknown status letter \"X\""},
    {"an unknown available status", [](auto&, auto& p, auto&, auto&) { player_field(p, 2, player::STATUS, "W"); },
     "PLAYER.DAT record 2 STATUS: unknown status letter \"W\""},
    {"a joining week 22", [](auto& f, auto&, auto&, auto&) { fran_field(f, 3, fran::WEEKIN, "22"); },
     "FRAN.DAT record 3 WEEKIN: week 22 is outside 1 to 21"},
    {"an empty joining week", [](auto& f, auto&, auto&, auto&) { fran_field(f, 3, fran::WEEKIN, ""); },
     "FRAN.DAT record 3 WEEKIN: not a week number: \"\""},
    {"an idle week 0", [](auto& f, auto&, auto&, auto&) { fran_field(f, 3, fran::WEEKIDLE, "0"); },
     "FRAN.DAT record 3 WEEKIDLE: week 0 is outside 1 to 21"},
    {"joined after leaving",
     [](auto& f, auto&, auto&, auto&) {
       // Both weeks lie within 1 to 21, so neither fails its own range check and only their order
       // is left to report.
       fran_field(f, 3, fran::WEEKIN, "5");
       fran_field(f, 3, fran::WEEKOUT, "3");
     },
     "FRAN.DAT record 3 WEEKIN: week 5 is after WEEKOUT 3"},
    {"a start flag other than S or N",
     [](auto& f, auto&, auto&, auto&) { fran_field(f, 3, fran::STARTS, "NNNYNNNNNNNNNNNNNNNN"); },
     "FRAN.DAT record 3 STARTS: character 4 is not \"S\" or \"N\": \"NNNYNNNNNNNNNNNNNNNN\""},
    {"a franchise of no table", [](auto& f, auto&, auto&, auto&) { fran_field(f, 3, fran::FRANCHISE, "NOBODY"); },
     "FRAN.DAT record 3 FRANCHISE: franchise \"NOBODY\" is not in the franchise table"},
    {"a drafted player whose record was waived",
     [](auto& f, auto&, auto&, auto&) { fran_field(f, 1, fran::STATUS, "W"); },
     "PLAYER.DAT record 1 STATUS: \"N\" player \"ADAMS, AL\" has no active or injured FRAN.DAT record (a pick that "
     "did not finish; draft night makes him available again)"},
    {"a drafted player's roster record under another club",
     [](auto& f, auto&, auto&, auto&) { fran_field(f, 1, fran::TEAM, "Denver"); },
     "PLAYER.DAT record 1 STATUS: \"N\" player \"ADAMS, AL\" of club \"Chicago\" is on a roster as club \"Denver\" "
     "(FRAN.DAT record 1): the clubs differ; draft night leaves him drafted"},
    {"a drafted player given another club in PLAYER.DAT",
     [](auto&, auto& p, auto&, auto&) { player_field(p, 3, player::TEAM, "Miami"); },
     "PLAYER.DAT record 3 STATUS: \"N\" player \"CARTER, CY\" of club \"Miami\" is on a roster as club \"Denver\" "
     "(FRAN.DAT record 2): the clubs differ; draft night leaves him drafted"},
    {"a roster record of an available player",
     [](auto&, auto& p, auto&, auto&) { player_field(p, 3, player::STATUS, ""); },
     "FRAN.DAT record 2 STATUS: player \"CARTER, CY\" has 0 PLAYER.DAT players with status \"N\", not one"},
    {"a free-chain loop",
     [](auto& f, auto&, auto& s, auto&) {
       // Record 3 links to itself and the chain head is set to it, so a walk goes 3, then 3 again.
       // Both patches are needed: the mark makes it a deleted record, the head makes the walk
       // reach it. Deleting the waived record leaves the rosters in step with PLAYER.DAT.
       mark_deleted(f, kFranL, 3, "3   ");
       patch_file(s, systemp::FRANFREEPOS, "3   ");
     },
     "FRAN.DAT record 3 chain link: the chain loops back to record 3"},
    {"a live record on the chain", [](auto&, auto&, auto& s, auto&) { patch_file(s, systemp::PLAYERFREEPOS, "2   "); },
     "PLAYER.DAT record 2: a live record is on the free-record chain"},
    {"a chain head behind the end", [](auto&, auto&, auto& s, auto&) { patch_file(s, systemp::FRANFREEPOS, "9   "); },
     "SYSTEMP.DAT chain head of FRAN.DAT: points to record 9 behind the end of FRAN.DAT"},
    {"a chain link that is no number",
     [](auto& f, auto&, auto& s, auto&) {
       // The link is read only because the head leads to this record. The finding quotes all four
       // link columns, blanks included.
       mark_deleted(f, kFranL, 3, "X   ");
       patch_file(s, systemp::FRANFREEPOS, "3   ");
     },
     "FRAN.DAT record 3 chain link: not a record number: \"X   \""},
    {"a current week of 22", [](auto&, auto&, auto& s, auto&) { patch_file(s, systemp::WEEKPOS, "22"); },
     "SYSTEMP.DAT current week: week 22 is outside 1 to 21"},
    {"a draft limit without a number", [](auto&, auto&, auto& s, auto&) { patch_file(s, systemp::LIMITPOS + 4, "x "); },
     "SYSTEMP.DAT draft limit 3: not a number: \"x \""},
    {"a play type 15", [](auto&, auto&, auto&, auto& y) { play_field(y, 1, 6, "15"); },
     "PLAY.1 record 1 PLAYTYPE: play type \"15\" is not 1 to 14"},
    {"play yards without a number", [](auto&, auto&, auto&, auto& y) { play_field(y, 1, 7, "--4"); },
     "PLAY.1 record 1 YARDS: not a number: \"--4\""},
    {"a play for a franchise of no table", [](auto&, auto&, auto&, auto& y) { play_field(y, 1, 5, "GHOSTS"); },
     "PLAY.1 record 1 FRANCHISE: franchise \"GHOSTS\" is not in the franchise table"},
    {"a jersey of two players", [](auto&, auto& p, auto&, auto&) { player_field(p, 3, player::JERSEY, "3"); },
     "PLAYER.DAT record 3 JERSEY: jersey \"3\" is also player \"BAKER, BO\"'s (record 2)"},
    {"a line end between items lost", [](auto&, auto&, auto& s, auto&) { patch_file(s, systemp::WEEKPOS + 2, " \n"); },
     "SYSTEMP.DAT current week: no CR LF line end behind the item at position 445: \" \\x0A\""},
    {"a line end of the franchise table lost",
     [](auto&, auto&, auto& s, auto&) { patch_file(s, systemp::FRANNAMEPOS + 22 + 20, "\x1b["); },
     "SYSTEMP.DAT franchise name 2: no CR LF line end behind the item at position 74: \"\\x1B[\""},
    {"a line end of the scoring table lost",
     [](auto&, auto&, auto& s, auto&) { patch_file(s, systemp::SCOREPOS + 9, "XX"); },
     "SYSTEMP.DAT scoring table group 1 line 1: no CR LF line end behind the item at position 456: \"XX\""},
    {"a control byte in a value", [](auto& f, auto&, auto&, auto&) { fran_field(f, 3, fran::STATUS, "\x07"); },
     "FRAN.DAT record 3 STATUS: unknown status letter \"\\x07\""},
    {"a play chain head that fits neither this week's nor last week's play file",
     [](auto&, auto&, auto& s, auto&) {
       // In week 2 the head may belong to PLAY.2 or still to PLAY.1. There is no PLAY.2, so record
       // 1 lies behind its end, and record 1 of PLAY.1 is a live play, so the head does not fit
       // last week's file either. Were record 1 of PLAY.1 deleted, this would be the allowed state
       // after a weekly update.
       patch_file(s, systemp::WEEKPOS, "2 ");
       patch_file(s, systemp::PLAYFREEPOS, "1   ");
     },
     "SYSTEMP.DAT chain head of PLAY.2: points to record 1 behind the end of PLAY.2"},
};

TEST_F(LeagueCheckTest, EachCorruptionIsReportedByItsOwnLine) {
  // The bytes of the sound league are taken once and written back before each case, so the
  // corruptions do not add up. This restores changed files but removes no new ones, so a patch
  // must only alter files that the fixture already has.
  const auto before = snapshot(lg.dir());
  for (const Case& c : kCases) {
    for (const auto& [name, bytes] : before) {
      // The stream is closed at the end of each pass of the inner loop, so all bytes are on disk
      // before the patch opens the file.
      std::ofstream out(lg.path(name), std::ios::binary | std::ios::trunc);
      out << bytes;
    }
    c.patch(fran(), players(), systemp(), lg.path("PLAY.1"));
    const std::vector<std::string> lines = finding_lines(lg.dir());
    // The first check wants the expected line exactly once, the second wants nothing beside it.
    // Together they also catch a corruption that sets off a follow-up finding elsewhere.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), c.finding), 1)
        << "corruption: " << c.what << "\nexpected: " << c.finding << "\nfound:\n"
        << joined(lines);
    EXPECT_EQ(lines.size(), 1u) << "corruption: " << c.what << "\nfound:\n" << joined(lines);
  }
}

TEST_F(LeagueCheckTest, MalformedLinesOfTheLeagueLogAreReportedByNumber) {
  const std::string good = format_log_line({.when = "2026-12-25 14:31:51",
                                            .week = 3,
                                            .program = "ROSTER",
                                            .kind = "WAIVE",
                                            .player = "BAKER, BO",
                                            .position = "K",
                                            .club = "Dallas",
                                            .franchise = "MUDDY BOOTS",
                                            .franchise2 = "",
                                            .detail = "",
                                            .line = 0}) +
                           "\r\n";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the checker reads it. The tests below rely on the same.
  std::ofstream(lg.path(leaguelog::FILENAME), std::ios::binary) << good;
  EXPECT_EQ(joined(finding_lines(lg.dir())), "(none)\n");
  // Opened without the append flag, the file is replaced and not extended. Its lines are a good
  // one, one of 19 characters, a good one and the first 30 characters of a good one. The last is
  // reported only as cut short, although 30 is also fewer than 120.
  std::ofstream(lg.path(leaguelog::FILENAME), std::ios::binary) << good << "a line of no layout\r\n"
                                                                << good << good.substr(0, 30);
  EXPECT_EQ(joined(finding_lines(lg.dir())),
            "LEAGUE.LOG line 2: the line has 19 characters, fewer than the 120 of its columns\n"
            "LEAGUE.LOG line 4: the last line has no line end (it was cut short)\n");
}

// RULES.DAT: a line that is no rule line of the table, and what each family's
// check finds, for the league's current week and schedule, by line.
TEST_F(LeagueCheckTest, RuleLinesAreCheckedLineByLineByTheirFamilies) {
  EXPECT_EQ(joined(finding_lines(lg.dir(), testrules::kFamilies)), "(none)\n") << "no RULES.DAT: no rule";
  // The fixture's current week is still before week 9, and EXTRA: OFF asks for no schedule, so
  // both lines pass their families' checks.
  std::ofstream(lg.path("RULES.DAT"), std::ios::binary) << "PACE: 9\r\nEXTRA: OFF\r\n";
  EXPECT_EQ(joined(finding_lines(lg.dir(), testrules::kFamilies)), "(none)\n");
  // Moving the league to week 12 is what turns the same PACE: 9 line into a finding, as its week
  // now lies in the past.
  lg.set_week(12);
  std::ofstream(lg.path("RULES.DAT"), std::ios::binary) << "PACE: 9\r\nEXTRA: ON\r\nWAIVERS 3\r\nYARDS: 2\r\n";
  // The findings do not come in line order. The lines that cannot be taken as rules (3 and 4) are
  // reported first, then what the families find in the lines that read well (1 and 2). A bad line
  // does not keep the good ones from being checked.
  EXPECT_EQ(joined(finding_lines(lg.dir(), testrules::kFamilies)),
            "RULES.DAT line 3: expected \"KEYWORD: value\", found \"WAIVERS 3\"\n"
            "RULES.DAT line 4: \"YARDS\" is no rule line: RULES.DAT holds PACE, EXTRA lines\n"
            "RULES.DAT line 1: week 9 has been played\n"
            "RULES.DAT line 2: EXTRA: ON needs a head-to-head schedule\n");
  // The schedule is the only thing the EXTRA: ON line lacked; RULES.DAT is written anew without
  // the PACE line, which would still be a finding in week 12.
  std::ofstream(lg.path("SCHEDULE.DAT"), std::ios::binary) << "WEEK 14: 1-2\r\n";
  std::ofstream(lg.path("RULES.DAT"), std::ios::binary) << "EXTRA: ON\r\n";
  EXPECT_EQ(joined(finding_lines(lg.dir(), testrules::kFamilies)), "(none)\n") << "with a schedule";
}

// The PLAYOFFS lines of RULES.DAT against the league's four franchises and its
// schedule.
TEST_F(LeagueCheckTest, PlayoffLinesAreCheckedAgainstTheLeague) {
  struct PlayoffCase {
    std::string rules;
    std::string schedule;  // empty: no SCHEDULE.DAT
    std::string findings;
  };
  const std::vector<PlayoffCase> cases{
      {"PLAYOFFS: 4 TEAMS WEEKS 15-16\r\nCONSOLATION: YES\r\n", "WEEK 14: 1-2\r\n", "(none)\n"},
      {"PLAYOFFS: 8 TEAMS WEEKS 15-17\r\n", "",
       "RULES.DAT line 1: 8 teams in the playoffs, but the league has 4 franchises\n"},
      {"CONSOLATION: YES\r\nPLAYOFFS: 2 TEAMS WEEKS 16-16\r\n", "WEEK 16: 1-2\r\n",
       "RULES.DAT line 2: the regular season has games in week 16: the playoffs (weeks 16-16) must begin after its "
       "last "
       "week\n"},
      {"PLAYOFFS: 4 TEAMS WEEKS 15-17\r\nCONSOLATION: PERHAPS\r\n", "",
       "RULES.DAT line 1: 4 teams play 2 rounds, one a week: weeks 15-16, not 15-17\n"
       "RULES.DAT line 2: expected \"CONSOLATION: YES\" or \"CONSOLATION: NO\", found \"CONSOLATION: PERHAPS\"\n"},
  };
  for (const PlayoffCase& c : cases) {
    // A schedule written by the case before would otherwise stay and be checked against this
    // case's weeks. RULES.DAT needs no removal, because opening it for writing empties it.
    std::filesystem::remove(lg.path("SCHEDULE.DAT"));
    if (!c.schedule.empty()) std::ofstream(lg.path("SCHEDULE.DAT"), std::ios::binary) << c.schedule;
    std::ofstream(lg.path("RULES.DAT"), std::ios::binary) << c.rules;
    EXPECT_EQ(joined(finding_lines(lg.dir())), c.findings) << c.rules;
  }
}

// leaguesetup --rules refuses to change playoff lines once their first week is
// played; the league itself is sound at every week of its playoffs and after.
TEST_F(LeagueCheckTest, ALeagueInItsPlayoffsIsNoFinding) {
  std::ofstream(lg.path("SCHEDULE.DAT"), std::ios::binary) << "WEEK 14: 1-2, 3-4\r\n";
  std::ofstream(lg.path("RULES.DAT"), std::ios::binary) << "PLAYOFFS: 4 TEAMS WEEKS 15-16\r\nCONSOLATION: YES\r\n";
  // Weeks 15 and 16 are the two rounds of the 4-team playoffs and 17 is the first week after them.
  for (const int week : {15, 16, 17}) {
    lg.set_week(week);
    EXPECT_EQ(joined(finding_lines(lg.dir())), "(none)\n") << "week " << week;
  }
}

TEST_F(LeagueCheckTest, WithTheSuitesTableARuleLineOfNoFamilyIsAFinding) {
  // finding_lines without a second argument checks against the suite's own table and not the test
  // families. If that table holds PACE, the line is a proper rule and the test has nothing to
  // show.
  if (family_of("PACE") != nullptr) GTEST_SKIP() << "the suite's table holds a PACE family";
  std::ofstream(lg.path("RULES.DAT"), std::ios::binary) << "PACE: 9\r\n";
  const std::vector<std::string> lines = finding_lines(lg.dir());
  ASSERT_EQ(lines.size(), 1u) << joined(lines);
  // rfind with position 0 can match only at the start, so a result of 0 means the line begins with
  // this text. The rest is left open because it depends on which families the suite's table holds.
  EXPECT_EQ(lines[0].rfind("RULES.DAT line 1: \"PACE\" is no rule line: ", 0), 0u) << lines[0];
}

TEST_F(LeagueCheckTest, ARulesFileThatIsNoRegularFileOrTooLargeIsAFinding) {
  // A FIFO with no writer would block a plain open for reading, so the checker has to look at the
  // kind of file first. If it did not, this test would hang and not fail.
  ASSERT_EQ(::mkfifo(lg.path("RULES.DAT").c_str(), 0600), 0);
  EXPECT_NE(joined(finding_lines(lg.dir(), testrules::kFamilies)).find("RULES.DAT: not a regular file"),
            std::string::npos)
      << joined(finding_lines(lg.dir(), testrules::kFamilies));
  std::filesystem::remove(lg.path("RULES.DAT"));
  // One byte over the limit of 65536. The size is the sole finding: the content is not also
  // reported as a line that is no rule.
  std::ofstream(lg.path("RULES.DAT"), std::ios::binary) << std::string(65537, '#');
  EXPECT_EQ(joined(finding_lines(lg.dir(), testrules::kFamilies)),
            "RULES.DAT: RULES.DAT is 65537 bytes, more than the 65536 a file of its kind holds\n");
}

// The correction journal: an interrupted correction's points read well and are
// no finding (the next correction of the week completes it); what does not read
// is reported by line, and a franchise the table does not hold.
TEST_F(LeagueCheckTest, TheCorrectionJournalIsCheckedLineByLine) {
  // A journal line is the week, the points and the franchise name, parted by single blanks; the
  // name may hold blanks itself. Zero points are a valid value.
  std::ofstream(lg.path("CORRECT.JNL"), std::ios::binary) << "3 21 BLUE DEVILS\r\n3 0 GRIDIRON GANG\r\n";
  EXPECT_EQ(joined(finding_lines(lg.dir())), "(none)\n");
  std::ofstream(lg.path("CORRECT.JNL"), std::ios::binary) << "3 21 BLUE DEVILS\r\n3 x GRIDIRON GANG\r\n"
                                                          << "4 2 NOBODY FC\r\n4 1 MUDDY";
  EXPECT_EQ(joined(finding_lines(lg.dir())),
            "CORRECT.JNL line 2: no points between the first and the second blank\n"
            "CORRECT.JNL line 4: the last line has no line end (it was cut short)\n"
            "CORRECT.JNL: week 4: franchise \"NOBODY FC\" is not in the franchise table\n");
  std::filesystem::remove(lg.path("CORRECT.JNL"));
  std::filesystem::create_directory(lg.path("CORRECT.JNL"));
  EXPECT_EQ(joined(finding_lines(lg.dir())),
            "UNREADABLE: cannot read the league: CORRECT.JNL: not a regular file\nCORRECT.JNL: not a regular file\n");
  std::filesystem::remove(lg.path("CORRECT.JNL"));
}

// The waiver claims: a file that reads well is no finding (a run under way
// included: the menu program finishes it); lines that do not fit are reported by
// line, and franchise numbers the table does not hold.
TEST_F(LeagueCheckTest, TheWaiverClaimsAreCheckedLineByLine) {
  ClaimsFile file;
  file.rolling = {4, 3, 2, 1};
  // The first number of a claim is the franchise that makes it, here 2 of the league's four.
  file.pending = {{2, 1, {1, "ADAMS, AL", "1QB", "Chicago"}, {}, 0}};
  std::ofstream(lg.path(claims::FILENAME), std::ios::binary) << claims_file_text(file);
  EXPECT_EQ(joined(finding_lines(lg.dir())), "(none)\n");
  // Franchises 9 and 7 lie within the 1 to 16 that the layout allows, so both lines read well;
  // they are found only when compared with the four franchises set up. The appended SPENT line
  // lacks its amount and fails on reading, which is why its finding comes first.
  file.rolling = {4, 3, 2, 1, 9};
  file.pending.push_back({7, 1, {1, "ADAMS, AL", "1QB", "Chicago"}, {}, 0});
  std::ofstream(lg.path(claims::FILENAME), std::ios::binary) << claims_file_text(file) << "SPENT 2\r\n";
  EXPECT_EQ(joined(finding_lines(lg.dir())),
            "CLAIMS.DAT line 4: SPENT: a franchise number 1 to 16, once, and the amount it spent\n"
            "CLAIMS.DAT ORDER: franchise 9 is not set up\n"
            "CLAIMS.DAT claim of \"ADAMS, AL\": franchise 7 is not set up\n");
  std::filesystem::remove(lg.path(claims::FILENAME));
}

// A drafted player on no roster: a pick that did not finish, which draft night
// makes available again, unless a claims run under way is still adding him
// (draft night then leaves him alone and the menu program finishes the run).
TEST_F(LeagueCheckTest, ADraftedPlayerOnNoRosterIsNamedForWhatLeftHimSo) {
  // Waiving ADAMS's roster record while PLAYER.DAT still has him as "N" gives the one finding of
  // every case; only the reason at its end changes with the claims run.
  fran_field(fran(), 1, fran::STATUS, "W");
  const Claim adams{1, 1, {1, "ADAMS, AL", "1QB", "Chicago"}, {}, 0};
  const Claim carter{2, 1, {3, "CARTER, CY", "2RB", "Denver"}, {}, 0};
  const std::string pick = "(a pick that did not finish; draft night makes him available again)";
  const std::string run =
      "(a waiver claims run that did not finish is adding him; the menu program finishes it at "
      "its next start)";
  struct RunCase {
    const char* what;
    std::optional<ClaimsRun> run;
    std::string expected;
  };
  // The number behind the list of claims is the step the run has reached, counted from 0. With
  // ADAMS as claim 0, a run at step 0 is still adding him if he was won; at step 1 his claim is
  // done, whether CARTER's is still to come or the run is finished. A lost claim adds nobody, so
  // even at step 0 the reason is the unfinished pick.
  const RunCase cases[] = {
      {"no claims run", std::nullopt, pick},
      {"a run under way adding him", ClaimsRun{{{adams, ClaimOutcome::won, ""}}, 0, 0, 0, 0, 0}, run},
      {"a run under way whose claim of him lost",
       ClaimsRun{{{adams, ClaimOutcome::lost, "outbid by GRIDIRON GANG (12 TO 10)"}}, 0, 0, 0, 0, 0}, pick},
      {"a run under way past his step",
       ClaimsRun{{{adams, ClaimOutcome::won, ""}, {carter, ClaimOutcome::won, ""}}, 1, 0, 0, 0, 0}, pick},
      {"a finished run", ClaimsRun{{{adams, ClaimOutcome::won, ""}}, 1, 0, 0, 0, 0}, pick},
  };
  for (const RunCase& c : cases) {
    ClaimsFile file;
    file.run = c.run;
    std::ofstream(lg.path(claims::FILENAME), std::ios::binary) << claims_file_text(file);
    EXPECT_EQ(joined(finding_lines(lg.dir())),
              "PLAYER.DAT record 1 STATUS: \"N\" player \"ADAMS, AL\" has no active or injured FRAN.DAT record " +
                  c.expected + "\n")
        << c.what;
  }
  std::filesystem::remove(lg.path(claims::FILENAME));
}

// Counted as the programs count what they load: live records, a play file up to
// its end mark.
TEST(LeagueCheckLimitTest, AFileOverItsLimitIsReported) {
  // The finding is written out with its numbers, so it must be changed along with the limit
  // constant: it holds the limit, the limit plus 2, and the 2 left out.
  struct LimitCase {
    const char* file;
    int limit;
    std::function<void(FixtureLeague&, int)> add;  // adds record i
    std::string finding;
  };
  const std::vector<LimitCase> cases = {
      {"FRAN.DAT", kMostDraftedRecords,
       [](FixtureLeague& lg, int i) {
         // Adding 10000 keeps the names distinct and all of one length.
         lg.add_fran({.NAME = "F" + std::to_string(10000 + i), .POS = "2RB", .FRANCHISE = "BLUE DEVILS"});
       },
       "FRAN.DAT: 802 drafted player records, the programs hold at most 800: 2 left out of every list"},
      {"PLAYER.DAT", kMostAvailablePlayers,
       [](FixtureLeague& lg, int i) { lg.add_player({.NAME = "P" + std::to_string(10000 + i), .POS = "2RB"}); },
       "PLAYER.DAT: 1102 available players, the programs hold at most 1100: 2 left out of every list"},
      {"PLAY.1", kMostPlaysAWeek,
       [](FixtureLeague& lg, int i) {
         lg.add_play(1, {.NAME = "P" + std::to_string(10000 + i), .POS = "2RB", .PLAYTYPE = "1"});
       },
       "PLAY.1: 602 scoring plays, the programs hold at most 600: 2 left out of every list"},
  };
  for (const LimitCase& c : cases) {
    FixtureLeague lg;
    for (int i = 1; i <= c.limit; ++i) c.add(lg, i);
    // With one of the first records deleted and one added afterwards, the count of live records is
    // back at the limit, though one more than that has been added. A checker that counted deleted
    // records too would already report here.
    lg.delete_record(c.file,
                     std::string(c.file) == "FRAN.DAT"     ? fran::LENGTH
                     : std::string(c.file) == "PLAYER.DAT" ? player::LENGTH
                                                           : play::LENGTH,
                     1);
    c.add(lg, c.limit + 1);
    const std::vector<std::string> at_limit = finding_lines(lg.dir());
    EXPECT_EQ(std::count(at_limit.begin(), at_limit.end(), c.finding), 0) << c.file << " at its limit";
    // Two more records bring the live ones to two over the limit: for FRAN.DAT 800 - 1 + 1 + 2 =
    // 802.
    for (int i = c.limit + 2; i <= c.limit + 3; ++i) c.add(lg, i);
    const std::vector<std::string> lines = finding_lines(lg.dir());
    // Only the limit's own line is counted, not the size of the list: the added roster records,
    // for one, have no "N" player in PLAYER.DAT and bring findings of their own.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), c.finding), 1) << c.file << ":\n" << joined(lines);
  }
}

TEST_F(LeagueCheckTest, WeeksWithALeadingZeroAreReportedToBeRenamed) {
  // "02" is still read as week 2, so the finding is about how it is stored and the checks go on
  // with that week.
  patch_file(systemp(), systemp::WEEKPOS, "02");
  const PlayRecord play{.NAME = "ADAMS, AL", .POS = "1QB", .PLAYTYPE = "1"};
  lg.add_play(2, play);
  // add_play names the file PLAY.2, so the name with the zero has to be made by renaming.
  std::filesystem::rename(lg.path("PLAY.2"), lg.path("PLAY.02"));
  EXPECT_EQ(joined(finding_lines(lg.dir())),
            "SYSTEMP.DAT current week: week \"02\" has a leading zero: store it as \"2 \" (the programs read it as "
            "week 2)\n"
            "PLAY.02: a play file named with a leading zero: rename it PLAY.2\n");
}

// The faults the programs refuse a block for, reported the same way; the league is
// not checked further (exit status 2).
TEST_F(LeagueCheckTest, AnUnusableBlockIsReportedFieldByField) {
  const std::string block = lg.write_kickoff_block();
  const std::string good = lg.bytes("KICKOFF.BLK");
  struct BlockCase {
    const char* what;
    std::string text;
    std::string out;
  };
  // Cuts one whole line, its newline included, out of the good text. The search wants a newline in
  // front of the name, so that a longer name ending the same way does not match; the name must
  // therefore be in the block and not on its first line.
  const auto without = [&](const std::string& name) {
    std::string text = good;
    const auto at = text.find("\n" + name + "=") + 1;
    return text.erase(at, text.find('\n', at) + 1 - at);
  };
  // Faults are gathered and not stopped at the first: the second text gives three lines. The added
  // WEEKPOS is a second one, and its value 5000 is also the one held against the 1465 bytes of
  // SYSTEMP.DAT.
  const std::vector<BlockCase> cases = {
      {"no DELMARK", without("DELMARK"), "KICKOFF.BLK: DELMARK is missing\n"},
      {"two faults", without("SYSFILE") + "WEEKPOS=5000\n",
       "KICKOFF.BLK: SYSFILE is missing\nKICKOFF.BLK: WEEKPOS is given 2 times\n"
       "KICKOFF.BLK: WEEKPOS is 5000: its 2 bytes lie past the end of SYSTEMP.DAT (1465 bytes)\n"},
  };
  for (const BlockCase& c : cases) {
    // append_file adds to what is there, so the block of the case before is removed first and the
    // file starts empty.
    std::filesystem::remove(block);
    append_file(block, c.text);
    std::ostringstream out, err;
    // The faults go to the output stream as findings do, while the reason for stopping goes to the
    // error stream. The status is 2 and not 1, because the league itself was not checked.
    EXPECT_EQ(leaguecheck({lg.dir()}, out, err), 2) << c.what;
    EXPECT_EQ(out.str(), c.out) << c.what;
    EXPECT_NE(err.str().find("cannot read the league"), std::string::npos) << c.what << ": " << err.str();
  }
}

TEST_F(LeagueCheckTest, EmptyJerseysAreNotCompared) {
  // The two records share name, club and an empty jersey and differ in position. Compared like
  // numbers, the empty jerseys would be reported as one jersey of two players.
  lg.add_player({.NAME = "BEARS", .POS = "6ST", .TEAM = "Chicago"});
  lg.add_player({.NAME = "BEARS", .POS = "9DT", .TEAM = "Chicago"});
  EXPECT_EQ(joined(finding_lines(lg.dir())), "(none)\n");
}

TEST_F(LeagueCheckTest, MoreFranDatRecordsThanTheProgramsLoadAreAFinding) {
  std::string more;
  // The fixture's three records count towards the limit, so 797 more make 800. The new ones have
  // status "W", which needs no PLAYER.DAT player, so no other finding comes up.
  for (int i = 1; i <= 800 - 3; ++i) {
    more += LJUST("P" + std::to_string(i), 20) + "1QBW" + LJUST("Chicago", 14) + LJUST("BLUE DEVILS", 20) +
            std::string(20, 'N') + "1   1 ";
    // Fills the record with blanks up to column 254, so that the CR LF lands in columns 255 and
    // 256. What was built before is a multiple of 256, so the remainder is the length of the
    // current record's text: 84 characters give 84 + 170 = 254.
    more.resize(more.size() + 256 - 2 - (more.size() % 256), ' ');
    more += "\r\n";
  }
  append_file(fran(), more);
  EXPECT_EQ(joined(finding_lines(lg.dir())), "(none)\n") << "800 records are loaded";
  // A copy of the first added record becomes number 801. Two waived records of the same name are
  // no finding, so the limit is the only thing reported.
  append_file(fran(), more.substr(0, 256));
  EXPECT_EQ(joined(finding_lines(lg.dir())),
            "FRAN.DAT: 801 drafted player records, the programs hold at most 800: 1 left out of every list\n");
  lg.delete_record(fran::FILENAME, fran::LENGTH, 801);
  EXPECT_EQ(joined(finding_lines(lg.dir())), "(none)\n") << "deleted records are not loaded";
}

TEST_F(LeagueCheckTest, RecordsBehindAnEndMarkAndDeletedRecordsAreNotChecked) {
  // This becomes record 2 of PLAY.1, which the patch below turns into the end mark, and JUNK
  // becomes record 3 behind it. Its play type 99 and position "0" would each be a finding if the
  // check read on.
  lg.add_play(1, {.NAME = "[END]"});
  lg.add_play(1, {.NAME = "JUNK", .POS = "0", .PLAYTYPE = "99"});
  // Record 4 has a bad position, status and franchise, so any check that did not skip deleted
  // records would report it.
  lg.add_fran({.NAME = "GONE", .POS = "0", .STATUS = "Q", .FRANCHISE = "NOBODY"});
  lg.delete_record(fran::FILENAME, fran::LENGTH, 4);
  // [END] is written by the play spec into JERSEY and NAME; put it at column 1.
  patch_file(lg.path("PLAY.1"), play::LENGTH, "[END]");
  EXPECT_EQ(joined(finding_lines(lg.dir())), "(none)\n");
}

TEST_F(LeagueCheckTest, ClubTableLinesThatAreNoClubAreReported) {
  std::ofstream(lg.path(clubs::FILENAME), std::ios::binary) << clubs::file_text(clubs::current());
  EXPECT_EQ(joined(finding_lines(lg.dir())), "(none)\n") << "a league of today's clubs";
  std::ofstream(lg.path(clubs::FILENAME), std::ios::binary | std::ios::app) << "\r\nArizona   Arizona   \r\n";
  EXPECT_EQ(joined(finding_lines(lg.dir())),
            "CLUBS.DAT line 33: no club in columns 1-10\n"
            "CLUBS.DAT line 34: \"Arizona\" is a club of an earlier line\n");
  // With an empty line alone there are two findings, one for the line and one for the file, since
  // no club is left in the table.
  std::ofstream(lg.path(clubs::FILENAME), std::ios::binary | std::ios::trunc) << "\r\n";
  EXPECT_EQ(joined(finding_lines(lg.dir())),
            "CLUBS.DAT line 1: no club in columns 1-10\n"
            "CLUBS.DAT: no club (the programs use the classic table)\n");
}

// After a weekly update the play chain head still lists last week's deleted plays;
// update resets it when it loads the new week's file.
TEST_F(LeagueCheckTest, APlayChainLeftByLastWeeksUpdateIsNoFinding) {
  lg.add_play(1, {.NAME = "DELETED, DAN", .POS = "1QB", .PLAYTYPE = "1"});
  // The deleted record is number 2 of PLAY.1. Moving only the week on leaves the chain head as it
  // was, pointing to a record that week 2's file does not have but that is a deleted one in last
  // week's. That match is what keeps it from being a finding.
  lg.delete_record("PLAY.1", play::LENGTH, 2);
  patch_file(systemp(), systemp::WEEKPOS, "2 ");
  EXPECT_EQ(joined(finding_lines(lg.dir())), "(none)\n");
}

TEST_F(LeagueCheckTest, TheProgramExitsByWhatItFoundAndNeverWrites) {
  // Returns the exit status and replaces both texts on each call, so that no check sees the output
  // of an earlier run.
  const auto run = [&](std::vector<std::string> arguments, std::string& out, std::string& err) {
    std::ostringstream o, e;
    const int status = leaguecheck(arguments, o, e);
    out = o.str();
    err = e.str();
    return status;
  };
  std::string out, err;
  EXPECT_EQ(run({lg.dir()}, out, err), 0) << out << err;
  EXPECT_NE(out.find("no inconsistencies found"), std::string::npos) << out;

  // Record 1 is used here on purpose to get two findings: with an unknown status letter it no
  // longer counts as active or injured, so ADAMS is also missing from the rosters.
  fran_field(fran(), 1, fran::STATUS, "X");
  const auto before = snapshot(lg.dir());
  EXPECT_EQ(run({lg.dir()}, out, err), 1);
  EXPECT_EQ(out,
            "FRAN.DAT record 1 STATUS: unknown status letter \"X\"\n"
            "PLAYER.DAT record 1 STATUS: \"N\" player \"ADAMS, AL\" has no active or injured FRAN.DAT "
            "record (a pick that did not finish; draft night makes him available again)\nleaguecheck: 2 findings\n");
  // The comparison covers the names and bytes of the league's files after a run with findings. The
  // lock file is looked for by name besides, as a run must not leave one behind.
  EXPECT_EQ(snapshot(lg.dir()), before);
  EXPECT_FALSE(std::filesystem::exists(lg.path("LEAGUE.LCK")));

  EXPECT_EQ(run({lg.dir() + "/missing"}, out, err), 2);
  EXPECT_NE(err.find("is not a directory"), std::string::npos) << err;
  std::filesystem::remove(systemp());
  EXPECT_EQ(run({lg.dir()}, out, err), 2);
  EXPECT_NE(err.find("cannot read"), std::string::npos) << err;
  // SYSTEMP.DAT is put back first, so that the next failure comes from FRAN.DAT and not from the
  // file removed before.
  lg.write_systemp();
  std::filesystem::remove(fran());
  std::filesystem::create_directory(fran());  // there, but no file to read
  EXPECT_EQ(run({lg.dir()}, out, err), 2) << out;
  EXPECT_NE(err.find("cannot read"), std::string::npos) << err;
  std::filesystem::remove(fran());
  append_file(lg.path("KICKOFF.BLK"), "this is no line of a hand-over file\n");
  EXPECT_EQ(run({lg.dir()}, out, err), 2) << out;

  // Without the hand-over file the item positions are not known; a FIFO in its
  // place is refused, not waited on.
  std::filesystem::remove(lg.path("KICKOFF.BLK"));
  EXPECT_EQ(run({lg.dir()}, out, err), 2) << out;
  EXPECT_NE(err.find("KICKOFF.BLK is missing"), std::string::npos) << err;
  // Nothing goes to the output stream when the checker cannot start, so an empty output must be
  // read together with the status: 2 here, not 0.
  EXPECT_EQ(out, "");
  ASSERT_EQ(::mkfifo(lg.path("KICKOFF.BLK").c_str(), 0600), 0);
  EXPECT_EQ(run({lg.dir()}, out, err), 2) << out;
  EXPECT_NE(err.find("KICKOFF.BLK is not a regular file"), std::string::npos) << err;
  std::filesystem::remove(lg.path("KICKOFF.BLK"));
  // The hand-over file is written back, since without it the checker would stop before it came to
  // the data files.
  lg.write_kickoff_block();
  std::filesystem::remove(players());
  ASSERT_EQ(::mkfifo(players().c_str(), 0600), 0);
  EXPECT_EQ(run({lg.dir()}, out, err), 2) << out;
  EXPECT_NE(err.find("cannot read"), std::string::npos) << err;

  EXPECT_EQ(run({"--help"}, out, err), 0);
  EXPECT_NE(out.find("usage: leaguecheck [DIR]"), std::string::npos);
  // At most one directory may be given; a second argument is refused with 2, the status for a
  // league that could not be checked.
  EXPECT_EQ(run({"a", "b"}, out, err), 2);
}

}  // namespace
}  // namespace league
