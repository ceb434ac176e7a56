#include "update/credit.h"

#include <map>
#include <vector>

#include "data/leaguelog.h"
#include "data/text.h"
#include "toolkit/windows.h"
#include "update/journal.h"
#include "update/log_lines.h"
#include "update/playfile.h"
#include "update/program.h"
#include "update/progress.h"

namespace league {

namespace {

enum Choice { kEscape = 0, kFullUpdate = 1, kAssignOnly = 2, kFranchisesOnly = 3 };

// A play whose index entry no longer matches its record after the pass.
struct Renamed {
  std::string old_entry;
  std::string new_entry;
  long record = 0;
};

// Points fields exist for weeks 1..20 only; any other week is refused before
// anything is written (week 21 would address fields 31 and 51, week 0 fields 10
// and 30, which are WEEKIDLE and a point field of week 20).
bool week_has_point_fields(UpdateProgram& program) {
  const int w = program.week();
  if (w >= 1 && w <= kLastWeek) return true;
  const std::string week = TRIM(program.week_text());
  const std::string text = w > kLastWeek ? "THE SEASON IS OVER - WEEK " + week + " HAS NO SCORES TO UPDATE"
                                         : "WEEK " + week + " HAS NO SCORES TO UPDATE";
  MESSAGEBOX(program.screen, text, kPopupWindow, MessageKind::ErrorF10);
  return false;
}

int choose_update(UpdateProgram& program) {
  return MENU(program.screen, "SELECT DESIRED OPTION", "FULL UPDATE!ASSIGN POINTS TO PLAYS ONLY!UPDATE FRANCHISES ONLY",
              program.block.NOTICESCHEME, kPopupWindow, 1);
}

void sort_plays_by_player(UpdateProgram& program) {
  program.indexes.IDXSORT(kPlayIndex, kPlayOrderStart[1], kPlayOrderLength[1]);
  program.play.order = 1;
}

std::string first_play(UpdateProgram& program) {
  return program.indexes.IDXFIRST(kPlayIndex, kPlayEntryLength, 1, kPlayEntryLength);
}
std::string next_play(UpdateProgram& program) {
  return program.indexes.IDXNEXT(kPlayIndex, kPlayEntryLength, 1, kPlayEntryLength);
}

std::string fran_field(UpdateProgram& program, long r, int k) {
  return program.files.GETFIELD(kFranFile, kFranRecordLength, r, k, program.franoffsets, fran::SPEC, kFieldWidthDigits);
}
void put_fran_field(UpdateProgram& program, const std::string& value, long r, int k) {
  program.files.PUTFIELD(value, kFranFile, kFranRecordLength, r, k, program.franoffsets, fran::SPEC, kFieldWidthDigits);
}

bool starts_in_week(const std::string& starts, int w) {
  return static_cast<int>(starts.size()) >= w && starts[static_cast<std::size_t>(w - 1)] == 'S';
}

// The drafted record a play scores for: by name and position, else by the exact
// jersey, in which case the play takes the drafted player's name and position.
long find_scorer(UpdateProgram& program, std::vector<std::string>& play) {
  const long r = find_drafted_player(program, play[playfield::NAME], play[playfield::POS]);
  if (r != 0) return r;
  const long by_jersey = find_drafted_jersey(program, play[playfield::JERSEY]);
  if (by_jersey != 0) {
    play[playfield::NAME] = fran_field(program, by_jersey, fran::NAME);
    play[playfield::POS] = fran_field(program, by_jersey, fran::POS);
  }
  return by_jersey;
}

void assign_play(UpdateProgram& program, std::vector<std::string>& play) {
  const long scorer = find_scorer(program, play);
  play[playfield::FRANCHISE] = scorer != 0 ? fran_field(program, scorer, fran::FRANCHISE) : std::string();
  const int t = play_type_of(play[playfield::PLAYTYPE]);
  if (t < 13) {  // SACKS, OTHER (and any higher type) keep the points typed
    play[playfield::POINTS] =
        FSTR(point_rule(program.SCORETABLE, play[playfield::POS], play[playfield::PLAYTYPE], play[playfield::YARDS]));
  }
}

// Puts renamed plays under their new keys and sorts the index in order 1 again.
void rekey_plays(UpdateProgram& program, const std::vector<Renamed>& renamed) {
  for (const Renamed& play : renamed) {
    program.indexes.IDXCHANGE(kPlayIndex, kPlayEntryLength, play.new_entry, play.old_entry,
                              static_cast<std::int32_t>(play.record), 1, kPlayEntryLength);
  }
  sort_plays_by_player(program);
}

// The week's fields of one active record before crediting: "0" in the starter
// field of a starter, empty otherwise; the bench field empty.
void prepare_record(UpdateProgram& program, long r, const std::string& starts, int w) {
  put_fran_field(program, starts_in_week(starts, w) ? "0" : "", r, fran::STARTPTS(w));
  put_fran_field(program, "", r, fran::BENCHPTS(w));
}

// A week's points field holds 4 characters: -999 to 9999.
constexpr long kLeastWeekPoints = -999;
constexpr long kMostWeekPoints = 9999;

struct PlayerSum {
  std::string name;
  long sum = 0;
};

// The sums crediting will write, per player of the week's plays (keyed as the
// plays are grouped after the pass), with the points the pass would assign when
// `assign` is set; nothing is written.
std::map<std::string, PlayerSum> week_sums(UpdateProgram& program, bool assign) {
  std::map<std::string, PlayerSum> sums;
  for (std::string entry = first_play(program); !entry.empty(); entry = next_play(program)) {
    const long r = Indexes::record_of(entry);
    std::vector<std::string> play = read_play(program, r);
    if (assign) assign_play(program, play);
    PlayerSum& player = sums[play_key(play, r).substr(0, kPlayGroupLength)];
    player.name = TRIM(play[playfield::NAME]);
    player.sum += checked_whole_number(play[playfield::POINTS]).value_or(0);
  }
  return sums;
}

// Every sum a drafted player gets this week fits its field; otherwise a message
// names the first that does not and nothing is written.
bool every_sum_fits(UpdateProgram& program, bool assign) {
  for (const auto& [group, player] : week_sums(program, assign)) {
    if (player.sum >= kLeastWeekPoints && player.sum <= kMostWeekPoints) continue;
    if (program.indexes.IDXFIND(kDraftedIndex, kDraftedEntryLength, group, 1, kDraftedEntryLength) == 0) continue;
    MESSAGEBOX(program.screen,
               player.name + " WOULD SCORE " + std::to_string(player.sum) + " POINTS THIS WEEK!A WEEK'S POINTS LIE " +
                   "WITHIN " + std::to_string(kLeastWeekPoints) + " TO " + std::to_string(kMostWeekPoints) +
                   "!NOTHING WAS UPDATED",
               kPopupWindow, MessageKind::ErrorF10);
    return false;
  }
  return true;
}

// Both point fields of the week empty; fields that are empty already are not
// written again.
void clear_week_points(UpdateProgram& program, long r, int w) {
  for (const int k : {fran::STARTPTS(w), fran::BENCHPTS(w)}) {
    if (!fran_field(program, r, k).empty()) put_fran_field(program, "", r, k);
  }
}

}  // namespace

void update_scores_option(UpdateProgram& program) {
  if (!week_has_point_fields(program)) return;
  open_systemp_for_option(program);
  if (program.count(kPlayIndex) == 0) {
    MESSAGEBOX(program.screen, "THERE ARE NO SCORING PLAYS TO UPDATE", kPopupWindow, MessageKind::Error);
    close_systemp_after_option(program);
    return;
  }
  const int choice = choose_update(program);
  if (choice == kEscape) {
    close_systemp_after_option(program);
    return;
  }
  sort_plays_by_player(program);
  if (choice != kAssignOnly && !every_sum_fits(program, choice != kFranchisesOnly)) {
    close_systemp_after_option(program);
    return;
  }
  // A correction keeps the week's franchise points before its first write.
  const FranchiseWeekPoints before = program.correcting() && choice != kAssignOnly
                                         ? points_before_correction(program, program.week())
                                         : FranchiseWeekPoints{};
  if (choice != kFranchisesOnly) {
    process_scoring_plays(program);
    log_update_change(program, logkind::POINTS, program.PLAYWEEK,
                      "points assigned to the plays of " + play_file_name("", program.PLAYWEEK));
  }
  if (choice == kAssignOnly) {
    close_systemp_after_option(program);
    return;
  }
  prepare_franchises(program);
  credit_franchises(program);
  if (program.correcting()) {
    log_correction(program, program.week(), before);
    correction_completed(program, program.week());
  } else {
    log_franchise_points(program, program.week());
    const std::string old_week = program.block.WEEK;
    advance_week(program);
    log_update_change(program, logkind::WEEK, program.block.WEEK,
                      "CURRENT WEEK " + TRIM(program.block.WEEK) + ", WAS " + TRIM(old_week));
  }
  program.leaving = true;
}

void process_scoring_plays(UpdateProgram& program) {
  sort_plays_by_player(program);
  std::vector<Renamed> renamed;
  {
    PlayerProgress progress(program, "PROCESSING SCORING PLAYS");
    for (std::string entry = first_play(program); !entry.empty(); entry = next_play(program)) {
      const long r = Indexes::record_of(entry);
      std::vector<std::string> play = read_play(program, r);
      progress.show(play[playfield::NAME]);
      assign_play(program, play);
      write_play(program, play, r);
      std::string new_entry = play_key(play, r);
      if (new_entry != entry) renamed.push_back({entry, std::move(new_entry), r});
    }
  }
  rekey_plays(program, renamed);
}

void prepare_franchises(UpdateProgram& program) {
  PlayerProgress progress(program, "PREPARING FRANCHISES FOR UPDATE");
  const int w = program.week();
  const long count = program.files.record_count(kFranFile, kFranRecordLength);
  std::vector<std::string> head;
  for (long r = 1; r <= count; ++r) {
    program.files.GETDATA(head, kFranFile, kFranRecordLength, r, kFieldWidthDigits, FRANHEADSPEC);
    progress.show(head[fran::NAME]);
    // Every record: one that does not count in the week (deleted, not yet or no
    // longer on its franchise) holds no points of it, whatever an earlier update
    // of the week left there; one taken back after the week counts (counts_in_week).
    if (program.files.is_deleted(head[0]) || !counts_in_week(program, r, head, w)) {
      clear_week_points(program, r, w);
    } else {
      prepare_record(program, r, head[fran::STARTS], w);
    }
  }
}

void credit_franchises(UpdateProgram& program) {
  PlayerProgress progress(program, "UPDATING ALL FRANCHISES");
  const int w = program.week();
  std::string entry = first_play(program);
  while (!entry.empty()) {
    const std::string group = entry.substr(0, kPlayGroupLength);
    const long r = program.indexes.IDXFIND(kDraftedIndex, kDraftedEntryLength, group, 1, kDraftedEntryLength);
    std::string starts, starter_points, bench_points;
    if (r != 0) {
      starts = fran_field(program, r, fran::STARTS);
      starter_points = fran_field(program, r, fran::STARTPTS(w));
      bench_points = fran_field(program, r, fran::BENCHPTS(w));
    }
    long sum = 0;
    for (; !entry.empty() && entry.compare(0, kPlayGroupLength, group) == 0; entry = next_play(program)) {
      const std::vector<std::string> play = read_play(program, Indexes::record_of(entry));
      progress.show(play[playfield::NAME]);
      sum += checked_whole_number(play[playfield::POINTS]).value_or(0);
    }
    if (r == 0) continue;  // nobody active on a franchise has these plays
    (starts_in_week(starts, w) ? starter_points : bench_points) = FSTR(static_cast<double>(sum));
    put_fran_field(program, starter_points, r, fran::STARTPTS(w));
    put_fran_field(program, bench_points, r, fran::BENCHPTS(w));
  }
}

void advance_week(UpdateProgram& program) {
  program.block.WEEK = LJUST(FSTR(program.week() + 1), 2);
  write_week(program.files, program.block, program.block.WEEK);
}

}  // namespace league
