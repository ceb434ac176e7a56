// A short season slice of the demo league in a real terminal: tmux on a private
// socket with an 80 x 25 window runs `kickoff --demo` in a fresh directory; keys
// go in through send-keys and every step waits until capture-pane shows what it
// should (no fixed sleeps). The slice: a two-round serpentine draft, starting
// players for two franchises, a trade, a waiver, three scoring plays and a FULL
// UPDATE; then the header must show week 2, the standings the credited points,
// and FRAN.DAT must hold them.
//
// Which players the keys reach follows from the demo description: the draft
// list runs by position and name, so pick k takes the k-th quarterback by name.
// The expected points come from the description's scoring table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/handover.h"
#include "data/league.h"
#include "data/records.h"
#include "tests/support/tmux_driver.h"
#include "tools/command_line.h"
#include "tools/leaguesetup_description.h"

namespace league {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kBinaryDir = LEAGUE_BINARY_DIR;

// A step that waits for the screen: on failure the complaint (with the screen)
// ends the test.
#define WAITED(complaint)                    \
  do {                                       \
    const std::string waited_ = (complaint); \
    ASSERT_TRUE(waited_.empty()) << waited_; \
  } while (0)

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The rows of a captured screen.
std::vector<std::string> rows_of(const std::string& screen) {
  std::vector<std::string> rows;
  std::istringstream in(screen);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

// The row that holds `part`, or "".
std::string row_with(const std::string& screen, const std::string& part) {
  for (const std::string& row : rows_of(screen)) {
    if (has(row, part)) return row;
  }
  return "";
}

// Whether the text stands in the right half of the screen (the right window).
bool shown_right(const std::string& screen, const std::string& text) {
  const std::size_t column = row_with(screen, text).find(text);
  return column != std::string::npos && column > 40;
}

// The value after a form label, up to the next blank ("" when empty).
std::string form_value(const std::string& screen, const std::string& label) {
  const std::string row = row_with(screen, label);
  std::istringstream after(row.substr(std::min(row.size(), row.find(label) + label.size())));
  std::string value;
  after >> value;
  return value == "║" ? "" : value;
}

// One tmux server on its own socket, one 80 x 25 window.
class Terminal : public TmuxServer {
 public:
  Terminal() : TmuxServer(LEAGUE_TMUX, "e2e") {}

  // Runs the command in the window, in the test's directory; its end shows as
  // ENDED=<status>.
  void start(const std::string& command) const {
    const std::string shell =
        "cd " + shell_quoted(dir().string()) + " && env TERM=tmux-256color " + command + "; echo ENDED=$?; sleep 600";
    tmux("new-session -d -s e2e -x 80 -y 25 " + shell_quoted(shell));
  }
  // Ends the window's command and runs the next one in a fresh window.
  void restart(const std::string& command) const {
    tmux("kill-session -t e2e");
    start(command);
  }
  std::string screen() const { return tmux("capture-pane -p -t e2e"); }
  void keys(const std::string& names) const { tmux("send-keys -t e2e " + names); }
  void type(const std::string& text) const { tmux("send-keys -t e2e -l " + shell_quoted(text)); }

  // Waits until the screen passes the check; "" then, else what the screen showed.
  std::string wait_for(const std::function<bool(const std::string&)>& check, const std::string& what) const {
    std::string shown;
    const std::string complaint = wait_until([&] { return check(shown = screen()) ? "" : "waited"; });
    return complaint.empty() ? "" : "waited for " + what + "; the screen shows:\n" + shown;
  }
  std::string wait_for_all(const std::vector<std::string>& parts) const {
    std::string what;
    for (const std::string& part : parts) what += "\"" + part + "\" ";
    return wait_for(
        [&](const std::string& shown) {
          return std::all_of(parts.begin(), parts.end(), [&](const std::string& p) { return has(shown, p); });
        },
        what);
  }
};

// The demo league as its description has it.
struct Demo {
  LeagueDescription description;
  std::vector<DescribedPlayer> quarterbacks;  // by name, as the draft list shows them
  std::vector<std::string> franchises;

  std::string name(const DescribedPlayer& player) const {
    return compose_player_name(player.last_name, player.first_name, default_handover().NAMESEP);
  }
  // The points of a quarterback's play by the description's scoring table: RUN
  // searches range lines 1 to 6, PASS lines 7 to 12.
  int qb_points(int play_type, int yards) const {
    const std::vector<ScoreRangeValues>& ranges = description.setup.scoring.group[1].ranges;
    const std::size_t first = play_type == 1 ? 0 : 6;
    for (std::size_t i = first; i < std::min(first + 6, ranges.size()); ++i) {
      if (ranges[i].low <= yards && yards <= ranges[i].high) return ranges[i].points;
    }
    return 0;
  }
};

Demo read_demo() {
  Demo demo;
  const DescriptionResult result = parse_description(read_text_file(kBinaryDir + "/demo-league.txt"));
  demo.description = result.description;
  for (const DescribedPlayer& player : demo.description.players) {
    if (player.position == 1) demo.quarterbacks.push_back(player);
  }
  std::sort(demo.quarterbacks.begin(), demo.quarterbacks.end(),
            [&](const DescribedPlayer& a, const DescribedPlayer& b) { return demo.name(a) < demo.name(b); });
  for (const std::string& franchise : demo.description.setup.franchises) {
    if (!franchise.empty()) demo.franchises.push_back(franchise);
  }
  return demo;
}

class SeasonSliceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_TMUX(LEAGUE_TMUX);  // CI requires it: there a missing tmux fails
    for (const std::string program : {"kickoff", "roster", "update"}) {
      ASSERT_EQ(::access((kBinaryDir + "/" + program).c_str(), X_OK), 0)
          << "the " << program << " program is not built";
    }
    demo = read_demo();
    ASSERT_GE(demo.quarterbacks.size(), 20u);
    ASSERT_EQ(demo.franchises.size(), 10u);
  }

