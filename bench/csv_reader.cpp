// The CSV readers the suite could use, in one run on the same synthetic files:
// our own reader (exchange/csv.h), Debian's libcsv and libfccp, against the
// floor of reading the file once and splitting it at commas and line ends.
// Before timing, each candidate reads the shared table of cases
// (tests/support/csv_cases.h); the `cases_failed` counter says how many it
// got wrong.
#define CSV_IO_NO_THREAD
#include <benchmark/benchmark.h>
#include <csv.h>  // libcsv
#include <fcntl.h>
#include <libfccp/csv.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "exchange/csv.h"
#include "tests/support/csv_cases.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// ---- synthetic files ----------------------------------------------------------

// Like the all-seasons roster file: 100,000 rows of 36 columns, names quoted
// now and then (with a comma inside), NA jerseys, CR LF.
std::string roster_like_file() {
  // The static initializer writes the file on the first call only. Google Benchmark may call a
  // benchmark function several times while it settles on an iteration count, and those later calls
  // just get the path.
  static const std::string path = [] {
    const std::string p = (std::filesystem::temp_directory_path() / "bench-roster.csv").string();
    std::ofstream out(p, std::ios::binary);
    out << "season,team,position,depth_chart_position,jersey_number,status,full_name,first_name,last_name,"
           "birth_date,height,weight,college,gsis_id,espn_id,sportradar_id,yahoo_id,rotowire_id,pff_id,pfr_id,"
           "fantasy_data_id,sleeper_id,years_exp,headshot_url,ngs_position,week,game_type,status_description_abbr,"
           "football_name,esb_id,gsis_it_id,smart_id,entry_year,rookie_year,draft_club,draft_number\r\n";
    static const char* teams[] = {"ARI", "ATL", "BAL", "BUF", "CAR", "CHI", "KC", "LV"};
    static const char* positions[] = {"QB", "RB", "WR", "TE", "K", "OL", "DL", "LB", "DB"};
    for (int i = 0; i < 100000; ++i) {
      const std::string first = "First" + std::to_string(i % 977);
      const std::string last = "Last" + std::to_string(i % 1231);
      // Every tenth name holds a comma inside quotes: row 0 has "First0 Last0, Jr.", where a plain
      // split at commas finds 37 fields instead of 36.
      const bool quoted = i % 10 == 0;
      out << 1999 + i % 26 << ',' << teams[i % 8] << ',' << positions[i % 9] << ',' << positions[(i + 1) % 9] << ','
          << (i % 13 == 0 ? std::string("NA") : std::to_string(i % 99)) << ",ACT,"
          << (quoted ? "\"" + first + " " + last + ", Jr.\"" : first + " " + last) << ',' << first << ',' << last
          << ",1990-01-01,6-2,215,Some College,00-00" << 10000 + i << ',' << 3000000 + i
          << ",a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d," << 20000 + i << ',' << 10000 + i << ',' << 50000 + i
          << ",LastFi00," << 15000 + i << ',' << 4000 + i << ',' << i % 15 << ",https://static.example/headshots/" << i
          << ".png," << positions[i % 9] << ',' << i % 18 << ",REG,ACT," << first << ",SMI" << i << ",GSIS" << i
          << ",3200" << i << ',' << 2000 + i % 25 << ',' << 2000 + i % 25 << ",NA,NA\r\n";
    }
    return p;
  }();
  return path;
}

// Like a play-by-play season: 5,000 rows of 370 columns with a quoted
// description holding commas and quotes (a tenth of a real season).
std::string play_by_play_like_file() {
  static const std::string path = [] {
    const std::string p = (std::filesystem::temp_directory_path() / "bench-pbp.csv").string();
    std::ofstream out(p, std::ios::binary);
    for (int c = 0; c < 370; ++c) out << (c ? "," : "") << "col" << c;
    out << '\n';
    for (int i = 0; i < 5000; ++i) {
      for (int c = 0; c < 370; ++c) {
        if (c) out << ',';
        // The doubled quotes around Jr. stand for one literal quote each, inside a quoted field
        // that also holds commas.
        if (c == 20)
          out << "\"(12:3" << i % 10 << ") (Shotgun) P.Passer pass short left to R.Receiver to KC 45 for " << i % 40
              << " yards (D.Defender, \"\"Jr.\"\").\"";
        else if (c % 7 == 0)
          out << "NA";
        else
          out << (i * 31 + c) % 1000;
      }
      out << '\n';
    }
    return p;
  }();
  return path;
}

