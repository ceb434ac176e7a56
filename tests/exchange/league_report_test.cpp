#include "exchange/league_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "data/claims.h"
#include "data/fatal.h"
#include "data/league.h"
#include "data/league_rules.h"
#include "data/records.h"
#include "data/schedule.h"
#include "data/season.h"
#include "tests/support/golden_file.h"
#include "tests/support/report_fixture.h"

namespace league {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps \r\n line ends as they are, so they count in the comparison. A file that can't
// be opened reads as an empty string, so expect_golden checks that it exists first.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Compares with tests/exchange/golden/NAME (tests/README.md: golden files).
void expect_golden(const std::string& name, const std::string& actual) {
  const GoldenResult result = match_golden_file(actual, fs::path(LEAGUE_TEST_DIR) / "golden" / name);
  EXPECT_TRUE(result.matches) << "golden file " << name << ": " << result.message;
}

class LeagueReportTest : public ::testing::Test {
 protected:
  // Runs before each test on a new FixtureLeague, so tests may add or damage league files without
  // touching one another.
  void SetUp() override { build_report_league(lg); }
  FixtureLeague lg;
};

// A FRAN.DAT whose last record was cut short: the report counts that record as the
// record layer does (and with it the standings screen and leaguecheck), so its
// points are in the report's standings.
TEST_F(LeagueReportTest, ACutShortLastRecordCountsAsInTheStandings) {
  const long cuts[] = {1, 2, 60, 120};
  for (const long cut : cuts) {
    FixtureLeague league;
    build_report_league(league);
    league.add_fran(report_player("GUM, GUS", "2RB", "Seattle", "44", "BLUE DEVILS", "SS", {{1, 9}, {2, 20}}));
    const std::string path = league.path(fran::FILENAME);
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - static_cast<std::uintmax_t>(cut));
    Files files(league.block);
    files.open(systemp::FILENAME, league.block.SYSFILE);
    League tables;
    tables.read_franchises(files, league.block);
    Standings standings = read_standings(files.drives(), tables, league.block);
    const LeagueReport report = read_league_report(league.dir(), 2);
    for (const ReportStanding& line : report.standings) {
      const auto same = std::find_if(standings.begin(), standings.end(),
                                     [&](const FranchiseStanding& s) { return s.name == line.franchise; });
      ASSERT_NE(same, standings.end()) << line.franchise;
      EXPECT_EQ(line.season_points, starter_points_through(*same, 2)) << line.franchise << ", cut by " << cut;
    }
    const auto blue = std::find_if(report.standings.begin(), report.standings.end(),
                                   [](const ReportStanding& line) { return line.franchise == "BLUE DEVILS"; });
    ASSERT_NE(blue, report.standings.end());
    EXPECT_EQ(blue->season_points, 6 + 12 + 0 + 9 + 20) << "cut by " << cut;
  }
}

TEST_F(LeagueReportTest, TextReportMatchesGolden) {
  // With no week given, the report covers the last week played, which is week 2 here.
  expect_golden("report-week-2.txt", report_text(read_league_report(lg.dir())));
}

TEST_F(LeagueReportTest, CsvFilesMatchGolden) {
  // The names come from report_csv itself, so each CSV file it gains needs a golden file of the
  // same name.
  for (const CsvFile& file : report_csv(read_league_report(lg.dir()))) expect_golden(file.name, file.content);
}

TEST_F(LeagueReportTest, TextLinesFitEightyColumns) {
  const std::string text = report_text(read_league_report(lg.dir()));
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::size_t characters = 0;  // UTF-8: count the bytes that start a character
    // Bytes of the form 10xxxxxx continue a character and are left out. For é, c3 & C0 is C0 and
    // counts, a9 & C0 is 80 and doesn't, so two bytes make one column.
    for (unsigned char c : line) characters += (c & 0xC0) != 0x80;
    EXPECT_LE(characters, 80u) << "line " << number << ": " << line;
  }
}

TEST_F(LeagueReportTest, StandingsBreakEqualPointsByTheWeekThenByName) {
  const LeagueReport report = read_league_report(lg.dir());
  ASSERT_EQ(report.standings.size(), 4u);
  // Each tuple holds rank, name, season, week and bench points. The second and third places are
  // level at 18 and 12, so the name decides, and '<' sorts before 'B'. The 4 bench points of BLUE
  // DEVILS don't lift it, and level franchises still get ranks of their own.
  const std::vector<std::tuple<int, std::string, int, int, int>> expected = {{1, "MUDDY BOOTS", 22, 12, 0},
                                                                             {2, "<b>&", 18, 12, 0},
                                                                             {3, "BLUE DEVILS", 18, 12, 4},
                                                                             {4, "LATE HITTERS", 3, 0, 0}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ReportStanding& s = report.standings[i];
    EXPECT_EQ(std::make_tuple(s.rank, s.franchise, s.season_points, s.week_points, s.bench_points), expected[i])
        << "place " << i + 1;
  }
}

TEST_F(LeagueReportTest, AnEarlierWeekCountsOnlyItsWeeks) {
  // Asking for week 1 cuts off everything later: MUDDY BOOTS stands at 10, not at the 22 it has
  // after week 2, and the plays and transactions are those of week 1.
  const LeagueReport report = read_league_report(lg.dir(), 1);
  EXPECT_EQ(report.week, 1);
  ASSERT_EQ(report.standings.size(), 4u);
  EXPECT_EQ(report.standings[0].franchise, "MUDDY BOOTS");
  EXPECT_EQ(report.standings[0].season_points, 10);
  ASSERT_EQ(report.plays.size(), 1u);
  EXPECT_EQ(report.plays[0].play_type, "RUN");
  ASSERT_TRUE(report.transactions);
  EXPECT_EQ(report.transactions->size(), 7u);  // five picks, one undone pick and its undo; START is no transaction
}

