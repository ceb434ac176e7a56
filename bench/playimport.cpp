// The play-by-play import of one week from a full-size gzipped season, against
// `gzip -dc FILE > /dev/null` on the same file, in one run. The season file is
// built at run time: the real file's column names (the import's columns at their
// places among some 370), 50,000 rows with values of realistic widths (quoted
// descriptions with commas and quotes, ids, long decimals, NA). Each measured run
// is a child process, so its peak memory (maximum resident set) is its own: the
// `peak_MiB` counter. A hostile week (3,000 field goals of long descriptions) is
// measured the same way.
#include "tools/playimport.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>  // IWYU pragma: keep (struct rusage)
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/league.h"
#include "data/text.h"
#include "exchange/play_by_play.h"

namespace {

namespace fs = std::filesystem;
using league::PbpColumn;

constexpr int kRows = 50000;
constexpr int kColumns = 372;
constexpr int kWeeks = 18;
const char* const kClubs[] = {"ARI", "ATL", "BAL", "BUF", "CAR", "CHI", "CIN", "CLE", "DAL", "DEN", "DET",
                              "GB",  "HOU", "IND", "JAX", "KC",  "LAC", "LA",  "LV",  "MIA", "MIN", "NE",
                              "NO",  "NYG", "NYJ", "PHI", "PIT", "SF",  "SEA", "TB",  "TEN", "WAS"};

// Names of the columns the import does not read, after the families of the
// real file (expected points and win probability, air and yards after catch,
// timeouts, drive and series, ...).
std::vector<std::string> column_names() {
  std::vector<std::string> names(league::kPbpColumnNames.begin(), league::kPbpColumnNames.end());
  names.insert(names.end(), league::kYardageColumnNames.begin(), league::kYardageColumnNames.end());
  const char* families[] = {"epa",
                            "wpa",
                            "air_epa",
                            "yac_epa",
                            "comp_air_epa",
                            "comp_yac_epa",
                            "air_wpa",
                            "yac_wpa",
                            "total_home_epa",
                            "total_away_epa",
                            "xyac_mean_yardage",
                            "drive_play_count",
                            "series_result",
                            "fixed_drive",
                            "home_timeouts_remaining",
                            "spread_line"};
  for (int i = 0; static_cast<int>(names.size()) < kColumns; ++i)
    names.push_back(std::string(families[i % 16]) + (i < 16 ? "" : "_" + std::to_string(i / 16)));
  // The real file opens with play_id, game_id; keep the import's columns spread out.
  std::vector<std::string> spread;
  const std::size_t read = league::kPbpColumns + league::kYardageColumns;
  std::size_t next = read;
  for (std::size_t i = 0; i < read; ++i) {
    spread.push_back(names[i]);
    for (int k = 0; k < 7 && next < names.size(); ++k) spread.push_back(names[next++]);
  }
  while (next < names.size()) spread.push_back(names[next++]);
  return spread;
}

std::string player_id(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "00-00%05d", n % 100000);
  return text;
}

