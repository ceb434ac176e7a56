/*
 * Edits one line of text in a field on the screen, either in place or inside a titled box.
 * EDITFIELD sets up an Edit and loops: it shows the cursor, waits for a key and passes it to
 * character_key or extended_key until one of them calls finish. The editing flag decides what many
 * keys do: outside edit mode they leave the field, inside it they are ignored or move the
 * position. INPUTBOX opens a window, runs EDITFIELD in it and repeats until the exit key is one it
 * accepts.
 */
#include "toolkit/editor.h"

#include <string>

#include "data/text.h"
#include "toolkit/windows.h"

namespace league {

namespace {

constexpr int kBackspace = 8;
constexpr int kFirstPrintable = 32;
constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65;
constexpr int kFirstModifiedFKey = 84;  // Shift-F1
constexpr int kLastModifiedFKey = 113;  // Alt-F10

// One edit: the text, the editing position and the modes, and where the field
// stands on the screen.
struct Edit {
  Screen& screen;
  // Changed by del alone, when the last character goes; otherwise the result travels through the
  // return value of EDITFIELD.
  std::string& caller_text;
  std::string text{};
  int width = 0;
  int row = 0;     // screen row of the field
  int column = 0;  // screen column of its first position
  int attr = 0;    // FIELDATTR
  bool arrows_leave = false;
  // Counts from 1 and stands at most one past the end of the text. It exceeds width only when type
  // has just ended the edit.
  int position = 1;
  bool insert = false;
  bool editing = false;
  bool done = false;
  int exit_key = 0;

  int length() const { return static_cast<int>(text.size()); }
  // The character at a position; the cells past the text are blanks.
  char at(int p) const { return p >= 1 && p <= length() ? text[static_cast<std::size_t>(p - 1)] : ' '; }

  void write(const std::string& cells, int from_position) {
    // row and column are already screen coordinates, so the output goes to the whole screen and
    // not to the window.
    PRINTAT(screen, cells, row, column + from_position - 1, attr, WindowId::Screen);
  }
  void show_cursor() {
    VideoBuffer& video = screen.video;
    video.cursor_row = row;
    video.cursor_col = column + position - 1;
    video.cursor_visible = true;
    video.cursor_shape = insert ? CursorShape::Tall : CursorShape::Normal;
  }
  void finish(int key) {
    done = true;
    exit_key = key;
  }
  void leave_insert_mode() { insert = false; }

  // ---- keys

  void left_or_backspace(int key) {
    if (!editing && arrows_leave) return finish(key);
    // Backspace moves like Left and erases nothing. At position 1 either key ends edit mode, after
    // which ESC can leave the field.
    if (position == 1) {
      editing = false;
      leave_insert_mode();
    } else {
      --position;
    }
  }

  void right(int key) {
    if (!editing && arrows_leave) return finish(key);
    if (position < width && position <= length()) {
      ++position;
      editing = true;
    }
  }

  void toggle_insert() {
    insert = !insert;
    if (insert) editing = true;
  }

  void type(char ch) {
    if (insert) {
      // A full field takes no insertion; the key is dropped and the position stays.
      if (length() >= width) return;
      text.insert(static_cast<std::size_t>(std::min(position, length() + 1) - 1), 1, ch);
      write(text, 1);
    } else {
      if (position <= length()) {
        text[static_cast<std::size_t>(position - 1)] = ch;
      } else {
        text.push_back(ch);
      }
      write(std::string(1, ch), position);
      if (position == 1 && !editing) editing = true;
    }
    ++position;
    // Filling the last cell acts as ENTER: in a field of width 4, a character typed at position 4
    // moves the position to 5 and ends the edit.
    if (position > width) finish(screen.block.KEYENTER);
  }

  void remove_at(int p) { text.erase(static_cast<std::size_t>(p - 1), 1); }

  void del() {
    const int n = length();
    if (n == 0) return;
    // Removing the only character empties the caller's text at once and returns the field to its
    // starting state, so a following ESC leaves it with both texts empty.
    if (n == 1 && position <= 2) {
      text.clear();
      caller_text.clear();
      position = 1;
      editing = false;
      leave_insert_mode();
      write(" ", 1);
      return;
    }
    // Past the end the last character goes: ABC at position 4 becomes AB at position 3. Within the
    // text the position stays: ABC at 2 becomes AC at 2.
    if (position > n) {
      remove_at(n);
      --position;
    } else {
      remove_at(position);
    }
    // The added blank wipes the cell that the shortened text no longer covers.
    write(text + " ", 1);
  }

  // F5 away from position 1: the first character of the word before the one
  // the position is in, or position 1.
  void previous_word() {
    // In "AB CD EF" from position 7, p goes back to the blank at 6, then to the D at 5, then to
    // the blank at 3, and the result is 4.
    int p = position;
    while (p > 1 && at(p) != ' ') --p;
    if (p == 1) {
      position = 1;
      return;
    }
    --p;
    while (p > 1 && at(p) == ' ') --p;
    if (p == 1) {
      position = 1;
      return;
    }
    --p;
    while (p > 1 && at(p) != ' ') --p;
    // The scan stops either on the blank before the word or on position 1, where the word itself
    // may begin.
    position = at(p) == ' ' ? p + 1 : p;
  }

  // F6: the first character of the next word, or just past the end of the text.
  void next_word() {
    if (position > length() || position == width) return;
    // In "AB CD" from position 1, p reaches the blank at 3 and the result is 4. From there the
    // scan ends at 5, and the result is 6 if the field is wider than the text.
    int p = position;
    while (at(p) != ' ' && p < length()) ++p;
    if (p == width) return;
    ++p;
    editing = true;
    while (at(p) == ' ' && p < length()) ++p;
    position = p;
  }

