#include "suite/playimport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

#include "data/clubs.h"
#include "data/fatal.h"
#include "data/handover.h"
#include "data/importledger.h"
#include "data/league.h"
#include "data/leaguelog.h"
#include "data/platform.h"
#include "data/playerid.h"
#include "data/playfile.h"
#include "data/records.h"
#include "data/scoring.h"
#include "data/text.h"
#include "exchange/bytesource.h"
#include "exchange/csv.h"
#include "exchange/escape.h"
#include "exchange/roster_import.h"
#include "suite/setup.h"

namespace league {

namespace {

constexpr long kProgressRows = 2048;  // rows between two progress reports

// The columns of `names` in the header; a missing one is an error naming them all.
template <std::size_t N>
std::array<std::size_t, N> find_columns(const CsvReader& csv, const std::array<std::string_view, N>& names,
                                        const std::string& file, const std::string& what) {
  // The result follows the order of names, not that of the file, so callers can index it by their
  // own list or enumeration.
  std::array<std::size_t, N> columns{};
  std::vector<std::string> missing;
  for (std::size_t i = 0; i < N; ++i) {
    const std::optional<std::size_t> column = csv.column(names[i]);
    if (column)
      columns[i] = *column;
    else
      missing.emplace_back(names[i]);
  }
  if (!missing.empty())
    throw InputError(file + ":1: not " + what + ": missing column" + (missing.size() > 1 ? "s " : " ") +
                     joined(missing, ", "));
  return columns;
}

// The next row; a row the reader refused is an error naming the file and line.
bool next_row(CsvReader& csv, const std::string& file) {
  const CsvRow row = csv.next();
  if (row == CsvRow::end) return false;
  if (row != CsvRow::row) throw InputError(file + ":" + std::to_string(csv.line()) + ": " + csv.problem());
  return true;
}

// Rows are counted even when they hold no scoring event, which keeps a week without scores apart
// from a week the file does not have.
struct SeasonWeek {
  long rows = 0;
  std::vector<ScoringEvent> events;
};

}  // namespace

// ---- Step 1: the file ------------------------------------------------------------------

WeekEvents read_week_events(const std::string& pbp_file, const WeekSelection& selection, const ReadProgress& progress) {
  FileByteSource source(pbp_file);
  // The reader works on the source by reference, so the byte counts asked for the progress reports
  // are those of the real reading.
  CsvReader csv(std::ref(source));
  if (!csv.read_header()) throw InputError(pbp_file + ": the file is empty, not a play-by-play file");
  const auto columns = find_columns(csv, kPbpColumnNames, pbp_file, "a play-by-play file");
  // Works only while the order of kPbpColumnNames matches the enumerators of PbpColumn.
  const auto field = [&](PbpColumn c) { return csv.field(columns[static_cast<std::size_t>(c)]); };

  WeekEvents result;
  std::set<int> seasons;
  // Kept apart by season because, without a chosen season, the one to take is known only after the
  // last row.
  std::map<int, SeasonWeek> chosen;  // by season: the rows and events of the week
  PbpRow row;
  while (next_row(csv, pbp_file)) {
    ++result.rows_read;
    if (progress && result.rows_read % kProgressRows == 0) progress(source.file_bytes_read(), source.file_size());
    const int season =
        checked_whole_number(field(PbpColumn::season), kInt16Min, kInt16Max, NumberText::only).value_or(0);
    // Noted before the filters, so that the check after the loop sees every season of the file,
    // including those without a row of this week.
    seasons.insert(season);
    if (field(PbpColumn::season_type) != selection.season_type) continue;
    // An unreadable week becomes -1, which no --nfl-week can ask for; 0 could be asked for and
    // would then match.
    if (checked_whole_number(field(PbpColumn::week), kInt16Min, kInt16Max, NumberText::only).value_or(-1) !=
        selection.nfl_week)
      continue;
    if (selection.season && season != *selection.season) continue;
    // Only rows that pass all filters are copied out of the reader; the one PbpRow is filled again
    // for each of them.
    for (std::size_t c = 0; c < kPbpColumns; ++c) row.value[c].assign(csv.field(columns[c]));
    SeasonWeek& week = chosen[season];
    ++week.rows;
    for (ScoringEvent& event : scoring_events(row)) week.events.push_back(std::move(event));
  }
  // The last report covers the rows after the last multiple of kProgressRows: with 5000 rows,
  // reports come after 2048, after 4096 and here.
  if (progress) progress(source.file_bytes_read(), source.file_size());

  if (!selection.season && !selection.newest_season && seasons.size() > 1) {
    std::vector<std::string> names;
    for (int season : seasons) names.push_back(std::to_string(season));
    throw InputError(pbp_file + ": the file holds the seasons " + joined(names, ", ") + "; choose one with --season");
  }
  // A given season wins, otherwise the newest one in the file, or 0 when it has no rows. With 2022
  // and 2023 and newest_season set, 2023 is taken, and if it lacks the week the call fails below
  // instead of falling back to 2022.
  result.season = selection.season ? *selection.season : seasons.empty() ? 0 : *seasons.rbegin();
  const auto found = chosen.find(result.season);
  if (found == chosen.end() || found->second.rows == 0) {
    throw InputError(pbp_file + ": no rows of week " + std::to_string(selection.nfl_week) + " (" +
                     selection.season_type + ") of season " + std::to_string(result.season));
  }
  result.week_rows = found->second.rows;
  result.events = std::move(found->second.events);
  return result;
}

std::map<std::string, RosterPlayer> read_roster_file(const std::string& path, int season) {
  static constexpr std::array<std::string_view, 5> kNeeded{"gsis_id", "team", "jersey_number", "last_name",
                                                           "first_name"};
  FileByteSource source(path);
  CsvReader csv(std::ref(source));
  if (!csv.read_header()) throw InputError(path + ": the file is empty, not a roster file");
  const auto columns = find_columns(csv, kNeeded, path, "a roster file");
  const std::optional<std::size_t> season_column = csv.column("season");
  const std::optional<std::size_t> football_column = csv.column("football_name");
  const std::optional<std::size_t> position_column = csv.column("position");
  std::map<std::string, RosterPlayer> all;
  std::map<std::string, RosterPlayer> of_season;
  while (next_row(csv, path)) {
    const std::string id(csv.field(columns[0]));
    if (id.empty()) continue;
    RosterPlayer player{std::string(csv.field(columns[3])),
                        std::string(csv.field(columns[4])),
                        std::string(csv.field(columns[1])),
                        std::string(csv.field(columns[2])),
                        football_column ? std::string(csv.field(*football_column)) : "",
                        position_column ? std::string(csv.field(*position_column)) : ""};
    if (season_column &&
        checked_whole_number(csv.field(*season_column), kInt16Min, kInt16Max, NumberText::only).value_or(0) == season)
      of_season[id] = player;
    all[id] = std::move(player);
  }
  return of_season.empty() ? all : of_season;
}

// ---- Step 2: the league ------------------------------------------------------------------

ClubCodes league_club_codes(const HandOver& block) {
  Files files(block);
  // Both functions below share ownership of the table, so they remain usable after this call has
  // returned and its Files object is gone.
  auto table = std::make_shared<const ClubTable>(clubs::read_table(files));
  ClubCodes codes;
  codes.number = [table](const std::string& code) -> std::optional<int> {
    // club_of_code answers 0 for an unknown code; callers get an empty optional instead. Other
    // numbers count from 1, hence the - 1 when the table is indexed.
    const int number = club_of_code(*table, code);
    if (number == 0) return std::nullopt;
    return number;
  };
  codes.team = [table](const std::string& code) -> std::optional<std::string> {
    const int number = club_of_code(*table, code);
    if (number == 0) return std::nullopt;
    return (*table)[static_cast<std::size_t>(number - 1)].name;
  };
  return codes;
}

namespace {

// A player of PLAYER.DAT.
struct LeaguePlayer {
  std::string name;
  std::string pos;
  std::string team;
  std::string jersey;
  std::string last;   // upper case, a suffix such as "JR." removed
  std::string first;  // upper case
  int code = 0;       // position code 1..9
  std::string id;     // the identity that counts for the record (empty: none)
};

// The last name for comparing: upper case, without a generational suffix.
std::string comparable_last(std::string_view last) {
  std::string text = upper_name(TRIM(last));
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  // At most one suffix goes. The blank in front of each is needed so that a name merely ending in
  // those letters stays whole, and the size test keeps a name from becoming empty. "GRIFFIN III"
  // does not end in " II", as its last three characters are "III", but it ends in " III" and
  // becomes "GRIFFIN".
  for (const char* suffix : {" JR.", " JR", " SR.", " SR", " II", " III", " IV", " V"}) {
    const std::string s(suffix);
    if (text.size() > s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0) {
      text.resize(text.size() - s.size());
      break;
    }
  }
  return text;
}

// PLAYER.DAT's live players, each with the identity of PLAYERID.DAT that still
// counts for its record.
std::vector<LeaguePlayer> read_league_players(Files& files, const HandOver& block) {
  std::string offsets;
  files.OPENFILE(block.DATAPATH + player::FILENAME, kPlayerFile, offsets, player::SPEC, kFieldWidthDigits);
  const long count = files.record_count(kPlayerFile, player::LENGTH);
  std::map<long, PlayerIdentity> identities;
  for (PlayerIdentity& identity : read_identity_file(files, block.DATAPATH, count).identities)
    identities.emplace(identity.record, std::move(identity));
  std::vector<LeaguePlayer> players;
  std::set<std::string> ids;
  std::vector<std::string> fields;
  for (long r = 1; r <= count; ++r) {
    files.GETDATA(fields, kPlayerFile, player::LENGTH, r, kFieldWidthDigits, player::SPEC);
    if (files.is_deleted(fields[0])) continue;
    const SplitName split = split_player_name(fields[player::NAME], block.NAMESEP);
    const std::string& pos = fields[player::POS];
    LeaguePlayer player{fields[player::NAME],           pos,
                        fields[player::TEAM],           fields[player::JERSEY],
                        comparable_last(split.last),    upper_name(split.first),
                        pos.empty() ? 0 : pos[0] - '0', ""};
    const auto identity = identities.find(r);
    if (identity != identities.end() && identity_holds(identity->second, player.name, player.pos, player.team, false) &&
        ids.insert(identity->second.id).second)
      player.id = identity->second.id;
    players.push_back(std::move(player));
  }
  files.close(kPlayerFile);
  return players;
}

// Where a play goes, or why it goes nowhere.
struct Placement {
  const LeaguePlayer* player = nullptr;
  std::string looked_for;
  UnplacedKind kind = UnplacedKind::not_found;
  std::string cause;   // the reason's kind, for the counts
  std::string reason;  // the reason with its names
};

std::string position_text(const LeaguePlayer& player) {
  return TRIM(player.pos.size() > 1 ? player.pos.substr(1) : player.pos);
}

class PlayerFinder {
 public:
  PlayerFinder(const std::vector<LeaguePlayer>& players, const ClubCodes& clubs,
               const std::map<std::string, RosterPlayer>& roster)
      : players_(players), clubs_(clubs), roster_(roster) {
    for (const LeaguePlayer& player : players_) {
      if (!player.id.empty()) by_id_.emplace(player.id, &player);
      if (player.code != 6 && player.code != 9) held_positions_.insert(player.code);
    }
  }

