// The large-array store: up to 20 arrays of variable-length byte strings, each
// reached by a handle 0..19, living in a fixed pool of "conventional" memory that
// the program hands over at start. It does the work that must be fast: binary
// search with insertion and removal in place, an in-place sort of descriptors
// (string bytes never move), and compaction of freed string space.
//
// Byte accounting, which callers can observe through the free-byte figures and the
// moments at which code 10 appears:
// - a budget is rounded up to 16-byte units and taken from the pool;
// - an array of M = elements + 1 slots keeps an element table of 5 x (M + 1) + 256
//   bytes at the start of its memory;
// - the rest (after the table, rounded up to 16 bytes) is cut into 64 KB blocks, the
//   last one shorter, each with a 10-byte header;
// - a string of n bytes takes n + 3 bytes of one block; it never spans blocks;
// - freed strings keep their bytes until the block is compacted.
//
// Every operation reports through its last argument (result codes below) and
// leaves the array unchanged on codes -1, 3, 6, 7, 8, 11 and 12. Integers marked
// 16-bit keep the ranges of the stored format; the types are wider for ease.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace league {

// Result codes.
namespace store_code {
constexpr int kDone = 0;
constexpr int kUndefined = -1;       // operation code, search mode or sort order not defined
constexpr int kNoMemory = 1;         // pool exhausted, existing array too small, no expanded memory
constexpr int kBadHandle = 3;        // handle out of range or array not created
constexpr int kReleaseFailed = 5;    // releasing memory failed
constexpr int kZeroBudget = 6;       // byte budget 0 (or negative)
constexpr int kTooManyElements = 7;  // more than 13049 elements, or table not smaller than budget
constexpr int kBeyondCapacity = 8;   // element number (or count) beyond the capacity
constexpr int kNoRoom = 10;          // no room left in any data block, or the array is full
constexpr int kEmptyKey = 11;        // empty search key
constexpr int kNotFound = 12;        // key not found
}  // namespace store_code

// ARRAYMEM operation codes.
namespace store_op {
constexpr int kCreate = 1;           // create in conventional memory
constexpr int kCreateExpanded = 2;   // create in expanded memory (not available: code 1)
constexpr int kRelease = 3;          // release one array
constexpr int kReleaseAll = 5;       // release every conventional-memory array
constexpr int kReleaseExpanded = 6;  // release every expanded-memory array
constexpr int kEmpty = 7;            // empty an array, keeping memory and capacity
}  // namespace store_op

class ArrayStore {
 public:
  static constexpr int kHandles = 20;
  static constexpr int kMaxSlots = 13050;  // M = elements + 1 must not exceed this
  static constexpr std::int32_t kBlockBytes = 65536;
  static constexpr std::int32_t kBlockHeader = 10;
  static constexpr std::int32_t kStringOverhead = 3;  // per stored string
  static constexpr std::int32_t kTableExtra = 256;    // work area after the descriptors

  // Bytes an element table of `elements` usable elements takes: 5 x (elements + 2) + 256.
  static std::int32_t table_bytes(int elements);

  // A store whose pool holds `pool_bytes` of memory (rounded down to 16-byte units).
  explicit ArrayStore(std::int32_t pool_bytes);

  // op 1: create array `handle` with `budget` bytes (rounded up to 16-byte units)
  //   and room for `elements` elements (1..elements). When the handle already owns
  //   at least that much memory, it is reused whole and the array emptied; when it
  //   owns less, code 1. When the pool has no block that large, `budget` returns the
  //   largest free block in 16-byte units and code 1. On success `budget` returns
  //   the free data bytes of the new array. Code 7 (capacity rules) changes nothing.
  // op 2: code 1 (no expanded memory here).
  // op 3: release array `handle`; op 5: release every array; op 6: nothing to
  //   release (code 0); op 7: empty array `handle` (code 3 when not created).
  // Any other operation: code -1. `budget` and `elements` matter only for op 1.
  void ARRAYMEM(int operation, int handle, std::int32_t& budget, int elements, int& code);

  // Copies element i into `text`, cut or filled up with blanks to text's length;
  // `length` returns the element's own length (0 for an empty element).
  void ARRAYGET(int& length, int handle, int element, std::string& text, int& code);

  // Stores `text` as element i. The previous string is marked freed first; an empty
  // text leaves the element empty. The string goes into the first block with room;
  // when none has room the array is compacted block by block until one has, and
  // still no room gives code 10 (the element is then left empty).
  void ARRAYPUT(int handle, int element, const std::string& text, int& code);

