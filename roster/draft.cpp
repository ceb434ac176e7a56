// DRAFT NIGHT: the method menu, the draft by round with its pick prompt, the draft
// by franchise, the franchise window, the drafted-players view, and the pick and
// its undo.
#include "roster/draft.h"

#include <algorithm>

#include "data/league.h"
#include "data/leaguelog.h"
#include "data/new_season.h"
#include "data/text.h"
#include "data/transactions.h"
#include "roster/log_lines.h"
#include "roster/players.h"
#include "roster/program.h"
#include "roster/rules.h"
#include "toolkit/lookup.h"
#include "toolkit/windows.h"

namespace league {

// ---- Pick arithmetic ---------------------------------------------------------------

PickPosition NEXTPICK(const std::vector<int>& counts, bool serpentine) {
  // counts holds the picks made by franchises 1 to n. In a draft in good order, the franchises
  // that have had their turn in the current round have R picks and the others R - 1, seen in the
  // direction of that round. The code takes R from the end where the round began and looks for the
  // one place where the count drops; the franchise there is next. Every other pattern is reported
  // as unbalanced.
  const int n = static_cast<int>(counts.size());
  PickPosition result;
  if (n == 0) return PickPosition{false, 0, 0};
  auto D = [&counts](int i) { return counts[static_cast<std::size_t>(i - 1)]; };
  const PickPosition unbalanced{false, 0, 0};
  int R = 0;
  bool forward = true;
  int first = 1;
  if (!serpentine) {
    // In a straight draft each round begins with franchise 1, so it sets R and the scan starts at
    // 2. Counts of 3, 3, 2, 2 drop at franchise 3: round 3, franchise 3.
    R = D(1);
    first = 2;
  } else if (D(n) > D(1)) {
    // The last franchise is ahead, so the round runs backwards, which fits even rounds alone.
    // Counts of 1, 1, 2, 2 give R = 2 and, scanned from franchise 4 down, a drop at franchise 2:
    // round 2, franchise 2.
    if (D(n) % 2 != 0) return unbalanced;
    R = D(n);
    forward = false;
  } else if (D(n) < D(1)) {
    // Franchise 1 is ahead, so the round runs forwards and its number must be odd. Counts of 3, 2,
    // 2, 2 lead to round 3, franchise 2.
    if (D(1) % 2 == 0) return unbalanced;
    R = D(1);
  } else if (D(1) % 2 != 0) {
    // With equal ends a round has just been completed, or the counts are out of order. An odd
    // count is scanned forwards, an even one backwards, in the direction in which that round ran.
    R = D(1);
  } else {
    R = D(n);
    forward = false;
  }
  int f = 0;
  const int start = forward ? first : n;
  const int step = forward ? 1 : -1;
  for (int i = start; i >= 1 && i <= n; i += step) {
    // One drop is allowed. With 3, 2, 1 the drop at franchise 2 lowers R to 2, and the 1 that
    // follows no longer fits.
    if (D(i) != R && f != 0) return unbalanced;
    if (D(i) == R) continue;
    if (D(i) == R - 1) {
      f = i;
      R = D(i);
      continue;
    }
    return unbalanced;
  }
  // After a drop R is already one lower, so R + 1 is the round in progress; without a drop it is
  // the round that comes next. That one starts with the last franchise if it is an even round of a
  // serpentine draft, otherwise with franchise 1. Four franchises with 1 pick each give round 2,
  // franchise 4, and with 2 each round 3, franchise 1.
  result.round = R + 1;
  if (f == 0) f = (serpentine && result.round % 2 == 0) ? n : 1;
  result.franchise = f;
  return result;
}

// Steps on from the given pick without looking at the counts, so it also works after an unbalanced
// start. At the turn of a serpentine draft the round changes but not the franchise: with 10
// franchises, round 1 pick 10 is followed by round 2 pick 10 and then by pick 9. In a straight
// draft it is followed by round 2 pick 1.
PickPosition advance_pick(int round, int franchise, int n, bool serpentine) {
  PickPosition next{true, round, franchise};
  if (serpentine && round % 2 != 0) {
    if (franchise == n)
      ++next.round;
    else
      ++next.franchise;
  } else if (serpentine) {
    if (franchise == 1)
      ++next.round;
    else
      --next.franchise;
  } else if (franchise == n) {
    ++next.round;
    next.franchise = 1;
  } else {
    ++next.franchise;
  }
  return next;
}

namespace {

constexpr char kEnterSymbol[] = "\x11\xD9";
constexpr char kRightArrow = '\x1A';
constexpr char kLeftArrow = '\x1B';

bool serpentine(const RosterProgram& program) {
  return VAL(program.block.DRAFTORDER) == 2;
}

std::size_t at(int i) {
  return static_cast<std::size_t>(i);
}

// Position first, then franchise, both counted from 1. The reference lets the callers change the
// count in place; count_player tests both numbers before it comes here.
int& poscount(RosterProgram& program, int p, int f) {
  return program.league.POSCOUNT[at(p)][at(f)];
}

bool valid_position(int p) {
  return p >= 1 && p <= kPositions;
}
bool valid_franchise(const RosterProgram& program, int f) {
  return f >= 1 && f <= program.league.NFRAN;
}

// One player more (or less) on franchise f's active roster.
void count_player(RosterProgram& program, int p, int f, int delta) {
  if (!valid_franchise(program, f)) return;
  // A position outside the table still counts towards the franchise's total, so DRAFTCOUNT can be
  // higher than the sum of its position counts.
  if (valid_position(p)) INCR(poscount(program, p, f), delta);
  INCR(program.league.DRAFTCOUNT[at(f)], delta);
}

const std::string& franname(const RosterProgram& program, int f) {
  return program.league.FRANNAME.at(at(f));
}

// An order outside the key columns falls to the nearest one, so index changes have a valid column
// to work with.
int column_of(const KeyColumns& keys, int order) {
  return std::clamp(order, 1, keys.columns());
}
int start_of(const KeyColumns& keys, int order) {
  return keys.start(column_of(keys, order));
}
int length_of(const KeyColumns& keys, int order) {
  return keys.length(column_of(keys, order));
}

// Where a new FRAN.DAT record goes when the free chain is empty: behind every record
// of the file, also when the index could not hold them all.
long fran_record_count(RosterProgram& program) {
  return std::max<long>(program.count(kFranIndex), program.files.record_count(kFranFile, fran::LENGTH));
}

}  // namespace

// ---- Counts and the pick display ----------------------------------------------------

void COUNTDRAFTED(RosterProgram& program) {
  // Counts from the index alone, without reading a record. An entry of an active player starts
  // with a blank status and the franchise's name padded to 20, 21 characters in all; the player's
  // name fills the next 20, which puts the position at offset 41. Waived and claimed records carry
  // "W" or "C" in front and so are not counted. The first entry with another prefix ends the
  // franchise.
  const KeyColumns& keys = program.frankeys;
  Indexes& idx = program.indexes;
  for (int f = 1; f <= program.league.NFRAN; ++f) {
    for (int p = 1; p <= kPositions; ++p) poscount(program, p, f) = 0;
    program.league.DRAFTCOUNT[at(f)] = 0;
    const std::string prefix = LJUST(" " + franname(program, f), 21);
    if (idx.IDXSEEK(kFranIndex, keys.entry_length, prefix, keys.start(1), keys.length(1)) == 0) continue;
    while (idx.FOUNDKEY.compare(0, prefix.size(), prefix) == 0) {
      count_player(program, position_code(idx.FOUNDKEY.substr(41, 1)), f, 1);
      idx.IDXNEXT(kFranIndex, keys.entry_length, keys.start(1), keys.length(1));
    }
  }
}

int full_draft_picks(const RosterProgram& program) {
  int picks = 0;
  // A limit that is no whole number adds nothing.
  for (int p = 1; p <= kPositions; ++p) picks += checked_whole_number(program.league.DRAFTLIMIT[at(p)]).value_or(0);
  return picks;
}

bool draft_complete(const RosterProgram& program) {
  const int picks = full_draft_picks(program);
  // Without limits or franchises there is no draft to complete; the loop below would otherwise
  // report one as complete.
  if (picks <= 0 || program.league.NFRAN <= 0) return false;
  for (int f = 1; f <= program.league.NFRAN; ++f) {
    if (program.league.DRAFTCOUNT[at(f)] < picks) return false;
  }
  return true;
}

PickPosition NEXTPICK(const RosterProgram& program) {
  // The players kept into the season are no picks of the draft: it starts with
  // round 1, pick 1 whatever each franchise kept.
  const std::optional<std::string> log = program.files.drives().host_path(program.block.DATAPATH + leaguelog::FILENAME);
  const std::map<std::string, int> kept = log ? season_keepers(*log) : std::map<std::string, int>{};
  std::vector<int> counts;
  for (int f = 1; f <= program.league.NFRAN; ++f) {
    const auto keepers = kept.find(franname(program, f));
    // A franchise with 5 active players, 3 of them kept, has made 2 picks. If it now has fewer
    // players than it kept, the result is held at 0.
    const int picks = program.league.DRAFTCOUNT[at(f)] - (keepers == kept.end() ? 0 : keepers->second);
    counts.push_back(std::max(picks, 0));
  }
  return NEXTPICK(counts, serpentine(program));
}

// round and franchise are changed for the caller when advance is set, so this is also the step to
// the next pick: the prompt passes in DRAFTROUND and CURFRAN themselves. Without advance it just
// prints. Padding to 2 characters wipes the second digit when 10 is followed by 9.
void SHOWPICK(RosterProgram& program, int& round, int& franchise, bool advance) {
  if (advance) {
    const PickPosition next = advance_pick(round, franchise, program.league.NFRAN, serpentine(program));
    round = next.round;
    franchise = next.franchise;
  }
  const int attr = scheme_entry(program.screen, program.block.PICKSCHEME).TEXTATTR;
  PRINTAT(program.screen, "CURRENT ROUND " + LJUST(FSTR(round), 2), 7, 14, attr, WindowId::Screen);
  PRINTAT(program.screen, "CURRENT PICK " + LJUST(FSTR(franchise), 2), 7, 53, attr, WindowId::Screen);
}

// ---- The pick ---------------------------------------------------------------------------

namespace {

// Step 5 of the pick: the waived record of this player, searched on the key column
// of the franchise window's order among the entries whose status is "W".
std::int32_t find_waived_record(RosterProgram& program) {
  // FRANLIST must already hold the wanted player's fields, as the search text is built from them.
  // Its order follows the sorted key column: name then position in order 1, position then name
  // otherwise. The search starts at the first entry with status "W" and goes on until one contains
  // that text or the waived entries end.
  const KeyColumns& keys = program.frankeys;
  const int s = start_of(keys, program.franorder);
  const int k = length_of(keys, program.franorder);
  const std::string name = LJUST(name_key(program.FRANLIST[fran::NAME]), 20);
  const std::string pos = LJUST(program.FRANLIST[fran::POS], 1);
  const std::string wanted = program.franorder == 1 ? name + pos : pos + name;
  Indexes& idx = program.indexes;
  idx.IDXFIND(kFranIndex, keys.entry_length, "W", s, k);
  while (!idx.FOUNDKEY.empty() && idx.FOUNDKEY[0] == 'W' && idx.FOUNDKEY.find(wanted) == std::string::npos) {
    idx.IDXNEXT(kFranIndex, keys.entry_length, s, k);
  }
  // The loop can stop at a match or behind the last waived entry, so the test is made once more. 0
  // means that no waived record was found.
  const bool found = !idx.FOUNDKEY.empty() && idx.FOUNDKEY[0] == 'W' && idx.FOUNDKEY.find(wanted) != std::string::npos;
  return found ? idx.FOUNDREC : 0;
}

// The new entry is built from FRANLIST as it stands now, so old_entry must have been built before
// the fields were changed. The key column is that of the current franchise order, the one by which
// the index is sorted.
void change_fran_entry(RosterProgram& program, const std::string& old_entry, std::int32_t r) {
  const KeyColumns& keys = program.frankeys;
  program.indexes.IDXCHANGE(kFranIndex, keys.entry_length, fran_entry(program, program.FRANLIST, r), old_entry, r,
                            start_of(keys, program.franorder), length_of(keys, program.franorder));
}

// The counterpart for PLAYER.DAT, with the same rule: take old_entry first, then change
// PLAYERLIST, then call this.
void change_player_entry(RosterProgram& program, const std::string& old_entry, std::int32_t r) {
  const KeyColumns& keys = program.playerkeys;
  program.indexes.IDXCHANGE(kPlayerIndex, keys.entry_length, player_entry(program, program.PLAYERLIST, r), old_entry, r,
                            start_of(keys, program.playerorder), length_of(keys, program.playerorder));
}

void copy_player_fields(RosterProgram& program) {
  // Works because the first player::FIELDS fields have the same numbers in both records. The
  // remaining fields of FRANLIST keep what they held.
  for (int k = 1; k <= player::FIELDS; ++k) program.FRANLIST[at(k)] = program.PLAYERLIST[at(k)];
}

// The franchise takes back its own waived player: the old record is active again,
// with its starts and points. What it held before is kept for an undo.
void reactivate(RosterProgram& program, DraftState& draft, std::int32_t r, int p, int c) {
  auto& list = program.FRANLIST;
  const std::string old_entry = fran_entry(program, list, r);
  // A number other than 0 tells reverse_pick to take the way of undo_reactivation instead of
  // DESELECT. The three week fields must be saved before take_back_from_waivers changes the
  // record.
  draft.reactivated = r;
  draft.oldweekin = list[fran::WEEKIN];
  draft.oldweekout = list[fran::WEEKOUT];
  draft.oldweekidle = list[fran::WEEKIDLE];
  take_back_from_waivers(list, program.block.WEEK);
  change_fran_entry(program, old_entry, r);
  count_player(program, p, c, 1);
  PUTFRAN(program, r);
}

// Another franchise claims the player from waivers: the old record becomes history.
// Its index entry follows the new status, so that a later pick of the same player
// no longer finds it among the waived records (and its undo finds it as it is).
void claim_waived_record(RosterProgram& program, std::int32_t r) {
  auto& list = program.FRANLIST;
  const std::string old_entry = fran_entry(program, list, r);
  mark_claimed(list, program.block.WEEK);
  change_fran_entry(program, old_entry, r);
  PUTFRAN(program, r);
}

void add_new_record(RosterProgram& program, DraftState& draft, int p, int c) {
  auto& list = program.FRANLIST;
  new_drafted_record(list, program.PLAYERLIST, franname(program, c), program.block.WEEK);
  // The number must be known before the index entry can be built, so the record is reserved first.
  // NEWREC gets the head of the free chain and, for an empty chain, the count of records in use.
  const long r = program.files.NEWREC(kFranFile, fran::LENGTH, program.block.FRANFREEPOS, fran_record_count(program));
  draft.lastnew = static_cast<std::int32_t>(r);
  std::string entry = fran_entry(program, list, draft.lastnew);
  const KeyColumns& keys = program.frankeys;
  program.indexes.IDXADD(kFranIndex, keys.entry_length, entry, start_of(keys, program.franorder),
                         length_of(keys, program.franorder));
  count_player(program, p, c, 1);
  PUTFRAN(program, draft.lastnew);
}

// "round 2" of the draft by round (the draft board reads it); nothing by franchise.
std::string pick_round(const DraftState& draft) {
  return draft.method == DraftMethod::by_round ? "round " + std::to_string(draft.DRAFTROUND) : "";
}

// A pick of an available player, the take-back of the franchise's own waived
// player, or the claim of one another franchise waived.
void log_pick(RosterProgram& program, const DraftState& draft, int c, WaivedUse use, const std::string& claimed_from) {
  // Describes the record that is in FRANLIST, so it has to follow the pick before anything else
  // loads that buffer.
  append_log(program.files, program.block.DATAPATH,
             pick_entry(kRosterProgram, program.W, program.FRANLIST, franname(program, c), use, claimed_from,
                        pick_round(draft)));
}

}  // namespace

namespace {

// A pick adds a FRAN.DAT record unless it takes back the franchise's own waived
// record of the player (found as the pick itself finds it, nothing written).
bool pick_fits(RosterProgram& program, std::int32_t r, int c) {
  // Below the capacity a new record fits and nothing needs to be looked up. At the capacity a
  // take-back still passes because it adds no record; in all other cases room_for_drafted_record
  // decides. Both record buffers are used as working space here, which is why PICKPLAYER loads the
  // player again.
  if (program.count(kFranIndex) < kFranCapacity) return true;
  GETPLAYER(program, r);
  copy_player_fields(program);
  const std::int32_t waived = find_waived_record(program);
  if (waived != 0) {
    GETFRAN(program, waived);
    if (waived_use(&program.FRANLIST, franname(program, c)) == WaivedUse::take_back) return true;
  }
  return room_for_drafted_record(program);
}

}  // namespace

// Gives player record r to franchise c: the player leaves the available list, then a waived record
// of his is taken back or claimed, and unless it was a take-back a new FRAN.DAT record is added. A
// false result means that there was no room, and it comes before any change to the files. draft
// keeps what a later undo needs.
bool PICKPLAYER(RosterProgram& program, DraftState& draft, std::int32_t r, int c) {
  if (!pick_fits(program, r, c)) return false;
  GETPLAYER(program, r);
  // Taken before the status changes, since the index entry is found by its old text.
  const std::string old_entry = player_entry(program, program.PLAYERLIST, r);
  const int p = position_code(program.PLAYERLIST[player::POS]);
  // Nothing comes back from this check, so the pick goes on whatever it finds.
  check_draft_limit(program, p, c);
  take_from_available(program.PLAYERLIST);
  change_player_entry(program, old_entry, r);
  PUTPLAYER(program, r);
  copy_player_fields(program);
  // Cleared for each pick; otherwise F2 after this one would undo an earlier take-back.
  draft.reactivated = 0;
  std::string claimed_from;
  WaivedUse use = WaivedUse::none;
  // Relies on the player's fields just copied to FRANLIST, so it must come before GETFRAN below
  // replaces them.
  draft.lastwaiver = find_waived_record(program);
  if (draft.lastwaiver != 0) {
    GETFRAN(program, draft.lastwaiver);
    use = waived_use(&program.FRANLIST, franname(program, c));
    if (use == WaivedUse::take_back) {
      // This way ends early: it creates no record, and lastnew and the claims stay as earlier
      // picks left them.
      reactivate(program, draft, draft.lastwaiver, p, c);
      log_pick(program, draft, c, use, "");
      return true;
    }
    // Kept aside for the log, because add_new_record fills the same buffer with the new owner's
    // record.
    claimed_from = program.FRANLIST[fran::FRANCHISE];
    claim_waived_record(program, draft.lastwaiver);
  }
  add_new_record(program, draft, p, c);
  log_pick(program, draft, c, use, claimed_from);
  if (draft.lastwaiver != 0) {
    // Links the new record to the waived one it was claimed from, so that removing the new record
    // later can put the old one back on waivers.
    draft.claims[draft.lastnew] = draft.lastwaiver;
  } else {
    draft.claims.erase(draft.lastnew);  // a reused record number claims nothing
  }
  return true;
}

// ---- The undo ---------------------------------------------------------------------------

namespace {

void show_player_not_found(RosterProgram& program) {
  MESSAGEBOX(program.screen,
             "THE PLAYER WAS NOT FOUND IN THE AVAILABLE PLAYER LIST!PLEASE ENTER HIM AGAIN AS A NEW AVAILABLE PLAYER",
             kPopupWindow, MessageKind::ErrorF10);
}

// The player's PLAYER.DAT record becomes available again (status blank); its number,
// or 0 when it cannot be found.
std::int32_t make_available(RosterProgram& program, const std::string& name, const std::string& pos,
                            const std::string& team) {
  // Changes PLAYERLIST and the index entry but leaves the record unwritten. Both callers write it
  // with PUTPLAYER later on, when the number is not 0.
  const std::int32_t r = find_drafted_player(program, name, pos, team);
  if (r == 0) return 0;
  GETPLAYER(program, r);
  const std::string old_entry = player_entry(program, program.PLAYERLIST, r);
  program.PLAYERLIST[player::STATUS] = "";
  change_player_entry(program, old_entry, r);
  return r;
}

// The claim that the pick of record r made is undone: the waived record of the
// earlier franchise is on waivers again. Any pick of the evening counts, not only
// the latest: otherwise a player given back after later picks would stay claimed
// by nobody and vanish from the waiver list.
void restore_waiver_claim(RosterProgram& program, DraftState& draft, std::int32_t r, const std::string& name,
                          const std::string& pos) {
  const auto claim = draft.claims.find(r);
  if (claim == draft.claims.end()) return;
  const std::int32_t waived = claim->second;
  // Removed before the record is examined, since record r is free by now and its number may be
  // given to another pick.
  draft.claims.erase(claim);
  // This replaces the contents of FRANLIST, so callers must be done with the record they had
  // there.
  GETFRAN(program, waived);
  auto& list = program.FRANLIST;
  // Only a record that the pick marked claimed goes back on waivers.
  if (list[fran::NAME] != TRIM(name) || list[fran::POS] != TRIM(pos) || list[fran::STATUS] != "C") return;
  const std::string old_entry = fran_entry(program, list, waived);
  list[fran::STATUS] = "W";
  list[fran::WEEKOUT] = "";
  change_fran_entry(program, old_entry, waived);
  PUTFRAN(program, waived);
}

}  // namespace

// Takes record r off the franchise's roster. FRANLIST must hold that record and CURFRAN must be
// its franchise; name, pos and team are passed separately because FRANLIST may hold another record
// by the end. The result is false when the player has scored points, and then no file has been
// touched.
bool DESELECT(RosterProgram& program, DraftState& draft, std::int32_t r, const std::string& name,
              const std::string& pos, const std::string& team) {
  if (HASPOINTS(program.FRANLIST)) {
    MESSAGEBOX(program.screen,
               "PLAYER HAS SCORED POINTS FOR THIS FRANCHISE!USE WAIVERS TO MAKE PLAYER AVAILABLE FOR DRAFT",
               kPopupWindow, MessageKind::ErrorF10);
    program.block.EDITNEXT = 0;
    return false;
  }
  const std::int32_t player_record = make_available(program, name, pos, team);
  const KeyColumns& keys = program.frankeys;
  // The entry is built from FRANLIST, which therefore must still hold record r. It is removed
  // before the record joins the free chain, so the index does not point to a record that may be
  // used again.
  program.indexes.IDXDELETE(kFranIndex, keys.entry_length, fran_entry(program, program.FRANLIST, r), r,
                            start_of(keys, program.franorder), length_of(keys, program.franorder));
  count_player(program, position_code(pos), program.CURFRAN, -1);
  program.files.FREEREC(kFranFile, r, fran::LENGTH, program.block.FRANFREEPOS);
  if (player_record != 0) PUTPLAYER(program, player_record);
  // Comes after the last use of record r's fields, because it may load the waived record into the
  // same buffer.
  restore_waiver_claim(program, draft, r, name, pos);
  // The message does not stop the undo: the franchise has lost the player by now, and the result
  // is still true.
  if (player_record == 0) show_player_not_found(program);
  return true;
}

namespace {

// F2 after a pick that gave the franchise back its own waived player: exactly that
// pick is undone; no record is removed or freed.
void undo_reactivation(RosterProgram& program, DraftState& draft) {
  const std::int32_t r = draft.reactivated;
  GETFRAN(program, r);
  auto& list = program.FRANLIST;
  // The name, position and team are needed to find the PLAYER.DAT record and for the log line.
  const std::string name = list[fran::NAME];
  const std::string pos = list[fran::POS];
  const std::string team = list[fran::TEAM];
  const std::int32_t player_record = make_available(program, name, pos, team);
  const std::string old_entry = fran_entry(program, list, r);
  // The reverse of reactivate: the status goes back to waived, and the week fields get the values
  // saved there. The index entry has to follow, or find_waived_record would miss the player at his
  // next pick.
  list[fran::STATUS] = "W";
  list[fran::WEEKIN] = draft.oldweekin;
  list[fran::WEEKOUT] = draft.oldweekout;
  list[fran::WEEKIDLE] = draft.oldweekidle;
  change_fran_entry(program, old_entry, r);
  count_player(program, position_code(pos), program.CURFRAN, -1);
  PUTFRAN(program, r);
  if (player_record != 0) PUTPLAYER(program, player_record);
  log_roster_change(program, logkind::UNDO, name, pos, team, franname(program, program.CURFRAN), "",
                    "on waivers again");
  if (player_record == 0) show_player_not_found(program);
  // The take-back is undone, so a later undo must not find it again.
  draft.reactivated = 0;
}

// ---- Screens ------------------------------------------------------------------------------

enum class Next { method_menu, franchise_step, main_loop };

// The screens of a draft and the moves between them. run asks for the method, run_method
// alternates between franchise_step and main_loop, and a Next value tells where a screen leads.
// CURFRAN, the three display orders and the indexes live in program and are shared by all of them;
// draft holds the round and what the undo needs.
struct DraftNight {
  RosterProgram& program;
  DraftState draft;
  std::string prefix = std::string(21, ' ');  // the franchise window's prefix
  bool lists_open = false;                    // windows 1 and 3 defined since the header

