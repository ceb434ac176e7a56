// TRADE PLAYERS: two franchise menus, franchise A's active roster on the left and
// B's on the right, and the trade of the highlighted player to the other side. A
// player's record never moves: the old one is given up (he never scored for the
// franchise he leaves) or kept as history with status "T", and the receiving
// franchise gets a fresh record of him.
#include "roster/trades.h"

#include <algorithm>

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

// A window's prefix: a blank status (the active roster) and the franchise name.
constexpr int kPrefixLength = 21;

enum class Mode { franchise_menus, left, right, right_active, end };

struct Trades {
  RosterProgram& program;
  std::string leftkey{};  // the windows' current start keys
  std::string rightkey{};
  bool windows_created = false;
  int A = 0;  // the franchise on the left
  int B = 0;  // the franchise on the right

  std::string prefix(int f) const { return LJUST(" " + franchise_name(program, f), kPrefixLength); }
  std::string title(int f) const { return "FRAN: " + franchise_name(program, f); }

  std::array<std::string, 3> legend(const std::string& arrow) const {
    return {"!!", "ESC=SELECT-FRANCHISES!" + kEnterSymbol + "=TRADE PLAYER!" + arrow + "=NEXT-FRANCHISE",
            "!F9=DISPLAY-ORDER!"};
  }

  // ---- window calls

  int call_window(ListCall call, std::string& own_key, std::string& other_key) {
    return call_paired_window(program, std::move(call), kPrefixLength, windows_created, own_key, other_key);
  }

  int left_window(const std::string& title, const std::string& start_key, bool interactive) {
    ListCall call = list_call(kListWindowLeft, title, start_key, interactive, 0);
    if (interactive) call.exit_keys = {program.block.KEYRIGHT};
    return call_window(call, leftkey, rightkey);
  }

  int right_window(const std::string& title, const std::string& start_key, bool interactive, int backwards) {
    ListCall call = list_call(kListWindowRight, title, start_key, interactive, backwards);
    if (interactive) call.exit_keys = {program.block.KEYLEFT};
    return call_window(call, rightkey, leftkey);
  }

  // Both windows empty while a franchise menu is up (the first pass creates them).
  void menu_windows() {
    const std::string none = "FRAN:" + std::string(21, ' ');
    const std::string nothing(kPrefixLength, ' ');
    left_window(none, nothing, false);
    right_window(none, nothing, false, 0);
    windows_created = true;
  }

  // The second menu: every franchise but A, in their order.
  std::string second_menu() const {
    std::string items;
    for (int f = 1; f <= program.league.NFRAN; ++f) {
      if (f == A) continue;
      if (!items.empty()) items += "!";
      items += franchise_name(program, f);
    }
    return items;
  }

  // ---- the function's states

  void start_of_function() {
    program.franorder = 1;
    program.indexes.IDXSORT(kFranIndex, program.frankeys.start(1), program.frankeys.length(1));
    leftkey = std::string(kPrefixLength, ' ');
    rightkey = leftkey;
  }

  // The menus leave FRANMENU as it is: the second menu is a text of its own.
  Mode franchise_selection() {
    KEYLEGEND(program.screen, kLegendUnchanged);
    menu_windows();
    const int first = MENU(program.screen, "SELECT FIRST FRANCHISE", program.league.FRANMENU,
                           program.block.MESSAGESCHEME, kPopupWindow, 1);
    if (first < 1 || first > program.league.NFRAN) return Mode::end;
    A = first;
    leftkey = prefix(A);
    left_window(title(A), leftkey, false);
    if (program.league.NFRAN < 2) {
      MESSAGEBOX(program.screen, "TRADES NEED AT LEAST TWO FRANCHISES", kPopupWindow, MessageKind::ErrorF10);
      return Mode::franchise_menus;
    }
    const int e =
        MENU(program.screen, "SELECT SECOND FRANCHISE", second_menu(), program.block.MESSAGESCHEME, kPopupWindow, 1);
    if (e < 1 || e > program.league.NFRAN - 1) return Mode::end;
    B = e < A ? e : e + 1;
    rightkey = prefix(B);
    right_window(title(B), rightkey, false, 0);
    return Mode::left;
  }

  Mode left_mode() {
    KEYLEGEND(program.screen, legend(kRightArrowSymbol));
    const int key = left_window(title(A), leftkey, true);
    if (key == program.keyesc()) return Mode::franchise_menus;
    if (key == program.block.KEYRIGHT) return Mode::right;
    if (key == program.keyenter() && !shows_no_player(program, kListWindowLeft)) {
      trade(kListWindowLeft, B);
      left_window(title(A), leftkey, false);
      return Mode::right_active;  // the receiving window is the active one
    }
    return Mode::left;
  }

