/*
 * Builds a small standard league in a private temporary directory and reruns league code over it
 * with chosen files replaced. The first write_league call creates the directory, makes it the
 * working directory and keeps the standard files in memory; each call then empties the directory
 * and writes those files again, so no input sees another's leftovers. File names here are
 * relative, so write_league has to come before check_league_here or week_of_systemp.
 */
#include "tests/fuzz/fuzz_league.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "data/fatal.h"
#include "data/handover.h"
#include "data/league.h"
#include "data/records.h"
#include "data/text.h"
#include "toolkit/virtual_console.h"
#include "tools/leaguecheck.h"

namespace league::fuzz {
namespace {

namespace fs = std::filesystem;

// Fields count from 1, so callers put an unused "" at index 0; fields beyond the end of the vector
// become blanks. The widths in `spec` must add up to no more than L - 2, because the padding
// length is an unsigned subtraction. With L = 80 and 70 bytes of fields, 8 blanks and the CR LF
// follow.
std::string record(const std::vector<std::string>& fields, const std::string& spec, long L) {
  std::string bytes;
  for (int k = 1; k <= field_count(spec, 2); ++k)
    bytes +=
        LJUST(k < static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(k)] : "", field_width(spec, 2, k));
  return bytes + std::string(static_cast<std::size_t>(L - 2) - bytes.size(), ' ') + "\r\n";
}

std::string standard_systemp() {
  LeagueSetupValues values;
  values.league_name = "FUZZ LEAGUE";
  values.franchises[0] = "BLUE DEVILS";
  // Index 2 stays unset, so the four franchises leave a gap between used slots.
  values.franchises[1] = "GRIDIRON GANG";
  values.franchises[3] = "MUDDY BOOTS";
  values.franchises[4] = "LATE HITTERS";
  for (int p = 1; p <= kPositions; ++p) {
    values.draft_limit[static_cast<std::size_t>(p)] = 2;
    values.start_limit[static_cast<std::size_t>(p)] = 1;
  }
  values.rule_flag = 2;
  // The bytes come from the league's own writer by way of a scratch file in the working directory,
  // which must already be the fuzz directory.
  const std::string path = "SYSTEMP.TMP";
  write_new_systemp(path, values);
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(path);
  return bytes;
}

std::map<std::string, std::string> standard_files() {
  const std::string starts = "S" + std::string(19, 'N');
  return {
      {systemp::FILENAME, standard_systemp()},
      {fran::FILENAME,
       record({"", "ADAMS, AL", "1QB", "", "Chicago", "12", "BLUE DEVILS", starts, "1"}, fran::SPEC, fran::LENGTH) +
           record({"", "CARTER, CY", "2RB", "", "Denver", "22", "GRIDIRON GANG", std::string(20, 'N'), "1"}, fran::SPEC,
                  fran::LENGTH)},
      {player::FILENAME, record({"", "ADAMS, AL", "1QB", "N", "Chicago", "12"}, player::SPEC, player::LENGTH) +
                             record({"", "BAKER, BO", "5K ", "", "Dallas", "3"}, player::SPEC, player::LENGTH) +
                             record({"", "CARTER, CY", "2RB", "N", "Denver", "22"}, player::SPEC, player::LENGTH) +
                             record({"", "DUNN, DI", "9DT", "", "Miami", ""}, player::SPEC, player::LENGTH)},
      {"PLAY.1", record({"", "12", "ADAMS, AL", "1QB", "Chicago", "", "2", "30"}, play::SPEC, play::LENGTH)},
  };
}

// The fuzz league's directory, made once per process and left as the working
// directory; removed when the process ends normally.
struct FuzzDirectory {
  FuzzDirectory() {
    std::string pattern = (fs::temp_directory_path() / "league-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
    // Must precede standard_files(), which writes its scratch file under a relative name.
    fs::current_path(path);
    files = standard_files();
  }
  ~FuzzDirectory() {
    // The error_code overloads keep a failed cleanup from throwing out of the destructor; the
    // process steps out of the directory before it is removed.
    std::error_code error;
    fs::current_path(fs::temp_directory_path(), error);
    fs::remove_all(path, error);
  }
  fs::path path;
  std::map<std::string, std::string> files;
};

const FuzzDirectory& directory() {
  static const FuzzDirectory made;
  return made;
}

void write_file(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

void write_league(const std::map<std::string, std::string>& replace) {
  const FuzzDirectory& dir = directory();
  for (const auto& entry : fs::directory_iterator(dir.path)) fs::remove(entry.path());
  std::map<std::string, std::string> files = dir.files;
  // Names outside the standard set are added too, as with KICKOFF.BLK.
  for (const auto& [name, bytes] : replace) files[name] = bytes;
  for (const auto& [name, bytes] : files) {
    if (!bytes.empty()) write_file(name, bytes);
  }
}

// The week the menu program hands over: the one of SYSTEMP.DAT.
std::string week_of_systemp() {
  std::ifstream in(systemp::FILENAME, std::ios::binary);
  std::string week(2, ' ');
  in.seekg(systemp::WEEKPOS);
  in.read(week.data(), 2);
  // A missing file also leaves the stream failed and gives "1 ".
  return in ? week : "1 ";
}

// Exceptions other than these two pass through to the caller.
void run_to_its_end(VirtualConsole& console, std::string_view script, const std::function<void()>& run) {
  console.queue_script(script);
  try {
    run();
  } catch (const FatalError&) {
    // the program ended with its message: a normal outcome for broken files
  } catch (const ScriptExhausted&) {
    // the program waits for the user (an error box, a question)
  }
}

void check_league_here() {
  // The checker reads the item positions from the hand-over file: the standard one
  // unless the input is that file.
  if (!fs::exists("KICKOFF.BLK")) write_handover(default_handover(), "KICKOFF.BLK");
  const LeagueCheck check = check_league(".");
  for (const Finding& finding : check.findings) {
    if (format_finding(finding).empty()) std::abort();
  }
}

}  // namespace league::fuzz
