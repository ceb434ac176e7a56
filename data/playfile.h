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

namespace league {

class Files;

// The play file of a week: DATAPATH, "PLAY." and the week's number (week "5 " ->
// PLAY.5, "12" -> PLAY.12, "05" -> PLAY.5: a leading zero would name a second file).
std::string play_file_name(const std::string& datapath, const std::string& week);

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
