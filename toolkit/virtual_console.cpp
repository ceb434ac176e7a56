/*
 * Feeds keys to the program under test from a queue and keeps a copy of the last screen it
 * presented, with dump functions that turn a buffer into text. The queue methods append to script_
 * and reading takes from its front, so a key stays hidden until those queued before it are gone,
 * even if its own arrival time is earlier. The virtual clock now_ms_ decides whether the front key
 * has arrived; it moves in wait_key, pause_ms and drop_keys_for_ms and never goes back.
 */
#include "toolkit/virtual_console.h"

#include <algorithm>
#include <vector>

#include "data/cp437.h"
#include "toolkit/keys.h"

namespace league {

// ---------------------------------------------------------------- script

void VirtualConsole::queue_key(Key key) {
  script_.push_back({key, 0, false});
}

void VirtualConsole::queue_char(std::uint8_t code) {
  queue_key(keys::character(code));
}

void VirtualConsole::queue_extended(std::uint8_t code) {
  queue_key(keys::extended(code));
}

void VirtualConsole::queue_named(std::string_view name) {
  auto key = keys::by_name(name);
  if (!key) throw std::invalid_argument("unknown key name: " + std::string(name));
  queue_key(*key);
}

void VirtualConsole::queue_text(std::string_view utf8_text) {
  while (!utf8_text.empty()) {
    cp437::Utf8Char decoded;
    if (cp437::decode_utf8(utf8_text, decoded) != cp437::Utf8Status::Complete) {
      // Bytes that do not decode go in singly, so the loop shortens the text on every pass.
      queue_char(static_cast<std::uint8_t>(utf8_text.front()));
      utf8_text.remove_prefix(1);
      continue;
    }
    if (decoded.length == 1) {
      queue_char(static_cast<std::uint8_t>(decoded.code_point));
    } else if (auto byte = cp437::from_unicode(decoded.code_point)) {
      queue_char(*byte);
    }
    utf8_text.remove_prefix(static_cast<std::size_t>(decoded.length));
  }
}

void VirtualConsole::queue_script(std::string_view script) {
  while (!script.empty()) {
    // The doubled brace is tested before the single one; otherwise "{{" would be taken as the
    // start of a key name.
    if (script.starts_with("{{")) {
      queue_char('{');
      script.remove_prefix(2);
      continue;
    }
    if (script.front() == '{') {
      const auto close = script.find('}');
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed brace in key script");
      // For "{ENTER}" close is 6: the name is the 5 characters from index 1, and 7 are removed.
      // Keys queued before an unknown name stay in the script when this throws.
      queue_named(script.substr(1, close - 1));
      script.remove_prefix(close + 1);
      continue;
    }
    const auto brace = std::min(script.find('{'), script.size());
    queue_text(script.substr(0, brace));
    script.remove_prefix(brace);
  }
}

void VirtualConsole::queue_typeahead(Key key, std::int64_t arrival_ms) {
  script_.push_back({key, arrival_ms, true});
}

void VirtualConsole::queue_key_at(std::int64_t arrival_ms, Key key) {
  script_.push_back({key, arrival_ms, false});
}

// ---------------------------------------------------------------- Console

void VirtualConsole::present(const VideoBuffer& screen) {
  last_ = screen;
  ++presents_;
}

bool VirtualConsole::key_waiting() const {
  return !script_.empty() && script_.front().arrival_ms <= now_ms_;
}

std::optional<Key> VirtualConsole::poll_key() {
  if (!key_waiting()) return std::nullopt;
  Key key = script_.front().key;
  script_.pop_front();
  return key;
}

Key VirtualConsole::wait_key() {
  if (script_.empty()) throw ScriptExhausted();
  // The clock jumps to a later arrival but stays put for a key that came earlier: at 100, a key
  // for 250 gives 250, one for 0 leaves 100.
  now_ms_ = std::max(now_ms_, script_.front().arrival_ms);
  Key key = script_.front().key;
  script_.pop_front();
  return key;
}

void VirtualConsole::discard_keys() {
  ++discards_;
  // Scans the whole script, not just the front, so type-ahead that has arrived goes even from
  // behind an ordinary key.
  std::erase_if(script_, [this](const ScriptedKey& k) { return k.typeahead && k.arrival_ms <= now_ms_; });
}

void VirtualConsole::drop_keys_for_ms(std::int64_t ms) {
  const std::int64_t from = now_ms_;
  now_ms_ += std::max<std::int64_t>(ms, 0);
  // Timed keys go only if they arrive after the old time and up to the new one. With the clock at
  // 100 and ms 50, a timed key for 120 goes, while one for 100 and a plain key with arrival 0
  // stay; type-ahead for 0 goes too.
  std::erase_if(script_,
                [&](const ScriptedKey& k) { return k.arrival_ms <= now_ms_ && (k.typeahead || k.arrival_ms > from); });
}

void VirtualConsole::pause_ms(std::int64_t ms) {
  if (key_waiting() || ms <= 0) return;
  const std::int64_t deadline = now_ms_ + ms;
  // The front key has not arrived yet at this point, so its time is later than now and the clock
  // moves forward in both branches.
  if (!script_.empty() && script_.front().arrival_ms < deadline) {
    now_ms_ = script_.front().arrival_ms;
  } else {
    now_ms_ = deadline;
  }
}

std::string VirtualConsole::screen_text() const {
  return league::screen_text(last_);
}

std::string VirtualConsole::row_text(int row) const {
  return league::row_text(last_, row);
}

// ---------------------------------------------------------------- dumps

std::string row_text(const VideoBuffer& screen, int row, int left, int right) {
  std::string out;
  for (int col = left; col <= right; ++col) cp437::append_utf8(out, cp437::to_unicode(screen.at(row, col).ch));
  return out;
}

std::string screen_text(const VideoBuffer& screen) {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) out += row_text(screen, row) + '\n';
  return out;
}

