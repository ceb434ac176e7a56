#include "tools/leaguecheck.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <tuple>

#include "data/claims.h"
#include "data/clubs.h"
#include "data/correction.h"
#include "data/fatal.h"
#include "data/filecheck.h"
#include "data/handover.h"
#include "data/importledger.h"
#include "data/league.h"
#include "data/league_rules.h"
#include "data/leaguelog.h"
#include "data/new_season.h"
#include "data/platform.h"
#include "data/playerid.h"
#include "data/records.h"
#include "data/recordview.h"
#include "data/schedule.h"
#include "data/text.h"
#include "data/yardage.h"
#include "tools/command_line.h"

namespace league {
namespace {

namespace fs = std::filesystem;

constexpr int kLastWeek = kWeeks + 1;  // the week after the season's last update

const CommandLineSpec kCommandLine{
    .program = "leaguecheck",
    .synopsis = "usage: leaguecheck [DIR]\n",
    .about =
        "Checks the league in DIR (default: the working directory) and reports every\n"
        "inconsistency of its files, one line each with the file, the record number\n"
        "and the field: SYSTEMP.DAT (at the positions of KICKOFF.BLK), FRAN.DAT,\n"
        "PLAYER.DAT, every play file PLAY.n and its import ledger PLAYIMP.n, and the\n"
        "malformed lines of the league log LEAGUE.LOG. Nothing is written and no lock is\n"
        "taken: check a league while no program of the suite works on it.\n",
    .groups = {{}},
    .closing =
        "Exit status: 0 the league is consistent, 1 findings were reported,\n"
        "2 the league cannot be read.\n",
    .help_column = 13,
};

// ---- Values ----------------------------------------------------------------------------

// A field's text is a number: optional blanks, an optional sign, digits, blanks.
bool is_number(std::string_view text) {
  std::string value = trimmed(text, " ");
  if (!value.empty() && (value[0] == '-' || value[0] == '+')) value.erase(0, 1);
  return !value.empty() && all_digits(value);
}

bool is_blank(std::string_view text) {
  return trimmed(text, " ").empty();
}

// A value of a file in a finding, control bytes written as \xHH.
std::string in_quotes(std::string_view text) {
  return "\"" + control_bytes_escaped(text) + "\"";
}

// ---- The league as read -----------------------------------------------------------------

// One record file, as the programs count and complete its records.
using RecordFile = RecordView;

RecordFile no_records(const std::string& name, long L, const std::string& spec) {
  return RecordFile(name, L, spec, "");
}

// The bytes of a league file; nothing when it is absent. A file that is there
// but fails the check of every file the suite opens, or cannot be read, leaves the
// league unread (fatal, caught by check_league).
std::optional<std::string> read_league_file(const fs::path& path, std::uintmax_t most_bytes) {
  return read_whole_file(path.string(), most_bytes);
}

struct Checker {
  fs::path directory;
  HandOver block;
  League league;
  std::set<std::string> franchises;
  int week = 0;  // the current week of SYSTEMP.DAT (0: unreadable)
  std::string systemp;
  std::vector<Finding> findings;

  void report(const std::string& file, long record, const std::string& field, std::string message) {
    findings.push_back({file, record, field, std::move(message)});
  }

  // The host path of a league file named like the programs name it.
  fs::path host_path(const std::string& dos_name) const {
    const std::optional<std::string> path = DriveMap(block).host_path(dos_name);
    const fs::path host = path ? fs::path(*path) : fs::path(dos_name);
    return host.is_absolute() ? host : directory / host;
  }
  fs::path data_path(const std::string& name) const { return host_path(block.DATAPATH + name); }

  bool is_deleted(std::string_view raw) const { return record_is_deleted(raw, block.DELMARK); }

  // ---- SYSTEMP.DAT

  // The item's text; a file too short for it is a finding.
  std::optional<std::string> systemp_item(long pos, long length, const std::string& item) {
    if (pos < 0 || static_cast<std::size_t>(pos + length) > systemp.size()) {
      report(systemp::FILENAME, 0, item,
             "the file (" + std::to_string(systemp.size()) + " bytes) ends before the item (" + std::to_string(length) +
                 " bytes at " + std::to_string(pos) + ")");
      return std::nullopt;
    }
    return systemp.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(length));
  }

  void check_franchise_table() {
    const auto table = systemp_item(block.FRANNAMEPOS, systemp::FRANNAME_BYTES, "franchise names");
    if (!table) return;
    league.set_franchises(*table);
    for (int f = 1; f <= league.NFRAN; ++f) franchises.insert(league.FRANNAME[static_cast<std::size_t>(f)]);
    if (league.NFRAN == 0) report(systemp::FILENAME, 0, "franchise names", "no franchise is set up");
  }

  void check_limits() {
    const auto limits = systemp_item(block.LIMITPOS, systemp::LIMIT_BYTES, "limits");
    if (!limits) return;
    for (int k = 0; k < 2 * kPositions; ++k) {
      const std::string value = limits->substr(static_cast<std::size_t>(2 * k), 2);
      const std::string kind = k < kPositions ? "draft limit " : "start limit ";
      if (!is_number(value))
        report(systemp::FILENAME, 0, kind + std::to_string(k % kPositions + 1), "not a number: " + in_quotes(value));
    }
  }

  void check_rule_flag() {
    const auto flag = systemp_item(block.LIMITFLAGPOS, systemp::LIMITFLAG_BYTES, "rule flag");
    if (flag && !is_number(*flag)) report(systemp::FILENAME, 0, "rule flag", "not a digit: " + in_quotes(*flag));
  }

