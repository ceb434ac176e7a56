/*
 * Turns one week's scoring events, and the players' yardage where the league scores it, into
 * records of that week's play file. The command line is parsed first; then the league is locked,
 * its unfinished work completed and the input read in full before the first play is written. Each
 * new play goes through the ledger check, the search for its player, the play record, the ledger
 * line and the log line, in that order. A later run relies on this order to pick up an import that
 * stopped halfway without writing a play twice. Plays without a place are collected in the summary
 * and end up in UNPLACED.n.
 */
#include "tools/playimport.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "data/fatal.h"
#include "data/handover.h"
#include "data/importledger.h"
#include "data/league.h"
#include "data/leaguelog.h"
#include "data/new_season.h"
#include "data/platform.h"
#include "data/playerid.h"
#include "data/playfile.h"
#include "data/records.h"
#include "data/scoring.h"
#include "data/text.h"
#include "data/yardage.h"
#include "exchange/bytesource.h"
#include "exchange/escape.h"
#include "exchange/roster_file.h"
#include "tools/command_line.h"

namespace league {

// ---- Step 2: the league ------------------------------------------------------------------

namespace {

// A name whose drive is not mapped ends the import through fatal, so callers need not test for a
// missing path.
std::string host_path_of(const Files& files, const std::string& dos_name) {
  const std::optional<std::string> path = files.drives().host_path(dos_name);
  if (!path) fatal("the drive of " + dos_name + " does not exist");
  return *path;
}

// The size test guards the two index accesses after it. The type alone does not decide: the mark
// in SPARE sets a yardage play of the import apart from other plays of the same type, whose SPARE
// play_fields leaves blank.
bool is_yardage_marked(const std::vector<std::string>& fields) {
  return fields.size() > static_cast<std::size_t>(play::POINTS) &&
         is_yardage_play(fields[play::PLAYTYPE], fields[play::SPARE]);
}

// The play file of the week, open as file 1, ready for new plays: its extent, its
// live plays and the chain new records come from. The current week's file takes
// its deleted records from the chain at PLAYFREEPOS, rebuilt as update's loading
// rebuilds it; another week's file is appended to behind its last play, and the
// current week's chain head is left as it was.
class WeekPlayFile {
 public:
  // The file stays open as kPlayFile for the life of the object, and other functions here read
  // through that number. The load fills the count and both maps, from which full, unlisted_copy
  // and live_play answer later without searching the file.
  WeekPlayFile(Files& files, const HandOver& block, int week, bool current_week)
      : files_(files), block_(block), current_week_(current_week) {
    files_.OPENFILE(play_file_name(block.DATAPATH, std::to_string(week)), kPlayFile, offsets_, play::SPEC,
                    kFieldWidthDigits);
    extent_ = scan_play_file(files_, kPlayFile);
    RecordLoad load{kPlayFile, play::LENGTH, block_.PLAYFREEPOS, extent_.records};
    load.rebuild_chain = current_week_;
    // Records count from 1 and file offsets from 0, so record 1 starts at offset 0 and record 3 at
    // twice the record length.
    load.read = [this](long r) -> std::optional<std::string> {
      return files_.read_at(kPlayFile, (r - 1) * play::LENGTH, 1);
    };
    // Each record taken is counted and indexed here. append and rewrite must keep the same maps up
    // to date, or a later play of the run would be compared with old contents.
    load.take = [this](long r) {
      ++live_;
      std::vector<std::string> fields;
      files_.GETDATA(fields, kPlayFile, play::LENGTH, r, kFieldWidthDigits, play::SPEC);
      signatures_.emplace(r, signature(fields));
      note_yardage_mark(r, fields);
    };
    load_records(files_, load);
  }
  ~WeekPlayFile() { files_.close(kPlayFile); }
  WeekPlayFile(const WeekPlayFile&) = delete;
  WeekPlayFile& operator=(const WeekPlayFile&) = delete;

  // The limit is on live plays, not on records, so deleted records in the file do not use it up.
  bool full() const { return live_ >= kMostPlaysAWeek; }

  // A live play with these fields (the franchise and the spare aside) that no
  // ledger line names: the play of an import cut short before its ledger line,
  // or the same play typed by hand. It is taken rather than written again.
  std::optional<long> unlisted_copy(const std::vector<std::string>& fields, const std::set<long>& listed) const {
    // Skipping the listed records keeps equal plays apart. If a player has two identical scores in
    // a week, the first is written as record 5 and listed; the second then finds no unlisted copy
    // and gets a record of its own. Among several candidates the lowest record number is taken.
    const std::string wanted = signature(fields);
    for (const auto& [r, have] : signatures_)  // a yardage play is never a scoring play's copy
      if (have == wanted && listed.count(r) == 0 && yardage_marks_.count(r) == 0) return r;
    return std::nullopt;
  }

  // Writes the play (elements 1..9) and returns its record number.
  long append(std::vector<std::string>& fields) {
    const long r = current_week_ ? new_play_record(files_, kPlayFile, block_.PLAYFREEPOS, extent_)
                                 : append_play_record(files_, kPlayFile, extent_);
    // The count and the maps change only after the write, so a write that throws leaves them
    // describing what was there before.
    files_.PUTDATA(fields, kPlayFile, play::LENGTH, r, kFieldWidthDigits, play::SPEC);
    ++live_;
    signatures_[r] = signature(fields);
    note_yardage_mark(r, fields);
    return r;
  }

  // The fields of live play r; nothing for a record that holds none (deleted,
  // behind the end).
  std::optional<std::vector<std::string>> live_play(long r) {
    // A ledger line can name a record whose play was deleted since. The index tells this without
    // reading the record, whose contents would say nothing about a live play.
    if (signatures_.count(r) == 0) return std::nullopt;
    std::vector<std::string> fields;
    files_.GETDATA(fields, kPlayFile, play::LENGTH, r, kFieldWidthDigits, play::SPEC);
    return fields;
  }

  // Writes live play r anew.
  void rewrite(long r, std::vector<std::string>& fields) {
    // Record r must already be live: the count of live plays is not raised here, unlike in append.
    files_.PUTDATA(fields, kPlayFile, play::LENGTH, r, kFieldWidthDigits, play::SPEC);
    signatures_[r] = signature(fields);
    note_yardage_mark(r, fields);
  }

