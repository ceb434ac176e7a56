// How the key index shows a store error: the toolkit writes the text at the
// cursor and waits for a key. The index itself ends the program (fatal path)
// when the answer is an upper-case Q.
#pragma once

#include <string>

namespace league {

class EcodeReporter {
 public:
  virtual ~EcodeReporter() = default;
  // Shows the message ("ECODE ADD KEY 10 ") and returns the key pressed
  // (its character code; 0 for an extended key).
  virtual int show_and_wait(const std::string& text) = 0;
};

}  // namespace league
