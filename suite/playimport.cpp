#include "suite/playimport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

#include "data/clubs.h"
#include "data/fatal.h"
#include "data/handover.h"
#include "data/importledger.h"
#include "data/league.h"
#include "data/leaguelog.h"
#include "data/platform.h"
#include "data/playfile.h"
#include "data/records.h"
#include "data/text.h"
#include "exchange/bytesource.h"
#include "exchange/csv.h"
#include "exchange/escape.h"
#include "exchange/roster_import.h"
#include "suite/setup.h"
#include "update/points.h"

namespace league {

namespace {

constexpr long kProgressRows = 2048;  // rows between two progress reports

std::string joined(const std::vector<std::string>& items, const std::string& separator) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : separator) + item;
  return text;
}

// The columns of `names` in the header; a missing one is an error naming them all.
template <std::size_t N>
std::array<std::size_t, N> find_columns(const CsvReader& csv, const std::array<std::string_view, N>& names,
                                        const std::string& file, const std::string& what) {
  std::array<std::size_t, N> columns{};
  std::vector<std::string> missing;
  for (std::size_t i = 0; i < N; ++i) {
    const std::optional<std::size_t> column = csv.column(names[i]);
    if (column)
      columns[i] = *column;
    else
      missing.emplace_back(names[i]);
  }
  if (!missing.empty())
    throw InputError(file + ":1: not " + what + ": missing column" + (missing.size() > 1 ? "s " : " ") +
                     joined(missing, ", "));
  return columns;
}

// The next row; a row the reader refused is an error naming the file and line.
bool next_row(CsvReader& csv, const std::string& file) {
  const CsvRow row = csv.next();
  if (row == CsvRow::end) return false;
  if (row != CsvRow::row) throw InputError(file + ":" + std::to_string(csv.line()) + ": " + csv.problem());
  return true;
}

struct SeasonWeek {
  long rows = 0;
  std::vector<ScoringEvent> events;
};

}  // namespace

// ---- Step 1: the file ------------------------------------------------------------------

WeekEvents read_week_events(const std::string& pbp_file, const WeekSelection& selection, const ReadProgress& progress) {
  FileByteSource source(pbp_file);
  CsvReader csv(std::ref(source));
  if (!csv.read_header()) throw InputError(pbp_file + ": the file is empty, not a play-by-play file");
  const auto columns = find_columns(csv, kPbpColumnNames, pbp_file, "a play-by-play file");
  const auto field = [&](PbpColumn c) { return csv.field(columns[static_cast<std::size_t>(c)]); };

  WeekEvents result;
  std::set<int> seasons;
  std::map<int, SeasonWeek> chosen;  // by season: the rows and events of the week
  PbpRow row;
  while (next_row(csv, pbp_file)) {
    ++result.rows_read;
    if (progress && result.rows_read % kProgressRows == 0) progress(source.file_bytes_read(), source.file_size());
    const int season =
        checked_whole_number(field(PbpColumn::season), kInt16Min, kInt16Max, NumberText::only).value_or(0);
    seasons.insert(season);
    if (field(PbpColumn::season_type) != selection.season_type) continue;
    if (checked_whole_number(field(PbpColumn::week), kInt16Min, kInt16Max, NumberText::only).value_or(-1) !=
        selection.nfl_week)
      continue;
    if (selection.season && season != *selection.season) continue;
    for (std::size_t c = 0; c < kPbpColumns; ++c) row.value[c].assign(csv.field(columns[c]));
    SeasonWeek& week = chosen[season];
    ++week.rows;
    for (ScoringEvent& event : scoring_events(row)) week.events.push_back(std::move(event));
  }
  if (progress) progress(source.file_bytes_read(), source.file_size());

  if (!selection.season && !selection.newest_season && seasons.size() > 1) {
    std::vector<std::string> names;
    for (int season : seasons) names.push_back(std::to_string(season));
    throw InputError(pbp_file + ": the file holds the seasons " + joined(names, ", ") + "; choose one with --season");
  }
  result.season = selection.season ? *selection.season : seasons.empty() ? 0 : *seasons.rbegin();
  const auto found = chosen.find(result.season);
  if (found == chosen.end() || found->second.rows == 0) {
    throw InputError(pbp_file + ": no rows of week " + std::to_string(selection.nfl_week) + " (" +
                     selection.season_type + ") of season " + std::to_string(result.season));
  }
  result.week_rows = found->second.rows;
  result.events = std::move(found->second.events);
  return result;
}

