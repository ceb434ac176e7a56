/*
 * Gathers one week of a league into a LeagueReport and writes reports out as HTML, text or CSV
 * files. open_league turns a directory into a LeagueFiles, whose path mapping, SYSTEMP.DAT bytes,
 * franchise table and current week the later steps share without changing them. gather_report
 * settles the week, tallies FRAN.DAT into one Standings, and fills the report from that tally, the
 * week's plays, the log, the claims and the archived seasons. The tally is ranked in place on the
 * way, and the rosters need both the plays and the tally, so the order of its calls counts. A
 * league that cannot be used ends the program instead of giving a partial report.
 */
#include "exchange/league_report.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <system_error>

#include "data/claims.h"
#include "data/claims_process.h"
#include "data/fatal.h"
#include "data/filecheck.h"
#include "data/handover.h"
#include "data/importledger.h"
#include "data/league.h"
#include "data/lineup_check.h"
#include "data/new_season.h"
#include "data/platform.h"
#include "data/records.h"
#include "data/recordview.h"
#include "data/scoreboard.h"
#include "data/season.h"
#include "data/text.h"
#include "data/yardage.h"

namespace league {
namespace {

namespace fs = std::filesystem;

// Handed to fatal and to the hand-over check, so the checks made here end the program with one
// status whichever step finds the trouble.
constexpr int kCannotRun = 2;

// ---- Reading without writing ---------------------------------------------------------

// The bytes of a league file; nothing when it is absent. A file that is there
// but fails the check of every file the suite opens, or cannot be read, ends the
// program.
std::optional<std::string> read_if_there(const fs::path& path, std::uintmax_t most_bytes) {
  return read_whole_file(path.string(), most_bytes);
}

// A broken hand-over file means the league cannot be reported.
HandOver readable_league_block(const fs::path& directory) {
  return accepted_league_block(directory, BlockReader::leaguereport, kCannotRun);
}

// A record file as the programs count and complete its records.
using RecordBytes = RecordView;

// The league as the report needs it.
struct LeagueFiles {
  // open_league fills these members by position, so a change of their order has to be matched
  // there.
  fs::path directory;
  HandOver block;
  DriveMap drives;
  // The raw bytes of SYSTEMP.DAT, kept whole because the positions of its items come from the
  // block and some items are cut out only when a report needs them.
  std::string systemp;
  League league;
  // The week still to be played; the last week played is this minus 1. It is 0 when the field
  // holds no number.
  int current_week = 0;

  // DATAPATH and the name are joined as plain text, with no separator put between them. Text that
  // the drive map cannot place is used as it stands, and a relative result such as DATA/FRAN.DAT
  // is taken from the league directory, not from the program's working directory.
  fs::path data_path(const std::string& name) const {
    const std::optional<std::string> host = drives.host_path(block.DATAPATH + name);
    const fs::path path = host ? fs::path(*host) : fs::path(block.DATAPATH + name);
    return path.is_absolute() ? path : directory / path;
  }

  // Cuts one item out of SYSTEMP.DAT by a byte offset counted from 0. An item may end exactly at
  // the end of the file: offset 10 with length 4 passes in 14 bytes and ends the program in 13.
  // `item` serves the message only.
  std::string systemp_item(long pos, long length, const std::string& item) const {
    if (pos < 0 || static_cast<std::size_t>(pos + length) > systemp.size()) {
      fatal((directory / systemp::FILENAME).string() + " is too short for the " + item + " (" + std::to_string(length) +
                " bytes at " + std::to_string(pos) + ")",
            kCannotRun);
    }
    return systemp.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(length));
  }

  bool is_deleted(std::string_view raw) const { return record_is_deleted(raw, block.DELMARK); }

  void read_systemp() {
    const fs::path path = directory / systemp::FILENAME;
    std::optional<std::string> bytes = read_if_there(path, kMostTextFileBytes);
    if (!bytes) fatal("no league in " + directory.string() + ": " + systemp::FILENAME + " is missing", kCannotRun);
    // Has to be stored before the items below are cut, because systemp_item reads this member. The
    // limits are not taken here; coming_lineups fetches them when it needs them.
    systemp = std::move(*bytes);
    league.set_franchises(systemp_item(block.FRANNAMEPOS, systemp::FRANNAME_BYTES, "franchise names"));
    // A week that is no number becomes 0 and is not refused here: last_week_played then gives 0,
    // and gather_report ends the program because no week was played.
    current_week = checked_whole_number(systemp_item(block.WEEKPOS, systemp::WEEK_BYTES, "current week")).value_or(0);
  }

