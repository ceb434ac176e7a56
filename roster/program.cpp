// The roster program's start-up, the loading of the league into its key indexes
// and the dispatch to the function of OPTION.
#include "roster/program.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "data/claims.h"
#include "data/league_run.h"
#include "data/platform.h"
#include "data/text.h"
#include "roster/draft.h"
#include "roster/lineup.h"
#include "roster/rules.h"
#include "roster/trades.h"
#include "roster/waivers.h"
#include "toolkit/editor.h"
#include "toolkit/windows.h"

namespace league {

// Element k belongs to OPTION k, so the blank element 0 lets option_title index by the option
// number without subtracting 1.
const std::array<const char*, 6> kOptionTitles{
    "",
    "DRAFT NIGHT",
    "SELECT STARTING PLAYERS",
    "TRADE PLAYERS",
    "PLACE PLAYERS ON WAIVERS",
    "PLACE PLAYERS ON INJURED RESERVE",
};

namespace {

// The range test relies on the option numbers running from 1 to 5 without a gap. It also guards
// the index into kOptionTitles, so a new option needs both a title there and a new upper bound
// here.
bool valid_option(int option) {
  return option >= kDraftNight && option <= kInjuredReserve;
}

KeyColumns columns_of(std::vector<int> starts, std::vector<int> lengths, int entry_length, int prefix_width) {
  return KeyColumns{std::move(starts), std::move(lengths), entry_length, prefix_width};
}

}  // namespace

// Entry length is the end of the last column plus 4 for the record number. For draft night the
// third column starts at 85 and is 42 long, so the key ends at 126 and the entry is 130; for
// starting players 86 + 4 = 90. Changing a width means recomputing the starts and the entry length
// by hand.
KeyColumns fran_key_columns(int option) {
  switch (option) {
    case kDraftNight: return columns_of({1, 43, 85}, {42, 42, 42}, 130, 21);
    case kStartingPlayers: return columns_of({1, 44}, {43, 43}, 90, 22);
    default: return columns_of({1, 43}, {42, 42}, 88, 21);
  }
}

// Draft night's last column covers characters 82 to 89, and 89 + 4 gives 93. The waivers column is
// as long as its whole entry, 25, so there the record number in the last 4 characters lies inside
// the column.
KeyColumns player_key_columns(int option) {
  switch (option) {
    case kDraftNight: return columns_of({1, 28, 55, 82}, {27, 27, 27, 8}, 93, 0);
    case kWaivers: return columns_of({1}, {25}, 25, 0);
    default: return KeyColumns{};
  }
}

int FormDefinition::value(const std::string& item, int k) {
  // Field k takes characters 2(k-1) and 2(k-1)+1. In the width item "1515011504", k = 4 gives
  // offset 6 and "15", hence 15, while k = 6 gives offset 12, past the 10 characters, hence 0. For
  // k below 1 the offset wraps to a huge unsigned number, so k itself is tested before the offset
  // is used.
  const auto at = static_cast<std::size_t>(2 * (k - 1));
  if (k < 1 || at + 2 > item.size()) return 0;
  return (item[at] - '0') * 10 + (item[at + 1] - '0');
}

// The items must stay in step: the same two-digit position in all of them describes the same
// field. Up and Down stop at the ends because field 1 names itself in afterup and field 5 names
// itself in afterdown; Left and Right leave the field where it is.
FormDefinition available_player_form() {
  FormDefinition form;
  form.width = "1515011504";
  form.row = "0405060708";
  form.column = "1515151515";
  form.tabfield = "0102030405";
  form.emptyenter = "0101010101";
  form.inputkind = "0101020301";
  form.checkkind = "0405030302";
  form.extradisplay = "0101020101";
  form.justify = "0101010101";
  form.afterup = "0101020304";
  form.afterdown = "0203040505";
  form.afterleft = "0102030405";
  form.afterright = "0102030405";
  form.first = 1;
  form.last = 5;
  return form;
}

// Both forms come from one set of values, so a change to the available-player form alters the
// drafted-player form too.
FormDefinition drafted_player_form() {
  return available_player_form();
}

// The field lists get one element more than the record has fields, because element 0 holds the raw
// record and fields count from 1. FORMLIST has 6 elements for the same numbering of the five form
// fields.
RosterProgram::RosterProgram(Screen& screen_in, Files& files_in, Indexes& indexes_in, League& league_in,
                             HandOver& block_in)
    : ProgramCore(screen_in, files_in, indexes_in, league_in, block_in),
      FRANLIST(fran::FIELDS + 1),
      PLAYERLIST(player::FIELDS + 1),
      FORMLIST(6) {
  // A value that does not fit counts 0 (no function, no week), which the start-up refuses.
  option = checked_whole_number(block.OPTION).value_or(0);
  W = checked_whole_number(block.WEEK).value_or(0);
}

RosterContext::RosterContext(Console& console, HandOver& block)
    : ProgramContext(console, block, kRosterStoreBytes, ClubNames::roster) {}

// ---- Start-up ---------------------------------------------------------------------------

namespace {

void set_up_screen(RosterProgram& program) {
  // A VIDEOTYPE that is no usable number counts as 0 before it is compared with MONOVALUE.
  fill_schemes(program.screen, checked_whole_number(program.block.VIDEOTYPE).value_or(0) == program.block.MONOVALUE);
  program.screen.video.cursor_visible = false;
  WININIT(program.screen, kWindowSizes);
}

// Forms are stored under their own numbers 1 and 2; element 0 stays a default definition with
// empty items, for which FormDefinition::value returns 0.
void set_up_forms(RosterProgram& program) {
  program.forms[1] = available_player_form();
  program.forms[2] = drafted_player_form();
  program.form = FormState{};
}

// An invalid option gives an empty title, so start_roster can draw the header before it has
// checked the option.
const char* option_title(int option) {
  return valid_option(option) ? kOptionTitles[static_cast<std::size_t>(option)] : "";
}

void read_franchise_table(RosterProgram& program) {
  program.league.set_franchises(
      read_systemp_item(program.files, program.block.FRANNAMEPOS, systemp::FRANNAME_BYTES, "franchise names"));
  program.league.set_clubs(clubs::read_table(program.files));
}

// After week 20's update the week is 21: every function would write week 21 into
// the records (STARTS, WEEKIN, WEEKOUT, WEEKIDLE), which have no such week.
bool season_is_over(const RosterProgram& program) {
  // The lower bound also refuses a WEEK that could not be read as a number, since the constructor
  // turned it into 0.
  return program.W < 1 || program.W > kWeeks;
}

void show_season_over(RosterProgram& program) {
  MESSAGEBOX(program.screen,
             "THE SEASON IS OVER!WEEK " + std::to_string(kWeeks) + " WAS ITS LAST WEEK!NO ROSTER CHANGES CAN BE MADE",
             kPopupWindow, MessageKind::Warning);
}

void show_no_franchises(RosterProgram& program) {
  MESSAGEBOX(program.screen, "NO FRANCHISES HAVE BEEN SET UP!USE THE LEAGUE SET UP PROGRAM!TO SET UP YOUR LEAGUE FIRST",
             kPopupWindow, MessageKind::Warning);
}

}  // namespace

void show_unknown_option(RosterProgram& program) {
  // The text of OPTION is shown as it was handed over, not the converted number, which would read
  // 0 for anything unreadable.
  MESSAGEBOX(program.screen,
             "THE MAIN MENU ASKED FOR ROSTER FUNCTION '" + program.block.OPTION + "'!ONLY FUNCTIONS 1 TO 5 EXIST",
             kPopupWindow, MessageKind::ErrorF10);
}

namespace {

// Every item the start-up reads or writes is checked for room before anything is
// written, so a SYSTEMP.DAT too short ends the program with the league untouched.
void check_systemp_items(RosterProgram& program) {
  // The values read here are dropped; the calls serve as checks.
  read_systemp_item(program.files, program.block.LIMITPOS, systemp::LIMIT_BYTES, "roster limits");
  read_systemp_item(program.files, program.block.LIMITFLAGPOS, systemp::LIMITFLAG_BYTES, "rule flag");
  read_systemp_item(program.files, program.block.FRANFREEPOS, systemp::HEAD_BYTES, "FRAN.DAT free-record chain head");
  // This condition must match the one in start_roster that loads PLAYER.DAT, because that load is
  // what uses the chain head at PLAYERFREEPOS.
  if (program.option == kDraftNight || program.option == kWaivers) {
    read_systemp_item(program.files, program.block.PLAYERFREEPOS, systemp::HEAD_BYTES,
                      "PLAYER.DAT free-record chain head");
  }
}

// The box reports through value_column where the changing value goes, and the loads hand that
// column back to PROGRESSVALUE. The width 20 is repeated in those calls and has to agree. The
// caller closes the window.
int open_progress(RosterProgram& program, const std::string& title) {
  int value_column = 0;
  PROGRESSBOX(program.screen, title, "AT PLAYER", 20, kPopupWindow, program.block.MESSAGESCHEME, 0, value_column);
  return value_column;
}

}  // namespace

namespace {

bool room_for_one_more(RosterProgram& program, int index, int capacity, const std::string& what) {
  // The test is strict: with capacity - 1 entries one more still fits, with capacity entries it is
  // refused.
  if (program.count(index) < capacity) return true;
  MESSAGEBOX(program.screen,
             "THE LEAGUE HOLDS AT MOST " + std::to_string(capacity) + " " + what + "!NOTHING WAS CHANGED", kPopupWindow,
             MessageKind::ErrorF10);
  return false;
}

void show_left_out(RosterProgram& program, const std::string& file, int capacity, const std::string& what,
                   long left_out) {
  // One record gives "1 RECORD WAS LEFT OUT", three give "3 RECORDS WERE LEFT OUT".
  MESSAGEBOX(program.screen,
             file + " HOLDS MORE THAN " + std::to_string(capacity) + " " + what + "!" + std::to_string(left_out) +
                 (left_out == 1 ? " RECORD WAS" : " RECORDS WERE") + " LEFT OUT AND STAY AS THEY ARE",
             kPopupWindow, MessageKind::ErrorF10);
}

}  // namespace

bool room_for_drafted_record(RosterProgram& program) {
  return room_for_one_more(program, kFranIndex, kFranCapacity, "DRAFTED PLAYER RECORDS");
}

bool room_for_available_player(RosterProgram& program) {
  return room_for_one_more(program, kPlayerIndex, kPlayerCapacity, "AVAILABLE PLAYERS");
}

// The load is driven by three callbacks that share FRANLIST: read fills it and returns the raw
// record, and take builds the key and the progress line from what read left there. Nothing may
// overwrite FRANLIST between the two.
void load_drafted_players(RosterProgram& program) {
  program.files.OPENFILE(program.block.DATAPATH + fran::FILENAME, kFranFile, program.franoffsets, fran::SPEC,
                         kFieldWidthDigits);
  const long n = program.files.record_count(kFranFile, fran::LENGTH);
  // The key layout has to be set before the index is created, since the index takes its entry
  // length from it.
  program.frankeys = fran_key_columns(program.option);
  program.indexes.IDXCREATE(program.frankeys.entry_length, kFranIndex, kFranCapacity);
  const int value_column = open_progress(program, "READING DRAFTED PLAYERS");
  RecordLoad load{kFranFile, fran::LENGTH, program.block.FRANFREEPOS, n};
  load.read = [&program](long r) -> std::optional<std::string> {
    GETFRANHEAD(program, static_cast<std::int32_t>(r));
    return program.FRANLIST[0];
  };
  load.room = [&program] { return program.count(kFranIndex) < kFranCapacity; };
  load.take = [&program, value_column](long r) {
    program.indexes.IDXAPPEND(kFranIndex, program.frankeys.entry_length, fran_key(program, program.FRANLIST),
                              static_cast<std::int32_t>(r));
    PROGRESSVALUE(program.screen, program.FRANLIST[fran::NAME], 20, value_column, kPopupWindow);
  };
  const long left_out = load_records(program.files, load);
  // The progress box must be closed first, because the message that may follow uses the same popup
  // window.
  WINCLOSE(program.screen, kPopupWindow);
  if (left_out > 0) show_left_out(program, fran::FILENAME, kFranCapacity, "DRAFTED PLAYER RECORDS", left_out);
}

namespace {

using PlayerKey = std::pair<std::string, std::string>;  // NAME, POS

// The clubs under which the FRAN.DAT records loaded into index 1 hold each player
// on a roster (status blank or "I"); nothing when records were left out of a full
// index, since the players of those records are not known then.
std::optional<std::map<PlayerKey, std::set<std::string>>> rostered_players(RosterProgram& program) {
  std::map<PlayerKey, std::set<std::string>> held;
  long live = 0;
  std::vector<std::string> head;
  const long n = program.files.record_count(kFranFile, fran::LENGTH);
  for (long r = 1; r <= n; ++r) {
    program.files.GETDATA(head, kFranFile, fran::LENGTH, r, kFieldWidthDigits, fran::HEADSPEC);
    if (program.files.is_deleted(head[0])) continue;
    ++live;
    if (head[fran::STATUS].empty() || head[fran::STATUS] == "I")
      held[{head[fran::NAME], head[fran::POS]}].insert(head[fran::TEAM]);
  }
  if (program.count(kFranIndex) < live) return std::nullopt;
  return held;
}

struct PickRepair {
  std::vector<std::string> made_available;  // names
  std::vector<std::string> other_club;      // "NAME: Chicago, ON A ROSTER AS Denver"
};

// A pick that could not finish leaves its player "N" in PLAYER.DAT and on no
// franchise: draft night makes every such player available again before it
// loads the list. Only a player whom no roster record can be, by name and
// position, is repaired: the two files may disagree on a drafted player's club
// (an edit that did not finish, a PLAYER.DAT with updated clubs), and freeing him
// would let him be drafted twice. Such a player is named and left as he is.
// The players a waiver claims run under way is adding are left alone: the menu
// program finishes their picks, so draft night must neither free them nor let
// them be drafted twice.
std::set<long> players_of_claims_under_way(RosterProgram& program) {
  return players_run_is_adding(read_claims(program.files, program.block.DATAPATH).file);
}

PickRepair make_unfinished_picks_available(RosterProgram& program) {
  PickRepair repair;
  if (program.option != kDraftNight) return repair;
  const auto held = rostered_players(program);
  if (!held) return repair;
  const std::set<long> claimed = players_of_claims_under_way(program);
  std::vector<std::string> player;
  const long n = program.files.record_count(kPlayerFile, player::LENGTH);
  for (long r = 1; r <= n; ++r) {
    program.files.GETDATA(player, kPlayerFile, player::LENGTH, r, kFieldWidthDigits, player::SPEC);
    if (program.files.is_deleted(player[0]) || player[player::STATUS] != "N" || claimed.count(r) != 0) continue;
    const auto found = held->find({player[player::NAME], player[player::POS]});
    if (found == held->end()) {
      program.files.PUTFIELD("", kPlayerFile, player::LENGTH, r, player::STATUS, program.playeroffsets, player::SPEC,
                             kFieldWidthDigits);
      repair.made_available.push_back(player[player::NAME]);
    } else if (found->second.count(player[player::TEAM]) == 0) {
      repair.other_club.push_back(player[player::NAME] + ": " + player[player::TEAM] + ", ON A ROSTER AS " +
                                  *found->second.begin());
    }
  }
  return repair;
}

// One box of names under its heading lines, at most eight names and how many more.
void show_names(RosterProgram& program, const std::string& heading, const std::vector<std::string>& names) {
  constexpr std::size_t kNamesShown = 8;
  std::string text = heading;
  for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) text += "!" + names[i];
  if (names.size() > kNamesShown) text += "!AND " + std::to_string(names.size() - kNamesShown) + " MORE";
  MESSAGEBOX(program.screen, text, kPopupWindow, MessageKind::Warning);
}

void show_pick_repair(RosterProgram& program, const PickRepair& repair) {
  if (!repair.made_available.empty())
    show_names(program,
               "ON NO FRANCHISE AFTER A PICK THAT DID NOT FINISH!MADE AVAILABLE AGAIN:", repair.made_available);
  if (!repair.other_club.empty())
    show_names(program,
               "DRAFTED PLAYERS WHOSE CLUB DIFFERS IN FRAN.DAT!LEFT AS THEY ARE (RUN LEAGUECHECK):", repair.other_club);
}

}  // namespace

