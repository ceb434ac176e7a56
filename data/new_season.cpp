/*
 * Archives a league's season and starts the next one so that a run cut short can be undone or
 * completed. start_new_season reads the old season, settles keepers and draft order, and builds
 * the new files in memory. It writes them with the archive's copies into the PREPARING folder,
 * syncs, and renames that to READY. The rename is the turning point: before it the old season
 * stands, after it put_in_place carries the change through, and finish_new_season does the same
 * for an interrupted run. Franchise orders are passed along as vectors of old franchise numbers.
 */
#include "data/new_season.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <system_error>

#include "data/correction.h"
#include "data/fatal.h"
#include "data/filecheck.h"
#include "data/handover.h"
#include "data/league.h"
#include "data/leaguelog.h"
#include "data/platform.h"
#include "data/playerid.h"
#include "data/playoffs.h"
#include "data/recordview.h"
#include "data/schedule.h"
#include "data/season.h"
#include "data/text.h"

namespace league {
namespace {

namespace fs = std::filesystem;

const std::string kLineEnd = "\r\n";

fs::path seasons_folder(const fs::path& directory) {
  return directory / seasons::FOLDER;
}

bool is_real_folder(const fs::path& path) {
  std::error_code error;
  // symlink_status does not follow links, so a link to a folder is not a real folder. A path that
  // does not exist gives false, not an exception.
  return fs::is_directory(fs::symlink_status(path, error));
}

// The weekly reports leaguereport writes into the league directory by default.
bool is_report_file(const std::string& name) {
  static const std::regex report(R"(report-week-[0-9]+\.(txt|html))");
  // The whole name must match: "report-week-3.txt" does, "report-week-3.txt.bak" does not.
  return std::regex_match(name, report);
}

bool is_week_file(const std::string& name) {
  for (const std::string prefix : {"PLAY.", "PLAYIMP.", "UNPLACED."}) {
    // Digits alone may follow the prefix, so "PLAY.7" is a week file and "PLAY.DAT" is not. The
    // size test is needed because all_of is true for an empty range, which would let a bare
    // "PLAY." through.
    if (name.size() > prefix.size() && name.starts_with(prefix) &&
        std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
      return true;
  }
  return false;
}

// The files of the season the archive keeps: every league file of the
// directory (the rule lines of RULES.DAT included) and the weekly reports.
bool is_season_file(const std::string& name) {
  // Refused before is_league_file_name is asked, so it is neither archived nor moved, whatever
  // that function says of it.
  if (name == "LEAGUE.LCK") return false;
  return is_league_file_name(name) || name == "RULES.DAT" || is_report_file(name);
}

// The old season's files that the new one does not have: its weeks' plays and
// what speaks of them, its reports, and its waiver claims (CLAIMS.DAT: the
// claims pending, the waiver order and the budgets spent start again).
bool goes_with_the_season(const std::string& name) {
  return is_week_file(name) || is_report_file(name) || name == "CLAIMS.DAT";
}

std::vector<std::string> season_files_in(const fs::path& directory) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (is_season_file(name)) names.push_back(name);
  }
  // A directory is listed in no fixed order; sorting makes the archive's writes come in the same
  // order on each run.
  std::sort(names.begin(), names.end());
  return names;
}

std::string read_file(const fs::path& path, std::uintmax_t most_bytes) {
  // A league without a LEAGUE.LOG reads as empty text here, so its new log begins with the
  // NEW-SEASON line.
  return read_whole_file(path.string(), most_bytes).value_or("");
}

// ---- The league as the old season left it ------------------------------------------

struct OldSeason {
  fs::path directory;
  HandOver block;
  // The file's bytes as read: systemp_item cuts items out of them and new_systemp patches a copy.
  std::string systemp;
  League league;
  int current_week = 0;
  Schedule schedule;
  // Tells an absent schedule file from one without games: a file that was there is written again
  // for the new season.
  bool has_schedule = false;
};

std::string systemp_item(const OldSeason& old, long pos, long length, const std::string& item) {
  // Positions count from 0: an item at 100 of length 20 needs at least 120 bytes. Without the test
  // substr would hand back a shortened item or throw.
  if (pos < 0 || static_cast<std::size_t>(pos + length) > old.systemp.size())
    fatal((old.directory / systemp::FILENAME).string() + " is too short for the " + item);
  return old.systemp.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(length));
}

OldSeason read_old_season(const fs::path& directory) {
  OldSeason old;
  old.directory = directory;
  // The block comes first because its positions say where the names and the week lie in
  // SYSTEMP.DAT.
  old.block = accepted_league_block(directory, BlockReader::leaguesetup, 1);
  if (!old.block.DATAPATH.empty())
    fatal("the league in " + directory.string() + " keeps its files at DATAPATH " + old.block.DATAPATH +
          ": a new season is started only for a league whose files are all in its directory");
  std::optional<std::string> systemp = read_whole_file((directory / systemp::FILENAME).string(), kMostTextFileBytes);
  if (!systemp) fatal(directory.string() + " holds no league (no " + systemp::FILENAME + ")");
  old.systemp = std::move(*systemp);
  old.league.set_franchises(systemp_item(old, old.block.FRANNAMEPOS, systemp::FRANNAME_BYTES, "franchise names"));
  // A week field that holds no number counts as week 1.
  old.current_week =
      checked_whole_number(systemp_item(old, old.block.WEEKPOS, systemp::WEEK_BYTES, "current week")).value_or(1);
  std::vector<ScheduleFault> faults;
  const std::optional<Schedule> schedule =
      read_schedule_file((directory / kScheduleFile).string(), old.league.NFRAN, faults);
  // Ends the program while nothing has been written yet: start_new_season calls this function
  // before it makes a folder.
  if (!faults.empty())
    fatal(kScheduleFile + " line " + std::to_string(faults.front().line) + ": " + faults.front().message +
          "; mend the schedule before the new season");
  old.has_schedule = schedule.has_value();
  if (schedule) old.schedule = *schedule;
  return old;
}

