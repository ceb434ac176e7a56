// The next season: leaguesetup --new-season on a played league, field by field
// against a league set up fresh in the order the new season drafts in, and its
// refusals.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/clubs.h"
#include "data/leaguelog.h"
#include "data/new_season.h"
#include "data/playerid.h"
#include "data/schedule.h"
#include "exchange/league_report.h"
#include "exchange/report.h"
#include "tests/support/fixture_league.h"
#include "tests/support/league_files.h"
#include "tools/leaguecheck.h"
#include "tools/leaguesetup.h"

namespace league {
namespace {

namespace fs = std::filesystem;

// The franchises of the fixture, slots 1 to 4.
const std::vector<std::string> kListed{"BLUE DEVILS", "GRIDIRON GANG", "MUDDY BOOTS", "LATE HITTERS"};
// Their points of week 1, in the same order.
const std::vector<std::string> kWeekOnePoints{"10", "40", "20", "30"};

const std::vector<PlayerRecord> kPlayers{
    {.NAME = "ALPHA, AL", .POS = "1QB", .TEAM = "Atlanta", .JERSEY = "1"},
    {.NAME = "BRAVO, BO", .POS = "2RB", .TEAM = "Buffalo", .JERSEY = "2"},
    {.NAME = "CHARLIE, CY", .POS = "3WR", .TEAM = "Chicago", .JERSEY = "3"},
    {.NAME = "DELTA, DI", .POS = "4TE", .TEAM = "Dallas", .JERSEY = "4"},
    {.NAME = "ECHO, ED", .POS = "5K ", .TEAM = "Denver", .JERSEY = "5"},
};

// Week 2 of a season: each franchise holds one player who scored in week 1,
// ECHO is on nobody's roster; PLAY.1 and a report of week 1 lie beside.
void played_season(FixtureLeague& lg, bool with_schedule) {
  lg.set_week(2);
  for (std::size_t f = 0; f < kListed.size(); ++f) {
    PlayerRecord player = kPlayers[f];
    player.STATUS = "N";
    lg.add_player(player);
    FranRecord drafted{.NAME = player.NAME,
                       .POS = player.POS,
                       .TEAM = player.TEAM,
                       .JERSEY = player.JERSEY,
                       .FRANCHISE = kListed[f],
                       .STARTS = "S" + std::string(19, 'N')};
    drafted.STARTPTS[1] = kWeekOnePoints[f];
    lg.add_fran(drafted);
  }
  lg.add_player(kPlayers[4]);
  lg.add_play(1, {.JERSEY = "1",
                  .NAME = "ALPHA, AL",
                  .POS = "1QB",
                  .TEAM = "Atlanta",
                  .FRANCHISE = "BLUE DEVILS",
                  .PLAYTYPE = "1",
                  .YARDS = "5",
                  .POINTS = "10"});
  std::ofstream(lg.path("report-week-1.txt"), std::ios::binary) << "the report of week 1\n";
  std::ofstream(lg.path("CLAIMS.DAT"), std::ios::binary) << "SPENT 1 10\r\n";
  if (with_schedule) write_schedule_file(lg.path(kScheduleFile), round_robin(4, 4));
  lg.write_kickoff_block();
}

// The league a commissioner would set up afresh for the new season: the
// franchises in `order`, week 1, the same players all available, nobody drafted.
void fresh_league(FixtureLeague& lg, const std::vector<std::string>& order, bool with_schedule) {
  for (std::size_t f = 0; f < order.size(); ++f) lg.setup.franchises[f] = order[f];
  lg.write_systemp();
  for (const PlayerRecord& player : kPlayers) lg.add_player(player);
  std::ofstream(lg.path(fran::FILENAME), std::ios::binary);
  if (with_schedule) write_schedule_file(lg.path(kScheduleFile), round_robin(4, 4));
  lg.write_kickoff_block();
}

int run_setup(const std::vector<std::string>& arguments, std::string& out, std::string& err) {
  std::ostringstream o, e;
  const int status = leaguesetup(arguments, o, e);
  out = o.str();
  err = e.str();
  return status;
}

struct OrderCase {
  const char* what;
  std::vector<std::string> options;
  bool with_schedule;
  std::vector<std::string> order;  // the new season's franchises, first pick first
};

void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.what;
}

class NewSeasonOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(NewSeasonOrderTest, TheNewSeasonIsTheLeagueSetUpFreshInItsDraftOrder) {
  const OrderCase& c = GetParam();
  LeagueSetupValues fresh_setup;
  std::map<std::string, std::string> fresh;
  {
    FixtureLeague lg;
    fresh_league(lg, c.order, c.with_schedule);
    fresh = snapshot(lg.dir());
  }
  FixtureLeague lg;
  played_season(lg, c.with_schedule);
  const std::map<std::string, std::string> old = snapshot(lg.dir());
  std::vector<std::string> arguments{"--new-season", "--archive-as", "2024"};
  arguments.insert(arguments.end(), c.options.begin(), c.options.end());
  std::string out, err;
  ASSERT_EQ(run_setup(arguments, out, err), 0) << c.what << ": " << err;

