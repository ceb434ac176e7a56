// Long seeded random runs of index operations against a plain model: a vector of
// entries kept in index order. Every result is compared: the returned value,
// FOUNDKEY, FOUNDREC, IDXCOUNT, IDXPOS and the messages shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "index/keyindex.h"
#include "tests/index/recording_reporter.h"

namespace league {
namespace {

// Applies the same random operations to an Indexes object and to a Model that does everything by
// linear scan, and stops at the first difference. Each operation's input is drawn once and given
// to both sides; the model also supplies the existing entries that deletes, changes and searches
// aim at. State carries over from step to step, so the position one operation leaves behind is
// where a later IDXNEXT or IDXPREV starts. A ModelRun fixes entry length, key range, capacity and
// alphabet for a whole run.
constexpr int kIndex = 4;

// What the index should hold and report, with the same key range for every
// operation of a run.
class Model {
 public:
  // s is 1-based, and s + k - 1 must not pass L, or range() would give fewer than k characters.
  Model(int L, int s, int k, int capacity) : L_(L), s_(s), k_(k), capacity_(capacity) {}

  // Position p of the index is element p - 1 here. The order holds for the key range alone; among
  // equal keys the one inserted last stands first.
  std::vector<std::string> entries;
  // Keeps its value when an operation finds nothing. Deletes do not adjust it, so it can lie
  // beyond the last entry.
  int position = 0;
  std::string found_key;
  std::int32_t found_record = 0;
  std::vector<std::string> messages;

  std::string range(const std::string& entry) const { return entry.substr(s_ - 1, k_); }
  static std::int32_t record(const std::string& entry) { return Indexes::record_of(entry); }

  // First entry (1-based) whose bytes from s are not below the key.
  int first_not_below(const std::string& key) const {
    // Compares as many bytes as the key has, so a short key works as a prefix: with ranges AAB and
    // ABA, the key AB passes the first and gives 2. When every entry is below the key the result
    // is size() + 1.
    int i = 0;
    while (i < size() && entries[static_cast<std::size_t>(i)].compare(s_ - 1, key.size(), key) < 0) ++i;
    return i + 1;
  }
  // The bound comes first because first_not_below() may return size() + 1, where there is no entry
  // to compare.
  bool matches(int p, const std::string& key) const {
    return p <= size() && entries[static_cast<std::size_t>(p - 1)].compare(s_ - 1, key.size(), key) == 0;
  }
  int size() const { return static_cast<int>(entries.size()); }

  void found(int p) {
    found_key = range(entries[static_cast<std::size_t>(p - 1)]);
    found_record = record(entries[static_cast<std::size_t>(p - 1)]);
  }
  void none() {
    found_key.clear();
    found_record = 0;
  }

  std::int32_t add(std::string& entry) {
    // The number goes into the caller's text before the check for a full index, so even a refused
    // add leaves the entry numbered.
    if (record(entry) == 0) entry.replace(entry.size() - 4, 4, Indexes::record_text(size() + 1));
    // A full index refuses the entry and keeps its position, but the found key and record are
    // cleared.
    if (size() == capacity_) {
      messages.push_back("ECODE ADD KEY 10 ");
      none();
      return 0;
    }
    // The first place not below the key lies in front of all equal keys, which puts the newest of
    // them first.
    const int p = first_not_below(range(entry));
    entries.insert(entries.begin() + p - 1, entry);
    position = p;
    found(p);
    return found_record;
  }

  // The position of the entry with the key range and the record, 0 when none; a
  // key not there at all is shown with `message`.
  int locate(const std::string& entry, std::int32_t rec, const char* message) {
    const std::string key = range(entry);
    int p = first_not_below(key);
    if (!matches(p, key)) {
      messages.push_back(std::string(message) + " 12 ");
      return 0;
    }
    // Equal keys stand side by side, so the walk ends at the first different key. A key that is
    // there without the wanted record gives 0 and, unlike a missing key, no message.
    for (; matches(p, key); ++p) {
      if (record(entries[static_cast<std::size_t>(p - 1)]) == rec) return p;
    }
    return 0;
  }

  std::int32_t remove(const std::string& entry, std::int32_t rec) {
    none();
    const int p = locate(entry, rec, "ECODE DEL KEY");
    if (p == 0) return 0;
    // Must come before the erase: the found key and record describe the entry that is about to go.
    found(p);
    entries.erase(entries.begin() + p - 1);
    return rec;
  }

  std::int32_t change(const std::string& new_entry, const std::string& old_entry, std::int32_t rec) {
    none();
    const int p = locate(old_entry, rec, "ECODE CHNG KEY");
    if (p == 0) return 0;
    // The old entry leaves first, so that q counts places without it. The number of entries is the
    // same afterwards, and the position is not touched.
    entries.erase(entries.begin() + p - 1);
    // The last 4 characters are the record field; whatever the new entry carries there is replaced
    // by rec.
    const std::string replacement = new_entry.substr(0, static_cast<std::size_t>(L_ - 4)) + Indexes::record_text(rec);
    const int q = first_not_below(range(replacement));
    entries.insert(entries.begin() + q - 1, replacement);
    found(q);
    return rec;
  }

