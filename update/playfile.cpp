/*
 * Turns the week's play file and the franchise file into sorted indexes, and reads, writes and
 * finds their records through them. Loading comes first: it opens the file, fills the index and
 * sets the free-chain head and the extent from which new play records are later handed out. The
 * key builders are shared by loading and searching, so both sides must keep the same widths and
 * order of fields. Reading and writing a play touch the file alone, which leaves the index to the
 * caller.
 */
#include "update/playfile.h"

#include "data/league.h"
#include "data/records.h"
#include "data/text.h"
#include "index/keyindex.h"
#include "update/program.h"
#include "update/progress.h"

namespace league {

namespace {

// The current order of index 1: the one the play list left it in, or order 1.
int current_play_order(const UpdateProgram& program) {
  // The order subscripts the start and length tables, so a value outside 1..4 falls back to 1.
  const int order = program.play.order;
  return order >= 1 && order <= 4 ? order : 1;
}

}  // namespace

// The number is text padded to four characters, 12 becoming "12  ", so among equal keys record 10
// sorts before record 9.
std::string R4(long r) {
  return LJUST(FSTR(static_cast<double>(r)), 4);
}

// One entry holds the keys of all four orders side by side, each closed by the record number so
// that equal plays stay distinct. The parts are 25, 20, 27 and 16 characters wide, so the orders
// start at 1, 26, 46 and 73. A change of width here must be matched in the order tables. Removing
// an entry needs the key built from the fields as they were indexed, which is why a key is
// remembered before a play is edited.
std::string play_key(const std::vector<std::string>& play, long r) {
  // A vector too short for a field yields empty text; the static string gives the returned
  // reference something that outlives the call.
  auto field = [&play](int k) -> const std::string& {
    static const std::string empty;
    return static_cast<std::size_t>(k) < play.size() ? play[static_cast<std::size_t>(k)] : empty;
  };
  const std::string r4 = R4(r);
  const std::string name = name_key(field(playfield::NAME));
  const std::string& pos = field(playfield::POS);
  return play_player_key(field(playfield::NAME), pos) + r4 +            // order 1
         LJUST(field(playfield::TEAM), 6) + LJUST(name, 10) + r4 +      // order 2
         LJUST(pos, 3) + LJUST(name, 20) + r4 +                         // order 3
         RJUST(field(playfield::PLAYTYPE), 2) + LJUST(name, 10) + r4 +  // order 4
         r4;
}

// The 21 characters that lead both the play entries and the drafted entries. Since both come from
// here, a play's name and position can be looked up among the drafted players.
std::string play_player_key(const std::string& name, const std::string& pos) {
  return LJUST(name_key(name), 20) + LJUST(pos, 1);
}

// A blank jersey gives an empty key rather than four blanks, which lets callers refuse it instead
// of matching every player without a number.
std::string jersey_key(const std::string& jersey) {
  if (TRIM(jersey).empty()) return {};
  return LJUST(jersey, 4);
}

// The comparison is on text, so "7" and "07" are different jerseys, and two blank ones do not
// match.
bool same_jersey(const std::string& typed, const std::string& recorded) {
  const std::string key = jersey_key(typed);
  return !key.empty() && key == jersey_key(recorded);
}

void show_records_left_out(UpdateProgram& program, const std::string& file, int capacity, const std::string& what,
                           long left_out) {
  MESSAGEBOX(program.screen,
             file + " HOLDS MORE THAN " + std::to_string(capacity) + " " + what + "!" + std::to_string(left_out) +
                 (left_out == 1 ? " RECORD WAS" : " RECORDS WERE") + " LEFT OUT AND STAY AS THEY ARE",
             kPopupWindow, MessageKind::ErrorF10);
}

// Ask before a play is written: the count of index 1 is the limit, and on false the user has
// already seen the message.
bool room_for_play(UpdateProgram& program) {
  if (program.count(kPlayIndex) < kPlayIndexSize) return true;
  MESSAGEBOX(program.screen,
             "THE LEAGUE HOLDS AT MOST " + std::to_string(kPlayIndexSize) + " SCORING PLAYS A WEEK!NOTHING WAS CHANGED",
             kPopupWindow, MessageKind::ErrorF10);
  return false;
}

// Decides whether record r belongs to week w, either as active in it or as holding points of an
// earlier stay. With w = 5, a record with WEEKIN 7 and no other weeks counts if it has a point
// field for week 5; with WEEKOUT 3 it does not.
bool counts_in_week(UpdateProgram& program, long r, const std::vector<std::string>& head, int w) {
  if (active_in_week(head[fran::WEEKIN], head[fran::WEEKOUT], head[fran::WEEKIDLE], w)) return true;
  // The range test also keeps the point fields below from being asked for a week that has none.
  if (w < 1 || w > kLastWeek || VAL(head[fran::WEEKIN]) <= w) return false;
  // WEEKIN lies after w: only a take-back moves it there, keeping the points of
  // the record's first stay. Whatever the record did since (a trade, waivers or
  // injured reserve again) began after that WEEKIN, so after w as well.
  const auto left_by = [w](const std::string& week) { return VAL(week) != 0 && VAL(week) <= w; };
  if (left_by(head[fran::WEEKOUT]) || left_by(head[fran::WEEKIDLE])) return false;
  const auto field = [&](int k) {
    return program.files.GETFIELD(kFranFile, kFranRecordLength, r, k, program.franoffsets, fran::SPEC,
                                  kFieldWidthDigits);
  };
  // The test is for a filled field, not for points above zero: a starter who scored nothing holds
  // "0" and still counts.
  return !field(fran::STARTPTS(w)).empty() || !field(fran::BENCHPTS(w)).empty();
}

void load_play_file(UpdateProgram& program) {
  // Set before anything else, because the file name below and the log lines of plays are made from
  // it.
  program.PLAYWEEK = program.week_text();
  if (program.season_over()) {  // no play file: an empty list, nothing opened or created
    program.indexes.IDXCREATE(kPlayEntryLength, kPlayIndex, kPlayIndexSize);
    program.play.extent = {};
    // Stays false because no file was opened, so close_play_file has nothing to close.
    program.PLAYSLOADED = false;
    return;
  }
  program.files.OPENFILE(play_file_name(program.block.DATAPATH, program.PLAYWEEK), kPlayFile, program.play.offsets,
                         PLAYSPEC, kFieldWidthDigits);
  const long count = program.files.record_count(kPlayFile, kPlayRecordLength);
  program.indexes.IDXCREATE(kPlayEntryLength, kPlayIndex, kPlayIndexSize);
  // Starts as if every record were a play and no end record existed; the read step corrects this
  // when it meets one.
  program.play.extent = {count, 0};
  // The load resets the head of an empty file too: a head left by another week's
  // file would hand out record numbers far behind this file's end.
  std::optional<PlayerProgress> progress;
  if (count >= 1) progress.emplace(program, "READING SCORING PLAYS");
  std::vector<std::string> play;
  RecordLoad load{kPlayFile, kPlayRecordLength, program.block.PLAYFREEPOS, count};
  load.read = [&](long r) -> std::optional<std::string> {
    program.files.GETDATA(play, kPlayFile, kPlayRecordLength, r, kFieldWidthDigits, PLAYSPEC);
    if (!is_end_record(play[0])) return play[0];
    // An end record at 10 leaves 9 plays, and the empty result stops the load there, whatever
    // records follow.
    program.play.extent = {r - 1, r};
    return std::nullopt;
  };
  load.room = [&program] { return program.count(kPlayIndex) < kPlayIndexSize; };
  load.take = [&](long r) {
    program.indexes.IDXAPPEND(kPlayIndex, kPlayEntryLength, play_key(play, r), static_cast<std::int32_t>(r));
    progress->show(play[playfield::NAME]);
  };
  const long left_out = load_records(program.files, load);
  // Takes the progress box down before a message box may open.
  progress.reset();
  if (left_out > 0)
    show_records_left_out(program, play_file_name(program.block.DATAPATH, program.PLAYWEEK), kPlayIndexSize,
                          "SCORING PLAYS", left_out);
  // A reload keeps the order the user chose in the play list.
  const int order = current_play_order(program);
  program.indexes.IDXSORT(kPlayIndex, kPlayOrderStart[static_cast<std::size_t>(order)],
                          kPlayOrderLength[static_cast<std::size_t>(order)]);
  program.PLAYSLOADED = true;
}

void close_play_file(UpdateProgram& program) {
  if (program.PLAYSLOADED) program.files.close(kPlayFile);
  program.PLAYSLOADED = false;
}

void load_drafted_players(UpdateProgram& program) {
  program.files.OPENFILE(program.block.DATAPATH + fran::FILENAME, kFranFile, program.franoffsets, fran::SPEC,
                         kFieldWidthDigits);
  const long count = program.files.record_count(kFranFile, kFranRecordLength);
  program.indexes.IDXCREATE(kDraftedEntryLength, kDraftedIndex, kDraftedIndexSize);
  program.indexes.IDXCREATE(kJerseyEntryLength, kJerseyIndex, kDraftedIndexSize);
  long left_out = 0;
  {
    PlayerProgress progress(program, "READING DRAFTED PLAYERS");
    const int w = program.week();
    std::vector<std::string> head;
    RecordLoad load{kFranFile, kFranRecordLength, program.block.FRANFREEPOS, count};
    load.read = [&](long r) -> std::optional<std::string> {
      program.files.GETDATA(head, kFranFile, kFranRecordLength, r, kFieldWidthDigits, FRANHEADSPEC);
      return head[0];
    };
    // Only the records active in the week go into the indexes.
    load.wanted = [&](long r) { return counts_in_week(program, r, head, w); };
    // One check serves both indexes, since they have the same capacity and each record adds one
    // entry to both.
    load.room = [&program] { return program.count(kDraftedIndex) < kDraftedIndexSize; };
    load.take = [&](long r) {
      // Tested again here, so a record handed over without being wanted only moves the progress
      // box.
      if (counts_in_week(program, r, head, w)) {
        const std::string r4 = R4(r);
        program.indexes.IDXAPPEND(
            kDraftedIndex, kDraftedEntryLength,
            play_player_key(head[fran::NAME], head[fran::POS]) + LJUST(head[fran::FRANCHISE], 20) + r4,
            static_cast<std::int32_t>(r));
        program.indexes.IDXAPPEND(kJerseyIndex, kJerseyEntryLength, LJUST(head[fran::JERSEY], 4) + r4 + r4,
                                  static_cast<std::int32_t>(r));
      }
      progress.show(head[fran::NAME]);
    };
    left_out = load_records(program.files, load);
  }
  if (left_out > 0)
    show_records_left_out(program, fran::FILENAME, kDraftedIndexSize, "RECORDS ACTIVE THIS WEEK", left_out);
  program.indexes.IDXSORT(kDraftedIndex, 1, kDraftedSortLength);
  program.indexes.IDXSORT(kJerseyIndex, 1, kJerseySortLength);
}

void close_drafted_players(UpdateProgram& program) {
  program.files.close(kFranFile);
}

// Valid only after load_play_file, which sets both the free-chain head and the extent used here.
long new_play_record(UpdateProgram& program) {
  return new_play_record(program.files, kPlayFile, program.block.PLAYFREEPOS, program.play.extent);
}

// One element more than the fields, because element 0 holds the record's own mark and the fields
// start at 1.
std::vector<std::string> read_play(UpdateProgram& program, long r) {
  std::vector<std::string> play(playfield::COUNT + 1);
  program.files.GETDATA(play, kPlayFile, kPlayRecordLength, r, kFieldWidthDigits, PLAYSPEC);
  return play;
}

// Index 1 keeps the old entry; when a keyed field changed, the caller must replace it.
void write_play(UpdateProgram& program, std::vector<std::string>& play, long r) {
  program.files.PUTDATA(play, kPlayFile, kPlayRecordLength, r, kFieldWidthDigits, PLAYSPEC);
}

long find_drafted_player(UpdateProgram& program, const std::string& name, const std::string& pos) {
  return program.indexes.IDXFIND(kDraftedIndex, kDraftedEntryLength, play_player_key(name, pos), 1,
                                 kDraftedEntryLength);
}

// Returns the franchise record number, or 0 at once for a blank jersey, without a search.
long find_drafted_jersey(UpdateProgram& program, const std::string& jersey) {
  const std::string key = jersey_key(jersey);
  if (key.empty()) return 0;
  return program.indexes.IDXFIND(kJerseyIndex, kJerseyEntryLength, key, 1, kJerseyEntryLength);
}

}  // namespace league