Standings season_standings(const OldSeason& old) {
  std::vector<std::string> names;
  for (int f = 1; f <= old.league.NFRAN; ++f) names.push_back(old.league.FRANNAME[static_cast<std::size_t>(f)]);
  std::vector<PlayerPoints> players;
  // Without a FRAN.DAT the franchises are still tallied, with no players.
  if (const std::optional<RecordView> frans =
          RecordView::read((old.directory / fran::FILENAME).string(), fran::FILENAME, fran::LENGTH, fran::SPEC)) {
    // Fields are numbered from 1 as in the record layout; slot 0 takes the raw record.
    std::vector<std::string> fields(static_cast<std::size_t>(fran::FIELDS) + 1);
    for (long r = 1; r <= frans->count(); ++r) {
      if (record_is_deleted(frans->raw(r), old.block.DELMARK)) continue;
      fields[0] = std::string(frans->raw(r));
      for (int k = 1; k <= fran::FIELDS; ++k) fields[static_cast<std::size_t>(k)] = frans->field(r, k);
      players.push_back(player_points(r, fields));
    }
  }
  return tally_franchises(names, std::move(players));
}

// With playoffs: the places the bracket settled, best first (places still
// shared in seed order), then the franchises outside it by the regular season.
std::vector<int> playoff_places(const OldSeason& old, const PlayoffRule& rule, const Standings& standings,
                                std::string& champion) {
  const int last = last_counted_week(old.current_week);
  const Bracket bracket = playoff_bracket(rule, standings, old.schedule, last);
  champion = champion_name(bracket);
  std::vector<PlayoffSeed> seeds = bracket.seeds;
  // The stable sort keeps the seed order among equals: two seeds that share best place 3 stay as
  // the bracket lists them.
  std::stable_sort(seeds.begin(), seeds.end(),
                   [](const PlayoffSeed& a, const PlayoffSeed& b) { return a.best_place < b.best_place; });
  std::vector<int> order;
  for (const PlayoffSeed& seed : seeds) order.push_back(seed.franchise);
  // Only weeks before the playoffs count here. With first_week 15 and 16 weeks counted the order
  // is taken after week 14; with 10 counted, after week 10.
  for (const int f : seeding_order(standings, old.schedule, std::min(last, rule.first_week - 1))) {
    // Franchises of the bracket have their place already and must not be listed twice.
    if (std::find(order.begin(), order.end(), f) == order.end()) order.push_back(f);
  }
  return order;
}

// The franchise numbers in the order the season ended, best first (a season
// with a week played): the playoffs' places and then the regular season's
// standings when RULES.DAT has PLAYOFFS lines, else the final standings.
std::vector<int> final_standings(const OldSeason& old, bool& playoffs, std::string& champion) {
  const int last = last_counted_week(old.current_week);
  std::vector<int> order;
  Standings standings = season_standings(old);
  std::vector<RuleFault> faults;  // leaguecheck reports them; the league then has no playoffs
  if (const std::optional<PlayoffRule> rule = read_playoff_rule(old.directory, faults)) {
    playoffs = true;
    return playoff_places(old, *rule, standings, champion);
  }
  // A schedule file without games ranks nobody head to head, so such a league falls through to the
  // points standings.
  if (old.has_schedule && !old.schedule.empty()) {
    for (const HeadToHeadStanding& h : rank_head_to_head(standings, old.schedule, last)) order.push_back(h.franchise);
    return order;
  }
  // Reorders the standings themselves; the loop below then reads the franchise numbers off in rank
  // order.
  rank_after_week(standings, last);
  for (const FranchiseStanding& s : standings) order.push_back(s.franchise);
  return order;
}

// ---- The new season's files -----------------------------------------------------------

// The new order's franchise numbers (old numbers), first pick first.
std::vector<int> new_draft_order(const OldSeason& old, DraftOrderChoice choice, NewSeasonResult& result) {
  std::vector<int> order;
  // With no week counted there are no standings to reverse, so the table's order stays even when
  // reverse standings were asked for, and the result's playoffs and champion are left untouched.
  if (choice == DraftOrderChoice::listed || last_counted_week(old.current_week) == 0) {
    for (int f = 1; f <= old.league.NFRAN; ++f) order.push_back(f);
    return order;
  }
  order = final_standings(old, result.playoffs, result.champion);
  // The last of the standings picks first: a season that ended 3, 1, 2 drafts 2, 1, 3.
  std::reverse(order.begin(), order.end());
  return order;
}

// SYSTEMP.DAT of the new season: the franchises in their new order in the
// slots the old table used, the drafted-player and play chains empty, week 1.
// Everything else (name, limits, rule flag, scoring, the player chain) stays.
std::string new_systemp(const OldSeason& old, const std::vector<int>& order, bool new_players) {
  // Works on a copy and replaces items by text of the same width, so the block's positions hold
  // for the new file too.
  std::string bytes = old.systemp;
  std::size_t next = 0;
  for (int slot = 0; slot < kMaxFranchises; ++slot) {
    const std::size_t at = static_cast<std::size_t>(old.block.FRANNAMEPOS + slot * systemp::FRANNAME_ENTRY_BYTES);
    // Blank slots stay blank. With names in slots 0 and 2 and the order 2, 1, slot 0 gets
    // franchise 2's name and slot 2 gets franchise 1's. next moves on only when a slot is filled.
    if (TRIM(bytes.substr(at, systemp::FRANNAME_CHARS)).empty() || next == order.size()) continue;
    const std::string& name = old.league.FRANNAME[static_cast<std::size_t>(order[next++])];
    // Only the name's characters are replaced; what else the table entry holds stays with the
    // slot.
    bytes.replace(at, systemp::FRANNAME_CHARS, LJUST(name, systemp::FRANNAME_CHARS));
  }
  const std::string no_head(systemp::HEAD_BYTES, ' ');
  bytes.replace(static_cast<std::size_t>(old.block.FRANFREEPOS), systemp::HEAD_BYTES, no_head);
  bytes.replace(static_cast<std::size_t>(old.block.PLAYFREEPOS), systemp::HEAD_BYTES, no_head);
  // A PLAYER.DAT built from a roster file has no deleted records, so a chain head from the old
  // file would point at live players. When the old file is carried over its deleted records stay
  // where they are and the head must stay with them.
  if (new_players) bytes.replace(static_cast<std::size_t>(old.block.PLAYERFREEPOS), systemp::HEAD_BYTES, no_head);
  bytes.replace(static_cast<std::size_t>(old.block.WEEKPOS), systemp::WEEK_BYTES, LJUST("1", systemp::WEEK_BYTES));
  return bytes;
}

