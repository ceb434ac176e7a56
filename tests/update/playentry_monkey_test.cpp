// Seeded random key streams through the play list and the play form. Whatever the
// keys do, the play file stays sound: every live play is in index 1 once under the
// key of its fields, the free chain holds the deleted plays only, each once, the
// end mark stays behind every play with what lies behind it untouched, and the file
// loads again to the same plays.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/update_fixture.h"
#include "toolkit/keys.h"
#include "update/playentry.h"
#include "update/playfile.h"
#include "update/program.h"

namespace league {
namespace {

constexpr int kStreams = 30;
constexpr int kKeysPerStream = 300;

// Keys the list, the form, its lookups and its questions react to. ENTER and the
// digits are weighted up so that fields pass their checks and plays get saved; ESC
// is rare so the streams stay inside the option.
const std::vector<Key> kKeys = {
    keys::kEnter,
    keys::kEnter,
    keys::kEnter,
    keys::kEnter,
    keys::kEsc,
    keys::kIns,
    keys::kIns,
    keys::kDel,
    keys::kEnd,
    keys::kEnd,
    keys::kUp,
    keys::kDown,
    keys::kDown,
    keys::kLeft,
    keys::kRight,
    keys::kPgUp,
    keys::kPgDn,
    keys::kHome,
    keys::kBackspace,
    keys::f(8),
    keys::f(9),
    keys::f(10),
    keys::character('1'),
    keys::character('2'),
    keys::character('3'),
    keys::character('5'),
    keys::character('0'),
    keys::character('-'),
    keys::character('.'),
    keys::character('Y'),
    keys::character('N'),
    keys::character('S'),
    keys::character('K'),
    keys::character('X'),
};

constexpr std::size_t kRecord = static_cast<std::size_t>(play::LENGTH);

void monkey_league(UpdateScenario& s) {
  s.use_test_scoring();
  s.lg.add_player({.NAME = "SMITH, JOHN", .POS = "1QB", .STATUS = "N", .TEAM = "Chicago", .JERSEY = "12"});
  s.lg.add_player({.NAME = "JONES, BOB", .POS = "5K", .TEAM = "Miami", .JERSEY = "3"});
  s.lg.add_player({.NAME = "GONE, LONG", .POS = "3WR", .TEAM = "Denver", .JERSEY = "80"});
  s.lg.add_player({.NAME = "BROWN, AL", .POS = "2RB", .STATUS = "N", .TEAM = "Dallas", .JERSEY = "32"});
  s.lg.delete_record(player::FILENAME, player::LENGTH, 3);
  const std::string week = FixtureLeague::play_file(1);
  s.lg.add_play(1, {.JERSEY = "12",
                    .NAME = "SMITH, JOHN",
                    .POS = "1QB",
                    .TEAM = "Chicago",
                    .PLAYTYPE = "1",
                    .YARDS = "15",
                    .POINTS = "12"});
  s.lg.add_play(1, {.JERSEY = "3",
                    .NAME = "JONES, BOB",
                    .POS = "5K",
                    .TEAM = "Miami",
                    .PLAYTYPE = "5",
                    .YARDS = "30",
                    .POINTS = "3"});
  s.lg.add_play(1, {.NAME = "DOE, JIM", .POS = "7LB", .PLAYTYPE = "15", .YARDS = "5"});
  s.lg.delete_record(week, play::LENGTH, 2);
  s.lg.add_play(1, {.JERSEY = "[END", .NAME = "]"});
  s.lg.add_play(1, {.JERSEY = "32", .NAME = "BEHIND, THE MARK", .POS = "2RB", .PLAYTYPE = "1"});
  s.lg.add_play(1, {.JERSEY = "99", .NAME = "FURTHER, BEHIND", .POS = "2RB", .PLAYTYPE = "2"});
}

std::string describe(const std::vector<Key>& stream) {
  std::string text;
  for (const Key& key : stream) text += keys::name_of(key) + " ";
  return text;
}

void expect_sound(UpdateProgram& program, const char* when) {
  for (const std::string& problem : play_file_problems(program)) ADD_FAILURE() << when << ": " << problem;
}

// The end mark is the first record beginning with "[END]"; every record behind it
// is as it was at that place before the run (the file grows only by the mark).
void expect_end_mark_kept(const std::string& before, const std::string& after) {
  std::size_t end = 0;
  while (end + kRecord <= after.size() && !is_end_record(after.substr(end, kRecord))) end += kRecord;
  ASSERT_LT(end, after.size()) << "the end mark is gone";
  // The mark moves over what lay behind it; the records further on stay as they were.
  const std::size_t behind = end + kRecord;
  const std::string was_behind = behind < before.size() ? before.substr(behind) : std::string();
  EXPECT_EQ(after.substr(behind), was_behind) << "records behind the end mark changed";
}

TEST(PlayEntryMonkeyTest, RandomKeysLeaveASoundPlayFile) {
  for (int seed = 1; seed <= kStreams; ++seed) {
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    std::uniform_int_distribution<std::size_t> pick(0, kKeys.size() - 1);
    std::vector<Key> stream;
    for (int i = 0; i < kKeysPerStream; ++i) stream.push_back(kKeys[pick(random)]);
    const bool drafted_only = seed % 2 == 0;
    SCOPED_TRACE("seed " + std::to_string(seed) + (drafted_only ? " drafted only: " : " all players: ") +
                 describe(stream));

    UpdateScenario s;
    monkey_league(s);
    const std::string before = s.lg.bytes(FixtureLeague::play_file(1));
    s.console.queue_script(drafted_only ? "{DOWN}{ENTER}" : "{ENTER}");
    for (const Key& key : stream) s.console.queue_key(key);
    long plays = 0;
    {
      UpdateContext context(s.console, s.lg.block);
      UpdateProgram& program = context.program;
      start_update(program);
      try {
        for (;;) enter_plays(program);  // ESC leaves the option; it is chosen again
      } catch (const ScriptExhausted&) {
        // the keys ran out somewhere in the list, the form or a question
      }
      expect_sound(program, "after the keys");
      plays = program.count(kPlayIndex);
    }
    expect_end_mark_kept(before, s.lg.bytes(FixtureLeague::play_file(1)));
    UpdateContext reloaded(s.console, s.lg.block);
    start_update(reloaded.program);
    expect_sound(reloaded.program, "loaded again");
    EXPECT_EQ(reloaded.program.count(kPlayIndex), plays);
  }
}

}  // namespace
}  // namespace league
