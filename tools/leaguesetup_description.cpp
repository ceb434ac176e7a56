/*
 * Turns the text of a league description, made of "KEYWORD: value" lines, into a LeagueDescription
 * and a list of errors with line numbers, and goes on after a faulty line so that one pass reports
 * many faults. The encoding is settled first and the lines are brought to code page 437, so later
 * length checks count one byte per character. Each line is split and handed to the method for its
 * keyword, which fills description_ or parks the line in a member until the whole text is read.
 * The closing steps then settle the clubs, read the parked players and build scoring, schedule and
 * rules, in an order where later steps use what earlier ones left.
 */
#include "tools/leaguesetup_description.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <optional>
#include <utility>

#include "data/cp437.h"
#include "data/defensive_linemen.h"
#include "data/handover.h"
#include "data/playoffs.h"
#include "data/scoring.h"
#include "data/text.h"

namespace league {
namespace {

constexpr int kLeagueNameChars = 30;
constexpr int kFranchiseNameChars = 20;
constexpr int kMaxLimit = 99;
constexpr int kMinYards = -99;  // values are 3-character texts
constexpr int kMaxYards = 999;
constexpr int kMinPoints = -99;
constexpr int kMaxPoints = 999;
constexpr std::size_t kJerseyChars = 4;
constexpr int kRuleFlagOn = 2;  // the SYSTEMP.DAT rule flag that switches the limit checks on
constexpr int kRuleFlagOff = 1;

// ---- small text helpers

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// Words separated by single blanks.
std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::string word;
  for (char c : text) {
    if (is_blank(c)) {
      // A run of several blanks yields no empty word, because a word is stored only when it holds
      // something.
      if (!word.empty()) out.push_back(std::move(word));
      // A moved-from string is valid but its content is unspecified, so it is cleared before the
      // next word is gathered.
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) out.push_back(std::move(word));
  return out;
}

// Empty fields are kept, so that a field's place tells its meaning: "a,,b" gives three fields with
// an empty middle one, and an empty text gives one empty field. PLAYER and CLUB lines count their
// fields on this.
std::vector<std::string> split_commas(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = text.find(',', start);
    // For the last field the length is npos, which substr takes as "up to the end".
    out.push_back(trimmed(text.substr(start, comma == std::string_view::npos ? comma : comma - start)));
    if (comma == std::string_view::npos) return out;
    start = comma + 1;
  }
}

// ---- character set

bool is_valid_utf8(std::string_view text) {
  // An empty text counts as valid, and so does pure ASCII, which is a subset of UTF-8.
  while (!text.empty()) {
    cp437::Utf8Char character;
    if (cp437::decode_utf8(text, character) != cp437::Utf8Status::Complete) return false;
    text.remove_prefix(static_cast<std::size_t>(character.length));
  }
  return true;
}

// The line as code page 437 bytes; nothing when a UTF-8 character has no byte.
std::optional<std::string> utf8_to_cp437(std::string_view line, std::string& missing) {
  std::string out;
  while (!line.empty()) {
    cp437::Utf8Char character;
    // The status is not looked at here: run() passes only lines that is_valid_utf8 has accepted,
    // and the steps by character.length below depend on that.
    cp437::decode_utf8(line, character);
    if (character.code_point < 0x80) {  // ASCII, tabs included, stays as it is
      out += static_cast<char>(character.code_point);
      line.remove_prefix(1);
      continue;
    }
    std::optional<std::uint8_t> byte = cp437::from_unicode(character.code_point);
    if (!byte) {
      // The character is handed back in its UTF-8 form, so that the error message can quote it as
      // it stood in the description.
      missing = std::string(line.substr(0, static_cast<std::size_t>(character.length)));
      return std::nullopt;
    }
    out += static_cast<char>(*byte);
    line.remove_prefix(static_cast<std::size_t>(character.length));
  }
  return out;
}

// The lines of a text, CR LF or LF ended, without their line ends.
std::vector<std::string_view> text_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // An empty line keeps its place in the list, so index + 1 is the line number used in errors. A
  // line end at the very end adds no further line: "a\n\nb\n" gives "a", "" and "b". The views
  // point into the caller's text and must not outlive it.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    lines.push_back(raw);
    start = end + 1;
  }
  return lines;
}

// "ENCODING: CP437" or "ENCODING: UTF-8" of a line: the value, upper case, or
// nothing when the line is no ENCODING line.
std::optional<std::string> encoding_item(std::string_view line) {
  const std::string content = trimmed(line);
  const std::size_t colon = content.find(':');
  // A commented-out ENCODING line does not count. This runs before the encoding is known, which
  // works because the keyword and both accepted values are plain ASCII.
  if (content.empty() || content[0] == '#' || colon == std::string::npos) return std::nullopt;
  if (upper(trimmed(std::string_view(content).substr(0, colon))) != "ENCODING") return std::nullopt;
  return upper(trimmed(std::string_view(content).substr(colon + 1)));
}

// How the bytes above 127 of a text that is not UTF-8 as a whole look: whether
// some of them form UTF-8 characters, and the line of the first that does not.
struct HighBytes {
  bool some_utf8 = false;
  int first_invalid_line = 0;
};

