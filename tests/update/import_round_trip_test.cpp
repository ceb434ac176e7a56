// A league whose players come from a roster file (leaguesetup --players): a
// scoring play entered by an imported player's jersey finds him.
#include <gtest/gtest.h>

#include <memory>

#include "data/league.h"
#include "tests/support/fixture_league.h"
#include "tests/support/roster_file_league.h"
#include "toolkit/virtual_console.h"
#include "update/playentry.h"
#include "update/program.h"

namespace league {
namespace {

TEST(ImportRoundTripTest, APlayIsFoundByAnImportedJersey) {
  FixtureLeague lg;
  set_up_from_roster_file(lg);
  VirtualConsole console;
  // ALL PLAYERS; Insert; jersey 1615 (QUILL of Kansas City: club 16, shirt 15; a
  // full field ends by itself); the copied name; RUN; 15 yards; End saves; out.
  console.queue_script("{ENTER}{INS}1615{ENTER}{ENTER}15{ENTER}{END}{ESC}{ESC}");
  {
    auto context = std::make_unique<UpdateContext>(console, lg.block);
    start_update(context->program);
    enter_plays(context->program);
  }
  // Play fields: JERSEY NAME POS TEAM FRANCHISE PLAYTYPE YARDS SPARE POINTS.
  const auto plays = lg.records(FixtureLeague::play_file(1), play::SPEC, play::LENGTH);
  ASSERT_EQ(plays.size(), 1u) << console.screen_text();
  EXPECT_EQ(plays[0][1], "1615");
  EXPECT_EQ(plays[0][2], "QUILL, Brody");
  EXPECT_EQ(plays[0][3], "1QB");
  EXPECT_EQ(plays[0][4], "Kansas Cit");
  EXPECT_EQ(plays[0][6], "1");
  EXPECT_EQ(plays[0][7], "15");
}

// The GOTO TEAM picker of the play list is the league's table in update's short
// forms: Kansas C. is its 16th club (of CURRENT), where the classic table had 28
// other clubs.
TEST(ImportRoundTripTest, GotoTeamOfThePlayListPicksFromTheLeaguesClubs) {
  FixtureLeague lg;
  set_up_from_roster_file(lg);
  VirtualConsole console;
  std::string downs;
  for (int i = 1; i < 16; ++i) downs += "{DOWN}";
  console.queue_script(
      "{ENTER}{INS}1615{ENTER}{ENTER}15{ENTER}{END}"  // QUILL of Kansas Cit
      "101{ENTER}{ENTER}{ENTER}5{ENTER}{END}{ESC}"    // MARSH of Arizona; back to the list
      "{F9}{DOWN}{ENTER}{F10}" +                      // by club; GOTO TEAM
      downs +
      "{ENTER}{DEL}{UP}{ENTER}{ESC}");  // Kansas C.; delete the play there
  {
    auto context = std::make_unique<UpdateContext>(console, lg.block);
    start_update(context->program);
    enter_plays(context->program);
  }
  const auto plays = lg.records(FixtureLeague::play_file(1), play::SPEC, play::LENGTH);
  ASSERT_EQ(plays.size(), 2u) << console.screen_text();
  EXPECT_EQ(plays[0][0].substr(0, 1), "*") << "the play of Kansas Cit was deleted";
  EXPECT_EQ(plays[1][2], "MARSH, Kellan");
  EXPECT_EQ(console.keys_left(), 0u) << console.screen_text();
}

}  // namespace
}  // namespace league