// One row's values of the import's columns; a scoring play every 18th row.
std::map<std::string, std::string> row_values(int i) {
  const int week = 1 + i * kWeeks / kRows;
  const int game = (i / 170) % 16;
  const std::string home = kClubs[(2 * game) % 32], away = kClubs[(2 * game + 1) % 32];
  const std::string pos = i % 2 ? home : away, def = i % 2 ? away : home;
  std::map<std::string, std::string> v;
  v["game_id"] = "2023_" + std::string(week < 10 ? "0" : "") + std::to_string(week) + "_" + away + "_" + home;
  v["play_id"] = std::to_string(40 + i % 4000);
  v["season"] = "2023";
  v["week"] = std::to_string(week);
  v["season_type"] = "REG";
  v["posteam"] = pos;
  v["defteam"] = def;
  v["qtr"] = std::to_string(1 + i % 4);
  v["time"] = std::to_string(i % 15) + ":" + std::to_string(10 + i % 50);
  v["play_type"] = i % 3 ? "pass" : "run";
  v["yards_gained"] = std::to_string(i % 23);
  for (const char* flag : {"touchdown", "pass_touchdown", "rush_touchdown", "return_touchdown", "safety",
                           "interception", "fumble_lost", "punt_blocked"})
    v[flag] = "0";
  // Each club's own three passers and twelve receivers, as a real week has them.
  const int club = static_cast<int>(std::find(std::begin(kClubs), std::end(kClubs), pos) - std::begin(kClubs));
  const int passer_number = club * 3 + i % 3, receiver_number = club * 12 + i % 12;
  const std::string passer = player_id(passer_number), receiver = player_id(1000 + receiver_number);
  v["passer_player_id"] = passer;
  v["passer_player_name"] = "P.Passer" + std::to_string(passer_number);
  v["receiver_player_id"] = receiver;
  v["receiver_player_name"] = "R.Receiver" + std::to_string(receiver_number);
  // The yardage columns: a completed pass or a run, a lost fumble now and then.
  for (const char* flag : {"play_deleted", "aborted_play", "two_point_attempt"}) v[flag] = "0";
  if (i % 3) {
    v["passing_yards"] = v["receiving_yards"] = v["yards_gained"];
    v["complete_pass"] = "1";
  } else {
    v["rusher_player_id"] = receiver;
    v["rusher_player_name"] = v["receiver_player_name"];
    v["rushing_yards"] = v["yards_gained"];
    v["complete_pass"] = "0";
  }
  if (i % 41 == 0) {
    v["fumble_lost"] = "1";
    v["fumbled_1_player_id"] = receiver;
    v["fumbled_1_player_name"] = v["receiver_player_name"];
    v["fumbled_1_team"] = pos;
  }
  v["desc"] = "\"(" + v["time"] + ") (Shotgun) " + v["passer_player_name"] + " pass short left to " +
              v["receiver_player_name"] + " to " + def + " 45 for " + v["yards_gained"] +
              " yards (D.Defender, \"\"Jr.\"\"). PENALTY on " + def + ", 5 yards, declined.\"";
  if (i % 18 == 0) {
    v["touchdown"] = "1";
    v["pass_touchdown"] = "1";
    v["td_team"] = pos;
    v["td_player_id"] = receiver;
    v["td_player_name"] = v["receiver_player_name"];
  }
  if (i % 18 == 1) {
    v["play_type"] = "extra_point";
    v["extra_point_result"] = "good";
    v["kicker_player_id"] = player_id(2000 + game);
    v["kicker_player_name"] = "K.Kicker" + std::to_string(game);
  }
  return v;
}

// The gzipped season file, built once.
const std::string& season_file() {
  static const std::string path = [] {
    const std::string p = (fs::temp_directory_path() / "bench-play_by_play_2023.csv.gz").string();
    gzFile out = gzopen(p.c_str(), "wb6");
    const std::vector<std::string> names = column_names();
    std::string line;
    for (const std::string& name : names) line += (line.empty() ? "" : ",") + name;
    line += "\n";
    gzwrite(out, line.data(), static_cast<unsigned>(line.size()));
    for (int i = 0; i < kRows; ++i) {
      const std::map<std::string, std::string> v = row_values(i);
      line.clear();
      for (std::size_t c = 0; c < names.size(); ++c) {
        if (c) line += ',';
        const auto found = v.find(names[c]);
        if (found != v.end())
          line += found->second.empty() ? "NA" : found->second;
        else if (c % 3 == 0)
          line += "NA";
        else if (c % 3 == 1)
          line += std::to_string((i + static_cast<int>(c)) % 100);
        else
          line += std::to_string(0.123456789 * static_cast<double>((i * 7 + static_cast<int>(c)) % 1000));
      }
      line += "\n";
      gzwrite(out, line.data(), static_cast<unsigned>(line.size()));
    }
    gzclose(out);
    return p;
  }();
  return path;
}