// Called for a text that failed as UTF-8 as a whole, to tell a code page 437 file from a UTF-8
// file with a stray byte. Looking at single lines loses nothing, since a line feed is never part
// of a longer UTF-8 character.
HighBytes high_bytes(const std::vector<std::string_view>& lines) {
  HighBytes found;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view rest = lines[i];
    while (!rest.empty()) {
      if (static_cast<unsigned char>(rest[0]) < 0x80) {
        rest.remove_prefix(1);
        continue;
      }
      cp437::Utf8Char character;
      if (cp437::decode_utf8(rest, character) == cp437::Utf8Status::Complete && character.length > 1) {
        found.some_utf8 = true;
        rest.remove_prefix(static_cast<std::size_t>(character.length));
        continue;
      }
      if (found.first_invalid_line == 0) found.first_invalid_line = static_cast<int>(i + 1);
      // Only the one bad byte is skipped, so a well-formed character right behind it is still
      // recognised.
      rest.remove_prefix(1);
    }
  }
  return found;
}

// The first byte below 32 (a tab excepted, which counts as a blank) or 127.
std::optional<std::size_t> control_byte_at(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, bytes above 127 are negative and would pass for values below 32; as
    // unsigned they are left alone, as the upper half of code page 437 holds printable characters.
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte < 32 && byte != '\t') || byte == 127) return i;
  }
  return std::nullopt;
}

// ---- the SCORE lines (the catalogue of plays is data/scoring.h's)

std::string play_names(int group) {
  std::string out;
  for (const ScoringTablePlay& slot : scoring_table_plays(group)) {
    if (!out.empty()) out += ", ";
    out += slot.name;
  }
  return out;
}

// The scoring lines of one play as the description gives them.
struct PlayScoring {
  // A play uses either ranges or points, as its slot in the catalogue says; the other member stays
  // empty.
  std::vector<ScoreRangeValues> ranges;
  std::optional<int> points;
  int line = 0;  // of the single value
};

// ---- the parser

class Parser {
 public:
  // The limit checks are on from the start, so a description without a LIMIT CHECKS line has them
  // on. A Parser serves one run(), which moves the result out of it.
  explicit Parser(std::span<const RuleFamily> families) : families_(families) {
    description_.setup.rule_flag = kRuleFlagOn;
  }
  DescriptionResult run(std::string_view text);

 private:
  std::optional<DescriptionEncoding> encoding_of(const std::vector<std::string_view>& lines, std::string_view text);
  void error(int line, std::string message) { result_.errors.push_back({line, std::move(message)}); }
  void take_line(int line, const std::string& text);
  void take_item(int line, const std::string& keyword, const std::string& value);

  bool first_time(int line, const std::string& keyword);
  void league_line(int line, const std::string& value);
  void draft_order_line(int line, const std::string& value);
  void limit_checks_line(int line, const std::string& value);
  void franchise_line(int line, const std::string& value);
  void limit_line(int line, const std::string& value);
  void score_line(int line, const std::string& group_name, const std::string& value);
  const ScoringTablePlay* play_slot(int line, int group, const std::string& play, bool ranged);
  bool range_misspelt(int line, int group, const std::vector<std::string>& parts);
  void take_points(int line, int group, const std::string& play, std::optional<int> points, PlayScoring& scoring);
  void take_range(int line, int group, const std::string& play, const std::string& range, std::optional<int> points,
                  PlayScoring& scoring);
  void player_line(int line, const std::string& value);
  void clubs_line(int line, const std::string& value);
  void club_line(int line, const std::string& value);
  void settle_club_table();
  std::string unknown_club(const std::string& name) const;
  void defensive_linemen_line(int line, const std::string& value);
  void sort_errors();

  std::optional<int> position_code(const std::string& abbreviation) const;
  std::optional<std::string> club_named(const std::string& name) const;
  std::optional<int> group_named(int line, const std::string& name);
  std::optional<int> number_in(int line, const std::string& text, int low, int high, const std::string& what);

  void check_complete();
  void build_scoring_table();
  bool schedule_item(int line, const std::string& keyword, const std::string& value);
  void build_schedule();
  void check_rule_lines();

  DescriptionResult result_;
  // A reference into result_, so what the line methods write here is what run() returns. Copying a
  // Parser would leave the copy's reference on the original's result.
  LeagueDescription& description_ = result_.description;
  // Used for its position abbreviations and its club lookup. The clubs in it are replaced by
  // settle_club_table, so club_named gives the right answer only after that.
  League tables_{ClubNames::roster};
  std::string namesep_ = default_handover().NAMESEP;
  std::string delmark_ = default_handover().DELMARK;
  std::map<std::string, int> single_items_;     // keyword -> line
  std::map<std::string, int> franchise_lines_;  // name -> line
  int franchises_ = 0;
  bool any_franchise_line_ = false;                // faulty ones included: they are reported on their lines
  // 0 means no LIMIT line yet. Codes begin at 1, so element 0 stays unused and the array has one
  // element more than there are positions.
  std::array<int, kPositions + 1> limit_lines_{};  // by position code
  // Indexed by group number from 1, then by the play's name in upper case. build_scoring_table
  // later places the entries by the catalogue.
  std::array<std::map<std::string, PlayScoring>, kScoringGroups + 1> scoring_{};
  bool any_score_line_ = false;
  std::map<std::string, int> player_lines_;  // NAME + POS + club -> line
  std::map<std::string, int> jersey_lines_;  // jersey -> line
  // The club table: a CLUBS line's choice, or CLUB lines of a table of its own.
  // PLAYER lines wait for it, since it may be given after them.
  int clubs_line_ = 0;
  std::vector<std::pair<int, Club>> own_clubs_;  // line, club
  std::vector<std::pair<int, std::string>> player_lines_waiting_;
  int last_line_ = 0;
  ScheduleLines schedule_lines_;
  std::span<const RuleFamily> families_;  // the families of rule lines (RULES.DAT)
};

