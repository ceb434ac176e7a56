// The league's scoring table: its layout, its catalogue of plays, the point rule
// that turns one scoring play into points (the read side) and the item text the
// league set-up program writes (the write side). The table lies in SYSTEMP.DAT at
// SCOREPOS; update reads it once at start. The play form proposes points with
// point_rule as soon as the yards are entered, and the play pass stamps every play
// of the week with it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace league {

// ---- layout

// Groups 1 QB, 2 RB, 3 WR and TE, 4 K, 5 ST, LB, DB and DT.
constexpr int kScoringGroups = 5;

// Range lines and single values per group 1..5 (element 0 unused), in the item's
// order: each group's range lines of three 3-character values, then one line of
// its single values.
constexpr std::array<int, kScoringGroups + 1> kScoreRangeLines{0, 18, 18, 18, 12, 24};
constexpr std::array<int, kScoringGroups + 1> kScoreSingleValues{0, 1, 1, 1, 1, 2};
constexpr int kScoreValueChars = 3;

// Bytes of the scoring-table item: the five groups' range lines (9 characters plus
// a 2-byte line end each) and lines of single values (3 characters per value plus
// the line end).
constexpr int kScoringTableBytes = 1018;

// ---- catalogue of plays

// A play of a group's table scores either by yardage, from a run of up to
// kRangesPerPlay range lines (block b: lines 6b+1 .. 6b+6), or by one single value.
constexpr int kRangesPerPlay = 6;

struct ScoringTablePlay {
  const char* name;  // as the league description names it
  bool ranged;
  int index;      // range block, or single value (0-based)
  int play_type;  // the PLAYTYPE it scores; 0 for the group's other scoring plays
};

// The plays of group 1..5, in the order the description lists them.
const std::vector<ScoringTablePlay>& scoring_table_plays(int group);

// The groups as the description names them (element 0 empty).
constexpr std::array<const char*, kScoringGroups + 1> kScoringGroupNames{"", "QB", "RB", "WR/TE", "K", "ST/LB/DB/DT"};

// ---- read side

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

// Groups 1..5 as above; element 0 is unused.
struct ScoringTable {
  std::array<ScoreGroup, kScoringGroups + 1> group;
};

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

// ---- write side

// What the league set-up program writes into a new SYSTEMP.DAT.
struct ScoreRangeValues {
  int low = 0;
  int high = 0;
  int points = 0;
};
struct ScoreGroupValues {
  std::vector<ScoreRangeValues> ranges;  // at most kScoreRangeLines; missing lines blank
  std::vector<int> singles;              // at most kScoreSingleValues; missing ones blank
};
struct ScoringTableValues {
  std::array<ScoreGroupValues, kScoringGroups + 1> group;  // groups 1..5; element 0 unused
};

// A sensible table: touchdowns by yardage for runs, passes and receptions, field
// goals by distance, returns and interceptions for the defence, two points for a
// safety.
ScoringTableValues default_scoring_values();
// The 1018-byte item text of a table; more lines or values than the layout holds
// end the program.
std::string format_scoring_table(const ScoringTableValues& table);

}  // namespace league
