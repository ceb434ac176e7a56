// The entry form of available and drafted players: drawing, the table-driven form
// engine, the checks, the saves, and the deletion of an available player.
#include "roster/players.h"

#include <algorithm>
#include <array>
#include <optional>

#include "data/league.h"
#include "data/leaguelog.h"
#include "data/text.h"
#include "roster/log_lines.h"
#include "roster/program.h"
#include "roster/rules.h"
#include "toolkit/arraywin.h"
#include "toolkit/editor.h"
#include "toolkit/windows.h"

namespace league {

// The name is always 14 wide, so that a shorter name, or the blanks of an unknown code (position
// 0), wipes out a longer one drawn before.
std::string form_position_name(const RosterProgram& program, std::string_view code) {
  const int p = position_code(code);
  return LJUST(p == 0 ? "" : program.league.POSNAME[static_cast<std::size_t>(p)], 14);
}

// ---- The form --------------------------------------------------------------------------

namespace {

// Field numbers of the form. They index FORMLIST and the per-field tables of the form definition,
// and counting starts at 1; a tab position is a different number, which field_at turns into one of
// these.
constexpr int kLastName = 1;
constexpr int kFirstName = 2;
constexpr int kPosition = 3;
constexpr int kClub = 4;
constexpr int kJersey = 5;

// Values of the inputkind table. The engine tests for the two choosing kinds; a field of another
// kind goes straight to the editor.
constexpr int kInputTyped = 1;
constexpr int kInputPositionMenu = 2;
constexpr int kInputClubList = 3;

// Values of the checkkind table, which select the branch of check(). A value without a branch of
// its own is treated as kCheckAccept.
constexpr int kCheckAccept = 1;
constexpr int kCheckUniqueJersey = 2;
constexpr int kCheckChosenOnly = 3;
constexpr int kCheckUpper = 4;
constexpr int kCheckCapitalised = 5;

constexpr int kPositionNameRow = 6;
constexpr int kPositionNameColumn = 17;

std::size_t at(int i) {
  return static_cast<std::size_t>(i);
}

// What an ESC or End leads to: stay returns to the engine with the entered values and the tab
// position kept, close ends the form.
enum class Ending { stay, close };

// One showing of the form. The values, the tab position and the changed flag live in the program
// (FORMLIST and program.form), not in this object. The definition is picked in the constructor
// from program.form.form, so begin_form has to run before the object is built.
class EntryForm {
 public:
  explicit EntryForm(RosterProgram& program) : p_(program), def_(program.forms[at(program.form.form)]) {}

  // Draws the form (with the values of FORMLIST in edit mode) and runs it until it
  // closes.
  void run() {
    draw();
    for (;;) {
      const int key = run_engine();
      // run_engine comes back with ESC or End and nothing else, so a key that is not ESC means
      // End, the request to save.
      const Ending ending = key == p_.block.KEYESC ? escape() : save();
      if (ending == Ending::close) break;
    }
    WINCLOSE(p_.screen, kFormWindow);
  }

 private:
  // ---- the definition, per tab position and per field

  int field_at(int tab) const { return FormDefinition::value(def_.tabfield, tab); }
  int width(int f) const { return FormDefinition::value(def_.width, f); }
  int row(int f) const { return FormDefinition::value(def_.row, f); }
  int column(int f) const { return FormDefinition::value(def_.column, f); }
  int input_kind(int f) const { return FormDefinition::value(def_.inputkind, f); }
  int check_kind(int f) const { return FormDefinition::value(def_.checkkind, f); }
  // Value 2 marks the field whose full position name is drawn along with it, at its own fixed
  // place.
  bool shows_position_name(int f) const { return FormDefinition::value(def_.extradisplay, f) == 2; }
  bool empty_enter_allowed(int f) const { return FormDefinition::value(def_.emptyenter, f) == 1; }

  std::string& stored(int f) { return p_.FORMLIST[at(f)]; }
  FormState& state() { return p_.form; }
  bool editing() const { return p_.form.mode == FormMode::edit; }

  int item_attr() { return scheme_entry(p_.screen, p_.block.FORMSCHEME).ITEMATTR; }

  // ---- drawing

