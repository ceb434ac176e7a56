// Files of fixed-length text records and the open-file table.
// Format: docs/files.md, Record files (layout, field specs, offset tables, the
// free-record chain, the cut-short last record).
//
// Field array: element 0 holds the raw record, elements 1.. the field values (read
// with trailing blanks removed).
//
// Nothing is buffered: every call reads or writes the file at once, with positioned
// reads and writes that finish short transfers and retry after interrupts; a record
// image or a field is written with one positioned write of the whole span. What is
// written reaches the disk itself at the durability boundary (sync_written_files),
// which the programs pass at the end of every action of the user.
//
// A cut-short last record is completed before the first record write into or behind
// it. Every refused operating-system call ends the program (fatal_os naming the
// operation, the file and the error). Data files never sit on descriptors 0 to 2.
#pragma once

#include <cerrno>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/platform.h"

namespace league {

struct HandOver;

// The field value k (1-based) of a record text held in memory, trailing blanks
// removed; the empty text for a field beyond the text.
std::string RECFIELD(std::string_view record, std::string_view offsets, std::string_view spec, int width_digits, int k);

// Number of fields of a spec: its length divided by W, rounded to nearest.
int field_count(std::string_view spec, int width_digits);
// Width of field k (1-based) of a spec.
int field_width(std::string_view spec, int width_digits, int k);
// The offset table of a spec (as OPENFILE fills it).
std::string offset_table(std::string_view spec, int width_digits);

// Whether a raw record (element 0) is deleted: its column 1 holds the deletion mark,
// one character (FREEREC writes the mark's first character). An empty mark marks no
// record, so no live record is ever taken for a deleted one.
bool record_is_deleted(std::string_view raw, std::string_view delmark);

// The records a file of `bytes` bytes holds: bytes / L rounded to nearest, so a last
// record cut short by less than half its length still counts.
long records_in(long bytes, long L);

// What makes a file of `bytes` bytes text of whole L-byte records when its last
// record was cut short and counts: the bytes to write at `at` (blanks up to column
// L - 2, then CR LF). Nothing when its records are whole or its cut tail does not
// count (the next record written there covers it).
struct RecordCompletion {
  long at = 0;
  std::string bytes;
};
std::optional<RecordCompletion> last_record_completion(long bytes, long L);

// Test seam of the write path: makes the nth positioned write from now on fail with
// `error`, after really writing `partial` bytes of it. Set with
// Files::set_write_fault; used by the reliability tests, never by the programs.
struct WriteFault {
  long nth = 1;  // 1: the next positioned write
  int error = EIO;
  std::size_t partial = 0;
  int signal = 0;  // non-zero: raise this signal after the partial bytes instead of failing (kill tests)
};

// How Files::open treats a file that does not exist.
enum class OpenMode {
  create_when_missing,  // created empty (the record files: FRAN.DAT, PLAYER.DAT, PLAY.n)
  existing_only,        // a missing file ends the program (SYSTEMP.DAT, written only by the set-up)
};

class Files {
 public:
  // The file number of SYSTEMP.DAT (which holds the chain heads), the deletion
  // mark and the drive map through which DOS names are opened.
  Files(int sysfile, std::string delmark, DriveMap drives = DriveMap());
  // SYSFILE, DELMARK and the drive map of the block.
  explicit Files(const HandOver& block);
  ~Files();  // closes every open file
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;

  // ---- The record operations -------------------------------------------------

  // Opens the file (a DOS name, with DATAPATH in front where the caller wants one)
  // under file number `fileno` for reading and writing at any position, creating it
  // empty when absent, and fills the offset table for the field spec. A number already in
  // use is closed first.
  void OPENFILE(const std::string& name, int fileno, std::string& offsets, const std::string& spec, int width_digits);

  // Reads record n into element 0 and its fields, trailing blanks removed, into
  // elements 1 .. field count (the array grows when it is too small). A record
  // behind the end of the file reads as far as the file goes (empty fields).
  void GETDATA(std::vector<std::string>& fields, int fileno, long L, long n, int width_digits, const std::string& spec);

  // Writes record n from elements 1 .. field count (each left-justified in its
  // width, cut when longer; missing elements count empty), blanks to column L - 2,
  // CR LF: all L bytes in one write (the file grows when needed). Element 0 is
  // emptied afterwards.
  void PUTDATA(std::vector<std::string>& fields, int fileno, long L, long n, int width_digits, const std::string& spec);

  // Field k of record n straight from the file, trailing blanks removed.
  std::string GETFIELD(int fileno, long L, long n, int k, const std::string& offsets, const std::string& spec,
                       int width_digits);

  // Writes value, left-justified and blank-padded or cut to the width of field k,
  // at its column of record n; no other byte of the file changes.
  void PUTFIELD(const std::string& value, int fileno, long L, long n, int k, const std::string& offsets,
                const std::string& spec, int width_digits);

  // Puts record n on the file's free-record chain whose head lies at head_pos of
  // SYSTEMP.DAT: DELMARK and the old head into columns 1 to 5 of record n, then n
  // (left-justified in 4) as the new head.
  void FREEREC(int fileno, long n, long L, long head_pos);

  // The number under which a new record is to be written: the chain head when the
  // chain is not empty (the head then moves to the next deleted record), else
  // count + 1 (the caller raises its count).
  long NEWREC(int fileno, long L, long head_pos, long count);

  // ---- Plain file access -----------------------------------------------------

  // Opens a file under a number without a field spec (SYSTEMP.DAT).
  void open(const std::string& name, int fileno, OpenMode mode = OpenMode::create_when_missing);
  bool is_open(int fileno) const;
  // The name the file was opened under (for messages).
  const std::string& name(int fileno) const;

