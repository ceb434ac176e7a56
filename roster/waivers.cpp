// PLACE PLAYERS ON WAIVERS and PLACE PLAYERS ON INJURED RESERVE: one screen and
// one logic with the status letter of the function. The left window lists the
// chosen franchise's active roster; ENTER takes the highlighted player off it from
// the current week on. The right window lists every waived player of the league,
// or the franchise's players on injured reserve, who can be activated from there.
// A waived player's PLAYER.DAT record becomes available for the draft again.
#include "roster/waivers.h"

#include "data/league.h"
#include "data/leaguelog.h"
#include "data/text.h"
#include "data/transactions.h"
#include "roster/franwindows.h"
#include "roster/log_lines.h"
#include "roster/program.h"
#include "roster/rules.h"
#include "toolkit/windows.h"

namespace league {

namespace {

// The left window's prefix: a blank status and the franchise name.
constexpr int kLeftPrefixLength = 21;

enum class Mode { franchise_menu, left, right, end };

// What tells the two functions apart.
struct OffRosterKind {
  bool waivers = false;
  std::string status;    // s: "W" or "I"
  int right_prefix = 0;  // n: 1 (every franchise) or 21 (the chosen one)
  std::string right_title;
};

const OffRosterKind kWaiverKind{true, "W", 1, "PLAYERS ON WAIVERS"};
const OffRosterKind kInjuredKind{false, "I", 21, "PLAYERS ON INJURED RESERVE"};

struct OffRoster {
  RosterProgram& program;
  const OffRosterKind& kind;
  std::string leftkey{};  // the windows' current start keys
  std::string rightkey{};
  bool windows_created = false;
  int F = 0;  // the current franchise

  std::string left_title() const { return "FRAN: " + franchise_name(program, F); }
  int listplace() const { return program.block.LISTPLACE; }
  // The right window's key when no franchise is chosen: "W" lists every waived
  // player, 21 blanks no injured one.
  std::string right_key_without_franchise() const { return LJUST(kind.waivers ? "W" : "", kind.right_prefix); }

  std::array<std::string, 3> left_legend() const {
    if (kind.waivers) {
      return {"!!", "ESC=SELECT-FRANCHISE!" + kEnterSymbol + "=PUT-PLAYER-ON-WAIVERS!F9=DISPLAY=ORDER", "!!"};
    }
    return {"!!", "ESC=SELECT-FRANCHISE!" + kEnterSymbol + "=PUT-PLAYER-ON-I/R!" + kRightArrowSymbol + "=I/R-WINDOW",
            "!F9=DISPLAY=ORDER!"};
  }

  std::array<std::string, 3> right_legend() const {
    return {"!!",
            "ESC=SELECT-FRANCHISE!" + kEnterSymbol + "=ACTIVATE-PLAYER!" + kLeftArrowSymbol + "=ACTIVE-PLAYER-WINDOW",
            "!F9=DISPLAY=ORDER!"};
  }

  // ---- window calls

  // A call of one window; afterwards its start key is the one it comes back with.
  // When F9 changed the order, the other window starts again from its prefix: its
  // row keys belong to the old order's key column.
  int left_window(const std::string& title, const std::string& start_key, bool interactive, int backwards) {
    ListCall call = list_call(kListWindowLeft, title, start_key, interactive, backwards);
    call.prefix_length = kLeftPrefixLength;
    call.open = !windows_created;
    if (interactive) call.exit_keys = {program.block.KEYRIGHT};
    const int order = program.franorder;
    const int key = show_list_window(program, call);
    leftkey = current_start_key(program, kListWindowLeft);
    if (program.franorder != order) rightkey = key_after_order_change(rightkey, kind.right_prefix);
    return key;
  }

  int right_window(bool interactive, int backwards) {
    ListCall call = list_call(kListWindowRight, kind.right_title, rightkey, interactive, backwards);
    call.prefix_length = kind.right_prefix;
    call.open = !windows_created;
    if (interactive) call.exit_keys = {program.block.KEYLEFT};
    const int order = program.franorder;
    const int key = show_list_window(program, call);
    rightkey = current_start_key(program, kListWindowRight);
    if (program.franorder != order) leftkey = key_after_order_change(leftkey, kLeftPrefixLength);
    return key;
  }

  // ---- the function's states

  void start_of_function() {
    program.franorder = 1;
    program.indexes.IDXSORT(kFranIndex, program.frankeys.start(1), program.frankeys.length(1));
    if (kind.waivers) {
      program.indexes.IDXSORT(kPlayerIndex, program.playerkeys.start(1), program.playerkeys.length(1));
    }
    leftkey = std::string(kLeftPrefixLength, ' ');
    rightkey = LJUST(kind.status, kind.right_prefix);
  }

  Mode franchise_selection() {
    KEYLEGEND(program.screen, kLegendUnchanged);
    left_window("FRAN:" + std::string(21, ' '), std::string(kLeftPrefixLength, ' '), false, 0);
    right_window(false, 0);
    windows_created = true;
    const int choice =
        MENU(program.screen, "SELECT FRANCHISE", program.league.FRANMENU, program.block.MESSAGESCHEME, kPopupWindow, 1);
    if (choice < 1 || choice > program.league.NFRAN) return Mode::end;
    F = choice;
    program.CURFRAN = F;
    leftkey = LJUST(" " + franchise_name(program, F), kLeftPrefixLength);
    rightkey = LJUST(kind.status + franchise_name(program, F), kind.right_prefix);
    return Mode::left;
  }