  const std::map<std::string, std::string> now = snapshot(lg.dir());
  for (const char* name : {"SYSTEMP.DAT", "PLAYER.DAT", "SCHEDULE.DAT", "KICKOFF.BLK"}) {
    const auto made = now.find(name);
    const auto expected = fresh.find(name);
    ASSERT_EQ(made != now.end(), expected != fresh.end()) << c.what << ": " << name;
    if (made != now.end()) {
      EXPECT_EQ(made->second, expected->second) << c.what << ": " << name;
    }
  }
  EXPECT_EQ(now.count(fran::FILENAME), 0u) << c.what << ": FRAN.DAT holds nobody";
  EXPECT_EQ(now.count("PLAY.1"), 0u) << c.what << ": the old season's plays went";
  EXPECT_EQ(now.count("report-week-1.txt"), 0u) << c.what;
  EXPECT_EQ(now.count("CLAIMS.DAT"), 0u) << c.what << ": the waiver order and budgets start again";
  // The archive holds every file of the old season as it was, the log included.
  for (const auto& [name, bytes] : old) {
    const auto archived = now.find("SEASONS/2024/" + name);
    ASSERT_NE(archived, now.end()) << c.what << ": " << name << " not archived";
    EXPECT_EQ(archived->second, bytes) << c.what << ": " << name;
  }
  // The log goes on with the NEW-SEASON line.
  const std::vector<std::string> kinds = logged_kinds(lg.dir());
  ASSERT_FALSE(kinds.empty());
  EXPECT_EQ(kinds.back(), "NEW-SEASON");
  std::string order;
  for (const std::string& name : c.order) order += (order.empty() ? " " : ", ") + name;
  EXPECT_NE(
      log_lines(lg.dir()).back().find("season 2025 begins, season 2024 archived in SEASONS/2024; draft order" + order),
      std::string::npos)
      << log_lines(lg.dir()).back();
  EXPECT_EQ(joined(finding_lines(lg.dir())), "(none)\n") << c.what;
  EXPECT_EQ(archived_seasons(lg.dir()), std::vector<int>{2024});
  EXPECT_EQ(league_season_year(lg.dir()), 2025) << "the next new season archives 2025";
}

INSTANTIATE_TEST_SUITE_P(Orders, NewSeasonOrderTest,
                         ::testing::Values(OrderCase{"points, reverse standings",
                                                     {},
                                                     false,
                                                     {"BLUE DEVILS", "MUDDY BOOTS", "LATE HITTERS", "GRIDIRON GANG"}},
                                           OrderCase{"points, listed", {"--draft-order", "listed"}, false, kListed},
                                           // Week 1 of round robin: 1-4 (10:30) and 2-3 (40:20).
                                           OrderCase{"head to head, reverse standings",
                                                     {"--draft-order", "reverse-standings"},
                                                     true,
                                                     {"BLUE DEVILS", "MUDDY BOOTS", "LATE HITTERS", "GRIDIRON GANG"}},
                                           OrderCase{
                                               "head to head, listed", {"--draft-order", "listed"}, true, kListed}),
                         [](const auto& param_info) { return "Case" + std::to_string(param_info.index); });

// A season of WEEK lines of its own keeps its games, franchise by franchise,
// under the franchises' new numbers.
TEST(NewSeasonTest, AScheduleOfItsOwnKeepsItsGamesUnderTheNewNumbers) {
  FixtureLeague lg;
  played_season(lg, false);
  Schedule own;
  own.weeks[1] = {{1, 2}, {3, 4}};  // DEVILS-GANG, BOOTS-HITTERS
  own.weeks[2] = {{1, 3}};          // DEVILS-BOOTS; GANG and HITTERS rest
  write_schedule_file(lg.path(kScheduleFile), own);
  std::string out, err;
  ASSERT_EQ(run_setup({"--new-season", "--archive-as", "2024"}, out, err), 0) << err;
  // Week 1 (points under the schedule): GANG beat DEVILS, HITTERS beat BOOTS;
  // ranked GANG, HITTERS, BOOTS, DEVILS, so the order is DEVILS 1, BOOTS 2, HITTERS 3, GANG 4.
  EXPECT_EQ(lg.bytes(kScheduleFile), "WEEK 1: 1-4, 2-3\r\nWEEK 2: 1-2\r\n");
}

// Refused with the reason and nothing changed: a correction under way, a year
// already archived, a league whose log names no year, wrong options.
TEST(NewSeasonTest, RefusalsChangeNothing) {
  struct Case {
    const char* what;
    std::function<void(FixtureLeague&)> spoil;
    std::vector<std::string> arguments;
    int status;
    std::string message;
  };
  const std::vector<Case> cases{
      {"a correction under way",
       [](FixtureLeague& lg) { std::ofstream(lg.path("CORRECT.JNL"), std::ios::binary) << "1 10 BLUE DEVILS\r\n"; },
       {"--new-season", "--archive-as", "2024"},
       1,
       "a correction of a past week is under way (CORRECT.JNL): finish it before the new season; nothing changed"},
      {"a keep line of no franchise",
       [](FixtureLeague& lg) {
         std::ofstream(lg.path("keep.txt"), std::ios::binary) << "# keepers\nKEEP: BLUE DEVILS = ALPHA, AL\n"
                                                                 "KEEP: RED HERRINGS = BRAVO, BO\n";
       },
       {"--new-season", "--archive-as", "2024", "--keep", "keep.txt"},
       1,
       "keep.txt:3: no franchise \"RED HERRINGS\" in the league (BLUE DEVILS, GRIDIRON GANG, MUDDY BOOTS, LATE "
       "HITTERS)\nleaguesetup: no new season started\n"},
      {"a keep file that is no file",
       [](FixtureLeague& lg) { fs::create_directories(lg.path("keep.d")); },
       {"--new-season", "--archive-as", "2024", "--keep", "keep.d"},
       1,
       "keep.d"},
      {"files at a DATAPATH of their own",
       [](FixtureLeague& lg) {
         lg.block.DATAPATH = "DATA/";
         lg.write_kickoff_block();
       },
       {"--new-season", "--archive-as", "2024"},
       1,
       "the league keeps its files at DATAPATH DATA/: a new season is started only for a league whose files are all "
       "in its directory"},
      {"the year already archived",
       [](FixtureLeague& lg) { fs::create_directories(lg.path("SEASONS/2024")); },
       {"--new-season", "--archive-as", "2024"},
       1,
       "SEASONS/2024 already holds a season: give --archive-as YEAR"},
      {"no year", [](FixtureLeague&) {}, {"--new-season"}, 1, "has no season year yet"},
      {"a year that is none",
       [](FixtureLeague&) {},
       {"--new-season", "--archive-as", "24x"},
       2,
       "--archive-as takes a year, not \"24x\""},
      {"an order that is none",
       [](FixtureLeague&) {},
       {"--new-season", "--draft-order", "random"},
       2,
       "--draft-order takes listed or reverse-standings, not \"random\""},
      {"season options alone",
       [](FixtureLeague&) {},
       {"--archive-as", "2024", "league.txt"},
       2,
       "--keep, --archive-as and --draft-order go with --new-season"},
      {"with another option",
       [](FixtureLeague&) {},
       {"--new-season", "--force"},
       2,
       "--new-season goes with no option but --players, --keep, --archive-as and --draft-order"},
  };
  for (const Case& c : cases) {
    FixtureLeague lg;
    played_season(lg, true);
    c.spoil(lg);
    const auto before = snapshot(lg.dir());
    std::string out, err;
    EXPECT_EQ(run_setup(c.arguments, out, err), c.status) << c.what;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
    EXPECT_EQ(differing_files(snapshot(lg.dir()), before), "") << c.what;
  }
}

// The year: the one the last NEW-SEASON line began, else the season the last
// set-up names or was written in (a season runs into January), else the year of
// the log's last line; a league replaced by a set-up starts again from its lines.
TEST(NewSeasonTest, TheSeasonYearComesFromTheLog) {
  struct Case {
    std::vector<std::string> lines;  // kind|when|detail
    std::optional<int> year;
  };
  const std::vector<Case> cases{
      {{}, std::nullopt},
      {{"SETUP|2023-08-30 10:00:00|league set up", "PICK|2023-09-01 20:00:00|"}, 2023},
      {{"SETUP|2023-08-30 10:00:00|", "NEW-SEASON|2024-08-01 10:00:00|season 2024 begins, season 2023 archived",
        "PICK|2025-01-02 10:00:00|"},
       2024},
      {{"NEW-SEASON|2024-08-01 10:00:00|season 2024 begins", "SETUP|2026-05-01 10:00:00|league replaced"}, 2026},
      {{"SETUP|2026-08-30 10:00:00|league set up: L, 4 franchises, 9 players", "WEEKLY|2027-01-04 22:00:00|"}, 2026},
      {{"SETUP|2027-01-02 10:00:00|league set up: L, 4 franchises, 9 players, season 2026",
        "WEEKLY|2027-01-04 22:00:00|"},
       2026},
      {{"SETUP|2026-08-30 10:00:00|league set up: L, 4 franchises, 9 players, season 20x6"}, 2026},
      {{"PICK|2026-09-01 20:00:00|", "WEEKLY|2027-01-04 22:00:00|"}, 2027},
  };
  for (const Case& c : cases) {
    FixtureLeague lg;
    std::string log;
    std::string trace;
    for (const std::string& line : c.lines) {
      LogEntry entry;
      const std::size_t bar = line.find('|'), second = line.find('|', bar + 1);
      entry.kind = line.substr(0, bar);
      entry.when = line.substr(bar + 1, second - bar - 1);
      entry.detail = line.substr(second + 1);
      entry.program = "SETUP";
      log += format_log_line(entry) + "\r\n";
      trace += line + "\n";
    }
    std::ofstream(lg.path(leaguelog::FILENAME), std::ios::binary) << log;
    EXPECT_EQ(league_season_year(lg.dir()), c.year) << trace;
  }
}

}  // namespace
}  // namespace league