  // File length in bytes, and the record count length / L rounded to nearest.
  long length(int fileno) const;
  long record_count(int fileno, long L) const;

  // Reads up to n bytes at byte position pos (fewer at the end of the file).
  std::string read_at(int fileno, long pos, long n) const;
  // Writes the bytes at byte position pos in one positioned write.
  void write_at(int fileno, long pos, std::string_view bytes);

  // Replaces a file (a DOS name) whole through write_file_atomically, first
  // removing the temporary files an earlier run cut short inside it left; a
  // durability boundary of its own. It counts as one positioned write for the
  // write seam. A refused operation ends the program.
  void replace_file(const std::string& name, std::string_view bytes);
  // Removes a file (absent: no error) and syncs its directory: a boundary of its own.
  void remove_durably(const std::string& name);

  // ---- A change of many whole files (the change of season) --------------------------
  // Each counts as one positioned write for the write seam, and a refused one
  // ends the program naming `shown` (the league file concerned); none of them is
  // a boundary of its own: the change passes its boundary with pass_boundary
  // once it is whole.
  // Creates the file at the host path (it must not exist), writes the bytes and
  // syncs it.
  void write_new_file(const std::string& host_path, std::string_view bytes, const std::string& shown);
  // Renames `from` to `to` (host paths) and syncs the directory of `to`.
  void rename_counted(const std::string& from, const std::string& to, const std::string& shown);
  // Removes a file (absent: no error) or an empty directory, and syncs the
  // directory that held it.
  void remove_counted(const std::string& host_path, const std::string& shown);
  // Tells the sync observer that a boundary passed outside the open-file table.
  void pass_boundary() {
    if (sync_observer_) sync_observer_();
  }
  // Closing a file written since the last durability boundary syncs it first.
  void close(int fileno);  // an unused number is no error
  void close_all();

  // ---- Durability boundary -------------------------------------------------------

  // The one place where the league's changes become durable: fdatasync of every
  // file written (write_at and the record operations above) since the last
  // boundary. A program passes it where an action of the user is complete (before
  // it waits for the next key, and when it ends), so a power cut loses at most the
  // action under way. A writer of another league file joins by opening its file
  // here and writing through write_at. A refused sync ends the program.
  void sync_written_files();

  // Whether a file (a DOS name) exists, and its deletion (an absent file is no
  // error), through the drive map.
  bool exists(const std::string& name) const { return file_exists(drives_, name); }
  void remove(const std::string& name) const { delete_file(drives_, name); }

  // ---- Free-record chain at load time --------------------------------------------

  // Empties a chain: four blanks at head_pos of SYSTEMP.DAT. load_records does this
  // before it reads a file and passes each deleted record to FREEREC, so the chain
  // lists the deleted records from the highest number down.
  void clear_chain(long head_pos);
  // record_is_deleted with this table's DELMARK.
  bool is_deleted(std::string_view raw) const;

  // SYSTEMP.DAT's file number and the deletion mark.
  int sysfile() const { return sysfile_; }
  const std::string& delmark() const { return delmark_; }
  const DriveMap& drives() const { return drives_; }

  // ---- Test seam ---------------------------------------------------------------
  void set_write_fault(std::optional<WriteFault> fault) { fault_ = fault; }
  // Called at every durability boundary that synced a file (the power-cut tests
  // take the league's state there).
  void set_sync_observer(std::function<void()> observer) { sync_observer_ = std::move(observer); }
  // Off: the boundary forgets what was written without syncing it (the
  // benchmarks measure what the syncs cost).
  void set_syncing(bool on) { syncing_ = on; }

 private:
  struct OpenFile {
    int fd = -1;
    std::string name;
    bool written = false;        // since the last durability boundary
    bool whole_records = false;  // known to end in a whole record
  };
  const OpenFile& file(int fileno) const;
  OpenFile& file(int fileno);
  // Completes a short last record before a record write at byte `pos` of the file.
  void make_last_record_whole(int fileno, long L, long pos);
  void sync(OpenFile& f);
  // The fault to inject into this positioned write, if any.
  std::optional<WriteFault> take_fault();

  int sysfile_;
  std::string delmark_;
  DriveMap drives_;
  std::map<int, OpenFile> open_;
  std::optional<WriteFault> fault_;
  std::function<void()> sync_observer_;
  bool syncing_ = true;
};

// One load of a record file, the free-record chain rebuilt from the deletion marks
// on the way (at every load, so a head left wrong by an interrupted run is repaired).
struct RecordLoad {
  RecordLoad(int file, long length, long head, long records)
      : fileno(file), L(length), head_pos(head), count(records) {}
  int fileno;
  long L;                     // record length
  long head_pos;              // the chain head's position in SYSTEMP.DAT
  long count;                 // records 1 .. count are read
  bool rebuild_chain = true;  // false: the chain and its head stay as they are
  // Reads record r and returns its raw record (element 0); nothing at an end mark,
  // where the load stops.
  std::function<std::optional<std::string>(long r)> read;
  // Takes a live record that is not left out.
  std::function<void(long r)> take;
  // Whether the caller has room for one more record (a full index); always unless given.
  std::function<bool()> room;
  // Whether a live record counts against that room; every one unless given.
  std::function<bool(long r)> wanted;
};

// Empties the chain at head_pos, then reads records 1 .. count in order: a deleted
// record goes on the chain (FREEREC), a live one to `take`. Once a wanted record
// finds no room, it and every record behind it stay as they are (deleted ones off
// the chain too) and are not taken. Returns how many wanted live records were left out.
long load_records(Files& files, const RecordLoad& load);

}  // namespace league