  Mode right_mode(bool clear_left_bar) {
    if (clear_left_bar) CLEARBAR(program.screen, kListWindowLeft);
    for (;;) {
      KEYLEGEND(program.screen, legend(kLeftArrowSymbol));
      const int key = right_window(title(B), rightkey, true, program.block.LISTPLACE);
      if (key == program.keyesc()) return Mode::franchise_menus;
      if (key == program.block.KEYLEFT) return Mode::left;
      if (key == program.keyenter() && !shows_no_player(program, kListWindowRight)) {
        trade(kListWindowRight, A);
        right_window("FRAN:" + franchise_name(program, B), rightkey, false, 0);
        return Mode::left;
      }
    }
  }

  // ---- the trade

  // Where a new record goes when the free chain is empty: behind every record of
  // the file, also when the index could not hold them all.
  long record_count() const {
    return std::max<long>(program.count(kFranIndex), program.files.record_count(kFranFile, fran::LENGTH));
  }

  // The old record is given up: he never scored for the franchise he leaves.
  void give_up_record(const std::string& old_entry, std::int32_t r) {
    program.indexes.IDXDELETE(kFranIndex, program.frankeys.entry_length, old_entry, r, order_start(program),
                              order_length(program));
    program.files.FREEREC(kFranFile, r, fran::LENGTH, program.block.FRANFREEPOS);
  }

  // The old record stays as history: traded away, out from the later of the week
  // he joined and the current week (weeks compare by value).
  void keep_as_history(const std::string& old_entry, std::int32_t r) {
    auto& list = program.FRANLIST;
    list[fran::STATUS] = "T";
    set_week_mark(list[fran::STARTS], program.W, 'N');
    list[fran::WEEKOUT] = VAL(list[fran::WEEKIN]) > program.W ? list[fran::WEEKIN] : program.block.WEEK;
    change_fran_entry(program, old_entry, r);
    PUTFRAN(program, r);
  }

  // The list becomes the receiving franchise's record of him, from this week on.
  void make_receiving_record(int Y) {
    auto& list = program.FRANLIST;
    list[fran::FRANCHISE] = franchise_name(program, Y);
    list[fran::STATUS] = "";
    list[fran::STARTS] = std::string(kWeeks, 'N');
    list[fran::WEEKIN] = program.block.WEEK;
    list[fran::WEEKOUT] = "";
    for (int k = fran::STARTPTS(1); k <= fran::FIELDS; ++k) list[static_cast<std::size_t>(k)].clear();
  }

  // A released record comes back from the free chain: the player keeps his number.
  void add_receiving_record() {
    const long r2 = program.files.NEWREC(kFranFile, fran::LENGTH, program.block.FRANFREEPOS, record_count());
    const auto r = static_cast<std::int32_t>(r2);
    std::string entry = fran_entry(program, program.FRANLIST, r);
    program.indexes.IDXADD(kFranIndex, program.frankeys.entry_length, entry, order_start(program),
                           order_length(program));
    PUTFRAN(program, r);
  }

  // The highlighted player of window x goes to franchise Y; Y's window then shows
  // its roster from the top (Y's prefix, which begins the new entry's key).
  void trade(WindowId x, int Y) {
    const std::int32_t r = highlighted_record(program, x);
    GETFRAN(program, r);
    const std::string old_entry = fran_entry(program, program.FRANLIST, r);
    // A record with points stays as history beside the receiving record.
    if (HASPOINTS(program.FRANLIST) && !room_for_drafted_record(program)) return;
    if (!HASPOINTS(program.FRANLIST)) {
      give_up_record(old_entry, r);
    } else {
      keep_as_history(old_entry, r);
    }
    const std::string from = program.FRANLIST[fran::FRANCHISE];
    const bool kept = HASPOINTS(program.FRANLIST);
    make_receiving_record(Y);
    add_receiving_record();
    log_roster_change(program, logkind::TRADE, program.FRANLIST, from, franchise_name(program, Y),
                      kept ? "points kept by " + from : "");
    (x == kListWindowLeft ? rightkey : leftkey) = prefix(Y);
  }

  void run() {
    start_of_function();
    Mode mode = Mode::franchise_menus;
    while (mode != Mode::end) {
      switch (mode) {
        case Mode::franchise_menus: mode = franchise_selection(); break;
        case Mode::left: mode = left_mode(); break;
        case Mode::right: mode = right_mode(true); break;
        case Mode::right_active: mode = right_mode(false); break;
        case Mode::end: break;
      }
    }
  }
};

}  // namespace

void trade_players(RosterProgram& program) {
  Trades screen{program};
  screen.run();
}

}  // namespace league
