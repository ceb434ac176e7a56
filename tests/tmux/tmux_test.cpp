// The toolkit demo in a real terminal: tmux on a private socket with a fixed
// 80 x 25 window runs a shell, the shell runs the demo, keys go in through
// send-keys and the screen comes back through capture-pane. The demo writes a
// dump of its video buffer after every present; the pane must show exactly
// that text, in those colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/cp437.h"
#include "tests/support/tmux_driver.h"

namespace league {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A newline at the end adds no empty line, and an empty text gives no lines at all.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Lets two rows compare equal when only one of them still has its trailing blanks.
std::string rstrip(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// One entry for each character, so that an index here is a screen column: "é" is two bytes but one
// entry. A byte that starts no complete character becomes an entry of its own, which keeps the
// loop moving.
std::vector<std::string> utf8_chars(const std::string& text) {
  std::vector<std::string> chars;
  for (std::size_t i = 0; i < text.size();) {
    cp437::Utf8Char c;
    const std::size_t length = cp437::decode_utf8(std::string_view(text).substr(i), c) == cp437::Utf8Status::Complete
                                   ? static_cast<std::size_t>(c.length)
                                   : 1;
    chars.push_back(text.substr(i, length));
    i += length;
  }
  return chars;
}

// ---------------------------------------------------------------- what the demo says it shows

struct Colours {
  int fg = -1;  // terminal colour numbers 0..15, -1 default
  int bg = -1;
  bool operator==(const Colours&) const = default;
};

// Bits 0 to 2 of the attribute are the foreground, bit 3 makes it bright and bits 4 to 6 are the
// background; bit 7 is ignored. 0x1E gives foreground 6, mapped to 3 and brightened to 11, and
// background 1, mapped to 4.
Colours colours_of(std::uint8_t attr) {
  // The PC numbers have blue in bit 0 and red in bit 2, the terminal's the other way round, so 1
  // and 4 change places, as do 3 and 6.
  constexpr std::array<int, 8> pc_to_ansi = {0, 4, 2, 6, 1, 5, 3, 7};
  return {pc_to_ansi[attr & 7] + ((attr & 8) != 0 ? 8 : 0), pc_to_ansi[(attr >> 4) & 7]};
}

struct Dump {
  std::vector<std::string> rows;                 // UTF-8 text of each row
  std::vector<std::vector<std::uint8_t>> attrs;  // attribute of each cell
  std::string cursor;
};

// Gives nothing while the file is absent or does not hold 25 rows of both kinds, so a caller that
// polls simply tries again. A row line has four characters in front of its cells, the last of them
// '|', and one behind; these five are cut off.
std::optional<Dump> read_dump(const fs::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  Dump dump;
  std::vector<std::string> grid;
  std::map<char, std::uint8_t> legend;
  std::string section;
  for (std::string line; std::getline(in, line);) {
    // The row lines look alike in both sections, so the last heading decides where they go.
    if (line == "text" || line == "attributes") {
      section = line;
    } else if (line.starts_with("legend")) {
      // An item is the letter, one character that is skipped, and the attribute in hexadecimal:
      // "a=1E" makes legend['a'] 0x1E.
      std::istringstream items(line.substr(6));
      for (std::string item; items >> item;)
        legend[item[0]] = static_cast<std::uint8_t>(std::stoi(item.substr(2), nullptr, 16));
    } else if (line.starts_with("cursor")) {
      dump.cursor = line;
    } else if (line.size() > 5 && line[3] == '|') {
      (section == "text" ? dump.rows : grid).push_back(line.substr(4, line.size() - 5));
    }
  }
  // Letters are translated only after the whole file is read, so the legend may stand before or
  // after the grid. A letter without a legend entry becomes attribute 0.
  for (const std::string& row : grid) {
    std::vector<std::uint8_t> attrs;
    for (char letter : row) attrs.push_back(legend[letter]);
    dump.attrs.push_back(attrs);
  }
  // The comparisons and searches below index rows 0 to 24 without a check of their own and rely on
  // this one.
  if (dump.rows.size() != 25 || dump.attrs.size() != 25) return std::nullopt;
  return dump;
}

// ---------------------------------------------------------------- what the pane shows

struct PaneCell {
  std::string ch;
  Colours colours;
};

// Applies the parameters from left to right on top of the colours in force. "0;33;44" resets both,
// then sets foreground 3 and background 4; "93" gives the bright foreground 11. Numbers that are
// not about colour, such as 1 for bold, change nothing.
void apply_sgr(const std::string& params, Colours& c) {
  std::vector<int> numbers;
  std::istringstream in(params);
  // An empty parameter counts as 0, and so does an empty list below: ESC [ m is a full reset.
  for (std::string part; std::getline(in, part, ';');) numbers.push_back(part.empty() ? 0 : std::stoi(part));
  if (numbers.empty()) numbers.push_back(0);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const int n = numbers[i];
    if (n == 0)
      c = {};
    else if (n >= 30 && n <= 37)
      c.fg = n - 30;
    else if (n >= 90 && n <= 97)
      c.fg = n - 90 + 8;
    else if (n == 39)
      c.fg = -1;
    else if (n >= 40 && n <= 47)
      c.bg = n - 40;
    else if (n >= 100 && n <= 107)
      c.bg = n - 100 + 8;
    else if (n == 49)
      c.bg = -1;
    else if ((n == 38 || n == 48) && i + 2 < numbers.size() && numbers[i + 1] == 5) {
      (n == 38 ? c.fg : c.bg) = numbers[i + 2];
      // Steps over the 5 and the colour number. In "38;5;44" the 44 would otherwise be taken for a
      // background colour.
      i += 2;
    }
  }
}

// capture-pane -e: text with the SGR sequences that colour it; the colours
// carry on from line to line.
std::vector<std::vector<PaneCell>> parse_pane(const std::string& captured) {
  std::vector<std::vector<PaneCell>> rows;
  Colours current;
  for (const std::string& line : lines_of(captured)) {
    std::vector<PaneCell> cells;
    std::string plain;
    for (std::size_t i = 0; i < line.size();) {
      if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
        // A control sequence runs to its first letter. Only those ending in 'm' carry colours; the
        // others are dropped without leaving a cell.
        const std::size_t end = line.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", i + 2);
        // A sequence that never ends takes the rest of the line with it.
        if (end == std::string::npos) break;
        if (line[end] == 'm') apply_sgr(line.substr(i + 2, end - i - 2), current);
        i = end + 1;
        continue;
      }
      if (line[i] == '\x1b') {  // charset selection and the like
        i += 2;
        continue;
      }
      // Everything up to the next escape has the same colours. The current byte is no escape, so
      // the run is at least one byte long.
      std::size_t next = line.find('\x1b', i);
      if (next == std::string::npos) next = line.size();
      for (const std::string& ch : utf8_chars(line.substr(i, next - i))) cells.push_back({ch, current});
      i = next;
    }
    rows.push_back(cells);
  }
  return rows;
}

