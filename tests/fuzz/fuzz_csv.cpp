// The CSV reader: the rows of an input are the same whatever the chunks the
// source hands out (the first byte chooses their size), no field passes the
// reader's limit, and line numbers only grow.
#include <cstdlib>
#include <string>
#include <vector>

#include "exchange/csv.h"
#include "tests/fuzz/fuzz_league.h"

namespace {

struct Row {
  league::CsvRow kind;
  long line;
  std::vector<std::string> fields;
  std::string problem;
  bool operator==(const Row&) const = default;
};

std::vector<Row> rows_of(std::string_view text, std::size_t piece) {
  std::size_t at = 0;
  league::CsvReader csv([&](char* buffer, std::size_t capacity) {
    const std::size_t n = std::min({capacity, piece, text.size() - at});
    std::copy_n(text.data() + at, n, buffer);
    at += n;
    return n;
  });
  std::vector<Row> rows;
  if (!csv.read_header()) return rows;
  long last_line = 0;
  for (league::CsvRow kind = csv.next(); kind != league::CsvRow::end; kind = csv.next()) {
    Row row{kind, csv.line(), {}, kind == league::CsvRow::row ? "" : csv.problem()};
    if (row.line <= last_line || (kind != league::CsvRow::row && row.problem.empty())) std::abort();
    last_line = row.line;
    for (std::size_t i = 0; i < csv.field_count(); ++i) {
      if (csv.raw_field(i).size() > league::CsvReader::max_field_bytes) std::abort();
      row.fields.emplace_back(csv.raw_field(i));
    }
    if (kind == league::CsvRow::row && row.fields.size() != csv.header().size()) std::abort();
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text = league::fuzz::as_text(data + 1, size - 1);
  if (rows_of(text, 1 + data[0] % 64) != rows_of(text, 1 << 16)) std::abort();
  return 0;
}
