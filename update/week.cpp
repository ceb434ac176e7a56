/*
 * Asks for a new current week, stores it and brings the loaded data into line with it. The answer
 * is checked as text first, then compared as a number with the present week, and an unchanged week
 * ends the option early. Otherwise the week is set in the shared block, written to file, logged
 * and shown before plays and drafted players are reloaded.
 */
#include "update/week.h"

#include <algorithm>

#include "data/leaguelog.h"
#include "data/text.h"
#include "toolkit/editor.h"
#include "toolkit/windows.h"
#include "update/log_lines.h"
#include "update/playfile.h"
#include "update/program.h"

namespace league {

namespace {

// Asks until the answer is a valid week; an empty answer beeps, anything else
// invalid shows "INVALID WEEK".
std::string ask_week(UpdateProgram& program) {
  // The loop has no cancel path, so callers get only answers that valid_week_answer accepts.
  for (;;) {
    const std::string answer = INPUTBOX(program.screen, "ENTER CURRENT WEEK OF THE SEASON",
                                        LJUST(program.block.WEEK, 2), 2, kPopupWindow, program.block.NOTICESCHEME, {});
    if (answer.empty()) {
      program.screen.console.beep();
    } else if (!valid_week_answer(answer)) {
      MESSAGEBOX(program.screen, "INVALID WEEK", kPopupWindow, MessageKind::Error);
    } else {
      return answer;
    }
  }
}

void show_week_in_header(UpdateProgram& program) {
  CENTERLINE(program.screen, 5, "CURRENT WEEK " + program.block.WEEK,
             program.screen.schemes[static_cast<std::size_t>(program.block.NOTICESCHEME)].TEXTATTR, WindowId::Screen);
}

void reload_week(UpdateProgram& program) {
  close_play_file(program);
  load_play_file(program);
  close_drafted_players(program);
  load_drafted_players(program);
}

}  // namespace

bool valid_week_answer(const std::string& answer) {
  // The test for empty is needed because all_of is true for an empty string.
  if (answer.empty() || !std::all_of(answer.begin(), answer.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  // "02" and "20" pass; "0" and "21" are out of range, give no value and so fail.
  return checked_whole_number(answer, 1, kLastWeek).has_value();
}

void change_week_option(UpdateProgram& program) {
  if (program.floppy()) {
    MESSAGEBOX(program.screen,
               "FLOPPY DISK USERS MAY NOT CHANGE THEN CURRENT WEEK!IN THIS PROGRAM, INSTEAD USE THE LEAGUE SET UP "
               "PROGRAM",
               kPopupWindow, MessageKind::Warning);
    return;
  }
  const std::string answer = ask_week(program);
  // Compared as numbers, so "05" typed in week 5 changes nothing and skips the write, the log
  // entry and the reload.
  if (VAL(answer) == VAL(program.block.WEEK)) return;
  // Kept for the log entry, since the next assignment overwrites it.
  const std::string old_week = program.block.WEEK;
  // Stored as its number: "02" would name a second play file PLAY.02 beside PLAY.2.
  program.block.WEEK = stored_week(checked_whole_number(answer).value_or(1));
  write_week(program.files, program.block, program.block.WEEK);
  log_update_change(program, logkind::WEEK, program.block.WEEK,
                    "CURRENT WEEK " + TRIM(program.block.WEEK) + ", WAS " + TRIM(old_week));
  show_week_in_header(program);
  reload_week(program);
}

}  // namespace league