namespace {

// Letters for the attribute grid: enough for every attribute a screen can use.
constexpr std::string_view kAttrLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::string row_label(int row) {
  std::string label = std::to_string(row);
  return std::string(3 - label.size(), ' ') + label + '|';
}

std::string hex_byte(std::uint8_t value) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  return {digits[value >> 4], digits[value & 0x0F]};
}

// Maps attributes to grid letters in order of first appearance; attributes
// beyond the alphabet share '?'.
class AttrLegend {
 public:
  char letter(std::uint8_t attr) {
    auto it = std::find(order_.begin(), order_.end(), attr);
    if (it == order_.end()) {
      // Stops before order_ outgrows the alphabet, since line() uses the index in order_ to pick
      // the letter.
      if (order_.size() == kAttrLetters.size()) return '?';
      order_.push_back(attr);
      it = order_.end() - 1;
    }
    return kAttrLetters[static_cast<std::size_t>(it - order_.begin())];
  }
  std::string line() const {
    std::string out = "legend";
    for (std::size_t i = 0; i < order_.size(); ++i)
      out += std::string(" ") + kAttrLetters[i] + '=' + hex_byte(order_[i]);
    return out;
  }

 private:
  std::vector<std::uint8_t> order_;
};

std::string cursor_line(const VideoBuffer& screen) {
  return "cursor " + std::to_string(screen.cursor_row) + "," + std::to_string(screen.cursor_col) +
         (screen.cursor_visible ? " visible" : " hidden") +
         (screen.cursor_shape == CursorShape::Tall ? " tall" : " normal");
}

}  // namespace

std::string golden_dump(const VideoBuffer& screen, ScreenRegion region) {
  std::string out = "text\n";
  for (int row = region.top; row <= region.bottom; ++row) {
    out += row_label(row) + row_text(screen, row, region.left, region.right) + "|\n";
  }
  out += "attributes\n";
  // The grid must be built before the legend line, because letter() fills the legend as cells are
  // read, row by row from the left.
  AttrLegend legend;
  for (int row = region.top; row <= region.bottom; ++row) {
    out += row_label(row);
    for (int col = region.left; col <= region.right; ++col) out += legend.letter(screen.at(row, col).attr);
    out += "|\n";
  }
  out += legend.line() + '\n';
  out += cursor_line(screen) + '\n';
  return out;
}

}  // namespace league
