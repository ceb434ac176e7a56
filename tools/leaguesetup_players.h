// The players of a roster file brought into a league: into a new league's
// description (leaguesetup --players), or appended to an existing league's
// PLAYER.DAT (leaguesetup --add-players).
//
// Every club of the league's table also gets its SPECIAL TEAM (ST) and DEFENSE
// (DT) entry when the league has none for it yet. A selection that does not fit
// the 1100 players of PLAYER.DAT's list is refused before anything is written.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/records.h"
#include "tools/leaguesetup_description.h"

namespace league {

// What leaguesetup was asked to import.
struct PlayerFileRequest {
  std::string file;
  std::optional<int> season;
  std::set<int> positions{1, 2, 3, 4, 5};
  bool all_statuses = false;
  std::optional<std::set<std::string>> statuses;  // --statuses: exactly these
};

// The ST and DT entries of clubs that lack them: "<CLUB> SPECIAL TEAM" (or
// "SPECIALS" where that is too long) and "<CLUB> DEFENSE", without jersey.
// `held` holds the (position code, club) of the entries the league has.
std::vector<DescribedPlayer> club_team_entries(const ClubTable& table,
                                               const std::set<std::pair<int, std::string>>& held);

// Adds the file's players to the description. Returns the summary for the user;
// an error (the file, a missing column, several seasons, no room) is thrown
// through the fatal path with status 1.
std::string add_file_players(LeagueDescription& description, const PlayerFileRequest& request);

// Appends the file's players PLAYER.DAT does not hold yet to the league in
// `directory`, reusing deleted records, with their ids in PLAYERID.DAT, and
// returns what was added and what was not. A player the league holds by his id
// is held; one it holds without an id (a league set up before identities, or a
// typed player) is found by name at his club and position, legal or football
// first name: exactly one record without an identity fits, and his id is recorded
// for it; more than one, or one of another initial, leaves him listed, not added. The caller holds the league's lock.
// `fault` and `on_sync` are the write-fault seam and the sync observer of the reliability tests.
std::string add_players_to_league(const std::filesystem::path& directory, const PlayerFileRequest& request,
                                  std::optional<WriteFault> fault = std::nullopt, std::function<void()> on_sync = {});

}  // namespace league