// A league in a temporary directory whose players are the file's passers,
// receivers and kickers of Kansas City (1,100 players in all).
const std::string& league_directory() {
  static const std::string dir = [] {
    const std::string d = (fs::temp_directory_path() / "bench-playimport-league").string();
    fs::remove_all(d);
    fs::create_directories(d);
    league::LeagueSetupValues setup;
    setup.league_name = "BENCH LEAGUE";
    setup.franchises[0] = "BLUE DEVILS";
    league::write_new_systemp(d + "/SYSTEMP.DAT", setup);
    std::string players;
    const auto add = [&players](const std::string& name, const std::string& pos, const std::string& team) {
      std::string record = league::LJUST(name, 20) + league::LJUST(pos, 3) + " " + league::LJUST(team, 10) + "    ";
      record.resize(38, ' ');
      players += record + "\r\n";
    };
    for (int i = 0; i < 97; ++i) add("PASSER" + std::to_string(i) + ", Pat", "1QB", "Kansas Cit");
    for (int i = 0; i < 389; ++i) add("RECEIVER" + std::to_string(i) + ", Ray", "3WR", "Kansas Cit");
    for (int i = 0; i < 16; ++i) add("KICKER" + std::to_string(i) + ", Kim", "5K ", "Kansas Cit");
    for (int i = 0; players.size() < 1100 * 40; ++i) add("FILLER" + std::to_string(i) + ", Fay", "2RB", "Chicago");
    FILE* file = std::fopen((d + "/PLAYER.DAT").c_str(), "wb");
    std::fwrite(players.data(), 1, players.size(), file);
    std::fclose(file);
    // The passers and receivers on the franchise from week 1.
    std::string frans;
    for (std::size_t at = 0; at < players.size(); at += 40) {
      const std::string name = players.substr(at, 20), pos = players.substr(at + 20, 3);
      if (pos != "1QB" && pos != "3WR") continue;
      std::string record = name + pos + " " + players.substr(at + 24, 10) + "    " + league::LJUST("BLUE DEVILS", 20) +
                           std::string(20, 'S') + "1     ";
      record.resize(254, ' ');
      frans += record + "\r\n";
    }
    file = std::fopen((d + "/FRAN.DAT").c_str(), "wb");
    std::fwrite(frans.data(), 1, frans.size(), file);
    std::fclose(file);
    return d;
  }();
  return dir;
}

// The same league with yardage lines (the PPR preset).
const std::string& yardage_league_directory() {
  static const std::string dir = [] {
    const std::string d = (fs::temp_directory_path() / "bench-playimport-yardage-league").string();
    fs::remove_all(d);
    fs::copy(league_directory(), d, fs::copy_options::recursive);
    FILE* file = std::fopen((d + "/RULES.DAT").c_str(), "wb");
    std::fputs("YARDAGE PRESET: PPR\r\n", file);
    std::fclose(file);
    return d;
  }();
  return dir;
}