  void check_current_week() {
    const auto text = systemp_item(block.WEEKPOS, systemp::WEEK_BYTES, "current week");
    if (!text) return;
    if (!is_number(*text)) {
      report(systemp::FILENAME, 0, "current week", "not a number: " + in_quotes(*text));
      return;
    }
    week = checked_whole_number(*text).value_or(0);
    if (text->front() == '0' && week > 0) {
      report(systemp::FILENAME, 0, "current week",
             "week " + in_quotes(*text) + " has a leading zero: store it as " + in_quotes(stored_week(week)) +
                 " (the programs read it as week " + std::to_string(week) + ")");
    }
    if (week < 1 || week > kLastWeek) {
      report(systemp::FILENAME, 0, "current week", "week " + std::to_string(week) + " is outside 1 to 21");
      week = 0;
    }
  }

  void check_scoring_table() {
    const auto table = systemp_item(block.SCOREPOS, systemp::SCORE_BYTES, "scoring table");
    if (!table) return;
    std::size_t at = 0;
    for (int group = 1; group <= 5; ++group) {
      const auto ranges = static_cast<std::size_t>(kScoreRangeLines[static_cast<std::size_t>(group)]);
      const auto singles = static_cast<std::size_t>(kScoreSingleValues[static_cast<std::size_t>(group)]);
      for (std::size_t line = 0; line <= ranges; ++line) {
        const std::size_t values = line < ranges ? 3 : singles;
        for (std::size_t v = 0; v < values; ++v) {
          const std::string value = table->substr(at + 3 * v, 3);
          if (!is_blank(value) && !is_number(value))
            report(systemp::FILENAME, 0,
                   "scoring table group " + std::to_string(group) + " line " + std::to_string(line + 1),
                   "not a number: " + in_quotes(value));
        }
        at += 3 * values + 2;
      }
    }
  }

  // Every item of SYSTEMP.DAT is a text line of its own: the two bytes behind it
  // are its CR LF (each franchise entry and each line of the scoring table too).
  void check_systemp_line_ends() {
    std::vector<std::pair<long, std::string>> line_ends;  // position of the CR, item
    for (int slot = 0; slot < kMaxFranchises; ++slot) {
      line_ends.push_back({block.FRANNAMEPOS + slot * (systemp::FRANNAME_CHARS + 2) + systemp::FRANNAME_CHARS,
                           "franchise name " + std::to_string(slot + 1)});
    }
    line_ends.push_back({block.LIMITPOS + systemp::LIMIT_BYTES, "limits"});
    line_ends.push_back({block.LIMITFLAGPOS + systemp::LIMITFLAG_BYTES, "rule flag"});
    line_ends.push_back({block.FRANFREEPOS + systemp::HEAD_BYTES, "chain head of FRAN.DAT"});
    line_ends.push_back({block.PLAYERFREEPOS + systemp::HEAD_BYTES, "chain head of PLAYER.DAT"});
    line_ends.push_back({block.PLAYFREEPOS + systemp::HEAD_BYTES, "chain head of the play file"});
    line_ends.push_back({block.WEEKPOS + systemp::WEEK_BYTES, "current week"});
    long at = block.SCOREPOS;
    for (int group = 1; group <= 5; ++group) {
      const int ranges = kScoreRangeLines[static_cast<std::size_t>(group)];
      const int singles = kScoreSingleValues[static_cast<std::size_t>(group)];
      for (int line = 0; line <= ranges; ++line) {
        at += 3 * (line < ranges ? 3 : singles);
        line_ends.push_back({at, "scoring table group " + std::to_string(group) + " line " + std::to_string(line + 1)});
        at += 2;
      }
    }
    for (const auto& [pos, item] : line_ends) {
      if (pos < 0 || static_cast<std::size_t>(pos) + 2 > systemp.size()) continue;  // reported as too short
      if (systemp.compare(static_cast<std::size_t>(pos), 2, "\r\n") != 0)
        report(systemp::FILENAME, 0, item,
               "no CR LF line end behind the item at position " + std::to_string(pos) + ": " +
                   in_quotes(systemp.substr(static_cast<std::size_t>(pos), 2)));
    }
  }

  // ---- Record files

  std::optional<RecordFile> load(const fs::path& path, const std::string& name, long L, const std::string& spec) {
    std::optional<std::string> bytes = read_league_file(path, kMostRecordFileBytes);
    if (!bytes) return std::nullopt;
    return RecordFile(name, L, spec, std::move(*bytes));
  }

  void check_shape(const RecordFile& file, bool play_file) {
    const auto L = static_cast<std::size_t>(file.L());
    const auto bytes = static_cast<std::size_t>(file.file_bytes());
    if (bytes % L != 0)
      report(file.name(), 0, "",
             "length " + std::to_string(bytes) + " is not a whole number of " + std::to_string(L) + "-byte records (" +
                 std::to_string(bytes % L) + " bytes left over)");
    for (long n = 1; n <= file.count(); ++n) {
      const std::string raw(file.raw(n));
      if (play_file && raw.compare(0, 5, "[END]") == 0) return;         // nothing behind it is read
      if (n == file.count() && file.last_record_completed()) continue;  // reported as the length
      const auto inner = raw.find_first_of("\r\n");
      if (inner < L - 2)
        report(file.name(), n, "", "line end inside the record at column " + std::to_string(inner + 1));
      else if (raw.compare(L - 2, 2, "\r\n") != 0)
        report(file.name(), n, "",
               "no CR LF line end in columns " + std::to_string(L - 1) + " and " + std::to_string(L));
    }
  }

