/*
 * Turns the text of RULES.DAT into rule lines and back, and hands the lines to the family that
 * owns their keyword. Reading runs from read_rules through parse_rules and rule_items to item_of,
 * which cuts one line into keyword and value; family_of then decides ownership. Writing runs from
 * write_rules_file to rules_file_text, which restores table order. Bad lines are collected as
 * faults instead of stopping the parse, so one pass can report several. The overloads without a
 * table argument pass on kFamilies.
 */
#include "data/league_rules.h"

#include <algorithm>
#include <optional>

#include "data/defensive_linemen.h"
#include "data/filecheck.h"
#include "data/playoffs.h"
#include "data/records.h"
#include "data/text.h"
#include "data/waiver_rules.h"
#include "data/yardage.h"

namespace league {
namespace {

// The table of families of rule lines, one row a feature.
const std::vector<RuleFamily> kFamilies{
    {kPlayoffFamily, is_playoff_keyword, check_playoff_lines, playoffs_first_week},
    {waivers::FAMILY, owns_waiver_keyword, check_waiver_rules, nullptr},
    {yardage::FAMILY, owns_yardage_keyword, check_yardage_family, nullptr},
    {linemen::FAMILY, owns_linemen_keyword, check_linemen_lines, nullptr},
};

// Runs of blanks and tabs yield no empty words, so "4  TEAMS" gives "4" and "TEAMS".
std::vector<std::string> words_in(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(std::move(word));
      // A moved-from string has unspecified content, so it is emptied before the next word begins.
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// A tab passes because words_in treats it as a blank. The byte is compared unsigned, so characters
// above 127 do not count as below 32.
bool is_control(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 32 && c != '\t') || byte == 127;
}

// The item of one line; nothing (with a fault, unless the line is blank or a
// comment) when it holds none.
std::optional<RuleLine> item_of(int line, std::string_view text, std::vector<RuleFault>& faults) {
  // rule_items cuts at the LF, so the CR of a CR LF end is still on the line here.
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  const std::string content = trimmed(text);
  if (content.empty() || content[0] == '#') return std::nullopt;
  // The limit applies to the trimmed line before its inner blanks are joined: 200 characters pass,
  // 201 are a fault.
  if (content.size() > kMostRuleLineBytes) {
    faults.push_back({line, "the line holds " + std::to_string(content.size()) +
                                " characters; a rule line holds at most " + std::to_string(kMostRuleLineBytes)});
    return std::nullopt;
  }
  // Tested before the colon, so the message below, which quotes the line, carries no control
  // character but a tab.
  if (std::any_of(content.begin(), content.end(), is_control)) {
    faults.push_back({line, "a control character in the line; rule lines hold none"});
    return std::nullopt;
  }
  // The first colon parts the line, so "A: B: C" gives keyword "A" and value "B: C".
  const std::size_t colon = content.find(':');
  if (colon == std::string::npos) {
    faults.push_back({line, "expected \"KEYWORD: value\", found \"" + content + "\""});
    return std::nullopt;
  }
  return RuleLine{line, canonical_keyword(std::string_view(content).substr(0, colon)),
                  canonical_value(std::string_view(content).substr(colon + 1))};
}

// Where a line of no family goes in the file: after every family's.
std::size_t table_place(std::string_view keyword, std::span<const RuleFamily> families) {
  // family_of points into the span's own rows, so the difference is a row number: with four rows
  // the third gives 2, and a keyword without a family gives 4.
  const RuleFamily* family = family_of(keyword, families);
  return family == nullptr ? families.size() : static_cast<std::size_t>(family - families.data());
}

}  // namespace

std::span<const RuleFamily> rule_families() {
  return kFamilies;
}

const RuleFamily* family_of(std::string_view keyword) {
  return family_of(keyword, rule_families());
}

const RuleFamily* family_of(std::string_view keyword, std::span<const RuleFamily> families) {
  // The first row that accepts the keyword wins, so row order matters if two families claim the
  // same one. The pointer refers into the table passed in and is valid no longer than that table.
  const auto found =
      std::find_if(families.begin(), families.end(), [&](const RuleFamily& family) { return family.owns(keyword); });
  return found == families.end() ? nullptr : &*found;
}

RulesRead read_rules(const std::filesystem::path& league_directory) {
  return read_rules(league_directory, rule_families());
}

RulesRead read_rules(const std::filesystem::path& league_directory, std::span<const RuleFamily> families) {
  const std::optional<std::string> bytes =
      read_whole_file((league_directory / rulesfile::FILENAME).string(), kMostRulesFileBytes, rulesfile::FILENAME);
  return bytes ? parse_rules(*bytes, families) : RulesRead{};
}

RulesRead parse_rules(std::string_view text) {
  return parse_rules(text, rule_families());
}

RulesRead parse_rules(std::string_view text, std::span<const RuleFamily> families) {
  RulesRead read;
  for (RuleLine& item : rule_items(text, read.faults)) {
    if (family_of(item.keyword, families) != nullptr) {
      read.lines.push_back(std::move(item));
      continue;
    }
    const std::string known = family_names(families);
    read.faults.push_back(
        {item.line, "\"" + item.keyword + "\" is no rule line: " +
                        (known.empty() ? std::string("this suite knows no rule lines of ") + rulesfile::FILENAME
                                       : rulesfile::FILENAME + " holds " + known + " lines")});
  }
  return read;
}

std::string rules_file_text(std::span<const RuleLine> lines) {
  return rules_file_text(lines, rule_families());
}

std::string rules_file_text(std::span<const RuleLine> lines, std::span<const RuleFamily> families) {
  std::vector<RuleLine> ordered(lines.begin(), lines.end());
  // The sort must be stable: lines of one family compare equal, and their given order has to
  // survive.
  std::stable_sort(ordered.begin(), ordered.end(), [&](const RuleLine& a, const RuleLine& b) {
    return table_place(a.keyword, families) < table_place(b.keyword, families);
  });
  std::string text;
  for (const RuleLine& line : ordered) {
    // Lines are made canonical again, whatever form the caller gave them. The value keeps its
    // letter case, and an empty one leaves "KEYWORD:" without a trailing blank.
    const std::string value = canonical_value(line.value);
    text += canonical_keyword(line.keyword) + ":" + (value.empty() ? "" : " " + value) + "\r\n";
  }
  return text;
}

std::vector<RuleLine> lines_of_family(std::span<const RuleLine> lines, std::string_view family) {
  return lines_of_family(lines, family, rule_families());
}

std::vector<RuleLine> lines_of_family(std::span<const RuleLine> lines, std::string_view family,
                                      std::span<const RuleFamily> families) {
  std::vector<RuleLine> owned;
  for (const RuleLine& line : lines) {
    const RuleFamily* owner = family_of(line.keyword, families);
    if (owner != nullptr && owner->name == family) owned.push_back(line);
  }
  return owned;
}

std::vector<RuleLine> rule_items(std::string_view text, std::vector<RuleFault>& faults) {
  std::vector<RuleLine> items;
  int line = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // Blank and comment lines count too, so the numbers in faults match the file as an editor
    // shows it.
    ++line;
    if (std::optional<RuleLine> item = item_of(line, text.substr(start, end - start), faults))
      items.push_back(std::move(*item));
    start = end + 1;
  }
  return items;
}

