#include "suite/player_import.h"

#include <cctype>

#include "data/fatal.h"
#include "data/handover.h"
#include "data/league.h"
#include "data/leaguelog.h"
#include "data/platform.h"
#include "data/records.h"
#include "data/text.h"
#include "suite/setup.h"

namespace league {
namespace {

namespace fs = std::filesystem;

// Bounds the names made by club_team_entries: a club of 7 letters plus the 13 characters of "
// SPECIAL TEAM" just fits.
constexpr std::size_t kNameChars = 20;

// Bytes outside a to z pass unchanged, so the result does not depend on the locale and accented
// letters keep their code.
std::string upper_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The caller fills the options with what the league holds; the choices of the request are laid
// over that copy here.
RosterImport read_roster_file(const PlayerFileRequest& request, const ClubTable& table, RosterImportOptions options) {
  CsvFileSource file(request.file);
  if (!file.is_open()) fatal_os("open", request.file, errno);
  options.season = request.season;
  options.positions = request.positions;
  options.all_statuses = request.all_statuses;
  // std::ref makes the import read through this very object. With a copy, the failed() test below
  // would ask an object that had read nothing.
  RosterImport import = import_roster(std::ref(file), request.file, table, options);
  // Asked before the import's own result, so that a file cut off by a read error is reported as
  // such.
  if (file.failed()) fatal("read " + request.file + ": the file could not be read to its end");
  if (!import.ok()) fatal(import.error);
  return import;
}

// Refuses a selection PLAYER.DAT's list has no room for, before anything is written.
void check_room(long wanted, long room, const PlayerFileRequest& request) {
  // A selection that fills the list exactly is accepted: with room for 100, 100 players pass and
  // 101 are refused.
  if (wanted <= room) return;
  fatal(request.file + ": " + std::to_string(wanted) + " players do not fit: the league has room for " +
        std::to_string(room) + " more (PLAYER.DAT's list holds " + std::to_string(kMaxDescribedPlayers) +
        "); narrow the selection with --positions (for example --positions QB,RB,WR,TE,K)" +
        (request.all_statuses ? " or leave out --all-statuses" : "") + ", or choose a --season");
}

// Club numbers count from 1 and the table from 0, so club 1 is table[0]. The closing 0 is the line
// number, as this player stands on no line of a description.
DescribedPlayer described(const ImportedPlayer& player, const ClubTable& table) {
  return {player.last_name, player.first_name,
          player.position,  table[static_cast<std::size_t>(player.club - 1)].name,
          player.jersey,    0};
}

std::string team_entries_note(std::size_t count) {
  return std::to_string(count) + " special team and defense entries added for the clubs\n";
}

// ---- an existing league

struct LeagueFiles {
  HandOver block;
  fs::path systemp;
  fs::path players;
  std::string datapath;  // the host directory of PLAYER.DAT, with a trailing '/' (empty: the working directory)
};

// A name the drive map cannot translate is used as a host path as it stands. A relative result is
// taken from the league's directory, not from the working directory.
fs::path host_path(const fs::path& directory, const HandOver& block, const std::string& dos_name) {
  const std::optional<std::string> path = DriveMap(block).host_path(dos_name);
  const fs::path host = path ? fs::path(*path) : fs::path(dos_name);
  return (host.is_absolute() ? host : directory / host).lexically_normal();
}

LeagueFiles league_files(const fs::path& directory) {
  LeagueFiles files;
  files.block = accepted_league_block(directory, BlockReader::leaguesetup, 1);
  files.systemp = (directory / systemp::FILENAME).lexically_normal();
  if (!fs::exists(files.systemp)) {
    fatal(files.systemp.string() + " is missing: set up the league first (leaguesetup DESCRIPTION " +
          directory.string() + ")");
  }
  files.players = host_path(directory, files.block, files.block.DATAPATH + player::FILENAME);
  files.datapath = files.players.has_parent_path() ? files.players.parent_path().string() + "/" : "";
  return files;
}

// Gathered in one pass over PLAYER.DAT: the options tell the import what to leave out,
// team_entries tells club_team_entries which units exist, and live decides how much room is left.
struct HeldPlayers {
  RosterImportOptions options;
  std::set<std::pair<int, std::string>> team_entries;
  long live = 0;
};

// A live player of PLAYER.DAT among those the import must not add again.
void hold_player(HeldPlayers& held, const std::vector<std::string>& fields) {
  ++held.live;
  const std::string& pos = fields[player::POS];
  // Only the first character of POS counts, read as a digit; an empty field gives code 0, which
  // matches no unit.
  const int code = pos.empty() ? 0 : pos[0] - '0';
  if (!fields[player::JERSEY].empty()) held.options.jerseys_taken.insert(fields[player::JERSEY]);
  // The key joins the name in upper case and the position code, so "Smith, John" at code 3 becomes
  // "SMITH, JOHN|3". The club is the value, not part of the key.
  held.options.league_players.emplace(upper_ascii(fields[player::NAME]) + "|" + std::to_string(code),
                                      fields[player::TEAM]);
  if (code == 6 || code == 9) held.team_entries.emplace(code, fields[player::TEAM]);
}

// PLAYER.DAT's live players, and its free-record chain rebuilt as the programs
// rebuild it at every load (so NEWREC reuses the deleted records).
HeldPlayers load_players(Files& files, const LeagueFiles& where) {
  HeldPlayers held;
  held.options.namesep = where.block.NAMESEP;
  std::string offsets;
  files.OPENFILE(where.players.string(), kPlayerFile, offsets, player::SPEC, kFieldWidthDigits);
  std::vector<std::string> fields;
  // The chain position must be the one append_player hands to NEWREC, or the rebuilt chain would
  // not be the one used.
  RecordLoad load{kPlayerFile, player::LENGTH, where.block.PLAYERFREEPOS,
                  files.record_count(kPlayerFile, player::LENGTH)};
  load.read = [&](long r) -> std::optional<std::string> {
    files.GETDATA(fields, kPlayerFile, player::LENGTH, r, kFieldWidthDigits, player::SPEC);
    return fields[0];
  };
  // The record number is ignored: hold_player sees whatever the last read left in fields. It
  // therefore relies on load_records taking a record before it reads the next one.
  load.take = [&](long) { hold_player(held, fields); };
  load_records(files, load);
  return held;
}

// The player's record, then his line of the league log.
void append_player(Files& files, const LeagueFiles& where, const DescribedPlayer& player, const std::string& source,
                   int week) {
  std::vector<std::string> fields = player_fields(player, where.block);
  // Counted again for each player, since the record added before may have made the file longer.
  const long count = files.record_count(kPlayerFile, player::LENGTH);
  const long r = files.NEWREC(kPlayerFile, player::LENGTH, where.block.PLAYERFREEPOS, count);
  files.PUTDATA(fields, kPlayerFile, player::LENGTH, r, kFieldWidthDigits, player::SPEC);
  LogEntry entry;
  entry.week = week;
  entry.program = "SETUP";
  entry.kind = logkind::IMPORT;
  entry.player = fields[player::NAME];
  entry.position = log_position(fields[player::POS]);
  entry.club = fields[player::TEAM];
  entry.detail = "added from " + fs::path(source).filename().string() + " as PLAYER.DAT record " + std::to_string(r);
  append_log(files, where.datapath, std::move(entry));
}

// The week serves only to label log lines, so an unusable one becomes 0 instead of stopping the
// import: "7" gives 7, while a blank or "123" gives 0.
int current_week(Files& files, const HandOver& block) {
  const std::string week = TRIM(read_week(files, block));
  return week.empty() || week.size() > 2 || !std::isdigit(static_cast<unsigned char>(week[0]))
             ? 0
             : checked_whole_number(week).value_or(0);
}

}  // namespace

std::vector<DescribedPlayer> club_team_entries(const ClubTable& table,
                                               const std::set<std::pair<int, std::string>>& held) {
  std::vector<DescribedPlayer> entries;
  // All special team entries come first, in the order of the club table, then all defense entries.
  for (const auto& [code, suffix] : {std::pair{6, " SPECIAL TEAM"}, std::pair{9, " DEFENSE"}}) {
    for (const Club& club : table) {
      if (held.count({code, club.name})) continue;
      std::string name = upper_ascii(club.name) + suffix;
      if (name.size() > kNameChars) name = upper_ascii(club.name) + " SPECIALS";
      entries.push_back({name, "", code, club.name, "", 0});
    }
  }
  return entries;
}

std::string add_file_players(LeagueDescription& description, const PlayerFileRequest& request) {
  RosterImportOptions options;
  options.defensive_linemen_as_linebackers = description.defensive_linemen_as_linebackers;
  options.namesep = default_handover().NAMESEP;
  std::set<std::pair<int, std::string>> team_entries;
  for (const DescribedPlayer& p : description.players) {
    if (!p.jersey.empty()) options.jerseys_taken.insert(p.jersey);
    const std::string name = compose_player_name(p.last_name, p.first_name, options.namesep);
    // Here the key is name and club, unlike the name and position used for PLAYER.DAT; the value
    // tells the user where the player already stands.
    options.players_held.emplace(upper_ascii(name) + "|" + p.club,
                                 "on line " + std::to_string(p.line) + " of the description");
    if (p.position == 6 || p.position == 9) team_entries.emplace(p.position, p.club);
  }
  const RosterImport import = read_roster_file(request, description.clubs, options);
  const std::vector<DescribedPlayer> entries = club_team_entries(description.clubs, team_entries);
  check_room(static_cast<long>(import.players.size() + entries.size()),
             kMaxDescribedPlayers - static_cast<long>(description.players.size()), request);
  // The description stays untouched until the file has been read and the room check has passed.
  for (const ImportedPlayer& player : import.players)
    description.players.push_back(described(player, description.clubs));
  description.players.insert(description.players.end(), entries.begin(), entries.end());
  return import_summary(import, request.file) + team_entries_note(entries.size());
}

std::string add_players_to_league(const fs::path& directory, const PlayerFileRequest& request,
                                  std::optional<WriteFault> fault, std::function<void()> on_sync) {
  const LeagueFiles where = league_files(directory);
  Files files(where.block);
  files.set_write_fault(fault);
  files.set_sync_observer(std::move(on_sync));
  files.open(where.systemp.string(), where.block.SYSFILE);
  League tables(ClubNames::roster);
  tables.set_clubs(clubs::read_table_at((directory / clubs::FILENAME).string()));
  HeldPlayers held = load_players(files, where);
  const RosterImport import = read_roster_file(request, tables.clubs(), held.options);
  const std::vector<DescribedPlayer> entries = club_team_entries(tables.clubs(), held.team_entries);
  // Room is measured by live players, not by records in the file, because deleted records are used
  // again.
  check_room(static_cast<long>(import.players.size() + entries.size()), kMaxDescribedPlayers - held.live, request);

  std::string added;
  const int week = current_week(files, where.block);
  // No player is appended before this point; reading, matching and the room check are all done.
  auto add = [&](const DescribedPlayer& player) {
    append_player(files, where, player, request.file, week);
    added += "  added " + compose_player_name(player.last_name, player.first_name, where.block.NAMESEP) + ", " +
             TRIM(tables.POSABBR[static_cast<std::size_t>(player.position)]) + ", " + player.club +
             (player.jersey.empty() ? "" : ", " + player.jersey) + "\n";
  };
  for (const ImportedPlayer& player : import.players) add(described(player, tables.clubs()));
  for (const DescribedPlayer& entry : entries) add(entry);
  // The files are closed before the summary is built, so the caller gets the text only after
  // closing has returned.
  files.close_all();
  return import_summary(import, request.file) + team_entries_note(entries.size()) + added;
}

}  // namespace league
