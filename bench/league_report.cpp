// The weekly league report of a full-size season: 16 franchises, 800 drafted
// records, 20 weeks of 600 plays and a log of 20,000 lines, generated at run
// time; against the floor of reading every file of the league once. Then the
// report's peak memory over the season's log and over a log of 500,000 lines
// (the same season behind 24 earlier ones), each report made in a child process.
#include "exchange/league_report.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>  // IWYU pragma: keep (struct rusage)
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/handover.h"
#include "data/league.h"
#include "data/leaguelog.h"
#include "data/records.h"
#include "data/text.h"

namespace league {
namespace {

namespace fs = std::filesystem;

constexpr int kFranchises = 16;
constexpr long kFranRecords = 800;
constexpr long kPlayerRecords = 1100;
constexpr long kPlaysPerWeek = 600;
constexpr int kSeasonWeeks = 20;
constexpr long kSeasonLogLines = 20000;  // one season's log

// A small deterministic generator, so every run reports the same season.
class Random {
 public:
  // Returns 0 to n - 1; n must be above 0. The state wraps at 64 bits, and the shift by 33 keeps
  // its upper 31 bits, since the low bits of such a generator repeat after short periods.
  int below(int n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(n));
  }

 private:
  std::uint64_t state_ = 20;
};

// A record of the field spec's fields, blank-padded, then CR LF at its length.
std::string record_text(const std::vector<std::string>& fields, const std::string& spec, long L) {
  // Fields follow the order of the spec, whose fields are counted from 1, hence k + 1. A list
  // shorter than the spec leaves the rest of the record blank; with L = 40 the text takes 38 bytes
  // and CR LF the last two.
  std::string text;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    text += LJUST(fields[k], field_width(spec, kFieldWidthDigits, static_cast<int>(k) + 1));
  }
  return LJUST(text, static_cast<int>(L) - 2) + "\r\n";
}

// f counts from 0 and the name from 1: 0 gives "FRANCHISE 1" and 15 gives "FRANCHISE 16".
std::string franchise_name(int f) {
  return "FRANCHISE " + std::to_string(f + 1);
}

std::string player_name(long r) {
  return "PLAYER" + std::to_string(r) + ", FIRST";
}

std::string pos_field(long r) {
  // Codes run from 1 to kPositions and start over, so neighbouring records get different positions
  // and code 0 does not occur.
  const int code = static_cast<int>(r % kPositions) + 1;
  return std::to_string(code) + League().POSABBR[static_cast<std::size_t>(code)];
}

class FullSeason {
 public:
  // The log holds `log_lines`: the season's own lines behind as many earlier
  // seasons (each begun by its set-up line) as fill the rest.
  explicit FullSeason(long log_lines = kSeasonLogLines)
      : dir_(fs::temp_directory_path() / ("league-report-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
    write_systemp_and_block();
    write_rosters();
    write_plays();
    write_log(log_lines);
  }
  ~FullSeason() { fs::remove_all(dir_); }

  const fs::path& dir() const { return dir_; }
  // Lists what is there at the time of the call, so a benchmark that also writes reports must call
  // this before the first one.
  std::vector<fs::path> files() const {
    std::vector<fs::path> all;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      if (entry.is_regular_file()) all.push_back(entry.path());
    }
    return all;
  }

 private:
  void write(const std::string& name, const std::string& bytes) const {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before anything reads it. Binary mode keeps CR LF as it is.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }

  void write_systemp_and_block() {
    LeagueSetupValues setup;
    setup.league_name = "BENCH LEAGUE";
    for (int f = 0; f < kFranchises; ++f) setup.franchises[static_cast<std::size_t>(f)] = franchise_name(f);
    setup.week = kSeasonWeeks + 1;  // the season is over: week 20 is the last played
    write_new_systemp((dir_ / systemp::FILENAME).string(), setup);
    HandOver block = default_handover();
    block.LEAGUENAME = setup.league_name;
    write_handover(block, (dir_ / kHandoverFile).string());
  }

