#include "update/playform.h"

#include <cmath>

#include "data/leaguelog.h"
#include "data/records.h"
#include "data/scoring.h"
#include "data/text.h"
#include "index/keyindex.h"
#include "toolkit/editor.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"
#include "update/log_lines.h"
#include "update/playentry.h"
#include "update/playfile.h"
#include "update/playlists.h"
#include "update/program.h"

namespace league {

namespace {

constexpr int kFormTop = 7;
constexpr int kFormBottom = 12;
constexpr int kFormLeft = 1;
constexpr int kFormRight = 80;
constexpr int kLastPlayType = 14;
constexpr int kMostYards = 100;
constexpr int kTypeNameColumn = 64;
constexpr int kTypeNameWidth = 14;
constexpr int kPointsShown = 3;

struct Label {
  const char* text;
  int row;
  int column;
};

constexpr Label kLabels[] = {
    {"JERSEY #.:", 2, 3},
    {"PLAYER...:", 3, 3},
    {"POSITION.:", 4, 3},
    {"FRANCHISE:", 5, 3},
    {"NFL TEAM...........:", 2, 39},
    {"SCORING PLAY TYPE..:", 3, 39},
    {"YARDS..............:", 4, 39},
    {"ASSIGNED PSK POINTS:", 5, 39},
};

// What the form shows besides its fields: the position by its abbreviation, the
// franchise and the club.
struct ShownItem {
  int field;  // record field
  int row;
  int column;
  int width;
};

constexpr ShownItem kShownItems[] = {
    {playfield::POS, 4, 14, 2},
    {playfield::FRANCHISE, 5, 14, 20},
    {playfield::TEAM, 2, 60, 10},
};

const std::string kNewLegend2 = "!ENTER INFORMATION!";
const std::string kNewLegend3 = "ESC=SELECT/ADD-PLAY!END=ADD-NEW-PLAY!F8=DELETE-FIELD";
const std::string kChangeLegend2 = "!CHANGE INFORMATION!";
const std::string kChangeLegend3 = "ESC=SELECT/ADD-PLAY!END=ADD-PLAY-CHANGES!F8=DELETE-FIELD";

int text_attr(UpdateProgram& program) {
  return program.screen.schemes[static_cast<std::size_t>(program.block.FORMSCHEME)].TEXTATTR;
}
int item_attr(UpdateProgram& program) {
  return program.screen.schemes[static_cast<std::size_t>(program.block.FORMSCHEME)].ITEMATTR;
}

std::string& field_value(std::vector<std::string>& play, int k) {
  if (play.size() <= static_cast<std::size_t>(k)) play.resize(static_cast<std::size_t>(k) + 1);
  return play[static_cast<std::size_t>(k)];
}

std::string value_of(const std::vector<std::string>& play, int k) {
  return static_cast<std::size_t>(k) < play.size() ? play[static_cast<std::size_t>(k)] : std::string();
}

// Text that is nothing but an optional minus sign and digits.
bool is_whole_number_text(const std::string& text) {
  const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() <= digits) return false;
  return text.find_first_not_of("0123456789", digits) == std::string::npos;
}

// Text that is an optional sign, digits and an optional decimal part.
bool is_number_text(const std::string& text) {
  std::size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  bool digit = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digit = true;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digit = true;
  }
  return digit && i == text.size();
}

// ---- One run of the form -------------------------------------------------------------

struct FormRun {
  UpdateProgram& program;
  const PlayFormTables& tables;
  PlayFormMode mode;
  std::vector<std::string>& play;
  long record;
  const std::string& remembered_key;
  bool changed = false;
  int field = 1;
};

struct FieldInput {
  std::string value;
  int key = 0;
};

int entry_of(const FormRun& run, const std::string& table) {
  return table_entry(table, run.field);
}
int record_field(const FormRun& run) {
  return entry_of(run, run.tables.record_fields);
}
std::string& stored_value(FormRun& run) {
  return field_value(run.play, record_field(run));
}

void show_legend(FormRun& run) {
  const bool add = run.mode == PlayFormMode::add;
  KEYLEGEND(run.program.screen, {"", add ? kNewLegend2 : kChangeLegend2, add ? kNewLegend3 : kChangeLegend3});
}

// While a lookup stands in for a field, the legend names the lookup's own keys; the
// form's END and F8 do nothing there. The form's legend comes back afterwards.
const std::string kEnterKeySymbol = "\x11\xD9";  // the ENTER key symbol of code page 437
const std::string kPlayerListLegend2 = "!" + kEnterKeySymbol + "=PICK-PLAYER!";
const std::string kPlayerListLegend3 = "ESC=RETURN-TO-PLAY!F9=DISPLAY-ORDER!F10=QUICK-GOTO";
const std::string kTypeMenuLegend2 = "!" + kEnterKeySymbol + "=SELECT-PLAY-TYPE!";
const std::string kTypeMenuLegend3 = "ESC=RETURN-TO-PLAY!!";

