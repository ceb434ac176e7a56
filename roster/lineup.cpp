// SELECT STARTING PLAYERS: the franchise menu, the bench window on the left (left
// mode) and the starting-team window on the right (right mode), the start and the
// bench of a player, and the automatic set-up from the previous week. Every move
// writes one character of the player's STARTS field and nothing else.
#include "roster/lineup.h"

#include <vector>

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

// Both windows' prefix: the roster flag, the week's start mark and the franchise.
constexpr int kPrefixLength = 22;

enum class Mode { franchise_menu, left, right, end };

struct StartingTeam {
  RosterProgram& program;
  std::string leftkey{};  // the windows' current start keys
  std::string rightkey{};
  int menustart = 0;
  bool windows_created = false;
  int F = 0;  // the current franchise

  // ---- keys and texts

  std::string bench_prefix() const { return LJUST(" N" + franchise_name(program, F), kPrefixLength); }
  std::string team_prefix() const { return LJUST(" S" + franchise_name(program, F), kPrefixLength); }
  std::string left_title() const { return "FRAN: " + franchise_name(program, F); }
  int listplace() const { return program.block.LISTPLACE; }

  std::array<std::string, 3> left_legend() const {
    return {"!!",
            "ESC=SELECT-FRANCHISE!" + kEnterSymbol + "=START-PLAYER!" + kRightArrowSymbol + "=STARTING-TEAM WINDOW",
            "F2=AUTO-SET-START-TEAM!!F9=DISPLAY-ORDER"};
  }

  std::array<std::string, 3> right_legend() const {
    return {"!!", "ESC=SELECT-FRANCHISE!" + kEnterSymbol + "=BENCH-PLAYER!" + kLeftArrowSymbol + "=BENCHED-PLAYERS",
            "!F9=DISPLAY-ORDER!"};
  }

  // ---- window calls

  int call_window(ListCall call, std::string& own_key, std::string& other_key) {
    return call_paired_window(program, std::move(call), kPrefixLength, windows_created, own_key, other_key);
  }

  int left_window(const std::string& title, const std::string& start_key, bool interactive, int backwards) {
    ListCall call = list_call(kListWindowLeft, title, start_key, interactive, backwards);
    if (interactive) call.exit_keys = {program.block.KEYRIGHT, program.keyf(2)};
    return call_window(call, leftkey, rightkey);
  }

  int right_window(const std::string& start_key, bool interactive, int backwards) {
    ListCall call = list_call(kListWindowRight, "STARTING TEAM", start_key, interactive, backwards);
    if (interactive) call.exit_keys = {program.block.KEYLEFT};
    return call_window(call, rightkey, leftkey);
  }

  // Both windows empty while the franchise menu is up (the first pass creates them).
  void menu_windows() {
    const std::string nothing(kPrefixLength, ' ');
    left_window("FRAN:" + std::string(21, ' '), nothing, false, 0);
    right_window(nothing, false, 0);
    windows_created = true;
  }

  // ---- the function's states

  void start_of_function() {
    program.franorder = 1;
    program.indexes.IDXSORT(kFranIndex, program.frankeys.start(1), program.frankeys.length(1));
    leftkey = std::string(kPrefixLength, ' ');
    rightkey = leftkey;
    menustart = 0;
  }

  Mode franchise_selection() {
    KEYLEGEND(program.screen, kLegendUnchanged);
    menu_windows();
    // The bar starts one franchise further each time, up to the last one.
    if (menustart < program.league.NFRAN) ++menustart;
    const int choice = MENU(program.screen, "SELECT FRANCHISE", program.league.FRANMENU, program.block.MESSAGESCHEME,
                            kPopupWindow, menustart);
    if (choice < 1 || choice > program.league.NFRAN) return Mode::end;
    F = choice;
    program.CURFRAN = F;
    leftkey = bench_prefix();
    rightkey = team_prefix();
    STARTCOUNT(program, F);
    return Mode::left;
  }

  Mode left_mode() {
    KEYLEGEND(program.screen, left_legend());
    right_window(rightkey, false, listplace());
    const int key = left_window(left_title(), leftkey, true, listplace());
    if (key == program.keyesc()) return Mode::franchise_menu;
    if (key == program.block.KEYRIGHT) return Mode::right;
    if (key == program.keyf(2)) {
      automatic_setup();
    } else if (key == program.keyenter() && !shows_no_player(program, kListWindowLeft)) {
      start_highlighted_player();
    }
    return Mode::left;
  }