  std::string league_file(const std::string& name) const { return (term.dir() / "demo-league" / name).string(); }
  std::string qb(int k) const { return demo.name(demo.quarterbacks[static_cast<std::size_t>(k)]); }

  // Pick k (0-based) of a serpentine draft: round 1 runs 1..n, round 2 n..1.
  int franchise_of_pick(int k) const {
    const int n = static_cast<int>(demo.franchises.size());
    return k < n ? k + 1 : 2 * n - k;
  }

  // One scoring play in the play form: jersey, the player the form fills in,
  // the play type by its menu hot key, yards; End saves it.
  void enter_play(const DescribedPlayer& player, const std::string& type_key, const std::string& type_name, int yards,
                  int points) {
    const std::string name = demo.name(player);
    term.keys("IC");
    WAITED(term.wait_for_all({"ENTER INFORMATION", "END=ADD-NEW-PLAY"}));
    term.type(player.jersey);
    if (player.jersey.size() < 4) term.keys("Enter");  // a full field ends by itself
    WAITED(term.wait_for_all({"PLAYER...: " + name}));
    term.keys("Enter");
    WAITED(term.wait_for_all({"SELECT SCORING PLAY TYPE"}));
    term.type(type_key);
    term.keys("Enter");
    WAITED(term.wait_for(
        [&](const std::string& shown) {
          return form_value(shown, "SCORING PLAY TYPE..:") != "" &&
                 has(row_with(shown, "SCORING PLAY TYPE..:"), type_name) && !has(shown, "SELECT SCORING PLAY TYPE");
        },
        "the play type " + type_name));
    term.type(std::to_string(yards));
    term.keys("Enter");
    WAITED(term.wait_for(
        [&](const std::string& shown) { return form_value(shown, "ASSIGNED PSK POINTS:") == std::to_string(points); },
        "the points " + std::to_string(points)));
    term.keys("End");
    WAITED(term.wait_for(
        [&](const std::string& shown) {
          for (const std::string& row : rows_of(shown)) {
            if (has(row, name.substr(0, 16)) && has(row, type_name) && !has(row, "PLAYER...:") &&
                form_value(shown, "ASSIGNED PSK POINTS:").empty()) {
              return true;
            }
          }
          return false;
        },
        "the play of " + name + " in the list and an empty form"));
  }

  void back_to_main_menu() { WAITED(term.wait_for_all({"MAIN MENU", "SELECT DESIRED OPTION", "CURRENT WEEK"})); }

