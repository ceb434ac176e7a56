/*
 * Reads CSV roster files of football players and turns their rows into players for the league.
 * import_roster() hands the source to an Importer, whose run() finds the columns and passes each
 * readable row to take_row(). There the row goes through a chain of tests, and the first one it
 * fails decides the reason it is counted under. The names, ids and shirt numbers already seen are
 * kept between rows, so the order of the file matters: the earlier row wins. The free functions
 * translate the codes for clubs, positions and statuses and convert names to code page 437.
 * read_roster_file() is a separate, simpler path that makes a map of players by their gsis_id.
 */
#include "exchange/roster_file.h"

#include <algorithm>
#include <unordered_map>

#include "data/clubs.h"
#include "data/cp437.h"
#include "data/league.h"
#include "data/playerid.h"
#include "data/text.h"
#include "exchange/bytesource.h"

namespace league {

namespace {

// Letters the code page lacks, by their plain Latin form.
const std::unordered_map<char32_t, const char*>& transliterations() {
  // The lambda fills the table once, at the first call. Later calls return the same object, so
  // references to it stay good.
  static const std::unordered_map<char32_t, const char*> table = [] {
    std::unordered_map<char32_t, const char*> t;
    const std::pair<const char*, const char*> groups[] = {
        {"ÀÁÂÃĀĂĄ", "A"},   {"ãāăą", "a"},   {"ĆĈĊČ", "C"},  {"ćĉċč", "c"},  {"ĎĐÐ", "D"},      {"ďđð", "d"},
        {"ÈÊËĒĔĖĘĚ", "E"},  {"ēĕėęě", "e"},  {"ĜĞĠĢ", "G"},  {"ĝğġģ", "g"},  {"ĤĦ", "H"},       {"ĥħ", "h"},
        {"ÌÍÎÏĨĪĬĮİ", "I"}, {"ĩīĭįı", "i"},  {"Ĵ", "J"},     {"ĵ", "j"},     {"Ķ", "K"},        {"ķ", "k"},
        {"ĹĻĽĿŁ", "L"},     {"ĺļľŀł", "l"},  {"ŃŅŇ", "N"},   {"ńņňŉ", "n"},  {"ÒÓÔÕØŌŎŐ", "O"}, {"õøōŏő", "o"},
        {"ŔŖŘ", "R"},       {"ŕŗř", "r"},    {"ŚŜŞŠȘ", "S"}, {"śŝşšș", "s"}, {"ŢŤŦȚ", "T"},     {"ţťŧț", "t"},
        {"ÙÚÛŨŪŬŮŰŲ", "U"}, {"ũūŭůűų", "u"}, {"Ŵ", "W"},     {"ŵ", "w"},     {"ÝŶŸ", "Y"},      {"ýŷ", "y"},
        {"ŹŻŽ", "Z"},       {"źżž", "z"},    {"Œ", "OE"},    {"œ", "oe"},    {"Þ", "TH"},       {"þ", "th"},
        {"‘’ʼ`´", "'"},     {"“”", "\""},    {"–—", "-"},
    };
    // Each group lists several letters that share one replacement. The inner loop takes one UTF-8
    // letter off the front at a time, so "ĆĈĊČ" makes four entries that all give "C". The source
    // must be stored as UTF-8 for this to work.
    for (const auto& [letters, latin] : groups) {
      std::string_view rest = letters;
      while (!rest.empty()) {
        cp437::Utf8Char c;
        cp437::decode_utf8(rest, c);
        t.emplace(c.code_point, latin);
        rest.remove_prefix(static_cast<std::size_t>(c.length));
      }
    }
    return t;
  }();
  return table;
}

// The club of each code, by its names of today and then of old.
const std::map<std::string, std::vector<std::string>, std::less<>>& code_names() {
  // The order within an entry matters: club_of_code() takes the first name that the league's table
  // knows. "LV" and "OAK" share a list, so either code finds the club under its newer or its older
  // name.
  static const std::map<std::string, std::vector<std::string>, std::less<>> names{
      {"ARI", {"Arizona", "Phoenix"}},
      {"ATL", {"Atlanta"}},
      {"BAL", {"Baltimore"}},
      {"BUF", {"Buffalo"}},
      {"CAR", {"Carolina"}},
      {"CHI", {"Chicago"}},
      {"CIN", {"Cincinnati"}},
      {"CLE", {"Cleveland"}},
      {"DAL", {"Dallas"}},
      {"DEN", {"Denver"}},
      {"DET", {"Detroit"}},
      {"GB", {"Green Bay"}},
      {"HOU", {"Houston"}},
      {"IND", {"Indianapolis"}},
      {"JAX", {"Jacksonville"}},
      {"KC", {"Kansas City"}},
      {"LA", {"LA Rams"}},
      {"LAR", {"LA Rams"}},
      {"STL", {"LA Rams"}},
      {"LAC", {"LA Chargers", "San Diego"}},
      {"SD", {"LA Chargers", "San Diego"}},
      {"LV", {"Las Vegas", "LA Raiders"}},
      {"OAK", {"Las Vegas", "LA Raiders"}},
      {"MIA", {"Miami"}},
      {"MIN", {"Minnesota"}},
      {"NE", {"New England"}},
      {"NO", {"New Orleans"}},
      {"NYG", {"NY Giants"}},
      {"NYJ", {"NY Jets"}},
      {"PHI", {"Philadelphia"}},
      {"PIT", {"Pittsburgh"}},
      {"SEA", {"Seattle"}},
      {"SF", {"San Francisco"}},
      {"TB", {"Tampa Bay"}},
      {"TEN", {"Tennessee"}},
      {"WAS", {"Washington"}},
  };
  return names;
}

// Positions of the columns in a row. The first seven must exist; the optional ones stay empty when
// the header lacks them, and take_row() tests them before use.
struct Columns {
  std::size_t season, team, position, status, jersey, first, last;
  std::optional<std::size_t> depth_position, full_name, football_name, gsis_id;
};

// The needed columns, or the error naming the first missing one.
std::optional<Columns> needed_columns(const CsvReader& csv, std::string& error) {
  // The order here is the order of the first seven members of Columns, which are filled by index
  // below. A name inserted in the middle would shift all the columns after it.
  static constexpr std::array<std::string_view, 7> kNeeded{"season",        "team",       "position", "status",
                                                           "jersey_number", "first_name", "last_name"};
  std::vector<std::string> missing;
  const std::vector<std::size_t> at = find_columns(csv, kNeeded, missing);
  if (!missing.empty()) {
    error = "the header has no column \"" + missing.front() +
            "\" (a roster file needs season, team, position, status, jersey_number, first_name and last_name)";
    return std::nullopt;
  }
  Columns c{at[0], at[1], at[2], at[3], at[4], at[5], at[6], {}, {}, {}, {}};
  c.depth_position = csv.column("depth_chart_position");
  c.full_name = csv.column("full_name");
  c.football_name = csv.column("football_name");
  c.gsis_id = csv.column("gsis_id");
  return c;
}

// Holds the state of one import: the result being built and what earlier rows have claimed. The
// file name, table and options are references and must outlive the object. run() moves the result
// out, so an Importer serves for one file.
class Importer {
 public:
  Importer(const std::string& file_name, const ClubTable& table, const RosterImportOptions& options)
      : file_(file_name), table_(table), options_(options), jerseys_(options.jerseys_taken) {}