TEST_F(LeagueReportTest, RosterOfTheWeekHoldsWhoWasThereWithTheirPlays) {
  const LeagueReport report = read_league_report(lg.dir());
  ASSERT_EQ(report.rosters.size(), 4u);
  // Rosters don't follow the standings: MUDDY BOOTS ranks first but sits at index 2.
  const ReportRoster& muddy = report.rosters[2];
  EXPECT_EQ(muddy.franchise, "MUDDY BOOTS");
  EXPECT_EQ(muddy.starter_points, 12);
  ASSERT_EQ(muddy.starters.size(), 2u);  // the kicker and the quarterback who came by trade in week 2
  // ELM, ED was drafted by LATE HITTERS. After the trade his week 2 play counts for MUDDY BOOTS.
  EXPECT_EQ(muddy.starters[0].player, "ELM, ED");
  ASSERT_EQ(muddy.starters[0].plays.size(), 1u);
  EXPECT_EQ(muddy.starters[0].plays[0].play_type, "PASS");
  const ReportRoster& late = report.rosters[3];
  // An empty roster is still listed, so the report holds one for each of the four franchises.
  EXPECT_TRUE(late.starters.empty() && late.bench.empty()) << "the player traded away in week 2 left before it";
  const ReportRoster& blue = report.rosters[0];
  ASSERT_EQ(blue.bench.size(), 1u);
  // These are the same 4 points that the standings show as bench_points for BLUE DEVILS.
  EXPECT_EQ(blue.bench[0].week_points, 4);
}

TEST_F(LeagueReportTest, TopScorersIncludePlayersOnNoFranchise) {
  const LeagueReport report = read_league_report(lg.dir());
  ASSERT_GE(report.top_scorers.size(), 3u);
  EXPECT_EQ(report.top_scorers[0].player, "ALDER, AMOS");
  EXPECT_EQ(report.top_scorers[0].points, 12);
  EXPECT_EQ(report.top_scorers[0].plays, 2);
  EXPECT_EQ(report.top_scorers[1].player, "CEDAR, CY");
  // Looked up by name, so the test doesn't depend on his place in the list.
  const auto free_agent = std::find_if(report.top_scorers.begin(), report.top_scorers.end(),
                                       [](const ReportScorer& s) { return s.player == "GUM, GUS"; });
  ASSERT_NE(free_agent, report.top_scorers.end());
  // An empty franchise marks a player whom nobody owns; he is still listed with his points.
  EXPECT_EQ(free_agent->franchise, "");
}

using DraftBoard = std::vector<std::tuple<int, std::string, std::string>>;

DraftBoard board_of(const LeagueReport& report) {
  DraftBoard board;
  if (report.draft) {
    for (const ReportPick& pick : *report.draft) board.emplace_back(pick.round, pick.franchise, pick.player);
  }
  return board;
}

// The fixture's draft: FIR's pick was undone, his later pick is no draft pick.
const DraftBoard kFixtureDraft = {
    {1, "BLUE DEVILS", "ALDER, AMOS QB"}, {1, "<b>&", "CEDAR, CY WR"},        {1, "MUDDY BOOTS", "DOGWOOD, DAN K"},
    {1, "LATE HITTERS", "ELM, ED QB"},    {2, "BLUE DEVILS", "BIRCH, BO RB"},
};

TEST_F(LeagueReportTest, DraftBoardLeavesUndonePicksAndLaterPicksOut) {
  const LeagueReport report = read_league_report(lg.dir());
  ASSERT_TRUE(report.draft);
  EXPECT_EQ(board_of(report), kFixtureDraft);
}

// A league replaced with leaguesetup --force keeps its log: the replaced
// league's draft (in week 1 too) and its week-2 trade lie before the set-up line
// of the league the files hold, and are not this league's.
TEST_F(LeagueReportTest, AReplacedLeaguesLinesBeforeTheSetUpLineAreNotReported) {
  std::string replaced;
  const auto add = [&replaced](const LogEntry& entry) { replaced += format_log_line(entry) + "\r\n"; };
  add(report_log_entry(0, 1, logkind::SETUP, "", "", "", "", "", "league set up"));
  add(report_log_entry(1, 1, logkind::PICK, "OLD, OTTO", "QB", "Dallas", "BLUE DEVILS"));
  add(report_log_entry(2, 1, logkind::PICK, "ELDER, EVE", "RB", "Miami", "MUDDY BOOTS"));
  add(report_log_entry(3, 2, logkind::TRADE, "OLD, OTTO", "QB", "Dallas", "BLUE DEVILS", "MUDDY BOOTS"));
  const std::string log = read_file(lg.path(leaguelog::FILENAME));
  std::ofstream(lg.path(leaguelog::FILENAME), std::ios::binary) << replaced + log;

  const LeagueReport report = read_league_report(lg.dir());
  EXPECT_EQ(board_of(report), kFixtureDraft);
  ASSERT_TRUE(report.transactions);
  ASSERT_EQ(report.transactions->size(), 2u);
  EXPECT_EQ((*report.transactions)[0].franchises, "LATE HITTERS > MUDDY BOOTS");
  expect_golden("report-week-2.txt", report_text(report));  // the report of the league alone
}

