// The hand-over block: the configuration and small code values that the menu
// program hands to roster and update and that travels back with every hand-back.
// Fields are in the block's order; names are the block's own.
//
// The block travels as the hand-over file (one NAME=VALUE line per field; format:
// docs/files.md, Hand-over file); reading and writing it is done by read_handover /
// write_handover below.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace league {

// The hand-over file of a league directory.
inline const std::string kHandoverFile = "KICKOFF.BLK";

struct HandOver {
  int TRUEVALUE = 0;
  std::string ENTERCHAR;
  std::string ESCCHAR;
  std::string NAMESEP;
  int KEYENTER = 0;
  int KEYESC = 0;
  std::string CALLER;
  std::string DELMARK;
  std::string DATAPATH;
  int SYSFILE = 0;
  std::string OPTION;
  int FIELDERROR = 0;
  int FIELDCHECK = 0;
  int FIELDOK = 0;
  int FIELDSKIP = 0;
  int TOLIST = 0;
  int TOFORM = 0;
  int NEWMODE = 0;
  int CHANGEMODE = 0;
  int KEYEND = 0;
  int KEYF8 = 0;
  int KEYUP = 0;
  int KEYPGUP = 0;
  int KEYLEFT = 0;
  int KEYRIGHT = 0;
  int KEYLISTEXTRA = 0;
  int KEYDOWN = 0;
  int KEYPGDN = 0;
  int LISTPLACE = 0;
  int MONOVALUE = 0;
  std::array<int, 10> KEYF{};  // KEYF1 .. KEYF10: KEYF[0] is F1, KEYF[9] is F10
  int FORMSCHEME = 0;
  int PICKSCHEME = 0;
  int NOTICESCHEME = 0;
  int MESSAGESCHEME = 0;
  int PLAYERFREEPOS = 0;
  int FRANFREEPOS = 0;
  int PLAYFREEPOS = 0;
  int KEYINS = 0;
  int KEYDEL = 0;
  int EDITNEXT = 0;
  std::string LEAGUENAME;
  std::string WEEK;
  std::string RULEFLAG;
  std::string DRAFTORDER;
  std::string VIDEOTYPE;
  std::string DISKTYPE;
  std::string LIMITTEXT;
  int FRANNAMEPOS = 0;
  int WEEKPOS = 0;
  int LIMITFLAGPOS = 0;
  int LIMITPOS = 0;
  int SCOREPOS = 0;
  // Added later, so optional: the past week that update corrects, 0 (also when
  // the file has no such line) for none.
  int CORRECTWEEK = 0;

  // The hand-over file as it was read, line by line. Lines of the menu program's
  // own values, comments and blank lines are written back unchanged in their
  // place; the lines of the fields above are rewritten from the members.
  std::vector<std::string> file_lines;
  // Per field of the block, in its order, how many lines of the file held it
  // (empty for a block that was not read from a file).
  std::vector<int> field_lines;

  // A text value of the menu program that the suite does not hold as a member
  // (for example DRIVEA); the empty text when the file has no such line.
  std::string extra(const std::string& name) const;
  // Sets such a value (appended as a new line when the file has none).
  void set_extra(const std::string& name, const std::string& value);

  bool is_true(int flag) const { return flag == TRUEVALUE; }
};

// The last week of the season is 20; after its update the week is 21.
constexpr int kSeasonEndWeek = 21;

// The week a WEEK text holds: one or two digits, blanks behind them ("2 ", "02",
// "21"), 1 to 21; nothing for any other text.
std::optional<int> week_number(std::string_view week);
// A floppy installation (program disk in A:, data disk in B:): DISKTYPE's numeric
// value is exactly 2, so "2" and "2.0" are one and "2.4" is not.
bool floppy_installation(const HandOver& block);

// A week as WEEK and SYSTEMP.DAT store it: its number left-justified in 2 ("2 ").
std::string stored_week(int week);

// The programs of the suite as readers of the block: each needs the fields it
// reads (docs/files.md, Hand-over file, lists them); `every` is all of them at once, as
// leaguecheck checks a block.
enum class BlockReader : unsigned {
  roster = 1,
  update = 2,
  kickoff = 4,
  playimport = 8,
  leaguereport = 16,
  leaguesetup = 32,  // --add-players and --schedule on a league set up
  every = 63,
};

// One thing wrong with a hand-over block: the file, the field (empty when the fault
// is the file's own) and what is wrong.
struct HandOverFault {
  std::string file;
  std::string field;
  std::string problem;
};
// "KICKOFF.BLK: DELMARK is missing"
std::string format_fault(const HandOverFault& fault);

// Everything that makes the block, read from the hand-over file `file`, unusable
// for `reader` on the league in `directory`: a field the reader needs missing, a
// field given more than once, a key or outcome code other than its fixed value,
// TRUEVALUE 0, a DELMARK that could begin a name, a WEEK that is no week 1 to 21,
// a SYSTEMP.DAT item outside the file, a league file (league_file_names) that is
// there but is not a regular file. A field's value is checked whoever reads it.
std::vector<HandOverFault> handover_faults(const HandOver& block, const std::string& file,
                                           const std::filesystem::path& directory,
                                           BlockReader reader = BlockReader::every);

// The check every program of the suite makes at start, before any league file is
// opened: the first fault of the block (league in the working directory) ends the
// program through the fatal path; a usable block gets its WEEK as its number ("02"
// becomes "2 ") and, without a LEAGUENAME, the league name of SYSTEMP.DAT.
void accept_handover(HandOver& block, const std::string& file, BlockReader reader);

// league_block with the check above for `reader` on the league in `directory`;
// the first fault ends the program (fatal with `exit_status`).
HandOver accepted_league_block(const std::filesystem::path& directory, BlockReader reader, int exit_status);

// Reads a hand-over file; a malformed line ends the program through the fatal
// path naming the file and the line number.
HandOver read_handover(const std::string& path);

// The bytes of the hand-over file of the block (the lines it was read from kept).
std::string handover_text(const HandOver& block);

// Writes the block back atomically (temporary file in the same directory, then rename).
void write_handover(const HandOver& block, const std::string& path);

// The block the suite's own menu program fills for a league whose SYSTEMP.DAT
// layout is the standard one (the values the league set-up program writes):
// TRUEVALUE -1, DELMARK "*", NAMESEP ",", DATAPATH "" (league files in the working
// directory), SYSFILE 10, WEEK "1 ", the key and outcome codes of the suite,
// KEYLISTEXTRA 79 (End), LISTPLACE 1, MONOVALUE 7, VIDEOTYPE "3", DISKTYPE "1",
// DRAFTORDER "2", FORMSCHEME 4, PICKSCHEME 3, NOTICESCHEME 1, MESSAGESCHEME 2.
HandOver default_handover();

// The block of the league in `directory` for the tools that work on a league
// without the menu program: its hand-over file, or the default block when the
// league has none. A file that cannot be read ends the program.
HandOver league_block(const std::filesystem::path& directory);

}  // namespace league