  void check_position(const RecordFile& file, long n, int k) {
    const std::string pos = file.field(n, k);
    if (pos.empty() || pos[0] < '1' || pos[0] > '9')
      report(file.name(), n, "POS", "position " + in_quotes(pos) + " is not a code 1 to 9");
  }

  void check_numeric(const RecordFile& file, long n, int k, const std::string& name) {
    const std::string value = file.field(n, k);
    if (!value.empty() && !is_number(value)) report(file.name(), n, name, "not a number: " + in_quotes(value));
  }

  // A week field: a number 1 to 21 (empty only when allowed). Returns its value.
  std::optional<int> check_week(const RecordFile& file, long n, int k, const std::string& name, bool may_be_empty) {
    const std::string value = file.field(n, k);
    if (value.empty() && may_be_empty) return std::nullopt;
    if (!is_number(value)) {
      report(file.name(), n, name, "not a week number: " + in_quotes(value));
      return std::nullopt;
    }
    const int w = checked_whole_number(value).value_or(0);
    if (w < 1 || w > kLastWeek) report(file.name(), n, name, "week " + std::to_string(w) + " is outside 1 to 21");
    return w;
  }

  void check_franchise_name(const RecordFile& file, long n, int k, bool may_be_empty) {
    const std::string name = file.field(n, k);
    if (name.empty() && may_be_empty) return;
    if (franchises.count(name) == 0)
      report(file.name(), n, "FRANCHISE", "franchise " + in_quotes(name) + " is not in the franchise table");
  }

  void check_fran_record(const RecordFile& file, long n) {
    check_position(file, n, fran::POS);
    const std::string status = file.field(n, fran::STATUS);
    if (status.size() > 0 && std::string("WITC").find(status) == std::string::npos)
      report(file.name(), n, "STATUS", "unknown status letter " + in_quotes(status));
    check_franchise_name(file, n, fran::FRANCHISE, false);
    const std::string starts = file.padded_field(n, fran::STARTS);
    const auto wrong = starts.find_first_not_of("SN");
    if (starts.size() < static_cast<std::size_t>(kWeeks) || wrong != std::string::npos)
      report(file.name(), n, "STARTS",
             "character " + std::to_string(std::min(wrong, starts.size()) + 1) +
                 " is not \"S\" or \"N\": " + in_quotes(starts));
    const auto in = check_week(file, n, fran::WEEKIN, "WEEKIN", false);
    const auto out = check_week(file, n, fran::WEEKOUT, "WEEKOUT", true);
    check_week(file, n, fran::WEEKIDLE, "WEEKIDLE", true);
    if (in && out && *in > *out)
      report(file.name(), n, "WEEKIN", "week " + std::to_string(*in) + " is after WEEKOUT " + std::to_string(*out));
    for (int w = 1; w <= kWeeks; ++w) {
      check_numeric(file, n, fran::STARTPTS(w), "STARTPTS " + std::to_string(w));
      check_numeric(file, n, fran::BENCHPTS(w), "BENCHPTS " + std::to_string(w));
    }
  }

  void check_player_record(const RecordFile& file, long n) {
    check_position(file, n, player::POS);
    const std::string status = file.field(n, player::STATUS);
    if (!status.empty() && status != "N")
      report(file.name(), n, "STATUS", "unknown status letter " + in_quotes(status));
  }

  // Play fields in their order: JERSEY NAME POS TEAM FRANCHISE PLAYTYPE YARDS SPARE POINTS.
  void check_play_record(const RecordFile& file, long n) {
    check_position(file, n, 3);
    check_franchise_name(file, n, 5, true);
    const std::string type = file.field(n, 6);
    if (!is_number(type) || VAL(type) < 1 || VAL(type) > 14)
      report(file.name(), n, "PLAYTYPE", "play type " + in_quotes(type) + " is not 1 to 14");
    check_numeric(file, n, 7, "YARDS");
    check_numeric(file, n, 9, "POINTS");
  }

  // The free-record chain from the head at head_pos of SYSTEMP.DAT; its findings
  // go to `out`.
  void check_chain(const RecordFile& file, long head_pos, std::vector<Finding>& out) {
    const std::string item = "chain head of " + file.name();
    const auto head = systemp_item(head_pos, systemp::HEAD_BYTES, item);
    if (!head) return;
    const auto add = [&out](const std::string& f, long record, const std::string& field, std::string message) {
      out.push_back({f, record, field, std::move(message)});
    };
    std::string link = *head;
    std::string holder = systemp::FILENAME;
    long from = 0;  // the record whose link is followed (0: the head)
    std::set<long> seen;
    while (true) {
      const std::string where = from == 0 ? item : "chain link";
      if (!is_blank(link) && !is_number(link)) {
        add(holder, from, where, "not a record number: " + in_quotes(link));
        return;
      }
      const long next = checked_whole_number(link).value_or(-1);
      if (next == 0) return;
      if (next < 0 || next > file.count()) {
        add(holder, from, where, "points to record " + std::to_string(next) + " behind the end of " + file.name());
        return;
      }
      if (!seen.insert(next).second) {
        add(holder, from, where, "the chain loops back to record " + std::to_string(next));
        return;
      }
      const std::string raw(file.raw(next));
      if (!is_deleted(raw)) {
        add(file.name(), next, "", "a live record is on the free-record chain");
        return;
      }
      link = raw.substr(1, 4);  // columns 2 to 5
      holder = file.name();
      from = next;
    }
  }

