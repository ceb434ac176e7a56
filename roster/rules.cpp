// League rules and the operations every roster screen shares.
#include "roster/rules.h"

#include <algorithm>
#include <cmath>

#include "data/league.h"
#include "data/text.h"
#include "toolkit/arraywin.h"
#include "toolkit/editor.h"
#include "toolkit/windows.h"

namespace league {

namespace {

// An index past the end yields the empty text, so a list that was not filled up to k reads as if
// the field were blank. Just the upper end is tested: k must not be negative. The result refers
// into the list and lasts no longer than it does.
const std::string& element(const std::vector<std::string>& list, int k) {
  // Static because the function returns a reference; an ordinary local would be gone by the time
  // the caller reads it.
  static const std::string empty;
  return k < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(k)] : empty;
}

std::string limit_warning(const RosterProgram& program, int p, int f, const std::string& limit, const char* verb,
                          const char* done) {
  // POSCOUNT does not yet include the player being added, hence the + 1: with 3 counted and a
  // limit of "3", n is 3 + 1 - 3 = 1. A limit text that gives no whole number counts as 0.
  const int n = program.league.POSCOUNT.at(static_cast<std::size_t>(p)).at(static_cast<std::size_t>(f)) + 1 -
                checked_whole_number(limit).value_or(0);
  const std::string& name = program.league.POSNAME.at(static_cast<std::size_t>(p));
  return "ONLY " + limit + " " + name + verb + "LEAGUE RULES!" + done + FSTR(n) + " " + name + "(s) MORE THAN ALLOWED";
}

bool valid_position(int p) {
  return p >= 1 && p <= kPositions;
}
bool valid_franchise(int f) {
  return f >= 1 && f <= kMaxFranchises;
}

bool over_limit(const RosterProgram& program, int p, int f, const std::array<std::string, kPositions + 1>& limits) {
  // These tests come first because the subscripts below are unchecked; p or f out of range means
  // "not over the limit".
  if (!rules_on(program) || !valid_position(p) || !valid_franchise(f)) return false;
  const int count = program.league.POSCOUNT[static_cast<std::size_t>(p)][static_cast<std::size_t>(f)];
  // Reaching the limit is allowed, passing it is not: with limit "3", a count of 2 gives 3 > 3,
  // false, and a count of 3 gives 4 > 3, true. With the rules on, a blank limit has the value 0,
  // so even the first player is over it.
  return count + 1 > checked_whole_number(limits[static_cast<std::size_t>(p)]).value_or(0);
}

void show_limit_warning(RosterProgram& program, const std::string& text) {
  MESSAGEBOX(program.screen, text, kPopupWindow, MessageKind::Warning);
  program.block.EDITNEXT = 0;
}

// The week's character of STARTS (a blank when the week has none).
std::string start_mark(std::string_view starts, int week) {
  // Without this test week 0 would turn into a huge offset and substr would throw.
  if (week < 1 || week > kWeeks) return " ";
  // Padding to kWeeks first makes a short STARTS text usable: "SSN" gives "S" for week 2 and a
  // blank for week 5.
  return LJUST(starts, kWeeks).substr(static_cast<std::size_t>(week - 1), 1);
}

// Empty text gives one blank instead of nothing, which keeps the key columns built from it at
// their fixed width.
std::string first_char(std::string_view text) {
  return LJUST(text, 1);
}

}  // namespace

// ---- Limits ------------------------------------------------------------------------

void READLIMITS(RosterProgram& program) {
  const std::string text =
      read_systemp_item(program.files, program.block.LIMITPOS, systemp::LIMIT_BYTES, "roster limits");
  program.block.LIMITTEXT = text;
  for (int p = 1; p <= kPositions; ++p) {
    const auto i = static_cast<std::size_t>(p);
    // The draft limits fill the first 18 characters and the start limits the next 18, two per
    // position: p = 1 reads offsets 0 and 18, p = 9 reads 16 and 34.
    program.league.DRAFTLIMIT[i] = TRIM(text.substr(static_cast<std::size_t>(2 * p - 2), 2));
    program.league.STARTLIMIT[i] = TRIM(text.substr(static_cast<std::size_t>(2 * p + 16), 2));
  }
}

void load_rule_flag(RosterProgram& program) {
  program.block.RULEFLAG =
      read_systemp_item(program.files, program.block.LIMITFLAGPOS, systemp::LIMITFLAG_BYTES, "rule flag");
}

