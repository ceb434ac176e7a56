// Yardage scoring: the league's YARDAGE rule lines (kept in RULES.DAT), the
// points they give a player's week of passing, rushing and receiving yards,
// receptions, interceptions thrown and fumbles lost, and the texts the import
// ledger and the report keep of such a week. Formats: docs/files.md (RULES.DAT,
// YARDAGE lines); what the presets expand to: docs/guide.md.
//
// A line scores one figure for a group of positions:
//   YARDAGE QB: PASSING 25 = 1          a point per 25 passing yards, in proportion
//   YARDAGE RB/WR/TE: RECEPTION = 0.5   half a point per reception
//   YARDAGE ALL: FUMBLE LOST = -2
//   YARDAGE PRESET: HALF PPR            the usual lines of a hosted league
// A position's figure takes the line that names the position, else the ALL
// line, else the preset's; a player's points are the sum of his figures' points,
// rounded once as the league rounds points (halves to the even neighbour).
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/league_rules.h"

namespace league {

namespace yardage {
inline const std::string FAMILY = "YARDAGE";
inline const std::string PRESET_KEYWORD = "YARDAGE PRESET";
// The kind of the yardage plays' lines in the import ledger, and their part.
inline const std::string LEDGER_KIND = "yardage";
inline const std::string LEDGER_SLOT = "total";
// The play type of a yardage play: OTHER, whose typed points the weekly pass keeps.
constexpr int PLAYTYPE = 14;
// What the import's yardage plays hold in the play record's SPARE column.
inline const std::string SPARE_MARK = "Y";
// What one figure of a week may hold (a bound for what a hostile file adds up).
constexpr long MOST_FIGURE = 9999;
// The points and yards a play record's fields hold.
constexpr int MOST_POINTS = 9999, LEAST_POINTS = -999;
constexpr int MOST_YARDS = 999, LEAST_YARDS = -99;
}  // namespace yardage

// The figures of a week a line can score, in the order of the detail texts.
enum class YardageFigure : int {
  passing,        // passing yards
  interceptions,  // interceptions thrown
  rushing,        // rushing yards (laterals included)
  receptions,     // completed passes caught
  receiving,      // receiving yards (laterals included)
  fumbles_lost,
  count
};
constexpr std::size_t kYardageFigures = static_cast<std::size_t>(YardageFigure::count);

// Whether a figure counts yards (scored per N yards) or plays (per one).
bool counts_yards(YardageFigure figure);

// A player's figures of a week.
struct YardageTotals {
  std::array<long, kYardageFigures> figure{};
  long& operator[](YardageFigure f) { return figure[static_cast<std::size_t>(f)]; }
  long operator[](YardageFigure f) const { return figure[static_cast<std::size_t>(f)]; }
  bool operator==(const YardageTotals&) const = default;
  // Adds `amount` to the figure, kept within +-MOST_FIGURE.
  void add(YardageFigure f, long amount);
};

// The points of one figure: `points` hundredths of a point per `per` (yards for a
// yardage figure, 1 for a count).
struct FigureRule {
  int per = 1;
  int points = 0;  // in hundredths
  bool operator==(const FigureRule&) const = default;
};

// The league's yardage scoring: for each position code 1..9 the rule of each
// figure (none: the figure scores nothing for the position).
struct YardageRules {
  std::array<std::array<std::optional<FigureRule>, kYardageFigures>, 10> position{};
  bool any = false;  // false: the league has no yardage lines and scores as before
  const std::optional<FigureRule>& rule(int code, YardageFigure f) const;
};

// The rules of the family's lines (keywords "YARDAGE ..."), with their faults by
// line; no lines give rules with `any` false.
struct YardageRead {
  YardageRules rules;
  std::vector<RuleFault> faults;
};
YardageRead read_yardage_rules(std::span<const RuleLine> lines);

// Whether a rule line's keyword is one of the family's.
bool owns_yardage_keyword(std::string_view keyword);
// The family's check: every fault of its lines (they hold for any league and
// any week: the figures are each week's own).
void check_yardage_lines(std::span<const RuleLine> lines, std::vector<RuleFault>& faults);
void check_yardage_family(std::span<const RuleLine> lines, const RuleContext& league, std::vector<RuleFault>& faults);

// The lines a preset ("STANDARD", "HALF PPR", "PPR") expands to; empty for
// another name.
std::vector<RuleLine> preset_lines(std::string_view preset);

// A player's points of the week for position code `code`: every figure's points
// in proportion (124 rushing yards at 10 = 1 give 12.4), summed exactly and
// rounded once to a whole number, halves to the even neighbour, then kept within
// what the play record's POINTS holds.
int yardage_points(const YardageRules& rules, int code, const YardageTotals& totals);

// The yards a yardage play's YARDS field holds: the largest of his passing,
// rushing and receiving yards (passing first on a tie), within the field's range.
int main_yardage(const YardageTotals& totals);

// "124 RUSH YDS, 2 REC": the figures that are not 0, for the report.
std::string yardage_detail(const YardageTotals& totals);

// The ledger's item of a yardage play: the points written and the figures that
// are not 0, "pts=14,ry=124,rec=2" (at most 64 bytes); and back.
std::string yardage_ledger_item(int points, const YardageTotals& totals);
struct YardageLedgerItem {
  int points = 0;
  YardageTotals totals;
};
std::optional<YardageLedgerItem> parse_yardage_ledger_item(std::string_view item);

// Whether a play record's PLAYTYPE and SPARE are those of the import's yardage play.
bool is_yardage_play(std::string_view playtype, std::string_view spare);

// ---- Reading the lines of a league directory

// The family's lines of RULES.DAT in `league_directory`, parsed (faults by the
// file's lines); no file: no lines.
YardageRead read_league_yardage(const std::string& league_directory);

}  // namespace league
