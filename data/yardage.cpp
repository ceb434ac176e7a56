/*
 * Reads the league's YARDAGE rule lines into a table of points per position and figure, then
 * scores yardage totals with it. line_rule turns a line's value into one figure's rule, and
 * RulesBuilder settles which of several rules applies to a position. yardage_points sums in whole
 * numbers and rounds once. The remaining functions turn totals into the report's detail and the
 * ledger item, and read that item back.
 */
#include "data/yardage.h"

#include <algorithm>
#include <numeric>

#include "data/text.h"

namespace league {

namespace {

constexpr int kMostPer = 100;          // yards a point may take at most
constexpr int kMostHundredths = 9999;  // 99.99 points a yard or play at most

struct FigureName {
  YardageFigure figure;
  std::string_view name;   // as a line names it
  std::string_view shown;  // in the report's detail
  std::string_view item;   // in the ledger item
};

// The entries must stand in the enum's order, because kFigures[index_of(figure)] finds names by
// position. The item texts are both written to the ledger and read from it, so changing one makes
// items already written unreadable.
constexpr std::array<FigureName, kYardageFigures> kFigures{{
    {YardageFigure::passing, "PASSING", "PASS YDS", "py"},
    {YardageFigure::interceptions, "INTERCEPTION THROWN", "INT", "int"},
    {YardageFigure::rushing, "RUSHING", "RUSH YDS", "ry"},
    {YardageFigure::receptions, "RECEPTION", "REC", "rec"},
    {YardageFigure::receiving, "RECEIVING", "REC YDS", "rcy"},
    {YardageFigure::fumbles_lost, "FUMBLE LOST", "FUM LOST", "fl"},
}};

// The plural a commissioner may write as well.
constexpr std::array<std::pair<std::string_view, YardageFigure>, 3> kPlurals{{
    {"INTERCEPTIONS THROWN", YardageFigure::interceptions},
    {"RECEPTIONS", YardageFigure::receptions},
    {"FUMBLES LOST", YardageFigure::fumbles_lost},
}};

// The index is the position code. Element 0 only makes the numbering start at 1; the search in
// positions_of skips it, so an empty name matches no position.
constexpr std::array<std::string_view, 10> kPositionNames{"", "QB", "RB", "WR", "TE", "K", "ST", "LB", "DB", "DT"};

std::size_t index_of(YardageFigure f) {
  return static_cast<std::size_t>(f);
}

std::string edge_trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

std::string single_blanks(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  return edge_trimmed(out);
}

std::optional<YardageFigure> figure_named(std::string_view name) {
  for (const FigureName& f : kFigures)
    if (f.name == name) return f.figure;
  for (const auto& [plural, figure] : kPlurals)
    if (plural == name) return figure;
  return std::nullopt;
}

// "1", "-2", "0.5", "+.25": hundredths of a point, at most two decimals.
std::optional<int> hundredths_of(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  const std::size_t dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  // Two digits before the point keep the result within 9999. "5" and ".5" are taken (500 and 50),
  // but "5.", "." and a lone sign are not.
  if ((whole.empty() && fraction.empty()) || whole.size() > 2 || fraction.size() > 2) return std::nullopt;
  if (!all_digits(whole) || !all_digits(fraction) || (dot != std::string_view::npos && fraction.empty()))
    return std::nullopt;
  int value = 0;
  for (const char c : whole) value = value * 10 + (c - '0');
  value *= 100;
  if (!fraction.empty()) value += (fraction[0] - '0') * 10 + (fraction.size() > 1 ? fraction[1] - '0' : 0);
  return negative ? -value : value;
}

// The positions of a group: "ALL", or codes named by "QB/RB/WR/TE".
std::optional<std::vector<int>> positions_of(std::string_view group) {
  std::vector<int> codes;
  if (group == "ALL") {
    for (int code = 1; code <= 9; ++code) codes.push_back(code);
    return codes;
  }
  std::size_t at = 0;
  // The test is <= so that the text after the last slash is read even when empty: "QB/" and an
  // empty group are refused, not shortened.
  while (at <= group.size()) {
    const std::size_t end = std::min(group.find('/', at), group.size());
    const std::string name = edge_trimmed(group.substr(at, end - at));
    const auto found = std::find(kPositionNames.begin() + 1, kPositionNames.end(), name);
    if (found == kPositionNames.end()) return std::nullopt;
    const int code = static_cast<int>(found - kPositionNames.begin());
    // A position named twice counts once; otherwise "RB/RB" would clash with itself in
    // RulesBuilder::set.
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    at = end + 1;
  }
  return codes;
}

// One line's figure and rule, or the fault's message.
struct LineRule {
  YardageFigure figure = YardageFigure::passing;
  FigureRule rule;
};

// Splits at the single '=', takes a trailing number on the left as the yards, then looks up the
// rest as the figure. "rushing 10 = 1" becomes rushing with per 10 and points 100; "RECEPTION =
// 0.5" becomes per 1 and points 50. `why` is written only on failure.
std::optional<LineRule> line_rule(std::string_view value, std::string& why) {
  const std::string text = single_blanks(value);
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos || text.find('=', equals + 1) != std::string::npos) {
    why = "\"" + text + "\" is no FIGURE = POINTS (e.g. RUSHING 10 = 1, RECEPTION = 0.5)";
    return std::nullopt;
  }
  std::string left = edge_trimmed(std::string_view(text).substr(0, equals));
  const std::string right = edge_trimmed(std::string_view(text).substr(equals + 1));
  std::optional<int> per;
  const std::size_t blank = left.rfind(' ');
  if (blank != std::string::npos && all_digits(std::string_view(left).substr(blank + 1))) {
    const std::string number = left.substr(blank + 1);
    per = number.size() <= 3 ? checked_whole_number(number, 1, kMostPer, NumberText::only) : std::nullopt;
    if (!per) {
      why = "the yards \"" + number + "\" are no whole number from 1 to " + std::to_string(kMostPer);
      return std::nullopt;
    }
    left.resize(blank);
  }
  const std::optional<YardageFigure> figure = figure_named(left);
  if (!figure) {
    why = "unknown figure \"" + left +
          "\": give PASSING, RUSHING or RECEIVING with the yards a point takes, or RECEPTION, "
          "INTERCEPTION THROWN or FUMBLE LOST";
    return std::nullopt;
  }
  const std::string name(kFigures[index_of(*figure)].name);
  if (counts_yards(*figure) && !per) {
    why = name + " needs the yards the points are for (e.g. " + name + " 10 = 1)";
    return std::nullopt;
  }
  if (!counts_yards(*figure) && per) {
    why = name + " counts plays: give " + name + " = POINTS, without yards";
    return std::nullopt;
  }
  const std::optional<int> points = hundredths_of(right);
  if (!points || std::abs(*points) > kMostHundredths) {
    why = "the points \"" + right + "\" are no number from -99.99 to 99.99 with at most two decimals";
    return std::nullopt;
  }
  return LineRule{*figure, {per.value_or(1), *points}};
}

// The rules a line sets, by layer: the preset's, an ALL line's, a line naming
// positions; a higher layer wins.
enum Layer { kPresetLayer, kAllLayer, kNamedLayer, kLayers };

struct Setting {
  FigureRule rule;
  int line = 0;
};

// Keeps the layers apart until rules() is called, so the order of lines does not matter between
// layers: a line for RB beats an ALL line that comes after it.
class RulesBuilder {
 public:
  void set(Layer layer, const std::vector<int>& codes, const LineRule& rule, int line, std::vector<RuleFault>& faults) {
    for (const int code : codes) {
      std::optional<Setting>& slot = settings_[layer][static_cast<std::size_t>(code)][index_of(rule.figure)];
      // Within the ALL or the named layer the first line stands, and a later one for the same
      // position and figure is a fault. Returning here gives one fault for the line, even if more
      // of its positions clash.
      if (slot && layer != kPresetLayer) {
        faults.push_back({line, std::string(kFigures[index_of(rule.figure)].name) + " for " +
                                    std::string(kPositionNames[static_cast<std::size_t>(code)]) + " is set on line " +
                                    std::to_string(slot->line) + " as well"});
        return;
      }
      slot = Setting{rule.rule, line};
    }
  }
  // Goes from the highest layer down and stops at the first setting; a figure set in no layer
  // stays without a rule.
  YardageRules rules() const {
    YardageRules rules;
    for (std::size_t code = 1; code <= 9; ++code)
      for (std::size_t f = 0; f < kYardageFigures; ++f)
        for (int layer = kLayers - 1; layer >= 0; --layer)
          if (const auto& setting = settings_[static_cast<std::size_t>(layer)][code][f]) {
            rules.position[code][f] = setting->rule;
            break;
          }
    return rules;
  }

