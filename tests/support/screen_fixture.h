// What the toolkit tests share: a screen on the virtual console with the
// programs' window sizes, a console that keeps the screen as it was at every
// key wait, and golden-screen comparison.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/handover.h"
#include "tests/support/golden_file.h"
#include "toolkit/screen.h"
#include "toolkit/virtual_console.h"
#include "toolkit/windows.h"

namespace league::testing {

// The virtual console, also keeping the screen as the user saw it each time
// the program waited for a key.
class RecordingConsole : public VirtualConsole {
 public:
  Key wait_key() override {
    seen_at_key_wait.push_back(screen());
    return VirtualConsole::wait_key();
  }
  std::vector<VideoBuffer> seen_at_key_wait;
};

class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest() { WININIT(screen, {1500, 1500, 1500, 2000}); }

  // Compares the whole screen with tests/toolkit/golden/NAME.golden.
  static void expect_golden(const VideoBuffer& video, const std::string& name) {
    const std::filesystem::path file = std::filesystem::path(LEAGUE_TEST_DIR) / "golden" / (name + ".golden");
    const GoldenResult result = match_golden_file(golden_dump(video), file);
    EXPECT_TRUE(result.matches) << result.message;
  }

  // The screen at the n-th key wait (from 0).
  const VideoBuffer& seen(std::size_t n) const {
    EXPECT_LT(n, console.seen_at_key_wait.size()) << "the program waited for fewer keys";
    return console.seen_at_key_wait.at(n);
  }

  // A text of the screen buffer as it stands now (not as last presented).
  std::string text_at(int row, int left, int right) const { return row_text(screen.video, row, left, right); }

  RecordingConsole console;
  HandOver block = default_handover();
  Screen screen{console, block};
};

}  // namespace league::testing