  bool by_round() const { return draft.method == DraftMethod::by_round; }
  int listplace() const { return program.block.LISTPLACE; }
  // TRUEVALUE makes a lookup define its window; once both lists are on the screen, 0 has it redraw
  // them.
  int open_flag() const { return lists_open ? 0 : program.block.TRUEVALUE; }

  // ---- window calls

  int available_window(bool interactive, int backwards) {
    LookupArgs args;
    args.variant = LookupVariant::Roster;
    args.index = kPlayerIndex;
    args.entry_length = program.playerkeys.entry_length;
    args.order = program.playerorder;
    args.backwards = backwards;
    args.linefill = player_line_fill(program, kLayoutPlayers);
    args.columns = {{2, Align::Left}, {26, Align::Left}};
    args.column_gap = 2;
    args.title = "AVAILABLE PLAYERS";
    args.start_key = " ";
    args.prefix_length = 1;
    args.bar_row = 1;
    // These keys leave the lookup and are handled in main_loop. A display-only call needs none of
    // them.
    args.extra_exit_keys = interactive ? KeyList{program.keyf(5), program.block.KEYDEL, program.block.KEYRIGHT,
                                                 program.keyf(4), program.block.KEYINS}
                                       : KeyList{};
    args.open = open_flag();
    args.interactive = interactive ? program.block.TRUEVALUE : 0;
    args.side = "L";
    args.key_starts = {program.playerkeys.start(1), program.playerkeys.start(2), program.playerkeys.start(3)};
    args.key_lengths = {program.playerkeys.length(1), program.playerkeys.length(2), program.playerkeys.length(3)};
    args.order_names = "NAME!POSITION!NFL TEAM";
    args.quickgoto_argument = kGotoPlayers;
    args.window = kListWindowLeft;
    const int key = WINDLKUP(program.screen, program.indexes, program, args);
    // The order can be changed inside the lookup with F9. It has to be carried back, because index
    // changes and later searches choose their key column by it.
    program.playerorder = args.order;
    return key;
  }

