/*
 * Prepares a fixture league for play-import tests and runs the importer on it in-process. SetUp
 * writes the scoring table into SYSTEMP.DAT, adds the players and writes the hand-over block;
 * import then builds the argument list and captures status and both streams. plays turns a week's
 * play file into short text lines that can be held against kWeekOnePlays.
 */
#include "tests/support/import_league.h"

#include <array>
#include <cstddef>
#include <fstream>
#include <map>
#include <sstream>

#include "data/records.h"
#include "data/scoring.h"
#include "data/text.h"
#include "tools/playimport.h"

namespace league {

// LEAGUE_SOURCE_DIR has to be absolute, since FixtureLeague changes the working directory and a
// relative path would be looked up in the temporary league.
const std::string kPbp = std::string(LEAGUE_SOURCE_DIR) + "/tests/tools/playimport/pbp_2023_small.csv";
const std::string kRoster = std::string(LEAGUE_SOURCE_DIR) + "/tests/tools/playimport/roster_2023_small.csv";

namespace {

std::string cell(int value) {
  return LJUST(std::to_string(value), 3);
}

}  // namespace

// Call this after write_systemp() or set_week(): both write SYSTEMP.DAT afresh from `setup`, which
// would discard the table patched in here.
void use_import_scoring(FixtureLeague& lg) {
  // Group, then line within the group, then lowest yards, highest yards and points. A 45-yard kick
  // misses group 4's 0 to 39 and falls in 40 to 99, hence the 5 points in kWeekOnePlays.
  const std::map<int, std::map<int, std::array<int, 3>>> ranges{
      {1, {{1, {0, 99, 6}}, {7, {0, 99, 4}}}},
      {2, {{1, {0, 99, 6}}}},
      {3, {{13, {0, 99, 7}}}},
      {4, {{1, {0, 39, 3}}, {2, {40, 99, 5}}}},
      {5, {{1, {0, 100, 8}}, {7, {0, 100, 9}}, {13, {0, 100, 10}}, {19, {0, 100, 11}}}},
  };
  const std::map<int, std::vector<int>> singles{{1, {2}}, {2, {3}}, {3, {1}}, {4, {1}}, {5, {4, 2}}};
  std::string item;
  for (int g = 1; g <= 5; ++g) {
    for (int line = 1; line <= kScoreRangeLines[static_cast<std::size_t>(g)]; ++line) {
      const auto group = ranges.find(g);
      if (group != ranges.end() && group->second.count(line)) {
        const std::array<int, 3>& v = group->second.at(line);
        item += cell(v[0]) + cell(v[1]) + cell(v[2]) + "\r\n";
      } else {
        // An unused line is still written, as nine blanks, because values are placed by position:
        // leaving it out would shift each later line and group.
        item += std::string(9, ' ') + "\r\n";
      }
    }
    for (int value : singles.at(g)) item += cell(value);
    item += "\r\n";
  }
  // Opening for both reading and writing keeps the rest of SYSTEMP.DAT; std::ios::out alone would
  // truncate it. The file must already exist, which the fixture's constructor sees to.
  std::fstream file(lg.path("SYSTEMP.DAT"), std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(lg.block.SCOREPOS);
  file.write(item.data(), static_cast<std::streamsize>(item.size()));
}

void add_import_players(FixtureLeague& lg) {
  // The empty third value is STATUS. Two Detroit backs named GIBBS make surname, position and club
  // ambiguous, and RAYMOND has no number; kWeekOnePlays still expects GIBBS, Jahmyr and RAYMOND,
  // Kalif.
  const std::vector<PlayerRecord> players{
      {"MAHOMES, Patrick", "1QB", "", "Kansas Cit", "1215"},
      {"KELCE, Travis", "4TE", "", "Kansas Cit", "1287"},
      {"BUTKER, Harrison", "5K ", "", "Kansas Cit", "1207"},
      {"SNEED, L'Jarius", "8DB", "", "Kansas Cit", "1238"},
      {"CHIEFS", "6ST", "", "Kansas Cit", ""},
      {"CHIEFS", "9DT", "", "Kansas Cit", ""},
      {"GIBBS, Jahmyr", "2RB", "", "Detroit", "826"},
      {"GIBBS, John", "2RB", "", "Detroit", "840"},
      {"GOFF, Jared", "1QB", "", "Detroit", "816"},
      {"ST. BROWN, Amon-Ra", "3WR", "", "Detroit", "814"},
      {"RAYMOND, Kalif", "3WR", "", "Detroit", ""},
      {"BRANCH, Brian", "8DB", "", "Detroit", "832"},
      {"HUTCHINSON, Aidan", "7LB", "", "Detroit", "897"},
      {"LIONS", "6ST", "", "Detroit", ""},
      {"LIONS", "9DT", "", "Detroit", ""},
  };
  for (const PlayerRecord& player : players) lg.add_player(player);
}

ImportRun run_playimport(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = playimport(arguments, out, err, false);
  return {status, out.str(), err.str()};
}

void PlayImportLeagueTest::SetUp() {
  use_import_scoring(lg);
  add_import_players(lg);
  lg.write_kickoff_block();
}

ImportRun PlayImportLeagueTest::import(std::vector<std::string> extra) {
  std::vector<std::string> arguments{"--season", "2023", "--roster", kRoster};
  // Options from `extra` must come before the two positional arguments, the play-by-play file and
  // then the league directory.
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  arguments.push_back(kPbp);
  arguments.push_back(lg.dir());
  return run_playimport(arguments);
}

std::vector<std::string> PlayImportLeagueTest::plays(int week) const {
  std::vector<std::string> lines;
  for (const auto& p : lg.records(FixtureLeague::play_file(week), play::SPEC, play::LENGTH)) {
    // Element 0 is the raw record, so this drops records whose first byte is '*' before their
    // fields are read.
    if (!p[0].empty() && p[0][0] == '*') continue;
    lines.push_back(p[2] + " " + p[3] + " " + p[6] + " " + p[7] + " " + p[9]);
  }
  return lines;
}

// Name, position, play type, yards and points, in file order. One play can give several records:
// the 12-yard pass stands once for MAHOMES with 4 points and once for KELCE with 7.
const std::vector<std::string> kWeekOnePlays{
    "MAHOMES, Patrick 1QB 2 12 4", "KELCE, Travis 4TE 3 12 7",   "BUTKER, Harrison 5K 4 0 1",
    "GIBBS, Jahmyr 2RB 1 3 6",     "GOFF, Jared 1QB 14 0 2",     "ST. BROWN, Amon-Ra 3WR 14 0 2",
    "BUTKER, Harrison 5K 5 45 5",  "RAYMOND, Kalif 3WR 6 98 1",  "LIONS 6ST 6 98 8",
    "BRANCH, Brian 8DB 7 40 9",    "LIONS 9DT 7 40 9",           "CHIEFS 9DT 10 0 2",
    "CHIEFS 6ST 9 5 11",           "SNEED, L'Jarius 8DB 9 5 11", "HUTCHINSON, Aidan 7LB 8 25 10",
    "LIONS 9DT 8 25 10",
};

}  // namespace league
