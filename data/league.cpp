/*
 * Moves league data between SYSTEMP.DAT and memory and applies the shared rules for names and
 * active weeks. Reads of SYSTEMP.DAT items go through one length-checked helper at positions taken
 * from the hand-over block, so that block must be filled first. Item texts come back as stored;
 * the League tables are then built by cutting them at fixed offsets. League set-up instead
 * composes the whole file in one string, whose append order is the layout. Name composing,
 * splitting and case folding must agree with each other, because search keys are compared with
 * keys made from stored names.
 */
#include "data/league.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "data/fatal.h"
#include "data/handover.h"
#include "data/platform.h"
#include "data/records.h"
#include "data/text.h"

namespace league {

namespace {

const char* const kLineEnd = "\r\n";
constexpr int kLimitChars = 2;

// Adding or resizing an item shifts the positions after it; the sum here is SCOREPOS 447 plus 1018
// bytes of scoring table.
static_assert(systemp::FILE_BYTES == 1465, "standard layout of SYSTEMP.DAT");

std::string number_text(int value, int width) {
  return LJUST(FSTR(value), width);
}

}  // namespace

// ---- SYSTEMP.DAT -----------------------------------------------------------------

std::string read_systemp_item(Files& files, long pos, long length, std::string_view item) {
  std::string text = files.read_at(files.sysfile(), pos, length);
  // A read reaching the end of the file comes back short, and the callers cut at fixed offsets, so
  // a partial item must not get through.
  if (static_cast<long>(text.size()) < length) {
    fatal(files.name(files.sysfile()) + " is too short for the " + std::string(item) + ": it needs " +
          std::to_string(length) + " bytes from position " + std::to_string(pos) + " (set the league up again)");
  }
  return text;
}

namespace {

// "FRAN.DAT" gives ".", "/FRAN.DAT" gives "/" and "/a/FRAN.DAT" gives "/a"; the root needs its own
// case because the text before its slash is empty.
std::string directory_part(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void check_writable(const std::string& path) {
  if (::access(path.c_str(), W_OK) != 0) fatal_os("write", path, errno);
}

}  // namespace

// Nothing is opened or changed here. A file that does not exist yet passes if its directory can be
// written, since it can then be created.
void check_league_writable(const HandOver& block, const std::string& handover_file) {
  const std::string handover = replacement_target(handover_file);
  check_writable(directory_part(handover));
  if (::access(handover.c_str(), F_OK) == 0) check_writable(handover);
  const DriveMap drives(block);
  // Trimmed because the week is stored padded to two characters, while the play file's name ends
  // with the bare number.
  const std::string week = TRIM(block.WEEK);
  const std::string data_files[] = {block.DATAPATH + fran::FILENAME, block.DATAPATH + player::FILENAME,
                                    block.DATAPATH + "PLAY." + week};
  // SYSTEMP.DAT is updated in place by write_systemp_item, so the file itself is checked and its
  // directory is not.
  if (const auto systemp_path = drives.host_path(systemp::FILENAME);
      systemp_path && ::access(systemp_path->c_str(), F_OK) == 0) {
    check_writable(*systemp_path);
  }
  for (const std::string& name : data_files) {
    const auto path = drives.host_path(name);
    if (!path) continue;  // a drive that does not exist: opening it names the fault
    check_writable(directory_part(*path));
    if (::access(path->c_str(), F_OK) == 0) check_writable(*path);
  }
}

void write_systemp_item(Files& files, long pos, std::string_view text) {
  files.write_at(files.sysfile(), pos, text);
}

std::string read_week(Files& files, const HandOver& block) {
  return read_systemp_item(files, block.WEEKPOS, systemp::WEEK_BYTES, "current week");
}

// The padding matters: going from week 12 to 3 writes "3 ", where a lone "3" would leave "32" in
// the file.
void write_week(Files& files, const HandOver& block, std::string_view week) {
  write_systemp_item(files, block.WEEKPOS, LJUST(week, systemp::WEEK_BYTES));
}

std::string read_limits(Files& files, const HandOver& block) {
  return read_systemp_item(files, block.LIMITPOS, systemp::LIMIT_BYTES, "roster limits");
}

std::string read_rule_flag(Files& files, const HandOver& block) {
  return read_systemp_item(files, block.LIMITFLAGPOS, systemp::LIMITFLAG_BYTES, "rule flag");
}

std::string read_scoring_table(Files& files, const HandOver& block) {
  return read_systemp_item(files, block.SCOREPOS, systemp::SCORE_BYTES, "scoring table");
}

void write_new_systemp(const std::string& path, const LeagueSetupValues& values) {
  std::string text = LJUST(values.league_name, systemp::LEAGUENAME_BYTES) + kLineEnd;
  for (const std::string& name : values.franchises) text += LJUST(name, systemp::FRANNAME_CHARS) + kLineEnd;
  // All nine draft limits come before the nine start limits with no line end between, 36
  // characters in all, as set_limits expects.
  for (int p = 1; p <= kPositions; ++p)
    text += number_text(values.draft_limit[static_cast<std::size_t>(p)], kLimitChars);
  for (int p = 1; p <= kPositions; ++p)
    text += number_text(values.start_limit[static_cast<std::size_t>(p)], kLimitChars);
  text += kLineEnd;
  text += number_text(values.rule_flag, systemp::LIMITFLAG_BYTES) + kLineEnd;
  // A blank head stands for an empty chain; the three lines keep the week at its position.
  for (int head = 0; head < 3; ++head) text += std::string(systemp::HEAD_BYTES, ' ') + kLineEnd;
  text += number_text(values.week, systemp::WEEK_BYTES) + kLineEnd;
  // The scoring table brings its own line ends, so none is added after it.
  text += format_scoring_table(values.scoring);
  write_file_atomically(path, text);
}

// ---- Records -------------------------------------------------------------------------

bool active_in_week(const std::string& weekin, const std::string& weekout, const std::string& weekidle, int w) {
  const double in = VAL(weekin);
  const double out = VAL(weekout);
  const double idle = VAL(weekidle);
  // WEEKIN is inclusive, the other two exclusive: in 3 and out 7 means active in weeks 3 to 6.
  return in <= w && (out == 0 || out > w) && (idle == 0 || idle > w);
}

std::string compose_player_name(std::string_view last, std::string_view first, std::string_view namesep) {
  std::string name(last);
  if (!first.empty()) name += std::string(namesep) + " " + std::string(first);
  // The cut applies to the joined text, so a last name of 20 characters loses the separator too,
  // and split_player_name then returns it all as the last name.
  return name.substr(0, 20);
}

// ---- League tables ---------------------------------------------------------------------

League::League(ClubNames clubs) : club_names_(clubs) {
  // Each abbreviation is two characters wide, "K " included, so pos_field fills the
  // three-character POS field exactly.
  POSABBR = {"", "QB", "RB", "WR", "TE", "K ", "ST", "LB", "DB", "DT"};
  POSNAME = {"",       "QUARTERBACK",  "RUNNING BACK", "PASS RECEIVER",  "TIGHT END",
             "KICKER", "SPECIAL TEAM", "LINEBACKER",   "DEFENSIVE BACK", "DEFENSIVE TEAM"};
  POSMENUITEM = {"",
                 "QB  QUARTERBACKS",
                 "RB  RUNNING BACKS",
                 "WR  WIDE RECEIVERS",
                 "TE  TIGHT ENDS",
                 "K   KICKERS",
                 "ST  SPECIAL TEAMS",
                 "LB  LINEBACKERS",
                 "DB  DEFENSIVE BACKS",
                 "DT  DEFENSIVE TEAMS"};
  POSMENU = joined(std::span(POSMENUITEM).subspan(1), "!");
  set_clubs(clubs::classic());
}

// A code outside 1..9 gives an empty text instead of indexing past the table.
std::string League::pos_field(int code) const {
  if (code < 1 || code > kPositions) return {};
  return std::to_string(code) + POSABBR[static_cast<std::size_t>(code)];
}

void League::set_clubs(const ClubTable& table) {
  clubs_ = table;
  // The kept table is cut as well as the names, so club_number cannot return a number above
  // NCLUBS.
  if (clubs_.size() > static_cast<std::size_t>(kMaxClubs)) clubs_.resize(kMaxClubs);
  // Cleared first, or a shorter new table would leave old names behind its last entry.
  NFLTEAM = {};
  NCLUBS = static_cast<int>(clubs_.size());
  for (std::size_t i = 0; i < clubs_.size(); ++i)
    NFLTEAM[i + 1] = club_names_ == ClubNames::update ? clubs_[i].short_name : clubs_[i].name;
}

void League::read_franchises(Files& files, const HandOver& block) {
  set_franchises(read_systemp_item(files, block.FRANNAMEPOS, systemp::FRANNAME_BYTES, "franchise-name table"));
}

// Empty slots are closed up: with slots 1 and 3 named and 2 blank, the franchises are numbered 1
// and 2. A franchise number is therefore not a slot number.
void League::set_franchises(std::string_view table) {
  FRANNAME = {};
  NFRAN = 0;
  for (long slot = 0; slot < kMaxFranchises; ++slot) {
    const auto at = static_cast<std::size_t>(slot * systemp::FRANNAME_ENTRY_BYTES);
    // A start beyond the end would make substr throw; a short table just ends the list.
    if (at >= table.size()) break;
    std::string name = TRIM(table.substr(at, systemp::FRANNAME_CHARS));
    if (name.empty()) continue;
    FRANNAME[static_cast<std::size_t>(++NFRAN)] = std::move(name);
  }
  FRANMENU = joined(std::span(FRANNAME).subspan(1, static_cast<std::size_t>(NFRAN)), "!");
}

// Position 1 has its draft limit at offset 0 and its start limit at 18; position 9 has them at 16
// and 34. Limits beyond the end of a short text become empty.
void League::set_limits(std::string_view limit_text) {
  for (int p = 1; p <= kPositions; ++p) {
    const auto draft_at = static_cast<std::size_t>((p - 1) * kLimitChars);
    const auto start_at = static_cast<std::size_t>((kPositions + p - 1) * kLimitChars);
    DRAFTLIMIT[static_cast<std::size_t>(p)] =
        draft_at < limit_text.size() ? TRIM(limit_text.substr(draft_at, kLimitChars)) : "";
    STARTLIMIT[static_cast<std::size_t>(p)] =
        start_at < limit_text.size() ? TRIM(limit_text.substr(start_at, kLimitChars)) : "";
  }
}

void League::clear_counts() {
  POSCOUNT = {};
  DRAFTCOUNT = {};
}

namespace {

// Code page 437 letters with a case partner beyond ASCII: lower, upper.
constexpr std::array<std::pair<unsigned char, unsigned char>, 8> kAccentedPairs{{
    {0x87, 0x80},  // c cedilla
    {0x81, 0x9A},  // u diaeresis
    {0x82, 0x90},  // e acute
    {0x84, 0x8E},  // a diaeresis
    {0x86, 0x8F},  // a ring
    {0x91, 0x92},  // ae
    {0x94, 0x99},  // o diaeresis
    {0xA4, 0xA5},  // n tilde
}};

char to_upper(char c) {
  // Plain char may be signed, which would make the accented codes negative and never equal to the
  // table's.
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 'a' + 'A');
  for (const auto& [lower, upper] : kAccentedPairs) {
    if (u == lower) return static_cast<char>(upper);
  }
  return c;
}

char to_lower(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u - 'A' + 'a');
  for (const auto& [lower, upper] : kAccentedPairs) {
    if (u == upper) return static_cast<char>(lower);
  }
  return c;
}

}  // namespace