  // The FRAN.DAT record of a player on a franchise's active roster.
  std::vector<std::string> active_record(const std::string& name, const std::string& franchise) const {
    Files files(0, "*");
    std::string offsets;
    files.OPENFILE(league_file(fran::FILENAME), 1, offsets, fran::SPEC, kFieldWidthDigits);
    std::vector<std::string> fields;
    for (long r = 1; r <= files.record_count(1, fran::LENGTH); ++r) {
      files.GETDATA(fields, 1, fran::LENGTH, r, kFieldWidthDigits, fran::SPEC);
      if (fields[fran::NAME] == name && fields[fran::FRANCHISE] == franchise && fields[fran::STATUS].empty()) {
        return fields;
      }
    }
    return {};
  }

  Terminal term;
  Demo demo;
};

TEST_F(SeasonSliceTest, DraftLineupsTradeWaiverPlaysAndFullUpdate) {
  term.start(kBinaryDir + "/kickoff --demo");
  ASSERT_NO_FATAL_FAILURE(back_to_main_menu());

  // A second menu program on the same league is refused and touches nothing.
  const std::string systemp = run_command("cat " + shell_quoted(league_file("SYSTEMP.DAT")));
  const std::string second = run_command("cd " + shell_quoted((term.dir() / "demo-league").string()) + " && " +
                                         kBinaryDir + "/kickoff; echo ENDED=$?");
  EXPECT_TRUE(has(second, "in use by another program of the suite")) << second;
  EXPECT_TRUE(has(second, "ENDED=1")) << second;
  EXPECT_EQ(run_command("cat " + shell_quoted(league_file("SYSTEMP.DAT"))), systemp);

  // Draft night, by round: twenty picks, each the first quarterback left.
  term.keys("Enter");
  WAITED(term.wait_for_all({"SELECT METHOD", "METHOD 1 - DRAFT BY ROUND"}));
  term.keys("Enter");
  for (int k = 0; k < 20; ++k) {
    const std::string round = std::to_string(k / 10 + 1);
    const std::string pick = std::to_string(franchise_of_pick(k));
    const std::string franchise = demo.franchises[static_cast<std::size_t>(franchise_of_pick(k) - 1)];
    WAITED(term.wait_for(
        [&](const std::string& shown) {
          return form_value(shown, "CURRENT ROUND") == round && form_value(shown, "CURRENT PICK") == pick &&
                 has(shown, "FRAN:  " + franchise) && has(shown, "=PICK-PLAYER") && has(shown, qb(k));
        },
        "pick " + std::to_string(k + 1) + ": round " + round + ", franchise " + pick + " on the clock"));
    term.keys("Enter");
    WAITED(term.wait_for_all({"F1=NEXT-PICK", "F2=REVERSE-PICK"}));
    term.keys("F1");
  }
  WAITED(term.wait_for(
      [&](const std::string& shown) {
        return form_value(shown, "CURRENT ROUND") == "3" && form_value(shown, "CURRENT PICK") == "1" &&
               has(shown, "=PICK-PLAYER");
      },
      "round 3, franchise 1 on the clock"));
  term.keys("Escape");
  WAITED(term.wait_for_all({"SELECT METHOD"}));
  term.keys("Escape");
  ASSERT_NO_FATAL_FAILURE(back_to_main_menu());

  // Franchise 1 holds picks 1 and 20, franchise 2 picks 2 and 19: each starts
  // the first of its two by name (picks 1 and 2) and keeps the other on the bench.
  const std::string& ghosts = demo.franchises[0];
  const std::string& boots = demo.franchises[1];
  term.type("s");
  term.keys("Enter");
  for (int f = 0; f < 2; ++f) {
    WAITED(term.wait_for_all({"SELECT FRANCHISE", "STARTING TEAM"}));
    term.keys("Enter");
    WAITED(term.wait_for_all({"FRAN: " + demo.franchises[static_cast<std::size_t>(f)], "=START-PLAYER"}));
    term.keys("Enter");
    WAITED(term.wait_for([&](const std::string& shown) { return shown_right(shown, qb(f).substr(0, 16)); },
                         qb(f) + " in the starting team (the right window)"));
    term.keys("Escape");
  }
  WAITED(term.wait_for_all({"SELECT FRANCHISE"}));
  term.keys("Escape");
  ASSERT_NO_FATAL_FAILURE(back_to_main_menu());

  // Trade franchise 1's bench player (pick 20) to franchise 2.
  term.type("t");
  term.keys("Enter");
  WAITED(term.wait_for_all({"SELECT FIRST FRANCHISE"}));
  term.keys("Enter");
  WAITED(term.wait_for_all({"SELECT SECOND FRANCHISE"}));
  term.keys("Enter");
  WAITED(term.wait_for_all({"FRAN: " + ghosts, "FRAN: " + boots, "=TRADE PLAYER", qb(19).substr(0, 16)}));
  term.keys("Down Enter");
  WAITED(term.wait_for([&](const std::string& shown) { return shown_right(shown, qb(19).substr(0, 16)); },
                       qb(19) + " with " + boots + " (the right window)"));
  term.keys("Escape");
  WAITED(term.wait_for_all({"SELECT FIRST FRANCHISE"}));
  term.keys("Escape");
  ASSERT_NO_FATAL_FAILURE(back_to_main_menu());

  // Waive franchise 3's first player by name (pick 3).
  term.type("p");
  term.keys("Enter");
  WAITED(term.wait_for_all({"SELECT FRANCHISE", "PLAYERS ON WAIVERS"}));
  term.keys("Down Down Enter");
  WAITED(term.wait_for_all({"FRAN: " + demo.franchises[2], "=PUT-PLAYER-ON-WAIVERS"}));
  term.keys("Enter");
  WAITED(term.wait_for([&](const std::string& shown) { return shown_right(shown, qb(2).substr(0, 16)); },
                       qb(2) + " under PLAYERS ON WAIVERS"));
  term.keys("Escape");
  WAITED(term.wait_for_all({"SELECT FRANCHISE"}));
  term.keys("Escape");
  ASSERT_NO_FATAL_FAILURE(back_to_main_menu());

  // Week 1's plays: a run of the starter of franchise 1, a pass of the starter
  // of franchise 2 and a run of franchise 2's bench player (pick 19); then a
  // FULL UPDATE.
  const DescribedPlayer& starter1 = demo.quarterbacks[0];
  const DescribedPlayer& starter2 = demo.quarterbacks[1];
  const DescribedPlayer& bench2 = demo.quarterbacks[18];
  const int run15 = demo.qb_points(1, 15);
  const int pass45 = demo.qb_points(2, 45);
  const int run5 = demo.qb_points(1, 5);
  // The line-up check comes first: the other franchises started nobody.
  term.type("u");
  term.keys("Enter");
  WAITED(term.wait_for_all({"LINE-UP CHECK FOR WEEK 1", "ENTER=GO ON TO THE UPDATE"}));
  term.keys("Enter");
  WAITED(term.wait_for_all({"ENTER / EDIT PLAYS", "UPDATE LEAGUE'S SCORES"}));
  term.keys("Enter");
  WAITED(term.wait_for_all({"WHEN ENTERING PLAYS - SELECT FROM"}));
  term.keys("Enter");
  WAITED(term.wait_for_all({"INSERT=ADD-NEW-PLAY", "SCORING TYPE"}));
  ASSERT_NO_FATAL_FAILURE(enter_play(starter1, "r", "RUN", 15, run15));
  ASSERT_NO_FATAL_FAILURE(enter_play(starter2, "p", "PASS", 45, pass45));
  ASSERT_NO_FATAL_FAILURE(enter_play(bench2, "r", "RUN", 5, run5));
  term.keys("Escape");
  WAITED(term.wait_for_all({"INSERT=ADD-NEW-PLAY"}));
  term.keys("Escape");
  WAITED(term.wait_for_all({"ENTER / EDIT PLAYS", "UPDATE LEAGUE'S SCORES"}));
  term.type("u");
  term.keys("Enter");
  WAITED(term.wait_for_all({"FULL UPDATE", "ASSIGN POINTS TO PLAYS ONLY"}));
  term.keys("Enter");
  // Back in the menu program: the week just closed, then the menu on a key.
  WAITED(term.wait_for_all({"RESULTS OF WEEK 1", "MOST POINTS: " + (run15 >= pass45 ? ghosts : boots)}));
  term.keys("Enter");
  WAITED(term.wait_for_all({"MAIN MENU", "CURRENT WEEK 2", "SELECT DESIRED OPTION"}));

  // The standings: franchise 1 first with its starter's points, franchise 2
  // second with its starter's points and the bench player's as bench points.
  term.type("l");
  term.keys("Enter");
  WAITED(term.wait_for_all({"FRANCHISES BY STARTER POINTS", "ENTER=PLAYERS"}));
  const std::string standings = term.screen();
  auto row_words = [](const std::string& row) {
    std::vector<std::string> words;
    std::istringstream in(row);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
  };
  // "║ 1 GRIDIRON GHOSTS 9 9 0 ║": rank, name words, week 1, season, bench.
  const std::vector<std::string> first = row_words(row_with(standings, ghosts));
  const std::vector<std::string> second_row = row_words(row_with(standings, boots));
  ASSERT_GE(first.size(), 6u) << standings;
  ASSERT_GE(second_row.size(), 6u) << standings;
  EXPECT_EQ(first[1], run15 >= pass45 ? "1" : "2") << standings;
  EXPECT_EQ(std::vector<std::string>(first.end() - 4, first.end() - 1),
            (std::vector<std::string>{std::to_string(run15), std::to_string(run15), "0"}))
      << standings;
  EXPECT_EQ(second_row[1], pass45 >= run15 ? "1" : "2") << standings;
  EXPECT_EQ(std::vector<std::string>(second_row.end() - 4, second_row.end() - 1),
            (std::vector<std::string>{std::to_string(pass45), std::to_string(pass45), std::to_string(run5)}))
      << standings;
  term.keys("Down Enter");
  WAITED(term.wait_for_all({boots + ": STARTER POINTS", "(" + std::to_string(run5) + ")"}));
  EXPECT_TRUE(has(row_with(term.screen(), demo.name(bench2)), "(" + std::to_string(run5) + ")")) << term.screen();
  term.keys("Escape");
  WAITED(term.wait_for_all({"FRANCHISES BY STARTER POINTS", "ENTER=PLAYERS"}));
  term.keys("Escape");
  ASSERT_NO_FATAL_FAILURE(back_to_main_menu());
  term.type("q");
  term.keys("Enter");
  WAITED(term.wait_for_all({"ENDED=0"}));

  // The files: week 2, the points of week 1 in the three players' records.
  const HandOver block = read_handover(league_file("KICKOFF.BLK"));
  EXPECT_EQ(block.WEEK, "2 ");
  EXPECT_EQ(block.CALLER, "UPDATE");
  const std::vector<std::string> s1 = active_record(demo.name(starter1), ghosts);
  const std::vector<std::string> s2 = active_record(demo.name(starter2), boots);
  const std::vector<std::string> b2 = active_record(demo.name(bench2), boots);
  ASSERT_FALSE(s1.empty() || s2.empty() || b2.empty());
  EXPECT_EQ(s1[static_cast<std::size_t>(fran::STARTPTS(1))], std::to_string(run15));
  EXPECT_EQ(s2[static_cast<std::size_t>(fran::STARTPTS(1))], std::to_string(pass45));
  EXPECT_EQ(b2[static_cast<std::size_t>(fran::BENCHPTS(1))], std::to_string(run5));
  EXPECT_EQ(b2[static_cast<std::size_t>(fran::STARTPTS(1))], "");
  EXPECT_EQ(active_record(qb(19), ghosts), std::vector<std::string>{});  // traded away
  EXPECT_FALSE(active_record(qb(19), boots).empty());

  // Started again on the league's directory, the menu comes back as it was
  // left: week 2, and the standings still hold the week's points.
  term.restart(kBinaryDir + "/kickoff demo-league");
  WAITED(term.wait_for_all({"KITCHEN TABLE LEAGUE", "MAIN MENU", "CURRENT WEEK 2"}));
  EXPECT_FALSE(has(term.screen(), "RESULTS OF WEEK")) << "the results show once\n" << term.screen();
  term.type("l");
  term.keys("Enter");
  WAITED(term.wait_for_all({"FRANCHISES BY STARTER POINTS", "ENTER=PLAYERS"}));
  EXPECT_EQ(row_with(term.screen(), ghosts), row_with(standings, ghosts)) << term.screen();
  term.keys("Escape");
  ASSERT_NO_FATAL_FAILURE(back_to_main_menu());
  term.keys("Escape");
  WAITED(term.wait_for_all({"ENDED=0"}));
}