void show_lookup_legend(FormRun& run, const std::string& second, const std::string& third) {
  KEYLEGEND(run.program.screen, {"", second, third});
}

// The player list stands in for the editor of an empty PLAYER field: a pick makes
// the player the picked player and his name the value; anything else is ESC.
FieldInput pick_player(FormRun& run) {
  UpdateProgram& program = run.program;
  show_lookup_legend(run, kPlayerListLegend2, kPlayerListLegend3);
  const long record = pick_available_player(program);
  show_legend(run);
  if (record == 0) return {"", program.block.KEYESC};
  program.entry.picked = record;
  const std::string name = program.files.GETFIELD(kPlayerFile, kPlayerRecordLength, record, player::NAME,
                                                  program.entry.playeroffsets, PLAYERSPEC, kFieldWidthDigits);
  return {name, program.block.KEYENTER};
}

// The type menu stands in for the editor of an empty type field.
FieldInput pick_play_type(FormRun& run) {
  UpdateProgram& program = run.program;
  show_lookup_legend(run, kTypeMenuLegend2, kTypeMenuLegend3);
  const int type = MENU(program.screen, "SELECT SCORING PLAY TYPE", program.PLAYTYPEMENU, program.block.PICKSCHEME,
                        kPopupWindow, program.entry.last_type);
  show_legend(run);
  if (type == 0) return {"", program.block.KEYESC};
  return {FSTR(type), program.block.KEYENTER};
}

FieldInput edit_field(FormRun& run) {
  UpdateProgram& program = run.program;
  const int width = entry_of(run, run.tables.widths);
  std::string text = TRIM(LJUST(stored_value(run), width));
  int row = entry_of(run, run.tables.rows);
  int column = entry_of(run, run.tables.columns);
  int key = 0;
  std::string value =
      EDITFIELD(program.screen, "", text, row, column, width, 0, program.block.TRUEVALUE, key, kFormWindow);
  return {value, key};
}

// Step 1: the lookup of an empty field, or the editor.
FieldInput read_field(FormRun& run) {
  if (stored_value(run).empty()) {
    switch (entry_of(run, run.tables.lookups)) {
      case formlookup::PLAYERLIST: return pick_player(run);
      case formlookup::TYPEMENU: return pick_play_type(run);
      default: break;
    }
  }
  return edit_field(run);
}

void next_field(FormRun& run) {
  run.field = run.field >= run.tables.last ? run.tables.first : run.field + 1;
}

// The jersey must be worn by a listed player, who becomes the picked player.
std::optional<std::string> checked_jersey(FormRun& run, const std::string& text) {
  const long record = find_listed_jersey(run.program, text);
  if (record == 0) return std::nullopt;
  run.program.entry.picked = record;
  return text;
}

std::optional<std::string> checked_value(FormRun& run, const std::string& text) {
  switch (entry_of(run, run.tables.checks)) {
    case formcheck::JERSEY: return checked_jersey(run, text);
    case formcheck::PLAYTYPE: return checked_play_type(text);
    case formcheck::YARDS: return checked_yards(text);
    case formcheck::POINTS: return checked_points(text);
    default: return text;
  }
}

const char* check_message(int check) {
  switch (check) {
    case formcheck::JERSEY: return "JERSEY NUMBER NOT FOUND";
    case formcheck::PLAYTYPE: return "INVALID PLAY TYPE";
    case formcheck::YARDS: return "INVALID YARDAGE";
    default: return "INVALID POINTS";
  }
}

void form_error(FormRun& run, const std::string& message) {
  MESSAGEBOX(run.program.screen, message, kPopupWindow, MessageKind::Error);
}

// After field 1 or 2: the picked player's JERSEY, NAME, POS and TEAM go into the play.
void copy_picked_player(FormRun& run) {
  UpdateProgram& program = run.program;
  if (program.entry.picked == 0) return;
  std::vector<std::string> player;
  program.files.GETDATA(player, kPlayerFile, kPlayerRecordLength, program.entry.picked, kFieldWidthDigits, PLAYERSPEC);
  field_value(run.play, playfield::JERSEY) = player[player::JERSEY];
  field_value(run.play, playfield::NAME) = player[player::NAME];
  field_value(run.play, playfield::POS) = player[player::POS];
  field_value(run.play, playfield::TEAM) = player[player::TEAM];
}

