#include "data/scoring.h"

#include <algorithm>

#include "data/fatal.h"
#include "data/text.h"

namespace league {

namespace {

// A value of the item: 3 characters at offset, trailing blanks removed; the empty
// text where the item ends early.
std::string value_at(std::string_view item, std::size_t offset) {
  if (offset >= item.size()) return {};
  return TRIM(std::string(item.substr(offset, 3)));
}

// A points value of the scoring table as a whole number.
int whole(const std::string& text) {
  return checked_whole_number(text).value_or(0);
}

double value_of(const std::string& text) {
  return VAL(text);
}

// The first of the range lines first..last (1-based) whose low <= y <= high gives
// its points; no covering line gives 0.
int range_search(const ScoreGroup& group, int first, int last, double y) {
  for (int line = first; line <= last; ++line) {
    const ScoreRange& range = group.ranges[static_cast<std::size_t>(line - 1)];
    if (value_of(range.low) <= y && y <= value_of(range.high)) return whole(range.points);
  }
  return 0;
}

int single_value(const ScoreGroup& group, int n) {
  return whole(group.singles[static_cast<std::size_t>(n - 1)]);
}

// The group's play that scores type t: the play named for it, else the group's
// other scoring plays.
const ScoringTablePlay& play_of_type(int group, int t) {
  const std::vector<ScoringTablePlay>& plays = scoring_table_plays(group);
  auto play = std::find_if(plays.begin(), plays.end(), [t](const ScoringTablePlay& p) { return p.play_type == t; });
  if (play == plays.end()) {
    play = std::find_if(plays.begin(), plays.end(), [](const ScoringTablePlay& p) { return p.play_type == 0; });
  }
  return *play;
}

int play_points(const ScoreGroup& group, const ScoringTablePlay& play, double y) {
  if (!play.ranged) return single_value(group, play.index + 1);
  const int first = play.index * kRangesPerPlay + 1;
  return range_search(group, first, first + kRangesPerPlay - 1, y);
}

// ---- write side

const char* const kLineEnd = "\r\n";

// Line layout of the scoring table: every group's range lines and single values.
constexpr long scoring_table_bytes() {
  long bytes = 0;
  for (int g = 1; g <= kScoringGroups; ++g) {
    bytes += kScoreRangeLines[static_cast<std::size_t>(g)] * (3 * kScoreValueChars + 2);
    bytes += kScoreSingleValues[static_cast<std::size_t>(g)] * kScoreValueChars + 2;
  }
  return bytes;
}
static_assert(scoring_table_bytes() == kScoringTableBytes, "scoring table lines add up to its item");

std::string number_text(int value) {
  return LJUST(FSTR(value), kScoreValueChars);
}

std::string range_line(const ScoreRangeValues& range) {
  return number_text(range.low) + number_text(range.high) + number_text(range.points);
}

std::string score_group_lines(const ScoreGroupValues& group, int g) {
  const auto lines = static_cast<std::size_t>(kScoreRangeLines[static_cast<std::size_t>(g)]);
  const auto singles = static_cast<std::size_t>(kScoreSingleValues[static_cast<std::size_t>(g)]);
  if (group.ranges.size() > lines || group.singles.size() > singles) {
    fatal("scoring table group " + std::to_string(g) + " has more lines or values than its layout holds");
  }
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) {
    text += (i < group.ranges.size() ? range_line(group.ranges[i]) : std::string(3 * kScoreValueChars, ' '));
    text += kLineEnd;
  }
  for (std::size_t i = 0; i < singles; ++i) {
    text += i < group.singles.size() ? number_text(group.singles[i]) : std::string(kScoreValueChars, ' ');
  }
  return text + kLineEnd;
}

// Touchdown points by length: short, middle and long plays.
std::vector<ScoreRangeValues> touchdown_ranges(int short_points, int middle_points, int long_points) {
  return {{0, 9, short_points}, {10, 39, middle_points}, {40, 99, long_points}};
}

// Range lines in runs of six (a run starts at line 1, 7, 13 or 19); the lines a
// run leaves unused cover no yardage (0 to 0 for 0 points).
std::vector<ScoreRangeValues> runs_of_six(const std::vector<std::vector<ScoreRangeValues>>& runs) {
  std::vector<ScoreRangeValues> lines;
  for (const auto& run : runs) {
    lines.insert(lines.end(), run.begin(), run.end());
    lines.resize(lines.size() + (kRangesPerPlay - run.size()));
  }
  return lines;
}

}  // namespace

