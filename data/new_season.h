// The change from one season to the next: the season's league files and
// reports archived in SEASONS/YEAR of the league directory, and the league
// started again with the same name, franchises, clubs, scoring, limits and
// rules, week 1, empty rosters, every player available, a round robin drawn
// anew for the new draft order. Format: docs/files.md, SEASONS.
//
// Interrupted at any point, the league is the old season whole or the new one
// whole. The new season is built in SEASONS/NEW.tmp (the archive's copies, the
// files that change, the list of the old season's files that go), every file
// synced; renaming that folder to SEASONS/NEW is the marker, written last. Only
// then do the files move into place, LEAGUE.LOG last. The next program that
// takes the league's lock calls finish_new_season: a SEASONS/NEW.tmp goes (the
// old season stays), a SEASONS/NEW is put in place.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"

namespace league {

namespace seasons {
inline const std::string FOLDER = "SEASONS";
inline const std::string PREPARING = "NEW.tmp";  // SEASONS/NEW.tmp: being built
inline const std::string READY = "NEW";          // SEASONS/NEW: built whole, being put in place
inline const std::string REMOVALS = "REMOVE.LST";
}  // namespace seasons

// ---- Keepers
//
// A keep file holds lines "KEEP: FRANCHISE = PLAYER" (blank lines and lines
// beginning with '#' ignored): PLAYER is the NAME as PLAYER.DAT holds it
// ("LAST, First") or the player's id of PLAYERID.DAT ("00-0033873"), which
// finds him whatever his club. A kept player begins the new season on the
// franchise that held him at the end of the old one.
struct KeepLine {
  int line = 0;
  std::string franchise;
  std::string player;
};
struct KeepFault {
  int line = 0;  // 0: the file as a whole
  std::string message;
};
std::vector<KeepLine> parse_keep_file(std::string_view text, std::vector<KeepFault>& faults);

// The players kept into the league's current season (its history's KEEPER
// lines), how many per franchise name.
std::map<std::string, int> season_keepers(const std::string& log_host_path);

enum class DraftOrderChoice {
  // The last season's final standings turned round: the champion picks last.
  // With playoffs the final standings are the places the bracket settled
  // (places still shared by seed), then the regular season's standings.
  reverse_standings,
  listed,  // the franchise table's order as it stands
};

// A player of a new roster file, as the new season's PLAYER.DAT holds him.
struct SeasonPlayer {
  std::string NAME, POS, TEAM, JERSEY;
  std::string id;  // PLAYERID.DAT's id; empty: none
};

struct NewSeasonRequest {
  std::optional<int> archive_as;  // the year the old season is archived under
  DraftOrderChoice draft_order = DraftOrderChoice::reverse_standings;
  std::string program = "SETUP";  // the program column of the log line
  std::vector<KeepLine> keep;     // the players kept (--keep)
  // The players of a new roster file (--players): the new season's PLAYER.DAT
  // and PLAYERID.DAT; nothing: the old season's players.
  std::optional<std::vector<SeasonPlayer>> players;
  std::optional<WriteFault> fault;
  std::function<void()> on_sync;
};

struct NewSeasonResult {
  int archived_year = 0;
  int new_year = 0;
  std::vector<std::string> draft_order;  // the franchises in the new season's order
  bool by_standings = false;             // the order is the final standings turned round
  bool playoffs = false;                 // ... with the playoffs' places first (RULES.DAT's PLAYOFFS)
  std::string champion;                  // the playoffs' champion; empty: none crowned
  std::string summary;                   // lines for the commissioner
  std::vector<KeepFault> keep_faults;    // the keep lines refused: nothing was changed
};

// Starts the new season of the league in `directory` (the caller holds its
// lock). Keep lines that name no franchise, no player or a player that
// franchise did not hold are refused in keep_faults, nothing changed. A league
// that cannot change season (a correction under way, an archive
// of that year already there, no year to name the season by) ends the program
// with the reason, nothing changed.
NewSeasonResult start_new_season(const std::filesystem::path& directory, const NewSeasonRequest& request);

// Why the league in `directory` cannot change season now with the old one
// archived as `year` (a correction under way, that year's folder there, an
// earlier change unfinished); "" when it can.
std::string new_season_refusal(const std::filesystem::path& directory, int year);

// Completes or undoes a change of season a run left unfinished (the caller holds
// the lock); what it did, or "" when nothing was unfinished.
std::string finish_new_season(const std::filesystem::path& directory, std::optional<WriteFault> fault = std::nullopt);

enum class UnfinishedSeason { none, preparing, ready };
UnfinishedSeason unfinished_new_season(const std::filesystem::path& directory);

// The years archived in SEASONS/, oldest first.
std::vector<int> archived_seasons(const std::filesystem::path& directory);

// The year a SEASONS/ folder name stands for ("2024"); nothing for any other name.
std::optional<int> season_folder_year(std::string_view name);

// The league's season year: the one the last NEW-SEASON line of the log began,
// else the season its last SETUP line names (a league set up from a roster file)
// or, without one, the year that line was written in, else the year of the log's
// last line; nothing without any.
std::optional<int> league_season_year(const std::filesystem::path& directory);

// The NEW-SEASON line's detail, and the new season's year read back from one.
std::string new_season_detail(int new_year, int archived_year, const std::vector<std::string>& order);
std::optional<int> year_begun(std::string_view detail);

}  // namespace league