std::map<std::string, RosterPlayer> read_roster_file(const std::string& path, int season) {
  static constexpr std::array<std::string_view, 5> kNeeded{"gsis_id", "team", "jersey_number", "last_name",
                                                           "first_name"};
  FileByteSource source(path);
  CsvReader csv(std::ref(source));
  if (!csv.read_header()) throw InputError(path + ": the file is empty, not a roster file");
  const auto columns = find_columns(csv, kNeeded, path, "a roster file");
  const std::optional<std::size_t> season_column = csv.column("season");
  std::map<std::string, RosterPlayer> all;
  std::map<std::string, RosterPlayer> of_season;
  while (next_row(csv, path)) {
    const std::string id(csv.field(columns[0]));
    if (id.empty()) continue;
    RosterPlayer player{std::string(csv.field(columns[3])), std::string(csv.field(columns[4])),
                        std::string(csv.field(columns[1])), std::string(csv.field(columns[2]))};
    if (season_column &&
        checked_whole_number(csv.field(*season_column), kInt16Min, kInt16Max, NumberText::only).value_or(0) == season)
      of_season[id] = player;
    all[id] = std::move(player);
  }
  return of_season.empty() ? all : of_season;
}

// ---- Step 2: the league ------------------------------------------------------------------

ClubCodes league_club_codes(const HandOver& block) {
  Files files(block);
  auto table = std::make_shared<const ClubTable>(clubs::read_table(files));
  ClubCodes codes;
  codes.number = [table](const std::string& code) -> std::optional<int> {
    const int number = club_of_code(*table, code);
    if (number == 0) return std::nullopt;
    return number;
  };
  codes.team = [table](const std::string& code) -> std::optional<std::string> {
    const int number = club_of_code(*table, code);
    if (number == 0) return std::nullopt;
    return (*table)[static_cast<std::size_t>(number - 1)].name;
  };
  return codes;
}

namespace {

// A player of PLAYER.DAT.
struct LeaguePlayer {
  std::string name;
  std::string pos;
  std::string team;
  std::string jersey;
  std::string last;   // upper case, a suffix such as "JR." removed
  std::string first;  // upper case
};

// The last name for comparing: upper case, without a generational suffix.
std::string comparable_last(std::string_view last) {
  std::string text = upper_name(TRIM(last));
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  for (const char* suffix : {" JR.", " JR", " SR.", " SR", " II", " III", " IV", " V"}) {
    const std::string s(suffix);
    if (text.size() > s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0) {
      text.resize(text.size() - s.size());
      break;
    }
  }
  return text;
}

std::vector<LeaguePlayer> read_league_players(Files& files, const HandOver& block) {
  std::string offsets;
  files.OPENFILE(block.DATAPATH + player::FILENAME, kPlayerFile, offsets, player::SPEC, kFieldWidthDigits);
  const long count = files.record_count(kPlayerFile, player::LENGTH);
  std::vector<LeaguePlayer> players;
  std::vector<std::string> fields;
  for (long r = 1; r <= count; ++r) {
    files.GETDATA(fields, kPlayerFile, player::LENGTH, r, kFieldWidthDigits, player::SPEC);
    if (files.is_deleted(fields[0])) continue;
    const SplitName split = split_player_name(fields[player::NAME], block.NAMESEP);
    players.push_back({fields[player::NAME], fields[player::POS], fields[player::TEAM], fields[player::JERSEY],
                       comparable_last(split.last), upper_name(split.first)});
  }
  files.close(kPlayerFile);
  return players;
}

// Where a play goes, or why it goes nowhere.
struct Placement {
  const LeaguePlayer* player = nullptr;
  std::string looked_for;
  std::string reason;
};

class PlayerFinder {
 public:
  PlayerFinder(const std::vector<LeaguePlayer>& players, const ClubCodes& clubs,
               const std::map<std::string, RosterPlayer>& roster)
      : players_(players), clubs_(clubs), roster_(roster) {}

