/*
 * Brings the players of a roster file into a league, either into a description still in memory or
 * into the PLAYER.DAT of a league that exists. Both ways gather what is already held (jerseys,
 * names or records, team entries), hand it to the import as options, work out the missing club
 * entries and check the room before they add a player. For an existing league the live records and
 * their identities are loaded first, because the import asks about its players through a callback
 * into them. Ids found for held records are then recorded, new players appended, and each such
 * step logged, all through one Files object.
 */
#include "tools/leaguesetup_players.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "data/defensive_linemen.h"
#include "data/fatal.h"
#include "data/handover.h"
#include "data/league.h"
#include "data/leaguelog.h"
#include "data/platform.h"
#include "data/playerid.h"
#include "data/records.h"
#include "data/text.h"
#include "exchange/roster_file.h"
#include "tools/leaguesetup_create.h"

namespace league {
namespace {

namespace fs = std::filesystem;

// The longest name club_team_entries makes with its usual suffix; beyond it the shorter suffix is
// used.
constexpr std::size_t kNameChars = 20;

// Takes the options by value: the request's choices are filled into a copy, and the caller's own
// set stays as it was. It returns only a good import; a failure to open, to read or to import ends
// in fatal.
RosterImport read_roster_file(const PlayerFileRequest& request, const ClubTable& table, RosterImportOptions options) {
  CsvFileSource file(request.file);
  // errno is read directly after the constructor's attempt to open, before another call can change
  // it.
  if (!file.is_open()) fatal_os("open", request.file, errno);
  options.season = request.season;
  options.positions = request.positions;
  options.all_statuses = request.all_statuses;
  options.statuses = request.statuses;
  // std::ref hands over the source itself, not a copy, so that file.failed() below tells of the
  // reading done here.
  RosterImport import = import_roster(std::ref(file), request.file, table, options);
  // Asked before import.ok(): a file that broke off in the middle could otherwise pass for a
  // shorter good one, or be reported as a fault of its contents.
  if (file.failed()) fatal("read " + request.file + ": the file could not be read to its end");
  if (!import.ok()) fatal(import.error);
  return import;
}

// "ACT 473, DEV 178, ...": the players taken by status, the largest first.
std::string counts_by_status(const std::vector<ImportedPlayer>& players) {
  // The map yields the statuses in alphabetical order, and the stable sort keeps that order among
  // equal counts: DEV 20, ACT 90, RES 20 come out as "ACT 90, DEV 20, RES 20".
  std::map<std::string, long> counts;
  for (const ImportedPlayer& player : players) ++counts[player.status.empty() ? "(none)" : player.status];
  std::vector<std::pair<std::string, long>> sorted(counts.begin(), counts.end());
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string text;
  for (const auto& [status, n] : sorted) text += (text.empty() ? "" : ", ") + status + " " + std::to_string(n);
  return text;
}

// Refuses a selection PLAYER.DAT's list has no room for, before anything is written.
void check_room(const RosterImport& import, long entries, long room, const PlayerFileRequest& request) {
  // The club entries need records too. With 1060 places left, 1010 players and 56 entries make
  // 1066 and are refused; exactly 1060 would pass.
  const long wanted = static_cast<long>(import.players.size()) + entries;
  if (wanted <= room) return;
  fatal(request.file + ": " + std::to_string(wanted) + " players do not fit: the league has room for " +
        std::to_string(room) + " more (PLAYER.DAT's list holds " + std::to_string(kMaxDescribedPlayers) +
        "); by status: " + counts_by_status(import.players) +
        (entries ? " and " + std::to_string(entries) + " club entries" : "") +
        "; narrow the selection with --positions (for example --positions QB,RB,WR,TE,K)" +
        " or --statuses (for example --statuses ACT,RES,INA)" +
        (request.all_statuses ? " or leave out --all-statuses" : "") + ", or choose a --season");
}

DescribedPlayer described(const ImportedPlayer& player, const ClubTable& table) {
  return {player.last_name, player.first_name,
          player.position,  table[static_cast<std::size_t>(player.club - 1)].name,
          player.jersey,    0,
          player.gsis_id};
}

std::string team_entries_note(std::size_t count) {
  return std::to_string(count) + " special team and defense entries added for the clubs\n";
}

// ---- an existing league

struct LeagueFiles {
  HandOver block;
  fs::path systemp;
  fs::path players;
  // The trailing '/' matters: file names are appended to this string directly, without a
  // separator.
  std::string datapath;  // the host directory of PLAYER.DAT, with a trailing '/' (empty: the working directory)
};

// Turns a DOS name from the block into a host path: through the drive map where that knows the
// name, else the name as it stands. A relative result is taken from the league's directory, not
// from the working directory.
fs::path host_path(const fs::path& directory, const HandOver& block, const std::string& dos_name) {
  const std::optional<std::string> path = DriveMap(block).host_path(dos_name);
  const fs::path host = path ? fs::path(*path) : fs::path(dos_name);
  return (host.is_absolute() ? host : directory / host).lexically_normal();
}

// Finds the files through the league's own block, since DATAPATH may place PLAYER.DAT outside
// `directory`. The missing-file check comes before a path is handed out, so a directory without a
// league is refused here.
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

// A live record of PLAYER.DAT as the matching needs it.
struct HeldRecord {
  // The record number in PLAYER.DAT, which ties the entry to its identity line and appears in the
  // messages.
  long record = 0;
  std::string name;  // NAME, upper case
  std::string pos;
  std::string team;
  std::string last;     // upper case
  std::string initial;  // of the first name, upper case
  // Stays empty until hold_identities finds a valid identity; match_in_league treats empty and
  // filled records differently.
  std::string id;       // its identity, when one counts
};

// What load_players collects from the league. The options go to the import, team_entries to
// club_team_entries, live to the room check, and the records and ids to match_in_league.
struct HeldPlayers {
  RosterImportOptions options;
  std::set<std::pair<int, std::string>> team_entries;
  // Counts the live records, team entries included, and so excludes deleted ones, whose places can
  // be used again.
  long live = 0;
  std::vector<HeldRecord> records;
  std::map<std::string, long> by_id;  // identities that count
  bool identity_file = false;         // PLAYERID.DAT exists
};

// A live player of PLAYER.DAT among those the import must not add again.
void hold_player(HeldPlayers& held, long r, const std::vector<std::string>& fields, const std::string& namesep) {
  ++held.live;
  const std::string& pos = fields[player::POS];
  // The position code is the first character of the field, so "6" gives 6; an empty field gives 0,
  // which is no team entry.
  const int code = pos.empty() ? 0 : pos[0] - '0';
  if (!fields[player::JERSEY].empty()) held.options.jerseys_taken.insert(fields[player::JERSEY]);
  const SplitName split = split_player_name(fields[player::NAME], namesep);
  // The id is left empty here because identities are read only after all records are loaded.
  held.records.push_back({r, upper_name(fields[player::NAME]), pos, fields[player::TEAM], upper_name(TRIM(split.last)),
                          upper_name(split.first.substr(0, 1)), ""});
  // Codes 6 and 9 are the special team and defense entries; noting them keeps club_team_entries
  // from making a second one for the club.
  if (code == 6 || code == 9) held.team_entries.emplace(code, fields[player::TEAM]);
}

// The identities of PLAYER.DAT's records that still count.
void hold_identities(Files& files, const LeagueFiles& where, HeldPlayers& held) {
  // Remembered so that add_players_to_league opens the file before it appends: append_player looks
  // at whether it is open to decide on blank identity lines.
  held.identity_file = files.exists(where.datapath + playerid::FILENAME);
  const IdentityFile file = read_identity_file(files, where.datapath, files.record_count(kPlayerFile, player::LENGTH));
  std::map<long, HeldRecord*> by_record;
  // The pointers lead into held.records, so that vector must not grow or be reordered while this
  // map is in use.
  for (HeldRecord& record : held.records) by_record[record.record] = &record;
  std::vector<std::string> fields;
  for (const PlayerIdentity& identity : file.identities) {
    const auto found = by_record.find(identity.record);
    // An identity line whose record is not live, for instance that of a deleted player, has
    // nothing to match.
    if (found == by_record.end()) continue;
    files.GETDATA(fields, kPlayerFile, player::LENGTH, identity.record, kFieldWidthDigits, player::SPEC);
    // The line is compared with the record's present name, position and club, since the record may
    // have passed to another player after the line was written.
    if (!identity_holds(identity, fields[player::NAME], fields[player::POS], fields[player::TEAM], false)) continue;
    // The later record of a doubled id keeps an empty id, so it can still be matched by name.
    if (!held.by_id.emplace(identity.id, identity.record).second) continue;  // an id twice: the first counts
    found->second->id = identity.id;
  }
}

// What the league holds of a file's player: by his id, else by name at his
// club and position (legal or football first name), records that another id
// names left aside.
LeagueMatch match_in_league(const HeldPlayers& held, const League& tables, const ImportedPlayer& player,
                            const std::string& namesep) {
  // An id on file settles the match whatever the name, club or position now say. Record 0 means
  // that no id remains to be recorded.
  if (!player.gsis_id.empty() && held.by_id.count(player.gsis_id)) return {LeagueMatch::Kind::held, "", 0};
  const std::string pos = tables.pos_field(player.position);
  const std::string club = tables.clubs()[static_cast<std::size_t>(player.club - 1)].name;
  const std::string football = upper_name(compose_player_name(player.last_name, player.first_name, namesep));
  const std::string legal = upper_name(compose_player_name(player.last_name, player.legal_first, namesep));
  // Both first letters count: a football name Bob with the legal name Robert gives "BR", and a
  // record with the initial B or R is similar.
  const std::string initials = upper_name(player.first_name.substr(0, 1)) + upper_name(player.legal_first.substr(0, 1));
  std::vector<const HeldRecord*> same, similar, elsewhere;
  for (const HeldRecord& record : held.records) {
    // Trimmed on both sides, so padding of the fields does not make equal positions differ.
    if (TRIM(record.pos) != TRIM(pos)) continue;
    const bool named = record.name == football || record.name == legal;
    // The player's own id was ruled out above, so an id here belongs to someone else. Such a
    // record can cast doubt on a namesake at the same club, but is never taken for the player
    // himself.
    if (!record.id.empty()) {  // another player's record: one of his name would be told apart by id only
      if (named && record.team == club)
        return {LeagueMatch::Kind::in_doubt,
                "\"" + player.name + "\" of " + club + " (id " + player.gsis_id +
                    ") has the name of PLAYER.DAT record " + std::to_string(record.record) + ", the player of id " +
                    record.id + ": not added",
                0};
      continue;
    }
    // At another club only the full name counts; a mere last name and initial would be too weak a
    // sign of a move.
    if (record.team != club) {
      if (named) elsewhere.push_back(&record);
      continue;
    }
    // An empty initial must be excluded, because find of an empty string succeeds at position 0
    // and would make the record similar to anyone of that last name.
    if (named)
      same.push_back(&record);
    else if (record.last == player.last_name && !record.initial.empty() &&
             initials.find(record.initial) != std::string::npos)
      similar.push_back(&record);
  }
  const auto listed = [](const std::vector<const HeldRecord*>& records) {
    std::string text;
    for (const HeldRecord* r : records) text += (text.empty() ? "" : ", ") + std::to_string(r->record);
    return text;
  };
  // One full match with no similar record beside it is the only case settled by name. The record
  // number goes back with it so that the id can be recorded there.
  if (same.size() == 1 && similar.empty()) return {LeagueMatch::Kind::held, "", same.front()->record};
  // Two full matches, a full and a similar one, or similar ones alone leave the choice to the
  // user; the message lists the full matches first.
  if (!same.empty() || !similar.empty()) {
    std::vector<const HeldRecord*> all = same;
    all.insert(all.end(), similar.begin(), similar.end());
    return {LeagueMatch::Kind::in_doubt,
            "\"" + player.name + "\" of " + club + " may be PLAYER.DAT record" + (all.size() > 1 ? "s " : " ") +
                listed(all) + ": not added, no id recorded",
            0};
  }
  // Looked at last, so a candidate at the player's present club outweighs a namesake elsewhere.
  // With several namesakes the message names the club of the first in file order.
  if (!elsewhere.empty())
    return {LeagueMatch::Kind::moved,
            "\"" + player.name + "\" moved: " + elsewhere.front()->team + " in the league, " + club + " in the file",
            0};
  // Nothing in the league resembles him.
  return {};
}

// PLAYER.DAT's live players, and its free-record chain rebuilt as the programs
// rebuild it at every load (so NEWREC reuses the deleted records).
HeldPlayers load_players(Files& files, const LeagueFiles& where) {
  // The separator and delete mark come from this league's block, not from the defaults that
  // add_file_players uses.
  HeldPlayers held;
  held.options.namesep = where.block.NAMESEP;
  held.options.delmark = where.block.DELMARK;
  std::string offsets;
  files.OPENFILE(where.players.string(), kPlayerFile, offsets, player::SPEC, kFieldWidthDigits);
  std::vector<std::string> fields;
  RecordLoad load{kPlayerFile, player::LENGTH, where.block.PLAYERFREEPOS,
                  files.record_count(kPlayerFile, player::LENGTH)};
  // Leaves the whole record in `fields`, which load.take then uses; take must therefore follow the
  // read of the same record, with no other read between.
  load.read = [&](long r) -> std::optional<std::string> {
    files.GETDATA(fields, kPlayerFile, player::LENGTH, r, kFieldWidthDigits, player::SPEC);
    return fields[0];
  };
  load.take = [&](long r) { hold_player(held, r, fields, where.block.NAMESEP); };
  load_records(files, load);
  // Needs the complete list of live records, so it runs after the load.
  hold_identities(files, where, held);
  return held;
}

// PLAYERID.DAT open for writing, created when it is missing.
void open_identity_file(Files& files, const LeagueFiles& where) {
  // Several callers may ask for the file in one run; only the first opens it.
  if (!files.is_open(kPlayerIdFile)) files.open(where.datapath + playerid::FILENAME, kPlayerIdFile);
}

// The id of a record the league held without one, then its line of the league log.
void record_identity(Files& files, const LeagueFiles& where, const RecordedIdentity& identified,
                     const std::string& source, int week) {
  std::vector<std::string> fields;
  // The name, position and club are read from the league's record, not from the roster file,
  // because hold_identities compares the identity line with that record at the next import.
  files.GETDATA(fields, kPlayerFile, player::LENGTH, identified.record, kFieldWidthDigits, player::SPEC);
  open_identity_file(files, where);
  write_identity(files, identified.record, identified.gsis_id, fields[player::NAME], fields[player::POS],
                 fields[player::TEAM]);
  LogEntry entry;
  entry.week = week;
  entry.program = "SETUP";
  entry.kind = logkind::IMPORT;
  entry.player = fields[player::NAME];
  entry.position = log_position(fields[player::POS]);
  entry.club = fields[player::TEAM];
  entry.detail = "id " + identified.gsis_id + " from " + fs::path(source).filename().string() +
                 " recorded for PLAYER.DAT record " + std::to_string(identified.record);
  append_log(files, where.datapath, std::move(entry));
}

// The player's record, then his line of the league log.
// A record taken from the free chain may have an identity line of the player
// who had it: the line is written anew (blank for a player without an id).
void append_player(Files& files, const LeagueFiles& where, const DescribedPlayer& player, const std::string& source,
                   int week) {
  std::vector<std::string> fields = player_fields(player, where.block);
  const long count = files.record_count(kPlayerFile, player::LENGTH);
  // Gives a record from the free chain or a new one; the chain must have been rebuilt by
  // load_players first.
  const long r = files.NEWREC(kPlayerFile, player::LENGTH, where.block.PLAYERFREEPOS, count);
  files.PUTDATA(fields, kPlayerFile, player::LENGTH, r, kFieldWidthDigits, player::SPEC);
  // Without an id the line is written only if the file is already open, so a league without
  // PLAYERID.DAT does not get one merely for club entries.
  if (!player.gsis_id.empty() || files.is_open(kPlayerIdFile)) {
    open_identity_file(files, where);
    write_identity(files, r, player.gsis_id, fields[player::NAME], fields[player::POS], fields[player::TEAM]);
  }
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

// The week for the log lines, 0 where the field holds no usable number: "12" gives 12, while a
// blank field, "PRE" or "123" gives 0.
int current_week(Files& files, const HandOver& block) {
  const std::string week = TRIM(read_week(files, block));
  return week.empty() || week.size() > 2 || !std::isdigit(static_cast<unsigned char>(week[0]))
             ? 0
             : checked_whole_number(week).value_or(0);
}

}  // namespace

// Goes through the whole table once for each code, so all special teams come before the defenses.
// With nothing held, 28 clubs give 56 entries.
std::vector<DescribedPlayer> club_team_entries(const ClubTable& table,
                                               const std::set<std::pair<int, std::string>>& held) {
  std::vector<DescribedPlayer> entries;
  for (const auto& [code, suffix] : {std::pair{6, " SPECIAL TEAM"}, std::pair{9, " DEFENSE"}}) {
    for (const Club& club : table) {
      if (held.count({code, club.name})) continue;
      // A special team of a club with 8 letters would need 8 + 13 = 21 characters, one too many;
      // with " SPECIALS" it takes 17.
      std::string name = upper(club.name) + suffix;
      if (name.size() > kNameChars) name = upper(club.name) + " SPECIALS";
      entries.push_back({name, "", code, club.name, "", 0, ""});
    }
  }
  return entries;
}

// Changes the description only after the import and the room check have passed, so a refused file
// leaves its player list as it was.
std::string add_file_players(LeagueDescription& description, const PlayerFileRequest& request) {
  RosterImportOptions options;
  options.defensive_linemen_as_linebackers = description.defensive_linemen_as_linebackers;
  options.namesep = default_handover().NAMESEP;
  options.delmark = default_handover().DELMARK;
  std::set<std::pair<int, std::string>> team_entries;
  for (const DescribedPlayer& p : description.players) {
    if (!p.jersey.empty()) options.jerseys_taken.insert(p.jersey);
    const std::string name = compose_player_name(p.last_name, p.first_name, options.namesep);
    // The key is NAME|CLUB with the name in upper case. emplace keeps the first entry, so for a
    // player described twice the earlier line is the one reported.
    options.players_held.emplace(upper(name) + "|" + p.club,
                                 "on line " + std::to_string(p.line) + " of the description");
    if (p.position == 6 || p.position == 9) team_entries.emplace(p.position, p.club);
  }
  // The options carry the jerseys and names collected above, so this must follow the loop over the
  // description.
  const RosterImport import = read_roster_file(request, description.clubs, options);
  const std::vector<DescribedPlayer> entries = club_team_entries(description.clubs, team_entries);
  check_room(import, static_cast<long>(entries.size()),
             kMaxDescribedPlayers - static_cast<long>(description.players.size()), request);
  for (const ImportedPlayer& player : import.players)
    description.players.push_back(described(player, description.clubs));
  description.players.insert(description.players.end(), entries.begin(), entries.end());
  // The season set up for: the one taken from the file (a file of several needs --season).
  if (request.season) {
    // A requested season wins; otherwise one is taken only when the file yields exactly one, and
    // in other cases description.season keeps its value.
    description.season = request.season;
  } else if (import.seasons.size() == 1) {
    description.season = *import.seasons.begin();
  }
  return import_summary(import, request.file) + team_entries_note(entries.size());
}

// Reads and checks first, then writes: ids for held records, new players, club entries. Each group
// relies on the records and the free chain that load_players has set up.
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
  held.options.defensive_linemen_as_linebackers = read_linemen_as_linebackers(directory);
  // The callback refers to `held` and `tables` themselves, though the options holding it are
  // copied for the import. Both live until the end of this function, longer than the import that
  // calls it.
  held.options.league_match = [&](const ImportedPlayer& player) {
    return match_in_league(held, tables, player, where.block.NAMESEP);
  };
  const RosterImport import = read_roster_file(request, tables.clubs(), held.options);
  const std::vector<DescribedPlayer> entries = club_team_entries(tables.clubs(), held.team_entries);
  // Room is counted from the live records: with 1040 of them, 60 places remain, however many
  // deleted records the file has.
  check_room(import, static_cast<long>(entries.size()), kMaxDescribedPlayers - held.live, request);

