#include "update/journal.h"

#include "data/correction.h"
#include "data/fatal.h"
#include "data/records.h"
#include "update/program.h"

namespace league {

namespace {

std::string journal_path(UpdateProgram& program) {
  const std::string name = program.block.DATAPATH + kCorrectionJournal;
  return program.files.drives().host_path(name).value_or(name);
}

// The journal as it is; one that cannot be read ends the run before anything is
// corrected, since its points are the only true "WAS" of an interrupted week.
CorrectionJournal readable_journal(const std::string& path) {
  const JournalRead journal = read_correction_journal(path);
  if (!journal.unreadable.empty()) fatal(journal.unreadable + "; run leaguecheck");
  if (!journal.malformed.empty()) {
    fatal(path + " line " + std::to_string(journal.malformed.front().line) + ": " + journal.malformed.front().reason +
          "; run leaguecheck");
  }
  return journal.weeks;
}

}  // namespace

FranchiseWeekPoints points_before_correction(UpdateProgram& program, int w) {
  const std::string path = journal_path(program);
  CorrectionJournal journal = readable_journal(path);
  if (const auto earlier = journal.find(w); earlier != journal.end()) return earlier->second;
  const FranchiseWeekPoints before = franchise_week_points(program, w);
  journal[w] = before;
  write_correction_journal(path, journal);
  return before;
}

void correction_completed(UpdateProgram& program, int w) {
  const std::string path = journal_path(program);
  CorrectionJournal journal = readable_journal(path);
  journal.erase(w);
  // The week's lines go in the same durability boundary as the corrected week
  // and its log lines, which follows at once.
  write_correction_journal(path, journal, JournalSync::with_next_boundary);
  program.files.sync_written_files();
  sync_journal_directory(path);
}

}  // namespace league
