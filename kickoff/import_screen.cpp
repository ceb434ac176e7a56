/*
 * Takes the user from a choice of files to a finished import, all in boxes on one window. The CSV
 * files of the working directory are sorted by their header into play-by-play, roster and other; a
 * play-by-play file, an optional roster and a week are then chosen in turn, and giving up at one
 * of these steps returns before the import. Reading runs under a progress box, and what was read
 * goes to import_week_events together with the roster. Input errors from reading or importing end
 * in the same F10 box as the summary.
 */
#include "kickoff/import_screen.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/league.h"
#include "data/text.h"
#include "exchange/bytesource.h"
#include "exchange/csv.h"
#include "exchange/roster_file.h"
#include "toolkit/editor.h"
#include "toolkit/windows.h"
#include "tools/playimport.h"

namespace league {

namespace {

namespace fs = std::filesystem;

constexpr WindowId kWindow{2};
constexpr int kKeyF10 = 68;
constexpr std::size_t kMenuItems = 17;  // a menu holds 18; one is left for "NO ROSTER FILE"
constexpr std::size_t kBoxLine = 70;    // summary lines are cut to fit the box
constexpr std::size_t kUnplacedShown = 8;

enum class OutsideFile { play_by_play, roster, other };

// What a CSV file of the directory is, by its header.
OutsideFile kind_of(const fs::path& path) {
  // A file that cannot be read as CSV raises InputError and falls through to other, so one bad
  // file does not stop the listing. The play-by-play test comes first: a header with play_id,
  // game_id and gsis_id counts as play-by-play, not as a roster.
  try {
    FileByteSource source(path.string());
    CsvReader csv(std::ref(source));
    if (!csv.read_header()) return OutsideFile::other;
    if (csv.column("play_id") && csv.column("game_id")) return OutsideFile::play_by_play;
    if (csv.column("gsis_id")) return OutsideFile::roster;
  } catch (const InputError&) {
  }
  return OutsideFile::other;
}

bool looks_like_csv(const std::string& name) {
  const auto ends_with = [&name](const std::string& tail) {
    // The size must be strictly greater, so a file named just ".csv" is not taken.
    return name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
  };
  return ends_with(".csv") || ends_with(".csv.gz") || ends_with(".CSV") || ends_with(".CSV.GZ");
}

// The play-by-play and roster files of the working directory, by name.
std::map<OutsideFile, std::vector<std::string>> outside_files() {
  std::map<OutsideFile, std::vector<std::string>> found;
  std::error_code error;
  // With the error code given, a directory that cannot be opened yields no entries instead of
  // throwing, and the map stays empty.
  for (const fs::directory_entry& entry : fs::directory_iterator(".", error)) {
    const std::string name = entry.path().filename().string();
    // Menu texts separate their items by '!', so a name holding one would show as two items and
    // shift the numbers of those after it. These checks stand before kind_of, which has to open
    // the file.
    if (!entry.is_regular_file(error) || !looks_like_csv(name) || name.find('!') != std::string::npos) continue;
    found[kind_of(entry.path())].push_back(name);
  }
  // Sorting comes before the cut, so the names kept are the first 17 in order and not whichever
  // the directory listed first.
  for (auto& [kind, names] : found) {
    std::sort(names.begin(), names.end());
    if (names.size() > kMenuItems) names.resize(kMenuItems);
  }
  return found;
}

std::string menu_text(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : "!") + item;
  return text;
}

// The week to import into: the current week offered, 1 to 20; nothing on ESC.
std::optional<int> ask_week(Screen& screen, const HandOver& block) {
  std::string text = TRIM(block.WEEK);
  for (;;) {
    // After a wrong entry the loop offers the typed text again, not the current week.
    text = INPUTBOX(screen, "IMPORT INTO WEEK", text, 2, kWindow, block.PICKSCHEME, {});
    if (TRIM(text).empty()) return std::nullopt;
    // Leading blanks are dropped here, " 7" becoming "7". For a text without any other character
    // the search gives npos, which min turns into the text's size so that substr does not throw.
    const std::string typed = TRIM(text.substr(std::min(text.find_first_not_of(' '), text.size())));
    if (const std::optional<int> week = checked_whole_number(typed, 1, kWeeks, NumberText::only)) return week;
    MESSAGEBOX(screen, "INVALID WEEK", kWindow, MessageKind::Error);
  }
}

// The line in pieces of at most kBoxLine characters, broken at blanks where it can be.
std::vector<std::string> wrapped(const std::string& line) {
  std::vector<std::string> pieces;
  std::string rest = line;
  while (rest.size() > kBoxLine) {
    // The search starts at index 70, one past the widest piece, since a blank there still leaves
    // exactly 70 characters before it. In a line of 75 with its last blank at index 66 the pieces
    // are 66 and 8 long.
    std::size_t cut = rest.rfind(' ', kBoxLine);
    // Without a usable blank the line is cut hard: 75 characters without one become 70 and 5. A
    // blank at index 0 does not count, as it would give an empty piece.
    if (cut == std::string::npos || cut == 0) cut = kBoxLine;
    pieces.push_back(rest.substr(0, cut));
    rest = rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
  }
  pieces.push_back(rest);
  return pieces;
}

// Shows the lines until F10: a summary's lines cut to the box, a message's lines
// (`wrap`) broken over as many lines as they need.
void show_until_f10(Screen& screen, const HandOver& block, const std::vector<std::string>& given, bool wrap = false) {
  std::vector<std::string> lines;
  for (const std::string& text : given) {
    std::vector<std::string> replaced;
    // Conversion comes before measuring: CP437 has one byte per character, so sizes are then
    // widths and no character is cut in half. The '!' is replaced because menu_text uses it to
    // separate lines.
    std::string line = utf8_to_cp437_transliterated(text, replaced);
    std::replace(line.begin(), line.end(), '!', '.');
    if (wrap) {
      for (std::string& piece : wrapped(line)) lines.push_back(std::move(piece));
    } else {
      lines.push_back(line.substr(0, kBoxLine));
    }
  }
  lines.push_back("PRESS F10 TO CONTINUE");
  INFOBOX(screen, menu_text(lines), kWindow, block.NOTICESCHEME, 0);
  while (GETKEY(screen) != kKeyF10) {
  }
  WINCLOSE(screen, kWindow);
}

std::vector<std::string> summary_for_box(const ImportSummary& summary) {
  return summary_lines(summary, kUnplacedShown);
}

}  // namespace