  int franchise_window(bool interactive, int backwards) {
    // With no franchise chosen, the title has no name and the prefix is 21 blanks, which fits no
    // active player of a named franchise, so the window stays empty.
    const bool none = program.CURFRAN == 0;
    LookupArgs args;
    args.variant = LookupVariant::Roster;
    args.index = kFranIndex;
    args.entry_length = program.frankeys.entry_length;
    args.order = program.franorder;
    args.backwards = backwards;
    args.linefill = fran_line_fill(program, kLayoutFranchise);
    args.columns = {{2, Align::Left}, {26, Align::Left}};
    args.column_gap = 2;
    args.title = none ? "FRAN:" + std::string(21, ' ') : "FRAN:  " + franname(program, program.CURFRAN);
    args.start_key = none ? std::string(21, ' ') : prefix;
    // Status and padded franchise name together are 1 + 20 characters, which confines the list to
    // the active players of one franchise.
    args.prefix_length = 21;
    args.bar_row = 1;
    args.extra_exit_keys = interactive ? KeyList{program.block.KEYLEFT, program.keyf(5)} : KeyList{};
    args.open = open_flag();
    args.interactive = interactive ? program.block.TRUEVALUE : 0;
    args.side = "R";
    args.key_starts = {program.frankeys.start(1), program.frankeys.start(2)};
    // Two of the key columns are offered here, both within one franchise. The third, by name
    // across all franchises, appears in drafted_window.
    args.key_lengths = {program.frankeys.length(1), program.frankeys.length(2)};
    args.order_names = "NAME!POSITION";
    args.quickgoto_argument = kGotoFranchise;
    args.window = kListWindowRight;
    const int key = WINDLKUP(program.screen, program.indexes, program, args);
    program.franorder = args.order;
    return key;
  }

