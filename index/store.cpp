// The large-array store. Layout: each array owns a run of 16-byte units of the
// pool; its element table is charged at the start of that run (the descriptors
// themselves live in a vector beside it, which is faster to sort and move), the
// data blocks follow, and every string sits in a block behind a 3-byte prefix
// (flag and length). Freed strings keep their bytes until their block is compacted.
#include "index/store.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace league {

namespace {

// Keeps string arrays, each addressed by a handle, in one byte pool allocated up front, and
// searches, inserts into, deletes from and sorts them. A handle must be created through ARRAYMEM
// before the other ARRAY operations accept it, and each operation reports its outcome in `code`.
// Insertion, deletion and sorting move only descriptors; a string's bytes move only when its block
// is compacted. The number of elements in use is not kept here: the caller passes it as `count`,
// and searching relies on elements 1..count being sorted from the same start byte, by ARRAYSORT or
// by inserting through ARRAYSEEK.
constexpr std::int32_t kUnit = 16;

// Works in 64 bits so that adding kUnit - 1 to a budget near the 32-bit limit cannot overflow.
// 1000 becomes 1008; a multiple of 16 stays as it is.
std::int64_t round_up_to_unit(std::int64_t bytes) {
  return (bytes + kUnit - 1) / kUnit * kUnit;
}

bool valid_handle(int handle) {
  return handle >= 0 && handle < ArrayStore::kHandles;
}

// Compares two byte runs as unsigned bytes; a run that is a prefix of the other
// sorts first.
int compare_runs(const unsigned char* a, std::int32_t a_length, const unsigned char* b, std::int32_t b_length) {
  const std::int32_t common = std::min(a_length, b_length);
  if (common > 0) {
    // memcmp compares unsigned bytes, so characters above 127 sort after the ASCII ones whatever
    // the signedness of char.
    const int result = std::memcmp(a, b, static_cast<std::size_t>(common));
    if (result != 0) return result;
  }
  return a_length - b_length;
}

}  // namespace

// Bytes charged for the table of an array of this many elements. The + 2 matches the vector
// lay_out makes, which has one entry before element 1 and one after the last. ARRAYMEM, lay_out
// and ARRAYSTAT must all use this same figure, or the reported data location would no longer be
// where the blocks start.
std::int32_t ArrayStore::table_bytes(int elements) {
  return 5 * (elements + 2) + kTableExtra;
}

// The pool is rounded down to whole units: 225,000 bytes give 14,062 units, or 224,992 bytes. A
// zero or negative size gives an empty pool with no free range, in which no array can be created.
ArrayStore::ArrayStore(std::int32_t pool_bytes) {
  const std::int32_t units = std::max<std::int32_t>(pool_bytes, 0) / kUnit;
  pool_.assign(static_cast<std::size_t>(units) * kUnit, 0);
  if (units > 0) free_ranges_.push_back({0, units});
}

// ---- Pool ---------------------------------------------------------------------

bool ArrayStore::allocate(std::int32_t units, std::int32_t& first_unit) {
  // First fit: the request is cut from the front of the first range that is large enough. Moving
  // that range's start upwards keeps the list in address order, which give_back's binary search
  // needs. `first_unit` is untouched when nothing fits.
  for (auto it = free_ranges_.begin(); it != free_ranges_.end(); ++it) {
    if (it->units < units) continue;
    first_unit = it->first_unit;
    it->first_unit += units;
    it->units -= units;
    if (it->units == 0) free_ranges_.erase(it);
    return true;
  }
  return false;
}

// Returns a run to the free list at its place in address order and joins it to its neighbours, so
// that adjacent free memory is again one range. With {0, 10} and {30, 10} free, giving back 20
// units from 10 first makes {10, 30}, then {0, 40}.
void ArrayStore::give_back(std::int32_t first_unit, std::int32_t units) {
  auto it = std::lower_bound(free_ranges_.begin(), free_ranges_.end(), first_unit,
                             [](const FreeRange& range, std::int32_t unit) { return range.first_unit < unit; });
  it = free_ranges_.insert(it, {first_unit, units});
  // Merge with the following range, then with the preceding one.
  auto next = it + 1;
  if (next != free_ranges_.end() && it->first_unit + it->units == next->first_unit) {
    it->units += next->units;
    free_ranges_.erase(next);
  }
  if (it != free_ranges_.begin()) {
    auto previous = it - 1;
    if (previous->first_unit + previous->units == it->first_unit) {
      previous->units += it->units;
      free_ranges_.erase(it);
    }
  }
}