  Placement place(const ScoringPlay& play) const {
    const std::optional<std::string> team = clubs_.team(play.club);
    if (play.scorer != Scorer::player) return place_unit(play, team);
    Placement placement;
    placement.looked_for = (play.player_name.empty() ? play.player_id : play.player_name) + " (" + play.club + ")";
    if (!team)
      return refuse(placement, "club not in the club table",
                    "club " + play.club + " is not in the league's club table");
    if (const auto known = by_id_.find(play.player_id); !play.player_id.empty() && known != by_id_.end())
      return accept(placement, *known->second, play);
    if (!league_holds_role(play.role))
      return outside(placement, std::string(role_text(play.role)) + " the league has no position for");
    const auto listed = roster_.find(play.player_id);
    if (listed != roster_.end()) return place_listed(placement, listed->second, play);
    return place_by_short_name(placement, play, *team);
  }

 private:
  static Placement refuse(Placement placement, std::string cause, std::string reason) {
    placement.kind = UnplacedKind::refused;
    placement.cause = std::move(cause);
    placement.reason = std::move(reason);
    return placement;
  }
  static Placement not_found(Placement placement) {
    placement.kind = UnplacedKind::not_found;
    placement.cause = "no such player in PLAYER.DAT";
    placement.reason = placement.cause;
    return placement;
  }
  static Placement outside(Placement placement, std::string reason) {
    placement.kind = UnplacedKind::outside;
    placement.cause = "outside the league's positions";
    placement.reason = "outside the league's positions: " + reason;
    return placement;
  }

