// The record changes of the moves that more than one program makes: a pick of a
// player (draft night's pick, and an executed waiver claim) and a waiver. Draft
// night, the waiver screen and the claims processor all make them through these
// functions, so a player joins and leaves a roster by one set of rules, with one
// set of log lines.
//
// The functions change field lists (element 0 the raw record, 1.. the fields, as
// Files::GETDATA reads them); the caller reads and writes the records and keeps
// its own indexes in step.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/leaguelog.h"

namespace league {

using Fields = std::vector<std::string>;

// ---- A pick ---------------------------------------------------------------------

// The player's PLAYER.DAT record as a pick leaves it: on a franchise ("N").
void take_from_available(Fields& player);

// What a pick does with the player's waived FRAN.DAT record, when he has one.
enum class WaivedUse {
  none,       // no waived record: a new record
  take_back,  // the franchise that waived him takes him back: that record is active again
  claim,      // another franchise waived him: that record becomes history ("C"), and a new record
};
// `waived` is the waived record found (nullptr: none); `franchise` the picking franchise's name.
WaivedUse waived_use(const Fields* waived, std::string_view franchise);

// The waived record taken back by its own franchise in week `week` (the WEEK text):
// active again with its starts and points, in from this week.
void take_back_from_waivers(Fields& waived, std::string_view week);
// The waived record of another franchise, claimed in week `week`: status "C", out
// from the later of its joining week and this week.
void mark_claimed(Fields& waived, std::string_view week);
// The new FRAN.DAT record of a pick: the player's five fields, franchise, twenty
// "N" starts, in from week `week`, no points.
void new_drafted_record(Fields& record, const Fields& player, std::string_view franchise, std::string_view week);

// ---- A waiver ---------------------------------------------------------------------

// Sets character `week` (1..20) of a STARTS text to the mark; a text too short
// for the week is blank-padded first. A week outside 1..20 changes nothing.
void set_week_mark(std::string& starts, int week, char mark);

// The record of a player put on waivers (status "W") or injured reserve ("I") in
// week W (`week` its WEEK text): not starting in week W, idle since week W.
void take_off_roster(Fields& record, std::string_view status, int W, std::string_view week);
// The waived player's PLAYER.DAT record: available again.
void return_to_available(Fields& player);

// ---- Their log lines ------------------------------------------------------------------

// A line of `program` in week W for the player of a field list (FRAN.DAT's or
// PLAYER.DAT's: NAME, POS and TEAM have the same numbers).
LogEntry transaction_entry(std::string_view program, int W, std::string_view kind, const Fields& player,
                           std::string_view franchise, std::string_view franchise2 = "", std::string_view detail = "");

// The pick's line: PICK (`round`: "round 2" or ""; "back from waivers" after a
// take-back) or CLAIM from the franchise that waived him ("claimed from the
// waivers of ...").
LogEntry pick_entry(std::string_view program, int W, const Fields& player, std::string_view franchise, WaivedUse use,
                    std::string_view claimed_from, std::string_view round);
// The waiver's line (WAIVE); `available` false when the player's PLAYER.DAT record
// was not found.
LogEntry waiver_entry(std::string_view program, int W, const Fields& record, bool available);

}  // namespace league
