/*
 * Pins down how numbers and texts are converted, measured, trimmed and escaped, mostly by tables
 * of inputs with their exact results. The number helpers share one rounding rule and a 16-bit
 * range; leaving that range throws FatalError, except in checked_whole_number, which returns an
 * empty optional. The tables' rows are independent of each other, but the INCR, DECR and DELAY
 * tests run their calls in order on one variable or one pauser, so their expected values depend on
 * that order.
 */
#include "data/text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/fatal.h"

namespace league {
namespace {

TEST(FstrTest, WritesSingleNumbersTheClassicWay) {
  struct Case {
    double x;
    const char* text;
  };
  const std::vector<Case> cases = {
      {0, "0"},
      {25, "25"},
      {-3, "-3"},
      {1000, "1000"},
      {-12, "-12"},
      {0.5, ".5"},
      {-0.25, "-.25"},
      {1.5, "1.5"},
      {0.1, ".1"},
      {1234567, "1234567"},
      {9999999, "9999999"},
      {10000000, "1E+07"},
      {12345678, "1.234568E+07"},
      {-10000000, "-1E+07"},
      {123456.7, "123456.7"},
      {1234567.4, "1234567"},
      {0.1234567, ".1234567"},
      {0.001, ".001"},
      {0.00000001, "1E-08"},
      {0.012345678, "1.234568E-02"},
      {2.5e-10, "2.5E-10"},
      {-0.0, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(FSTR(c.x), c.text) << "FSTR(" << c.x << ")";
}

// Leading blanks are skipped and reading stops at the first character that does not continue the
// number; a text without a number gives 0. Exponents are not read, so FSTR and VAL are no round
// trip for large values: 10000000 is written "1E+07" and read back as 1.
TEST(ValTest, ReadsTheLeadingNumberOfAText) {
  struct Case {
    const char* text;
    double value;
  };
  const std::vector<Case> cases = {
      {"", 0},        {"    ", 0}, {"7   ", 7}, {"  42", 42},   {"-12", -12}, {"+5", 5},
      {"3.75", 3.75}, {".5", 0.5}, {"5.", 5},   {"12AB", 12},   {"AB12", 0},  {"1 2", 1},
      {"-", 0},       {".", 0},    {"- 3", 0},  {"1.2.3", 1.2}, {"007", 7},   {"1E+07", 1},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(VAL(c.text), c.value) << "VAL(\"" << c.text << "\")";
}

// The second argument counts fields of the given width, not characters: field n starts at
// character (n - 1) * w + 1. Field 3 of width 2 in "2003011004" is characters 5 and 6, "01", hence
// 1. Field 0 and fields past the end give 0, a field cut short by the end is read as far as it
// goes, and halves round to the even neighbour.
TEST(MiddTest, ReadsFixedWidthFieldsAsWholeNumbers) {
  struct Case {
    const char* s;
    int n;
    int w;
    int value;
  };
  const std::vector<Case> cases = {
      {"2003011004", 1, 2, 20}, {"2003011004", 3, 2, 1}, {"2003011004", 5, 2, 4},  {"2003011004", 6, 2, 0},
      {"2003011004", 0, 2, 0},  {" 7-2", 1, 2, 7},       {"2.5", 1, 3, 2},         {"3.5", 1, 3, 4},
      {"-2.6", 1, 4, -3},       {"32767", 1, 5, 32767},  {"-32768", 1, 6, -32768}, {"123", 2, 2, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MIDD(c.s, c.n, c.w), c.value) << "MIDD(\"" << c.s << "\", " << c.n << ", " << c.w << ")";
  }
}

// Reads a leading number and rounds as MIDD does, but reports a value outside low..high by an
// empty optional, so the caller can go on. A text without a number counts as 0 and is then held
// against the range like any other value.
TEST(CheckedWholeNumberTest, RoundsAsMiddAndRefusesWhatDoesNotFit) {
  struct Case {
    std::string text;
    int low;
    int high;
    std::optional<int> value;
  };
  // The lowest int is written -2147483647 - 1 because 2147483648 does not fit an int before the
  // minus is applied. The 64-character text of zeros and a 5 shows that length alone refuses
  // nothing; 400 nines lie beyond even a double.
  const std::vector<Case> cases = {
      {"7", kInt16Min, kInt16Max, 7},
      {" 12 ", kInt16Min, kInt16Max, 12},
      {"02", kInt16Min, kInt16Max, 2},
      {"2.5", kInt16Min, kInt16Max, 2},
      {"3.5", kInt16Min, kInt16Max, 4},
      {"-2.6", kInt16Min, kInt16Max, -3},
      {"", kInt16Min, kInt16Max, 0},
      {"X", kInt16Min, kInt16Max, 0},
      {"32767", kInt16Min, kInt16Max, 32767},
      {"-32768", kInt16Min, kInt16Max, -32768},
      {"32768", kInt16Min, kInt16Max, std::nullopt},
      {"-32769", kInt16Min, kInt16Max, std::nullopt},
      {"99999999999", kInt16Min, kInt16Max, std::nullopt},
      {"99999999999", -2147483647 - 1, 2147483647, std::nullopt},
      {"2147483647", -2147483647 - 1, 2147483647, 2147483647},
      {"1e400", kInt16Min, kInt16Max, 1},
      {"0000000000000000000000000000000000000000000000000000000000000005", kInt16Min, kInt16Max, 5},
      {std::string(400, '9'), kInt16Min, kInt16Max, std::nullopt},
      {"21", 1, 21, 21},
      {"22", 1, 21, std::nullopt},
      {"0", 1, 21, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checked_whole_number(c.text, c.low, c.high), c.value)
        << "checked_whole_number(\"" << c.text << "\", " << c.low << ", " << c.high << ")";
  }
}

// With NumberText::only the whole text must be the number: blanks, a plus sign or letters refuse
// it, and the empty text is no longer 0. A fraction passes only if it has digits and they are all
// zero, so "2023.0" is accepted but "2023." and "2023.5" are not. Leading zeros and a minus sign
// are allowed.
TEST(CheckedWholeNumberTest, OnlyTheNumberRefusesWhatFollowsIt) {
  struct Case {
    std::string text;
    int low, high;
    std::optional<int> value;
  };
  const std::vector<Case> cases = {
      {"2023", 1900, 2999, 2023},
      {"2023.0", 1900, 2999, 2023},
      {"2023.00", 1900, 2999, 2023},
      {"2023.5", 1900, 2999, {}},
      {"2023.", 1900, 2999, {}},
      {"2023x", 1900, 2999, {}},
      {" 2023", 1900, 2999, {}},
      {"2023 ", 1900, 2999, {}},
      {"+2023", 1900, 2999, {}},
      {"", 0, 99, {}},
      {"-", -9, 9, {}},
      {".0", 0, 99, {}},
      {"-7", -9, 9, -7},
      {"07", 0, 99, 7},
      {"100", 0, 99, {}},
      {"1899", 1900, 2999, {}},
      {"99999999999", -2147483647 - 1, 2147483647, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checked_whole_number(c.text, c.low, c.high, NumberText::only), c.value)
        << "checked_whole_number(\"" << c.text << "\", " << c.low << ", " << c.high << ", only)";
  }
}

TEST(IncrDecrTest, AddAndSubtractWithinSixteenBits) {
  int a = 32766;
  INCR(a, 1);
  EXPECT_EQ(a, 32767);
  // The limit holds for the result and not for the amount: 65535 exceeds 16 bits, yet 32767 -
  // 65535 = -32768 just fits.
  DECR(a, 65535);
  EXPECT_EQ(a, -32768);
  INCR(a, -0);
  EXPECT_EQ(a, -32768);
}

// Each value lies outside -32768..32767, most of them by exactly one, so a limit set one too wide
// would show.
TEST(SixteenBitTest, OverflowEndsTheProgram) {
  int high = 32767;
  EXPECT_THROW(INCR(high, 1), FatalError);
  // The range must be checked before the result is stored.
  EXPECT_EQ(high, 32767) << "a failed INCR leaves its operand";
  int low = -32768;
  EXPECT_THROW(DECR(low, 1), FatalError);
  EXPECT_THROW(MIDD("40000", 1, 5), FatalError);
  EXPECT_THROW(MIDD("-32769", 1, 6), FatalError);
}

// Cutting keeps the start of the text on both sides: RJUST("abc", 2) is "ab", not "bc". Blanks
// already in the text count towards the width and are not trimmed.
TEST(JustTest, PadsOrCutsToTheWidth) {
  struct Case {
    const char* s;
    int w;
    const char* left;
    const char* right;
  };
  const std::vector<Case> cases = {
      {"abc", 4, "abc ", " abc"}, {"abc", 2, "ab", "ab"}, {"abc", 5, "abc  ", "  abc"},
      {"abc", 0, "", ""},         {"", 3, "   ", "   "},  {" x ", 3, " x ", " x "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LJUST(c.s, c.w), c.left) << "LJUST(\"" << c.s << "\", " << c.w << ")";
    EXPECT_EQ(RJUST(c.s, c.w), c.right) << "RJUST(\"" << c.s << "\", " << c.w << ")";
  }
}

// Width 0 is still valid and gives an empty text; only below that do both throw.
TEST(JustTest, NegativeWidthEndsTheProgram) {
  EXPECT_THROW(LJUST("abc", -1), FatalError);
  EXPECT_THROW(RJUST("abc", -1), FatalError);
}

// A tab is no blank here, so it stays and also shields whatever stands before it.
TEST(TrimTest, RemovesOnlyTrailingBlanks) {
  struct Case {
    const char* s;
    const char* trimmed;
  };
  const std::vector<Case> cases = {
      {"", ""}, {"    ", ""}, {"abc  ", "abc"}, {"  a b  ", "  a b"}, {"x", "x"}, {"a\t ", "a\t"},
  };
  for (const Case& c : cases) EXPECT_EQ(TRIM(c.s), c.trimmed) << "TRIM(\"" << c.s << "\")";
}

// Unlike a negative width in LJUST, a negative count is no error and gives the empty text.
TEST(FstringTest, RepeatsAText) {
  EXPECT_EQ(FSTRING(40, "ab").size(), 80u);
  EXPECT_EQ(FSTRING(3, "ab"), "ababab");
  EXPECT_EQ(FSTRING(0, "ab"), "");
  EXPECT_EQ(FSTRING(-2, "ab"), "");
}

// A pauser that records what it was asked for.
class RecordingPauser : public Pauser {
 public:
  // Returns at once, so the test does not wait the 42 seconds it asks for.
  void pause_ms(std::int64_t ms) override { asked.push_back(ms); }
  std::vector<std::int64_t> asked;
};

// Zero and negative seconds must not reach the pauser at all: of four calls only two are recorded,
// 2 * 1000 and 40 * 1000 ms.
TEST(DelayTest, PausesWholeSecondsWithoutSixteenBitLimits) {
  RecordingPauser pauser;
  DELAY(pauser, 2);
  DELAY(pauser, 0);
  DELAY(pauser, -1);
  DELAY(pauser, 40);  // 40000 ms is beyond 16 bits
  EXPECT_EQ(pauser.asked, (std::vector<std::int64_t>{2000, 40000}));
}

}  // namespace
}  // namespace league

namespace league {
namespace {

// Bytes from 128 up are letters here and must pass unchanged, so a signed char must not make them
// look smaller than 32. The text with a zero byte is built with its length, 3, as it would
// otherwise end after the "A".
TEST(ControlBytesEscapedTest, WritesBytesBelow32And127AsHex) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"MILLER, JOE", "MILLER, JOE"},
      {std::string("A\0B", 3), "A\\x00B"},
      {"\x1b]0;title\x07", "\\x1B]0;title\\x07"},
      {"\r\n", "\\x0D\\x0A"},
      {"\x7f~", "\\x7F~"},
      {"\x9a\xe1", "\x9a\xe1"},  // code page 437 letters stay
  };
  for (const auto& c : cases) EXPECT_EQ(control_bytes_escaped(c.in), c.out) << c.out;
}

// Only the line feed survives as a line end. A carriage return before it is escaped like other
// control bytes, so "\r\n" becomes "\x0D" and a line feed, whereas control_bytes_escaped turns
// both into hex.
TEST(LinesEscapedTest, EscapesEachLineAndKeepsItsLineEnd) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"", ""},
      {"one\ntwo\n", "one\ntwo\n"},
      {"no end", "no end"},
      {"\x1b[2J\nclub \"\x1b]0;x\x07\"\n", "\\x1B[2J\nclub \"\\x1B]0;x\\x07\"\n"},
      {"a\r\n\n", "a\\x0D\n\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(lines_escaped(c.in), c.out) << c.out;
}

// The characters next to a and z catch a range that is one too wide: shifted by 32, the backquote
// would become "@" and "{" would become "[".
TEST(UpperTest, UpperCasesTheLettersAToZOnly) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"", ""},
      {"kickoff", "KICKOFF"},
      {"St. Louis 49ers", "ST. LOUIS 49ERS"},
      {"a-z{`}", "A-Z{`}"},                          // the neighbours of a and z stay
      {"\x81\x82\xa4 m\xfc", "\x81\x82\xa4 M\xfc"},  // code page 437 letters stay
  };
  for (const auto& c : cases) EXPECT_EQ(upper(c.in), c.out) << c.in;
}

