// WAIVERS, the standings screen's view of the waiver order: offered only in a
// league with a waiver rule; the rolling order of CLAIMS.DAT, the reverse
// standings, or with a budget the budgets left. Its screen by golden files
// (tests/kickoff/waiver_view_golden; LEAGUE_UPDATE_GOLDEN=1 rewrites them).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/claims.h"
#include "data/records.h"
#include "kickoff/standings.h"
#include "tests/support/fixture_league.h"
#include "tests/support/golden_file.h"
#include "toolkit/virtual_console.h"
#include "toolkit/windows.h"

namespace league {
namespace {

// Week 3; after weeks 1 and 2: BLUE DEVILS 30, GRIDIRON GANG 20, MUDDY BOOTS 10,
// LATE HITTERS 40: the reverse standings are MUDDY BOOTS, GANG, BLUE DEVILS, LATE HITTERS.
class WaiverViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lg.set_week(3);
    const std::pair<const char*, const char*> scorers[] = {
        {"BLUE DEVILS", "30"}, {"GRIDIRON GANG", "20"}, {"MUDDY BOOTS", "10"}, {"LATE HITTERS", "40"}};
    for (const auto& [franchise, points] : scorers) {
      FranRecord r{.NAME = std::string("P ") + franchise, .POS = "1QB", .FRANCHISE = franchise};
      r.STARTPTS[1] = points;
      lg.add_fran(r);
    }
  }
  void rules(const std::string& line) { std::ofstream(lg.path("RULES.DAT"), std::ios::binary) << line << "\r\n"; }
  void claims(const ClaimsFile& file) {
    std::ofstream(lg.path(claims::FILENAME), std::ios::binary) << claims_file_text(file);
  }
  Standings standings() {
    Files files(lg.block);
    files.open(systemp::FILENAME, lg.block.SYSFILE);
    League league;
    league.read_franchises(files, lg.block);
    return read_standings(files.drives(), league, lg.block);
  }
  // The standings screen on the keys, until they run out.
  void show(const std::string& keys) {
    console.queue_script(keys);
    const Standings ranked = standings();
    EXPECT_THROW(show_standings(screen, ranked), ScriptExhausted);
  }
  bool shows(const std::string& text) const { return console.screen_text().find(text) != std::string::npos; }
  void expect_golden(const std::string& name) {
    const std::filesystem::path file = std::filesystem::path(LEAGUE_TEST_DIR) / "waiver_view_golden" / (name + ".txt");
    const GoldenResult result = match_golden_file(golden_dump(console.screen()), file);
    EXPECT_TRUE(result.matches) << result.message;
  }

  FixtureLeague lg;
  VirtualConsole console;
  Screen screen{console, lg.block};
};

TEST_F(WaiverViewTest, OfferedOnlyWithAWaiverRule) {
  WININIT(screen, {1500, 1500, 1500, 1500});
  show("");
  EXPECT_FALSE(shows("F6=WAIVERS")) << console.screen_text();
  rules("WAIVERS: PRIORITY REVERSE STANDINGS");
  show("");
  EXPECT_TRUE(shows("F6=WAIVERS")) << console.screen_text();
}

TEST_F(WaiverViewTest, EachRulesOrder) {
  WININIT(screen, {1500, 1500, 1500, 1500});
  struct Case {
    const char* rule;
    ClaimsFile file;
    std::vector<std::string> rows;  // the view's rows, in order
  } const cases[] = {
      {"WAIVERS: PRIORITY REVERSE STANDINGS",
       {},
       {" 1  MUDDY BOOTS", " 2  GRIDIRON GANG", " 3  BLUE DEVILS", " 4  LATE HITTERS"}},
      {"WAIVERS: PRIORITY ROLLING",
       {},
       {" 1  LATE HITTERS", " 2  MUDDY BOOTS", " 3  GRIDIRON GANG", " 4  BLUE DEVILS"}},
      {"WAIVERS: PRIORITY ROLLING",
       ClaimsFile{{2, 4, 1, 3}, {}, {}, {}},
       {" 1  GRIDIRON GANG", " 2  LATE HITTERS", " 3  BLUE DEVILS", " 4  MUDDY BOOTS"}},
      {"WAIVERS: BUDGET 100",
       ClaimsFile{{}, {{1, 35}}, {}, {}},
       {" 1  MUDDY BOOTS", " 2  GRIDIRON GANG", " 3  BLUE DEVILS" + std::string(14, ' ') + "65 OF 100 LEFT",
        " 4  LATE HITTERS"}},
  };
  for (const Case& c : cases) {
    rules(c.rule);
    claims(c.file);
    show("{F6}");
    const std::string text = console.screen_text();
    std::size_t at = 0;
    for (const std::string& row : c.rows) {
      const std::size_t found = text.find(row, at);
      EXPECT_NE(found, std::string::npos) << c.rule << ": " << row << "\n" << text;
      if (found != std::string::npos) at = found;
    }
  }
  expect_golden("budget");
}

}  // namespace
}  // namespace league
