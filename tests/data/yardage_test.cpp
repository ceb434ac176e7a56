// The YARDAGE lines: what they set for each position, their faults by line,
// the presets, the points of a week (in proportion, summed, rounded once as the
// league rounds points) and the ledger item the import keeps of a yardage play.
#include "data/yardage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace league {
namespace {

using F = YardageFigure;

// Position codes as the rule lookup takes them. They are not contiguous here: 6 is left out.
constexpr int QB = 1, RB = 2, WR = 3, TE = 4, K = 5, LB = 7;

// Numbers the lines from 1 in the order given, so a fault's expected line is simply the pair's
// place in the list.
std::vector<RuleLine> lines_of(const std::vector<std::pair<std::string, std::string>>& given) {
  std::vector<RuleLine> lines;
  int number = 0;
  for (const auto& [keyword, value] : given) lines.push_back({++number, keyword, value});
  return lines;
}

// The arguments follow the order of the ledger item's keys: py, int, ry, rec, rcy, fl. All are
// plain longs, so two swapped arguments would still compile.
YardageTotals totals(long py, long ints, long ry, long rec, long rcy, long fl) {
  YardageTotals t;
  t[F::passing] = py;
  t[F::interceptions] = ints;
  t[F::rushing] = ry;
  t[F::receptions] = rec;
  t[F::receiving] = rcy;
  t[F::fumbles_lost] = fl;
  return t;
}

// Joins the lines into one string for failure messages; nothing is compared with it.
std::string text_of(const std::vector<std::pair<std::string, std::string>>& given) {
  std::string text;
  for (const auto& [keyword, value] : given) text += keyword + ": " + value + "; ";
  return text;
}

TEST(YardageLinesTest, EachLineSetsItsFigureForTheNamedPositions) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> lines;
    int code;
    F figure;
    // Nothing here means that no line covers the position. That differs from a rule worth 0
    // points, which is a rule of its own.
    std::optional<FigureRule> expected;
  };
  // A FigureRule holds the yards and then the points in hundredths: "PASSING 25 = 1" gives {25,
  // 100} and "RECEPTION = 0.5" gives {1, 50}. Figures that count plays take 1 in place of the
  // yards. Keywords and figures are read in either case, and extra blanks are ignored.
  const std::vector<Case> cases{
      {{{"YARDAGE QB", "PASSING 25 = 1"}}, QB, F::passing, FigureRule{25, 100}},
      {{{"YARDAGE QB", "PASSING 25 = 1"}}, RB, F::passing, std::nullopt},
      {{{"YARDAGE RB/WR/TE", "RECEPTION = 0.5"}}, TE, F::receptions, FigureRule{1, 50}},
      {{{"YARDAGE RB/WR/TE", "RECEPTION = 0.5"}}, QB, F::receptions, std::nullopt},
      {{{"YARDAGE ALL", "FUMBLE LOST = -2"}}, LB, F::fumbles_lost, FigureRule{1, -200}},
      {{{"YARDAGE QB", "INTERCEPTIONS THROWN = -1.5"}}, QB, F::interceptions, FigureRule{1, -150}},
      {{{"YARDAGE rb", "rushing   10 =  .25"}}, RB, F::rushing, FigureRule{10, 25}},
      // A line naming the position wins over the ALL line, whatever their order.
      {{{"YARDAGE WR", "RECEIVING 20 = 1"}, {"YARDAGE ALL", "RECEIVING 10 = 1"}},
       WR,
       F::receiving,
       FigureRule{20, 100}},
      {{{"YARDAGE WR", "RECEIVING 20 = 1"}, {"YARDAGE ALL", "RECEIVING 10 = 1"}},
       RB,
       F::receiving,
       FigureRule{10, 100}},
      // Lines over a preset: an ALL line replaces the preset's, a position's line too.
      {{{"YARDAGE PRESET", "PPR"}, {"YARDAGE ALL", "RECEPTION = 0.25"}}, WR, F::receptions, FigureRule{1, 25}},
      {{{"YARDAGE PRESET", "STANDARD"}, {"YARDAGE K", "RUSHING 10 = 0"}}, K, F::rushing, FigureRule{10, 0}},
      {{{"YARDAGE PRESET", "STANDARD"}, {"YARDAGE K", "RUSHING 10 = 0"}}, RB, F::rushing, FigureRule{10, 100}},
  };
  for (const Case& c : cases) {
    const YardageRead read = read_yardage_rules(lines_of(c.lines));
    EXPECT_TRUE(read.faults.empty()) << "input: " << text_of(c.lines);
    EXPECT_TRUE(read.rules.any) << "input: " << text_of(c.lines);
    // For K over the STANDARD preset, "RUSHING 10 = 0" must come back as {10, 0} and not fall
    // through to the preset's {10, 100}, while RB still gets the preset's rule.
    EXPECT_EQ(read.rules.rule(c.code, c.figure), c.expected)
        << "input: " << text_of(c.lines) << " position " << c.code << " figure " << static_cast<int>(c.figure);
  }
}

