// Helpers of the update program's tests: a fixture league with a virtual console
// to run the whole program on, expected file bytes built field by field, and the
// checks of a loaded play file (index, free chain) that the monkey tests use.
//
//   league::UpdateScenario s;                 // league in week 1, no records
//   s.set_week(3);                            // SYSTEMP.DAT and the block
//   s.lg.add_fran({...}); s.lg.add_play(3, {...});
//   const std::string before = s.lg.bytes("FRAN.DAT");
//   s.run("U{ENTER}{ENTER}");                 // the keys of the whole run
//   EXPECT_EQ(s.lg.bytes("FRAN.DAT"), league::with_field(before, ...));
#pragma once

#include <string>
#include <vector>

#include "tests/support/fixture_league.h"
#include "toolkit/virtual_console.h"

namespace league {

struct UpdateProgram;

struct UpdateScenario {
  FixtureLeague lg;
  VirtualConsole console;

  // The current week in SYSTEMP.DAT and as WEEK of the block ("3 ").
  void set_week(int week);
  // A scoring table of the few lines the tests use; every other value is empty:
  //   group 1 (QB): RUN (0, 9, 6), (10, 99, 12); PASS (0, 99, 4); single 2
  //   group 2 (RB): RUN (0, 9, 6), (10, 99, 10); single 3
  //   group 3 (WR, TE): RECPTION (0, 99, 7); single 1
  //   group 4 (K): FIELD GOAL (0, 39, 3), (40, 99, 5); POINT AFTER TD 1
  //   group 5 (ST, LB, DB, DT): INTERCEPTION (0, 99, 9); singles 4 and 2 (SAFETY)
  void use_test_scoring();

  // Runs the update program from start-up to the hand-back with the keys of the
  // script (VirtualConsole::queue_script); the block afterwards is lg.block. A
  // script that runs out before the program ends fails the test.
  void run(const std::string& script);
};

// A record image: each field left-justified in its width, blanks to L - 2, CR LF.
std::string record_image(const std::vector<std::string>& fields, const std::string& spec, long L);
// The file bytes with field k of record r replaced by the value (left-justified
// and blank-padded in its width).
std::string with_field(std::string bytes, const std::string& spec, long L, long r, int k, const std::string& value);

// What is wrong with the loaded play file of the program: every record in front
// of the end mark is either deleted (and then on the free chain at PLAYFREEPOS,
// which lists the deleted records only, each once) or live (and then in index 1
// exactly once, under the key of its present fields). Empty when all is sound.
std::vector<std::string> play_file_problems(UpdateProgram& program);

}  // namespace league
