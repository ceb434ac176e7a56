// The roster program's start-up, the loading of the league into its key indexes
// and the dispatch to the function of OPTION.
#include "roster/program.h"

#include <algorithm>
#include <cmath>

#include "data/fatal.h"
#include "data/platform.h"
#include "data/text.h"
#include "roster/draft.h"
#include "roster/lineup.h"
#include "roster/rules.h"
#include "roster/trades.h"
#include "roster/waivers.h"
#include "toolkit/windows.h"

namespace league {

const std::array<const char*, 6> kOptionTitles{
    "",
    "DRAFT NIGHT",
    "SELECT STARTING PLAYERS",
    "TRADE PLAYERS",
    "PLACE PLAYERS ON WAIVERS",
    "PLACE PLAYERS ON INJURED RESERVE",
};

namespace {

int whole_value(std::string_view text) {
  return static_cast<int>(std::lround(std::clamp(VAL(text), double{kInt16Min}, double{kInt16Max})));
}

bool valid_option(int option) {
  return option >= kDraftNight && option <= kInjuredReserve;
}

KeyColumns columns_of(std::vector<int> starts, std::vector<int> lengths, int entry_length, int prefix_width) {
  return KeyColumns{std::move(starts), std::move(lengths), entry_length, prefix_width};
}

}  // namespace

KeyColumns fran_key_columns(int option) {
  switch (option) {
    case kDraftNight: return columns_of({1, 43, 85}, {42, 42, 42}, 130, 21);
    case kStartingPlayers: return columns_of({1, 44}, {43, 43}, 90, 22);
    default: return columns_of({1, 43}, {42, 42}, 88, 21);
  }
}

KeyColumns player_key_columns(int option) {
  switch (option) {
    case kDraftNight: return columns_of({1, 28, 55, 82}, {27, 27, 27, 8}, 93, 0);
    case kWaivers: return columns_of({1}, {25}, 25, 0);
    default: return KeyColumns{};
  }
}

int FormDefinition::value(const std::string& item, int k) {
  const auto at = static_cast<std::size_t>(2 * (k - 1));
  if (k < 1 || at + 2 > item.size()) return 0;
  return (item[at] - '0') * 10 + (item[at + 1] - '0');
}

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

FormDefinition drafted_player_form() {
  return available_player_form();
}

RosterProgram::RosterProgram(Screen& screen_in, Files& files_in, Indexes& indexes_in, League& league_in,
                             HandOver& block_in)
    : screen(screen_in),
      files(files_in),
      indexes(indexes_in),
      league(league_in),
      block(block_in),
      FRANLIST(fran::FIELDS + 1),
      PLAYERLIST(player::FIELDS + 1),
      FORMLIST(6) {
  option = whole_value(block.OPTION);
  W = whole_value(block.WEEK);
}

bool RosterProgram::floppy() const {
  return whole_value(block.DISKTYPE) == 2;
}

int RosterProgram::count(int index) const {
  return indexes.IDXCOUNT.at(static_cast<std::size_t>(index));
}

RosterContext::RosterContext(Console& console, HandOver& block)
    : screen(console, block),
      reporter(screen),
      files(block),
      indexes(reporter, kRosterStoreBytes),
      league(ClubNames::roster),
      program(screen, files, indexes, league, block) {}

// ---- Start-up ---------------------------------------------------------------------------

void check_program_disk(RosterProgram& program) {
  while (!file_exists(program.files.drives(), "STARTPSK.EXE")) {
    program.screen.console.beep();
    INFOBOX(program.screen, "INSERT PSK PROGRAM DISK #1 IN DRIVE 'A:'!PRESS F10 TO CONTINUE", kPopupWindow,
            program.block.MESSAGESCHEME, 0);
    GETKEY(program.screen);
    WINCLOSE(program.screen, kPopupWindow);
  }
}

namespace {

void set_up_screen(RosterProgram& program) {
  FILLSCHEMES(program.screen, whole_value(program.block.VIDEOTYPE) == program.block.MONOVALUE);
  program.screen.video.cursor_visible = false;
  WININIT(program.screen, 4, kWindowSizes);
}

void set_up_forms(RosterProgram& program) {
  program.forms[1] = available_player_form();
  program.forms[2] = drafted_player_form();
  program.form = FormState{};
}

const char* option_title(int option) {
  return valid_option(option) ? kOptionTitles[static_cast<std::size_t>(option)] : "";
}

void open_systemp(RosterProgram& program) {
  if (!file_exists(program.files.drives(), systemp::FILENAME)) {
    fatal(systemp::FILENAME + " is missing in " + current_directory() +
          ": set up the league with the league set-up program first");
  }
  program.files.open(systemp::FILENAME, program.block.SYSFILE);
}

void read_franchise_table(RosterProgram& program) {
  program.league.set_franchises(
      read_systemp_item(program.files, program.block.FRANNAMEPOS, systemp::FRANNAME_BYTES, "franchise names"));
  program.league.set_clubs(clubs::read_table(program.files));
}

void show_no_franchises(RosterProgram& program) {
  MESSAGEBOX(program.screen, "NO FRANCHISES HAVE BEEN SET UP!USE THE LEAGUE SET UP PROGRAM!TO SET UP YOUR LEAGUE FIRST",
             kPopupWindow, 0);
}

}  // namespace

void show_unknown_option(RosterProgram& program) {
  MESSAGEBOX(program.screen,
             "THE MAIN MENU ASKED FOR ROSTER FUNCTION '" + program.block.OPTION + "'!ONLY FUNCTIONS 1 TO 5 EXIST",
             kPopupWindow, 2);
}

namespace {

// Every item the start-up reads or writes is checked for room before anything is
// written, so a SYSTEMP.DAT too short ends the program with the league untouched.
void check_systemp_items(RosterProgram& program) {
  read_systemp_item(program.files, program.block.LIMITPOS, systemp::LIMIT_BYTES, "roster limits");
  read_systemp_item(program.files, program.block.LIMITFLAGPOS, systemp::LIMITFLAG_BYTES, "rule flag");
  read_systemp_item(program.files, program.block.FRANFREEPOS, systemp::HEAD_BYTES, "FRAN.DAT free-record chain head");
  if (program.option == kDraftNight || program.option == kWaivers) {
    read_systemp_item(program.files, program.block.PLAYERFREEPOS, systemp::HEAD_BYTES,
                      "PLAYER.DAT free-record chain head");
  }
}

bool deleted(const RosterProgram& program, const std::string& raw) {
  const std::string& mark = program.block.DELMARK;
  return !mark.empty() && !raw.empty() && raw[0] == mark[0];
}

int open_progress(RosterProgram& program, const std::string& title) {
  int value_column = 0;
  PROGRESSBOX(program.screen, title, "AT PLAYER", 20, kPopupWindow, program.block.MESSAGESCHEME, 0, value_column);
  return value_column;
}

}  // namespace

void load_drafted_players(RosterProgram& program) {
  program.files.OPENFILE(program.block.DATAPATH + fran::FILENAME, kFranFile, program.franoffsets, fran::SPEC,
                         kFieldWidthDigits);
  const long n = program.files.record_count(kFranFile, fran::LENGTH);
  program.frankeys = fran_key_columns(program.option);
  program.indexes.IDXCREATE(program.frankeys.entry_length, kFranIndex, kFranCapacity);
  write_systemp_item(program.files, program.block.FRANFREEPOS, "    ");
  const int value_column = open_progress(program, "READING DRAFTED PLAYERS");
  for (long r = 1; r <= n; ++r) {
    GETFRANHEAD(program, static_cast<std::int32_t>(r));
    if (deleted(program, program.FRANLIST[0])) {
      program.files.FREEREC(kFranFile, r, fran::LENGTH, program.block.FRANFREEPOS);
      continue;
    }
    program.indexes.IDXAPPEND(kFranIndex, program.frankeys.entry_length, fran_key(program, program.FRANLIST),
                              static_cast<std::int32_t>(r));
    PROGRESSVALUE(program.screen, program.FRANLIST[fran::NAME], 20, value_column, kPopupWindow);
  }
  WINCLOSE(program.screen, kPopupWindow);
}

void load_available_players(RosterProgram& program) {
  program.files.OPENFILE(program.block.DATAPATH + player::FILENAME, kPlayerFile, program.playeroffsets, player::SPEC,
                         kFieldWidthDigits);
  const long n = program.files.record_count(kPlayerFile, player::LENGTH);
  program.playerkeys = player_key_columns(program.option);
  program.indexes.IDXCREATE(program.playerkeys.entry_length, kPlayerIndex, kPlayerCapacity);
  write_systemp_item(program.files, program.block.PLAYERFREEPOS, "    ");
  const int value_column = open_progress(program, "READING AVAILABLE PLAYERS");
  for (long r = 1; r <= n; ++r) {
    const auto record = static_cast<std::int32_t>(r);
    GETPLAYER(program, record);
    if (deleted(program, program.PLAYERLIST[0])) {
      program.files.FREEREC(kPlayerFile, r, player::LENGTH, program.block.PLAYERFREEPOS);
      continue;
    }
    program.indexes.IDXAPPEND(kPlayerIndex, program.playerkeys.entry_length,
                              player_key(program, program.PLAYERLIST, record), record);
    PROGRESSVALUE(program.screen, program.PLAYERLIST[player::NAME], 20, value_column, kPopupWindow);
  }
  WINCLOSE(program.screen, kPopupWindow);
  program.playersloaded = true;
}

bool start_roster(RosterProgram& program) {
  set_up_screen(program);
  set_up_forms(program);
  SCREENHEADER(program.screen, option_title(program.option));
  if (!valid_option(program.option)) {
    show_unknown_option(program);
    return false;
  }
  if (program.floppy()) check_program_disk(program);
  open_systemp(program);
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
  READRULEFLAG(program);
  program.functionstarted = true;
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
    default: show_unknown_option(program); return;
  }
}

void run_roster(Console& console, HandOver& block) {
  RosterContext context(console, block);
  if (start_roster(context.program)) run_option(context.program);
  end_roster(context.program);
}

}  // namespace league
