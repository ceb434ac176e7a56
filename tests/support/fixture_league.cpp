/*
 * Builds a small league in a temporary directory and lets tests fill, change and inspect its
 * files. The constructor enters the directory and writes the system file and the hand-over file,
 * so code under test can open league files by bare name; the destructor goes back and removes
 * everything. Added records all pass through append, and reading goes through the same Files layer
 * or, for exact comparisons, through the raw bytes. The values in setup and the hand-over block
 * overlap, so changes such as the week must reach both. The current directory belongs to the whole
 * process, so tests using this fixture cannot run in parallel threads.
 */
#include "tests/support/fixture_league.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/fatal.h"
#include "data/records.h"
#include "data/text.h"

namespace league {

namespace {

constexpr int kFile = 1;

LeagueSetupValues default_setup() {
  LeagueSetupValues setup;
  setup.league_name = "TEST LEAGUE";
  setup.franchises[0] = "BLUE DEVILS";
  setup.franchises[1] = "GRIDIRON GANG";
  setup.franchises[2] = "MUDDY BOOTS";
  setup.franchises[3] = "LATE HITTERS";
  // Index 0 is filler and the limits stand at 1 to 9. At index 2, for example, 4 may be drafted
  // and 2 started.
  setup.draft_limit = {0, 3, 4, 4, 2, 2, 2, 2, 2, 1};
  setup.start_limit = {0, 1, 2, 2, 1, 1, 1, 1, 1, 1};
  setup.rule_flag = 2;
  setup.week = 1;
  return setup;
}

std::string make_temporary_directory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "league-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) fatal_os("mkdtemp", pattern, errno);
  return pattern;
}

std::string working_directory() {
  char path[PATH_MAX];
  if (::getcwd(path, sizeof path) == nullptr) fatal_os("getcwd", ".", errno);
  return path;
}

void change_directory(const std::string& dir) {
  if (::chdir(dir.c_str()) != 0) fatal_os("chdir", dir, errno);
}

}  // namespace

// Slot 0 is left empty so that the fields count from 1. Their order must follow the record's
// layout, since they are written by position: ten single fields, then the starter points of all
// weeks, then the bench points.
std::vector<std::string> fields_of(const FranRecord& r) {
  std::vector<std::string> fields{"",          r.NAME,   r.POS,    r.STATUS,  r.TEAM,    r.JERSEY,
                                  r.FRANCHISE, r.STARTS, r.WEEKIN, r.WEEKOUT, r.WEEKIDLE};
  for (int w = 1; w <= kWeeks; ++w) fields.push_back(r.STARTPTS[static_cast<std::size_t>(w)]);
  for (int w = 1; w <= kWeeks; ++w) fields.push_back(r.BENCHPTS[static_cast<std::size_t>(w)]);
  return fields;
}

std::vector<std::string> fields_of(const PlayerRecord& r) {
  return {"", r.NAME, r.POS, r.STATUS, r.TEAM, r.JERSEY};
}

std::vector<std::string> fields_of(const PlayRecord& r) {
  return {"", r.JERSEY, r.NAME, r.POS, r.TEAM, r.FRANCHISE, r.PLAYTYPE, r.YARDS, r.SPARE, r.POINTS};
}

// The old working directory is taken in the initializers, before the body changes it; taken later,
// it would name the temporary directory.
FixtureLeague::FixtureLeague()
    : setup(default_setup()),
      block(default_handover()),
      dir_(make_temporary_directory()),
      old_cwd_(working_directory()) {
  block.LEAGUENAME = setup.league_name;
  change_directory(dir_);
  write_systemp();
  write_kickoff_block();  // leaguecheck reads the positions of SYSTEMP.DAT's items from it
}

