// The key index's way of showing a store error on the screen.
#pragma once

#include <string>

#include "index/ecode.h"
#include "toolkit/screen.h"

namespace league {

// Writes the message at the current cursor position in a visible attribute (a
// CR LF in it continues at column 1 of the next row), presents the screen, waits for a key and returns its character
// code (0 for an extended key). The message stays on the screen; the next screen the program draws covers it.
class ScreenEcodeReporter : public EcodeReporter {
 public:
  explicit ScreenEcodeReporter(Screen& screen) : screen_(screen) {}
  int show_and_wait(const std::string& text) override;

 private:
  Screen& screen_;
};

}  // namespace league
