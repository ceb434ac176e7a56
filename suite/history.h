// LEAGUE HISTORY: the league log (data/leaguelog.h), newest change first, in a
// lookup window; F10 filters it by week, franchise or player, ENTER shows the
// whole line of a change. Read-only: the log is read once when the screen opens.
#pragma once

#include <string>
#include <vector>

#include "data/league.h"
#include "data/leaguelog.h"
#include "toolkit/screen.h"

namespace league {

struct HistoryFilter {
  enum class By { all, week, franchise, player };
  By by = By::all;
  int week = 0;      // By::week
  std::string text;  // By::franchise: the name; By::player: the typed beginning of the name
};

// Whether a change passes the filter: its week; the franchise as either of its
// franchises; a player name that begins with the typed text, letters of either case.
bool passes(const LogEntry& entry, const HistoryFilter& filter);

// The changes that pass, newest first (the log's own order reversed).
std::vector<LogEntry> filtered_history(const std::vector<LogEntry>& entries, const HistoryFilter& filter);

// The filter as the title shows it ("WEEK 3", "BLUE DEVILS", "PLAYER SMITH"; "" for all).
std::string filter_text(const HistoryFilter& filter);
// The list window's title: "LEAGUE HISTORY, NEWEST FIRST" and the filter.
std::string history_title(const HistoryFilter& filter);

// The screen over a log already read. Malformed lines are named in a box before
// the list (the first one and how many there are). Uses lookup window 1 and
// window 2 for menus and boxes; the caller has sized four windows with WININIT
// and draws its own screen again afterwards.
void show_history(Screen& screen, const League& league, const LogRead& log);

}  // namespace league