  // A yardage play of the import (OTHER, the mark in SPARE) for this player that
  // no ledger line names: written by an import cut short before its ledger line.
  std::optional<long> unlisted_yardage_play(const std::vector<std::string>& fields,
                                            const std::set<long>& listed) const {
    // Only the player is compared, not the yards or points, because the figures may have changed
    // between the import that was cut short and this one.
    const std::string wanted = player_key(fields);
    for (const auto& [r, key] : yardage_marks_)
      if (key == wanted && listed.count(r) == 0) return r;
    return std::nullopt;
  }

 private:
  // Element 5, the franchise stamped later, and element 8, the spare, are left out, so a stamped
  // play still equals a freshly built one. Trimming removes the padding of fields read back from
  // the file. The bars keep neighbours apart: "1" and "23" give "1|23|", while "12" and "3" give
  // "12|3|".
  static std::string signature(const std::vector<std::string>& fields) {
    std::string text;
    for (int k : {1, 2, 3, 4, 6, 7, 9})
      text += (static_cast<std::size_t>(k) < fields.size() ? TRIM(fields[static_cast<std::size_t>(k)]) : "") + "|";
    return text;
  }

  static std::string player_key(const std::vector<std::string>& fields) {
    std::string text;
    for (int k : {play::JERSEY, play::NAME, play::POS, play::TEAM})
      text += (static_cast<std::size_t>(k) < fields.size() ? TRIM(fields[static_cast<std::size_t>(k)]) : "") + "|";
    return text;
  }
  // This erases as well as sets: when a record no longer holds a yardage play, its old player must
  // not be found through the map.
  void note_yardage_mark(long r, const std::vector<std::string>& fields) {
    if (is_yardage_marked(fields))
      yardage_marks_[r] = player_key(fields);
    else
      yardage_marks_.erase(r);
  }

  Files& files_;
  // Held by reference, as the files are, so both must outlive this object. The chain position
  // passed on by append is read from here.
  const HandOver& block_;
  bool current_week_;
  std::string offsets_;
  PlayFileExtent extent_;
  long live_ = 0;
  std::map<long, std::string> signatures_;     // live plays by record
  std::map<long, std::string> yardage_marks_;  // live yardage plays of the import: their player
};

// Element 0 stays empty so that the indexes equal the field numbers 1 to 9. The blank franchise
// also means that a new play belongs to no franchise until update has run.
std::vector<std::string> play_fields(const LeaguePlayer& player, const ScoringPlay& play, int points) {
  std::vector<std::string> fields(play::FIELDS + 1);
  fields[1] = player.jersey;
  fields[2] = player.name;
  fields[3] = player.pos;
  fields[4] = player.team;
  fields[5] = "";  // FRANCHISE: the play pass of update stamps it
  fields[6] = std::to_string(play.playtype);
  fields[7] = std::to_string(play.yards);
  fields[8] = "";
  fields[9] = std::to_string(points);
  return fields;
}

// A line of the league log for a play the import wrote for the player.
LogEntry import_log_entry(int week, const LeaguePlayer& player) {
  // The detail is left blank for the caller, as it is the one part in which scoring plays and
  // yardage plays differ.
  LogEntry entry;
  entry.week = week;
  entry.program = "PLAYIMP";
  entry.kind = logkind::IMPORT;
  entry.player = player.name;
  entry.position = log_position(player.pos);
  entry.club = player.team;
  return entry;
}

// The league log's line of a play written.
void log_imported_play(Files& files, const HandOver& block, int week, const LeaguePlayer& player,
                       const LedgerLine& line, int yards, const std::string& event_kind) {
  LogEntry entry = import_log_entry(week, player);
  entry.detail = import_log_detail(line, yards, event_kind);
  append_log(files, block.DATAPATH, std::move(entry));
}

// The league log's one line of the run, after its plays' lines.
void log_import_run(Files& files, const HandOver& block, const std::string& file, const ImportSummary& summary) {
  LogEntry entry;
  entry.week = summary.week;
  entry.program = "PLAYIMP";
  entry.kind = logkind::IMPORTRUN;
  entry.detail =
      import_run_detail({file, summary.week, summary.season, summary.plays_written, summary.plays_before,
                         static_cast<long>(summary.unplaced.size()), summary.yardage, summary.yardage_written,
                         summary.yardage_replaced, static_cast<long>(summary.yardage_kept.size())});
  append_log(files, block.DATAPATH, std::move(entry));
}

// The ledger of the week, every line read back; a line that cannot be read
// stops the import, which would otherwise write its play a second time. The
// last line a crash cut short is no such line: the next ledger line replaces it.
LedgerRead checked_ledger(Files& files, const std::string& ledger) {
  // write_week_plays calls this before it opens the play file, so a ledger that cannot be read
  // stops the run ahead of its first play.
  LedgerRead read = read_ledger(files, ledger);
  for (const LedgerProblem& problem : read.malformed) {
    if (problem.cut_short) continue;
    throw InputError(ledger + ":" + std::to_string(problem.line) + ": " + problem.reason +
                     "; the import would write this line's play again: mend or remove the line first");
  }
  return read;
}

// An import cut short between a play's ledger line and its log line left the
// play out of the league log: its line is written now, from the play record.
void log_plays_not_logged(Files& files, const HandOver& block, int week, const std::vector<LedgerLine>& ledger,
                          const WeekEvents& events) {
  // The play file must be open as kPlayFile, since the ledger holds only record numbers and the
  // player is read from the record. What counts as missing is found by comparing the week's ledger
  // with the imports in the league log, so a second run finds these lines present.
  for (const LedgerLine& line : lines_not_logged(ledger, logged_imports(files, block.DATAPATH, week))) {
    std::vector<std::string> fields;
    files.GETDATA(fields, kPlayFile, play::LENGTH, line.record, kFieldWidthDigits, play::SPEC);
    const LeaguePlayer player{TRIM(fields[2]), fields[3], TRIM(fields[4]), TRIM(fields[1]), "", "", 0, ""};
    // This general text stays when the ledger line's event is not among those read this time, for
    // example when another file is imported for the same week.
    std::string kind = "imported play";
    for (const ScoringEvent& event : events.events)
      if (event.game_id == line.game_id && event.play_id == line.play_id) kind = event.kind;
    // The yards are read leniently: a field that gives no number from -99 to 100 is logged as 0
    // and does not stop the import.
    log_imported_play(files, block, week, player, line,
                      checked_whole_number(fields[7], -99, 100, NumberText::leading).value_or(0), kind);
  }
}

// The plays of the ledger lines written, for the message of a write that failed.
std::string plays_written_text(const std::vector<LedgerLine>& written, const std::string& ledger) {
  // Longer lists are cut: 12 written plays give the keys of the first ten and then "and 2 more".
  constexpr std::size_t kNamed = 10;
  if (written.empty()) return "written before it: no play";
  std::string text =
      "written before it: " + std::to_string(written.size()) + (written.size() == 1 ? " play" : " plays");
  for (std::size_t i = 0; i < written.size() && i < kNamed; ++i) text += (i == 0 ? " (" : ", ") + written[i].key();
  if (written.size() > kNamed) text += " and " + std::to_string(written.size() - kNamed) + " more";
  return text + "), each listed in " + ledger + "; importing again writes the rest";
}

// Removes what an import killed while writing UNPLACED.n left beside it.
void remove_unplaced_leftovers(const std::string& unplaced_path) {
  // All weeks are targets, so an import of week 3 also clears what a killed import of week 5 left.
  // A path without a directory part means the working directory, hence the "." below.
  std::vector<std::string> targets;
  for (int week = 1; week <= kWeeks; ++week) targets.push_back("UNPLACED." + std::to_string(week));
  const std::string directory = std::filesystem::path(unplaced_path).parent_path().string();
  for (const std::string& leftover : atomic_leftovers(directory.empty() ? "." : directory, targets))
    delete_file(DriveMap(), leftover);
}

// ---- Yardage plays

// The players on a franchise in the week, as the weekly pass finds a play's
// franchise: by name and position code, else by jersey, among the FRAN.DAT
// records active in the week.
class WeekRosters {
 public:
  // FRAN.DAT is open only while this runs; the two sets answer each later question. A record that
  // is deleted or not active in the week adds nothing, so its player counts as being on no
  // franchise.
  WeekRosters(Files& files, const HandOver& block, int week) {
    std::string offsets;
    files.OPENFILE(block.DATAPATH + fran::FILENAME, kFranFile, offsets, fran::HEADSPEC, kFieldWidthDigits);
    const long count = files.record_count(kFranFile, fran::LENGTH);
    std::vector<std::string> head;
    for (long r = 1; r <= count; ++r) {
      files.GETDATA(head, kFranFile, fran::LENGTH, r, kFieldWidthDigits, fran::HEADSPEC);
      if (files.is_deleted(head[0]) ||
          !active_in_week(head[fran::WEEKIN], head[fran::WEEKOUT], head[fran::WEEKIDLE], week))
        continue;
      names_.insert(name_key(head[fran::NAME], head[fran::POS]));
      // Blank jerseys are kept out here and skipped again in holds. Otherwise one record without a
      // jersey would make each player without one count as being on a franchise.
      if (!TRIM(head[fran::JERSEY]).empty()) jerseys_.insert(TRIM(head[fran::JERSEY]));
    }
    files.close(kFranFile);
  }
  bool holds(const LeaguePlayer& player) const {
    return names_.count(name_key(player.name, player.pos)) != 0 ||
           (!TRIM(player.jersey).empty() && jerseys_.count(TRIM(player.jersey)) != 0);
  }

