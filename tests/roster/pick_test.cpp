// The arithmetic of a draft by round: who is on the clock, and the next pick.
#include <gtest/gtest.h>

#include <sstream>

#include "roster/draft.h"

namespace league {
namespace {

std::string show(const std::vector<int>& counts, bool serpentine) {
  std::ostringstream text;
  text << (serpentine ? "serpentine" : "straight") << " counts";
  for (int c : counts) text << ' ' << c;
  return text.str();
}

TEST(NextPickTest, FindsRoundAndFranchiseOnTheClock) {
  struct Case {
    std::vector<int> counts;
    bool serpentine;
    PickPosition expected;
  };
  const std::vector<Case> cases = {
      {{2, 2, 1, 1}, false, {true, 2, 3}},
      {{2, 1, 2, 1}, false, {false, 0, 0}},
      {{0, 0, 0, 0}, false, {true, 1, 1}},
      {{3, 3, 3, 3}, false, {true, 4, 1}},
      {{1, 0, 0, 0}, false, {true, 1, 2}},
      {{1, 1, 2, 2}, true, {true, 2, 2}},
      {{1, 1, 1, 1}, true, {true, 2, 4}},
      {{2, 2, 2, 2}, true, {true, 3, 1}},
      {{2, 2, 1, 1}, true, {false, 0, 0}},
      {{0, 0, 0, 0}, true, {true, 1, 1}},
      {{1, 1, 0, 0}, true, {true, 1, 3}},
      {{2, 1, 1, 1}, true, {false, 0, 0}},  // franchise 1 picks first only in odd rounds
      {{3, 2, 2, 2}, true, {true, 3, 2}},
      {{1, 1, 1, 2}, true, {true, 2, 3}},
      {{1, 3, 1, 1}, true, {false, 0, 0}},
      {{5}, true, {true, 6, 1}},
      {{5}, false, {true, 6, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NEXTPICK(c.counts, c.serpentine), c.expected) << show(c.counts, c.serpentine);
  }
}

TEST(AdvancePickTest, MovesOnByOnePick) {
  struct Case {
    int round, franchise, n;
    bool serpentine;
    int next_round, next_franchise;
  };
  const std::vector<Case> cases = {
      {1, 4, 4, true, 2, 4},                          // the turn of a serpentine draft: franchise n picks twice
      {2, 4, 4, true, 2, 3},  {2, 1, 4, true, 3, 1},  // and franchise 1 at the other end
      {1, 2, 4, true, 1, 3},  {1, 4, 4, false, 2, 1},
      {3, 2, 4, false, 3, 3}, {1, 1, 1, false, 2, 1},  // one franchise: every pick starts a round
      {1, 1, 1, true, 2, 1},  {2, 1, 1, true, 3, 1},
  };
  for (const Case& c : cases) {
    const PickPosition next = advance_pick(c.round, c.franchise, c.n, c.serpentine);
    EXPECT_EQ(next.round, c.next_round) << "round " << c.round << " franchise " << c.franchise << " of " << c.n
                                        << (c.serpentine ? " serpentine" : " straight");
    EXPECT_EQ(next.franchise, c.next_franchise) << "round " << c.round << " franchise " << c.franchise << " of " << c.n
                                                << (c.serpentine ? " serpentine" : " straight");
  }
}

}  // namespace
}  // namespace league