  void draw() {
    Screen& screen = p_.screen;
    WINOPEN(screen, kFormWindow, 8, 24, 16, 55, p_.block.FORMSCHEME, {}, 1, 1, 1);
    WINSHOW(screen, kFormWindow);
    const ColourScheme& scheme = scheme_entry(screen, p_.block.FORMSCHEME);
    CENTERLINE(screen, 2, "ENTER NEW AVAILABLE PLAYER", scheme.TEXTATTR, kFormWindow);
    HDIVIDER(screen, 1, 32, 3, scheme.FRAMEATTR, kFormWindow);
    // In the order of the field numbers: field f takes labels[f - 1], so a new field needs its
    // label at the matching place.
    static const std::array<const char*, 5> labels{
        "LAST NAME.:", "FIRST NAME:", "POSITION..:", "NFL TEAM..:", "JERSEY NO.:"};
    for (int f = 1; f <= 5; ++f) PRINTAT(screen, labels[at(f - 1)], row(f), 3, scheme.TEXTATTR, kFormWindow);
    KEYLEGEND(screen, {"!!", "!TYPE IN INFORMATION!", "END=DONE-TYPING-PLAYER!F8=DELETE-FIELD!ESC=RETURN-TO-DRAFT"});
    // An added player has nothing to show yet; his values appear as store() takes them in.
    if (editing()) {
      for (int f = def_.first; f <= def_.last; ++f) show_value(f);
    }
  }

  void show_position_name() {
    PRINTAT(p_.screen, form_position_name(p_, stored(kPosition)), kPositionNameRow, kPositionNameColumn,
            scheme_entry(p_.screen, 0).ITEMATTR, kFormWindow);
  }

  void show_value(int f) {
    // Padding to the field width erases the rest of a longer value: a jersey number 7 drawn over
    // 123 leaves no 23 behind.
    PRINTAT(p_.screen, LJUST(stored(f), width(f)), row(f), column(f), item_attr(), kFormWindow);
    if (shows_position_name(f)) show_position_name();
  }

  // The form's item cells blank again.
  void blank_items() {
    for (int f = def_.first; f <= def_.last; ++f) {
      PRINTAT(p_.screen, std::string(at(width(f)), ' '), row(f), column(f), item_attr(), kFormWindow);
      if (shows_position_name(f)) {
        PRINTAT(p_.screen, std::string(14, ' '), kPositionNameRow, kPositionNameColumn,
                scheme_entry(p_.screen, 0).ITEMATTR, kFormWindow);
      }
    }
  }

  // Every way of closing: the lists and the changed flag cleared, the tab position
  // back on the first field.
  void empty_form() {
    // Clears the form's own list; the save functions clear PLAYERLIST or FRANLIST themselves. It
    // draws on the form window, so it has to run before run() closes that window.
    CLEARTEXTS(p_.FORMLIST, 5);
    blank_items();
    state().changed = false;
    // begin_form does not set the tab position, so the next form starts where this line leaves it.
    state().tab = def_.first;
  }

  // ---- the engine

  void store(int f, const std::string& text) {
    // The single way a value enters FORMLIST while the engine runs. The changed flag is set even
    // when the text equals the old value, so passing a field with ENTER is enough for ESC to ask
    // its question.
    stored(f) = text;
    state().changed = true;
    show_value(f);
  }

  // Wraps round: behind the last tab position comes the first again, so ENTER alone never leaves
  // the form.
  void move_on() { state().tab = state().tab >= def_.last ? def_.first : state().tab + 1; }

  // The number of the chosen item, as text, becomes the position code: the third item is stored as
  // 3. POSMENU therefore has to list the positions in the order of their codes.
  std::string choose_position() {
    return FSTR(MENU(p_.screen, "SELECT POSITION", p_.league.POSMENU, p_.block.PICKSCHEME, kPopupWindow, 1));
  }

  // Offers clubs 1 to NCLUBS as a one-column table. The trim takes off blanks around the chosen
  // cell, so that the stored club is the bare name.
  std::string choose_club() {
    TextTable table;
    for (int c = 1; c <= p_.league.NCLUBS; ++c) table.push_back({p_.league.NFLTEAM[at(c)]});
    int exit_key = 0;
    int chosen_row = 0;
    std::string value;
    ARAYWIN2(p_.screen, table, "SELECT TEAM", 10, kPopupWindow, {{10, Align::Left}}, p_.block.PICKSCHEME, exit_key,
             chosen_row, value, p_.block.TRUEVALUE);
    return TRIM(value);
  }

