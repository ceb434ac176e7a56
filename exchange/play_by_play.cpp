/*
 * Turns a play-by-play CSV file into one week's scoring events and, on request, its players'
 * yardage totals. read_week_events streams the rows, keeps those of the wanted season type and
 * week, copies their needed columns into a PbpRow and passes it to scoring_events. There each rule
 * of the fixed table scoring_rules whose test holds gives an event, and make_play fills the
 * event's plays from the columns named in the rule's PlaySpecs. YardageWeek adds up the same rows
 * by player id. Matches are held by season until the last row, since only then is the newest
 * season known.
 */
#include "exchange/play_by_play.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "data/text.h"
#include "exchange/bytesource.h"
#include "exchange/csv.h"

namespace league {

namespace {

using C = PbpColumn;

// The flag spellings accepted, compared exactly; other text, the empty value included, counts as
// not set.
bool is_one_text(std::string_view v) {
  return v == "1" || v == "1.0" || v == "TRUE" || v == "True" || v == "true";
}

bool is_one(const PbpRow& row, C column) {
  return is_one_text(row[column]);
}

// A touchdown of the team that did not have the ball: return_touchdown, or a
// td_team other than posteam (a blocked field goal returned has return_touchdown 0).
bool by_other_team(const PbpRow& row) {
  // The flag decides alone, even when the club columns are empty.
  if (is_one(row, C::return_touchdown)) return true;
  // Both clubs must be filled: an empty one would differ from the other and turn a team's own
  // touchdown into a return. With touchdown 1, posteam "AAA" and td_team "BBB" it holds; with
  // posteam empty it does not.
  return is_one(row, C::touchdown) && !row[C::td_team].empty() && !row[C::posteam].empty() &&
         row[C::td_team] != row[C::posteam];
}

// The plays the punt return and field goal return rules claim; the return rules after them exclude
// these.
bool kick_or_punt(const PbpRow& row) {
  return row[C::play_type] == "field_goal" || row[C::play_type] == "punt";
}

using Columns = std::vector<C>;

// One play of a rule: its type, for whom, the column of the player's id and name
// in his role, whether the touchdown scorer takes precedence, what the play asks
// of the position, the column of the club and the columns that may hold the yards.
struct PlaySpec {
  int playtype;
  Scorer scorer;
  const char* slot;
  // C::count in id and name means no column. It is one past the last value of a row, so it must
  // not be used to index one.
  C id;
  C name;
  // When set, td_player_id and td_player_name replace the role's own columns if the id is filled.
  bool td_scorer_first;
  PlayRole role;
  C club;
  // Order matters: set_yards takes the first column with a number other than 0.
  Columns yards;  // empty: a play without yards
  std::optional<int> points;
};

// One row of the table. applies is a plain function pointer, so the lambdas given for it cannot
// capture anything.
struct ScoringRule {
  const char* kind;
  bool (*applies)(const PbpRow&);
  std::vector<PlaySpec> plays;
};

// The league's play type codes as written to ScoringPlay::playtype. OTHER also marks the
// conversion plays that scoring_events drops when they name nobody.
constexpr int RUN = 1, PASS = 2, RECPTION = 3, POINT_AFTER_TD = 4, FIELD_GOAL = 5, KICK_RETURN = 6, INTERCEPTION = 7,
              FUMBLE_RETURN = 8, BLOCKED_PUNT = 9, SAFETY = 10, OTHER = 14;

// The club's unit of a return touchdown: the scoring club's.
PlaySpec unit(int playtype, Scorer scorer, Columns yards, C club = C::td_team) {
  // Without a player there are no id and name columns; make_play reads those for Scorer::player
  // only.
  return {playtype, scorer, "team", C::count, C::count, false, PlayRole::special, club, std::move(yards), std::nullopt};
}
// The touchdown scorer comes first because the man in the role column need not be the one who
// reached the end zone, as after a lateral.
PlaySpec returner(int playtype, C id, C name, PlayRole role, Columns yards) {
  return {playtype, Scorer::player, "scorer", id, name, true, role, C::td_team, std::move(yards), std::nullopt};
}
// td_first must stay false for a passer: the touchdown scorer of a passing play is the receiver,
// who would otherwise take the passer's place.
PlaySpec offense(int playtype, const char* slot, C id, C name, bool td_first, C club, Columns yards,
                 std::optional<int> points = std::nullopt) {
  return {playtype, Scorer::player, slot, id, name, td_first, PlayRole::offense, club, std::move(yards), points};
}
// The club is posteam because a kick has no touchdown and so no td_team to go by.
PlaySpec kick(int playtype, Columns yards) {
  return {playtype, Scorer::player, "kicker",   C::kicker_player_id, C::kicker_player_name,
          false,    PlayRole::kick, C::posteam, std::move(yards),    std::nullopt};
}

// The import's scoring rules; docs/files.md's table is this one. The touchdown rules
// exclude each other (each asks what the ones before it did not hold); field
// goal, extra point, conversion and safety stand apart.
const std::vector<ScoringRule>& scoring_rules() {
  // Built once, on the first call. The order here is the order of a row's events. A new touchdown
  // rule needs its condition negated in the later ones, or one touchdown gives two events.
  static const std::vector<ScoringRule> rules{
      {"passing touchdown",
       [](const PbpRow& r) { return is_one(r, C::pass_touchdown); },
       {offense(PASS, "passer", C::passer_player_id, C::passer_player_name, false, C::td_team, {C::yards_gained}),
        offense(RECPTION, "scorer", C::receiver_player_id, C::receiver_player_name, true, C::td_team,
                {C::yards_gained})}},
      {"rushing touchdown",
       [](const PbpRow& r) { return is_one(r, C::rush_touchdown) && !is_one(r, C::pass_touchdown); },
       {offense(RUN, "scorer", C::rusher_player_id, C::rusher_player_name, true, C::td_team, {C::yards_gained})}},
      {"interception return touchdown",
       [](const PbpRow& r) { return by_other_team(r) && is_one(r, C::interception); },
       {returner(INTERCEPTION, C::interception_player_id, C::interception_player_name, PlayRole::defense,
                 {C::return_yards}),
        unit(INTERCEPTION, Scorer::defense, {C::return_yards})}},
      {"blocked punt touchdown",
       [](const PbpRow& r) { return by_other_team(r) && !is_one(r, C::interception) && is_one(r, C::punt_blocked); },
       {unit(BLOCKED_PUNT, Scorer::special_team, {C::return_yards, C::fumble_recovery_1_yards}),
        returner(BLOCKED_PUNT, C::fumble_recovery_1_player_id, C::fumble_recovery_1_player_name, PlayRole::special,
                 {C::return_yards, C::fumble_recovery_1_yards})}},
      {"punt return touchdown",
       [](const PbpRow& r) {
         // fumble_lost is not asked, so a punt returned for a touchdown stays a punt return even
         // when the row also has a lost fumble.
         return by_other_team(r) && !is_one(r, C::interception) && !is_one(r, C::punt_blocked) &&
                r[C::play_type] == "punt";
       },
       {returner(KICK_RETURN, C::punt_returner_player_id, C::punt_returner_player_name, PlayRole::special,
                 {C::return_yards, C::fumble_recovery_1_yards}),
        unit(KICK_RETURN, Scorer::special_team, {C::return_yards, C::fumble_recovery_1_yards})}},
      {"field goal return touchdown",  // a blocked or missed field goal returned
       [](const PbpRow& r) {
         // The scorer is read from the td_player columns, as the table has no returner column for
         // field goals.
         return by_other_team(r) && !is_one(r, C::interception) && r[C::play_type] == "field_goal";
       },
       {returner(KICK_RETURN, C::td_player_id, C::td_player_name, PlayRole::special,
                 {C::return_yards, C::fumble_recovery_1_yards}),
        unit(KICK_RETURN, Scorer::special_team, {C::return_yards, C::fumble_recovery_1_yards})}},
      {"fumble return touchdown",
       [](const PbpRow& r) {
         // Field goals and punts are left out since their own rules above take them, with or
         // without a lost fumble.
         return by_other_team(r) && !is_one(r, C::interception) && !is_one(r, C::punt_blocked) && !kick_or_punt(r) &&
                is_one(r, C::fumble_lost);
       },
       {returner(FUMBLE_RETURN, C::fumble_recovery_1_player_id, C::fumble_recovery_1_player_name, PlayRole::defense,
                 {C::fumble_recovery_1_yards, C::return_yards}),
        unit(FUMBLE_RETURN, Scorer::defense, {C::fumble_recovery_1_yards, C::return_yards})}},
      {"kick-off return touchdown",
       [](const PbpRow& r) {
         // A kick-off with fumble_lost set has already gone to the fumble return rule, so it must
         // be refused here.
         return by_other_team(r) && !is_one(r, C::interception) && !is_one(r, C::punt_blocked) && !kick_or_punt(r) &&
                !is_one(r, C::fumble_lost) && r[C::play_type] == "kickoff";
       },
       {returner(KICK_RETURN, C::kickoff_returner_player_id, C::kickoff_returner_player_name, PlayRole::special,
                 {C::return_yards}),
        unit(KICK_RETURN, Scorer::special_team, {C::return_yards})}},
      {"other return touchdown",
       [](const PbpRow& r) {
         // What is left of the other team's touchdowns once the rules above have refused them, so
         // that such a score still gives an event.
         return by_other_team(r) && !is_one(r, C::interception) && !is_one(r, C::punt_blocked) && !kick_or_punt(r) &&
                !is_one(r, C::fumble_lost) && r[C::play_type] != "kickoff";
       },
       {returner(KICK_RETURN, C::td_player_id, C::td_player_name, PlayRole::special, {C::return_yards}),
        unit(KICK_RETURN, Scorer::special_team, {C::return_yards})}},
      {"fumble recovery touchdown",  // the offense's own fumble recovered in the end zone
       [](const PbpRow& r) {
         // Since by_other_team needs td_team and posteam filled, a touchdown without either of
         // them and without the return, pass and rush flags lands here.
         return is_one(r, C::touchdown) && !is_one(r, C::pass_touchdown) && !is_one(r, C::rush_touchdown) &&
                !by_other_team(r);
       },
       {offense(FUMBLE_RETURN, "scorer", C::fumble_recovery_1_player_id, C::fumble_recovery_1_player_name, true,
                C::td_team, {C::fumble_recovery_1_yards})}},
      {"field goal",
       [](const PbpRow& r) { return r[C::field_goal_result] == "made"; },
       {kick(FIELD_GOAL, {C::kick_distance})}},
      {"extra point", [](const PbpRow& r) { return r[C::extra_point_result] == "good"; }, {kick(POINT_AFTER_TD, {})}},
      {"two-point conversion",
       [](const PbpRow& r) { return r[C::two_point_conv_result] == "success"; },
       {offense(OTHER, "passer", C::passer_player_id, C::passer_player_name, false, C::posteam, {}, 2),
        offense(OTHER, "receiver", C::receiver_player_id, C::receiver_player_name, false, C::posteam, {}, 2),
        offense(OTHER, "rusher", C::rusher_player_id, C::rusher_player_name, false, C::posteam, {}, 2)}},
      {"safety", [](const PbpRow& r) { return is_one(r, C::safety); }, {unit(SAFETY, Scorer::defense, {}, C::defteam)}},
  };
  return rules;
}

// The yards of a play: the first column holding a number other than 0, else the
// description's of the scorer, else a column's 0; else not found.
void set_yards(ScoringPlay& play, const PlaySpec& spec, const PbpRow& row, const std::string& scorer_name) {
  // Extra points, conversions and safeties end here with 0 yards and yards_found still true, so
  // they do not count as lacking a figure.
  if (spec.yards.empty()) return;
  bool zero = false;
  for (C column : spec.yards) {
    // A 0 is only remembered, since a later column may hold the real distance: return_yards 0 and
    // fumble_recovery_1_yards 35 give 35.
    const std::optional<int> yards = play_yards(row[column]);
    if (yards && *yards != 0) {
      play.yards = *yards;
      return;
    }
    zero = zero || yards.has_value();
  }
  // A distance told in the description, even 0, outranks a 0 from the columns.
  if (const std::optional<int> told = description_yards(row[C::desc], scorer_name)) {
    // description_yards does not cut its number, so it gets the same limits here as play_yards
    // sets for the columns.
    play.yards = std::clamp(*told, -99, 100);
    return;
  }
  // yards keeps its initial 0 either way; the flag tells a 0 that a column held from a figure
  // found nowhere.
  play.yards_found = zero;
}

// Fills one play from the row. The player must be settled before the yards, because the
// description is searched by his name.
ScoringPlay make_play(const PlaySpec& spec, const PbpRow& row) {
  ScoringPlay play;
  play.playtype = spec.playtype;
  play.scorer = spec.scorer;
  play.slot = spec.slot;
  play.role = spec.role;
  play.club = row[spec.club];
  // The other club column stands in for an empty one: posteam for td_team, and td_team for posteam
  // or defteam. If both are empty the club stays empty.
  if (play.club.empty()) play.club = spec.club == C::td_team ? row[C::posteam] : row[C::td_team];
  play.points = spec.points;
  // A club's unit has no player of its own, so its yards are looked up under the touchdown
  // scorer's name.
  std::string scorer_name = row[C::td_player_name];
  if (spec.scorer == Scorer::player) {
    // Decided once by the id, so that id and name come from the same pair of columns and never
    // describe two different players.
    const bool from_td = spec.td_scorer_first && !row[C::td_player_id].empty();
    play.player_id = from_td ? row[C::td_player_id] : (spec.id == C::count ? "" : row[spec.id]);
    play.player_name = from_td ? row[C::td_player_name] : (spec.name == C::count ? "" : row[spec.name]);
    scorer_name = play.player_name;
  }
  set_yards(play, spec, row, scorer_name);
  return play;
}

// A plain range test, defined for negative char values too, which std::isdigit does not accept.
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

// The position ties each name to its PbpColumn value. A new column goes into the enum and here at
// the same place; a name left out at the end would compile as an empty one, and a swapped pair
// would read the wrong data.
const std::array<std::string_view, kPbpColumns> kPbpColumnNames{
    "game_id",
    "play_id",
    "season",
    "week",
    "season_type",
    "posteam",
    "defteam",
    "qtr",
    "time",
    "desc",
    "play_type",
    "yards_gained",
    "touchdown",
    "pass_touchdown",
    "rush_touchdown",
    "return_touchdown",
    "td_team",
    "td_player_id",
    "td_player_name",
    "passer_player_id",
    "passer_player_name",
    "receiver_player_id",
    "receiver_player_name",
    "rusher_player_id",
    "rusher_player_name",
    "kicker_player_id",
    "kicker_player_name",
    "interception_player_id",
    "interception_player_name",
    "kickoff_returner_player_id",
    "kickoff_returner_player_name",
    "punt_returner_player_id",
    "punt_returner_player_name",
    "fumble_recovery_1_player_id",
    "fumble_recovery_1_player_name",
    "fumble_recovery_1_yards",
    "return_yards",
    "field_goal_result",
    "kick_distance",
    "extra_point_result",
    "two_point_conv_result",
    "safety",
    "interception",
    "fumble_lost",
    "punt_blocked",
};

// Bound by position to YardageColumn in the same way; these names are looked up only when yardage
// is asked for.
const std::array<std::string_view, kYardageColumns> kYardageColumnNames{
    "play_deleted",
    "aborted_play",
    "two_point_attempt",
    "passing_yards",
    "rushing_yards",
    "receiving_yards",
    "complete_pass",
    "lateral_rusher_player_id",
    "lateral_rusher_player_name",
    "lateral_rushing_yards",
    "lateral_receiver_player_id",
    "lateral_receiver_player_name",
    "lateral_receiving_yards",
    "fumbled_1_player_id",
    "fumbled_1_player_name",
    "fumbled_1_team",
};

// ---- Yardage of a week -------------------------------------------------------------------

namespace {

using Y = YardageColumn;

// A figure of a row: its whole number; nothing when missing or no whole number.
std::optional<int> row_figure(std::string_view text) {
  // A missing figure is told apart from 0: it adds nothing and creates no player, whereas a 0 does
  // list him.
  if (text.empty()) return std::nullopt;
  return checked_whole_number(text, kInt16Min, kInt16Max, NumberText::only);
}

// The short names kept of a player (the published ones are far shorter).
constexpr std::size_t kKeptNameBytes = 64;

}  // namespace

// Finds a player's totals or starts them. The pointer goes into players_, so it holds only until
// the next new player is added; callers use it at once.
PlayerYardage* YardageWeek::player(const std::string& id, const std::string& name, const std::string& club,
                                   const std::string& game) {
  // Without an id there is nothing to key on, so the figure is dropped and callers must test for
  // null.
  if (id.empty()) return nullptr;
  // The size before the push is the index the new entry will get. For a known id emplace changes
  // nothing and at gives his old index.
  const auto [at, added] = by_id_.emplace(id, players_.size());
  // Name, club and game are set here only, so later rows with other values do not change them.
  if (added) players_.push_back({id, name.substr(0, kKeptNameBytes), club, game, false, {}});
  return &players_[at->second];
}

// Books one row's figures. It must not be called after take(), which moves the list out but leaves
// by_id_ with indexes into it.
void YardageWeek::add_row(const PbpRow& row, const YardageRow& more) {
  // Leaving before any lookup means a skipped row does not list its players either.
  if (is_one_text(more[Y::play_deleted]) || is_one_text(more[Y::aborted_play]) || row[C::play_type] == "no_play" ||
      is_one_text(more[Y::two_point_attempt]))
    return;
  const std::string& game = row[C::game_id];
  const std::string& club = row[C::posteam];
  const auto add_yards = [&](const std::string& id, const std::string& name, YardageFigure figure,
                             const std::string& text) {
    // The figure is read before player() is called, so a passer or rusher without yards on this
    // row is not entered for it.
    const std::optional<int> yards = row_figure(text);
    if (!yards) return;
    if (PlayerYardage* p = player(id, name, club, game)) {
      p->totals.add(figure, *yards);
      p->offense = true;
    }
  };
  add_yards(row[C::passer_player_id], row[C::passer_player_name], YardageFigure::passing, more[Y::passing_yards]);
  add_yards(row[C::rusher_player_id], row[C::rusher_player_name], YardageFigure::rushing, more[Y::rushing_yards]);
  // A lateral splits one play's yards between two columns, and each man is credited with his own
  // part.
  add_yards(more[Y::lateral_rusher_player_id], more[Y::lateral_rusher_player_name], YardageFigure::rushing,
            more[Y::lateral_rushing_yards]);
  add_yards(row[C::receiver_player_id], row[C::receiver_player_name], YardageFigure::receiving,
            more[Y::receiving_yards]);
  add_yards(more[Y::lateral_receiver_player_id], more[Y::lateral_receiver_player_name], YardageFigure::receiving,
            more[Y::lateral_receiving_yards]);
  // Adds one to a counted figure. An empty of_club falls back to the club with the ball.
  const auto count = [&](const std::string& id, const std::string& name, const std::string& of_club,
                         YardageFigure figure, bool offense) {
    if (PlayerYardage* p = player(id, name, of_club.empty() ? club : of_club, game)) {
      p->totals.add(figure, 1);
      // Only ever switched on: a lost fumble passes false and must not undo what an earlier pass,
      // run or catch has set.
      p->offense = p->offense || offense;
    }
  };
  // The catch counts even when the row has no receiving yards; a lateral receiver gets yards but
  // no reception.
  if (is_one_text(more[Y::complete_pass]))
    count(row[C::receiver_player_id], row[C::receiver_player_name], club, YardageFigure::receptions, true);
  if (is_one(row, C::interception))
    count(row[C::passer_player_id], row[C::passer_player_name], club, YardageFigure::interceptions, true);
  // The fumbler may belong to either club, as on a return, hence his own team column and no claim
  // that he played on offense.
  if (is_one(row, C::fumble_lost))
    count(more[Y::fumbled_1_player_id], more[Y::fumbled_1_player_name], more[Y::fumbled_1_team],
          YardageFigure::fumbles_lost, false);
}

// Empty text gives nothing rather than 0, which set_yards relies on to go on to the next source.
// As examples of the cut, "120" becomes 100 and "-120" becomes -99.
std::optional<int> play_yards(std::string_view text) {
  const std::optional<int> yards = checked_whole_number(text, kInt16Min, kInt16Max, NumberText::only);
  if (!yards) return std::nullopt;
  return std::clamp(*yards, -99, 100);
}

// Reads a distance only where it follows the name at once: "pass to A.Back for 12 yards,
// TOUCHDOWN" gives 12 for "A.Back", while "A.Back left end for 12 yards, TOUCHDOWN" gives nothing.
std::optional<int> description_yards(std::string_view desc, std::string_view scorer) {
  if (scorer.empty()) return std::nullopt;
  // The last mention is used because a description can name a player several times and the scoring
  // part comes at the end.
  const std::size_t named = desc.rfind(scorer);
  if (named == std::string_view::npos) return std::nullopt;
  std::string_view rest = desc.substr(named + scorer.size());
  static constexpr std::string_view kNoGain = " for no gain, TOUCHDOWN";
  if (rest.substr(0, kNoGain.size()) == kNoGain) return 0;
  static constexpr std::string_view kFor = " for ";
  if (rest.substr(0, kFor.size()) != kFor) return std::nullopt;
  rest.remove_prefix(kFor.size());
  // A leading minus is stepped over first, so that "-3" is taken as one number.
  std::size_t digits = rest.empty() || rest[0] != '-' ? 0 : 1;
  while (digits < rest.size() && is_digit(rest[digits])) ++digits;
  const std::string_view number = rest.substr(0, digits);
  rest.remove_prefix(digits);
  // 17 and 16 are the lengths of the two endings, plural and singular. Asking for TOUCHDOWN keeps
  // out the distance of a part of the play that did not score.
  if (rest.substr(0, 17) != " yards, TOUCHDOWN" && rest.substr(0, 16) != " yard, TOUCHDOWN") return std::nullopt;
  return checked_whole_number(number, kInt16Min, kInt16Max, NumberText::only);
}

// Code 5 suits an offensive play, a kick and a special-teams play; codes 6 and 9 suit a
// special-teams play only. Codes outside 1 to 9 suit none.
bool role_suits(PlayRole role, int position_code) {
  switch (role) {
    case PlayRole::offense: return position_code >= 1 && position_code <= 5;
    case PlayRole::kick: return position_code == 5;
    case PlayRole::defense: return position_code == 7 || position_code == 8;
    case PlayRole::special: return position_code >= 1 && position_code <= 9;
  }
  return false;
}

const char* role_text(PlayRole role) {
  switch (role) {
    case PlayRole::offense: return "an offensive play";
    case PlayRole::kick: return "a kick";
    case PlayRole::defense: return "a defensive return";
    case PlayRole::special: return "a special-teams play";
  }
  return "";
}

std::string kept_description(std::string_view desc) {
  if (desc.size() <= kKeptDescriptionBytes) return std::string(desc);
  // Leaves room for the three dots, so the result stays within the limit. desc[cut] is the first
  // byte dropped: if it is 497 and continues a character begun at 496, cut moves to 496 and the
  // result has 499 bytes.
  std::size_t cut = kKeptDescriptionBytes - 3;
  while (cut > 0 && (static_cast<unsigned char>(desc[cut]) & 0xC0) == 0x80) --cut;  // inside a UTF-8 character
  return std::string(desc.substr(0, cut)) + "...";
}

// Tests the row against the whole table without stopping at the first match, so a touchdown and a
// conversion on one row give two events.
std::vector<ScoringEvent> scoring_events(const PbpRow& row) {
  std::vector<ScoringEvent> events;
  for (const ScoringRule& rule : scoring_rules()) {
    if (!rule.applies(row)) continue;
    ScoringEvent event{
        rule.kind, row[C::game_id], row[C::play_id], row[C::qtr], row[C::time], kept_description(row[C::desc]), {}};
    for (const PlaySpec& spec : rule.plays) {
      ScoringPlay play = make_play(spec, row);
      // A conversion names only the players of its kind (a pass or a run).
      if (play.scorer == Scorer::player && play.player_id.empty() && play.player_name.empty() && play.playtype == OTHER)
        continue;
      // Other plays are kept even when the player's id and name are empty, so the score is not
      // lost silently.
      event.plays.push_back(std::move(play));
    }
    events.push_back(std::move(event));
  }
  return events;
}

// ---- The week of a file ------------------------------------------------------------------

namespace {

constexpr long kProgressRows = 2048;  // rows between two progress reports

// What one season gives for the wanted week; rows tells a week without scores from a week that is
// not in the file.
struct SeasonWeek {
  long rows = 0;
  std::vector<ScoringEvent> events;
  YardageWeek yardage;
};

}  // namespace

WeekEvents read_week_events(const std::string& pbp_file, const WeekSelection& selection, const ReadProgress& progress) {
  FileByteSource source(pbp_file);
  // The reader gets a reference, so source must outlive it; it also stays available for the
  // progress figures.
  CsvReader csv(std::ref(source));
  if (!csv.read_header()) throw InputError(pbp_file + ": the file is empty, not a play-by-play file");
  const auto columns = required_columns(csv, kPbpColumnNames, pbp_file, "a play-by-play file");
  const auto field = [&](PbpColumn c) { return csv.field(columns[static_cast<std::size_t>(c)]); };
  // Asked for only with yardage, so a file lacking these columns can still be read for its scores.
  const std::vector<std::size_t> yardage_columns =
      selection.yardage
          ? required_columns(csv, kYardageColumnNames, pbp_file, "a play-by-play file with the yardage columns")
          : std::vector<std::size_t>();

  WeekEvents result;
  result.file = std::filesystem::path(pbp_file).filename().string();
  std::set<int> seasons;
  std::map<int, SeasonWeek> chosen;  // by season: the rows and events of the week
  PbpRow row;
  YardageRow more;
  while (next_whole_row(csv, pbp_file)) {
    ++result.rows_read;
    if (progress && result.rows_read % kProgressRows == 0) progress(source.file_bytes_read(), source.file_size());
    // A season that cannot be read counts as 0, a season of its own in the set below.
    const int season =
        checked_whole_number(field(PbpColumn::season), kInt16Min, kInt16Max, NumberText::only).value_or(0);
    // Noted before the filters, so that a second season is noticed even if it has no rows of the
    // wanted week.
    seasons.insert(season);
    if (field(PbpColumn::season_type) != selection.season_type) continue;
    // -1 stands for an unreadable week, so that such a row does not match a selection of week 0.
    if (checked_whole_number(field(PbpColumn::week), kInt16Min, kInt16Max, NumberText::only).value_or(-1) !=
        selection.nfl_week)
      continue;
    if (selection.season && season != *selection.season) continue;
    // Copied only once the row is chosen, which spares the strings of the many rows passed over.
    // row is reused, so each column is assigned anew, empty ones included.
    for (std::size_t c = 0; c < kPbpColumns; ++c) row.value[c].assign(csv.field(columns[c]));
    SeasonWeek& week = chosen[season];
    ++week.rows;
    for (ScoringEvent& event : scoring_events(row)) week.events.push_back(std::move(event));
    if (selection.yardage) {
      for (std::size_t c = 0; c < kYardageColumns; ++c) more.value[c].assign(csv.field(yardage_columns[c]));
      week.yardage.add_row(row, more);
    }
  }
  // A last report after the loop, as the row count seldom ends on a multiple of kProgressRows.
  if (progress) progress(source.file_bytes_read(), source.file_size());

  // Without a stated season or leave to take the newest, several seasons are ambiguous and the
  // file is refused rather than one picked.
  if (!selection.season && !selection.newest_season && seasons.size() > 1) {
    std::vector<std::string> names;
    for (int season : seasons) names.push_back(std::to_string(season));
    throw InputError(pbp_file + ": the file holds the seasons " + joined(names, ", ") + "; choose one with --season");
  }
  // The set is sorted, so its last element is the newest season. A file without rows gives 0 and
  // fails the check below.
  result.season = selection.season ? *selection.season : seasons.empty() ? 0 : *seasons.rbegin();
  const auto found = chosen.find(result.season);
  // The newest season is that of the whole file: if it lacks the week, this is an error even when
  // an older season has it.
  if (found == chosen.end() || found->second.rows == 0) {
    throw InputError(pbp_file + ": no rows of week " + std::to_string(selection.nfl_week) + " (" +
                     selection.season_type + ") of season " + std::to_string(result.season));
  }
  result.week_rows = found->second.rows;
  result.events = std::move(found->second.events);
  result.yardage_read = selection.yardage;
  // The season's totals are moved out, not copied; found is not used for yardage after this.
  result.yardage = found->second.yardage.take();
  return result;
}

}  // namespace league