// The encoding of the description: an ENCODING line decides; otherwise a text
// that is UTF-8 as a whole is UTF-8, and one whose bytes above 127 form no UTF-8
// character is code page 437. A text with both is refused at its first byte that
// is not UTF-8 (nothing when refused).
std::optional<DescriptionEncoding> Parser::encoding_of(const std::vector<std::string_view>& lines,
                                                       std::string_view text) {
  // The first ENCODING line wins, wherever it stands in the text; a second one is reported later,
  // when take_item meets it. A declaration is believed without looking at the other bytes, so a
  // wrong UTF-8 claim shows up line by line in run().
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::optional<std::string> declared = encoding_item(lines[i]);
    if (!declared) continue;
    if (*declared == "CP437") return DescriptionEncoding::cp437;
    if (*declared == "UTF-8") return DescriptionEncoding::utf8;
    error(static_cast<int>(i + 1), "ENCODING is CP437 or UTF-8, not \"" + *declared + "\"");
    return std::nullopt;
  }
  // Plain ASCII ends here as UTF-8. That makes no difference to the content, as ASCII characters
  // have the same bytes in code page 437.
  if (is_valid_utf8(text)) return DescriptionEncoding::utf8;
  const HighBytes high = high_bytes(lines);
  if (!high.some_utf8) return DescriptionEncoding::cp437;
  error(high.first_invalid_line,
        "a byte that is not UTF-8, in a file whose other characters are UTF-8; save the file as UTF-8, or write "
        "ENCODING: CP437 (or ENCODING: UTF-8) on a line of its own");
  return std::nullopt;
}

DescriptionResult Parser::run(std::string_view text) {
  // A UTF-8 byte order mark would otherwise stick to the first keyword and make it unknown. substr
  // is harmless on a text shorter than three bytes.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const std::vector<std::string_view> lines = text_lines(text);
  last_line_ = static_cast<int>(lines.size());
  const std::optional<DescriptionEncoding> encoding = encoding_of(lines, text);
  // Without an encoding the bytes have no settled meaning, so the encoding error is the only one
  // reported.
  if (!encoding) return std::move(result_);
  result_.encoding = *encoding;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i + 1);
    if (*encoding == DescriptionEncoding::cp437) {
      take_line(line, std::string(lines[i]));
      continue;
    }
    // Reached only when an ENCODING line declared UTF-8, since an undeclared text is taken as
    // UTF-8 only if all of it is valid. Just this line is dropped; the others are still read.
    if (!is_valid_utf8(lines[i])) {
      error(line, "a byte that is not UTF-8, though the description is read as UTF-8");
      continue;
    }
    std::string missing;
    std::optional<std::string> bytes = utf8_to_cp437(lines[i], missing);
    if (bytes) {
      take_line(line, *bytes);
    } else {
      error(line, "the character " + missing + " is not in the PC character set");
    }
  }
  // The order of these steps matters. PLAYER lines look clubs up in the settled table.
  // build_schedule needs the final number of franchises and the playoff rule lines as written,
  // before check_rule_lines regroups them. The rule checks in turn read the finished schedule.
  // Sorting comes last, when no more errors can be added.
  settle_club_table();
  for (const auto& [player_line_number, value] : player_lines_waiting_) player_line(player_line_number, value);
  check_complete();
  build_scoring_table();
  build_schedule();
  check_rule_lines();
  sort_errors();
  return std::move(result_);
}

void Parser::take_line(int line, const std::string& text) {
  std::string content = trimmed(text);
  // Comment lines leave before the control character check, so they may hold such bytes.
  if (content.empty() || content[0] == '#') return;
  // Names and texts go into the league's files and onto the screen: no control
  // characters (a tab counts as a blank).
  if (const auto at = control_byte_at(content)) {
    error(line, "a control character (" + control_bytes_escaped(content.substr(*at, 1)) +
                    ") in the line; texts cannot hold control characters");
    return;
  }
  std::replace(content.begin(), content.end(), '\t', ' ');
  // The first colon splits the line, so a value may contain further colons.
  std::size_t colon = content.find(':');
  if (colon == std::string::npos) {
    error(line, "expected \"KEYWORD: value\", found \"" + content + "\"");
    return;
  }
  // Blanks inside the keyword are evened out and its case is dropped: "draft   order" becomes
  // "DRAFT ORDER", the spelling take_item compares with.
  const std::vector<std::string> keyword_words = words(std::string_view(content).substr(0, colon));
  const std::string keyword = upper(joined(keyword_words, " "));
  take_item(line, keyword, trimmed(std::string_view(content).substr(colon + 1)));
}

