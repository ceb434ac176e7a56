// LEAGUE HISTORY over long logs: the newest page and the oldest page of logs of
// 20,000, 200,000 and 2,000,000 lines, each read in a child process so that its
// peak memory (maximum resident set, the `peak_MiB` counter) is its own. The
// goal is a peak that stays the same whatever the log's length.
#include <benchmark/benchmark.h>
#include <sys/resource.h>  // IWYU pragma: keep (struct rusage)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/leaguelog.h"
#include "kickoff/history_screen.h"

namespace league {
namespace {

namespace fs = std::filesystem;

// The logs written for the run, removed at its end.
struct WrittenLogs {
  ~WrittenLogs() {
    std::error_code ignored;
    fs::remove_all(directory, ignored);
  }
  const fs::path directory = fs::temp_directory_path() / ("league-history-" + std::to_string(::getpid()));
};

// A log of `lines` changes of a season (a set-up line first), written once per
// size. With `imports`, most of them are the play import's runs: 50 IMPORT
// lines and their summary line, then one change of a franchise.
std::string log_file(long lines, bool imports = false) {
  static const WrittenLogs logs;
  const fs::path path = logs.directory / (std::to_string(lines) + (imports ? "-IMPORTS.LOG" : ".LOG"));
  if (fs::exists(path)) return path.string();
  fs::create_directories(logs.directory);
  std::ofstream out(path, std::ios::binary);
  LogEntry entry;
  entry.when = "2026-09-01 20:00:00";
  entry.program = "SETUP";
  entry.kind = std::string(logkind::SETUP);
  entry.detail = "league set up";
  out << format_log_line(entry) << "\r\n";
  entry.program = "ROSTER";
  for (long i = 1; i < lines; ++i) {
    constexpr long kRun = 52;  // 50 plays, the summary, a trade
    const long in_run = i % kRun;
    entry.week = static_cast<int>(imports ? i / kRun % 20 + 1 : i % 20 + 1);
    entry.program = imports && in_run <= 50 ? "PLAYIMP" : "ROSTER";
    entry.kind = std::string(i % 3 == 0 ? logkind::TRADE : logkind::START);
    if (imports) {
      entry.kind = std::string(in_run < 50 ? logkind::IMPORT : in_run == 50 ? logkind::IMPORTRUN : logkind::TRADE);
    }
    entry.player = "PLAYER" + std::to_string(i % 1100) + ", FIRST";
    entry.position = "QB";
    entry.club = "Chicago";
    entry.franchise = "FRANCHISE " + std::to_string(i % 16 + 1);
    entry.detail = "a change of the season";
    out << format_log_line(entry) << "\r\n";
  }
  return path.string();
}

// Runs `body` in a child process and returns its peak memory in MiB.
template <typename Body>
double in_child(const Body& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  int status = 0;
  struct rusage usage {};
  ::wait4(child, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The page of the newest changes (`oldest` false) or of the oldest ones.
void history_page(benchmark::State& state, bool oldest) {
  const long lines = state.range(0);
  const std::string path = log_file(lines);
  const long first = oldest ? (lines - 1) / kHistoryPageChanges * kHistoryPageChanges : 0;
  double peak = 0;
  for (auto _ : state) {
    peak = in_child([&] {
      const HistoryPage page = read_history_page(path, {}, HistoryScope::this_season, first);
      return page.total == lines && !page.rows.empty() ? 0 : 1;
    });
  }
  state.counters["peak_MiB"] = peak;
  state.counters["log_MiB"] = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
}

void BM_HistoryNewestPage(benchmark::State& state) {
  history_page(state, false);
}
void BM_HistoryOldestPage(benchmark::State& state) {
  history_page(state, true);
}
BENCHMARK(BM_HistoryNewestPage)->Arg(20000)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HistoryOldestPage)->Arg(20000)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A log of import runs, each shown as one row: the newest page, then the oldest
// with the oldest run open (its 49 plays are rows), in one child.
void BM_HistoryImportRuns(benchmark::State& state) {
  const long lines = state.range(0);
  const std::string path = log_file(lines, true);
  double peak = 0;
  const long rows = read_history_page(path, {}, HistoryScope::this_season, 0, 1).total;
  for (auto _ : state) {
    peak = in_child([&] {
      const HistoryPage newest = read_history_page(path, {}, HistoryScope::this_season, 0);
      const long oldest = (newest.total + 49 - 1) / kHistoryPageChanges * kHistoryPageChanges;
      const HistoryPage page = read_history_page(path, {}, HistoryScope::this_season, oldest, kHistoryPageChanges, 2);
      const auto members = std::count_if(page.rows.begin(), page.rows.end(),
                                         [](const HistoryRow& row) { return row.shape == HistoryRow::Shape::member; });
      return members == 49 ? 0 : 1;  // the first run's plays: lines 2-50
    });
  }
  state.counters["peak_MiB"] = peak;
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["log_MiB"] = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_HistoryImportRuns)->Arg(20000)->Arg(2000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the page read from a log held whole in memory (as the screen read
// it before it went by pages), for the memory it takes.
void BM_WholeLogInMemory(benchmark::State& state) {
  const std::string path = log_file(state.range(0));
  double peak = 0;
  for (auto _ : state) {
    peak = in_child([&] { return read_league_log(path).entries.empty() ? 1 : 0; });
  }
  state.counters["peak_MiB"] = peak;
}
BENCHMARK(BM_WholeLogInMemory)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace league
