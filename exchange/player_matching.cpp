/*
 * Decides which PLAYER.DAT record a scoring play belongs to, or why none gets it.
 * read_league_players turns the live records into LeaguePlayer values, and a PlayerFinder built
 * over them takes one play at a time through place(): a unit by club and position code, a player
 * by id, then through his roster file entry, else by short name. A Placement travels down that
 * path by value and gathers its texts on the way; a null player at the end means the play was not
 * placed. The finder and its Placements point into the caller's vector, so that must outlive them
 * and stay unchanged.
 */
#include "exchange/player_matching.h"

#include <algorithm>
#include <memory>

#include "data/clubs.h"
#include "data/handover.h"
#include "data/league.h"
#include "data/playerid.h"
#include "data/records.h"
#include "data/text.h"

namespace league {

namespace {

// The last name for comparing: upper case, without a generational suffix.
std::string comparable_last(std::string_view last) {
  std::string text = upper_name(TRIM(last));
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  // The blank that starts each suffix keeps them apart, so their order does not matter: "GRIFFIN
  // III" ends in " III" but not in " II" and becomes "GRIFFIN". One suffix at most is cut.
  for (const char* suffix : {" JR.", " JR", " SR.", " SR", " II", " III", " IV", " V"}) {
    const std::string s(suffix);
    if (text.size() > s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0) {
      text.resize(text.size() - s.size());
      break;
    }
  }
  return text;
}

std::string position_text(const LeaguePlayer& player) {
  // The first character of POS is the code digit, so "6ST" shows as "ST". The size test also keeps
  // an empty POS from substr(1), which would throw.
  return TRIM(player.pos.size() > 1 ? player.pos.substr(1) : player.pos);
}

Placement refuse(Placement placement, std::string cause, std::string reason) {
  placement.kind = UnplacedKind::refused;
  placement.cause = std::move(cause);
  placement.reason = std::move(reason);
  return placement;
}
Placement not_found(Placement placement) {
  placement.kind = UnplacedKind::not_found;
  placement.cause = "no such player in PLAYER.DAT";
  placement.reason = placement.cause;
  return placement;
}
Placement outside(Placement placement, std::string reason) {
  placement.kind = UnplacedKind::outside;
  placement.cause = "outside the league's positions";
  placement.reason = "outside the league's positions: " + reason;
  return placement;
}

// The one player found: placed when his position makes plays of the kind.
Placement accept(Placement placement, const LeaguePlayer& player, const ScoringPlay& play) {
  if (!role_suits(play.role, player.code))
    return refuse(placement, "position does not make the play",
                  player.name + " is " + position_text(player) + ": " + role_text(play.role) + " is no " +
                      position_text(player) + " play");
  // kind keeps its default not_found on a placed play, so a caller has to look at player before
  // kind.
  placement.player = &player;
  return placement;
}

// A record another id names is another player than the play's.
bool another_players(const LeaguePlayer& player, const ScoringPlay& play) {
  // An id missing on either side is no conflict, which leaves records without an identity open to
  // the jersey and name searches.
  return !player.id.empty() && !play.player_id.empty() && player.id != play.player_id;
}

Placement several(Placement placement, std::size_t count) {
  return refuse(placement, "several players of PLAYER.DAT match",
                std::to_string(count) + " players of PLAYER.DAT match");
}

// Whether a record's name is the roster file's player: the last name, and the
// initial of his football or legal first name.
bool names_agree(const LeaguePlayer& player, const std::string& last, const std::string& initials) {
  // With "BOB" and "ROBERT" the initials are "BR", and a record under either first name agrees.
  return player.last == last && !player.first.empty() && initials.find(player.first[0]) != std::string::npos;
}

}  // namespace

// PLAYER.DAT's live players, each with the identity of PLAYERID.DAT that still
// counts for its record.
std::vector<LeaguePlayer> read_league_players(Files& files, const HandOver& block) {
  std::string offsets;
  files.OPENFILE(block.DATAPATH + player::FILENAME, kPlayerFile, offsets, player::SPEC, kFieldWidthDigits);
  const long count = files.record_count(kPlayerFile, player::LENGTH);
  std::map<long, PlayerIdentity> identities;
  // Keyed by record number, since skipping deleted records makes a position in the vector useless
  // for the lookup; of two entries for one record emplace keeps the first.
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
    // The order of the tests matters: insert claims the id, so it runs last and an identity that
    // no longer holds claims nothing. When two records hold the same id, the first in file order
    // gets it and the later one stays without.
    const auto identity = identities.find(r);
    if (identity != identities.end() && identity_holds(identity->second, player.name, player.pos, player.team, false) &&
        ids.insert(identity->second.id).second)
      player.id = identity->second.id;
    players.push_back(std::move(player));
  }
  files.close(kPlayerFile);
  return players;
}

