// Seeded random key streams through the option menu and its options. Whatever the
// keys do, the play file stays sound: in the program as the keys leave it, and
// when it is loaded again.
#include <gtest/gtest.h>

#include <random>

#include "tests/support/update_fixture.h"
#include "toolkit/keys.h"
#include "update/playfile.h"
#include "update/program.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"  // designated initializers name only what matters

namespace league {
namespace {

constexpr int kStreams = 40;
constexpr int kKeysPerStream = 80;

// Keys that the option menu and its dialogues react to, with hot keys and digits
// weighted up so the streams reach deep into the options.
const std::vector<Key> kKeys = {
    keys::kEnter,         keys::kEnter,         keys::kEsc,
    keys::kDown,          keys::kDown,          keys::kUp,
    keys::kDel,           keys::kLeft,          keys::kRight,
    keys::f(10),          keys::f(10),          keys::f(8),
    keys::kIns,           keys::kEnd,           keys::kPgDn,
    keys::character('U'), keys::character('A'), keys::character('F'),
    keys::character('C'), keys::character('1'), keys::character('4'),
    keys::character('0'), keys::character('X'), keys::character('-'),
};

void monkey_league(UpdateScenario& s) {
  s.use_test_scoring();
  s.set_week(3);
  s.lg.add_fran({.NAME = "STARR, BART", .POS = "1QB", .JERSEY = "15", .FRANCHISE = "BLUE DEVILS"});
  s.lg.add_fran({.NAME = "BENCH, BOB", .POS = "2RB", .JERSEY = "22", .FRANCHISE = "GRIDIRON GANG"});
  for (int week : {3, 4}) {
    s.lg.add_play(week, {.JERSEY = "15", .NAME = "STARR, BART", .POS = "1QB", .PLAYTYPE = "1", .YARDS = "15"});
    s.lg.add_play(week, {.JERSEY = "22", .NAME = "BENCH, BOB", .POS = "2RB", .PLAYTYPE = "2", .YARDS = "5"});
    s.lg.add_play(week, {.JERSEY = "15", .NAME = "STAR, BART", .POS = "1QB", .PLAYTYPE = "3", .YARDS = "9"});
    s.lg.add_play(week, {.JERSEY = "9", .NAME = "NOBODY, NOT", .POS = "7LB", .PLAYTYPE = "13", .POINTS = "2"});
    s.lg.delete_record(FixtureLeague::play_file(week), play::LENGTH, 2);
  }
  // The update disk holds week 3's file too.
  const std::string disk = s.lg.path("drive-a");
  std::filesystem::create_directory(disk);
  std::filesystem::copy_file(s.lg.path("PLAY.3"), disk + "/PLAY.3");
  s.lg.block.set_extra("DRIVEA", disk);
}

std::string describe(const std::vector<Key>& stream) {
  std::string text;
  for (const Key& key : stream) text += keys::name_of(key) + " ";
  return text;
}

TEST(OptionMonkeyTest, RandomKeysLeaveASoundPlayFile) {
  for (int seed = 1; seed <= kStreams; ++seed) {
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    std::uniform_int_distribution<std::size_t> pick(0, kKeys.size() - 1);
    std::vector<Key> stream;
    for (int i = 0; i < kKeysPerStream; ++i) stream.push_back(kKeys[pick(random)]);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + describe(stream));

    UpdateScenario s;
    monkey_league(s);
    for (const Key& key : stream) s.console.queue_key(key);
    {
      UpdateContext context(s.console, s.lg.block);
      UpdateProgram& program = context.program;
      try {
        start_update(program);
        option_menu(program);
      } catch (const ScriptExhausted&) {
        // the keys ran out somewhere in a dialogue: the files must be sound anyway
      }
      if (program.PLAYSLOADED) {
        for (const std::string& problem : play_file_problems(program)) ADD_FAILURE() << problem;
      }
      try {
        leave_update(program);
      } catch (const ScriptExhausted&) {
      }
    }
    // Loaded again, in whatever week the keys left.
    UpdateContext again(s.console, s.lg.block);
    start_update(again.program);
    for (const std::string& problem : play_file_problems(again.program)) ADD_FAILURE() << "reloaded: " << problem;
  }
}

}  // namespace
}  // namespace league