  // The block's name wins. SYSTEMP.DAT is asked only when that one is blank, so a file too short
  // for the name matters only then.
  std::string league_name() const {
    const std::string name = TRIM(block.LEAGUENAME);
    if (!name.empty()) return name;
    return TRIM(systemp_item(systemp::LEAGUENAMEPOS, systemp::LEAGUENAME_BYTES, "league name"));
  }

  // When the read gives nothing, a view over no bytes takes its place, so the callers loop over
  // records without a separate case for a missing file.
  RecordBytes record_file(const std::string& name, long L, const std::string& spec) const {
    std::optional<RecordView> view = RecordView::read(data_path(name).string(), name, L, spec);
    return view ? std::move(*view) : RecordView(name, L, spec, "");
  }
};

LeagueFiles open_league(const fs::path& directory) {
  std::error_code error;
  if (!fs::is_directory(directory, error)) fatal(directory.string() + " is not a directory", kCannotRun);
  HandOver block = readable_league_block(directory);
  // Has to come before the next line, which moves the block away.
  DriveMap drives(block);
  LeagueFiles files{directory, std::move(block), std::move(drives), "", League(), 0};
  // Until this has run, the SYSTEMP.DAT text, the franchise table and the week are only the
  // placeholders given above.
  files.read_systemp();
  return files;
}

// ---- The week's plays and rosters -------------------------------------------------------

std::string play_type_name(std::string_view type_field) {
  // A field that is no number becomes 0, which lies outside 1..TYPES, so it is shown as it stands:
  // "XX" gives "PLAY TYPE XX". Types count from 1, so entry 0 of the name table is not used here.
  const int type = checked_whole_number(type_field).value_or(0);
  if (type >= 1 && type <= play::TYPES) return play::TYPENAMES[static_cast<std::size_t>(type)];
  return "PLAY TYPE " + std::string(type_field);
}

// The figures of the import's yardage plays by record, from the week's import
// ledger: each record's latest yardage line.
std::map<long, std::string> yardage_details(const LeagueFiles& files, int week) {
  std::map<long, std::string> details;
  const std::optional<std::string> bytes = read_if_there(files.data_path(ledger_file_name("", week)), kMostLogBytes);
  if (!bytes) return details;
  for (const LedgerLine& line : parse_ledger(*bytes).lines) {
    if (line.kind != yardage::LEDGER_KIND) continue;
    // An item that does not parse is passed over and leaves any earlier figures of that record in
    // the map; one that parses replaces them.
    if (const std::optional<YardageLedgerItem> item = parse_yardage_ledger_item(line.play_id))
      details[line.record] = yardage_detail(item->totals);
  }
  return details;
}

std::vector<ReportPlay> read_plays(const LeagueFiles& files, int week) {
  const RecordBytes file = files.record_file("PLAY." + std::to_string(week), play::LENGTH, play::SPEC);
  const std::map<long, std::string> details = yardage_details(files, week);
  std::vector<ReportPlay> plays;
  // n is the record's number in the file, deleted records included, because the ledger details are
  // keyed by that number. A count of the plays kept would attach details to the wrong plays after
  // the first deleted record.
  for (long n = 1; n <= file.count(); ++n) {
    const std::string_view raw = file.raw(n);
    // The end mark closes the list: records behind it are not read, even though count() may
    // include them.
    if (raw.substr(0, play::END_MARK.size()) == play::END_MARK) break;
    if (files.is_deleted(raw)) continue;
    plays.push_back({file.field(n, play::JERSEY), file.field(n, play::NAME), log_position(file.field(n, play::POS)),
                     file.field(n, play::TEAM), file.field(n, play::FRANCHISE),
                     play_type_name(file.field(n, play::PLAYTYPE)),
                     checked_whole_number(file.field(n, play::YARDS)).value_or(0),
                     checked_whole_number(file.field(n, play::POINTS)).value_or(0), ""});
    const auto detail = details.find(n);
    // A ledger line for this record number is not enough. The record as it stands now must also be
    // a yardage play, otherwise the detail stays empty.
    if (detail != details.end() && is_yardage_play(file.field(n, play::PLAYTYPE), file.field(n, play::SPARE)))
      plays.back().detail = detail->second;
  }
  return plays;
}

// A FRAN.DAT record belongs to week w's roster when the player was on the
// franchise that week (joined by then, not gone nor idle yet), or when it holds
// points of the week.
bool on_roster(const RecordBytes& file, long n, int week) {
  // A blank field counts as 0 in all three: a blank WEEKIN means there from the start, a blank
  // WEEKOUT or WEEKIDLE means not gone or not idle.
  const int in = checked_whole_number(file.field(n, fran::WEEKIN)).value_or(0);
  const int out = checked_whole_number(file.field(n, fran::WEEKOUT)).value_or(0);
  const int idle = checked_whole_number(file.field(n, fran::WEEKIDLE)).value_or(0);
  // The week of leaving no longer counts: with WEEKIN 3 and WEEKOUT 6 the player is active in
  // weeks 3, 4 and 5, but not in week 6.
  const bool active = in <= week && (out == 0 || out > week) && (idle == 0 || idle > week);
  // The points fields are tested for text, not for value, so a player whose field reads 0 still
  // belongs to that week's roster.
  return active || !file.field(n, fran::STARTPTS(week)).empty() || !file.field(n, fran::BENCHPTS(week)).empty();
}

ReportPlayer roster_player(const RecordBytes& file, long n, int week) {
  ReportPlayer p;
  p.player = file.field(n, fran::NAME);
  p.position = log_position(file.field(n, fran::POS));
  p.club = file.field(n, fran::TEAM);
  p.jersey = file.field(n, fran::JERSEY);
  p.status = file.field(n, fran::STATUS);
  const std::string starts = file.field(n, fran::STARTS);
  // STARTS holds one character a week, week 1 at index 0. With "SBS", week 3 reads index 2 and
  // finds a starter; week 4 lies past the end and counts as bench. The week must be at least 1.
  p.starter = static_cast<std::size_t>(week) <= starts.size() && starts[static_cast<std::size_t>(week - 1)] == 'S';
  // Needs p.starter from the line above, which decides whether the starter or the bench field of
  // the week is read.
  p.week_points =
      checked_whole_number(file.field(n, p.starter ? fran::STARTPTS(week) : fran::BENCHPTS(week))).value_or(0);
  return p;
}

// A play scores for the roster player of its franchise with the same name and
// position code, as the weekly update credits it.
void attach_plays(ReportRoster& roster, std::vector<ReportPlayer>& players, const std::vector<ReportPlay>& plays) {
  for (const ReportPlay& play : plays) {
    if (play.franchise != roster.franchise) continue;
    for (ReportPlayer& player : players) {
      // Both positions went through log_position, in read_plays and in roster_player, so they
      // compare in the same form.
      if (player.player == play.player && player.position == play.position) {
        player.plays.push_back(play);
        // Stops at the first match, so a play is listed once even when two records share name and
        // position. A play that matches nobody stays in the report's list of plays but appears
        // under no player.
        break;
      }
    }
  }
}

std::vector<ReportRoster> read_rosters(const LeagueFiles& files, const RecordBytes& file, int week,
                                       const std::vector<ReportPlay>& plays) {
  // Players by position code (the POS field's digit), then name: the order of
  // the standings screen.
  std::map<std::string, std::vector<std::pair<std::string, ReportPlayer>>> by_franchise;
  for (long n = 1; n <= file.count(); ++n) {
    if (files.is_deleted(file.raw(n)) || !on_roster(file, n, week)) continue;
    ReportPlayer player = roster_player(file, n, week);
    // The sort key is a string of its own, finished before emplace_back moves the player, so
    // player.player can still be read here.
    by_franchise[file.field(n, fran::FRANCHISE)].emplace_back(file.field(n, fran::POS) + player.player,
                                                              std::move(player));
  }
  std::vector<ReportRoster> rosters;
  for (int f = 1; f <= files.league.NFRAN; ++f) {
    ReportRoster roster;
    roster.franchise = files.league.FRANNAME[static_cast<std::size_t>(f)];
    // Indexing creates an empty list for a franchise without players, so each franchise of the
    // table gets a roster, in table order. Records with a franchise name outside the table are
    // grouped but not reported.
    std::vector<std::pair<std::string, ReportPlayer>>& sorted = by_franchise[roster.franchise];
    // Players with equal position and name keep their order in the file.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ReportPlayer> players;
    for (auto& entry : sorted) players.push_back(std::move(entry.second));
    // Done while the players are still one list; the next line moves them, plays included, to the
    // starters or the bench and keeps the sorted order in both.
    attach_plays(roster, players, plays);
    for (ReportPlayer& p : players) (p.starter ? roster.starters : roster.bench).push_back(std::move(p));
    rosters.push_back(std::move(roster));
  }
  return rosters;
}

// ---- Standings ---------------------------------------------------------------------------

// The season results of the franchises from FRAN.DAT's records, through the
// one shared tally.
Standings season_results(const LeagueFiles& files, const RecordBytes& frans) {
  std::vector<PlayerPoints> players;
  players.reserve(static_cast<std::size_t>(frans.count()));
  // One entry more than there are fields: index 0 takes the whole raw record, indexes 1 to FIELDS
  // the fields under their own numbers. The vector is reused, which works because each kept record
  // overwrites every entry.
  std::vector<std::string> fields(static_cast<std::size_t>(fran::FIELDS) + 1);
  for (long n = 1; n <= frans.count(); ++n) {
    if (files.is_deleted(frans.raw(n))) continue;
    fields[0] = std::string(frans.raw(n));
    for (int k = 1; k <= fran::FIELDS; ++k) fields[static_cast<std::size_t>(k)] = frans.field(n, k);
    players.push_back(player_points(n, fields));
  }
  std::vector<std::string> names;
  // Turns the table, which counts from 1, into a list that counts from 0: franchise 1 becomes
  // names[0].
  for (int f = 1; f <= files.league.NFRAN; ++f) names.push_back(files.league.FRANNAME[static_cast<std::size_t>(f)]);
  return tally_franchises(names, std::move(players));
}

ReportStanding report_standing(const FranchiseStanding& s, int week) {
  ReportStanding line;
  line.rank = s.rank;
  line.franchise = s.name;
  line.season_points = starter_points_through(s, week);
  line.week_points = s.week_starter[static_cast<std::size_t>(week)];
  // The tally's weekly figures are indexed by the week number itself, while line.weekly starts
  // with week 1 at index 0. For week 3 with bench points 4, 0 and 7, the loop adds 11 to
  // bench_points and appends three starter figures.
  for (int w = 1; w <= week; ++w) {
    line.bench_points += s.week_bench[static_cast<std::size_t>(w)];
    line.weekly.push_back(s.week_starter[static_cast<std::size_t>(w)]);
  }
  return line;
}

// The standings after `week`: by points (ties by the week's points, then by
// name), or with a schedule by the head-to-head ranking. Ranks `standings` in
// place.
std::vector<ReportStanding> standings_after(Standings& standings, int week, const Schedule& schedule) {
  // Runs with a schedule too, so the caller's standings are ranked for this week whichever branch
  // follows.
  rank_after_week(standings, week);
  std::vector<ReportStanding> lines;
  if (schedule.empty()) {
    for (const FranchiseStanding& s : standings) lines.push_back(report_standing(s, week));
    return lines;
  }
  for (const HeadToHeadStanding& h : rank_head_to_head(standings, schedule, week)) {
    // The head-to-head ranking supplies order, rank and record; the points come from the tally,
    // found by franchise number. An entry without a tally gives no line.
    const auto s = std::find_if(standings.begin(), standings.end(),
                                [&](const FranchiseStanding& f) { return f.franchise == h.franchise; });
    if (s == standings.end()) continue;
    ReportStanding line = report_standing(*s, week);
    // Replaces the rank by points that report_standing copied from the tally.
    line.rank = h.rank;
    line.record = h.record;
    lines.push_back(std::move(line));
  }
  return lines;
}

// The franchise's starter and bench points of the week, from the standings.
void credit_rosters(std::vector<ReportRoster>& rosters, const Standings& standings, int week) {
  for (ReportRoster& roster : rosters) {
    for (const FranchiseStanding& s : standings) {
      if (s.name != roster.franchise) continue;
      // Both sums are taken from the tally, not added up from the players listed, so they agree
      // with the standings. The match goes by name, as the roster was given its name from the same
      // franchise table.
      roster.starter_points = s.week_starter[static_cast<std::size_t>(week)];
      roster.bench_points = s.week_bench[static_cast<std::size_t>(week)];
    }
  }
}

// ---- The week's results -------------------------------------------------------------------

std::string franchise_name(const LeagueFiles& files, int franchise) {
  // A number outside 1..NFRAN gives an empty name instead of reading outside the table.
  return franchise >= 1 && franchise <= files.league.NFRAN ? files.league.FRANNAME[static_cast<std::size_t>(franchise)]
                                                           : std::string();
}

ReportGame report_game(const LeagueFiles& files, const ScoreboardGame& game) {
  // winner() gives a franchise number, or 0 for no winner; the report wants the side. In a game of
  // 4 against 7, winner 7 becomes 2, winner 4 becomes 1, and 0 stays 0.
  const int winner = game.winner();
  return {franchise_name(files, game.first),
          franchise_name(files, game.second),
          game.first_points,
          game.second_points,
          winner == 0 ? 0 : (winner == game.first ? 1 : 2),
          game.title};
}

ReportWeekResults report_results(const LeagueFiles& files, const RecordBytes& frans, const Scoreboard& board) {
  ReportWeekResults results;
  results.week = board.week;
  for (const ScoreboardGame& game : board.games) results.games.push_back(report_game(files, game));
  for (const int f : board.resting) results.resting.push_back(franchise_name(files, f));
  for (const int f : board.byes) results.byes.push_back(franchise_name(files, f));
  for (const WeekPlace& place : board.ranking) {
    results.ranking.push_back({place.rank, franchise_name(files, place.franchise), place.points});
  }
  const WeekRecap& recap = board.recap;
  for (const int f : recap.top_franchises) results.recap.top_franchises.push_back(franchise_name(files, f));
  results.recap.top_points = recap.top_points;
  // Position and club are looked up in FRAN.DAT by the starter's record number, so `frans` has to
  // be the same file the standings were tallied from.
  if (const std::optional<WeekStarter>& star = recap.top_starter) {
    results.recap.top_starter = ReportScorer{star->name,
                                             log_position(frans.field(star->record, fran::POS)),
                                             frans.field(star->record, fran::TEAM),
                                             franchise_name(files, star->franchise),
                                             0,
                                             star->points};
  }
  // A week without a closest or biggest game leaves these unset.
  if (recap.closest) results.recap.closest = report_game(files, *recap.closest);
  if (recap.biggest) results.recap.biggest = report_game(files, *recap.biggest);
  return results;
}

// The results of weeks 1..week.
std::vector<ReportWeekResults> results_through(const LeagueFiles& files, const RecordBytes& frans,
                                               const Standings& standings, const Schedule& schedule,
                                               const std::optional<PlayoffRule>& playoffs, int week) {
  std::vector<ReportWeekResults> weeks;
  for (int w = 1; w <= week; ++w) {
    // A week without a scoreboard is left out, so the list can be shorter than `week`; an entry's
    // own week field tells which week it is, not its index.
    if (const std::optional<Scoreboard> board = week_scoreboard(standings, schedule, playoffs, w, week)) {
      weeks.push_back(report_results(files, frans, *board));
    }
  }
  return weeks;
}

// ---- The coming week's line-ups ---------------------------------------------------------

std::vector<ReportLineup> coming_lineups(const LeagueFiles& files, const RecordBytes& frans, int week) {
  // A copy, because the limits are set on it and `files` is shared by the other steps.
  League rules = files.league;
  rules.set_limits(files.systemp_item(files.block.LIMITPOS, systemp::LIMIT_BYTES, "limits"));
  const bool rules_on =
      rule_flag_on(files.systemp_item(files.block.LIMITFLAGPOS, systemp::LIMITFLAG_BYTES, "rule flag"));
  std::vector<ReportLineup> lineups;
  for (const FranchiseLineup& lineup :
       check_lineups(rules, rules_on, lineup_records(frans, files.block.DELMARK), week)) {
    lineups.push_back({lineup.name, lineup_lines(rules, lineup)});
  }
  return lineups;
}

}  // namespace

