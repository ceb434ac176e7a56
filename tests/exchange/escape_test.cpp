#include "exchange/escape.h"

#include <gtest/gtest.h>

namespace league {
namespace {

struct EscapeCase {
  std::string input;
  std::string expected;
};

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
