#include "data/playoffs.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "data/text.h"

namespace league {
namespace {

const std::string kPlayoffs = "PLAYOFFS";
const std::string kConsolation = "CONSOLATION";
const std::string kPlayoffsForm = "expected \"PLAYOFFS: n TEAMS WEEKS a-b\"";

std::vector<std::string> words_of(const std::string& text) {
  std::istringstream in{text};
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A week or team count of at most two digits.
std::optional<int> small_number(const std::string& text) {
  if (text.empty() || text.size() > 2 || !all_digits(text)) return std::nullopt;
  return checked_whole_number(text, 0, 99, NumberText::only);
}

std::string weeks_text(int first, int last) {
  return std::to_string(first) + "-" + std::to_string(last);
}

// "4 TEAMS WEEKS 15-16", blanks around the dash allowed.
std::optional<PlayoffRule> parse_playoffs_value(const RuleLine& line, std::vector<RuleFault>& faults) {
  std::string value = upper(line.value);
  for (std::size_t dash = value.find('-'); dash != std::string::npos; dash = value.find('-', dash + 1)) {
    while (dash > 0 && value[dash - 1] == ' ') value.erase(--dash, 1);
    while (dash + 1 < value.size() && value[dash + 1] == ' ') value.erase(dash + 1, 1);
  }
  const std::vector<std::string> words = words_of(value);
  const auto dash = words.size() == 4 ? words[3].find('-') : std::string::npos;
  const bool form = words.size() == 4 && words[1] == "TEAMS" && words[2] == "WEEKS" && dash != std::string::npos;
  const std::optional<int> teams = form ? small_number(words[0]) : std::nullopt;
  const std::optional<int> first = form ? small_number(words[3].substr(0, dash)) : std::nullopt;
  const std::optional<int> last = form ? small_number(words[3].substr(dash + 1)) : std::nullopt;
  if (!teams || !first || !last) {
    faults.push_back({line.line, kPlayoffsForm + ", found \"PLAYOFFS: " + line.value + "\""});
    return std::nullopt;
  }
  const std::size_t before = faults.size();
  const int rounds = playoff_rounds(*teams);
  if (rounds == 0) {
    faults.push_back({line.line, "a playoff bracket holds 2, 4, 6 or 8 teams, not " + std::to_string(*teams)});
  }
  if (*first < 2) {
    faults.push_back({line.line, "the playoffs cannot begin in week " + std::to_string(*first) +
                                     ": the regular season needs at least week 1"});
  } else if (*last > kWeeks) {
    faults.push_back({line.line, "the playoffs must end by week 20, not week " + std::to_string(*last)});
  } else if (*last < *first) {
    faults.push_back({line.line, "the playoff weeks run from the first to the last, not " + weeks_text(*first, *last)});
  } else if (rounds != 0 && *last - *first + 1 != rounds) {
    faults.push_back({line.line, std::to_string(*teams) + " teams play " + std::to_string(rounds) +
                                     (rounds == 1 ? " round" : " rounds") + ", one a week: weeks " +
                                     weeks_text(*first, *first + rounds - 1) + ", not " + weeks_text(*first, *last)});
  }
  if (faults.size() != before) return std::nullopt;
  return PlayoffRule{*teams, *first, *last, false};
}

std::optional<bool> parse_consolation_value(const RuleLine& line, std::vector<RuleFault>& faults) {
  const std::string value = upper(trimmed(line.value));
  if (value == "YES") return true;
  if (value == "NO") return false;
  faults.push_back(
      {line.line, "expected \"CONSOLATION: YES\" or \"CONSOLATION: NO\", found \"CONSOLATION: " + line.value + "\""});
  return std::nullopt;
}

}  // namespace

int playoff_rounds(int teams) {
  switch (teams) {
    case 2: return 1;
    case 4: return 2;
    case 6:
    case 8: return 3;
    default: return 0;
  }
}

bool is_playoff_keyword(std::string_view keyword) {
  return keyword == kPlayoffs || keyword == kConsolation;
}

std::optional<PlayoffRule> parse_playoff_lines(std::span<const RuleLine> lines, std::vector<RuleFault>& faults) {
  const std::size_t before = faults.size();
  std::optional<PlayoffRule> rule;
  bool none = false;  // "PLAYOFFS: NONE": the league has no playoffs
  int playoffs_line = 0;
  int consolation_line = 0;
  std::optional<bool> consolation;
  for (const RuleLine& line : lines) {
    const int& first_line = line.keyword == kPlayoffs ? playoffs_line : consolation_line;
    if (!is_playoff_keyword(line.keyword)) {
      faults.push_back({line.line, "\"" + line.keyword + "\" is not a playoff line (PLAYOFFS or CONSOLATION)"});
    } else if (first_line != 0) {
      faults.push_back(
          {line.line, "a second " + line.keyword + " line (the first is line " + std::to_string(first_line) + ")"});
    } else if (line.keyword == kPlayoffs) {
      playoffs_line = line.line;
      none = upper(trimmed(line.value)) == "NONE";
      if (!none) rule = parse_playoffs_value(line, faults);
    } else {
      consolation_line = line.line;
      consolation = parse_consolation_value(line, faults);
    }
  }
  if (consolation_line != 0 && (playoffs_line == 0 || none)) {
    faults.push_back({consolation_line, "CONSOLATION needs a PLAYOFFS line with a bracket"});
  }
  if (faults.size() != before || !rule) return std::nullopt;
  rule->consolation = consolation.value_or(false);
  return rule;
}

void check_playoff_lines(std::span<const RuleLine> lines, const RuleContext& league, std::vector<RuleFault>& faults) {
  const std::optional<PlayoffRule> rule = parse_playoff_lines(lines, faults);
  if (!rule) return;
  const auto playoffs =
      std::find_if(lines.begin(), lines.end(), [](const RuleLine& l) { return l.keyword == kPlayoffs; });
  const int line = playoffs->line;
  if (rule->teams > league.franchises) {
    faults.push_back({line, std::to_string(rule->teams) + " teams in the playoffs, but the league has " +
                                std::to_string(league.franchises) + " franchises"});
  }
  if (league.schedule == nullptr) return;
  for (int week = rule->first_week; week <= kWeeks; ++week) {
    if (league.schedule->weeks[static_cast<std::size_t>(week)].empty()) continue;
    faults.push_back({line, "the regular season has games in week " + std::to_string(week) + ": the playoffs (weeks " +
                                weeks_text(rule->first_week, rule->last_week) + ") must begin after its last week"});
    return;
  }
}

std::vector<RuleLine> playoff_lines(const PlayoffRule& rule) {
  std::vector<RuleLine> lines{
      {0, kPlayoffs, std::to_string(rule.teams) + " TEAMS WEEKS " + weeks_text(rule.first_week, rule.last_week)}};
  if (rule.consolation) lines.push_back({0, kConsolation, "YES"});
  return lines;
}

std::optional<PlayoffRule> read_playoff_rule(const std::filesystem::path& league_directory,
                                             std::vector<RuleFault>& faults) {
  RulesRead read = read_rules(league_directory);
  faults.insert(faults.end(), read.faults.begin(), read.faults.end());
  const std::vector<RuleLine> lines = lines_of_family(read.lines, kPlayoffFamily);
  if (lines.empty()) return std::nullopt;
  const std::size_t before = faults.size();
  std::optional<PlayoffRule> rule = parse_playoff_lines(lines, faults);
  return faults.size() == before ? rule : std::nullopt;
}

int playoffs_first_week(std::span<const RuleLine> lines) {
  std::vector<RuleFault> faults;
  const std::optional<PlayoffRule> rule = parse_playoff_lines(lines, faults);
  return rule ? rule->first_week : 0;
}

// ---- The bracket -------------------------------------------------------------------

std::optional<int> Bracket::champion() const {
  if (rounds.empty()) return std::nullopt;
  for (const PlayoffGame& game : rounds.back().games) {
    if (game.is_final() && game.decided) return game.winner;
  }
  return std::nullopt;
}

std::vector<int> seeding_order(const Standings& standings, const Schedule& schedule, int week) {
  std::vector<int> order;
  if (!schedule.empty()) {
    for (const HeadToHeadStanding& standing : rank_head_to_head(standings, schedule, week))
      order.push_back(standing.franchise);
    return order;
  }
  Standings by_points = standings;
  rank_after_week(by_points, week);
  for (const FranchiseStanding& standing : by_points) order.push_back(standing.franchise);
  return order;
}

namespace {

// Seeds competing for the places best..worst, best seed first.
struct Group {
  int best = 0;
  int worst = 0;
  std::vector<int> seeds;
};

int week_points(const Standings& standings, int franchise, int week) {
  for (const FranchiseStanding& standing : standings) {
    if (standing.franchise == franchise) return standing.week_starter[static_cast<std::size_t>(week)];
  }
  return 0;
}

// The byes that bring a group down to a power of two: the best seeds wait.
std::size_t byes_of(std::size_t size) {
  std::size_t full = 1;
  while (full < size) full *= 2;
  return full - size;
}

struct RoundPlay {
  Bracket& bracket;
  const Standings& standings;
  int last_week;