  Placement place(const ScoringPlay& play) const {
    const std::optional<std::string> team = clubs_.team(play.club);
    if (play.scorer != Scorer::player) return place_unit(play, team);
    Placement placement;
    placement.looked_for = (play.player_name.empty() ? play.player_id : play.player_name) + " (" + play.club + ")";
    if (!team) return fail(placement, "club " + play.club + " is not in the league's club table");
    const auto listed = roster_.find(play.player_id);
    if (listed != roster_.end()) return place_listed(placement, listed->second);
    return place_by_short_name(placement, play.player_name, *team);
  }

 private:
  static Placement fail(Placement placement, std::string reason) {
    placement.reason = std::move(reason);
    return placement;
  }

  template <typename Test>
  Placement unique(Placement placement, const Test& test) const {
    std::vector<const LeaguePlayer*> found;
    for (const LeaguePlayer& player : players_)
      if (test(player)) found.push_back(&player);
    if (found.empty()) return fail(placement, "no such player in PLAYER.DAT");
    if (found.size() > 1) return fail(placement, std::to_string(found.size()) + " players of PLAYER.DAT match");
    placement.player = found.front();
    return placement;
  }

  Placement place_unit(const ScoringPlay& play, const std::optional<std::string>& team) const {
    const bool special = play.scorer == Scorer::special_team;
    Placement placement;
    placement.looked_for = std::string(special ? "the special team of " : "the defensive team of ") + play.club;
    if (!team) return fail(placement, "club " + play.club + " is not in the league's club table");
    const char code = special ? '6' : '9';
    return unique(placement,
                  [&](const LeaguePlayer& p) { return !p.pos.empty() && p.pos[0] == code && p.team == *team; });
  }

  // Through the roster file: the league's jersey of the club and shirt, else the
  // full name at the club.
  Placement place_listed(Placement placement, const RosterPlayer& listed) const {
    const std::optional<std::string> team = clubs_.team(listed.club);
    const std::optional<int> number = clubs_.number(listed.club);
    const std::optional<int> shirt = checked_whole_number(listed.shirt, kInt16Min, kInt16Max, NumberText::only);
    placement.looked_for = listed.first_name + " " + listed.last_name + " (" + listed.club +
                           (listed.shirt.empty() ? "" : " #" + listed.shirt) + ")";
    if (!team) return fail(placement, "club " + listed.club + " is not in the league's club table");
    if (const std::optional<std::string> jersey = number && shirt ? league_jersey(*number, *shirt) : std::nullopt) {
      Placement by_jersey = unique(placement, [&](const LeaguePlayer& p) { return p.jersey == *jersey; });
      if (by_jersey.player || by_jersey.reason.find("match") != std::string::npos) return by_jersey;
    }
    // Names are stored in code page 437, as the roster import writes them.
    std::vector<std::string> replaced;
    const std::string last = comparable_last(utf8_to_cp437_transliterated(listed.last_name, replaced));
    const std::string first = upper_name(utf8_to_cp437_transliterated(listed.first_name, replaced));
    return unique(placement,
                  [&](const LeaguePlayer& p) { return p.team == *team && p.last == last && p.first == first; });
  }

  // "P.Mahomes": the initial and the last name against "MAHOMES, Patrick" at the club.
  Placement place_by_short_name(Placement placement, const std::string& short_name, const std::string& team) const {
    const std::size_t dot = short_name.find('.');
    if (short_name.empty() || dot == std::string::npos || dot == 0 || dot + 1 >= short_name.size())
      return fail(placement, "no usable name");
    const char initial = upper_name(short_name.substr(0, 1))[0];
    const std::string last = comparable_last(short_name.substr(dot + 1));
    return unique(placement, [&](const LeaguePlayer& p) {
      return p.team == team && p.last == last && !p.first.empty() && p.first[0] == initial;
    });
  }