void Parser::take_item(int line, const std::string& keyword, const std::string& value) {
  if (keyword == "ENCODING") {  // read before the lines
    // Only a repeated line is of interest here; the value was acted on in encoding_of.
    first_time(line, keyword);
    return;
  }
  if (keyword == "LEAGUE") return league_line(line, value);
  if (keyword == "DRAFT ORDER") return draft_order_line(line, value);
  if (keyword == "LIMIT CHECKS") return limit_checks_line(line, value);
  if (keyword == "FRANCHISE") return franchise_line(line, value);
  if (keyword == "LIMIT") return limit_line(line, value);
  if (keyword == "PLAYER") {
    // Kept for run(), which reads them once the club table is settled.
    player_lines_waiting_.emplace_back(line, value);
    return;
  }
  if (keyword == "CLUBS") return clubs_line(line, value);
  if (keyword == "CLUB") return club_line(line, value);
  if (keyword == "DEFENSIVE LINEMEN") return defensive_linemen_line(line, value);
  if (keyword == "SCORE") {
    error(line, "SCORE needs its group before the colon: SCORE QB, RB, WR/TE, K or ST/LB/DB/DT");
    return;
  }
  // A test for "begins with": the group is part of the keyword here. "SCORE WR/TE" passes on
  // "WR/TE", what follows the six characters "SCORE ".
  if (keyword.rfind("SCORE ", 0) == 0) return score_line(line, keyword.substr(6), value);
  // Schedule keywords are tried before the rule families, so a keyword known to both would be
  // taken as a schedule line.
  if (schedule_item(line, keyword, value)) return;
  if (family_of(keyword, families_) != nullptr) {
    // Rule lines are only collected at this point. Their checks need the franchises and the
    // schedule of the whole description and run in check_rule_lines.
    description_.rules.push_back({line, keyword, canonical_value(value)});
    return;
  }
  const std::string families = family_names(families_);
  error(line, "unknown item \"" + keyword +
                  "\"; the items are LEAGUE, DRAFT ORDER, LIMIT CHECKS, FRANCHISE, LIMIT, SCORE, "
                  "CLUBS, CLUB, DEFENSIVE LINEMEN, PLAYER, ENCODING, SCHEDULE" +
                  (families.empty() ? " and WEEK" : ", WEEK and the rule lines " + families));
}

// Items that may appear once.
bool Parser::first_time(int line, const std::string& keyword) {
  // emplace leaves an existing entry alone, so the message names the first line even for a third
  // one. The keyword is noted before its value is checked, so a faulty LEAGUE line is not reported
  // as missing too. Callers ignore a repeated line.
  auto [place, fresh] = single_items_.emplace(keyword, line);
  if (!fresh) error(line, "a second " + keyword + " line (the first is line " + std::to_string(place->second) + ")");
  return fresh;
}

void Parser::league_line(int line, const std::string& value) {
  if (!first_time(line, "LEAGUE")) return;
  if (value.empty()) return error(line, "the league needs a name");
  // The size in bytes is the number of characters, as the value is in code page 437 by now. A name
  // of exactly 30 characters still fits.
  if (value.size() > static_cast<std::size_t>(kLeagueNameChars)) {
    return error(line, "the league name has " + std::to_string(value.size()) + " characters; at most " +
                           std::to_string(kLeagueNameChars) + " fit");
  }
  description_.setup.league_name = value;
}

void Parser::draft_order_line(int line, const std::string& value) {
  if (!first_time(line, "DRAFT ORDER")) return;
  const std::string order = upper(value);
  if (order == "SERPENTINE") {
    description_.draft_order = "2";
  } else if (order == "STRAIGHT") {
    description_.draft_order = "1";
  } else {
    error(line, "the draft order is SERPENTINE or STRAIGHT, not \"" + value + "\"");
  }
}

void Parser::limit_checks_line(int line, const std::string& value) {
  if (!first_time(line, "LIMIT CHECKS")) return;
  const std::string flag = upper(value);
  if (flag == "ON") {
    description_.setup.rule_flag = kRuleFlagOn;
  } else if (flag == "OFF") {
    description_.setup.rule_flag = kRuleFlagOff;
  } else {
    error(line, "LIMIT CHECKS is ON or OFF, not \"" + value + "\"");
  }
}

void Parser::franchise_line(int line, const std::string& value) {
  // Set before the checks, so that check_complete does not add "no FRANCHISE line" to the fault of
  // a line that was there.
  any_franchise_line_ = true;
  if (value.empty()) return error(line, "the franchise needs a name");
  if (value.size() > static_cast<std::size_t>(kFranchiseNameChars)) {
    return error(line, "the franchise name \"" + value + "\" has " + std::to_string(value.size()) +
                           " characters; at most " + std::to_string(kFranchiseNameChars) + " fit");
  }
  if (value.find('!') != std::string::npos) return error(line, "a franchise name cannot hold \"!\"");
  auto [place, fresh] = franchise_lines_.emplace(value, line);
  if (!fresh) {
    return error(line, "the franchise \"" + value + "\" is already on line " + std::to_string(place->second));
  }
  if (franchises_ == kMaxFranchises) {
    return error(line, "more than " + std::to_string(kMaxFranchises) + " franchises");
  }
  // franchises_ is both the number stored so far and the next free index, so accepted names lie
  // without gaps from index 0. Only lines that passed the checks above count towards it.
  description_.setup.franchises[static_cast<std::size_t>(franchises_++)] = value;
}

std::optional<int> Parser::number_in(int line, const std::string& text, int low, int high, const std::string& what) {
  // Both bounds are included. A failure has been reported by the time nothing is returned, so
  // callers just skip the value.
  std::optional<int> value = checked_whole_number(text, low, high, NumberText::only);
  if (!value) {
    error(line, what + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                    ", not \"" + text + "\"");
    return std::nullopt;
  }
  return value;
}

std::optional<int> Parser::position_code(const std::string& abbreviation) const {
  const std::string wanted = upper(abbreviation);
  for (int code = 1; code <= kPositions; ++code) {
    // The table's abbreviations are trimmed before comparing, and the wanted one is put in upper
    // case, so "qb" finds QB. Codes start at 1.
    if (trimmed(tables_.POSABBR[static_cast<std::size_t>(code)]) == wanted) return code;
  }
  return std::nullopt;
}

