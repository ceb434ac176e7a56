#include "roster/franwindows.h"

#include <algorithm>
#include <utility>

#include "data/text.h"
#include "roster/rules.h"
#include "toolkit/lookup.h"
#include "toolkit/windows.h"

namespace league {

namespace {

int display_column(const RosterProgram& program) {
  return std::clamp(program.franorder, 1, program.frankeys.columns());
}

// Whether the call shows the window again from its own row 1, where the last call
// left it. Such a call fills forward, so the window comes back where it stood:
// placed as low as possible, its top row would drop to the bottom and a scrolled
// list would jump up by a page (a player just placed low would be pushed out of
// sight). The placement serves the keys that name a player a move has just put
// into the window.
bool comes_back_where_it_stood(RosterProgram& program, const ListCall& call) {
  const std::string& top = window_entry(program.screen, call.window).ROWKEY[1];
  return !call.start_key.empty() && call.start_key == top;
}

}  // namespace

ListCall list_call(WindowId window, std::string title, std::string start_key, bool interactive, int backwards) {
  ListCall call;
  call.window = window;
  call.title = std::move(title);
  call.start_key = std::move(start_key);
  call.interactive = interactive;
  call.backwards = backwards;
  return call;
}

int show_list_window(RosterProgram& program, const ListCall& call) {
  const KeyColumns& keys = program.frankeys;
  LookupArgs args;
  args.variant = LookupVariant::Roster;
  args.index = kFranIndex;
  args.entry_length = keys.entry_length;
  args.order = program.franorder;
  args.backwards = comes_back_where_it_stood(program, call) ? 0 : call.backwards;
  args.linefill = fran_line_fill(program, kLayoutFranchise, "0201");
  args.columns = {{2, Align::Left}, {26, Align::Left}};
  args.column_gap = 2;
  args.title = call.title;
  args.start_key = call.start_key;
  args.prefix_length = call.prefix_length;
  args.bar_row = 1;
  args.extra_exit_keys = call.interactive ? call.exit_keys : KeyList{};
  args.open = call.open ? program.block.TRUEVALUE : 0;
  args.interactive = call.interactive ? program.block.TRUEVALUE : 0;
  args.side = call.window == kListWindowLeft ? "L" : "R";
  args.key_starts = keys.starts;
  args.key_lengths = keys.lengths;
  args.order_names = "NAME!POSITION";
  args.quickgoto_argument = kGotoNone;
  args.window = call.window;
  const int key = WINDLKUP(program.screen, program.indexes, program, args);
  program.franorder = args.order;
  return key;
}

std::string current_start_key(RosterProgram& program, WindowId window) {
  return window_entry(program.screen, window).ROWKEY[1];
}

std::string key_after_order_change(const std::string& key, int prefix_length) {
  return key.empty() ? key : LJUST(key, prefix_length);
}

bool shows_no_player(RosterProgram& program, WindowId window) {
  return window_entry(program.screen, window).ROWKEY[1].empty();
}

std::int32_t highlighted_record(RosterProgram& program, WindowId window) {
  const Window& win = window_entry(program.screen, window);
  const int row = std::clamp(win.BARROW, 1, kMaxListRows);
  return win.ROWREC[static_cast<std::size_t>(row)];
}

int order_start(const RosterProgram& program) {
  return program.frankeys.start(display_column(program));
}
int order_length(const RosterProgram& program) {
  return program.frankeys.length(display_column(program));
}

void change_fran_entry(RosterProgram& program, const std::string& old_entry, std::int32_t r) {
  program.indexes.IDXCHANGE(kFranIndex, program.frankeys.entry_length, fran_entry(program, program.FRANLIST, r),
                            old_entry, r, order_start(program), order_length(program));
}

const std::string& franchise_name(const RosterProgram& program, int f) {
  return program.league.FRANNAME.at(static_cast<std::size_t>(f));
}

int call_paired_window(RosterProgram& program, ListCall call, int prefix_length, bool windows_created,
                       std::string& own_key, std::string& other_key) {
  call.prefix_length = prefix_length;
  call.open = !windows_created;
  const int order = program.franorder;
  const int key = show_list_window(program, call);
  own_key = current_start_key(program, call.window);
  if (program.franorder != order) other_key = key_after_order_change(other_key, prefix_length);
  return key;
}

}  // namespace league