  // The jersey number must be no other player's (any status); compared as the
  // whole 4-character field, so 12 is not taken by 123.
  bool jersey_taken(const std::string& text) {
    // The search needs the index sorted on key column 4, the jersey number. The display order is
    // put back before the result is returned, so a new return in between would leave the index in
    // the wrong order for the other index calls.
    Indexes& idx = p_.indexes;
    const KeyColumns& keys = p_.playerkeys;
    idx.IDXSORT(kPlayerIndex, keys.start(4), keys.length(4));
    const std::int32_t found = idx.IDXFIND(kPlayerIndex, keys.entry_length, LJUST(text, 4), keys.start(4), 4);
    // For an available player the form's record is the PLAYER.DAT record itself. For a drafted one
    // it is a FRAN.DAT record, so his own entry in the player index is known by playerrecord.
    const std::int32_t own = state().form == 1 ? state().record : state().playerrecord;
    bool taken = found != 0 && !(editing() && found == own);
    if (found != 0 && !taken) {
      // The edited player himself came first: another player may follow.
      const std::string next = idx.IDXNEXT(kPlayerIndex, keys.entry_length, keys.start(4), keys.length(4));
      // One step is enough, since the player himself accounts for one entry at most. If his record
      // 40 and another player's record 57 both have number 12, the search hits 40 and the next key
      // again begins with 12 and two blanks: taken.
      taken = !next.empty() && next.compare(0, 4, LJUST(text, 4)) == 0;
    }
    // The clamp keeps the order within the existing key columns, so an order of 0 sorts on column
    // 1.
    const int order = std::clamp(p_.playerorder, 1, keys.columns());
    idx.IDXSORT(kPlayerIndex, keys.start(order), keys.length(order));
    return taken;
  }

  // Step 5: the checked text, or nothing when the entry is refused.
  std::optional<std::string> check(int f, const std::string& text) {
    // The text is never empty here, as enter() deals with that case first. A refusal shows its own
    // message and returns nothing, which is distinct from an empty text. The deletion mark is
    // tested only when it is set, because a comparison of length 0 would match every name.
    switch (check_kind(f)) {
      case kCheckUpper:
        // The last name begins the record; a record that begins with the deletion
        // mark reads as deleted, so such a name would lose the player.
        if (!p_.block.DELMARK.empty() && text.compare(0, p_.block.DELMARK.size(), p_.block.DELMARK) == 0) {
          MESSAGEBOX(p_.screen, "LAST NAME MAY NOT BEGIN WITH " + p_.block.DELMARK, kPopupWindow, MessageKind::Error);
          return std::nullopt;
        }
        return upper_name(text);
      case kCheckCapitalised:
        // A first name kept in its published case (CeeDee) is not re-cased when the
        // field is passed through unchanged; a first name typed anew is capitalised.
        if (editing() && text == stored(f)) return text;
        return capitalised_name(text);
      // Typed letters are dropped and the chosen value stays. To choose again, F8 empties the
      // field, and the engine then opens the menu or list.
      case kCheckChosenOnly: return stored(f);
      case kCheckUniqueJersey:
        // The unchanged number of an edited player passes without a search, even if another player
        // has the same one, so his other fields can still be corrected.
        if (editing() && text == stored(f)) return text;
        // The search needs the player index; while playersloaded is false the number is accepted
        // as typed.
        if (p_.playersloaded && jersey_taken(text)) {
          MESSAGEBOX(p_.screen, "DUPLICATE JERSEY NUMBERS NOT ALLOWED", kPopupWindow, MessageKind::Error);
          return std::nullopt;
        }
        return text;
      case kCheckAccept:
      default: return text;
    }
  }