  Mode left_mode() {
    KEYLEGEND(program.screen, left_legend());
    right_window(false, listplace());
    const int key = left_window(left_title(), leftkey, true, 0);
    if (key == program.keyesc()) {
      rightkey = right_key_without_franchise();
      return Mode::franchise_menu;
    }
    if (key == program.keyenter()) {
      if (!shows_no_player(program, kListWindowLeft)) take_off_roster();
      return Mode::left;
    }
    if (key == program.block.KEYRIGHT) {
      if (kind.waivers) {
        // The waiver list has no right mode.
        if (shows_no_player(program, kListWindowRight)) rightkey = "W";
        return Mode::left;
      }
      CLEARBAR(program.screen, kListWindowLeft);
      return Mode::right;
    }
    return Mode::left;
  }

  Mode right_mode() {
    for (;;) {
      KEYLEGEND(program.screen, right_legend());
      const int key = right_window(true, listplace());
      if (key == program.keyesc()) {
        rightkey = right_key_without_franchise();
        return Mode::franchise_menu;
      }
      if (key == program.block.KEYLEFT) return Mode::left;
      if (key == program.keyenter() && !shows_no_player(program, kListWindowRight)) activate();
    }
  }

  // ---- the moves

  // The highlighted player of the left window leaves the roster from week W on:
  // status s, not starting in week W, idle since week W. The same record stays.
  void take_off_roster() {
    const std::int32_t r = highlighted_record(program, kListWindowLeft);
    GETFRAN(program, r);
    const std::string old_entry = fran_entry(program, program.FRANLIST, r);
    auto& list = program.FRANLIST;
    league::take_off_roster(list, kind.status, program.W, program.block.WEEK);
    change_fran_entry(program, old_entry, r);
    PUTFRAN(program, r);
    // The right window shows its list from the top.
    if (!program.indexes.FOUNDKEY.empty()) rightkey = program.indexes.FOUNDKEY.substr(0, kind.right_prefix);
    const std::vector<std::string> player(list.begin(), list.begin() + fran::HEADFIELDS + 1);
    if (kind.waivers) {
      const bool available = make_available();
      append_log(program.files, program.block.DATAPATH, waiver_entry(kRosterProgram, program.W, player, available));
    } else {
      log_roster_change(program, logkind::INJURED, player, player[fran::FRANCHISE]);
    }
  }

  // The waived player's PLAYER.DAT record, found by name and position. Of several
  // players of that name and position, the one drafted ("N") from the same club is
  // taken; without one, the first. 0 when the list has none. The two files link a
  // player by name, position and club: the first namesake alone could be another
  // franchise's player, who would then be offered to the draft while he is taken.
  std::int32_t waived_player_record() {
    const std::string key = LJUST(name_key(program.FRANLIST[fran::NAME]), 20) + LJUST(program.FRANLIST[fran::POS], 1);
    const std::string team = program.FRANLIST[fran::TEAM];
    const KeyColumns& keys = program.playerkeys;
    Indexes& idx = program.indexes;
    const std::int32_t first = idx.IDXFIND(kPlayerIndex, keys.entry_length, key, keys.start(1), keys.length(1));
    for (std::int32_t q = first; q != 0 && idx.FOUNDKEY.compare(0, key.size(), key) == 0; q = idx.FOUNDREC) {
      GETPLAYER(program, q);
      if (program.PLAYERLIST[player::STATUS] == "N" && program.PLAYERLIST[player::TEAM] == team) return q;
      idx.IDXNEXT(kPlayerIndex, keys.entry_length, keys.start(1), keys.length(1));
    }
    return first;
  }

  // The waived player is available for the draft again. When his PLAYER.DAT record
  // is not found, the waiver stands and the commissioner is told.
  bool make_available() {
    const std::int32_t q = waived_player_record();
    if (q == 0) {
      MESSAGEBOX(program.screen,
                 "THE PLAYER WAS NOT FOUND IN THE AVAILABLE PLAYER LIST!PLEASE ENTER HIM AGAIN ON DRAFT NIGHT",
                 kPopupWindow, MessageKind::ErrorF10);
      return false;
    }
    GETPLAYER(program, q);
    return_to_available(program.PLAYERLIST);
    PUTPLAYER(program, q);
    return true;
  }

  // The highlighted player of the injured-reserve window is active again: blank
  // status, not starting in week W, idle in no week.
  void activate() {
    const std::int32_t r = highlighted_record(program, kListWindowRight);
    GETFRAN(program, r);
    const std::string old_entry = fran_entry(program, program.FRANLIST, r);
    auto& list = program.FRANLIST;
    list[fran::STATUS] = "";
    set_week_mark(list[fran::STARTS], program.W, 'N');
    list[fran::WEEKIDLE] = "";
    change_fran_entry(program, old_entry, r);
    PUTFRAN(program, r);
    log_roster_change(program, logkind::ACTIVATE, list, list[fran::FRANCHISE]);
    // The left window comes back starting at the activated player.
    const std::string activated = program.indexes.FOUNDKEY.empty() ? leftkey : program.indexes.FOUNDKEY;
    left_window("FRAN:" + franchise_name(program, F), activated, false, listplace());
  }

  void run() {
    start_of_function();
    Mode mode = Mode::franchise_menu;
    while (mode != Mode::end) {
      switch (mode) {
        case Mode::franchise_menu: mode = franchise_selection(); break;
        case Mode::left: mode = left_mode(); break;
        case Mode::right: mode = right_mode(); break;
        case Mode::end: break;
      }
    }
  }
};

void run_off_roster(RosterProgram& program, const OffRosterKind& kind) {
  OffRoster screen{program, kind};
  screen.run();
}

}  // namespace

void place_on_waivers(RosterProgram& program) {
  run_off_roster(program, kWaiverKind);
}

void place_on_injured_reserve(RosterProgram& program) {
  run_off_roster(program, kInjuredKind);
}

}  // namespace league