  void character_key(int code) {
    const HandOver& block = screen.block;
    // ENTER leaves in either mode, ESC only outside edit mode. Both are control codes, so they
    // must be tested before codes below 32 are dropped.
    if (code == block.KEYENTER) return finish(code);
    if (code == block.KEYESC) {
      if (!editing) finish(code);
      return;
    }
    if (code == kBackspace) return left_or_backspace(code);
    if (code < kFirstPrintable) return;
    type(static_cast<char>(code));
  }

  static bool leaves_outside_edit_mode(int code) {
    return code == kF1 || code == kF2 || code == kF3 || code == keycode::kHome || code == keycode::kUp ||
           code == keycode::kPgUp || code == keycode::kEnd || code == keycode::kDown || code == keycode::kPgDn ||
           (code >= kFirstModifiedFKey && code <= kLastModifiedFKey);
  }

  void extended_key(int code) {
    // F7 to F10 leave the field even in edit mode, unlike the keys tested next.
    if (code >= kF7 && code <= keycode::kF10) return finish(code);
    if (leaves_outside_edit_mode(code)) {
      if (!editing) finish(code);
      return;
    }
    switch (code) {
      case kF4:
        if (position == 1) editing = !editing;
        break;
      case kF5:
        if (position == 1) {
          editing = false;
        } else {
          previous_word();
        }
        break;
      case kF6: next_word(); break;
      case keycode::kRight: right(code); break;
      case keycode::kLeft: left_or_backspace(code); break;
      case keycode::kIns: toggle_insert(); break;
      case keycode::kDel: del(); break;
      default: break;
    }
  }
};

}  // namespace

std::string EDITFIELD(Screen& screen, const std::string& label, std::string& text, int& row, int& column, int width,
                      int /*hook*/, int arrows_leave, int& exit_key, WindowId window) {
  HandOver& block = screen.block;
  Edit edit{screen, text};
  // A negative width is raised to 0 first; converted directly it would become a huge count and cut
  // nothing.
  edit.text = text.substr(0, static_cast<std::size_t>(std::max(width, 0)));
  edit.width = width;
  edit.arrows_leave = arrows_leave == block.TRUEVALUE;
  edit.editing = block.EDITNEXT == block.TRUEVALUE && !text.empty();
  // EDITNEXT holds for one field: it is cleared once read, so the next field starts outside edit
  // mode unless it is set again.
  block.EDITNEXT = 0;
  edit.attr = scheme_entry(screen, window == WindowId::Screen ? 0 : window_entry(screen, window).WINSCHEME).FIELDATTR;

  // row and column come in relative to the window and go back to the caller as screen coordinates,
  // with column moved past the label: a label of 4 characters at column 5 puts the field at 10.
  row = screen_row(screen, row, window);
  column = screen_col(screen, column, window);
  const int label_column = column;
  if (!label.empty()) {
    PRINTAT(screen, label + " ", row, column, edit.attr, WindowId::Screen);
    column += static_cast<int>(label.size()) + 1;
  }
  edit.row = row;
  edit.column = column;
  edit.write(LJUST(edit.text, width), 1);

  while (!edit.done) {
    edit.show_cursor();
    const Key key = wait_for_key(screen);
    if (key.extended) {
      edit.extended_key(key.code);
    } else {
      edit.character_key(key.code);
    }
  }

  edit.insert = false;
  edit.editing = false;
  // Insert mode may have left the tall cursor, which would otherwise carry over to the next field.
  screen.video.cursor_shape = CursorShape::Normal;
  if (!label.empty() && window == WindowId::Screen) {
    BLANKCELLS(screen, row, label_column, static_cast<int>(label.size()) + 1 + width, 0);
  }
  exit_key = edit.exit_key;
  return TRIM(edit.text);
}

std::string INPUTBOX(Screen& screen, const std::string& title, std::string text, int width, WindowId window, int scheme,
                     const KeyList& extra_exit_keys) {
  const int title_length = static_cast<int>(title.size());
  int left = 0;
  int W = 0;
  // The wider of title and field sets the box. A field of 21 under a shorter title gives left 60 /
  // 2 = 30, W 22 and a right edge at 53.
  if (title_length < width) {
    left = divide_round_even(81 - width, 2);
    W = width + 1;
  } else {
    left = divide_round_even(81 - title_length, 2);
    W = title_length;
  }
  WINOPEN(screen, window, 9, left, 13, left + W + 1, scheme, {}, 0, 3, 1);
  WINSHOW(screen, window);
  const ColourScheme& colours = scheme_entry(screen, scheme);
  HDIVIDER(screen, 1, W + 2, 3, colours.FRAMEATTR, window);
  PRINTAT(screen, title, 2, 2, colours.TEXTATTR, window);

  const HandOver& block = screen.block;
  std::string entered;
  for (;;) {
    // Set afresh on each pass, because EDITFIELD overwrites both with screen coordinates that
    // would be shifted by the window a second time.
    int row = 4;
    int column = 2;
    int exit_key = 0;
    entered = EDITFIELD(screen, "", text, row, column, width, 0, 0, exit_key, window);
    // Keys such as F1 or Home also end EDITFIELD; unless the caller listed them, the field is
    // opened again.
    if (is_listed_key(exit_key, extra_exit_keys) || exit_key == block.KEYESC || exit_key == block.KEYENTER) break;
  }

  WINCLOSE(screen, window);
  screen.video.cursor_row = 1;
  screen.video.cursor_col = 1;
  screen.video.cursor_visible = false;
  return entered;
}

}  // namespace league
