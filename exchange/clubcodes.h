// The club codes of the public football-data files (ARI, ATL ... WAS, and the
// older OAK, SD, STL) and the club each stands for, in the TEAM form of the
// league's club table (data/clubs.h): "KC" is "Kansas Cit". The league's table
// decides whether the league has the club: a code whose club is not in it (ARI
// on the classic table, which has "Phoenix") is reported, never guessed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace league {

// The TEAM form of the club of a code; nothing for a code the files do not use.
std::optional<std::string> club_of_code(std::string_view code);

}  // namespace league
