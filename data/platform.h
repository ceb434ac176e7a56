// What the suite needs from the operating system beyond plain file access: DOS
// file names with drive letters, copying and deleting files, starting the next
// program of the suite, and the lock that keeps two programs off one league.
//
// DOS names. A name that begins with a letter and a colon ("A:PLAY.5", "b:\X")
// names a file on a drive. The drive map says which directory stands for each
// drive: the hand-over file's text value DRIVEA .. DRIVEZ (a value of the menu
// program, not a field of the block). A drive without such a value does not
// exist: its files are absent and copies to it fail. Drive C is the file-system
// root unless DRIVEC says otherwise. The current drive is C, and its current
// directory is the process's working directory, so "C:X" and "X" name the same
// file. Backslashes become '/'. A name without a drive is relative to the
// working directory ("\X" is absolute on drive C).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace league {

struct HandOver;

class DriveMap {
 public:
  // Only drive C, the file-system root.
  DriveMap();
  // Drive C plus every DRIVEx value of the block (DRIVEC replaces the root).
  explicit DriveMap(const HandOver& block);

  // Lets drive `letter` stand for `directory` (the empty text removes the drive;
  // for C it restores the root).
  void set_drive(char letter, std::string directory);
  bool has_drive(char letter) const;

  // The host path of a DOS name; nothing when its drive does not exist.
  std::optional<std::string> host_path(std::string_view dos_name) const;

 private:
  std::array<std::optional<std::string>, 26> drives_;
};

// The current drive letter ('C') and the current directory (the working directory).
char current_drive();
std::string current_directory();

bool file_exists(const DriveMap& drives, std::string_view dos_name);

// Deletes a file; an absent file (or drive) is no error. A refused deletion of an
// existing file ends the program (fatal_os).
void delete_file(const DriveMap& drives, std::string_view dos_name);

// Copies a file through a 4096-byte buffer, giving the copy the source's
// modification time. Returns 0 on success, otherwise the error number (ENOENT for
// a missing source or drive); a partial target is removed on failure.
int copy_file(const DriveMap& drives, std::string_view from, std::string_view to);

// Returns fd itself, or a duplicate above 2 (closing fd) when it is 0, 1 or 2, so
// that no file of the suite ever stands in for standard input, output or error.
// A refused duplication ends the program.
int off_standard_descriptors(int fd, std::string_view file);

// Replaces the file at `host_path` by `bytes` atomically: a temporary file in the
// same directory, created exclusively (never through a planted name or symlink) and
// flushed to disk (unless `flush` is false, for outputs that are made again at will,
// such as reports), then renamed over it, and the directory synced. When `host_path`
// is a symlink, the link stays and the file it points to is replaced. A refused
// operation removes the temporary file and ends the program.
void write_file_atomically(const std::string& host_path, std::string_view bytes, bool flush = true);

// Test seam of the atomic replacement (set through Files::replace_file): the write
// of the temporary file stops after `partial` bytes, then fails with `error`, or
// raises `signal` when it is not 0 (the kill tests).
struct ReplacementFault {
  std::size_t partial = 0;
  int error = 0;
  int signal = 0;
};
void write_file_atomically(const std::string& host_path, std::string_view bytes, ReplacementFault fault);

// The temporary files write_file_atomically leaves in `directory` when a run is
// killed inside it: NAME.XXXXXX (six letters or digits) for each NAME of
// `targets`; host paths, in name order.
std::vector<std::string> atomic_leftovers(const std::string& directory, const std::vector<std::string>& targets);

// The file the atomic replacement of `path` replaces: `path` itself, or the file
// a symlink at `path` points to.
std::string replacement_target(const std::string& path);

// Renames `from` to `to` and syncs the directory of `to`, so the rename survives a
// power cut; 0 or the error number.
int rename_durably(const std::string& from, const std::string& to);
// fsync of the directory that holds `path`; 0 or the error number.
int sync_directory_of(const std::string& path);

// The directory of the running executable (from /proc/self/exe).
std::string program_directory();

// Replaces the running program by `name` from the directory of the running
// executable, with the given arguments (argv[0] is the program's path). Returns
// only when the start failed, with the error number.
int exec_suite_program(const std::string& name, const std::vector<std::string>& arguments);

// Starts the menu program: `kickoff HANDOVER_FILE`. Returns only on failure, with
// the error number.
int exec_kickoff(const std::string& handover_file);

// The exclusive lock of one league: an flock on LEAGUE.LCK in the league's
// directory, held for the life of the object. The descriptor is closed on exec
// unless hand_on() passes it to the next program of the suite.
class LeagueLock {
 public:
  // Takes the lock; ends the program with "THE LEAGUE IN <dir> IS IN USE BY
  // ANOTHER PROGRAM OF THE SUITE" when another process holds it.
  explicit LeagueLock(const std::string& directory);
  ~LeagueLock();
  LeagueLock(const LeagueLock&) = delete;
  LeagueLock& operator=(const LeagueLock&) = delete;

  // Keeps the lock held across the start of the next program of the suite (exec),
  // which takes it over when it locks the same directory, so no other program can
  // take the league in between. Call it right before the exec.
  void hand_on();

  // Takes the lock when it is free; nothing when another process holds it.
  static std::optional<LeagueLock> try_take(const std::string& directory);

  LeagueLock(LeagueLock&& other) noexcept;
  LeagueLock& operator=(LeagueLock&&) = delete;

 private:
  struct Held {};
  LeagueLock(Held, int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace league
