// The console of the tests: keys come from a script, time is virtual, beeps are
// counted, and every presented screen can be dumped and compared.
//
// Script model. Queued keys stand for a user who presses each key when the
// program is ready for it, so discard_keys() leaves them in place; keys queued
// as type-ahead (queue_typeahead) were pressed early and discard_keys() drops
// them, as drop_keys_for_ms() drops them and the timed keys that arrive in it. A key may also be given an arrival time
// on the virtual clock (queue_key_at); before that time nobody sees it.
//
// Time. clock_ms() starts at 0 and moves only when the program waits:
// pause_ms(ms) returns at once, clock unchanged, when a key is waiting (the key
// stays); otherwise it advances the clock to the next key's arrival or by ms,
// whichever comes first. wait_key() advances the clock to the arrival of the key
// it returns.
//
// End of script. When wait_key() finds no key left it throws ScriptExhausted, so
// a test of an interactive loop always ends; tests that expect the loop to end on
// its own treat that exception as a failure.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "toolkit/console.h"
#include "toolkit/video.h"

namespace league {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script has run out") {}
};

class VirtualConsole : public Console {
 public:
  // --- script
  void queue_key(Key key);
  void queue_char(std::uint8_t code);
  void queue_extended(std::uint8_t code);
  // A key by name (see keys::by_name); throws std::invalid_argument for an unknown name.
  void queue_named(std::string_view name);
  // Typed text given as UTF-8: each character becomes its code page 437 byte
  // (characters outside the set are dropped, as the terminal drops them); a byte
  // that is not valid UTF-8 is queued as it stands.
  void queue_text(std::string_view utf8_text);
  // Text with named keys in braces: "SMITH{ENTER}{F10}{DOWN}"; "{{" is a brace.
  void queue_script(std::string_view script);
  // A key pressed at a moment (arrival_ms) whether or not the program is ready for it.
  void queue_typeahead(Key key, std::int64_t arrival_ms = 0);
  void queue_key_at(std::int64_t arrival_ms, Key key);
  std::size_t keys_left() const { return script_.size(); }

  // --- Console
  void present(const VideoBuffer& screen) override;
  std::optional<Key> poll_key() override;
  Key wait_key() override;
  void discard_keys() override;
  // Moves the clock on by ms and drops the type-ahead keys that have arrived by
  // then and the timed keys that arrive meanwhile; keys that wait for the program
  // to be ready stay.
  void drop_keys_for_ms(std::int64_t ms) override;
  void beep() override { ++beeps_; }
  std::int64_t clock_ms() override { return now_ms_; }
  void pause_ms(std::int64_t ms) override;
  void suspend() override { suspended_ = true; }
  void resume() override { suspended_ = false; }
  bool suspended() const { return suspended_; }

  // --- what the program did
  int beeps() const { return beeps_; }
  int presents() const { return presents_; }
  int discards() const { return discards_; }
  const VideoBuffer& screen() const { return last_; }
  std::string screen_text() const;      // the last presented screen, see league::screen_text
  std::string row_text(int row) const;  // one row as UTF-8
  std::uint8_t char_at(int row, int col) const { return last_.at(row, col).ch; }
  std::uint8_t attr_at(int row, int col) const { return last_.at(row, col).attr; }

 private:
  struct ScriptedKey {
    Key key;
    std::int64_t arrival_ms = 0;
    bool typeahead = false;
  };
  bool key_waiting() const;

  std::deque<ScriptedKey> script_;
  VideoBuffer last_{};
  std::int64_t now_ms_ = 0;
  int beeps_ = 0;
  int presents_ = 0;
  int discards_ = 0;
  bool suspended_ = false;
};

// --- screen dumps (of any video buffer)

// A rectangle of screen rows and columns, 1-based and inclusive.
struct ScreenRegion {
  int top = 1;
  int left = 1;
  int bottom = kScreenRows;
  int right = kScreenCols;
};

// One row (or the columns left..right of it) as UTF-8, trailing blanks kept.
std::string row_text(const VideoBuffer& screen, int row, int left = 1, int right = kScreenCols);
// All 25 rows as UTF-8, each followed by a newline.
std::string screen_text(const VideoBuffer& screen);

// The golden-screen form: the region's text rows between bars, the attribute
// grid (one letter per cell, letters given in order of first appearance and
// explained on the legend line), and the cursor line, e.g.
//   text
//    6|╔═══╗|
//   attributes
//    6|aaaaa|
//   legend a=1F
//   cursor 1,1 hidden normal
std::string golden_dump(const VideoBuffer& screen, ScreenRegion region = {});

}  // namespace league
