// The playoff lines of a RULES.DAT text, for a league of 0 to 16 franchises (the
// first byte) with or without a round robin (the second): every fault names a line
// of the text and says something; lines the check takes give a bracket of the
// rule's rounds whose games pair seeds of the bracket, decided to their points,
// and whose champion, once named, won the final.
#include <algorithm>
#include <cstdlib>

#include "data/league_rules.h"
#include "data/playoffs.h"
#include "tests/fuzz/fuzz_league.h"

namespace {

// A season of `franchises` from the bytes: each franchise's points of weeks 1..20.
league::Standings season_of(int franchises, const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> names;
  std::vector<league::PlayerPoints> players;
  for (int f = 1; f <= franchises; ++f) {
    names.push_back("F" + std::to_string(f));
    league::PlayerPoints player;
    player.FRANCHISE = names.back();
    for (int w = 1; w <= league::kWeeks; ++w) {
      const std::size_t at = static_cast<std::size_t>(f * league::kWeeks + w);
      player.STARTPTS[static_cast<std::size_t>(w)] = std::to_string(size == 0 ? 0 : data[at % size] % 8);
    }
    players.push_back(player);
  }
  return league::tally_franchises(names, players);
}

void check_bracket(const league::Bracket& bracket) {
  if (static_cast<int>(bracket.rounds.size()) != bracket.rule.rounds()) std::abort();
  const int seeds = static_cast<int>(bracket.seeds.size());
  for (const league::PlayoffRound& round : bracket.rounds) {
    for (const league::PlayoffGame& game : round.games) {
      if (game.higher_seed < 1 || game.higher_seed >= game.lower_seed || game.lower_seed > seeds) std::abort();
      if (game.decided) {
        const bool higher_won = game.higher_points >= game.lower_points;
        if (game.winner != (higher_won ? game.higher_seed : game.lower_seed)) std::abort();
      }
    }
  }
  if (const std::optional<int> champion = bracket.champion()) {
    const league::PlayoffGame& final_game =
        *std::find_if(bracket.rounds.back().games.begin(), bracket.rounds.back().games.end(),
                      [](const league::PlayoffGame& g) { return g.is_final(); });
    if (final_game.winner != *champion || league::champion_name(bracket).empty()) std::abort();
  }
  if (league::bracket_status(bracket).empty()) std::abort();
  for (const std::string& line : league::bracket_lines(bracket)) {
    if (line.size() != static_cast<std::size_t>(league::kBracketLineWidth)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int franchises = data[0] % 17;
  const league::Schedule schedule =
      data[1] % 2 == 0 ? league::Schedule{} : league::round_robin(franchises, data[1] % 21);
  const std::string_view text = league::fuzz::as_text(data + 2, size - 2);
  const long text_lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
  const league::RulesRead read = league::parse_rules(text);
  const std::vector<league::RuleLine> lines = league::lines_of_family(read.lines, league::kPlayoffFamily);
  std::vector<league::RuleFault> faults;
  league::check_playoff_lines(lines, {franchises, 1, schedule.empty() ? nullptr : &schedule}, faults);
  for (const league::RuleFault& fault : faults) {
    if (fault.message.empty() || fault.line < 1 || fault.line > text_lines) std::abort();
  }
  if (!faults.empty()) return 0;
  std::vector<league::RuleFault> parsed;
  const std::optional<league::PlayoffRule> rule = league::parse_playoff_lines(lines, parsed);
  if (!rule) return 0;
  const league::Standings standings = season_of(franchises, data, size);
  for (int last_week = 0; last_week <= league::kWeeks; ++last_week) {
    check_bracket(league::playoff_bracket(*rule, standings, schedule, last_week));
  }
  return 0;
}
