// toolkit_demo: a header, a key legend, a menu, a pick list over a small table
// and an input field, for trying the terminal back end by hand and for the
// real-terminal test. With LEAGUE_DEMO_DUMP=FILE every presented screen is also
// written to FILE as a golden dump.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "data/fatal.h"
#include "toolkit/demo/dump_console.h"
#include "toolkit/keys.h"
#include "toolkit/terminal.h"

namespace league::demo {
namespace {

constexpr std::uint8_t kFrame = 0x1B, kText = 0x1F, kItem = 0x1E, kBar = 0x70, kField = 0x4F;

struct Demo {
  Console& console;
  VideoBuffer video{};

  void put(int row, int col, const std::string& text, std::uint8_t attr) {
    for (char c : text) {
      if (col > kScreenCols) return;
      video.at(row, col++) = {static_cast<std::uint8_t>(c), attr};
    }
  }
  void box(int top, int left, int bottom, int right, std::uint8_t attr) {
    for (int row = top; row <= bottom; ++row) {
      for (int col = left; col <= right; ++col) {
        const bool edge_row = row == top || row == bottom;
        const bool edge_col = col == left || col == right;
        std::uint8_t ch = edge_row ? 205 : edge_col ? 186 : ' ';
        if (edge_row && edge_col) ch = row == top ? (col == left ? 201 : 187) : (col == left ? 200 : 188);
        video.at(row, col) = {ch, attr};
      }
    }
  }
  Key key() {
    console.present(video);
    return console.wait_key();
  }
  void screen() {
    for (Cell& cell : video.cells) cell = {' ', 0x17};
    box(1, 1, 6, 80, kFrame);
    put(3, 34, "TOOLKIT DEMO", kText);
    put(4, 30, "SAMPLE LEAGUE - WEEK 1", kText);
    put(24, 2, "ENTER=SELECT", 0x60);
    put(24, 30, "ESC=EXIT", 0x60);
  }
  int menu() {
    static const char* items[] = {"LOOKUP WINDOW", "INPUT BOX", "QUIT"};
    box(11, 30, 15, 50, kFrame);
    put(11, 36, " CHOOSE ", kText);
    for (int bar = 1;;) {
      for (int i = 1; i <= 3; ++i) put(11 + i, 32, std::string(items[i - 1]) + std::string(17 - std::string(items[i - 1]).size(), ' '), i == bar ? kBar : kItem);
      const Key k = key();
      if (k == keys::kDown && bar < 3) ++bar;
      if (k == keys::kUp && bar > 1) --bar;
      if (k == keys::kEnter) return bar;
      if (k == keys::kEsc) return 3;
    }
  }
  void lookup() {
    box(8, 20, 21, 60, kFrame);
    for (int first = 0, bar = 1;;) {
      for (int r = 1; r <= 12; ++r) {
        std::string line = " PLAYER " + std::to_string(first + r);
        line.resize(39, ' ');
        put(8 + r, 21, line, r == bar ? kBar : kItem);
      }
      const Key k = key();
      if (k == keys::kDown && bar < 12) ++bar;
      if (k == keys::kUp && bar > 1) --bar;
      if (k == keys::kPgDn && first < 18) first += 12;
      if (k == keys::kEsc || k == keys::kEnter) break;
    }
    screen();
  }
  void input() {
    box(9, 20, 13, 60, kFrame);
    put(10, 30, "ENTER PLAYER TO GOTO", kText);
    std::string text;
    video.cursor_visible = true;
    for (;;) {
      put(12, 22, text + std::string(20 - text.size(), ' '), kField);
      video.cursor_row = 12;
      video.cursor_col = 22 + static_cast<int>(text.size());
      const Key k = key();
      if (k == keys::kEnter || k == keys::kEsc) break;
      if (k == keys::kBackspace && !text.empty()) text.pop_back();
      if (!k.extended && k.code >= 32 && text.size() < 19) text.push_back(static_cast<char>(k.code));
    }
    video.cursor_visible = false;
    screen();
  }
  void run() {
    screen();
    for (;;) {
      switch (menu()) {
        case 1: lookup(); break;
        case 2: input(); break;
        default: return;
      }
    }
  }
};

void run(Console& console) {
  Demo demo{console};
  demo.run();
}

}  // namespace
}  // namespace league::demo

int main() {
  try {
    league::Terminal terminal;
    const char* dump = std::getenv("LEAGUE_DEMO_DUMP");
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