  int drafted_window(bool open) {
    LookupArgs args;
    args.variant = LookupVariant::Roster;
    args.index = kFranIndex;
    args.entry_length = program.frankeys.entry_length;
    args.order = program.draftedorder;
    args.backwards = 0;
    args.linefill = fran_line_fill(program, kLayoutDrafted);
    args.columns = {{20, Align::Left}, {2, Align::Left}, {30, Align::Left}};
    args.column_gap = 2;
    args.title = "DRAFTED PLAYERS";
    args.start_key = " ";
    // One blank, the status of an active player, is the whole prefix, so the players of all
    // franchises are listed together.
    args.prefix_length = 1;
    args.bar_row = 1;
    args.open = open ? program.block.TRUEVALUE : 0;
    args.interactive = program.block.TRUEVALUE;
    args.side = "";
    args.key_starts = program.frankeys.starts;
    args.key_lengths = program.frankeys.lengths;
    args.order_names = "FRANCHISE / NAME!FRANCHISE / POSITION!NAME";
    args.quickgoto_argument = kGotoDrafted;
    args.window = kFormWindow;
    const int key = WINDLKUP(program.screen, program.indexes, program, args);
    program.draftedorder = args.order;
    return key;
  }

  // Both list windows drawn, not interactive (the franchise window placed by LISTPLACE).
  void show_lists(int available_backwards) {
    available_window(false, available_backwards);
    franchise_window(false, listplace());
    lists_open = true;
  }