  void check_chain(const RecordFile& file, long head_pos) { check_chain(file, head_pos, findings); }

  template <typename CheckRecord>
  void check_records(const RecordFile& file, CheckRecord check_record, bool play_file) {
    check_shape(file, play_file);
    for (long n = 1; n <= file.count(); ++n) {
      const std::string raw(file.raw(n));
      if (play_file && raw.compare(0, 5, "[END]") == 0) return;
      if (is_deleted(raw)) continue;
      (this->*check_record)(file, n);
    }
  }

  // Live records (not deleted, before a play file's end mark) beyond what the
  // programs' index of the file holds: the programs load only the first ones.
  void check_limit(const RecordFile& file, bool play_file, long limit, const std::string& what) {
    long live = 0;
    for (long n = 1; n <= file.count(); ++n) {
      const std::string raw(file.raw(n));
      if (play_file && raw.compare(0, 5, "[END]") == 0) break;
      if (!is_deleted(raw)) ++live;
    }
    if (live <= limit) return;
    report(file.name(), 0, "",
           std::to_string(live) + " " + what + ", the programs hold at most " + std::to_string(limit) + ": " +
               std::to_string(live - limit) + " left out of every list");
  }

  // ---- The two roster files together

  using PlayerKey = std::tuple<std::string, std::string, std::string>;  // NAME, POS, TEAM

  // A drafted PLAYER.DAT player without exactly one roster record. None at all is
  // what a pick that did not finish leaves, which draft night repairs, or what a
  // waiver claims run under way leaves of a player it is still adding, which
  // draft night leaves alone.
  static std::string drafted_player_fault(const std::string& name, std::size_t records, bool run_is_adding) {
    if (records == 0 && run_is_adding) {
      return "\"N\" player " + in_quotes(name) +
             " has no active or injured FRAN.DAT record (a waiver claims run that did not finish is adding him; "
             "the menu program finishes it at its next start)";
    }
    if (records == 0) {
      return "\"N\" player " + in_quotes(name) +
             " has no active or injured FRAN.DAT record (a pick that did not finish; draft night makes him "
             "available again)";
    }
    return "\"N\" player " + in_quotes(name) + " has " + std::to_string(records) +
           " active or injured FRAN.DAT records, not one";
  }

  // The entry of `records` for the same name and position as `key` under another
  // club, or the end.
  static std::map<PlayerKey, std::vector<long>>::const_iterator held_under_another_club(
      const std::map<PlayerKey, std::vector<long>>& records, const PlayerKey& key) {
    for (auto at = records.lower_bound({std::get<0>(key), std::get<1>(key), ""});
         at != records.end() && std::get<0>(at->first) == std::get<0>(key) &&
         std::get<1>(at->first) == std::get<1>(key);
         ++at) {
      if (std::get<2>(at->first) != std::get<2>(key)) return at;
    }
    return records.end();
  }

  // Whether a drafted player of the roster record's name and position, under
  // another club and without a roster record of his own club, stands for it.
  static bool named_as_other_club(const std::map<PlayerKey, std::vector<long>>& drafted,
                                  const std::map<PlayerKey, std::vector<long>>& held, const PlayerKey& key) {
    for (auto at = drafted.lower_bound({std::get<0>(key), std::get<1>(key), ""});
         at != drafted.end() && std::get<0>(at->first) == std::get<0>(key) &&
         std::get<1>(at->first) == std::get<1>(key);
         ++at) {
      if (std::get<2>(at->first) != std::get<2>(key) && held.count(at->first) == 0) return true;
    }
    return false;
  }

  // A drafted player whom a roster record holds under another club: the files
  // disagree on his club, and draft night leaves him drafted.
  static std::string other_club_fault(const PlayerKey& key, const std::string& roster_club, long roster_record) {
    return "\"N\" player " + in_quotes(std::get<0>(key)) + " of club " + in_quotes(std::get<2>(key)) +
           " is on a roster as club " + in_quotes(roster_club) + " (FRAN.DAT record " + std::to_string(roster_record) +
           "): the clubs differ; draft night leaves him drafted";
  }

  // run_adds: the PLAYER.DAT records a waiver claims run under way is adding.
  void check_drafted_players(const RecordFile& frans, const RecordFile& players, const std::set<long>& run_adds) {
    std::map<PlayerKey, std::vector<long>> held;     // active or injured FRAN.DAT records
    std::map<PlayerKey, std::vector<long>> drafted;  // PLAYER.DAT players with status "N"
    for (long n = 1; n <= frans.count(); ++n) {
      if (is_deleted(frans.raw(n))) continue;
      const std::string status = frans.field(n, fran::STATUS);
      if (status.empty() || status == "I")
        held[{frans.field(n, fran::NAME), frans.field(n, fran::POS), frans.field(n, fran::TEAM)}].push_back(n);
    }
    for (long n = 1; n <= players.count(); ++n) {
      if (is_deleted(players.raw(n)) || players.field(n, player::STATUS) != "N") continue;
      drafted[{players.field(n, player::NAME), players.field(n, player::POS), players.field(n, player::TEAM)}]
          .push_back(n);
    }
    for (const auto& [key, records] : drafted) {
      const auto found = held.find(key);
      const std::size_t count = found == held.end() ? 0 : found->second.size();
      if (count == 1) continue;
      const auto other_club = count == 0 ? held_under_another_club(held, key) : held.end();
      for (const long n : records) {
        report(players.name(), n, "STATUS",
               other_club != held.end() ? other_club_fault(key, std::get<2>(other_club->first), other_club->second[0])
                                        : drafted_player_fault(std::get<0>(key), count, run_adds.count(n) != 0));
      }
    }
    for (const auto& [key, records] : held) {
      const auto found = drafted.find(key);
      const std::size_t count = found == drafted.end() ? 0 : found->second.size();
      if (count == 1) continue;
      if (count == 0 && named_as_other_club(drafted, held, key)) continue;  // on the PLAYER.DAT side
      for (const long n : records)
        report(frans.name(), n, "STATUS",
               "player " + in_quotes(std::get<0>(key)) + " has " + std::to_string(count) +
                   " PLAYER.DAT players with status \"N\", not one");
    }
  }

