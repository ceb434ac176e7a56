#include "toolkit/ecode_reporter.h"

#include <algorithm>

namespace league {

int ScreenEcodeReporter::show_and_wait(const std::string& text) {
  VideoBuffer& video = screen_.video;
  int row = video.cursor_row;
  int column = video.cursor_col;
  // A line end (CR LF) goes on at column 1 of the next row, as printed text does;
  // the alert colours stand out on every screen the programs draw.
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find("\r\n", start), text.size());
    PRINTAT(screen_, text.substr(start, end - start), row, column, screen_.ALERTFRAMEATTR, WindowId::Screen);
    if (end == text.size()) break;
    row = std::min(row + 1, kScreenRows);
    column = 1;
    start = end + 2;
  }
  const Key key = wait_for_key(screen_);
  return key.extended ? 0 : key.code;
}

}  // namespace league
