// The league checker on a small consistent league and on one corruption at a time.
#include "suite/leaguecheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "data/league.h"
#include "data/leaguelog.h"
#include "tests/reliability/league_files.h"
#include "tests/support/fixture_league.h"

namespace league {
namespace {

// Two drafted players and one available one, a waived record, one play in week 1.
class LeagueCheckTest : public ::testing::Test {
 protected:
  // The record numbers here are what the corruption cases count on: FRAN.DAT holds Adams as 1,
  // Carter as 2 and the waived Baker as 3, while PLAYER.DAT holds Adams as 1, Baker as 2 and
  // Carter as 3. Adams and Carter have status "N" and one roster record each; a change that breaks
  // such a pair brings a finding of its own. A new record must go behind these, or the expected
  // lines no longer fit.
  LeagueCheckTest() {
    lg.add_player({.NAME = "ADAMS, AL", .POS = "1QB", .STATUS = "N", .TEAM = "Chicago", .JERSEY = "12"});
    lg.add_player({.NAME = "BAKER, BO", .POS = "5K ", .TEAM = "Dallas", .JERSEY = "3"});
    lg.add_player({.NAME = "CARTER, CY", .POS = "2RB", .STATUS = "N", .TEAM = "Denver", .JERSEY = "22"});
    lg.add_fran({.NAME = "ADAMS, AL", .POS = "1QB", .TEAM = "Chicago", .JERSEY = "12", .FRANCHISE = "BLUE DEVILS"});
    lg.add_fran({.NAME = "CARTER, CY",
                 .POS = "2RB",
                 .STATUS = "I",
                 .TEAM = "Denver",
                 .JERSEY = "22",
                 .FRANCHISE = "GRIDIRON GANG",
                 .WEEKIDLE = "1"});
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

  std::string fran() const { return lg.path(fran::FILENAME); }
  std::string players() const { return lg.path(player::FILENAME); }
  std::string systemp() const { return lg.path(systemp::FILENAME); }

  // GoogleTest builds a new fixture object for each test, so damage done in one test does not
  // reach the next.
  FixtureLeague lg;
};

// The baseline for the corruption cases: a stray finding here would turn up in their counts as
// well.
TEST_F(LeagueCheckTest, AConsistentLeagueHasNoFindings) {
  EXPECT_EQ(joined(finding_lines(lg.dir())), "(none)\n");
}

using Patch = std::function<void(const std::string& fran, const std::string& players, const std::string& systemp,
                                 const std::string& plays)>;
// The finding is the complete expected line, compared character by character; what only labels a
// failure.
struct Case {
  const char* what;
  Patch patch;
  const char* finding;
};

const std::string kFranSpec = fran::SPEC;
constexpr long kFranL = fran::LENGTH;

void fran_field(const std::string& file, long n, int k, const std::string& value) {
  patch_field(file, kFranL, kFranSpec, n, k, value);
}
void player_field(const std::string& file, long n, int k, const std::string& value) {
  patch_field(file, player::LENGTH, player::SPEC, n, k, value);
}
// The cases give play fields as bare numbers, counted from 1: 5, 6 and 7 appear in the findings as
// FRANCHISE, PLAYTYPE and YARDS.
void play_field(const std::string& file, long n, int k, const std::string& value) {
  patch_field(file, play::LENGTH, play::SPEC, n, k, value);
}
// A record put on the chain by hand: DELMARK and the next link over columns 1 to 5.
void mark_deleted(const std::string& file, long L, long n, const std::string& next) {
  // The next link must be four characters long, padded with blanks, to fill columns 2 to 5. The
  // chain head in SYSTEMP.DAT is not touched, so a case that wants the record reached from there
  // has to patch the head too.
  patch_file(file, (n - 1) * L, "*" + next);
}

// Each patch is chosen to cause one finding and no second one. Many therefore use FRAN.DAT record
// 3: it is waived and its player is not "N", so a changed status there upsets no roster pair.
// Positions count from 0 and columns from 1: three records of 256 bytes and "ZZ" make 770, byte 40
// + 9 of PLAYER.DAT is column 10 of record 2, and LIMITPOS + 4 is the third draft limit of two
// characters each.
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
       // Both weeks lie within 1 to 21, so the range check stays quiet and only their order is
       // reported.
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
     "PLAYER.DAT record 1 STATUS: \"N\" player \"ADAMS, AL\" has 0 active or injured FRAN.DAT records, not one"},
    {"a roster record of an available player",
     [](auto&, auto& p, auto&, auto&) { player_field(p, 3, player::STATUS, ""); },
     "FRAN.DAT record 2 STATUS: player \"CARTER, CY\" has 0 PLAYER.DAT players with status \"N\", not one"},
    {"a free-chain loop",
     [](auto& f, auto&, auto& s, auto&) {
       // Record 3 links to itself, the shortest loop there is. As the waived record it can be
       // marked deleted without leaving an "N" player short of a roster record.
       mark_deleted(f, kFranL, 3, "3   ");
       // Without this head the walk along the chain would not start at record 3.
       patch_file(s, systemp::FRANFREEPOS, "3   ");
     },
     "FRAN.DAT record 3 chain link: the chain loops back to record 3"},
    {"a live record on the chain", [](auto&, auto&, auto& s, auto&) { patch_file(s, systemp::PLAYERFREEPOS, "2   "); },
     "PLAYER.DAT record 2: a live record is on the free-record chain"},
    {"a chain head behind the end", [](auto&, auto&, auto& s, auto&) { patch_file(s, systemp::FRANFREEPOS, "9   "); },
     "SYSTEMP.DAT chain head of FRAN.DAT: points to record 9 behind the end of FRAN.DAT"},
    {"a chain link that is no number",
     [](auto& f, auto&, auto& s, auto&) {
       // The head set below is a good number, so the walk reaches record 3 and fails on its link.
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
    {"a play chain head that fits neither this week's nor last week's play file",
     [](auto&, auto&, auto& s, auto&) {
       // Moving to week 2 makes PLAY.2 the current play file, which has no record 1. Record 1 of
       // PLAY.1 is a live play, so the head cannot be taken for a chain left over from last week
       // either.
       patch_file(s, systemp::WEEKPOS, "2 ");
       patch_file(s, systemp::PLAYFREEPOS, "1   ");
     },
     "SYSTEMP.DAT chain head of PLAY.2: points to record 1 behind the end of PLAY.2"},
};

TEST_F(LeagueCheckTest, EachCorruptionIsReportedByItsOwnLine) {
  const auto before = snapshot(lg.dir());
  for (const Case& c : kCases) {
    // Writing the old bytes back is enough because the patches change only files that exist
    // already. A case that created a file would leave it to the cases after it, since nothing is
    // removed here.
    for (const auto& [name, bytes] : before) {
      std::ofstream out(lg.path(name), std::ios::binary | std::ios::trunc);
      out << bytes;
    }
    c.patch(fran(), players(), systemp(), lg.path("PLAY.1"));
    const std::vector<std::string> lines = finding_lines(lg.dir());
    // The expected line must come exactly once; together with the size check below, this also
    // catches a corruption that sets off further findings. Both are EXPECTs, so one failing case
    // does not stop the rest.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), c.finding), 1)
        << "corruption: " << c.what << "\nexpected: " << c.finding << "\nfound:\n"
        << joined(lines);
    EXPECT_EQ(lines.size(), 1u) << "corruption: " << c.what << "\nfound:\n" << joined(lines);
  }
}

TEST_F(LeagueCheckTest, MalformedLinesOfTheLeagueLogAreReportedByNumber) {
  // The formatted line comes without a line end, so CR LF is added here. The last field, line, is
  // the number a reader gives to an entry.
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
  // The unnamed stream is closed at the end of the statement, so the bytes are in the file before
  // the check reads it.
  std::ofstream(lg.path(leaguelog::FILENAME), std::ios::binary) << good;
  EXPECT_EQ(joined(finding_lines(lg.dir())), "(none)\n");
  // Opening without append replaces the earlier log. The four lines are a good one, one of 19
  // characters, another good one and the first 30 characters of a good one without a line end.
  std::ofstream(lg.path(leaguelog::FILENAME), std::ios::binary) << good << "a line of no layout\r\n"
                                                                << good << good.substr(0, 30);
  EXPECT_EQ(joined(finding_lines(lg.dir())),
            "LEAGUE.LOG line 2: the line has 19 characters, fewer than the 120 of its columns\n"
            "LEAGUE.LOG line 4: the last line has no line end (it was cut short)\n");
}

TEST_F(LeagueCheckTest, RecordsBehindAnEndMarkAndDeletedRecordsAreNotChecked) {
  // This becomes record 2 of PLAY.1, behind the fixture's one play, and the junk added next
  // becomes record 3.
  lg.add_play(1, {.NAME = "[END]"});
  lg.add_play(1, {.NAME = "JUNK", .POS = "0", .PLAYTYPE = "99"});
  // As a live record this would be reported for its position, its status and its franchise, so
  // silence shows that the deletion mark is looked at first.
  lg.add_fran({.NAME = "GONE", .POS = "0", .STATUS = "Q", .FRANCHISE = "NOBODY"});
  lg.delete_record(fran::FILENAME, fran::LENGTH, 4);
  // [END] is written by the play spec into JERSEY and NAME; put it at column 1.
  patch_file(lg.path("PLAY.1"), play::LENGTH, "[END]");
  EXPECT_EQ(joined(finding_lines(lg.dir())), "(none)\n");
}

// After a weekly update the play chain head still lists last week's deleted plays;
// update resets it when it loads the new week's file.
TEST_F(LeagueCheckTest, APlayChainLeftByLastWeeksUpdateIsNoFinding) {
  // The deleted play is record 2 of PLAY.1, behind the fixture's live play.
  lg.add_play(1, {.NAME = "DELETED, DAN", .POS = "1QB", .PLAYTYPE = "1"});
  lg.delete_record("PLAY.1", play::LENGTH, 2);
  // With week 2 current, the head points behind the end of PLAY.2 but fits a deleted record in
  // last week's file. The corruption case with a head at a live play of PLAY.1 is the counterpart
  // that must be reported.
  patch_file(systemp(), systemp::WEEKPOS, "2 ");
  EXPECT_EQ(joined(finding_lines(lg.dir())), "(none)\n");
}

// The status is 0 when nothing was found, 1 when there are findings, and 2 when the league could
// not be checked or the arguments are wrong.
TEST_F(LeagueCheckTest, TheProgramExitsByWhatItFoundAndNeverWrites) {
  // Fresh streams for every call keep the output of an earlier run out of the later expectations.
  // The arguments do not include the program's name.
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

  // One changed letter gives two findings here: the unknown status itself, and the "N" player
  // Adams, whose record no longer counts as active or injured.
  fran_field(fran(), 1, fran::STATUS, "X");
  // Taken after the damage and before the run, so the comparison below sees only what the checker
  // itself might write.
  const auto before = snapshot(lg.dir());
  EXPECT_EQ(run({lg.dir()}, out, err), 1);
  EXPECT_EQ(out,
            "FRAN.DAT record 1 STATUS: unknown status letter \"X\"\n"
            "PLAYER.DAT record 1 STATUS: \"N\" player \"ADAMS, AL\" has 0 active or injured FRAN.DAT "
            "records, not one\nleaguecheck: 2 findings\n");
  EXPECT_EQ(snapshot(lg.dir()), before);
  // A snapshot leaves the lock file out, so its absence needs a check of its own.
  EXPECT_FALSE(std::filesystem::exists(lg.path("LEAGUE.LCK")));

  EXPECT_EQ(run({lg.dir() + "/missing"}, out, err), 2);
  EXPECT_NE(err.find("is not a directory"), std::string::npos) << err;
  std::filesystem::remove(systemp());
  EXPECT_EQ(run({lg.dir()}, out, err), 2);
  EXPECT_NE(err.find("cannot read"), std::string::npos) << err;
  // SYSTEMP.DAT must be back before the next step, or its absence would explain the status 2
  // expected for FRAN.DAT.
  lg.write_systemp();
  std::filesystem::remove(fran());
  std::filesystem::create_directory(fran());  // there, but no file to read
  EXPECT_EQ(run({lg.dir()}, out, err), 2) << out;
  EXPECT_NE(err.find("cannot read"), std::string::npos) << err;
  std::filesystem::remove(fran());
  append_file(lg.path("KICKOFF.BLK"), "this is no line of a hand-over file\n");
  EXPECT_EQ(run({lg.dir()}, out, err), 2) << out;

  EXPECT_EQ(run({"--help"}, out, err), 0);
  EXPECT_NE(out.find("usage: leaguecheck [DIR]"), std::string::npos);
  // More than one directory is a usage error and shares status 2 with a league that cannot be
  // read.
  EXPECT_EQ(run({"a", "b"}, out, err), 2);
}

}  // namespace
}  // namespace league