// ---- Keepers ---------------------------------------------------------------------------

constexpr std::size_t kLongestKeepLine = 200;

// A keep line that passed every test in resolve_keepers. The player's fields are copied, so a Kept
// does not depend on the candidates it came from.
struct Kept {
  int line = 0;
  // The record number in the new season's PLAYER.DAT; new_players and listed_players mark the
  // record by it.
  long record = 0;  // PLAYER.DAT
  std::string franchise;
  std::vector<std::string> player;  // PLAYER.DAT fields
};

// Without blanks at either end.
std::string trimmed_text(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Text of blanks alone has no first character, and substr at npos would throw. Tabs are not
  // blanks here and stay.
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string upper_trimmed(std::string_view text) {
  return upper(trimmed_text(text));
}

// "LAST, First" and "LAST,First" alike, letter case aside.
std::string name_key(std::string_view name) {
  std::string key;
  for (const char c : upper_trimmed(name)) {
    // Drops the blanks that directly follow a comma, so "Last,  First" and "LAST,First" both give
    // "LAST,FIRST"; blanks elsewhere in the name still count.
    if (c == ' ' && !key.empty() && key.back() == ',') continue;
    key += c;
  }
  return key;
}

bool looks_like_id(std::string_view text) {
  // Two digits, a hyphen and seven digits, as in "00-0012345". Text of this shape is looked up as
  // an id and never as a name.
  static const std::regex id(R"([0-9]{2}-[0-9]{7})");
  return std::regex_match(std::string(text), id);
}

// The players a keep line may name: the new season's, each with the NAME and
// POS he held in the old season (by his id; else his own).
struct Candidate {
  long record = 0;  // in the new season's PLAYER.DAT
  std::vector<std::string> fields;
  // Empty when the player has no id; he can then be kept by name only.
  std::string id;
  std::string old_name, old_pos;
};

// Holds what the keeper tests look things up in. records_named hands out pointers into candidates,
// so the vector must neither change nor go away while they are in use.
struct SeasonPlayers {
  std::vector<Candidate> candidates;
  std::optional<RecordView> frans;
};

std::vector<PlayerIdentity> old_identities(const OldSeason& old) {
  if (const std::optional<std::string> ids =
          read_whole_file((old.directory / playerid::FILENAME).string(), kMostRecordFileBytes))
    return parse_identity_file(*ids).identities;
  return {};
}

SeasonPlayers season_players(const OldSeason& old, const std::optional<std::vector<SeasonPlayer>>& replacing) {
  SeasonPlayers held;
  held.frans = RecordView::read((old.directory / fran::FILENAME).string(), fran::FILENAME, fran::LENGTH, fran::SPEC);
  const std::optional<RecordView> players =
      RecordView::read((old.directory / player::FILENAME).string(), player::FILENAME, player::LENGTH, player::SPEC);
  const std::vector<PlayerIdentity> identities = old_identities(old);
  // False for every number when there is no PLAYER.DAT, and for numbers outside the file, so the
  // field reads below stay in range.
  const auto live = [&](long r) {
    return players && r >= 1 && r <= players->count() && !record_is_deleted(players->raw(r), old.block.DELMARK);
  };
  // The pointers lead into identities, which must not change while this map is used.
  std::map<std::string, const PlayerIdentity*> by_id;
  std::map<long, std::string> id_of;
  for (const PlayerIdentity& identity : identities) {
    // A line of PLAYERID.DAT counts only if its record is live and identity_holds accepts it
    // against the NAME, POS and TEAM the record has now.
    if (!live(identity.record) || !identity_holds(identity, players->field(identity.record, player::NAME),
                                                  players->field(identity.record, player::POS),
                                                  players->field(identity.record, player::TEAM), false))
      continue;
    by_id[identity.id] = &identity;
    id_of[identity.record] = identity.id;
  }
  if (replacing) {
    // Records are numbered from 1 in list order. listed_players numbers the same list the same
    // way, and a kept player is marked by that number, so the two must stay alike.
    long r = 0;
    for (const SeasonPlayer& p : *replacing) {
      // The fields stand in PLAYER.DAT's order from index 1: NAME, POS, a blank STATUS, TEAM,
      // JERSEY.
      Candidate c{++r, {"", p.NAME, p.POS, "", p.TEAM, p.JERSEY}, p.id, p.NAME, p.POS};
      // A player whose name or position differs in the new list is found by his id and gets the
      // old ones, because FRAN.DAT still lists him under those. Without an id or a match his new
      // name and position are used for the search.
      if (const auto before = by_id.find(p.id); !p.id.empty() && before != by_id.end()) {
        c.old_name = before->second->name;
        c.old_pos = before->second->pos;
      }
      held.candidates.push_back(std::move(c));
    }
    return held;
  }
  for (long r = 1; players && r <= players->count(); ++r) {
    if (!live(r)) continue;
    Candidate c{r, std::vector<std::string>(static_cast<std::size_t>(player::FIELDS) + 1), "", "", ""};
    for (int k = 1; k <= player::FIELDS; ++k) c.fields[static_cast<std::size_t>(k)] = players->field(r, k);
    if (const auto id = id_of.find(r); id != id_of.end()) c.id = id->second;
    // The same file serves both seasons, so the old name and position are the record's own.
    c.old_name = c.fields[player::NAME];
    c.old_pos = c.fields[player::POS];
    held.candidates.push_back(std::move(c));
  }
  return held;
}

// The players the keep line's player names.
std::vector<const Candidate*> records_named(const SeasonPlayers& held, const std::string& player) {
  std::vector<const Candidate*> found;
  for (const Candidate& c : held.candidates) {
    // An id must match exactly; a name is compared by name_key against the new season's NAME. Two
    // players of one name both come back, and the caller then asks for the id.
    if (looks_like_id(player) ? c.id == player : name_key(c.fields[player::NAME]) == name_key(player))
      found.push_back(&c);
  }
  return found;
}

// Whether the franchise held the player (NAME and POS: his club may have
// changed) on its roster, active or injured, at the season's end.
bool held_at_season_end(const OldSeason& old, const SeasonPlayers& held, const std::string& franchise,
                        const std::string& name, const std::string& pos) {
  if (!held.frans) return false;
  for (long r = 1; r <= held.frans->count(); ++r) {
    if (record_is_deleted(held.frans->raw(r), old.block.DELMARK)) continue;
    const std::string status = held.frans->field(r, fran::STATUS);
    // An empty STATUS is an active player and "I" an injured one; a record with another status,
    // such as waived or traded, does not make him a keeper.
    if ((status.empty() || status == "I") && held.frans->field(r, fran::FRANCHISE) == franchise &&
        held.frans->field(r, fran::NAME) == name && held.frans->field(r, fran::POS) == pos)
      return true;
  }
  return false;
}

std::string franchise_list(const OldSeason& old) {
  std::string text;
  for (int f = 1; f <= old.league.NFRAN; ++f)
    text += (f == 1 ? "" : ", ") + old.league.FRANNAME[static_cast<std::size_t>(f)];
  return text;
}

// Checks each keep line against the league, the players and the final rosters. A bad line adds one
// fault and the loop goes on, so a single run reports the whole list; the caller must drop the
// result when there are faults.
std::vector<Kept> resolve_keepers(const OldSeason& old, const std::vector<KeepLine>& keep,
                                  const std::optional<std::vector<SeasonPlayer>>& replacing,
                                  std::vector<KeepFault>& faults) {
  std::vector<Kept> kept;
  // Without keep lines the player files are not read at all.
  if (keep.empty()) return kept;
  const SeasonPlayers held = season_players(old, replacing);
  std::map<long, int> kept_at;  // record -> line
  for (const KeepLine& line : keep) {
    std::string franchise;
    for (int f = 1; f <= old.league.NFRAN; ++f) {
      if (upper_trimmed(old.league.FRANNAME[static_cast<std::size_t>(f)]) == upper_trimmed(line.franchise))
        franchise = old.league.FRANNAME[static_cast<std::size_t>(f)];
    }
    if (franchise.empty()) {
      faults.push_back(
          {line.line, "no franchise \"" + line.franchise + "\" in the league (" + franchise_list(old) + ")"});
      continue;
    }
    const std::vector<const Candidate*> records = records_named(held, line.player);
    if (records.empty()) {
      faults.push_back({line.line, "no player \"" + line.player + "\" in " +
                                       (looks_like_id(line.player) ? playerid::FILENAME : player::FILENAME)});
      continue;
    }
    if (records.size() > 1) {
      faults.push_back({line.line, "\"" + line.player + "\" names " + std::to_string(records.size()) +
                                       " players: give the player's id of " + playerid::FILENAME});
      continue;
    }
    // The reference points into held, which lives to the end of the function.
    const Candidate& found = *records.front();
    const long r = found.record;
    const std::vector<std::string>& fields = found.fields;
    // A record can be kept once, whichever franchise asks: a second line for him is a fault that
    // names the first.
    if (const auto earlier = kept_at.find(r); earlier != kept_at.end()) {
      faults.push_back(
          {line.line, fields[player::NAME] + " is kept already (line " + std::to_string(earlier->second) + ")"});
      continue;
    }
    // Searched under the old name and position, while the messages and the new record use the new
    // ones.
    if (!held_at_season_end(old, held, franchise, found.old_name, found.old_pos)) {
      faults.push_back({line.line, fields[player::NAME] + " was not on " + franchise + " at the end of the season"});
      continue;
    }
    kept_at[r] = line.line;
    kept.push_back({line.line, r, franchise, fields});
  }
  return kept;
}

// A record image: each field left-justified in its width, blanks up to column
// L - 2, CR LF.
std::string record_image(const std::vector<std::string>& fields, const std::string& spec, long L) {
  std::string image;
  // Index 0 of fields is never written, and a vector shorter than the layout leaves its remaining
  // fields blank.
  for (int k = 1; k <= field_count(spec, kFieldWidthDigits); ++k)
    image += LJUST(static_cast<std::size_t>(k) < fields.size() ? fields[static_cast<std::size_t>(k)] : "",
                   field_width(spec, kFieldWidthDigits, k));
  // Padding to L - 2 and then CR LF makes the record exactly L bytes, which lets readers find
  // record n by its position.
  return LJUST(image, static_cast<int>(L - 2)) + kLineEnd;
}

// FRAN.DAT of the new season: each kept player's record as a pick of week 1
// writes it.
std::string kept_records(const std::vector<Kept>& kept) {
  std::string bytes;
  for (const Kept& k : kept) {
    // Fields not set here, such as STATUS, WEEKOUT and WEEKIDLE, stay blank: he is active and has
    // not left the roster.
    std::vector<std::string> fields(static_cast<std::size_t>(fran::FIELDS) + 1);
    fields[fran::NAME] = k.player[player::NAME];
    fields[fran::POS] = k.player[player::POS];
    fields[fran::TEAM] = k.player[player::TEAM];
    fields[fran::JERSEY] = k.player[player::JERSEY];
    fields[fran::FRANCHISE] = k.franchise;
    // One character for each week of the season, and no "S" among them: a kept player starts in no
    // week until he is put in.
    fields[fran::STARTS] = std::string(kWeeks, 'N');
    // On the roster from the first week on.
    fields[fran::WEEKIN] = "1";
    bytes += record_image(fields, fran::SPEC, fran::LENGTH);
  }
  return bytes;
}

// PLAYER.DAT with every live player available; deleted records stay as they
// are, so the chain and PLAYERID.DAT's lines still fit.
std::string new_players(const OldSeason& old, const std::vector<Kept>& kept) {
  const std::optional<RecordView> players =
      RecordView::read((old.directory / player::FILENAME).string(), player::FILENAME, player::LENGTH, player::SPEC);
  if (!players) return {};
  const std::string offsets = offset_table(player::SPEC, kFieldWidthDigits);
  // The table holds one four-character entry for each field, with columns counted from 1. STATUS
  // is field 3, so its entry begins at (3 - 1) * 4 = 8, and the 1 taken off turns the column into
  // an index.
  const std::size_t status = static_cast<std::size_t>(std::stoi(offsets.substr((player::STATUS - 1) * 4, 4)) - 1);
  std::string bytes;
  for (long r = 1; r <= players->count(); ++r) {
    std::string record(players->raw(r));
    // A blank status makes the player available, whatever franchise had him before. Deleted
    // records are passed over because their bytes belong to the chain.
    if (!record_is_deleted(record, old.block.DELMARK)) record[status] = ' ';
    // Comes after the blanking, which would otherwise wipe the mark. "N" says he is on a
    // franchise.
    if (std::any_of(kept.begin(), kept.end(), [&](const Kept& k) { return k.record == r; })) record[status] = 'N';
    bytes += record;
  }
  return bytes;
}

// PLAYER.DAT of a new roster file's players, the kept ones on a franchise.
std::string listed_players(const std::vector<SeasonPlayer>& players, const std::vector<Kept>& kept) {
  std::string bytes;
  // Must count as season_players does for a replacing list, or the mark lands on another player.
  long r = 0;
  for (const SeasonPlayer& p : players) {
    ++r;
    const bool on_franchise = std::any_of(kept.begin(), kept.end(), [&](const Kept& k) { return k.record == r; });
    bytes += record_image({"", p.NAME, p.POS, on_franchise ? "N" : "", p.TEAM, p.JERSEY}, player::SPEC, player::LENGTH);
  }
  return bytes;
}

// PLAYERID.DAT beside it: line n the id of record n (blank: none).
std::string listed_identities(const std::vector<SeasonPlayer>& players) {
  std::string bytes;
  // One line for each player, those without an id included: leaving one out would shift the ids of
  // the players after him.
  for (const SeasonPlayer& p : players) bytes += identity_line(p.id, p.NAME, p.POS, p.TEAM);
  return bytes;
}

// The schedule of the new season: a round robin drawn anew for the new order
// when the old one was a round robin; otherwise the same games, franchise by
// franchise, under their new numbers.
Schedule new_schedule(const OldSeason& old, const std::vector<int>& order) {
  int last_week = 0;
  // Ends as the last week that has games, or 0 when none has; round_robin needs it to draw a
  // schedule of the same length.
  for (int w = 1; w <= kWeeks; ++w)
    if (!old.schedule.weeks[static_cast<std::size_t>(w)].empty()) last_week = w;
  // A round robin depends only on the number of franchises and weeks. The games are therefore
  // equal number by number, but the numbers now belong to franchises in their new order.
  if (old.schedule == round_robin(old.league.NFRAN, last_week)) return round_robin(old.league.NFRAN, last_week);
  // Old number to new number. The order 3, 1, 2 makes franchise 3 the new 1, franchise 1 the new 2
  // and franchise 2 the new 3, so the game 1 against 3 becomes 2 against 1. order must name every
  // franchise, or its new number would be 0.
  std::vector<int> renumbered(static_cast<std::size_t>(old.league.NFRAN) + 1);
  for (std::size_t i = 0; i < order.size(); ++i)
    renumbered[static_cast<std::size_t>(order[i])] = static_cast<int>(i + 1);
  Schedule schedule;
  for (int w = 1; w <= kWeeks; ++w) {
    for (const Pairing& game : old.schedule.weeks[static_cast<std::size_t>(w)])
      schedule.weeks[static_cast<std::size_t>(w)].push_back(
          {renumbered[static_cast<std::size_t>(game.first)], renumbered[static_cast<std::size_t>(game.second)]});
  }
  return schedule;
}

std::string new_handover(const fs::path& directory) {
  // Starts from the league's own hand-over file, so whatever is not set below is carried over
  // unchanged.
  HandOver block = read_handover((directory / kHandoverFile).string());
  block.WEEK = "1 ";
  block.CORRECTWEEK = 0;
  return handover_text(block);
}

std::string with_line_end(std::string bytes) {
  // A log whose last line was cut short has no line end. Without one the NEW-SEASON line would run
  // on from the cut line and be lost with it.
  if (!bytes.empty() && bytes.back() != '\n') bytes += kLineEnd;
  return bytes;
}

// ---- Putting a built season in place ---------------------------------------------------

std::vector<std::string> removal_names(const std::string& text) {
  std::vector<std::string> names;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string name = text.substr(at, end - at);
    // The list is written with CR LF; the CR would otherwise be taken as part of the file name.
    if (!name.empty() && name.back() == '\r') name.pop_back();
    // Only the old season's own files: a list spoilt by hand removes nothing else.
    if (goes_with_the_season(name)) names.push_back(name);
    at = end + 1;
  }
  return names;
}

