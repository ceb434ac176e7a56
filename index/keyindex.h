// Sorted in-memory key indexes. An index is a sorted list of fixed-length entry
// texts kept in one array of the large-array store; index numbers are the store's
// handles, 0..9 here. An entry of length L is a key of L - 4 characters followed by
// the record number as decimal text, left-justified and blank-padded in 4
// characters (record 12 is "12  ").
//
// Every operation that compares entries takes a key range: start s (1-based) and
// length k; bytes s..s + k - 1 are compared as unsigned bytes. s = 1, k = L compares
// whole entries, record number included, which makes every entry unique.
//
// Each operation leaves its result in the shared state below (FOUNDKEY, FOUNDREC,
// IDXCOUNT, IDXPOS); callers read it right after the call, since the next operation
// overwrites it. A store error is shown through the EcodeReporter as
// "<message> <code> " (for example "ECODE ADD KEY 10 "); an upper-case Q as the
// answer ends the program at once through league::fatal, any other key lets the
// operation go on with what it has. IDXCOUNT never counts an entry that was not
// stored. An index number outside 0..9 is a programming error and ends the program
// through league::fatal.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "index/ecode.h"
#include "index/store.h"

namespace league {

class Indexes {
 public:
  static constexpr int kIndexes = 10;

  // The indexes get a store whose pool holds `store_bytes` (225,000 in roster,
  // 220,000 in update); `reporter` shows the ECODE messages.
  Indexes(EcodeReporter& reporter, std::int32_t store_bytes);

  // ---- Shared state -------------------------------------------------------------
  std::array<int, kIndexes> IDXCOUNT{};  // entries per index
  std::array<int, kIndexes> IDXPOS{};    // position (1-based) left by the last walk or search
  std::string FOUNDKEY;                  // key range of the entry found; empty when none
  std::int32_t FOUNDREC = 0;             // its record number; 0 when none

  // ---- Operations ---------------------------------------------------------------

  // Creates (or empties) the store array for up to `entries` entries of length L;
  // IDXCOUNT := 0, IDXPOS := 0. The byte budget is budget_for(L, entries), which
  // always holds that many entries. Error: "ECODE DIM".
  void IDXCREATE(int L, int index, int entries);

  // Entry 1: returns FOUNDKEY; IDXPOS := 1. Empty index: returns "", FOUNDREC 0.
  std::string IDXFIRST(int index, int L, int s, int k);
  // Entry IDXPOS + 1; IDXPOS grows by 1. At the last entry (or beyond): returns "",
  // FOUNDREC 0, IDXPOS unchanged.
  std::string IDXNEXT(int index, int L, int s, int k);
  // Entry IDXPOS - 1; IDXPOS shrinks by 1. At entry 1: returns "", FOUNDREC 0.
  std::string IDXPREV(int index, int L, int s, int k);

  // Record number of the first entry whose bytes s.. begin with `key` (k only selects
  // what goes into FOUNDKEY); when none matches, of the last entry sorting before
  // the key, or of entry 1 when the key sorts first. IDXPOS := that position. Empty
  // index or empty key: 0 and empty FOUNDKEY, IDXPOS unchanged.
  std::int32_t IDXSEEK(int index, int L, const std::string& key, int s, int k);
  // Like IDXSEEK, but no match gives 0, empty FOUNDKEY, and IDXPOS unchanged.
  std::int32_t IDXFIND(int index, int L, const std::string& key, int s, int k);

  // FOUNDKEY of the entry right after the first entry matching `key` (none matching:
  // the first entry sorting after the key); IDXPOS := its position. None, empty
  // index or empty key: returns "", FOUNDREC 0. `record` is ignored.
  std::string IDXAFTER(int index, int L, const std::string& key, std::int32_t record, int s, int k);
  // The entry right before the first entry matching `key` (none matching: the last
  // entry sorting before the key); IDXPOS := its position. None: "", FOUNDREC 0.
  std::string IDXBEFORE(int index, int L, const std::string& key, std::int32_t record, int s, int k);

