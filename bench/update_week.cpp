// A full-size season week of the update program, in-process on the virtual
// console: start-up loading (play file and drafted players), the play pass,
// preparing and crediting; against the floor of reading and writing the same
// files once each. The counters give the read and write system calls of one run
// (from /proc/self/io).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/handover.h"
#include "data/league.h"
#include "data/records.h"
#include "data/text.h"
#include "toolkit/virtual_console.h"
#include "update/credit.h"
#include "update/program.h"

namespace league {
namespace {

constexpr int kWeek = 7;
constexpr long kFranRecords = 800;
constexpr long kPlayerRecords = 1100;
constexpr long kPlays = 600;

struct IoCounts {
  long reads = 0;
  long writes = 0;
};

IoCounts io_counts() {
  std::ifstream in("/proc/self/io");
  IoCounts counts;
  std::string name;
  long value = 0;
  while (in >> name >> value) {
    if (name == "syscr:") counts.reads = value;
    if (name == "syscw:") counts.writes = value;
  }
  return counts;
}

std::string name_of(long i) {
  return "PLAYER " + LJUST(std::to_string(i), 4) + ", FIRST";
}

// A league of 800 drafted players (every one active in the week, a third of them
// starters), 1100 available players and 600 plays: two for each of 250 drafted
// players, 50 by their jersey only (names misspelt), 50 of players on no franchise.
class SeasonWeek {
 public:
  SeasonWeek() : dir_(std::filesystem::temp_directory_path() / ("update-week-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    block_ = default_handover();
    block_.WEEK = LJUST(std::to_string(kWeek), 2);
    LeagueSetupValues setup;
    setup.league_name = "BENCH LEAGUE";
    setup.franchises[0] = "BLUE DEVILS";
    setup.franchises[1] = "GRIDIRON GANG";
    setup.week = kWeek;
    write_new_systemp(systemp::FILENAME, setup);
    write_files();
  }
  ~SeasonWeek() {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }

  HandOver& block() { return block_; }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  void write_files() {
    Files files(block_);
    std::string offsets;
    files.OPENFILE(fran::FILENAME, 1, offsets, fran::SPEC, kFieldWidthDigits);
    for (long r = 1; r <= kFranRecords; ++r) {
      std::string starts(20, 'N');
      if (r % 3 == 0) starts[kWeek - 1] = 'S';
      std::vector<std::string> fields{"",        name_of(r),        std::to_string(r % 9 + 1) + "XX",        "",
                                      "Chicago", std::to_string(r), r % 2 ? "BLUE DEVILS" : "GRIDIRON GANG", starts,
                                      "1"};
      files.PUTDATA(fields, 1, fran::LENGTH, r, kFieldWidthDigits, fran::SPEC);
    }
    files.OPENFILE(player::FILENAME, 2, offsets, player::SPEC, kFieldWidthDigits);
    for (long r = 1; r <= kPlayerRecords; ++r) {
      std::vector<std::string> fields{
          "", name_of(r), std::to_string(r % 9 + 1) + "XX", r <= kFranRecords ? "N" : "", "Chicago", std::to_string(r)};
      files.PUTDATA(fields, 2, player::LENGTH, r, kFieldWidthDigits, player::SPEC);
    }
    files.OPENFILE(play_file_name("", block_.WEEK), 3, offsets, play::SPEC, kFieldWidthDigits);
    for (long r = 1; r <= kPlays; ++r) {
      const long player = (r - 1) / 2 + 1;  // 1..300
      std::string name = name_of(player);
      if (player > 250) name = player > 275 ? name_of(player + 1000) : "MISSPELT " + std::to_string(player);
      const long jersey = player > 275 ? player + 1000 : player;
      std::vector<std::string> fields{"",
                                      std::to_string(jersey),
                                      name,
                                      std::to_string(player % 9 + 1) + "XX",
                                      "Chicago",
                                      "",
                                      std::to_string(r % 12 + 1),
                                      std::to_string(r % 60),
                                      "",
                                      "3"};
      files.PUTDATA(fields, 3, play::LENGTH, r, kFieldWidthDigits, play::SPEC);
    }
  }

  std::filesystem::path dir_;
  std::filesystem::path old_;
  HandOver block_;
};

enum class Ending { left_open, closed_synced, closed_not_synced };

// The week's update; closed as the program ends it (the last durability boundary,
// with its syncs done or not) or left open, as the first figures were measured.
void week_run(SeasonWeek& week, Ending ending = Ending::left_open) {
  VirtualConsole console;
  UpdateContext context(console, week.block());
  context.files.set_syncing(ending != Ending::closed_not_synced);
  start_update(context.program);
  process_scoring_plays(context.program);
  prepare_franchises(context.program);
  credit_franchises(context.program);
  if (ending != Ending::left_open) context.files.close_all();
}

std::string read_whole(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY);
  std::string bytes(static_cast<std::size_t>(::lseek(fd, 0, SEEK_END)), ' ');
  benchmark::DoNotOptimize(::pread(fd, bytes.data(), bytes.size(), 0));
  ::close(fd);
  return bytes;
}

void write_whole(const std::string& name, const std::string& bytes) {
  const int fd = ::open(name.c_str(), O_WRONLY);
  benchmark::DoNotOptimize(::pwrite(fd, bytes.data(), bytes.size(), 0));
  ::close(fd);
}

void report_io(benchmark::State& state, IoCounts before, IoCounts after) {
  const double runs = static_cast<double>(state.iterations());
  state.counters["reads"] = static_cast<double>(after.reads - before.reads) / runs;
  state.counters["writes"] = static_cast<double>(after.writes - before.writes) / runs;
}

void BM_UpdateWeek(benchmark::State& state) {
  SeasonWeek week;
  week_run(week);  // the first pass renames the misspelt plays; later ones repeat the same work
  const IoCounts before = io_counts();
  for (auto _ : state) week_run(week);
  report_io(state, before, io_counts());
}
BENCHMARK(BM_UpdateWeek)->Unit(benchmark::kMillisecond);

// The full update with its end: the files closed through the durability boundary,
// synced or not (the difference is what durability costs a week).
void BM_UpdateWeekSynced(benchmark::State& state) {
  SeasonWeek week;
  week_run(week);
  for (auto _ : state) week_run(week, Ending::closed_synced);
}
BENCHMARK(BM_UpdateWeekSynced)->Unit(benchmark::kMillisecond);

void BM_UpdateWeekNotSynced(benchmark::State& state) {
  SeasonWeek week;
  week_run(week);
  for (auto _ : state) week_run(week, Ending::closed_not_synced);
}
BENCHMARK(BM_UpdateWeekNotSynced)->Unit(benchmark::kMillisecond);

// The floor: SYSTEMP.DAT, FRAN.DAT and the play file read once, the play file and
// FRAN.DAT written back once.
void BM_ReadWriteOnce(benchmark::State& state) {
  SeasonWeek week;
  const std::string play_file = play_file_name("", week.block().WEEK);
  const IoCounts before = io_counts();
  for (auto _ : state) {
    benchmark::DoNotOptimize(read_whole(systemp::FILENAME));
    const std::string fran = read_whole(fran::FILENAME);
    const std::string plays = read_whole(play_file);
    write_whole(play_file, plays);
    write_whole(fran::FILENAME, fran);
  }
  report_io(state, before, io_counts());
}
BENCHMARK(BM_ReadWriteOnce)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace league
