#include "kickoff/kickoff.h"

#include <algorithm>
#include <utility>

#include "data/fatal.h"
#include "data/league.h"
#include "data/leaguelog.h"
#include "data/lineup_check.h"
#include "data/new_season.h"
#include "data/platform.h"
#include "data/playoffs.h"
#include "data/records.h"
#include "data/recordview.h"
#include "data/schedule.h"
#include "data/season.h"
#include "data/text.h"
#include "exchange/league_report.h"
#include "kickoff/claims_screen.h"
#include "kickoff/history_screen.h"
#include "kickoff/import_screen.h"
#include "kickoff/standings.h"
#include "kickoff/week_results.h"
#include "kickoff/weekly_update.h"
#include "toolkit/editor.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace league {
namespace {

constexpr WindowId kMenuWindow{2};
constexpr WindowId kNoticeWindow{3};
const WindowCapacities kWindowSizes = {1500, 1500, 1500, 1500};
const std::string kRosterProgram = "roster";
const std::string kUpdateProgram = "update";
const std::string kMenuTitle = "SELECT DESIRED OPTION";

struct Kickoff {
  Screen& screen;
  Files& files;
  League& league;
  HandOver& block;
  const std::string& handover_file;
  const ProgramCheck& available;
  int edit_next_at_start;  // the block leaves with it, whatever the boxes of the run set
};

void open_league(Kickoff& menu) {
  if (!file_exists(menu.files.drives(), systemp::FILENAME)) {
    fatal("no league in " + current_directory() + ": SYSTEMP.DAT is missing (set the league up with leaguesetup)");
  }
  menu.files.open(systemp::FILENAME, menu.block.SYSFILE, OpenMode::existing_only);
}

// The week on disk is the truth: update may have advanced it.
void read_current_week(Kickoff& menu) {
  menu.block.WEEK = read_week(menu.files, menu.block);
}

std::string league_champion(Kickoff& menu);

// After the final the header names the champion.
void draw_main_screen(Kickoff& menu) {
  const std::string champion = league_champion(menu);
  SCREENHEADER(menu.screen, champion.empty() ? "MAIN MENU" : "MAIN MENU - CHAMPION: " + champion);
  KEYLEGEND(menu.screen, {" ", " ", "ENTER=CHOOSE!ESC=QUIT!"});
}

bool program_is_there(Kickoff& menu, const std::string& program) {
  if (menu.available(program)) return true;
  MESSAGEBOX(menu.screen, "THE " + upper(program) + " PROGRAM CANNOT BE STARTED!IT MUST LIE BESIDE KICKOFF",
             kMenuWindow, MessageKind::ErrorF10);
  return false;
}

// A league file at DATAPATH; the empty text when its drive is not set up.
std::string league_file_path(Kickoff& menu, const std::string& name) {
  return menu.files.drives().host_path(menu.block.DATAPATH + name).value_or("");
}

// Hands the block over: the function's OPTION for roster, the week under
// correction for update (0: none) and where update's lines will begin in the
// log, then the file.
bool start_program(Kickoff& menu, const std::string& program, int item, int correct_week = 0) {
  if (!program_is_there(menu, program)) return false;
  if (program == kRosterProgram) {
    menu.block.OPTION = FSTR(item);
    clear_update_start(menu.block);
  } else {
    mark_update_start(menu.block, league_file_path(menu, leaguelog::FILENAME));
  }
  menu.block.EDITNEXT = menu.edit_next_at_start;
  menu.block.CORRECTWEEK = correct_week;
  write_handover(menu.block, menu.handover_file);
  return true;
}

// The league's head-to-head schedule (SCHEDULE.DAT beside SYSTEMP.DAT); a file
// with faults is named in a box and the standings go by points.
Schedule league_schedule(Kickoff& menu) {
  std::vector<ScheduleFault> faults;
  const std::optional<Schedule> schedule = read_schedule_file(kScheduleFile, menu.league.NFRAN, faults);
  if (!schedule) return Schedule{};
  if (!faults.empty()) {
    MESSAGEBOX(menu.screen, kScheduleFile + " LINE " + FSTR(faults.front().line) + " IS WRONG!RUN LEAGUECHECK",
               kMenuWindow, MessageKind::ErrorF10);
    return Schedule{};
  }
  return *schedule;
}

// The current week's line-ups against the league's rules, in a box when there
// is anything to say: true to go on to the update.
bool lineups_checked(Kickoff& menu) {
  const int week = checked_whole_number(menu.block.WEEK).value_or(0);
  const std::string fran_path = league_file_path(menu, fran::FILENAME);
  if (week < 1 || week > kWeeks || fran_path.empty()) return true;
  const std::optional<RecordView> frans = RecordView::read(fran_path, fran::FILENAME, fran::LENGTH, fran::SPEC);
  if (!frans) return true;
  League rules = menu.league;
  rules.set_limits(read_limits(menu.files, menu.block));
  const bool rules_on = rule_flag_on(read_rule_flag(menu.files, menu.block));
  return lineups_accepted(menu.screen, rules,
                          check_lineups(rules, rules_on, lineup_records(*frans, menu.block.DELMARK), week), week);
}

bool start_update(Kickoff& menu) {
  return lineups_checked(menu) && start_program(menu, kUpdateProgram, kMenuUpdate);
}

// When update hands back having closed a week, that week's results; the
// block, its mark of the run cleared, is written back at once so that they
// show once.
int week_to_show(Kickoff& menu) {
  bool cleared = false;
  const int week = week_closed_by_update(menu.block, league_file_path(menu, leaguelog::FILENAME), cleared);
  if (cleared) write_handover(menu.block, menu.handover_file);
  return week;
}

// The league's playoffs from RULES.DAT beside SYSTEMP.DAT; none without them.
// A file with faults is named in a box when `tell` is set, and the league goes
// without playoffs.
std::optional<PlayoffRule> league_playoffs(Kickoff& menu, bool tell) {
  std::vector<RuleFault> faults;
  const std::optional<PlayoffRule> rule = read_playoff_rule(std::filesystem::current_path(), faults);
  if (!faults.empty() && tell) {
    MESSAGEBOX(menu.screen, rulesfile::FILENAME + " LINE " + FSTR(faults.front().line) + " IS WRONG!RUN LEAGUECHECK",
               kMenuWindow, MessageKind::ErrorF10);
  }
  return rule;
}

// The bracket as the weeks played leave it.
Bracket league_bracket(Kickoff& menu, const PlayoffRule& rule, const Standings& standings, const Schedule& schedule) {
  return playoff_bracket(rule, standings, schedule,
                         last_counted_week(checked_whole_number(menu.block.WEEK).value_or(0)));
}

// The champion once the final counts; empty before, and in a league without
// playoffs (whose files are then not read for it).
std::string league_champion(Kickoff& menu) {
  const std::optional<PlayoffRule> rule = league_playoffs(menu, false);
  if (!rule) return "";
  std::vector<ScheduleFault> faults;
  const Schedule schedule = read_schedule_file(kScheduleFile, menu.league.NFRAN, faults).value_or(Schedule{});
  const Standings standings = read_standings(menu.files.drives(), menu.league, menu.block);
  return champion_name(league_bracket(menu, *rule, standings, faults.empty() ? schedule : Schedule{}));
}

void show_week_closed(Kickoff& menu, int week) {
  const Standings standings = read_standings(menu.files.drives(), menu.league, menu.block);
  show_results_box(menu.screen, standings, league_schedule(menu), league_playoffs(menu, true), week,
                   last_counted_week(checked_whole_number(menu.block.WEEK).value_or(0)));
}

bool start_correction(Kickoff& menu) {
  const int week = ask_week_to_correct(menu.screen, checked_whole_number(menu.block.WEEK).value_or(0));
  return week != 0 && start_program(menu, kUpdateProgram, kMenuUpdate, week);
}

// With playoffs the screen has their view too.
void show_league_standings(Kickoff& menu) {
  const Standings standings = read_standings(menu.files.drives(), menu.league, menu.block);
  const Schedule schedule = league_schedule(menu);
  const std::optional<PlayoffRule> rule = league_playoffs(menu, true);
  const std::optional<Bracket> playoffs =
      rule ? std::optional<Bracket>(league_bracket(menu, *rule, standings, schedule)) : std::nullopt;
  show_standings_screen(menu.screen, standings, schedule, playoffs ? &*playoffs : nullptr);
}

void show_league_history(Kickoff& menu) {
  const auto path = menu.files.drives().host_path(menu.block.DATAPATH + leaguelog::FILENAME);
  show_history(menu.screen, menu.league, path.value_or(""));
}

// The path as the box shows it: the last characters of a long one.
std::string shown_path(const std::filesystem::path& path) {
  constexpr std::size_t kWidest = 70;
  const std::string text = path.lexically_normal().string();  // no "./" of the working directory
  return text.size() <= kWidest ? text : "..." + text.substr(text.size() - (kWidest - 3));
}

// The report of the last week played into the league directory; like the
// standings screen it names a faulty schedule in a box and ranks by points, and
// a faulty RULES.DAT, leaving the playoffs out.
void write_league_report(Kickoff& menu) {
  const std::filesystem::path directory = std::filesystem::absolute(".");
  const int week = last_counted_week(checked_whole_number(menu.block.WEEK).value_or(0));
  if (week < 1) {
    MESSAGEBOX(menu.screen, "NO WEEK HAS BEEN PLAYED YET!THE REPORT FOLLOWS THE FIRST WEEKLY UPDATE", kMenuWindow,
               MessageKind::ErrorF10);
    return;
  }
  const LeagueReport report = read_league_report(directory, week, league_schedule(menu), league_playoffs(menu, true));
  const std::filesystem::path html = default_html_path(directory, week);
  const std::filesystem::path text = default_text_path(directory, week);
  write_report_file(html, report_html(report));
  write_report_file(text, report_text(report));
  INFOBOX(menu.screen,
          "LEAGUE REPORT OF WEEK " + FSTR(week) + " WRITTEN TO!" + shown_path(html) + "!" + shown_path(text) +
              "!!PRESS ANY KEY TO CONTINUE",
          kMenuWindow, menu.block.NOTICESCHEME, 0);
  GETKEY(menu.screen);
  WINCLOSE(menu.screen, kMenuWindow);
}

// The box that says what NEW SEASON does, for the season `year`.
std::string new_season_notice(int year) {
  const std::string old_year = FSTR(year);
  return "NEW SEASON: SEASON " + old_year + " ENDS, SEASON " + FSTR(year + 1) + " BEGINS!!THE SEASON'S FILES AND " +
         "REPORTS ARE ARCHIVED IN SEASONS/" + old_year + "!THE LEAGUE STARTS AGAIN IN WEEK 1: SAME FRANCHISES, " +
         "SCORING,!LIMITS AND RULES; EMPTY ROSTERS, EVERY PLAYER AVAILABLE!DRAFT ORDER: THE FINAL STANDINGS " +
         "TURNED ROUND (THE CHAMPION LAST)!A ROUND ROBIN IS DRAWN ANEW; THE LEAGUE LOG GOES ON!!PRESS 'F10' TO START " +
         "THE NEW SEASON, ESC TO LEAVE THE LEAGUE AS IT IS";
}

// The schedule's last week with games or the playoffs' final, whichever is
// later; week 20 without either (faults of the files are the standings' and
// leaguecheck's to name).
int last_week_of_play(Kickoff& menu) {
  int last = 0;
  std::vector<ScheduleFault> faults;
  if (const std::optional<Schedule> schedule = read_schedule_file(kScheduleFile, menu.league.NFRAN, faults)) {
    for (int w = 1; w <= kWeeks; ++w)
      if (!schedule->weeks[static_cast<std::size_t>(w)].empty()) last = w;
  }
  std::vector<RuleFault> rule_faults;
  if (const std::optional<PlayoffRule> playoffs = read_playoff_rule(".", rule_faults))
    last = std::max(last, playoffs->last_week);
  return last == 0 ? kWeeks : last;
}

// The league after the change: SYSTEMP.DAT is a new file, its week and
// franchises new.
void reopen_league(Kickoff& menu) {
  menu.files.close(menu.block.SYSFILE);
  open_league(menu);
  read_current_week(menu);
  menu.league.read_franchises(menu.files, menu.block);
}

void start_next_season(Kickoff& menu) {
  const std::optional<int> year = league_season_year(".");
  if (!year) {
    MESSAGEBOX(menu.screen, "THE LEAGUE LOG NAMES NO SEASON YEAR!USE LEAGUESETUP --NEW-SEASON --ARCHIVE-AS YEAR",
               kMenuWindow, MessageKind::ErrorF10);
    return;
  }
  if (const std::string refused = new_season_refusal(".", *year); !refused.empty()) {
    MESSAGEBOX(menu.screen, "NO NEW SEASON NOW!" + upper(refused.substr(0, refused.find(':'))), kMenuWindow,
               MessageKind::ErrorF10);
    return;
  }
  KEYLEGEND(menu.screen, {" ", " ", "F10=START-NEW-SEASON!ESC=MAIN-MENU!"});
  INFOBOX(menu.screen, new_season_notice(*year), kNoticeWindow, menu.block.NOTICESCHEME, 0);
  int key = 0;
  while (key != keycode::kF10 && key != menu.block.KEYESC) key = GETKEY(menu.screen);
  WINCLOSE(menu.screen, kNoticeWindow);
  if (key != keycode::kF10) return;
  NewSeasonRequest request;
  request.archive_as = *year;
  request.program = "KICKOFF";
  const NewSeasonResult result = start_new_season(".", request);
  reopen_league(menu);
  INFOBOX(menu.screen,
          "SEASON " + FSTR(result.new_year) + " BEGINS IN WEEK 1!SEASON " + FSTR(result.archived_year) +
              " IS ARCHIVED IN SEASONS/" + FSTR(result.archived_year) + "!FIRST PICK: " +
              (result.draft_order.empty() ? std::string() : result.draft_order.front()) + "!!PRESS ANY KEY TO CONTINUE",
          kMenuWindow, menu.block.NOTICESCHEME, 0);
  GETKEY(menu.screen);
  WINCLOSE(menu.screen, kMenuWindow);
}

}  // namespace