PlayerFinder::PlayerFinder(const std::vector<LeaguePlayer>& players, const ClubCodes& clubs,
                           const std::map<std::string, RosterPlayer>& roster)
    : players_(players), clubs_(clubs), roster_(roster) {
  for (const LeaguePlayer& player : players_) {
    if (!player.id.empty()) by_id_.emplace(player.id, &player);
    // Codes 6 and 9 are a club's special team and defense, as place_unit uses them. Counting them
    // here could make a league that holds just units seem to have a position for a single player's
    // play.
    if (player.code != 6 && player.code != 9) held_positions_.insert(player.code);
  }
}

Placement PlayerFinder::place(const ScoringPlay& play) const {
  const std::optional<std::string> team = clubs_.team(play.club);
  if (play.scorer != Scorer::player) return place_unit(play, team);
  Placement placement;
  placement.looked_for = (play.player_name.empty() ? play.player_id : play.player_name) + " (" + play.club + ")";
  if (!team)
    return refuse(placement, "club not in the club table", "club " + play.club + " is not in the league's club table");
  // A known id settles the matter: accept() places or refuses, and no name search follows. The
  // record's club is not compared, so a player whose record names another club is still found.
  if (const auto known = by_id_.find(play.player_id); !play.player_id.empty() && known != by_id_.end())
    return accept(placement, *known->second, play);
  // Asked before the roster and name searches so that a play the league has no position for ends
  // as outside, not as a missing player to add.
  if (!league_holds_role(play.role))
    return outside(placement, std::string(role_text(play.role)) + " the league has no position for");
  const auto listed = roster_.find(play.player_id);
  if (listed != roster_.end()) return place_listed(placement, listed->second, play);
  return place_by_short_name(placement, play, *team);
}

bool PlayerFinder::league_holds_role(PlayRole role) const {
  return std::any_of(held_positions_.begin(), held_positions_.end(), [&](int code) { return role_suits(role, code); });
}

template <typename Test>
std::vector<const LeaguePlayer*> PlayerFinder::matching(const Test& test) const {
  std::vector<const LeaguePlayer*> found;
  for (const LeaguePlayer& player : players_)
    if (test(player)) found.push_back(&player);
  return found;
}

Placement PlayerFinder::place_unit(const ScoringPlay& play, const std::optional<std::string>& team) const {
  const bool special = play.scorer == Scorer::special_team;
  Placement placement;
  placement.looked_for = std::string(special ? "the special team of " : "the defensive team of ") + play.club;
  if (!team)
    return refuse(placement, "club not in the club table", "club " + play.club + " is not in the league's club table");
  const int code = special ? 6 : 9;
  const auto found = matching([&](const LeaguePlayer& p) { return p.code == code && p.team == *team; });
  if (found.empty()) return not_found(placement);
  if (found.size() > 1) return several(placement, found.size());
  placement.player = found.front();
  return placement;
}

