#include "toolkit/ecode_reporter.h"

namespace league {

int ScreenEcodeReporter::show_and_wait(const std::string& text) {
  VideoBuffer& video = screen_.video;
  // The alert colours stand out on every screen the programs draw.
  PRINTAT(screen_, text, video.cursor_row, video.cursor_col, screen_.ALERTFRAMEATTR, 0);
  const Key key = wait_for_key(screen_);
  return key.extended ? 0 : key.code;
}

}  // namespace league