  // The one player found: placed when his position makes plays of the kind.
  static Placement accept(Placement placement, const LeaguePlayer& player, const ScoringPlay& play) {
    if (!role_suits(play.role, player.code))
      return refuse(placement, "position does not make the play",
                    player.name + " is " + position_text(player) + ": " + role_text(play.role) + " is no " +
                        position_text(player) + " play");
    placement.player = &player;
    return placement;
  }

  bool league_holds_role(PlayRole role) const {
    return std::any_of(held_positions_.begin(), held_positions_.end(),
                       [&](int code) { return role_suits(role, code); });
  }

  // A record another id names is another player than the play's.
  static bool another_players(const LeaguePlayer& player, const ScoringPlay& play) {
    return !player.id.empty() && !play.player_id.empty() && player.id != play.player_id;
  }

  template <typename Test>
  std::vector<const LeaguePlayer*> matching(const Test& test) const {
    std::vector<const LeaguePlayer*> found;
    for (const LeaguePlayer& player : players_)
      if (test(player)) found.push_back(&player);
    return found;
  }

  static Placement several(Placement placement, std::size_t count) {
    return refuse(placement, "several players of PLAYER.DAT match",
                  std::to_string(count) + " players of PLAYER.DAT match");
  }

  Placement place_unit(const ScoringPlay& play, const std::optional<std::string>& team) const {
    const bool special = play.scorer == Scorer::special_team;
    Placement placement;
    placement.looked_for = std::string(special ? "the special team of " : "the defensive team of ") + play.club;
    if (!team)
      return refuse(placement, "club not in the club table",
                    "club " + play.club + " is not in the league's club table");
    const int code = special ? 6 : 9;
    const auto found = matching([&](const LeaguePlayer& p) { return p.code == code && p.team == *team; });
    if (found.empty()) return not_found(placement);
    if (found.size() > 1) return several(placement, found.size());
    placement.player = found.front();
    return placement;
  }

  // Whether a record's name is the roster file's player: the last name, and the
  // initial of his football or legal first name.
  static bool names_agree(const LeaguePlayer& player, const std::string& last, const std::string& initials) {
    return player.last == last && !player.first.empty() && initials.find(player.first[0]) != std::string::npos;
  }

  // Through the roster file: the league's jersey of the club and shirt, else the
  // full name at the club (football or legal first name).
  Placement place_listed(Placement placement, const RosterPlayer& listed, const ScoringPlay& play) const {
    const std::optional<std::string> team = clubs_.team(listed.club);
    const std::optional<int> number = clubs_.number(listed.club);
    const std::optional<int> shirt = checked_whole_number(listed.shirt, 0, 99, NumberText::only);
    const std::string first = listed.football_name.empty() ? listed.first_name : listed.football_name;
    placement.looked_for =
        first + " " + listed.last_name + " (" + listed.club + (listed.shirt.empty() ? "" : " #" + listed.shirt) + ")";
    if (!team)
      return refuse(placement, "club not in the club table",
                    "club " + listed.club + " is not in the league's club table");
    if (!listed.position.empty()) {
      const int code = map_position(listed.position, true).code;  // a lineman may be a league's LB
      if (code == 0 || held_positions_.count(code) == 0)
        return outside(placement, "a " + listed.position + " of the roster file");
    }
    // Names are stored in code page 437, as the roster import writes them.
    std::vector<std::string> replaced;
    const std::string last = comparable_last(utf8_to_cp437_transliterated(listed.last_name, replaced));
    const std::string football = upper_name(utf8_to_cp437_transliterated(first, replaced));
    const std::string legal = upper_name(utf8_to_cp437_transliterated(listed.first_name, replaced));
    const std::string initials = football.substr(0, 1) + legal.substr(0, 1);
    if (const std::optional<std::string> jersey = number && shirt ? league_jersey(*number, *shirt) : std::nullopt) {
      const auto worn = matching([&](const LeaguePlayer& p) { return p.jersey == *jersey; });
      if (worn.size() > 1) return several(placement, worn.size());
      if (worn.size() == 1) {
        const LeaguePlayer& wearer = *worn.front();
        if (another_players(wearer, play) || !names_agree(wearer, last, initials))
          return refuse(placement, "the jersey is another player's",
                        "jersey " + *jersey + " is " + wearer.name + ", not " +
                            (play.player_name.empty() ? first + " " + listed.last_name : play.player_name));
        return accept(placement, wearer, play);
      }
    }
    const auto found = matching([&](const LeaguePlayer& p) {
      return p.team == *team && p.last == last && (p.first == football || p.first == legal) &&
             !another_players(p, play);
    });
    if (found.empty()) return not_found(placement);
    if (found.size() > 1) return several(placement, found.size());
    return accept(placement, *found.front(), play);
  }

