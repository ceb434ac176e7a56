// The correction's journal (data/correction.h): the week's points before the
// correction first writes, so that a correction killed and run again logs
// "WAS" from the week as it stood before the first run.
#pragma once

#include "update/log_lines.h"

namespace league {

struct UpdateProgram;

// The franchises' points of week w before its correction: the journal's when an
// earlier run of the correction was interrupted; otherwise the week as it stands,
// journaled (and synced) before anything of the correction is written.
FranchiseWeekPoints points_before_correction(UpdateProgram& program, int w);

// After the correction's writes and log lines: they are synced, then the
// journal's lines of week w go.
void correction_completed(UpdateProgram& program, int w);

}  // namespace league
