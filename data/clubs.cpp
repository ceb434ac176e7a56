/*
 * Builds the two built-in club tables and converts a table to and from fixed-width text, two
 * ten-character columns a line. A club's number is its place in the table counted from 1, so the
 * order of the rows carries meaning for lookups and jerseys alike. Reading a league's table goes
 * through parse, which keeps the usable lines and collects the complaints; an absent file or one
 * without a usable club gives the classic table.
 */
#include "data/clubs.h"

#include <algorithm>
#include <cerrno>

#include "data/filecheck.h"
#include "data/platform.h"
#include "data/records.h"
#include "data/text.h"

namespace league {

// The zero before a one-digit shirt keeps the last two characters the shirt, so club 1 with shirt
// 12 ("112") and club 11 with shirt 2 ("1102") stay apart.
std::optional<std::string> league_jersey(int club_number, int shirt) {
  if (club_number < 1 || club_number > kMaxClubs || shirt < 0 || shirt > 99) return std::nullopt;
  return std::to_string(club_number) + (shirt < 10 ? "0" : "") + std::to_string(shirt);
}

}  // namespace league

namespace league::clubs {

namespace {}  // namespace

const ClubTable& classic() {
  // Built once, at the first call; the reference returned stays valid until the program ends.
  static const ClubTable table = [] {
    ClubTable t;
    for (const char* name :
         {"Atlanta", "Buffalo",    "Chicago",    "Cincinnati", "Cleveland",  "Dallas",     "Denver",
          "Detroit", "Green Bay",  "Houston",    "Indianapol", "Kansas Cit", "LA Raiders", "LA Rams",
          "Miami",   "Minnesota",  "New Englan", "New Orlean", "NY Giants",  "NY Jets",    "Philadelph",
          "Phoenix", "Pittsburgh", "San Diego",  "San Franci", "Seattle",    "Tampa Bay",  "Washington"})
      t.push_back({name, name});
    // These indexes follow the list above: 11 is Kansas Cit, club number 12. A name inserted
    // before them shifts both the indexes and the club numbers.
    t[11].short_name = "Kansas C.";
    t[16].short_name = "New Eng.";
    t[24].short_name = "San Fran";
    return t;
  }();
  return table;
}

const ClubTable& current() {
  static const ClubTable table = [] {
    ClubTable t;
    for (const char* name :
         {"Arizona",    "Atlanta",    "Baltimore",  "Buffalo",   "Carolina",   "Chicago",    "Cincinnati",
          "Cleveland",  "Dallas",     "Denver",     "Detroit",   "Green Bay",  "Houston",    "Indianapol",
          "Jacksonvil", "Kansas Cit", "LA Charger", "LA Rams",   "Las Vegas",  "Miami",      "Minnesota",
          "New Englan", "New Orlean", "NY Giants",  "NY Jets",   "Philadelph", "Pittsburgh", "San Franci",
          "Seattle",    "Tampa Bay",  "Tennessee",  "Washington"})
      t.push_back({name, name});
    t[15].short_name = "Kansas C.";
    t[21].short_name = "New Eng.";
    t[27].short_name = "San Fran";
    return t;
  }();
  return table;
}

std::string file_text(const ClubTable& table) {
  std::string text;
  text.reserve(table.size() * LINE_BYTES);
  for (const Club& club : table) text += LJUST(club.name, NAME_CHARS) + LJUST(club.short_name, NAME_CHARS) + "\r\n";
  return text;
}

Reading parse(std::string_view text) {
  Reading reading;
  int line = 0;
  while (!text.empty()) {
    ++line;
    const std::size_t lf = text.find('\n');
    // Without a line feed find gives npos and substr takes all that is left, so a last line with
    // no line end still counts.
    std::string_view row = text.substr(0, lf);
    text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
    while (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    auto problem = [&](std::string what) { reading.problems.emplace_back(line, std::move(what)); };
    if (row.size() > 2 * NAME_CHARS) problem("longer than 20 characters (the rest is not read)");
    // The start of the second column is held to the row's length, because substr throws when it
    // starts past the end. A row of ten characters or fewer thus yields an empty short name,
    // replaced by the full one below.
    Club club{TRIM(row.substr(0, NAME_CHARS)), TRIM(row.substr(std::min(row.size(), NAME_CHARS), NAME_CHARS))};
    if (club.name.empty()) {
      problem("no club in columns 1-10");
      continue;
    }
    if (club.short_name.empty()) club.short_name = club.name;
    // The comparison ignores case, so DALLAS after Dallas is a duplicate. A line left out takes no
    // number: the next good club gets the number it would have had.
    if (number_of(reading.table, club.name) != 0) {
      problem("\"" + club.name + "\" is a club of an earlier line");
      continue;
    }
    if (reading.table.size() == static_cast<std::size_t>(kMaxClubs)) {
      problem("more than " + std::to_string(kMaxClubs) + " clubs");
      continue;
    }
    reading.table.push_back(std::move(club));
  }
  return reading;
}

ClubTable read_table(const Files& files) {
  const std::optional<std::string> path = files.drives().host_path(FILENAME);
  if (!path) return classic();
  return read_table_at(*path);
}

ClubTable read_table_at(const std::string& host_path) {
  const std::optional<std::string> bytes = read_whole_file(host_path, kMostTextFileBytes);
  if (!bytes) return classic();
  // Only the table is kept here; a caller that wants the problems by line calls parse itself.
  ClubTable table = parse(*bytes).table;
  return table.empty() ? classic() : table;
}

int number_of(const ClubTable& table, std::string_view name) {
  const std::string wanted = upper(name.substr(0, std::min(name.size(), NAME_CHARS)));
  for (std::size_t i = 0; i < table.size(); ++i)
    if (upper(table[i].name) == wanted) return static_cast<int>(i + 1);
  return 0;
}

}  // namespace league::clubs