 private:
  // Only the first character of the position counts, so two spellings of a position that start
  // alike give the same key.
  static std::string name_key(const std::string& name, const std::string& pos) {
    return TRIM(name) + "|" + pos.substr(0, 1);
  }
  std::set<std::string> names_;
  std::set<std::string> jerseys_;
};

// The latest two ledger lines of each player's yardage play: the latest is in
// force; the one before it still describes the play when an import stopped
// between a replacement's ledger line and its record.
struct YardageHistory {
  // When latest is empty, no ledger line names a yardage play of this player, and
  // import_player_yardage looks for an unlisted one.
  std::optional<LedgerLine> latest;
  std::optional<LedgerLine> before;
};

// Yardage lines carry the player's id in game_id, which is therefore the key here. Lines A and B
// for record 7 leave B as latest and A as before; a following line C for record 9 clears before
// and leaves C alone. The ledger's order matters, since the last line seen is taken as the one in
// force.
std::map<std::string, YardageHistory> yardage_history(const std::vector<LedgerLine>& ledger) {
  std::map<std::string, YardageHistory> history;
  for (const LedgerLine& line : ledger) {
    if (line.kind != yardage::LEDGER_KIND) continue;
    YardageHistory& of = history[line.game_id];
    if (of.latest && of.latest->record != line.record)
      of.before.reset();  // another record: the old one is no longer the play
    else
      of.before = of.latest;
    of.latest = line;
  }
  return history;
}

std::vector<std::string> yardage_fields(const LeaguePlayer& player, int yards, int points) {
  std::vector<std::string> fields(play::FIELDS + 1);
  fields[play::JERSEY] = player.jersey;
  fields[play::NAME] = player.name;
  fields[play::POS] = player.pos;
  fields[play::TEAM] = player.team;
  fields[play::PLAYTYPE] = std::to_string(yardage::PLAYTYPE);
  fields[play::YARDS] = std::to_string(yards);
  // Together with the play type, this mark is how later runs know the play as the import's own.
  // Without it, neither the search for unlisted plays nor the check before a replacement would
  // accept the record.
  fields[play::SPARE] = yardage::SPARE_MARK;
  fields[play::POINTS] = std::to_string(points);
  return fields;
}

// Whether a play record holds what a ledger line of the player's yardage play
// wrote (the franchise the weekly pass stamps aside).
bool holds_ledger_play(const std::vector<std::string>& fields, const LeaguePlayer& player,
                       const std::optional<LedgerLine>& line) {
  // The points and totals come back out of the ledger line's play_id. If the commissioner changed
  // the yards or the points by hand, the record matches no line and is left alone. Jersey and club
  // are not compared, so a change in those does not count as an edit of the play.
  if (!line || !is_yardage_marked(fields)) return false;
  const std::optional<YardageLedgerItem> item = parse_yardage_ledger_item(line->play_id);
  if (!item) return false;
  const auto same = [&](int k, const std::string& value) {
    return TRIM(fields[static_cast<std::size_t>(k)]) == TRIM(value);
  };
  return same(play::NAME, player.name) && same(play::POS, player.pos) &&
         same(play::YARDS, std::to_string(main_yardage(item->totals))) &&
         same(play::POINTS, std::to_string(item->points));
}

void log_yardage_play(Files& files, const HandOver& block, int week, const LeaguePlayer& player, long record,
                      const YardageTotals& totals, int points, bool replaced) {
  LogEntry entry = import_log_entry(week, player);
  entry.detail = std::string(replaced ? "yardage play replaced: " : "yardage play: ") + yardage_detail(totals) + ", " +
                 std::to_string(points) + " points, record " + std::to_string(record);
  append_log(files, block.DATAPATH, std::move(entry));
}

// Gathers what each call for a player needs. Everything but the week is a reference to something
// write_week_plays holds, so additions to listed, written and summary reach it directly, and the
// object must not outlive that call.
struct YardageImport {
  Files& files;
  const HandOver& block;
  int week;
  const YardageRules& rules;
  const PlayerFinder& finder;
  WeekPlayFile& play_file;
  const std::string& ledger;
  std::set<long>& listed;
  std::vector<LedgerLine>& written;
  ImportSummary& summary;
};

// Quarter and time are left blank, and unplaced_line leaves blank parts out, so these entries
// print with the game and the yardage only.
void unplaced_yardage(ImportSummary& summary, const PlayerYardage& player, const Placement& placement) {
  summary.unplaced.push_back({player.game_id, "", "", "yardage " + yardage_detail(player.totals), placement.looked_for,
                              placement.reason, placement.kind, placement.cause});
}

// A null player is what marks a placement as failed. What was looked for survives in the copy, so
// the message still names the player.
Placement refused_placement(Placement placement, const std::string& reason) {
  placement.player = nullptr;
  placement.kind = UnplacedKind::refused;
  placement.cause = placement.reason = reason;
  return placement;
}

// One player's yardage play: written, replaced, or left as the commissioner has it.
void import_player_yardage(YardageImport& in, const PlayerYardage& player, const YardageHistory& history,
                           const WeekRosters& rosters) {
  // Yardage is dressed as a scoring play so that the finder places its player by the same rules as
  // those of scoring events.
  ScoringPlay play;
  play.playtype = yardage::PLAYTYPE;
  play.slot = yardage::LEDGER_SLOT;
  play.player_id = player.player_id;
  play.player_name = player.player_name;
  play.club = player.club;
  play.role = player.offense ? PlayRole::offense : PlayRole::special;
  const Placement placement = in.finder.place(play);
  if (!placement.player) return unplaced_yardage(in.summary, player, placement);
  const LeaguePlayer& who = *placement.player;
  // A player on no franchise is only counted. He gets no play and does not appear among the
  // unplaced, as his absence from the rosters is no fault.
  if (!rosters.holds(who)) {
    ++in.summary.yardage_off_roster;
    return;
  }
  const int points = yardage_points(in.rules, who.code, player.totals);
  LedgerLine line{
      player.player_id,    yardage_ledger_item(points, player.totals), yardage::PLAYTYPE, yardage::LEDGER_SLOT, 0,
      yardage::LEDGER_KIND};
  if (const std::string problem = ledger_id_problem(line); !problem.empty())
    return unplaced_yardage(in.summary, player, refused_placement(placement, problem));
  std::vector<std::string> fields = yardage_fields(who, main_yardage(player.totals), points);

  // Three cases follow. A ledger line names the record; or no line does, but a marked play without
  // one is found and adopted; or there is neither, and a new play is written. orphan is true in
  // the last two, so below the new-play branch it means an adopted play.
  std::optional<long> record = history.latest ? std::optional<long>(history.latest->record) : std::nullopt;
  const bool orphan = !record;  // a play an import stopped before its ledger line may have left
  if (orphan) record = in.play_file.unlisted_yardage_play(fields, in.listed);
  // Zero figures are skipped only while there is no record. A play written earlier must still be
  // replaced when the figures are corrected to zero, or its old points would go on counting.
  if (!record && player.totals == YardageTotals{}) return;  // no figure: no play (a play once written is replaced)
  if (!record) {                                            // a new play: its record, then its ledger line
    // Only a new play needs room; a replacement reuses its record, so it is allowed even in a full
    // file.
    if (in.play_file.full())
      return unplaced_yardage(in.summary, player,
                              refused_placement(placement, "the week's play file is full (600 plays)"));
    // The ledger line needs the record number, so the record comes first. A stop between the two
    // leaves a marked play without a line, which the next import adopts instead of writing
    // another.
    line.record = in.play_file.append(fields);
    append_ledger_line(in.files, in.ledger, line);
    in.written.push_back(line);
    in.listed.insert(line.record);
    log_yardage_play(in.files, in.block, in.week, who, line.record, player.totals, points, false);
    ++in.summary.yardage_written;
    return;
  }
  line.record = *record;
  const std::optional<std::vector<std::string>> now = in.play_file.live_play(*record);
  // A play may be overwritten only if it still holds what one of the last two ledger lines wrote.
  // Suppose the lines say 5 and then 6 points: a record with 5 shows a replacement that stopped
  // early and is completed, while one with 8 was changed by hand and is kept. An adopted play has
  // no line to compare, so the mark must do.
  const bool own =
      now && (orphan ? is_yardage_marked(*now)
                     : holds_ledger_play(*now, who, history.latest) || holds_ledger_play(*now, who, history.before));
  if (!own) {
    const std::string held = now ? TRIM((*now)[play::POINTS]) : "NO PLAY (DELETED)";
    in.summary.yardage_kept.push_back({who.name, *record, held, points});
    return;
  }
  // An equal play_id means the ledger already has these figures. If the record has them too,
  // nothing is left to do; if it still holds the earlier ones, only the record is rewritten below.
  const bool listed_already = !orphan && history.latest->play_id == line.play_id;
  if (listed_already && holds_ledger_play(*now, who, history.latest)) {
    ++in.summary.yardage_unchanged;
    return;
  }
  // The ledger line first, so that a stop before the record is written leaves
  // a play the line before still describes; a stop there left the line, and
  // only the record is written now.
  fields[play::FRANCHISE] = (*now)[play::FRANCHISE];
  if (!listed_already) {
    append_ledger_line(in.files, in.ledger, line);
    in.written.push_back(line);
    in.listed.insert(line.record);
  }
  // By now the fields carry the franchise from the stored play. yardage_fields leaves it blank,
  // and writing that would wipe out the stamp of the weekly pass.
  in.play_file.rewrite(*record, fields);
  log_yardage_play(in.files, in.block, in.week, who, line.record, player.totals, points, !orphan);
  // An adopted play counts as written, not as replaced, because no ledger line had recorded it
  // before.
  ++(orphan ? in.summary.yardage_written : in.summary.yardage_replaced);
}

}  // namespace

// Stops at the first faulty line, so the week is not scored by rules that were read only in part.
// run_import calls it ahead of the play-by-play file, which tells the reader whether to collect
// yardage at all.
bool league_scores_yardage(const std::string& directory) {
  const YardageRead read = read_league_yardage(directory);
  if (!read.faults.empty())
    throw InputError("RULES.DAT:" + std::to_string(read.faults.front().line) + ": " + read.faults.front().message);
  return read.rules.any;
}

// Gives the import files of its own, for a caller that has none open; the work is done by the
// overload below.
ImportSummary import_week_events(const HandOver& block, int week, const WeekEvents& events, const ClubCodes& clubs,
                                 const std::map<std::string, RosterPlayer>& roster) {
  Files files(block);
  return import_week_events(files, block, week, events, clubs, roster);
}

namespace {

// The import of import_week_events; `written` gets the ledger line of each play
// as it is written.
ImportSummary write_week_plays(Files& files, const HandOver& block, int week, const WeekEvents& events,
                               const ClubCodes& clubs, const std::map<std::string, RosterPlayer>& roster,
                               std::vector<LedgerLine>& written) {
  ImportSummary summary;
  summary.week = week;
  summary.season = events.season;
  summary.rows_read = events.rows_read;
  summary.week_rows = events.week_rows;
  summary.events = static_cast<long>(events.events.size());

  files.open(systemp::FILENAME, block.SYSFILE);
  const ScoringTable table = parse_scoring_table(read_scoring_table(files, block));
  // This decides where new records may go. A week that cannot be read counts as 0 and so matches
  // no week from 1 up, which leaves the chain of deleted records untouched.
  const bool current_week = checked_whole_number(read_week(files, block)).value_or(0) == week;
  const std::vector<LeaguePlayer> players = read_league_players(files, block);
  const PlayerFinder finder(players, clubs, roster);

  const std::string week_text = std::to_string(week);
  const std::string ledger = ledger_file_name(block.DATAPATH, week);
  // The index and the set answer different questions: the index whether an event's play was
  // imported, the set whether a record belongs to some ledger line already and so cannot be taken
  // as an unlisted copy.
  LedgerIndex imported;
  std::set<long> listed;  // play records the ledger names
  const LedgerRead ledger_read = checked_ledger(files, ledger);
  for (const LedgerLine& line : ledger_read.lines) {
    imported.add(line);
    listed.insert(line.record);
  }
  // Opened before log_plays_not_logged, which reads the plays through this open file.
  WeekPlayFile play_file(files, block, week, current_week);
  const std::string unplaced_path = host_path_of(files, block.DATAPATH + "UNPLACED." + week_text);
  remove_unplaced_leftovers(unplaced_path);
  log_plays_not_logged(files, block, week, ledger_read.lines, events);

  for (const ScoringEvent& event : events.events) {
    for (const ScoringPlay& play : event.plays) {
      LedgerLine line{event.game_id, event.play_id, play.playtype, play.slot, 0};
      // The record itself is not looked at. A play that was imported and then deleted or changed
      // by hand is therefore neither written again nor put back.
      if (imported.has(line)) {
        ++summary.plays_before;
        continue;
      }
      Placement placement = finder.place(play);
      const std::string id_problem = ledger_id_problem(line);
      // A refusal clears the player, so that the single branch below collects players not found
      // and refused plays alike. A play whose ids cannot go into the ledger is refused before its
      // record is written, since no line could then be kept for it.
      if (placement.player && !id_problem.empty()) {
        placement.player = nullptr;
        placement.kind = UnplacedKind::refused;
        placement.cause = placement.reason = id_problem;
      }
      if (placement.player && play_file.full()) {
        placement.player = nullptr;
        placement.kind = UnplacedKind::refused;
        placement.cause = placement.reason = "the week's play file is full (600 plays)";
      }
      if (!placement.player) {
        summary.unplaced.push_back({event.game_id, event.qtr, event.time, event.desc, placement.looked_for,
                                    placement.reason, placement.kind, placement.cause});
        continue;
      }
      // Points that come with the play win over the league's table. Without them, types below 13
      // are looked up by position, type and yards, and the others get 0.
      const int points = play.points          ? *play.points
                         : play.playtype < 13 ? point_rule(table, placement.player->pos, play.playtype, play.yards)
                                              : 0;
      std::vector<std::string> fields = play_fields(*placement.player, play, points);
      const std::optional<long> copy = play_file.unlisted_copy(fields, listed);
      line.record = copy ? *copy : play_file.append(fields);
      // Each stop in this sequence can be made good. After the record alone, the next run finds
      // the play through unlisted_copy and only lists it; after the ledger line,
      // log_plays_not_logged adds the missing log line.
      append_ledger_line(files, ledger, line);
      written.push_back(line);
      log_imported_play(files, block, week, *placement.player, line, play.yards, event.kind);
      // Both collections grow as the run goes on, so a play that appears twice in the events is
      // written once and its record is not offered as a copy to a later, equal play.
      imported.add(line);
      listed.insert(line.record);
      // A copy was in the play file already, so it counts as imported before although its ledger
      // line is new.
      ++(copy ? summary.plays_before : summary.plays_written);
      if (!copy && !play.yards_found)
        summary.yards_not_found.push_back({event.game_id, event.qtr, event.time, event.desc, placement.player->name,
                                           "yards not found: 0 written", UnplacedKind::refused, "yards not found"});
    }
  }

  // The path is relative, so the caller must already be in the league directory, as run_import is.
  // Yardage is left out unless the rules have some, the reader collected it and the rules are
  // without faults.
  const YardageRead yardage_read = read_league_yardage(".");
  if (yardage_read.rules.any && events.yardage_read && yardage_read.faults.empty()) {
    summary.yardage = true;
    const WeekRosters rosters(files, block, week);
    // Built from the ledger as read at the start, so yardage lines added below are not in it. This
    // suffices as long as each player comes only once in events.yardage.
    const std::map<std::string, YardageHistory> history = yardage_history(ledger_read.lines);
    YardageImport in{files, block, week, yardage_read.rules, finder, play_file, ledger, listed, written, summary};
    for (const PlayerYardage& player : events.yardage) {
      const auto of = history.find(player.player_id);
      import_player_yardage(in, player, of == history.end() ? YardageHistory{} : of->second, rosters);
    }
  }

  // A run that places everything deletes the list of an earlier run, which would otherwise name
  // plays that have since found their place.
  if (summary.unplaced.empty()) {
    delete_file(DriveMap(), unplaced_path);
  } else {
    std::string text;
    for (const UnplacedPlay& play : summary.unplaced) text += unplaced_line(play) + "\n";
    write_file_atomically(unplaced_path, text);
  }
  log_import_run(files, block, events.file, summary);
  files.sync_written_files();  // the import's durability boundary: its plays, ledger and log lines
  return summary;
}

}  // namespace

ImportSummary import_week_events(Files& files, const HandOver& block, int week, const WeekEvents& events,
                                 const ClubCodes& clubs, const std::map<std::string, RosterPlayer>& roster) {
  // Declared outside the try so that the list survives the failure and can be named in the
  // message. The status of the failure is kept, and other exceptions pass through unchanged.
  std::vector<LedgerLine> written;
  try {
    return write_week_plays(files, block, week, events, clubs, roster, written);
  } catch (const FatalError& failure) {  // a refused write: say what reached the league before it
    throw FatalError(failure.message + "; " + plays_written_text(written, ledger_file_name(block.DATAPATH, week)),
                     failure.status);
  }
}

// With all parts present the line reads like "GAME Q2 10:15: PLAYER: reason -- description". A
// blank quarter, time or description is left out together with its separator.
std::string unplaced_line(const UnplacedPlay& play) {
  std::string where = play.game_id;
  if (!play.qtr.empty()) where += " Q" + play.qtr;
  if (!play.time.empty()) where += " " + play.time;
  // The file's texts go out cleaned of control characters (terminal and UNPLACED.n).
  return tty_text(where + ": " + play.looked_for + ": " + play.reason + (play.desc.empty() ? "" : " -- " + play.desc));
}

std::vector<std::string> summary_lines(const ImportSummary& summary, std::size_t most_plays) {
  const std::string unplaced_file = "UNPLACED." + std::to_string(summary.week);
  // Both arrays are indexed by the value of UnplacedKind, so its values must stay within 0 to 2; a
  // fourth kind needs a larger size here. The pointers refer into the summary, which therefore has
  // to stay unchanged while the lines are built.
  std::array<std::vector<const UnplacedPlay*>, 3> of_kind;
  std::array<std::map<std::string, long>, 3> causes;
  for (const UnplacedPlay& play : summary.unplaced) {
    const auto kind = static_cast<std::size_t>(play.kind);
    of_kind[kind].push_back(&play);
    ++causes[kind][play.cause];
  }
  const auto& missing = of_kind[static_cast<std::size_t>(UnplacedKind::not_found)];
  const auto& refused = of_kind[static_cast<std::size_t>(UnplacedKind::refused)];
  const auto& outside = of_kind[static_cast<std::size_t>(UnplacedKind::outside)];
  // Names keep the order in which they first failed, so the list follows the events rather than
  // the alphabet.
  std::vector<std::string> players;  // not found, each once
  for (const UnplacedPlay* play : missing)
    if (std::find(players.begin(), players.end(), play->looked_for) == players.end())
      players.push_back(play->looked_for);

  std::vector<std::string> lines{
      "WEEK " + std::to_string(summary.week) + " FROM SEASON " + std::to_string(summary.season),
      "ROWS READ: " + std::to_string(summary.rows_read) + " (" + std::to_string(summary.week_rows) + " OF THE WEEK)",
      "SCORING EVENTS FOUND: " + std::to_string(summary.events),
      "PLAYS WRITTEN: " + std::to_string(summary.plays_written),
      "IMPORTED BEFORE: " + std::to_string(summary.plays_before)};
  // The yardage plays next, so the box of the main menu shows them.
  if (summary.yardage) {
    lines.push_back("YARDAGE PLAYS WRITTEN: " + std::to_string(summary.yardage_written));
    lines.push_back("YARDAGE PLAYS REPLACED: " + std::to_string(summary.yardage_replaced) + " (" +
                    std::to_string(summary.yardage_unchanged) + " UNCHANGED)");
    lines.push_back("YARDAGE OF PLAYERS ON NO FRANCHISE: " + std::to_string(summary.yardage_off_roster));
    lines.push_back("YARDAGE PLAYS CHANGED BY HAND, LEFT AS THEY ARE: " + std::to_string(summary.yardage_kept.size()));
    for (const YardageKept& kept : summary.yardage_kept)
      lines.push_back("  " + kept.player + " (RECORD " + std::to_string(kept.record) + "): " + kept.play_points +
                      " IN THE PLAY, " + std::to_string(kept.import_points) + " BY THE IMPORT");
  }
  // Players and plays are counted apart: one player missing in three plays gives "1 (3 PLAYS)".
  lines.push_back("PLAYERS NOT FOUND: " + std::to_string(players.size()) + " (" + std::to_string(missing.size()) +
                  " PLAYS)");
  for (const std::string& player : players) lines.push_back("  " + player);
  lines.push_back("REFUSED BY THE RULES: " + std::to_string(refused.size()));
  for (const auto& [cause, n] : causes[static_cast<std::size_t>(UnplacedKind::refused)])
    lines.push_back("  " + std::to_string(n) + " " + cause);
  lines.push_back("OUTSIDE THE LEAGUE'S POSITIONS: " + std::to_string(outside.size()) +
                  (outside.empty() ? "" : " (ONLY IN " + unplaced_file + ")"));
  if (!summary.yards_not_found.empty())
    lines.push_back("YARDS NOT FOUND: " + std::to_string(summary.yards_not_found.size()) + " (WRITTEN WITH 0 YARDS)");
  lines.push_back("NOT PLACED: " + std::to_string(summary.unplaced.size()) +
                  (summary.unplaced.empty() ? "" : " (LISTED IN " + unplaced_file + ")"));
  // The plays that need the commissioner, at most a screenful: the players not
  // found first, then the refused plays and the yards not found.
  std::vector<const UnplacedPlay*> shown(missing.begin(), missing.end());
  // Plays outside the league's positions are not added, as nothing can be done about them; the
  // summary has given their number above.
  shown.insert(shown.end(), refused.begin(), refused.end());
  for (const UnplacedPlay& play : summary.yards_not_found) shown.push_back(&play);
  for (std::size_t i = 0; i < shown.size() && i < most_plays; ++i) lines.push_back(unplaced_line(*shown[i]));
  // With 25 such plays and most_plays at 20, twenty lines are printed and this one says "... AND 5
  // MORE".
  if (shown.size() > most_plays)
    lines.push_back("... AND " + std::to_string(shown.size() - most_plays) + " MORE IN " + unplaced_file);
  return lines;
}

}  // namespace league