  // PICKROW belongs to the screen and not to a window, so this must be called straight after the
  // lookup whose row is wanted. The rows count from 1, and a result of 0 stands for a row without
  // a record.
  std::int32_t highlighted(WindowId window) {
    const Window& win = window_entry(program.screen, window);
    const int row = std::clamp(program.screen.PICKROW, 1, kMaxListRows);
    return win.ROWREC[at(row)];
  }

  // ---- entering draft night

  bool choose_method() {
    SCREENHEADER(program.screen, "DRAFT NIGHT");
    // The header starts a new screen, so the next drawing must define both list windows again.
    lists_open = false;
    const int method = MENU(program.screen, "SELECT METHOD", "METHOD 1 - DRAFT BY ROUND!METHOD 2 - DRAFT BY FRANCHISE",
                            program.block.NOTICESCHEME, kPopupWindow, 1);
    if (method == 0) return false;
    draft.method = method == 1 ? DraftMethod::by_round : DraftMethod::by_franchise;
    return true;
  }

  // The order numbers and the sorting of the indexes must change together: searches and index
  // changes take their key column from the order and expect the index to be sorted by it. Both
  // lists start by position.
  void sort_for_draft() {
    program.franorder = 2;
    program.playerorder = 2;
    program.draftedorder = 3;
    program.indexes.IDXSORT(kFranIndex, program.frankeys.start(2), program.frankeys.length(2));
    program.indexes.IDXSORT(kPlayerIndex, program.playerkeys.start(2), program.playerkeys.length(2));
  }