  // A jersey names one player: the programs find plays and check new players by
  // it. Empty jerseys (special teams, defenses) are not compared.
  void check_jerseys(const RecordFile& players) {
    std::map<std::string, long> first_with;
    for (long n = 1; n <= players.count(); ++n) {
      if (is_deleted(players.raw(n))) continue;
      const std::string jersey = trimmed(players.field(n, player::JERSEY), " ");
      if (jersey.empty()) continue;
      const auto [found, added] = first_with.emplace(jersey, n);
      if (!added)
        report(players.name(), n, "JERSEY",
               "jersey " + in_quotes(jersey) + " is also player " +
                   in_quotes(players.field(found->second, player::NAME)) + "'s (record " +
                   std::to_string(found->second) + ")");
    }
  }

  // ---- Play files

  // Every PLAY.n of the data directory, by week.
  std::map<int, fs::path> play_files() {
    std::map<int, fs::path> found;
    const fs::path folder = data_path("PLAY.1").parent_path();
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder.empty() ? fs::path(".") : folder, error)) {
      const std::string name = entry.path().filename().string();
      if (name.size() < 6 || name.compare(0, 5, "PLAY.") != 0) continue;
      const std::string digits = name.substr(5);
      if (digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        continue;
      const int file_week = checked_whole_number(digits).value_or(0);
      if (digits.size() > 1 && digits.front() == '0') {
        // The programs never read it: week 2's plays are in PLAY.2.
        report(name, 0, "", "a play file named with a leading zero: rename it PLAY." + std::to_string(file_week));
        continue;
      }
      found[file_week] = entry.path();
    }
    return found;
  }
};

// ---- The check ---------------------------------------------------------------------------

// The hand-over file names where SYSTEMP.DAT's items lie: without it the league
// cannot be read. Anything but a regular file (a FIFO would block the read) is
// refused unread.
std::optional<HandOver> read_block(const fs::path& directory, std::string& unreadable) {
  const fs::path file = directory / kHandoverFile;
  std::error_code error;
  if (!fs::exists(file, error)) {
    unreadable = file.string() + " is missing: without it the positions of SYSTEMP.DAT's items are not known";
    return std::nullopt;
  }
  if (!fs::is_regular_file(file, error)) {
    unreadable = file.string() + " is not a regular file";
    return std::nullopt;
  }
  try {
    return read_handover(file.string());
  } catch (const FatalError& fatal_error) {
    unreadable = fatal_error.message;
    return std::nullopt;
  }
}

void check_systemp(Checker& checker) {
  checker.check_franchise_table();
  checker.check_limits();
  checker.check_rule_flag();
  checker.check_current_week();
  checker.check_scoring_table();
  checker.check_systemp_line_ends();
}

// SCHEDULE.DAT, when the league has one: every fault on its line. The schedule
// read (none: no file, or a file that could not be read).
std::optional<Schedule> check_schedule(Checker& checker) {
  std::vector<ScheduleFault> faults;
  std::optional<Schedule> schedule;
  try {
    schedule = read_schedule_file((checker.directory / kScheduleFile).string(), checker.league.NFRAN, faults);
  } catch (const FatalError& fatal_error) {
    checker.report(kScheduleFile, 0, "", fatal_error.message);
  }
  for (ScheduleFault& fault : faults) {
    checker.report(kScheduleFile, 0, fault.line > 0 ? "line " + std::to_string(fault.line) : "",
                   std::move(fault.message));
  }
  return schedule;
}

// RULES.DAT, when the league has one: lines that are no rule line, and what each
// family's check finds in its lines, for the league's week and schedule.
void check_rules_file(Checker& checker, const std::optional<Schedule>& schedule, std::span<const RuleFamily> families) {
  RulesRead read;
  try {
    read = read_rules(checker.directory, families);
  } catch (const FatalError& fatal_error) {  // the message names the file
    const std::string named = rulesfile::FILENAME + ": ";
    const std::string& message = fatal_error.message;
    checker.report(rulesfile::FILENAME, 0, "", message.rfind(named, 0) == 0 ? message.substr(named.size()) : message);
    return;
  }
  const RuleContext league{checker.league.NFRAN, checker.week, schedule ? &*schedule : nullptr};
  check_rules(read.lines, league, families, read.faults);
  for (RuleFault& fault : read.faults) {
    checker.report(rulesfile::FILENAME, 0, fault.line > 0 ? "line " + std::to_string(fault.line) : "",
                   std::move(fault.message));
  }
}

