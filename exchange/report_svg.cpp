// The report's charts, drawn as SVG in black, white and greys only, so they
// print the same on a grey-scale printer: the franchises' lines differ by dash
// pattern, weight and marker, and each carries its name at its end.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "data/cp437.h"
#include "exchange/escape.h"
#include "exchange/report.h"

namespace league {
namespace {

// Franchise names are placed between SVG tags, so a character such as & or < must not reach the
// markup as it is.
std::string text_of(const std::string& cp437_text) {
  return html_escape(cp437::to_utf8(cp437_text));
}

// One decimal is enough for drawing: 360 becomes "360.0". The decimal sign follows the C locale
// and must be a point, since SVG reads a comma as a separator between coordinates.
std::string num(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// The step between an axis's grid lines: 1, 2 or 5 times a power of ten, so
// that at most kMaxGridSteps steps span `span`.
constexpr int kMaxGridSteps = 8;
// Candidates rise as 1, 2, 5, 10, 20, 50 and so on, and the first that is large enough wins. For a
// span of 130, 10 covers only 80 but 20 covers 160, so the step is 20.
int grid_step(int span) {
  for (int power = 1;; power *= 10) {
    for (int factor : {1, 2, 5}) {
      if (power * factor * kMaxGridSteps >= span) return power * factor;
    }
  }
}

// `value` rounded away from zero to a whole number of steps.
int round_out(int value, int step) {
  // Integer division cuts towards zero, so a negative value is rounded as a positive one and its
  // sign put back. With step 20, 130 becomes 140; with step 5, -7 becomes -10; 0 stays 0.
  return value >= 0 ? (value + step - 1) / step * step : -((-value + step - 1) / step * step);
}

// Sixteen line styles: eight dash patterns, in black and in dark grey with a
// thinner line.
constexpr std::array<const char*, 8> kDashes = {"", "8 3", "2 2", "8 3 2 3", "1 3", "12 4", "4 2 1 2", "6 6"};

// An empty dash means a solid line, and the attribute is then left out.
struct LineStyle {
  std::string colour;
  std::string dash;
  double width;
  bool square_marker;
};

LineStyle line_style(std::size_t franchise) {
  // The index is the place in the standings, so a franchise's style changes with its rank. Index
  // 11 gets the fourth dash pattern in thin grey with square markers; index 16 looks like index 0
  // again.
  const bool second = franchise % 16 >= 8;
  return {second ? "#555" : "#000", kDashes[franchise % 8], second ? 1.5 : 2.0, second};
}

// A franchise's points of weeks 1..N added up week by week.
std::vector<int> cumulative_of(const ReportStanding& s) {
  std::vector<int> sums;
  int sum = 0;
  // The sum is raised first and then stored: 12, -3, 7 gives 12, 9, 16.
  for (int points : s.weekly) sums.push_back(sum += points);
  return sums;
}

}  // namespace

std::string cumulative_points_svg(const LeagueReport& report) {
  // The plot ends at x = 540 of 720, which leaves the right-hand strip for the line samples, names
  // and totals.
  constexpr double kLeft = 50, kRight = 540, kTop = 20, kBottom = 360, kWidth = 720, kHeight = 400;
  const int weeks = std::max(1, report.week);
  std::vector<std::vector<int>> lines(report.standings.size());
  // Both limits start at 0, so the zero line is in the chart even if all sums lie on one side of
  // it.
  int high = 0;
  int low = 0;
  for (std::size_t i = 0; i < report.standings.size(); ++i) {
    lines[i] = cumulative_of(report.standings[i]);
    for (int v : lines[i]) {
      high = std::max(high, v);
      low = std::min(low, v);
    }
  }
  const int step = grid_step(std::max(1, high - low));
  // The top is at least one step, so top and bottom differ even when all sums are 0 and y_of never
  // divides by zero.
  const int top = std::max(step, round_out(high, step));
  const int bottom = round_out(low, step);
  const auto x_of = [&](int week) {
    // A single week is put in the middle, since weeks - 1 would be a zero divisor. Three weeks
    // fall at 50, 295 and 540.
    return weeks == 1 ? (kLeft + kRight) / 2 : kLeft + (kRight - kLeft) * (week - 1) / (weeks - 1);
  };
  // SVG's y grows downwards, so larger values get smaller y. With an axis from 0 to 140, the value
  // 70 lies at 190, halfway between 360 and 20.
  const auto y_of = [&](double value) { return kBottom - (kBottom - kTop) * (value - bottom) / (top - bottom); };

  std::string svg = "<svg class=\"chart\" id=\"cumulative-chart\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                    num(kWidth) + " " + num(kHeight) +
                    "\" role=\"img\" aria-labelledby=\"cumulative-title\">\n"
                    "<title id=\"cumulative-title\">Cumulative starter points by week</title>\n"
                    "<g font-family=\"sans-serif\" font-size=\"11\" fill=\"#000\">\n";
  // Grid and axes.
  for (int value = bottom; value <= top; value += step) {
    // Bottom and top are whole multiples of the step, so the grid lines meet 0 and end exactly at
    // the top.
    const double y = y_of(value);
    svg += "<line x1=\"" + num(kLeft) + "\" y1=\"" + num(y) + "\" x2=\"" + num(kRight) + "\" y2=\"" + num(y) +
           "\" stroke=\"#ccc\" stroke-width=\"0.5\"/>\n";
    svg += "<text x=\"" + num(kLeft - 4) + "\" y=\"" + num(y + 4) + "\" text-anchor=\"end\">" + std::to_string(value) +
           "</text>\n";
  }
  // Up to 19 weeks each one is labelled; 25 weeks are labelled 1, 3, 5 and so on. The last week
  // gets its number in any case.
  const int label_every = std::max(1, weeks / 10);
  for (int w = 1; w <= weeks; ++w) {
    if ((w - 1) % label_every != 0 && w != weeks) continue;
    svg += "<text x=\"" + num(x_of(w)) + "\" y=\"" + num(kBottom + 16) + "\" text-anchor=\"middle\">" +
           std::to_string(w) + "</text>\n";
  }
  svg += "<text x=\"" + num((kLeft + kRight) / 2) + "\" y=\"" + num(kBottom + 32) +
         "\" text-anchor=\"middle\">Week</text>\n";
  svg += "<line x1=\"" + num(kLeft) + "\" y1=\"" + num(kTop) + "\" x2=\"" + num(kLeft) + "\" y2=\"" + num(kBottom) +
         "\" stroke=\"#000\"/>\n";
  // The horizontal axis lies at the value 0, not at the plot's lower edge, so negative sums run
  // below it.
  svg += "<line x1=\"" + num(kLeft) + "\" y1=\"" + num(y_of(0)) + "\" x2=\"" + num(kRight) + "\" y2=\"" + num(y_of(0)) +
         "\" stroke=\"#000\"/>\n";

  // One line per franchise, in the standings' order.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineStyle style = line_style(i);
    std::string points;
    for (std::size_t w = 0; w < lines[i].size(); ++w) {
      if (!points.empty()) points += ' ';
      points += num(x_of(static_cast<int>(w) + 1)) + "," + num(y_of(lines[i][w]));
    }
    svg += "<g class=\"series\"><title>" + text_of(report.standings[i].franchise) + "</title>";
    svg += "<polyline fill=\"none\" stroke=\"" + style.colour + "\" stroke-width=\"" + num(style.width) + "\"";
    if (!style.dash.empty()) svg += " stroke-dasharray=\"" + style.dash + "\"";
    svg += " points=\"" + points + "\"/>";
    // Markers come after the line and so lie on top of it. In week 1 they are all there is to see,
    // as a line of one point has no length.
    for (std::size_t w = 0; w < lines[i].size(); ++w) {
      const double x = x_of(static_cast<int>(w) + 1);
      const double y = y_of(lines[i][w]);
      if (style.square_marker) {
        svg += "<rect x=\"" + num(x - 2.5) + "\" y=\"" + num(y - 2.5) +
               "\" width=\"5\" height=\"5\" fill=\"#fff\" stroke=\"" + style.colour + "\"/>";
      } else {
        svg += "<circle cx=\"" + num(x) + "\" cy=\"" + num(y) + "\" r=\"2.5\" fill=\"" + style.colour + "\"/>";
      }
    }
    svg += "</g>\n";
  }

