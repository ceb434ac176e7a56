/*
 * Keeps a progress box on the screen for the object's lifetime: the constructor draws it, show
 * puts a name into it at the column kept in column_, and the destructor closes the popup window.
 */
#include "update/progress.h"

#include "toolkit/screen.h"
#include "toolkit/windows.h"
#include "update/program.h"

namespace league {

namespace {
constexpr int kNameWidth = 20;
}  // namespace

PlayerProgress::PlayerProgress(UpdateProgram& program, const std::string& title) : program_(program) {
  PROGRESSBOX(program.screen, title, "AT PLAYER", kNameWidth, kPopupWindow, program.block.MESSAGESCHEME, 0, column_);
}

PlayerProgress::~PlayerProgress() {
  WINCLOSE(program_.screen, kPopupWindow);
}

void PlayerProgress::show(const std::string& name) {
  PROGRESSVALUE(program_.screen, name, kNameWidth, column_, kPopupWindow);
}

}  // namespace league
