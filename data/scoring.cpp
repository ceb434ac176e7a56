#include "data/scoring.h"

#include <cmath>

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

// Runs, passes and receptions by yardage; every other scoring type the single value.
int back_points(const ScoreGroup& group, int t, double y) {
  switch (t) {
    case 1: return range_search(group, 1, 6, y);
    case 2: return range_search(group, 7, 12, y);
    case 3: return range_search(group, 13, 18, y);
    default: return single_value(group, 1);
  }
}

int kicker_points(const ScoreGroup& group, int t, double y) {
  if (t == 4) return single_value(group, 1);
  if (t == 5) return range_search(group, 1, 6, y);
  return range_search(group, 7, 12, y);
}

int defence_points(const ScoreGroup& group, int t, double y) {
  switch (t) {
    case 10: return single_value(group, 2);
    case 6: return range_search(group, 1, 6, y);
    case 7: return range_search(group, 7, 12, y);
    case 8: return range_search(group, 13, 18, y);
    case 9: return range_search(group, 19, 24, y);
    default: return single_value(group, 1);
  }
}

}  // namespace

int play_type_of(std::string_view playtype) {
  return checked_whole_number(playtype).value_or(0);
}

ScoringTable parse_scoring_table(std::string_view item) {
  ScoringTable table;
  std::size_t offset = 0;
  for (int g = 1; g <= 5; ++g) {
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
  const ScoreGroup& group = table.group[static_cast<std::size_t>(g)];
  if (g <= 3) return back_points(group, t, y);
  if (g == 4) return kicker_points(group, t, y);
  return defence_points(group, t, y);
}

int point_rule(const ScoringTable& table, std::string_view pos, std::string_view playtype, std::string_view yards) {
  return point_rule(table, pos, play_type_of(playtype), VAL(yards));
}

}  // namespace league