// ---------------------------------------------------------------- tmux

class Tmux : public TmuxServer {
 public:
  // Set in the test's own process, so that commands started from here on inherit a UTF-8 locale,
  // which the frame characters and accented letters need.
  Tmux() : TmuxServer(LEAGUE_TMUX, "tmux") { ::setenv("LC_ALL", "C.UTF-8", 1); }

  fs::path dump_file() const { return dir() / "screen.dump"; }

  std::string capture() const { return tmux("capture-pane -p -t demo"); }
  // With -e the capture keeps the colour sequences that parse_pane reads.
  std::string capture_colours() const { return tmux("capture-pane -p -e -t demo"); }
  // Two flags, the alternate screen and then the cursor: "1 0" is the alternate screen with the
  // cursor hidden.
  std::string state() const {
    // The added newline guarantees a first line, even when tmux prints nothing.
    return rstrip(lines_of(tmux("display -p -t demo '#{alternate_on} #{cursor_flag}'") + "\n")[0]);
  }
  // The names are tmux key names with blanks between them, so "Down Enter" is two keys.
  void keys(const std::string& names) const { tmux("send-keys -t demo " + names); }
  // With -l tmux takes the text literally and not as key names; the quoting brings it through the
  // shell as one word.
  void type(const std::string& text) const { tmux("send-keys -t demo -l " + shell_quoted(text)); }
  void resize(int cols, int rows) const {
    tmux("resize-window -t demo -x " + std::to_string(cols) + " -y " + std::to_string(rows));
  }