// The league's own club table, when it has one: every line a club.
void check_clubs(Checker& checker, const std::optional<std::string>& text) {
  if (!text) return;
  const clubs::Reading reading = clubs::parse(*text);
  for (const auto& [line, problem] : reading.problems)
    checker.report(clubs::FILENAME, 0, "line " + std::to_string(line), problem);
  if (reading.table.empty()) checker.report(clubs::FILENAME, 0, "", "no club (the programs use the classic table)");
}

// The play-file chain belongs to the play file last loaded: the current week's,
// or, right after a weekly update advanced the week, the previous week's (update
// resets the head when it loads the new week's file).
void check_play_chain(Checker& checker, const std::map<int, RecordFile>& plays) {
  const auto play_file = [&](int week) {
    const auto found = plays.find(week);
    return found != plays.end() ? found->second : no_records("PLAY." + std::to_string(week), play::LENGTH, play::SPEC);
  };
  std::vector<Finding> current;
  checker.check_chain(play_file(checker.week), checker.block.PLAYFREEPOS, current);
  if (!current.empty() && checker.week > 1) {
    std::vector<Finding> previous;
    checker.check_chain(play_file(checker.week - 1), checker.block.PLAYFREEPOS, previous);
    if (previous.empty()) return;
  }
  checker.findings.insert(checker.findings.end(), current.begin(), current.end());
}

}  // namespace

std::string format_finding(const Finding& finding) {
  std::string line = finding.file;
  if (finding.record > 0) line += " record " + std::to_string(finding.record);
  if (!finding.field.empty()) line += " " + finding.field;
  return line + ": " + finding.message;
}

