// Helpers of the reliability tests: bytes of a league's files, patched in place,
// and a snapshot of a whole league directory.
#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "data/league_rules.h"

namespace league {

// Overwrites bytes of a file at pos (the file grows when pos is at or behind its end).
void patch_file(const std::string& path, long pos, const std::string& bytes);
// Appends bytes to a file.
void append_file(const std::string& path, const std::string& bytes);
// Field k of record n of a record file, set to value (left-justified, padded to the width).
void patch_field(const std::string& path, long L, const std::string& spec, long n, int k, const std::string& value);

// Every regular file of a directory and its folders (named by their path from
// the directory, "SEASONS/2024/FRAN.DAT") with its bytes. LEAGUE.LCK, the lock,
// is left out, and so are empty files: the programs create a missing file empty.
std::map<std::string, std::string> snapshot(const std::string& directory);

// Puts a directory back to a snapshot (every other file and folder but the lock removed).
void restore_snapshot(const std::string& directory, const std::map<std::string, std::string>& files);

// The names of the files in which two snapshots differ ("" when they are equal).
std::string differing_files(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b);

// The findings of check_league as formatted lines (the unreadable reason, if any,
// as a line "UNREADABLE: ...").
std::vector<std::string> finding_lines(const std::string& directory);
// The same with RULES.DAT read through a table of rule-line families of a test.
std::vector<std::string> finding_lines(const std::string& directory, std::span<const RuleFamily> families);
// The findings that match none of the allowed patterns (regular expressions).
std::vector<std::string> unexplained_findings(const std::vector<std::string>& findings,
                                              const std::vector<std::string>& allowed);
std::string joined(const std::vector<std::string>& lines);

// ---- The league log under interruptions

// A snapshot without LEAGUE.LOG, whose lines carry the time of their run.
std::map<std::string, std::string> without_log(std::map<std::string, std::string> files);
// The lines of the directory's LEAGUE.LOG without their date and time, in file
// order; a malformed line as "MALFORMED". An import run's summary line
// (IMPORT-RUN) gives its plays written and imported before as their sum: a run
// done again after an interruption finds some of its plays imported before.
std::vector<std::string> log_lines(const std::string& directory);
// The kinds of change of the log's well-formed lines, in order.
std::vector<std::string> logged_kinds(const std::string& directory);
// What is wrong with the log an interrupted run left, measured against the lines
// of an uninterrupted one: "" when its lines are a beginning of those, but for
// a last line cut short.
std::string interrupted_log_fault(const std::vector<std::string>& interrupted, const std::vector<std::string>& clean);
// The log's lines of a run done again after an interruption, but for lines the
// interruption cut short (malformed, or the beginning of the next line): a true
// history holds the uninterrupted run's lines.
std::vector<std::string> whole_log_lines(const std::string& directory);
// The finding leaguecheck gives for a log line an interruption cut short.
inline const std::string kTornLogLine = "LEAGUE\\.LOG line [0-9]+: .*";

}  // namespace league
