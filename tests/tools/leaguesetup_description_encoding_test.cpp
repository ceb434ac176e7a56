// The character set of a description and the control characters no text may hold.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/leaguesetup_description.h"

namespace league {
namespace {

const std::vector<std::string> kLeague{
    "LEAGUE: SUNDAY SCRIBBLERS",
    "FRANCHISE: BLUE DEVILS",
    "LIMIT: QB 3 1",
    "LIMIT: RB 4 2",
    "LIMIT: WR 4 2",
    "LIMIT: TE 2 1",
    "LIMIT: K  2 1",
    "LIMIT: ST 2 1",
    "LIMIT: LB 2 1",
    "LIMIT: DB 2 1",
    "LIMIT: DT 1 1",
};

// The league with the given lines behind it (line 12 on).
std::string league_with(const std::vector<std::string>& extra) {
  std::string text;
  for (const std::string& line : kLeague) text += line + "\n";
  for (const std::string& line : extra) text += line + "\n";
  return text;
}

// Joins the errors as a user would see them, with "D" as the file name; an accepted description
// gives an empty string.
std::string errors_of(const DescriptionResult& result) {
  std::string text;
  for (const DescriptionError& error : result.errors) text += format_error("D", error) + "\n";
  return text;
}

// One text and what reading it must give: either an encoding and a stored name, or a refusal. The
// fields of the other outcome stay empty.
struct EncodingCase {
  const char* what;
  std::vector<std::string> lines;
  std::optional<DescriptionEncoding> encoding;  // nothing: refused
  std::string first_player;                     // the stored last name (code page 437 bytes)
  std::string error;                            // the refusal, when refused
};

void PrintTo(const EncodingCase& c, std::ostream* os) {
  *os << c.what;
}

class DescriptionEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

// A refused case compares the whole error text and stops there, since it has no encoding or player
// to look at.
TEST_P(DescriptionEncodingTest, ReadsTheTextInItsCharacterSet) {
  const EncodingCase& c = GetParam();
  const DescriptionResult result = parse_description(league_with(c.lines));
  if (!c.encoding) {
    EXPECT_EQ(errors_of(result), c.error);
    return;
  }
  ASSERT_TRUE(result.ok()) << errors_of(result);
  EXPECT_EQ(result.encoding, *c.encoding);
  // Guards the index below; an empty list would make it undefined behaviour.
  ASSERT_FALSE(result.description.players.empty());
  EXPECT_EQ(result.description.players[0].last_name, c.first_player);
}

const EncodingCase kEncodingCases[] = {
    {"plain ASCII", {"PLAYER: MILLER, JOE, QB, Chicago, 1"}, DescriptionEncoding::utf8, "MILLER", ""},
    {"UTF-8", {"PLAYER: M\xC3\x9CLLER, JOE, QB, Chicago, 1"}, DescriptionEncoding::utf8, "M\x9ALLER", ""},
    {"code page 437 only", {"PLAYER: M\x9ALLER, JOE, QB, Chicago, 1"}, DescriptionEncoding::cp437, "M\x9ALLER", ""},
    {"code page 437 bytes that look like no UTF-8",
     {"PLAYER: M\x9ALLER, JOE, QB, Chicago, 1", "PLAYER: G\x94TZE, M, RB, Dallas, 2"},
     DescriptionEncoding::cp437,
     "M\x9ALLER",
     ""},
    {"UTF-8 with one byte that is not",
     {"PLAYER: M\xC3\x9CLLER, JOE, QB, Chicago, 1", "PLAYER: G\x94TZE, M, RB, Dallas, 2"},
     std::nullopt,
     "",
     "D:13: a byte that is not UTF-8, in a file whose other characters are UTF-8; save the file as UTF-8, or write "
     "ENCODING: CP437 (or ENCODING: UTF-8) on a line of its own\n"},
    {"declared code page 437",
     {"ENCODING: CP437", "PLAYER: M\xC3\x9CLLER, JOE, QB, Chicago, 1"},
     DescriptionEncoding::cp437,
     "M\xC3\x9CLLER",
     ""},
    {"declared UTF-8",
     {"encoding: utf-8", "PLAYER: M\xC3\x9CLLER, JOE, QB, Chicago, 1"},
     DescriptionEncoding::utf8,
     "M\x9ALLER",
     ""},
    {"declared UTF-8 with a byte that is not",
     {"ENCODING: UTF-8", "PLAYER: M\x9ALLER, JOE, QB, Chicago, 1"},
     std::nullopt,
     "",
     "D:13: a byte that is not UTF-8, though the description is read as UTF-8\n"},
    {"an unknown encoding",
     {"ENCODING: LATIN-1"},
     std::nullopt,
     "",
     "D:12: ENCODING is CP437 or UTF-8, not \"LATIN-1\"\n"},
};

INSTANTIATE_TEST_SUITE_P(Texts, DescriptionEncodingTest, ::testing::ValuesIn(kEncodingCases));

// An empty error means that the line must be accepted.
struct ControlCase {
  const char* what;
  std::string line;
  std::string error;
};

void PrintTo(const ControlCase& c, std::ostream* os) {
  *os << c.what;
}

class ControlCharacterTest : public ::testing::TestWithParam<ControlCase> {};

// Each refused line gives exactly one error, even where it would also be an unknown item or no
// item at all, so the control character is reported in place of the other fault.
TEST_P(ControlCharacterTest, IsRefusedAndShownAsHex) {
  const ControlCase& c = GetParam();
  const DescriptionResult result = parse_description(league_with({c.line}));
  EXPECT_EQ(errors_of(result), c.error);
  // The escape byte itself must not reach the message, where a terminal would act on it.
  EXPECT_EQ(errors_of(result).find('\x1b'), std::string::npos);
}

// The NUL row passes its length, 36, because a string built from the bare literal would end at the
// NUL after "SMI". A hex escape takes in every hex digit that follows it, which matters when
// adding rows: "Chic\x7fgo" works because g is not one, whereas an a in that place would become
// part of the escape.
const ControlCase kControlCases[] = {
    {"a NUL in a player's name", std::string("PLAYER: SMI\0TH, JOHN, QB, Chicago, 1", 36),
     "D:12: a control character (\\x00) in the line; texts cannot hold control characters\n"},
    {"an ESC sequence in a franchise name", "FRANCHISE: \x1b]0;OWNED\x07",
     "D:12: a control character (\\x1B) in the line; texts cannot hold control characters\n"},
    {"a DEL in the league's name", "# the league line again\x7f",  // a comment: ignored
     ""},
    {"a DEL in a club", "PLAYER: SMITH, JOHN, QB, Chic\x7fgo, 1",
     "D:12: a control character (\\x7F) in the line; texts cannot hold control characters\n"},
    {"a bell in an unknown item", "NOTE\x07: x",
     "D:12: a control character (\\x07) in the line; texts cannot hold control characters\n"},
    {"an ESC in a line that is no item", "\x1b[2J",
     "D:12: a control character (\\x1B) in the line; texts cannot hold control characters\n"},
};

INSTANTIATE_TEST_SUITE_P(Lines, ControlCharacterTest, ::testing::ValuesIn(kControlCases));

// A tab is a control character too, but it is taken as a blank, and the blanks around a field are
// dropped. TEST does not use the parameterized class of the same name; those cases are registered
// under the prefix Lines/.
TEST(ControlCharacterTest, ATabCountsAsABlank) {
  const DescriptionResult result = parse_description(league_with({"PLAYER:\tSMITH,\tJOHN, QB, Chicago, 1"}));
  ASSERT_TRUE(result.ok()) << errors_of(result);
  EXPECT_EQ(result.description.players[0].last_name, "SMITH");
  EXPECT_EQ(result.description.players[0].first_name, "JOHN");
}

TEST(ControlCharacterTest, ErrorMessagesNeverCarryControlBytes) {
  // An error that quotes the line (an unknown keyword) shows its bytes as hex.
  const DescriptionError error{7, "unknown item \"X\x1b[31m\""};
  // The file name is escaped as well as the message, since it too may hold any byte; the ordinary
  // characters after ESC, "[31m", stay as they are.
  EXPECT_EQ(format_error("league\x07.txt", error), "league\\x07.txt:7: unknown item \"X\\x1B[31m\"");
}

}  // namespace
}  // namespace league