void load_available_players(RosterProgram& program) {
  program.files.OPENFILE(program.block.DATAPATH + player::FILENAME, kPlayerFile, program.playeroffsets, player::SPEC,
                         kFieldWidthDigits);
  const PickRepair repair = make_unfinished_picks_available(program);
  const long n = program.files.record_count(kPlayerFile, player::LENGTH);
  program.playerkeys = player_key_columns(program.option);
  program.indexes.IDXCREATE(program.playerkeys.entry_length, kPlayerIndex, kPlayerCapacity);
  const int value_column = open_progress(program, "READING AVAILABLE PLAYERS");
  RecordLoad load{kPlayerFile, player::LENGTH, program.block.PLAYERFREEPOS, n};
  load.read = [&program](long r) -> std::optional<std::string> {
    GETPLAYER(program, static_cast<std::int32_t>(r));
    return program.PLAYERLIST[0];
  };
  load.room = [&program] { return program.count(kPlayerIndex) < kPlayerCapacity; };
  load.take = [&program, value_column](long r) {
    const auto record = static_cast<std::int32_t>(r);
    program.indexes.IDXAPPEND(kPlayerIndex, program.playerkeys.entry_length,
                              player_key(program, program.PLAYERLIST, record), record);
    PROGRESSVALUE(program.screen, program.PLAYERLIST[player::NAME], 20, value_column, kPopupWindow);
  };
  const long left_out = load_records(program.files, load);
  WINCLOSE(program.screen, kPopupWindow);
  if (left_out > 0) show_left_out(program, player::FILENAME, kPlayerCapacity, "AVAILABLE PLAYERS", left_out);
  program.playersloaded = true;
  show_pick_repair(program, repair);
}

