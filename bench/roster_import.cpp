// `leaguesetup --players FILE --season YEAR` on a synthetic all-seasons roster
// file (100,000 rows, 26 seasons, 36 columns) against the floor of reading the
// file once and splitting it at commas, in one run; and the peak memory of the
// leaguesetup program (a child process, its maxrss) on files of 10,000 and
// 100,000 rows, which must not grow with the file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>  // IWYU pragma: keep (struct rusage)
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/platform.h"
#include "tools/leaguesetup.h"

namespace {

namespace fs = std::filesystem;

// Times the import on generated roster files and samples its memory in a child process. Each
// benchmark first gets its roster file, which is written once under this temporary directory and
// reused by later calls and later runs. The import benchmarks then build their argument list,
// which also writes the league description into the same directory. That order matters, because
// only the roster step creates the directory. The timed loops start on finished files, so
// generation stays outside the measurement.
const fs::path kWork = fs::temp_directory_path() / "bench-roster-import";

// Rows like the nflverse roster file's: 26 seasons, 32 clubs, a position mix of
// a real roster (a quarter of the rows QB RB WR TE K), most players active.
std::string roster_file(int rows) {
  const fs::path path = kWork / ("roster-" + std::to_string(rows) + ".csv");
  // A file already there is reused whatever it holds, so a change to the rows below takes effect
  // only after the old file is deleted.
  if (fs::exists(path)) return path.string();
  fs::create_directories(kWork);
  std::ofstream out(path, std::ios::binary);
  // The file opens with a UTF-8 byte order mark and its lines end in CR LF, so the import has to
  // get past both.
  out << "\xEF\xBB\xBF"
         "season,team,position,depth_chart_position,jersey_number,status,full_name,first_name,last_name,"
         "birth_date,height,weight,college,gsis_id,espn_id,sportradar_id,yahoo_id,rotowire_id,pff_id,pfr_id,"
         "fantasy_data_id,sleeper_id,years_exp,headshot_url,ngs_position,week,game_type,status_description_abbr,"
         "football_name,esb_id,gsis_it_id,smart_id,entry_year,rookie_year,draft_club,draft_number\r\n";
  static const char* teams[] = {"ARI", "ATL", "BAL", "BUF", "CAR", "CHI", "CIN", "CLE", "DAL", "DEN", "DET",
                                "GB",  "HOU", "IND", "JAX", "KC",  "LA",  "LAC", "LV",  "MIA", "MIN", "NE",
                                "NO",  "NYG", "NYJ", "PHI", "PIT", "SEA", "SF",  "TB",  "TEN", "WAS"};
  static const char* positions[] = {"QB", "RB", "WR", "WR", "TE", "K",  "P",  "LS", "OL", "OL", "OL", "OL", "OL",
                                    "DL", "DL", "DL", "DL", "LB", "LB", "LB", "DB", "DB", "DB", "DB", "DB"};
  static const char* statuses[] = {"ACT", "ACT", "ACT", "RES", "INA"};
  // Rounded up so that the last rows do not spill into a 27th season. For 100,000 rows this gives
  // 3847, and row 99,999 falls in 1999 + 25 = 2024; rounded down to 3846, the last four rows would
  // land in 2025.
  const int per_season = (rows + 25) / 26;
  for (int i = 0; i < rows; ++i) {
    const int season = 1999 + i / per_season;
    const std::string first = "First" + std::to_string(i);
    const std::string last = "Last" + std::to_string(i);
    // Every row has 36 columns, but the quoted college holds a comma, and so does the quoted full
    // name in every tenth row. A plain split at commas therefore finds 37 or 38 pieces. With 32
    // clubs and 25 position slots, a pairing of the two repeats only after 800 rows.
    out << season << ',' << teams[i % 32] << ',' << positions[i % 25] << ',' << positions[i % 25] << ','
        << (i % 11 == 0 ? std::string("NA") : std::to_string(i % 99)) << ',' << statuses[i % 5] << ','
        << (i % 10 == 0 ? "\"" + first + " " + last + ", Jr.\"" : first + " " + last) << ',' << first << ',' << last
        << ",1990-01-01,6-2,215,\"College, State\",00-00" << 10000 + i << ',' << 3000000 + i
        << ",a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d," << 20000 + i << ',' << 10000 + i << ',' << 50000 + i << ",LastFi00,"
        << 15000 + i << ',' << 4000 + i << ',' << i % 15 << ",https://static.example/headshots/" << i << ".png,"
        << positions[i % 25] << ',' << i % 18 << ",REG,ACT," << first << ",SMI" << i << ",GSIS" << i << ",3200" << i
        << ',' << 2000 + i % 25 << ',' << 2000 + i % 25 << ",NA,NA\r\n";
  }
  return path.string();
}

std::string description_file() {
  const fs::path path = kWork / "league.txt";
  // The temporary stream closes at the end of this statement, so the text is on file before the
  // path is returned.
  std::ofstream(path) << "LEAGUE: BENCH LEAGUE\nFRANCHISE: ONE\nFRANCHISE: TWO\n"
                         "LIMIT: QB 3 1\nLIMIT: RB 4 2\nLIMIT: WR 4 2\nLIMIT: TE 2 1\nLIMIT: K 2 1\n"
                         "LIMIT: ST 2 1\nLIMIT: LB 2 1\nLIMIT: DB 2 1\nLIMIT: DT 1 1\nCLUBS: CURRENT\n";
  return path.string();
}

std::vector<std::string> setup_arguments(const std::string& file) {
  // Season 2012 lies inside the generated 1999 to 2024; in the 100,000-row file it covers rows
  // 50,011 to 53,857, counted from 0.
  return {"--force", "--players", file, "--season", "2012", description_file(), (kWork / "league").string()};
}

// The floor: the file read once in chunks, every field's end found at commas and
// line ends.
std::size_t split_at_commas(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  std::vector<char> buffer(1 << 16);
  std::vector<std::uint32_t> ends;
  std::size_t fields = 0;
  // The signed count lets a failed read, or a failed open before it, end the loop like the end of
  // the file does.
  for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) {
    for (ssize_t i = 0; i < got; ++i) {
      const char c = buffer[static_cast<std::size_t>(i)];
      if (c == ',' || c == '\n') {
        ends.push_back(static_cast<std::uint32_t>(i));
        // The comma operator keeps both steps under the if. The list is not cleared between
        // chunks, so a row cut by a chunk border is still counted whole, though its offsets then
        // refer to different chunks.
        if (c == '\n') fields += ends.size(), ends.clear();
      }
    }
  }
  ::close(fd);
  return fields;
}

