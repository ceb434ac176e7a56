// The league's NFL club table.
//
// A league may carry its own table in CLUBS.DAT beside SYSTEMP.DAT; a league
// without the file has the built-in CLASSIC table (the 28 clubs the suite has
// always known). The suite's set-up program writes the file; every program reads
// it at start into the league tables (League::NFLTEAM, NCLUBS).
// Format: docs/files.md, CLUBS.DAT.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace league {

class Files;

// At most this many clubs: an imported player's jersey is his club's number
// followed by his two-digit shirt number, in the 4 characters of JERSEY.
constexpr int kMaxClubs = 99;

// The league's jersey of an imported player: his club's number (1..kMaxClubs)
// followed by his shirt number (0..99) in two digits (club 12, shirt 7: "1207");
// nothing when either number lies outside its range.
std::optional<std::string> league_jersey(int club_number, int shirt);

struct Club {
  std::string name;        // the TEAM form, at most 10 characters
  std::string short_name;  // update's form, at most 10 characters
  bool operator==(const Club&) const = default;
};
using ClubTable = std::vector<Club>;

namespace clubs {

inline const std::string FILENAME = "CLUBS.DAT";
constexpr std::size_t NAME_CHARS = 10;
constexpr std::size_t LINE_BYTES = 2 * NAME_CHARS + 2;

// The built-in tables: CLASSIC (28 clubs, the table of leagues without
// CLUBS.DAT) and CURRENT (the 32 clubs of today).
const ClubTable& classic();
const ClubTable& current();

// The bytes of CLUBS.DAT for a table.
std::string file_text(const ClubTable& table);

// CLUBS.DAT read back: the table and what was wrong, by line. A line that is
// not a club (blank name, a name seen before, beyond kMaxClubs) is left out.
struct Reading {
  ClubTable table;
  std::vector<std::pair<int, std::string>> problems;  // line, what is wrong
};
Reading parse(std::string_view text);

// The club table of the league whose files `files` opens (CLUBS.DAT by its bare
// name, as SYSTEMP.DAT): CLASSIC when the file is absent (or holds no club, which
// leaguecheck reports). A file that cannot be read ends the program.
ClubTable read_table(const Files& files);
// The same from CLUBS.DAT at a host path.
ClubTable read_table_at(const std::string& host_path);

// The number (1..) of the club of the table whose TEAM form is the first ten
// characters of `name`, in any letter case ("Kansas City" is Kansas Cit); 0 when
// no club has it.
int number_of(const ClubTable& table, std::string_view name);

}  // namespace clubs
}  // namespace league