// Runs `body` in a child process and returns its peak memory in MiB.
template <typename Body>
double in_child(const Body& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  int status = 0;
  struct rusage usage {};
  ::wait4(child, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) std::abort();
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_GzipDc(benchmark::State& state) {
  const std::string file = season_file();
  double peak = 0;
  for (auto _ : state) {
    peak = in_child([&file] {
      ::execlp("sh", "sh", "-c", ("gzip -dc '" + file + "' > /dev/null").c_str(), static_cast<char*>(nullptr));
      return 2;
    });
  }
  state.counters["peak_MiB"] = peak;
}
BENCHMARK(BM_GzipDc)->Unit(benchmark::kMillisecond)->UseRealTime();

// The week's import; with the argument 1 into the league with yardage lines
// (the players' yardage totalled and written as well).
void BM_ImportWeek(benchmark::State& state) {
  const std::string file = season_file();
  const std::string dir = state.range(0) ? yardage_league_directory() : league_directory();
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (const char* name : {"PLAY.1", "PLAYIMP.1", "UNPLACED.1", "LEAGUE.LOG"}) fs::remove(dir + "/" + name);
    state.ResumeTiming();
    peak = in_child([&] {
      std::ostringstream out, err;
      return league::playimport({"--week", "1", file, dir}, out, err, false);
    });
  }
  state.counters["peak_MiB"] = peak;
  std::error_code error;
  const auto plays = fs::file_size(dir + "/PLAY.1", error);
  state.counters["plays"] = error ? 0.0 : static_cast<double>(plays) / league::play::LENGTH;
}
BENCHMARK(BM_ImportWeek)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A hostile week: 3,000 field goals of week 1 by a kicker the league does not
// have (each is listed as not placed), every description `desc_bytes` long, in a
// gzipped file of the import's columns only.
std::string hostile_file(std::size_t desc_bytes) {
  const std::string p =
      (fs::temp_directory_path() / ("bench-hostile-" + std::to_string(desc_bytes) + ".csv.gz")).string();
  if (fs::exists(p)) return p;
  gzFile out = gzopen(p.c_str(), "wb9");
  std::string line;
  for (const std::string_view name : league::kPbpColumnNames) line += (line.empty() ? "" : ",") + std::string(name);
  line += "\n";
  gzwrite(out, line.data(), static_cast<unsigned>(line.size()));
  const std::string desc = "\"" + std::string(desc_bytes, 'F') + "\"";
  for (int i = 0; i < 3000; ++i) {
    std::map<std::string, std::string> v{{"game_id", "2023_01_BUF_KC"},
                                         {"play_id", std::to_string(100 + i)},
                                         {"season", "2023"},
                                         {"week", "1"},
                                         {"season_type", "REG"},
                                         {"posteam", "KC"},
                                         {"defteam", "BUF"},
                                         {"qtr", "1"},
                                         {"time", "1:00"},
                                         {"desc", desc},
                                         {"play_type", "field_goal"},
                                         {"field_goal_result", "made"},
                                         {"kick_distance", "40"},
                                         {"kicker_player_id", player_id(9000 + i)},
                                         {"kicker_player_name", "K.Nobody"}};
    line.clear();
    for (const std::string_view name : league::kPbpColumnNames) {
      const auto found = v.find(std::string(name));
      line += (line.empty() ? "" : ",") + (found == v.end() ? std::string("NA") : found->second);
    }
    line += "\n";
    gzwrite(out, line.data(), static_cast<unsigned>(line.size()));
  }
  gzclose(out);
  return p;
}

// The import of the hostile week: descriptions just under the 64 KiB a field may
// hold (the week is imported, its 3,000 plays listed as not placed), and of 1 MB
// (the file is refused at its first such row).
void BM_ImportHostileWeek(benchmark::State& state) {
  const std::string file = hostile_file(static_cast<std::size_t>(state.range(0)));
  const std::string dir = league_directory();
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (const char* name : {"PLAY.1", "PLAYIMP.1", "UNPLACED.1", "LEAGUE.LOG"}) fs::remove(dir + "/" + name);
    state.ResumeTiming();
    peak = in_child([&] {
      std::ostringstream out, err;
      return league::playimport({"--week", "1", file, dir}, out, err, false);
    });
  }
  std::error_code error;
  state.counters["peak_MiB"] = peak;
  state.counters["unplaced_MiB"] = static_cast<double>(fs::file_size(dir + "/UNPLACED.1", error)) / (1 << 20);
  if (error) state.counters["unplaced_MiB"] = 0;
  state.counters["file_MiB"] = static_cast<double>(fs::file_size(file)) / (1 << 20);
}
BENCHMARK(BM_ImportHostileWeek)->Arg(65000)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
