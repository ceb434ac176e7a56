/*
 * Holds a record file in memory and hands out its records and fields without touching the disk
 * again. Reading loads the bytes, and construction derives the offset table and the record count
 * and fills up a short last record in memory only; raw checks the record number for both field
 * readers.
 */
#include "data/recordview.h"

#include "data/filecheck.h"
#include "data/league.h"
#include "data/records.h"
#include "data/text.h"

namespace league {

RecordView::RecordView(std::string name, long L, std::string spec, std::string bytes)
    : name_(std::move(name)),
      L_(L),
      spec_(std::move(spec)),
      offsets_(offset_table(spec_, kFieldWidthDigits)),
      bytes_(std::move(bytes)),
      file_bytes_(static_cast<long>(bytes_.size())),
      count_(records_in(file_bytes_, L)) {
  if (const std::optional<RecordCompletion> completion = last_record_completion(file_bytes_, L)) {
    // May drop a lone CR, which the appended line end replaces.
    bytes_.resize(static_cast<std::size_t>(completion->at));
    bytes_ += completion->bytes;
    completed_ = true;
  }
}

std::optional<RecordView> RecordView::read(const std::string& host_path, std::string name, long L, std::string spec) {
  std::optional<std::string> bytes = read_whole_file(host_path, kMostRecordFileBytes);
  if (!bytes) return std::nullopt;
  return RecordView(std::move(name), L, std::move(spec), std::move(*bytes));
}

std::string_view RecordView::raw(long n) const {
  // A tail too short to count stays out of reach.
  if (n < 1 || n > count_) return {};
  return std::string_view(bytes_).substr(static_cast<std::size_t>((n - 1) * L_), static_cast<std::size_t>(L_));
}

std::string RecordView::field(long n, int k) const {
  return RECFIELD(raw(n), offsets_, spec_, kFieldWidthDigits, k);
}

std::string RecordView::padded_field(long n, int k) const {
  const std::size_t entry = static_cast<std::size_t>(4 * (k - 1));
  if (k < 1 || entry >= offsets_.size()) return {};
  const auto column = static_cast<std::size_t>(checked_whole_number(offsets_.substr(entry, 4)).value_or(0));
  const std::string_view record = raw(n);
  // Entries without a usable column and records out of range give the empty text; otherwise blanks
  // are kept.
  if (column < 1 || column > record.size()) return {};
  return std::string(record.substr(column - 1, static_cast<std::size_t>(field_width(spec_, kFieldWidthDigits, k))));
}

}  // namespace league