bool rules_on(const RosterProgram& program) {
  // A blank or unreadable flag counts as 0 and so leaves the rules off.
  return checked_whole_number(program.block.RULEFLAG).value_or(0) == 2;
}

// The text is built whatever the count is; below the limit the excess would come out as 0 or less.
// Callers therefore test over_draft_limit first, as check_draft_limit does.
std::string DRAFTWARN(const RosterProgram& program, int p, int f) {
  return limit_warning(program, p, f, program.league.DRAFTLIMIT.at(static_cast<std::size_t>(p)),
                       " CAN BE DRAFTED IN ACCORDANCE TO ", "YOU HAVE DRAFTED ");
}

std::string STARTWARN(const RosterProgram& program, int p, int f) {
  return limit_warning(program, p, f, program.league.STARTLIMIT.at(static_cast<std::size_t>(p)),
                       " CAN START IN ACCORDANCE TO ", "YOU HAVE STARTED ");
}

std::string DRAFTWARN(const RosterProgram& program, int p) {
  return DRAFTWARN(program, p, program.CURFRAN);
}
std::string STARTWARN(const RosterProgram& program, int p) {
  return STARTWARN(program, p, program.CURFRAN);
}

bool over_draft_limit(const RosterProgram& program, int p, int f) {
  return over_limit(program, p, f, program.league.DRAFTLIMIT);
}

bool over_start_limit(const RosterProgram& program, int p, int f) {
  return over_limit(program, p, f, program.league.STARTLIMIT);
}

// Call this before raising POSCOUNT for the pick: the test and the warning text both add the new
// player themselves, so raising it earlier would count him twice.
void check_draft_limit(RosterProgram& program, int p, int f) {
  if (over_draft_limit(program, p, f)) show_limit_warning(program, DRAFTWARN(program, p, f));
}

void check_start_limit(RosterProgram& program, int p, int f) {
  if (over_start_limit(program, p, f)) show_limit_warning(program, STARTWARN(program, p, f));
}

// ---- Counts and tests ----------------------------------------------------------------

bool HASPOINTS(const std::vector<std::string>& franlist) {
  // The fields are tested one by one, not summed, so 3 and -3 do not cancel out. The list must
  // come from a full GETFRAN; after GETFRANHEAD the point fields still belong to an earlier
  // record.
  for (int k = fran::STARTPTS(1); k <= fran::FIELDS; ++k) {
    if (VAL(element(franlist, k)) != 0) return true;
  }
  return false;
}

int position_code(std::string_view pos) {
  // The first character alone decides: "1QB" gives 1, while "QB" and an empty text give 0, which
  // valid_position rejects.
  if (pos.empty() || pos[0] < '1' || pos[0] > '9') return 0;
  return pos[0] - '0';
}

void STARTCOUNT(RosterProgram& program, int f) {
  auto& counts = program.league.POSCOUNT;
  for (int p = 1; p <= kPositions; ++p) counts[static_cast<std::size_t>(p)][static_cast<std::size_t>(f)] = 0;
  const KeyColumns& keys = program.frankeys;
  Indexes& idx = program.indexes;
  // Sorting on column 1 puts the entries of one franchise with the same roster flag and start mark
  // side by side, which the seek and the walk below depend on.
  idx.IDXSORT(kFranIndex, keys.start(1), keys.length(1));
  // This repeats the head that fran_key writes under kStartingPlayers: blank for the active
  // roster, "S" for a starter, then the franchise in 20 characters. Change both together; under
  // another option the entries have a different layout.
  const std::string k = " S" + LJUST(program.league.FRANNAME.at(static_cast<std::size_t>(f)), 20);
  idx.IDXSEEK(kFranIndex, keys.entry_length, k, keys.start(1), keys.length(1));
  // The walk ends at the first key with another prefix, or when FOUNDKEY is too short to hold the
  // prefix.
  while (idx.FOUNDKEY.size() >= k.size() && idx.FOUNDKEY.compare(0, k.size(), k) == 0) {
    // The position digit follows the 22-character head and the 20-character name, hence offset 42.
    const int d = position_code(idx.FOUNDKEY.substr(42, 1));
    if (valid_position(d)) ++counts[static_cast<std::size_t>(d)][static_cast<std::size_t>(f)];
    idx.IDXNEXT(kFranIndex, keys.entry_length, keys.start(1), keys.length(1));
  }
  // The screen's own sort order is put back here; the clamp keeps franorder within the columns
  // this index has.
  const int order = std::clamp(program.franorder, 1, keys.columns());
  idx.IDXSORT(kFranIndex, keys.start(order), keys.length(order));
}