TEST(YardageLinesTest, EachFaultNamesItsLine) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> lines;
    int line;
    std::string message;
  };
  // The limits are tried from just outside: yards 0 and 101 around 1 to 100, points 100 above
  // 99.99, and three decimals where two are allowed. The last cases are clashes at the same level:
  // two presets, two lines naming WR, or two ALL lines. RECEPTION and RECEPTIONS are one figure,
  // so they clash too.
  const std::vector<Case> cases{
      {{{"YARDAGE QB", "PASSING = 1"}}, 1, "PASSING needs the yards the points are for (e.g. PASSING 10 = 1)"},
      {{{"YARDAGE QB", "RECEPTION 10 = 1"}}, 1, "RECEPTION counts plays: give RECEPTION = POINTS, without yards"},
      {{{"YARDAGE QB", "PASSING 0 = 1"}}, 1, "the yards \"0\" are no whole number from 1 to 100"},
      {{{"YARDAGE QB", "PASSING 101 = 1"}}, 1, "the yards \"101\" are no whole number from 1 to 100"},
      {{{"YARDAGE QB", "PASSING 25 = 0.125"}},
       1,
       "the points \"0.125\" are no number from -99.99 to 99.99 with at most two decimals"},
      {{{"YARDAGE QB", "PASSING 25 = 100"}},
       1,
       "the points \"100\" are no number from -99.99 to 99.99 with at most two decimals"},
      {{{"YARDAGE QB", "PASSING 25 = ONE"}},
       1,
       "the points \"ONE\" are no number from -99.99 to 99.99 with at most two decimals"},
      {{{"YARDAGE QB", "PASSING 25"}},
       1,
       "\"PASSING 25\" is no FIGURE = POINTS (e.g. RUSHING 10 = 1, RECEPTION = 0.5)"},
      {{{"YARDAGE QB", "SACKS = -1"}},
       1,
       "unknown figure \"SACKS\": give PASSING, RUSHING or RECEIVING with the yards a point takes, or RECEPTION, "
       "INTERCEPTION THROWN or FUMBLE LOST"},
      {{{"YARDAGE QB/OL", "PASSING 25 = 1"}},
       1,
       "\"QB/OL\" is no group of positions: give ALL, PRESET or positions such as QB or RB/WR/TE"},
      {{{"YARDAGE", "PASSING 25 = 1"}},
       1,
       "\"\" is no group of positions: give ALL, PRESET or positions such as QB or RB/WR/TE"},
      {{{"YARDAGE PRESET", "FULL PPR"}}, 1, "unknown preset \"FULL PPR\": give STANDARD, HALF PPR or PPR"},
      {{{"YARDAGE PRESET", "PPR"}, {"YARDAGE PRESET", "STANDARD"}}, 2, "a second preset (line 1 has one)"},
      {{{"YARDAGE RB/WR", "RUSHING 10 = 1"}, {"YARDAGE WR", "RUSHING 20 = 1"}},
       2,
       "RUSHING for WR is set on line 1 as well"},
      {{{"YARDAGE ALL", "RECEPTION = 1"}, {"YARDAGE ALL", "RECEPTIONS = 0.5"}},
       2,
       "RECEPTION for QB is set on line 1 as well"},
  };
  for (const Case& c : cases) {
    std::vector<RuleFault> faults;
    check_yardage_lines(lines_of(c.lines), faults);
    // Exactly one fault is wanted, even where two ALL lines clash for every position: only QB is
    // named then. The assertion also guards the access to the first fault below.
    ASSERT_EQ(faults.size(), 1u) << "input: " << text_of(c.lines);
    EXPECT_EQ(faults[0].line, c.line) << "input: " << text_of(c.lines);
    EXPECT_EQ(faults[0].message, c.message) << "input: " << text_of(c.lines);
  }
}