  void show_empty_lists() {
    program.CURFRAN = 0;
    available_window(false, 0);
    franchise_window(false, 0);
    lists_open = true;
  }

  void find_pick_on_the_clock() {
    // Must come first, as NEXTPICK works from the counts it fills.
    COUNTDRAFTED(program);
    const PickPosition pick = NEXTPICK(program);
    if (pick.balanced) {
      draft.DRAFTROUND = pick.round;
      program.CURFRAN = pick.franchise;
    } else {
      MESSAGEBOX(program.screen,
                 "THERE IS AN IMBALANCE OF DRAFTED PLAYERS AMONGST THE FRANCHISES. IF YOU!"
                 "ARE USING THE FRANCHISE METHOD TO SET UP THE DRAFTED PLAYERS, WE SUGEST!"
                 "YOU CONTINUE USING THAT METHOD. OTHERWISE, THE CURRENT ROUND AND CURRENT!"
                 "PICK WILL BE SET TO 1 AND WILL INCREMENT AS YOU SELECT PLAYERS.",
                 kPopupWindow, MessageKind::ErrorF10);
      // Without a usable position the draft starts at 1 and 1. From there advance_pick needs no
      // counts, so the display goes on with each pick.
      draft.DRAFTROUND = 1;
      program.CURFRAN = 1;
    }
    SHOWPICK(program, draft.DRAFTROUND, program.CURFRAN, false);
  }