// ---- Record operations ---------------------------------------------------------------

void GETFRAN(RosterProgram& program, std::int32_t r) {
  program.files.GETDATA(program.FRANLIST, kFranFile, fran::LENGTH, r, kFieldWidthDigits, fran::SPEC);
}

void GETFRANHEAD(RosterProgram& program, std::int32_t r) {
  // Elements 11 to 50 keep the points of whatever record was read before, so HASPOINTS gives no
  // valid answer for record r after this call.
  program.files.GETDATA(program.FRANLIST, kFranFile, fran::LENGTH, r, kFieldWidthDigits, fran::HEADSPEC);
}

void PUTFRAN(RosterProgram& program, std::int32_t r) {
  program.files.PUTDATA(program.FRANLIST, kFranFile, fran::LENGTH, r, kFieldWidthDigits, fran::SPEC);
}

void GETPLAYER(RosterProgram& program, std::int32_t r) {
  program.files.GETDATA(program.PLAYERLIST, kPlayerFile, player::LENGTH, r, kFieldWidthDigits, player::SPEC);
}

void PUTPLAYER(RosterProgram& program, std::int32_t r) {
  program.files.PUTDATA(program.PLAYERLIST, kPlayerFile, player::LENGTH, r, kFieldWidthDigits, player::SPEC);
}

void CLEARTEXTS(std::vector<std::string>& list, int n) {
  // Element 0 is not used for a field, so n fields need n + 1 elements. A longer list is not
  // shortened, and its elements beyond n keep their text.
  if (static_cast<int>(list.size()) < n + 1) list.resize(static_cast<std::size_t>(n + 1));
  for (int k = 1; k <= n; ++k) list[static_cast<std::size_t>(k)].clear();
}

// ---- Index entries ---------------------------------------------------------------------

bool on_roster_in_week(const std::vector<std::string>& franlist, int week) {
  // A week of 0 or a blank means "no end set" and is replaced by week + 1, which passes the >
  // test. For week 5, a blank becomes 6 and passes, while "5" fails: the player is already off the
  // roster in the week he goes out.
  auto end_week = [week](const std::string& text) {
    const int v = checked_whole_number(text).value_or(0);
    return v == 0 ? week + 1 : v;
  };
  return checked_whole_number(element(franlist, fran::WEEKIN)).value_or(0) <= week &&
         end_week(element(franlist, fran::WEEKOUT)) > week && end_week(element(franlist, fran::WEEKIDLE)) > week;
}

// Each key column is a fixed-width rearrangement of the same fields, so sorting on another column
// reorders the list without rebuilding entries. A changed width or order here also affects the
// column starts in frankeys and the offset used by STARTCOUNT.
std::string fran_key(const RosterProgram& program, const std::vector<std::string>& franlist) {
  const std::string name = LJUST(name_key(element(franlist, fran::NAME)), 20);
  const std::string franchise = LJUST(element(franlist, fran::FRANCHISE), 20);
  const std::string pos = first_char(element(franlist, fran::POS));
  if (program.option == kStartingPlayers) {
    // The head has 1 + 1 + 20 = 22 characters; with name and position each column is 43 long. It
    // depends on program.W, so an entry built for one week may not match the same record's entry
    // for another.
    const std::string head = std::string(on_roster_in_week(franlist, program.W) ? " " : "N") +
                             start_mark(element(franlist, fran::STARTS), program.W) + franchise;
    return head + name + pos + head + pos + name;
  }
  const std::string status = first_char(element(franlist, fran::STATUS));
  std::string key = status + franchise + name + pos + status + franchise + pos + name;
  // The third column is appended behind the two common ones, so their starting places stay the
  // same: 42 characters each, 126 in all.
  if (program.option == kDraftNight) key += status + name + pos + franchise;
  return key;
}

// The entry is derived from the list's present fields. To replace or delete an index entry, build
// the old one before changing the list, as the trade does.
std::string fran_entry(const RosterProgram& program, const std::vector<std::string>& franlist, std::int32_t r) {
  return fran_key(program, franlist) + Indexes::record_text(r);
}