  std::int32_t seek(const std::string& key, bool find) {
    none();
    if (entries.empty() || key.empty()) return 0;
    const int p = first_not_below(key);
    if (matches(p, key)) {
      position = p;
    } else if (find) {
      return 0;
    } else {
      // Without a match the seek falls back to the entry before the place of the key, or to the
      // first entry when there is none before it. A key above all entries (p = size() + 1) lands
      // on the last one.
      position = p > 1 ? p - 1 : 1;
    }
    found(position);
    return found_record;
  }

  std::string after(const std::string& key) {
    none();
    if (entries.empty() || key.empty()) return "";
    const int p = first_not_below(key);
    // Steps over one matching entry, not over all of them: with two equal keys the result is the
    // second. Without a match, p already is the first entry above the key.
    const int target = matches(p, key) ? p + 1 : p;
    if (target > size()) return "";
    position = target;
    found(target);
    return found_key;
  }

  std::string before(const std::string& key) {
    none();
    if (entries.empty() || key.empty()) return "";
    const int target = first_not_below(key) - 1;
    if (target < 1) return "";
    position = target;
    found(target);
    return found_key;
  }

  std::string step(int to) {
    none();
    // Callers pass 0 for "no such entry"; the position then stays as it was.
    if (to < 1 || to > size()) return "";
    position = to;
    found(to);
    return found_key;
  }

