/*
 * Lets the lookup window scroll over rows held in memory by giving it an index of zero-padded
 * place numbers. load builds that index, next_key names it to WINDLKUP along with the layout, and
 * LINEFILL turns the record numbers of the shown rows back into places for the painter. Places
 * count from 1 in the index and from 0 for the painter, and record number 0 marks an empty row.
 */
#include "toolkit/row_list.h"

#include <algorithm>
#include <utility>

#include "data/cp437.h"
#include "index/keyindex.h"

namespace league {
namespace {

// Code page 437 arrows 24 and 25.
const std::string kMoreAbove = " MORE \x18 ";
const std::string kMoreBelow = " MORE \x19 ";
constexpr char kFrameLine = static_cast<char>(cp437::box::kHorizontal);

// The mark, or the frame line in its place.
void show_frame_mark(Screen& screen, WindowId window, int frame_row, bool shown, const std::string& mark) {
  const Window& entry = window_entry(screen, window);
  const int attr = screen.schemes[static_cast<std::size_t>(entry.WINSCHEME)].FRAMEATTR;
  // The mark stops one cell short of the right corner: in a window from column 1 to 80, an
  // 8-character mark covers columns 71 to 78.
  const int column = entry.WINRIGHT - entry.WINLEFT - static_cast<int>(mark.size());
  // Both cases write the same number of cells, so a mark that no longer applies is overwritten
  // with frame line.
  PRINTAT(screen, shown ? mark : std::string(mark.size(), kFrameLine), frame_row, column, attr, window);
}

}  // namespace

void show_more_marks(Screen& screen, WindowId window, std::size_t count) {
  const Window& entry = window_entry(screen, window);
  const std::int32_t first = entry.ROWREC[1];
  // Record number 0 in the last row means the list ends inside the window, so no mark is due
  // below.
  const std::int32_t last = entry.ROWREC[static_cast<std::size_t>(entry.LISTROWS)];
  show_frame_mark(screen, window, 1, first > 1, kMoreAbove);
  show_frame_mark(screen, window, entry.WINBOTTOM - entry.WINTOP + 1, last != 0 && std::cmp_less(last, count),
                  kMoreBelow);
}

RowList::RowList(Screen& screen, Indexes& indexes, RowListLayout layout, RowPainter paint_row,
                 AfterRowsPainted after_rows)
    : screen_(screen),
      indexes_(indexes),
      layout_(std::move(layout)),
      paint_row_(std::move(paint_row)),
      after_rows_(std::move(after_rows)) {}

void RowList::load(std::size_t count, std::size_t room) {
  const auto digits = static_cast<std::size_t>(layout_.place_digits);
  // An empty list still asks for room for one entry.
  indexes_.IDXCREATE(entry_length(), layout_.index,
                     static_cast<int>(std::max<std::size_t>(1, room > 0 ? room : count)));
  for (std::size_t place = 1; place <= count; ++place) {
    // The padding makes text order match number order: with 3 digits, place 7 becomes 007 and
    // sorts before 010. Each place must fit in place_digits.
    const std::string number = std::to_string(place);
    indexes_.IDXAPPEND(layout_.index, entry_length(), std::string(digits - number.size(), '0') + number,
                       static_cast<std::int32_t>(place));
  }
  indexes_.IDXSORT(layout_.index, 1, layout_.place_digits);
}

int RowList::next_key(const std::string& title, const std::vector<std::string>& column_titles) {
  LookupArgs args;
  args.variant = LookupVariant::Update;
  args.index = layout_.index;
  args.entry_length = entry_length();
  args.columns = layout_.columns;
  args.column_gap = 1;
  args.title = title;
  args.column_titles = column_titles;
  args.start_key = start_key_;
  args.bar_row = bar_row_;
  args.extra_exit_keys = layout_.exit_keys;
  args.open = open_ ? 1 : 0;
  args.interactive = 1;
  args.key_starts = {1};
  args.key_lengths = {layout_.place_digits};
  args.order_names = layout_.order_name;
  args.top = layout_.top;
  args.left = layout_.left;
  args.bottom = layout_.bottom;
  args.right = layout_.right;
  args.window = layout_.window;
  const int key = WINDLKUP(screen_, indexes_, *this, args);
  open_ = false;
  // TOPKEY and PICKROW sit in the shared Screen, so they are copied before another lookup can
  // replace them.
  start_key_ = screen_.TOPKEY;
  bar_row_ = screen_.PICKROW;
  return key;
}

// Ask before to_top or close, since both put the bar back on row 1.
std::optional<std::size_t> RowList::chosen() const {
  const std::int32_t place = window_entry(screen_, layout_.window).ROWREC[static_cast<std::size_t>(bar_row_)];
  if (place == 0) return std::nullopt;
  return static_cast<std::size_t>(place - 1);
}

void RowList::to_top() {
  start_key_.clear();
  bar_row_ = 1;
}

void RowList::close() {
  WINCLOSE(screen_, layout_.window);
  open_ = true;
  to_top();
}

void RowList::LINEFILL(const LineFillArgs&, int first_row, int last_row, WindowId window) {
  const Window& entry = window_entry(screen_, window);
  for (int row = first_row; row <= last_row; ++row) {
    const std::int32_t place = entry.ROWREC[static_cast<std::size_t>(row)];
    if (place == 0) continue;  // LISTFILL left the row blank
    paint_row_(static_cast<std::size_t>(place - 1), row, window);
  }
  if (after_rows_) after_rows_(window);
}

}  // namespace league