  std::string added;
  const int week = current_week(files, where.block);
  // Must come before the first append_player, so that a reused record loses the identity line of
  // its former player even when the new entry has no id.
  if (held.identity_file) open_identity_file(files, where);
  for (const RecordedIdentity& identified : import.identified) {
    record_identity(files, where, identified, request.file, week);
    added += "  id " + identified.gsis_id + " recorded for " + identified.name + " (PLAYER.DAT record " +
             std::to_string(identified.record) + ")\n";
  }
  // Used for file players and club entries alike, so both get a record, a log line and a line in
  // the returned text.
  auto add = [&](const DescribedPlayer& player) {
    append_player(files, where, player, request.file, week);
    added += "  added " + compose_player_name(player.last_name, player.first_name, where.block.NAMESEP) + ", " +
             TRIM(tables.POSABBR[static_cast<std::size_t>(player.position)]) + ", " + player.club +
             (player.jersey.empty() ? "" : ", " + player.jersey) + "\n";
  };
  for (const ImportedPlayer& player : import.players) add(described(player, tables.clubs()));
  for (const DescribedPlayer& entry : entries) add(entry);
  // Closed before the summary is built, so the user is not told of additions while the files are
  // still open.
  files.close_all();
  return import_summary(import, request.file) + team_entries_note(entries.size()) + added;
}

}  // namespace league
