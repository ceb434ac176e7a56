/*
 * Checks a console that runs on queued keys and its own clock, and the text dumps made from a
 * screen buffer. Queued keys feed polls, waits and pauses, and the clock moves on to a pause's end
 * or to a key's arrival. The screen cases share one small sample buffer, which is either presented
 * to the console or turned into a dump that is compared with expected text or a golden file.
 */
#include "toolkit/virtual_console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/golden_file.h"
#include "toolkit/keys.h"

namespace league {
namespace {

TEST(VirtualConsole, PauseAdvancesTheClockWhenNoKeyWaits) {
  VirtualConsole console;
  console.pause_ms(2000);
  console.pause_ms(500);
  EXPECT_EQ(console.clock_ms(), 2500);
}

TEST(VirtualConsole, PauseEndsAtOnceOnAWaitingKeyAndLeavesIt) {
  VirtualConsole console;
  // The key is there before the pause starts, so no time passes. The pause does not consume it:
  // the first poll gets X, the second finds nothing.
  console.queue_char('X');
  console.pause_ms(2000);
  EXPECT_EQ(console.clock_ms(), 0);
  EXPECT_EQ(console.poll_key(), keys::character('X'));
  EXPECT_EQ(console.poll_key(), std::nullopt);
}

TEST(VirtualConsole, TimedKeyEndsThePauseWhenItArrives) {
  VirtualConsole console;
  console.queue_key_at(700, keys::f(10));
  EXPECT_EQ(console.poll_key(), std::nullopt) << "key seen before its arrival";
  // The pause stops at 700, when the key arrives, and not at 2000.
  console.pause_ms(2000);
  EXPECT_EQ(console.clock_ms(), 700);
  EXPECT_EQ(console.poll_key(), keys::f(10));
}

TEST(VirtualConsole, WaitKeyMovesTheClockToTheArrival) {
  VirtualConsole console;
  console.queue_key_at(5000, keys::kEnter);
  EXPECT_EQ(console.wait_key(), keys::kEnter);
  EXPECT_EQ(console.clock_ms(), 5000);
}

TEST(VirtualConsole, WaitKeyThrowsWhenTheScriptRunsOut) {
  VirtualConsole console;
  console.queue_named("esc");
  EXPECT_EQ(console.wait_key(), keys::kEsc);
  // Waiting on an empty queue throws, so a script that is too short fails its test instead of
  // hanging it.
  EXPECT_THROW(console.wait_key(), ScriptExhausted);
}

TEST(VirtualConsole, DiscardDropsTypeaheadOnlyAndIsCounted) {
  VirtualConsole console;
  console.queue_typeahead(keys::character('a'));
  console.queue_typeahead(keys::character('b'));
  console.queue_key(keys::f(10));
  // One call drops both typeahead keys yet counts as 1. F10 came through queue_key and survives.
  console.discard_keys();
  EXPECT_EQ(console.discards(), 1);
  EXPECT_EQ(console.keys_left(), 1u);
  EXPECT_EQ(console.wait_key(), keys::f(10));
}

TEST(VirtualConsole, ScriptQueuesTextAndNamedKeys) {
  VirtualConsole console;
  // A doubled brace gives one literal brace, so the third one opens {F10}. Key names work in
  // either case, and é arrives as 130, its code in code page 437.
  console.queue_script("Zé{{{F10}{shift-f3}{DOWN}");
  const Key expected[] = {keys::character('Z'), keys::character(130), keys::character('{'),
                          keys::f(10),          keys::shift_f(3),     keys::kDown};
  for (const Key& key : expected) EXPECT_EQ(console.wait_key(), key) << keys::name_of(key);
  EXPECT_EQ(console.keys_left(), 0u);
  EXPECT_THROW(console.queue_script("{NOSUCHKEY}"), std::invalid_argument);
}

TEST(VirtualConsole, BeepsAreCounted) {
  VirtualConsole console;
  console.beep();
  console.beep();
  EXPECT_EQ(console.beeps(), 2);
}

VideoBuffer sample_screen() {
  VideoBuffer screen;
  screen.at(2, 3) = {201, 0x1F};  // ╔
  screen.at(2, 4) = {205, 0x1F};  // ═
  screen.at(2, 5) = {'A', 0x70};
  screen.cursor_row = 2;
  screen.cursor_col = 5;
  screen.cursor_visible = true;
  screen.cursor_shape = CursorShape::Tall;
  return screen;
}

TEST(VirtualConsole, PresentKeepsACopyOfTheBuffer) {
  VirtualConsole console;
  VideoBuffer screen = sample_screen();
  console.present(screen);
  screen.at(2, 5).ch = 'B';
  EXPECT_EQ(console.char_at(2, 5), 'A');
  EXPECT_EQ(console.attr_at(2, 3), 0x1F);
  // Rows and columns count from 1: two blanks, three set cells and 75 blanks make 80 cells.
  EXPECT_EQ(console.row_text(2), "  ╔═A" + std::string(75, ' '));
  EXPECT_EQ(console.presents(), 1);
}

TEST(ScreenDump, TextHasTwentyFiveRowsOfEightyCells) {
  const std::string text = screen_text(sample_screen());
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kScreenRows);
  EXPECT_EQ(text.substr(0, 81), std::string(80, ' ') + '\n');
}

TEST(ScreenDump, GoldenFormOfARegion) {
  // The region is top 1, left 2, bottom 2, right 5, so each row shows four cells. Letters stand
  // for attributes: in row 2, column 2 is an untouched cell (07, a), columns 3 and 4 are 1F (b)
  // and column 5 is 70 (c).
  const std::string expected =
      "text\n"
      "  1|    |\n"
      "  2| ╔═A|\n"
      "attributes\n"
      "  1|aaaa|\n"
      "  2|abbc|\n"
      "legend a=07 b=1F c=70\n"
      "cursor 2,5 visible tall\n";
  const GoldenResult result = compare_dumps(golden_dump(sample_screen(), {1, 2, 2, 5}), expected);
  EXPECT_TRUE(result.matches) << result.message;
}

TEST(ScreenDump, CompareReportsTheFirstDifferingLine) {
  const GoldenResult result = compare_dumps("text\n  1|ab|\n  2|cd|\n", "text\n  1|ab|\n  2|cX|\n");
  EXPECT_FALSE(result.matches);
  EXPECT_NE(result.message.find("line 3"), std::string::npos) << result.message;
  // A dump that merely begins like the other is still a mismatch.
  EXPECT_FALSE(compare_dumps("a\nb\n", "a\n").matches);
}

TEST(ScreenDump, GoldenFileMismatchWritesTheActualDump) {
  const auto dir = std::filesystem::temp_directory_path() / ("vc_golden_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto golden = dir / "box.golden";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // comparison reads it.
  std::ofstream(golden) << "text\n  1|old|\n";
  const std::string actual = golden_dump(sample_screen(), {2, 3, 2, 5});

  const GoldenResult result = match_golden_file(actual, golden);
  EXPECT_FALSE(result.matches);
  std::ifstream written(dir / "box.actual");
  std::string content((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, actual);

  std::ofstream(golden, std::ios::trunc) << actual;
  EXPECT_TRUE(match_golden_file(actual, golden).matches);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace league