namespace league {
namespace {

// A new roster file: the new season's players are the file's, each with his
// id; a keeper given by his id is found in it though the file spells his name
// otherwise than the old season did.
TEST(NewSeasonPlayersTest, ANewRosterFileKeepsEachPlayersIdentity) {
  FixtureLeague lg;
  lg.set_week(2);
  std::ofstream(lg.path(clubs::FILENAME), std::ios::binary)
      << clubs::file_text({{"Arizona", "Arizona"}, {"Kansas Cit", "Kansas C."}});
  lg.add_player({.NAME = "MARSH, Kel", .POS = "1QB", .STATUS = "N", .TEAM = "Arizona", .JERSEY = "101"});
  lg.add_player({.NAME = "TYPED, Tom", .POS = "2RB", .TEAM = "Arizona", .JERSEY = "120"});
  std::ofstream(lg.path(playerid::FILENAME), std::ios::binary)
      << identity_line("00-0000000", "MARSH, Kel", "1QB", "Arizona");
  FranRecord marsh{.NAME = "MARSH, Kel",
                   .POS = "1QB",
                   .TEAM = "Arizona",
                   .JERSEY = "101",
                   .FRANCHISE = "BLUE DEVILS",
                   .STARTS = "S" + std::string(19, 'N')};
  marsh.STARTPTS[1] = "12";
  lg.add_fran(marsh);
  const std::string roster = std::string(LEAGUE_SOURCE_DIR) + "/tests/exchange/fixtures/roster_two_seasons.csv";
  const std::vector<std::string> base{"--new-season", "--archive-as", "2024",   "--players", roster,
                                      "--season",     "2024",         "--keep", "keep.txt"};
  std::string out, err;

  std::ofstream(lg.path("keep.txt"), std::ios::binary) << "KEEP: BLUE DEVILS = MARSH, Kel\n";
  ASSERT_EQ(run_setup(base, out, err), 1) << out;
  EXPECT_NE(err.find("keep.txt:1: no player \"MARSH, Kel\" in PLAYER.DAT"), std::string::npos) << err;
  EXPECT_EQ(lg.systemp_item(lg.block.WEEKPOS, 2), "2 ");

  std::ofstream(lg.path("keep.txt"), std::ios::binary) << "KEEP: BLUE DEVILS = 00-0000000\n";
  ASSERT_EQ(run_setup(base, out, err), 0) << err;
  std::string players;
  for (const auto& p : lg.records(player::FILENAME, player::SPEC, player::LENGTH))
    players += p[player::NAME] + "|" + p[player::POS] + "|" + p[player::STATUS] + "|" + p[player::TEAM] + "|" +
               p[player::JERSEY] + "\n";
  EXPECT_EQ(players,
            "MARSH, Kellan|1QB|N|Arizona|101\n"
            "QUILL, Brody|1QB||Kansas Cit|215\n"
            "ARIZONA SPECIAL TEAM|6ST||Arizona|\n"
            "KANSAS CIT SPECIALS|6ST||Kansas Cit|\n"
            "ARIZONA DEFENSE|9DT||Arizona|\n"
            "KANSAS CIT DEFENSE|9DT||Kansas Cit|\n");
  std::string ids;
  for (const auto& line : lg.records(playerid::FILENAME, playerid::SPEC, playerid::LENGTH))
    ids += line[playerid::ID] + " ";
  EXPECT_EQ(ids, "00-0000000 00-0000001 " + std::string(4, ' '));
  const auto kept = lg.records(fran::FILENAME, fran::SPEC, fran::LENGTH);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0][fran::NAME] + " " + kept[0][fran::JERSEY] + " " + kept[0][fran::FRANCHISE],
            "MARSH, Kellan 101 BLUE DEVILS");
  EXPECT_EQ(logged_kinds(lg.dir()).back(), "KEEPER");
  EXPECT_EQ(joined(finding_lines(lg.dir())), "(none)\n");
  EXPECT_NE(lg.bytes("SEASONS/2024/PLAYER.DAT").find("TYPED, Tom"), std::string::npos) << "the old players archived";
  EXPECT_EQ(lg.bytes(player::FILENAME).find("TYPED, Tom"), std::string::npos) << "not in the new roster file";
}

}  // namespace
}  // namespace league