// From kickoff into roster and back, the terminal stays in screen mode: the
// pane's byte stream (pipe-pane) never leaves the alternate screen, so the
// shell's screen never shows in between, and after the notice "RETURNING TO THE
// MAIN MENU" nothing changes the pane until kickoff draws its first screen.
TEST_F(SeasonSliceTest, TheScreenPassesFromProgramToProgramWithoutTheShell) {
  term.start(kBinaryDir + "/kickoff --demo");
  ASSERT_NO_FATAL_FAILURE(back_to_main_menu());
  const fs::path stream = term.dir() / "pane.bytes";
  term.tmux("pipe-pane -t e2e -o " + shell_quoted("cat >> " + shell_quoted(stream.string())));
  term.type("S");  // SELECT STARTING PLAYERS
  term.keys("Enter");
  WAITED(term.wait_for([](const std::string& shown) { return !has(shown, "MAIN MENU"); }, "the roster program"));
  for (int i = 0; i < 4 && !has(term.screen(), "MAIN MENU"); ++i) {
    term.keys("Escape");
    std::this_thread::sleep_for(300ms);
  }
  ASSERT_NO_FATAL_FAILURE(back_to_main_menu());
  term.tmux("pipe-pane -t e2e");  // the stream ends
  const std::string bytes = run_command("cat " + shell_quoted(stream.string()));
  const std::string leave_alternate = "\x1b[?1049l";
  const std::string enter_alternate = "\x1b[?1049h";
  EXPECT_FALSE(has(bytes, leave_alternate)) << "the alternate screen was left on the way";
  const std::size_t notice = bytes.rfind("RETURNING TO THE");
  ASSERT_NE(notice, std::string::npos) << "no end notice in the stream";
  const std::size_t next_screen = bytes.find("\x1b[H\x1b[J", notice);
  ASSERT_NE(next_screen, std::string::npos) << "kickoff never drew its screen";
  const std::string between = bytes.substr(notice, next_screen - notice);
  EXPECT_FALSE(has(between, leave_alternate) || has(between, enter_alternate))
      << "the terminal changed mode between the notice and kickoff's screen";
  term.keys("Escape");
  WAITED(term.wait_for_all({"ENDED=0"}));
  EXPECT_EQ(rows_of(term.tmux("display -p -t e2e '#{alternate_on}'")).at(0), "0") << "QUIT restores the terminal";
}