// The report reads the log as a stream: what it kept of a replaced league
// (its draft in another week) goes at the next set-up line, while a set-up line
// too malformed to read begins nothing.
TEST_F(LeagueReportTest, EachSetUpLineOfTheStreamedLogStartsTheDraftAfresh) {
  struct Case {
    const char* name;
    std::vector<LogEntry> before;  // lines put in front of the fixture's log
    bool malformed_setup_after;    // a set-up line with no program put after the fixture's own
    DraftBoard board;
  };
  const LogEntry setup = report_log_entry(0, 1, logkind::SETUP, "", "", "", "", "", "league set up");
  const LogEntry old_pick = report_log_entry(1, 3, logkind::PICK, "OLD, OTTO", "QB", "Dallas", "BLUE DEVILS");
  const std::vector<Case> cases = {
      {"a replaced league drafted in week 3", {setup, old_pick}, false, kFixtureDraft},
      {"a pick before any set-up line", {old_pick}, false, kFixtureDraft},
      {"a malformed set-up line after the league's own", {}, true, kFixtureDraft},
  };
  const std::string log = read_file(lg.path(leaguelog::FILENAME));
  for (const Case& c : cases) {
    std::string text;
    for (const LogEntry& entry : c.before) text += format_log_line(entry) + "\r\n";
    text += log;
    if (c.malformed_setup_after) {
      LogEntry broken = setup;
      broken.program = "";
      text += format_log_line(broken) + "\r\n";
    }
    std::ofstream(lg.path(leaguelog::FILENAME), std::ios::binary | std::ios::trunc) << text;
    const LeagueReport report = read_league_report(lg.dir());
    EXPECT_EQ(board_of(report), c.board) << c.name;
  }
}

TEST_F(LeagueReportTest, WeekTransactionsComeFromTheLog) {
  const LeagueReport report = read_league_report(lg.dir());
  ASSERT_TRUE(report.transactions);
  ASSERT_EQ(report.transactions->size(), 2u);  // the trade and the late pick; the benching is none
  EXPECT_EQ((*report.transactions)[0].kind, "TRADE");
  // The giving franchise stands before the arrow and the receiving one after it.
  EXPECT_EQ((*report.transactions)[0].franchises, "LATE HITTERS > MUDDY BOOTS");
  EXPECT_EQ((*report.transactions)[1].kind, "PICK");
}

TEST_F(LeagueReportTest, WithAScheduleStandingsCarryTheWonLostColumns) {
  // The nullopt keeps the default of the last week played while the schedule is passed in
  // directly, without a file in the league.
  const LeagueReport report = read_league_report(lg.dir(), std::nullopt, round_robin(4));
  ASSERT_TRUE(report.has_schedule);
  // Week 1: BLUE DEVILS (6) - LATE HITTERS (3), <b>& (6) - MUDDY BOOTS (10).
  // Week 2: BLUE DEVILS (12) - MUDDY BOOTS (12), LATE HITTERS (0) - <b>& (12).
  for (const ReportStanding& s : report.standings) ASSERT_TRUE(s.record) << s.franchise;
  // Returns a copy of the standing. The name must be one of those in the report.
  const auto find = [&](const std::string& name) {
    return *std::find_if(report.standings.begin(), report.standings.end(),
                         [&](const ReportStanding& s) { return s.franchise == name; });
  };
  const WonLost blue = *find("BLUE DEVILS").record;
  // BLUE DEVILS won 6-3 and tied 12-12, which gives 1-0-1 with 6 + 12 = 18 points for and 3 + 12 =
  // 15 against.
  EXPECT_EQ(std::make_tuple(blue.won, blue.lost, blue.tied, blue.points_for, blue.points_against),
            std::make_tuple(1, 0, 1, 18, 15));
  const std::vector<CsvFile> csv = report_csv(report);
  // The standings must stay the first CSV file, and its lines must end in \r\n, for this to cut
  // out the header. The columns from won onwards are the ones a schedule adds.
  EXPECT_EQ(csv[0].content.substr(0, csv[0].content.find("\r\n")),
            "rank,franchise,season_points,week_points,bench_points,won,lost,tied,pct,points_for,points_against,streak");
  EXPECT_NE(report_text(report).find("   W   L   T   Pct"), std::string::npos);
}

// Week 1: BLUE DEVILS 6 - LATE HITTERS 3, <b>& 6 - MUDDY BOOTS 10; week 2:
// BLUE DEVILS 12 - MUDDY BOOTS 12 (a tie), LATE HITTERS 0 - <b>& 12.
TEST_F(LeagueReportTest, HeadToHeadResultsAndMatchupsMatchGolden) {
  const LeagueReport report = read_league_report(lg.dir(), std::nullopt, round_robin(4));
  expect_golden("report-week-2-head-to-head.txt", report_text(report));
  for (const CsvFile& file : report_csv(report)) {
    if (file.name == "matchups.csv") expect_golden("matchups-head-to-head.csv", file.content);
  }
}

TEST_F(LeagueReportTest, HtmlResultsComeFirstWithTheWinnerInBold) {
  const std::string html = report_html(read_league_report(lg.dir(), std::nullopt, round_robin(4)));
  const std::size_t results = html.find("<section id=\"results\">");
  ASSERT_NE(results, std::string::npos);
  EXPECT_LT(results, html.find("<section id=\"standings\">"));
  const struct {
    std::string row;
  } rows[] = {
      {"<tr><td class=\"franchise\">BLUE DEVILS</td><td class=\"n points\">12</td>"
       "<td class=\"franchise\">MUDDY BOOTS</td><td class=\"n points\">12</td><td class=\"result tie\">Tie</td></tr>"},
      {"<tr><td class=\"franchise\">LATE HITTERS</td><td class=\"n points\">0</td>"
       "<td class=\"franchise winner\">&lt;b&gt;&amp;</td><td class=\"n points winner\">12</td>"
       "<td class=\"result\">&lt;b&gt;&amp; won</td></tr>"},
  };
  for (const auto& r : rows) EXPECT_NE(html.find(r.row, results), std::string::npos) << r.row;
  EXPECT_NE(html.find("<p id=\"recap\">Most points: BLUE DEVILS, &lt;b&gt;&amp;, MUDDY BOOTS 12."), std::string::npos);
  const std::string points_league = report_html(read_league_report(lg.dir()));
  EXPECT_NE(points_league.find("<table id=\"week-ranking\">"), std::string::npos);
  EXPECT_EQ(points_league.find("<table id=\"scoreboard\">"), std::string::npos);
}