  // Runs from the current tab position until ESC or End, which it returns.
  int run_engine() {
    p_.block.EDITNEXT = 0;
    const HandOver& block = p_.block;
    for (;;) {
      const int f = field_at(state().tab);
      // An empty position or club field opens its menu or list at once, without the editor and
      // without check(). The tab moves on whatever came back, so a field still empty is offered
      // again only when the tab returns to it.
      if ((input_kind(f) == kInputPositionMenu || input_kind(f) == kInputClubList) && stored(f).empty()) {
        store(f, input_kind(f) == kInputPositionMenu ? choose_position() : choose_club());
        move_on();
        continue;
      }
      // The editor gets a copy. What is typed counts only after ENTER: ESC, End and the arrow keys
      // draw the stored value back over it, so a number typed and followed directly by End is not
      // saved.
      std::string text = stored(f);
      int edit_row = row(f);
      int edit_column = column(f);
      int key = 0;
      const std::string typed =
          EDITFIELD(p_.screen, "", text, edit_row, edit_column, width(f), 0, block.TRUEVALUE, key, kFormWindow);
      if (key == block.KEYESC || key == block.KEYEND) {
        show_value(f);
        return key;
      }
      if (key == block.KEYF8) {
        // The tab stays on the field. A choosing field is now empty, so the next pass opens its
        // menu or list.
        store(f, "");
      } else if (key == block.KEYUP || key == block.KEYDOWN || key == block.KEYLEFT || key == block.KEYRIGHT) {
        show_value(f);
        // Each table is read by tab position and gives the tab position to go to, so the layout of
        // the form decides where an arrow leads.
        const std::string& moves = key == block.KEYUP     ? def_.afterup
                                   : key == block.KEYDOWN ? def_.afterdown
                                   : key == block.KEYLEFT ? def_.afterleft
                                                          : def_.afterright;
        state().tab = FormDefinition::value(moves, state().tab);
      } else if (key == block.KEYENTER) {
        enter(f, typed);
      } else {
        show_value(f);
      }
    }
  }

  // Step 4: ENTER on field f with the typed text.
  void enter(int f, const std::string& typed) {
    // ENTER on an empty text never clears a field: where the definition allows it, the stored
    // value is kept and the tab moves on, otherwise the tab stays. Clearing is left to F8.
    if (typed.empty()) {
      if (!empty_enter_allowed(f)) {
        MESSAGEBOX(p_.screen, "DEFAULT NOT ALLOWED", kPopupWindow, MessageKind::Error);
        return;
      }
      show_value(f);
      move_on();
      return;
    }
    const std::optional<std::string> checked = check(f, typed);
    if (!checked) {
      show_value(f);
      return;
    }
    store(f, *checked);
    move_on();
  }

  // ---- ending

  Ending escape() {
    // Only YES, item 1, discards the changes; any other answer, leaving the menu included, returns
    // to the form with its values. An unchanged form closes without a question.
    if (state().changed) {
      p_.screen.console.beep();
      const int answer = MENU(p_.screen, "ESCAPE WITHOUT SAVING THE NEW PLAYER", "YES!NO", 2, kPopupWindow, 1);
      if (answer != 1) return Ending::stay;
    }
    empty_form();
    return Ending::close;
  }

  Ending save() { return state().form == 1 ? save_available() : save_drafted(); }

  // An empty field and a code that is no position both give position_code 0, so this one test
  // covers both.
  bool position_missing() { return position_code(stored(kPosition)) == 0; }

  // The player fields built from the form.
  void build_fields(std::vector<std::string>& list, int name, int pos, int team, int jersey) {
    // The field numbers are parameters because the lists of the two files are numbered separately.
    // Just these four fields are replaced; the rest of the list, such as the status, stays as read
    // and goes back to the file. The position grows from the form's single character to the full
    // field, 1 to 1QB.
    list[at(name)] = compose_player_name(stored(kLastName), stored(kFirstName), p_.block.NAMESEP);
    list[at(pos)] = p_.league.pos_field(position_code(stored(kPosition)));
    list[at(team)] = stored(kClub);
    list[at(jersey)] = stored(kJersey);
  }

