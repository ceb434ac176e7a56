// CORRECT.JNL, the correction journal: the points each franchise's starters had
// in a past week before the correction of that week (update, CORRECT A PAST WEEK)
// first wrote to FRAN.DAT. A correction killed or cut short and run again takes
// its "WAS" points from here, not from the half-corrected week; the journal's
// lines of a week go when its correction completes, the file with its last line.
// The file is replaced whole (temporary file, rename, synced) or removed, never
// written in place; its removal follows the sync of the correction's writes, so a
// week is never left half corrected without its journal. Format: docs/files.md,
// CORRECT.JNL.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace league {

class Files;

inline const std::string kCorrectionJournal = "CORRECT.JNL";
// A journal holds one short line per franchise and week: far less than this.
constexpr std::uintmax_t kMostCorrectionJournalBytes = 64 * 1024;

// Each journaled week's points before its correction, by franchise name.
using WeekPoints = std::map<std::string, long>;
using CorrectionJournal = std::map<int, WeekPoints>;

struct JournalProblem {
  long line = 0;
  std::string reason;
};

struct JournalRead {
  CorrectionJournal weeks;
  std::vector<JournalProblem> malformed;  // lines skipped
  std::string unreadable;                 // naming the file (empty: read or absent)
};

std::string format_correction_journal(const CorrectionJournal& journal);
JournalRead parse_correction_journal(std::string_view bytes);

// The journal at a host path; an absent file is an empty journal, anything but a
// regular file is unreadable.
JournalRead read_correction_journal(const std::string& host_path);

// Replaces the journal `name` (a DOS name) at once and durably through `files`
// (a durability boundary of its own); an empty journal removes the file and syncs
// its directory. A refused operation ends the program.
void write_correction_journal(Files& files, const std::string& name, const CorrectionJournal& journal);

}  // namespace league