// The draft board's tables as the HTML holds them: per table the franchises of
// its header, and each pick found in the cell of its round and franchise.
struct BoardTables {
  std::vector<std::vector<std::string>> headers;
  std::map<std::pair<int, std::string>, std::string> cells;  // (round, franchise) -> player
};

std::vector<std::string> cells_of(const std::string& row, const std::string& tag) {
  std::vector<std::string> cells;
  const std::string open = "<" + tag, close = "</" + tag + ">";
  for (std::size_t at = row.find(open); at != std::string::npos; at = row.find(open, at + 1)) {
    const char after = row[at + open.size()];
    if (after != '>' && after != ' ') continue;  // <thead>, not <th>
    const std::size_t start = row.find('>', at) + 1;
    cells.push_back(row.substr(start, row.find(close, start) - start));
  }
  return cells;
}

BoardTables board_tables(const std::string& html) {
  BoardTables found;
  for (std::size_t at = html.find("<table class=\"board\""); at != std::string::npos;
       at = html.find("<table class=\"board\"", at + 1)) {
    const std::string table = html.substr(at, html.find("</table>", at) - at);
    const std::size_t head_end = table.find("</thead>");
    std::vector<std::string> header = cells_of(table.substr(0, head_end), "th");
    header.erase(header.begin());  // Round
    found.headers.push_back(header);
    const std::string body = table.substr(head_end);
    for (std::size_t row = body.find("<tr>"); row != std::string::npos; row = body.find("<tr>", row + 1)) {
      const std::vector<std::string> cells = cells_of(body.substr(row, body.find("</tr>", row) - row), "td");
      for (std::size_t c = 1; c < cells.size(); ++c) found.cells[{std::stoi(cells[0]), header[c - 1]}] = cells[c];
    }
  }
  return found;
}

// The board fits the printed column: at most eight franchises a table, the
// tables as even as they go, every pick in its own cell.
TEST(HtmlDraftBoardTest, WideLeaguesWrapIntoTablesOfAtMostEightFranchises) {
  struct Case {
    int franchises;
    std::vector<std::size_t> table_sizes;
  };
  const std::vector<Case> cases = {
      {4, {4}}, {8, {8}}, {9, {5, 4}}, {12, {6, 6}}, {16, {8, 8}}, {17, {6, 6, 5}},
  };
  for (const Case& c : cases) {
    const LeagueReport report = draft_night_report(c.franchises, 3);
    const BoardTables tables = board_tables(report_html(report));
    std::vector<std::size_t> sizes;
    std::vector<std::string> franchises;
    for (const std::vector<std::string>& header : tables.headers) {
      sizes.push_back(header.size());
      franchises.insert(franchises.end(), header.begin(), header.end());
    }
    EXPECT_EQ(sizes, c.table_sizes) << c.franchises << " franchises";
    EXPECT_EQ(franchises, report.franchises) << c.franchises << " franchises: each once, in the table's order";
    EXPECT_EQ(tables.cells.size(), report.draft->size()) << c.franchises << " franchises";
    for (const ReportPick& pick : *report.draft) {
      const auto cell = tables.cells.find({pick.round, pick.franchise});
      ASSERT_NE(cell, tables.cells.end()) << pick.franchise << " round " << pick.round;
      EXPECT_EQ(cell->second, pick.player) << pick.franchise << " round " << pick.round;
    }
  }
  // The tables share the column between their franchises, and a name too long
  // for its cell breaks inside it rather than widen the table.
  const std::string html = report_html(draft_night_report(16, 1));
  EXPECT_NE(html.find("table.board { table-layout: fixed; }"), std::string::npos);
  EXPECT_NE(html.find("overflow-wrap: anywhere"), std::string::npos);
}

// Week 2 of a schedule that pairs only BLUE DEVILS and MUDDY BOOTS: the two
// others rest, and a week without games says so.
TEST_F(LeagueReportTest, FranchisesWithoutAGameAreShownResting) {
  std::vector<ScheduleFault> faults;
  const struct {
    std::string schedule;
    std::vector<std::string> text_lines;
    std::string html;
  } cases[] = {
      {"WEEK 1: 1-2, 3-4\nWEEK 2: 1-3",
       {" BLUE DEVILS            12  -  MUDDY BOOTS            12  tie", "Rests: <b>&, LATE HITTERS"},
       "<p class=\"rests\">Rests: &lt;b&gt;&amp;, LATE HITTERS</p>"},
      {"WEEK 1: 1-2, 3-4\nWEEK 2:",
       {"No games this week.", "Rests: BLUE DEVILS, <b>&, MUDDY BOOTS, LATE HITTERS"},
       "<p class=\"empty\">No games this week.</p>"},
  };
  for (const auto& c : cases) {
    const Schedule schedule = parse_schedule(c.schedule, 4, faults);
    ASSERT_TRUE(faults.empty()) << c.schedule;
    const LeagueReport report = read_league_report(lg.dir(), std::nullopt, schedule);
    const std::string text = report_text(report);
    for (const std::string& line : c.text_lines) {
      EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << c.schedule << ": " << line << "\n" << text;
    }
    EXPECT_NE(report_html(report).find(c.html), std::string::npos) << c.schedule;
  }
}

