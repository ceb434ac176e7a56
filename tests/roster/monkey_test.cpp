// Long seeded random key streams through draft night: nothing may crash, and after
// every stream the league's files must be consistent.
#include <gtest/gtest.h>

#include <random>

#include "data/fatal.h"
#include "data/league.h"
#include "roster/program.h"
#include "tests/support/fixture_league.h"
#include "tests/support/roster_consistency.h"
#include "toolkit/virtual_console.h"

namespace league {
namespace {

constexpr int kStreams = 6;
constexpr int kKeysPerStream = 20000;

// A league in week 3 with drafted, waived and scoring players, and free players of
// every position.
void build_league(FixtureLeague& lg) {
  lg.setup.week = 3;
  lg.write_systemp();
  lg.block.WEEK = "3 ";
  const std::vector<std::string> clubs = {"Atlanta", "Chicago", "Dallas", "Miami", "Seattle"};
  const std::vector<std::string> franchises = {"BLUE DEVILS", "GRIDIRON GANG", "MUDDY BOOTS", "LATE HITTERS"};
  for (int i = 0; i < 36; ++i) {
    const std::string pos = std::string(1, static_cast<char>('1' + i % 9)) + League().POSABBR[1 + i % 9];
    const std::string name = "PLAYER" + std::to_string(i) + ", N" + std::to_string(i);
    const std::string club = clubs[static_cast<std::size_t>(i) % clubs.size()];
    const std::string jersey = std::to_string(i + 1);
    const bool drafted = i % 3 == 0;
    lg.add_player({.NAME = name, .POS = pos, .STATUS = drafted ? "N" : "", .TEAM = club, .JERSEY = jersey});
    const std::string franchise = franchises[static_cast<std::size_t>(i) % franchises.size()];
    if (drafted) {
      FranRecord record{.NAME = name, .POS = pos, .TEAM = club, .JERSEY = jersey, .FRANCHISE = franchise};
      if (i % 2 == 0) record.STARTPTS[1] = "6";
      lg.add_fran(record);
    } else if (i % 4 == 1) {
      lg.add_fran({.NAME = name,
                   .POS = pos,
                   .STATUS = "W",
                   .TEAM = club,
                   .JERSEY = jersey,
                   .FRANCHISE = franchise,
                   .WEEKIDLE = "2"});
    }
  }
}

// Keys weighted toward real use: moving and picking most, leaving least.
Key random_key(std::mt19937& random) {
  struct Weighted {
    int weight;
    bool extended;
    std::uint8_t code;
  };
  static const std::vector<Weighted> keys = {
      {18, false, 13},  // ENTER
      {5, false, 27},   // ESC
      {14, true, 80},   // Down
      {6, true, 72},    // Up
      {2, true, 81},    // PgDn
      {2, true, 73},    // PgUp
      {4, true, 77},    // Right
      {4, true, 75},    // Left
      {6, true, 59},    // F1
      {5, true, 60},    // F2
      {2, true, 62},    // F4
      {3, true, 63},    // F5
      {2, true, 66},    // F8
      {2, true, 67},    // F9
      {3, true, 68},    // F10
      {3, true, 82},    // Ins
      {3, true, 83},    // Del
      {3, true, 79},    // End
      {1, true, 71},    // Home
      {10, false, 0},   // a letter or digit (code chosen below)
  };
  static const int total = [] {
    int sum = 0;
    for (const Weighted& k : keys) sum += k.weight;
    return sum;
  }();
  int pick = std::uniform_int_distribution<int>(0, total - 1)(random);
  for (const Weighted& k : keys) {
    if (pick < k.weight) {
      if (k.code != 0 || k.extended) return Key{k.extended, k.code};
      static const std::string typed = "abcdefghijklmnoprstuvwxyz0123456789 ";
      return Key{false, static_cast<std::uint8_t>(
                            typed[std::uniform_int_distribution<std::size_t>(0, typed.size() - 1)(random)])};
    }
    pick -= k.weight;
  }
  return Key{false, 13};
}

// A console that notices an index error line ("ECODE ...") on any screen shown:
// with a league far below the index capacities, one means that an index and the
// files it mirrors no longer agree.
class EcodeWatchingConsole : public VirtualConsole {
 public:
  void present(const VideoBuffer& screen) override {
    VirtualConsole::present(screen);
    if (!ecode_screen.empty()) return;
    std::string text(screen.cells.size(), ' ');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(screen.cells[i].ch);
    if (text.find("ECODE") != std::string::npos) ecode_screen = screen_text();
  }
  std::string ecode_screen;  // the first screen that showed one
};

TEST(RosterMonkeyTest, RandomKeyStreamsThroughDraftNightKeepTheFilesConsistent) {
  for (int stream = 1; stream <= kStreams; ++stream) {
    SCOPED_TRACE("stream " + std::to_string(stream));
    FixtureLeague lg;
    build_league(lg);
    std::mt19937 random(static_cast<std::mt19937::result_type>(stream * 7919));
    EcodeWatchingConsole console;
    for (int i = 0; i < kKeysPerStream; ++i) console.queue_key(random_key(random));
    int runs = 0;
    while (console.keys_left() > 0) {
      HandOver block = lg.block;
      block.OPTION = "1";
      ++runs;
      try {
        run_roster(console, block);
      } catch (const ScriptExhausted&) {
        // the stream ended in the middle of a run
      } catch (const FatalError& error) {
        FAIL() << "fatal error in run " << runs << ": " << error.what() << "\n" << console.screen_text();
      }
      const RosterConsistency report = check_roster_files(lg);
      ASSERT_TRUE(report.ok()) << "after run " << runs << " with " << console.keys_left() << " keys left:\n"
                               << report.text() << console.screen_text();
      ASSERT_EQ(console.ecode_screen, "") << "in run " << runs;
    }
  }
}

}  // namespace
}  // namespace league
