// The public play-by-play file (one row per play of the real games, columns
// found by their header names) and the turning of its scoring events into the
// league's scoring plays: the table scoring_rules in play_by_play.cpp, whose events,
// plays, yards and scorers docs/files.md describes (Play-by-play file).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/yardage.h"

namespace league {

// The columns the import reads (the file holds many more, in any order).
enum class PbpColumn : int {
  game_id,
  play_id,
  season,
  week,
  season_type,
  posteam,
  defteam,
  qtr,
  time,
  desc,
  play_type,
  yards_gained,
  touchdown,
  pass_touchdown,
  rush_touchdown,
  return_touchdown,
  td_team,
  td_player_id,
  td_player_name,
  passer_player_id,
  passer_player_name,
  receiver_player_id,
  receiver_player_name,
  rusher_player_id,
  rusher_player_name,
  kicker_player_id,
  kicker_player_name,
  interception_player_id,
  interception_player_name,
  kickoff_returner_player_id,
  kickoff_returner_player_name,
  punt_returner_player_id,
  punt_returner_player_name,
  fumble_recovery_1_player_id,
  fumble_recovery_1_player_name,
  fumble_recovery_1_yards,
  return_yards,
  field_goal_result,
  kick_distance,
  extra_point_result,
  two_point_conv_result,
  safety,
  interception,
  fumble_lost,
  punt_blocked,
  count
};
constexpr std::size_t kPbpColumns = static_cast<std::size_t>(PbpColumn::count);

// The header name of each column, in the order of PbpColumn.
extern const std::array<std::string_view, kPbpColumns> kPbpColumnNames;

// The values of one row's needed columns (missing values, NA, are empty).
struct PbpRow {
  std::array<std::string, kPbpColumns> value{};
  const std::string& operator[](PbpColumn column) const { return value[static_cast<std::size_t>(column)]; }
  std::string& operator[](PbpColumn column) { return value[static_cast<std::size_t>(column)]; }
};

// Who a scoring play is for.
enum class Scorer {
  player,        // a player, by id and short name
  special_team,  // the club's special team (position ST)
  defense,       // the club's defensive team (position DT)
};

// What a player's play asks of his position: an offensive play (a run, pass,
// reception or conversion, the offense's own fumble recovered) is a QB, RB, WR,
// TE or K play; a kick (field goal, extra point) a K play; a defensive return (an
// interception or a fumble returned by the defense) an LB or DB play, never a
// QB/RB/WR/TE/K play; a special-teams play (a kick or punt return, a blocked punt)
// any position's.
enum class PlayRole { offense, kick, defense, special };

// Whether a league position (code 1..9) can make a play of the role.
bool role_suits(PlayRole role, int position_code);
// "an offensive play", "a defensive return" ... for messages.
const char* role_text(PlayRole role);

// One play of the league a scoring event gives.
struct ScoringPlay {
  int playtype = 0;  // 1..14
  Scorer scorer = Scorer::player;
  std::string slot;         // what the play is within its event ("passer", "scorer", "team" ...)
  std::string player_id;    // the player's id (empty for a club's unit)
  std::string player_name;  // the short name "P.Mahomes" (empty for a club's unit)
  std::string club;         // club code of the scorer's club
  int yards = 0;
  bool yards_found = true;  // false: no column and no description held the yards (0 written)
  PlayRole role = PlayRole::special;
  std::optional<int> points;  // fixed points (a two-point conversion); else the scoring table's
};

// A scoring event of one row and its plays.
struct ScoringEvent {
  std::string kind;  // "passing touchdown", "safety" ...
  std::string game_id;
  std::string play_id;
  std::string qtr;
  std::string time;
  std::string desc;
  std::vector<ScoringPlay> plays;
};

// The scoring events of a row: none for a row without a score; a touchdown play
// may also carry the conversion (the nflverse file keeps the extra point on its
// own row, so normally one event per row).
std::vector<ScoringEvent> scoring_events(const PbpRow& row);

// The description an event keeps, for the list of plays not placed: whole when
// it has at most kKeptDescriptionBytes bytes (the published descriptions have
// about 300 at most), else cut there at a character's start and ended by "...",
// so that what a hostile file puts in a description does not fill memory.
constexpr std::size_t kKeptDescriptionBytes = 500;
std::string kept_description(std::string_view desc);

// Yards as the play file holds them: the whole number the whole text is (the one
// checked reading), cut to -99..100; nothing for a text that is no whole number.
std::optional<int> play_yards(std::string_view text);

// The yards of "NAME for N yards, TOUCHDOWN" (or "for no gain, TOUCHDOWN") after
// the last mention of the scorer's short name in a description.
std::optional<int> description_yards(std::string_view desc, std::string_view scorer);

// Which rows of the file make the week.
struct WeekSelection {
  int nfl_week = 0;                 // the file's `week`
  std::string season_type = "REG";  // REG, or POST with --post
  std::optional<int> season;        // the only season of the file when absent
  bool newest_season = false;       // without `season`, a file of several seasons gives its newest
  bool yardage = false;             // total each player's yardage as well (the league has yardage lines)
};

// The further columns yardage totals read (a file without them cannot give them).
enum class YardageColumn : int {
  play_deleted,
  aborted_play,
  two_point_attempt,
  passing_yards,
  rushing_yards,
  receiving_yards,
  complete_pass,
  lateral_rusher_player_id,
  lateral_rusher_player_name,
  lateral_rushing_yards,
  lateral_receiver_player_id,
  lateral_receiver_player_name,
  lateral_receiving_yards,
  fumbled_1_player_id,
  fumbled_1_player_name,
  fumbled_1_team,
  count
};
constexpr std::size_t kYardageColumns = static_cast<std::size_t>(YardageColumn::count);
extern const std::array<std::string_view, kYardageColumns> kYardageColumnNames;

struct YardageRow {
  std::array<std::string, kYardageColumns> value{};
  const std::string& operator[](YardageColumn column) const { return value[static_cast<std::size_t>(column)]; }
  std::string& operator[](YardageColumn column) { return value[static_cast<std::size_t>(column)]; }
};

// One player's yardage of the week, by his id: his short name and club as the
// first row naming him gives them, and the game of that row.
struct PlayerYardage {
  std::string player_id;
  std::string player_name;
  std::string club;
  std::string game_id;
  bool offense = false;  // passing, rushing or receiving (else a fumble lost only)
  YardageTotals totals;
};

// The players' yardage of a week, in the order the rows first name them.
class YardageWeek {
 public:
  // Adds a row's figures: none for a deleted, aborted or no-play row or a
  // two-point attempt; passing yards, interceptions thrown for the passer,
  // rushing yards for the rusher and the lateral rusher, receptions and
  // receiving yards for the receiver (yards for the lateral receiver), a
  // fumble lost for fumbled_1_player_id.
  void add_row(const PbpRow& row, const YardageRow& more);
  const std::vector<PlayerYardage>& players() const { return players_; }
  std::vector<PlayerYardage> take() { return std::move(players_); }

 private:
  PlayerYardage* player(const std::string& id, const std::string& name, const std::string& club,
                        const std::string& game);
  std::vector<PlayerYardage> players_;
  std::map<std::string, std::size_t> by_id_;
};

// Progress of the reading: bytes of the file read, and its size.
using ReadProgress = std::function<void(std::int64_t done, std::int64_t total)>;

struct WeekEvents {
  std::string file;  // the file's name, without its directory (the import's summary line names it)
  int season = 0;
  long rows_read = 0;  // rows of the whole file
  long week_rows = 0;  // rows of the chosen season and week
  std::vector<ScoringEvent> events;
  bool yardage_read = false;           // selection.yardage: the rows' yardage was totalled
  std::vector<PlayerYardage> yardage;  // each player's figures of the week
};

// The scoring events of one week of a play-by-play file (plain or gzip),
// streamed: a file that is not a play-by-play file, a row with the wrong number
// of fields, a damaged or truncated stream or a week without rows is an
// InputError naming the file (and line).
WeekEvents read_week_events(const std::string& pbp_file, const WeekSelection& selection,
                            const ReadProgress& progress = {});

}  // namespace league