// ---- The program -------------------------------------------------------------------

namespace league {

namespace {

namespace fs = std::filesystem;

// The option names here must match those that arguments_of asks for. Options that take a value
// have a third text naming its kind; --post has none and is only tested for being present.
const CommandLineSpec kCommandLine{
    .program = "playimport",
    .synopsis =
        "usage: playimport [--week N] [--nfl-week M] [--post] [--season YEAR]\n"
        "                  [--roster FILE.csv] PBP_FILE [DIR]\n",
    .about =
        "Turns the scoring events of one week of a play-by-play file (CSV, plain or\n"
        "gzip-compressed) into scoring plays of week N of the league in DIR (default:\n"
        "the working directory), appended to its play file PLAY.N for update.\n",
    .groups = {{"",
                {{"--week N", "the league's week, 1 to 20 (default: the current week)", "a number"},
                 {"--nfl-week M", "take the rows of the file's week M (default: N)", "a number"},
                 {"--post", "take the rows of season_type POST (default: REG)"},
                 {"--season YEAR", "the season to take when the file holds more than one", "a number"},
                 {"--roster FILE",
                  "a roster file: players the league holds no id of are found\n"
                  "by its gsis_id, club and shirt number; without it by short\n"
                  "name and club (the ids of PLAYERID.DAT come first)",
                  "a file"}}}},
    .closing =
        "Plays imported before (PLAYIMP.N) are not written again; events that cannot\n"
        "be placed are listed and written to UNPLACED.N. Bad input writes nothing.\n"
        "Each run ends with one IMPORT-RUN line in LEAGUE.LOG: the file, the week and\n"
        "the plays written. A league with YARDAGE lines (RULES.DAT) also gets, for each\n"
        "player on a franchise, one OTHER play of his week's yardage points; a later\n"
        "import replaces it unless the commissioner changed it.\n"
        "\n"
        "Exit status: 0 the file was read and the league is as the import leaves it\n"
        "(plays written, nothing new, or plays not placed: see the summary), 1 bad\n"
        "input (nothing written), 2 the import cannot run.\n",
    .help_column = 18,
};

// An empty optional means that the option was not given. run_import fills in the defaults, because
// the week depends on the league and the file's week on the week chosen.
struct Arguments {
  std::optional<int> week;
  std::optional<int> nfl_week;
  bool post = false;
  std::optional<int> season;
  std::string roster;
  std::vector<std::string> operands;
};

// Only digits pass, so "+5", "-1" and " 7" are refused. An empty text gets through the digit test,
// which holds for no characters at all, and is left to checked_whole_number.
std::optional<int> option_number(const std::string& text) {
  if (text.size() > 6 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return checked_whole_number(text, 0, 999999, NumberText::only);
}

// The number an option was given; a value that is none is a WrongUsage.
std::optional<int> number_option(const CommandArguments& given, const std::string& option) {
  const std::optional<std::string> text = given.value(option);
  if (!text) return std::nullopt;
  const std::optional<int> number = option_number(*text);
  if (!number) throw WrongUsage(option + " needs a number");
  return number;
}

Arguments arguments_of(const CommandArguments& given) {
  Arguments arguments;
  arguments.week = number_option(given, "--week");
  arguments.nfl_week = number_option(given, "--nfl-week");
  arguments.season = number_option(given, "--season");
  arguments.post = given.has("--post");
  arguments.roster = given.value("--roster").value_or("");
  arguments.operands = given.operands;
  if (arguments.operands.empty() || arguments.operands.size() > 2)
    throw WrongUsage("give the play-by-play file and at most a league directory");
  // Only a week given by hand is checked here; the league's own current week is tested in
  // run_import once it has been read.
  if (arguments.week && (*arguments.week < 1 || *arguments.week > kWeeks)) throw WrongUsage("--week must be 1 to 20");
  return arguments;
}

// Goes into a directory for the life of the object.
class InDirectory {
 public:
  // The old directory is stored before the change, so the destructor has somewhere to return to.
  explicit InDirectory(const fs::path& directory) : old_(fs::current_path()) { fs::current_path(directory); }
  ~InDirectory() {
    // The overload with an error code does not throw when the old directory is gone; an exception
    // leaving a destructor would end the program.
    std::error_code error;
    fs::current_path(old_, error);
  }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  fs::path old_;
};

// A progress bar on a terminal: the share of the file's bytes read.
class ProgressBar {
 public:
  ProgressBar(std::ostream& out, std::string file) : out_(out), file_(std::move(file)) {}
  void show(std::int64_t done, std::int64_t total) {
    // 50 of 200 bytes give 25 percent and 10 of the 40 marks. A total of 0 counts as complete,
    // which avoids the division, and the share is held at 100 if more bytes are reported than
    // expected.
    const int percent = total > 0 ? static_cast<int>(std::min<std::int64_t>(100, done * 100 / total)) : 100;
    if (percent == shown_) return;
    shown_ = percent;
    constexpr int kWidth = 40;
    const int filled = percent * kWidth / 100;
    // The carriage return redraws the same line. An unchanged percentage returned above, so
    // frequent calls do not flood the terminal.
    out_ << "\rreading " << file_ << " [" << std::string(static_cast<std::size_t>(filled), '#')
         << std::string(static_cast<std::size_t>(kWidth - filled), '-') << "] " << percent << "%" << std::flush;
  }
  void end() {
    // No line end is written if no bar was ever drawn, as when the output is not a terminal.
    if (shown_ >= 0) out_ << '\n';
  }

 private:
  std::ostream& out_;
  std::string file_;
  // -1 is no possible percentage, so the first call draws even at 0 percent.
  int shown_ = -1;
};

// Uses files of its own that are closed on return, before the import opens the league. A week that
// cannot be read gives 0, which run_import then refuses as outside 1 to 20.
int current_week_of(const HandOver& block) {
  Files files(block);
  files.open(systemp::FILENAME, block.SYSFILE);
  return checked_whole_number(read_week(files, block)).value_or(0);
}

int run_import(const Arguments& arguments, std::ostream& out, std::ostream& err, bool terminal) {
  // Both input paths are made absolute before InDirectory changes the working directory; a
  // relative name would otherwise be looked up inside the league.
  const std::string pbp_file = fs::absolute(arguments.operands[0]).string();
  const std::string roster_file = arguments.roster.empty() ? "" : fs::absolute(arguments.roster).string();
  const fs::path directory = arguments.operands.size() > 1 ? fs::path(arguments.operands[1]) : fs::path(".");
  std::error_code error;
  if (!fs::is_directory(directory, error)) {
    err << "playimport: " << directory.string() << " is not a directory\n";
    return 2;
  }
  if (!fs::exists(directory / systemp::FILENAME, error)) {
    err << "playimport: " << directory.string() << " holds no league (no " << systemp::FILENAME << ")\n";
    return 2;
  }
  const HandOver block = accepted_league_block(directory, BlockReader::playimport, 2);
  InDirectory in_league(directory);
  // Declared after in_league and so released before it: the lock was taken on ".", and at its
  // release the working directory is still the league's.
  std::optional<LeagueLock> lock = LeagueLock::try_take(".");
  if (!lock) {
    err << "playimport: the league in " << directory.string()
        << " is in use by another program of the suite; nothing written\n";
    return 2;
  }
  (void)finish_new_season(".");
  {
    // The inner block closes these files before the week is read and the import opens its own.
    Files files(block);
    for (const std::string& line : rename_zero_named_play_files(files, block.DATAPATH, "PLAYIMP"))
      err << "playimport: " << line << '\n';
  }
  const int week = arguments.week ? *arguments.week : current_week_of(block);
  if (week < 1 || week > kWeeks) {
    err << "playimport: the league's current week " << week << " is not 1 to 20; give --week\n";
    return 2;
  }
  // The week of the file and the week of the league may differ: --week 3 --nfl-week 4 takes the
  // rows of the file's week 4 and writes them to PLAY.3.
  WeekSelection selection{arguments.nfl_week ? *arguments.nfl_week : week, arguments.post ? "POST" : "REG",
                          arguments.season};
  // Only InputError is turned into status 1 here; a FatalError goes on to the caller with its own
  // status.
  try {
    selection.yardage = league_scores_yardage(".");
    ProgressBar bar(err, fs::path(pbp_file).filename().string());
    ReadProgress progress;
    // Without a terminal the callback stays empty. With one it refers to bar, which must live
    // until the reading is done. The bar goes to err, so out receives the summary alone.
    if (terminal) progress = [&bar](std::int64_t done, std::int64_t total) { bar.show(done, total); };
    const WeekEvents events = read_week_events(pbp_file, selection, progress);
    bar.end();
    // The roster is read after the events because it needs their season, which is known from the
    // file even when --season was not given.
    const std::map<std::string, RosterPlayer> roster =
        roster_file.empty() ? std::map<std::string, RosterPlayer>() : read_roster_file(roster_file, events.season);
    // By now the play-by-play file and the roster have been read in full, so a fault in either
    // ends the run before a play is written.
    const ImportSummary summary = import_week_events(block, week, events, league_club_codes(block), roster);
    for (const std::string& line : summary_lines(summary)) out << tty_text(line) << '\n';
    return 0;
  } catch (const InputError& input_error) {
    // Leaves the line of the unfinished progress bar, so that the message starts on a line of its
    // own.
    if (terminal) err << '\n';
    err << "playimport: " << tty_text(input_error.what()) << "\nplayimport: nothing written\n";
    return 1;
  }
}

}  // namespace

// arguments_of runs inside the callback, so a WrongUsage it throws reaches run_command_line
// together with the faults of the parsing itself.
int playimport(const std::vector<std::string>& given, std::ostream& out, std::ostream& err, bool terminal) {
  constexpr int kCannotRun = 2;
  return run_command_line(
      kCommandLine, given, out, err,
      [&](const CommandArguments& read) { return run_import(arguments_of(read), out, err, terminal); }, kCannotRun);
}

}  // namespace league