// Every step is skipped once done, so a run cut short anywhere is completed by
// doing it again: the archive to SEASONS/YEAR, the old season's files away,
// the new files into place, LEAGUE.LOG last, and the marker folder gone.
void put_in_place(const fs::path& directory, Files& files) {
  const fs::path ready = seasons_folder(directory) / seasons::READY;
  // The names are gathered first and the moves made afterwards, because changing a folder while it
  // is being listed leaves it open which entries are still seen.
  std::vector<fs::path> archives, moving;
  for (const fs::directory_entry& entry : fs::directory_iterator(ready)) {
    const std::string name = entry.path().filename().string();
    if (is_real_folder(entry.path()) && season_folder_year(name)) {
      archives.push_back(entry.path());
    } else if (name != seasons::REMOVALS && name != leaguelog::FILENAME && is_season_file(name)) {
      moving.push_back(entry.path());
    }
  }
  for (const fs::path& archive : archives) {
    const fs::path target = seasons_folder(directory) / archive.filename();
    // The archive is still in READY, so a folder of that year already in place is not this run's
    // own move. It is left alone and the program stops before anything is removed.
    if (fs::exists(target))
      fatal((seasons_folder(directory) / archive.filename()).string() +
            " already exists beside the new season waiting in " + ready.string() +
            ": move one of them away, then open the league again");
    // The archive moves before the removals below, so the old week files are gone from the league
    // directory only once their copies stand under their year.
    files.rename_counted(archive.string(), target.string(), seasons::FOLDER);
  }
  const fs::path removals = ready / seasons::REMOVALS;
  if (fs::exists(removals)) {
    for (const std::string& name : removal_names(read_file(removals, kMostTextFileBytes)))
      files.remove_counted((directory / name).string(), name);
    // The list goes after the files it names. A run cut short between them finds it again and
    // repeats the removals; once it is gone they are skipped.
    files.remove_counted(removals.string(), seasons::REMOVALS);
  }
  // The hand-over file last of them, as at set-up: the menu program finds the
  // league whole once it is there.
  std::sort(moving.begin(), moving.end(), [](const fs::path& a, const fs::path& b) {
    // false sorts before true, so the hand-over file comes last and the others go by name.
    return std::make_pair(a.filename() == kHandoverFile, a.filename()) <
           std::make_pair(b.filename() == kHandoverFile, b.filename());
  });
  // A moved file is no longer in READY, so a repeated run moves just those still there.
  for (const fs::path& file : moving)
    files.rename_counted(file.string(), (directory / file.filename()).string(), file.filename().string());
  // The log shows the NEW-SEASON line only after the other new files stand in the directory.
  if (fs::exists(ready / leaguelog::FILENAME))
    files.rename_counted((ready / leaguelog::FILENAME).string(), (directory / leaguelog::FILENAME).string(),
                         leaguelog::FILENAME);
  // Comes last because READY is the sign of unfinished work: while it exists,
  // unfinished_new_season sends the next run back here.
  files.remove_counted(ready.string(), seasons::FOLDER);
}