// A correction rewrites the week's points in FRAN.DAT: the traded quarterback's
// record for LATE HITTERS now holds 9 points in week 1, and week 1's game turns.
TEST_F(LeagueReportTest, ACorrectedWeekShowsItsCorrectedResult) {
  const long traded_record = 5;  // ELM, ED for LATE HITTERS, the fixture's fifth record
  lg.delete_record(fran::FILENAME, fran::LENGTH, traded_record);
  FranRecord corrected = report_player("ELM, ED", "1QB", "Detroit", "7", "LATE HITTERS", "SS", {{1, 9}});
  corrected.STATUS = "T";
  corrected.WEEKOUT = "2";
  lg.add_fran(corrected);
  const LeagueReport report = read_league_report(lg.dir(), std::nullopt, round_robin(4));
  ASSERT_EQ(report.results.size(), 2u);
  const ReportWeekResults& week_1 = report.results[0];
  ASSERT_EQ(week_1.games.size(), 2u);
  const ReportGame& game = week_1.games[0];
  EXPECT_EQ(std::make_tuple(game.first, game.first_points, game.second, game.second_points, game.winner),
            std::make_tuple(std::string("BLUE DEVILS"), 6, std::string("LATE HITTERS"), 9, 2));
  std::string matchups;
  for (const CsvFile& file : report_csv(report)) {
    if (file.name == "matchups.csv") matchups = file.content;
  }
  EXPECT_NE(matchups.find("\r\n1,BLUE DEVILS,6,LATE HITTERS,9,second,LATE HITTERS\r\n"), std::string::npos) << matchups;
}

// The coming week's line-ups, by the check the main menu shows before the
// update (data/lineup_check.h), in text and HTML.
TEST_F(LeagueReportTest, TheComingWeeksLineUpsAreChecked) {
  const LeagueReport report = read_league_report(lg.dir());
  EXPECT_EQ(report.coming_week, 3);
  ASSERT_EQ(report.lineups.size(), 4u);
  EXPECT_EQ(report.lineups[3].franchise, "LATE HITTERS");
  EXPECT_EQ(report.lineups[3].findings.back(), "ELM, ED QB: STARTING, BUT TRADED AWAY");
  const std::string html = report_html(report);
  EXPECT_NE(html.find("<h2>Line-up check for week 3</h2>"), std::string::npos) << html;
  EXPECT_NE(html.find("<h3>&lt;b&gt;&amp;</h3>\n<ul>\n<li>EMPTY STARTING SLOTS: QB 1, RB 2"), std::string::npos)
      << html;
  EXPECT_NE(html.find("<li>ELM, ED QB: STARTING, BUT TRADED AWAY</li>"), std::string::npos) << html;

  // With the limit checks off only the starter who is gone is said.
  lg.setup.rule_flag = 1;
  lg.write_systemp();
  const LeagueReport unchecked = read_league_report(lg.dir());
  ASSERT_EQ(unchecked.lineups.size(), 1u);
  EXPECT_EQ(unchecked.lineups[0].findings, std::vector<std::string>{"ELM, ED QB: STARTING, BUT TRADED AWAY"});
  lg.delete_record(fran::FILENAME, fran::LENGTH, 5);  // his record with LATE HITTERS
  const LeagueReport in_order = read_league_report(lg.dir());
  EXPECT_TRUE(in_order.lineups.empty());
  EXPECT_NE(
      report_text(in_order).find("LINE-UP CHECK FOR WEEK 3\n------------------------\nEvery line-up is in order."),
      std::string::npos)
      << report_text(in_order);
  EXPECT_NE(report_html(in_order).find("<p class=\"empty\">Every line-up is in order.</p>"), std::string::npos);

  // After the season's last update there is no coming week.
  lg.set_week(21);
  const LeagueReport over = read_league_report(lg.dir(), 2);
  EXPECT_EQ(over.coming_week, 0);
  EXPECT_NE(report_text(over).find("LINE-UP CHECK\n-------------\nThe season is over."), std::string::npos)
      << report_text(over);
  EXPECT_NE(report_html(over).find("<h2>Line-up check</h2>\n<p class=\"empty\">The season is over.</p>"),
            std::string::npos);
}

TEST_F(LeagueReportTest, HtmlShowsTheFranchiseNameAsTypedAndNeedsNothingFromOutside) {
  const std::string html = report_html(read_league_report(lg.dir()));
  EXPECT_NE(html.find("<td class=\"franchise\">&lt;b&gt;&amp;</td>"), std::string::npos);
  // Holds for the whole page, so the report's own markup can't use a plain <b> tag either.
  EXPECT_EQ(html.find("<b>"), std::string::npos) << "the name became markup";
  // Styles, scripts and images have to be inline. Even a link within the page would fail here,
  // because href= is refused wherever it leads.
  for (const char* outside : {"<script", "src=", "href=", "@import", "url("}) {
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  }
  EXPECT_NE(html.find("<svg class=\"chart\" id=\"cumulative-chart\""), std::string::npos);
  EXPECT_NE(html.find("<svg class=\"chart\" id=\"week-chart\""), std::string::npos);
}