std::int32_t ArrayStore::largest_free_units() const {
  std::int32_t largest = 0;
  for (const FreeRange& range : free_ranges_) largest = std::max(largest, range.units);
  return largest;
}

// The common handle check of the operations: null for a handle out of range and for one without a
// created array, so both are answered with kBadHandle.
ArrayStore::Array* ArrayStore::created_array(int handle) {
  if (!valid_handle(handle)) return nullptr;
  Array& array = arrays_[static_cast<std::size_t>(handle)];
  return array.created ? &array : nullptr;
}

// Resetting the whole Array clears `created` too, so the handle is refused until it is created
// again. The run must be given back first, since the reset forgets where it lies.
void ArrayStore::release(Array& array) {
  give_back(array.first_unit, array.units);
  array = Array{};
}

// Clears the element table and cuts the memory after it into empty blocks: full
// 64 KB blocks while at least that much remains, then one shorter block.
void ArrayStore::lay_out(Array& array) {
  // Elements are numbered from 1 to slots - 1; entry 0 stays empty. An empty descriptor has length
  // 0, which is how the rest of the code recognises an element without a string.
  array.table.assign(static_cast<std::size_t>(array.slots) + 1, Descriptor{});
  array.blocks.clear();
  const std::int64_t memory_start = static_cast<std::int64_t>(array.first_unit) * kUnit;
  const std::int64_t memory_end = memory_start + static_cast<std::int64_t>(array.units) * kUnit;
  std::int64_t start = memory_start + round_up_to_unit(table_bytes(array.slots - 1));
  while (start < memory_end) {
    // With 150,000 bytes left after the table, the blocks are 65,536, 65,536 and 18,928 bytes
    // long.
    const std::int64_t size = std::min<std::int64_t>(kBlockBytes, memory_end - start);
    Block block;
    block.start = static_cast<std::uint32_t>(start);
    block.size = static_cast<std::uint32_t>(size);
    // A block too short even for its header counts as full. `used` therefore never exceeds `size`,
    // and the unsigned size - used in block_with_room cannot wrap round.
    block.used = static_cast<std::uint32_t>(std::min<std::int64_t>(kBlockHeader, size));
    array.blocks.push_back(block);
    start += size;
  }
}

// Counts only the unused tail of each block. Room held by freed strings appears here after their
// block has been compacted.
std::int32_t ArrayStore::free_bytes(const Array& array) const {
  std::int32_t total = 0;
  for (const Block& block : array.blocks) total += static_cast<std::int32_t>(block.size - block.used);
  return total;
}

// ---- Strings ------------------------------------------------------------------

void ArrayStore::free_string(Array& array, Descriptor& descriptor) {
  // An empty element owns no bytes. Without this test its default position would be marked as
  // freed in memory that is not its own.
  if (descriptor.length == 0) return;
  pool_[descriptor.pos] = 1;  // freed flag; the length word already holds its length
  // Tells compact_until_room and ARRAYSTAT that compacting this block will win space; blocks
  // without the mark are skipped.
  array.blocks[descriptor.block].has_freed = true;
  descriptor = Descriptor{};
}

// First block whose unused tail takes `needed` bytes, prefix included, or -1. A string never spans
// two blocks, so several small tails that add up to enough do not help.
int ArrayStore::block_with_room(const Array& array, std::uint32_t needed) const {
  for (std::size_t b = 0; b < array.blocks.size(); ++b) {
    const Block& block = array.blocks[b];
    if (block.size - block.used >= needed) return static_cast<int>(b);
  }
  return -1;
}