void make_folder(const fs::path& path) {
  std::error_code error;
  // A folder that exists already is not an error for create_directory, which then just returns
  // false.
  fs::create_directory(path, error);
  if (error) fatal_os("create directory", path.string(), error.value());
  // Syncs the parent folder, so that the new folder's entry lasts through a crash.
  if (const int failed = sync_directory_of(path.string())) fatal_os("sync the directory of", path.string(), failed);
}

void sync_folder(const fs::path& folder) {
  // sync_directory_of takes a path and syncs the folder holding it, so "x" is merely a name inside
  // the folder and need not exist.
  if (const int failed = sync_directory_of((folder / "x").string()))
    fatal_os("sync the directory", folder.string(), failed);
}

// A file still in memory: its name in the target folder and its whole contents.
struct Staged {
  std::string name;
  std::string bytes;
};

}  // namespace

// Gives the reason a new season cannot start, or "" when it can. It writes nothing, so it can be
// asked ahead of time; start_new_season asks it again and ends the program on a reason.
std::string new_season_refusal(const fs::path& given, int year) {
  const fs::path directory = fs::absolute(given);
  if (unfinished_new_season(directory) != UnfinishedSeason::none)
    return "an earlier change of season is unfinished: open the league once first";
  if (const HandOver block = league_block(directory); !block.DATAPATH.empty())
    return "the league keeps its files at DATAPATH " + block.DATAPATH +
           ": a new season is started only for a league whose files are all in its directory";
  if (fs::exists(directory / kCorrectionJournal))
    return "a correction of a past week is under way (" + kCorrectionJournal +
           "): finish it before the new season; nothing changed";
  const fs::path archive = seasons_folder(directory) / std::to_string(year);
  // Tests for the name of any kind, a file included, since the archive folder is to be renamed to
  // it.
  if (fs::exists(archive))
    return seasons::FOLDER + "/" + std::to_string(year) +
           " already holds a season: give --archive-as YEAR to archive this one under another year; nothing changed";
  return {};
}