 private:
  std::array<std::array<std::array<std::optional<Setting>, kYardageFigures>, 10>, kLayers> settings_{};
};

std::string group_of(std::string_view keyword) {
  return edge_trimmed(keyword.substr(std::min(keyword.size(), yardage::FAMILY.size())));
}

// Half to the even neighbour, as the league rounds a points text.
long rounded_quotient(long numerator, long denominator) {
  long quotient = numerator / denominator;
  long remainder = numerator % denominator;
  // Division truncates towards zero, so a negative remainder is moved up to make the quotient the
  // floor, and one tie test serves both signs. For -5/2, quotient -2 and remainder -1 become -3
  // and 1: a tie with an odd quotient, so the result is -2. The denominator must be positive.
  if (remainder < 0) {
    remainder += denominator;
    --quotient;
  }
  if (2 * remainder > denominator || (2 * remainder == denominator && quotient % 2 != 0)) ++quotient;
  return quotient;
}

}  // namespace

bool counts_yards(YardageFigure figure) {
  return figure == YardageFigure::passing || figure == YardageFigure::rushing || figure == YardageFigure::receiving;
}

void YardageTotals::add(YardageFigure f, long amount) {
  long& value = figure[index_of(f)];
  // The amount is clamped before the addition so that the sum cannot overflow, then the sum is
  // held to the same limits.
  value = std::clamp(value + std::clamp(amount, -yardage::MOST_FIGURE, yardage::MOST_FIGURE), -yardage::MOST_FIGURE,
                     yardage::MOST_FIGURE);
}