  // A shell in an 80 x 25 window; then the demo from that shell, on the given
  // terminal type, which reports its end as EXIT=<status>.
  void start_demo(const std::string& terminal_type = "tmux-256color") {
    // The prompt is set to a known text so that the wait below can tell when the shell is ready
    // for typing.
    tmux("new-session -d -s demo -x 80 -y 25 " + shell_quoted("env PS1='READY$ ' sh"));
    // A failed ASSERT returns from start_demo only, but as it is called from SetUp, gtest then
    // leaves out the test body.
    ASSERT_EQ(wait_for([&] { return has(capture(), "READY$") ? "" : "no shell prompt"; }), "");
    // The inner shell writes its own process number and then becomes the demo through exec, so the
    // pid file names the demo itself. The outer shell stays to print the status. The typed line
    // shows "EXIT=$?", so a search for "EXIT=0" finds only the result.
    const std::string command = "sh -c 'echo $$ > " + (dir() / "pid").string() + "; exec env TERM=" + terminal_type +
                                " LEAGUE_DEMO_DUMP=" + dump_file().string() + " " + LEAGUE_DEMO + "'; echo EXIT=$?";
    type(command);
    keys("Enter");
  }
  pid_t demo_pid() const {
    std::ifstream in(dir() / "pid");
    // Stays 0 when the file is not there yet, which the caller must rule out before sending a
    // signal.
    pid_t pid = 0;
    in >> pid;
    return pid;
  }

  static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  // Polls until check() returns "" or patience runs out; returns the last complaint.
  static std::string wait_for(const std::function<std::string()>& check) { return wait_until(check); }

  // "" when the pane shows the dumped screen: the same text in every row and
  // (unless only the text is asked for) the same colours in every cell that
  // capture-pane reports.
  std::string pane_matches_dump(bool text_only = false) const {
    // The dump and the two captures are taken one after another, so a screen that changes in
    // between can give a complaint. That is why this is meant to be polled.
    const auto dump = read_dump(dump_file());
    if (!dump) return "no screen dump yet";
    const auto text = lines_of(capture());
    const auto cells = parse_pane(capture_colours());
    if (text.size() < 25 || cells.size() < 25) return "pane has fewer than 25 rows";
    for (int row = 0; row < 25; ++row) {
      if (rstrip(text[row]) != rstrip(dump->rows[row])) {
        return "row " + std::to_string(row + 1) + ": pane '" + rstrip(text[row]) + "', buffer '" +
               rstrip(dump->rows[row]) + "'";
      }
      if (text_only) continue;
      // The capture may hold fewer cells than the row has columns; only those it reports are
      // compared.
      for (std::size_t col = 0; col < cells[row].size() && col < 80; ++col) {
        const Colours want = colours_of(dump->attrs[row][col]);
        const Colours got = cells[row][col].colours;
        // The background counts in every cell, the foreground only where there is a character, as
        // a blank shows none.
        if (got.bg != want.bg || (cells[row][col].ch != " " && got.fg != want.fg)) {
          return "row " + std::to_string(row + 1) + " column " + std::to_string(col + 1) + ": pane colours " +
                 std::to_string(got.fg) + "/" + std::to_string(got.bg) + ", buffer " + std::to_string(want.fg) + "/" +
                 std::to_string(want.bg);
        }
      }
    }
    return "";
  }

  // Waits until the demo has presented a screen for which check(dump) holds and
  // the pane shows it.
  std::string wait_for_screen(const std::function<bool(const Dump&)>& check, bool text_only = false) const {
    // The dump is tested first, so the last complaint tells whether the demo never got to the
    // screen or the pane shows it differently.
    return wait_for([&]() -> std::string {
      const auto dump = read_dump(dump_file());
      if (!dump || !check(*dump)) return "the demo has not shown the expected screen";
      return pane_matches_dump(text_only);
    });
  }
};

// Row and column count from 1 and the length is in characters, not bytes; a stretch beyond the end
// of the row is cut short.
std::string cell_text(const Dump& dump, int row, int col, int length) {
  const auto chars = utf8_chars(dump.rows[static_cast<std::size_t>(row - 1)]);
  std::string out;
  for (int c = col; c < col + length && c <= static_cast<int>(chars.size()); ++c)
    out += chars[static_cast<std::size_t>(c - 1)];
  return out;
}

struct Place {
  int row = 0;  // 0: not on the screen
  int col = 0;
};