  PlayoffGame play(const Group& group, int higher, int lower, int week) const {
    PlayoffGame game;
    game.best_place = group.best;
    game.worst_place = group.worst;
    game.higher_seed = higher;
    game.lower_seed = lower;
    game.decided = week <= last_week;
    if (game.decided) {
      game.higher_points = week_points(standings, bracket.seed(higher).franchise, week);
      game.lower_points = week_points(standings, bracket.seed(lower).franchise, week);
      game.winner = game.lower_points > game.higher_points ? lower : higher;
    }
    return game;
  }

  void settle(const Group& group) const {
    for (int seed : group.seeds) {
      PlayoffSeed& entry = bracket.seeds[static_cast<std::size_t>(seed - 1)];
      entry.best_place = group.best;
      entry.worst_place = group.worst;
    }
  }

  // Plays one group's games of the round; the groups it splits into once they
  // are decided (winners and byes above, losers below).
  std::vector<Group> play_group(const Group& group, PlayoffRound& round) const {
    const std::size_t byes = byes_of(group.seeds.size());
    Group upper{group.best, 0, {group.seeds.begin(), group.seeds.begin() + static_cast<long>(byes)}};
    Group lower;
    round.byes.insert(round.byes.end(), upper.seeds.begin(), upper.seeds.end());
    bool decided = true;
    for (std::size_t i = byes, j = group.seeds.size() - 1; i < j; ++i, --j) {
      const PlayoffGame game = play(group, group.seeds[i], group.seeds[j], round.week);
      round.games.push_back(game);
      decided = decided && game.decided;
      if (game.decided) {
        upper.seeds.push_back(game.winner);
        lower.seeds.push_back(game.loser());
      }
    }
    if (!decided) return {};
    std::sort(upper.seeds.begin(), upper.seeds.end());
    std::sort(lower.seeds.begin(), lower.seeds.end());
    upper.worst = group.best + static_cast<int>(upper.seeds.size()) - 1;
    lower.best = upper.worst + 1;
    lower.worst = group.worst;
    settle(upper);
    settle(lower);
    // Without consolation a loser is out, keeping the places it fell into.
    if (!bracket.rule.consolation) return {upper};
    return {upper, lower};
  }
};

}  // namespace

Bracket playoff_bracket(const PlayoffRule& rule, const Standings& standings, const Schedule& schedule, int last_week) {
  Bracket bracket;
  bracket.rule = rule;
  bracket.seeded_after_week = std::clamp(std::min(last_week, rule.first_week - 1), 0, kWeeks);
  bracket.seeds_final = last_week >= rule.first_week - 1;
  std::vector<int> order = seeding_order(standings, schedule, bracket.seeded_after_week);
  if (order.size() > static_cast<std::size_t>(rule.teams)) order.resize(static_cast<std::size_t>(rule.teams));
  const int teams = static_cast<int>(order.size());
  Group all{1, teams, {}};
  for (int seed = 1; seed <= teams; ++seed) {
    const int franchise = order[static_cast<std::size_t>(seed - 1)];
    const auto named = std::find_if(standings.begin(), standings.end(),
                                    [&](const FranchiseStanding& s) { return s.franchise == franchise; });
    bracket.seeds.push_back({seed, franchise, named->name, 1, teams});
    all.seeds.push_back(seed);
  }
  const RoundPlay play{bracket, standings, last_week};
  std::vector<Group> groups{all};
  bool paired = bracket.seeds_final && teams >= 2;
  for (int r = 1; r <= rule.rounds(); ++r) {
    PlayoffRound round;
    round.round = r;
    round.week = rule.first_week + r - 1;
    round.paired = paired;
    std::vector<Group> next;
    for (const Group& group : paired ? groups : std::vector<Group>{}) {
      if (group.seeds.size() < 2) continue;
      std::vector<Group> split = play.play_group(group, round);
      if (split.empty()) paired = false;
      next.insert(next.end(), split.begin(), split.end());
    }
    groups = std::move(next);
    bracket.rounds.push_back(std::move(round));
  }
  return bracket;
}

std::string place_text(int best_place, int worst_place) {
  auto ordinal = [](int place) {
    const int tens = place % 100;
    const int last = place % 10;
    const char* suffix = (tens >= 11 && tens <= 13) ? "TH"
                         : last == 1                ? "ST"
                         : last == 2                ? "ND"
                         : last == 3                ? "RD"
                                                    : "TH";
    return std::to_string(place) + suffix;
  };
  return best_place == worst_place ? ordinal(best_place) : ordinal(best_place) + "-" + ordinal(worst_place);
}

std::string game_title(const PlayoffGame& game) {
  const int size = game.worst_place - game.best_place + 1;
  if (game.best_place == 1) {
    switch (size) {
      case 2: return "FINAL";
      case 4: return "SEMIFINAL";
      case 8: return "QUARTERFINAL";
      default: return "FIRST ROUND";
    }
  }
  return place_text(game.best_place, size == 2 ? game.best_place : game.worst_place) + " PLACE";
}

// ---- The bracket as lines of text ------------------------------------------------

namespace {

constexpr int kTitleWidth = 13;
constexpr int kNameWidth = 20;

// "(1) BLUE DEVILS          88 *": a seed, its points once they count, the
// winner's mark.
std::string side_text(const Bracket& bracket, int seed, const PlayoffGame* game) {
  const bool higher = game != nullptr && seed == game->higher_seed;
  const bool counted = game != nullptr && game->decided;
  const std::string points = counted ? std::to_string(higher ? game->higher_points : game->lower_points) : "";
  const std::string mark = counted && game->winner == seed ? "*" : " ";
  return RJUST("(" + std::to_string(seed) + ")", 3) + " " + LJUST(bracket.seed(seed).name, kNameWidth) + " " +
         RJUST(points, 3) + " " + mark;
}

std::string line_start(int week, const std::string& title) {
  return RJUST(std::to_string(week), 2) + " " + LJUST(title, kTitleWidth) + " ";
}

std::string round_title(const PlayoffRound& round, const Bracket& bracket) {
  if (!round.games.empty()) return game_title(round.games.front());
  return round.round == bracket.rule.rounds() && !bracket.rule.consolation ? "FINAL"
                                                                           : "ROUND " + std::to_string(round.round);
}

}  // namespace

std::string bracket_title(const Bracket& bracket) {
  const PlayoffRule& rule = bracket.rule;
  return "PLAYOFFS: " + std::to_string(rule.teams) + " TEAMS, WEEKS " + weeks_text(rule.first_week, rule.last_week) +
         (rule.consolation ? ", WITH CONSOLATION" : "");
}

std::string bracket_header() {
  const std::string side = "    " + LJUST("FRANCHISE", kNameWidth) + " PTS  ";
  return line_start(0, "GAME").replace(0, 2, "WK") + side + " " + side;
}

std::vector<std::string> bracket_lines(const Bracket& bracket) {
  std::vector<std::string> lines;
  for (const PlayoffRound& round : bracket.rounds) {
    if (!round.paired) {
      lines.push_back(LJUST(line_start(round.week, round_title(round, bracket)) + "PAIRED ONCE WEEK " +
                                std::to_string(round.week - 1) + " IS PLAYED",
                            kBracketLineWidth));
      continue;
    }
    for (int bye : round.byes) {
      lines.push_back(line_start(round.week, round_title(round, bracket)) + side_text(bracket, bye, nullptr) + " " +
                      LJUST("    BYE", 30));
    }
    for (const PlayoffGame& game : round.games) {
      lines.push_back(line_start(round.week, game_title(game)) + side_text(bracket, game.higher_seed, &game) + " " +
                      side_text(bracket, game.lower_seed, &game));
    }
  }
  return lines;
}

std::string bracket_status(const Bracket& bracket) {
  if (const std::optional<int> champion = bracket.champion()) return "CHAMPION: " + bracket.seed(*champion).name;
  const int regular_end = bracket.rule.first_week - 1;
  if (!bracket.seeds_final) {
    return "SEEDS AS THE STANDINGS STAND NOW; THE REGULAR SEASON ENDS WITH WEEK " + std::to_string(regular_end);
  }
  return "SEEDED BY THE STANDINGS AFTER WEEK " + std::to_string(regular_end);
}

std::string champion_name(const Bracket& bracket) {
  const std::optional<int> champion = bracket.champion();
  return champion ? bracket.seed(*champion).name : "";
}

}  // namespace league
