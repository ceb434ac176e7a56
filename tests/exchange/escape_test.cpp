/*
 * Runs tables of input and expected text through csv_field, html_escape and tty_text, which make
 * the same kind of names and play texts fit for a CSV file, a web page and a terminal.
 */
#include "exchange/escape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace league {
namespace {

struct EscapeCase {
  std::string input;
  std::string expected;
};

// A comma, a quote, a line end or a blank at either end brings on the quotes, and inner quotes are
// doubled. An empty field stays bare.
TEST(EscapeTest, CsvFieldQuotesOnlyWhatNeedsIt) {
  const EscapeCase cases[] = {
      {"BLUE DEVILS", "BLUE DEVILS"},   {"SMITH, JOHN", "\"SMITH, JOHN\""}, {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""}, {" padded ", "\" padded \""},       {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(csv_field(c.input), c.expected) << "input: " << c.input;
}

TEST(EscapeTest, HtmlEscapeTurnsMarkupIntoText) {
  const EscapeCase cases[] = {
      {"<b>&", "&lt;b&gt;&amp;"},
      {"O'Neil \"Q\"", "O&#39;Neil &quot;Q&quot;"},
      {"plain", "plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(html_escape(c.input), c.expected) << "input: " << c.input;
}

}  // namespace
}  // namespace league

namespace league {
namespace {

TEST(TtyTextTest, ControlCharactersAndBrokenBytesBecomeQuestionMarks) {
  struct Case {
    std::string in;
    std::string tty;
  };
  // Each control character or broken byte becomes one question mark, so \r\n gives two, while the
  // two bytes c2 9b are a single control character and give one. That literal is split because the
  // hex escape would otherwise swallow the digits 31.
  const std::vector<Case> cases{
      {"P.Mahomes pass, \"deep\"", "P.Mahomes pass, \"deep\""},
      {"a\x1b[2Jb", "a?[2Jb"},
      {"tab\there\r\n", "tab?here??"},
      {"Jos\xc3\xa9", "Jos\xc3\xa9"},
      {"\xc2\x9b"
       "31m",
       "?31m"},
      {"bad \xff byte", "bad ? byte"},
      {"snow \xe2\x98\x83", "snow \xe2\x98\x83"},
  };
  for (const Case& c : cases) EXPECT_EQ(tty_text(c.in), c.tty) << c.in;
}

}  // namespace
}  // namespace league