  // The names at the lines' ends, moved apart so that none covers another.
  std::vector<std::pair<double, std::size_t>> labels;
  // Each label keeps its line's index, because sorting by height breaks the standings' order. A
  // franchise without weeks gets its label at the zero line.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    labels.emplace_back(lines[i].empty() ? y_of(0) : y_of(lines[i].back()), i);
  }
  std::sort(labels.begin(), labels.end());
  constexpr double kLabelGap = 12;
  // Going down the chart, each label is pushed to at least 12 below the one before: 100, 103, 130
  // becomes 100, 112, 130.
  for (std::size_t k = 1; k < labels.size(); ++k) {
    labels[k].first = std::max(labels[k].first, labels[k - 1].first + kLabelGap);
  }
  // If the last label would fall below 396, the whole list moves up by the same amount, which
  // keeps the gaps.
  if (!labels.empty() && labels.back().first > kHeight - 4) {
    const double shift = labels.back().first - (kHeight - 4);
    for (auto& label : labels) label.first -= shift;
  }
  for (const auto& [y, i] : labels) {
    const ReportStanding& s = report.standings[i];
    // The same index gives the same style as the line itself, so the short sample beside the name
    // matches it.
    const LineStyle style = line_style(i);
    const int last = lines[i].empty() ? 0 : lines[i].back();
    svg += "<line x1=\"" + num(kRight + 4) + "\" y1=\"" + num(y - 4) + "\" x2=\"" + num(kRight + 22) + "\" y2=\"" +
           num(y - 4) + "\" stroke=\"" + style.colour + "\" stroke-width=\"" + num(style.width) + "\"";
    if (!style.dash.empty()) svg += " stroke-dasharray=\"" + style.dash + "\"";
    svg += "/>";
    svg += "<text x=\"" + num(kRight + 26) + "\" y=\"" + num(y) + "\">" + text_of(s.franchise) + " " +
           std::to_string(last) + "</text>\n";
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

std::string week_points_svg(const LeagueReport& report) {
  constexpr double kWidth = 720, kNames = 170, kBars = 480, kRow = 20, kTop = 10;
  // The height grows with the rows: twelve franchises give 20 + 240 = 260. An empty table still
  // gets the height of one row.
  const double height = kTop * 2 + kRow * static_cast<double>(std::max<std::size_t>(1, report.standings.size()));
  int high = 0;
  int low = 0;
  for (const ReportStanding& s : report.standings) {
    high = std::max(high, s.week_points);
    low = std::min(low, s.week_points);
  }
  const int span = std::max(1, high - low);
  // The lowest value lies at 170 and the highest at 650. For points from -20 to 60 the span is 80
  // and zero lies at 170 + 480 * 20 / 80 = 290.
  const auto x_of = [&](int value) { return kNames + kBars * (value - low) / span; };

  std::string svg = "<svg class=\"chart\" id=\"week-chart\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                    num(kWidth) + " " + num(height) +
                    "\" role=\"img\" aria-labelledby=\"week-title\">\n"
                    "<title id=\"week-title\">Starter points of week " +
                    std::to_string(report.week) +
                    " by franchise</title>\n"
                    "<g font-family=\"sans-serif\" font-size=\"11\" fill=\"#000\">\n";
  double y = kTop;
  for (const ReportStanding& s : report.standings) {
    const double zero = x_of(0);
    const double end = x_of(s.week_points);
    // A rectangle cannot have a negative width, so a bar below zero starts at its own end and runs
    // right to the zero line.
    const double left = std::min(zero, end);
    svg += "<text x=\"" + num(kNames - 6) + "\" y=\"" + num(y + 14) + "\" text-anchor=\"end\">" + text_of(s.franchise) +
           "</text>";
    // A score of 0 still gets a sliver 0.5 wide, so the row does not look empty.
    svg += "<rect class=\"bar\" x=\"" + num(left) + "\" y=\"" + num(y + 3) + "\" width=\"" +
           num(std::max(std::abs(end - zero), 0.5)) + "\" height=\"" + num(kRow - 6) +
           "\" fill=\"#999\" stroke=\"#000\" stroke-width=\"0.7\"/>";
    // The number stands to the right of both the bar and the zero line, so a negative bar does not
    // run through it.
    svg += "<text x=\"" + num(std::max(zero, end) + 4) + "\" y=\"" + num(y + 14) + "\">" +
           std::to_string(s.week_points) + "</text>\n";
    y += kRow;
  }
  // Drawn after the bars, so that none of them hides the zero line.
  svg += "<line x1=\"" + num(x_of(0)) + "\" y1=\"" + num(kTop) + "\" x2=\"" + num(x_of(0)) + "\" y2=\"" +
         num(height - kTop) + "\" stroke=\"#000\"/>\n";
  svg += "</g>\n</svg>\n";
  return svg;
}

}  // namespace league