namespace {

// LEAGUE.LOG, when there is one: each malformed line ("LEAGUE.LOG line 7: ...").
// False when the file is there but cannot be read.
// PLAYERID.DAT: lines that are no identity lines, identities whose PLAYER.DAT
// record no longer holds what they were recorded with (stale: the programs
// ignore them), and an id that names two records. Absent is no finding.
void check_identities(Checker& checker, const RecordFile& players) {
  const std::optional<std::string> bytes =
      read_league_file(checker.data_path(playerid::FILENAME), kMostRecordFileBytes);
  if (!bytes) return;
  const IdentityFile file = parse_identity_file(*bytes);
  for (const IdentityLineFault& fault : file.faults)
    checker.report(playerid::FILENAME + " line " + std::to_string(fault.line), 0, "", fault.problem);
  std::map<std::string, long> live_ids;
  for (const PlayerIdentity& identity : file.identities) {
    const bool beyond = identity.record > players.count();
    const std::string raw = beyond ? std::string() : std::string(players.raw(identity.record));
    const bool deleted = beyond || checker.is_deleted(raw);
    const std::string name = beyond ? "" : players.field(identity.record, player::NAME);
    const std::string pos = beyond ? "" : players.field(identity.record, player::POS);
    const std::string team = beyond ? "" : players.field(identity.record, player::TEAM);
    const std::string where = playerid::FILENAME + " line " + std::to_string(identity.record);
    if (!identity_holds(identity, name, pos, team, deleted)) {
      checker.report(where, 0, "", "stale: " + stale_reason(identity, players.count(), name, pos, team, deleted));
      continue;
    }
    if (const auto [first, fresh] = live_ids.emplace(identity.id, identity.record); !fresh)
      checker.report(where, 0, "",
                     "the id " + identity.id + " also names PLAYER.DAT record " + std::to_string(first->second) +
                         " (the programs take the first)");
  }
}

void check_log(Checker& checker) {
  const std::optional<std::string> bytes = read_league_file(checker.data_path(leaguelog::FILENAME), kMostLogBytes);
  if (!bytes) return;
  for (const LogProblem& problem : parse_league_log(*bytes).malformed) {
    checker.findings.push_back({leaguelog::FILENAME, 0, "line " + std::to_string(problem.line), problem.reason});
  }
}

// The correction journal CORRECT.JNL, when there is one: malformed lines and
// franchises not in the table. A journal that reads well is no finding: a
// correction under way holds one at its durability boundaries, and the next
// correction of its week completes it.
void check_correction_journal(Checker& checker) {
  const std::optional<std::string> bytes =
      read_league_file(checker.data_path(kCorrectionJournal), kMostCorrectionJournalBytes);
  if (!bytes) return;
  const JournalRead journal = parse_correction_journal(*bytes);
  for (const JournalProblem& problem : journal.malformed)
    checker.report(kCorrectionJournal, 0, "line " + std::to_string(problem.line), problem.reason);
  for (const auto& [week, points] : journal.weeks) {
    for (const auto& [name, value] : points) {
      if (checker.franchises.count(name) == 0)
        checker.report(
            kCorrectionJournal, 0, "",
            "week " + std::to_string(week) + ": franchise " + in_quotes(name) + " is not in the franchise table");
    }
  }
}

// CLAIMS.DAT as far as it reads (absent or unreadable: no claims).
ClaimsFile claims_in(const Checker& checker) {
  const std::optional<std::string> bytes = read_league_file(checker.data_path(claims::FILENAME), claims::kMostBytes);
  return bytes ? parse_claims(*bytes).file : ClaimsFile{};
}

// The waiver claims CLAIMS.DAT, when there is one: lines that do not fit and
// franchise numbers outside the table. A run under way is no finding: the menu
// program finishes it at its next start.
void check_claims(Checker& checker) {
  const std::optional<std::string> bytes = read_league_file(checker.data_path(claims::FILENAME), claims::kMostBytes);
  if (!bytes) return;
  const ClaimsRead read = parse_claims(*bytes);
  for (const ClaimsFault& fault : read.faults)
    checker.report(claims::FILENAME, 0, fault.line == 0 ? "" : "line " + std::to_string(fault.line), fault.message);
  const int n = static_cast<int>(checker.franchises.size());
  const auto outside = [n](int f) { return f < 1 || f > n; };
  for (const int f : read.file.rolling) {
    if (outside(f)) checker.report(claims::FILENAME, 0, "ORDER", "franchise " + std::to_string(f) + " is not set up");
  }
  for (const auto& [f, amount] : read.file.spent) {
    if (outside(f)) checker.report(claims::FILENAME, 0, "SPENT", "franchise " + std::to_string(f) + " is not set up");
  }
  for (const Claim& c : read.file.pending) {
    if (outside(c.franchise))
      checker.report(claims::FILENAME, 0, "claim of " + in_quotes(c.add.NAME),
                     "franchise " + std::to_string(c.franchise) + " is not set up");
  }
}

// The import ledgers PLAYIMP.n: malformed lines, a play listed twice, a record
// the week's play file does not have.
void check_import_ledgers(Checker& checker, const std::map<int, RecordFile>& plays) {
  for (int week = 1; week <= kWeeks; ++week) {
    const std::string name = ledger_file_name("", week);
    const std::optional<std::string> bytes = read_league_file(checker.data_path(name), kMostLogBytes);
    if (!bytes) continue;
    const LedgerRead ledger = parse_ledger(*bytes);
    for (const LedgerProblem& problem : ledger.malformed)
      checker.report(name, 0, "line " + std::to_string(problem.line), problem.reason);
    const auto play_file = plays.find(week);
    const long records = play_file == plays.end() ? 0 : play_file->second.count();
    std::set<std::string> seen;
    long number = 0;
    for (const LedgerLine& line : ledger.lines) {
      ++number;
      if (line.kind == yardage::LEDGER_KIND && !parse_yardage_ledger_item(line.play_id))
        checker.report(name, 0, "",
                       "the yardage play " + line.key() + " holds no points and figures as the import writes them");
      // A yardage play's later lines replace its earlier ones (same record).
      if (line.kind != yardage::LEDGER_KIND && !seen.insert(line.identity()).second)
        checker.report(name, 0, "", "the play " + line.key() + " is listed more than once");
      if (line.record > records)
        checker.report(name, 0, "",
                       "the play " + line.key() + " names record " + std::to_string(line.record) + " of PLAY." +
                           std::to_string(week) + ", which has " + std::to_string(records) + " records");
    }
  }
}

// The findings of every league file, read through the one check of the files the
// suite opens: a file that fails it, or cannot be read, ends the check (fatal).
// Temporary files the atomic replacement of a league file leaves when a run is
// killed inside it (the next import removes those of UNPLACED.n, the next
// correction those of the correction journal).
void check_leftover_temporaries(Checker& checker) {
  std::vector<std::string> targets{kHandoverFile,      systemp::FILENAME,   clubs::FILENAME, kScheduleFile,
                                   kCorrectionJournal, rulesfile::FILENAME, claims::FILENAME};
  for (int week = 1; week <= kWeeks; ++week) targets.push_back("UNPLACED." + std::to_string(week));
  std::vector<std::string> folders{checker.directory.string()};
  const std::string data_folder = checker.data_path(systemp::FILENAME).parent_path().string();
  std::error_code error;
  if (!data_folder.empty() && !fs::equivalent(data_folder, checker.directory, error)) folders.push_back(data_folder);
  for (const std::string& folder : folders) {
    for (const std::string& leftover : atomic_leftovers(folder, targets)) {
      const std::string name = fs::path(leftover).filename().string();
      checker.report(name, 0, "",
                     "a temporary file left by a run cut short while replacing " + name.substr(0, name.size() - 7));
    }
  }
}

std::vector<Finding> check_league_files(const fs::path& directory, const HandOver& block,
                                        std::span<const RuleFamily> families) {
  Checker checker{directory, block, League(), {}, 0, {}, {}};
  std::optional<std::string> systemp = read_league_file(directory / systemp::FILENAME, kMostTextFileBytes);
  if (!systemp) fatal("cannot read " + (directory / systemp::FILENAME).string() + ": it is missing");
  checker.systemp = std::move(*systemp);
  check_systemp(checker);
  const std::optional<Schedule> schedule = check_schedule(checker);
  check_rules_file(checker, schedule, families);
  check_clubs(checker, read_league_file(directory / clubs::FILENAME, kMostTextFileBytes));

  // Missing roster files are leagues without players, as for the programs.
  const auto frans = checker.load(checker.data_path(fran::FILENAME), fran::FILENAME, fran::LENGTH, fran::SPEC);
  const auto players =
      checker.load(checker.data_path(player::FILENAME), player::FILENAME, player::LENGTH, player::SPEC);
  const RecordFile no_frans = no_records(fran::FILENAME, fran::LENGTH, fran::SPEC);
  const RecordFile no_players = no_records(player::FILENAME, player::LENGTH, player::SPEC);
  const RecordFile& fran_file = frans ? *frans : no_frans;
  const RecordFile& player_file = players ? *players : no_players;
  checker.check_records(fran_file, &Checker::check_fran_record, false);
  checker.check_records(player_file, &Checker::check_player_record, false);
  checker.check_limit(fran_file, false, kMostDraftedRecords, "drafted player records");
  checker.check_limit(player_file, false, kMostAvailablePlayers, "available players");
  checker.check_chain(fran_file, checker.block.FRANFREEPOS);
  checker.check_chain(player_file, checker.block.PLAYERFREEPOS);
  checker.check_drafted_players(fran_file, player_file, players_run_is_adding(claims_in(checker)));
  checker.check_jerseys(player_file);

  std::map<int, RecordFile> plays;
  for (const auto& [week, path] : checker.play_files()) {
    const std::string name = "PLAY." + std::to_string(week);
    auto file = checker.load(path, name, play::LENGTH, play::SPEC);
    if (!file) fatal("cannot read " + path.string() + ": it went away during the check");
    checker.check_records(*file, &Checker::check_play_record, true);
    checker.check_limit(*file, true, kMostPlaysAWeek, "scoring plays");
    plays.emplace(week, std::move(*file));
  }
  if (checker.week > 0) check_play_chain(checker, plays);
  check_identities(checker, player_file);
  check_log(checker);
  check_import_ledgers(checker, plays);
  check_leftover_temporaries(checker);
  check_correction_journal(checker);
  check_claims(checker);
  return std::move(checker.findings);
}

// Every folder of SEASONS/ is an archived season: a year holding the season's
// SYSTEMP.DAT.
void check_archive(const fs::path& directory, std::vector<Finding>& findings) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory / seasons::FOLDER, error)) {
    const std::string name = entry.path().filename().string();
    if (name == seasons::PREPARING || name == seasons::READY) continue;
    const std::string shown = seasons::FOLDER + "/" + name;
    if (!season_folder_year(name) || !entry.is_directory()) {
      findings.push_back({shown, 0, "", "is no archived season (a season is a folder named by its year)"});
    } else if (!fs::is_regular_file(entry.path() / systemp::FILENAME)) {
      findings.push_back({shown, 0, "", "holds no " + systemp::FILENAME + ": not an archived season"});
    }
  }
}

}  // namespace