namespace league {
namespace {

// --new-season --players takes the file's defensive linemen as the league's
// RULES.DAT says: Nate Rook (DL of NE) as a linebacker, or left out.
TEST(NewSeasonPlayersTest, TheRosterFilesDefensiveLinemenFollowTheLeaguesRule) {
  struct Case {
    std::string rules;  // RULES.DAT; empty: none
    std::string rook;
  };
  const Case cases[] = {
      {"DEFENSIVE LINEMEN: LB\r\n", "ROOK, Nate|7LB|New Englan|193"},
      {"", "(left out)"},
  };
  const std::string roster = std::string(LEAGUE_SOURCE_DIR) + "/tests/exchange/fixtures/roster_two_seasons.csv";
  for (const Case& c : cases) {
    FixtureLeague lg;
    lg.set_week(2);
    std::ofstream(lg.path(clubs::FILENAME), std::ios::binary) << clubs::file_text({{"New Englan", "New Eng."}});
    lg.add_player({.NAME = "STERN, Olaf", .POS = "7LB", .TEAM = "New Englan", .JERSEY = "50"});
    if (!c.rules.empty()) std::ofstream(lg.path("RULES.DAT"), std::ios::binary) << c.rules;
    std::string out, err;
    ASSERT_EQ(run_setup({"--new-season", "--archive-as", "2024", "--players", roster, "--season", "2024", "--positions",
                         "LB"},
                        out, err),
              0)
        << c.rules << err;
    std::string rook = "(left out)";
    for (const auto& p : lg.records(player::FILENAME, player::SPEC, player::LENGTH))
      if (p[player::NAME] == "ROOK, Nate")
        rook = p[player::NAME] + "|" + p[player::POS] + "|" + p[player::TEAM] + "|" + p[player::JERSEY];
    EXPECT_EQ(rook, c.rook) << c.rules << out;
  }
}

}  // namespace
}  // namespace league