  // "P.Mahomes": the initial and the last name against "MAHOMES, Patrick" at the
  // club; a record another id names is not his, and of the records that fit only
  // one whose position makes the play may take it.
  Placement place_by_short_name(Placement placement, const ScoringPlay& play, const std::string& team) const {
    const std::string& short_name = play.player_name;
    const std::size_t dot = short_name.find('.');
    if (short_name.empty() || dot == std::string::npos || dot == 0 || dot + 1 >= short_name.size())
      return refuse(placement, "no usable name", "no usable name");
    const char initial = upper_name(short_name.substr(0, 1))[0];
    const std::string last = comparable_last(short_name.substr(dot + 1));
    const auto found = matching([&](const LeaguePlayer& p) {
      return p.team == team && p.last == last && !p.first.empty() && p.first[0] == initial && !another_players(p, play);
    });
    std::vector<const LeaguePlayer*> suited;
    for (const LeaguePlayer* p : found)
      if (role_suits(play.role, p->code)) suited.push_back(p);
    if (suited.size() > 1) return several(placement, suited.size());
    if (suited.size() == 1) return accept(placement, *suited.front(), play);
    if (!found.empty()) return accept(placement, *found.front(), play);  // refused: his position
    return not_found(placement);
  }

  const std::vector<LeaguePlayer>& players_;
  const ClubCodes& clubs_;
  const std::map<std::string, RosterPlayer>& roster_;
  std::map<std::string, const LeaguePlayer*> by_id_;
  std::set<int> held_positions_;  // positions of the league's players (ST and DT aside)
};

// An unknown drive ends the program here, as there is no host file to write or delete in its
// place.
std::string host_path_of(const Files& files, const std::string& dos_name) {
  const std::optional<std::string> path = files.drives().host_path(dos_name);
  if (!path) fatal("the drive of " + dos_name + " does not exist");
  return *path;
}

// The play file of the week, open as file 1, ready for new plays: its extent, its
// live plays and the chain new records come from. The current week's file takes
// its deleted records from the chain at PLAYFREEPOS, rebuilt as update's loading
// rebuilds it; another week's file is appended to behind its last play, and the
// current week's chain head is left as it was.
class WeekPlayFile {
 public:
  WeekPlayFile(Files& files, const HandOver& block, int week, bool current_week)
      : files_(files), block_(block), current_week_(current_week) {
    files_.OPENFILE(play_file_name(block.DATAPATH, std::to_string(week)), kPlayFile, offsets_, play::SPEC,
                    kFieldWidthDigits);
    // The scan comes first because its record count bounds the load below.
    extent_ = scan_play_file(files_, kPlayFile);
    RecordLoad load{kPlayFile, play::LENGTH, block_.PLAYFREEPOS, extent_.records};
    load.rebuild_chain = current_week_;
    // Reads just the first byte of each record to let load_records judge it; the complete record
    // is fetched in take. Record r starts at (r - 1) * LENGTH, so record 1 is at offset 0.
    load.read = [this](long r) -> std::optional<std::string> {
      return files_.read_at(kPlayFile, (r - 1) * play::LENGTH, 1);
    };
    load.take = [this](long r) {
      ++live_;
      std::vector<std::string> fields;
      files_.GETDATA(fields, kPlayFile, play::LENGTH, r, kFieldWidthDigits, play::SPEC);
      signatures_.emplace(r, signature(fields));
    };
    load_records(files_, load);
  }
  // The file number is given back here, so the Files object has to outlive this one.
  ~WeekPlayFile() { files_.close(kPlayFile); }
  WeekPlayFile(const WeekPlayFile&) = delete;
  WeekPlayFile& operator=(const WeekPlayFile&) = delete;

  // live_ starts from the plays found at loading and grows with each append. A record taken over
  // through unlisted_copy was counted at loading already.
  bool full() const { return live_ >= kMostPlaysAWeek; }

  // A live play with these fields (the franchise and the spare aside) that no
  // ledger line names: the play of an import cut short before its ledger line,
  // or the same play typed by hand. It is taken rather than written again.
  std::optional<long> unlisted_copy(const std::vector<std::string>& fields, const std::set<long>& listed) const {
    const std::string wanted = signature(fields);
    // The map is ordered, so the lowest free record wins. If records 12 and 15 are equal and
    // unlisted, the first such play takes 12, the caller adds 12 to listed, and the next equal
    // play takes 15.
    for (const auto& [r, have] : signatures_)
      if (have == wanted && listed.count(r) == 0) return r;
    return std::nullopt;
  }

  // Writes the play (elements 1..9) and returns its record number.
  long append(std::vector<std::string>& fields) {
    // For the current week, the record comes by way of the chain rebuilt in the constructor; any
    // other week only grows at its end.
    const long r = current_week_ ? new_play_record(files_, kPlayFile, block_.PLAYFREEPOS, extent_)
                                 : append_play_record(files_, kPlayFile, extent_);
    files_.PUTDATA(fields, kPlayFile, play::LENGTH, r, kFieldWidthDigits, play::SPEC);
    ++live_;
    return r;
  }