// Searches from the top row down and from left to right, so a text shown twice is reported at its
// first place. Whole characters are compared, which makes col a screen column even behind frame
// characters of several bytes.
Place find_text(const Dump& dump, const std::string& text) {
  const auto wanted = utf8_chars(text);
  for (int row = 1; row <= 25; ++row) {
    const auto chars = utf8_chars(dump.rows[static_cast<std::size_t>(row - 1)]);
    // Written as a sum because the sizes are unsigned: chars.size() - wanted.size() would wrap
    // round for a text longer than the row.
    for (std::size_t col = 0; col + wanted.size() <= chars.size(); ++col) {
      if (std::equal(wanted.begin(), wanted.end(), chars.begin() + static_cast<std::ptrdiff_t>(col))) {
        return {row, static_cast<int>(col) + 1};
      }
    }
  }
  return {};
}

bool shows(const Dump& dump, const std::string& text) {
  return find_text(dump, text).row != 0;
}

// The attribute of the text's first cell; -1 when the text is not shown.
int attr_of(const Dump& dump, const std::string& text) {
  const Place place = find_text(dump, text);
  // -1 equals no real attribute, so a wait for the bar's colour also fails while the text is
  // absent.
  if (place.row == 0) return -1;
  return dump.attrs[static_cast<std::size_t>(place.row - 1)][static_cast<std::size_t>(place.col - 1)];
}

class TmuxTest : public testing::Test {
 protected:
  void SetUp() override {
    // The macro returns from SetUp when it skips or fails, so no demo is started without tmux.
    REQUIRE_TMUX(LEAGUE_TMUX);
    tmux_.start_demo();
  }
  std::string screen_with(const std::string& text) const {
    return tmux_.wait_for_screen([&](const Dump& d) { return shows(d, text); });
  }
  // gtest makes a new fixture object for each test, so each has its own tmux server and demo.
  Tmux tmux_;
};

TEST_F(TmuxTest, PaneShowsTheVideoBufferAsKeysChangeIt) {
  ASSERT_EQ(screen_with("LOOKUP WINDOW"), "");
  const auto menu = read_dump(tmux_.dump_file());
  ASSERT_TRUE(menu);
  EXPECT_EQ(cell_text(*menu, 1, 1, 2), "╔═") << "header frame";
  EXPECT_TRUE(shows(*menu, "TOOLKIT DEMO"));
  EXPECT_TRUE(shows(*menu, "ESC=EXIT")) << "key legend";
  EXPECT_EQ(tmux_.state(), "1 0") << "alternate screen, cursor hidden";
  // The bar's colour is learnt from the entry it stands on at the start. The entry below must
  // differ, or the waits for the bar to move would prove nothing.
  const int menu_bar = attr_of(*menu, "LOOKUP WINDOW");
  ASSERT_NE(attr_of(*menu, "INPUT BOX"), menu_bar);

  tmux_.keys("Down");
  EXPECT_EQ(tmux_.wait_for_screen([&](const Dump& d) { return attr_of(d, "INPUT BOX") == menu_bar; }), "")
      << "menu bar down";
  tmux_.keys("Up");
  EXPECT_EQ(tmux_.wait_for_screen([&](const Dump& d) { return attr_of(d, "LOOKUP WINDOW") == menu_bar; }), "")
      << "menu bar up";

  tmux_.keys("Enter");
  ASSERT_EQ(screen_with("ADAMS"), "");
  // The list's bar is learnt in the same way, from the first name.
  const int list_bar = attr_of(*read_dump(tmux_.dump_file()), "ADAMS");
  tmux_.keys("Down");
  EXPECT_EQ(tmux_.wait_for_screen(
                [&](const Dump& d) { return attr_of(d, "BAKER") == list_bar && attr_of(d, "ADAMS") != list_bar; }),
            "")
      << "list bar down";
  tmux_.keys("PageDown");
  EXPECT_EQ(tmux_.wait_for_screen([&](const Dump& d) { return shows(d, "IRVING") && !shows(d, "ADAMS"); }), "")
      << "next page";
  tmux_.keys("PageUp");
  EXPECT_EQ(tmux_.wait_for_screen(
                [&](const Dump& d) { return shows(d, "BAKER") && shows(d, "IRVING") && !shows(d, "ADAMS"); }),
            "")
      << "page back: the old first row is the last";

  tmux_.keys("F10");
  ASSERT_EQ(screen_with("ENTER PLAYER TO GOTO"), "");
  // Three small letters are enough: the bar must land on SMITH.
  tmux_.type("smi");
  tmux_.keys("Enter");
  EXPECT_EQ(tmux_.wait_for_screen(
                [&](const Dump& d) { return attr_of(d, "SMITH") == list_bar && !shows(d, "ENTER PLAYER"); }),
            "")
      << "F10 goes to the typed name";

  tmux_.keys("F9");
  ASSERT_EQ(screen_with("SELECT ORDER"), "");
  tmux_.keys("Down Enter");
  EXPECT_EQ(tmux_.wait_for_screen(
                [&](const Dump& d) { return attr_of(d, "QUINN") == list_bar && !shows(d, "SELECT ORDER"); }),
            "")
      << "F9 sorts by team: ATL first";
  tmux_.keys("Enter");
  ASSERT_EQ(tmux_.wait_for_screen([&](const Dump& d) { return shows(d, "YOU PICKED") && shows(d, "QUINN"); }), "");
  tmux_.keys("F10");
  ASSERT_EQ(tmux_.wait_for_screen([&](const Dump& d) { return shows(d, "LOOKUP WINDOW") && !shows(d, "YOU PICKED"); }),
            "");

  tmux_.type("i");  // the menu's hot key
  EXPECT_EQ(tmux_.wait_for_screen([&](const Dump& d) { return attr_of(d, "INPUT BOX") == menu_bar; }), "") << "hot key";
  // The hot key has only moved the bar; Enter opens the entry.
  tmux_.keys("Enter");
  ASSERT_EQ(screen_with("ENTER A NAME"), "");
  tmux_.type("Smith é");
  EXPECT_EQ(screen_with("Smith é"), "") << "typed text, an accented letter among it";
  EXPECT_EQ(tmux_.state(), "1 1") << "cursor visible in the field";
  tmux_.keys("Enter");
  EXPECT_EQ(tmux_.wait_for_screen([&](const Dump& d) { return shows(d, "YOU TYPED") && shows(d, "Smith é"); }), "");
  tmux_.keys("F10");
  EXPECT_EQ(tmux_.wait_for_screen([&](const Dump& d) { return shows(d, "LOOKUP WINDOW") && !shows(d, "YOU TYPED"); }),
            "");
}

