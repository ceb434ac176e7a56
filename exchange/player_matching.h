// Finding the league's player of a scoring play of the play-by-play file: by
// the identity PLAYERID.DAT records for him, else through the roster file (his
// club and shirt number, then his full name at the club), else by the short name
// ("P.Mahomes") at the club; a club's unit (special team, defense) by its entry.
// What cannot be placed says why, by what it asks of the commissioner.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "exchange/play_by_play.h"
#include "exchange/roster_file.h"

namespace league {

class Files;
struct HandOver;

// Why a play was not placed, by what it asks of the commissioner.
enum class UnplacedKind {
  not_found,  // a player the league should hold is not in PLAYER.DAT: add him
  refused,    // the rules would not place it (a jersey of another player, two players fit ...)
  outside,    // a player of a position the league has not: nothing to do
};

// The league's clubs as the import needs them: the TEAM text of a club code, and
// the club's number (the first digits of the league's jerseys); nothing for a
// code the league's club table does not hold.
struct ClubCodes {
  std::function<std::optional<std::string>(const std::string& code)> team;
  std::function<std::optional<int>(const std::string& code)> number;
};

// The club codes of the league's club table.
ClubCodes league_club_codes(const HandOver& block);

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

// PLAYER.DAT's live players, each with the identity of PLAYERID.DAT that still
// counts for its record.
std::vector<LeaguePlayer> read_league_players(Files& files, const HandOver& block);

// Where a play goes, or why it goes nowhere.
struct Placement {
  const LeaguePlayer* player = nullptr;
  std::string looked_for;
  UnplacedKind kind = UnplacedKind::not_found;
  std::string cause;   // the reason's kind, for the counts
  std::string reason;  // the reason with its names
};

class PlayerFinder {
 public:
  PlayerFinder(const std::vector<LeaguePlayer>& players, const ClubCodes& clubs,
               const std::map<std::string, RosterPlayer>& roster);
  Placement place(const ScoringPlay& play) const;

 private:
  bool league_holds_role(PlayRole role) const;
  template <typename Test>
  std::vector<const LeaguePlayer*> matching(const Test& test) const;
  Placement place_unit(const ScoringPlay& play, const std::optional<std::string>& team) const;
  Placement place_listed(Placement placement, const RosterPlayer& listed, const ScoringPlay& play) const;
  Placement place_by_short_name(Placement placement, const ScoringPlay& play, const std::string& team) const;

  const std::vector<LeaguePlayer>& players_;
  const ClubCodes& clubs_;
  const std::map<std::string, RosterPlayer>& roster_;
  std::map<std::string, const LeaguePlayer*> by_id_;
  std::set<int> held_positions_;  // positions of the league's players (ST and DT aside)
};

}  // namespace league