void Parser::limit_line(int line, const std::string& value) {
  const std::vector<std::string> parts = words(value);
  std::optional<int> code = parts.empty() ? std::nullopt : position_code(parts[0]);
  if (parts.size() != 3) {
    // The position has its line, even a faulty one: no second error for it.
    if (code && limit_lines_[static_cast<std::size_t>(*code)] == 0)
      limit_lines_[static_cast<std::size_t>(*code)] = line;
    return error(line, "a LIMIT line is a position, its draft limit and its start limit (LIMIT: QB 3 1)");
  }
  if (!code) return error(line, "unknown position \"" + parts[0] + "\"; the positions are QB RB WR TE K ST LB DB DT");
  // Both numbers are read before the check for a second line, so one pass reports a bad draft
  // limit, a bad start limit and a repeat together.
  std::optional<int> draft = number_in(line, parts[1], 0, kMaxLimit, "the draft limit");
  std::optional<int> start = number_in(line, parts[2], 0, kMaxLimit, "the start limit");
  int& seen = limit_lines_[static_cast<std::size_t>(*code)];
  if (seen != 0) {
    return error(line, "a second LIMIT line for " + parts[0] + " (the first is line " + std::to_string(seen) + ")");
  }
  // The line counts as given even if a number was bad, which keeps check_complete from reporting
  // the position as missing. Each good number is stored on its own.
  seen = line;
  if (draft) description_.setup.draft_limit[static_cast<std::size_t>(*code)] = *draft;
  if (start) description_.setup.start_limit[static_cast<std::size_t>(*code)] = *start;
}

std::optional<int> Parser::group_named(int line, const std::string& name) {
  // Blanks are dropped so that "WR / TE" matches "WR/TE". The name is already in upper case, being
  // part of the keyword.
  std::string compact;
  for (char c : name) {
    if (!is_blank(c)) compact += c;
  }
  for (int group = 1; group <= kScoringGroups; ++group) {
    if (compact == kScoringGroupNames[static_cast<std::size_t>(group)]) return group;
  }
  if (compact == "WR" || compact == "TE") {
    error(line, "WR and TE score as one group: write SCORE WR/TE");
  } else if (compact == "ST" || compact == "LB" || compact == "DB" || compact == "DT") {
    error(line, "ST, LB, DB and DT score as one group: write SCORE ST/LB/DB/DT");
  } else {
    error(line, "unknown scoring group \"" + name + "\"; the groups are QB, RB, WR/TE, K and ST/LB/DB/DT");
  }
  return std::nullopt;
}

// Where a yardage range written LOW-HIGH splits: the first dash after the
// first character (the low yardage may be negative: "-9-0").
std::size_t range_dash(const std::string& token) {
  // Examples: "-9-0" has its dash at index 2 and splits into "-9" and "0"; "-5--1" splits into
  // "-5" and "-1". "-5" has no dash after its first character, and "10-" has nothing behind its
  // dash, so neither is a range.
  const std::size_t dash = token.find('-', 1);
  return dash != std::string::npos && dash + 1 < token.size() ? dash : std::string::npos;
}

// The play of a SCORE line: its first `count` words, in upper case.
std::string play_named(const std::vector<std::string>& parts, std::size_t count) {
  // The count must not exceed the number of words. Both spellings of the reception play end up
  // under one name, so their lines meet in the same entry of scoring_.
  const std::string play = upper(joined(std::span(parts).first(count), " "));
  return play == "RECPTION" ? "RECEPTION" : play;  // the play type's name in the programs
}

void Parser::score_line(int line, const std::string& group_name, const std::string& value) {
  any_score_line_ = true;
  std::optional<int> group = group_named(line, group_name);
  if (!group) return;
  const std::vector<std::string> parts = words(value);
  if (parts.size() < 2) {
    return error(line, "a SCORE line is a play and its points, with a yardage range for some plays (RUN 0-9 6)");
  }
  // The last word is the points and the one before it may be a range. "RUN 0-9 6" has "0-9" there,
  // so the play is its first 3 - 2 = 1 word; "RUN 6" has only two words and is taken as a play
  // with points alone.
  const bool ranged = parts.size() >= 3 && range_dash(parts[parts.size() - 2]) != std::string::npos;
  const std::string play = play_named(parts, parts.size() - (ranged ? 2 : 1));
  // Asked before play_slot, which would take "RUN 10" from "RUN 10 6" as the play's name and
  // report it as unknown.
  if (!ranged && range_misspelt(line, *group, parts)) return;
  const ScoringTablePlay* slot = play_slot(line, *group, play, ranged);
  if (slot == nullptr) return;
  std::optional<int> points = number_in(line, parts.back(), kMinPoints, kMaxPoints, "the points");
  // The entry is made on first use. play has passed play_slot by now, so the map holds only names
  // of the group's catalogue.
  PlayScoring& scoring = scoring_[static_cast<std::size_t>(*group)][play];
  if (slot->ranged) {
    take_range(line, *group, play, parts[parts.size() - 2], points, scoring);
  } else {
    take_points(line, *group, play, points, scoring);
  }
}

// "RUN 10 6" or "RUN 10- 6": a play of yardage ranges whose range is not
// written LOW-HIGH; named as such rather than as an unknown play "RUN 10".
bool Parser::range_misspelt(int line, int group, const std::vector<std::string>& parts) {
  // A misspelt range needs a play, the faulty range and the points, so shorter lines are left to
  // play_slot. The same goes for words that do not name a play of yardage ranges once the last two
  // are taken off.
  if (parts.size() < 3) return false;
  const std::string play = play_named(parts, parts.size() - 2);
  const std::vector<ScoringTablePlay>& slots = scoring_table_plays(group);
  const bool ranged_play =
      std::any_of(slots.begin(), slots.end(), [&](const ScoringTablePlay& s) { return s.ranged && play == s.name; });
  if (!ranged_play) return false;
  error(line, "the yardage range \"" + parts[parts.size() - 2] + "\" of " + play + " is not written LOW-HIGH (" + play +
                  " 0-9 6)");
  return true;
}