TEST_F(TmuxTest, SmallTerminalShowsTheSizeNoticeUntilResized) {
  ASSERT_EQ(screen_with("LOOKUP WINDOW"), "");
  tmux_.resize(70, 20);
  // The pane is searched directly, as wait_for_screen would refuse a pane of fewer than 25 rows.
  EXPECT_EQ(Tmux::wait_for([&] {
              return Tmux::has(tmux_.capture(), "SCREEN NEEDS 80 x 25 - THIS TERMINAL IS 70 x 20") ? ""
                                                                                                   : "no size notice";
            }),
            "");
  tmux_.resize(80, 25);
  // Passes only when text and colours match the dump again, so a notice left on the screen would
  // fail it.
  EXPECT_EQ(screen_with("LOOKUP WINDOW"), "") << "the screen comes back";
}

TEST_F(TmuxTest, NormalEndLeavesTheTerminalAsItWas) {
  ASSERT_EQ(screen_with("LOOKUP WINDOW"), "");
  tmux_.keys("Escape");
  EXPECT_EQ(
      Tmux::wait_for([&] { return Tmux::has(tmux_.capture(), "EXIT=0") ? "" : "demo did not end with status 0"; }), "");
  EXPECT_EQ(tmux_.state(), "0 1") << "main screen, cursor visible";
  EXPECT_FALSE(Tmux::has(tmux_.capture(), "LOOKUP WINDOW"));
  // Shows that the demo has given the terminal back in a state where the shell reads a line and
  // runs it.
  tmux_.type("echo STILL-COOKED");
  tmux_.keys("Enter");
  // The newline in front tells the command's output from the typed line, where the word comes
  // after "echo ".
  EXPECT_EQ(Tmux::wait_for([&] { return Tmux::has(tmux_.capture(), "\nSTILL-COOKED") ? "" : "shell does not echo"; }),
            "");
}