bool start_roster(RosterProgram& program) {
  set_up_screen(program);
  set_up_forms(program);
  SCREENHEADER(program.screen, option_title(program.option));
  if (!valid_option(program.option)) {
    show_unknown_option(program);
    return false;
  }
  if (season_is_over(program)) {
    show_season_over(program);
    return false;
  }
  if (program.floppy()) check_program_disk(program);
  open_systemp(program.files, program.block);
  read_franchise_table(program);
  if (program.league.NFRAN == 0) {
    show_no_franchises(program);
    return false;
  }
  check_systemp_items(program);
  READLIMITS(program);
  // The indexes' store was sized when the program's context was built.
  load_drafted_players(program);
  if (program.option == kDraftNight || program.option == kWaivers) load_available_players(program);
  load_rule_flag(program);
  program.function_started = true;
  return true;
}

// ---- Dispatch ---------------------------------------------------------------------------------

void run_option(RosterProgram& program) {
  switch (program.option) {
    case kDraftNight: draft_night(program); return;
    case kStartingPlayers: select_starting_players(program); return;
    case kTradePlayers: trade_players(program); return;
    case kWaivers: place_on_waivers(program); return;
    case kInjuredReserve: place_on_injured_reserve(program); return;
    // start_roster already refuses such an option; this branch covers a direct call.
    default: show_unknown_option(program); return;
  }
}

void run_roster(Console& console, HandOver& block) {
  // Declared before the context, this object is destroyed after it.
  const EditNextKept edit_next(block);
  RosterContext context(console, block);
  // end_roster runs whether or not the start-up succeeded, so a refused start still hands control
  // back to the menu. An exception skips it and passes to the caller.
  if (start_roster(context.program)) run_option(context.program);
  end_roster(context.program);
}

}  // namespace league
