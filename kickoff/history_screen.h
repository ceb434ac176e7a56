// LEAGUE HISTORY: the league log (data/leaguelog.h), newest change first, in a
// lookup window; F10 filters it by week, franchise, player or kind of change
// (a group of kinds, data/logkind_groups.h, or one of them), ENTER shows the
// whole line of a change. Read-only.
//
// The log grows for ever, so the screen holds one page of it at a time (at most
// kHistoryPageChanges changes): F7 shows the older page, F8 the newer one, and
// the title says which changes of how many the page holds. Each page is read
// from the file again, line by line, so memory does not grow with the log. The
// history starts at the league's last set-up line (a league replaced with
// --force keeps its log); F9 shows every season's lines, and back.
//
// A run of the play import writes a line for each play and then its summary
// line (IMPORT-RUN): the screen shows the run as that one line, which ENTER
// opens into its plays and closes again. A log written before the summary line
// existed has its runs grouped likewise: consecutive IMPORT lines of the import
// of one week are one line ("IMPORTS"). The runs are grouped over the whole log
// or one week, and under the IMPORTS group of kinds; another filter shows each
// line that passes it. The log file keeps every line.
#pragma once

#include <string>
#include <vector>

#include "data/league.h"
#include "data/leaguelog.h"
#include "toolkit/screen.h"

namespace league {

struct HistoryFilter {
  enum class By { all, week, franchise, player, group, kind };
  By by = By::all;
  int week = 0;  // By::week
  // By::franchise: the name; By::player: the typed beginning of the name;
  // By::group: the group's name; By::kind: the kind
  std::string text;
};

// Whether a change passes the filter: its week; the franchise as either of its
// franchises; a player name that begins with the typed text, letters of either
// case; its kind in the group; its kind.
bool passes(const LogEntry& entry, const HistoryFilter& filter);

// The league's own history (from its last set-up line) or every season's lines.
enum class HistoryScope { this_season, all_seasons };

constexpr long kHistoryPageChanges = 2000;

// Whether the filter shows the import's runs as one line each.
bool groups_import_runs(const HistoryFilter& filter);

// A row of the list: a change; one run of the play import (a group), shown as
// one line; or, below an open group, one of its plays (a member).
struct HistoryRow {
  enum class Shape { change, group, member };
  Shape shape = Shape::change;
  // The change; a group's IMPORT-RUN line, or for a group of an older log
  // (summary false) its newest IMPORT line.
  LogEntry entry;
  bool summary = false;
  long plays = 0;       // a group: its IMPORT lines
  long group_line = 0;  // a group and its members: the line of the group's first IMPORT line, which names it
  bool open = false;    // a group: its members are rows below it

  bool operator==(const HistoryRow&) const = default;
};

// One page of the rows of the changes that pass the filter, newest first.
struct HistoryPage {
  std::vector<HistoryRow> rows;  // newest first; a group before its members
  long first = 0;                // the place of rows.front() among the rows that pass (0: the newest)
  long total = 0;                // the rows that pass, in the scope
  bool earlier_seasons = false;  // the log holds lines before the league's last set-up line
  LogProblem first_malformed;    // the first malformed line of the whole log (malformed > 0)
  long malformed = 0;
  std::string unreadable;  // why the log cannot be read, naming the file (empty: read or absent)
};

// Page of up to `size` rows starting at place `first` (newest first) of the
// log at `log_path`, the group named by `open_group` (its group_line; 0: none)
// open; a place beyond the last row gives an empty page.
HistoryPage read_history_page(const std::string& log_path, const HistoryFilter& filter, HistoryScope scope, long first,
                              long size = kHistoryPageChanges, long open_group = 0);

// The filter as the title shows it ("WEEK 3", "BLUE DEVILS", "PLAYER SMITH",
// "TRANSACTIONS", "KIND TRADE"; "" for all).
std::string filter_text(const HistoryFilter& filter);
// The list window's title: "LEAGUE HISTORY, NEWEST FIRST" ("ALL SEASONS, NEWEST
// FIRST" over every season), the filter, and which changes the page holds when
// there are more than it holds ("(2001-4000 OF 13100)").
std::string history_title(const HistoryFilter& filter, HistoryScope scope = HistoryScope::this_season, long first = 0,
                          long shown = 0, long total = 0);

// The screen over the log at `log_path`. A log that is not a regular file is
// named in a box and not read; malformed lines are named in a box before the
// list (the first one and how many there are). Uses lookup window 1 and window 2
// for menus and boxes; the caller has sized four windows with WININIT and draws
// its own screen again afterwards.
void show_history(Screen& screen, const League& league, const std::string& log_path,
                  long page_changes = kHistoryPageChanges);

}  // namespace league