  Mode right_mode() {
    CLEARBAR(program.screen, kListWindowLeft);
    KEYLEGEND(program.screen, right_legend());
    for (;;) {
      const int key = right_window(rightkey, true, listplace());
      if (key == program.keyesc()) return Mode::franchise_menu;
      if (key == program.block.KEYLEFT) return Mode::left;
      if (key == program.keyenter() && !shows_no_player(program, kListWindowRight)) bench_highlighted_player();
    }
  }

  // ---- the moves

  // One more (or one less) starter of position p.
  void count_starter(int p, int delta) {
    if (p < 1 || p > kPositions) return;
    INCR(program.league.POSCOUNT[static_cast<std::size_t>(p)][static_cast<std::size_t>(F)], delta);
  }

  // Character W of the STARTS of record r (read into FRANLIST) becomes the mark:
  // in the index and as field 7 of the record, the only bytes written.
  void mark_week(std::int32_t r, char mark) {
    const std::string old_entry = fran_entry(program, program.FRANLIST, r);
    const bool started_before = starts_in_week(program.FRANLIST[fran::STARTS]);
    set_week_mark(program.FRANLIST[fran::STARTS], program.W, mark);
    change_fran_entry(program, old_entry, r);
    program.files.PUTFIELD(program.FRANLIST[fran::STARTS], kFranFile, fran::LENGTH, r, fran::STARTS,
                           program.franoffsets, fran::SPEC, kFieldWidthDigits);
    log_start_change(started_before);
  }

  bool starts_in_week(const std::string& starts) const {
    const auto w = static_cast<std::size_t>(program.W - 1);
    return program.W >= 1 && w < starts.size() && starts[w] == 'S';
  }

  // A line when the player's start in week W changed.
  void log_start_change(bool started_before) {
    const bool starts = starts_in_week(program.FRANLIST[fran::STARTS]);
    if (starts == started_before) return;
    log_roster_change(program, starts ? logkind::START : logkind::BENCH, program.FRANLIST, franchise_name(program, F));
  }

  void start_highlighted_player() {
    const std::int32_t r = highlighted_record(program, kListWindowLeft);
    GETFRANHEAD(program, r);
    const int p = position_code(program.FRANLIST[fran::POS]);
    check_start_limit(program, p, F);
    count_starter(p, 1);
    mark_week(r, 'S');
    // The starting-team window comes back showing the player just started.
    if (!program.indexes.FOUNDKEY.empty()) rightkey = program.indexes.FOUNDKEY;
  }

  void bench_highlighted_player() {
    const std::int32_t r = highlighted_record(program, kListWindowRight);
    GETFRANHEAD(program, r);
    count_starter(position_code(program.FRANLIST[fran::POS]), -1);
    mark_week(r, 'N');
    const std::string benched = program.indexes.FOUNDKEY.empty() ? leftkey : program.indexes.FOUNDKEY;
    left_window(left_title(), benched, false, listplace());
  }

  // The franchise's players on the roster and on the bench in week W.
  std::vector<std::int32_t> bench_records() {
    const std::string k = bench_prefix();
    Indexes& idx = program.indexes;
    const int L = program.frankeys.entry_length;
    std::vector<std::int32_t> records;
    idx.IDXSEEK(kFranIndex, L, k, order_start(program), order_length(program));
    while (idx.FOUNDKEY.compare(0, k.size(), k) == 0) {
      records.push_back(idx.FOUNDREC);
      idx.IDXNEXT(kFranIndex, L, order_start(program), order_length(program));
    }
    return records;
  }

  // F2: every player on the bench starts in week W exactly when he started in week
  // W - 1; the starters stay. No limit is tested. The players are gathered before
  // any of them changes, so that two entries with the same key are both seen.
  void automatic_setup() {
    if (program.W <= 1) return;
    INFOBOX(program.screen, "SETTING UP STARTING TEAM", kPopupWindow, program.block.NOTICESCHEME,
            program.block.TRUEVALUE);
    for (const std::int32_t r : bench_records()) {
      GETFRANHEAD(program, r);
      const std::string& starts = program.FRANLIST[fran::STARTS];
      const auto previous = static_cast<std::size_t>(program.W - 2);
      mark_week(r, previous < starts.size() ? starts[previous] : ' ');
    }
    rightkey = team_prefix();
    STARTCOUNT(program, F);
    WINCLOSE(program.screen, kPopupWindow);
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

}  // namespace

void select_starting_players(RosterProgram& program) {
  StartingTeam screen{program};
  screen.run();
}

}  // namespace league