std::string player_key(const RosterProgram& program, std::string_view name, std::string_view pos,
                       std::string_view status, std::string_view team, std::string_view jersey, std::int32_t r) {
  const std::string n = LJUST(name_key(name), 20);
  const std::string p = first_char(pos);
  // The waiver key needs no more than 21 characters; status, team, jersey and r are ignored here.
  if (program.option == kWaivers) return n + p;
  const std::string s = first_char(status);
  const std::string t = LJUST(team, 5);
  // Three columns of 1 + 20 + 1 + 5 = 27 characters are followed by the jersey column of 4 + 4.
  // The record number inside that last column is part of the key; player_entry appends it once
  // more as the entry's ending.
  return s + n + p + t + s + p + n + t + s + t + p + n + LJUST(jersey, 4) + Indexes::record_text(r);
}

std::string player_key(const RosterProgram& program, const std::vector<std::string>& playerlist, std::int32_t r) {
  return player_key(program, element(playerlist, player::NAME), element(playerlist, player::POS),
                    element(playerlist, player::STATUS), element(playerlist, player::TEAM),
                    element(playerlist, player::JERSEY), r);
}

std::string player_entry(const RosterProgram& program, const std::vector<std::string>& playerlist, std::int32_t r) {
  return player_key(program, playerlist, r) + Indexes::record_text(r);
}

std::string player_search_key(const RosterProgram& program, int column, std::string_view name, std::string_view pos,
                              std::string_view status, std::string_view team) {
  const std::string key = player_key(program, name, pos, status, team, "", 0);
  const KeyColumns& keys = program.playerkeys;
  // Column starts count from 1 and substr from 0, hence the - 1.
  return TRIM(
      key.substr(static_cast<std::size_t>(keys.start(column) - 1), static_cast<std::size_t>(keys.length(column))));
}

std::int32_t find_drafted_player(RosterProgram& program, std::string_view name, std::string_view pos,
                                 std::string_view team) {
  // With no players loaded there is no index to search, and 0 is the answer for "no record".
  if (!program.playersloaded) return 0;
  const KeyColumns& keys = program.playerkeys;
  const int column = std::clamp(program.playerorder, 1, keys.columns());
  // The status is the first character of the column searched, so a player whose index entry
  // carries another status than "N" is not found.
  const std::string key = player_search_key(program, column, name, pos, "N", team);
  return program.indexes.IDXFIND(kPlayerIndex, keys.entry_length, key, keys.start(column), keys.length(column));
}

std::string franchise_prefix(const RosterProgram& program, int f) {
  return LJUST(" " + program.league.FRANNAME.at(static_cast<std::size_t>(f)), program.frankeys.prefix_width);
}

// ---- Row texts -------------------------------------------------------------------------

std::string position_abbreviation(std::string_view pos) {
  // The POS text starts with the position digit, which is skipped: "1QB" gives "QB". Padding to 3
  // first keeps substr in range, so an empty text gives two blanks.
  return LJUST(pos, 3).substr(1, 2);
}

std::string name_and_club(const RosterProgram& program, std::string_view name, std::string_view team) {
  return std::string(name) + " " + program.block.NAMESEP + std::string(team);
}

void RosterProgram::LINEFILL(const LineFillArgs& args, int first_row, int last_row, WindowId window) {
  Window& win = window_entry(screen, window);
  // The kMaxListRows bound protects the ROWREC subscript when last_row is larger.
  for (int row = first_row; row <= last_row && row <= kMaxListRows; ++row) {
    const std::int32_t r = win.ROWREC[static_cast<std::size_t>(row)];
    // The first row without a record ends the filling; that row and those below it are left
    // untouched.
    if (r == 0) return;
    if (args.layout == kLayoutPlayers) {
      // The row's record is read into a list of its own: filling a window never
      // disturbs the available-player list of the operation under way.
      std::vector<std::string> fields;
      files.GETDATA(fields, args.file, args.record_length, r, args.width_digits, args.field_spec);
      SETCELL(screen, position_abbreviation(element(fields, player::POS)), row, 1, window);
      SETCELL(screen, name_and_club(*this, element(fields, player::NAME), element(fields, player::TEAM)), row, 2,
              window);
      continue;
    }
    // Few of the record's fields are shown, so they are fetched singly through the offsets, and
    // the shared FRANLIST is not involved.
    auto field = [&](int k) {
      return files.GETFIELD(args.file, args.record_length, r, k, args.offsets, args.field_spec, args.width_digits);
    };
    const std::string pos = field(fran::POS);
    const std::string name = field(fran::NAME);
    const std::string team = field(fran::TEAM);
    int column = 1;
    // The franchise takes column 1 in this layout and moves position and name to columns 2 and 3;
    // otherwise they stand in 1 and 2.
    if (args.layout == kLayoutDrafted) SETCELL(screen, field(fran::FRANCHISE), row, column++, window);
    SETCELL(screen, position_abbreviation(pos), row, column++, window);
    SETCELL(screen, name_and_club(*this, name, team), row, column, window);
  }
}