const std::optional<FigureRule>& YardageRules::rule(int code, YardageFigure f) const {
  // Static because the function returns a reference. A code outside 1..9 has no rule and so scores
  // 0.
  static const std::optional<FigureRule> none;
  if (code < 1 || code > 9) return none;
  return position[static_cast<std::size_t>(code)][index_of(f)];
}

bool owns_yardage_keyword(std::string_view keyword) {
  // The blank is required so that a longer word beginning with the family name is not taken. The
  // bare name is taken, and read_yardage_rules then reports its missing group.
  return keyword == yardage::FAMILY || (keyword.size() > yardage::FAMILY.size() &&
                                        keyword.starts_with(yardage::FAMILY) && keyword[yardage::FAMILY.size()] == ' ');
}

std::vector<RuleLine> preset_lines(std::string_view preset) {
  const std::string name = single_blanks(preset);
  if (name != "STANDARD" && name != "HALF PPR" && name != "PPR") return {};
  // read_yardage_rules uses only the values of these lines and records the PRESET line's own
  // number instead of 0. It takes an empty result as an unknown preset.
  std::vector<RuleLine> lines{{0, "YARDAGE ALL", "PASSING 25 = 1"},
                              {0, "YARDAGE ALL", "INTERCEPTION THROWN = -2"},
                              {0, "YARDAGE ALL", "RUSHING 10 = 1"},
                              {0, "YARDAGE ALL", "RECEIVING 10 = 1"},
                              {0, "YARDAGE ALL", "FUMBLE LOST = -2"}};
  if (name == "HALF PPR") lines.push_back({0, "YARDAGE ALL", "RECEPTION = 0.5"});
  if (name == "PPR") lines.push_back({0, "YARDAGE ALL", "RECEPTION = 1"});
  return lines;
}