  // 50 players per franchise, about 20 starting each week, points every week.
  void write_rosters() {
    std::string frans;
    for (long r = 1; r <= kFranRecords; ++r) {
      std::string starts(kSeasonWeeks, 'N');
      // Two blocks of kWeeks fields: points scored as a starter, then points scored on the bench.
      // Weeks after kSeasonWeeks stay empty.
      std::vector<std::string> points(2 * kWeeks);
      for (int w = 0; w < kSeasonWeeks; ++w) {
        // Two chances in five, so about 20 of a franchise's 50 players start.
        const bool starter = random_.below(5) < 2;
        starts[static_cast<std::size_t>(w)] = starter ? 'S' : 'N';
        // Only one of a week's two fields is filled: for w = 2 a starter's points go to index 2, a
        // benched player's to kWeeks + 2.
        points[static_cast<std::size_t>(starter ? w : kWeeks + w)] = std::to_string(random_.below(30));
      }
      std::vector<std::string> fields = {player_name(r),
                                         pos_field(r),
                                         "",
                                         "Chicago",
                                         std::to_string(r),
                                         franchise_name(static_cast<int>(r % kFranchises)),
                                         starts,
                                         "1",
                                         "",
                                         ""};
      // The points come after the ten fields above, so a field added to that list moves all of
      // them within the record.
      fields.insert(fields.end(), points.begin(), points.end());
      frans += record_text(fields, fran::SPEC, fran::LENGTH);
    }
    write(fran::FILENAME, frans);
    std::string players;
    // Records 1 to 800 carry the "N" and match the drafted players by number and name; 801 to 1100
    // have that field empty.
    for (long r = 1; r <= kPlayerRecords; ++r) {
      players += record_text({player_name(r), pos_field(r), r <= kFranRecords ? "N" : "", "Chicago", std::to_string(r)},
                             player::SPEC, player::LENGTH);
    }
    write(player::FILENAME, players);
  }

  void write_plays() {
    for (int w = 1; w <= kSeasonWeeks; ++w) {
      std::string plays;
      for (long p = 1; p <= kPlaysPerWeek; ++p) {
        const long r = random_.below(static_cast<int>(kPlayerRecords)) + 1;
        // The same formula as in write_rosters, so a play names the franchise that holds the
        // player. Records above 800 are on no roster and get an empty name.
        const std::string franchise = r <= kFranRecords ? franchise_name(static_cast<int>(r % kFranchises)) : "";
        plays += record_text({std::to_string(r), player_name(r), pos_field(r), "Chicago", franchise,
                              std::to_string(random_.below(play::TYPES) + 1), std::to_string(random_.below(80)), "",
                              std::to_string(random_.below(7))},
                             play::SPEC, play::LENGTH);
      }
      write("PLAY." + std::to_string(w), plays);
    }
  }

  // The log, season by season, written as it is made (a long log is not held).
  void write_log(long log_lines) {
    std::ofstream out(dir_ / leaguelog::FILENAME, std::ios::binary);
    for (long left = log_lines; left > 0; left -= kSeasonLogLines) {
      write_season_log(out, std::min(left, kSeasonLogLines), left > kSeasonLogLines);
    }
  }

  // A season's `lines`: the draft (800 picks, every tenth undone and made again),
  // then the season's changes spread over the weeks. An earlier season begins
  // with its set-up line (the league replaced since).
  void write_season_log(std::ofstream& out, long lines, bool earlier) {
    long written = 0;
    const auto add = [&](int week, std::string_view kind, long r, const std::string& detail) {
      LogEntry entry;
      entry.when = "2026-09-01 20:00:00";
      entry.week = week;
      entry.program = kind == logkind::SETUP ? "SETUP" : "ROSTER";
      entry.kind = std::string(kind);
      if (kind != logkind::SETUP) {
        entry.player = player_name(r);
        entry.position = log_position(pos_field(r));
        entry.club = "Chicago";
        entry.franchise = franchise_name(static_cast<int>(r % kFranchises));
      }
      entry.detail = detail;
      out << format_log_line(entry) << "\r\n";
      ++written;
    };
    if (earlier) add(0, logkind::SETUP, 0, "league set up: an earlier season");
    for (long r = 1; r <= kFranRecords; ++r) {
      add(1, logkind::PICK, r, "");
      if (r % 10 == 0) {
        add(1, logkind::UNDO, r, "available again");
        add(1, logkind::PICK, r, "");
      }
    }
    const std::vector<std::string_view> kinds = {logkind::START, logkind::BENCH, logkind::PLAYADD, logkind::TRADE,
                                                 logkind::WAIVE};
    while (written < lines) {
      const int week = random_.below(kSeasonWeeks) + 1;
      add(week, kinds[static_cast<std::size_t>(random_.below(static_cast<int>(kinds.size())))],
          random_.below(static_cast<int>(kFranRecords)) + 1, "a change of the season");
    }
  }