TEST_F(LeagueReportTest, ChartsDrawALineAndABarPerFranchise) {
  const LeagueReport report = read_league_report(lg.dir());
  const auto count = [](const std::string& text, const std::string& what) {
    std::size_t n = 0;
    // Moves on by one character after each hit, so the search ends once no further match is left.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  const std::string lines = cumulative_points_svg(report);
  EXPECT_EQ(count(lines, "<polyline"), 4u);
  // The end label joins the escaped name with the season total, 18.
  EXPECT_NE(lines.find("&lt;b&gt;&amp; 18</text>"), std::string::npos) << "the line's end label";
  const std::string bars = week_points_svg(report);
  // LATE HITTERS scored 0 in week 2 and still gets a bar, so the count is that of the franchises,
  // not of those with points.
  EXPECT_EQ(count(bars, "<rect class=\"bar\""), 4u);
}

TEST_F(LeagueReportTest, TheLeaguesScheduleFileRanksHeadToHead) {
  // The file has to be in place before the report is read, since no schedule is passed and the
  // reader picks it up from the league's directory. The record must match the one from passing the
  // same schedule directly.
  write_schedule_file(lg.path(kScheduleFile), round_robin(4));
  const LeagueReport report = read_league_report(lg.dir());
  ASSERT_TRUE(report.has_schedule);
  const auto blue = std::find_if(report.standings.begin(), report.standings.end(),
                                 [](const ReportStanding& s) { return s.franchise == "BLUE DEVILS"; });
  ASSERT_NE(blue, report.standings.end());
  ASSERT_TRUE(blue->record);
  EXPECT_EQ(std::make_tuple(blue->record->won, blue->record->lost, blue->record->tied), std::make_tuple(1, 0, 1));
}

TEST_F(LeagueReportTest, AFaultyScheduleFileIsNamedWithItsLine) {
  write_schedule_file(lg.path(kScheduleFile), round_robin(4));
  // Appended after a valid schedule, so the lines before it parse and only this one can cause the
  // refusal.
  std::ofstream(lg.path(kScheduleFile), std::ios::app | std::ios::binary) << "this is no schedule line\r\n";
  try {
    read_league_report(lg.dir());
    ADD_FAILURE() << "a faulty schedule was taken";
  } catch (const FatalError& error) {
    EXPECT_NE(error.message.find(kScheduleFile + ":"), std::string::npos) << error.message;
    EXPECT_EQ(error.status, 2);
  }
}

TEST(LeagueReportWithoutLog, SaysSoAndHasNoDraft) {
  FixtureLeague lg;
  // The false leaves out the log. The report is then still made, but transactions and draft are
  // unset optionals, which differs from a log without entries and lets the text say that there is
  // no log.
  build_report_league(lg, false);
  const LeagueReport report = read_league_report(lg.dir());
  EXPECT_FALSE(report.transactions);
  EXPECT_FALSE(report.draft);
  const std::string text = report_text(report);
  EXPECT_NE(text.find("The league has no log"), std::string::npos);
  EXPECT_NE(text.find("no draft recorded"), std::string::npos);
  EXPECT_NE(report_html(report).find("no draft recorded"), std::string::npos);
}

TEST(LeagueReportRefusal, WeeksNotPlayedAndMissingLeaguesAreRefusedByName) {
  FixtureLeague lg;
  build_report_league(lg);
  const struct {
    std::optional<int> week;
    // Week 3 lies just past the last one played and week 0 just before the first. Week 0 is taken
    // as a given week and refused; it doesn't stand for the default.
    std::string message_part;
  } cases[] = {{3, "week 3 has not been played"}, {0, "week 0 has not been played"}};
  for (const auto& c : cases) {
    try {
      read_league_report(lg.dir(), c.week);
      ADD_FAILURE() << "week " << *c.week << " was reported";
    } catch (const FatalError& error) {
      EXPECT_NE(error.message.find(c.message_part), std::string::npos) << error.message;
      EXPECT_EQ(error.status, 2);
    }
  }
  // Removed only after the cases above, which need a complete league to fail for their week and
  // not for a missing file.
  fs::remove(lg.path("SYSTEMP.DAT"));
  try {
    read_league_report(lg.dir());
    ADD_FAILURE() << "a league without SYSTEMP.DAT was reported";
  } catch (const FatalError& error) {
    EXPECT_NE(error.message.find("SYSTEMP.DAT is missing"), std::string::npos) << error.message;
  }
}

TEST(LeagueReportRefusal, NoWeekPlayedYet) {
  FixtureLeague lg;  // week 1
  // A new league answers 0 here without throwing, while asking for its report is refused because
  // there is no week to fall back on.
  EXPECT_EQ(last_week_played(lg.dir()), 0);
  EXPECT_THROW(read_league_report(lg.dir()), FatalError);
}

// Four teams with consolation, weeks 2-3, seeded after week 1: MUDDY BOOTS 10,
// then "<b>&" and BLUE DEVILS with 6 each (the name breaks the tie), LATE HITTERS
// 3. Week 2: MUDDY BOOTS 12 - LATE HITTERS 0, "<b>&" 12 - BLUE DEVILS 12 (the
// better seed wins the tie); week 3 is paired, not played.
TEST(LeagueReportPlayoffs, TextAndCsvShowTheBracketAsWeekNLeftIt) {
  FixtureLeague lg;
  build_report_league(lg);
  const LeagueReport report = read_league_report(lg.dir(), std::nullopt, Schedule{}, PlayoffRule{4, 2, 3, true});
  expect_golden("report-week-2-playoffs.txt", report_text(report));
  std::vector<std::string> names;
  for (const CsvFile& file : report_csv(report)) {
    names.push_back(file.name);
    if (file.name == "playoffs.csv") expect_golden("playoffs.csv", file.content);
  }
  EXPECT_EQ(names.back(), "playoffs.csv");
  EXPECT_EQ(report.champion(), "");
  const std::string html = report_html(report);
  EXPECT_NE(html.find("<h2>PLAYOFFS: 4 TEAMS, WEEKS 2-3, WITH CONSOLATION</h2>"), std::string::npos) << html;
  EXPECT_NE(html.find("<tr><td class=\"n week\">2</td><td>SEMIFINAL</td><td class=\"franchise winner\">(2) "
                      "&lt;b&gt;&amp;</td><td class=\"n points winner\">12</td><td class=\"franchise\">(3) BLUE "
                      "DEVILS</td><td class=\"n points\">12</td></tr>"),
            std::string::npos)
      << html;
  EXPECT_EQ(html.find("id=\"champion\""), std::string::npos);
}

// Two teams in week 2: the final's tie goes to MUDDY BOOTS, the better seed, who
// is named champion at the top of the report of week 2, not of week 1.
TEST(LeagueReportPlayoffs, TheChampionIsNamedAfterTheFinal) {
  FixtureLeague lg;
  build_report_league(lg);
  const PlayoffRule final_only{2, 2, 2, false};
  const LeagueReport after = read_league_report(lg.dir(), std::nullopt, Schedule{}, final_only);
  EXPECT_EQ(after.champion(), "MUDDY BOOTS");
  const std::string text = report_text(after);
  EXPECT_EQ(text.substr(0, text.find("====")), "TEST LEAGUE\nWEEKLY REPORT, WEEK 2\nCHAMPION: MUDDY BOOTS\n");
  EXPECT_NE(text.find("CHAMPION: MUDDY BOOTS\n", text.find("PLAYOFFS: 2 TEAMS")), std::string::npos) << text;
  EXPECT_NE(report_html(after).find("<p id=\"champion\">Champion: MUDDY BOOTS</p>"), std::string::npos);
  const LeagueReport before = read_league_report(lg.dir(), 1, Schedule{}, final_only);
  EXPECT_EQ(before.champion(), "");
  EXPECT_EQ(report_text(before).find("CHAMPION"), std::string::npos);
}

// The report of the league's own RULES.DAT is the report of its rule given, and
// a faulty playoff line refuses the report naming the file and line.
TEST(LeagueReportPlayoffs, TheLeaguesRulesFileGivesThePlayoffs) {
  FixtureLeague lg;
  build_report_league(lg);
  std::ofstream(lg.path(rulesfile::FILENAME), std::ios::binary)
      << "PLAYOFFS: 4 TEAMS WEEKS 2-3\r\nCONSOLATION: YES\r\n";
  const LeagueReport report = read_league_report(lg.dir());
  ASSERT_TRUE(report.playoffs.has_value());
  expect_golden("report-week-2-playoffs.txt", report_text(report));
  EXPECT_TRUE(read_league_report(lg.dir(), std::nullopt, round_robin(4)).playoffs.has_value());
  std::ofstream(lg.path(rulesfile::FILENAME), std::ios::binary) << "PLAYOFFS: 5 TEAMS WEEKS 2-3\r\n";
  try {
    read_league_report(lg.dir());
    ADD_FAILURE() << "a faulty playoff line was taken";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.message,
              (fs::path(lg.dir()) / "RULES.DAT").string() + ":1: a playoff bracket holds 2, 4, 6 or 8 teams, not 5");
    EXPECT_EQ(error.status, 2);
  }
}