  // Another player of this name and position, drafted ("N") or available (blank).
  bool duplicate_name(const std::string& name, const std::string& pos) {
    // Used for new players only, since an edited player would find himself. Like jersey_taken it
    // sorts the index for its search and must put the display order back.
    Indexes& idx = p_.indexes;
    const KeyColumns& keys = p_.playerkeys;
    idx.IDXSORT(kPlayerIndex, keys.start(1), keys.length(1));
    // Name padded to 20 and the first character of the position. With the status in front the key
    // is 22 long, and because the status comes first, each of the two statuses needs a search of
    // its own.
    const std::string key = LJUST(name_key(name), 20) + LJUST(pos, 1);
    const bool drafted = idx.IDXFIND(kPlayerIndex, keys.entry_length, "N" + key, keys.start(1), keys.length(1)) != 0;
    const bool available = idx.IDXFIND(kPlayerIndex, keys.entry_length, " " + key, keys.start(1), keys.length(1)) != 0;
    const int order = std::clamp(p_.playerorder, 1, keys.columns());
    idx.IDXSORT(kPlayerIndex, keys.start(order), keys.length(order));
    return drafted || available;
  }

  // Where a new PLAYER.DAT record goes when the free chain is empty: behind every
  // record of the file, also when the index could not hold them all (the count of
  // its entries would then name a live record).
  long player_record_count() {
    return std::max<long>(p_.count(kPlayerIndex), p_.files.record_count(kPlayerFile, player::LENGTH));
  }

  // The index is kept sorted on the display order's key column, so adding, changing and deleting
  // an entry must name that same column. These four helpers give its start and length for the two
  // indexes.
  int player_order_start() { return p_.playerkeys.start(std::clamp(p_.playerorder, 1, p_.playerkeys.columns())); }
  int player_order_length() { return p_.playerkeys.length(std::clamp(p_.playerorder, 1, p_.playerkeys.columns())); }
  int fran_order_start() { return p_.frankeys.start(std::clamp(p_.franorder, 1, p_.frankeys.columns())); }
  int fran_order_length() { return p_.frankeys.length(std::clamp(p_.franorder, 1, p_.frankeys.columns())); }

  // Both tests run before the refusal, so a form without a position shows two messages. The jersey
  // number may stay empty.
  Ending save_available() {
    bool refused = false;
    if (stored(kLastName).empty() || stored(kFirstName).empty() || stored(kPosition).empty() || stored(kClub).empty()) {
      MESSAGEBOX(p_.screen, "PLAYER INFORMATION NOT COMPLETE", kPopupWindow, MessageKind::Error);
      refused = true;
    }
    if (position_missing()) {
      MESSAGEBOX(p_.screen, "POSITION NOT FILLED IN", kPopupWindow, MessageKind::Error);
      refused = true;
    }
    if (refused) return Ending::stay;
    auto& list = p_.PLAYERLIST;
    // Taken before build_fields overwrites the list, which still holds the record as edit_player
    // read it.
    const std::string was = editing() ? player_was(list) : "";
    build_fields(list, player::NAME, player::POS, player::TEAM, player::JERSEY);
    if (!editing()) {
      if (duplicate_name(list[player::NAME], list[player::POS])) {
        MESSAGEBOX(p_.screen, "DUPLICATE PLAYER NAMES NOT ALLOWED", kPopupWindow, MessageKind::Error);
        return Ending::stay;
      }
      // Asked before NEWREC, so that a refusal takes no record out of the free chain.
      if (!room_for_available_player(p_)) return Ending::stay;
      add_available_player();
      log_roster_change(p_, logkind::PLAYERADD, list, "");
    } else {
      rewrite_available_player();
      log_roster_change(p_, logkind::PLAYERCHG, list, "", "", was);
    }
    // Cleared last, because the log line above still reads the player from this list.
    CLEARTEXTS(p_.PLAYERLIST, player::FIELDS);
    empty_form();
    return Ending::close;
  }

  void add_available_player() {
    auto& list = p_.PLAYERLIST;
    // A blank status is what marks the player as available, and it is part of his index entry, so
    // it is set before the entry is built.
    list[player::STATUS] = "";
    // The record number comes first, as the index entry contains it. NEWREC works on the free
    // chain whose head is PLAYERFREEPOS in the hand-over block; with an empty chain the count
    // decides the place.
    const auto r = static_cast<std::int32_t>(
        p_.files.NEWREC(kPlayerFile, player::LENGTH, p_.block.PLAYERFREEPOS, player_record_count()));
    std::string entry = player_entry(p_, list, r);
    p_.indexes.IDXADD(kPlayerIndex, p_.playerkeys.entry_length, entry, player_order_start(), player_order_length());
    PUTPLAYER(p_, r);
  }