  fs::path dir_;
  Random random_;
};

// Copies the whole file into memory; a file that cannot be opened gives an empty string.
std::string read_whole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The report gathered from the files and made into HTML, text and CSV, in memory.
void BM_LeagueReportMade(benchmark::State& state) {
  // The season is generated before the loop, so its cost is not in the measured time.
  FullSeason season;
  for (auto _ : state) {
    const LeagueReport report = read_league_report(season.dir());
    benchmark::DoNotOptimize(report_html(report));
    benchmark::DoNotOptimize(report_text(report));
    benchmark::DoNotOptimize(report_csv(report));
  }
}
BENCHMARK(BM_LeagueReportMade)->Unit(benchmark::kMillisecond);

// The whole report: gathered from the files, written as HTML, text and CSV.
void BM_LeagueReport(benchmark::State& state) {
  FullSeason season;
  // The reports go into the season's own directory, so they are removed together with it, and each
  // iteration overwrites those of the one before.
  const fs::path out = season.dir() / "out";
  for (auto _ : state) {
    const LeagueReport report = read_league_report(season.dir());
    write_report_file(out.string() + ".html", report_html(report));
    write_report_file(out.string() + ".txt", report_text(report));
    benchmark::DoNotOptimize(write_report_csv(out, report));
  }
}
BENCHMARK(BM_LeagueReport)->Unit(benchmark::kMillisecond);

// The floor: every file of the league read once.
void BM_ReadAllFilesOnce(benchmark::State& state) {
  FullSeason season;
  const std::vector<fs::path> files = season.files();
  for (auto _ : state) {
    for (const fs::path& file : files) benchmark::DoNotOptimize(read_whole(file));
  }
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_ReadAllFilesOnce)->Unit(benchmark::kMillisecond);

// Both in the same iterations, so that the ratio is taken under the same load
// of the machine: the report (written) against reading every file once.
void BM_ReportAgainstFloor(benchmark::State& state) {
  FullSeason season;
  // Taken before any report is written, so the floor does not read the out files.
  const std::vector<fs::path> files = season.files();
  const fs::path out = season.dir() / "out";
  double floor_seconds = 0;
  double report_seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (const fs::path& file : files) benchmark::DoNotOptimize(read_whole(file));
    // This one reading ends the floor and starts the report, so nothing falls between the two
    // times.
    const auto read = std::chrono::steady_clock::now();
    const LeagueReport report = read_league_report(season.dir());
    write_report_file(out.string() + ".html", report_html(report));
    write_report_file(out.string() + ".txt", report_text(report));
    benchmark::DoNotOptimize(write_report_csv(out, report));
    const auto reported = std::chrono::steady_clock::now();
    floor_seconds += std::chrono::duration<double>(read - start).count();
    report_seconds += std::chrono::duration<double>(reported - read).count();
  }
  const double runs = static_cast<double>(state.iterations());
  // Totals are in seconds: 0.5 s over 10 iterations gives 50 ms.
  state.counters["floor_ms"] = 1000 * floor_seconds / runs;
  state.counters["report_ms"] = 1000 * report_seconds / runs;
  // A ratio of the totals, not a mean of ratios: 3 s of reports against 1.5 s of reading gives 2.
  state.counters["ratio"] = report_seconds / floor_seconds;
}
BENCHMARK(BM_ReportAgainstFloor)->Unit(benchmark::kMillisecond);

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

// The report made in memory over a log of range(0) lines, in a child process:
// its time and its peak resident memory (`peak_MiB`), which stays the same
// whatever the log's length.
void BM_ReportPeakMemory(benchmark::State& state) {
  const FullSeason season(state.range(0));
  double peak = 0;
  for (auto _ : state) {
    peak = in_child([&] {
      const LeagueReport report = read_league_report(season.dir());
      const bool made = !report_html(report).empty() && !report_text(report).empty() && !report_csv(report).empty();
      return made && report.draft && report.transactions && !report.transactions->empty() ? 0 : 1;
    });
  }
  state.counters["peak_MiB"] = peak;
  state.counters["fork_MiB"] = in_child([] { return 0; });  // what the child starts with: the benchmark's own
  state.counters["log_MiB"] =
      static_cast<double>(fs::file_size(season.dir() / leaguelog::FILENAME)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ReportPeakMemory)->Arg(kSeasonLogLines)->Arg(500000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace league
