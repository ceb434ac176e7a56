// Loading a full-size league into the roster program's indexes: the start-up of
// draft night (SYSTEMP.DAT items, FRAN.DAT into index 1, PLAYER.DAT into index 2,
// with their progress boxes) on the virtual console, against reading the same two
// files record by record with the record layer, and against the floor of reading
// each file once into memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/handover.h"
#include "data/league.h"
#include "data/records.h"
#include "data/text.h"
#include "roster/draft.h"
#include "roster/program.h"
#include "toolkit/virtual_console.h"

namespace league {
namespace {

constexpr long kFranRecords = 800;
constexpr long kPlayerRecords = 1100;

std::string record(const std::vector<std::string>& fields, const std::string& spec, long L) {
  std::string bytes;
  for (std::size_t k = 0; k < fields.size(); ++k) bytes += LJUST(fields[k], std::stoi(spec.substr(2 * k, 2)));
  return LJUST(bytes, static_cast<int>(L - 2)) + "\r\n";
}

// A league of 16 franchises with 800 drafted players (50 each) and 1100 players
// in PLAYER.DAT (the 800 drafted ones and 300 available), in a directory of its own.
class FullLeague {
 public:
  explicit FullLeague(long drafted = kFranRecords)
      : dir_(std::filesystem::temp_directory_path() / ("roster-load-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
    LeagueSetupValues setup;
    setup.league_name = "BENCH LEAGUE";
    for (int f = 0; f < kMaxFranchises; ++f)
      setup.franchises[static_cast<std::size_t>(f)] = "FRANCHISE " + std::to_string(f + 1);
    write_new_systemp((dir_ / systemp::FILENAME).string(), setup);
    const League tables;
    std::ofstream fran(dir_ / fran::FILENAME, std::ios::binary);
    std::ofstream players(dir_ / player::FILENAME, std::ios::binary);
    for (long i = 1; i <= kPlayerRecords; ++i) {
      const int pos = static_cast<int>(i % kPositions) + 1;
      const std::string name = "PLAYER " + LJUST(std::to_string(i), 5) + ", FIRST";
      const std::string team = tables.NFLTEAM[static_cast<std::size_t>(i % tables.NCLUBS + 1)];
      const bool on_franchise = i <= drafted;
      players << record({name, tables.pos_field(pos), on_franchise ? "N" : "", team, std::to_string(i)}, player::SPEC,
                        player::LENGTH);
      if (!on_franchise) continue;
      fran << record({name, tables.pos_field(pos), "", team, std::to_string(i),
                      setup.franchises[static_cast<std::size_t>(i % kMaxFranchises)], std::string(kWeeks, 'N'), "1"},
                     fran::HEADSPEC, fran::LENGTH);
    }
    block_ = default_handover();
    block_.OPTION = "1";
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  ~FullLeague() {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  HandOver& block() { return block_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path old_;
  HandOver block_;
};

std::string read_whole(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(name)), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// The start-up of draft night: both files into their indexes, unsorted.
void BM_RosterLoad(benchmark::State& state) {
  FullLeague league;
  for (auto _ : state) {
    HandOver block = league.block();
    VirtualConsole console;
    RosterContext context(console, block);
    start_roster(context.program);
    benchmark::DoNotOptimize(context.indexes.IDXCOUNT);
  }
}
BENCHMARK(BM_RosterLoad)->Unit(benchmark::kMillisecond);

// The same and the sorts draft night begins with (index 1 by franchise and
// position, index 2 by position).
void BM_RosterLoadAndSort(benchmark::State& state) {
  FullLeague league;
  for (auto _ : state) {
    HandOver block = league.block();
    VirtualConsole console;
    RosterContext context(console, block);
    start_roster(context.program);
    const RosterProgram& program = context.program;
    context.indexes.IDXSORT(kFranIndex, program.frankeys.start(2), program.frankeys.length(2));
    context.indexes.IDXSORT(kPlayerIndex, program.playerkeys.start(2), program.playerkeys.length(2));
    benchmark::DoNotOptimize(context.indexes.FOUNDKEY);
  }
}
BENCHMARK(BM_RosterLoadAndSort)->Unit(benchmark::kMillisecond);

// Both files read record by record through the record layer, as the loading
// reads them, without indexes or screen.
void BM_RecordByRecord(benchmark::State& state) {
  FullLeague league;
  for (auto _ : state) {
    Files files(league.block());
    std::string fran_offsets;
    std::string player_offsets;
    files.OPENFILE(fran::FILENAME, 1, fran_offsets, fran::SPEC, 2);
    files.OPENFILE(player::FILENAME, 2, player_offsets, player::SPEC, 2);
    std::vector<std::string> fields;
    const long drafted = files.record_count(1, fran::LENGTH);
    const long players = files.record_count(2, player::LENGTH);
    for (long r = 1; r <= drafted; ++r) files.GETDATA(fields, 1, fran::LENGTH, r, 2, fran::HEADSPEC);
    for (long r = 1; r <= players; ++r) files.GETDATA(fields, 2, player::LENGTH, r, 2, player::SPEC);
    benchmark::DoNotOptimize(fields);
  }
}
BENCHMARK(BM_RecordByRecord)->Unit(benchmark::kMillisecond);

// The floor: each file read once into memory.
void BM_ReadFilesOnce(benchmark::State& state) {
  FullLeague league;
  for (auto _ : state) {
    std::string fran = read_whole(fran::FILENAME);
    std::string players = read_whole(player::FILENAME);
    benchmark::DoNotOptimize(fran);
    benchmark::DoNotOptimize(players);
  }
}
BENCHMARK(BM_ReadFilesOnce)->Unit(benchmark::kMillisecond);

// ---- What durability costs a pick ------------------------------------------------------

constexpr long kPicks = 200;  // one per iteration, of the 500 players still available

// One pick of draft night on the full-size PLAYER.DAT (600 drafted players, so the
// index has room for the picks): PICKPLAYER, then the durability boundary the
// program passes before it waits for the next key, with the syncs done or not.
void pick_with_boundary(benchmark::State& state, bool syncing) {
  FullLeague league(kFranRecords - kPicks);
  HandOver block = league.block();
  VirtualConsole console;
  RosterContext context(console, block);
  start_roster(context.program);
  RosterProgram& program = context.program;
  // The orders and sorts draft night begins with.
  program.franorder = 2;
  program.playerorder = 2;
  program.draftedorder = 3;
  context.indexes.IDXSORT(kFranIndex, program.frankeys.start(2), program.frankeys.length(2));
  context.indexes.IDXSORT(kPlayerIndex, program.playerkeys.start(2), program.playerkeys.length(2));
  COUNTDRAFTED(program);
  context.files.set_syncing(syncing);
  context.files.sync_written_files();  // the writes of the loading are not the pick's
  DraftState draft;
  auto r = static_cast<std::int32_t>(kFranRecords - kPicks);
  for (auto _ : state) {
    PICKPLAYER(program, draft, ++r, 1);
    context.files.sync_written_files();
  }
}

void BM_PickSynced(benchmark::State& state) {
  pick_with_boundary(state, true);
}
BENCHMARK(BM_PickSynced)->Unit(benchmark::kMillisecond)->Iterations(kPicks);

void BM_PickNotSynced(benchmark::State& state) {
  pick_with_boundary(state, false);
}
BENCHMARK(BM_PickNotSynced)->Unit(benchmark::kMillisecond)->Iterations(kPicks);

}  // namespace
}  // namespace league