// Through the roster file: the league's jersey of the club and shirt, else the
// full name at the club (football or legal first name).
Placement PlayerFinder::place_listed(Placement placement, const RosterPlayer& listed, const ScoringPlay& play) const {
  // From here the roster file's club counts, not the play's, and looked_for is rewritten to match.
  // A shirt that gives no number from 0 to 99 skips the jersey search and leaves the full name.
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
  // Both sides need the same form: the records' names went through comparable_last and upper_name
  // in read_league_players, so the roster file's names do too, after their conversion.
  const std::string last = comparable_last(utf8_to_cp437_transliterated(listed.last_name, replaced));
  const std::string football = upper_name(utf8_to_cp437_transliterated(first, replaced));
  const std::string legal = upper_name(utf8_to_cp437_transliterated(listed.first_name, replaced));
  const std::string initials = football.substr(0, 1) + legal.substr(0, 1);
  if (const std::optional<std::string> jersey = number && shirt ? league_jersey(*number, *shirt) : std::nullopt) {
    const auto worn = matching([&](const LeaguePlayer& p) { return p.jersey == *jersey; });
    if (worn.size() > 1) return several(placement, worn.size());
    // A single wearer decides: if he is someone else, the play is refused instead of trying the
    // full name. Without a wearer the search goes on below.
    if (worn.size() == 1) {
      const LeaguePlayer& wearer = *worn.front();
      if (another_players(wearer, play) || !names_agree(wearer, last, initials))
        return refuse(placement, "the jersey is another player's",
                      "jersey " + *jersey + " is " + wearer.name + ", not " +
                          (play.player_name.empty() ? first + " " + listed.last_name : play.player_name));
      return accept(placement, wearer, play);
    }
  }
  // Without a jersey to narrow the search the whole first name has to fit, where names_agree is
  // content with an initial.
  const auto found = matching([&](const LeaguePlayer& p) {
    return p.team == *team && p.last == last && (p.first == football || p.first == legal) && !another_players(p, play);
  });
  if (found.empty()) return not_found(placement);
  if (found.size() > 1) return several(placement, found.size());
  return accept(placement, *found.front(), play);
}

// "P.Mahomes": the initial and the last name against "MAHOMES, Patrick" at the
// club; a record another id names is not his, and of the records that fit only
// one whose position makes the play may take it.
Placement PlayerFinder::place_by_short_name(Placement placement, const ScoringPlay& play,
                                            const std::string& team) const {
  const std::string& short_name = play.player_name;
  const std::size_t dot = short_name.find('.');
  // Text is needed on both sides of the first dot: ".Mahomes" and "P." are refused, "P.Mahomes"
  // gives 'P' and "MAHOMES".
  if (short_name.empty() || dot == std::string::npos || dot == 0 || dot + 1 >= short_name.size())
    return refuse(placement, "no usable name", "no usable name");
  const char initial = upper_name(short_name.substr(0, 1))[0];
  const std::string last = comparable_last(short_name.substr(dot + 1));
  const auto found = matching([&](const LeaguePlayer& p) {
    return p.team == team && p.last == last && !p.first.empty() && p.first[0] == initial && !another_players(p, play);
  });
  // Two namesakes at the club are no tie when just one of them has a position that makes the play:
  // he gets it. If none suits, the first goes to accept() for the refusal text that names his
  // position.
  std::vector<const LeaguePlayer*> suited;
  for (const LeaguePlayer* p : found)
    if (role_suits(play.role, p->code)) suited.push_back(p);
  if (suited.size() > 1) return several(placement, suited.size());
  if (suited.size() == 1) return accept(placement, *suited.front(), play);
  if (!found.empty()) return accept(placement, *found.front(), play);  // refused: his position
  return not_found(placement);
}

ClubCodes league_club_codes(const HandOver& block) {
  Files files(block);
  auto table = std::make_shared<const ClubTable>(clubs::read_table(files));
  ClubCodes codes;
  // Both functions share ownership of the table, which therefore outlives this call and the local
  // Files.
  codes.number = [table](const std::string& code) -> std::optional<int> {
    const int number = club_of_code(*table, code);
    if (number == 0) return std::nullopt;
    return number;
  };
  codes.team = [table](const std::string& code) -> std::optional<std::string> {
    const int number = club_of_code(*table, code);
    if (number == 0) return std::nullopt;
    // Club numbers start at 1 and the table at element 0, so club 1 is (*table)[0]; 0 was turned
    // away above as no club.
    return (*table)[static_cast<std::size_t>(number - 1)].name;
  };
  return codes;
}

}  // namespace league
