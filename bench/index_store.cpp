// The key index against the standard library on the same data:
// - IDXSORT of 13049 random 92-byte entries vs std::sort of a vector of strings;
// - 10,000 IDXSEEK on an 1100-entry index vs std::lower_bound on a sorted vector.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "index/ecode.h"
#include "index/keyindex.h"

namespace {

using league::Indexes;

// Answers every message with a blank at once, so that no benchmark run stops to wait for a key.
class SilentReporter : public league::EcodeReporter {
 public:
  int show_and_wait(const std::string& /*text*/) override { return ' '; }
};

// Random entries: a key of L - 4 printable bytes and the record number.
std::vector<std::string> random_entries(int count, int L, unsigned seed) {
  // The same seed gives the same entries, which is how each index benchmark and its standard
  // library counterpart work on equal data.
  std::mt19937 random(seed);
  std::vector<std::string> entries;
  entries.reserve(static_cast<std::size_t>(count));
  for (int r = 1; r <= count; ++r) {
    std::string key(static_cast<std::size_t>(L - 4), ' ');
    // 32 plus 0 to 94 gives the codes 32 to 126, the printable ASCII characters.
    for (char& c : key) c = static_cast<char>(' ' + random() % 95);
    entries.push_back(key + Indexes::record_text(r));
  }
  return entries;
}

constexpr int kSortEntries = 13049;
constexpr int kSortLength = 92;
constexpr int kSeekEntries = 1100;
constexpr int kSeekLength = 93;
constexpr int kSeekKeyLength = 27;
constexpr int kSeeks = 10000;

void BM_IdxSort(benchmark::State& state) {
  const auto entries = random_entries(kSortEntries, kSortLength, 1);
  SilentReporter reporter;
  Indexes indexes(reporter, 2'000'000);
  for (auto _ : state) {
    // Sorting leaves the index in order, so it is filled again from the unsorted entries before
    // each sort, with the clock stopped.
    state.PauseTiming();
    indexes.IDXCREATE(kSortLength, 1, kSortEntries);
    for (const std::string& entry : entries) {
      indexes.IDXAPPEND(1, kSortLength, entry, Indexes::record_of(entry));
    }
    state.ResumeTiming();
    indexes.IDXSORT(1, 1, kSortLength);
  }
}
BENCHMARK(BM_IdxSort)->Unit(benchmark::kMillisecond);

void BM_StdSortStrings(benchmark::State& state) {
  const auto entries = random_entries(kSortEntries, kSortLength, 1);
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh unsorted copy for each iteration, made outside the measured time like the filling in
    // BM_IdxSort.
    std::vector<std::string> copy = entries;
    state.ResumeTiming();
    std::sort(copy.begin(), copy.end());
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_StdSortStrings)->Unit(benchmark::kMillisecond);

// Search keys: the key column of existing entries, shortened now and then to a
// prefix, and keys that match nothing.
std::vector<std::string> seek_keys(const std::vector<std::string>& entries) {
  std::mt19937 random(2);
  std::vector<std::string> keys;
  for (int i = 0; i < kSeeks; ++i) {
    std::string key = entries[random() % entries.size()].substr(0, static_cast<std::size_t>(kSeekKeyLength));
    // The new length is 1 to 27, so a key is never empty. Of each four keys, two stay whole, one
    // is shortened here and one is altered below.
    if (i % 4 == 1) key.resize(1 + random() % kSeekKeyLength);
    // Flipping the lowest bit changes the last byte to its neighbour, 'A' (65) to '@' (64), so the
    // key stays close to an existing one.
    if (i % 4 == 2) key.back() = static_cast<char>(key.back() ^ 1);
    keys.push_back(key);
  }
  return keys;
}

void BM_IdxSeek(benchmark::State& state) {
  const auto entries = random_entries(kSeekEntries, kSeekLength, 3);
  const auto keys = seek_keys(entries);
  SilentReporter reporter;
  Indexes indexes(reporter, 225'000);
  indexes.IDXCREATE(kSeekLength, 2, kSeekEntries);
  for (const std::string& entry : entries) {
    indexes.IDXAPPEND(2, kSeekLength, entry, Indexes::record_of(entry));
  }
  // The entries are put in order on the same 27 key columns that the seeks below use.
  indexes.IDXSORT(2, 1, kSeekKeyLength);
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (const std::string& key : keys) sum += indexes.IDXSEEK(2, kSeekLength, key, 1, kSeekKeyLength);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_IdxSeek)->Unit(benchmark::kMicrosecond);

void BM_StdLowerBound(benchmark::State& state) {
  auto entries = random_entries(kSeekEntries, kSeekLength, 3);
  // Keys are picked by position, so they must be drawn before the sort; afterwards the same random
  // numbers would pick other entries than in BM_IdxSeek.
  const auto keys = seek_keys(entries);
  std::sort(entries.begin(), entries.end());
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (const std::string& key : keys) {
      // Only as many bytes as the key has are compared, so a short key finds the first entry that
      // starts with it.
      auto it = std::lower_bound(
          entries.begin(), entries.end(), key,
          [](const std::string& entry, const std::string& k) { return entry.compare(0, k.size(), k) < 0; });
      // A key beyond all entries counts as the last one, position 1099; the step back needs a
      // vector that is not empty.
      if (it == entries.end()) --it;
      sum += static_cast<std::int64_t>(it - entries.begin());
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_StdLowerBound)->Unit(benchmark::kMicrosecond);

}  // namespace
