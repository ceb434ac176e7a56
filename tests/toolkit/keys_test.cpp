#include "toolkit/keys.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace league::keys {
namespace {

// Bytes in chunks: the bytes of one chunk arrive together; between two chunks
// lies a pause longer than any escape time-out. Reading across the pause only
// happens with time-out 0, which is how the terminal reads the first byte of a
// key after it has waited for input.
class ChunkedBytes : public ByteSource {
 public:
  explicit ChunkedBytes(std::vector<std::string> chunks) : chunks_(std::move(chunks)) {}

  std::optional<std::uint8_t> next_byte(int timeout_ms) override {
    if (!given_back_.empty()) {
      std::uint8_t b = given_back_.front();
      given_back_.pop_front();
      return b;
    }
    while (chunk_ < chunks_.size() && pos_ == chunks_[chunk_].size()) {
      if (timeout_ms > 0) return std::nullopt;  // the pause outlasts the time-out
      ++chunk_;
      pos_ = 0;
    }
    if (chunk_ == chunks_.size()) return std::nullopt;
    return static_cast<std::uint8_t>(chunks_[chunk_][pos_++]);
  }
  void unread(std::uint8_t byte) override { given_back_.push_front(byte); }
  bool at_end() const {
    if (!given_back_.empty()) return false;
    for (std::size_t c = chunk_; c < chunks_.size(); ++c) {
      if ((c == chunk_ ? pos_ : 0) < chunks_[c].size()) return false;
    }
    return true;
  }

 private:
  std::vector<std::string> chunks_;
  std::size_t chunk_ = 0;
  std::size_t pos_ = 0;
  std::deque<std::uint8_t> given_back_;
};

std::vector<Key> decode_all(std::vector<std::string> chunks) {
  ChunkedBytes source(std::move(chunks));
  std::vector<Key> keys;
  for (int guard = 0; !source.at_end() && guard < 1000; ++guard) {
    if (auto key = decode_key(source, 30)) keys.push_back(*key);
  }
  return keys;
}

std::string names(const std::vector<Key>& keys) {
  std::string out;
  for (const Key& key : keys) out += (out.empty() ? "" : " ") + name_of(key);
  return out;
}

struct Case {
  std::string bytes;
  std::string expected;  // key names, blank-separated; empty when dropped
};

void expect_decoded(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(names(decode_all({c.bytes})), c.expected) << "bytes " << testing::PrintToString(c.bytes);
  }
}

TEST(KeyDecoder, FunctionKeysInEveryForm) {
  expect_decoded({
      {"\x1bOP", "F1"},           {"\x1bOS", "F4"},    // xterm, tmux (SS3)
      {"\x1b[11~", "F1"},         {"\x1b[14~", "F4"},  // rxvt, old xterm
      {"\x1b[15~", "F5"},         {"\x1b[17~", "F6"},
      {"\x1b[21~", "F10"},        {"\x1b[[A", "F1"},
      {"\x1b[[E", "F5"},  // Linux console
      {"\x1b[1;2P", "SHIFT-F1"},  {"\x1b[1;5Q", "CTRL-F2"},
      {"\x1b[1;3S", "ALT-F4"},    {"\x1b[15;2~", "SHIFT-F5"},
      {"\x1b[21;5~", "CTRL-F10"}, {"\x1b[19;3~", "ALT-F8"},
      {"\x1bO2P", "SHIFT-F1"},    {"\x1bO5R", "CTRL-F3"},  // SS3 with a modifier
      {"\x1b[23~", "SHIFT-F1"},   {"\x1b[25~", "SHIFT-F3"},
      {"\x1b[34~", "SHIFT-F10"},                                // F11-F20
      {"\x1b[11^", "CTRL-F1"},    {"\x1b[21^", "CTRL-F10"},     // rxvt Ctrl
      {"\x1b\x1bOP", "ALT-F1"},   {"\x1b\x1b[21~", "ALT-F10"},  // rxvt Alt
      {"\x1b[1;6P", ""},          {"\x1b[23^", ""},             // Ctrl-Shift: no PC code
  });
}

