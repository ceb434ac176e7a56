#include "exchange/csv.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "data/text.h"
#include "exchange/bytesource.h"

namespace league {

namespace {

// Bytes that end a run of plain field text.
constexpr std::array<bool, 256> plain_stops = [] {
  std::array<bool, 256> stops{};
  for (unsigned char c : {',', '\r', '\n', '"'}) stops[c] = true;
  return stops;
}();

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

}  // namespace

CsvReader::CsvReader(CsvSource source, std::size_t chunk_bytes)
    : source_(std::move(source)), buffer_(chunk_bytes < 16 ? 16 : chunk_bytes) {}

// Refills the buffer once it is used up; false at the end of the source.
bool CsvReader::refill() {
  pos_ = end_ = 0;
  while (!source_done_ && end_ == 0) {
    const std::size_t got = source_(buffer_.data(), buffer_.size());
    if (got == 0) source_done_ = true;
    end_ = got;
  }
  if (!started_) {
    started_ = true;
    // A byte-order mark may straddle tiny chunks: gather its three bytes first.
    while (!source_done_ && end_ < byte_order_mark.size()) {
      const std::size_t got = source_(buffer_.data() + end_, buffer_.size() - end_);
      if (got == 0) source_done_ = true;
      end_ += got;
    }
    if (std::string_view(buffer_.data(), end_).starts_with(byte_order_mark)) pos_ = byte_order_mark.size();
    return pos_ < end_ || refill();
  }
  return end_ > 0;
}

bool CsvReader::read_header() {
  header_.clear();
  if (next() == CsvRow::end) return false;
  for (std::size_t i = 0; i < field_count(); ++i) header_.emplace_back(raw_field(i));
  return true;
}

std::optional<std::size_t> CsvReader::column(std::string_view name) const {
  for (std::size_t i = 0; i < header_.size(); ++i)
    if (header_[i] == name) return i;
  return std::nullopt;
}

std::string_view CsvReader::field(std::size_t column) const {
  const std::string_view text = raw_field(column);
  return text == "NA" ? std::string_view() : text;
}

CsvRow CsvReader::next() {
  row_size_ = 0;
  field_ends_.clear();
  while (!at_end() && (buffer_[pos_] == '\n' || buffer_[pos_] == '\r')) {  // blank lines
    if (buffer_[pos_] == '\n') ++next_line_;
    ++pos_;
  }
  if (at_end()) return last_ = CsvRow::end;
  row_line_ = next_line_;
  field_too_long_ = false;
  switch (read_row()) {
    case RowEnd::too_long:
      long_field_ = field_ends_.size();
      skip_rest_of_row();
      return last_ = field_too_long_ ? CsvRow::field_too_long : CsvRow::too_long;
    case RowEnd::unterminated: return last_ = CsvRow::unterminated;
    case RowEnd::line_end:
    case RowEnd::file_end: break;
  }
  if (!header_.empty() && field_count() != header_.size()) return last_ = CsvRow::bad_field_count;
  return last_ = CsvRow::row;
}

// Reads fields up to the row's end; the row's line end is consumed. Plain
// fields that follow each other within the buffer are split in one loop.
CsvReader::RowEnd CsvReader::read_row() {
  static constexpr char quote = '"';
  for (;;) {  // a field that may begin with a quote
    if (at_end()) {
      end_field();
      return RowEnd::file_end;
    }
    if (buffer_[pos_] == '"') {
      ++pos_;
      if (const RowEnd e = read_quoted(); e != RowEnd::line_end) return e;
    }
    for (;;) {  // plain text: a quote inside it, or after a closing quote, is kept as text
      if (at_end()) {
        end_field();
        return RowEnd::file_end;
      }
      const char* const data = buffer_.data();
      const char* const last = data + end_;
      const char* const begin = data + pos_;
      const char* p = begin;
      while (p != last && !plain_stops[static_cast<unsigned char>(*p)]) ++p;
      if (!append(begin, p)) return RowEnd::too_long;
      pos_ = static_cast<std::size_t>(p - data);
      if (p == last) continue;
      const char stop = *p;
      ++pos_;
      if (stop == '"') {
        if (!append(&quote, &quote + 1)) return RowEnd::too_long;
        continue;
      }
      end_field();
      if (stop == ',') {
        if (pos_ < end_ && buffer_[pos_] != '"') continue;
        break;
      }
      if (stop == '\r' && !at_end() && buffer_[pos_] == '\n') ++pos_;  // CR LF (or a CR alone)
      ++next_line_;
      return RowEnd::line_end;
    }
  }
}

// The inside of a quoted field, after its opening quote, up to and with its
// closing quote. Returns line_end when the field closed.
CsvReader::RowEnd CsvReader::read_quoted() {
  for (;;) {
    if (at_end()) return RowEnd::unterminated;
    const char* begin = buffer_.data() + pos_;
    const char* stop = static_cast<const char*>(std::memchr(begin, '"', end_ - pos_));
    const char* run_end = stop ? stop : buffer_.data() + end_;
    for (const char* p = begin; p != run_end; ++p) next_line_ += *p == '\n';
    if (!append(begin, run_end)) return RowEnd::too_long;
    pos_ = static_cast<std::size_t>(run_end - buffer_.data());
    if (!stop) continue;
    ++pos_;                                   // the quote
    if (!at_end() && buffer_[pos_] == '"') {  // a doubled quote
      static constexpr char quote = '"';      // `stop` may lie in a refilled buffer now
      if (!append(&quote, &quote + 1)) return RowEnd::too_long;
      ++pos_;
      continue;
    }
    return RowEnd::line_end;
  }
}

// After a row too long to hold: its bytes up to the next line end go unread
// (a quoted line end is not told apart here; the row is lost either way).
void CsvReader::skip_rest_of_row() {
  row_size_ = 0;
  field_ends_.clear();
  while (!at_end()) {
    const char* begin = buffer_.data() + pos_;
    const char* nl = static_cast<const char*>(std::memchr(begin, '\n', end_ - pos_));
    if (nl) {
      pos_ = static_cast<std::size_t>(nl - buffer_.data()) + 1;
      ++next_line_;
      return;
    }
    pos_ = end_;
  }
}

std::string CsvReader::problem() const {
  switch (last_) {
    case CsvRow::bad_field_count:
      return std::to_string(field_count()) + (field_count() == 1 ? " field" : " fields") + " where the header has " +
             std::to_string(header_.size());
    case CsvRow::unterminated: return "a quoted field is not closed before the end of the file";
    case CsvRow::too_long: return "a row longer than " + std::to_string(max_row_bytes) + " bytes";
    case CsvRow::field_too_long:
      return "field " + std::to_string(long_field_ + 1) +
             (long_field_ < header_.size() ? " (" + header_[long_field_] + ")" : std::string()) + " is longer than " +
             std::to_string(max_field_bytes) + " bytes";
    case CsvRow::row:
    case CsvRow::end: break;
  }
  return {};
}

CsvFileSource::CsvFileSource(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}

CsvFileSource::~CsvFileSource() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t CsvFileSource::operator()(char* buffer, std::size_t capacity) {
  if (fd_ < 0 || failed_) return 0;
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, capacity);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EINTR) continue;
    failed_ = true;
    return 0;
  }
}

std::vector<std::size_t> find_columns(const CsvReader& csv, std::span<const std::string_view> names,
                                      std::vector<std::string>& missing) {
  std::vector<std::size_t> columns;
  for (std::string_view name : names) {
    const std::optional<std::size_t> column = csv.column(name);
    if (!column) missing.emplace_back(name);
    columns.push_back(column.value_or(0));
  }
  return columns;
}

std::vector<std::size_t> required_columns(const CsvReader& csv, std::span<const std::string_view> names,
                                          const std::string& file, const std::string& what) {
  std::vector<std::string> missing;
  std::vector<std::size_t> columns = find_columns(csv, names, missing);
  if (missing.empty()) return columns;
  throw InputError(file + ":1: not " + what + ": missing column" + (missing.size() > 1 ? "s " : " ") +
                   joined(missing, ", "));
}

bool next_whole_row(CsvReader& csv, const std::string& file) {
  const CsvRow row = csv.next();
  if (row == CsvRow::end) return false;
  if (row != CsvRow::row) throw InputError(file + ":" + std::to_string(csv.line()) + ": " + csv.problem());
  return true;
}

}  // namespace league