 private:
  // Joins the compared elements, leaving out 5, the franchise, and 8, the spare. Trimming makes a
  // stored field equal to a freshly built one, and the bars keep "1" and "23" apart from "12" and
  // "3".
  static std::string signature(const std::vector<std::string>& fields) {
    std::string text;
    for (int k : {1, 2, 3, 4, 6, 7, 9})
      text += (static_cast<std::size_t>(k) < fields.size() ? TRIM(fields[static_cast<std::size_t>(k)]) : "") + "|";
    return text;
  }

  Files& files_;
  const HandOver& block_;
  bool current_week_;
  std::string offsets_;
  PlayFileExtent extent_;
  long live_ = 0;
  // Filled at loading only. Records appended later need no entry, because the caller lists each of
  // them at once and unlisted_copy would pass over them.
  std::map<long, std::string> signatures_;  // live plays by record
};

std::vector<std::string> play_fields(const LeaguePlayer& player, const ScoringPlay& play, int points) {
  // One element more than there are fields, since the fields are numbered from 1 and element 0 is
  // not a field of the play.
  std::vector<std::string> fields(play::FIELDS + 1);
  fields[1] = player.jersey;
  fields[2] = player.name;
  fields[3] = player.pos;
  fields[4] = player.team;
  fields[5] = "";  // FRANCHISE: the play pass of update stamps it
  fields[6] = std::to_string(play.playtype);
  fields[7] = std::to_string(play.yards);
  fields[8] = "";
  fields[9] = std::to_string(points);
  return fields;
}

// The league log's line of a play written.
void log_imported_play(Files& files, const HandOver& block, int week, const LeaguePlayer& player,
                       const LedgerLine& line, int yards, const std::string& event_kind) {
  LogEntry entry;
  entry.week = week;
  entry.program = "PLAYIMP";
  entry.kind = logkind::IMPORT;
  entry.player = player.name;
  entry.position = log_position(player.pos);
  entry.club = player.team;
  entry.detail = import_log_detail(line, yards, event_kind);
  append_log(files, block.DATAPATH, std::move(entry));
}

// The ledger of the week, every line read back; a line that cannot be read
// stops the import, which would otherwise write its play a second time. The
// last line a crash cut short is no such line: the next ledger line replaces it.
LedgerRead checked_ledger(Files& files, const std::string& ledger) {
  LedgerRead read = read_ledger(files, ledger);
  for (const LedgerProblem& problem : read.malformed) {
    if (problem.cut_short) continue;
    throw InputError(ledger + ":" + std::to_string(problem.line) + ": " + problem.reason +
                     "; the import would write this line's play again: mend or remove the line first");
  }
  return read;
}

// An import cut short between a play's ledger line and its log line left the
// play out of the league log: its line is written now, from the play record.
void log_plays_not_logged(Files& files, const HandOver& block, int week, const std::vector<LedgerLine>& ledger,
                          const WeekEvents& events) {
  for (const LedgerLine& line : lines_not_logged(ledger, logged_imports(files, block.DATAPATH, week))) {
    std::vector<std::string> fields;
    files.GETDATA(fields, kPlayFile, play::LENGTH, line.record, kFieldWidthDigits, play::SPEC);
    const LeaguePlayer player{TRIM(fields[2]), fields[3], TRIM(fields[4]), TRIM(fields[1]), "", "", 0, ""};
    std::string kind = "imported play";
    for (const ScoringEvent& event : events.events)
      if (event.game_id == line.game_id && event.play_id == line.play_id) kind = event.kind;
    log_imported_play(files, block, week, player, line,
                      checked_whole_number(fields[7], -99, 100, NumberText::leading).value_or(0), kind);
  }
}

// The plays of the ledger lines written, for the message of a write that failed.
std::string plays_written_text(const std::vector<LedgerLine>& written, const std::string& ledger) {
  constexpr std::size_t kNamed = 10;
  if (written.empty()) return "written before it: no play";
  std::string text =
      "written before it: " + std::to_string(written.size()) + (written.size() == 1 ? " play" : " plays");
  for (std::size_t i = 0; i < written.size() && i < kNamed; ++i) text += (i == 0 ? " (" : ", ") + written[i].key();
  if (written.size() > kNamed) text += " and " + std::to_string(written.size() - kNamed) + " more";
  return text + "), each listed in " + ledger + "; importing again writes the rest";
}

// Removes what an import killed while writing UNPLACED.n left beside it.
void remove_unplaced_leftovers(const std::string& unplaced_path) {
  std::vector<std::string> targets;
  for (int week = 1; week <= kWeeks; ++week) targets.push_back("UNPLACED." + std::to_string(week));
  const std::string directory = std::filesystem::path(unplaced_path).parent_path().string();
  for (const std::string& leftover : atomic_leftovers(directory.empty() ? "." : directory, targets))
    delete_file(DriveMap(), leftover);
}

}  // namespace

ImportSummary import_week_events(const HandOver& block, int week, const WeekEvents& events, const ClubCodes& clubs,
                                 const std::map<std::string, RosterPlayer>& roster) {
  // For callers without open files: the Files object lives just as long as this one import.
  Files files(block);
  return import_week_events(files, block, week, events, clubs, roster);
}

namespace {

// The import of import_week_events; `written` gets the ledger line of each play
// as it is written.
ImportSummary write_week_plays(Files& files, const HandOver& block, int week, const WeekEvents& events,
                               const ClubCodes& clubs, const std::map<std::string, RosterPlayer>& roster,
                               std::vector<LedgerLine>& written) {
  ImportSummary summary;
  summary.week = week;
  summary.season = events.season;
  summary.rows_read = events.rows_read;
  summary.week_rows = events.week_rows;
  summary.events = static_cast<long>(events.events.size());

  files.open(systemp::FILENAME, block.SYSFILE);
  const ScoringTable table = parse_scoring_table(read_scoring_table(files, block));
  const bool current_week = checked_whole_number(read_week(files, block)).value_or(0) == week;
  const std::vector<LeaguePlayer> players = read_league_players(files, block);
  const PlayerFinder finder(players, clubs, roster);

  const std::string week_text = std::to_string(week);
  const std::string ledger = ledger_file_name(block.DATAPATH, week);
  LedgerIndex imported;
  std::set<long> listed;  // play records the ledger names
  const LedgerRead ledger_read = checked_ledger(files, ledger);
  for (const LedgerLine& line : ledger_read.lines) {
    imported.add(line);
    listed.insert(line.record);
  }
  WeekPlayFile play_file(files, block, week, current_week);
  const std::string unplaced_path = host_path_of(files, block.DATAPATH + "UNPLACED." + week_text);
  remove_unplaced_leftovers(unplaced_path);
  log_plays_not_logged(files, block, week, ledger_read.lines, events);

  for (const ScoringEvent& event : events.events) {
    for (const ScoringPlay& play : event.plays) {
      LedgerLine line{event.game_id, event.play_id, play.playtype, play.slot, 0};
      if (imported.has(line)) {
        ++summary.plays_before;
        continue;
      }
      Placement placement = finder.place(play);
      const std::string id_problem = ledger_id_problem(line);
      if (placement.player && !id_problem.empty()) {
        placement.player = nullptr;
        placement.kind = UnplacedKind::refused;
        placement.cause = placement.reason = id_problem;
      }
      if (placement.player && play_file.full()) {
        placement.player = nullptr;
        placement.kind = UnplacedKind::refused;
        placement.cause = placement.reason = "the week's play file is full (600 plays)";
      }
      if (!placement.player) {
        summary.unplaced.push_back({event.game_id, event.qtr, event.time, event.desc, placement.looked_for,
                                    placement.reason, placement.kind, placement.cause});
        continue;
      }
      const int points = play.points          ? *play.points
                         : play.playtype < 13 ? point_rule(table, placement.player->pos, play.playtype, play.yards)
                                              : 0;
      std::vector<std::string> fields = play_fields(*placement.player, play, points);
      const std::optional<long> copy = play_file.unlisted_copy(fields, listed);
      line.record = copy ? *copy : play_file.append(fields);
      append_ledger_line(files, ledger, line);
      written.push_back(line);
      log_imported_play(files, block, week, *placement.player, line, play.yards, event.kind);
      imported.add(line);
      listed.insert(line.record);
      ++(copy ? summary.plays_before : summary.plays_written);
      if (!copy && !play.yards_found)
        summary.yards_not_found.push_back({event.game_id, event.qtr, event.time, event.desc, placement.player->name,
                                           "yards not found: 0 written", UnplacedKind::refused, "yards not found"});
    }
  }

  if (summary.unplaced.empty()) {
    delete_file(DriveMap(), unplaced_path);
  } else {
    std::string text;
    for (const UnplacedPlay& play : summary.unplaced) text += unplaced_line(play) + "\n";
    write_file_atomically(unplaced_path, text);
  }
  files.sync_written_files();  // the import's durability boundary: its plays, ledger and log lines
  return summary;
}

}  // namespace

ImportSummary import_week_events(Files& files, const HandOver& block, int week, const WeekEvents& events,
                                 const ClubCodes& clubs, const std::map<std::string, RosterPlayer>& roster) {
  std::vector<LedgerLine> written;
  try {
    return write_week_plays(files, block, week, events, clubs, roster, written);
  } catch (const FatalError& failure) {  // a refused write: say what reached the league before it
    throw FatalError(failure.message + "; " + plays_written_text(written, ledger_file_name(block.DATAPATH, week)),
                     failure.status);
  }
}

std::string unplaced_line(const UnplacedPlay& play) {
  // Empty parts are left out along with their marks. A full line reads like "G1 Q2 05:12:
  // P.Mahomes (KC): no such player in PLAYER.DAT -- text".
  std::string where = play.game_id;
  if (!play.qtr.empty()) where += " Q" + play.qtr;
  if (!play.time.empty()) where += " " + play.time;
  // The file's texts go out cleaned of control characters (terminal and UNPLACED.n).
  return tty_text(where + ": " + play.looked_for + ": " + play.reason + (play.desc.empty() ? "" : " -- " + play.desc));
}

std::vector<std::string> summary_lines(const ImportSummary& summary, std::size_t most_plays) {
  const std::string unplaced_file = "UNPLACED." + std::to_string(summary.week);
  std::array<std::vector<const UnplacedPlay*>, 3> of_kind;
  std::array<std::map<std::string, long>, 3> causes;
  for (const UnplacedPlay& play : summary.unplaced) {
    const auto kind = static_cast<std::size_t>(play.kind);
    of_kind[kind].push_back(&play);
    ++causes[kind][play.cause];
  }
  const auto& missing = of_kind[static_cast<std::size_t>(UnplacedKind::not_found)];
  const auto& refused = of_kind[static_cast<std::size_t>(UnplacedKind::refused)];
  const auto& outside = of_kind[static_cast<std::size_t>(UnplacedKind::outside)];
  std::vector<std::string> players;  // not found, each once
  for (const UnplacedPlay* play : missing)
    if (std::find(players.begin(), players.end(), play->looked_for) == players.end())
      players.push_back(play->looked_for);

  std::vector<std::string> lines{
      "WEEK " + std::to_string(summary.week) + " FROM SEASON " + std::to_string(summary.season),
      "ROWS READ: " + std::to_string(summary.rows_read) + " (" + std::to_string(summary.week_rows) + " OF THE WEEK)",
      "SCORING EVENTS FOUND: " + std::to_string(summary.events),
      "PLAYS WRITTEN: " + std::to_string(summary.plays_written),
      "IMPORTED BEFORE: " + std::to_string(summary.plays_before),
      "PLAYERS NOT FOUND: " + std::to_string(players.size()) + " (" + std::to_string(missing.size()) + " PLAYS)"};
  for (const std::string& player : players) lines.push_back("  " + player);
  lines.push_back("REFUSED BY THE RULES: " + std::to_string(refused.size()));
  for (const auto& [cause, n] : causes[static_cast<std::size_t>(UnplacedKind::refused)])
    lines.push_back("  " + std::to_string(n) + " " + cause);
  lines.push_back("OUTSIDE THE LEAGUE'S POSITIONS: " + std::to_string(outside.size()) +
                  (outside.empty() ? "" : " (ONLY IN " + unplaced_file + ")"));
  if (!summary.yards_not_found.empty())
    lines.push_back("YARDS NOT FOUND: " + std::to_string(summary.yards_not_found.size()) + " (WRITTEN WITH 0 YARDS)");
  lines.push_back("NOT PLACED: " + std::to_string(summary.unplaced.size()) +
                  (summary.unplaced.empty() ? "" : " (LISTED IN " + unplaced_file + ")"));
  // The plays that need the commissioner, at most a screenful: the players not
  // found first, then the refused plays and the yards not found.
  std::vector<const UnplacedPlay*> shown(missing.begin(), missing.end());
  shown.insert(shown.end(), refused.begin(), refused.end());
  for (const UnplacedPlay& play : summary.yards_not_found) shown.push_back(&play);
  for (std::size_t i = 0; i < shown.size() && i < most_plays; ++i) lines.push_back(unplaced_line(*shown[i]));
  if (shown.size() > most_plays)
    lines.push_back("... AND " + std::to_string(shown.size() - most_plays) + " MORE IN " + unplaced_file);
  return lines;
}

}  // namespace league