  void rewrite_available_player() {
    const std::int32_t r = state().record;
    const std::string entry = player_entry(p_, p_.PLAYERLIST, r);
    // oldentry was built from the record before the form opened and must match what the index
    // holds. When no indexed value changed, the index is left alone, but the record is written in
    // either case.
    if (entry != state().oldentry) {
      p_.indexes.IDXCHANGE(kPlayerIndex, p_.playerkeys.entry_length, entry, state().oldentry, r, player_order_start(),
                           player_order_length());
    }
    PUTPLAYER(p_, r);
  }

  Ending save_drafted() {
    // A drafted player needs a real position too: a code outside 1..9 would be
    // written into both files and counted under no position.
    if (position_missing()) {
      MESSAGEBOX(p_.screen, "POSITION NOT FILLED IN", kPopupWindow, MessageKind::Error);
      return Ending::stay;
    }
    const std::int32_t r = state().record;
    // The old position and the old values have to be read before build_fields replaces them in
    // FRANLIST; the position counts and the log line need them.
    const int old_position = position_code(p_.FRANLIST[fran::POS]);
    const std::string was = player_was(p_.FRANLIST);
    build_fields(p_.FRANLIST, fran::NAME, fran::POS, fran::TEAM, fran::JERSEY);
    move_position_count(old_position, position_code(p_.FRANLIST[fran::POS]));
    const std::string entry = fran_entry(p_, p_.FRANLIST, r);
    if (entry != state().oldentry) {
      p_.indexes.IDXCHANGE(kFranIndex, p_.frankeys.entry_length, entry, state().oldentry, r, fran_order_start(),
                           fran_order_length());
    }
    PUTFRAN(p_, r);
    // The same player also has a PLAYER.DAT record, which follows here. The drafted record is
    // already written by now, so it stands even if the other one is not found.
    rewrite_player_of_drafted();
    log_roster_change(p_, logkind::PLAYERCHG, p_.FRANLIST, p_.FRANLIST[fran::FRANCHISE], "", was);
    CLEARTEXTS(p_.FRANLIST, fran::FIELDS);
    empty_form();
    return Ending::close;
  }

  // The franchise's player counts by position follow a position changed in the
  // form, so that the draft limits go on counting him where he now plays.
  void move_position_count(int from, int to) {
    // The counts changed are those of the current franchise, CURFRAN, not of the record's
    // franchise field. A move from position 2 to 3 in franchise 4 takes one from POSCOUNT[2][4]
    // and adds one to POSCOUNT[3][4]; an old code outside the positions is just not counted down.
    const int f = p_.CURFRAN;
    if (from == to || f < 1 || f > kMaxFranchises) return;
    auto& counts = p_.league.POSCOUNT;
    if (from >= 1 && from <= kPositions) INCR(counts[at(from)][at(f)], -1);
    if (to >= 1 && to <= kPositions) INCR(counts[at(to)][at(f)], 1);
  }

  void rewrite_player_of_drafted() {
    const std::int32_t r = state().playerrecord;
    if (r == 0) {
      MESSAGEBOX(p_.screen, "THE PLAYER'S AVAILABLE PLAYER RECORD WAS NOT FOUND!ONLY THE DRAFTED PLAYER WAS CHANGED",
                 kPopupWindow, MessageKind::Error);
      return;
    }
    GETPLAYER(p_, r);
    // Built from the record as just read, because state().oldentry belongs to the franchise index
    // here. It must come before build_fields, or the old entry could no longer be named to
    // IDXCHANGE.
    const std::string old_entry = player_entry(p_, p_.PLAYERLIST, r);
    build_fields(p_.PLAYERLIST, player::NAME, player::POS, player::TEAM, player::JERSEY);
    p_.indexes.IDXCHANGE(kPlayerIndex, p_.playerkeys.entry_length, player_entry(p_, p_.PLAYERLIST, r), old_entry, r,
                         player_order_start(), player_order_length());
    PUTPLAYER(p_, r);
    CLEARTEXTS(p_.PLAYERLIST, player::FIELDS);
  }