  // Step 6: the current franchise (method 2 from the menu); false on ESC there.
  bool franchise_step() {
    if (!by_round()) {
      // The franchise window is blank while the menu is open, and Esc brings the former franchise
      // back. In the draft by round no question is asked, as SHOWPICK or find_pick_on_the_clock
      // has already set CURFRAN.
      const int keep = program.CURFRAN;
      program.CURFRAN = 0;
      franchise_window(false, 0);
      // The legend of the list windows does not apply to the menu.
      KEYLEGEND(program.screen, {" ", " ", " "});
      const int choice = MENU(program.screen, "SELECT FRANCHISE", program.league.FRANMENU, program.block.MESSAGESCHEME,
                              kPopupWindow, 1);
      if (choice == 0) {
        program.CURFRAN = keep;
        return false;
      }
      program.CURFRAN = choice;
    }
    // franchise_window lists by this prefix, so it must be renewed whenever CURFRAN changes.
    prefix = franchise_prefix(program, program.CURFRAN);
    return true;
  }

  // ---- the main loop and what it leads to

  void main_legend() {
    const std::string line2 = by_round() ? "ESC=MENU!F4=VIEW-DRAFTED-PLAYERS!F5=EDIT-PLAYER"
                                         : "ESC=SELECT-FRANCHISE!F4=VIEW-DRAFTED-PLAYERS!F5=EDIT-PLAYER";
    KEYLEGEND(program.screen, {std::string(kEnterSymbol) + "=PICK-PLAYER!DELETE=DELETE-PLAYER!INSERT=ADD-NEW-PLAYER",
                               line2, std::string("F9=DISPLAY-ORDER!F10=QUICK-GOTO!") + kRightArrow + "=FRAN-WINDOW"});
  }

  Next main_loop() {
    // Each turn redraws the franchise window, so that a pick or an edit shows at once, and then
    // waits in the available list. By franchise, picks follow one another here for the same
    // franchise. By round, a pick leaves the loop through pick_prompt so that the next franchise
    // can be set.
    for (;;) {
      main_legend();
      franchise_window(false, listplace());
      const int key = available_window(true, 0);
      const std::int32_t r = highlighted(kListWindowLeft);
      if (key == program.block.KEYINS) {
        add_player(program);
      } else if (key == program.keyf(5)) {
        edit_player(program, r);
      } else if (key == program.block.KEYDEL) {
        delete_player(program, r);
      } else if (key == program.block.KEYESC) {
        return by_round() ? Next::method_menu : Next::franchise_step;
      } else if (key == program.block.KEYENTER) {
        // An empty row holds no player to pick.
        if (r == 0) continue;
        // The state before the pick is compared with the state after it, so the message appears
        // when the last missing pick is made and not at extra picks after that.
        const bool complete_before = draft_complete(program);
        if (!PICKPLAYER(program, draft, r, program.CURFRAN)) continue;
        if (!complete_before && draft_complete(program)) show_draft_complete();
        if (by_round()) return pick_prompt();
      } else if (key == program.block.KEYRIGHT) {
        const Next next = franchise_window_loop();
        // The left arrow returns here and the loop goes on; the other results leave the main loop
        // as well.
        if (next != Next::main_loop) return next;
      } else if (key == program.keyf(4)) {
        drafted_players_view();
      }
    }
  }

  // Once, at the pick that completes the draft.
  void show_draft_complete() {
    INFOBOX(program.screen,
            "DRAFT COMPLETE!EVERY FRANCHISE HAS MADE ITS " + FSTR(full_draft_picks(program)) +
                " PICKS, THE SUM OF THE DRAFT LIMITS!PRESS ANY KEY",
            kPopupWindow, program.block.NOTICESCHEME, 0);
    GETKEY(program.screen);
    WINCLOSE(program.screen, kPopupWindow);
  }