  const std::vector<LeaguePlayer>& players_;
  const ClubCodes& clubs_;
  const std::map<std::string, RosterPlayer>& roster_;
};

std::string host_path_of(const Files& files, const std::string& dos_name) {
  const std::optional<std::string> path = files.drives().host_path(dos_name);
  if (!path) fatal("the drive of " + dos_name + " does not exist");
  return *path;
}

// The play file of the week, open as file 1, ready for new plays: its extent, its
// live plays and the chain new records come from. The current week's file takes
// its deleted records from the chain at PLAYFREEPOS, rebuilt as update's loading
// rebuilds it; another week's file is appended to behind its last play, and the
// current week's chain head is left as it was.
class WeekPlayFile {
 public:
  WeekPlayFile(Files& files, const HandOver& block, int week, bool current_week)
      : files_(files), block_(block), current_week_(current_week) {
    files_.OPENFILE(play_file_name(block.DATAPATH, std::to_string(week)), kPlayFile, offsets_, play::SPEC,
                    kFieldWidthDigits);
    extent_ = scan_play_file(files_, kPlayFile);
    RecordLoad load{kPlayFile, play::LENGTH, block_.PLAYFREEPOS, extent_.records};
    load.rebuild_chain = current_week_;
    load.read = [this](long r) -> std::optional<std::string> {
      return files_.read_at(kPlayFile, (r - 1) * play::LENGTH, 1);
    };
    load.take = [this](long r) {
      ++live_;
      std::vector<std::string> fields;
      files_.GETDATA(fields, kPlayFile, play::LENGTH, r, kFieldWidthDigits, play::SPEC);
      signatures_.emplace(r, signature(fields));
    };
    load_records(files_, load);
  }
  ~WeekPlayFile() { files_.close(kPlayFile); }
  WeekPlayFile(const WeekPlayFile&) = delete;
  WeekPlayFile& operator=(const WeekPlayFile&) = delete;

  bool full() const { return live_ >= kMostPlaysAWeek; }

  // A live play with these fields (the franchise and the spare aside) that no
  // ledger line names: the play of an import cut short before its ledger line,
  // or the same play typed by hand. It is taken rather than written again.
  std::optional<long> unlisted_copy(const std::vector<std::string>& fields, const std::set<long>& listed) const {
    const std::string wanted = signature(fields);
    for (const auto& [r, have] : signatures_)
      if (have == wanted && listed.count(r) == 0) return r;
    return std::nullopt;
  }

  // Writes the play (elements 1..9) and returns its record number.
  long append(std::vector<std::string>& fields) {
    const long r = current_week_ ? new_play_record(files_, kPlayFile, block_.PLAYFREEPOS, extent_)
                                 : append_play_record(files_, kPlayFile, extent_);
    files_.PUTDATA(fields, kPlayFile, play::LENGTH, r, kFieldWidthDigits, play::SPEC);
    ++live_;
    return r;
  }

 private:
  static std::string signature(const std::vector<std::string>& fields) {
    std::string text;
    for (int k : {1, 2, 3, 4, 6, 7, 9})
      text += (static_cast<std::size_t>(k) < fields.size() ? TRIM(fields[static_cast<std::size_t>(k)]) : "") + "|";
    return text;
  }