  // Inserts `entry` before the first entry whose key range is equal or greater (so
  // the newest of equal keys comes first). When the entry's last four characters
  // have the value 0 they are replaced, in the caller's text too, by IDXCOUNT + 1.
  // On success IDXCOUNT grows by 1, IDXPOS := the new position, FOUNDKEY := its key
  // range, FOUNDREC := its record number, which is returned. When the blocks have no
  // room the array is compacted and the insertion tried once more; only a truly
  // full array gives "ECODE ADD KEY" (then nothing is counted and 0 is returned).
  std::int32_t IDXADD(int index, int L, std::string& entry, int s, int k);

  // Among the entries whose key range equals that of `entry` (from the first one
  // on), the one whose record number is `record` is removed: IDXCOUNT shrinks by 1,
  // FOUNDKEY := its key range, FOUNDREC := record, which is returned. When none of
  // them has that record number nothing changes and 0 is returned with empty
  // FOUNDKEY. No entry with that key at all: "ECODE DEL KEY 12 ".
  std::int32_t IDXDELETE(int index, int L, const std::string& entry, std::int32_t record, int s, int k);

  // Finds the entry of `old_entry`'s key range and `record` as IDXDELETE does and
  // replaces it by the first L - 4 characters of `new_entry` followed by `record`,
  // at its sorted place. IDXCOUNT and IDXPOS stay; FOUNDKEY := the new key range,
  // FOUNDREC := record, which is returned (0 when no such entry). The array is
  // compacted afterwards. Errors: "ECODE CHNG KEY" (search, also for a key not
  // found), "ECODE CHNG KEY 2" (removal), "ECODE CHNG KEY 3" (insertion; the old
  // entry is then gone and no longer counted).
  std::int32_t IDXCHANGE(int index, int L, const std::string& new_entry, const std::string& old_entry,
                         std::int32_t record, int s, int k);

  // Stores the first L - 4 characters of `key` (blank-padded) followed by `record` as
  // entry IDXCOUNT + 1, unsorted; IDXCOUNT grows by 1. For loading an index quickly
  // before one IDXSORT. Error: "ECODE ADD INDX RECD" (nothing counted).
  void IDXAPPEND(int index, int L, const std::string& key, std::int32_t record);

  // Sorts entries 1..IDXCOUNT ascending on bytes s..s + k - 1. Empty index: nothing.
  // Error: "ECODE STRING SORT".
  void IDXSORT(int index, int s, int k);

  // Releases every index at once (when the program hands back to the menu
  // program); all counts and positions become 0.
  void release_all();

  // The byte budget IDXCREATE asks the store for: the larger of N x L + 7 x N + 512
  // and the exact room N entries need (table, block headers, n + 3 bytes each,
  // strings never spanning blocks).
  static std::int32_t budget_for(int L, int entries);

  // Record number as it ends an entry: decimal, left-justified in 4 ("12  ").
  static std::string record_text(std::int32_t record);
  // Numeric value of an entry's last four characters (0 when blank).
  static std::int32_t record_of(const std::string& entry);

  ArrayStore& store() { return store_; }
  const ArrayStore& store() const { return store_; }

 private:
  void check_index(int index) const;
  void report(const char* message, int code);
  void report_with_entry(const char* message, int code, const std::string& entry);
  void clear_found();
  void take_found(const std::string& entry, int s, int k);
  const std::string& fetch(int index, int L, int position, const char* message);
  int search(int index, int L, const std::string& key, int s, int& position);
  int position_of_record(int index, int L, int position, const std::string& key, int s, std::int32_t record,
                         const char* message);
  int insert(int index, int s, const std::string& key, std::string& entry, int& position);
  bool sorts_before(const std::string& entry, int s, const std::string& key) const;

  // Where IDXAFTER and IDXBEFORE start from: the first entry matching the key
  // (matched), or the last entry sorting before it; before_first when the key sorts
  // before every entry. Nothing when the index is empty, the key is empty or the
  // search failed (its message shown).
  struct KeyPlace {
    int position = 0;
    bool matched = false;
    bool before_first = false;
  };
  std::optional<KeyPlace> place_of_key(int index, int L, const std::string& key, int s, const char* search_message,
                                       const char* fetch_message);
  // The neighbour entry at target as the found entry, when target is inside the index.
  const std::string& take_neighbour(int index, int L, int target, int s, int k, const char* fetch_message);

  ArrayStore store_;
  EcodeReporter& reporter_;
  std::string entry_;  // work buffer for the entry in hand
};

}  // namespace league
