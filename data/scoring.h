// The league's scoring table and the point rule that turns one scoring play into
// points. The table lies in SYSTEMP.DAT at SCOREPOS (written by the league set-up
// program); update reads it once at start. The play form proposes points with
// point_rule as soon as the yards are entered, and the play pass stamps every play
// of the week with it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/league.h"

namespace league {

// Bytes of the scoring-table item: five groups of range lines (9 characters plus a
// 2-byte line end each) and one line of single values (3 characters per value plus
// the line end).
constexpr int kScoringTableBytes = static_cast<int>(systemp::SCORE_BYTES);  // 1018

// One range line: lowest yardage, highest yardage, points for a play inside. The
// values are the texts read with trailing blanks removed and count by their
// numeric value (an empty value counts 0).
struct ScoreRange {
  std::string low;
  std::string high;
  std::string points;
};

struct ScoreGroup {
  std::vector<ScoreRange> ranges;    // range lines 1..n (element 0 is line 1)
  std::vector<std::string> singles;  // single values 1..n (element 0 is value 1)
};

// Groups 1 QB, 2 RB, 3 WR and TE, 4 K, 5 ST, LB, DB and DT; element 0 is unused.
struct ScoringTable {
  std::array<ScoreGroup, 6> group;
};

// Range lines and single values per group, in the item's order.
constexpr std::array<int, 6> kScoreRangeLines = systemp::SCORE_RANGE_LINES;
constexpr std::array<int, 6> kScoreSingleValues = systemp::SCORE_SINGLE_VALUES;

// Reads the table from the item's bytes. A shorter text (missing lines) leaves the
// missing values empty, so they count 0.
ScoringTable parse_scoring_table(std::string_view item);

// The play type of a PLAYTYPE text: its numeric value as a whole number (0 when it
// holds no number).
int play_type_of(std::string_view playtype);

// The position group of a play: from the numeric value of the first character of
// POS, 1 -> 1, 2 -> 2, 3 or 4 -> 3, 5 -> 4, 6 to 9 -> 5; anything else (a blank or
// a non-digit) -> group 1.
int pos_group(std::string_view pos);

// The point rule for one play: POS, play type t and yards y as numbers (t counts
// rounded to a whole number). Types outside 1..10 score 0 (11 to 14 have no table
// entries; a missing or garbage type is no scoring type at all). The result is the
// matched value rounded to a whole number.
int point_rule(const ScoringTable& table, std::string_view pos, int t, double y);

// The same for the play's field texts as read from the play file: PLAYTYPE and
// YARDS count by their numeric value (0 when they hold no number). This is what the
// play form calls for proposed points after field 4.
int point_rule(const ScoringTable& table, std::string_view pos, std::string_view playtype, std::string_view yards);

}  // namespace league
