/*
 * Turns one row of a play-by-play file into the league's scoring events. scoring_events tests the
 * row against the fixed table scoring_rules, and for each rule that holds make_play builds the
 * plays from the columns its PlaySpecs name. The rules are plain data with a test function, and
 * the only state is that table, built once. Yards come from a single column per play through
 * play_yards, which gives 0 for what it cannot read.
 */
#include "exchange/playbyplay.h"

#include <cmath>
#include <cstdlib>

namespace league {

namespace {

using C = PbpColumn;

// Only these exact spellings count as set, so an empty or unknown value reads as no.
bool is_one(const PbpRow& row, C column) {
  const std::string& v = row[column];
  return v == "1" || v == "1.0" || v == "TRUE" || v == "True" || v == "true";
}

// The one test for a touchdown by return: the return rules require it and the fumble recovery rule
// requires its absence.
bool return_td(const PbpRow& row) {
  return is_one(row, C::return_touchdown);
}

// One play of a rule: its type, for whom, the column of the player's id and name
// in his role, whether the touchdown scorer takes precedence, the column of the
// club and of the yards (C::count: none).
struct PlaySpec {
  int playtype;
  Scorer scorer;
  const char* slot;
  // Both are C::count for a club's unit. That value lies past the end of a row, so it has to be
  // tested before indexing.
  C id;
  C name;
  // Lets the touchdown scorer replace the player in the role column, who may have passed the ball
  // on before the score.
  bool td_scorer_first;
  C club;
  C yards;
  // Set for conversions only; the other plays leave it empty.
  std::optional<int> points;
};

// applies is a function pointer, so the tests in the table have to be lambdas without captures.
struct ScoringRule {
  const char* kind;
  bool (*applies)(const PbpRow&);
  std::vector<PlaySpec> plays;
};

constexpr int RUN = 1, PASS = 2, RECPTION = 3, POINT_AFTER_TD = 4, FIELD_GOAL = 5, KICK_RETURN = 6, INTERCEPTION = 7,
              FUMBLE_RETURN = 8, BLOCKED_PUNT = 9, SAFETY = 10, OTHER = 14;

// The club's unit of a return touchdown: the scoring club's.
PlaySpec unit(int playtype, Scorer scorer, C club = C::td_team, C yards = C::return_yards) {
  // The defaults suit a return touchdown. A safety overrides both: its points go to defteam, and
  // it has no yards.
  return {playtype, scorer, "team", C::count, C::count, false, club, yards, std::nullopt};
}
PlaySpec returner(int playtype, C id, C name) {
  return {playtype, Scorer::player, "scorer", id, name, true, C::td_team, C::return_yards, std::nullopt};
}

// The import's scoring rules; the README's table is this one. The touchdown rules
// exclude each other; field goal, extra point, conversion and safety stand apart.
const std::vector<ScoringRule>& scoring_rules() {
  // Events come out in this order. The return rules are kept apart by each one negating the
  // conditions of those before it, so a rule added or moved among them means adjusting the others,
  // or one touchdown is counted twice.
  static const std::vector<ScoringRule> rules{
      {"passing touchdown",
       [](const PbpRow& r) { return is_one(r, C::pass_touchdown); },
       {{PASS, Scorer::player, "passer", C::passer_player_id, C::passer_player_name, false, C::td_team, C::yards_gained,
         std::nullopt},
        {RECPTION, Scorer::player, "scorer", C::receiver_player_id, C::receiver_player_name, true, C::td_team,
         C::yards_gained, std::nullopt}}},
      {"rushing touchdown",
       [](const PbpRow& r) { return is_one(r, C::rush_touchdown) && !is_one(r, C::pass_touchdown); },
       {{RUN, Scorer::player, "scorer", C::rusher_player_id, C::rusher_player_name, true, C::td_team, C::yards_gained,
         std::nullopt}}},
      {"interception return touchdown",
       [](const PbpRow& r) { return return_td(r) && is_one(r, C::interception); },
       {returner(INTERCEPTION, C::interception_player_id, C::interception_player_name),
        unit(INTERCEPTION, Scorer::defense)}},
      {"blocked punt touchdown",
       [](const PbpRow& r) { return return_td(r) && !is_one(r, C::interception) && is_one(r, C::punt_blocked); },
       {unit(BLOCKED_PUNT, Scorer::special_team),
        returner(BLOCKED_PUNT, C::fumble_recovery_1_player_id, C::fumble_recovery_1_player_name)}},
      {"fumble return touchdown",
       [](const PbpRow& r) {
         // Comes before the kick returns, so a kick-off or punt with fumble_lost set and returned
         // for a touchdown is booked as a fumble return.
         return return_td(r) && !is_one(r, C::interception) && !is_one(r, C::punt_blocked) && is_one(r, C::fumble_lost);
       },
       {returner(FUMBLE_RETURN, C::fumble_recovery_1_player_id, C::fumble_recovery_1_player_name),
        unit(FUMBLE_RETURN, Scorer::defense)}},
      {"kick-off return touchdown",
       [](const PbpRow& r) {
         // The play type decides only once interception, blocked punt and lost fumble are ruled
         // out.
         return return_td(r) && !is_one(r, C::interception) && !is_one(r, C::punt_blocked) &&
                !is_one(r, C::fumble_lost) && r[C::play_type] == "kickoff";
       },
       {returner(KICK_RETURN, C::kickoff_returner_player_id, C::kickoff_returner_player_name),
        unit(KICK_RETURN, Scorer::special_team)}},
      {"punt return touchdown",
       [](const PbpRow& r) {
         return return_td(r) && !is_one(r, C::interception) && !is_one(r, C::punt_blocked) &&
                !is_one(r, C::fumble_lost) && r[C::play_type] == "punt";
       },
       {returner(KICK_RETURN, C::punt_returner_player_id, C::punt_returner_player_name),
        unit(KICK_RETURN, Scorer::special_team)}},
      {"kick return touchdown",  // a blocked or missed field goal or extra point returned
       [](const PbpRow& r) {
         // Takes any remaining play type, so a return touchdown matches one of the return rules
         // whatever its type.
         return return_td(r) && !is_one(r, C::interception) && !is_one(r, C::punt_blocked) &&
                !is_one(r, C::fumble_lost) && r[C::play_type] != "kickoff" && r[C::play_type] != "punt";
       },
       {returner(KICK_RETURN, C::td_player_id, C::td_player_name), unit(KICK_RETURN, Scorer::special_team)}},
      {"fumble recovery touchdown",  // the offense's own fumble recovered in the end zone
       [](const PbpRow& r) {
         // With the return flag absent and neither pass nor run, the score is credited to the
         // offense. The play has no yards column, so its yards are 0.
         return is_one(r, C::touchdown) && !is_one(r, C::pass_touchdown) && !is_one(r, C::rush_touchdown) &&
                !return_td(r);
       },
       {{FUMBLE_RETURN, Scorer::player, "scorer", C::fumble_recovery_1_player_id, C::fumble_recovery_1_player_name,
         true, C::td_team, C::count, std::nullopt}}},
      {"field goal",
       [](const PbpRow& r) { return r[C::field_goal_result] == "made"; },
       {{FIELD_GOAL, Scorer::player, "kicker", C::kicker_player_id, C::kicker_player_name, false, C::posteam,
         C::kick_distance, std::nullopt}}},
      {"extra point",
       [](const PbpRow& r) { return r[C::extra_point_result] == "good"; },
       {{POINT_AFTER_TD, Scorer::player, "kicker", C::kicker_player_id, C::kicker_player_name, false, C::posteam,
         C::count, std::nullopt}}},
      {"two-point conversion",
       [](const PbpRow& r) { return r[C::two_point_conv_result] == "success"; },
       {{OTHER, Scorer::player, "passer", C::passer_player_id, C::passer_player_name, false, C::posteam, C::count, 2},
        {OTHER, Scorer::player, "receiver", C::receiver_player_id, C::receiver_player_name, false, C::posteam, C::count,
         2},
        {OTHER, Scorer::player, "rusher", C::rusher_player_id, C::rusher_player_name, false, C::posteam, C::count, 2}}},
      {"safety",
       [](const PbpRow& r) { return is_one(r, C::safety); },
       {unit(SAFETY, Scorer::defense, C::defteam, C::count)}},
  };
  return rules;
}

// Builds one play of a rule. No check is made that a player was found: the id and name may come
// back empty, and scoring_events decides what to do then.
ScoringPlay make_play(const PlaySpec& spec, const PbpRow& row) {
  ScoringPlay play;
  play.playtype = spec.playtype;
  play.scorer = spec.scorer;
  play.slot = spec.slot;
  play.club = row[spec.club];
  // A missing club is replaced by the other column: posteam when td_team was wanted, otherwise
  // td_team.
  if (play.club.empty()) play.club = spec.club == C::td_team ? row[C::posteam] : row[C::td_team];
  // C::count is tested first because row[C::count] would read past the array.
  play.yards = spec.yards == C::count ? 0 : play_yards(row[spec.yards]);
  play.points = spec.points;
  if (spec.scorer == Scorer::player) {
    // The id alone decides, and both id and name follow it. If td_player_id is filled but his name
    // is not, the name stays empty rather than being borrowed from the role's player.
    const bool from_td = spec.td_scorer_first && !row[C::td_player_id].empty();
    play.player_id = from_td ? row[C::td_player_id] : (spec.id == C::count ? "" : row[spec.id]);
    play.player_name = from_td ? row[C::td_player_name] : (spec.name == C::count ? "" : row[spec.name]);
  }
  return play;
}

}  // namespace

// Each name sits at the index of its PbpColumn value, so the two lists must change together; a
// name out of place would bind a column to the wrong data.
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

// Reads the number at the start of the text and rounds it to whole yards between -99 and 100:
// "12.6" gives 13, "250" gives 100 and an empty text 0. A caller cannot tell a missing figure from
// a real 0.
int play_yards(std::string_view text) {
  // strtod needs a terminating null, which a string_view does not promise.
  const std::string value(text);
  char* end = nullptr;
  const double x = std::strtod(value.c_str(), &end);
  // end stays at the start when no number was read; infinity and NaN, which strtod accepts, are
  // refused as well.
  if (end == value.c_str() || !std::isfinite(x)) return 0;
  const double whole = std::round(x);
  // Limited while still a double, because converting a value outside the range of int is
  // undefined.
  return static_cast<int>(whole < -99 ? -99 : whole > 100 ? 100 : whole);
}

std::string kept_description(std::string_view desc) {
  if (desc.size() <= kKeptDescriptionBytes) return std::string(desc);
  // Three bytes are kept free for the dots. The loop then steps back while the first dropped byte
  // is a continuation byte, so a character is left out whole instead of being split.
  std::size_t cut = kKeptDescriptionBytes - 3;
  while (cut > 0 && (static_cast<unsigned char>(desc[cut]) & 0xC0) == 0x80) --cut;  // inside a UTF-8 character
  return std::string(desc.substr(0, cut)) + "...";
}

// Goes through all the rules, as a touchdown and a successful conversion can stand on the same row
// and each gives its own event.
std::vector<ScoringEvent> scoring_events(const PbpRow& row) {
  std::vector<ScoringEvent> events;
  for (const ScoringRule& rule : scoring_rules()) {
    if (!rule.applies(row)) continue;
    ScoringEvent event{
        rule.kind, row[C::game_id], row[C::play_id], row[C::qtr], row[C::time], kept_description(row[C::desc]), {}};
    for (const PlaySpec& spec : rule.plays) {
      // Made before it is judged, because whether a conversion play names anyone is known only
      // after its columns are read.
      ScoringPlay play = make_play(spec, row);
      // A conversion names only the players of its kind (a pass or a run).
      if (play.scorer == Scorer::player && play.player_id.empty() && play.player_name.empty() && play.playtype == OTHER)
        continue;
      event.plays.push_back(std::move(play));
    }
    // Added even if every conversion play was dropped, so the score is still reported, with an
    // empty list of plays.
    events.push_back(std::move(event));
  }
  return events;
}

}  // namespace league
