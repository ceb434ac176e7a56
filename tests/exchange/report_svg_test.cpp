/*
 * Draws the two charts of a league report, cumulative points as lines and week points as bars, and
 * reads the coordinates back out of the SVG text with regular expressions. Small made-up seasons
 * with negative, zero and large scores feed both charts, so the scaling is tested without league
 * files.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "exchange/report.h"

namespace league {
namespace {

// Ranks follow the order of the input, not the points. The first row sets the week count, and no
// row may be empty because back() supplies the week's points.
LeagueReport season_of(const std::vector<std::vector<int>>& weekly) {
  LeagueReport report;
  report.week = static_cast<int>(weekly.front().size());
  for (std::size_t f = 0; f < weekly.size(); ++f) {
    ReportStanding s;
    s.rank = static_cast<int>(f) + 1;
    s.franchise = "F" + std::to_string(f + 1);
    s.weekly = weekly[f];
    s.week_points = weekly[f].back();
    report.standings.push_back(s);
  }
  return report;
}

// Every point of the lines and every bar inside the drawing.
TEST(ReportSvgTest, NegativeAndLargePointsStayInsideTheCharts) {
  const struct {
    std::vector<std::vector<int>> weekly;
    // The label expected at the low end of the scale: -5, 3, -20 accumulate to -5, -2, -22, so the
    // axis must reach down to -25.
    std::string lowest_label;
  } cases[] = {
      {{{-5, 3, -20}, {4, 4, 4}}, ">-25</text>"},
      {{{0}}, ">0</text>"},
      {{{900, 1200, 40}, {-300, 0, 0}}, ">-500</text>"},
  };
  for (const auto& c : cases) {
    const LeagueReport report = season_of(c.weekly);
    const std::string lines = cumulative_points_svg(report);
    EXPECT_NE(lines.find(c.lowest_label), std::string::npos) << c.lowest_label << "\n" << lines;
    const std::regex point(R"re((-?[0-9.]+),(-?[0-9.]+))re");
    for (std::sregex_iterator it(lines.begin(), lines.end(), point), end; it != end; ++it) {
      const double x = std::stod((*it)[1]);
      const double y = std::stod((*it)[2]);
      EXPECT_TRUE(x >= 0 && x <= 720 && y >= 0 && y <= 400) << (*it)[0] << " for " << c.lowest_label;
    }
    const std::string bars = week_points_svg(report);
    const std::regex bar(R"re(<rect class="bar" x="(-?[0-9.]+)" y="[0-9.]+" width="(-?[0-9.]+)")re");
    for (std::sregex_iterator it(bars.begin(), bars.end(), bar), end; it != end; ++it) {
      const double left = std::stod((*it)[1]);
      const double width = std::stod((*it)[2]);
      EXPECT_TRUE(left >= 0 && width > 0 && left + width <= 720) << (*it)[0];
    }
  }
}

}  // namespace
}  // namespace league
