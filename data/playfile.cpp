/*
 * Names a week's play file, finds where its loaded part ends and gives out record numbers for new
 * plays. The extent found by the scan goes into both number-giving functions, which keep it in
 * step with the file. They reserve a place only; the text of the play is the caller's to write.
 */
#include "data/playfile.h"

#include "data/handover.h"
#include "data/league.h"
#include "data/records.h"
#include "data/text.h"

namespace league {

std::string play_file_name(const std::string& datapath, const std::string& week) {
  // A week is named by its number ("02" is week 2, PLAY.2).
  const auto number = week_number(week);
  return datapath + "PLAY." + (number ? std::to_string(*number) : TRIM(week));
}

bool is_end_record(std::string_view raw) {
  return raw.substr(0, ENDMARK.size()) == ENDMARK;
}

PlayFileExtent scan_play_file(const Files& files, int fileno) {
  const long count = files.record_count(fileno, play::LENGTH);
  for (long r = 1; r <= count; ++r) {
    const std::string head = files.read_at(fileno, (r - 1) * play::LENGTH, static_cast<long>(ENDMARK.size()));
    if (is_end_record(head)) return {r - 1, r};
  }
  return {count, 0};
}

long append_play_record(Files& files, int fileno, PlayFileExtent& extent) {
  const long r = extent.records + 1;
  if (extent.end_record != 0 && r >= extent.end_record) {
    const std::string mark = files.read_at(fileno, (extent.end_record - 1) * play::LENGTH, play::LENGTH);
    // With 7 plays and the mark in record 8, r is 8: the mark is copied to record 9 before 8 is
    // given out to be overwritten.
    extent.end_record = r + 1;
    files.write_at(fileno, (extent.end_record - 1) * play::LENGTH, mark);
  }
  extent.records = r;
  return r;
}

long new_play_record(Files& files, int fileno, long head_pos, PlayFileExtent& extent) {
  const long r = files.NEWREC(fileno, play::LENGTH, head_pos, extent.records);
  if (r <= extent.records) return r;  // a deleted record taken from the chain
  return append_play_record(files, fileno, extent);
}

}  // namespace league