  Next pick_prompt() {
    // Copied while PLAYERLIST still holds the player just picked; the undo gets them after the
    // lists have been redrawn.
    const std::string name = program.PLAYERLIST[player::NAME];
    const std::string pos = program.PLAYERLIST[player::POS];
    const std::string team = program.PLAYERLIST[player::TEAM];
    // F1 and F2 are the ways out, and other keys draw the lists again. F1 moves the clock on,
    // while F2 leaves round and franchise as they are, so the same franchise picks again.
    for (;;) {
      show_lists(0);
      KEYLEGEND(program.screen, {"!!", "F1=NEXT-PICK!!F2=REVERSE-PICK", "!!"});
      const int key = GETKEY(program.screen);
      if (key == program.keyf(1)) {
        SHOWPICK(program, draft.DRAFTROUND, program.CURFRAN, true);
        return Next::franchise_step;
      }
      if (key == program.keyf(2)) {
        reverse_pick(name, pos, team);
        return Next::franchise_step;
      }
    }
  }

  void reverse_pick(const std::string& name, const std::string& pos, const std::string& team) {
    // A take-back is tested first, because it made no new record and lastnew may still name an
    // earlier pick.
    if (draft.reactivated != 0) {
      undo_reactivation(program, draft);
      return;
    }
    if (draft.lastnew == 0) return;
    // DESELECT expects the record in FRANLIST.
    GETFRAN(program, draft.lastnew);
    // Has to be read before DESELECT, which removes the claim from the map.
    const bool claim = draft.claims.count(draft.lastnew) != 0;
    if (DESELECT(program, draft, draft.lastnew, name, pos, team)) log_undo(claim, name, pos, team);
  }

  void log_undo(bool claim, const std::string& name, const std::string& pos, const std::string& team) {
    log_roster_change(program, claim ? logkind::UNCLAIM : logkind::UNDO, name, pos, team,
                      franname(program, program.CURFRAN), "", claim ? "back on waivers" : "available again");
  }

  void franchise_legend() {
    const std::string line2 =
        by_round() ? "!ESC=MENU!" : std::string(kEnterSymbol) + "=DE-SELECT PLAYER!!ESC=SELECT FRANCHISE";
    KEYLEGEND(program.screen,
              {"!!", line2, std::string(1, kLeftArrow) + "=AVAILABLE-PLAYERS!F9=DISPLAY-ORDER!F10=QUICK-GOTO"});
  }

  // Works in the franchise's own list until Esc or the left arrow. Enter takes a player off the
  // roster in the draft by franchise alone; by round the legend does not offer it, and a pick is
  // undone at the prompt.
  Next franchise_window_loop() {
    franchise_legend();
    for (;;) {
      const int key = franchise_window(true, 0);
      const std::int32_t r = highlighted(kListWindowRight);
      if (key == program.block.KEYESC) return by_round() ? Next::method_menu : Next::franchise_step;
      if (key == program.block.KEYLEFT) return Next::main_loop;
      if (key == program.keyf(5)) {
        edit_drafted_player(program, r);
        franchise_legend();
      } else if (key == program.block.KEYENTER && !by_round() && r != 0) {
        GETFRAN(program, r);
        // A copy of elements 0 to HEADFIELDS, because DESELECT may load a waived record into
        // FRANLIST before the log line is written.
        const std::vector<std::string> player(program.FRANLIST.begin(),
                                              program.FRANLIST.begin() + fran::HEADFIELDS + 1);
        if (DESELECT(program, draft, r, player[fran::NAME], player[fran::POS], player[fran::TEAM])) {
          log_roster_change(program, logkind::DESELECT, player, franname(program, program.CURFRAN), "",
                            "available again");
          // The player given back belongs in the available list, so that window is drawn again.
          available_window(false, listplace());
        }
      }
    }
  }

  void drafted_players_view() {
    const KeyColumns& keys = program.frankeys;
    // This view has its own order, so the shared index is sorted for it first. Afterwards it must
    // be sorted by franorder again, or picks and undos would search it by the wrong column.
    program.indexes.IDXSORT(kFranIndex, start_of(keys, program.draftedorder), length_of(keys, program.draftedorder));
    // The view's own keys: the main legend's picks and edits do nothing here.
    KEYLEGEND(program.screen, {"!!", "!ESC=RETURN-TO-DRAFT!", "F9=DISPLAY-ORDER!F10=QUICK-GOTO!"});
    // The window is defined on the first call and just redrawn on later ones, until Esc is
    // pressed.
    bool open = true;
    while (drafted_window(open) != program.block.KEYESC) open = false;
    program.indexes.IDXSORT(kFranIndex, start_of(keys, program.franorder), length_of(keys, program.franorder));
    WINCLOSE(program.screen, kFormWindow);
  }

  // ---- the whole function

  void run() {
    // The method menu comes back after each method ends, and Esc there leaves. Each new choice
    // sorts the lists and counts the players again. draft is not reset, so claims made under one
    // method can still be undone under the other.
    while (choose_method()) {
      sort_for_draft();
      show_empty_lists();
      if (by_round()) {
        find_pick_on_the_clock();
      } else {
        COUNTDRAFTED(program);  // the counts of the limits and of a complete draft
      }
      run_method();
    }
  }

  // The franchise step and the main loop until ESC leads back to the method menu.
  void run_method() {
    // A pick by round and Esc by franchise both lead back to franchise_step. Esc in its menu, or
    // Esc in the lists of the draft by round, returns to the method menu.
    for (;;) {
      if (!franchise_step()) return;
      if (main_loop() == Next::method_menu) return;
    }
  }
};

}  // namespace

void draft_night(RosterProgram& program) {
  // The state starts empty on each call, so an undo can restore the waiver claims made since this
  // call and no earlier ones.
  DraftNight night{program, DraftState{}};
  night.run();
}

}  // namespace league