  // Removes element i; the elements above it move down by one; its string is freed.
  // `text` is ignored.
  void ARRAYDEL(int handle, int element, const std::string& text, int& code);

  // Binary search of elements 1..count for `key`, comparing the key's bytes with the
  // element's bytes from position `start` on (0 taken as 1) over the key's length,
  // as unsigned bytes (an element too short to cover the key sorts before it).
  // Mode 0 or 1: found -> `position` = first matching element, copied into `element`
  //   (cut or blank-padded to element's length); else code 12.
  // Mode 2: inserts `element` before the first element that is equal or greater and
  //   returns its position; never compacts: no block with room -> code 10. An array
  //   already holding its full capacity (count = elements) also gives code 10.
  // Mode 3: removes the first matching element as ARRAYDEL does; else code 12.
  // Other modes: code -1. Empty key: code 11. Count beyond the capacity: code 8.
  // Except with codes -1 and 3 `position` is set: to the found or inserted element
  // (for code 10 the place it would have gone); when nothing matches, to the last
  // element sorting before the key, or 1 when the key sorts before element 1
  // (0 when count is 0 and for codes 8 and 11).
  void ARRAYSEEK(int start, int count, int handle, int& position, int mode, const std::string& key,
                 std::string& element, int& code);

  // Sorts elements 1..count in place, order 1 ascending, 2 descending (others -1),
  // comparing from byte `start` (0 taken as 1) over `length` bytes as unsigned bytes;
  // length 0 compares the whole rest, a prefix sorting first. Only descriptors move.
  // The order of elements whose compared bytes are equal is not defined.
  void ARRAYSORT(int count, int handle, int order, int start, int length, int& code);

  // Compacts every block holding freed strings, then reports: `expanded_handle` 0,
  // `capacity` the number of usable elements (M - 1), `allocated` the bytes the
  // array owns, `free_bytes` the free bytes of all its blocks, `table_location` and
  // `data_location` the pool addresses (16-byte units) of its table and first block.
  void ARRAYSTAT(int& expanded_handle, int handle, int& capacity, std::int32_t& allocated, std::int32_t& free_bytes,
                 std::int32_t& table_location, std::int32_t& data_location, int& code);

 private:
  struct Descriptor {
    std::uint32_t pos = 0;     // pool byte offset of the string's 3-byte prefix
    std::uint16_t length = 0;  // 0 = empty element
    std::uint16_t block = 0;   // number of the block holding it (0 = first)
  };
  struct Block {
    std::uint32_t start = 0;  // pool byte offset of the block header
    std::uint32_t size = 0;   // block bytes, header included
    std::uint32_t used = 0;   // bytes taken from the block start (header included)
    bool has_freed = false;   // holds freed strings: worth compacting
  };
  struct Array {
    bool created = false;
    std::int32_t first_unit = 0;    // pool address of its memory in 16-byte units
    std::int32_t units = 0;         // memory it owns in 16-byte units
    std::int32_t budget = 0;        // the byte budget asked for
    int slots = 0;                  // M: highest element number + 1
    std::vector<Descriptor> table;  // M + 1 descriptors; element i at index i
    std::vector<Block> blocks;
  };
  struct FreeRange {
    std::int32_t first_unit;
    std::int32_t units;
  };

  Array* created_array(int handle);
  bool allocate(std::int32_t units, std::int32_t& first_unit);
  void give_back(std::int32_t first_unit, std::int32_t units);
  std::int32_t largest_free_units() const;
  void release(Array& array);
  void lay_out(Array& array);
  std::int32_t free_bytes(const Array& array) const;
  void free_string(Array& array, Descriptor& descriptor);
  bool place_string(Array& array, const std::string& text, Descriptor& descriptor);
  int block_with_room(const Array& array, std::uint32_t needed) const;
  void compact_block(Array& array, int block_number);
  bool compact_until_room(Array& array, std::uint32_t needed);
  const unsigned char* string_bytes(const Descriptor& descriptor) const;
  void copy_out(const Descriptor& descriptor, std::string& text) const;
  int compare_key(const Descriptor& descriptor, int start, const std::string& key) const;
  int lower_bound(const Array& array, int start, int count, const std::string& key) const;
  void quicksort(Array& array, int count, bool ascending, int start, int length);

  std::vector<unsigned char> pool_;
  std::vector<FreeRange> free_ranges_;  // sorted by address, neighbours merged
  std::array<Array, kHandles> arrays_;
};

}  // namespace league
