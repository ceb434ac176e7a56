// The play-by-play file and its scoring rules: read as the import reads it (week
// 1 of the newest season), a file gives events or is refused with a message
// naming it; every play has a play type 1 to 14 and yards -99 to 100, every
// event keeps a bounded description, and every play's ledger line either reads
// back as written or is refused before writing. Read again with yardage totals
// (a league with yardage lines), every player's figures stay within what a week
// holds and his yardage ledger line reads back or is refused.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data/importledger.h"
#include "data/yardage.h"
#include "exchange/bytesource.h"
#include "exchange/play_by_play.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("fuzz-pbp-" + std::to_string(::getpid()) + ".csv")).string();
  const char* const file = path.c_str();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  league::WeekEvents events;
  try {
    events = league::read_week_events(file, {1, "REG", std::nullopt, true});
  } catch (const league::InputError& error) {
    if (std::string_view(error.what()).find(file) == std::string_view::npos) std::abort();
    return 0;
  }
  if (events.week_rows < 1 || events.week_rows > events.rows_read) std::abort();
  for (const league::ScoringEvent& event : events.events) {
    if (event.kind.empty() || event.desc.size() > league::kKeptDescriptionBytes) std::abort();
    for (const league::ScoringPlay& play : event.plays) {
      if (play.playtype < 1 || play.playtype > 14 || play.yards < -99 || play.yards > 100) std::abort();
      const league::LedgerLine line{event.game_id, event.play_id, play.playtype, play.slot, 1};
      if (!league::ledger_id_problem(line).empty()) continue;
      if (!league::ledger_line_problem(line).empty()) std::abort();  // the rules gave a part the ledger lacks
      const std::optional<league::LedgerLine> back = league::parse_ledger_line(league::format_ledger_line(line));
      if (!back || back->game_id != line.game_id || back->play_id != line.play_id || back->key() != line.key())
        std::abort();
    }
  }
  league::WeekSelection selection{1, "REG", std::nullopt, true};
  selection.yardage = true;
  try {
    events = league::read_week_events(file, selection);
  } catch (const league::InputError& error) {
    if (std::string_view(error.what()).find(file) == std::string_view::npos) std::abort();
    return 0;
  }
  const league::YardageRules ppr = league::read_yardage_rules(league::preset_lines("PPR")).rules;
  for (const league::PlayerYardage& player : events.yardage) {
    if (player.player_id.empty() || player.player_name.size() > 64) std::abort();
    for (const long figure : player.totals.figure)
      if (figure < -league::yardage::MOST_FIGURE || figure > league::yardage::MOST_FIGURE) std::abort();
    const int points = league::yardage_points(ppr, 2, player.totals);
    const int yards = league::main_yardage(player.totals);
    if (points < league::yardage::LEAST_POINTS || points > league::yardage::MOST_POINTS) std::abort();
    if (yards < league::yardage::LEAST_YARDS || yards > league::yardage::MOST_YARDS) std::abort();
    const league::LedgerLine line{player.player_id,
                                  league::yardage_ledger_item(points, player.totals),
                                  league::yardage::PLAYTYPE,
                                  league::yardage::LEDGER_SLOT,
                                  1,
                                  league::yardage::LEDGER_KIND};
    if (!league::ledger_id_problem(line).empty()) continue;
    if (!league::ledger_line_problem(line).empty()) std::abort();
    const std::optional<league::LedgerLine> back = league::parse_ledger_line(league::format_ledger_line(line));
    if (!back || back->game_id != line.game_id || back->key() != line.key()) std::abort();
    const std::optional<league::YardageLedgerItem> item = league::parse_yardage_ledger_item(back->play_id);
    if (!item || item->points != points || item->totals != player.totals) std::abort();
  }
  return 0;
}