// A faulty line is reported and the reading goes on, so one pass collects faults from all the
// lines. `any` is set by every line of the family, sound or not.
YardageRead read_yardage_rules(std::span<const RuleLine> lines) {
  YardageRead read;
  RulesBuilder builder;
  int preset_line = 0;
  for (const RuleLine& line : lines) {
    if (!owns_yardage_keyword(line.keyword)) continue;
    read.rules.any = true;
    const std::string group = group_of(single_blanks(line.keyword));
    if (group == "PRESET") {
      const std::vector<RuleLine> expanded = preset_lines(line.value);
      if (expanded.empty()) {
        read.faults.push_back(
            {line.line, "unknown preset \"" + single_blanks(line.value) + "\": give STANDARD, HALF PPR or PPR"});
      } else if (preset_line != 0) {
        read.faults.push_back({line.line, "a second preset (line " + std::to_string(preset_line) + " has one)"});
      } else {
        preset_line = line.line;
        for (const RuleLine& preset : expanded) {
          std::string ignored;
          // Both results are used without a test: "ALL" is a known group, and each value in
          // preset_lines has to be one that line_rule accepts.
          builder.set(kPresetLayer, *positions_of("ALL"), *line_rule(preset.value, ignored), line.line, read.faults);
        }
      }
      continue;
    }
    const std::optional<std::vector<int>> codes = positions_of(group);
    if (group.empty() || !codes) {
      read.faults.push_back({line.line, "\"" + group +
                                            "\" is no group of positions: give ALL, PRESET or positions such as "
                                            "QB or RB/WR/TE"});
      continue;
    }
    std::string why;
    const std::optional<LineRule> rule = line_rule(line.value, why);
    if (!rule) {
      read.faults.push_back({line.line, why});
      continue;
    }
    builder.set(group == "ALL" ? kAllLayer : kNamedLayer, *codes, *rule, line.line, read.faults);
  }
  const bool any = read.rules.any;
  read.rules = builder.rules();
  read.rules.any = any;
  return read;
}

void check_yardage_lines(std::span<const RuleLine> lines, std::vector<RuleFault>& faults) {
  // The range is a member of the temporary result, so the loop keeps that result alive and the
  // faults can be moved out.
  for (RuleFault& fault : read_yardage_rules(lines).faults) faults.push_back(std::move(fault));
}

void check_yardage_family(std::span<const RuleLine> lines, const RuleContext&, std::vector<RuleFault>& faults) {
  check_yardage_lines(lines, faults);
}

// Rounding only the total matters: 15 rushing and 15 receiving yards at 10 = 1 make 3 points,
// while rounding each 1.5 would give 4.
int yardage_points(const YardageRules& rules, int code, const YardageTotals& totals) {
  // The exact sum over a common denominator: 100 (hundredths) times the least
  // common multiple of the yards per point (each at most 100, so it stays small).
  long per_lcm = 1;
  // Dividing by the gcd first keeps the division exact and the product small: 25 then 10 gives
  // 25/5*10 = 50. per must be at least 1, as line_rule ensures, because the sum below divides by
  // it.
  for (std::size_t f = 0; f < kYardageFigures; ++f)
    if (const auto& rule = rules.rule(code, static_cast<YardageFigure>(f)))
      per_lcm = per_lcm / std::gcd(per_lcm, static_cast<long>(rule->per)) * rule->per;
  long numerator = 0;
  for (std::size_t f = 0; f < kYardageFigures; ++f) {
    const auto& rule = rules.rule(code, static_cast<YardageFigure>(f));
    if (!rule) continue;
    // With PASSING 25 = 1 and RUSHING 10 = 1 the multiple is 50; 250 passing and 33 rushing yards
    // give 250*100*2 + 33*100*5 = 66500 over 5000, which is 13.3 and rounds to 13.
    numerator += totals.figure[f] * rule->points * (per_lcm / rule->per);
  }
  const long points = rounded_quotient(numerator, 100 * per_lcm);
  return static_cast<int>(
      std::clamp(points, static_cast<long>(yardage::LEAST_POINTS), static_cast<long>(yardage::MOST_POINTS)));
}