void BM_SplitAtCommas(benchmark::State& state) {
  const std::string file = roster_file(100000);
  for (auto _ : state) benchmark::DoNotOptimize(split_at_commas(file));
}

void BM_LeaguesetupPlayers(benchmark::State& state) {
  const std::string file = roster_file(100000);
  const std::vector<std::string> arguments = setup_arguments(file);
  for (auto _ : state) {
    std::ostringstream out, err;
    if (league::leaguesetup(arguments, out, err) != 0) state.SkipWithError(err.str().c_str());
  }
}

// The leaguesetup program as a child process: its peak resident memory.
void BM_LeaguesetupPeakMemory(benchmark::State& state) {
  const std::string file = roster_file(static_cast<int>(state.range(0)));
  const std::vector<std::string> arguments = setup_arguments(file);
  const std::string program = league::program_directory() + "/leaguesetup";
  long peak_kb = 0;
  for (auto _ : state) {
    const pid_t child = ::fork();
    if (child == 0) {
      // Only standard output is silenced; the child's error messages still reach the console. If
      // execv fails, the child leaves with 127 without running the parent's exit handlers, and the
      // status check below reports it.
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    int status = 0;
    // wait4 fills in the usage of this one child, whereas RUSAGE_CHILDREN would give the largest
    // of all children waited for so far.
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("leaguesetup failed");
    peak_kb = usage.ru_maxrss;
  }
  state.counters["maxrss_kb"] = static_cast<double>(peak_kb);
  state.counters["file_mb"] = static_cast<double>(fs::file_size(file)) / 1e6;
}

BENCHMARK(BM_SplitAtCommas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeaguesetupPlayers)->Unit(benchmark::kMillisecond);
// Three fixed runs per size are enough, as the result is the memory counter, taken from the last
// run, and not the time.
BENCHMARK(BM_LeaguesetupPeakMemory)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
