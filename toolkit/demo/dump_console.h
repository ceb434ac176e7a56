// A console that passes everything to another one and, after each present,
// writes the screen's golden dump to a file, so a test driving the demo in a
// real terminal knows what the video buffer holds.
#pragma once

#include <filesystem>

#include "toolkit/console.h"

namespace league::demo {

class DumpConsole : public Console {
 public:
  DumpConsole(Console& inner, std::filesystem::path dump_file) : inner_(inner), dump_file_(std::move(dump_file)) {}

  void present(const VideoBuffer& screen) override;
  std::optional<Key> poll_key() override { return inner_.poll_key(); }
  Key wait_key() override { return inner_.wait_key(); }
  void discard_keys() override { inner_.discard_keys(); }
  void drop_keys_for_ms(std::int64_t ms) override { inner_.drop_keys_for_ms(ms); }
  void beep() override { inner_.beep(); }
  std::int64_t clock_ms() override { return inner_.clock_ms(); }
  void pause_ms(std::int64_t ms) override { inner_.pause_ms(ms); }
  void suspend() override { inner_.suspend(); }
  void resume() override { inner_.resume(); }

 private:
  Console& inner_;
  std::filesystem::path dump_file_;
};

}  // namespace league::demo
