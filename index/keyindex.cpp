// Sorted key indexes over the large-array store.
#include "index/keyindex.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "data/fatal.h"

namespace league {

namespace {

constexpr int kRecordWidth = 4;
constexpr int kFindMode = 1;
constexpr int kInsertMode = 2;
constexpr int kAscending = 1;

// Bytes s..s + k - 1 of an entry (as far as the entry reaches).
std::string key_range(const std::string& entry, int s, int k) {
  if (s < 1) s = 1;
  const auto skip = static_cast<std::size_t>(s - 1);
  if (k <= 0 || skip >= entry.size()) return "";
  return entry.substr(skip, static_cast<std::size_t>(k));
}

// The text cut or blank-padded to `width`.
std::string fitted(const std::string& text, int width) {
  std::string result = text.substr(0, static_cast<std::size_t>(std::max(width, 0)));
  result.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return result;
}

// The entry's bytes from s on begin with the key.
bool begins_with(const std::string& entry, int s, const std::string& key) {
  return key_range(entry, s, static_cast<int>(key.size())) == key;
}

}  // namespace

Indexes::Indexes(EcodeReporter& reporter, std::int32_t store_bytes) : store_(store_bytes), reporter_(reporter) {}

// ---- Entry texts ----------------------------------------------------------------

std::string Indexes::record_text(std::int32_t record) {
  return fitted(std::to_string(record), kRecordWidth);
}

// The numeric value of the last four characters, read as a number is read from a
// text: leading blanks skipped, an optional sign, then digits up to the first
// other character.
std::int32_t Indexes::record_of(const std::string& entry) {
  const std::size_t from = entry.size() > kRecordWidth ? entry.size() - kRecordWidth : 0;
  std::size_t i = from;
  while (i < entry.size() && entry[i] == ' ') ++i;
  bool negative = false;
  if (i < entry.size() && (entry[i] == '-' || entry[i] == '+')) negative = entry[i++] == '-';
  std::int32_t value = 0;
  for (; i < entry.size() && std::isdigit(static_cast<unsigned char>(entry[i])); ++i) {
    value = value * 10 + (entry[i] - '0');
  }
  return negative ? -value : value;
}

// What N entries of length L really take: the element table rounded to 16 bytes,
// and blocks of 64 KB (10-byte header, whole strings of L + 3 bytes only) until
// the rest fits one shorter block. Never less than the traditional sizing, so
// small indexes keep their slack.
std::int32_t Indexes::budget_for(int L, int entries) {
  const std::int64_t n = std::max(entries, 0);
  const std::int64_t traditional = n * L + 7 * n + 512;
  const std::int64_t per_string = static_cast<std::int64_t>(L) + ArrayStore::kStringOverhead;
  const std::int64_t per_block = (ArrayStore::kBlockBytes - ArrayStore::kBlockHeader) / per_string;
  if (per_block == 0) return static_cast<std::int32_t>(traditional);
  std::int64_t needed = (ArrayStore::table_bytes(entries) + 15) / 16 * 16;
  std::int64_t remaining = n;
  while (remaining * per_string + ArrayStore::kBlockHeader > ArrayStore::kBlockBytes) {
    needed += ArrayStore::kBlockBytes;
    remaining -= per_block;
  }
  if (remaining > 0) needed += remaining * per_string + ArrayStore::kBlockHeader;
  return static_cast<std::int32_t>(std::max(traditional, needed));
}

// ---- Shared state and messages --------------------------------------------------

void Indexes::check_index(int index) const {
  if (index < 0 || index >= kIndexes) {
    fatal("key index number " + std::to_string(index) + " is outside 0.." + std::to_string(kIndexes - 1));
  }
}

void Indexes::report(const char* message, int code) {
  report_with_entry(message, code, "");
}

// Shows "<message> <code> " (and, when given, "LIN2$" with the entry text the
// operation had in hand and a line end) and waits; Q ends the program without
// anything further being done.
void Indexes::report_with_entry(const char* message, int code, const std::string& entry) {
  const std::string line = std::string(message) + " " + std::to_string(code) + " ";
  const std::string text = entry.empty() ? line : line + "LIN2$" + entry + "\r\n";
  if (reporter_.show_and_wait(text) == 'Q') {
    fatal("ended after an index error (" + std::string(message) + " " + std::to_string(code) + ")");
  }
}

void Indexes::clear_found() {
  FOUNDKEY.clear();
  FOUNDREC = 0;
}

void Indexes::take_found(const std::string& entry, int s, int k) {
  if (s < 1) s = 1;
  const auto skip = static_cast<std::size_t>(s - 1);
  if (k <= 0 || skip >= entry.size()) {
    FOUNDKEY.clear();
  } else {
    FOUNDKEY.assign(entry, skip, static_cast<std::size_t>(k));
  }
  FOUNDREC = record_of(entry);
}

// ---- Store access ---------------------------------------------------------------

// Entry `position` as a text of L characters (blank-padded), in the work buffer.
const std::string& Indexes::fetch(int index, int L, int position, const char* message) {
  entry_.assign(static_cast<std::size_t>(std::max(L, 0)), ' ');
  int length = 0;
  int code = 0;
  store_.ARRAYGET(length, index, position, entry_, code);
  if (code != store_code::kDone) report(message, code);
  return entry_;
}

// The store's search over entries 1..IDXCOUNT; returns its code (12: not found,
// `position` then on the last entry sorting before the key, or 1). A match is left
// in the work buffer.
int Indexes::search(int index, int L, const std::string& key, int s, int& position) {
  entry_.assign(static_cast<std::size_t>(std::max(L, 0)), ' ');
  position = 0;
  int code = 0;
  store_.ARRAYSEEK(s, IDXCOUNT[static_cast<std::size_t>(index)], index, position, kFindMode, key, entry_, code);
  return code;
}

// Inserts at the sorted place; when the blocks are out of room the array is
// compacted and the insertion tried once more, so freed space is never lost.
int Indexes::insert(int index, int s, const std::string& key, std::string& entry, int& position) {
  const int count = IDXCOUNT[static_cast<std::size_t>(index)];
  int code = 0;
  store_.ARRAYSEEK(s, count, index, position, kInsertMode, key, entry, code);
  if (code != store_code::kNoRoom) return code;
  int expanded = 0, capacity = 0;
  std::int32_t allocated = 0, free_bytes = 0, table = 0, data = 0;
  int stat_code = 0;
  store_.ARRAYSTAT(expanded, index, capacity, allocated, free_bytes, table, data, stat_code);
  store_.ARRAYSEEK(s, count, index, position, kInsertMode, key, entry, code);
  return code;
}

// The entry's bytes from s on sort before the key (compared over the key's length).
bool Indexes::sorts_before(const std::string& entry, int s, const std::string& key) const {
  const std::string part = key_range(entry, s, static_cast<int>(key.size()));
  const int shared = static_cast<int>(std::min(part.size(), key.size()));
  for (int i = 0; i < shared; ++i) {
    const auto a = static_cast<unsigned char>(part[static_cast<std::size_t>(i)]);
    const auto b = static_cast<unsigned char>(key[static_cast<std::size_t>(i)]);
    if (a != b) return a < b;
  }
  return part.size() < key.size();
}

// Among the entries from `position` on whose key range equals `key`, the one whose
// record number is `record`; 0 when there is none. Looking past the first equal
// key matters: the programs compare on display columns that two records may share
// (a player traded away and back, two players of one name and club), and stopping
// at the first of them would leave the other record's entry stale in the index.
int Indexes::position_of_record(int index, int L, int position, const std::string& key, int s, std::int32_t record,
                                const char* message) {
  const int count = IDXCOUNT[static_cast<std::size_t>(index)];
  for (int p = position; p <= count; ++p) {
    const std::string& entry = fetch(index, L, p, message);
    if (!begins_with(entry, s, key)) return 0;
    if (record_of(entry) == record) return p;
  }
  return 0;
}

// ---- Operations -----------------------------------------------------------------

void Indexes::IDXCREATE(int L, int index, int entries) {
  check_index(index);
  std::int32_t budget = budget_for(L, entries);
  int code = 0;
  store_.ARRAYMEM(store_op::kCreate, index, budget, entries, code);
  if (code != store_code::kDone) report("ECODE DIM", code);
  IDXCOUNT[static_cast<std::size_t>(index)] = 0;
  IDXPOS[static_cast<std::size_t>(index)] = 0;
}

std::string Indexes::IDXFIRST(int index, int L, int s, int k) {
  check_index(index);
  if (IDXCOUNT[static_cast<std::size_t>(index)] == 0) {
    clear_found();
    return FOUNDKEY;
  }
  take_found(fetch(index, L, 1, "ECODE SRCH FIRST"), s, k);
  IDXPOS[static_cast<std::size_t>(index)] = 1;
  return FOUNDKEY;
}

std::string Indexes::IDXNEXT(int index, int L, int s, int k) {
  check_index(index);
  int& position = IDXPOS[static_cast<std::size_t>(index)];
  if (position >= IDXCOUNT[static_cast<std::size_t>(index)]) {
    clear_found();
    return FOUNDKEY;
  }
  const int next = std::max(position, 0) + 1;
  take_found(fetch(index, L, next, "ECODE SRCH NEXT"), s, k);
  position = next;
  return FOUNDKEY;
}

std::string Indexes::IDXPREV(int index, int L, int s, int k) {
  check_index(index);
  int& position = IDXPOS[static_cast<std::size_t>(index)];
  const int previous = std::min(position - 1, IDXCOUNT[static_cast<std::size_t>(index)]);
  if (previous < 1) {
    clear_found();
    return FOUNDKEY;
  }
  take_found(fetch(index, L, previous, "ECODE SRCH LAST"), s, k);
  position = previous;
  return FOUNDKEY;
}

std::int32_t Indexes::IDXSEEK(int index, int L, const std::string& key, int s, int k) {
  check_index(index);
  const char* const message = "ECODE SRCH PART KEY";
  const int count = IDXCOUNT[static_cast<std::size_t>(index)];
  clear_found();
  if (count == 0 || key.empty()) return 0;
  int position = 0;
  const int code = search(index, L, key, s, position);
  if (code == store_code::kNotFound) {
    fetch(index, L, position, message);  // the last entry before the key, or entry 1
  } else if (code != store_code::kDone) {
    report(message, code);
    return 0;
  }
  IDXPOS[static_cast<std::size_t>(index)] = position;
  take_found(entry_, s, k);
  return FOUNDREC;
}

std::int32_t Indexes::IDXFIND(int index, int L, const std::string& key, int s, int k) {
  check_index(index);
  const char* const message = "ECODE SRCH PART KEY";
  const int count = IDXCOUNT[static_cast<std::size_t>(index)];
  clear_found();
  if (count == 0 || key.empty()) return 0;
  int position = 0;
  const int code = search(index, L, key, s, position);
  if (code == store_code::kNotFound) return 0;
  if (code != store_code::kDone) {
    report_with_entry(message, code, entry_);
    return 0;
  }
  IDXPOS[static_cast<std::size_t>(index)] = position;
  take_found(entry_, s, k);
  return FOUNDREC;
}

std::optional<Indexes::KeyPlace> Indexes::place_of_key(int index, int L, const std::string& key, int s,
                                                       const char* search_message, const char* fetch_message) {
  if (IDXCOUNT[static_cast<std::size_t>(index)] == 0 || key.empty()) return std::nullopt;
  KeyPlace place;
  const int code = search(index, L, key, s, place.position);
  if (code != store_code::kDone && code != store_code::kNotFound) {
    report(search_message, code);
    return std::nullopt;
  }
  place.matched = code == store_code::kDone;
  // Position 1 without a match also stands for "the key sorts before entry 1".
  place.before_first =
      !place.matched && place.position == 1 && !sorts_before(fetch(index, L, 1, fetch_message), s, key);
  return place;
}

const std::string& Indexes::take_neighbour(int index, int L, int target, int s, int k, const char* fetch_message) {
  if (target < 1 || target > IDXCOUNT[static_cast<std::size_t>(index)]) return FOUNDKEY;
  take_found(fetch(index, L, target, fetch_message), s, k);
  IDXPOS[static_cast<std::size_t>(index)] = target;
  return FOUNDKEY;
}

std::string Indexes::IDXAFTER(int index, int L, const std::string& key, std::int32_t /*record*/, int s, int k) {
  check_index(index);
  clear_found();
  const char* const fetch_message = "ECODE SRCH NEXT AFTER";
  const auto place = place_of_key(index, L, key, s, "ECODE SCRH NEXT AFTER", fetch_message);
  if (!place) return FOUNDKEY;
  return take_neighbour(index, L, place->before_first ? 1 : place->position + 1, s, k, fetch_message);
}

std::string Indexes::IDXBEFORE(int index, int L, const std::string& key, std::int32_t /*record*/, int s, int k) {
  check_index(index);
  clear_found();
  const char* const fetch_message = "ECODE SRCH NEXT BEFORE";
  const auto place = place_of_key(index, L, key, s, "ECODE SRCH NETX BEFORE", fetch_message);
  if (!place) return FOUNDKEY;
  const int target = place->before_first ? 0 : place->matched ? place->position - 1 : place->position;
  return take_neighbour(index, L, target, s, k, fetch_message);
}

std::int32_t Indexes::IDXADD(int index, int /*L*/, std::string& entry, int s, int k) {
  check_index(index);
  if (record_of(entry) == 0) {
    if (entry.size() < kRecordWidth) entry.resize(kRecordWidth, ' ');
    entry.replace(entry.size() - kRecordWidth, kRecordWidth,
                  record_text(IDXCOUNT[static_cast<std::size_t>(index)] + 1));
  }
  const std::string key = key_range(entry, s, k);
  int position = 0;
  const int code = insert(index, s, key, entry, position);
  if (code != store_code::kDone) {
    report("ECODE ADD KEY", code);
    clear_found();
    return 0;
  }
  ++IDXCOUNT[static_cast<std::size_t>(index)];
  IDXPOS[static_cast<std::size_t>(index)] = position;
  FOUNDKEY = key;
  FOUNDREC = record_of(entry);
  return FOUNDREC;
}

std::int32_t Indexes::IDXDELETE(int index, int L, const std::string& entry, std::int32_t record, int s, int k) {
  check_index(index);
  const char* const message = "ECODE DEL KEY";
  const std::string key = key_range(entry, s, k);
  clear_found();
  int position = 0;
  int code = search(index, L, key, s, position);
  if (code != store_code::kDone) {
    report(message, code);
    return 0;
  }
  position = position_of_record(index, L, position, key, s, record, message);
  if (position == 0) return 0;
  const std::string removed = fetch(index, L, position, message);
  store_.ARRAYDEL(index, position, removed, code);
  if (code != store_code::kDone) {
    report(message, code);
    return 0;
  }
  --IDXCOUNT[static_cast<std::size_t>(index)];
  take_found(removed, s, k);
  return FOUNDREC;
}

std::int32_t Indexes::IDXCHANGE(int index, int L, const std::string& new_entry, const std::string& old_entry,
                                std::int32_t record, int s, int k) {
  check_index(index);
  const std::string old_key = key_range(old_entry, s, k);
  clear_found();
  int position = 0;
  int code = search(index, L, old_key, s, position);
  if (code != store_code::kDone) {
    report("ECODE CHNG KEY", code);
    return 0;
  }
  position = position_of_record(index, L, position, old_key, s, record, "ECODE CHNG KEY");
  if (position == 0) return 0;
  store_.ARRAYDEL(index, position, entry_, code);
  if (code != store_code::kDone) {
    report("ECODE CHNG KEY 2", code);
    return 0;
  }
  std::string replacement = fitted(new_entry, L - kRecordWidth) + record_text(record);
  const std::string new_key = key_range(replacement, s, k);
  int new_position = 0;
  --IDXCOUNT[static_cast<std::size_t>(index)];  // the old entry is out ...
  code = insert(index, s, new_key, replacement, new_position);
  if (code != store_code::kDone) {
    report("ECODE CHNG KEY 3", code);
    return 0;
  }
  ++IDXCOUNT[static_cast<std::size_t>(index)];  // ... and the new one in
  int expanded = 0, capacity = 0;
  std::int32_t allocated = 0, free_bytes = 0, table = 0, data = 0;
  store_.ARRAYSTAT(expanded, index, capacity, allocated, free_bytes, table, data, code);
  FOUNDKEY = new_key;
  FOUNDREC = record;
  return record;
}

void Indexes::IDXAPPEND(int index, int L, const std::string& key, std::int32_t record) {
  check_index(index);
  int& count = IDXCOUNT[static_cast<std::size_t>(index)];
  const std::string entry = fitted(key, L - kRecordWidth) + record_text(record);
  int code = 0;
  store_.ARRAYPUT(index, count + 1, entry, code);
  if (code != store_code::kDone) {
    report("ECODE ADD INDX RECD", code);
    return;
  }
  ++count;
}

void Indexes::IDXSORT(int index, int s, int k) {
  check_index(index);
  const int count = IDXCOUNT[static_cast<std::size_t>(index)];
  if (count == 0) return;
  int code = 0;
  store_.ARRAYSORT(count, index, kAscending, s, k, code);
  if (code != store_code::kDone) report("ECODE STRING SORT", code);
}

void Indexes::release_all() {
  std::int32_t budget = 0;
  int code = 0;
  store_.ARRAYMEM(store_op::kReleaseAll, 0, budget, 0, code);
  IDXCOUNT.fill(0);
  IDXPOS.fill(0);
  clear_found();
}

}  // namespace league