// Appends the text to a block and fills in the descriptor, whose old string must already be freed:
// overwriting a live descriptor would lose track of its bytes. Returns false with nothing changed
// when no block has room. A text too long for the 16-bit length fits no 64 KB block either, so the
// casts below never cut a length.
bool ArrayStore::place_string(Array& array, const std::string& text, Descriptor& descriptor) {
  const auto needed = static_cast<std::uint32_t>(text.size()) + kStringOverhead;
  const int b = block_with_room(array, needed);
  if (b < 0) return false;
  Block& block = array.blocks[static_cast<std::size_t>(b)];
  const std::uint32_t pos = block.start + block.used;
  pool_[pos] = 0;
  // The length is stored low byte first: 300 becomes 44, then 1.
  pool_[pos + 1] = static_cast<unsigned char>(text.size() & 0xFF);
  pool_[pos + 2] = static_cast<unsigned char>(text.size() >> 8);
  std::memcpy(&pool_[pos + kStringOverhead], text.data(), text.size());
  block.used += needed;
  descriptor.pos = pos;
  descriptor.length = static_cast<std::uint16_t>(text.size());
  descriptor.block = static_cast<std::uint16_t>(b);
  return true;
}

// Slides the block's live strings down over the freed ones, in address order, and
// points their descriptors at the new places.
void ArrayStore::compact_block(Array& array, int block_number) {
  Block& block = array.blocks[static_cast<std::size_t>(block_number)];
  std::vector<Descriptor*> live;
  for (Descriptor& descriptor : array.table) {
    // A string counts as live only through a descriptor in the table, so whatever no descriptor
    // points at is dropped. Every live string must have its descriptor there when this runs.
    if (descriptor.length != 0 && descriptor.block == block_number) live.push_back(&descriptor);
  }
  // Address order matters: each string moves down or stays, so it can overwrite only freed bytes
  // or strings already moved. Table order would destroy strings still waiting.
  std::sort(live.begin(), live.end(), [](const Descriptor* a, const Descriptor* b) { return a->pos < b->pos; });
  std::uint32_t cursor = block.start + kBlockHeader;
  for (Descriptor* descriptor : live) {
    const std::uint32_t bytes = descriptor->length + static_cast<std::uint32_t>(kStringOverhead);
    // memmove, because the old and new places overlap when the gap is smaller than the string.
    // Three 20-character strings at offsets 10, 33 and 56 with the middle one freed: the last
    // moves to 33 and `used` falls from 79 to 56.
    if (descriptor->pos != cursor) std::memmove(&pool_[cursor], &pool_[descriptor->pos], bytes);
    descriptor->pos = cursor;
    cursor += bytes;
  }
  block.used = cursor - block.start;
  block.has_freed = false;
}

// Compacts one block after another and stops at the first that then has room, leaving the others
// for later. Blocks without freed strings are passed over, as the caller has already found them
// too full.
bool ArrayStore::compact_until_room(Array& array, std::uint32_t needed) {
  for (std::size_t b = 0; b < array.blocks.size(); ++b) {
    if (!array.blocks[b].has_freed) continue;
    compact_block(array, static_cast<int>(b));
    if (array.blocks[b].size - array.blocks[b].used >= needed) return true;
  }
  return false;
}

const unsigned char* ArrayStore::string_bytes(const Descriptor& descriptor) const {
  return pool_.data() + descriptor.pos + kStringOverhead;
}

// Fills the caller's text without changing its size: a shorter string is blank-padded, a longer
// one cut. The caller must size the text beforehand; an empty one receives nothing.
void ArrayStore::copy_out(const Descriptor& descriptor, std::string& text) const {
  std::fill(text.begin(), text.end(), ' ');
  const std::size_t count = std::min<std::size_t>(descriptor.length, text.size());
  if (count > 0) std::memcpy(text.data(), string_bytes(descriptor), count);
}

// ---- Searching ----------------------------------------------------------------

// The element's bytes from `start` (1-based) against the key over the key's length.
int ArrayStore::compare_key(const Descriptor& descriptor, int start, const std::string& key) const {
  // An element that ends before `start` has nothing to compare and counts as empty.
  const std::int32_t available = std::max<std::int32_t>(descriptor.length - (start - 1), 0);
  const auto key_length = static_cast<std::int32_t>(key.size());
  const std::int32_t compared = std::min(available, key_length);
  if (compared > 0) {
    const int result =
        std::memcmp(string_bytes(descriptor) + (start - 1), key.data(), static_cast<std::size_t>(compared));
    if (result != 0) return result;
  }
  // An element that goes on after the key still matches, one that ends inside it sorts before it.
  // For the key "SMITH", "SMITHSON" gives 0 and "SMI" gives -1.
  return available < key_length ? -1 : 0;
}

