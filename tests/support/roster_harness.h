// Driving the roster program in-process on the virtual console over a fixture
// league, and the expected bytes of its data files.
//
//   league::FixtureLeague lg;
//   lg.add_player({.NAME = "ADAMS, AL", .POS = "1QB", .TEAM = "Chicago", .JERSEY = "12"});
//   league::RosterRun run(lg, "1");           // OPTION 1, DRAFT NIGHT
//   run.keys("{ENTER}{ENTER}{F1}{ESC}{ESC}");
//   run.go();                                 // to the end sequence
//   EXPECT_TRUE(run.shown("CURRENT ROUND 1"));
//   EXPECT_EQ(lg.bytes(league::fran::FILENAME), league::fran_file({...}));
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/handover.h"
#include "tests/support/fixture_league.h"
#include "toolkit/virtual_console.h"

namespace league {

// A virtual console that keeps the text of every screen it was shown.
class RecordingConsole : public VirtualConsole {
 public:
  void present(const VideoBuffer& screen) override;
  const std::vector<std::string>& screens() const { return screens_; }
  bool recording = true;

 private:
  std::vector<std::string> screens_;
};

class RosterRun {
 public:
  RosterRun(FixtureLeague& league, std::string option);

  // Queues keys in the virtual console's script notation ("AB{ENTER}{F10}").
  RosterRun& keys(std::string_view script);
  // Runs the program to its end; a script that runs out before the end, or a
  // fatal error, fails the test (the last screen is printed).
  void go();
  // Runs and returns the fatal error's message ("" when the run ended normally).
  std::string go_expecting_fatal();

  // Whether any screen shown during the run held the text (UTF-8 of the screen).
  bool shown(std::string_view text) const;
  std::string last_screen() const { return console.screen_text(); }

  RecordingConsole console;
  HandOver block;  // the block the run works on (a copy of the league's)

 private:
  FixtureLeague& league_;
};

// ---- Expected file contents

// One record as the record layer writes it: fields 1.. of `fields` left-justified
// in their widths of `spec`, blanks to column L - 2, CR LF.
std::string record_bytes(const std::vector<std::string>& fields, const std::string& spec, long L);
// A deleted record: DELMARK and the next chain link (blank: none) over columns 1..5
// of the record it was.
std::string deleted_bytes(const std::string& record, long next, const std::string& delmark = "*");

std::string fran_bytes(const FranRecord& record);
std::string player_bytes(const PlayerRecord& record);

}  // namespace league