LeagueCheck check_league(const fs::path& directory) {
  return check_league(directory, rule_families());
}

LeagueCheck check_league(const fs::path& directory, std::span<const RuleFamily> families) {
  LeagueCheck result;
  std::error_code error;
  if (!fs::is_directory(directory, error)) {
    result.unreadable = directory.string() + " is not a directory";
    return result;
  }
  const std::optional<HandOver> block = read_block(directory, result.unreadable);
  if (!block) return result;
  // A block the programs refuse leaves nothing to check against: its faults are
  // the findings, and the league counts as unreadable.
  for (const HandOverFault& fault : handover_faults(*block, kHandoverFile, directory)) {
    result.findings.push_back(
        {fault.file, 0, "", fault.field.empty() ? fault.problem : fault.field + " " + fault.problem});
  }
  if (!result.findings.empty()) {
    result.unreadable = result.findings.size() == 1
                            ? "cannot read the league: " + format_finding(result.findings.front())
                            : "cannot read the league: " + std::to_string(result.findings.size()) + " faults";
    return result;
  }

  // A new season half in place: the league's files are between two seasons
  // until the next program that opens the league completes the change.
  const UnfinishedSeason unfinished = unfinished_new_season(directory);
  if (unfinished == UnfinishedSeason::ready) {
    result.findings.push_back({seasons::FOLDER + "/" + seasons::READY, 0, "",
                               "a new season a run left half in place; the next program that opens the league "
                               "puts it in place whole (check the league again then)"});
    return result;
  }
  try {
    result.findings = check_league_files(directory, *block, families);
    if (unfinished == UnfinishedSeason::preparing) {
      result.findings.push_back({seasons::FOLDER + "/" + seasons::PREPARING, 0, "",
                                 "a new season a run cut short while preparing it; the next program that opens the "
                                 "league removes it (the league stays in its season)"});
    }
    check_archive(directory, result.findings);
  } catch (const FatalError& refused) {  // a file that is there but cannot be read
    result.unreadable = refused.message;
  }
  return result;
}

int leaguecheck(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  constexpr int kUnreadable = 2;
  return run_command_line(
      kCommandLine, arguments, out, err,
      [&](const CommandArguments& given) {
        if (given.operands.size() > 1) throw WrongUsage("too many arguments");
        const fs::path directory = given.operands.empty() ? fs::path(".") : fs::path(given.operands[0]);
        const LeagueCheck check = check_league(directory);
        for (const Finding& finding : check.findings) out << format_finding(finding) << '\n';
        if (!check.readable()) {
          err << "leaguecheck: " << check.unreadable << '\n';
          return kUnreadable;
        }
        if (const std::vector<int> years = archived_seasons(directory); !years.empty()) {
          out << "leaguecheck: " << directory.string() << ": " << years.size()
              << (years.size() == 1 ? " season" : " seasons") << " archived in " << seasons::FOLDER << ":";
          for (const int year : years) out << ' ' << year;
          out << '\n';
        }
        if (check.findings.empty()) {
          out << "leaguecheck: " << directory.string() << ": no inconsistencies found\n";
          return 0;
        }
        out << "leaguecheck: " << check.findings.size() << (check.findings.size() == 1 ? " finding\n" : " findings\n");
        return 1;
      },
      kUnreadable);
}

}  // namespace league
