#include "data/schedule.h"

#include <algorithm>

namespace league {

bool Schedule::empty() const {
  return std::all_of(weeks.begin(), weeks.end(), [](const std::vector<Pairing>& week) { return week.empty(); });
}

int opponent_of(const Schedule& schedule, int week, int franchise) {
  if (week < 1 || week > kWeeks) return 0;
  for (const Pairing& pairing : schedule.weeks[static_cast<std::size_t>(week)]) {
    if (pairing.first == franchise) return pairing.second;
    if (pairing.second == franchise) return pairing.first;
  }
  return 0;
}

Schedule round_robin(int franchises, int weeks) {
  Schedule schedule;
  if (franchises < 2) return schedule;
  constexpr int kRest = 0;
  std::vector<int> circle;
  for (int f = 1; f <= franchises; ++f) circle.push_back(f);
  if (franchises % 2 != 0) circle.push_back(kRest);
  const std::size_t slots = circle.size();
  for (int week = 1; week <= std::min(weeks, kWeeks); ++week) {
    auto& pairs = schedule.weeks[static_cast<std::size_t>(week)];
    for (std::size_t i = 0; i < slots / 2; ++i) {
      const int first = circle[i];
      const int second = circle[slots - 1 - i];
      if (first != kRest && second != kRest) pairs.push_back(Pairing{first, second});
    }
    std::rotate(circle.begin() + 1, circle.end() - 1, circle.end());
  }
  return schedule;
}

}  // namespace league
