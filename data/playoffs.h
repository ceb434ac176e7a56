// The playoffs that end a season and crown its champion.
//
// Rule lines (RULES.DAT, or the league description):
//   PLAYOFFS: n TEAMS WEEKS a-b   n = 2, 4, 6 or 8 teams; one week a round (1, 2,
//                                 3 and 3 rounds), weeks a to b after the last
//                                 week of the regular season
//   CONSOLATION: YES              the losers play on for places (NO: they are out)
//
// The bracket is worked out afresh from the league's weekly starter points each
// time it is shown, so a corrected playoff week re-decides its games and re-pairs
// any later round by itself; nothing of it is stored.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/league_rules.h"
#include "data/schedule.h"
#include "data/season.h"

namespace league {

struct PlayoffRule {
  int teams = 0;
  int first_week = 0;  // a: the regular season is weeks 1 to a - 1
  int last_week = 0;   // b: the final
  bool consolation = false;
  int rounds() const { return last_week - first_week + 1; }
  bool operator==(const PlayoffRule&) const = default;
};

// The rounds a bracket of `teams` needs: 1, 2, 3 or 3; 0 for any other count.
int playoff_rounds(int teams);

// The PLAYOFFS and CONSOLATION lines: is `keyword` one of them?
bool is_playoff_keyword(std::string_view keyword);

// The rule of the family's lines, faults of their own form by line (a line of
// another keyword is a fault too); nothing when there is no PLAYOFFS line or a
// line is wrong.
std::optional<PlayoffRule> parse_playoff_lines(std::span<const RuleLine> lines, std::vector<RuleFault>& faults);

// The lines' form and then the rule against the league: no more teams than
// franchises, no scheduled game in a playoff week, a regular season of at least
// one week.
void check_playoff_lines(std::span<const RuleLine> lines, const RuleContext& league, std::vector<RuleFault>& faults);

// The canonical lines of a rule ("PLAYOFFS", "4 TEAMS WEEKS 15-16"; then
// "CONSOLATION", "YES" when the losers play on).
std::vector<RuleLine> playoff_lines(const PlayoffRule& rule);

// The family's name in the table of rule-line families (data/league_rules.h).
inline constexpr std::string_view kPlayoffFamily = "PLAYOFFS";

// The league's playoffs from RULES.DAT in `league_directory` (the suite's table
// of families); nothing when it has none. Faults of RULES.DAT go to `faults`;
// one in its playoff lines leaves the league without playoffs.
std::optional<PlayoffRule> read_playoff_rule(const std::filesystem::path& league_directory,
                                             std::vector<RuleFault>& faults);

// The first playoff week the family's lines give, 0 for none or a wrong line: a
// round robin without WEEKS ends the week before it.
int playoffs_first_week(std::span<const RuleLine> lines);

// ---- The bracket -------------------------------------------------------------------

// A game of the bracket, between two seeds (1 = the best) for the places
// `best_place` to `worst_place`: places 1-2 is the final, 3-4 the game for third.
struct PlayoffGame {
  int best_place = 0;
  int worst_place = 0;
  int higher_seed = 0;  // the better seed of the two
  int lower_seed = 0;
  int higher_points = 0;  // starter points of the round's week, once it counts
  int lower_points = 0;
  bool decided = false;  // the week counts
  int winner = 0;        // the winning seed once decided; a tie goes to the better seed
  int loser() const { return winner == 0 ? 0 : (winner == higher_seed ? lower_seed : higher_seed); }
  bool is_final() const { return best_place == 1 && worst_place == 2; }
};

struct PlayoffRound {
  int round = 0;  // 1..rounds
  int week = 0;
  bool paired = false;             // the round before is decided (the seeds are, for round 1)
  std::vector<PlayoffGame> games;  // the championship games first
  std::vector<int> byes;           // seeds that wait for the next round
};

struct PlayoffSeed {
  int seed = 0;
  int franchise = 0;  // 1..NFRAN
  std::string name;
  int best_place = 1;  // the places still open to it; equal once settled
  int worst_place = 0;
};

struct Bracket {
  PlayoffRule rule;
  int seeded_after_week = 0;       // the standings the seeds are taken from
  bool seeds_final = false;        // the regular season is over
  std::vector<PlayoffSeed> seeds;  // seed 1 first
  std::vector<PlayoffRound> rounds;
  // The champion's seed once the final counts.
  std::optional<int> champion() const;
  const PlayoffSeed& seed(int number) const { return seeds[static_cast<std::size_t>(number - 1)]; }
};

// The franchises in seed order after week `week`: head to head by won-lost record
// with its tie-breaks; a league without a schedule by season starter points, ties
// broken by that week's points, then by name.
std::vector<int> seeding_order(const Standings& standings, const Schedule& schedule, int week);

// The bracket of `rule` while weeks 1..last_week count (data/season.h,
// last_counted_week): seeded from the standings after the regular season (or as
// they stand, before it ends), each round pairing the best remaining seed of a
// group with the worst, a 6-team bracket giving its two best seeds a bye in round 1.
Bracket playoff_bracket(const PlayoffRule& rule, const Standings& standings, const Schedule& schedule, int last_week);

// "1ST", "2ND", "3RD", "4TH" ...; a range "3RD-4TH".
std::string place_text(int best_place, int worst_place);

// What a game is played for: "FINAL", "SEMIFINAL", "QUARTERFINAL", "FIRST ROUND"
// (of six), "3RD PLACE", "5TH-8TH PLACE" ...
std::string game_title(const PlayoffGame& game);

// ---- The bracket as lines of text (the standings screen and the report) ------------

// The heading: "PLAYOFFS: 4 TEAMS, WEEKS 15-16" and ", WITH CONSOLATION".
std::string bracket_title(const Bracket& bracket);

// The header of the game lines, then a line a game (or bye, or round not yet
// paired), each of kBracketLineWidth characters:
//   "WK GAME              FRANCHISE            PTS       FRANCHISE            PTS  "
//   "15 SEMIFINAL     (1) BLUE DEVILS           88 * (4) MUDDY BOOTS           70  "
// The winner's points carry a "*".
constexpr int kBracketLineWidth = 78;
std::string bracket_header();
std::vector<std::string> bracket_lines(const Bracket& bracket);

// The last line: "CHAMPION: BLUE DEVILS" after the final, else where the bracket
// stands ("SEEDS AS THE STANDINGS STAND NOW; THE REGULAR SEASON ENDS WITH WEEK 14",
// "SEEDED BY THE STANDINGS AFTER WEEK 14").
std::string bracket_status(const Bracket& bracket);

// The champion's franchise name, empty before the final counts.
std::string champion_name(const Bracket& bracket);

}  // namespace league