// After field 4: the points of the play by the league's point rule.
void propose_points(FormRun& run) {
  const int points = point_rule(run.program.SCORETABLE, value_of(run.play, playfield::POS),
                                value_of(run.play, playfield::PLAYTYPE), value_of(run.play, playfield::YARDS));
  field_value(run.play, playfield::POINTS) = FSTR(points);
}

// Whether the points shown are the point rule's proposal for the play as it stands
// (the user did not type them).
bool points_are_proposed(const FormRun& run) {
  const std::string yards = value_of(run.play, playfield::YARDS);
  if (TRIM(yards).empty()) return false;
  const int proposal = point_rule(run.program.SCORETABLE, value_of(run.play, playfield::POS),
                                  value_of(run.play, playfield::PLAYTYPE), yards);
  return TRIM(value_of(run.play, playfield::POINTS)) == FSTR(proposal);
}

void remember_play_type(FormRun& run) {
  run.program.entry.last_type = checked_whole_number(value_of(run.play, playfield::PLAYTYPE)).value_or(0);
}

void action_after_store(FormRun& run) {
  switch (entry_of(run, run.tables.actions)) {
    case formaction::COPYPLAYER: copy_picked_player(run); break;
    case formaction::SHOWTYPENAME: remember_play_type(run); break;
    case formaction::PROPOSEPOINTS: propose_points(run); break;
    default: break;
  }
  show_play(run.program, run.play);
}

// ENTER: an empty value passes where allowed; any other value is checked, stored and
// acted on. A refused value leaves the cursor in the field.
void accept_field(FormRun& run, const std::string& text) {
  if (text.empty()) {
    if (entry_of(run, run.tables.empty_value) == kEmptyNotAllowed) {
      form_error(run, "DEFAULT NOT ALLOWED");
      return;
    }
    show_play(run.program, run.play);
    next_field(run);
    return;
  }
  const std::optional<std::string> value = checked_value(run, text);
  if (!value) {
    form_error(run, check_message(entry_of(run, run.tables.checks)));
    return;
  }
  // A new play type brings its own points, unless the user typed the points.
  const bool propose_again = record_field(run) == playfield::PLAYTYPE && points_are_proposed(run);
  stored_value(run) = *value;
  if (propose_again) propose_points(run);
  run.changed = true;
  action_after_store(run);
  next_field(run);
}

// The cursor keys move by the tables; true when the key was one of them.
bool move_cursor(FormRun& run, int key) {
  const HandOver& block = run.program.block;
  const std::string* table = key == block.KEYLEFT    ? &run.tables.left
                             : key == block.KEYRIGHT ? &run.tables.right
                             : key == block.KEYUP    ? &run.tables.up
                             : key == block.KEYDOWN  ? &run.tables.down
                                                     : nullptr;
  if (table == nullptr) return false;
  run.field = entry_of(run, *table);
  return true;
}

// The field loop: returns the key that leaves it, ESC or End.
int run_fields(FormRun& run) {
  const HandOver& block = run.program.block;
  for (;;) {
    const FieldInput input = read_field(run);
    if (input.key == block.KEYESC || input.key == block.KEYEND) {
      show_play(run.program, run.play);
      return input.key;
    }
    if (input.key == block.KEYF8) {
      stored_value(run).clear();
      run.changed = true;
      show_play(run.program, run.play);
    } else if (input.key == block.KEYENTER) {
      accept_field(run, input.value);
    } else {
      show_play(run.program, run.play);  // a typed text the key did not enter is dropped
      move_cursor(run, input.key);
    }
  }
}

// ESC with a change asks first; true when the form is to close.
bool escape_confirmed(FormRun& run) {
  if (!run.changed) return true;
  UpdateProgram& program = run.program;
  program.screen.console.beep();
  return MENU(program.screen, "ESCAPE WITHOUT SAVING THE PLAY", "YES!NO", program.block.MESSAGESCHEME, kPopupWindow,
              1) == 1;
}

int order_start(const UpdateProgram& program) {
  return kPlayOrderStart[static_cast<std::size_t>(program.play.order)];
}
int order_length(const UpdateProgram& program) {
  return kPlayOrderLength[static_cast<std::size_t>(program.play.order)];
}

// End in new mode: a new record, its key into index 1, the play onto disk.
std::string save_new_play(FormRun& run) {
  UpdateProgram& program = run.program;
  const long r = new_play_record(program);
  std::string entry = play_key(run.play, r);
  program.indexes.IDXADD(kPlayIndex, kPlayEntryLength, entry, order_start(program), order_length(program));
  write_play(program, run.play, r);
  log_play_change(program, logkind::PLAYADD, run.play);
  return entry;
}