// Head to head, week 1 alone scheduled: MUDDY BOOTS beat LATE HITTERS 10-3,
// BLUE DEVILS and "<b>&" tied 6-6 (seeded in franchise order). Week 2 is a
// playoff week: its results are the semifinals, the tie going to BLUE DEVILS,
// the better seed; matchups.csv keeps the regular season's games.
TEST(LeagueReportPlayoffs, APlayoffWeeksResultsAreItsGames) {
  FixtureLeague lg;
  build_report_league(lg);
  std::vector<ScheduleFault> faults;
  const Schedule week_1 = parse_schedule("WEEK 1: 1-2, 3-4", 4, faults);
  ASSERT_TRUE(faults.empty());
  const LeagueReport report = read_league_report(lg.dir(), std::nullopt, week_1, PlayoffRule{4, 2, 3, false});
  const std::string text = report_text(report);
  const std::string results = text.substr(0, text.find("STANDINGS AFTER WEEK 2"));
  for (const std::string& line : {std::string("*MUDDY BOOTS            12  -  LATE HITTERS            0  SEMIFINAL\n"),
                                  std::string("*BLUE DEVILS            12  -  <b>&                   12  SEMIFINAL\n"),
                                  std::string("* won; a tied playoff game goes to the better seed\n")}) {
    EXPECT_NE(results.find(line), std::string::npos) << line << results;
  }
  EXPECT_EQ(results.find("No games this week."), std::string::npos) << results;
  const std::string html = report_html(report);
  EXPECT_NE(html.find("SEMIFINAL: BLUE DEVILS won (tie: the better seed wins)"), std::string::npos) << html;
  std::string matchups;
  for (const CsvFile& file : report_csv(report)) {
    if (file.name == "matchups.csv") matchups = file.content;
  }
  EXPECT_EQ(matchups,
            "week,first_franchise,first_points,second_franchise,second_points,result,winner\r\n"
            "1,BLUE DEVILS,6,<b>&,6,tie,\r\n"
            "1,MUDDY BOOTS,10,LATE HITTERS,3,first,MUDDY BOOTS\r\n");
}

TEST(LeagueReportPlayoffs, ALeagueWithoutPlayoffsHasNoPlayoffsFile) {
  FixtureLeague lg;
  build_report_league(lg);
  for (const CsvFile& file : report_csv(read_league_report(lg.dir()))) EXPECT_NE(file.name, "playoffs.csv");
  EXPECT_EQ(report_text(read_league_report(lg.dir())).find("PLAYOFFS"), std::string::npos);
}

}  // namespace
}  // namespace league