TEST(YardageLinesTest, OnlyTheFamilysKeywordsAreItsLines) {
  // The first word must match whole, so YARDAGES is not owned. A bare YARDAGE is owned, which lets
  // the check report its empty group as a fault.
  for (const auto& [keyword, owned] : std::vector<std::pair<std::string, bool>>{{"YARDAGE QB", true},
                                                                                {"YARDAGE PRESET", true},
                                                                                {"YARDAGE", true},
                                                                                {"YARDAGES QB", false},
                                                                                {"WAIVERS", false},
                                                                                {"PLAYOFFS", false}})
    EXPECT_EQ(owns_yardage_keyword(keyword), owned) << "input: " << keyword;
  // A line of another family is passed over in silence: it sets no rule and raises no fault.
  const YardageRead none = read_yardage_rules(lines_of({{"PLAYOFFS", "4 TEAMS WEEKS 15-16"}}));
  EXPECT_FALSE(none.rules.any);
  EXPECT_TRUE(none.faults.empty());
}

TEST(YardagePresetTest, PresetsExpandToTheUsualLines) {
  const std::vector<std::string> standard{"PASSING 25 = 1", "INTERCEPTION THROWN = -2", "RUSHING 10 = 1",
                                          "RECEIVING 10 = 1", "FUMBLE LOST = -2"};
  struct Case {
    std::string preset;
    std::vector<std::string> values;
  };
  // The three presets differ only in the reception line, which comes last; STANDARD has none.
  std::vector<std::string> half = standard, full = standard;
  half.push_back("RECEPTION = 0.5");
  full.push_back("RECEPTION = 1");
  // The preset name is read in either case, and an unknown name gives an empty list rather than a
  // fault.
  for (const Case& c : std::vector<Case>{{"STANDARD", standard}, {"HALF PPR", half}, {"ppr", full}, {"SUPER", {}}}) {
    std::vector<std::string> values;
    for (const RuleLine& line : preset_lines(c.preset)) {
      // Presets expand to ALL lines, which is why a line naming a position can override them.
      EXPECT_EQ(line.keyword, "YARDAGE ALL") << "input: " << c.preset;
      values.push_back(line.value);
    }
    EXPECT_EQ(values, c.values) << "input: " << c.preset;
  }
}

TEST(YardagePointsTest, FiguresCountInProportionSummedAndRoundedOnceHalvesToEven) {
  const auto rules_of = [](const std::vector<std::pair<std::string, std::string>>& given) {
    const YardageRead read = read_yardage_rules(lines_of(given));
    // A non-fatal check is needed here, because the fatal ASSERT forms return void and this lambda
    // returns the rules.
    EXPECT_TRUE(read.faults.empty()) << text_of(given);
    return read.rules;
  };
  const YardageRules ppr = rules_of({{"YARDAGE PRESET", "PPR"}});
  const YardageRules thirds = rules_of({{"YARDAGE ALL", "RUSHING 3 = 1"}, {"YARDAGE ALL", "RECEIVING 3 = 1"}});
  struct Case {
    // Points at one of the rule sets built above, which must outlive the table.
    const YardageRules* rules;
    int code;
    YardageTotals totals;
    int points;
  };
  // Rounding each figure by itself would fail here: the WR case would give 0 + 1 + 0 = 1 instead
  // of 1.8 rounded to 2, and the first case in thirds would give 0 instead of 1.
  const std::vector<Case> cases{
      {&ppr, RB, totals(0, 0, 124, 2, 0, 0), 14},        // 12.4 + 2
      {&ppr, RB, totals(0, 0, 125, 0, 0, 0), 12},        // 12.5: halves to the even neighbour
      {&ppr, RB, totals(0, 0, 135, 0, 0, 0), 14},        // 13.5
      {&ppr, RB, totals(0, 0, -25, 0, 0, 0), -2},        // -2.5
      {&ppr, RB, totals(0, 0, -35, 0, 0, 0), -4},        // -3.5
      {&ppr, QB, totals(237, 1, 14, 0, 0, 1), 7},        // 9.48 - 2 + 1.4 - 2 = 6.88
      {&ppr, WR, totals(0, 0, 4, 1, 4, 0), 2},           // 0.4 + 1 + 0.4: rounded once, not each figure
      {&thirds, RB, totals(0, 0, 1, 0, 1, 0), 1},        // 1/3 + 1/3 exactly: 0.67
      {&thirds, RB, totals(0, 0, 2, 0, 2, 0), 1},        // 4/3
      {&ppr, RB, totals(0, 0, 9999, 0, 9999, 0), 2000},  // the most a week's figure holds
  };
  for (const Case& c : cases)
    EXPECT_EQ(yardage_points(*c.rules, c.code, c.totals), c.points)
        << "input: position " << c.code << " " << yardage_detail(c.totals);
}

