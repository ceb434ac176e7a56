// The one-line field editor (EDITFIELD) and the input box around it (INPUTBOX).
#pragma once

#include <string>

#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace league {

// Edits a text of `width` characters in place on the screen and returns it
// without trailing blanks.
//   label: shown before the field followed by one blank; empty for none. With a
//     label in window 0 the label and field are blanked when the edit ends.
//   text: the initial text; it becomes empty when the user deletes its last
//     remaining character.
//   row, column (in/out): where the label (or the field) starts, in window
//     coordinates; on return the screen row and column of the field.
//   hook: not used.
//   arrows_leave: TRUEVALUE lets Left, Right and Backspace end the edit outside
//     edit mode.
//   exit_key (out): the code of the key that ended the edit (ENTER's also when
//     the field filled up).
// Edit mode starts on when EDITNEXT is TRUEVALUE and the text is not empty;
// EDITNEXT is always 0 afterwards.
std::string EDITFIELD(Screen& screen, const std::string& label, std::string& text, int& row, int& column, int width,
                      int hook, int arrows_leave, int& exit_key, WindowId window);

// EDITNEXT is a flag of the run: a message box sets it for the next edit. The
// block leaves the program with the value it came with, so the guard puts that
// back when the program's run ends, whichever way.
class EditNextKept {
 public:
  explicit EditNextKept(HandOver& block) : block_(block), value_(block.EDITNEXT) {}
  ~EditNextKept() { block_.EDITNEXT = value_; }
  EditNextKept(const EditNextKept&) = delete;
  EditNextKept& operator=(const EditNextKept&) = delete;

 private:
  HandOver& block_;
  int value_;
};

// Asks for one text in a small titled window (rows 9..13). extra_exit_keys:
// the key codes ({67, 68} = F9, F10) that end the input besides ENTER and
// ESC; any other key that ends the edit starts it again from `text`. Returns the
// text of the last edit; the key that ended it is not returned.
std::string INPUTBOX(Screen& screen, const std::string& title, std::string text, int width, WindowId window, int scheme,
                     const KeyList& extra_exit_keys);

}  // namespace league