// ---- The program -------------------------------------------------------------------

namespace league {

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: playimport [--week N] [--nfl-week M] [--post] [--season YEAR]\n"
    "                  [--roster FILE.csv] PBP_FILE [DIR]\n"
    "\n"
    "Turns the scoring events of one week of a play-by-play file (CSV, plain or\n"
    "gzip-compressed) into scoring plays of week N of the league in DIR (default:\n"
    "the working directory), appended to its play file PLAY.N for update.\n"
    "\n"
    "  --week N        the league's week, 1 to 20 (default: the current week)\n"
    "  --nfl-week M    take the rows of the file's week M (default: N)\n"
    "  --post          take the rows of season_type POST (default: REG)\n"
    "  --season YEAR   the season to take when the file holds more than one\n"
    "  --roster FILE   a roster file: players the league holds no id of are found\n"
    "                  by its gsis_id, club and shirt number; without it by short\n"
    "                  name and club (the ids of PLAYERID.DAT come first)\n"
    "  --help          show this text\n"
    "  --version       show the suite's version\n"
    "\n"
    "Plays imported before (PLAYIMP.N) are not written again; events that cannot\n"
    "be placed are listed and written to UNPLACED.N. Bad input writes nothing.\n"
    "\n"
    "Exit status: 0 the file was read and the league is as the import leaves it\n"
    "(plays written, nothing new, or plays not placed: see the summary), 1 bad\n"
    "input (nothing written), 2 the import cannot run.\n";

struct Arguments {
  bool help = false;
  std::optional<int> week;
  std::optional<int> nfl_week;
  bool post = false;
  std::optional<int> season;
  std::string roster;
  std::vector<std::string> operands;
  // Empty means the arguments can be used. While the options are read, a later error replaces an
  // earlier one.
  std::string error;
};

std::optional<int> option_number(const std::string& text) {
  // Only digits pass, so signs, blanks and fractions are refused, and six characters at most keep
  // the value within 999999.
  if (text.size() > 6 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return checked_whole_number(text, 0, 999999, NumberText::only);
}

Arguments read_arguments(const std::vector<std::string>& given) {
  Arguments arguments;
  for (std::size_t i = 0; i < given.size(); ++i) {
    const std::string& argument = given[i];
    // Moves i on, so the loop does not meet the value again. The next argument is taken whatever
    // it looks like: in "--week --post" the second word is used up as the week and then refused as
    // a number.
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= given.size()) return std::nullopt;
      return given[++i];
    };
    const auto number = [&](std::optional<int>& into) {
      const std::optional<std::string> text = value();
      into = text ? option_number(*text) : std::nullopt;
      // argument was bound before i moved, so the message still names the option and not its
      // value.
      if (!into) arguments.error = argument + " needs a number";
    };
    if (argument == "--help" || argument == "-h")
      arguments.help = true;
    else if (argument == "--week")
      number(arguments.week);
    else if (argument == "--nfl-week")
      number(arguments.nfl_week);
    else if (argument == "--season")
      number(arguments.season);
    else if (argument == "--post")
      arguments.post = true;
    else if (argument == "--roster") {
      const std::optional<std::string> file = value();
      if (!file)
        arguments.error = "--roster needs a file";
      else
        arguments.roster = *file;
    } else if (argument.size() > 1 && argument[0] == '-') {
      // Reached only by words longer than one character, so a single "-" is taken as an operand.
      arguments.error = "unknown option " + argument;
    } else {
      arguments.operands.push_back(argument);
    }
  }
  // The checks after the loop run only while there is no error yet, which keeps the first message
  // of this stage from being replaced.
  if (arguments.error.empty() && !arguments.help && (arguments.operands.empty() || arguments.operands.size() > 2))
    arguments.error = "give the play-by-play file and at most a league directory";
  if (arguments.error.empty() && arguments.week && (*arguments.week < 1 || *arguments.week > kWeeks))
    arguments.error = "--week must be 1 to 20";
  return arguments;
}

