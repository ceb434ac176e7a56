// Seeded random key streams through SELECT STARTING PLAYERS, TRADE PLAYERS and the
// waiver and injured-reserve functions. Whatever the keys do, after every run (a run
// ends at the franchise menu's ESC, or where the stream runs out) the league's files
// are consistent, every STARTS character is "S" or "N", every live record belongs to
// a franchise of the league, no player has two active records, and the files a
// function does not change are as they were.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <tuple>

#include "data/fatal.h"
#include "data/league.h"
#include "data/text.h"
#include "roster/program.h"
#include "tests/support/fixture_league.h"
#include "tests/support/roster_consistency.h"
#include "toolkit/virtual_console.h"

namespace league {
namespace {

constexpr int kStreams = 6;
constexpr int kKeysPerStream = 2500;

const std::vector<std::string> kFranchises = {"BLUE DEVILS", "GRIDIRON GANG", "MUDDY BOOTS", "LATE HITTERS"};

using Fields = std::vector<std::string>;

// A league in week `week` whose franchises hold active players with random start
// marks, scorers and non-scorers, players on injured reserve, waived and traded-away
// records of the past, and a deleted record on the free chain.
void build_league(FixtureLeague& lg, int week, std::mt19937& random) {
  lg.setup.week = week;
  lg.write_systemp();
  lg.block.WEEK = LJUST(std::to_string(week), 2);
  const League tables;
  const std::vector<std::string> clubs = {"Atlanta", "Chicago", "Dallas", "Miami"};
  for (int i = 0; i < 28; ++i) {
    const int code = 1 + i % 9;
    FranRecord r;
    r.NAME = "PLAYER" + std::to_string(i) + ", P";
    r.POS = tables.pos_field(code);
    r.TEAM = clubs[static_cast<std::size_t>(i) % clubs.size()];
    r.JERSEY = std::to_string(i + 1);
    r.FRANCHISE = kFranchises[static_cast<std::size_t>(i) % kFranchises.size()];
    for (char& mark : r.STARTS) mark = random() % 3 == 0 ? 'S' : 'N';
    r.WEEKIN = std::to_string(1 + i % 4);
    if (i % 3 == 0) r.STARTPTS[1] = "6";
    if (i % 7 == 5) r.BENCHPTS[2] = "-1";
    std::string player_status = "N";
    if (i % 6 == 4) {
      r.STATUS = "I";
      r.WEEKIDLE = "2";
    } else if (i % 9 == 7) {
      r.STATUS = "W";
      r.WEEKIDLE = "2";
      player_status = "";
    } else if (i % 11 == 10) {
      r.STATUS = "T";
      r.WEEKOUT = "2";
      player_status = "";
    }
    lg.add_fran(r);
    lg.add_player({.NAME = r.NAME, .POS = r.POS, .STATUS = player_status, .TEAM = r.TEAM, .JERSEY = r.JERSEY});
  }
  lg.add_player({.NAME = "FREE, FRED", .POS = "2RB", .TEAM = "Miami", .JERSEY = "99"});
  const long gone = lg.add_fran({.NAME = "GONE, GUS", .POS = "1QB", .TEAM = "Dallas", .FRANCHISE = "BLUE DEVILS"});
  lg.delete_record(fran::FILENAME, fran::LENGTH, gone);
}

// Keys weighted toward real use: moving and moving players most, leaving least.
Key random_key(std::mt19937& random) {
  struct Weighted {
    int weight;
    Key key;
  };
  static const std::vector<Weighted> keys = {
      {20, Key{false, 13}},  // ENTER
      {3, Key{false, 27}},   // ESC
      {12, Key{true, 80}},   // Down
      {5, Key{true, 72}},    // Up
      {2, Key{true, 81}},    // PgDn
      {2, Key{true, 73}},    // PgUp
      {7, Key{true, 77}},    // Right
      {7, Key{true, 75}},    // Left
      {4, Key{true, 60}},    // F2
      {2, Key{true, 67}},    // F9
      {5, Key{true, 68}},    // F10
      {1, Key{true, 71}},    // Home
      {1, Key{true, 79}},    // End
      {2, Key{false, 'G'}},  // menu hot keys
      {2, Key{false, 'L'}}, {1, Key{false, 'P'}}, {1, Key{false, 'x'}},
  };
  static const int total = [] {
    int sum = 0;
    for (const Weighted& k : keys) sum += k.weight;
    return sum;
  }();
  int pick = std::uniform_int_distribution<int>(0, total - 1)(random);
  for (const Weighted& k : keys) {
    if (pick < k.weight) return k.key;
    pick -= k.weight;
  }
  return Key{false, 13};
}

bool deleted(const Fields& record) {
  return !record[0].empty() && record[0][0] == '*';
}

const std::string& field(const Fields& record, int k) {
  return record.at(static_cast<std::size_t>(k));
}

// The invariants of FRAN.DAT beyond the consistency of the roster files.
std::vector<std::string> fran_problems(const FixtureLeague& lg) {
  std::vector<std::string> problems;
  const std::set<std::string> franchises(kFranchises.begin(), kFranchises.end());
  std::map<std::tuple<std::string, std::string, std::string>, int> active;
  const auto records = lg.records(fran::FILENAME, fran::SPEC, fran::LENGTH);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Fields& r = records[i];
    if (deleted(r)) continue;
    const std::string where = "record " + std::to_string(i + 1) + " (" + field(r, fran::NAME) + "): ";
    const std::string& starts = field(r, fran::STARTS);
    if (starts.size() != kWeeks || starts.find_first_not_of("SN") != std::string::npos) {
      problems.push_back(where + "STARTS '" + starts + "'");
    }
    if (franchises.count(field(r, fran::FRANCHISE)) == 0) {
      problems.push_back(where + "franchise '" + field(r, fran::FRANCHISE) + "'");
    }
    const std::string& status = field(r, fran::STATUS);
    if (status.empty() || status == "I") {
      if (++active[{field(r, fran::NAME), field(r, fran::POS), field(r, fran::TEAM)}] == 2) {
        problems.push_back(where + "a second active record of the player");
      }
    }
  }
  return problems;
}

// FRAN.DAT with the STARTS columns (59 to 78 of every record) blanked out.
std::string without_starts(std::string bytes) {
  for (std::size_t at = 0; at + fran::LENGTH <= bytes.size(); at += fran::LENGTH) {
    bytes.replace(at + 58, kWeeks, kWeeks, ' ');
  }
  return bytes;
}

class FunctionMonkeyTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FunctionMonkeyTest, RandomKeyStreamsKeepTheFilesSound) {
  const std::string option = GetParam();
  int streams_that_moved_players = 0;  // the keys must reach the moves, or the test proves nothing
  for (int stream = 1; stream <= kStreams; ++stream) {
    SCOPED_TRACE("OPTION " + option + ", stream " + std::to_string(stream));
    std::mt19937 random(static_cast<std::mt19937::result_type>(stream * 104729 + option[0]));
    FixtureLeague lg;
    build_league(lg, 1 + (stream * 5) % 14, random);
    const std::string fran_before = lg.bytes(fran::FILENAME);
    const std::string players_before = lg.bytes(player::FILENAME);
    ASSERT_TRUE(check_roster_files(lg).ok()) << check_roster_files(lg).text();

    VirtualConsole console;
    for (int i = 0; i < kKeysPerStream; ++i) console.queue_key(random_key(random));
    for (int runs = 1; console.keys_left() > 0; ++runs) {
      HandOver block = lg.block;
      block.OPTION = option;
      try {
        run_roster(console, block);
      } catch (const ScriptExhausted&) {
        // the stream ended in the middle of a run: every change is on disk already
      } catch (const FatalError& error) {
        FAIL() << "fatal error in run " << runs << ": " << error.what() << "\n" << console.screen_text();
      }
      const RosterConsistency report = check_roster_files(lg);
      ASSERT_TRUE(report.ok()) << "after run " << runs << ":\n" << report.text() << console.screen_text();
      const std::vector<std::string> problems = fran_problems(lg);
      ASSERT_TRUE(problems.empty()) << "after run " << runs << ": " << problems.front();
      if (option != "4") {
        ASSERT_EQ(lg.bytes(player::FILENAME), players_before) << "after run " << runs;
      }
      if (option == "2") {
        ASSERT_EQ(without_starts(lg.bytes(fran::FILENAME)), without_starts(fran_before)) << "after run " << runs;
      }
    }
    if (lg.bytes(fran::FILENAME) != fran_before) ++streams_that_moved_players;
  }
  EXPECT_GT(streams_that_moved_players, kStreams / 2);
}

INSTANTIATE_TEST_SUITE_P(Functions, FunctionMonkeyTest, ::testing::Values("2", "3", "4", "5"),
                         [](const ::testing::TestParamInfo<const char*>& param_info) {
                           return std::string("Option") + param_info.param;
                         });

}  // namespace
}  // namespace league
