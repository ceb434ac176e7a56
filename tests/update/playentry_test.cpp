// Play entry (option 1 of update): scenarios through the virtual console on a small
// league, checking the play file byte for byte and, after every run, that index 1
// and the free chain agree with it.
#include "update/playentry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/clubs.h"
#include "tests/support/golden_file.h"
#include "tests/support/update_fixture.h"
#include "toolkit/screen.h"
#include "toolkit/virtual_console.h"
#include "update/playfile.h"
#include "update/playform.h"
#include "update/playlists.h"
#include "update/program.h"

namespace league {
namespace {

// ---- Harness ------------------------------------------------------------------------

// A virtual console that keeps the text of every screen it was given.
class RecordingConsole : public VirtualConsole {
 public:
  void present(const VideoBuffer& screen) override {
    VirtualConsole::present(screen);
    shown_.push_back(league::screen_text(screen));
  }
  // Each text of `known` as it came up, in order: once for every presented screen
  // that shows it after one that did not.
  std::vector<std::string> appearances(const std::vector<std::string>& known) const {
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
      for (const std::string& text : known) {
        const bool now = shown_[i].find(text) != std::string::npos;
        const bool before = i > 0 && shown_[i - 1].find(text) != std::string::npos;
        if (now && !before) seen.push_back(text);
      }
    }
    return seen;
  }
  bool ever_shown(const std::string& text) const {
    for (const std::string& screen : shown_) {
      if (screen.find(text) != std::string::npos) return true;
    }
    return false;
  }

 private:
  std::vector<std::string> shown_;
};

const std::vector<std::string> kTexts{
    "WHEN ENTERING PLAYS - SELECT FROM",
    "DEFAULT NOT ALLOWED",
    "JERSEY NUMBER NOT FOUND",
    "INVALID PLAY TYPE",
    "INVALID YARDAGE",
    "INVALID POINTS",
    "ESCAPE WITHOUT SAVING THE PLAY",
    "DELETE PLAY",
};
using Texts = std::vector<std::string>;

const PlayerRecord kSmith{.NAME = "SMITH, JOHN", .POS = "1QB", .STATUS = "N", .TEAM = "Chicago", .JERSEY = "12"};
const PlayerRecord kJones{.NAME = "JONES, BOB", .POS = "5K", .STATUS = "", .TEAM = "Miami", .JERSEY = "3"};
const PlayerRecord kBrown{.NAME = "BROWN, AL", .POS = "2RB", .STATUS = "N", .TEAM = "Dallas", .JERSEY = "32"};

// A play of a player, the other fields given.
PlayRecord play_of(const PlayerRecord& p, std::string type, std::string yards, std::string points) {
  return {.JERSEY = p.JERSEY,
          .NAME = p.NAME,
          .POS = p.POS,
          .TEAM = p.TEAM,
          .FRANCHISE = "",
          .PLAYTYPE = std::move(type),
          .YARDS = std::move(yards),
          .SPARE = "",
          .POINTS = std::move(points)};
}

std::string image(const PlayRecord& play) {
  return record_image(fields_of(play), play::SPEC, play::LENGTH);
}

// A league whose PLAYER.DAT holds SMITH (record 1), JONES (2) and BROWN (3), with
// UpdateScenario's test scoring: QB RUN 0-9 yards 6 and 10-99 yards 12 points, QB
// PASS 4, RB RUN 0-9 yards 6, K FIELD GOAL 0-39 yards 3 ...
struct Harness {
  explicit Harness(const std::vector<PlayerRecord>& players = {kSmith, kJones, kBrown}) {
    s.use_test_scoring();
    for (const PlayerRecord& p : players) s.lg.add_player(p);
  }

  // Starts update and runs option 1 `runs` times over the script; the keys must be
  // used up exactly (or run out inside the option, with until_keys_run_out).
  // Afterwards index 1 and the free chain must agree with the play file.
  void run_play_entry(const std::string& script, int runs = 1, bool until_keys_run_out = false) {
    console.queue_script(script);
    context = std::make_unique<UpdateContext>(console, s.lg.block);
    start_update(context->program);
    bool ran_out = false;
    try {
      for (int run = 0; run < runs; ++run) enter_plays(context->program);
    } catch (const ScriptExhausted&) {
      ran_out = true;
    }
    EXPECT_EQ(ran_out, until_keys_run_out) << script << "\nscreen:\n" << console.screen_text();
    EXPECT_EQ(console.keys_left(), 0u) << script << "\nkeys left unread; screen:\n" << console.screen_text();
    systemp_open_after = context->program.SYSTEMPOPEN;
    open_systemp(context->program);  // the chain head is read from it (closed between options on floppies)
    for (const std::string& problem : play_file_problems(context->program)) ADD_FAILURE() << script << ": " << problem;
  }

