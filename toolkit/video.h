// The video buffer: 25 rows of 80 cells, each a code page 437 character byte and
// an attribute byte (low nibble foreground, high nibble background, bit 7 blink),
// plus the cursor. It is the single truth of the screen: every toolkit routine
// writes here, and the console back ends only present it.
#pragma once

#include <array>
#include <cstdint>

namespace league {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

enum class CursorShape : std::uint8_t { Normal, Tall };  // scan lines 5-6, or 5-8 in insert mode

struct VideoBuffer {
  std::array<Cell, kScreenRows * kScreenCols> cells{};
  int cursor_row = 1;  // 1-based
  int cursor_col = 1;  // 1-based
  bool cursor_visible = false;
  CursorShape cursor_shape = CursorShape::Normal;

  // 1-based row and column; callers keep them inside the screen.
  Cell& at(int row, int col) { return cells[static_cast<std::size_t>((row - 1) * kScreenCols + (col - 1))]; }
  const Cell& at(int row, int col) const {
    return cells[static_cast<std::size_t>((row - 1) * kScreenCols + (col - 1))];
  }
};

}  // namespace league