  Files& files_;
  const HandOver& block_;
  bool current_week_;
  std::string offsets_;
  PlayFileExtent extent_;
  long live_ = 0;
  std::map<long, std::string> signatures_;  // live plays by record
};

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

// The league log's line of a play written.
void log_imported_play(Files& files, const HandOver& block, int week, const LeaguePlayer& player,
                       const ScoringEvent& event, const ScoringPlay& play) {
  LogEntry entry;
  entry.week = week;
  entry.program = "PLAYIMP";
  entry.kind = logkind::IMPORT;
  entry.player = player.name;
  entry.position = log_position(player.pos);
  entry.club = player.team;
  entry.detail = "play type " + std::to_string(play.playtype) + ", " + std::to_string(play.yards) +
                 " yards: " + event.kind + ", game " + event.game_id + " play " + event.play_id;
  append_log(files, block.DATAPATH, std::move(entry));
}

}  // namespace

ImportSummary import_week_events(const HandOver& block, int week, const WeekEvents& events, const ClubCodes& clubs,
                                 const std::map<std::string, RosterPlayer>& roster) {
  Files files(block);
  return import_week_events(files, block, week, events, clubs, roster);
}

ImportSummary import_week_events(Files& files, const HandOver& block, int week, const WeekEvents& events,
                                 const ClubCodes& clubs, const std::map<std::string, RosterPlayer>& roster) {
  ImportSummary summary;
  summary.week = week;
  summary.season = events.season;
  summary.rows_read = events.rows_read;
  summary.week_rows = events.week_rows;
  summary.events = static_cast<long>(events.events.size());

  files.open(systemp::FILENAME, block.SYSFILE);
  const ScoringTable table = parse_scoring_table(read_scoring_table(files, block));
  const bool current_week = checked_whole_number(read_week(files, block)).value_or(0) == week;
  const std::vector<LeaguePlayer> players = read_league_players(files, block);
  const PlayerFinder finder(players, clubs, roster);

  const std::string week_text = std::to_string(week);
  const std::string ledger = ledger_file_name(block.DATAPATH, week);
  std::set<std::string> imported;
  std::set<long> listed;  // play records the ledger names
  for (const LedgerLine& line : read_ledger(files, ledger).lines) {
    imported.insert(line.key());
    listed.insert(line.record);
  }
  WeekPlayFile play_file(files, block, week, current_week);

  for (const ScoringEvent& event : events.events) {
    for (const ScoringPlay& play : event.plays) {
      LedgerLine line{event.game_id, event.play_id, play.playtype, play.slot, 0};
      const std::string key = line.key();
      if (imported.count(key) != 0) {
        ++summary.plays_before;
        continue;
      }
      const Placement placement = finder.place(play);
      const std::string reason = !placement.player  ? placement.reason
                                 : play_file.full() ? "the week's play file is full (600 plays)"
                                                    : "";
      if (!reason.empty()) {
        summary.unplaced.push_back({event.game_id, event.qtr, event.time, event.desc, placement.looked_for, reason});
        continue;
      }
      const int points = play.points          ? *play.points
                         : play.playtype < 13 ? point_rule(table, placement.player->pos, play.playtype, play.yards)
                                              : 0;
      std::vector<std::string> fields = play_fields(*placement.player, play, points);
      const std::optional<long> copy = play_file.unlisted_copy(fields, listed);
      line.record = copy ? *copy : play_file.append(fields);
      append_ledger_line(files, ledger, line);
      log_imported_play(files, block, week, *placement.player, event, play);
      imported.insert(key);
      listed.insert(line.record);
      ++(copy ? summary.plays_before : summary.plays_written);
    }
  }

  const std::string unplaced_path = host_path_of(files, block.DATAPATH + "UNPLACED." + week_text);
  if (summary.unplaced.empty()) {
    delete_file(DriveMap(), unplaced_path);
  } else {
    std::string text;
    for (const UnplacedPlay& play : summary.unplaced) text += unplaced_line(play) + "\n";
    write_file_atomically(unplaced_path, text);
  }
  files.sync_written_files();  // the import's durability boundary: its plays, ledger and log lines
  return summary;
}

std::string unplaced_line(const UnplacedPlay& play) {
  std::string where = play.game_id;
  if (!play.qtr.empty()) where += " Q" + play.qtr;
  if (!play.time.empty()) where += " " + play.time;
  // The file's texts go out cleaned of control characters (terminal and UNPLACED.n).
  return tty_text(where + ": " + play.looked_for + ": " + play.reason + (play.desc.empty() ? "" : " -- " + play.desc));
}

