// The league description: the text file from which leaguesetup creates a league,
// "KEYWORD: value" lines checked whole, every error naming its line, so all errors
// are reported at once and a description with an error yields no league.
// Format: docs/files.md, League description.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/league.h"
#include "data/league_rules.h"
#include "data/schedule.h"

namespace league {

// A player of the description's list, values as they go into PLAYER.DAT.
struct DescribedPlayer {
  std::string last_name;
  std::string first_name;
  int position = 0;     // code 1..9
  std::string club;     // an entry of the club table
  std::string jersey;   // digits, possibly empty
  int line = 0;         // where it was described
  std::string gsis_id;  // the id of the play-by-play files (players of a roster file); empty: none
};

struct LeagueDescription {
  LeagueSetupValues setup;        // names, limits, rule flag, week 1, scoring
  std::string draft_order = "2";  // the block's DRAFTORDER: "1" straight, "2" serpentine
  std::vector<DescribedPlayer> players;
  std::optional<int> season;                      // the roster file's season the players came from
  Schedule schedule;                              // empty: no head-to-head games
  std::vector<RuleLine> rules;                    // lines of the families of rule lines (RULES.DAT)
  ClubTable clubs = clubs::classic();             // the league's club table
  bool own_club_table = false;                    // not the classic table: written as CLUBS.DAT
  bool defensive_linemen_as_linebackers = false;  // imported DE, DT, NT, DL become LB
};

struct DescriptionError {
  int line = 0;  // 0: the description as a whole (an item that is missing)
  std::string message;
};

// The character set a description was read in.
enum class DescriptionEncoding { utf8, cp437 };

struct DescriptionResult {
  LeagueDescription description;
  DescriptionEncoding encoding = DescriptionEncoding::utf8;
  std::vector<DescriptionError> errors;  // empty when the description is good
  bool ok() const { return errors.empty(); }
};

// The most players a league can hold: the roster program's available-player
// list has room for 1100.
constexpr int kMaxDescribedPlayers = 1100;

// Reads a description text; lines whose keyword a family of rule lines owns
// (the suite's table, or `families`) go to that family's check.
DescriptionResult parse_description(std::string_view text);
DescriptionResult parse_description(std::string_view text, std::span<const RuleFamily> families);

// "FILE:LINE: message" (or "FILE: message" for line 0), bytes below 32 and 127
// written as \xHH.
std::string format_error(const std::string& file_name, const DescriptionError& error);

// "UTF-8" or "code page 437", for the summary.
const char* encoding_name(DescriptionEncoding encoding);

}  // namespace league