// A mark exported in the shell is no hand-over: the menu program starts as usual,
// on the alternate screen, and QUIT gives the shell its screen back.
TEST_F(SeasonSliceTest, AMarkExportedInTheShellHandsNoScreenOn) {
  term.start("sh -c " + shell_quoted("export LEAGUE_SCREEN_HANDED_ON=1; exec " + kBinaryDir + "/kickoff --demo"));
  ASSERT_NO_FATAL_FAILURE(back_to_main_menu());
  EXPECT_EQ(rows_of(term.tmux("display -p -t e2e '#{alternate_on}'")).at(0), "1") << "drawn on the main screen";
  term.keys("Escape");
  WAITED(term.wait_for_all({"ENDED=0"}));
  EXPECT_EQ(rows_of(term.tmux("display -p -t e2e '#{alternate_on}'")).at(0), "0") << "QUIT restores the terminal";
  EXPECT_FALSE(has(term.screen(), "MAIN MENU")) << term.screen();
}

// roster in a terminal of 24 rows: the notice says how to go on; Ctrl-C ends the
// program with status 130 and the terminal restored, without a return to kickoff.
TEST_F(SeasonSliceTest, CtrlCAtTheSizeNoticeEndsWithoutAReturnToTheMenu) {
  term.start(kBinaryDir + "/kickoff --demo");
  ASSERT_NO_FATAL_FAILURE(back_to_main_menu());
  term.type("S");  // SELECT STARTING PLAYERS
  term.keys("Enter");
  WAITED(term.wait_for([](const std::string& shown) { return !has(shown, "MAIN MENU"); }, "the roster program"));
  term.tmux("resize-window -t e2e -x 80 -y 24");
  WAITED(term.wait_for_all(
      {"SCREEN NEEDS 80 x 25 - THIS TERMINAL IS 80 x 24", "ENLARGE THE WINDOW TO 80 x 25, OR PRESS CTRL-C TO LEAVE"}));
  term.keys("C-c");
  WAITED(term.wait_for_all({"ENDED=130"}));
  const std::string screen = term.screen();
  EXPECT_TRUE(has(screen, "roster: ended by SIGINT")) << screen;
  EXPECT_FALSE(has(screen, "MAIN MENU")) << screen;
  EXPECT_EQ(rows_of(term.tmux("display -p -t e2e '#{alternate_on}'")).at(0), "0");
}