TEST(KeyDecoder, NavigationKeysInEveryForm) {
  expect_decoded({
      {"\x1b[A", "UP"},         {"\x1b[B", "DOWN"},       {"\x1b[C", "RIGHT"},       {"\x1b[D", "LEFT"},
      {"\x1bOA", "UP"},         {"\x1bOD", "LEFT"},       {"\x1b[H", "HOME"},        {"\x1b[F", "END"},
      {"\x1bOH", "HOME"},       {"\x1bOF", "END"},        {"\x1b[1~", "HOME"},       {"\x1b[4~", "END"},
      {"\x1b[7~", "HOME"},      {"\x1b[8~", "END"},       {"\x1b[2~", "INS"},        {"\x1b[3~", "DEL"},
      {"\x1b[5~", "PGUP"},      {"\x1b[6~", "PGDN"},      {"\x1b[1;2A", "UP"},       {"\x1b[a", "UP"},
      {"\x1b[5;2~", "PGUP"},                                                          // Shift keeps the code
      {"\x1b[1;5D", "EXT-115"}, {"\x1b[1;5C", "EXT-116"}, {"\x1bOd", "EXT-115"},      // Ctrl
      {"\x1b[6;5~", "EXT-118"}, {"\x1b[1;3B", "EXT-160"}, {"\x1b\x1b[A", "EXT-152"},  // Alt
      {"\x1b[Z", "EXT-15"},                                                           // Shift-Tab
  });
}

TEST(KeyDecoder, SingleBytes) {
  expect_decoded({
      {"\r", "ENTER"},
      {"\n", "ENTER"},
      {"\x7f", "BACKSPACE"},
      {"\b", "BACKSPACE"},
      {"\t", "TAB"},
      {"aZ 9", "'a' 'Z' ' ' '9'"},
      {std::string("\x01", 1), "CHAR-1"},
      {std::string("\0", 1), ""},
      {"\x1bOM", "ENTER"},
      {"\x1bOq", "'1'"},  // keypad in application mode
  });
}

TEST(KeyDecoder, TypedUtf8BecomesItsCodePageByte) {
  expect_decoded({
      {"é", "CHAR-130"},
      {"Ñ", "CHAR-165"},
      {"½", "CHAR-171"},
      {"ß", "CHAR-225"},
      {"€", ""},
      {"😀", ""},  // outside the set: dropped
      {"\xC3"
       "A",
       "'A'"},
      {"\x80"
       "b",
       "'b'"},  // broken characters dropped, the rest kept
  });
}

TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
  expect_decoded({
      {"\x1b[99~x", "'x'"},
      {"\x1b[<0;1;1Mx", "'x'"},
      {"\x1b[Ix", "'x'"},  // mouse, focus
      {"\x1b[200~ab", "'a' 'b'"},
      {"\x1b"
       "ax",
       "'x'"},  // paste mark, Alt-a
      {"\x1b[1;5"
       "\x1b[A",
       "UP"},  // cut short by a new key
  });
}

TEST(KeyDecoder, LoneEscapeIsTheEscKeyWhenNothingFollowsInTime) {
  struct TimedCase {
    std::vector<std::string> chunks;
    std::string expected;
  } cases[] = {
      {{"\x1b"}, "ESC"},
      {{"\x1b", "[A"}, "ESC '[' 'A'"},
      {{"\x1b[A"}, "UP"},
      {{"\x1b\x1b"}, "ESC ESC"},
      {{"\x1b", "\x1b", "\x1bOP"}, "ESC ESC F1"},
      {{"\x1b[1", "5~"}, "'5' '~'"},  // a sequence cut by a pause is dropped
  };
  for (const TimedCase& c : cases) {
    EXPECT_EQ(names(decode_all(c.chunks)), c.expected) << testing::PrintToString(c.chunks);
  }
}

TEST(KeyNames, NamesAndBack) {
  for (const char* name : {"ENTER", "ESC", "HOME", "PGDN", "F1", "F10", "SHIFT-F1", "CTRL-F10", "ALT-F5", "EXT-115"}) {
    auto key = by_name(name);
    ASSERT_TRUE(key) << name;
    EXPECT_EQ(name_of(*key), name);
  }
  EXPECT_EQ(by_name("f11"), std::nullopt);
  EXPECT_EQ(by_name("Down"), kDown);
  EXPECT_EQ(f(1).code, 59);
  EXPECT_EQ(alt_f(10).code, 113);
}

}  // namespace
}  // namespace league::keys