// The play of the group's table, when it exists and is written the way it scores.
const ScoringTablePlay* Parser::play_slot(int line, int group, const std::string& play, bool ranged) {
  const std::vector<ScoringTablePlay>& slots = scoring_table_plays(group);
  auto slot = std::find_if(slots.begin(), slots.end(), [&](const ScoringTablePlay& s) { return play == s.name; });
  const std::string group_text = kScoringGroupNames[static_cast<std::size_t>(group)];
  if (slot == slots.end()) {
    error(line, "the group " + group_text + " has no play \"" + play + "\"; its plays are " + play_names(group));
    return nullptr;
  }
  if (slot->ranged && !ranged) {
    error(line, play + " of " + group_text + " needs a yardage range and points (" + play + " 0-9 6)");
    return nullptr;
  }
  if (!slot->ranged && ranged) {
    error(line, play + " of " + group_text + " takes points only (" + play + " 6)");
    return nullptr;
  }
  // The pointer leads into the group's list of plays and is good only as long as that list stays
  // in place.
  return &*slot;
}

void Parser::take_points(int line, int group, const std::string& play, std::optional<int> points,
                         PlayScoring& scoring) {
  // Only a stored value makes a line the first one. If an earlier line had faulty points, that was
  // reported and the next line is accepted.
  if (scoring.points) {
    return error(line, "a second " + play + " line for " + kScoringGroupNames[static_cast<std::size_t>(group)] +
                           " (the first is line " + std::to_string(scoring.line) + ")");
  }
  if (points) scoring.points = *points;
  scoring.line = line;
}

void Parser::take_range(int line, int group, const std::string& play, const std::string& range,
                        std::optional<int> points, PlayScoring& scoring) {
  const std::size_t dash = range_dash(range);
  // Both yardages are read before anything is returned, so each faulty number gets its own error;
  // faulty points were reported by score_line. A range of one yard, with low equal to high, is
  // accepted.
  std::optional<int> low = number_in(line, range.substr(0, dash), kMinYards, kMaxYards, "the lowest yardage");
  std::optional<int> high = number_in(line, range.substr(dash + 1), kMinYards, kMaxYards, "the highest yardage");
  if (!low || !high || !points) return;
  if (*low > *high) return error(line, "the range " + range + " runs backwards");
  // build_scoring_table gives each play a block of exactly kRangesPerPlay places, so one range
  // more would spill into the block of the next play.
  if (scoring.ranges.size() == static_cast<std::size_t>(kRangesPerPlay)) {
    return error(line, "more than " + std::to_string(kRangesPerPlay) + " ranges for " + play + " of " +
                           kScoringGroupNames[static_cast<std::size_t>(group)]);
  }
  scoring.ranges.push_back({*low, *high, *points});
}

std::optional<std::string> Parser::club_named(const std::string& name) const {
  // Club number 0 means not found. What is returned is the name as the table writes it, not as the
  // PLAYER line did, so stored players and the duplicate key share one spelling.
  const int club = tables_.club_number(name);
  if (club == 0) return std::nullopt;
  return tables_.NFLTEAM[static_cast<std::size_t>(club)];
}

void Parser::player_line(int line, const std::string& value) {
  std::vector<std::string> parts = split_commas(value);
  // The jersey may be left out: four fields get an empty fifth, so the code below can always read
  // parts[4].
  if (parts.size() == 4) parts.emplace_back();
  if (parts.size() != 5) {
    return error(line, "a PLAYER line is last name, first name, position, club and jersey, separated by commas");
  }
  const std::string& last = parts[0];
  const std::string& jersey = parts[4];
  std::optional<int> code = position_code(parts[2]);
  std::optional<std::string> club = club_named(parts[3]);
  bool good = true;
  // Faults of the fields are gathered rather than ending at the first, so one line can yield
  // several errors. After the check of good, code and club are known to hold values.
  auto fail = [&](std::string message) {
    error(line, std::move(message));
    good = false;
  };
  if (last.empty()) fail("the player needs a last name");
  // The name opens the record, and a record opening with the mark is a deleted one.
  if (!last.empty() && last.compare(0, delmark_.size(), delmark_) == 0)
    fail("a last name cannot begin with \"" + delmark_ + "\", the mark of a deleted record");
  if (!code) fail("unknown position \"" + parts[2] + "\"; the positions are QB RB WR TE K ST LB DB DT");
  if (!club) fail(unknown_club(parts[3]));
  if (jersey.size() > kJerseyChars || !all_digits(jersey)) {
    fail("the jersey is a number of up to 4 digits, not \"" + jersey + "\"");
  }
  if (!good) return;
  const std::string name = compose_player_name(last, parts[1], namesep_);
  // The key uses the composed name, which may have been cut, because two players whose stored
  // names agree could not be told apart later. The '|' keeps the three parts from running into
  // each other.
  auto [same, fresh] = player_lines_.emplace(upper(name) + '|' + std::to_string(*code) + '|' + *club, line);
  if (!fresh) {
    // Players are told apart by name, position and club as stored.
    const std::size_t whole = last.size() + (parts[1].empty() ? 0 : namesep_.size() + 1 + parts[1].size());
    const bool cut = name.size() < whole;
    return error(line, "the same player as line " + std::to_string(same->second) +
                           (cut ? " (names are kept to their first 20 characters: \"" + name + "\")" : ""));
  }
  // Players without a jersey are not compared with each other; any number of them may stand in the
  // list.
  if (!jersey.empty()) {
    auto [worn, free] = jersey_lines_.emplace(jersey, line);
    if (!free) {
      return error(line, "jersey " + jersey + " is already worn on line " + std::to_string(worn->second) +
                             " (a jersey number names one player in the whole league)");
    }
  }
  // Counted against the players accepted so far, so lines rejected above take up no room.
  if (description_.players.size() == static_cast<std::size_t>(kMaxDescribedPlayers)) {
    return error(line, "more than " + std::to_string(kMaxDescribedPlayers) +
                           " players, the most the roster program's player list holds");
  }
  description_.players.push_back({last, parts[1], *code, *club, jersey, line, ""});
}

