// Small shared checks and makers of the tests: the league log's lines compared
// field by field, and gzip-compressed bytes for the readers of outside files.
#pragma once

#include <string>
#include <vector>

#include "data/leaguelog.h"

namespace league {

// The log at `path` holds exactly the `expected` lines, field by field (every
// line with a date and time; no malformed line). Failures name the line.
void expect_log_lines(const std::string& path, const std::vector<LogEntry>& expected);

// `text` as one gzip member.
std::string gzip(const std::string& text);

}  // namespace league
