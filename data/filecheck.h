// The one check of every file the suite opens, the one way a file is read whole,
// and the one list of the league's files.
//
// A file is read or written only once it is known to be a regular file (a FIFO
// would block the program, a device such as /dev/zero reads for ever, a
// directory reads as an empty file) and, where its kind has a size, no larger
// than that. The check looks at the name before anything is opened, then opens
// without blocking and looks again at what was opened, so neither a FIFO nor a
// file swapped in between gets read.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace league {

// The most bytes a file of each kind that is read whole may hold; a larger one is
// refused unread.
constexpr std::uintmax_t kMostTextFileBytes = std::uintmax_t{4}
                                              << 20;  // hand-over, SYSTEMP.DAT, schedule, clubs, description
constexpr std::uintmax_t kMostRecordFileBytes = std::uintmax_t{64}
                                                << 20;  // FRAN.DAT, PLAYER.DAT, PLAY.n (250,000 records and more)
constexpr std::uintmax_t kMostLogBytes = std::uintmax_t{64} << 20;  // LEAGUE.LOG, PLAYIMP.n (decades of seasons)
constexpr std::uintmax_t kAnySize = 0;                              // files read and written record by record

// Why the file at `path`, when it is there, may not be opened: it is no regular
// file, or it holds more than most_bytes (kAnySize: no bound). The empty text when
// it may (an absent file included). `shown` is how the reason names the file.
std::string file_refusal(const std::string& path, std::string_view shown, std::uintmax_t most_bytes = kAnySize);

// Opens `path` with `flags` (O_CLOEXEC and O_NOCTTY added; `mode` for O_CREAT) once
// the file passed the check, never on 0 to 2. A file that fails the check ends the
// program (fatal, naming `shown`); a refused open returns -1 with errno set.
int open_checked(const std::string& path, int flags, std::string_view shown, std::uintmax_t most_bytes = kAnySize,
                 mode_t mode = 0666);

// The bytes of the file at `path`; nothing when it is absent. A file that fails
// the check (most_bytes bounds it) or cannot be read ends the program (fatal,
// naming `shown`, the path when empty).
std::optional<std::string> read_whole_file(const std::string& path, std::uintmax_t most_bytes,
                                           std::string_view shown = {});

// ---- The league's files -------------------------------------------------------------

// Every file a league keeps in its directory (a new league file joins this list):
// the names as the suite writes them, the week files with their week number
// (PLAY.n, PLAYIMP.n, UNPLACED.n).
const std::vector<std::string>& league_file_names();
// Whether a file name (no directory) is one of them: a name of the list or a week
// file of any week number, upper or lower case alike.
bool is_league_file_name(std::string_view name);

// Why nothing may be written at `output` for the league whose files lie in
// `league_directories` (the league directory and its data directory): it is a file
// of the league by name there or by identity (the same file through a link), it
// exists but is no regular file, or it is one of those directories. Empty when it may.
// `as_directory`: the output is a directory that receives files (its files are
// checked by name when written).
std::string league_output_refusal(const std::filesystem::path& output,
                                  const std::vector<std::filesystem::path>& league_directories,
                                  bool as_directory = false);

}  // namespace league