  // Both are references: the program must outlive the form, and its forms table must not be
  // changed while the form runs.
  RosterProgram& p_;
  const FormDefinition& def_;
};

// Prepares program.form for a new showing and must come before the oldentry and playerrecord of an
// edited player are set, as it clears both. A playerrecord of 0 means that no PLAYER.DAT record is
// known.
void begin_form(RosterProgram& program, FormMode mode, int form, std::int32_t record) {
  FormState& state = program.form;
  state.mode = mode;
  state.form = form;
  state.record = record;
  state.playerrecord = 0;
  state.oldentry.clear();
  state.changed = false;
}

void fill_form(RosterProgram& program, const std::string& name, const std::string& pos, const std::string& team,
               const std::string& jersey) {
  const SplitName split = split_player_name(name, program.block.NAMESEP);
  auto& list = program.FORMLIST;
  CLEARTEXTS(list, 5);
  list[kLastName] = split.last;
  list[kFirstName] = split.first;
  // The form works with the code alone: 1QB becomes 1. The min lets an empty position stay empty.
  list[kPosition] = pos.substr(0, std::min<std::size_t>(1, pos.size()));
  list[kClub] = team;
  list[kJersey] = jersey;
}

}  // namespace

// Form 1 with record 0: the record is not taken from the file until the save, so an escaped form
// leaves PLAYER.DAT and its index untouched.
void add_player(RosterProgram& program) {
  begin_form(program, FormMode::add, 1, 0);
  CLEARTEXTS(program.FORMLIST, 5);
  EntryForm(program).run();
}

// Record 0 stands for no player and does nothing. PLAYERLIST stays loaded while the form runs,
// because the save replaces four of its fields and writes the rest back.
void edit_player(RosterProgram& program, std::int32_t r) {
  if (r == 0) return;
  begin_form(program, FormMode::edit, 1, r);
  GETPLAYER(program, r);
  const auto& list = program.PLAYERLIST;
  program.form.oldentry = player_entry(program, list, r);
  fill_form(program, list[player::NAME], list[player::POS], list[player::TEAM], list[player::JERSEY]);
  EntryForm(program).run();
}

void edit_drafted_player(RosterProgram& program, std::int32_t r) {
  if (r == 0) return;
  begin_form(program, FormMode::edit, 2, r);
  GETFRAN(program, r);
  const auto& list = program.FRANLIST;
  program.form.oldentry = fran_entry(program, list, r);
  // Looked up before the form opens: the search goes by name, position and club, and after an edit
  // of any of these the old PLAYER.DAT record could not be found by the new values.
  program.form.playerrecord = find_drafted_player(program, list[fran::NAME], list[fran::POS], list[fran::TEAM]);
  fill_form(program, list[fran::NAME], list[fran::POS], list[fran::TEAM], list[fran::JERSEY]);
  EntryForm(program).run();
}

void delete_player(RosterProgram& program, std::int32_t r) {
  if (r == 0) return;
  program.screen.console.beep();
  // The bar starts on NO, so an ENTER pressed too soon deletes nothing; leaving the menu does not
  // delete either.
  if (MENU(program.screen, "DELETE THIS PLAYER", "YES!NO", program.block.MESSAGESCHEME, kPopupWindow, 2) != 1) return;
  GETPLAYER(program, r);
  const KeyColumns& keys = program.playerkeys;
  const int order = std::clamp(program.playerorder, 1, keys.columns());
  // The entry is built from the record's fields, so GETPLAYER has to come first. The index entry
  // goes before the record is freed, so that no entry points to a record already in the free
  // chain, from where NEWREC may hand it to a new player.
  program.indexes.IDXDELETE(kPlayerIndex, keys.entry_length, player_entry(program, program.PLAYERLIST, r), r,
                            keys.start(order), keys.length(order));
  program.files.FREEREC(kPlayerFile, r, player::LENGTH, program.block.PLAYERFREEPOS);
  log_roster_change(program, logkind::PLAYERDEL, program.PLAYERLIST, "");
  CLEARTEXTS(program.PLAYERLIST, player::FIELDS);
}

}  // namespace league
