#include "update/playentry.h"

#include <cstdint>

#include "data/league.h"
#include "data/leaguelog.h"
#include "data/records.h"
#include "data/text.h"
#include "index/keyindex.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"
#include "update/log_lines.h"
#include "update/playfile.h"
#include "update/playform.h"
#include "update/playlists.h"
#include "update/program.h"
#include "update/progress.h"

namespace league {

namespace {

const std::string kEnterSymbol = "\x11\xD9";  // the ENTER key symbol of code page 437
const std::string kDrafted = "N";

constexpr int kAllPlayers = 1;
constexpr int kDraftedPlayersOnly = 2;

// Step 2: asked once per run; false when the question was left with ESC.
bool choose_players(UpdateProgram& program) {
  const int choice = MENU(program.screen, "WHEN ENTERING PLAYS - SELECT FROM", "ALL PLAYERS!DRAFTED PLAYERS ONLY",
                          program.block.NOTICESCHEME, kPopupWindow, 1);
  if (choice != kAllPlayers && choice != kDraftedPlayersOnly) return false;
  load_available_players(program, choice == kDraftedPlayersOnly);
  return true;
}

// Step 3: the list in order 1 from its start, and the empty form.
void start_play_list(UpdateProgram& program) {
  program.play.order = 1;
  program.indexes.IDXSORT(kPlayIndex, kPlayOrderStart[1], kPlayOrderLength[1]);
  program.entry.plays = ListPlace{};
  open_play_form(program);
}

void show_list_legend(UpdateProgram& program) {
  KEYLEGEND(program.screen, {"", "!" + kEnterSymbol + "=MAKE-CHANGES-TO-PLAY!",
                             "INSERT=ADD-NEW-PLAY!ESC=UPDATE-MENU!DELETE=DELETE-PLAY"});
}

int order_start(const UpdateProgram& program) {
  return kPlayOrderStart[static_cast<std::size_t>(program.play.order)];
}
int order_length(const UpdateProgram& program) {
  return kPlayOrderLength[static_cast<std::size_t>(program.play.order)];
}

// After a save the list comes back with the saved play under the bar and as many
// plays in front of it as the window holds, so the window stays full: a list that
// started at the saved play would hide every earlier play of the week.
void place_list_on(UpdateProgram& program, const std::string& entry) {
  const int s = order_start(program);
  const int k = order_length(program);
  const std::string key = entry.substr(static_cast<std::size_t>(s - 1), static_cast<std::size_t>(k));
  ListPlace place{key, 1};
  if (program.indexes.IDXFIND(kPlayIndex, kPlayEntryLength, key, s, k) != 0) {
    const int rows = window_entry(program.screen, kPlayListWindow).LISTROWS;
    while (place.bar_row < rows) {
      const std::string before = program.indexes.IDXPREV(kPlayIndex, kPlayEntryLength, s, k);
      if (before.empty()) break;
      place.top_key = before;
      ++place.bar_row;
    }
  }
  program.entry.plays = place;
}

// Insert: new plays one after another until the form is left with ESC. A week's
// index holds a fixed number of plays; when it is full the form does not open.
void add_plays(UpdateProgram& program) {
  for (;;) {
    if (!room_for_play(program)) return;
    std::vector<std::string> play(playfield::COUNT + 1);
    std::string saved;
    const PlayFormEnd end = run_play_form(program, PlayFormMode::add, play, 0, "", saved);
    blank_play_form(program);
    if (end != PlayFormEnd::saved) return;
    place_list_on(program, saved);
    draw_play_list(program);
  }
}

// ENTER: the highlighted play in change mode.
void change_play(UpdateProgram& program, long record) {
  std::vector<std::string> play = read_play(program, record);
  const std::string remembered = play_key(play, record);
  std::string saved;
  const PlayFormEnd end = run_play_form(program, PlayFormMode::change, play, record, remembered, saved);
  blank_play_form(program);
  if (end == PlayFormEnd::saved) place_list_on(program, saved);
}

// Delete: asked with NO preselected; YES takes the play out of index 1 and puts
// its record on the free chain.
void delete_play(UpdateProgram& program, long record) {
  program.screen.console.beep();
  if (MENU(program.screen, "DELETE PLAY", "YES!NO", program.block.MESSAGESCHEME, kPopupWindow, 2) != 1) return;
  std::vector<std::string> play = read_play(program, record);
  program.indexes.IDXDELETE(kPlayIndex, kPlayEntryLength, play_key(play, record), static_cast<std::int32_t>(record),
                            order_start(program), order_length(program));
  program.files.FREEREC(kPlayFile, record, kPlayRecordLength, program.block.PLAYFREEPOS);
  log_play_change(program, logkind::PLAYDEL, play);
}

// Step 4: the list loop until ESC. A row without a play does nothing.
void play_list_loop(UpdateProgram& program) {
  const HandOver& block = program.block;
  bool open = true;
  for (;;) {
    show_list_legend(program);
    const ListExit exit = run_play_list(program, open);
    open = false;
    if (exit.key == block.KEYESC) break;
    if (exit.key == block.KEYINS) {
      add_plays(program);
    } else if (exit.key == block.KEYENTER && exit.record != 0) {
      change_play(program, exit.record);
    } else if (exit.key == block.KEYDEL && exit.record != 0) {
      delete_play(program, exit.record);
    }
  }
  close_play_list(program);
  close_play_form(program);
}

}  // namespace

std::string available_key(const std::vector<std::string>& player, long r) {
  const std::string name = name_key(player[player::NAME]);
  const std::string code = LJUST(player[player::POS], 1);
  return LJUST(name, 20) + code + LJUST(player[player::TEAM], 6) + code + LJUST(name, 20) + R4(r);
}

void load_available_players(UpdateProgram& program, bool drafted_only) {
  PlayEntryState& entry = program.entry;
  entry.drafted_only = drafted_only;
  entry.jerseys.clear();
  program.files.OPENFILE(program.block.DATAPATH + player::FILENAME, kPlayerFile, entry.playeroffsets, PLAYERSPEC,
                         kFieldWidthDigits);
  const long count = program.files.record_count(kPlayerFile, kPlayerRecordLength);
  program.indexes.IDXCREATE(kAvailableEntryLength, kAvailableIndex, kAvailableIndexSize);
  long left_out = 0;
  {
    PlayerProgress progress(program, "READING AVAILABLE PLAYERS");
    std::vector<std::string> player;
    const auto drafted = [&player] { return player[player::STATUS] == kDrafted; };
    RecordLoad load{kPlayerFile, kPlayerRecordLength, program.block.PLAYERFREEPOS, count};
    load.read = [&](long r) -> std::optional<std::string> {
      program.files.GETDATA(player, kPlayerFile, kPlayerRecordLength, r, kFieldWidthDigits, PLAYERSPEC);
      return player[0];
    };
    load.wanted = [&](long) { return !drafted_only || drafted(); };
    load.room = [&program] { return program.count(kAvailableIndex) < kAvailableIndexSize; };
    load.take = [&](long r) {
      if (drafted_only && !drafted()) return;
      program.indexes.IDXAPPEND(kAvailableIndex, kAvailableEntryLength, available_key(player, r),
                                static_cast<std::int32_t>(r));
      entry.jerseys.push_back({player[player::JERSEY], r, drafted()});
      progress.show(player[player::NAME]);
    };
    left_out = load_records(program.files, load);
  }
  if (left_out > 0) {
    show_records_left_out(program, player::FILENAME, kAvailableIndexSize, "AVAILABLE PLAYERS", left_out);
  }
  entry.player_order = 2;
  entry.players = ListPlace{};
  program.indexes.IDXSORT(kAvailableIndex, kAvailableOrderStart[2], kAvailableOrderLength[2]);
  program.PLAYERSLOADED = true;
}

long find_listed_jersey(const UpdateProgram& program, const std::string& jersey) {
  long undrafted = 0;
  for (const JerseyEntry& listed : program.entry.jerseys) {
    if (!same_jersey(jersey, listed.jersey)) continue;
    if (listed.drafted) return listed.record;
    if (undrafted == 0) undrafted = listed.record;
  }
  return undrafted;
}

void enter_plays(UpdateProgram& program) {
  open_systemp_for_option(program);
  if (!program.PLAYERSLOADED && !choose_players(program)) {
    close_systemp_after_option(program);
    return;
  }
  start_play_list(program);
  play_list_loop(program);
  close_systemp_after_option(program);
}

}  // namespace league
