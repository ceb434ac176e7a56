// A head-to-head schedule: for each week 1..20 the pairs of franchises that meet.
// Franchises are numbered 1..NFRAN in the order of the franchise-name table; a
// franchise not paired in a week rests that week.
#pragma once

#include <array>
#include <vector>

#include "data/league.h"

namespace league {

struct Pairing {
  int first = 0;  // franchise numbers
  int second = 0;
  bool operator==(const Pairing&) const = default;
};

struct Schedule {
  std::array<std::vector<Pairing>, kWeeks + 1> weeks{};  // weeks 1..20; element 0 unused
  // No week holds a pairing: the league ranks by points alone.
  bool empty() const;
  bool operator==(const Schedule&) const = default;
};

// The franchise's opponent in `week`, or 0 when it rests (or the week is outside
// 1..20).
int opponent_of(const Schedule& schedule, int week, int franchise);

// The circle method over `franchises` teams in draft order, for weeks 1..`weeks`
// (at most 20): with an odd number a rest slot is added last, and whoever meets it
// rests. Week 1 pairs the first with the last, the second with the next to last,
// and so on; each later week the first stays and the others turn one place (the
// last moving up to second); the cycle repeats until the last week.
Schedule round_robin(int franchises, int weeks = kWeeks);

}  // namespace league