FixtureLeague::~FixtureLeague() {
  // The process leaves the directory before it is removed, so that it does not stay in a directory
  // that no longer exists.
  if (::chdir(old_cwd_.c_str()) != 0) {
    // Nothing sensible is left to do in a destructor; the directory stays.
    return;
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::string FixtureLeague::path(const std::string& name) const {
  return dir_ + "/" + name;
}

void FixtureLeague::write_systemp() {
  write_new_systemp(path(systemp::FILENAME), setup);
}

// The week is kept in setup, in SYSTEMP.DAT and in the block, and all three are updated together.
// The block holds it as two characters, so 3 becomes "3 ".
void FixtureLeague::set_week(int week) {
  setup.week = week;
  write_systemp();
  block.WEEK = LJUST(std::to_string(week), 2);
}

std::string FixtureLeague::play_file(int week) {
  return "PLAY." + std::to_string(week);
}

long FixtureLeague::append(const std::string& name, const std::string& spec, long L, std::vector<std::string> fields) {
  Files files(block);
  files.open(path(name), kFile);
  // Records count from 1, so the first one in an empty file gets number 1. New records go at the
  // end, even when deleted ones could be reused.
  const long n = files.record_count(kFile, L) + 1;
  files.PUTDATA(fields, kFile, L, n, kFieldWidthDigits, spec);
  return n;
}

long FixtureLeague::add_fran(const FranRecord& record) {
  return append(fran::FILENAME, fran::SPEC, fran::LENGTH, fields_of(record));
}

long FixtureLeague::add_player(const PlayerRecord& record) {
  return append(player::FILENAME, player::SPEC, player::LENGTH, fields_of(record));
}

long FixtureLeague::add_play(int week, const PlayRecord& record) {
  return append(play_file(week), play::SPEC, play::LENGTH, fields_of(record));
}

// Gives the position of the head of the file's chain of free records. All play files share one
// position, whatever their week; a file without a chain ends the run.
long FixtureLeague::head_position(const std::string& name) const {
  if (name == fran::FILENAME) return block.FRANFREEPOS;
  if (name == player::FILENAME) return block.PLAYERFREEPOS;
  if (name.rfind("PLAY.", 0) == 0) return block.PLAYFREEPOS;
  fatal("no free-record chain for " + name);
}

void FixtureLeague::delete_record(const std::string& name, long L, long n) {
  Files files(block);
  // The system file must be open as well, because the head of the free-record chain is stored
  // there.
  files.open(path(systemp::FILENAME), block.SYSFILE);
  files.open(path(name), kFile);
  files.FREEREC(kFile, n, L, head_position(name));
}

// Writes the block as it stands now. A test that changes the block later must call this again
// before a program reads the file.
std::string FixtureLeague::write_kickoff_block(const std::string& name) const {
  write_handover(block, path(name));
  return path(name);
}

HandOver FixtureLeague::read_kickoff_block(const std::string& name) const {
  return read_handover(path(name));
}

std::vector<std::vector<std::string>> FixtureLeague::records(const std::string& name, const std::string& spec,
                                                             long L) const {
  if (!std::filesystem::exists(path(name))) return {};
  Files files(block);
  files.open(path(name), kFile);
  std::vector<std::vector<std::string>> all;
  const long count = files.record_count(kFile, L);
  // Deleted records are not filtered out, so the record with number n is at index n - 1.
  for (long n = 1; n <= count; ++n) {
    std::vector<std::string> fields;
    files.GETDATA(fields, kFile, L, n, kFieldWidthDigits, spec);
    all.push_back(std::move(fields));
  }
  return all;
}

std::vector<std::string> FixtureLeague::record(const std::string& name, const std::string& spec, long L, long n) const {
  // A missing file gives just the empty slot 0, so callers must not index a field without checking
  // the size.
  if (!std::filesystem::exists(path(name))) return std::vector<std::string>(1);
  Files files(block);
  files.open(path(name), kFile);
  std::vector<std::string> fields;
  files.GETDATA(fields, kFile, L, n, kFieldWidthDigits, spec);
  return fields;
}

std::string FixtureLeague::bytes(const std::string& name) const {
  std::ifstream in(path(name), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::string FixtureLeague::systemp_item(long pos, long length) const {
  const std::string all = bytes(systemp::FILENAME);
  // A position outside the file gives an empty string; an item that runs past the end is cut short
  // there.
  if (pos < 0 || static_cast<std::size_t>(pos) >= all.size()) return {};
  return all.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(length));
}

}  // namespace league