int main_yardage(const YardageTotals& totals) {
  long main = 0;
  // Compares sizes without the sign but keeps it in the result: -12 beats 5. On a tie the earlier
  // figure stays, passing before rushing before receiving.
  for (const YardageFigure f : {YardageFigure::passing, YardageFigure::rushing, YardageFigure::receiving})
    if (std::abs(totals[f]) > std::abs(main)) main = totals[f];
  return static_cast<int>(
      std::clamp(main, static_cast<long>(yardage::LEAST_YARDS), static_cast<long>(yardage::MOST_YARDS)));
}

std::string yardage_detail(const YardageTotals& totals) {
  std::string text;
  for (const FigureName& f : kFigures) {
    const long value = totals[f.figure];
    if (value == 0) continue;
    text += (text.empty() ? "" : ", ") + std::to_string(value) + " " + std::string(f.shown);
  }
  return text.empty() ? "NO YARDS" : text;
}

std::string yardage_ledger_item(int points, const YardageTotals& totals) {
  std::string item = "pts=" + std::to_string(points);
  // Zero figures are left out, as in "pts=13,py=250,ry=33"; parse_yardage_ledger_item refuses them
  // in turn.
  for (const FigureName& f : kFigures)
    if (totals[f.figure] != 0) item += "," + std::string(f.item) + "=" + std::to_string(totals[f.figure]);
  return item;
}

std::optional<YardageLedgerItem> parse_yardage_ledger_item(std::string_view item) {
  YardageLedgerItem read;
  bool points_seen = false;
  std::size_t at = 0;
  // With <= an empty last part is read too, so an empty item or a trailing comma fails for want of
  // '='.
  while (at <= item.size()) {
    const std::size_t end = std::min(item.find(',', at), item.size());
    const std::string_view part = item.substr(at, end - at);
    const std::size_t equals = part.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view name = part.substr(0, equals);
    const std::string_view number = part.substr(equals + 1);
    if (number.empty() || number.size() > 7) return std::nullopt;
    const std::optional<int> value = checked_whole_number(number, -static_cast<int>(yardage::MOST_FIGURE),
                                                          static_cast<int>(yardage::MOST_FIGURE), NumberText::only);
    if (!value || number.find('.') != std::string_view::npos) return std::nullopt;
    // pts has to come first. A second pts falls through to the figure search, where no item has
    // that name, and fails.
    if (name == "pts" && !points_seen && at == 0) {
      points_seen = true;
      read.points = *value;
    } else {
      const auto figure =
          std::find_if(kFigures.begin(), kFigures.end(), [&](const FigureName& f) { return f.item == name; });
      // Since zeros are refused, a total other than 0 proves that the figure was already given.
      if (figure == kFigures.end() || !points_seen || read.totals[figure->figure] != 0 || *value == 0)
        return std::nullopt;
      read.totals[figure->figure] = *value;
    }
    at = end + 1;
  }
  if (!points_seen) return std::nullopt;
  return read;
}

bool is_yardage_play(std::string_view playtype, std::string_view spare) {
  // Both marks must match; blanks around the spare text are ignored.
  return checked_whole_number(playtype).value_or(0) == yardage::PLAYTYPE && edge_trimmed(spare) == yardage::SPARE_MARK;
}

// ---- Reading the lines of a league directory

YardageRead read_league_yardage(const std::string& league_directory) {
  // Only the lines are taken from read_rules, so the faults returned are those of the yardage
  // family alone.
  return read_yardage_rules(lines_of_family(read_rules(league_directory).lines, yardage::FAMILY));
}

}  // namespace league