std::vector<std::string> summary_lines(const ImportSummary& summary) {
  std::vector<std::string> lines{
      "WEEK " + std::to_string(summary.week) + " FROM SEASON " + std::to_string(summary.season),
      "ROWS READ: " + std::to_string(summary.rows_read) + " (" + std::to_string(summary.week_rows) + " OF THE WEEK)",
      "SCORING EVENTS FOUND: " + std::to_string(summary.events),
      "PLAYS WRITTEN: " + std::to_string(summary.plays_written) +
          (summary.plays_before ? " (" + std::to_string(summary.plays_before) + " IMPORTED BEFORE)" : ""),
      "NOT PLACED: " + std::to_string(summary.unplaced.size()) +
          (summary.unplaced.empty() ? "" : " (LISTED IN UNPLACED." + std::to_string(summary.week) + ")")};
  for (const UnplacedPlay& play : summary.unplaced) lines.push_back(unplaced_line(play));
  return lines;
}

}  // namespace league

// ---- The program -------------------------------------------------------------------

namespace league {

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: playimport [--week N] [--nfl-week M] [--post] [--season YEAR]\n"
    "                  [--roster FILE.csv] PBP_FILE [DIR]\n"
    "\n"
    "Turns the scoring events of one week of a play-by-play file (CSV, plain or\n"
    "gzip-compressed) into scoring plays of week N of the league in DIR (default:\n"
    "the working directory), appended to its play file PLAY.N for update.\n"
    "\n"
    "  --week N        the league's week, 1 to 20 (default: the current week)\n"
    "  --nfl-week M    take the rows of the file's week M (default: N)\n"
    "  --post          take the rows of season_type POST (default: REG)\n"
    "  --season YEAR   the season to take when the file holds more than one\n"
    "  --roster FILE   a roster file: players are found by its gsis_id, club and\n"
    "                  shirt number; without it by short name and club\n"
    "\n"
    "Plays imported before (PLAYIMP.N) are not written again; events that cannot\n"
    "be placed are listed and written to UNPLACED.N. Bad input writes nothing.\n"
    "\n"
    "Exit status: 0 every event placed, 1 bad input or events not placed,\n"
    "2 the import cannot run.\n";

struct Arguments {
  bool help = false;
  std::optional<int> week;
  std::optional<int> nfl_week;
  bool post = false;
  std::optional<int> season;
  std::string roster;
  std::vector<std::string> operands;
  std::string error;
};

std::optional<int> option_number(const std::string& text) {
  if (text.size() > 6 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return checked_whole_number(text, 0, 999999, NumberText::only);
}

Arguments read_arguments(const std::vector<std::string>& given) {
  Arguments arguments;
  for (std::size_t i = 0; i < given.size(); ++i) {
    const std::string& argument = given[i];
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= given.size()) return std::nullopt;
      return given[++i];
    };
    const auto number = [&](std::optional<int>& into) {
      const std::optional<std::string> text = value();
      into = text ? option_number(*text) : std::nullopt;
      if (!into) arguments.error = argument + " needs a number";
    };
    if (argument == "--help" || argument == "-h")
      arguments.help = true;
    else if (argument == "--week")
      number(arguments.week);
    else if (argument == "--nfl-week")
      number(arguments.nfl_week);
    else if (argument == "--season")
      number(arguments.season);
    else if (argument == "--post")
      arguments.post = true;
    else if (argument == "--roster") {
      const std::optional<std::string> file = value();
      if (!file)
        arguments.error = "--roster needs a file";
      else
        arguments.roster = *file;
    } else if (argument.size() > 1 && argument[0] == '-') {
      arguments.error = "unknown option " + argument;
    } else {
      arguments.operands.push_back(argument);
    }
  }
  if (arguments.error.empty() && !arguments.help && (arguments.operands.empty() || arguments.operands.size() > 2))
    arguments.error = "give the play-by-play file and at most a league directory";
  if (arguments.error.empty() && arguments.week && (*arguments.week < 1 || *arguments.week > kWeeks))
    arguments.error = "--week must be 1 to 20";
  return arguments;
}

