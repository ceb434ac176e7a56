/*
 * Maps DOS names to host paths, replaces files by rename, and carries a league lock from one
 * program to the next across exec. file_exists, delete_file and copy_file go through
 * DriveMap::host_path first, while the atomic writers take host paths. copy_file and
 * replace_atomically both fill a file from create_temporary_beside and finish with rename_durably,
 * so the target's name changes after the new content is written. take_lock serves both ways to
 * obtain a LeagueLock and first tries a descriptor that hand_on announced in the environment.
 * Helpers report error numbers; outer functions return them or end the program.
 */
#include "data/platform.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/fatal.h"
#include "data/filecheck.h"
#include "data/handover.h"

namespace league {

namespace {

constexpr int kDriveC = 'C' - 'A';

// Letters of either case give 0 to 25: 'b' gives 1. Other characters land outside that range ('1'
// gives -16), so callers check the result or test for a letter first. The cast matters because
// toupper is undefined for a negative char.
int drive_index(char letter) {
  return std::toupper(static_cast<unsigned char>(letter)) - 'A';
}

bool has_drive_prefix(std::string_view name) {
  return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
}

std::string forward_slashes(std::string_view name) {
  std::string path(name);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

// A path inside a drive's directory; a leading '/' of the rest means the
// directory itself.
std::string inside(const std::string& directory, std::string rest) {
  while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
  // With the leading slashes gone, "games" and "/PLAY.5" give "games/PLAY.5", and "/" and "X" give
  // "/X" without a doubled slash. The result is never empty.
  if (rest.empty()) return directory.empty() ? std::string(".") : directory;
  if (directory.empty()) return rest;  // the working directory
  if (directory.back() == '/') return directory + rest;
  return directory + "/" + rest;
}

int open_retrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Writes all of `bytes` to fd; 0 or the error number.
int write_all(int fd, const char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // A zero count for a non-empty request would keep this loop spinning, so it is reported as a
    // full disk.
    if (n == 0) return ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// Works on the text alone: "a/b" gives "a", "x" gives "." and "/x" gives "/", so the result is
// never empty.
std::string directory_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Copies the bytes of in to out through a 4096-byte buffer; 0 or the error number.
int copy_bytes(int in, int out) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (const int error = write_all(out, buffer, static_cast<std::size_t>(n))) return error;
  }
}

// Compares device and inode, so two spellings, a symlink and its file, or two hard links count as
// the same. A path that cannot be examined, such as a target not yet there, gives false and the
// copy goes ahead.
bool same_file(const std::string& a, const std::string& b) {
  struct stat sa {};
  struct stat sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// A new temporary file beside `target`, created exclusively (a name planted there,
// a symlink included, is never followed or reused), with the permissions of
// `target` when it exists. Its descriptor, or -1 with errno set.
int create_temporary_beside(const std::string& target, std::string& temporary) {
  // mkostemp overwrites the six X in place, so name holds the real path afterwards. Staying in the
  // target's directory keeps the later rename within one file system, and atomic_leftovers
  // recognises this name pattern.
  std::string name = target + ".XXXXXX";
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat existing {};
  mode_t mode = 0;
  if (::stat(target.c_str(), &existing) == 0) {
    mode = existing.st_mode & 07777;
  } else {
    // The mask can be read only by setting it, so it is put back at once. With a mask of 022 a new
    // file gets 0644, as from a plain create; without the fchmod below it would keep mkostemp's
    // 0600.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd, mode) != 0) {
    // close and unlink may change errno, which the caller reads after the -1.
    const int error = errno;
    ::close(fd);
    ::unlink(name.c_str());
    errno = error;
    return -1;
  }
  temporary = std::move(name);
  return fd;
}

// Copies in (already open, stat known) into a temporary file beside `target` and
// renames it over the target; 0 or the error number, the temporary removed.
int copy_into(int in, const struct stat& source, const std::string& target) {
  std::string temporary;
  const int out = create_temporary_beside(target, temporary);
  if (out < 0) return errno;
  int error = copy_bytes(in, out);
  const struct timespec times[2] = {source.st_atim, source.st_mtim};
  // The times are set after the last write, because a later write would move the modification time
  // again.
  if (error == 0 && ::futimens(out, times) != 0) error = errno;
  // The data must reach the disk before the rename; otherwise a power cut could leave the target's
  // name on a file without its content.
  if (error == 0 && ::fdatasync(out) != 0) error = errno;
  if (::close(out) != 0 && error == 0) error = errno;
  if (error == 0) error = rename_durably(temporary, target);
  // If the rename worked but the directory sync failed, the temporary name is already gone, so
  // this unlink finds nothing and the new target stays.
  if (error != 0) ::unlink(temporary.c_str());
  return error;
}

std::optional<std::string> executable_directory() {
  char path[PATH_MAX];
  // readlink adds no terminating zero, so the string below is built from the count n.
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return std::nullopt;
  return directory_of(std::string(path, static_cast<std::size_t>(n)));
}

// hand_on writes the descriptor number under this name and handed_lock reads it in the next
// program, so both sides must agree on it.
constexpr const char* kHandedLockVariable = "LEAGUE_LOCK_FD";

// The descriptor of a lock handed on by the program that started this one (see
// LeagueLock::hand_on), when it is open on this lock file; -1 otherwise. A handed
// descriptor that is not adopted is closed, so it cannot keep the league locked.
int handed_lock(const std::string& path) {
  const char* text = std::getenv(kHandedLockVariable);
  if (text == nullptr) return -1;
  char* end = nullptr;
  const long number = std::strtol(text, &end, 10);
  ::unsetenv(kHandedLockVariable);
  // Accepts a whole decimal number from 3 up: "7" passes, while an empty text, "7x" and the
  // standard descriptors 0 to 2 are refused.
  if (end == text || *end != '\0' || number < 3 || number > INT_MAX) return -1;
  const int fd = static_cast<int>(number);
  struct stat held {};
  struct stat file {};
  if (::fstat(fd, &held) != 0) return -1;
  // The number alone proves nothing, since it may belong to another file or another league's lock.
  // Device and inode must match the lock file of this directory.
  if (::stat(path.c_str(), &file) != 0 || held.st_dev != file.st_dev || held.st_ino != file.st_ino) {
    if (S_ISREG(held.st_mode)) ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  return fd;
}

// Returns a descriptor that holds the lock, or -1 with busy set when someone else holds it. Other
// failures end the program here, so callers need to look only at busy.
int take_lock(const std::string& directory, bool& busy) {
  const std::string path = inside(directory, "LEAGUE.LCK");
  int fd = handed_lock(path);
  if (fd < 0) {
    fd = open_checked(path, O_RDWR | O_CREAT, path);
    if (fd < 0) fatal_os("open", path, errno);
  }
  int result;
  do {
    // An flock belongs to the open file description, which survives exec. On an adopted descriptor
    // that already holds the lock this call therefore succeeds at once, while a freshly opened one
    // would conflict with it, even within the same process.
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  busy = result != 0 && errno == EWOULDBLOCK;
  if (result != 0) {
    const int error = errno;
    ::close(fd);
    if (!busy) fatal_os("lock", path, error);
    return -1;
  }
  return fd;
}

}  // namespace

// ---- Drive map -------------------------------------------------------------------

DriveMap::DriveMap() {
  drives_[kDriveC] = std::string();
}

// Delegating to the default constructor gives C its root before the block is read. Empty values
// are skipped, so they leave C at the root and other drives absent.
DriveMap::DriveMap(const HandOver& block) : DriveMap() {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string directory = block.extra(std::string("DRIVE") + letter);
    if (!directory.empty()) set_drive(letter, directory);
  }
}

void DriveMap::set_drive(char letter, std::string directory) {
  const int index = drive_index(letter);
  if (index < 0 || index >= 26) return;
  if (directory.empty() && index != kDriveC) {
    drives_[static_cast<std::size_t>(index)].reset();
  } else {
    // For C the empty text stands for the file-system root with the working
    // directory as its current directory.
    drives_[static_cast<std::size_t>(index)] = forward_slashes(directory);
  }
}

bool DriveMap::has_drive(char letter) const {
  const int index = drive_index(letter);
  return index >= 0 && index < 26 && drives_[static_cast<std::size_t>(index)].has_value();
}

// With B set to "games", "b:\X" gives index 1 and the rest "/X", hence "games/X". With C at its
// default, "C:\X" gives "/X" and "C:X" gives "X", because the rest is used unchanged and its
// leading slash decides between root and working directory.
std::optional<std::string> DriveMap::host_path(std::string_view dos_name) const {
  int index = kDriveC;
  if (has_drive_prefix(dos_name)) {
    index = drive_index(dos_name[0]);
    dos_name.remove_prefix(2);
  }
  const auto& directory = drives_[static_cast<std::size_t>(index)];
  if (!directory) return std::nullopt;
  std::string rest = forward_slashes(dos_name);
  // The standard drive C: the root, its current directory the working directory.
  if (index == kDriveC && directory->empty()) return rest.empty() ? std::string(".") : rest;
  return inside(*directory, std::move(rest));
}

// ---- Files and directories ----------------------------------------------------------

char current_drive() {
  return 'C';
}

std::string current_directory() {
  char path[PATH_MAX];
  if (::getcwd(path, sizeof path) == nullptr) fatal_os("getcwd", ".", errno);
  return path;
}

// stat follows symlinks, so a link to a missing file counts as absent, and so does a directory.
bool file_exists(const DriveMap& drives, std::string_view dos_name) {
  const auto path = drives.host_path(dos_name);
  struct stat st {};
  return path && ::stat(path->c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

void delete_file(const DriveMap& drives, std::string_view dos_name) {
  const auto path = drives.host_path(dos_name);
  if (!path) return;
  if (::unlink(path->c_str()) != 0 && errno != ENOENT) fatal_os("delete", dos_name, errno);
}

int copy_file(const DriveMap& drives, std::string_view from, std::string_view to) {
  const auto source = drives.host_path(from);
  const auto target = drives.host_path(to);
  if (!source || !target) return ENOENT;
  // A file copied onto itself already holds its content; truncating it would lose it.
  if (same_file(*source, *target)) return 0;
  const int in = open_retrying(source->c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  struct stat st {};
  // Later steps run only while error is 0, so the first failure is the one returned and the source
  // is still closed on the way out.
  int error = ::fstat(in, &st) == 0 ? 0 : errno;
  if (error == 0 && S_ISDIR(st.st_mode)) error = EISDIR;
  if (error == 0) error = copy_into(in, st, *target);
  ::close(in);
  return error;
}

int off_standard_descriptors(int fd, std::string_view file) {
  if (fd > STDERR_FILENO) return fd;
  // Asks for the lowest free descriptor from 3 up. The duplicate is made before the old one is
  // closed, so the file stays open throughout.
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  const int error = errno;
  ::close(fd);
  if (moved < 0) fatal_os("dup", file, error);
  return moved;
}

int sync_directory_of(const std::string& path) {
  const int fd = open_retrying(directory_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  while (::fsync(fd) != 0) {
    if (errno == EINTR) continue;
    // Some file systems cannot sync a directory; there the rename is as durable as it gets.
    if (errno != EINVAL && errno != EROFS) error = errno;
    break;
  }
  ::close(fd);
  return error;
}

int rename_durably(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return errno;
  return sync_directory_of(to);
}

// lstat looks at the link itself; a missing path comes back unchanged, so a new file can be
// created there. realpath follows a whole chain of links, and a link that leads nowhere ends the
// program.
std::string replacement_target(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) fatal_os("resolve", path, errno);
  return resolved;
}

namespace {

// failed names the first step that went wrong and also stops the later ones; close runs in either
// case. The link is resolved first because the temporary file must lie beside the file that is
// really replaced.
void replace_atomically(const std::string& host_path, std::string_view bytes, bool flush,
                        const std::optional<ReplacementFault>& fault) {
  const std::string target = replacement_target(host_path);
  std::string temporary;
  int fd = create_temporary_beside(target, temporary);
  if (fd < 0) fatal_os("create", target + ".tmp", errno);
  fd = off_standard_descriptors(fd, temporary);
  const char* failed = nullptr;
  int error = write_all(fd, bytes.data(), fault ? std::min(fault->partial, bytes.size()) : bytes.size());
  // Raised after the partial write and before the cleanup, so a signal that kills the process
  // leaves the temporary file behind for atomic_leftovers to find.
  if (fault && fault->signal != 0) ::raise(fault->signal);
  if (fault && error == 0) error = fault->error;
  if (error != 0) failed = "write";
  if (!failed && flush && ::fsync(fd) != 0) error = errno, failed = "sync";
  if (::close(fd) != 0 && !failed) error = errno, failed = "close";
  if (!failed && (error = rename_durably(temporary, target)) != 0) failed = "rename";
  if (failed) {
    ::unlink(temporary.c_str());
    fatal_os(failed, host_path, error);
  }
}

}  // namespace

void write_file_atomically(const std::string& host_path, std::string_view bytes, bool flush) {
  replace_atomically(host_path, bytes, flush, std::nullopt);
}

void write_file_atomically(const std::string& host_path, std::string_view bytes, ReplacementFault fault) {
  replace_atomically(host_path, bytes, true, fault);
}

std::vector<std::string> atomic_leftovers(const std::string& directory, const std::vector<std::string>& targets) {
  constexpr std::size_t kUniqueChars = 6;  // the XXXXXX of mkostemp
  std::vector<std::string> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    const std::string name = entry.path().filename().string();
    // "PLAY.DAT.a1B2c3" has its dot seven characters from the end and yields the target
    // "PLAY.DAT". A name of seven characters or fewer would leave no target before the dot.
    if (name.size() <= kUniqueChars + 1 || name[name.size() - kUniqueChars - 1] != '.') continue;
    const std::string_view unique = std::string_view(name).substr(name.size() - kUniqueChars);
    if (!std::all_of(unique.begin(), unique.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
      continue;
    const std::string target = name.substr(0, name.size() - kUniqueChars - 1);
    if (std::find(targets.begin(), targets.end(), target) != targets.end()) found.push_back(entry.path().string());
  }
  // Directory iteration has no defined order, so sorting makes the result repeatable.
  std::sort(found.begin(), found.end());
  return found;
}

// ---- Starting the next program -------------------------------------------------------

std::string program_directory() {
  const auto directory = executable_directory();
  if (!directory) fatal_os("readlink", "/proc/self/exe", errno);
  return *directory;
}

int exec_suite_program(const std::string& name, const std::vector<std::string>& arguments) {
  const auto directory = executable_directory();
  if (!directory) return errno != 0 ? errno : ENOENT;
  const std::string path = inside(*directory, name);
  // These pointers borrow the text of path and arguments, which both outlive the execv call. execv
  // also needs the closing null pointer, and it passes on the environment, including the variable
  // set by hand_on.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(path.c_str(), argv.data());
  return errno;
}

int exec_kickoff(const std::string& handover_file) {
  return exec_suite_program("kickoff", {handover_file});
}

// ---- League lock ----------------------------------------------------------------------

LeagueLock::LeagueLock(const std::string& directory) {
  bool busy = false;
  fd_ = take_lock(directory, busy);
  if (busy) fatal("THE LEAGUE IN " + directory + " IS IN USE BY ANOTHER PROGRAM OF THE SUITE");
}

LeagueLock::~LeagueLock() {
  if (fd_ >= 0) ::close(fd_);
}

// Clears close-on-exec and publishes the number for handed_lock. If the exec fails, this object
// still owns the descriptor and its destructor closes it as usual.
void LeagueLock::hand_on() {
  if (fd_ < 0) return;
  const int flags = ::fcntl(fd_, F_GETFD);
  if (flags >= 0) ::fcntl(fd_, F_SETFD, flags & ~FD_CLOEXEC);
  ::setenv(kHandedLockVariable, std::to_string(fd_).c_str(), 1);
}

// The source gives up its descriptor; otherwise its destructor would close it and release the lock
// as try_take returns.
LeagueLock::LeagueLock(LeagueLock&& other) noexcept : fd_(other.fd_) {
  other.fd_ = -1;
}

std::optional<LeagueLock> LeagueLock::try_take(const std::string& directory) {
  bool busy = false;
  const int fd = take_lock(directory, busy);
  if (busy) return std::nullopt;
  return LeagueLock(Held{}, fd);
}

}  // namespace league