namespace league {
namespace {

// A league with a waiver rule: the report shows the waiver order after the week
// with each franchise's budget left, the processed claims among the week's
// transactions (the lost ones with their reasons), and a claim processed in the
// draft's week is no pick of the draft.
TEST_F(LeagueReportTest, TheWaiverOrderAndTheProcessedClaims) {
  std::ofstream(lg.path("RULES.DAT"), std::ios::binary) << "WAIVERS: BUDGET 100\r\n";
  ClaimsFile claims;
  claims.spent = {{1, 30}};
  std::ofstream(lg.path(claims::FILENAME), std::ios::binary) << claims_file_text(claims);
  LogEntry claimed =
      report_log_entry(50, 1, logkind::PICK, "GUM, GIL", "RB", "Miami", "LATE HITTERS", "", "waiver claim A for 30");
  claimed.program = "KICKOFF";
  LogEntry lost = report_log_entry(51, 2, logkind::CLAIMLOST, "HAZEL, HAL", "WR", "Denver", "BLUE DEVILS", "",
                                   "waiver claim A: outbid by MUDDY BOOTS (12 to 10)");
  lost.program = "KICKOFF";
  std::ofstream(lg.path(leaguelog::FILENAME), std::ios::binary | std::ios::app) << format_log_line(claimed) << "\r\n"
                                                                                << format_log_line(lost) << "\r\n";

  const LeagueReport report = read_league_report(lg.dir());
  EXPECT_EQ(board_of(report), kFixtureDraft) << "the claim is no pick of the draft";
  ASSERT_TRUE(report.transactions);
  ASSERT_EQ(report.transactions->size(), 3u);
  EXPECT_EQ((*report.transactions)[2].kind, "CLAIM-LOST");
  EXPECT_EQ((*report.transactions)[2].detail, "waiver claim A: outbid by MUDDY BOOTS (12 to 10)");
  ASSERT_TRUE(report.waivers);
  EXPECT_EQ(report.waivers->rule, "BUDGET 100");
  std::vector<std::string> places;
  for (const ReportWaiverPlace& p : report.waivers->places)
    places.push_back(std::to_string(p.place) + " " + p.franchise + " " + std::to_string(p.remaining.value_or(-1)));
  EXPECT_EQ(places,
            (std::vector<std::string>{"1 LATE HITTERS 100", "2 BLUE DEVILS 70", "3 <b>& 100", "4 MUDDY BOOTS 100"}))
      << "the reverse standings after week 2";
  const std::string text = report_text(report);
  EXPECT_NE(text.find("WAIVER ORDER (BUDGET 100)"), std::string::npos) << text;
  EXPECT_NE(text.find("  2. BLUE DEVILS             70 left of 100"), std::string::npos) << text;
  const std::string html = report_html(report);
  EXPECT_NE(html.find("<h3>Waiver order (BUDGET 100)</h3>"), std::string::npos);
  EXPECT_NE(html.find("<td>BLUE DEVILS</td><td class=\"n\">70</td>"), std::string::npos) << html;
}

TEST_F(LeagueReportTest, WithoutAWaiverRuleNoWaiverOrder) {
  const LeagueReport report = read_league_report(lg.dir());
  EXPECT_FALSE(report.waivers);
  EXPECT_EQ(report_text(report).find("WAIVER ORDER"), std::string::npos);
  for (const CsvFile& file : report_csv(report)) EXPECT_NE(file.name, "waivers.csv");
}

// waivers.csv: the waiver order after week 2 (the reverse standings, or the
// rolling order CLAIMS.DAT holds), with the budget left only under a budget; no
// file without a waiver rule.
TEST_F(LeagueReportTest, TheWaiverOrderIsExportedOnlyForALeagueWithTheRule) {
  struct WaiverCsvCase {
    std::string rules;
    ClaimsFile claims;
    std::optional<std::string> csv;  // nothing: no waivers.csv
  };
  ClaimsFile spent;
  spent.spent = {{1, 30}};
  ClaimsFile rolled;
  rolled.rolling = {3, 1, 4, 2};
  const WaiverCsvCase cases[] = {
      {"WAIVERS: BUDGET 100\r\n", spent,
       "place,franchise,budget_left\r\n1,LATE HITTERS,100\r\n2,BLUE DEVILS,70\r\n3,<b>&,100\r\n4,MUDDY "
       "BOOTS,100\r\n"},
      {"WAIVERS: PRIORITY REVERSE STANDINGS\r\n",
       {},
       "place,franchise\r\n1,LATE HITTERS\r\n2,BLUE DEVILS\r\n3,<b>&\r\n4,MUDDY BOOTS\r\n"},
      {"WAIVERS: PRIORITY ROLLING\r\n", rolled,
       "place,franchise\r\n1,MUDDY BOOTS\r\n2,BLUE DEVILS\r\n3,LATE HITTERS\r\n4,<b>&\r\n"},
      {"", spent, std::nullopt},
  };
  for (const WaiverCsvCase& c : cases) {
    std::ofstream(lg.path("RULES.DAT"), std::ios::binary) << c.rules;
    std::ofstream(lg.path(claims::FILENAME), std::ios::binary) << claims_file_text(c.claims);
    std::optional<std::string> csv;
    std::vector<std::string> names;
    for (const CsvFile& file : report_csv(read_league_report(lg.dir()))) {
      names.push_back(file.name);
      if (file.name == "waivers.csv") csv = file.content;
    }
    EXPECT_EQ(csv, c.csv) << c.rules;
    if (c.csv) {
      EXPECT_EQ(names.back(), "waivers.csv") << c.rules;
    }
  }
}

}  // namespace
}  // namespace league