// Goes into a directory for the life of the object.
class InDirectory {
 public:
  // The old directory is stored before the change. The working directory belongs to the whole
  // process, so every relative path used during the object's life starts from the new one.
  explicit InDirectory(const fs::path& directory) : old_(fs::current_path()) { fs::current_path(directory); }
  ~InDirectory() {
    std::error_code error;
    // The form with an error code is used because a destructor must not throw; if the way back
    // fails, the process stays where it is.
    fs::current_path(old_, error);
  }
  // A copy would go back to the old directory a second time, at a moment nobody expects.
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  fs::path old_;
};

// A progress bar on a terminal: the share of the file's bytes read.
class ProgressBar {
 public:
  ProgressBar(std::ostream& out, std::string file) : out_(out), file_(std::move(file)) {}
  void show(std::int64_t done, std::int64_t total) {
    // An unknown or zero size shows as finished, and the share is capped at 100. Reading 200 of
    // 800 bytes gives 25 percent, which is 10 of the 40 marks.
    const int percent = total > 0 ? static_cast<int>(std::min<std::int64_t>(100, done * 100 / total)) : 100;
    // Redraws only when the percentage changes, so frequent reports do not flood the terminal.
    if (percent == shown_) return;
    shown_ = percent;
    constexpr int kWidth = 40;
    const int filled = percent * kWidth / 100;
    out_ << "\rreading " << file_ << " [" << std::string(static_cast<std::size_t>(filled), '#')
         << std::string(static_cast<std::size_t>(kWidth - filled), '-') << "] " << percent << "%" << std::flush;
  }
  void end() {
    // The bar stays on one line by means of the carriage return, so the line is ended here, but
    // only if a bar was drawn at all.
    if (shown_ >= 0) out_ << '\n';
  }

