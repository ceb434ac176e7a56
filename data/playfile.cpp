#include "data/playfile.h"

#include <filesystem>

#include "data/fatal.h"
#include "data/handover.h"
#include "data/league.h"
#include "data/leaguelog.h"
#include "data/platform.h"
#include "data/records.h"
#include "data/text.h"

namespace league {

std::string play_file_name(const std::string& datapath, const std::string& week) {
  // A week is named by its number ("02" is week 2, PLAY.2).
  const auto number = week_number(week);
  return datapath + "PLAY." + (number ? std::to_string(*number) : TRIM(week));
}

std::vector<ZeroNamedPlayFile> zero_named_play_files(const std::string& directory) {
  namespace fs = std::filesystem;
  std::vector<ZeroNamedPlayFile> found;
  const fs::path folder = directory.empty() ? fs::path(".") : fs::path(directory);
  for (int week = 1; week <= 9; ++week) {
    ZeroNamedPlayFile file{week, "PLAY.0" + std::to_string(week), "PLAY." + std::to_string(week), false};
    std::error_code error;
    if (!fs::exists(fs::symlink_status(folder / file.old_name, error))) continue;
    file.both = fs::exists(fs::symlink_status(folder / file.new_name, error));
    found.push_back(std::move(file));
  }
  return found;
}

std::string zero_named_play_file_note(const ZeroNamedPlayFile& file) {
  return file.old_name + " holds week " + std::to_string(file.week) + "'s plays under a name the programs never read" +
         (file.both ? ", beside " + file.new_name + ": keep one of the two"
                    : ": update, playimport or kickoff renames it " + file.new_name);
}

namespace {

void log_rename(Files& files, const std::string& datapath, const std::string& program, const ZeroNamedPlayFile& file) {
  LogEntry entry;
  entry.week = file.week;
  entry.program = program;
  entry.kind = logkind::PLAYNAME;
  entry.detail = file.old_name + " renamed " + file.new_name + " (weeks are named without a leading zero)";
  append_log(files, datapath, std::move(entry));
}

}  // namespace

std::vector<std::string> rename_zero_named_play_files(Files& files, const std::string& datapath,
                                                      const std::string& program) {
  const std::optional<std::string> probe = files.drives().host_path(datapath + "PLAY.1");
  if (!probe) return {};
  const std::string directory = std::filesystem::path(*probe).parent_path().string();
  const std::vector<ZeroNamedPlayFile> found = zero_named_play_files(directory);
  for (const ZeroNamedPlayFile& file : found) {
    if (file.both)
      fatal(file.old_name + " and " + file.new_name + " both hold week " + std::to_string(file.week) +
            "'s plays; the programs read only " + file.new_name + ": keep one of the two and start again");
  }
  std::vector<std::string> said;
  const std::filesystem::path folder =
      directory.empty() ? std::filesystem::path(".") : std::filesystem::path(directory);
  for (const ZeroNamedPlayFile& file : found) {
    const std::string to = (folder / file.new_name).string();
    if (const int error = rename_durably((folder / file.old_name).string(), to)) fatal_os("rename", to, error);
    log_rename(files, datapath, program, file);
    said.push_back(file.old_name + " RENAMED " + file.new_name);
  }
  return said;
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
