// toolkit_demo: the toolkit on a real terminal. A screen header and key
// legend, a menu, a lookup window over a small player index (F9 changes the
// order, F10 asks for a name to go to, ENTER picks) and an input box. For
// trying the terminal back end by hand and for the real-terminal test; with
// LEAGUE_DEMO_DUMP=FILE every presented screen is also written to FILE as a
// golden dump.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/fatal.h"
#include "data/handover.h"
#include "data/text.h"
#include "index/keyindex.h"
#include "toolkit/demo/dump_console.h"
#include "toolkit/ecode_reporter.h"
#include "toolkit/editor.h"
#include "toolkit/lookup.h"
#include "toolkit/screen.h"
#include "toolkit/terminal.h"
#include "toolkit/windows.h"

namespace league::demo {
namespace {

constexpr WindowId kMenuWindow{1};
constexpr WindowId kBoxWindow{2};
constexpr WindowId kLookupWindow{3};
constexpr int kMenuScheme = 2;
constexpr int kPlayerIndex = 1;
constexpr int kNameLength = 16;
constexpr int kTeamLength = 4;
// 16 + 4 + 4 = 24. load_players passes 20 characters of text for an entry and the record number as
// a separate argument.
constexpr int kEntryLength = kNameLength + kTeamLength + 4;

struct Player {
  const char* name;  // code page 437
  const char* team;
};

// A player's record number is the position in this table, counted from 1, so moving a line changes
// the numbers. The lines need not be in name order, as load_players sorts the index.
constexpr Player kPlayers[] = {
    {"ADAMS", "DAL"},     {"BAKER", "NYG"},   {"CARTER", "CHI"}, {"DAVIS", "MIA"},  {"EVANS", "DEN"},
    {"FOSTER", "SF"},     {"GREEN", "GB"},    {"HARRIS", "PIT"}, {"IRVING", "DAL"}, {"JACKSON", "LA"},
    {"KELLY", "BUF"},     {"LEWIS", "CIN"},   {"MARTIN", "NYJ"}, {"NELSON", "MIN"}, {"OWENS", "SF"},
    {"PARKER", "PHI"},    {"QUINN", "ATL"},   {"ROBERTS", "KC"}, {"SMITH", "WAS"},  {"TAYLOR", "NYG"},
    {"UNDERWOOD", "SEA"}, {"VAUGHN", "NO"},   {"WALKER", "DET"}, {"YOUNG", "SF"},   {"M\x9aLLER", "HOU"},
    {"BROWN", "CLE"},     {"COLLINS", "IND"}, {"EDWARDS", "TB"}, {"MORGAN", "NE"},  {"PRICE", "LV"},
};

// Also cuts a text longer than width, so the team always starts at position 17 of an entry.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The program side of the lookup window: rows from the player table, the
// search text from an input box.
class PlayerList : public LookupCallbacks {
 public:
  explicit PlayerList(Screen& screen) : screen_(screen) {}

  void LINEFILL(const LineFillArgs&, int first_row, int last_row, WindowId window) override {
    const Window& w = window_entry(screen_, window);
    for (int row = first_row; row <= last_row; ++row) {
      // A record number outside 1..30 has no player; both cells are then written empty, so nothing
      // of an earlier row is left in them.
      const std::int32_t record = w.ROWREC[static_cast<std::size_t>(row)];
      const Player* player =
          record >= 1 && record <= static_cast<std::int32_t>(std::size(kPlayers)) ? &kPlayers[record - 1] : nullptr;
      SETCELL(screen_, player ? player->name : "", row, 1, window);
      SETCELL(screen_, player ? player->team : "", row, 2, window);
    }
  }
  std::string QUICKGOTO(int, int) override {
    // The table's names and teams are in capitals, so the typed text is raised to match them. The
    // box uses its own window id because the lookup window is still open.
    return upper(INPUTBOX(screen_, "ENTER PLAYER TO GOTO", "", kNameLength, kBoxWindow, kMenuScheme, {}));
  }

