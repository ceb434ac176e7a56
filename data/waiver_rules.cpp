/*
 * Turns the WAIVERS rule line into a WaiverRule and a rule back into text. parse_waiver_value is
 * the single judge of a value: check_waiver_rules calls it for the fault message and
 * waiver_rule_of for the rule, so both agree on what is sound. A rule line passes through
 * owns_waiver_keyword first, and other families' lines are skipped.
 */
#include "data/waiver_rules.h"

#include "data/text.h"

namespace league {
namespace {

constexpr std::string_view kReverseStandings = "PRIORITY REVERSE STANDINGS";
constexpr std::string_view kRolling = "PRIORITY ROLLING";
constexpr std::string_view kBudget = "BUDGET ";

// Lets callers that pass no `why` share the same refusal path.
std::optional<WaiverRule> refuse(std::string* why, std::string message) {
  if (why) *why = std::move(message);
  return std::nullopt;
}

}  // namespace

bool owns_waiver_keyword(std::string_view keyword) {
  return keyword == waivers::FAMILY;
}

std::optional<WaiverRule> parse_waiver_value(std::string_view typed, std::string* why) {
  if (why) why->clear();
  // The words in any letters, as every other rule line takes them.
  const std::string upper_case = upper(typed);
  const std::string_view value = upper_case;
  if (value == kReverseStandings) return WaiverRule{WaiverOrder::reverse_standings, 0};
  if (value == kRolling) return WaiverRule{WaiverOrder::rolling, 0};
  if (value.substr(0, kBudget.size()) == kBudget) {
    const std::string_view amount = value.substr(kBudget.size());
    // Digits only: a budget of "1e3" or "-5" or "10.5" is no whole amount to bid from.
    if (amount.empty() || !all_digits(amount) || amount.size() > 5) {
      return refuse(why, "WAIVERS: the budget must be a whole number from 0 to " +
                             std::to_string(waivers::kMostBudget) + ", not \"" + std::string(amount) + "\"");
    }
    // At most five digits get here, so the amount is within kMostBudget and fits an int; "00050"
    // reads as 50.
    return WaiverRule{WaiverOrder::budget, std::stoi(std::string(amount))};
  }
  return refuse(
      why, "WAIVERS: \"" + std::string(value) + "\" is not PRIORITY REVERSE STANDINGS, PRIORITY ROLLING or BUDGET n");
}

void check_waiver_rules(std::span<const RuleLine> lines, const RuleContext& /*league*/,
                        std::vector<RuleFault>& faults) {
  bool seen = false;
  for (const RuleLine& line : lines) {
    if (!owns_waiver_keyword(line.keyword)) continue;
    if (seen) {
      faults.push_back({line.line, "WAIVERS: a league has one waiver rule; this is a second WAIVERS line"});
      continue;
    }
    // Set before the value is parsed: a faulty first line still makes the next one a second line,
    // whose own value is then not checked.
    seen = true;
    std::string why;
    if (!parse_waiver_value(line.value, &why)) faults.push_back({line.line, why});
  }
}

WaiverRule waiver_rule_of(std::span<const RuleLine> lines) {
  for (const RuleLine& line : lines) {
    if (!owns_waiver_keyword(line.keyword)) continue;
    // The first WAIVERS line decides, even a faulty one; a sound second line does not replace it.
    return parse_waiver_value(line.value).value_or(WaiverRule{});
  }
  return {};
}

WaiverRule read_waiver_rule(const std::filesystem::path& league_directory) {
  return waiver_rule_of(lines_of_family(read_rules(league_directory).lines, waivers::FAMILY));
}

std::string waiver_value(const WaiverRule& rule) {
  switch (rule.order) {
    case WaiverOrder::none: return "";
    case WaiverOrder::reverse_standings: return std::string(kReverseStandings);
    case WaiverOrder::rolling: return std::string(kRolling);
    case WaiverOrder::budget: return std::string(kBudget) + std::to_string(rule.budget);
  }
  return "";
}

}  // namespace league
