// The suite's one CSV reader, for the public roster and play-by-play files.
//
// Streaming: the reader pulls bytes from a source in chunks and holds one row at
// a time, so its memory does not grow with the file. Columns are found by their
// header names. Read as the files' own ecosystem writes them (RFC 4180 with the
// usual leniency): fields may be quoted, a quoted field may hold commas, doubled
// quotes and line ends; rows end in CR LF, LF or CR; a UTF-8 byte-order mark
// before the header is skipped; blank lines are skipped; an empty field and the
// text NA are missing values.
//
//   CsvFileSource file(path);          // or any callable giving bytes, e.g. gzread
//   CsvReader csv(std::ref(file));
//   if (!csv.read_header()) ...        // empty file
//   auto team = csv.column("team");    // std::nullopt when the header lacks it
//   while (auto row = csv.next(); row != CsvRow::end) {
//     if (row != CsvRow::row) { report(path, csv.line(), csv.problem()); continue; }
//     use(csv.field(*team));
//   }
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace league {

// A source of bytes: fills at most `capacity` bytes of `buffer` and returns how
// many it gave, 0 at the end. A failing read is the source's to report (it knows
// the file); it then returns 0.
using CsvSource = std::function<std::size_t(char* buffer, std::size_t capacity)>;

// What `CsvReader::next` found.
enum class CsvRow {
  row,              // a row with as many fields as the header
  end,              // no more rows
  bad_field_count,  // a row with more or fewer fields than the header (still readable)
  unterminated,     // a quoted field still open at the end of the file
  too_long,         // a row longer than CsvReader::max_row_bytes (its rest is skipped)
  field_too_long,   // a field longer than CsvReader::max_field_bytes (the row's rest is skipped)
};

class CsvReader {
 public:
  // A row longer than this is refused rather than held: an unclosed quote must
  // not pull a whole file into memory.
  static constexpr std::size_t max_row_bytes = 1 << 20;
  // No field of the published files comes near this (their longest, a play's
  // description, is a few hundred bytes); a longer one is refused, not held.
  static constexpr std::size_t max_field_bytes = 64 * 1024;

  explicit CsvReader(CsvSource source, std::size_t chunk_bytes = 1 << 16);

  // Reads the first row as the column names; false when the file holds no row.
  bool read_header();
  const std::vector<std::string>& header() const { return header_; }
  // The column of that header name (the first of equal names).
  std::optional<std::size_t> column(std::string_view name) const;

  // Reads the next row.
  CsvRow next();
  std::size_t field_count() const { return field_ends_.size(); }
  // The text of a field of the current row; empty when missing (empty, NA) or
  // when the row has no such field.
  std::string_view field(std::size_t column) const;
  bool missing(std::size_t column) const { return field(column).empty(); }
  // The field as read, NA included.
  std::string_view raw_field(std::size_t column) const {
    if (column >= field_ends_.size()) return {};
    const std::size_t begin = column == 0 ? 0 : field_ends_[column - 1];
    return std::string_view(row_.data() + begin, field_ends_[column] - begin);
  }

  // The line on which the current row (or the header) begins, from 1.
  long line() const { return row_line_; }
  // What was wrong with the row `next` did not return as CsvRow::row, in words
  // ("5 fields where the header has 7"), for a message "FILE:LINE: ...".
  std::string problem() const;

 private:
  enum class RowEnd : std::uint8_t { line_end, file_end, too_long, unterminated };

  bool refill();
  bool at_end() { return pos_ == end_ && !refill(); }
  // Appends bytes to the row's last field; false when the field or the row grew
  // too long to hold (field_too_long_ tells which).
  bool append(const char* begin, const char* end) {
    const std::size_t n = static_cast<std::size_t>(end - begin);
    const std::size_t field_start = field_ends_.empty() ? 0 : field_ends_.back();
    if (row_size_ + n - field_start > max_field_bytes) {
      field_too_long_ = true;
      return false;
    }
    if (row_size_ + n > row_.size()) {
      if (row_size_ + n > max_row_bytes) return false;
      row_.resize(std::min(std::max(row_.size() * 2, row_size_ + n), max_row_bytes));
    }
    if (n) std::memcpy(row_.data() + row_size_, begin, n);
    row_size_ += n;
    return true;
  }
  RowEnd read_row();
  RowEnd read_quoted();
  void skip_rest_of_row();
  void end_field() { field_ends_.push_back(static_cast<std::uint32_t>(row_size_)); }

  CsvSource source_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool source_done_ = false;
  bool started_ = false;

  std::vector<char> row_ = std::vector<char>(256);  // the current row's fields, unescaped, back to back
  std::size_t row_size_ = 0;
  std::vector<std::uint32_t> field_ends_;  // where each field ends in row_
  std::vector<std::string> header_;
  long next_line_ = 1;
  long row_line_ = 0;
  CsvRow last_ = CsvRow::row;
  bool field_too_long_ = false;
  std::size_t long_field_ = 0;  // the field that was too long (from 0)
};

// Bytes of a file through read(2), as a CsvSource (pass it with std::ref).
class CsvFileSource {
 public:
  explicit CsvFileSource(const std::string& path);
  ~CsvFileSource();
  CsvFileSource(const CsvFileSource&) = delete;
  CsvFileSource& operator=(const CsvFileSource&) = delete;

  bool is_open() const { return fd_ >= 0; }
  // True after a read failed (the reader then saw the end of the file).
  bool failed() const { return failed_; }
  std::size_t operator()(char* buffer, std::size_t capacity);

 private:
  int fd_ = -1;
  bool failed_ = false;
};

// The column of each of `names` in the header, in the order given; the names the
// header lacks go to `missing` (their column is 0).
std::vector<std::size_t> find_columns(const CsvReader& csv, std::span<const std::string_view> names,
                                      std::vector<std::string>& missing);

// The same for a file that cannot be read without them: a missing column is an
// InputError "FILE:1: not WHAT: missing columns a, b".
std::vector<std::size_t> required_columns(const CsvReader& csv, std::span<const std::string_view> names,
                                          const std::string& file, const std::string& what);

// The next row of a file read to the end: false at its end; a row the reader
// refused is an InputError naming the file and line.
bool next_whole_row(CsvReader& csv, const std::string& file);

}  // namespace league