// A program started on a handed-on screen that refuses to run (here: no league,
// no hand-over file) restores the terminal before its message, so the shell is
// usable again.
TEST(ScreenHandOverTest, AProgramThatRefusesItsStartRestoresTheTerminal) {
  REQUIRE_TMUX(LEAGUE_TMUX);
  for (const std::string program : {"roster", "kickoff", "update"}) {
    ASSERT_EQ(::access((kBinaryDir + "/" + program).c_str(), X_OK), 0) << "the " << program << " program is not built";
    Terminal term;
    // The previous program's screen: the alternate screen with a notice on it.
    const std::string handed_on =
        "printf '\\033[?1049hRETURNING'; LEAGUE_SCREEN_HANDED_ON=$$:$(stat -L -c %d:%i /proc/$$/fd/1) exec " +
        kBinaryDir + "/" + program + " </dev/tty";
    term.start("sh -c " + shell_quoted(handed_on));
    WAITED(term.wait_for_all({"ENDED="}));
    const std::string screen = term.screen();
    EXPECT_FALSE(has(screen, "ENDED=0")) << program << ":\n" << screen;
    EXPECT_TRUE(has(screen, program + ": ")) << program << " names itself in its message:\n" << screen;
    EXPECT_EQ(rows_of(term.tmux("display -p -t e2e '#{alternate_on}'")).at(0), "0")
        << program << " left the alternate screen on:\n"
        << screen;
  }
}