  void add_plays(const std::vector<PlayRecord>& plays) {
    for (const PlayRecord& play : plays) s.lg.add_play(1, play);
  }
  std::string plays() const { return s.lg.bytes(FixtureLeague::play_file(1)); }
  std::string play_head() const { return s.lg.systemp_item(s.lg.block.PLAYFREEPOS, 4); }
  Texts shown() const { return console.appearances(kTexts); }

  UpdateScenario s;
  RecordingConsole console;
  std::unique_ptr<UpdateContext> context;  // destroyed before the league
  bool systemp_open_after = false;         // SYSTEMP.DAT open when the option had ended
};

// ---- Adding plays ------------------------------------------------------------------------

TEST(PlayEntryTest, ANewPlayByJerseyTakesThePlayerAndTheProposedPoints) {
  Harness h;
  // ALL PLAYERS; Insert; jersey 12; the copied name; RUN from the type menu; 15 yards
  // (12 points proposed); End saves; ESC leaves the next empty form, then the list.
  h.run_play_entry("{ENTER}{INS}12{ENTER}{ENTER}{ENTER}15{ENTER}{END}{ESC}{ESC}");
  EXPECT_EQ(h.plays(), image(play_of(kSmith, "1", "15", "12")));
  EXPECT_EQ(h.shown(), Texts{"WHEN ENTERING PLAYS - SELECT FROM"});
}

TEST(PlayEntryTest, ANewPlayFromThePlayerListKeepsPointsTypedOverTheProposal) {
  Harness h;
  // An empty jersey passes; the empty name opens the list (by club: SMITH, BROWN,
  // JONES); BROWN; RUN; 5 yards propose 6 points; 9 is typed over them.
  h.run_play_entry("{ENTER}{INS}{ENTER}{DOWN}{ENTER}{ENTER}5{ENTER}9{ENTER}{END}{ESC}{ESC}");
  EXPECT_TRUE(h.console.ever_shown("ASSIGNED PSK POINTS: 6  "));
  EXPECT_EQ(h.shown(), Texts{"WHEN ENTERING PLAYS - SELECT FROM"});
  EXPECT_EQ(h.plays(), image(play_of(kBrown, "1", "5", "9")));
}

TEST(PlayEntryTest, FormMessagesLeaveTheCursorInTheFieldAndThePlayUnchanged) {
  // After Insert. `ok` enters jersey 12, its name and RUN, leaving the cursor on YARDS.
  const std::string ok = "12{ENTER}{ENTER}{ENTER}";
  struct Case {
    std::string keys;
    Texts messages;
    std::optional<PlayRecord> saved;
  };
  const std::vector<Case> cases{
      {"99{ENTER}{ESC}", {"JERSEY NUMBER NOT FOUND"}, std::nullopt},
      {ok + "{ENTER}15{ENTER}{END}{ESC}", {"DEFAULT NOT ALLOWED"}, play_of(kSmith, "1", "15", "12")},
      // 101 fills the field and is refused; -7 is covered by no range line: 0 points.
      {ok + "101-7{ENTER}{END}{ESC}", {"INVALID YARDAGE"}, play_of(kSmith, "1", "-7", "0")},
      {ok + "ABC7{ENTER}{END}{ESC}", {"INVALID YARDAGE"}, play_of(kSmith, "1", "7", "6")},
      // Back to the type: 0 and 15 are refused, 3 (RECPTION) proposes 0 points for a QB.
      {ok + "15{ENTER}{UP}{UP}0{ENTER}153{ENTER}{ENTER}{END}{ESC}",
       {"INVALID PLAY TYPE", "INVALID PLAY TYPE"},
       play_of(kSmith, "3", "15", "0")},
      // Refused points leave the proposal; Left at the first position ends edit mode.
      {ok + "15{ENTER}X{ENTER}{LEFT}{END}{ESC}", {"INVALID POINTS"}, play_of(kSmith, "1", "15", "12")},
      // F8 empties the points; an empty POINTS field passes.
      {ok + "15{ENTER}{F8}{ENTER}{END}{ESC}", {}, play_of(kSmith, "1", "15", "")},
  };
  for (const Case& c : cases) {
    Harness h;
    h.run_play_entry("{ENTER}{INS}" + c.keys + "{ESC}");
    Texts expected{"WHEN ENTERING PLAYS - SELECT FROM"};
    expected.insert(expected.end(), c.messages.begin(), c.messages.end());
    EXPECT_EQ(h.shown(), expected) << c.keys;
    EXPECT_EQ(h.plays(), c.saved ? image(*c.saved) : "") << c.keys;
  }
}

TEST(PlayEntryTest, TheJerseyCheckMatchesTheWholeJerseyOfAListedPlayer) {
  struct Case {
    std::string choice;  // keys of "WHEN ENTERING PLAYS - SELECT FROM"
    std::string jersey;
    std::optional<PlayerRecord> found;
  };
  const std::string all = "{ENTER}";
  const std::string drafted_only = "{DOWN}{ENTER}";
  const std::vector<Case> cases{
      {all, "3", kJones},
      {drafted_only, "3", std::nullopt},  // JONES is not drafted; BROWN's 32 only begins with 3
      {all, "1", std::nullopt},           // SMITH wears 12
      {drafted_only, "12", kSmith},
      {drafted_only, "32", kBrown},
  };
  for (const Case& c : cases) {
    Harness h;
    // A found jersey copies the player and moves to his name, where End saves.
    h.run_play_entry(c.choice + "{INS}" + c.jersey + "{ENTER}" + (c.found ? "{END}" : "") + "{ESC}{ESC}");
    const std::string context = c.choice + " jersey " + c.jersey;
    if (c.found) {
      EXPECT_EQ(h.plays(), image(play_of(*c.found, "", "", ""))) << context;
    } else {
      EXPECT_EQ(h.plays(), "") << context;
      EXPECT_EQ(h.shown(), (Texts{"WHEN ENTERING PLAYS - SELECT FROM", "JERSEY NUMBER NOT FOUND"})) << context;
    }
  }
}

TEST(PlayEntryTest, ANewPlayOnTheEndMarkMovesTheMarkBehindIt) {
  Harness h;
  const PlayRecord first = play_of(kBrown, "1", "5", "6");
  const PlayRecord end_mark{.JERSEY = "[END", .NAME = "] OF THE WEEK"};
  const PlayRecord behind = play_of(kJones, "5", "30", "3");  // never loaded
  h.add_plays({first, end_mark, behind});
  h.run_play_entry("{ENTER}{INS}12{ENTER}{ENTER}{ENTER}15{ENTER}{END}{ESC}{ESC}");
  EXPECT_EQ(h.plays(), image(first) + image(play_of(kSmith, "1", "15", "12")) + image(end_mark));
}

// ---- Changing and deleting -------------------------------------------------------------

TEST(PlayEntryTest, ChangeModeRewritesThePlayInPlaceAndItsKeyFollows) {
  Harness h;
  PlayRecord smith = play_of(kSmith, "1", "15", "12");
  smith.FRANCHISE = "BLUE DEVILS";
  smith.SPARE = "X";
  const PlayRecord brown = play_of(kBrown, "1", "5", "6");
  h.add_plays({smith, brown});
  // The list by name: BROWN, SMITH. SMITH's play: F8 on the name opens the player
  // list, JONES is picked and copied in; type 5 (FIELD GOAL); the 15 yards again
  // give a kicker 3 points; End saves.
  h.run_play_entry("{ENTER}{DOWN}{ENTER}{DOWN}{F8}{DOWN}{DOWN}{ENTER}5{ENTER}{ENTER}{END}{ESC}");
  PlayRecord jones = play_of(kJones, "5", "15", "3");
  jones.FRANCHISE = "BLUE DEVILS";
  jones.SPARE = "X";
  EXPECT_EQ(h.plays(), image(jones) + image(brown));
}

// A changed play type proposes its points again from the yards, when the points
// shown were the old type's proposal; points the user typed stay.
TEST(PlayEntryTest, AChangedPlayTypeProposesItsPointsUnlessTheyWereTyped) {
  struct Case {
    std::vector<PlayRecord> stored;
    std::string keys;  // after the question ALL PLAYERS
    PlayRecord saved;
  };
  const Case cases[] = {
      // New play: RUN 15 yards proposes 12, back to the type, PASS proposes 4.
      {{}, "{INS}12{ENTER}{ENTER}{ENTER}15{ENTER}{UP}{UP}2{ENTER}{END}{ESC}{ESC}", play_of(kSmith, "2", "15", "4")},
      // New play: 9 points typed over the proposal stay through the change to PASS.
      {{},
       "{INS}12{ENTER}{ENTER}{ENTER}15{ENTER}{F8}9{ENTER}{RIGHT}2{ENTER}{END}{ESC}{ESC}",
       play_of(kSmith, "2", "15", "9")},
      // Change mode: a stored RUN with its proposed 12 points becomes a PASS of 4.
      {{play_of(kSmith, "1", "15", "12")}, "{ENTER}{RIGHT}2{ENTER}{END}{ESC}", play_of(kSmith, "2", "15", "4")},
      // Change mode: stored points that are not the proposal stay.
      {{play_of(kSmith, "1", "15", "20")}, "{ENTER}{RIGHT}2{ENTER}{END}{ESC}", play_of(kSmith, "2", "15", "20")},
  };
  for (const Case& c : cases) {
    Harness h;
    h.add_plays(c.stored);
    h.run_play_entry("{ENTER}" + c.keys);
    EXPECT_EQ(h.plays(), image(c.saved)) << c.keys;
  }
}

TEST(PlayEntryTest, DeletingAsksWithNoPreselected) {
  const PlayRecord smith = play_of(kSmith, "1", "15", "12");
  const PlayRecord brown = play_of(kBrown, "1", "5", "6");
  struct Case {
    std::string keys;  // on the list, whose bar stands on BROWN (record 2)
    bool deleted;
  };
  const std::vector<Case> cases{{"{DEL}{ENTER}", false}, {"{DEL}{ESC}", false}, {"{DEL}{UP}{ENTER}", true}};
  for (const Case& c : cases) {
    Harness h;
    h.add_plays({smith, brown});
    h.run_play_entry("{ENTER}" + c.keys + "{ESC}");
    EXPECT_EQ(h.shown(), (Texts{"WHEN ENTERING PLAYS - SELECT FROM", "DELETE PLAY"})) << c.keys;
    EXPECT_EQ(h.console.beeps(), 1) << c.keys;
    // A deleted play carries the deletion mark and the old (empty) chain head.
    const std::string second = c.deleted ? "*    " + image(brown).substr(5) : image(brown);
    EXPECT_EQ(h.plays(), image(smith) + second) << c.keys;
    EXPECT_EQ(h.play_head(), c.deleted ? "2   " : "    ") << c.keys;
  }
}

TEST(PlayEntryTest, ANewPlayTakesTheRecordOfADeletedOne) {
  Harness h;
  const PlayRecord smith = play_of(kSmith, "1", "15", "12");
  h.add_plays({smith, play_of(kBrown, "1", "5", "6")});
  h.run_play_entry(
      "{ENTER}{DEL}{UP}{ENTER}{INS}3{ENTER}{ENTER}{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}45{ENTER}{END}{ESC}{ESC}");
  EXPECT_EQ(h.plays(), image(smith) + image(play_of(kJones, "5", "45", "5")));
  EXPECT_EQ(h.play_head(), "    ");
}

TEST(PlayEntryTest, EscapeAsksOnlyAfterAChangeWithYesPreselected) {
  const PlayRecord brown = play_of(kBrown, "1", "5", "6");
  struct Case {
    std::string keys;  // on the list of BROWN's play
    bool asked;
    std::string file;  // expected afterwards
  };
  const std::vector<Case> cases{
      {"{INS}{ESC}", false, image(brown)},
      {"{ENTER}{ESC}", false, image(brown)},
      {"{INS}12{ENTER}{ESC}{ENTER}", true, image(brown)},
      // NO goes back to the form, where End saves what was stored.
      {"{INS}12{ENTER}{ESC}{DOWN}{ENTER}{END}{ESC}", true, image(brown) + image(play_of(kSmith, "", "", ""))},
      // F8 alone is a change.
      {"{ENTER}{F8}{ESC}{ENTER}", true, image(brown)},
  };
  for (const Case& c : cases) {
    Harness h;
    h.add_plays({brown});
    h.run_play_entry("{ENTER}" + c.keys + "{ESC}");
    Texts expected{"WHEN ENTERING PLAYS - SELECT FROM"};
    if (c.asked) expected.push_back("ESCAPE WITHOUT SAVING THE PLAY");
    EXPECT_EQ(h.shown(), expected) << c.keys;
    EXPECT_EQ(h.plays(), c.file) << c.keys;
  }
}

// ---- Lists -------------------------------------------------------------------------------

TEST(PlayEntryTest, TheQuickGotoOfEachOrderPutsTheBarOnThePlay) {
  const std::vector<PlayRecord> plays{play_of(kSmith, "1", "15", "12"), play_of(kBrown, "3", "5", "7"),
                                      play_of(kJones, "5", "30", "3")};
  struct Case {
    std::string keys;  // F9 to the order, F10 and the answer
    long record;       // the play under the bar, which Delete then removes
  };
  const std::vector<Case> cases{
      {"{F10}SMITH{ENTER}", 1},
      {"{F9}{DOWN}{ENTER}{F10}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}", 2},  // club: Dallas
      {"{F9}{DOWN}{DOWN}{ENTER}{F10}K{ENTER}", 3},                         // position: K
      {"{F9}{DOWN}{DOWN}{DOWN}{ENTER}{F10}{DOWN}{DOWN}{ENTER}", 2},        // type: RECPTION
  };
  for (const Case& c : cases) {
    Harness h;
    h.add_plays(plays);
    h.run_play_entry("{ENTER}" + c.keys + "{DEL}{UP}{ENTER}{ESC}");
    std::string expected;
    for (long r = 1; r <= 3; ++r) {
      const std::string record = image(plays[static_cast<std::size_t>(r - 1)]);
      expected += r == c.record ? "*    " + record.substr(5) : record;
    }
    EXPECT_EQ(h.plays(), expected) << c.keys;
  }
}

// First names of any case: the play list's GOTO PLAYER folds case on both sides.
TEST(PlayEntryTest, TheQuickGotoByNameFindsFirstNamesOfAnyCase) {
  auto play = [](std::string name, std::string pos, std::string team) {
    return PlayRecord{.JERSEY = "1",
                      .NAME = std::move(name),
                      .POS = std::move(pos),
                      .TEAM = std::move(team),
                      .PLAYTYPE = "1",
                      .YARDS = "5"};
  };
  const std::vector<PlayRecord> plays{play("LAMB, CeeDee", "3WR", "Dallas"), play("CHASE, Ja'Marr", "3WR", "Chicago"),
                                      play("CHASE, Jaden", "2RB", "Miami"), play("LAMB, Cedric", "3WR", "Dallas"),
                                      play("BROWN, A.J.", "3WR", "Miami"),
                                      // between a name and its typed form in the stored case
                                      play("LAMB, CeeJay", "2RB", "Dallas"), play("BROWN, A.T.", "2RB", "Miami")};
  struct Case {
    std::string typed;
    long record;  // the play under the bar, which Delete then removes
  };
  const std::vector<Case> cases{{"CHASE, JA", 2},   {"chase, ja'marr", 2}, {"chase,jad", 3},    {"LAMB, CEE", 1},
                                {"lamb, ced", 4},   {"brown, a.j", 5},     {"lamb, ceedee", 1}, {"LAMB, CEEJ", 6},
                                {"brown, a.j.", 5}, {"Brown, A.T", 7}};
  for (const Case& c : cases) {
    Harness h;
    h.add_plays(plays);
    h.run_play_entry("{ENTER}{F10}" + c.typed + "{ENTER}{DEL}{UP}{ENTER}{ESC}");
    std::string expected;
    for (long r = 1; r <= static_cast<long>(plays.size()); ++r) {
      const std::string record = image(plays[static_cast<std::size_t>(r - 1)]);
      expected += r == c.record ? "*    " + record.substr(5) : record;
    }
    EXPECT_EQ(h.plays(), expected) << c.typed;
  }
}

// A league's own club table whose short forms (what update shows) share no
// prefix with the TEAM forms the plays hold, and sort the other way round: GOTO
// TEAM of the NFL TEAM order lands on the chosen club's plays.
TEST(PlayEntryTest, GotoTeamFindsTheClubByItsTeamFormWhateverItsShortForm) {
  const ClubTable clubs{{"Alpha City", "ZA"}, {"Mango Bay", "QM"}, {"Zebra Town", "AZ"}};
  const std::vector<PlayRecord> plays{
      {.JERSEY = "101", .NAME = "ZEBRA, ZED", .POS = "2RB", .TEAM = "Zebra Town", .PLAYTYPE = "1", .YARDS = "5"},
      {.JERSEY = "201", .NAME = "ALPHA, AL", .POS = "2RB", .TEAM = "Alpha City", .PLAYTYPE = "1", .YARDS = "5"},
      {.JERSEY = "301", .NAME = "MANGO, MO", .POS = "2RB", .TEAM = "Mango Bay", .PLAYTYPE = "1", .YARDS = "5"},
  };
  struct Case {
    std::string downs;  // to the club's row of the picker
    const char* club;
    long record;  // the play under the bar, which Delete then removes
  };
  const std::vector<Case> cases{
      {"", "ZA: Alpha City", 2}, {"{DOWN}", "QM: Mango Bay", 3}, {"{DOWN}{DOWN}", "AZ: Zebra Town", 1}};
  for (const Case& c : cases) {
    Harness h;
    std::ofstream(h.s.lg.path(clubs::FILENAME), std::ios::binary) << clubs::file_text(clubs);
    h.add_plays(plays);
    h.run_play_entry("{ENTER}{F9}{DOWN}{ENTER}{F10}" + c.downs + "{ENTER}{DEL}{UP}{ENTER}{ESC}");
    std::string expected;
    for (long r = 1; r <= 3; ++r) {
      const std::string record = image(plays[static_cast<std::size_t>(r - 1)]);
      expected += r == c.record ? "*    " + record.substr(5) : record;
    }
    EXPECT_EQ(h.plays(), expected) << c.club;
  }
}

TEST(PlayEntryTest, AfterASaveTheListStaysFullWithTheBarOnTheSavedPlay) {
  // Eight plays of BROWN (records 1..8), then one of SMITH (9), who sorts last by
  // name; the list shows seven rows.
  std::vector<PlayRecord> plays(8, play_of(kBrown, "1", "5", "6"));
  plays.push_back(play_of(kSmith, "1", "15", "12"));
  struct Case {
    std::string keys;  // on the list; the script ends back on it
    long saved;        // the saved play, which must be under the bar in the last row
  };
  const std::vector<Case> cases{
      // A new play of JONES (record 10) sorts between BROWN and SMITH.
      {"{INS}3{ENTER}{ENTER}{ENTER}45{ENTER}{END}{ESC}", 10},
      // SMITH's play saved again in change mode.
      {"{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}{END}", 9},
  };
  for (const Case& c : cases) {
    Harness h;
    h.add_plays(plays);
    h.run_play_entry("{ENTER}" + c.keys, 1, true);
    const Window& list = window_entry(h.context->program.screen, kPlayListWindow);
    EXPECT_EQ(list.BARROW, list.LISTROWS) << c.keys;
    EXPECT_EQ(list.ROWREC[static_cast<std::size_t>(list.BARROW)], c.saved) << c.keys;
    // Every row above the saved play holds one of the BROWN plays in front of it.
    const std::string screen = h.console.screen_text();
    std::size_t brown_rows = 0;
    for (std::size_t at = screen.find("BROWN, AL"); at != std::string::npos; at = screen.find("BROWN, AL", at + 1)) {
      ++brown_rows;
    }
    EXPECT_EQ(brown_rows, static_cast<std::size_t>(list.LISTROWS - 1)) << c.keys << "\n" << screen;
  }
}

TEST(PlayEntryTest, EnterAndDeleteOnAnEmptyPlayListDoNothing) {
  Harness h;
  h.run_play_entry("{ENTER}{ENTER}{DEL}{ENTER}{ESC}");
  EXPECT_TRUE(h.console.ever_shown("◄┘=MAKE-CHANGES-TO-PLAY"));
  EXPECT_EQ(h.plays(), "");
  EXPECT_EQ(h.play_head(), "    ");
  EXPECT_EQ(h.shown(), Texts{"WHEN ENTERING PLAYS - SELECT FROM"});
}

TEST(PlayEntryTest, EnterInAnEmptyPlayerListActsAsEscape) {
  Harness h({kJones});  // nobody drafted: DRAFTED PLAYERS ONLY lists no one
  const std::string players = h.s.lg.bytes(player::FILENAME);
  // Jersey passed empty, the empty name opens the empty list: ENTER leaves the
  // unchanged form without a question.
  h.run_play_entry("{DOWN}{ENTER}{INS}{ENTER}{ENTER}{ESC}");
  EXPECT_EQ(h.plays(), "");
  EXPECT_EQ(h.s.lg.bytes(player::FILENAME), players);
  EXPECT_EQ(h.shown(), Texts{"WHEN ENTERING PLAYS - SELECT FROM"});
}

TEST(PlayEntryTest, APlayerPickedForOnePlayIsNeverCopiedIntoAnother) {
  Harness h;
  const PlayRecord doe{
      .NAME = "DOE, JIM", .POS = "7LB", .TEAM = "Denver", .PLAYTYPE = "7", .YARDS = "20", .POINTS = "9"};
  h.add_plays({doe});
  // A new play for BROWN picked from the player list; then DOE's play (row 2 under
  // the new one): its empty jersey and its name are entered again and saved.
  h.run_play_entry(
      "{ENTER}{INS}{ENTER}{DOWN}{ENTER}{ENTER}5{ENTER}{END}{ESC}"
      "{DOWN}{ENTER}{ENTER}{ENTER}{END}{ESC}");
  EXPECT_EQ(h.plays(), image(doe) + image(play_of(kBrown, "1", "5", "6")));
  EXPECT_EQ(h.shown(), Texts{"WHEN ENTERING PLAYS - SELECT FROM"});
}

TEST(PlayEntryTest, TheQuestionIsAskedOncePerRun) {
  Harness h;
  h.run_play_entry("{ENTER}{ESC}{ESC}", 2);
  EXPECT_EQ(h.shown(), Texts{"WHEN ENTERING PLAYS - SELECT FROM"});
  EXPECT_TRUE(h.context->program.PLAYERSLOADED);
  EXPECT_EQ(h.context->program.count(kAvailableIndex), 3);
}

TEST(PlayEntryTest, EscapeAtTheQuestionLoadsNothingAndAsksAgainNextTime) {
  Harness h;
  h.run_play_entry("{ESC}");
  UpdateProgram& program = h.context->program;
  EXPECT_FALSE(program.PLAYERSLOADED);
  EXPECT_FALSE(h.console.ever_shown("INSERT=ADD-NEW-PLAY"));
  h.console.queue_script("{DOWN}{ENTER}{ESC}");  // DRAFTED PLAYERS ONLY this time
  enter_plays(program);
  EXPECT_EQ(h.console.keys_left(), 0u);
  EXPECT_TRUE(program.PLAYERSLOADED);
  EXPECT_EQ(program.count(kAvailableIndex), 2);  // the drafted SMITH and BROWN
}

TEST(PlayEntryTest, LoadingPlayersRebuildsTheirFreeChain) {
  Harness h;
  h.s.lg.delete_record(player::FILENAME, player::LENGTH, 1);
  h.s.lg.delete_record(player::FILENAME, player::LENGTH, 3);
  h.run_play_entry("{ENTER}{ESC}");
  EXPECT_EQ(h.s.lg.systemp_item(h.s.lg.block.PLAYERFREEPOS, 4), "3   ");
  EXPECT_EQ(h.context->program.count(kAvailableIndex), 1);
}

TEST(PlayEntryTest, OnAFloppyInstallationTheSystemFileIsOpenOnlyWhileTheOptionRuns) {
  Harness h;
  h.s.lg.block.DISKTYPE = "2";
  { std::ofstream program_disk(h.s.lg.path("STARTPSK.EXE")); }
  // A new play takes its record through the chain head in SYSTEMP.DAT; the delete
  // puts it back there.
  h.run_play_entry("{ENTER}{INS}12{ENTER}{ENTER}{ENTER}15{ENTER}{END}{ESC}{DEL}{UP}{ENTER}{ESC}");
  EXPECT_FALSE(h.systemp_open_after);
  EXPECT_EQ(h.plays(), "*    " + image(play_of(kSmith, "1", "15", "12")).substr(5));
  EXPECT_EQ(h.play_head(), "1   ");
}

// ---- Screens -------------------------------------------------------------------------------

void expect_golden(const VirtualConsole& console, const std::string& name) {
  const std::filesystem::path file = std::filesystem::path(LEAGUE_TEST_DIR) / "playentry_golden" / (name + ".txt");
  const GoldenResult result = match_golden_file(golden_dump(console.screen()), file);
  EXPECT_TRUE(result.matches) << result.message;
}

TEST(PlayEntryScreenTest, PlayListAndFormInChangeMode) {
  Harness h;
  PlayRecord jones = play_of(kJones, "5", "45", "5");
  jones.FRANCHISE = "BLUE DEVILS";
  h.add_plays({play_of(kSmith, "1", "15", "12"), play_of(kBrown, "15", "5", "6"), jones});
  // The list by name: BROWN (type 15 shows no name), JONES, SMITH; JONES's play in
  // the form, waiting in the jersey field.
  h.run_play_entry("{ENTER}{DOWN}{ENTER}", 1, true);
  expect_golden(h.console, "change_mode");
}

TEST(PlayEntryScreenTest, AvailablePlayerListShowsNamesAndClubs) {
  Harness h;
  h.run_play_entry("{ENTER}{INS}{ENTER}", 1, true);
  expect_golden(h.console, "player_list");
}

TEST(PlayEntryScreenTest, TheLegendNamesTheKeysOfTheLookupThatStandsInForAField) {
  struct Case {
    const char* script;  // ends with the lookup open, or with the form back
    const char* shown;
    const char* not_shown;
  };
  const Case cases[] = {
      {"{ENTER}{INS}{ENTER}", "ESC=RETURN-TO-PLAY", "F8=DELETE-FIELD"},
      {"{ENTER}{INS}{ENTER}", "=PICK-PLAYER", "END=ADD-NEW-PLAY"},
      {"{ENTER}{INS}12{ENTER}{ENTER}", "=SELECT-PLAY-TYPE", "F8=DELETE-FIELD"},
      {"{ENTER}{INS}{ENTER}{ENTER}", "=SELECT-PLAY-TYPE", "=PICK-PLAYER"},               // a player picked
      {"{ENTER}{INS}12{ENTER}{ENTER}{ENTER}", "END=ADD-NEW-PLAY", "=SELECT-PLAY-TYPE"},  // a type chosen
  };
  for (const Case& c : cases) {
    Harness h;
    h.run_play_entry(c.script, 1, true);
    const std::string screen = h.console.screen_text();
    std::size_t row23 = 0;
    for (int row = 1; row < 23; ++row) row23 = screen.find('\n', row23) + 1;
    const std::string legend = screen.substr(row23);  // rows 23 to 25
    EXPECT_NE(legend.find(c.shown), std::string::npos) << c.script << "\n" << legend;
    EXPECT_EQ(legend.find(c.not_shown), std::string::npos) << c.script << "\n" << legend;
  }
}

// ---- Checks --------------------------------------------------------------------------------

TEST(PlayFormCheckTest, TypedValuesAreCheckedAndStoredAsWholeNumbers) {
  using Check = std::optional<std::string> (*)(const std::string&);
  struct Case {
    const char* what;
    Check check;
    std::string text;
    std::optional<std::string> stored;
  };
  const std::vector<Case> cases{
      {"type", checked_play_type, "1", "1"},  {"type", checked_play_type, "14", "14"},
      {"type", checked_play_type, "0", {}},   {"type", checked_play_type, "15", {}},
      {"type", checked_play_type, "2.5", {}}, {"type", checked_play_type, "AB", {}},
      {"yards", checked_yards, "-7", "-7"},   {"yards", checked_yards, "100", "100"},
      {"yards", checked_yards, "007", "7"},   {"yards", checked_yards, "101", {}},
      {"yards", checked_yards, "ABC", {}},    {"yards", checked_yards, "-", {}},
      {"yards", checked_yards, "1.5", {}},    {"yards", checked_yards, "5-", {}},
      {"points", checked_points, "12", "12"}, {"points", checked_points, "-3", "-3"},
      {"points", checked_points, "2.6", "3"}, {"points", checked_points, ".5", "0"},
      {"points", checked_points, "1.5", "2"}, {"points", checked_points, "X", {}},
      {"points", checked_points, "1X", {}},   {"points", checked_points, ".", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.check(c.text), c.stored) << c.what << " '" << c.text << "'";
}

TEST(PlayFormCheckTest, PlayTypesOutsideOneToFourteenHaveNoName) {
  Harness h;
  h.context = std::make_unique<UpdateContext>(h.console, h.s.lg.block);
  start_update(h.context->program);
  const UpdateProgram& program = h.context->program;
  const std::vector<std::pair<std::string, std::string>> cases{{"1", "RUN"}, {"14", "OTHER"}, {"10", "SAFETY"},
                                                               {"", ""},     {"0", ""},       {"15", ""},
                                                               {"-1", ""},   {"3.5", ""},     {"XY", ""}};
  for (const auto& [type, name] : cases) EXPECT_EQ(play_type_name(program, type), name) << "type '" << type << "'";
}

}  // namespace
}  // namespace league