TEST_F(TmuxTest, SigtermEndsCleanly) {
  ASSERT_EQ(screen_with("LOOKUP WINDOW"), "");
  const pid_t pid = tmux_.demo_pid();
  // A process number of 0 would make kill signal the test's own process group.
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  // 143 is 128 + 15, the status that stands for SIGTERM.
  EXPECT_EQ(
      Tmux::wait_for([&] { return Tmux::has(tmux_.capture(), "EXIT=143") ? "" : "demo did not end with status 143"; }),
      "");
  const std::string pane = tmux_.capture();
  EXPECT_TRUE(Tmux::has(pane, "ended by SIGTERM")) << pane;
  EXPECT_EQ(tmux_.state(), "0 1") << "main screen, cursor visible";
}

// An 80 x 24 terminal: the notice says how to go on, and Ctrl-C at it ends the
// program as anywhere else, the terminal restored, status 130.
TEST_F(TmuxTest, AShortTerminalsNoticeSaysHowToGoOnAndCtrlCLeaves) {
  ASSERT_EQ(screen_with("LOOKUP WINDOW"), "");
  // One row short of the 25 needed, the width being right.
  tmux_.resize(80, 24);
  EXPECT_EQ(Tmux::wait_for([&] {
              const std::string pane = tmux_.capture();
              return Tmux::has(pane, "SCREEN NEEDS 80 x 25 - THIS TERMINAL IS 80 x 24") &&
                             Tmux::has(pane, "ENLARGE THE WINDOW TO 80 x 25, OR PRESS CTRL-C TO LEAVE")
                         ? ""
                         : "no size notice that says how to go on:\n" + pane;
            }),
            "");
  tmux_.keys("C-c");
  // 130 is 128 + 2, the status that stands for SIGINT, the signal of Ctrl-C.
  EXPECT_EQ(
      Tmux::wait_for([&] { return Tmux::has(tmux_.capture(), "EXIT=130") ? "" : "demo did not end with status 130"; }),
      "");
  EXPECT_EQ(tmux_.state(), "0 1") << "main screen, cursor visible";
}

// Terminals of the old kind: vt100 pads its strings ("$<5>") and has no alternate
// screen. The pane shows the buffer's text, and at the end the screen is cleared
// with the shell going on at the start of a row.
class Vt100Test : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_TMUX(LEAGUE_TMUX);
    tmux_.start_demo("vt100");
  }
  Tmux tmux_;
};

TEST_F(Vt100Test, PaneShowsTheBufferAndTheEndClearsIt) {
  // Compares the text only, since a vt100 has no colours to match the dump's attributes.
  const auto with = [&](const std::string& text) {
    return tmux_.wait_for_screen([&](const Dump& d) { return shows(d, text); }, true);
  };
  ASSERT_EQ(with("LOOKUP WINDOW"), "");
  // "$<" opens a padding mark in a terminal description. It is an instruction for the program that
  // writes the string and must not reach the screen.
  EXPECT_FALSE(Tmux::has(tmux_.capture(), "$<")) << tmux_.capture();
  tmux_.keys("Enter");
  EXPECT_EQ(with("ADAMS"), "") << "the lookup window";
  tmux_.keys("PageDown");
  EXPECT_EQ(tmux_.wait_for_screen([&](const Dump& d) { return shows(d, "IRVING") && !shows(d, "ADAMS"); }, true), "")
      << "next page";
  // The first Escape closes the lookup window and brings the menu back, the second ends the demo.
  // Waiting in between makes sure each key meets the right screen.
  tmux_.keys("Escape");
  ASSERT_EQ(with("LOOKUP WINDOW"), "");
  tmux_.keys("Escape");
  EXPECT_EQ(
      Tmux::wait_for([&] { return Tmux::has(tmux_.capture(), "EXIT=0") ? "" : "demo did not end with status 0"; }), "");
  const std::string pane = tmux_.capture();
  // Without an alternate screen there is nothing to switch back to, so the last screen goes away
  // only if the demo clears it.
  EXPECT_FALSE(Tmux::has(pane, "LOOKUP WINDOW")) << "the last screen stayed:\n" << pane;
  const auto rows = lines_of(pane);
  const auto exit_row =
      std::find_if(rows.begin(), rows.end(), [](const std::string& r) { return Tmux::has(r, "EXIT=0"); });
  // The iterator is used below, so the test must stop here when no row was found.
  ASSERT_NE(exit_row, rows.end());
  EXPECT_EQ(exit_row->find("EXIT=0"), 0u) << "the shell goes on at the start of a row:\n" << pane;
}

}  // namespace
}  // namespace league
