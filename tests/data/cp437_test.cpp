/*
 * Checks the conversion between code page 437 bytes and Unicode in both directions. A byte goes
 * through to_utf8 to text, decode_utf8 takes one character off that text and reports a status, and
 * from_unicode leads back to the byte or to nothing. Tables then pin single characters and the
 * status for broken sequences.
 */
#include "data/cp437.h"

#include <gtest/gtest.h>

namespace league::cp437 {
namespace {

TEST(Cp437, EveryByteRoundTripsThroughUtf8) {
  // Starts at 1 because byte 0 cannot come back: it shows as a blank, and a blank maps to 32.
  for (int byte = 1; byte < 256; ++byte) {
    const std::string utf8 = to_utf8(std::string(1, static_cast<char>(byte)));
    Utf8Char decoded;
    ASSERT_EQ(decode_utf8(utf8, decoded), Utf8Status::Complete) << "byte " << byte;
    EXPECT_EQ(decoded.length, static_cast<int>(utf8.size())) << "byte " << byte;
    EXPECT_EQ(from_unicode(decoded.code_point), byte) << "byte " << byte;
  }
}

TEST(Cp437, ByteZeroShowsAsABlankAndBlankMapsToSpace) {
  EXPECT_EQ(to_unicode(0), U' ');
  EXPECT_EQ(from_unicode(U' '), 32);
}

TEST(Cp437, KnownCharacters) {
  struct Case {
    int byte;
    const char* utf8;
  } cases[] = {{1, "☺"},   {31, "▼"},  {127, "⌂"}, {130, "é"},      {158, "₧"}, {176, "░"},
               {179, "│"}, {201, "╔"}, {205, "═"}, {218, "┌"},      {219, "█"}, {223, "▀"},
               {224, "α"}, {227, "π"}, {254, "■"}, {255, "\u00A0"}, {'A', "A"}};
  for (const Case& c : cases) {
    EXPECT_EQ(to_utf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << "byte " << c.byte;
  }
}

TEST(Cp437, CharactersOutsideTheSet) {
  EXPECT_EQ(from_unicode(U'€'), std::nullopt);
  EXPECT_EQ(from_unicode(U'ŝ'), std::nullopt);
  EXPECT_EQ(from_unicode(U'β'), 225);  // look-alike of ß
}

// Incomplete is a correct beginning that more bytes could finish, such as C3 alone; C3 followed by
// A can no longer become a character and is Invalid. That literal is split in two because A is a
// hex digit and would be taken into the escape.
TEST(Cp437, DecodeStatus) {
  struct Case {
    std::string bytes;
    Utf8Status status;
    char32_t code_point;
  } cases[] = {
      {"a", Utf8Status::Complete, U'a'},
      {"\xC3\xA9", Utf8Status::Complete, U'é'},
      {"\xE2\x95\x94", Utf8Status::Complete, U'╔'},
      {"\xF0\x9F\x98\x80", Utf8Status::Complete, U'\U0001F600'},
      {"\xC3", Utf8Status::Incomplete, 0},
      {"\xE2\x95", Utf8Status::Incomplete, 0},
      {"\x80", Utf8Status::Invalid, 0},
      {"\xC0\xAF", Utf8Status::Invalid, 0},          // overlong
      {"\xE0\x80\xAF", Utf8Status::Invalid, 0},      // overlong
      {"\xED\xA0\x80", Utf8Status::Invalid, 0},      // surrogate
      {"\xF4\x90\x80\x80", Utf8Status::Invalid, 0},  // beyond U+10FFFF
      {"\xC3"
       "A",
       Utf8Status::Invalid, 0},
  };
  for (const Case& c : cases) {
    Utf8Char decoded;
    EXPECT_EQ(decode_utf8(c.bytes, decoded), c.status) << testing::PrintToString(c.bytes);
    // The 0 in the other rows is a filler and is not compared.
    if (c.status == Utf8Status::Complete) {
      EXPECT_EQ(decoded.code_point, c.code_point);
    }
  }
}

}  // namespace
}  // namespace league::cp437