TEST(YardagePointsTest, ALeagueWithoutTheFigureScoresNothingForIt) {
  const YardageRead read = read_yardage_rules(lines_of({{"YARDAGE QB", "PASSING 25 = 1"}}));
  // 300 passing yards at 25 a point give 12. The 100 rushing yards add nothing, as QB has no
  // rushing rule.
  EXPECT_EQ(yardage_points(read.rules, QB, totals(300, 0, 100, 0, 0, 0)), 12);
  // RB has no rule at all, so the same totals give 0.
  EXPECT_EQ(yardage_points(read.rules, RB, totals(300, 0, 100, 0, 0, 0)), 0);
}

TEST(YardageTotalsTest, FiguresStayWithinWhatAWeekHolds) {
  YardageTotals t;
  t.add(F::rushing, 30000);
  // The total is already at its bound after the first call, and a further addition must leave it
  // there.
  t.add(F::rushing, 30000);
  EXPECT_EQ(t[F::rushing], yardage::MOST_FIGURE);
  // The bound holds on the negative side as well, and each figure is kept apart from the others.
  t.add(F::passing, -30000);
  EXPECT_EQ(t[F::passing], -yardage::MOST_FIGURE);
}

TEST(YardageTextTest, DetailMainYardageAndLedgerItem) {
  struct Case {
    YardageTotals totals;
    int points;
    std::string detail;
    // The main yardage is a single figure held between -99 and 999: 1500 gives 999 and -120 gives
    // -99. Counts do not enter into it, so a lone lost fumble gives 0.
    int main;
    std::string item;
  };
  const std::vector<Case> cases{
      {totals(0, 0, 124, 2, 0, 0), 14, "124 RUSH YDS, 2 REC", 124, "pts=14,ry=124,rec=2"},
      {totals(228, 1, 11, 0, 0, 0), 8, "228 PASS YDS, 1 INT, 11 RUSH YDS", 228, "pts=8,py=228,int=1,ry=11"},
      {totals(0, 0, -2, 1, 3, 0), 1, "-2 RUSH YDS, 1 REC, 3 REC YDS", 3, "pts=1,ry=-2,rec=1,rcy=3"},
      {totals(0, 0, 0, 0, 0, 1), -2, "1 FUM LOST", 0, "pts=-2,fl=1"},
      {totals(0, 0, -120, 0, 0, 0), -12, "-120 RUSH YDS", -99, "pts=-12,ry=-120"},
      {totals(1500, 0, 0, 0, 0, 0), 60, "1500 PASS YDS", 999, "pts=60,py=1500"},
      {totals(-9999, 9999, -9999, 9999, -9999, 9999), -999, "", -99,
       "pts=-999,py=-9999,int=9999,ry=-9999,rec=9999,rcy=-9999,fl=9999"},
  };
  for (const Case& c : cases) {
    // An empty detail marks a case whose text is not compared; the case of extreme figures uses
    // it.
    if (!c.detail.empty()) {
      EXPECT_EQ(yardage_detail(c.totals), c.detail) << "input: " << c.item;
    }
    EXPECT_EQ(main_yardage(c.totals), c.main) << "input: " << c.item;
    // The points come first, then the figures that are not zero in a fixed order. So 124 rushing
    // yards and 2 receptions worth 14 points give "pts=14,ry=124,rec=2".
    const std::string item = yardage_ledger_item(c.points, c.totals);
    EXPECT_EQ(item, c.item);
    // The case with every figure at its extreme makes an item of 62 characters, just inside the
    // limit.
    EXPECT_LE(item.size(), 64u) << "input: " << c.item;
    const std::optional<YardageLedgerItem> back = parse_yardage_ledger_item(item);
    // A failed parse must end the test here, since the result is dereferenced next.
    ASSERT_TRUE(back) << "input: " << item;
    EXPECT_EQ(back->points, c.points) << "input: " << item;
    // Figures left out of the item must read back as zero for the totals to be equal.
    EXPECT_EQ(back->totals, c.totals) << "input: " << item;
  }
}

TEST(YardageTextTest, ALedgerItemThatIsNoneReadsAsNothing) {
  // Each text breaks one rule of the written form: points missing or not first, a key repeated or
  // unknown, a zero figure that the writer would have left out, a fraction, an empty value or
  // part, too many digits, or a wrong separator. The reader refuses the whole item rather than
  // keep the good parts.
  for (const std::string item : {"", "ry=12", "pts=1,ry=12,ry=3", "pts=1,xx=2", "pts=1,ry=0", "pts=1.5",
                                 "pts=1,ry=", "pts=1,,ry=2", "pts=1,ry=123456", "ry=1,pts=2", "pts=1;ry=2"})
    EXPECT_FALSE(parse_yardage_ledger_item(item)) << "input: " << item;
}

}  // namespace
}  // namespace league