// ---- The log ----------------------------------------------------------------------------

bool is_transaction(std::string_view kind) {
  // week_transactions and entries_for_report both ask this list, so a kind added here is also kept
  // while the log is being read.
  static const std::vector<std::string_view> kinds = {
      logkind::PICK,  logkind::UNDO,    logkind::CLAIM,    logkind::UNCLAIM,   logkind::DESELECT, logkind::TRADE,
      logkind::WAIVE, logkind::INJURED, logkind::ACTIVATE, logkind::CLAIMLOST, logkind::CLAIMS,
  };
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

std::vector<ReportTransaction> week_transactions(const std::vector<LogEntry>& log, int week) {
  std::vector<ReportTransaction> transactions;
  for (const LogEntry& e : log) {
    if (e.week != week || !is_transaction(e.kind)) continue;
    std::string player = e.player;
    // Position and club follow the name in brackets, as in "NAME (QB ABC)"; with neither, the name
    // stands alone.
    if (!e.position.empty() || !e.club.empty()) player += " (" + TRIM(e.position + " " + e.club) + ")";
    std::string franchises = e.franchise;
    // Two franchises read "A > B"; when only the second is filled, it stands without the arrow.
    if (!e.franchise2.empty()) franchises += (franchises.empty() ? "" : " > ") + e.franchise2;
    transactions.push_back({e.when, e.week, e.program, e.kind, player, franchises, e.detail});
  }
  return transactions;
}

std::optional<std::vector<ReportPick>> draft_board(const std::vector<LogEntry>& log) {
  // Draft night's picks: a waiver claim processed in the menu program (program
  // KICKOFF) picks a player too, but is no pick of the draft.
  const auto is_pick = [](const LogEntry& e) {
    return (e.kind == logkind::PICK || e.kind == logkind::CLAIM) && e.program != kClaimsProgram;
  };
  const auto first = std::find_if(log.begin(), log.end(), is_pick);
  if (first == log.end()) return std::nullopt;
  // The first pick fixes the week of the draft; picks and undos of other weeks are passed over
  // below.
  const int draft_week = first->week;
  std::vector<const LogEntry*> standing;
  for (const LogEntry& e : log) {
    if (e.week != draft_week) continue;
    if (is_pick(e)) {
      standing.push_back(&e);
    } else if (e.kind == logkind::UNDO || e.kind == logkind::UNCLAIM) {
      // Searched from the newest pick back, so a player picked, undone and picked again loses the
      // right entry. An undo that matches no standing pick changes nothing.
      const auto undone = std::find_if(standing.rbegin(), standing.rend(), [&](const LogEntry* p) {
        return p->player == e.player && p->position == e.position && p->club == e.club && p->franchise == e.franchise;
      });
      // A reverse iterator's base() points one element past the one it stands for, hence the step
      // first: with picks A, B, C and `undone` at B, undone.base() is C and
      // std::next(undone).base() is B.
      if (undone != standing.rend()) standing.erase(std::next(undone).base());
    }
  }
  if (standing.empty()) return std::nullopt;
  std::vector<ReportPick> picks;
  std::map<std::string, int> rounds;
  for (const LogEntry* e : standing) {
    std::string player = e->player;
    if (!e->position.empty()) player += " " + e->position;
    // Round and overall number are counted after the undos, so neither has gaps. Picks by A, A, B
    // get rounds 1, 2, 1 and numbers 1, 2, 3.
    picks.push_back({++rounds[e->franchise], static_cast<int>(picks.size()) + 1, e->franchise, player});
  }
  // Has to be stable to keep the order of picking within a round. The example above ends as A's
  // first, B's first, A's second, with overall numbers 1, 3, 2.
  std::stable_sort(picks.begin(), picks.end(),
                   [](const ReportPick& a, const ReportPick& b) { return a.round < b.round; });
  return picks;
}

// ---- The report -------------------------------------------------------------------------

namespace {

bool is_draft_change(std::string_view kind) {
  return kind == logkind::PICK || kind == logkind::CLAIM || kind == logkind::UNDO || kind == logkind::UNCLAIM;
}

// The log entries the report can use: the week's transactions and the picks
// and undos of the draft's week (the week of the first pick), of the league the
// files hold (from its last set-up line on, not a replaced league's). The log
// is read as a stream and a set-up line drops what was kept before it, so
// memory holds what the week needs, however long the log grew. Nothing for a
// league set up before the log, which has none.
std::optional<std::vector<LogEntry>> entries_for_report(const fs::path& log_path, int week) {
  std::error_code error;
  if (!fs::exists(log_path, error)) return std::nullopt;
  std::vector<LogEntry> kept;
  // -1 means no pick seen yet since the last set-up line.
  int draft_week = -1;
  const auto wanted = [&](int entry_week, std::string_view kind) {
    if (begins_history(kind)) return true;  // taken below only when the line is well formed
    // The filter remembers the week as a side effect, so it depends on being asked in the order of
    // the log. It does so before the test below, which lets the first pick itself through.
    if (draft_week < 0 && (kind == logkind::PICK || kind == logkind::CLAIM)) draft_week = entry_week;
    // The draft's week is kept beside the report's week because draft_board needs it in the report
    // of any week; from it only picks and undos are kept.
    return (entry_week == week && is_transaction(kind)) || (entry_week == draft_week && is_draft_change(kind));
  };
  const auto take = [&](const LogEntry& e) {
    if (!begins_history(e.kind)) {
      kept.push_back(e);
      return;
    }
    kept.clear();  // a replaced league's changes
    // Without this reset, the new league's picks would be held against the draft week of the
    // league it replaced.
    draft_week = -1;
  };
  std::string unreadable;
  if (!scan_league_log_file(log_path.string(), take, {}, unreadable, wanted)) fatal(unreadable, kCannotRun);
  return kept;
}

}  // namespace

std::vector<fs::path> league_directories(const fs::path& directory) {
  const LeagueFiles files = open_league(directory);
  // Two paths come back in either case; both can name the same directory when the data files lie
  // in the league directory.
  return {directory, files.data_path(fran::FILENAME).parent_path()};
}

int last_week_played(const fs::path& directory) {
  // Before the first update this gives 0, where gather_report would end the program.
  return std::max(0, open_league(directory).current_week - 1);
}

namespace {
// Declared ahead because the public forms below call it before its definition. Both places must
// lie in the unnamed namespace to mean the same function.
LeagueReport gather_report(const LeagueFiles& files, std::optional<int> week, const Schedule& schedule,
                           const std::optional<PlayoffRule>& playoffs);
}  // namespace

// The league's head-to-head schedule, none without SCHEDULE.DAT; a file with
// faults ends the program naming its first faulty line.
Schedule league_schedule(const fs::path& directory, int franchises) {
  // Looked for in the league directory itself, not through DATAPATH as the record files are.
  const fs::path path = directory / kScheduleFile;
  std::vector<ScheduleFault> faults;
  const std::optional<Schedule> schedule = read_schedule_file(path.string(), franchises, faults);
  if (!faults.empty()) {
    const ScheduleFault& fault = faults.front();
    fatal(path.string() + (fault.line > 0 ? ":" + std::to_string(fault.line) : "") + ": " + fault.message, kCannotRun);
  }
  // From here on, an empty schedule is the sign for "no schedule"; standings_after and
  // gather_report test for it.
  return schedule.value_or(Schedule());
}

namespace {

// The league's playoffs, none without RULES.DAT or its PLAYOFFS line; a file
// with faults ends the program naming its first faulty line.
std::optional<PlayoffRule> league_playoffs(const fs::path& directory) {
  std::vector<RuleFault> faults;
  const std::optional<PlayoffRule> rule = read_playoff_rule(directory, faults);
  if (!faults.empty()) {
    const RuleFault& fault = faults.front();
    const std::string path = (directory / rulesfile::FILENAME).string();
    fatal(path + (fault.line > 0 ? ":" + std::to_string(fault.line) : "") + ": " + fault.message, kCannotRun);
  }
  return rule;
}

}  // namespace

LeagueReport read_league_report(const fs::path& directory, std::optional<int> week) {
  const LeagueFiles files = open_league(directory);
  // The franchise count comes from SYSTEMP.DAT, so the league has to be opened before its schedule
  // can be checked.
  const Schedule schedule = league_schedule(directory, files.league.NFRAN);
  return gather_report(files, week, schedule, league_playoffs(directory));
}

LeagueReport read_league_report(const fs::path& directory, std::optional<int> week, const Schedule& schedule) {
  return gather_report(open_league(directory), week, schedule, league_playoffs(directory));
}

LeagueReport read_league_report(const fs::path& directory, std::optional<int> week, const Schedule& schedule,
                                const std::optional<PlayoffRule>& playoffs) {
  return gather_report(open_league(directory), week, schedule, playoffs);
}

namespace {

// The waiver order after week N: rolling priority and budgets as CLAIMS.DAT
// holds them, the reverse standings after week N.
std::optional<ReportWaivers> waivers_of(const LeagueFiles& files, const Standings& results, const Schedule& schedule,
                                        int n) {
  const WaiverRule rule = read_waiver_rule(files.directory);
  // Leaves before the claims file is opened, so a league without a waiver order cannot fail on
  // that file.
  if (rule.order == WaiverOrder::none) return std::nullopt;
  const ClaimsRead claims = read_claims_file(files.data_path(claims::FILENAME).string());
  if (!claims.unreadable.empty()) fatal(claims.unreadable, kCannotRun);
  ReportWaivers waivers{waiver_value(rule), rule.budget, {}, rule.order == WaiverOrder::budget};
  // Asked for week n + 1 to get the order that holds once week n is played: the report of week 3
  // passes 4.
  const std::vector<int> reverse = reverse_standings_order(results, schedule, n + 1);
  for (const WaiverPlace& p : waiver_places(claims.file, rule, reverse, files.league.NFRAN))
    waivers.places.push_back({p.place, files.league.FRANNAME[static_cast<std::size_t>(p.franchise)], p.remaining});
  return waivers;
}

// The seasons of SEASONS/, newest first, each from its own archived files.
std::vector<ReportPastSeason> past_seasons(const fs::path& directory) {
  std::vector<ReportPastSeason> seasons;
  const std::vector<int> years = archived_seasons(directory);
  for (auto year = years.rbegin(); year != years.rend(); ++year) {
    const fs::path archive = directory / seasons::FOLDER / std::to_string(*year);
    // An archived season is opened as a league of its own, under the same checks, so one that
    // cannot be read ends the whole report.
    const LeagueFiles files = open_league(archive);
    ReportPastSeason season;
    season.year = *year;
    // An archive whose week field is 0 or 1 gives 0 weeks: the season is still listed, but without
    // standings or champion.
    season.weeks = std::clamp(files.current_week - 1, 0, kWeeks);
    if (season.weeks > 0) {
      const Schedule schedule = league_schedule(archive, files.league.NFRAN);
      season.has_schedule = !schedule.empty();
      Standings results = season_results(files, files.record_file(fran::FILENAME, fran::LENGTH, fran::SPEC));
      const std::optional<PlayoffRule> playoffs = league_playoffs(archive);
      season.playoffs = playoffs.has_value();
      // With playoffs the final table stops before their first week: 17 weeks played and playoffs
      // from week 15 give min(17, 14) = 14. The bracket below still takes all the weeks played.
      const int regular = playoffs ? std::min(season.weeks, playoffs->first_week - 1) : season.weeks;
      if (playoffs) season.champion = champion_name(playoff_bracket(*playoffs, results, schedule, season.weeks));
      season.standings = standings_after(results, regular, schedule);
      // Without playoffs the season names its own winner, so this waits until the standings are
      // filled in.
      if (!playoffs) season.champion = season.winner();
    }
    seasons.push_back(std::move(season));
  }
  return seasons;
}

LeagueReport gather_report(const LeagueFiles& files, std::optional<int> week, const Schedule& schedule,
                           const std::optional<PlayoffRule>& playoffs) {
  const fs::path& directory = files.directory;
  // After the last week the current week can stand past kWeeks; the cap keeps the report within
  // the season.
  const int last = std::min(files.current_week - 1, kWeeks);
  if (last < 1) fatal("no week of the league in " + directory.string() + " has been played yet", kCannotRun);
  const int n = week.value_or(last);
  if (n < 1 || n > last) {
    fatal("week " + std::to_string(n) + " has not been played: the league's weeks played are 1 to " +
              std::to_string(last),
          kCannotRun);
  }
  LeagueReport report;
  report.league_name = files.league_name();
  report.week = n;
  for (int f = 1; f <= files.league.NFRAN; ++f)
    report.franchises.push_back(files.league.FRANNAME[static_cast<std::size_t>(f)]);
  report.has_schedule = !schedule.empty();
  const RecordBytes frans = files.record_file(fran::FILENAME, fran::LENGTH, fran::SPEC);
  Standings results = season_results(files, frans);
  if (playoffs) report.playoffs = playoff_bracket(*playoffs, results, schedule, n);
  // Ranks `results` in place, so the calls below receive the tally ranked for week n.
  report.standings = standings_after(results, n, schedule);
  report.results = results_through(files, frans, results, schedule, playoffs, n);
  // Read before the rosters and the top scorers, which are both built from this list.
  report.plays = read_plays(files, n);
  report.rosters = read_rosters(files, frans, n, report.plays);
  credit_rosters(report.rosters, results, n);
  report.top_scorers = top_scorers(report.plays);
  // The line-ups are for the league's current week even when the report is of an earlier one. Once
  // the season is over there is no coming week and this part stays empty.
  if (files.current_week >= 1 && files.current_week <= kWeeks) {
    report.coming_week = files.current_week;
    report.lineups = coming_lineups(files, frans, files.current_week);
  }
  if (const std::optional<std::vector<LogEntry>> log = entries_for_report(files.data_path(leaguelog::FILENAME), n)) {
    report.transactions = week_transactions(*log, n);
    // The same filtered entries serve both calls: week_transactions sorts out the report's week,
    // draft_board the draft's.
    report.draft = draft_board(*log);
  }
  report.waivers = waivers_of(files, results, schedule, n);
  // The archives are not put through gather_report, so a SEASONS folder inside an archive is not
  // followed.
  report.past_seasons = past_seasons(directory);
  return report;
}

}  // namespace

fs::path default_html_path(const fs::path& directory, int week) {
  return directory / ("report-week-" + std::to_string(week) + ".html");
}

fs::path default_text_path(const fs::path& directory, int week) {
  return directory / ("report-week-" + std::to_string(week) + ".txt");
}

// A report is made again at will, so it is not flushed to disk: a power cut
// leaves the old file or the new one.
void write_report_file(const fs::path& path, const std::string& bytes) {
  write_file_atomically(path.string(), bytes, false);
}

std::vector<fs::path> write_report_csv(const fs::path& directory, const LeagueReport& report) {
  std::error_code error;
  // A directory that already exists is no error here; the error code is set only when the path
  // cannot be made.
  fs::create_directories(directory, error);
  if (error) fatal_os("create directory", directory.string(), error.value());
  std::vector<fs::path> written;
  for (const CsvFile& file : report_csv(report)) {
    // Listed before it is written, but a refused write ends the program, so a list that is
    // returned names only files that were written.
    written.push_back(directory / file.name);
    write_report_file(written.back(), file.content);
  }
  return written;
}

}  // namespace league
