#include "update/progress.h"

#include "toolkit/screen.h"
#include "toolkit/windows.h"
#include "update/program.h"

namespace league {

namespace {
constexpr int kNameWidth = 20;
constexpr int kWindow = 2;
}  // namespace

PlayerProgress::PlayerProgress(UpdateProgram& program, const std::string& title) : program_(program) {
  PROGRESSBOX(program.screen, title, "AT PLAYER", kNameWidth, kWindow, program.block.MESSAGESCHEME, 0, column_);
}

PlayerProgress::~PlayerProgress() {
  WINCLOSE(program_.screen, kWindow);
}

void PlayerProgress::show(const std::string& name) {
  PROGRESSVALUE(program_.screen, name, kNameWidth, column_, kWindow);
}

}  // namespace league
