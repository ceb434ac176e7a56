/*
 * Prepares the files of an update-program test, runs the program on a key script and checks the
 * bytes it leaves. The setters of UpdateScenario overwrite parts of SYSTEMP.DAT at positions taken
 * from the hand-over block, so they belong before run. Expected records are built from a spec in
 * which two digits give the width of each field. play_file_problems sets the play records against
 * index 1 and the free chain.
 */
#include "tests/support/update_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "data/text.h"
#include "update/playfile.h"
#include "update/program.h"

namespace league {

namespace {

std::string cell(int value) {
  return LJUST(std::to_string(value), 3);
}

// Column (1-based) and width of field k of a spec of two-digit widths.
std::pair<long, int> field_place(const std::string& spec, int k) {
  // With the spec "030510" and k = 3 the widths 3 and 5 are passed over: column 9, width 10.
  long column = 1;
  for (int i = 1; i < k; ++i) column += std::stoi(spec.substr(static_cast<std::size_t>(2 * (i - 1)), 2));
  return {column, std::stoi(spec.substr(static_cast<std::size_t>(2 * (k - 1)), 2))};
}

void write_bytes_at(const std::string& path, long pos, const std::string& bytes) {
  // Opening for both in and out keeps the present content, where out alone would empty the file.
  // The file must already exist.
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(pos);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

void UpdateScenario::set_week(int week) {
  lg.block.WEEK = LJUST(std::to_string(week), 2);
  write_bytes_at(lg.path("SYSTEMP.DAT"), lg.block.WEEKPOS, lg.block.WEEK);
}

void UpdateScenario::use_test_scoring() {
  // group -> range line -> (low, high, points)
  const std::map<int, std::map<int, std::array<int, 3>>> ranges{
      {1, {{1, {0, 9, 6}}, {2, {10, 99, 12}}, {7, {0, 99, 4}}}},
      {2, {{1, {0, 9, 6}}, {2, {10, 99, 10}}}},
      {3, {{13, {0, 99, 7}}}},
      {4, {{1, {0, 39, 3}}, {2, {40, 99, 5}}}},
      {5, {{7, {0, 99, 9}}}},
  };
  const std::map<int, std::vector<int>> singles{{1, {2}}, {2, {3}}, {3, {1}}, {4, {1}}, {5, {4, 2}}};
  // A line the table lacks becomes nine blanks, as long as three cells, so the lines after it keep
  // their positions.
  auto range_line = [&ranges](int g, int line) -> std::string {
    const auto group = ranges.find(g);
    if (group == ranges.end() || !group->second.count(line)) return std::string(9, ' ');
    const std::array<int, 3>& values = group->second.at(line);
    return cell(values[0]) + cell(values[1]) + cell(values[2]);
  };
  std::string item;
  for (int g = 1; g <= 5; ++g) {
    for (int line = 1; line <= kScoreRangeLines[static_cast<std::size_t>(g)]; ++line) {
      item += range_line(g, line) + "\r\n";
    }
    // The single values share one line after the group's ranges, in the order listed: group 5
    // gives "4  2  ".
    for (int value : singles.at(g)) item += cell(value);
    item += "\r\n";
  }
  write_bytes_at(lg.path("SYSTEMP.DAT"), lg.block.SCOREPOS, item);
}

void UpdateScenario::run(const std::string& script) {
  console.queue_script(script);
  try {
    run_update(console, lg.block);
  } catch (const ScriptExhausted&) {
    // A non-fatal failure: the test goes on after run returns, with the block as the program left
    // it.
    ADD_FAILURE() << "the key script ran out before the program ended; screen:\n" << console.screen_text();
  }
}

std::string record_image(const std::vector<std::string>& fields, const std::string& spec, long L) {
  std::string image;
  // Fields count from 1, so fields[0] is never used, and fields missing at the end become blanks.
  for (std::size_t k = 1; 2 * k <= spec.size(); ++k) {
    const int width = std::stoi(spec.substr(2 * (k - 1), 2));
    image += LJUST(k < fields.size() ? fields[k] : std::string(), width);
  }
  // The last two of the L bytes are for CR LF. With L = 20 the fields are padded, or cut, to 18.
  image.resize(static_cast<std::size_t>(L - 2), ' ');
  return image + "\r\n";
}

std::string with_field(std::string bytes, const std::string& spec, long L, long r, int k, const std::string& value) {
  const auto [column, width] = field_place(spec, k);
  // Records and columns count from 1, offsets from 0: with L = 64, record 3 and column 5 the
  // replacement starts at 2 * 64 + 5 - 1 = 132.
  bytes.replace(static_cast<std::size_t>((r - 1) * L + column - 1), static_cast<std::size_t>(width),
                LJUST(value, width));
  return bytes;
}

std::vector<std::string> play_file_problems(UpdateProgram& program) {
  std::vector<std::string> problems;
  const std::string file = program.files.read_at(kPlayFile, 0, program.files.length(kPlayFile));
  const long count = program.files.record_count(kPlayFile, kPlayRecordLength);
  std::set<long> live, deleted;
  for (long r = 1; r <= count; ++r) {
    const std::string raw =
        file.substr(static_cast<std::size_t>((r - 1) * kPlayRecordLength), static_cast<std::size_t>(kPlayRecordLength));
    // Records behind the end mark join neither set, so an index entry or a chain link that leads
    // to one is reported.
    if (is_end_record(raw)) break;
    (program.files.is_deleted(raw) ? deleted : live).insert(r);
  }
  // Index 1: each live play once, under the key of its fields.
  std::map<long, int> indexed;
  for (std::string entry = program.indexes.IDXFIRST(kPlayIndex, kPlayEntryLength, 1, kPlayEntryLength); !entry.empty();
       entry = program.indexes.IDXNEXT(kPlayIndex, kPlayEntryLength, 1, kPlayEntryLength)) {
    const long r = Indexes::record_of(entry);
    // Counted before the checks, so that a record indexed twice shows up in the pass over the live
    // plays.
    ++indexed[r];
    if (!live.count(r)) {
      problems.push_back("index entry of record " + std::to_string(r) + ", which is no live play");
    } else if (entry != play_key(read_play(program, r), r)) {
      problems.push_back("stale index key of record " + std::to_string(r) + ": '" + entry + "'");
    }
  }
  for (long r : live) {
    // operator[] gives 0 for a play the index never named, so missing and repeated entries are
    // caught by the same test.
    if (indexed[r] != 1) {
      problems.push_back("live play " + std::to_string(r) + " is " + std::to_string(indexed[r]) +
                         " times in the index");
    }
  }
  // The free chain: deleted records only, each once, all of them.
  std::set<long> chained;
  long r = static_cast<long>(VAL(program.files.read_at(program.files.sysfile(), program.block.PLAYFREEPOS, 4)));
  while (r != 0) {
    // This test also ends the walk: a loop in the chain comes back to a chained record, and a
    // number outside the file is not in deleted, so the substr below stays in range.
    if (!deleted.count(r) || chained.count(r)) {
      problems.push_back("free chain reaches record " + std::to_string(r) + " wrongly");
      break;
    }
    chained.insert(r);
    // The link to the next free record is the four characters after the record's first byte; 0
    // ends the chain.
    r = static_cast<long>(VAL(file.substr(static_cast<std::size_t>((r - 1) * kPlayRecordLength + 1), 4)));
  }
  // chained holds deleted records only, so equal sizes mean equal sets. The count is left out once
  // another problem is known, since a chain broken off above is short anyway.
  if (chained.size() != deleted.size() && problems.empty()) {
    problems.push_back("free chain holds " + std::to_string(chained.size()) + " of " + std::to_string(deleted.size()) +
                       " deleted plays");
  }
  return problems;
}

}  // namespace league