std::vector<KeepLine> parse_keep_file(std::string_view text, std::vector<KeepFault>& faults) {
  std::vector<KeepLine> lines;
  int number = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    // Blank lines and comments are counted as well, so the number in a fault is the line an editor
    // shows.
    ++number;
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view row = text.substr(at, end - at);
    at = end + 1;
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    // Tested before the messages below quote the line, which keeps them short.
    if (row.size() > kLongestKeepLine) {
      faults.push_back({number, "a keep line holds at most " + std::to_string(kLongestKeepLine) + " characters"});
      continue;
    }
    const std::string trimmed = trimmed_text(row);
    // A line whose first character after the blanks is "#" is a comment.
    if (trimmed.empty() || trimmed.front() == '#') continue;
    // The cast matters where char is signed: accented letters would be negative there and count as
    // control characters.
    if (std::any_of(trimmed.begin(), trimmed.end(), [](char c) { return static_cast<unsigned char>(c) < 32; })) {
      faults.push_back({number, "a keep line holds no control character: \"" + control_bytes_escaped(trimmed) + "\""});
      continue;
    }
    const std::size_t colon = trimmed.find(':');
    // The last "=" divides the line, so a franchise name may contain one: "KEEP: A=B = LAST,
    // First" names the franchise "A=B".
    const std::size_t equals = trimmed.rfind('=');
    // Also makes sure the "=" stands after the colon; otherwise the length taken for the franchise
    // below would wrap round to a huge number.
    if (colon == std::string::npos || upper_trimmed(trimmed.substr(0, colon)) != "KEEP" ||
        equals == std::string::npos || equals < colon) {
      faults.push_back(
          {number, "expected \"KEEP: FRANCHISE = LAST, First\" (or the player's id), found \"" + trimmed + "\""});
      continue;
    }
    KeepLine line{number, trimmed_text(trimmed.substr(colon + 1, equals - colon - 1)),
                  trimmed_text(trimmed.substr(equals + 1))};
    // Either side can be blank and still get this far, as in "KEEP: = LAST, First".
    if (line.franchise.empty() || line.player.empty()) {
      faults.push_back({number, "a keep line names a franchise and a player: \"" + trimmed + "\""});
      continue;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// Counts the KEEPER lines of the current season by franchise. A franchise that kept nobody has no
// entry in the map, and a league without a log gives an empty map.
std::map<std::string, int> season_keepers(const std::string& log_host_path) {
  std::map<std::string, int> keepers;
  const std::optional<std::string> bytes = read_whole_file(log_host_path, kMostLogBytes);
  if (!bytes) return keepers;
  // The part is a view into bytes, which must outlive the scan. Starting at the last SETUP or
  // NEW-SEASON line leaves out the keepers of earlier seasons.
  const LogPart part = current_history(*bytes);
  scan_league_log(
      part.bytes, [&](const LogEntry& entry) { ++keepers[entry.franchise]; }, {},
      [](int, std::string_view kind) { return kind == logkind::KEEPER; }, part.first_line);
  return keepers;
}

std::optional<int> season_folder_year(std::string_view name) {
  // Four plain digits are asked for first, so a name with a sign or a blank in it, such as "+202",
  // is no year.
  if (name.size() != 4 || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  // "1899" and "3000" are refused, so a folder with such a name is not taken for a season.
  return checked_whole_number(name, 1900, 2999, NumberText::only);
}

std::vector<int> archived_seasons(const fs::path& directory) {
  std::vector<int> years;
  std::error_code error;
  // With the error code an absent seasons folder gives an empty loop and so an empty list.
  for (const fs::directory_entry& entry : fs::directory_iterator(seasons_folder(directory), error)) {
    const std::optional<int> year = season_folder_year(entry.path().filename().string());
    if (year && is_real_folder(entry.path())) years.push_back(*year);
  }
  std::sort(years.begin(), years.end());
  return years;
}

UnfinishedSeason unfinished_new_season(const fs::path& directory) {
  const fs::path folder = seasons_folder(directory);
  std::error_code error;
  // READY is asked first and wins if both are there, since a complete season must be finished and
  // not undone. symlink_status finds an entry even if it is a link that leads nowhere.
  if (fs::exists(fs::symlink_status(folder / seasons::READY, error))) return UnfinishedSeason::ready;
  if (fs::exists(fs::symlink_status(folder / seasons::PREPARING, error))) return UnfinishedSeason::preparing;
  return UnfinishedSeason::none;
}

std::string new_season_detail(int new_year, int archived_year, const std::vector<std::string>& order) {
  // year_begun reads this text back by position, so "season ", the four digits and " begins" must
  // keep their places at the front.
  std::string detail = "season " + std::to_string(new_year) + " begins, season " + std::to_string(archived_year) +
                       " archived in " + seasons::FOLDER + "/" + std::to_string(archived_year) + "; draft order";
  for (std::size_t i = 0; i < order.size(); ++i) detail += (i == 0 ? " " : ", ") + order[i];
  return detail;
}

std::optional<int> year_begun(std::string_view detail) {
  // "season " fills 0 to 6, the year 7 to 10 and " begins" 11 to 17, so 18 characters are the
  // least that fit. The size test comes before substr, which throws when it starts beyond the end.
  if (!detail.starts_with("season ") || detail.size() < 18 || detail.substr(11, 7) != " begins") return std::nullopt;
  return season_folder_year(detail.substr(7, 4));
}

namespace {

// The season a SETUP line names (", season 2026" at its end, written when the
// players came from a roster file), else the year it was written in: a league is
// set up before its season, and a season that runs into January keeps the year
// it began in.
std::optional<int> year_set_up_for(const LogEntry& setup) {
  constexpr std::string_view kSeason = ", season ";
  const std::size_t at = setup.detail.rfind(kSeason);
  // Counts only at the very end of the detail: 9 characters of ", season " and 4 of the year must
  // use up the text. In other cases the year in the line's time is taken.
  if (at != std::string::npos && setup.detail.size() == at + kSeason.size() + 4) {
    if (const std::optional<int> year = season_folder_year(std::string_view(setup.detail).substr(at + kSeason.size())))
      return year;
  }
  return season_folder_year(std::string_view(setup.when).substr(0, 4));
}

}  // namespace

std::optional<int> league_season_year(const fs::path& directory) {
  const LogRead log = read_league_log((directory / leaguelog::FILENAME).string());
  std::optional<int> season;
  // Entries run from oldest to newest, so the last SETUP or NEW-SEASON line decides, also when no
  // year can be read from it.
  for (const LogEntry& entry : log.entries) {
    if (entry.kind == logkind::SETUP) season = year_set_up_for(entry);
    if (entry.kind == logkind::NEWSEASON) season = year_begun(entry.detail);
  }
  if (season) return season;
  if (log.entries.empty()) return std::nullopt;
  // A log that gives no season that way is dated by its newest line: "2026-11-02 ..." gives 2026.
  return season_folder_year(std::string_view(log.entries.back().when).substr(0, 4));
}

// Runs the whole change of season. Everything that can refuse comes before the first write, the
// new files are built in memory, and the writing has two halves: up to the rename to READY a
// failure is undone, after it the work is left for finish_new_season to complete.
NewSeasonResult start_new_season(const fs::path& given, const NewSeasonRequest& request) {
  const fs::path directory = fs::absolute(given).lexically_normal();
  NewSeasonResult result;
  // A year given by the caller comes before the one read from the log.
  const std::optional<int> year = request.archive_as ? request.archive_as : league_season_year(directory);
  if (!year)
    fatal("the league in " + directory.string() +
          " has no season year yet (no NEW-SEASON line and no line at all in its log): give --archive-as YEAR");
  result.archived_year = *year;
  result.new_year = *year + 1;
  if (const std::string refused = new_season_refusal(directory, *year); !refused.empty()) fatal(refused);
  const OldSeason old = read_old_season(directory);
  const std::vector<Kept> kept = resolve_keepers(old, request.keep, request.players, result.keep_faults);
  // Returns with the faults alone; no folder or file has been made yet.
  if (!result.keep_faults.empty()) return result;
  const std::vector<int> order = new_draft_order(old, request.draft_order, result);
  // The same test as in new_draft_order, turned round: true when the order really came from the
  // standings.
  result.by_standings =
      request.draft_order == DraftOrderChoice::reverse_standings && last_counted_week(old.current_week) > 0;
  for (const int f : order) result.draft_order.push_back(old.league.FRANNAME[static_cast<std::size_t>(f)]);

  // What goes into the folder: the archive's copies, then the new files.
  const std::vector<std::string> season_files = season_files_in(directory);
  std::vector<Staged> archive, staged;
  std::string removals;
  for (const std::string& name : season_files) {
    // The log grows over the seasons and has a limit of its own.
    const std::uintmax_t most = name == leaguelog::FILENAME ? kMostLogBytes : kMostRecordFileBytes;
    archive.push_back({name, read_file(directory / name, most)});
    // Taken from the files really present, so the list names nothing that was not also archived.
    if (goes_with_the_season(name)) removals += name + kLineEnd;
  }
  LogEntry line;
  line.when = log_time_now();
  line.week = 1;
  line.program = request.program;
  line.kind = logkind::NEWSEASON;
  line.detail = new_season_detail(result.new_year, result.archived_year, result.draft_order);
  staged.push_back({systemp::FILENAME, new_systemp(old, order, request.players.has_value())});
  // Written without keepers too: the empty file then replaces the old season's rosters.
  staged.push_back({fran::FILENAME, kept_records(kept)});
  if (request.players) {
    staged.push_back({player::FILENAME, listed_players(*request.players, kept)});
    staged.push_back({playerid::FILENAME, listed_identities(*request.players)});
  } else if (fs::exists(directory / player::FILENAME)) {
    staged.push_back({player::FILENAME, new_players(old, kept)});
  }
  if (old.has_schedule) staged.push_back({kScheduleFile, format_schedule(new_schedule(old, order))});
  if (fs::exists(directory / kHandoverFile)) staged.push_back({kHandoverFile, new_handover(directory)});
  // The new log is the whole old one with the new lines added, because it replaces LEAGUE.LOG by a
  // rename and is not appended to.
  std::string log =
      with_line_end(read_file(directory / leaguelog::FILENAME, kMostLogBytes)) + format_log_line(line) + kLineEnd;
  for (const Kept& k : kept) {
    // Copied from the season's line, so the KEEPER lines share its time, week and program. They
    // follow it, which puts them in the new season's history, where season_keepers counts them.
    LogEntry keeper = line;
    keeper.kind = logkind::KEEPER;
    keeper.player = k.player[player::NAME];
    keeper.position = log_position(k.player[player::POS]);
    keeper.club = k.player[player::TEAM];
    keeper.franchise = k.franchise;
    keeper.detail = "kept from season " + std::to_string(result.archived_year);
    log += format_log_line(keeper) + kLineEnd;
  }
  staged.push_back({leaguelog::FILENAME, log});
  staged.push_back({seasons::REMOVALS, removals});

  Files files(old.block);
  // Set before the first write, so that a fault asked for and the sync observer cover the staging
  // as well.
  files.set_write_fault(request.fault);
  files.set_sync_observer(request.on_sync);
  const fs::path folder = seasons_folder(directory);
  const fs::path preparing = folder / seasons::PREPARING;
  if (!fs::exists(folder)) make_folder(folder);
  try {
    make_folder(preparing);
    const fs::path copies = preparing / std::to_string(*year);
    make_folder(copies);
    for (const Staged& file : archive) files.write_new_file((copies / file.name).string(), file.bytes, file.name);
    for (const Staged& file : staged) files.write_new_file((preparing / file.name).string(), file.bytes, file.name);
    // Both folders are synced before the rename, so READY cannot outlast a crash while entries
    // inside it are lost.
    sync_folder(copies);
    sync_folder(preparing);
    // From here on the new season counts as decided: a later run completes it and no longer undoes
    // it.
    files.rename_counted(preparing.string(), (folder / seasons::READY).string(), seasons::FOLDER);
  } catch (const FatalError&) {
    std::error_code ignored;
    fs::remove_all(preparing, ignored);  // the old season stays as it was
    throw;
  }
  // Stands outside the try block on purpose: a failure now must leave READY in place, because the
  // old season may already be partly moved.
  put_in_place(directory, files);
  files.pass_boundary();

  result.summary = "Season " + std::to_string(result.archived_year) + " archived in " + (folder / "").string() +
                   std::to_string(result.archived_year) + " (" + std::to_string(archive.size()) + " files); season " +
                   std::to_string(result.new_year) + " begins in week 1.\nDraft order:";
  for (std::size_t i = 0; i < result.draft_order.size(); ++i)
    result.summary += (i == 0 ? " " : ", ") + std::to_string(i + 1) + ". " + result.draft_order[i];
  result.summary += "\n";
  for (const Kept& k : kept)
    result.summary +=
        "Kept: " + k.player[player::NAME] + " on " + k.franchise + " (line " + std::to_string(k.line) + ")\n";
  return result;
}

// Settles what an interrupted run left and returns a sentence to show, or "" when there was
// nothing to do. It must run before start_new_season, which refuses while either folder exists.
std::string finish_new_season(const fs::path& given, std::optional<WriteFault> fault) {
  const fs::path directory = fs::absolute(given);
  switch (unfinished_new_season(directory)) {
    case UnfinishedSeason::none: return "";
    case UnfinishedSeason::preparing: {
      std::error_code error;
      // The league's own files have not been touched at this stage, so deleting the folder is the
      // whole undo.
      fs::remove_all(seasons_folder(directory) / seasons::PREPARING, error);
      if (error) fatal_os("delete", (seasons_folder(directory) / seasons::PREPARING).string(), error.value());
      return "a new season cut short while it was prepared was undone: the league goes on with its season";
    }
    case UnfinishedSeason::ready: break;
  }
  // put_in_place works with the paths it builds from the directory, so the default hand-over block
  // is enough.
  Files files(default_handover());
  files.set_write_fault(fault);
  put_in_place(directory, files);
  files.pass_boundary();
  return "the new season a run left half in place was put in place whole";
}

}  // namespace league