namespace league {
namespace {

// The report's page of past seasons: each archived season's champion and final
// standings, newest first, from SEASONS/; a season without a week played says so.
TEST(PastSeasonsReportTest, TheReportShowsEachArchivedSeason) {
  FixtureLeague lg;
  played_season(lg, true);
  std::string out, err;
  ASSERT_EQ(run_setup({"--new-season", "--archive-as", "2023"}, out, err), 0) << err;  // nothing played in 2023
  ASSERT_EQ(run_setup({"--new-season", "--archive-as", "2022"}, out, err), 0) << err;
  // 2023 was the played season: 2022 then holds the untouched new one. Play week 1 of 2024.
  lg.set_week(2);
  const LeagueReport report = read_league_report(lg.dir(), 1);
  ASSERT_EQ(report.past_seasons.size(), 2u);
  EXPECT_EQ(report.past_seasons[0].year, 2023);
  EXPECT_EQ(report.past_seasons[1].year, 2022);
  const ReportPastSeason& played = report.past_seasons[0];
  EXPECT_EQ(played.weeks, 1);
  EXPECT_TRUE(played.has_schedule);
  EXPECT_EQ(played.winner(), "GRIDIRON GANG");
  std::string order;
  for (const ReportStanding& s : played.standings) order += s.franchise + " " + std::to_string(s.season_points) + ", ";
  EXPECT_EQ(order, "GRIDIRON GANG 40, LATE HITTERS 30, MUDDY BOOTS 20, BLUE DEVILS 10, ");
  EXPECT_TRUE(report.past_seasons[1].standings.empty());

  const std::string text = report_text(report);
  for (const std::string expected :
       {"PAST SEASONS\n------------\n",
        "Season 2023: champion GRIDIRON GANG, the regular season's winner (no playoffs);\n  1 week played\n",
        "   1 GRIDIRON GANG          1   0   0 1.000     40\n", "Season 2022: no week played\n"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  const std::string html = report_html(report);
  EXPECT_NE(html.find("<h3>Season 2023</h3>\n<p>Champion: GRIDIRON GANG"), std::string::npos);
  EXPECT_NE(html.find("<table id=\"season-2023\">"), std::string::npos);
}

}  // namespace
}  // namespace league

namespace league {
namespace {

// leaguecheck on the archive: the seasons it holds named, a folder that is no
// season reported, and a change of season waiting reported alone.
TEST(SeasonsCheckTest, LeaguecheckChecksTheArchive) {
  FixtureLeague lg;
  played_season(lg, false);
  std::string out, err;
  ASSERT_EQ(run_setup({"--new-season", "--archive-as", "2024"}, out, err), 0) << err;
  std::ostringstream clean, clean_err;
  EXPECT_EQ(leaguecheck({lg.dir()}, clean, clean_err), 0) << clean.str();
  EXPECT_NE(clean.str().find(": 1 season archived in SEASONS: 2024\n"), std::string::npos) << clean.str();

  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::string findings;
  };
  const std::vector<Case> cases{
      {"a folder of no year", [&] { fs::create_directories(lg.path("SEASONS/old stuff")); },
       "SEASONS/old stuff: is no archived season (a season is a folder named by its year)\n"},
      {"a year without its files", [&] { fs::create_directories(lg.path("SEASONS/2019")); },
       "SEASONS/2019: holds no SYSTEMP.DAT: not an archived season\n"},
      {"a new season being prepared", [&] { fs::create_directories(lg.path("SEASONS/NEW.tmp/2025")); },
       "SEASONS/NEW.tmp: a new season a run cut short while preparing it; the next program that opens the league "
       "removes it (the league stays in its season)\n"},
      {"a new season waiting", [&] { fs::create_directories(lg.path("SEASONS/NEW")); },
       "SEASONS/NEW: a new season a run left half in place; the next program that opens the league puts it in "
       "place whole (check the league again then)\n"},
  };
  const auto rolled = snapshot(lg.dir());
  for (const Case& c : cases) {
    restore_snapshot(lg.dir(), rolled);
    c.spoil();
    EXPECT_EQ(joined(finding_lines(lg.dir())), c.findings) << c.what;
  }
  // The next program to take the lock completes or undoes it.
  EXPECT_EQ(finish_new_season(lg.dir()), "the new season a run left half in place was put in place whole");
  EXPECT_EQ(joined(finding_lines(lg.dir())), "(none)\n");
}

}  // namespace
}  // namespace league

namespace league {
namespace {

// A league with playoffs: the champion picks last, the runner-up before him,
// the franchises outside the bracket by the regular season; the report's past
// season names the champion and the regular season's winner apart.
TEST(NewSeasonPlayoffsTest, TheChampionPicksLast) {
  FixtureLeague lg;
  lg.set_week(4);  // weeks 1 and 2 the regular season, week 3 the final
  // Week 1: DEVILS 50 beat HITTERS 20, GANG 40 beat BOOTS 30; week 2: DEVILS
  // beat BOOTS, GANG beat HITTERS. DEVILS are first (more points for), GANG
  // second; GANG win the final 60 to 10.
  const std::vector<std::pair<std::string, std::array<int, 3>>> points{{"BLUE DEVILS", {50, 50, 10}},
                                                                       {"GRIDIRON GANG", {40, 40, 60}},
                                                                       {"MUDDY BOOTS", {30, 30, 0}},
                                                                       {"LATE HITTERS", {20, 20, 0}}};
  int jersey = 0;
  for (const auto& [franchise, weeks] : points) {
    const std::string number = std::to_string(++jersey);
    lg.add_player(
        {.NAME = "PLAYER, NUMBER" + number, .POS = "1QB", .STATUS = "N", .TEAM = "Chicago", .JERSEY = number});
    FranRecord r{.NAME = "PLAYER, NUMBER" + number,
                 .POS = "1QB",
                 .TEAM = "Chicago",
                 .JERSEY = number,
                 .FRANCHISE = franchise,
                 .STARTS = "SSS" + std::string(17, 'N')};
    for (int w = 1; w <= 3; ++w)
      r.STARTPTS[static_cast<std::size_t>(w)] = std::to_string(weeks[static_cast<std::size_t>(w - 1)]);
    lg.add_fran(r);
  }
  write_schedule_file(lg.path(kScheduleFile), round_robin(4, 2));
  std::ofstream(lg.path("RULES.DAT"), std::ios::binary) << "PLAYOFFS: 2 TEAMS WEEKS 3-3\r\n";
  lg.write_kickoff_block();
  ASSERT_EQ(joined(finding_lines(lg.dir())), "(none)\n");

  std::string out, err;
  ASSERT_EQ(run_setup({"--new-season", "--archive-as", "2024"}, out, err), 0) << err;
  EXPECT_NE(out.find("Draft order: 1. LATE HITTERS, 2. MUDDY BOOTS, 3. BLUE DEVILS, 4. GRIDIRON GANG"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("the champion, GRIDIRON GANG, picks last"), std::string::npos) << out;
  EXPECT_EQ(lg.bytes("RULES.DAT"), "PLAYOFFS: 2 TEAMS WEEKS 3-3\r\n") << "the rules stay";
  EXPECT_EQ(lg.bytes(kScheduleFile), format_schedule(round_robin(4, 2))) << "drawn anew, as many weeks";

  lg.set_week(2);
  const LeagueReport report = read_league_report(lg.dir(), 1);
  ASSERT_EQ(report.past_seasons.size(), 1u);
  EXPECT_EQ(report.past_seasons[0].champion, "GRIDIRON GANG");
  EXPECT_EQ(report.past_seasons[0].winner(), "BLUE DEVILS");
  EXPECT_NE(report_text(report).find("Season 2024: champion GRIDIRON GANG; regular season won by BLUE DEVILS"),
            std::string::npos)
      << report_text(report);
}

}  // namespace
}  // namespace league
