// The weekly play file's record rules that every writer of play files shares
// (update's play entry and the play-by-play import): the file's name, its end
// mark, the extent of its loaded part and the place of a new play.
//
// A record whose first five characters are "[END]" ends the play file: neither it
// nor any record behind it is loaded. Deleted plays carry DELMARK in column 1 and
// are chained from the head at PLAYFREEPOS.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace league {

class Files;

// The play file of a week: DATAPATH, "PLAY." and the week's number (week "5 " ->
// PLAY.5, "12" -> PLAY.12, "05" -> PLAY.5: a leading zero would name a second file).
std::string play_file_name(const std::string& datapath, const std::string& week);

// ---- Play files named before the week lost its leading zero ----------------------

// A league from before weeks were stored as their number may hold week n's plays
// in PLAY.0n (n 1 to 9), a file the programs never read: they open PLAY.n.
struct ZeroNamedPlayFile {
  int week = 0;
  std::string old_name;  // "PLAY.02"
  std::string new_name;  // "PLAY.2"
  bool both = false;     // PLAY.n exists as well
};

// The PLAY.0n files of a directory (a host path), by week.
std::vector<ZeroNamedPlayFile> zero_named_play_files(const std::string& directory);

// The text that names one for the readers that write nothing (leaguecheck,
// leaguereport).
std::string zero_named_play_file_note(const ZeroNamedPlayFile& file);

// For the programs that open play files (update, playimport, the menu program),
// under the league lock, before anything else is written: every PLAY.0n of
// DATAPATH whose PLAY.n does not exist is renamed PLAY.n durably (the directory
// synced) and logged in LEAGUE.LOG under `program`; the returned lines say what
// was renamed, for the program to say once. When PLAY.0n and PLAY.n both exist
// nothing is renamed and the program ends with a message naming both.
std::vector<std::string> rename_zero_named_play_files(Files& files, const std::string& datapath,
                                                      const std::string& program);

inline const std::string ENDMARK = "[END]";
bool is_end_record(std::string_view raw);

// Where the loaded part of an open play file ends.
struct PlayFileExtent {
  long records = 0;     // records in front of the end mark (all records when none)
  long end_record = 0;  // record number of the "[END]" record; 0 when the file has none
};

// The extent of the play file open under `fileno`: the first end mark found
// ends it.
PlayFileExtent scan_play_file(const Files& files, int fileno);

// The record number under which a new play is to be written in the play file open
// under `fileno`: NEWREC on its free chain (head at head_pos of SYSTEMP.DAT),
// appending behind the last record in front of the end mark. When the new number
// is the place of the "[END]" record, that record first moves one record further,
// so the file keeps its end mark behind every play and nothing behind it is ever
// loaded. `extent` follows the change; the caller then writes the play there.
long new_play_record(Files& files, int fileno, long head_pos, PlayFileExtent& extent);

// The same without the free chain: the record behind the last one in front of the
// end mark (which moves on when it stands there).
long append_play_record(Files& files, int fileno, PlayFileExtent& extent);

}  // namespace league