 private:
  std::ostream& out_;
  std::string file_;
  int shown_ = -1;
};

// Opens the system file by its bare name, so it has to be called from inside the league's
// directory. Its files are released on return, before the import opens its own.
int current_week_of(const HandOver& block) {
  Files files(block);
  files.open(systemp::FILENAME, block.SYSFILE);
  return checked_whole_number(read_week(files, block)).value_or(0);
}

int run_import(const Arguments& arguments, std::ostream& out, std::ostream& err, bool terminal) {
  const std::string pbp_file = fs::absolute(arguments.operands[0]).string();
  const std::string roster_file = arguments.roster.empty() ? "" : fs::absolute(arguments.roster).string();
  const fs::path directory = arguments.operands.size() > 1 ? fs::path(arguments.operands[1]) : fs::path(".");
  std::error_code error;
  if (!fs::is_directory(directory, error)) {
    err << "playimport: " << directory.string() << " is not a directory\n";
    return 2;
  }
  if (!fs::exists(directory / systemp::FILENAME, error)) {
    err << "playimport: " << directory.string() << " holds no league (no " << systemp::FILENAME << ")\n";
    return 2;
  }
  const HandOver block = accepted_league_block(directory, BlockReader::playimport, 2);
  InDirectory in_league(directory);
  std::optional<LeagueLock> lock = LeagueLock::try_take(".");
  if (!lock) {
    err << "playimport: the league in " << directory.string()
        << " is in use by another program of the suite; nothing written\n";
    return 2;
  }
  {
    Files files(block);
    for (const std::string& line : rename_zero_named_play_files(files, block.DATAPATH, "PLAYIMP"))
      err << "playimport: " << line << '\n';
  }
  const int week = arguments.week ? *arguments.week : current_week_of(block);
  if (week < 1 || week > kWeeks) {
    err << "playimport: the league's current week " << week << " is not 1 to 20; give --week\n";
    return 2;
  }
  const WeekSelection selection{arguments.nfl_week ? *arguments.nfl_week : week, arguments.post ? "POST" : "REG",
                                arguments.season};
  try {
    ProgressBar bar(err, fs::path(pbp_file).filename().string());
    ReadProgress progress;
    if (terminal) progress = [&bar](std::int64_t done, std::int64_t total) { bar.show(done, total); };
    const WeekEvents events = read_week_events(pbp_file, selection, progress);
    bar.end();
    const std::map<std::string, RosterPlayer> roster =
        roster_file.empty() ? std::map<std::string, RosterPlayer>() : read_roster_file(roster_file, events.season);
    const ImportSummary summary = import_week_events(block, week, events, league_club_codes(block), roster);
    for (const std::string& line : summary_lines(summary)) out << tty_text(line) << '\n';
    return 0;
  } catch (const InputError& input_error) {
    if (terminal) err << '\n';
    err << "playimport: " << tty_text(input_error.what()) << "\nplayimport: nothing written\n";
    return 1;
  }
}

}  // namespace

int playimport(const std::vector<std::string>& given, std::ostream& out, std::ostream& err, bool terminal) {
  const Arguments arguments = read_arguments(given);
  // Help comes before the error check, so --help is answered even next to a wrong option.
  if (arguments.help) {
    out << kUsage;
    return 0;
  }
  if (!arguments.error.empty()) {
    err << "playimport: " << arguments.error << " (try playimport --help)\n";
    return 2;
  }
  try {
    return run_import(arguments, out, err, terminal);
  } catch (const FatalError& fatal_error) {
    err << "playimport: " << fatal_error.message << '\n';
    // Status 1 is kept for bad input and unplaced events, so a fatal error that carries 1 is
    // turned into 2, the import could not run; other values pass unchanged.
    return fatal_error.status == 1 ? 2 : fatal_error.status;
  } catch (const std::exception& failure) {
    err << "playimport: " << failure.what() << '\n';
    return 2;
  }
}

}  // namespace league