const std::vector<ScoringTablePlay>& scoring_table_plays(int group) {
  static const std::vector<ScoringTablePlay> offence{
      {"RUN", true, 0, 1}, {"PASS", true, 1, 2}, {"RECEPTION", true, 2, 3}, {"OTHER PLAYS", false, 0, 0}};
  static const std::vector<ScoringTablePlay> kicker{
      {"FIELD GOAL", true, 0, 5}, {"OTHER PLAYS", true, 1, 0}, {"POINT AFTER TD", false, 0, 4}};
  static const std::vector<ScoringTablePlay> defence{{"KICK RETURN", true, 0, 6},   {"INTERCEPTION", true, 1, 7},
                                                     {"FUMBLE RETURN", true, 2, 8}, {"BLOCKED PUNT", true, 3, 9},
                                                     {"OTHER PLAYS", false, 0, 0},  {"SAFETY", false, 1, 10}};
  if (group == 4) return kicker;
  if (group == 5) return defence;
  return offence;
}

int play_type_of(std::string_view playtype) {
  return checked_whole_number(playtype).value_or(0);
}

ScoringTable parse_scoring_table(std::string_view item) {
  ScoringTable table;
  std::size_t offset = 0;
  for (int g = 1; g <= kScoringGroups; ++g) {
    ScoreGroup& group = table.group[static_cast<std::size_t>(g)];
    for (int line = 0; line < kScoreRangeLines[static_cast<std::size_t>(g)]; ++line) {
      group.ranges.push_back({value_at(item, offset), value_at(item, offset + 3), value_at(item, offset + 6)});
      offset += 9 + 2;
    }
    const int singles = kScoreSingleValues[static_cast<std::size_t>(g)];
    for (int n = 0; n < singles; ++n) group.singles.push_back(value_at(item, offset + 3 * static_cast<std::size_t>(n)));
    offset += 3 * static_cast<std::size_t>(singles) + 2;
  }
  return table;
}

int pos_group(std::string_view pos) {
  const char code = pos.empty() ? ' ' : pos.front();
  switch (code) {
    case '2': return 2;
    case '3':
    case '4': return 3;
    case '5': return 4;
    case '6':
    case '7':
    case '8':
    case '9': return 5;
    default: return 1;
  }
}

int point_rule(const ScoringTable& table, std::string_view pos, int t, double y) {
  if (t < 1 || t > 10) return 0;
  const int g = pos_group(pos);
  return play_points(table.group[static_cast<std::size_t>(g)], play_of_type(g, t), y);
}

int point_rule(const ScoringTable& table, std::string_view pos, std::string_view playtype, std::string_view yards) {
  return point_rule(table, pos, play_type_of(playtype), VAL(yards));
}

ScoringTableValues default_scoring_values() {
  ScoringTableValues table;
  // Quarterbacks: runs, passes thrown, receptions; 2 for any other scoring play.
  table.group[1].ranges =
      runs_of_six({touchdown_ranges(6, 9, 12), touchdown_ranges(4, 6, 8), touchdown_ranges(6, 9, 12)});
  table.group[1].singles = {2};
  // Running backs, receivers and tight ends: 6, 9 or 12 by length for every kind.
  for (const int g : {2, 3}) {
    table.group[g].ranges =
        runs_of_six({touchdown_ranges(6, 9, 12), touchdown_ranges(6, 9, 12), touchdown_ranges(6, 9, 12)});
    table.group[g].singles = {2};
  }
  // Kickers: field goals by distance, then touchdowns of other plays; 1 per point after.
  table.group[4].ranges = runs_of_six({{{0, 39, 3}, {40, 49, 4}, {50, 99, 5}}, touchdown_ranges(6, 9, 12)});
  table.group[4].singles = {1};
  // Defence and special teams: returns, interceptions, fumble returns, blocked punts;
  // 6 for any other touchdown, 2 for a safety.
  const std::vector<ScoreRangeValues> returns{{0, 49, 6}, {50, 99, 9}};
  table.group[5].ranges = runs_of_six({returns, returns, returns, {{0, 99, 6}}});
  table.group[5].singles = {6, 2};
  return table;
}

std::string format_scoring_table(const ScoringTableValues& table) {
  std::string text;
  for (int g = 1; g <= kScoringGroups; ++g) text += score_group_lines(table.group[static_cast<std::size_t>(g)], g);
  return text;
}

}  // namespace league