// The first element of 1..count whose bytes are not below the key (count + 1 when
// every element sorts before it).
int ArrayStore::lower_bound(const Array& array, int start, int count, const std::string& key) const {
  // The answer always lies in low..high, and high starts at count + 1 for the case that every
  // element is below the key. For A, C, C, E and the key C, middle is 3, 2, then 1, and the result
  // is 2, the first of the equal ones.
  int low = 1;
  int high = count + 1;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (compare_key(array.table[static_cast<std::size_t>(middle)], start, key) < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

// ---- Sorting ------------------------------------------------------------------

namespace {

// Compares the key ranges of two stored strings; the bytes of every string are
// reached through one base pointer.
class RangeOrder {
 public:
  // `base` must already include the string prefix, so that base + pos is the first character of a
  // string.
  RangeOrder(const unsigned char* base, int start, int length, bool ascending)
      : base_(base), skip_(start - 1), length_(length), ascending_(ascending) {}

  template <typename D>
  bool less(const D& a, const D& b) const {
    const int result = compare(a, b);
    return ascending_ ? result < 0 : result > 0;
  }

 private:
  template <typename D>
  std::int32_t span(const D& d) const {
    // A string shorter than the skipped part has an empty range, and so has an empty element; both
    // sort first in ascending order. A length of 0 means up to the end of the string.
    const std::int32_t available = std::max<std::int32_t>(d.length - skip_, 0);
    return length_ > 0 ? std::min(available, length_) : available;
  }
  template <typename D>
  int compare(const D& a, const D& b) const {
    return compare_runs(base_ + a.pos + skip_, span(a), base_ + b.pos + skip_, span(b));
  }

  const unsigned char* base_;
  std::int32_t skip_;
  std::int32_t length_;
  bool ascending_;
};

template <typename D>
void insertion_sort(D* first, D* last, const RangeOrder& order) {
  for (D* i = first + 1; i < last; ++i) {
    D moving = *i;
    D* j = i;
    // Only strictly greater elements are shifted, so the loop stops at an equal one and equal keys
    // keep their order within this step. The partitioning before it gives no such guarantee for
    // the whole sort.
    for (; j > first && order.less(moving, *(j - 1)); --j) *j = *(j - 1);
    *j = moving;
  }
}

template <typename D>
void heap_sort(D* first, D* last, const RangeOrder& order) {
  // The library's heap sorts ascending by the given order, and RangeOrder has already reversed
  // that order for a descending sort.
  auto less = [&order](const D& a, const D& b) { return order.less(a, b); };
  std::make_heap(first, last, less);
  std::sort_heap(first, last, less);
}

// Puts the median of the first, middle and last element in the middle.
template <typename D>
void median_to_middle(D* first, D* middle, D* last_element, const RangeOrder& order) {
  // Afterwards first, middle and last are in order among themselves. The two outer ones then stop
  // the scans of the first partition pass, which have no bounds check of their own.
  if (order.less(*middle, *first)) std::swap(*middle, *first);
  if (order.less(*last_element, *middle)) {
    std::swap(*last_element, *middle);
    if (order.less(*middle, *first)) std::swap(*middle, *first);
  }
}

}  // namespace

// An iterative quicksort on the descriptors: the middle element (median of three)
// is the pivot; short ranges are finished by insertion; the larger side of each
// split waits on a fixed stack while the smaller one is worked on, so the stack
// never holds more than log2(n) ranges. A range that splits badly too often is
// finished by heap sort, which bounds the time on any input.
void ArrayStore::quicksort(Array& array, int count, bool ascending, int start, int length) {
  constexpr std::ptrdiff_t kShortRange = 16;
  struct Range {
    Descriptor* first;
    Descriptor* last;
    int depth;
  };
  const RangeOrder order(pool_.data() + kStringOverhead, start, length, ascending);
  Descriptor* const elements = array.table.data() + 1;
  int depth_limit = 2;
  // Allows about twice the depth of even splits: 1000 elements halve nine times before reaching 1,
  // which gives a limit of 20.
  for (int n = count; n > 1; n >>= 1) depth_limit += 2;

  std::array<Range, 64> pending;
  std::size_t pending_count = 0;
  Range range{elements, elements + count, 0};
  for (;;) {
    while (range.last - range.first > kShortRange) {
      if (range.depth >= depth_limit) {
        heap_sort(range.first, range.last, order);
        // Empties the range so that the insertion step below skips what heap sort has finished.
        range.last = range.first;
        break;
      }
      Descriptor* middle = range.first + (range.last - range.first) / 2;
      median_to_middle(range.first, middle, range.last - 1, order);
      // A copy, because the swaps below may move the middle element while the scans still compare
      // with it.
      const Descriptor pivot = *middle;
      Descriptor* i = range.first;
      Descriptor* j = range.last - 1;
      while (i <= j) {
        while (order.less(*i, pivot)) ++i;
        while (order.less(pivot, *j)) --j;
        // Elements equal to the pivot are swapped too. This looks wasteful but keeps the two sides
        // balanced when many keys are equal.
        if (i <= j) {
          std::swap(*i, *j);
          ++i;
          --j;
        }
      }
      // When the scans have crossed, an element left between j and i equals the pivot and is
      // already in place, so it belongs to neither side.
      Range left{range.first, j + 1, range.depth + 1};
      Range right{i, range.last, range.depth + 1};
      if (left.last - left.first > right.last - right.first) std::swap(left, right);
      pending[pending_count++] = right;
      range = left;
    }
    if (range.last - range.first > 1) insertion_sort(range.first, range.last, order);
    if (pending_count == 0) break;
    range = pending[--pending_count];
  }
}

// ---- Operations ---------------------------------------------------------------

void ArrayStore::ARRAYMEM(int operation, int handle, std::int32_t& budget, int elements, int& code) {
  // Only creation goes on below the switch; every other operation sets its code and returns from
  // here.
  switch (operation) {
    case store_op::kCreate: break;
    case store_op::kCreateExpanded: code = store_code::kNoMemory; return;
    case store_op::kRelease:
    case store_op::kEmpty: {
      Array* array = created_array(handle);
      if (array == nullptr) {
        code = store_code::kBadHandle;
        return;
      }
      if (operation == store_op::kRelease) {
        release(*array);
      } else {
        // Emptying keeps the run and the capacity and lays the table and blocks out afresh, so all
        // strings are dropped at once.
        lay_out(*array);
      }
      code = store_code::kDone;
      return;
    }
    case store_op::kReleaseAll:
      // Handle and budget play no part here, and handles that were never created are skipped, so
      // this succeeds even when nothing is in use.
      for (Array& array : arrays_) {
        if (array.created) release(array);
      }
      code = store_code::kDone;
      return;
    case store_op::kReleaseExpanded:
      code = store_code::kDone;  // no array ever lives in expanded memory
      return;
    default: code = store_code::kUndefined; return;
  }

  // Operation 1: create. The capacity rules are checked before any memory is
  // taken, so a refused creation changes nothing.
  if (!valid_handle(handle)) {
    code = store_code::kBadHandle;
    return;
  }
  if (budget <= 0) {
    code = store_code::kZeroBudget;
    return;
  }
  // Memory is taken in whole units, so a budget of 1000 bytes takes 63 units, or 1008 bytes.
  const std::int64_t rounded = round_up_to_unit(budget);
  // The slot limit is tested before table_bytes is called, and the table alone must stay below the
  // rounded budget.
  if (elements < 0 || elements + 1 > kMaxSlots || table_bytes(elements) >= rounded) {
    code = store_code::kTooManyElements;
    return;
  }
  const auto units = static_cast<std::int32_t>(rounded / kUnit);
  Array& array = arrays_[static_cast<std::size_t>(handle)];
  // An existing array is recreated in its own run, which is never enlarged: a budget needing more
  // units is refused and the old contents stay. A smaller one keeps the whole run, so there may be
  // more room than asked for.
  if (array.created) {
    if (array.units < units) {
      code = store_code::kNoMemory;
      return;
    }
  } else {
    std::int32_t first_unit = 0;
    if (!allocate(units, first_unit)) {
      budget = largest_free_units();
      code = store_code::kNoMemory;
      return;
    }
    array.created = true;
    array.first_unit = first_unit;
    array.units = units;
  }
  array.budget = budget;
  array.slots = elements + 1;
  lay_out(array);
  // `budget` goes in as the bytes wanted and comes back as the bytes free for strings, each of
  // which also costs its 3-byte prefix.
  budget = free_bytes(array);
  code = store_code::kDone;
}

void ArrayStore::ARRAYGET(int& length, int handle, int element, std::string& text, int& code) {
  Array* array = created_array(handle);
  if (array == nullptr) {
    code = store_code::kBadHandle;
    return;
  }
  // Element numbers are checked against the capacity, not against the number in use. An element
  // never filled reads as blanks with length 0.
  if (element < 1 || element >= array->slots) {
    code = store_code::kBeyondCapacity;
    return;
  }
  const Descriptor& descriptor = array->table[static_cast<std::size_t>(element)];
  copy_out(descriptor, text);
  // The stored length, even when the text was too short to take the whole string.
  length = descriptor.length;
  code = store_code::kDone;
}

void ArrayStore::ARRAYPUT(int handle, int element, const std::string& text, int& code) {
  Array* array = created_array(handle);
  if (array == nullptr) {
    code = store_code::kBadHandle;
    return;
  }
  if (element < 1 || element >= array->slots) {
    code = store_code::kBeyondCapacity;
    return;
  }
  Descriptor& descriptor = array->table[static_cast<std::size_t>(element)];
  // The old string goes first so that compaction can reuse its bytes for the new one. The price is
  // that after kNoRoom the element is empty; the old text does not come back.
  free_string(*array, descriptor);
  code = store_code::kDone;
  if (text.empty()) return;
  const auto needed = static_cast<std::uint32_t>(text.size()) + kStringOverhead;
  if (place_string(*array, text, descriptor)) return;
  // Reached only when no block had room as it stood. Compaction may move the array's other
  // strings, but `descriptor` stays valid because the table is not resized.
  if (compact_until_room(*array, needed) && place_string(*array, text, descriptor)) return;
  code = store_code::kNoRoom;
}

void ArrayStore::ARRAYDEL(int handle, int element, const std::string& /*text*/, int& code) {
  Array* array = created_array(handle);
  if (array == nullptr) {
    code = store_code::kBadHandle;
    return;
  }
  if (element < 1 || element >= array->slots) {
    code = store_code::kBeyondCapacity;
    return;
  }
  auto& table = array->table;
  const auto i = static_cast<std::size_t>(element);
  const auto top = static_cast<std::size_t>(array->slots - 1);
  free_string(*array, table[i]);
  // Closes the gap by moving descriptors; the strings stay where they are. With a capacity of 5,
  // deleting element 2 moves 3, 4 and 5 to 2, 3 and 4.
  std::move(table.begin() + static_cast<std::ptrdiff_t>(i) + 1, table.begin() + static_cast<std::ptrdiff_t>(top) + 1,
            table.begin() + static_cast<std::ptrdiff_t>(i));
  // Cleared, not freed: its string now belongs to the element below, and two descriptors for one
  // string would let it be freed twice.
  table[top] = Descriptor{};
  code = store_code::kDone;
}

void ArrayStore::ARRAYSEEK(int start, int count, int handle, int& position, int mode, const std::string& key,
                           std::string& element, int& code) {
  if (mode < 0 || mode > 3) {
    code = store_code::kUndefined;
    return;
  }
  Array* array = created_array(handle);
  if (array == nullptr) {
    code = store_code::kBadHandle;
    return;
  }
  position = 0;
  if (key.empty()) {
    code = store_code::kEmptyKey;
    return;
  }
  if (count < 0 || count >= array->slots) {
    code = store_code::kBeyondCapacity;
    return;
  }
  if (start < 1) start = 1;

  // With equal keys this is the first of them, so a search finds the first and an insertion goes
  // in front of it.
  const int first_not_below = lower_bound(*array, start, count, key);
  const bool found =
      first_not_below <= count && compare_key(array->table[static_cast<std::size_t>(first_not_below)], start, key) == 0;
  // 1 is ambiguous: either element 1 is the last one before the key, or the key sorts before all
  // elements. Indexes::place_of_key compares entry 1 again to tell them apart. An empty range
  // gives 0.
  const int last_before = first_not_below > 1 ? first_not_below - 1 : (count > 0 ? 1 : 0);

  switch (mode) {
    case 0:
    case 1:
      if (!found) {
        position = last_before;
        code = store_code::kNotFound;
        return;
      }
      position = first_not_below;
      copy_out(array->table[static_cast<std::size_t>(position)], element);
      code = store_code::kDone;
      return;
    case 2: {
      position = first_not_below;
      const auto needed = static_cast<std::uint32_t>(element.size()) + kStringOverhead;
      // Tested before anything moves, so a refusal leaves the table as it was. Freed strings are
      // not compacted here: Indexes::insert calls ARRAYSTAT for that and tries again.
      if (count >= array->slots - 1 || (!element.empty() && block_with_room(*array, needed) < 0)) {
        code = store_code::kNoRoom;
        return;
      }
      auto& table = array->table;
      const auto at = static_cast<std::ptrdiff_t>(position);
      const auto top = static_cast<std::ptrdiff_t>(array->slots - 1);
      free_string(*array, table[static_cast<std::size_t>(top)]);  // falls off the end
      // Opens a gap at the position by shifting the descriptors up from the top end. The gap is
      // then cleared, since it still holds a copy of the descriptor that moved up.
      std::move_backward(table.begin() + at, table.begin() + top, table.begin() + top + 1);
      table[static_cast<std::size_t>(at)] = Descriptor{};
      // The result can be ignored because a block with enough room was found above and nothing has
      // used it since.
      if (!element.empty()) place_string(*array, element, table[static_cast<std::size_t>(at)]);
      code = store_code::kDone;
      return;
    }
    default:  // mode 3
      if (!found) {
        position = last_before;
        code = store_code::kNotFound;
        return;
      }
      // The matching element is deleted but its text is not copied out; `code` comes from
      // ARRAYDEL.
      position = first_not_below;
      ARRAYDEL(handle, position, element, code);
      return;
  }
}

void ArrayStore::ARRAYSORT(int count, int handle, int order, int start, int length, int& code) {
  Array* array = created_array(handle);
  if (array == nullptr) {
    code = store_code::kBadHandle;
    return;
  }
  if (order != 1 && order != 2) {
    code = store_code::kUndefined;
    return;
  }
  if (count < 0 || count >= array->slots) {
    code = store_code::kBeyondCapacity;
    return;
  }
  if (start < 1) start = 1;
  // A negative length is treated as 0, which compares up to the end of each string.
  if (length < 0) length = 0;
  if (count > 1) quicksort(*array, count, order == 1, start, length);
  code = store_code::kDone;
}

// Besides reporting, this compacts every block that holds freed strings, and Indexes calls it for
// that effect. Positions in the pool change, but element numbers and texts do not.
void ArrayStore::ARRAYSTAT(int& expanded_handle, int handle, int& capacity, std::int32_t& allocated,
                           std::int32_t& free_bytes_out, std::int32_t& table_location, std::int32_t& data_location,
                           int& code) {
  Array* array = created_array(handle);
  if (array == nullptr) {
    code = store_code::kBadHandle;
    return;
  }
  for (std::size_t b = 0; b < array->blocks.size(); ++b) {
    if (array->blocks[b].has_freed) compact_block(*array, static_cast<int>(b));
  }
  expanded_handle = 0;
  capacity = array->slots - 1;
  allocated = array->units * kUnit;
  free_bytes_out = free_bytes(*array);
  // Both locations are unit numbers within the pool, not byte offsets; the data begins after the
  // table rounded up to whole units, as in lay_out.
  table_location = array->first_unit;
  data_location =
      array->first_unit + static_cast<std::int32_t>(round_up_to_unit(table_bytes(array->slots - 1)) / kUnit);
  code = store_code::kDone;
}

}  // namespace league