void run_import_screen(Screen& screen, HandOver& block) {
  KEYLEGEND(screen, {"", "", "ENTER=CHOOSE!ESC=MAIN-MENU!"});  // ESC leaves the import, not the suite
  const auto files = outside_files();
  const auto pbp = files.find(OutsideFile::play_by_play);
  if (pbp == files.end()) {
    MESSAGEBOX(screen, "NO PLAY-BY-PLAY FILE IN THE LEAGUE DIRECTORY", kWindow, MessageKind::ErrorF10);
    return;
  }
  const int pbp_item = MENU(screen, "SELECT PLAY-BY-PLAY FILE", menu_text(pbp->second), block.PICKSCHEME, kWindow, 1);
  if (pbp_item == 0) return;
  const std::string pbp_file = pbp->second[static_cast<std::size_t>(pbp_item - 1)];
  std::vector<std::string> rosters{"NO ROSTER FILE"};
  if (const auto found = files.find(OutsideFile::roster); found != files.end())
    rosters.insert(rosters.end(), found->second.begin(), found->second.end());
  const int roster_item = MENU(screen, "SELECT ROSTER FILE", menu_text(rosters), block.PICKSCHEME, kWindow, 1);
  if (roster_item == 0) return;
  // Menu items count from 1 and item 1 is "NO ROSTER FILE", so item 2 is rosters[1], the first
  // real file. The empty text stands for no roster.
  const std::string roster_file = roster_item == 1 ? "" : rosters[static_cast<std::size_t>(roster_item - 1)];
  const std::optional<int> week = ask_week(screen, block);
  if (!week) return;

  try {
    int column = 0;
    PROGRESSBOX(screen, "READING THE PLAY-BY-PLAY FILE", "READ", 4, kWindow, block.MESSAGESCHEME, 0, column);
    const ReadProgress progress = [&](std::int64_t done, std::int64_t total) {
      // Capped at 100, and a total of 0 counts as done, which also avoids the division. 512 of
      // 2048 gives 25.
      const std::int64_t percent = total > 0 ? std::min<std::int64_t>(100, done * 100 / total) : 100;
      PROGRESSVALUE(screen, std::to_string(percent) + "%", 4, column, kWindow);
    };
    WeekEvents events;
    // The progress box has to go on failure too, because the error box below opens in the same
    // window; the exception is then passed on to the outer handler.
    try {
      // A file of several seasons gives the newest one's week: the season being played.
      events = read_week_events(pbp_file, {*week, "REG", std::nullopt, true, league_scores_yardage(".")}, progress);
    } catch (...) {
      WINCLOSE(screen, kWindow);
      throw;
    }
    WINCLOSE(screen, kWindow);
    // The roster can only be read after the events, whose season selects what is asked of it.
    const std::map<std::string, RosterPlayer> roster =
        roster_file.empty() ? std::map<std::string, RosterPlayer>() : read_roster_file(roster_file, events.season);
    // Both files have been read by now, so an InputError from either reaches the handler before
    // the import has begun.
    const ImportSummary summary = import_week_events(block, *week, events, league_club_codes(block), roster);
    show_until_f10(screen, block, summary_for_box(summary));
  } catch (const InputError& error) {
    show_until_f10(screen, block, {"NOTHING WRITTEN:", error.what()}, true);
  }
}

}  // namespace league
