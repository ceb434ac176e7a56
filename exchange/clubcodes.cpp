/*
 * Translates a club code into the league's name for the club by searching a fixed table from the
 * top, keeping no state between calls.
 */
#include "exchange/clubcodes.h"

#include <array>
#include <utility>

namespace league {

namespace {

// Codes of today and of the clubs' former homes; LA and LAR both name the Rams.
constexpr std::array<std::pair<std::string_view, std::string_view>, 36> kCodes{{
    {"ARI", "Arizona"},   {"ATL", "Atlanta"},    {"BAL", "Baltimore"},  {"BUF", "Buffalo"},    {"CAR", "Carolina"},
    {"CHI", "Chicago"},   {"CIN", "Cincinnati"}, {"CLE", "Cleveland"},  {"DAL", "Dallas"},     {"DEN", "Denver"},
    {"DET", "Detroit"},   {"GB", "Green Bay"},   {"HOU", "Houston"},    {"IND", "Indianapol"}, {"JAX", "Jacksonvil"},
    {"KC", "Kansas Cit"}, {"LAC", "LA Charger"}, {"LA", "LA Rams"},     {"LAR", "LA Rams"},    {"LV", "Las Vegas"},
    {"MIA", "Miami"},     {"MIN", "Minnesota"},  {"NE", "New Englan"},  {"NO", "New Orlean"},  {"NYG", "NY Giants"},
    {"NYJ", "NY Jets"},   {"PHI", "Philadelph"}, {"PIT", "Pittsburgh"}, {"SF", "San Franci"},  {"SEA", "Seattle"},
    {"TB", "Tampa Bay"},  {"TEN", "Tennessee"},  {"WAS", "Washington"}, {"OAK", "Oakland"},    {"SD", "San Diego"},
    {"STL", "St. Louis"},
}};

}  // namespace

// The comparison is exact, so "kc" or "KC " finds nothing. Names in the table have at most ten
// characters, longer ones being cut, as in "Philadelph"; a new entry has to match the league's
// club table in the same form.
std::optional<std::string> club_of_code(std::string_view code) {
  for (const auto& [known, club] : kCodes)
    if (known == code) return std::string(club);
  return std::nullopt;
}

}  // namespace league