std::string upper_name(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), to_upper);
  return result;
}

std::string capitalised_name(std::string_view text) {
  std::string result(text);
  // Everything is lowered before the first letter is raised, so capitals inside a name are lost:
  // "JA'MARR" becomes "Ja'marr".
  std::transform(result.begin(), result.end(), result.begin(), to_lower);
  if (!result.empty()) result[0] = to_upper(result[0]);
  return result;
}

SplitName split_player_name(std::string_view name, std::string_view namesep) {
  // An empty separator would be found at offset 0 and leave the last name empty, so it counts as
  // absent.
  const std::size_t at = namesep.empty() ? std::string_view::npos : name.find(namesep);
  if (at == std::string_view::npos) return SplitName{std::string(name), ""};
  std::string_view first = name.substr(at + namesep.size());
  // One blank is dropped, the one compose_player_name puts in; further blanks stay part of the
  // first name.
  if (!first.empty() && first.front() == ' ') first.remove_prefix(1);
  return SplitName{std::string(name.substr(0, at)), std::string(first)};
}

std::string name_key(std::string_view name) {
  return upper_name(name);
}

std::string name_search_key(std::string_view typed, std::string_view namesep) {
  if (namesep.empty() || typed.find(namesep) == std::string_view::npos) return name_key(typed);
  const SplitName name = split_player_name(typed, namesep);
  // Joined here because compose_player_name drops the separator when the first name is empty and
  // cuts at 20. Typed "chase," becomes "CHASE, ", which still rules out longer last names such as
  // CHASEN.
  return name_key(name.last + std::string(namesep) + " " + name.first);
}

}  // namespace league