 private:
  int L_;
  int s_;
  int k_;
  int capacity_;
};

// The key range belongs to the run and not to the single call, because the entries are in order
// for that one range.
struct ModelRun {
  unsigned seed;
  int L;
  int s;
  int k;
  int capacity;
  int alphabet;  // letters the keys are drawn from: few letters, many equal keys
};

class KeyIndexModel : public ::testing::TestWithParam<ModelRun> {};

TEST_P(KeyIndexModel, MatchesTheModel) {
  const ModelRun run = GetParam();
  std::mt19937 random(run.seed);
  // n must be above 0. The remainder of mt19937 output gives the same run with every standard
  // library, which the standard distributions do not promise.
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto letters = [&](int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += static_cast<char>('A' + pick(run.alphabet));
    return text;
  };

  RecordingReporter reporter;
  Indexes indexes{reporter, 225'000};
  Model model(run.L, run.s, run.k, run.capacity);
  indexes.IDXCREATE(run.L, kIndex, run.capacity);
  std::int32_t next_record = 1;

  auto new_entry = [&]() {
    // A record field of blanks asks IDXADD for IDXCOUNT + 1.
    const std::string record = pick(5) == 0 ? "    " : Indexes::record_text(next_record++ % 9999 + 1);
    return letters(run.L - 4) + record;
  };
  // Needs a model with at least one entry; callers test that first.
  auto existing = [&]() { return model.entries[static_cast<std::size_t>(pick(model.size()))]; };
  // A search key: a prefix of an entry's key range, or letters that may match none.
  auto search_key = [&]() {
    // Two of three keys come from a stored entry when there is one. Lengths run from 1 to k, so no
    // search key here is empty.
    if (!model.entries.empty() && pick(3) != 0) {
      return model.range(existing()).substr(0, static_cast<std::size_t>(1 + pick(run.k)));
    }
    return letters(1 + pick(run.k));
  };

  for (int step = 0; step < 6000; ++step) {
    // Adds get 3 of the 12 values and deletes 2, some of which miss, so the index tends to grow
    // towards its capacity.
    const int operation = pick(12);
    std::string what;
    if (operation <= 2) {
      std::string entry = new_entry();
      // Each side gets its own copy, since both write a record number into the text they are
      // given.
      std::string expected_entry = entry;
      what = "IDXADD " + entry;
      ASSERT_EQ(indexes.IDXADD(kIndex, run.L, entry, run.s, run.k), model.add(expected_entry)) << what;
      ASSERT_EQ(entry, expected_entry) << what;
    } else if (operation == 3 || operation == 4) {
      const bool real = !model.entries.empty() && pick(4) != 0;
      const std::string entry = real ? existing() : new_entry();
      // One time in five the record is drawn apart from the entry, which reaches the case of a key
      // that is there under another record.
      const std::int32_t rec = pick(5) == 0 ? Model::record(new_entry()) : Model::record(entry);
      what = "IDXDELETE " + entry + " " + std::to_string(rec);
      ASSERT_EQ(indexes.IDXDELETE(kIndex, run.L, entry, rec, run.s, run.k), model.remove(entry, rec)) << what;
    } else if (operation == 5) {
      const bool real = !model.entries.empty() && pick(4) != 0;
      const std::string old_entry = real ? existing() : new_entry();
      const std::string replacement = new_entry();
      const std::int32_t rec = Model::record(old_entry);
      what = "IDXCHANGE " + replacement + " for " + old_entry;
      ASSERT_EQ(indexes.IDXCHANGE(kIndex, run.L, replacement, old_entry, rec, run.s, run.k),
                model.change(replacement, old_entry, rec))
          << what;
    } else if (operation == 6) {
      const std::string key = search_key();
      what = "IDXSEEK " + key;
      ASSERT_EQ(indexes.IDXSEEK(kIndex, run.L, key, run.s, run.k), model.seek(key, false)) << what;
    } else if (operation == 7) {
      const std::string key = search_key();
      what = "IDXFIND " + key;
      ASSERT_EQ(indexes.IDXFIND(kIndex, run.L, key, run.s, run.k), model.seek(key, true)) << what;
    } else if (operation == 8) {
      const std::string key = search_key();
      what = "IDXAFTER " + key;
      ASSERT_EQ(indexes.IDXAFTER(kIndex, run.L, key, 0, run.s, run.k), model.after(key)) << what;
    } else if (operation == 9) {
      const std::string key = search_key();
      what = "IDXBEFORE " + key;
      ASSERT_EQ(indexes.IDXBEFORE(kIndex, run.L, key, 0, run.s, run.k), model.before(key)) << what;
    } else if (operation == 10) {
      what = "IDXFIRST / IDXNEXT";
      if (pick(4) == 0) {
        ASSERT_EQ(indexes.IDXFIRST(kIndex, run.L, run.s, run.k), model.step(1)) << what;
      }
      for (int i = pick(6); i > 0; --i) {
        // Read before step(), which moves the position.
        const int at = model.position;
        const std::string expected = at >= model.size() ? model.step(0) : model.step(at + 1);
        ASSERT_EQ(indexes.IDXNEXT(kIndex, run.L, run.s, run.k), expected) << what;
      }
    } else {
      what = "IDXPREV";
      for (int i = pick(6); i > 0; --i) {
        // A position left beyond the end by deletes steps back to the last entry: position 10 with
        // 6 entries gives 6. Position 1 gives 0, which is no entry.
        const int at = std::min(model.position - 1, model.size());
        const std::string expected = model.step(at);
        ASSERT_EQ(indexes.IDXPREV(kIndex, run.L, run.s, run.k), expected) << what;
      }
    }
    ASSERT_EQ(indexes.FOUNDKEY, model.found_key) << what << " at step " << step;
    ASSERT_EQ(indexes.FOUNDREC, model.found_record) << what << " at step " << step;
    ASSERT_EQ(indexes.IDXCOUNT[kIndex], model.size()) << what << " at step " << step;
    ASSERT_EQ(indexes.IDXPOS[kIndex], model.position) << what << " at step " << step;
    // The lists are not cleared between steps, so this compares all messages of the run so far.
    ASSERT_EQ(reporter.shown, model.messages) << what << " at step " << step;
  }

  // Finally the whole contents, walked, and a fresh sort keeps them ordered.
  std::vector<std::string> walked;
  // The range 1 to L returns whole entries, so the order among equal keys is compared as well.
  for (std::string e = indexes.IDXFIRST(kIndex, run.L, 1, run.L); !e.empty();
       e = indexes.IDXNEXT(kIndex, run.L, 1, run.L)) {
    walked.push_back(e);
  }
  EXPECT_EQ(walked, model.entries);
  indexes.IDXSORT(kIndex, run.s, run.k);
  std::vector<std::string> sorted;
  for (std::string e = indexes.IDXFIRST(kIndex, run.L, 1, run.L); !e.empty();
       e = indexes.IDXNEXT(kIndex, run.L, 1, run.L)) {
    if (!sorted.empty()) {
      // After IDXSORT just the key range is checked for order; how equal keys are arranged is left
      // open.
      EXPECT_LE(model.range(sorted.back()), model.range(e));
    }
    sorted.push_back(e);
  }
  // Sorting both sides by whole entry removes that freedom, and the comparison shows that the sort
  // lost or changed nothing.
  std::sort(sorted.begin(), sorted.end());
  std::sort(model.entries.begin(), model.entries.end());
  EXPECT_EQ(sorted, model.entries);
}

INSTANTIATE_TEST_SUITE_P(Runs, KeyIndexModel,
                         ::testing::Values(ModelRun{1, 12, 1, 8, 300, 3},    // key without record: many equal keys
                                           ModelRun{2, 12, 1, 12, 300, 3},   // whole entries: all unique
                                           ModelRun{3, 16, 3, 4, 120, 2},    // a key range in the middle
                                           ModelRun{4, 130, 1, 42, 200, 4},  // draft-night sized entries, full often
                                           ModelRun{5, 9, 1, 5, 40, 2}),     // tiny capacity: the full index
                         [](const ::testing::TestParamInfo<ModelRun>& param_info) {
                           // Test names must differ within the suite, so each run needs its own
                           // seed.
                           return "seed" + std::to_string(param_info.param.seed);
                         });

}  // namespace
}  // namespace league
