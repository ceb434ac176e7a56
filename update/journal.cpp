#include "update/journal.h"

#include "data/correction.h"
#include "data/fatal.h"
#include "data/records.h"
#include "update/program.h"

namespace league {

namespace {

std::string journal_name(const UpdateProgram& program) {
  return program.block.DATAPATH + kCorrectionJournal;
}

std::string journal_path(const UpdateProgram& program) {
  const std::string name = journal_name(program);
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
  write_correction_journal(program.files, journal_name(program), journal);
  return before;
}

void correction_completed(UpdateProgram& program, int w) {
  CorrectionJournal journal = readable_journal(journal_path(program));
  journal.erase(w);
  // The corrected week and its log lines reach the disk first: until they have,
  // the journal's points are the only true "WAS" of the week.
  program.files.sync_written_files();
  write_correction_journal(program.files, journal_name(program), journal);
}

}  // namespace league
