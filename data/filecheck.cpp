/*
 * Decides whether a path may be opened, read whole or written to, mostly from what stat reports
 * about it. open_checked applies one test twice, to the name and then to the open descriptor, and
 * read_whole_file builds on it, holding the size bound again while it reads. A second group
 * recognises league files by upper-cased name, and league_output_refusal combines that with file
 * identity so that links are caught too. Reasons travel as strings, empty meaning no objection.
 */
#include "data/filecheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "data/clubs.h"
#include "data/correction.h"
#include "data/fatal.h"
#include "data/handover.h"
#include "data/league.h"
#include "data/league_rules.h"
#include "data/leaguelog.h"
#include "data/platform.h"
#include "data/schedule.h"
#include "data/text.h"

namespace league {
namespace {

namespace fs = std::filesystem;

std::string refusal_of(const struct stat& st, std::string_view shown, std::uintmax_t most_bytes) {
  if (!S_ISREG(st.st_mode)) return std::string(shown) + " is not a regular file";
  const auto size = static_cast<std::uintmax_t>(st.st_size);
  // kAnySize is 0, so without the first test an unbounded open would refuse any file that is not
  // empty. A file of exactly most_bytes passes.
  if (most_bytes != kAnySize && size > most_bytes) {
    return std::string(shown) + " is " + std::to_string(size) + " bytes, more than the " + std::to_string(most_bytes) +
           " a file of its kind holds";
  }
  return {};
}

[[noreturn]] void refuse_open(int fd, const std::string& why) {
  ::close(fd);
  fatal(why);
}

// Week files: the prefix, then the week's number.
constexpr std::array<std::string_view, 3> kWeekFilePrefixes = {"PLAY.", "PLAYIMP.", "UNPLACED."};

bool is_week_file_name(const std::string& name) {
  for (const std::string_view prefix : kWeekFilePrefixes) {
    // The name must be longer than the prefix, so "PLAY." without a number is no week file.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string_view digits = std::string_view(name).substr(prefix.size());
    // One to three digits count: PLAY.7 and PLAY.123 match, PLAY.1234 and PLAY.7A do not.
    if (digits.size() <= 3 && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return true;
  }
  return false;
}

// An inode number is unique only within its device, so both must agree.
bool same_identity(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The league file among `directory`'s entries that is the file `target` (a link
// to it or a second name of it); empty when none is.
std::string league_file_that_is(const fs::path& directory, const struct stat& target) {
  // With the error code, a directory that cannot be opened yields no entries instead of an
  // exception, and the result is empty.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    const std::string name = entry.path().filename().string();
    if (!is_league_file_name(name)) continue;
    struct stat st {};
    // stat follows links, so a league name that is itself a symbolic link matches the file it
    // points to.
    if (::stat(entry.path().c_str(), &st) == 0 && same_identity(st, target)) return name;
  }
  return {};
}

bool is_directory_of(const fs::path& directory, const struct stat& target) {
  struct stat st {};
  return ::stat(directory.c_str(), &st) == 0 && same_identity(st, target);
}

}  // namespace

std::string file_refusal(const std::string& path, std::string_view shown, std::uintmax_t most_bytes) {
  struct stat st {};
  // An absent file, or one the open will name the fault of, is no refusal here.
  if (::stat(path.c_str(), &st) != 0) return {};
  return refusal_of(st, shown, most_bytes);
}

int open_checked(const std::string& path, int flags, std::string_view shown, std::uintmax_t most_bytes, mode_t mode) {
  if (const std::string why = file_refusal(path, shown, most_bytes); !why.empty()) fatal(why);
  int fd;
  do {
    // Without blocking: a FIFO put there since the look above must not hold the open.
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
  } while (fd < 0 && errno == EINTR);
  // errno is still the one open set, which callers such as read_whole_file rely on to tell an
  // absent file from a refused one.
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0) refuse_open(fd, std::string(shown) + ": " + std::strerror(errno));
  if (const std::string why = refusal_of(st, shown, most_bytes); !why.empty()) refuse_open(fd, why);
  // The flag was wanted for the open alone; later reads and writes on the descriptor are to block
  // as usual.
  if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    // Saved first because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    fatal_os("open", shown, error);
  }
  return off_standard_descriptors(fd, shown);
}

std::optional<std::string> read_whole_file(const std::string& path, std::uintmax_t most_bytes, std::string_view shown) {
  const std::string name = shown.empty() ? path : std::string(shown);
  const int fd = open_checked(path, O_RDONLY, name, most_bytes);
  if (fd < 0) {
    // ENOTDIR means a part of the path before the last is no directory, so the file cannot exist
    // and counts as absent.
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    fatal_os("open", name, errno);
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    // A read interrupted by a signal before it got any bytes is simply repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      fatal_os("read", name, error);
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
    // A file that grows while it is read is held to the bound as well.
    if (most_bytes != kAnySize && bytes.size() > most_bytes)
      refuse_open(fd, name + " holds more than the " + std::to_string(most_bytes) + " bytes a file of its kind holds");
  }
  ::close(fd);
  return bytes;
}

// ---- The league's files -------------------------------------------------------------

const std::vector<std::string>& league_file_names() {
  static const std::vector<std::string> names = {
      kHandoverFile, systemp::FILENAME, fran::FILENAME,     player::FILENAME,    leaguelog::FILENAME,
      "LEAGUE.LCK",  kScheduleFile,     clubs::FILENAME,    "PLAYERID.DAT",      "PLAY.n",
      "PLAYIMP.n",   "UNPLACED.n",      kCorrectionJournal, rulesfile::FILENAME, "CLAIMS.DAT",
  };
  return names;
}

bool is_league_file_name(std::string_view name) {
  // Upper-casing here lets the week prefixes and the list be compared exactly, so "play.3" is
  // found as PLAY.3.
  const std::string upper_name = upper(name);
  if (is_week_file_name(upper_name)) return true;
  const auto& names = league_file_names();
  return std::find(names.begin(), names.end(), upper_name) != names.end();
}

std::string league_output_refusal(const fs::path& output, const std::vector<fs::path>& league_directories,
                                  bool as_directory) {
  struct stat target {};
  // An existing target is judged by identity first. A regular file that matches no league file
  // goes on to the name test below, as does a path that stat cannot reach.
  if (::stat(output.c_str(), &target) == 0) {
    if (as_directory) {
      if (!S_ISDIR(target.st_mode)) return "is not a directory";
      for (const fs::path& directory : league_directories)
        if (is_directory_of(directory, target)) return "is the league's own directory";
      return {};
    }
    if (!S_ISREG(target.st_mode)) return "is not a regular file";
    for (const fs::path& directory : league_directories) {
      const std::string name = league_file_that_is(directory, target);
      if (!name.empty()) return "is the league's " + name;
    }
  }
  if (as_directory) return {};
  // A name of the league's files in its directory: refused before such a file exists.
  std::error_code error;
  // Resolving links and ".." in the part that exists shows the real parent directory; if that
  // fails, the path is judged as given.
  const fs::path resolved = fs::weakly_canonical(fs::absolute(output, error), error);
  const fs::path place = error ? output : resolved;
  struct stat parent {};
  const fs::path parent_path = place.has_parent_path() ? place.parent_path() : fs::path(".");
  // If the parent cannot be examined, it cannot be matched to a league directory, so there is no
  // objection here.
  if (!is_league_file_name(place.filename().string()) || ::stat(parent_path.c_str(), &parent) != 0) return {};
  for (const fs::path& directory : league_directories)
    if (is_directory_of(directory, parent)) return "is the league's " + place.filename().string();
  return {};
}

}  // namespace league