std::string canonical_keyword(std::string_view keyword) {
  return upper(canonical_value(keyword));
}

std::string canonical_value(std::string_view value) {
  return joined(words_in(value), " ");
}

std::string family_names(std::span<const RuleFamily> families) {
  std::string names;
  for (const RuleFamily& family : families) names += (names.empty() ? "" : ", ") + std::string(family.name);
  return names;
}

// The keyword is not looked at, and the value must already be canonical: "none" matches, " none"
// does not, nor does NONE beside a second line.
bool removes_family(std::span<const RuleLine> family_lines) {
  return family_lines.size() == 1 && upper(family_lines.front().value) == "NONE";
}

void check_played_weeks(const RuleFamily& family, std::span<const RuleLine> old_lines,
                        std::span<const RuleLine> new_lines, int change_line, const RuleContext& league,
                        std::vector<RuleFault>& faults) {
  if (family.first_week == nullptr) return;
  // Lines that read the same, letter case aside, decide the same weeks.
  const bool same = std::equal(
      old_lines.begin(), old_lines.end(), new_lines.begin(), new_lines.end(),
      [](const RuleLine& a, const RuleLine& b) { return a.keyword == b.keyword && upper(a.value) == upper(b.value); });
  if (same) return;
  const std::string name(family.name);
  // A removal has no new line to point at, so the fault goes to the line of the change.
  const int line = new_lines.empty() ? change_line : new_lines.front().line;
  const std::string now = "the league is in week " + std::to_string(league.current_week);
  const int old_first = old_lines.empty() ? 0 : family.first_week(old_lines);
  // The current week itself is not yet played: in week 15, lines that decide from week 15 on may
  // still change, those from week 14 on may not. A 0 means no week is decided and passes.
  if (old_first > 0 && old_first < league.current_week) {
    faults.push_back({line, "the " + name + " lines cannot change: week " + std::to_string(old_first) +
                                ", the first they decide, has been played (" + now + ")"});
    return;
  }
  const int new_first = new_lines.empty() ? 0 : family.first_week(new_lines);
  if (new_first > 0 && new_first < league.current_week) {
    faults.push_back({line, "the " + name + " lines would decide week " + std::to_string(new_first) +
                                ", which has been played (" + now + ")"});
  }
}

void check_rules(std::span<const RuleLine> lines, const RuleContext& league, std::span<const RuleFamily> families,
                 std::vector<RuleFault>& faults) {
  for (const RuleFamily& family : families) {
    const std::vector<RuleLine> owned = lines_of_family(lines, family.name, families);
    // A family without lines is not checked. Lines that no family owns go unmentioned here;
    // parse_rules reports those.
    if (!owned.empty()) family.check(owned, league, faults);
  }
}

void write_rules_file(Files& files, const std::string& name, std::span<const RuleLine> lines,
                      std::span<const RuleFamily> families) {
  if (lines.empty()) {
    // read_rules takes an absent file as no lines, so an empty set needs no file.
    files.remove_durably(name);
  } else {
    files.replace_file(name, rules_file_text(lines, families));
  }
}

}  // namespace league
