// A record file read, never written: the one way the tools that only read a league
// (the report, the checker, the standings) see FRAN.DAT, PLAYER.DAT and PLAY.n.
//
// The file is read whole through the one check (a regular file of at most
// kMostRecordFileBytes; an absent file is never created) and counted as the record
// layer counts it (records_in). A last record cut short that counts is completed
// in memory the way the writer completes it on disk (last_record_completion), so
// every reader sees the records the programs see.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace league {

class RecordView {
 public:
  // The records of `bytes`, a file of record length L and field spec `spec`;
  // `name` names the file in messages ("FRAN.DAT", "PLAY.3").
  RecordView(std::string name, long L, std::string spec, std::string bytes);

  // The file at `host_path`; nothing when it is absent. A file that fails the check
  // or cannot be read ends the program (fatal, naming the path).
  static std::optional<RecordView> read(const std::string& host_path, std::string name, long L, std::string spec);

  const std::string& name() const { return name_; }
  long L() const { return L_; }
  long count() const { return count_; }
  // The file's length on disk, and whether its last record was cut short (and
  // completed here).
  long file_bytes() const { return file_bytes_; }
  bool last_record_completed() const { return completed_; }

  // Record n (1 .. count) as L bytes; empty for any other n.
  std::string_view raw(long n) const;
  // Field k of record n, trailing blanks removed; as stored, blanks included.
  std::string field(long n, int k) const;
  std::string padded_field(long n, int k) const;

 private:
  std::string name_;
  long L_;
  std::string spec_;
  std::string offsets_;
  std::string bytes_;
  long file_bytes_;
  long count_;
  bool completed_ = false;
};

}  // namespace league