// ---- the club table

void Parser::clubs_line(int line, const std::string& value) {
  if (!first_time(line, "CLUBS")) return;
  const std::string choice = upper(value);
  if (choice == "CURRENT") {
    description_.clubs = clubs::current();
  } else if (choice == "CLASSIC") {
    description_.clubs = clubs::classic();
  } else {
    return error(line, "CLUBS is CURRENT (the 32 clubs of today) or CLASSIC (the 28 of old), not \"" + value +
                           "\"; a table of your own is given by CLUB lines");
  }
  // Noted only for an accepted choice; settle_club_table uses it to report a CLUBS line that
  // stands beside CLUB lines.
  clubs_line_ = line;
}

// CLUB: name[, short form]: the name as written into TEAM fields, the short form
// as the update program shows it.
void Parser::club_line(int line, const std::string& value) {
  const std::vector<std::string> parts = split_commas(value);
  if (parts.empty() || parts.size() > 2 || parts[0].empty()) {
    return error(line, "a CLUB line is the club's name (up to 10 characters) and, after a comma, a shorter form");
  }
  // A missing or empty short form falls back to the full name. Both forms must then pass the same
  // length check.
  Club club{parts[0], parts.size() == 2 && !parts[1].empty() ? parts[1] : parts[0]};
  for (const std::string& form : {club.name, club.short_name}) {
    if (form.size() > clubs::NAME_CHARS) {
      return error(line, "the club \"" + form + "\" has " + std::to_string(form.size()) + " characters; at most " +
                             std::to_string(clubs::NAME_CHARS) + " fit");
    }
  }
  // Names are compared without regard to case. Short forms are not compared, so two clubs may
  // share one.
  for (const auto& [earlier, other] : own_clubs_) {
    if (upper(other.name) == upper(club.name)) {
      return error(line, "the club \"" + club.name + "\" is already on line " + std::to_string(earlier));
    }
  }
  if (own_clubs_.size() == static_cast<std::size_t>(kMaxClubs)) {
    return error(line, "more than " + std::to_string(kMaxClubs) +
                           " clubs (an imported jersey is the club's number and a two-digit shirt number)");
  }
  own_clubs_.emplace_back(line, std::move(club));
}

void Parser::settle_club_table() {
  // CLUB lines win over a CLUBS line even though the mix is an error, so that the PLAYER lines are
  // still checked against a definite table. The clubs keep the order of their lines.
  if (!own_clubs_.empty()) {
    if (clubs_line_ != 0) {
      error(clubs_line_, "CLUB lines make a table of their own; give either them or a CLUBS line");
    }
    description_.clubs.clear();
    for (const auto& [line, club] : own_clubs_) description_.clubs.push_back(club);
  }
  // True for any table other than the classic one, so CLUBS: CURRENT sets it too, not just CLUB
  // lines.
  description_.own_club_table = description_.clubs != clubs::classic();
  // From here on club_named answers from the chosen table.
  tables_.set_clubs(description_.clubs);
}

// The error of a club the table does not hold: the table's names, or the CLUBS
// line of the built-in table that has it.
std::string Parser::unknown_club(const std::string& name) const {
  std::string message = "unknown club \"" + name + "\"";
  for (const auto& [table, choice] :
       {std::pair{&clubs::current(), "CURRENT"}, std::pair{&clubs::classic(), "CLASSIC"}}) {
    // The table in use is passed over. A hit in the other built-in table most likely means the
    // CLUBS line is missing or names the wrong choice, which helps more than a list of all clubs.
    if (*table != description_.clubs && clubs::number_of(*table, name) != 0)
      return message + "; " + name + " is a club of CLUBS: " + choice;
  }
  message += "; the clubs are ";
  for (std::size_t i = 0; i < description_.clubs.size(); ++i) message += (i ? ", " : "") + description_.clubs[i].name;
  return message;
}

void Parser::defensive_linemen_line(int line, const std::string& value) {
  if (!first_time(line, "DEFENSIVE LINEMEN")) return;
  const std::string choice = upper(value);
  if (choice == "LB") {
    description_.defensive_linemen_as_linebackers = true;
    // Kept in RULES.DAT, so that later imports into the league take them too.
    description_.rules.push_back({line, std::string(linemen::FAMILY), canonical_value(value)});
  } else if (choice == "NONE") {
    description_.defensive_linemen_as_linebackers = false;
  } else {
    error(line, "DEFENSIVE LINEMEN is LB (imported as linebackers) or NONE (left out), not \"" + value + "\"");
  }
}

// Errors in line order (PLAYER lines are read after the others), the errors of
// the description as a whole last.
void Parser::sort_errors() {
  std::stable_sort(result_.errors.begin(), result_.errors.end(),
                   [](const DescriptionError& a, const DescriptionError& b) {
                     const auto order = [](int line) { return line == 0 ? INT_MAX : line; };
                     return order(a.line) < order(b.line);
                   });
}

