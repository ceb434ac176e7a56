/*
 * Checks how a program starts on a league: a LeagueRun reads the hand-over file into its block and
 * holds the league's lock until it is destroyed. FixtureLeague sets up the league in the current
 * directory, so it has to exist before the run and outlive it. Refusals arrive as FatalError, and
 * the tests search its text for the telling part.
 */
#include "data/league_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/fatal.h"
#include "data/league.h"
#include "data/platform.h"
#include "data/records.h"
#include "tests/support/fixture_league.h"

namespace league {
namespace {

TEST(LeagueRunTest, ReadsTheBlockAndWritesItBack) {
  FixtureLeague lg;  // with its KICKOFF.BLK
  {
    LeagueRun run(kHandoverFile, BlockReader::every);
    EXPECT_EQ(run.block().LEAGUENAME, lg.block.LEAGUENAME);
    EXPECT_EQ(run.handover_file(), kHandoverFile);
    run.block().CALLER = "UPDATE";
    run.write_block_back();
  }
  // Read afresh from disk after the run has ended, so the new CALLER can only have come through
  // write_block_back.
  EXPECT_EQ(read_handover(kHandoverFile).CALLER, "UPDATE");
}

TEST(LeagueRunTest, HoldsTheLeagueForItsWholeLife) {
  FixtureLeague lg;  // with its KICKOFF.BLK
  {
    LeagueRun run(kHandoverFile, BlockReader::every);
    // A second try comes back empty instead of waiting, even within the same process.
    EXPECT_FALSE(LeagueLock::try_take(".").has_value());
  }
  EXPECT_TRUE(LeagueLock::try_take(".").has_value());
}

TEST(LeagueRunTest, RefusesALeagueItCannotStartOn) {
  struct Case {
    const char* what;
    std::function<void(FixtureLeague&, std::optional<LeagueLock>&)> arrange;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"no hand-over file", [](FixtureLeague&, std::optional<LeagueLock>&) { std::filesystem::remove(kHandoverFile); },
       kHandoverFile},
      {"league in use", [](FixtureLeague&, std::optional<LeagueLock>& other) { other.emplace("."); },
       "IS IN USE BY ANOTHER PROGRAM OF THE SUITE"},
  };
  for (const Case& c : cases) {
    FixtureLeague lg;
    // Lives outside arrange, so a lock taken there is still held when the run starts.
    std::optional<LeagueLock> other;
    c.arrange(lg, other);
    try {
      LeagueRun run(kHandoverFile, BlockReader::every);
      ADD_FAILURE() << c.what << ": the run started";
    } catch (const FatalError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.what << ": " << error.what();
    }
  }
}

TEST(OpenSystempTest, ALeagueWithoutOneNamesTheSetUpProgram) {
  FixtureLeague lg;
  // Removed after the fixture has written it, so SYSTEMP.DAT is the one thing this league lacks.
  std::filesystem::remove(systemp::FILENAME);
  Files files(lg.block);
  try {
    open_systemp(files, lg.block);
    ADD_FAILURE() << "SYSTEMP.DAT opened";
  } catch (const FatalError& error) {
    EXPECT_NE(std::string(error.what()).find("SYSTEMP.DAT is missing in"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("league set-up program"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace league
