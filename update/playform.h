// The play form (window 3, rows 7 to 12 of the screen): five fields of one play,
// JERSEY, NAME, PLAYTYPE, YARDS and POINTS, with the player's position, franchise
// and club shown beside them. The form is driven by tables of two-digit entries,
// one per field 1..5: where a field sits, which record field it edits, whether it
// may stay empty, which lookup replaces the editor on an empty field, how a typed
// value is checked, what happens after it is stored and where the cursor keys go.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "toolkit/screen.h"

namespace league {

struct UpdateProgram;

constexpr WindowId kFormWindow{3};
constexpr int kFormFields = 5;

// Lookup kinds of an empty field.
namespace formlookup {
constexpr int NONE = 1;
constexpr int PLAYERLIST = 2;
constexpr int TYPEMENU = 3;
}  // namespace formlookup

// Check kinds of a typed value.
namespace formcheck {
constexpr int JERSEY = 2;
constexpr int NONE = 3;
constexpr int PLAYTYPE = 4;
constexpr int YARDS = 5;
constexpr int POINTS = 6;
}  // namespace formcheck

// Actions after a value is stored.
namespace formaction {
constexpr int NONE = 1;
constexpr int COPYPLAYER = 2;
constexpr int SHOWTYPENAME = 3;
constexpr int PROPOSEPOINTS = 4;
}  // namespace formaction

// Empty-value rule of a field.
constexpr int kEmptyAllowed = 1;
constexpr int kEmptyNotAllowed = 2;

struct PlayFormTables {
  PlayFormTables();

  std::string widths = "0420020303";
  std::string columns;  // "14" twice, then "60" three times
  std::string rows = "0203030405";
  std::string record_fields = "0102060709";
  std::string empty_value = "0102020201";
  std::string lookups = "0102030101";
  std::string checks = "0203040506";
  std::string actions = "0202030401";
  std::string left = "0102020202";
  std::string right = "0303030303";
  std::string up = "0101030304";
  std::string down = "0202040505";
  int first = 1;
  int last = kFormFields;
};

// Entry k (1-based) of a table of two-digit numbers.
int table_entry(const std::string& table, int k);

enum class PlayFormMode { add, change };

// How a run of the form ended.
enum class PlayFormEnd {
  escaped,  // ESC: nothing written
  saved,    // End: the play is on disk and in index 1
};

// ---- The form window ------------------------------------------------------------

// Defines and shows window 3 with the labels and empty values.
void open_play_form(UpdateProgram& program);
void close_play_form(UpdateProgram& program);
// Shows every value of the play (record fields 1..9) in the form.
void show_play(UpdateProgram& program, const std::vector<std::string>& play);
// The value cells blank again: the form shows no play.
void blank_play_form(UpdateProgram& program);

// Runs the form over the play (new mode: an empty field array; change mode: the
// play read from `record`, whose index entry is `remembered_key`) until ESC or End.
// On End the play is written at once: new mode takes a new record and adds its key
// to index 1, change mode rewrites the record and changes its key when it changed.
// `saved_key` receives the saved play's index entry.
PlayFormEnd run_play_form(UpdateProgram& program, PlayFormMode mode, std::vector<std::string>& play, long record,
                          const std::string& remembered_key, std::string& saved_key);

// ---- Checks of typed values (the stored text, or nothing when refused) -------------

// A play type: a whole number from 1 to 14, stored as its decimal text. A fraction
// ("2.5") is refused too: it names no type, so the list, the form and the point rule
// would each make something different of it.
std::optional<std::string> checked_play_type(const std::string& text);
// Yards: an optional minus sign followed by digits, not above 100.
std::optional<std::string> checked_yards(const std::string& text);
// Points: a number (optional sign, digits, optional decimal part), stored rounded to
// a whole number.
std::optional<std::string> checked_points(const std::string& text);

// The name of a play type held as text: the name of types 1..14, blanks for
// anything else (an empty type, 0, 15, garbage).
std::string play_type_name(const UpdateProgram& program, const std::string& playtype);

}  // namespace league