std::filesystem::path handover_file_named(const std::string& given) {
  namespace fs = std::filesystem;
  fs::path file = given.empty() ? fs::path(kHandoverFile) : fs::path(given);
  std::error_code unreadable;  // a place that cannot be looked at is no file either
  if (fs::is_directory(file, unreadable)) file /= kHandoverFile;
  if (fs::exists(file, unreadable) && !fs::is_regular_file(file, unreadable)) {
    fatal("hand-over file " + file.string() + " is not a regular file");
  }
  if (!fs::is_regular_file(file, unreadable)) {
    fatal("no hand-over file " + file.string() +
          ": set a league up with leaguesetup DESCRIPTION DIR, or try kickoff --demo");
  }
  return file;
}

int ask_week_to_correct(Screen& screen, int current_week) {
  const int last_played = std::min(current_week - 1, kWeeks);
  if (last_played < 1) {
    MESSAGEBOX(screen, "NO WEEK HAS BEEN PLAYED YET", kMenuWindow, MessageKind::ErrorF10);
    return 0;
  }
  const std::string title = "ENTER THE WEEK TO CORRECT (1 TO " + FSTR(last_played) + ")";
  for (;;) {
    const std::string answer = TRIM(INPUTBOX(screen, title, "", 2, kMenuWindow, screen.block.NOTICESCHEME, {}));
    if (answer.empty()) return 0;
    const bool digits = std::all_of(answer.begin(), answer.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int week = digits ? checked_whole_number(answer).value_or(0) : 0;
    if (week >= 1 && week <= last_played) return week;
    MESSAGEBOX(screen, "INVALID WEEK", kMenuWindow, MessageKind::Error);
  }
}

int initial_menu_item(const HandOver& block) {
  if (block.CALLER == "UPDATE") return kMenuUpdate;
  if (block.CALLER == "ROSTR") {
    const int option = checked_whole_number(block.OPTION).value_or(0);
    if (option >= kMenuDraftNight && option <= kMenuInjuredReserve) return option;
  }
  return kMenuDraftNight;
}

bool season_is_over(int current_week, int last_week_of_play) {
  return current_week > last_week_of_play;
}

std::string run_kickoff(Console& console, HandOver& block, const std::string& handover_file,
                        const ProgramCheck& available) {
  Screen screen(console, block);
  fill_schemes(screen, VAL(block.VIDEOTYPE) == block.MONOVALUE);
  WININIT(screen, kWindowSizes);
  Files files(block);
  League league;
  Kickoff menu{screen, files, league, block, handover_file, available, block.EDITNEXT};
  open_league(menu);
  read_current_week(menu);
  league.read_franchises(files, block);
  finish_interrupted_claims(screen, files, block);
  int item = initial_menu_item(block);
  int closed_week = week_to_show(menu);
  for (;;) {
    draw_main_screen(menu);
    if (closed_week != 0) show_week_closed(menu, std::exchange(closed_week, 0));
    const bool over = season_is_over(checked_whole_number(block.WEEK).value_or(0), last_week_of_play(menu));
    item =
        MENU(screen, kMenuTitle, over ? kSeasonOverMenuItems : kMainMenuItems, block.NOTICESCHEME, kMenuWindow, item);
    if (item == 0 || item == kMenuQuit) return "";
    if (item <= kMenuInjuredReserve && start_program(menu, kRosterProgram, item)) return kRosterProgram;
    if (item == kMenuUpdate && start_update(menu)) return kUpdateProgram;
    if (item == kMenuCorrectWeek && start_correction(menu)) return kUpdateProgram;
    if (item == kMenuImport) run_import_screen(screen, block);
    if (item == kMenuStandings) show_league_standings(menu);
    if (item == kMenuHistory) show_league_history(menu);
    if (item == kMenuReport) write_league_report(menu);
    if (item == kMenuClaims && !over) run_claims_screen(screen, files, league, block);
    if (item == kMenuNewSeason && over) start_next_season(menu);
  }
}

}  // namespace league