TEST(KickoffProgramTest, HelpAndRefusals) {
  const std::string kickoff = kBinaryDir + "/kickoff";
  const std::string help = run_command(kickoff + " --help; echo ENDED=$?");
  EXPECT_TRUE(has(help, "usage: kickoff [FILE | DIR]")) << help;
  EXPECT_TRUE(has(help, "ENDED=0")) << help;
  const std::string wrong = run_command(kickoff + " --fast; echo ENDED=$?");
  EXPECT_TRUE(has(wrong, "unknown option --fast") && has(wrong, "ENDED=2")) << wrong;
  // No league: a clear message before any screen, nothing created.
  char pattern[] = "/tmp/league-e2e-XXXXXX";
  const fs::path empty = ::mkdtemp(pattern);
  const std::string none =
      run_command("cd " + shell_quoted(empty.string()) + " && " + kickoff + " </dev/null; echo ENDED=$?");
  EXPECT_TRUE(has(none, "no hand-over file KICKOFF.BLK") && has(none, "ENDED=1")) << none;
  EXPECT_TRUE(fs::is_empty(empty));
  // A directory given in place of the file is the league there, not a file.
  fs::create_directory(empty / "league");
  const std::string no_league =
      run_command("cd " + shell_quoted(empty.string()) + " && " + kickoff + " league </dev/null; echo ENDED=$?");
  EXPECT_TRUE(has(no_league, "no hand-over file league/KICKOFF.BLK") && has(no_league, "ENDED=1")) << no_league;
  EXPECT_TRUE(fs::is_empty(empty / "league"));
  EXPECT_EQ(std::distance(fs::directory_iterator(empty), fs::directory_iterator()), 1);
  fs::remove_all(empty);
}

}  // namespace
}  // namespace league