// ---- the candidates, each reading a file or a text ----------------------------

constexpr std::size_t chunk_bytes = 1 << 16;

// Our own reader: every field of every row looked at.
std::size_t own_reader_fields(league::CsvSource source, Rows* rows = nullptr) {
  league::CsvReader csv(std::move(source), chunk_bytes);
  std::size_t bytes = 0;
  // Without a header the result is 0 and the caller's rows stay empty.
  if (!csv.read_header()) return 0;
  while (csv.next() != league::CsvRow::end) {
    std::vector<std::string> row;
    for (std::size_t i = 0; i < csv.field_count(); ++i) {
      bytes += csv.raw_field(i).size();
      // Strings are copied only for the table of cases. The timed runs pass no rows, so they pay
      // for finding the fields and not for storing them.
      if (rows) row.emplace_back(csv.raw_field(i));
    }
    if (rows) rows->push_back(row);
  }
  return bytes;
}

// libcsv, fed chunk by chunk through its callbacks; the byte-order mark is
// skipped here (libcsv keeps it in the first name), blank trimming switched off.
struct LibcsvSink {
  std::size_t bytes = 0;
  // True until the first row end, which keeps the header names out of rows; their lengths still go
  // into bytes.
  bool in_header = true;
  Rows* rows = nullptr;
  std::vector<std::string> row;
};

// libcsv calls this at the end of each field and hands the sink back as data. The text comes with
// its length, so no terminating zero is needed.
void libcsv_field(void* text, std::size_t length, void* data) {
  auto* sink = static_cast<LibcsvSink*>(data);
  sink->bytes += length;
  if (sink->rows) sink->row.emplace_back(static_cast<const char*>(text), length);
}

void libcsv_row_end(int, void* data) {
  auto* sink = static_cast<LibcsvSink*>(data);
  if (sink->rows && !sink->in_header) sink->rows->push_back(sink->row);
  // Cleared after the header too, or its names would stand in front of the first data row.
  sink->row.clear();
  sink->in_header = false;
}

// libcsv asks this whether a byte is blank; answering no for every byte keeps the spaces at both
// ends of a field.
int no_blanks(unsigned char) {
  return 0;
}

std::size_t libcsv_fields(league::CsvSource source, Rows* rows = nullptr) {
  csv_parser parser;
  // CSV_STRICT makes a misplaced quote a parse error, and CSV_STRICT_FINI makes csv_fini fail when
  // the input ends inside a quoted field.
  csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
  csv_set_space_func(&parser, no_blanks);
  LibcsvSink sink;
  sink.rows = rows;
  std::vector<char> buffer(chunk_bytes);
  bool first = true;
  bool ok = true;
  // ok is tested before the source is called, so nothing more is read after a parse error; a
  // result of 0 is the normal end.
  for (std::size_t got; ok && (got = source(buffer.data(), buffer.size())) > 0;) {
    const char* begin = buffer.data();
    // begin and got must move together: a first chunk of 65536 bytes is parsed as 65533, and the
    // comparison with got below still holds.
    if (first && got >= 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0) begin += 3, got -= 3;
    first = false;
    // csv_parse returns the number of bytes it consumed; fewer than it was given means it stopped
    // at an error.
    ok = csv_parse(&parser, begin, got, libcsv_field, libcsv_row_end, &sink) == got;
  }
  // A last row without a line end is delivered only here, through the same callbacks.
  if (ok) ok = csv_fini(&parser, libcsv_field, libcsv_row_end, &sink) == 0;
  csv_free(&parser);
  // Rows collected before the error are dropped, so a rejected input is compared as no rows at
  // all.
  if (!ok && rows) rows->clear();
  return sink.bytes;
}