void Parser::check_complete() {
  if (!single_items_.count("LEAGUE")) error(0, "no LEAGUE line: the league needs a name");
  if (!any_franchise_line_) error(0, "no FRANCHISE line: a league needs at least one franchise");
  std::string missing;
  for (int code = 1; code <= kPositions; ++code) {
    if (limit_lines_[static_cast<std::size_t>(code)] == 0) {
      missing += (missing.empty() ? "" : " ") + trimmed(tables_.POSABBR[static_cast<std::size_t>(code)]);
    }
  }
  // All the missing positions go into one message instead of one error each.
  if (!missing.empty()) error(0, "no LIMIT line for " + missing);
}

// The table of the SCORE lines: each play's lines at its place in the group.
void Parser::build_scoring_table() {
  // A single SCORE line replaces the whole standard table: the new one starts empty, and plays
  // without a line get no points from the standard table.
  if (!any_score_line_) return;  // the standard table stays
  ScoringTableValues table;
  for (int group = 1; group <= kScoringGroups; ++group) {
    ScoreGroupValues& values = table.group[static_cast<std::size_t>(group)];
    for (const ScoringTablePlay& slot : scoring_table_plays(group)) {
      auto given = scoring_[static_cast<std::size_t>(group)].find(slot.name);
      if (given == scoring_[static_cast<std::size_t>(group)].end()) continue;
      if (slot.ranged) {
        // Each ranged play owns a block of kRangesPerPlay places starting at index *
        // kRangesPerPlay, so the play of index 2 starts behind two whole blocks. The vector grows
        // only when needed; places skipped on the way, for plays with fewer ranges or none, hold
        // default entries.
        const std::size_t first = static_cast<std::size_t>(slot.index * kRangesPerPlay);
        if (values.ranges.size() < first + given->second.ranges.size()) {
          values.ranges.resize(first + given->second.ranges.size());
        }
        std::copy(given->second.ranges.begin(), given->second.ranges.end(),
                  values.ranges.begin() + static_cast<std::ptrdiff_t>(first));
      } else if (given->second.points) {
        const std::size_t index = static_cast<std::size_t>(slot.index);
        // Grown just far enough for this index, without shrinking what an earlier play needed.
        // Skipped plays in between hold the default value.
        if (values.singles.size() <= index) values.singles.resize(index + 1);
        values.singles[index] = *given->second.points;
      }
    }
  }
  description_.setup.scoring = table;
}

// SCHEDULE and WEEK n lines; their faults go with the description's errors.
bool Parser::schedule_item(int line, const std::string& keyword, const std::string& value) {
  std::vector<ScheduleFault> faults;
  // The return value tells whether the keyword was one of the schedule's, not whether the line was
  // good. A faulty schedule line therefore does not also end up as an unknown item in take_item.
  const bool taken = schedule_lines_.take(line, keyword, value, faults);
  for (ScheduleFault& fault : faults) error(fault.line, std::move(fault.message));
  return taken;
}

// A round robin without WEEKS ends the week before the playoffs.
void Parser::build_schedule() {
  // Without schedule lines description_.schedule stays empty, which check_rule_lines passes on as
  // no schedule.
  if (!schedule_lines_.any()) return;
  // The limit has to be set before build() lays out the weeks. It comes from the playoff lines
  // among the collected rules, which is why this runs after all lines are read.
  schedule_lines_.end_round_robin_before(
      playoffs_first_week(lines_of_family(description_.rules, kPlayoffFamily, families_)));
  std::vector<ScheduleFault> faults;
  // franchises_ counts only accepted FRANCHISE lines, so a rejected franchise can bring further
  // errors here.
  description_.schedule = schedule_lines_.build(franchises_, faults);
  for (ScheduleFault& fault : faults) error(fault.line, std::move(fault.message));
}

// The rule lines go to their families' checks, for a league in its first week
// with the description's schedule. A family's single line NONE sets nothing.
void Parser::check_rule_lines() {
  // The rules are rebuilt family by family in the order of families_, not in the order of the
  // text. The line number stored in each rule still leads its error to the right place.
  std::vector<RuleLine> kept;
  for (const RuleFamily& family : families_) {
    std::vector<RuleLine> owned = lines_of_family(description_.rules, family.name, families_);
    if (!removes_family(owned)) kept.insert(kept.end(), owned.begin(), owned.end());
  }
  description_.rules = std::move(kept);
  std::vector<RuleFault> faults;
  // An empty schedule is passed as a null pointer, so the checks can tell "none given" from one
  // with weeks. The context points into description_, which must not change while check_rules
  // runs.
  const RuleContext league{franchises_, description_.setup.week,
                           description_.schedule.empty() ? nullptr : &description_.schedule};
  check_rules(description_.rules, league, families_, faults);
  for (RuleFault& fault : faults) error(fault.line, std::move(fault.message));
}

}  // namespace

DescriptionResult parse_description(std::string_view text) {
  // The ordinary entry, with the program's own rule families; the other overload lets a caller
  // supply a different set.
  return parse_description(text, rule_families());
}

DescriptionResult parse_description(std::string_view text, std::span<const RuleFamily> families) {
  return Parser(families).run(text);
}

std::string format_error(const std::string& file_name, const DescriptionError& error) {
  // The message quotes the description: its control bytes never reach the terminal.
  const std::string message = control_bytes_escaped(error.message);
  if (error.line == 0) return control_bytes_escaped(file_name) + ": " + message;
  return control_bytes_escaped(file_name) + ":" + std::to_string(error.line) + ": " + message;
}

const char* encoding_name(DescriptionEncoding encoding) {
  return encoding == DescriptionEncoding::utf8 ? "UTF-8" : "code page 437";
}

}  // namespace league