namespace {

// The keys hold names case folded, so the typed search text is put into that form:
// "ash" finds ASHFIELD, "chase, ja" finds CHASE, Ja'Marr.
std::string goto_player_name(RosterProgram& program) {
  return name_search_key(INPUTBOX(program.screen, "ENTER PLAYER TO GOTO", "", 20, kPopupWindow, 2, {}),
                         program.block.NAMESEP);
}

std::string goto_position(RosterProgram& program) {
  const int choice = MENU(program.screen, "SELECT POSITION TO GOTO", program.league.POSMENU,
                          program.block.MESSAGESCHEME, kPopupWindow, 1);
  // The menu choice itself becomes the position code looked for in the keys, so POSMENU has to
  // list the positions in code order.
  return FSTR(choice);
}

std::string goto_club(RosterProgram& program) {
  TextTable table;
  for (int c = 1; c <= program.league.NCLUBS; ++c)
    table.push_back({program.league.NFLTEAM[static_cast<std::size_t>(c)]});
  int exit_key = 0;
  int chosen_row = 0;
  std::string value;
  ARAYWIN2(program.screen, table, "SELECT TEAM TO GOTO", 10, kPopupWindow, {{10, Align::Left}},
           program.block.MESSAGESCHEME, exit_key, chosen_row, value, program.block.TRUEVALUE);
  // The club is cut to 5 characters, the width player_key gives it; a longer text could not match
  // the key.
  return value.substr(0, std::min<std::size_t>(5, value.size()));
}

std::string goto_franchise(RosterProgram& program) {
  const int choice =
      MENU(program.screen, "SELECT FRANCHISE", program.league.FRANMENU, program.block.MESSAGESCHEME, kPopupWindow, 1);
  // A choice outside the list, as when the menu is left without one, gives no search text and
  // keeps the unchecked subscript below in range.
  if (choice < 1 || choice > program.league.NFRAN) return "";
  return program.league.FRANNAME[static_cast<std::size_t>(choice)];
}

}  // namespace

// The order is the key column the list is sorted on, and the question asked matches the field that
// leads that column after the status, or after the franchise prefix in a one-franchise window. A
// new or reordered column in fran_key or player_key needs a matching case here.
std::string RosterProgram::QUICKGOTO(int argument, int order) {
  switch (argument) {
    case kGotoPlayers:
      if (order == 1) return goto_player_name(*this);
      if (order == 2) return goto_position(*this);
      if (order == 3) return goto_club(*this);
      return "";
    case kGotoFranchise:
      if (order == 1) return goto_player_name(*this);
      if (order == 2) return goto_position(*this);
      return "";
    case kGotoDrafted:
      // Under kDraftNight the first two columns lead with the franchise and the third with the
      // name.
      if (order == 1 || order == 2) return goto_franchise(*this);
      if (order == 3) return goto_player_name(*this);
      return "";
    default: return "";
  }
}

LineFillArgs fran_line_fill(const RosterProgram& program, int layout, std::string column_fields) {
  return LineFillArgs{.file = kFranFile,
                      .record_length = fran::LENGTH,
                      .offsets = program.franoffsets,
                      .field_spec = fran::SPEC,
                      .column_fields = std::move(column_fields),
                      .width_digits = kFieldWidthDigits,
                      .layout = layout};
}

LineFillArgs player_line_fill(const RosterProgram& program, int layout) {
  // LINEFILL reads these rows as whole records, unlike the FRAN.DAT rows, which it reads field by
  // field through the offsets.
  return LineFillArgs{.file = kPlayerFile,
                      .record_length = player::LENGTH,
                      .offsets = program.playeroffsets,
                      .field_spec = player::SPEC,
                      .column_fields = "",
                      .width_digits = kFieldWidthDigits,
                      .layout = layout};
}

}  // namespace league