// End in change mode: the key follows the play, the record is rewritten in place.
std::string save_changed_play(FormRun& run) {
  UpdateProgram& program = run.program;
  const std::string entry = play_key(run.play, run.record);
  if (entry != run.remembered_key) {
    program.indexes.IDXCHANGE(kPlayIndex, kPlayEntryLength, entry, run.remembered_key,
                              static_cast<std::int32_t>(run.record), order_start(program), order_length(program));
  }
  write_play(program, run.play, run.record);
  log_play_change(program, logkind::PLAYCHG, run.play);
  return entry;
}

}  // namespace

// ---- Tables and checks ---------------------------------------------------------------

PlayFormTables::PlayFormTables() : columns(FSTRING(2, "14") + FSTRING(3, "60")) {}

int table_entry(const std::string& table, int k) {
  const std::size_t at = static_cast<std::size_t>(k - 1) * 2;
  if (k < 1 || at + 2 > table.size()) return 0;
  return (table[at] - '0') * 10 + (table[at + 1] - '0');
}

std::optional<std::string> checked_play_type(const std::string& text) {
  const double t = VAL(text);
  if (t < 1 || t > kLastPlayType || t != std::floor(t)) return std::nullopt;
  return FSTR(t);
}

std::optional<std::string> checked_yards(const std::string& text) {
  const std::optional<int> yards = checked_whole_number(text, kInt16Min, kMostYards);
  if (!is_whole_number_text(text) || !yards) return std::nullopt;
  return FSTR(*yards);
}

std::optional<std::string> checked_points(const std::string& text) {
  const std::optional<int> points = checked_whole_number(text);
  if (!is_number_text(text) || !points) return std::nullopt;
  return FSTR(*points);
}

std::string play_type_name(const UpdateProgram& program, const std::string& playtype) {
  const double t = VAL(playtype);
  if (t < 1 || t > kLastPlayType || t != std::floor(t)) return {};
  return program.PLAYTYPENAME[static_cast<std::size_t>(t)];
}

// ---- The form window -------------------------------------------------------------------

void open_play_form(UpdateProgram& program) {
  WINOPEN(program.screen, kFormWindow, kFormTop, kFormLeft, kFormBottom, kFormRight, program.block.FORMSCHEME, {}, 0, 1,
          1);
  WINSHOW(program.screen, kFormWindow);
  for (const Label& label : kLabels) {
    PRINTAT(program.screen, label.text, label.row, label.column, text_attr(program), kFormWindow);
  }
  blank_play_form(program);
}

void close_play_form(UpdateProgram& program) {
  WINCLOSE(program.screen, kFormWindow);
}

void show_play(UpdateProgram& program, const std::vector<std::string>& play) {
  const PlayFormTables& tables = program.entry.form;
  const int attr = item_attr(program);
  for (int k = tables.first; k <= tables.last; ++k) {
    const int field = table_entry(tables.record_fields, k);
    const int width = table_entry(tables.widths, k);
    const std::string value = value_of(play, field);
    const std::string shown = field == playfield::POINTS ? RJUST(TRIM(value), kPointsShown) : LJUST(value, width);
    PRINTAT(program.screen, shown, table_entry(tables.rows, k), table_entry(tables.columns, k), attr, kFormWindow);
  }
  for (const ShownItem& item : kShownItems) {
    std::string value = value_of(play, item.field);
    if (item.field == playfield::POS) value = LJUST(value, 3).substr(1);
    PRINTAT(program.screen, LJUST(value, item.width), item.row, item.column, attr, kFormWindow);
  }
  const int type_row = table_entry(tables.rows, 3);
  PRINTAT(program.screen, LJUST(play_type_name(program, value_of(play, playfield::PLAYTYPE)), kTypeNameWidth), type_row,
          kTypeNameColumn, attr, kFormWindow);
}

void blank_play_form(UpdateProgram& program) {
  show_play(program, {});
}

PlayFormEnd run_play_form(UpdateProgram& program, PlayFormMode mode, std::vector<std::string>& play, long record,
                          const std::string& remembered_key, std::string& saved_key) {
  FormRun run{program, program.entry.form, mode, play, record, remembered_key};
  run.field = run.tables.first;
  // A player picked for an earlier play must never be copied into this one.
  program.entry.picked = 0;
  show_legend(run);
  show_play(program, play);
  for (;;) {
    if (run_fields(run) == program.block.KEYEND) {
      saved_key = mode == PlayFormMode::add ? save_new_play(run) : save_changed_play(run);
      return PlayFormEnd::saved;
    }
    if (escape_confirmed(run)) return PlayFormEnd::escaped;
  }
}

}  // namespace league