 private:
  Screen& screen_;
};

void load_players(Indexes& indexes) {
  indexes.IDXCREATE(kEntryLength, kPlayerIndex, static_cast<int>(std::size(kPlayers)) + 10);
  std::int32_t record = 0;
  for (const Player& player : kPlayers) {
    // The increment comes first, so records run 1..30 and LINEFILL finds the same player at record
    // - 1.
    indexes.IDXAPPEND(kPlayerIndex, kEntryLength, padded(player.name, kNameLength) + padded(player.team, kTeamLength),
                      ++record);
  }
  // The entries went in by table order, with BROWN 26th; the sort over the whole entry puts them
  // in name order, with the team deciding between equal names.
  indexes.IDXSORT(kPlayerIndex, 1, kEntryLength);
}

void main_screen(Screen& screen) {
  SCREENHEADER(screen, "TOOLKIT DEMO");
  KEYLEGEND(screen, {"ENTER=CHOOSE!ESC=EXIT!L I Q=GO TO ITEM", " ", " "});
}

void browse_players(Screen& screen, Indexes& indexes, PlayerList& players, int& order) {
  KEYLEGEND(screen, {"ENTER=PICK!F9=ORDER!F10=GO TO NAME", "ESC=BACK", " "});
  LookupArgs args;
  args.index = kPlayerIndex;
  args.entry_length = kEntryLength;
  args.order = order;
  args.columns = {{16, Align::Left}, {4, Align::Left}};
  args.column_gap = 1;
  args.title = "PLAYERS";
  args.column_titles = {"NAME", "TEAM"};
  args.open = 1;
  args.interactive = 1;
  // Positions count from 1 within the padded entry: the name fills 1..16 and the team 17..20, in
  // the same sequence as order_names.
  args.key_starts = {1, kNameLength + 1};
  args.key_lengths = {kNameLength, kTeamLength};
  args.order_names = "NAME!NFL TEAM";
  args.top = 7;
  args.bottom = 22;
  args.window = kLookupWindow;
  const int key = WINDLKUP(screen, indexes, players, args);
  // Handing the order back to run lets the next lookup open in the order used last.
  order = args.order;
  // Copied before WINCLOSE, so the pick does not depend on what closing leaves in the window's
  // entry.
  const std::int32_t record = window_entry(screen, kLookupWindow).ROWREC[static_cast<std::size_t>(screen.PICKROW)];
  WINCLOSE(screen, kLookupWindow);
  // Record 0 stands for no player; without the test, ENTER on such a row would read kPlayers[-1].
  if (key == keycode::kEnter && record > 0) {
    MESSAGEBOX(screen, std::string("YOU PICKED!") + kPlayers[record - 1].name, kBoxWindow, MessageKind::Warning);
  }
  // Puts back the menu's key legend, which this function replaced.
  main_screen(screen);
}

void ask_name(Screen& screen) {
  const std::string text = INPUTBOX(screen, "ENTER A NAME", "", 20, kBoxWindow, kMenuScheme, {});
  if (!text.empty()) MESSAGEBOX(screen, "YOU TYPED!" + text, kBoxWindow, MessageKind::Warning);
}

void run(Console& console) {
  HandOver block = default_handover();
  block.LEAGUENAME = "DEMO LEAGUE";
  Screen screen(console, block);
  WININIT(screen, {2000, 2000, 2000});
  // The reporter refers to the screen, and the index is given the reporter. Locals are destroyed
  // in reverse order, so neither outlives what it was given; keep the declarations in this order.
  ScreenEcodeReporter reporter(screen);
  Indexes indexes(reporter, 20'000);
  load_players(indexes);
  PlayerList players(screen);
  int order = 1;
  main_screen(screen);
  for (int item = 1;;) {
    item = MENU(screen, "TOOLKIT DEMO", "LOOKUP WINDOW!INPUT BOX!QUIT", kMenuScheme, kMenuWindow, item);
    if (item == 1) {
      browse_players(screen, indexes, players, order);
    } else if (item == 2) {
      ask_name(screen);
    } else {
      // Any item other than 1 and 2 ends the run, not just QUIT.
      return;
    }
  }
}

}  // namespace
}  // namespace league::demo

int main() {
  try {
    // Declared inside the try, so an exception destroys the terminal before the handler prints its
    // message.
    league::Terminal terminal;
    const char* dump = std::getenv("LEAGUE_DEMO_DUMP");
    // An empty variable counts as unset.
    if (dump != nullptr && *dump != '\0') {
      league::demo::DumpConsole console(terminal, dump);
      league::demo::run(console);
    } else {
      league::demo::run(terminal);
    }
  } catch (const league::FatalError& error) {
    std::fprintf(stderr, "toolkit_demo: %s\n", error.what());
    return error.status;
  }
  return 0;
}
