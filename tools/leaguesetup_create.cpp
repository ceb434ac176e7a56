#include "tools/leaguesetup_create.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "data/fatal.h"
#include "data/importledger.h"
#include "data/league.h"
#include "data/league_rules.h"
#include "data/leaguelog.h"
#include "data/platform.h"
#include "data/playerid.h"
#include "data/records.h"
#include "data/schedule.h"

namespace league {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStagingSuffix = ".new";

// PREFIX followed by a week number.
bool is_week_file(const std::string& name, const std::string& prefix) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

bool is_play_file(const std::string& name) {
  return is_week_file(name, "PLAY.");
}

// A week's play file and the play import's ledger and list of unplaced plays,
// which speak of that play file.
bool is_week_play_file(const std::string& name) {
  return is_play_file(name) || is_week_file(name, importledger::PREFIX) || is_week_file(name, "UNPLACED.");
}

bool is_league_file(const std::string& name) {
  return name == systemp::FILENAME || name == fran::FILENAME || name == player::FILENAME ||
         name == playerid::FILENAME || name == kHandoverFile || name == kScheduleFile || name == clubs::FILENAME ||
         name == rulesfile::FILENAME || is_week_play_file(name);
}

std::string staged(const fs::path& directory, const std::string& name) {
  return (directory / (name + kStagingSuffix)).string();
}

void remove_quietly(const std::string& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

// A file that must not outlive the set-up (an old league's play file would pass
// for the new league's plays of that week); an absent one is no error.
void remove_old_file(const fs::path& path) {
  std::error_code error;
  fs::remove(path, error);
  if (error) fatal_os("delete", path.string(), error.value());
}

void rename_into_place(const std::string& from, const fs::path& to) {
  if (const int error = rename_durably(from, to.string())) fatal_os("rename", to.string(), error);
}

bool has_identities(const LeagueDescription& description) {
  return std::any_of(description.players.begin(), description.players.end(),
                     [](const DescribedPlayer& p) { return !p.gsis_id.empty(); });
}

// PLAYER.DAT through the record layer, one record per player, and beside it
// PLAYERID.DAT when players came with ids; FRAN.DAT empty.
void write_player_files(const LeagueDescription& description, const HandOver& block, const fs::path& directory) {
  Files files(block);
  std::string offsets;
  files.OPENFILE(staged(directory, player::FILENAME), kPlayerFile, offsets, player::SPEC, kFieldWidthDigits);
  const bool identities = has_identities(description);
  if (identities) files.open(staged(directory, playerid::FILENAME), kPlayerIdFile);
  long record = 0;
  for (const DescribedPlayer& player : description.players) {
    std::vector<std::string> fields = player_fields(player, block);
    files.PUTDATA(fields, kPlayerFile, player::LENGTH, ++record, kFieldWidthDigits, player::SPEC);
    if (identities)
      write_identity(files, record, player.gsis_id, fields[player::NAME], fields[player::POS], fields[player::TEAM]);
  }
  files.close(kPlayerIdFile);
  files.close(kPlayerFile);
  files.open(staged(directory, fran::FILENAME), kPlayerFile);
  files.close(kPlayerFile);
}

// The order in which the staged files go into place: the hand-over file last, so
// the menu program finds a league only once all of it is there. The club table
// is written only for a league that does not have the classic one, the schedule
// only for a league with head-to-head games, the rule lines only when there are any.
std::vector<std::string> new_league_files(const LeagueDescription& description) {
  std::vector<std::string> names{fran::FILENAME, player::FILENAME, systemp::FILENAME, kHandoverFile};
  if (has_identities(description)) names.insert(names.begin() + 2, playerid::FILENAME);
  if (description.own_club_table) names.insert(names.begin(), clubs::FILENAME);
  if (!description.schedule.empty()) names.insert(names.end() - 1, kScheduleFile);
  if (!description.rules.empty()) names.insert(names.end() - 1, rulesfile::FILENAME);
  return names;
}

void write_staged_schedule(const LeagueDescription& description, const fs::path& directory) {
  if (!description.schedule.empty()) write_schedule_file(staged(directory, kScheduleFile), description.schedule);
}

// The description's rule lines, in the order of the family table already.
void write_staged_rules(const LeagueDescription& description, const fs::path& directory) {
  if (!description.rules.empty())
    write_file_atomically(staged(directory, rulesfile::FILENAME), rules_file_text(description.rules));
}

void write_club_file(const LeagueDescription& description, const fs::path& directory) {
  if (!description.own_club_table) return;
  write_file_atomically(staged(directory, clubs::FILENAME), clubs::file_text(description.clubs));
}

void write_staged_files(const LeagueDescription& description, const fs::path& directory) {
  // A set-up that was killed leaves its staged files; records are written into
  // them in place, so old ones would survive past the new league's last record.
  for (const std::string& name : new_league_files(description)) remove_old_file(staged(directory, name));
  const HandOver block = league_handover(description);
  write_club_file(description, directory);
  write_player_files(description, block, directory);
  write_new_systemp(staged(directory, systemp::FILENAME), description.setup);
  write_handover(block, staged(directory, kHandoverFile));
  write_staged_schedule(description, directory);
  write_staged_rules(description, directory);
}

// The set-up's line of the league log, once every file is in place. A replaced
// league's log stays: the history goes on with the new league's set-up.
void log_setup(const LeagueDescription& description, const fs::path& directory, bool replaced) {
  const LeagueSetupValues& setup = description.setup;
  const auto franchises =
      std::count_if(setup.franchises.begin(), setup.franchises.end(), [](const std::string& n) { return !n.empty(); });
  LogEntry entry;
  entry.week = setup.week;
  entry.program = "SETUP";
  entry.kind = logkind::SETUP;
  entry.detail = (replaced ? "league replaced: " : "league set up: ") + setup.league_name + ", " +
                 std::to_string(franchises) + " franchises, " + std::to_string(description.players.size()) + " players";
  // The season's year, which a change of season names the archive by.
  if (description.season) entry.detail += ", season " + std::to_string(*description.season);
  Files files(league_handover(description));
  append_log(files, (directory / "").string(), std::move(entry));
}

std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

std::vector<std::string> league_files_in(const fs::path& directory) {
  std::vector<std::string> found;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
    const std::string name = entry.path().filename().string();
    if (is_league_file(name)) found.push_back(name);
  }
  std::sort(found.begin(), found.end());
  return found;
}

HandOver league_handover(const LeagueDescription& description) {
  HandOver block = default_handover();
  block.LEAGUENAME = description.setup.league_name;
  block.DRAFTORDER = description.draft_order;
  block.RULEFLAG = std::to_string(description.setup.rule_flag);
  return block;
}

std::vector<std::string> player_fields(const DescribedPlayer& player, const HandOver& block) {
  const League tables(ClubNames::roster);
  std::vector<std::string> fields(player::FIELDS + 1);
  fields[player::NAME] = compose_player_name(player.last_name, player.first_name, block.NAMESEP);
  fields[player::POS] = tables.pos_field(player.position);
  fields[player::STATUS] = "";
  fields[player::TEAM] = player.club;
  fields[player::JERSEY] = player.jersey;
  return fields;
}

void make_league_directory(const fs::path& directory) {
  std::error_code error;
  fs::create_directories(directory, error);
  if (error) fatal_os("create directory", directory.string(), error.value());
  if (!fs::is_directory(directory)) fatal_os("use directory", directory.string(), ENOTDIR);
}

void create_league(const LeagueDescription& description, const fs::path& directory, bool replace) {
  const fs::path where = fs::absolute(directory);
  const std::vector<std::string> existing = league_files_in(where);
  if (!existing.empty() && !replace) {
    fatal(where.string() + " already holds a league (" + listed(existing) +
          "); give --force to replace it, or choose another directory");
  }
  try {
    write_staged_files(description, where);
  } catch (const FatalError&) {
    for (const std::string& name : new_league_files(description)) remove_quietly(staged(where, name));
    throw;
  }
  // The old league's files that the new one does not replace (its play files, a
  // club table the new league does not have) would pass for the new league's.
  const std::vector<std::string> replacing = new_league_files(description);
  for (const std::string& name : existing) {
    if (std::find(replacing.begin(), replacing.end(), name) == replacing.end()) remove_old_file(where / name);
  }
  for (const std::string& name : replacing) rename_into_place(staged(where, name), where / name);
  log_setup(description, where, !existing.empty());
}

}  // namespace league
