// The pause that DELAY and the self-closing error box need. The console back ends
// implement it (the terminal with real time, the test console with a virtual clock),
// so the data layer needs no screen or keyboard of its own.
#pragma once

#include <cstdint>

namespace league {

class Pauser {
 public:
  virtual ~Pauser() = default;
  // Waits up to ms milliseconds; returns early when a key is pressed. The key
  // stays unread for the next read.
  virtual void pause_ms(std::int64_t ms) = 0;
};

}  // namespace league