  RosterImport run(CsvSource source);

 private:
  void take_row(const CsvReader& csv, const Columns& columns);
  // Returns void, so take_row() can count the reason and leave in one statement. The enumerator's
  // value is the index of the counter.
  void leave_out(LeftOut reason) { ++result_.left_out[static_cast<std::size_t>(reason)]; }
  void note(long line, const std::string& text) {
    result_.notes.push_back(file_ + ":" + std::to_string(line) + ": " + text);
  }
  std::string cp437_of(long line, std::string_view utf8);
  std::string jersey_for(long line, int club, std::string_view shirt, const std::string& name);
  bool status_taken(const std::string& code) const;
  // The name rules of the league's names; false (noted) for a name it cannot store.
  bool storable_name(long line, std::string_view last, std::string_view first);
  // What the league holds of the player; false when he is not to be taken.
  bool taken_by_league(const ImportedPlayer& player);

  const std::string& file_;
  const ClubTable& table_;
  const RosterImportOptions& options_;
  // Starts with the numbers the league has already given out and grows with each one assigned
  // here. The options themselves stay unchanged.
  std::set<std::string> jerseys_;
  std::map<std::string, long> taken_;  // upper NAME | club -> line
  std::map<std::string, long> ids_;    // gsis_id -> line
  RosterImport result_;
  // Set once a second season turns up while none was chosen; run() then refuses the file.
  bool several_seasons_ = false;
};

RosterImport Importer::run(CsvSource source) {
  CsvReader csv(std::move(source));
  if (!csv.read_header()) {
    result_.error = file_ + ": the file is empty";
    return std::move(result_);
  }
  std::string missing;
  const std::optional<Columns> columns = needed_columns(csv, missing);
  if (!columns) {
    result_.error = file_ + ":1: " + missing;
    return std::move(result_);
  }
  // Unreadable rows count in rows too, so that rows equals players taken plus rows left out,
  // except when the file is refused for holding several seasons.
  for (CsvRow row = csv.next(); row != CsvRow::end; row = csv.next()) {
    ++result_.rows;
    if (row != CsvRow::row) {
      leave_out(LeftOut::bad_row);
      note(csv.line(), csv.problem());
      continue;
    }
    take_row(csv, *columns);
  }
  // The error waits until the whole file is read, so it can name all the seasons found. Only the
  // players are cleared here; the notes and counts stay in the result.
  if (several_seasons_) {
    std::string list;
    for (int season : result_.seasons) list += (list.empty() ? "" : ", ") + std::to_string(season);
    result_.error = file_ + ": the file holds the seasons " + list + "; choose one with --season YEAR";
    result_.players.clear();
  }
  return std::move(result_);
}

void Importer::take_row(const CsvReader& csv, const Columns& columns) {
  const long line = csv.line();
  const std::optional<int> season =
      checked_whole_number(csv.field(columns.season), kInt16Min, kInt16Max, NumberText::only);
  // Recorded before any test, so a season is listed even if none of its players is taken.
  if (season) result_.seasons.insert(*season);
  // With a season chosen, a row whose season cannot be read compares as different and is left out.
  // With none chosen this test is off, and such a row goes on.
  if (options_.season ? season != options_.season : false) return leave_out(LeftOut::other_season);
  // The set of seasons never shrinks, so from the second season on each readable row ends here.
  // These rows are not counted under any reason.
  if (!options_.season && result_.seasons.size() > 1) {
    several_seasons_ = true;  // refused at the end; the rest is read for the list of seasons
    result_.players.clear();
    return;
  }
  const std::string status = status_code(csv.field(columns.status));
  if (!status_taken(status)) return leave_out(LeftOut::status);
  std::string_view file_position = csv.field(columns.position);
  // The depth chart position only fills in for an empty one; it does not override a position that
  // is given.
  if (file_position.empty() && columns.depth_position) file_position = csv.field(*columns.depth_position);
  const PositionMapping position = map_position(file_position, options_.defensive_linemen_as_linebackers);
  // A code of 0 means that the position is not taken, and only then does the mapping's reason
  // count. The user's choice of positions is tested after it, so a punter is counted as no
  // position of the league and not as one left unchosen.
  if (position.code == 0) return leave_out(position.reason);
  if (!options_.positions.count(position.code)) return leave_out(LeftOut::position_not_chosen);
  // An empty club is only counted. An unknown code is also noted, since the league's table may
  // need a name for it.
  if (trimmed(csv.field(columns.team)).empty()) return leave_out(LeftOut::no_club);
  const int club = club_of_code(table_, csv.field(columns.team));
  if (club == 0) {
    note(line, "club code \"" + control_bytes_escaped(csv.field(columns.team)) + "\" is no club of the league's table");
    return leave_out(LeftOut::unknown_club);
  }

  std::string last = trimmed(csv.field(columns.last));
  std::string legal = trimmed(csv.field(columns.first));
  if (last.empty() && columns.full_name) {  // "First Last": the last word is the last name
    // With a full name of "John Van Doe" the last name is "Doe" and the first "John Van". A single
    // word becomes the last name and leaves the first empty. The first name column is replaced
    // along with the last.
    const std::string full = trimmed(csv.field(*columns.full_name));
    const std::size_t blank = full.rfind(' ');
    last = blank == std::string::npos ? full : full.substr(blank + 1);
    legal = blank == std::string::npos ? "" : full.substr(0, blank);
  }
  const std::string football = columns.football_name ? trimmed(csv.field(*columns.football_name)) : "";
  // The name the player goes by is preferred; the legal one is kept apart in legal_first.
  const std::string first = football.empty() ? legal : football;
  if (last.empty()) return leave_out(LeftOut::no_name);
  // The legal name is tested as well because it is stored too. The second call runs only if the
  // first passes, so one row gets at most one note from here.
  if (!storable_name(line, last, first) || !storable_name(line, last, legal)) return leave_out(LeftOut::bad_name);
  ImportedPlayer player;
  player.last_name = upper_name(cp437_of(line, last));
  player.first_name = cp437_of(line, first);
  // Without a football name both first names are the same text. Reusing the converted one avoids
  // noting its replaced characters twice.
  player.legal_first = football.empty() ? player.first_name : cp437_of(line, legal);
  player.name = compose_player_name(player.last_name, player.first_name, options_.namesep);
  player.position = position.code;
  player.club = club;
  player.line = line;
  player.status = status;
  if (columns.gsis_id) {
    const std::string id = trimmed(csv.field(*columns.gsis_id));
    // An unusable id costs the player only his id, with a note; he is still considered. An empty
    // one passes without a note.
    if (usable_player_id(id)) {
      player.gsis_id = id;
    } else if (!id.empty()) {
      note(line, "the gsis_id \"" + control_bytes_escaped(id) + "\" of \"" + player.name +
                     "\" is no id (letters, digits, - and _, at most 12): none recorded");
    }
  }
  if (!player.gsis_id.empty()) {
    // emplace() tests and records in one step and leaves an existing entry alone, so same->second
    // is the line that had the id first. The id is claimed before the tests that follow: if the
    // first row fails one of those, a later row with its id is still a duplicate.
    if (const auto [same, fresh] = ids_.emplace(player.gsis_id, line); !fresh) {
      note(line, "the same gsis_id " + player.gsis_id + " as line " + std::to_string(same->second) + " (\"" +
                     player.name + "\")");
      return leave_out(LeftOut::duplicate);
    }
  }

  // Club numbers start at 1 and the table at index 0. Club 0 has been left out above, so the index
  // cannot fall below zero.
  const std::string& club_name = table_[static_cast<std::size_t>(club - 1)].name;
  // The club is part of the key, so two players of one name at different clubs are both taken. The
  // keys of options_.players_held must be built in the same way, or the lookup below finds
  // nothing.
  const std::string key = upper_name(player.name) + "|" + club_name;
  if (const auto held = options_.players_held.find(key); held != options_.players_held.end()) {
    note(line, "\"" + player.name + "\" of " + table_[static_cast<std::size_t>(club - 1)].name + " is already " +
                   held->second);
    return leave_out(LeftOut::duplicate);
  }
  if (const auto [same, fresh] = taken_.emplace(key, line); !fresh) {
    note(line, "the same player as line " + std::to_string(same->second) + " (\"" + player.name + "\")");
    return leave_out(LeftOut::duplicate);
  }
  // taken_by_league() has already counted a refused player, so nothing is left to count here.
  if (!taken_by_league(player)) return;
  // The jersey comes last because jersey_for() reserves the number. Any earlier, a row that is
  // then left out would keep a later player from getting it.
  player.jersey = jersey_for(line, club, csv.field(columns.jersey), player.name);
  result_.players.push_back(std::move(player));
}

// Taking all statuses goes before a chosen list, and the list before the default rule. With a
// list, a code that it lacks is refused even if default_status() would take it.
bool Importer::status_taken(const std::string& code) const {
  if (options_.all_statuses) return true;
  if (options_.statuses) return options_.statuses->count(code) != 0;
  return default_status(code);
}

bool Importer::storable_name(long line, std::string_view last, std::string_view first) {
  for (std::string_view part : {last, first}) {
    if (std::any_of(part.begin(), part.end(), [](char c) {
          // char may be signed, and then the bytes of an accented UTF-8 letter are negative and
          // would pass for control characters. As unsigned values they are 128 or more.
          const auto u = static_cast<unsigned char>(c);
          return u < 32 || u == 127;
        })) {
      note(line, "the name \"" + control_bytes_escaped(last) + ", " + control_bytes_escaped(first) +
                     "\" holds a control character: left out");
      return false;
    }
  }
  // The test for an empty mark is needed: the first 0 characters of any name equal an empty mark,
  // so every name would be refused.
  if (!options_.delmark.empty() && last.substr(0, options_.delmark.size()) == options_.delmark) {
    note(line, "the last name \"" + std::string(last) + "\" begins with \"" + options_.delmark +
                   "\", the mark of a deleted record: left out");
    return false;
  }
  return true;
}

bool Importer::taken_by_league(const ImportedPlayer& player) {
  if (!options_.league_match) return true;
  const LeagueMatch match = options_.league_match(player);
  switch (match.kind) {
    case LeagueMatch::Kind::none: return true;
    case LeagueMatch::Kind::held:
      // The player is already in the league, but his id may be new to it. The pair is passed on
      // only with a record number above 0 and a usable id.
      if (match.record > 0 && !player.gsis_id.empty())
        result_.identified.push_back({match.record, player.gsis_id, player.name});
      leave_out(LeftOut::already_held);
      return false;
    case LeagueMatch::Kind::moved:
      note(player.line, match.note);
      leave_out(LeftOut::moved);
      return false;
    case LeagueMatch::Kind::in_doubt:
      note(player.line, match.note);
      leave_out(LeftOut::in_doubt);
      return false;
  }
  return true;
}

std::string Importer::cp437_of(long line, std::string_view utf8) {
  std::vector<std::string> replaced;
  std::string text = utf8_to_cp437_transliterated(utf8, replaced);
  // Each replaced character gets its own note, so a name with two of them gives two notes.
  for (const std::string& c : replaced)
    note(line, "the character " + c + " of \"" + std::string(utf8) + "\" has no letter in the PC character set: \"?\"");
  return text;
}

// The club's number and the two-digit shirt number; none without a number, and
// none for the second player of a club with that number.
std::string Importer::jersey_for(long line, int club, std::string_view shirt, const std::string& name) {
  // NumberText::only takes "12.0" as some exports write numbers.
  if (trimmed(shirt).empty()) return "";
  // A blank shirt has returned above without a note. From here on a missing jersey is noted, but
  // the player is taken all the same. A value such as 100 gives no number and so no jersey.
  const std::optional<int> number = checked_whole_number(shirt, 0, 99, NumberText::only);
  const std::optional<std::string> jersey_of_club = number ? league_jersey(club, *number) : std::nullopt;
  if (!jersey_of_club) {
    note(line,
         "\"" + name + "\" gets no jersey: \"" + control_bytes_escaped(shirt) + "\" is no shirt number (0 to 99)");
    return "";
  }
  const std::string& jersey = *jersey_of_club;
  // insert() both asks and reserves: it returns false when the league or an earlier row has the
  // number.
  if (!jerseys_.insert(jersey).second) {
    note(line, "\"" + name + "\" gets no jersey: " + jersey + " is worn by another player of the league");
    return "";
  }
  return jersey;
}

}  // namespace

// The words follow a count in import_summary(), as in "12 duplicates", which is why they are
// plural or begin with a preposition. A value outside the enumeration gives an empty text.
std::string_view left_out_text(LeftOut reason) {
  switch (reason) {
    case LeftOut::other_season: return "of another season";
    case LeftOut::status: return "of a status not taken";
    case LeftOut::position_not_chosen: return "of a position not chosen";
    case LeftOut::defensive_lineman: return "defensive linemen";
    case LeftOut::not_a_position: return "offensive linemen, punters, long snappers and other positions";
    case LeftOut::unknown_club: return "of a club the league's table lacks";
    case LeftOut::no_name: return "without a name";
    case LeftOut::duplicate: return "duplicates";
    case LeftOut::bad_row: return "unreadable rows";
    case LeftOut::already_held: return "already in the league";
    case LeftOut::moved: return "moved to another club (the league keeps his club)";
    case LeftOut::no_club: return "without a club";
    case LeftOut::bad_name: return "with a name the league cannot store";
    case LeftOut::in_doubt: return "perhaps in the league already (listed, not added)";
  }
  return "";
}

// A code of 0 refuses the position and the reason says why; with any other code the reason has no
// meaning. "DE" gives 7 or 0 depending on the flag, while an unlisted "P" gives 0 in both cases.
PositionMapping map_position(std::string_view file_position, bool defensive_linemen_as_linebackers) {
  static const std::map<std::string, int, std::less<>> codes{
      {"QB", 1},  {"RB", 2},  {"FB", 2},  {"HB", 2}, {"WR", 3}, {"TE", 4}, {"K", 5},  {"PK", 5},  {"LB", 7},
      {"ILB", 7}, {"OLB", 7}, {"MLB", 7}, {"CB", 8}, {"S", 8},  {"FS", 8}, {"SS", 8}, {"SAF", 8}, {"DB", 8},
  };
  static const std::set<std::string, std::less<>> defensive_linemen{"DE", "DT", "NT", "DL"};
  const std::string code = upper(file_position);
  if (const auto found = codes.find(code); found != codes.end()) return {found->second, LeftOut::not_a_position};
  if (defensive_linemen.count(code)) {
    return defensive_linemen_as_linebackers ? PositionMapping{7, LeftOut::defensive_lineman}
                                            : PositionMapping{0, LeftOut::defensive_lineman};
  }
  return {0, LeftOut::not_a_position};
}

// Returns the club's number, or 0 for none. "SD" is tried as "LA Chargers", then as "San Diego",
// and at last as a club that is itself named "SD". The code is the last resort, so a table with
// the usual names is matched by them first.
int club_of_code(const ClubTable& table, std::string_view code) {
  const std::string wanted = upper(code);
  if (const auto names = code_names().find(wanted); names != code_names().end()) {
    for (const std::string& name : names->second)
      if (const int club = clubs::number_of(table, name)) return club;
  }
  return wanted.empty() ? 0 : clubs::number_of(table, code);  // a table of one's own may use the codes
}

// Spelled-out statuses become short codes, and anything else is returned trimmed and in capitals:
// "Injured Reserve" gives "RES", "act" gives "ACT". An unknown status is therefore no error here.
std::string status_code(std::string_view status) {
  static const std::map<std::string, std::string, std::less<>> spelled{
      {"ACTIVE", "ACT"},
      {"INJURED RESERVE", "RES"},
      {"RESERVE", "RES"},
      {"RESERVE/INJURED", "RES"},
      {"INACTIVE", "INA"},
      {"PRACTICE SQUAD", "DEV"},
      {"DEVELOPMENTAL", "DEV"},
      {"PHYSICALLY UNABLE TO PERFORM", "PUP"},
      {"RESERVE/PUP", "PUP"},
      {"TRADED", "TRD"},
      {"EXEMPT", "EXE"},
      {"RESERVE/COVID-19", "RES"},
      {"NON-FOOTBALL INJURY", "NON"},
      {"SUSPENDED", "SUS"},
      {"CUT", "CUT"},
      {"RELEASED", "CUT"},
      {"WAIVED", "CUT"},
      {"RETIRED", "RET"},
  };
  const std::string code = upper(trimmed(status));
  const auto found = spelled.find(code);
  return found == spelled.end() ? code : found->second;
}

// Only these two are refused, so an unknown or empty status counts as taken.
bool default_status(std::string_view code) {
  return code != "CUT" && code != "RET";
}

// "act, released" gives ACT and CUT, because the entries go through status_code() just as the rows
// do. An empty entry, as in "ACT,,RES", after a last comma or in an empty list, makes the whole
// list invalid. Unknown codes are accepted.
std::optional<std::set<std::string>> statuses_of_list(std::string_view list) {
  std::set<std::string> chosen;
  while (true) {
    const std::size_t comma = list.find(',');
    // Without a comma, find() gives npos and substr() takes all that remains, so the last entry
    // needs no case of its own.
    const std::string code = status_code(list.substr(0, comma));
    if (code.empty()) return std::nullopt;
    chosen.insert(code);
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return chosen;
}

// Only these seven names are accepted, so "FB" is refused here although map_position() knows it in
// a file. On failure bad holds the entry trimmed and in capitals, and it is empty for an empty
// entry.
std::optional<std::set<int>> positions_of_list(std::string_view list, std::string& bad) {
  static const std::map<std::string, int, std::less<>> codes{{"QB", 1}, {"RB", 2}, {"WR", 3}, {"TE", 4},
                                                             {"K", 5},  {"LB", 7}, {"DB", 8}};
  std::set<int> chosen;
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string code = upper(trimmed(list.substr(0, comma)));
    const auto found = codes.find(code);
    if (found == codes.end()) {
      bad = code;
      return std::nullopt;
    }
    chosen.insert(found->second);
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return chosen;
}

std::string utf8_to_cp437_transliterated(std::string_view utf8, std::vector<std::string>& replaced) {
  std::string out;
  while (!utf8.empty()) {
    cp437::Utf8Char c;
    if (cp437::decode_utf8(utf8, c) != cp437::Utf8Status::Complete) {
      // One undecodable byte becomes one '?', and decoding resumes at the next byte, so the good
      // letters after it survive. The byte is reported as a decimal number.
      replaced.push_back("byte " + std::to_string(static_cast<unsigned char>(utf8.front())));
      out += '?';
      utf8.remove_prefix(1);
      continue;
    }
    const std::string_view bytes = utf8.substr(0, static_cast<std::size_t>(c.length));
    utf8.remove_prefix(bytes.size());
    if (c.code_point >= 0x20 && c.code_point < 0x7F) {
      out += static_cast<char>(c.code_point);
    } else if (c.code_point < 0x80) {
      // Names from the Importer do not come this way, since storable_name() refuses control
      // characters first.
      out += ' ';  // a control character in a name
    } else if (const std::optional<std::uint8_t> byte = cp437::from_unicode(c.code_point)) {
      out += static_cast<char>(*byte);
    } else if (const auto latin = transliterations().find(c.code_point); latin != transliterations().end()) {
      out += latin->second;
    } else {
      replaced.emplace_back(bytes);
      out += '?';
    }
  }
  return out;
}

long RosterImport::left_out_total() const {
  long total = 0;
  for (long n : left_out) total += n;
  return total;
}

RosterImport import_roster(CsvSource source, const std::string& file_name, const ClubTable& table,
                           const RosterImportOptions& options) {
  return Importer(file_name, table, options).run(std::move(source));
}

std::string import_summary(const RosterImport& import, const std::string& file_name) {
  std::string text = file_name + ": " + std::to_string(import.rows) + " rows, " +
                     std::to_string(import.players.size()) + " players taken, " +
                     std::to_string(import.left_out_total()) + " left out";
  // A colon leads into the list of reasons; with nothing left out the line simply ends.
  text += import.left_out_total() ? ":\n" : "\n";
  // The counters are read in the order of the enumeration, so kLeftOutReasons must match its
  // length and the enumerators must run from 0 without gaps.
  for (int r = 0; r < kLeftOutReasons; ++r) {
    const long n = import.left_out[static_cast<std::size_t>(r)];
    if (n) text += "  " + std::to_string(n) + " " + std::string(left_out_text(static_cast<LeftOut>(r))) + "\n";
  }
  for (const std::string& note : import.notes) text += note + "\n";
  return text;
}

// Failures are thrown as InputError, unlike the import above, which returns them in its result. A
// row without a gsis_id is skipped, and of two rows with one id the later replaces the earlier.
std::map<std::string, RosterPlayer> read_roster_file(const std::string& path, int season) {
  static constexpr std::array<std::string_view, 5> kNeeded{"gsis_id", "team", "jersey_number", "last_name",
                                                           "first_name"};
  FileByteSource source(path);
  // The reader gets only a reference, so the source must be declared before it and live as long.
  CsvReader csv(std::ref(source));
  if (!csv.read_header()) throw InputError(path + ": the file is empty, not a roster file");
  const std::vector<std::size_t> columns = required_columns(csv, kNeeded, path, "a roster file");
  const std::optional<std::size_t> season_column = csv.column("season");
  const std::optional<std::size_t> football_column = csv.column("football_name");
  const std::optional<std::size_t> position_column = csv.column("position");
  std::map<std::string, RosterPlayer> all;
  std::map<std::string, RosterPlayer> of_season;
  while (next_whole_row(csv, path)) {
    const std::string id(csv.field(columns[0]));
    if (id.empty()) continue;
    // The indexes follow kNeeded, not the order of the members: 3 and 4 are the names, 1 the team
    // and 2 the jersey number.
    RosterPlayer player{std::string(csv.field(columns[3])),
                        std::string(csv.field(columns[4])),
                        std::string(csv.field(columns[1])),
                        std::string(csv.field(columns[2])),
                        football_column ? std::string(csv.field(*football_column)) : "",
                        position_column ? std::string(csv.field(*position_column)) : ""};
    // A season that cannot be read counts as 0 and so matches no real year. The copy into
    // of_season has to come before the move into all, which may empty the player.
    if (season_column &&
        checked_whole_number(csv.field(*season_column), kInt16Min, kInt16Max, NumberText::only).value_or(0) == season)
      of_season[id] = player;
    all[id] = std::move(player);
  }
  // If no row is of the wanted season, or the file has no season column, the players of the whole
  // file are returned instead.
  return of_season.empty() ? all : of_season;
}

}  // namespace league