// libfccp reads lines first and then splits them, with a column count fixed at
// compile time and the columns named when the header is read.
class FccpSource : public io::ByteSourceBase {
 public:
  explicit FccpSource(league::CsvSource source) : source_(std::move(source)) {}
  int read(char* buffer, int size) override {
    return static_cast<int>(source_(buffer, static_cast<std::size_t>(size)));
  }

 private:
  league::CsvSource source_;
};

using Fccp3 = io::CSVReader<3, io::trim_chars<>, io::double_quote_escape<',', '"'>>;
using Fccp6 = io::CSVReader<6, io::trim_chars<>, io::double_quote_escape<',', '"'>>;

std::size_t fccp_cases(const std::string& text, Rows* rows) {
  try {
    auto pos = std::make_shared<std::size_t>(0);
    Fccp3 csv("case", std::make_unique<FccpSource>([&text, pos](char* buffer, std::size_t capacity) {
                const std::size_t n = std::min(capacity, text.size() - *pos);
                std::memcpy(buffer, text.data() + *pos, n);
                *pos += n;
                return n;
              }));
    // A missing a, b or c makes read_header throw, while further columns are skipped, so each row
    // handed on has exactly three fields.
    csv.read_header(io::ignore_extra_column, "a", "b", "c");
    std::string a, b, c;
    while (csv.read_row(a, b, c)) rows->push_back({a, b, c});
  } catch (const std::exception&) {
    // Errors arrive as exceptions here; as in libcsv_fields, a failed input leaves no rows.
    rows->clear();
  }
  return 0;
}

std::size_t fccp_roster_fields(const std::string& path) {
  Fccp6 csv(path);
  // Only six of the 36 columns are asked for, so the byte sum is smaller than the other readers',
  // though the whole file is still read.
  csv.read_header(io::ignore_extra_column, "season", "team", "position", "jersey_number", "status", "full_name");
  std::string season, team, position, jersey, status, name;
  std::size_t bytes = 0;
  while (csv.read_row(season, team, position, jersey, status, name))
    bytes += season.size() + team.size() + position.size() + jersey.size() + status.size() + name.size();
  return bytes;
}

// ---- the table of cases ------------------------------------------------------------

league::CsvSource text_source(const std::string& text) {
  // The position is shared, so a copy of the lambda goes on where the other stopped. The text is
  // held by reference and must outlive the source.
  auto pos = std::make_shared<std::size_t>(0);
  return [&text, pos](char* buffer, std::size_t capacity) {
    // With a text of 10 bytes and a capacity of 65536 the first call gives 10 and the second 0,
    // which marks the end.
    const std::size_t n = std::min(capacity, text.size() - *pos);
    std::memcpy(buffer, text.data() + *pos, n);
    *pos += n;
    return n;
  };
}

// Runs the candidate over the table: the counter of failures, and their names
// as the benchmark's label.
template <class Candidate>
void check_cases(benchmark::State& state, Candidate candidate) {
  int failed = 0;
  std::string names;
  for (const auto& c : league::csv_cases::all()) {
    Rows rows;
    // The returned byte count is ignored; a case passes only if its rows are equal to the expected
    // ones.
    candidate(c.input, &rows);
    if (rows == c.rows) continue;
    ++failed;
    // Two failures give "failed: A; B"; with none the label stays empty.
    names += (names.empty() ? "failed: " : "; ") + std::string(c.name);
  }
  state.counters["cases_failed"] = failed;
  state.SetLabel(names);
}

// ---- benchmarks -----------------------------------------------------------------

struct FileBytes {
  // The destructor closes the descriptor and a copy would close it again, so the benchmarks pass
  // the object on through std::ref.
  int fd;
  explicit FileBytes(const std::string& path) : fd(::open(path.c_str(), O_RDONLY)) {}
  ~FileBytes() { ::close(fd); }
  std::size_t operator()(char* buffer, std::size_t capacity) const {
    const ssize_t got = ::read(fd, buffer, capacity);
    // A read error (-1) becomes 0, which the callers take for the end of the file.
    return got > 0 ? static_cast<std::size_t>(got) : 0;
  }
};

