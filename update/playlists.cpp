/*
 * Runs the play list and the list of available players on one lookup engine, WINDLKUP. A run turns
 * the saved order and place into LookupArgs, passes them to WINDLKUP with an UpdateLists object,
 * and saves order and place again afterwards, so the next run resumes there. UpdateLists fills the
 * visible rows from the data files and asks the user for a search text that fits the current
 * order. Order numbers, key starts, key lengths and order names run parallel and must be changed
 * together.
 */
#include "update/playlists.h"

#include <vector>

#include "data/league.h"
#include "data/records.h"
#include "data/text.h"
#include "toolkit/arraywin.h"
#include "toolkit/editor.h"
#include "toolkit/windows.h"
#include "update/playentry.h"
#include "update/playfile.h"
#include "update/playform.h"
#include "update/program.h"

namespace league {

namespace {

constexpr int kListTop = 13;
constexpr int kListBottom = 23;
constexpr int kListGap = 1;  // the heading row fills the window exactly
constexpr int kNameWidth = 20;
constexpr int kClubRows = 10;
constexpr std::size_t kClubKeyLength = 6;

const std::string kPlayOrderNames = "PLAYER NAME!NFL TEAM!PLAYER POSITION!PLAY TYPE";
const std::string kPlayerOrderNames = "PLAYER NAME!NFL TEAM";

// Orders count from 1 and element 0 of the source table is skipped, so the start of order 1 lands
// at index 0 here. order_lengths must list the same orders in the same sequence.
std::vector<int> order_starts() {
  return {kPlayOrderStart[1], kPlayOrderStart[2], kPlayOrderStart[3], kPlayOrderStart[4]};
}
std::vector<int> order_lengths() {
  return {kPlayOrderLength[1], kPlayOrderLength[2], kPlayOrderLength[3], kPlayOrderLength[4]};
}

// The list starts again where it was left: from its first row's key, bar kept.
void start_from(LookupArgs& args, const ListPlace& place) {
  args.start_key = place.top_key;
  args.prefix_length = 0;
  args.bar_row = place.bar_row;
}

// Leaves open and interactive to the caller. run_play_list and draw_play_list differ only in those
// two, so a redraw shows the same columns, order and place as the interactive list.
LookupArgs play_list_args(UpdateProgram& program) {
  LookupArgs args;
  args.variant = LookupVariant::Update;
  args.index = kPlayIndex;
  args.entry_length = kPlayEntryLength;
  args.order = program.play.order;
  // LINEFILL gets this block back: the file number tells it which list it is filling, and
  // "020403060709" gives its six columns the record fields 2, 4, 3, 6, 7 and 9.
  args.linefill = {.file = kPlayFile,
                   .record_length = static_cast<int>(kPlayRecordLength),
                   .offsets = program.play.offsets,
                   .field_spec = PLAYSPEC,
                   .column_fields = kPlayListLayout,
                   .width_digits = kFieldWidthDigits,
                   .layout = 1};
  // Widths, titles and the digit pairs of kPlayListLayout correspond one to one, so a new column
  // means changing all three.
  args.columns = {{20, Align::Left}, {10, Align::Left}, {2, Align::Left},
                  {15, Align::Left}, {3, Align::Right}, {3, Align::Right}};
  args.column_gap = kListGap;
  args.column_titles = {"PLAYER", "NFL TEAM", "PN", "SCORING TYPE", "YDS", "PTS"};
  start_from(args, program.entry.plays);
  args.extra_exit_keys = {program.block.KEYINS, program.block.KEYDEL};
  args.key_starts = order_starts();
  args.key_lengths = order_lengths();
  args.order_names = kPlayOrderNames;
  args.quickgoto_argument = kGotoPlays;
  args.top = kListTop;
  args.bottom = kListBottom;
  args.window = kPlayListWindow;
  return args;
}

// The name is shown whole (20) and the club readably (10) beside it.
LookupArgs player_list_args(UpdateProgram& program) {
  LookupArgs args;
  args.variant = LookupVariant::Update;
  args.index = kAvailableIndex;
  args.entry_length = kAvailableEntryLength;
  // Order and place are kept apart from those of the play list, so browsing players does not move
  // the list underneath.
  args.order = program.entry.player_order;
  args.linefill = {.file = kPlayerFile,
                   .record_length = static_cast<int>(kPlayerRecordLength),
                   .offsets = program.entry.playeroffsets,
                   .field_spec = PLAYERSPEC,
                   .column_fields = kPlayerListLayout,
                   .width_digits = kFieldWidthDigits,
                   .layout = 2};
  args.columns = {{20, Align::Left}, {10, Align::Left}};
  args.column_gap = kListGap;
  args.title = "AVAILABLE PLAYERS";
  args.column_titles = {"NAME", "NFL TEAM"};
  start_from(args, program.entry.players);
  args.extra_exit_keys = {program.block.KEYLISTEXTRA};
  args.key_starts = {kAvailableOrderStart[1], kAvailableOrderStart[2]};
  args.key_lengths = {kAvailableOrderLength[1], kAvailableOrderLength[2]};
  args.order_names = kPlayerOrderNames;
  args.quickgoto_argument = kGotoPlayers;
  args.top = kListTop;
  args.bottom = kListBottom;
  args.window = kPlayerListWindow;
  return args;
}

// The place and the record under the bar after an interactive lookup.
ListExit list_exit(UpdateProgram& program, WindowId window, int key, ListPlace& place) {
  Screen& screen = program.screen;
  place.top_key = screen.TOPKEY;
  // The saved bar row is raised to at least 1, but the record below is looked up with the raw
  // value: PICKROW 0 saves bar row 1 and still returns record 0, not the record of row 1.
  place.bar_row = screen.PICKROW < 1 ? 1 : screen.PICKROW;
  const Window& entry = window_entry(screen, window);
  const int row = screen.PICKROW;
  const long record = row >= 1 && row <= kMaxListRows ? entry.ROWREC[static_cast<std::size_t>(row)] : 0;
  return {key, record};
}

// A field the record lacks gives empty text instead of an access past the end; GETDATA may have
// filled fewer fields than the layout names.
std::string field_of(const std::vector<std::string>& fields, int k) {
  return static_cast<std::size_t>(k) < fields.size() ? fields[static_cast<std::size_t>(k)] : std::string();
}

// The club table for the team picker: one column, the league's clubs.
TextTable club_table(const UpdateProgram& program) {
  TextTable table;
  // Clubs are added in sequence from 1, so picker row r is NFLTEAM[r]; ask_club relies on this to
  // turn the chosen row back into a club.
  for (int c = 1; c <= program.league.NCLUBS; ++c) table.push_back({program.NFLTEAM[static_cast<std::size_t>(c)]});
  return table;
}

// The keys hold names case folded, so the typed search text is put into that form.
std::string ask_player_name(UpdateProgram& program) {
  return name_search_key(
      INPUTBOX(program.screen, "ENTER PLAYER TO GOTO", "", kNameWidth, kPopupWindow, program.block.PICKSCHEME, {}),
      program.block.NAMESEP);
}

// The picker shows update's short forms; the keys of both lists hold the TEAM
// form, so the chosen club is searched by that.
std::string ask_club(UpdateProgram& program) {
  int exit_key = 0;
  int chosen_row = 0;
  std::string value = program.NFLTEAM[1];
  ARAYWIN2(program.screen, club_table(program), "SELECT TEAM TO GOTO", kClubRows, kPopupWindow, {{10, Align::Left}},
           program.block.PICKSCHEME, exit_key, chosen_row, value, program.block.TRUEVALUE);
  const ClubTable& clubs = program.league.clubs();
  // No value, or a row outside the club table, gives an empty search text. Rows count from 1 and
  // clubs from 0, so row 3 is clubs[2], whose name is cut to kClubKeyLength characters.
  if (value.empty() || chosen_row < 1 || static_cast<std::size_t>(chosen_row) > clubs.size()) return {};
  return clubs[static_cast<std::size_t>(chosen_row - 1)].name.substr(0, kClubKeyLength);
}

std::string ask_position(UpdateProgram& program) {
  const int code =
      MENU(program.screen, "SELECT POSITION TO GOTO", program.POSMENU, program.block.PICKSCHEME, kPopupWindow, 1);
  return code == 0 ? std::string() : FSTR(code);
}

std::string ask_play_type(UpdateProgram& program) {
  const int type =
      MENU(program.screen, "SELECT SCORING PLAY TYPE", program.PLAYTYPEMENU, program.block.PICKSCHEME, kPopupWindow, 1);
  // Right-justified to two characters: type 3 is searched as " 3", type 12 as "12".
  return type == 0 ? std::string() : RJUST(FSTR(type), 2);
}

}  // namespace

// ---- LINEFILL and QUICKGOTO ---------------------------------------------------------

void UpdateLists::LINEFILL(const LineFillArgs& args, int first_row, int last_row, WindowId window) {
  Screen& screen = program_.screen;
  const Window& entry = window_entry(screen, window);
  const int columns = static_cast<int>(args.column_fields.size()) / kFieldWidthDigits;
  const bool plays = args.file == kPlayFile;
  std::vector<std::string> fields;
  for (int row = first_row; row <= last_row; ++row) {
    const long record = entry.ROWREC[static_cast<std::size_t>(row)];
    if (record == 0) {
      // Without this blanking, the text of a record shown earlier on the row would stay on the
      // screen.
      for (int c = 1; c <= columns; ++c) SETCELL(screen, "", row, c, window);
      continue;
    }
    program_.files.GETDATA(fields, args.file, args.record_length, record, args.width_digits, args.field_spec);
    for (int c = 1; c <= columns; ++c) {
      const int field = table_entry(args.column_fields, c);
      SETCELL(screen, plays ? play_cell(fields, field) : field_of(fields, field), row, c, window);
    }
  }
}

// A play row shows the position by its abbreviation and the play type by its name.
std::string UpdateLists::play_cell(const std::vector<std::string>& play, int field) const {
  const std::string value = field_of(play, field);
  // Drops the first character and shows the next two, so "ABC" gives "BC". Padding to three first
  // keeps substr valid for an empty value, which shows as two blanks.
  if (field == playfield::POS) return LJUST(value, 3).substr(1, 2);
  if (field == playfield::PLAYTYPE) return play_type_name(program_, value);
  return value;
}

// The argument is the quickgoto_argument set when the list's arguments were built; any value but
// kGotoPlays is taken as the player list.
std::string UpdateLists::QUICKGOTO(int argument, int order) {
  return argument == kGotoPlays ? goto_play(order) : goto_player(order);
}

// The cases follow the sequence of kPlayOrderNames, because the search text must suit the key part
// of the current order.
std::string UpdateLists::goto_play(int order) {
  switch (order) {
    case 1: return ask_player_name(program_);
    case 2: return ask_club(program_);
    case 3: return ask_position(program_);
    case 4: return ask_play_type(program_);
    default: return {};
  }
}

std::string UpdateLists::goto_player(int order) {
  switch (order) {
    case 1: return ask_player_name(program_);
    case 2: return ask_club(program_);
    default: return {};
  }
}

// ---- The lists ------------------------------------------------------------------------

ListExit run_play_list(UpdateProgram& program, bool open) {
  UpdateLists callbacks(program);
  LookupArgs args = play_list_args(program);
  args.open = open ? 1 : 0;
  args.interactive = 1;
  const int key = WINDLKUP(program.screen, program.indexes, callbacks, args);
  // args is rebuilt for each run, so an order changed during the lookup would be lost if it were
  // not copied back here.
  program.play.order = args.order;
  return list_exit(program, kPlayListWindow, key, program.entry.plays);
}

void draw_play_list(UpdateProgram& program) {
  UpdateLists callbacks(program);
  LookupArgs args = play_list_args(program);
  // Window 1 must already be open. Nothing is copied back after the call, so the saved order and
  // place stay as they were.
  args.open = 0;
  args.interactive = 0;
  WINDLKUP(program.screen, program.indexes, callbacks, args);
}

void close_play_list(UpdateProgram& program) {
  WINCLOSE(program.screen, kPlayListWindow);
}

long pick_available_player(UpdateProgram& program) {
  UpdateLists callbacks(program);
  LookupArgs args = player_list_args(program);
  args.open = 1;
  args.interactive = 1;
  const int key = WINDLKUP(program.screen, program.indexes, callbacks, args);
  program.entry.player_order = args.order;
  // Taken before the window closes, since list_exit reads the row records from this window's
  // entry.
  const ListExit exit = list_exit(program, kPlayerListWindow, key, program.entry.players);
  WINCLOSE(program.screen, kPlayerListWindow);
  // The bar can still stand on a player when the list is left by another key, so the record counts
  // as a pick only with ENTER.
  return exit.key == program.block.KEYENTER ? exit.record : 0;
}

}  // namespace league