// The second argument is a set of characters to cut, not a text to match. With " " alone "\t12 \t"
// stays whole, since the tab at the end keeps the blank before it from being cut.
TEST(TrimmedTest, CutsTheBlanksOfBothEnds) {
  const struct {
    std::string in;
    std::string blanks;
    std::string out;
  } cases[] = {
      {"", " \t", ""},
      {"   ", " \t", ""},
      {" \tRUN 0-9 6\t ", " \t", "RUN 0-9 6"},
      {"  two  words ", " \t", "two  words"},  // inner blanks stay
      {"\t12 \t", " ", "\t12 \t"},             // blanks only: the tabs stay
      {"  12  ", " ", "12"},
  };
  for (const auto& c : cases) EXPECT_EQ(trimmed(c.in, c.blanks), c.out) << "'" << c.in << "' by '" << c.blanks << "'";
  EXPECT_EQ(trimmed("\t x \t"), "x");  // a blank and a tab unless told
}

// The empty text holds too, so a caller that needs a number must also check that there is one.
TEST(AllDigitsTest, HoldsForDigitsAloneAndTheEmptyText) {
  const struct {
    std::string in;
    bool out;
  } cases[] = {
      {"", true}, {"0", true}, {"0123456789", true}, {"12 ", false}, {"-1", false}, {"1.0", false}, {"\xb2", false},
  };
  for (const auto& c : cases) EXPECT_EQ(all_digits(c.in), c.out) << "'" << c.in << "'";
}

// There is one separator fewer than there are parts, and none for an empty list.
TEST(JoinedTest, PutsTheSeparatorBetweenEachTwo) {
  const struct {
    std::vector<std::string> in;
    std::string separator;
    std::string out;
  } cases[] = {
      {{}, ", ", ""},
      {{"QB"}, ", ", "QB"},
      {{"QB", "RB", "K"}, "!", "QB!RB!K"},
      {{"", "x", ""}, ",", ",x,"},  // empty parts keep their place
  };
  for (const auto& c : cases) EXPECT_EQ(joined(c.in, c.separator), c.out) << c.out;
}

}  // namespace
}  // namespace league
