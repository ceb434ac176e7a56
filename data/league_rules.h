// League rule lines that SYSTEMP.DAT cannot hold (playoffs, waiver claims,
// yardage scoring ...): the league file RULES.DAT and the one table of the
// families of rule lines.
//
// RULES.DAT lies in the league directory beside SYSTEMP.DAT: plain text, CR LF,
// at most 64 KiB, one rule line a line in the league description's own form
// "KEYWORD: VALUE", stored canonical (upper-case keyword, single blanks), grouped
// by family in the order of the table and within a family in the order given.
// No file (or no line): the league has none of these rules. Each family parses
// its own lines into its typed rule in its own file and checks them here through
// its row of the table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/schedule.h"

namespace league {

class Files;

namespace rulesfile {
inline const std::string FILENAME = "RULES.DAT";
}  // namespace rulesfile

// The most bytes RULES.DAT, and one of its lines, may hold.
constexpr std::uintmax_t kMostRulesFileBytes = std::uintmax_t{64} << 10;
constexpr std::size_t kMostRuleLineBytes = 200;

struct RuleLine {
  int line = 0;
  std::string keyword;  // "PLAYOFFS"
  std::string value;    // "4 TEAMS WEEKS 15-16"
  bool operator==(const RuleLine&) const = default;
};

struct RuleFault {
  int line = 0;  // 0: the lines as a whole
  std::string message;
  bool operator==(const RuleFault&) const = default;
};

// What a family's check may need of the league it is for.
struct RuleContext {
  int franchises = 0;
  int current_week = 1;                // the league's week; weeks before it are played
  const Schedule* schedule = nullptr;  // SCHEDULE.DAT's (or the description's) schedule; null: none
};

struct RuleFamily {
  std::string_view name;                   // "PLAYOFFS", "WAIVERS", "YARDAGE"
  bool (*owns)(std::string_view keyword);  // is this keyword one of its lines?
  // All the family's lines at once (lines may depend on each other).
  void (*check)(std::span<const RuleLine> lines, const RuleContext& league, std::vector<RuleFault>& faults);
  // The first week the family's lines decide (0: none), for a family whose lines
  // must not change once that week is played, nor reach back into played weeks;
  // null: its check alone judges the weeks.
  int (*first_week)(std::span<const RuleLine> lines) = nullptr;
};

// The one table; each feature adds its row.
std::span<const RuleFamily> rule_families();
// The family that owns the keyword (canonical form); null when none does.
const RuleFamily* family_of(std::string_view keyword);
const RuleFamily* family_of(std::string_view keyword, std::span<const RuleFamily> families);

struct RulesRead {
  std::vector<RuleLine> lines;
  std::vector<RuleFault> faults;
};

// RULES.DAT of the league directory; no file: empty. A file that is no regular
// file or holds more than kMostRulesFileBytes ends the program (fatal).
RulesRead read_rules(const std::filesystem::path& league_directory);
RulesRead read_rules(const std::filesystem::path& league_directory, std::span<const RuleFamily> families);
// A rules text: every line a family's line; blank lines and '#' comments ignored.
RulesRead parse_rules(std::string_view text);
RulesRead parse_rules(std::string_view text, std::span<const RuleFamily> families);
// The file's text: the lines in canonical form grouped by family in table order.
std::string rules_file_text(std::span<const RuleLine> lines);
std::string rules_file_text(std::span<const RuleLine> lines, std::span<const RuleFamily> families);
// The lines the named family owns, in their order; an unknown family has none.
std::vector<RuleLine> lines_of_family(std::span<const RuleLine> lines, std::string_view family);
std::vector<RuleLine> lines_of_family(std::span<const RuleLine> lines, std::string_view family,
                                      std::span<const RuleFamily> families);

// ---- Helpers of the readers of rule lines ---------------------------------------------

// Every "KEYWORD: value" item of a text of lines (LF or CR LF; blank lines and
// lines beginning with '#' ignored), keyword and value canonical; a line without
// a colon, with a control character or longer than kMostRuleLineBytes is a fault.
std::vector<RuleLine> rule_items(std::string_view text, std::vector<RuleFault>& faults);
// "KEYWORD" and the value in canonical form: words joined by single blanks, the
// keyword in upper case.
std::string canonical_keyword(std::string_view keyword);
std::string canonical_value(std::string_view value);
// The families' names for a message: "PLAYOFFS, WAIVERS" ("" for an empty table).
std::string family_names(std::span<const RuleFamily> families);
// A family's lines as given for a change are its single line NONE: they remove it.
bool removes_family(std::span<const RuleLine> family_lines);
// A change of a family's lines from `old_lines` to `new_lines` (empty: removed)
// against the weeks played before `league.current_week`, by the family's
// first_week: unless the lines are the same (letter case aside), refused when
// the old lines' first week is played, or the new lines' first week would be; faults on the first of `new_lines`
// (`change_line` when they are empty). Nothing for a family without first_week.
void check_played_weeks(const RuleFamily& family, std::span<const RuleLine> old_lines,
                        std::span<const RuleLine> new_lines, int change_line, const RuleContext& league,
                        std::vector<RuleFault>& faults);
// Each family's check over its lines, families in table order.
void check_rules(std::span<const RuleLine> lines, const RuleContext& league, std::span<const RuleFamily> families,
                 std::vector<RuleFault>& faults);

// Replaces the file `name` (a name for `files`) with the lines, at once; no
// line removes it.
void write_rules_file(Files& files, const std::string& name, std::span<const RuleLine> lines,
                      std::span<const RuleFamily> families);

}  // namespace league