// The floor: the file read once in chunks, every field's end found at commas and
// line ends (no quotes, no copies).
std::size_t split_at_commas(const std::string& path) {
  FileBytes file(path);
  std::vector<char> buffer(chunk_bytes);
  std::vector<std::uint32_t> ends;
  std::size_t fields = 0;
  for (std::size_t got; (got = file(buffer.data(), buffer.size())) > 0;) {
    for (std::size_t i = 0; i < got; ++i) {
      const char c = buffer[i];
      if (c == ',' || c == '\n') {
        // The offset counts from the start of the chunk, not of the file, and stays below 65536.
        ends.push_back(static_cast<std::uint32_t>(i));
        // "a,b,c" and its line end give three ends, so three fields. clear keeps the capacity,
        // which spares later lines an allocation.
        if (c == '\n') fields += ends.size(), ends.clear();
      }
    }
  }
  return fields;
}

std::size_t read_once(const std::string& path) {
  FileBytes file(path);
  std::vector<char> buffer(chunk_bytes);
  std::size_t bytes = 0;
  for (std::size_t got; (got = file(buffer.data(), buffer.size())) > 0;) bytes += got;
  return bytes;
}

void set_bytes(benchmark::State& state, const std::string& path) {
  // Needs the final iteration count, so it is called after the timed loop. Each candidate is
  // credited with the whole file, libfccp with its six columns too.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void BM_RosterReadOnce(benchmark::State& state) {
  const std::string path = roster_like_file();
  for (auto _ : state) benchmark::DoNotOptimize(read_once(path));
  set_bytes(state, path);
}

void BM_RosterSplitAtCommas(benchmark::State& state) {
  const std::string path = roster_like_file();
  for (auto _ : state) benchmark::DoNotOptimize(split_at_commas(path));
  set_bytes(state, path);
}

void BM_RosterOwnReader(benchmark::State& state) {
  const std::string path = roster_like_file();
  // The cases run before the timed loop and do not count in its time.
  check_cases(state, [](const std::string& text, Rows* rows) { return own_reader_fields(text_source(text), rows); });
  for (auto _ : state) {
    // Each iteration needs a new descriptor: after one pass the old one stands at the end of the
    // file and would give 0 bytes.
    FileBytes file(path);
    benchmark::DoNotOptimize(own_reader_fields(std::ref(file)));
  }
  set_bytes(state, path);
}

void BM_RosterLibcsv(benchmark::State& state) {
  const std::string path = roster_like_file();
  check_cases(state, [](const std::string& text, Rows* rows) { return libcsv_fields(text_source(text), rows); });
  for (auto _ : state) {
    FileBytes file(path);
    benchmark::DoNotOptimize(libcsv_fields(std::ref(file)));
  }
  set_bytes(state, path);
}

void BM_RosterFccp(benchmark::State& state) {
  const std::string path = roster_like_file();
  // fccp_cases already takes a text and rows, so it needs no lambda around it.
  check_cases(state, fccp_cases);
  for (auto _ : state) benchmark::DoNotOptimize(fccp_roster_fields(path));
  set_bytes(state, path);
}

void BM_PlayByPlaySplitAtCommas(benchmark::State& state) {
  const std::string path = play_by_play_like_file();
  for (auto _ : state) benchmark::DoNotOptimize(split_at_commas(path));
  set_bytes(state, path);
}

void BM_PlayByPlayOwnReader(benchmark::State& state) {
  const std::string path = play_by_play_like_file();
  // The table of cases is left to the roster benchmarks; this one only times the wide rows.
  for (auto _ : state) {
    FileBytes file(path);
    benchmark::DoNotOptimize(own_reader_fields(std::ref(file)));
  }
  set_bytes(state, path);
}

void BM_PlayByPlayLibcsv(benchmark::State& state) {
  const std::string path = play_by_play_like_file();
  for (auto _ : state) {
    FileBytes file(path);
    benchmark::DoNotOptimize(libcsv_fields(std::ref(file)));
  }
  set_bytes(state, path);
}

BENCHMARK(BM_RosterReadOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RosterSplitAtCommas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RosterOwnReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RosterLibcsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RosterFccp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayByPlaySplitAtCommas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayByPlayOwnReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayByPlayLibcsv)->Unit(benchmark::kMillisecond);

}  // namespace