// Goes into a directory for the life of the object.
class InDirectory {
 public:
  explicit InDirectory(const fs::path& directory) : old_(fs::current_path()) { fs::current_path(directory); }
  ~InDirectory() {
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
    const int percent = total > 0 ? static_cast<int>(std::min<std::int64_t>(100, done * 100 / total)) : 100;
    if (percent == shown_) return;
    shown_ = percent;
    constexpr int kWidth = 40;
    const int filled = percent * kWidth / 100;
    out_ << "\rreading " << file_ << " [" << std::string(static_cast<std::size_t>(filled), '#')
         << std::string(static_cast<std::size_t>(kWidth - filled), '-') << "] " << percent << "%" << std::flush;
  }
  void end() {
    if (shown_ >= 0) out_ << '\n';
  }

 private:
  std::ostream& out_;
  std::string file_;
  int shown_ = -1;
};

int current_week_of(const HandOver& block) {
  Files files(block);
  files.open(systemp::FILENAME, block.SYSFILE);
  return checked_whole_number(read_week(files, block)).value_or(0);
}

int run_import(const Arguments& arguments, std::ostream& out, std::ostream& err, bool terminal) {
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
  std::optional<LeagueLock> lock = LeagueLock::try_take(".");
  if (!lock) {
    err << "playimport: the league in " << directory.string()
        << " is in use by another program of the suite; nothing written\n";
    return 2;
  }
  {
    Files files(block);
    for (const std::string& line : rename_zero_named_play_files(files, block.DATAPATH, "PLAYIMP"))
      err << "playimport: " << line << '\n';
  }
  const int week = arguments.week ? *arguments.week : current_week_of(block);
  if (week < 1 || week > kWeeks) {
    err << "playimport: the league's current week " << week << " is not 1 to 20; give --week\n";
    return 2;
  }
  const WeekSelection selection{arguments.nfl_week ? *arguments.nfl_week : week, arguments.post ? "POST" : "REG",
                                arguments.season};
  try {
    ProgressBar bar(err, fs::path(pbp_file).filename().string());
    ReadProgress progress;
    if (terminal) progress = [&bar](std::int64_t done, std::int64_t total) { bar.show(done, total); };
    const WeekEvents events = read_week_events(pbp_file, selection, progress);
    bar.end();
    const std::map<std::string, RosterPlayer> roster =
        roster_file.empty() ? std::map<std::string, RosterPlayer>() : read_roster_file(roster_file, events.season);
    const ImportSummary summary = import_week_events(block, week, events, league_club_codes(block), roster);
    for (const std::string& line : summary_lines(summary)) out << tty_text(line) << '\n';
    return summary.unplaced.empty() ? 0 : 1;
  } catch (const InputError& input_error) {
    if (terminal) err << '\n';
    err << "playimport: " << tty_text(input_error.what()) << "\nplayimport: nothing written\n";
    return 1;
  }
}

}  // namespace

int playimport(const std::vector<std::string>& given, std::ostream& out, std::ostream& err, bool terminal) {
  const Arguments arguments = read_arguments(given);
  if (arguments.help) {
    out << kUsage;
    return 0;
  }
  if (!arguments.error.empty()) {
    err << "playimport: " << arguments.error << " (try playimport --help)\n";
    return 2;
  }
  try {
    return run_import(arguments, out, err, terminal);
  } catch (const FatalError& fatal_error) {
    err << "playimport: " << fatal_error.message << '\n';
    return fatal_error.status == 1 ? 2 : fatal_error.status;
  } catch (const std::exception& failure) {
    err << "playimport: " << failure.what() << '\n';
    return 2;
  }
}

}  // namespace league
