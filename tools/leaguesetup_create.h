// Creating a league from its description: the files a new league starts with.
//
//   SYSTEMP.DAT   names, limits, rule flag, empty chain heads, week 1, scoring
//   FRAN.DAT      empty: nobody is drafted yet
//   PLAYER.DAT    the description's players, all available (or empty)
//   PLAYERID.DAT  the ids of the players that came from a roster file (only then)
//   KICKOFF.BLK   the hand-over file the menu program starts from, its positions
//                 those of the SYSTEMP.DAT layout written
//   CLUBS.DAT     the club table, for a league whose table is not the classic one
//   SCHEDULE.DAT  the head-to-head schedule, for a league that has one
//   RULES.DAT     the rule lines of the families of the table, when there are any
//
// Every file is first written under a temporary name and only then renamed into
// place, so a failing disk leaves the directory as it was.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/handover.h"
#include "tools/leaguesetup_description.h"

namespace league {

// The league files found in a directory (SYSTEMP.DAT, FRAN.DAT, PLAYER.DAT,
// KICKOFF.BLK, CLUBS.DAT, SCHEDULE.DAT, RULES.DAT and the weekly play files
// PLAY.n), sorted by name.
std::vector<std::string> league_files_in(const std::filesystem::path& directory);

// The hand-over block of a new league: the suite's standard block with the
// league's name, draft order and rule flag.
HandOver league_handover(const LeagueDescription& description);

// The PLAYER.DAT fields (element 0 empty) of a described player, as the roster
// program writes them.
std::vector<std::string> player_fields(const DescribedPlayer& player, const HandOver& block);

// Makes the directory (and its parents) when it is not there; a refusal ends the
// program.
void make_league_directory(const std::filesystem::path& directory);

// Writes a new league into the directory. A directory that already holds league
// files ends the program with a message naming them, unless `replace` is set;
// then every old league file goes, the play files and club table of the old
// league included. The caller
// holds the league's lock.
void create_league(const LeagueDescription& description, const std::filesystem::path& directory, bool replace);

}  // namespace league
