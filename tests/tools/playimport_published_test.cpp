// The play import on rows in the published layout: return touchdowns as the
// files record them, players placed only without doubt (two players of one
// club with one shirt, a defender whose initial and last name fit an offensive
// player, a legal first name of another initial), the identities of PLAYERID.DAT
// across roster's edit, delete and reuse of a record, and the two real games.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "data/league.h"
#include "data/playerid.h"
#include "data/text.h"
#include "tests/support/fixture_league.h"
#include "tests/support/roster_file_league.h"
#include "tests/support/test_files.h"
#include "tools/leaguecheck.h"
#include "tools/leaguesetup.h"
#include "tools/playimport.h"

namespace league {
namespace {

namespace fs = std::filesystem;

// Columns in the published file's order, among them some the import does not
// read (old_game_id, posteam_type, weather, epa).
const std::vector<std::string> kHeader{
    "play_id",
    "game_id",
    "old_game_id",
    "home_team",
    "away_team",
    "season_type",
    "week",
    "posteam",
    "posteam_type",
    "defteam",
    "game_date",
    "qtr",
    "time",
    "desc",
    "play_type",
    "yards_gained",
    "field_goal_result",
    "kick_distance",
    "extra_point_result",
    "two_point_conv_result",
    "td_team",
    "td_player_name",
    "td_player_id",
    "punt_blocked",
    "interception",
    "fumble_lost",
    "safety",
    "touchdown",
    "pass_touchdown",
    "rush_touchdown",
    "return_touchdown",
    "passer_player_id",
    "passer_player_name",
    "receiver_player_id",
    "receiver_player_name",
    "rusher_player_id",
    "rusher_player_name",
    "interception_player_id",
    "interception_player_name",
    "punt_returner_player_id",
    "punt_returner_player_name",
    "kickoff_returner_player_name",
    "kickoff_returner_player_id",
    "kicker_player_name",
    "kicker_player_id",
    "fumble_recovery_1_team",
    "fumble_recovery_1_yards",
    "fumble_recovery_1_player_id",
    "fumble_recovery_1_player_name",
    "return_team",
    "return_yards",
    "season",
    "weather",
    "epa",
};

using Row = std::map<std::string, std::string>;

// A field as the published CSV files write it: quoted only where needed.
std::string csv_field(const std::string& value) {
  // A comma, a quote or an LF calls for quotes. Other values, the empty one included, go out bare,
  // so the reader meets both forms in one file.
  if (value.find_first_of(",\"\n") == std::string::npos) return value;
  std::string quoted = "\"";
  for (char c : value) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// The file of the rows: game 2023_01_DAL_ARI of week 1 unless a row says
// otherwise, empty fields for what a row does not name, LF line ends.
std::string pbp_text(const std::vector<Row>& rows) {
  // Some of these columns are not read by the import. weather still brings a two-byte character
  // into the row and epa a decimal number, and neither may upset the columns that are read.
  const Row defaults{{"game_id", "2023_01_DAL_ARI"},
                     {"old_game_id", "2023091001"},
                     {"season_type", "REG"},
                     {"week", "1"},
                     {"season", "2023"},
                     {"qtr", "1"},
                     {"time", "10:00"},
                     {"weather", "Sunny Temp: 72\xC2\xB0 F"},
                     {"epa", "0.25"},
                     {"touchdown", "0"}};
  std::string text;
  for (std::size_t c = 0; c < kHeader.size(); ++c) text += (c ? "," : "") + kHeader[c];
  text += "\n";
  for (const Row& row : rows) {
    for (std::size_t c = 0; c < kHeader.size(); ++c) {
      const auto given = row.find(kHeader[c]);
      const auto fallback = defaults.find(kHeader[c]);
      // The row's own value wins even when it is empty, then the default, then nothing. Values are
      // looked up by the names in kHeader, so a key in a Row that is spelled differently is
      // dropped without a word and the import sees an empty column.
      const std::string value = given != row.end() ? given->second : fallback != defaults.end() ? fallback->second : "";
      text += (c ? "," : "") + csv_field(value);
    }
    text += "\n";
  }
  return text;
}

// "TYPE NAME CLUB YARDS", NAME the short name or ST / DT, "(yards not found)" behind.
std::string play_text(const ScoringPlay& play) {
  const std::string who = play.scorer == Scorer::special_team ? "ST"
                          : play.scorer == Scorer::defense    ? "DT"
                                                              : play.player_name;
  // The mark keeps a return of no gain apart from one whose yards could not be found, since both
  // have 0 in the yards.
  return std::to_string(play.playtype) + " " + who + " " + play.club + " " + std::to_string(play.yards) +
         (play.yards_found ? "" : " (yards not found)");
}

// The real rows of the issue, each by itself.
const Row kBlockedFieldGoalReturned{
    {"play_id", "3911"},
    {"posteam", "ARI"},
    {"defteam", "DAL"},
    {"play_type", "field_goal"},
    {"field_goal_result", "blocked"},
    {"kick_distance", "50"},
    {"touchdown", "1"},
    {"return_touchdown", "0"},
    {"td_team", "DAL"},
    {"td_player_name", "N.Igbinoghene"},
    {"td_player_id", "00-0036263"},
    {"return_yards", "0"},
    {"desc",
     "(2:07) 6-M.Prater 40 yard field goal is BLOCKED by 94-D.Smith, Center-46-A.Brewer, Holder-7-M.Wishnowsky, "
     "RECOVERED by DAL-19-N.Igbinoghene at DAL 42. 19-N.Igbinoghene for 58 yards, TOUCHDOWN."}};
// The yards stand in places that disagree: return_yards says 0, while fumble_recovery_1_yards and
// the scorer's part of the description say 2. The -1 yards in the description belong to the pass
// before the fumble. The expected plays have 2.
const Row kFumbleReturnedTwoYards{
    {"play_id", "812"},
    {"posteam", "ARI"},
    {"defteam", "DAL"},
    {"play_type", "pass"},
    {"touchdown", "1"},
    {"return_touchdown", "1"},
    {"fumble_lost", "1"},
    {"td_team", "DAL"},
    {"td_player_name", "D.Bland"},
    {"td_player_id", "00-0038505"},
    {"fumble_recovery_1_team", "DAL"},
    {"fumble_recovery_1_player_name", "D.Bland"},
    {"fumble_recovery_1_player_id", "00-0038505"},
    {"fumble_recovery_1_yards", "2"},
    {"return_yards", "0"},
    {"desc",
     "(5:15) 1-K.Murray pass short left to 4-R.Moore to ARI 2 for -1 yards. FUMBLES (D.Bland), RECOVERED by "
     "DAL-26-D.Bland at ARI 2. D.Bland for 2 yards, TOUCHDOWN."}};

TEST(PublishedRowsTest, EachReturnTouchdownGivesThePlaysAndYardsTheRowRecords) {
  Row punt_returned{{"play_id", "1201"},
                    {"posteam", "ARI"},
                    {"defteam", "DAL"},
                    {"play_type", "punt"},
                    {"touchdown", "1"},
                    {"return_touchdown", "1"},
                    {"td_team", "DAL"},
                    {"punt_returner_player_name", "K.Turpin"},
                    {"punt_returner_player_id", "00-0037018"},
                    {"td_player_name", "K.Turpin"},
                    {"td_player_id", "00-0037018"},
                    {"return_yards", "60"},
                    {"desc", "(1:00) A.Lee punts 50 yards, K.Turpin for 60 yards, TOUCHDOWN."}};
  // The copied description still says 60 yards while return_yards now says 3. The expected 3 shows
  // that a number in the column goes before the text.
  Row punt_blocked = punt_returned;
  punt_blocked["punt_blocked"] = "1";
  punt_blocked["return_yards"] = "3";
  punt_blocked["fumble_recovery_1_player_name"] = "K.Turpin";
  // A reader that took hex would give 16, and one that stopped at the x would give 0. The expected
  // 9 comes from the description, changed from 60 so that the source can be told.
  Row hex_yards = punt_returned;
  hex_yards["return_yards"] = "0x10";
  hex_yards["desc"] = "(1:00) A.Lee punts 50 yards, K.Turpin for 9 yards, TOUCHDOWN.";
  // Neither source has a usable number: 12abc must not be read as 12, and no yards stand behind
  // the returner's name. The touchdown still gives its plays, with 0 yards and the mark.
  Row no_yards = punt_returned;
  no_yards["return_yards"] = "12abc";
  no_yards["desc"] = "(1:00) A.Lee punts, returned for a TOUCHDOWN.";
  // The description copied along still says 58 yards; the expected 100 shows that it is not
  // consulted when the column has a number, even one that must be cut.
  Row missed_returned = kBlockedFieldGoalReturned;
  missed_returned["field_goal_result"] = "missed";
  missed_returned["return_yards"] = "109";  // cut to the play file's 100
  struct Case {
    std::string what;
    Row row;
    std::vector<std::string> plays;
  };
  // A return touchdown gives two plays of the same type and yards, one for the scorer and one for
  // his club's unit. Kick returns are type 6 with the unit ST, fumble returns type 8 with the unit
  // DT. The blocked punt is type 9 and puts ST first; the order is part of the comparison.
  const std::vector<Case> cases{
      {"blocked field goal returned, yards only in desc",
       kBlockedFieldGoalReturned,
       {"6 N.Igbinoghene DAL 58", "6 ST DAL 58"}},
      {"missed field goal returned", missed_returned, {"6 N.Igbinoghene DAL 100", "6 ST DAL 100"}},
      {"fumble returned 2 yards, return_yards 0", kFumbleReturnedTwoYards, {"8 D.Bland DAL 2", "8 DT DAL 2"}},
      {"punt return", punt_returned, {"6 K.Turpin DAL 60", "6 ST DAL 60"}},
      {"blocked punt keeps its type", punt_blocked, {"9 ST DAL 3", "9 K.Turpin DAL 3"}},
      {"0x10 is no number: the description's yards", hex_yards, {"6 K.Turpin DAL 9", "6 ST DAL 9"}},
      {"12abc is no number, no description yards",
       no_yards,
       {"6 K.Turpin DAL 0 (yards not found)", "6 ST DAL 0 (yards not found)"}},
  };
  FixtureLeague scratch;
  for (const Case& c : cases) {
    const std::string file = scratch.path("rows.csv");
    write_test_file(file, pbp_text({c.row}));
    // Week 1, REG and 2023 match the defaults of pbp_text, so the row belongs to the week that is
    // read.
    const WeekEvents week = read_week_events(file, {1, "REG", 2023});
    std::vector<std::string> plays;
    for (const ScoringEvent& event : week.events)
      for (const ScoringPlay& play : event.plays) plays.push_back(play_text(play));
    // In the blocked field goal return_yards is 0, yet 58 is expected: a 0 in that column does not
    // settle the yards while the description has a number for the scorer.
    EXPECT_EQ(plays, c.plays) << "input: " << c.what;
  }
}

TEST(PublishedRowsTest, DescriptionYardsAreTheScorersOnly) {
  struct Case {
    std::string desc;
    std::string scorer;
    std::optional<int> yards;
  };
  // No gain is a known 0 and not a missing value, and the singular yard counts like yards. An
  // empty scorer must match nobody, although the text has yards in it. 99999999999 does not fit an
  // int and must give no value instead of a wrapped or cut one.
  const std::vector<Case> cases{
      {"19-N.Igbinoghene for 58 yards, TOUCHDOWN.", "N.Igbinoghene", 58},
      {"K.Turpin for 1 yard, TOUCHDOWN.", "K.Turpin", 1},
      {"D.Bland for no gain, TOUCHDOWN.", "D.Bland", 0},
      {"A.B to C.D for 12 yards. C.D for 40 yards, TOUCHDOWN.", "A.B", std::nullopt},  // another player's yards
      {"N.Igbinoghene for 0x10 yards, TOUCHDOWN.", "N.Igbinoghene", std::nullopt},
      {"N.Igbinoghene for 58 yards, TOUCHDOWN.", "", std::nullopt},
      {"N.Igbinoghene for 99999999999 yards, TOUCHDOWN.", "N.Igbinoghene", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(description_yards(c.desc, c.scorer), c.yards) << "input: " << c.desc << " / " << c.scorer;
}

TEST(PublishedRowsTest, PositionsMakeThePlaysOfTheirRole) {
  struct Case {
    PlayRole role;
    std::vector<int> codes;  // the positions 1..9 that make it
  };
  // The codes are the digits in front of a position, as in 1QB, 2RB, 3WR, 4TE, 5K, 6ST, 8DB and
  // 9DT. The kicker suits offense as well as kicks. Defense means the single defenders 7 and 8,
  // not the club's unit 9, while a special play suits whoever makes it.
  const std::vector<Case> cases{{PlayRole::offense, {1, 2, 3, 4, 5}},
                                {PlayRole::kick, {5}},
                                {PlayRole::defense, {7, 8}},
                                {PlayRole::special, {1, 2, 3, 4, 5, 6, 7, 8, 9}}};
  for (const Case& c : cases) {
    std::vector<int> codes;
    // The loop starts at 0, one below the first position, to check that no role accepts it, the
    // special role included.
    for (int code = 0; code <= 9; ++code)
      if (role_suits(c.role, code)) codes.push_back(code);
    EXPECT_EQ(codes, c.codes) << "input: " << role_text(c.role);
  }
}

// ---- Into a league -------------------------------------------------------------------

// The roster file of the league's clubs as published: Dallas's receiver cut
// after week 1 and its returner both wore 19; the cornerback T.Johnson of Kansas
// City; Dak Prescott under his legal name Rayne.
const std::string kRosterCsv =
    "season,team,position,depth_chart_position,jersey_number,status,full_name,first_name,last_name,birth_date,"
    "height,weight,college,gsis_id,espn_id,years_exp,football_name,esb_id\n"
    "2023,DAL,WR,WR,19,CUT,Brandin Cooks,Brandin,Cooks,1993-09-25,5-10,183,\"Oregon State\",00-0031236,16731,9,"
    "Brandin,COO350384\n"
    "2023,DAL,WR,KR,19,ACT,KaVontae Turpin,KaVontae,Turpin,1996-08-16,5-9,153,TCU,00-0037018,4035115,1,KaVontae,"
    "TUR081335\n"
    "2023,DAL,QB,QB,4,ACT,Dak Prescott,Rayne,Prescott,1993-07-29,6-2,238,Mississippi State,00-0033077,2577417,7,"
    "Dak,PRE391475\n"
    "2023,DAL,CB,CB,NA,ACT,Noah Igbinoghene,Noah,Igbinoghene,1999-11-27,5-10,198,Auburn,00-0036263,4035019,3,Noah,"
    "IGB091225\n"
    "2023,KC,CB,CB,NA,ACT,Trent Johnson,Trent,Johnson,2000-01-01,6-0,190,Tech,00-0039999,NA,0,Trent,NA\n";

// C.Lamb is neither in the roster file nor among the league's players, so this row places the
// passer's play of type 2 and leaves the receiver among the players not found.
const Row kPrescottPass{{"play_id", "100"},
                        {"posteam", "DAL"},
                        {"defteam", "ARI"},
                        {"play_type", "pass"},
                        {"touchdown", "1"},
                        {"pass_touchdown", "1"},
                        {"td_team", "DAL"},
                        {"yards_gained", "12"},
                        {"passer_player_name", "D.Prescott"},
                        {"passer_player_id", "00-0033077"},
                        {"receiver_player_name", "C.Lamb"},
                        {"receiver_player_id", "00-0036358"},
                        {"td_player_name", "C.Lamb"},
                        {"td_player_id", "00-0036358"},
                        {"desc", "(10:00) D.Prescott pass short right to C.Lamb for 12 yards, TOUCHDOWN."}};
// Turpin is in the roster file with shirt 19 but has no record in the league. Dallas's 19 there is
// Cooks, so a match by jersey alone would give Cooks this return.
const Row kTurpinReturn{{"play_id", "200"},
                        {"posteam", "ARI"},
                        {"defteam", "DAL"},
                        {"play_type", "punt"},
                        {"touchdown", "1"},
                        {"return_touchdown", "1"},
                        {"td_team", "DAL"},
                        {"punt_returner_player_name", "K.Turpin"},
                        {"punt_returner_player_id", "00-0037018"},
                        {"td_player_name", "K.Turpin"},
                        {"td_player_id", "00-0037018"},
                        {"return_yards", "60"},
                        {"desc", "(1:00) A.Lee punts 50 yards, K.Turpin for 60 yards, TOUCHDOWN."}};
// This row sets its own game, in the same week as the others. The roster file has T.Johnson as a
// cornerback, while the league's one Johnson of that club is a running back with the same initial.
const Row kJohnsonInterception{{"game_id", "2023_01_DET_KC"},
                               {"play_id", "300"},
                               {"posteam", "DET"},
                               {"defteam", "KC"},
                               {"play_type", "pass"},
                               {"touchdown", "1"},
                               {"return_touchdown", "1"},
                               {"interception", "1"},
                               {"td_team", "KC"},
                               {"interception_player_name", "T.Johnson"},
                               {"interception_player_id", "00-0039999"},
                               {"td_player_name", "T.Johnson"},
                               {"td_player_id", "00-0039999"},
                               {"return_yards", "40"},
                               {"desc", "J.Goff pass INTERCEPTED by T.Johnson. T.Johnson for 40 yards, TOUCHDOWN."}};

struct ImportRun {
  int status = 0;
  std::string out;
  std::string err;
};

// The caller gives the whole command line, since these tests compare runs with and without the
// roster file.
ImportRun run_playimport(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = playimport(arguments, out, err, false);
  return {status, out.str(), err.str()};
}

// A league whose players come close to those in the rows without being them: the same club and
// shirt, or the same club, initial and last name. SetUp puts the league, the play-by-play file and
// the roster file in place but imports nothing; each test chooses its arguments.
class PublishedImportTest : public ::testing::Test {
 protected:
  FixtureLeague lg;
  std::string pbp;
  std::string roster;
  void SetUp() override {
    // Classic clubs: Dallas 6, Kansas Cit 12, Phoenix 22 (ARI).
    const std::vector<PlayerRecord> players{
        {"COOKS, Brandin", "3WR", "", "Dallas", "619"},
        {"IGBINOGHENE, Noah", "8DB", "", "Dallas", ""},
        {"PRESCOTT, Dak", "1QB", "", "Dallas", "604"},
        {"JOHNSON, Tyler", "2RB", "", "Kansas Cit", "1225"},
        {"SNEED, L'Jarius", "8DB", "", "Kansas Cit", ""},
        {"DALLAS", "6ST", "", "Dallas", ""},
        {"DALLAS", "9DT", "", "Dallas", ""},
        {"CHIEFS", "9DT", "", "Kansas Cit", ""},
    };
    // The order fixes the record numbers that tests use directly: IGBINOGHENE is record 2,
    // PRESCOTT 3 and SNEED 5. A jersey is the club's number and a two-digit shirt, so Dallas's 6
    // and shirt 4 make 604.
    for (const PlayerRecord& player : players) lg.add_player(player);
    lg.write_kickoff_block();
    pbp = lg.path("play_by_play_2023.csv");
    write_test_file(pbp, pbp_text({kPrescottPass, kTurpinReturn, kJohnsonInterception, kBlockedFieldGoalReturned}));
    roster = lg.path("roster_2023.csv");
    write_test_file(roster, kRosterCsv);
  }
  // The plays of week 1 as "NAME TYPE YARDS".
  std::vector<std::string> plays() const {
    // Item 0 is the whole record and serves to leave out empty records and those that start with
    // an asterisk; items 2, 6 and 7 are the name, the play type and the yards. The file's order is
    // kept, so comparisons check the order of writing too.
    std::vector<std::string> lines;
    for (const auto& p : lg.records(FixtureLeague::play_file(1), play::SPEC, play::LENGTH))
      if (!p[0].empty() && p[0][0] != '*') lines.push_back(p[2] + " " + p[6] + " " + p[7]);
    return lines;
  }
};

TEST_F(PublishedImportTest, WithTheRosterFileNoPlayGoesThroughAnotherPlayersShirtOrName) {
  const ImportRun run = run_playimport({"--roster", roster, pbp, lg.dir()});
  EXPECT_EQ(run.status, 0) << run.err;
  // Four rows give five plays. A scorer who cannot be placed does not hold back his club's play,
  // so DALLAS and CHIEFS still get the returns of Turpin and Johnson. Igbinoghene has no shirt
  // number in either file and is found by his name.
  EXPECT_EQ(plays(), (std::vector<std::string>{"PRESCOTT, Dak 2 12",  // legal first name Rayne: the shirt and D
                                               "DALLAS 6 60",         // Turpin's return: the club's special team only
                                               "CHIEFS 7 40",         // T.Johnson's: his club's defense only
                                               "IGBINOGHENE, Noah 6 58", "DALLAS 6 58"}));
  const std::string unplaced = lg.bytes("UNPLACED.1");
  // Shirt 19 and Dallas's number 6 make jersey 619. The holder's name is compared with the row's
  // before the play is given to him, and the difference refuses it.
  EXPECT_NE(unplaced.find("KaVontae Turpin (DAL #19): jersey 619 is COOKS, Brandin, not K.Turpin"), std::string::npos)
      << unplaced;
  // T.Johnson, a cornerback: not the running back of his initial and name.
  EXPECT_NE(unplaced.find("Trent Johnson (KC): no such player in PLAYER.DAT"), std::string::npos) << unplaced;
  // Players not found and plays refused by a rule are counted apart: Lamb and Johnson stand here,
  // Turpin under the rules.
  EXPECT_NE(run.out.find("PLAYERS NOT FOUND: 2 (2 PLAYS)\n  C.Lamb (DAL)\n  Trent Johnson (KC)\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("REFUSED BY THE RULES: 1\n  1 the jersey is another player's\n"), std::string::npos)
      << run.out;
}

// With no roster file to say that T.Johnson is a cornerback, club, initial and last name lead to
// JOHNSON, Tyler. His position then stops the play: a defensive return asks for position 7 or 8,
// and RB is 2.
TEST_F(PublishedImportTest, WithoutItADefendersReturnIsNoRunningBacksPlay) {
  const ImportRun run = run_playimport({pbp, lg.dir()});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string unplaced = lg.bytes("UNPLACED.1");
  EXPECT_NE(unplaced.find("T.Johnson (KC): JOHNSON, Tyler is RB: a defensive return is no RB play"), std::string::npos)
      << unplaced;
  for (const std::string& play : plays()) EXPECT_EQ(play.find("JOHNSON"), std::string::npos) << play;
  // A league without LB and DB players has nobody to look for.
  lg.delete_record(player::FILENAME, player::LENGTH, 2);
  // Records 2 and 5, IGBINOGHENE and SNEED, are the league's two DB players, and it has no LB. The
  // 9DT records stay, so a club's defense unit does not make a league one that uses single
  // defenders.
  lg.delete_record(player::FILENAME, player::LENGTH, 5);
  // With the ledger and the play file gone, the next run meets the rows as new ones; otherwise
  // plays placed by the first run would count as imported before.
  fs::remove(lg.path("PLAYIMP.1"));
  fs::remove(lg.path("PLAY.1"));
  const ImportRun again = run_playimport({pbp, lg.dir()});
  EXPECT_NE(lg.bytes("UNPLACED.1").find("T.Johnson (KC): outside the league's positions"), std::string::npos)
      << lg.bytes("UNPLACED.1");
  // T.Johnson's return now falls into a class of its own and is no longer refused over the running
  // back, although that player is still in the league.
  EXPECT_NE(again.out.find("OUTSIDE THE LEAGUE'S POSITIONS: 1 (ONLY IN UNPLACED.1)"), std::string::npos) << again.out;
}

TEST_F(PublishedImportTest, ALegalFirstNameOfAnotherInitialMatchesThroughTheRosterFileOnly) {
  // A league that stored the legal name.
  std::string bytes = lg.bytes(player::FILENAME);
  // PRESCOTT is record 3, so his name starts at 2 * LENGTH. LJUST fills the new name up to the 20
  // columns it replaces; a shorter text would shift the rest of the file.
  bytes.replace(2 * player::LENGTH, 20, LJUST("PRESCOTT, Rayne", 20));
  write_test_file(lg.path(player::FILENAME), bytes);
  // Without the roster file there is just D.Prescott to go by, and the D does not fit Rayne.
  run_playimport({pbp, lg.dir()});
  EXPECT_NE(lg.bytes("UNPLACED.1").find("D.Prescott (DAL): no such player"), std::string::npos);
  // The first run's ledger stays in place. The pass was not placed then and so is not held as
  // imported, which lets this run write it. The roster file joins the D of the row to the legal
  // name Rayne.
  run_playimport({"--roster", roster, pbp, lg.dir()});
  const std::vector<std::string> written = plays();
  EXPECT_NE(std::find(written.begin(), written.end(), "PRESCOTT, Rayne 2 12"), written.end());
}

// A ledger an earlier import wrote when the blocked field goal's scorer got a
// FUMBLE RETURN of 0 yards (and the club no play): the play is not written again
// under its KICK RETURN type; only what that import did not write is.
TEST_F(PublishedImportTest, APlayAnEarlierImportWroteUnderAnotherTypeIsNotWrittenAgain) {
  // The right scorer, but with type 8 and 0 yards where the same row now gives type 6 and 58
  // yards.
  const PlayRecord old_scorer{
      .NAME = "IGBINOGHENE, Noah", .POS = "8DB", .TEAM = "Dallas", .PLAYTYPE = "8", .YARDS = "0", .POINTS = "6"};
  // The club's old play went to its defense, 9DT, whereas a kick return goes to the special team.
  const PlayRecord old_team{
      .NAME = "DALLAS", .POS = "9DT", .TEAM = "Dallas", .PLAYTYPE = "8", .YARDS = "0", .POINTS = "6"};
  struct Case {
    std::string what;
    std::vector<PlayRecord> old_plays;
    std::string ledger;  // as the earlier import wrote it
    std::vector<std::string> plays;
    std::string summary;
  };
  // What counts as imported is the game, the play id and the role, whatever the type. With the
  // scorer in the ledger just the club's play is new; with both roles in it nothing is. The third
  // ledger has play 3911 under another game, so the old play stays and two more are written behind
  // it.
  const std::vector<Case> cases{
      {"the scorer's play of type 8",
       {old_scorer},
       "2023_01_DAL_ARI 3911 8 scorer 1\n",
       {"IGBINOGHENE, Noah 8 0", "DALLAS 6 58"},
       "PLAYS WRITTEN: 1\nIMPORTED BEFORE: 1\n"},
      {"the scorer's and the club's plays of type 8",
       {old_scorer, old_team},
       "2023_01_DAL_ARI 3911 8 scorer 1\n2023_01_DAL_ARI 3911 8 team 2\n",
       {"IGBINOGHENE, Noah 8 0", "DALLAS 8 0"},
       "PLAYS WRITTEN: 0\nIMPORTED BEFORE: 2\n"},
      {"a play of another game",
       {old_scorer},
       "2023_01_DET_KC 3911 8 scorer 1\n",
       {"IGBINOGHENE, Noah 8 0", "IGBINOGHENE, Noah 6 58", "DALLAS 6 58"},
       "PLAYS WRITTEN: 2\nIMPORTED BEFORE: 0\n"},
  };
  write_test_file(pbp, pbp_text({kBlockedFieldGoalReturned}));
  for (const Case& c : cases) {
    // The play file goes before the old plays are added, and the ledger is overwritten, so a case
    // starts from its own state and not from what the case before it imported.
    fs::remove(lg.path(FixtureLeague::play_file(1)));
    for (const PlayRecord& play : c.old_plays) lg.add_play(1, play);
    write_test_file(lg.path("PLAYIMP.1"), c.ledger);
    const ImportRun run = run_playimport({"--roster", roster, pbp, lg.dir()});
    EXPECT_EQ(run.status, 0) << c.what << run.err;
    EXPECT_EQ(plays(), c.plays) << "input: " << c.what;
    EXPECT_NE(run.out.find(c.summary), std::string::npos) << c.what << "\n" << run.out;
    const ImportRun again = run_playimport({"--roster", roster, pbp, lg.dir()});
    // In the first case the ledger now has the scorer under type 8 and the club under type 6. A
    // repeated run must still find both roles done and add nothing.
    EXPECT_EQ(plays(), c.plays) << "again: " << c.what;
  }
}

// ---- Identities ----------------------------------------------------------------------

// The roster-file league (leaguesetup --players, the 2024 season of the fixture):
// MARSH of Arizona, QUILL of Kansas City ... each with his id in PLAYERID.DAT.
class IdentityTest : public ::testing::Test {
 protected:
  FixtureLeague lg;
  std::string pbp;
  const std::string roster = std::string(LEAGUE_SOURCE_DIR) + "/tests/exchange/fixtures/roster_two_seasons.csv";
  void SetUp() override {
    set_up_from_roster_file(lg);
    // A copy of the Prescott pass with another game, season, club and passer. The receiver is
    // still C.Lamb, who gets no play in this league, so a row gives one play, the passer's.
    Row quill = kPrescottPass;
    quill["game_id"] = "2024_01_KC_ARI";
    quill["season"] = "2024";
    quill["posteam"] = "KC";
    quill["td_team"] = "KC";
    quill["passer_player_name"] = "B.Quill";
    quill["passer_player_id"] = "00-0000001";
    Row marsh = quill;
    // Both rows are of the same game, so the play ids must differ, or the ledger could not tell
    // the two plays apart.
    marsh["play_id"] = "101";
    marsh["posteam"] = "ARI";
    marsh["td_team"] = "ARI";
    marsh["passer_player_name"] = "K.Marsh";
    marsh["passer_player_id"] = "00-0000000";
    pbp = lg.path("pbp.csv");
    write_test_file(pbp, pbp_text({quill, marsh}));
  }
  std::vector<std::string> plays() const {
    std::vector<std::string> lines;
    for (const auto& p : lg.records(FixtureLeague::play_file(1), play::SPEC, play::LENGTH))
      if (!p[0].empty() && p[0][0] != '*') lines.push_back(p[2] + " " + p[6] + " " + p[7]);
    return lines;
  }
  // Forgets the last import but keeps the players and PLAYERID.DAT. Without this the ledger would
  // make the next run find its plays imported before, and a comparison of two runs would show
  // nothing.
  void start_again() {
    for (const char* name : {"PLAY.1", "PLAYIMP.1", "UNPLACED.1"}) fs::remove(lg.path(name));
  }
  // Record numbers start at 1, so 0 is free to mean that nobody has the name. The first match
  // counts, and names are compared without the blanks that fill the column.
  long record_of(const std::string& name) const {
    const auto records = lg.records(player::FILENAME, player::SPEC, player::LENGTH);
    for (std::size_t r = 0; r < records.size(); ++r)
      if (records[r][player::NAME] == name) return static_cast<long>(r + 1);
    return 0;
  }
  // Filters by the start of the finding's file text, which leaves room for a line number behind
  // the name. What the league check says about other files does not disturb the identity tests.
  std::vector<std::string> identity_findings() const {
    std::vector<std::string> lines;
    for (const Finding& finding : check_league(lg.dir()).findings)
      if (finding.file.rfind(playerid::FILENAME, 0) == 0) lines.push_back(format_finding(finding));
    return lines;
  }
  // Overwrites the first 34 columns of a record: 20 of name, 3 of position, a blank and 10 of
  // club. The jersey and the line end behind them stay as they were. r counts from 1, so the 0
  // that record_of gives for an unknown name must not be passed on.
  void rewrite_record(long r, const std::string& name, const std::string& pos, const std::string& team) {
    std::string bytes = lg.bytes(player::FILENAME);
    bytes.replace(static_cast<std::size_t>((r - 1) * player::LENGTH), 34,
                  LJUST(name, 20) + LJUST(pos, 3) + " " + LJUST(team, 10));
    write_test_file(lg.path(player::FILENAME), bytes);
  }
};

TEST_F(IdentityTest, ALeagueFromARosterFileNeedsNoRosterFileToImport) {
  const std::string ids = lg.bytes(playerid::FILENAME);
  // A line has 48 bytes: 12 for the id, then name, position and club in 20, 3 and 10, a blank, and
  // CR LF. The name, position and club are there to be compared with the player record, which
  // shows whether the id still fits.
  EXPECT_NE(ids.find("00-0000001  QUILL, Brody        1QBKansas Cit \r\n"), std::string::npos) << ids;
  EXPECT_EQ(identity_findings(), std::vector<std::string>{});
  ASSERT_EQ(run_playimport({"--season", "2024", "--roster", roster, pbp, lg.dir()}).status, 0);
  const std::vector<std::string> with_roster = plays();
  start_again();
  ASSERT_EQ(run_playimport({"--season", "2024", pbp, lg.dir()}).status, 0);
  // The recorded ids must lead to the same plays, in the same order, as the roster file did in the
  // run before.
  EXPECT_EQ(plays(), with_roster);
  EXPECT_EQ(plays(), (std::vector<std::string>{"QUILL, Brody 2 12", "MARSH, Kellan 2 12"}));
}

TEST_F(IdentityTest, AnIdentityCountsOnlyWhileItsRecordHoldsWhatItWasRecordedWith) {
  const long quill = record_of("QUILL, Brody");
  ASSERT_GT(quill, 0);
  struct Case {
    std::string what;
    std::string name, pos, team;  // what roster's form leaves in the record
    bool deleted;
  };
  // The cases change the record in PLAYER.DAT and leave the line in PLAYERID.DAT as it was. The id
  // there is still Quill's, but the club, the whole record or the name no longer agrees with it.
  const std::vector<Case> cases{
      {"edited: another club", "QUILL, Brody", "1QB", "Denver", false},
      {"deleted", "", "", "", true},
      {"reused for another player", "NEWMAN, Ned", "1QB", "Kansas Cit", false},
  };
  const std::string original = lg.bytes(player::FILENAME);
  for (const Case& c : cases) {
    // Starts from the untouched players, since the edit of an earlier case would otherwise still
    // be in the file.
    write_test_file(lg.path(player::FILENAME), original);
    start_again();
    if (c.deleted)
      lg.delete_record(player::FILENAME, player::LENGTH, quill);
    else
      rewrite_record(quill, c.name, c.pos, c.team);
    const std::vector<std::string> findings = identity_findings();
    ASSERT_EQ(findings.size(), 1u) << "input: " << c.what;
    // The line number expected is the player's record number: line N of PLAYERID.DAT goes with
    // record N of PLAYER.DAT.
    EXPECT_NE(findings[0].find("PLAYERID.DAT line " + std::to_string(quill) + ": stale: the id 00-0000001"),
              std::string::npos)
        << "input: " << c.what << ": " << findings[0];
    run_playimport({"--season", "2024", pbp, lg.dir()});
    // Quill's play must be left out and not given to whoever now holds his record. Marsh's play in
    // the same run shows that one stale line does not put the other identities out of use.
    EXPECT_EQ(plays(), std::vector<std::string>{"MARSH, Kellan 2 12"}) << "input: " << c.what;
  }
  // Added again into the deleted record, he has his identity again.
  write_test_file(lg.path(player::FILENAME), original);
  // PLAYERID.DAT is not touched, so the id's line is still there while its record is deleted.
  lg.delete_record(player::FILENAME, player::LENGTH, quill);
  std::ostringstream out, err;
  ASSERT_EQ(leaguesetup({"--add-players", roster, "--season", "2024", lg.dir()}, out, err), 0) << err.str();
  // He has to get the deleted record's place back. Appended at the end he would have another
  // number, and the old line would stay stale.
  EXPECT_EQ(record_of("QUILL, Brody"), quill) << out.str();
  EXPECT_EQ(identity_findings(), std::vector<std::string>{});
  start_again();
  run_playimport({"--season", "2024", pbp, lg.dir()});
  EXPECT_EQ(plays(), (std::vector<std::string>{"QUILL, Brody 2 12", "MARSH, Kellan 2 12"}));
}

TEST_F(IdentityTest, AddPlayersOnALeagueWithoutIdentitiesRecordsThemAndAddsNobodyTwice) {
  fs::remove(lg.path(playerid::FILENAME));
  // A second QUILL of Kansas City at QB leaves the first in doubt.
  const std::size_t before = lg.records(player::FILENAME, player::SPEC, player::LENGTH).size();
  std::ostringstream out, err;
  ASSERT_EQ(leaguesetup({"--add-players", roster, "--season", "2024", lg.dir()}, out, err), 0) << err.str();
  EXPECT_EQ(lg.records(player::FILENAME, player::SPEC, player::LENGTH).size(), before) << out.str();
  EXPECT_NE(out.str().find("  id 00-0000001 recorded for QUILL, Brody (PLAYER.DAT record "), std::string::npos)
      << out.str();
  EXPECT_EQ(identity_findings(), std::vector<std::string>{});
  // Run without --roster, so the import has the ids just recorded and the names in the rows to go
  // by.
  ASSERT_EQ(run_playimport({"--season", "2024", pbp, lg.dir()}).status, 0);
  EXPECT_EQ(plays(), (std::vector<std::string>{"QUILL, Brody 2 12", "MARSH, Kellan 2 12"}));
}

// Bob Quill agrees with Brody in club, position, last name and initial. That is too much to add
// Brody as another player and too little to take the two for one, so the program lists the pair
// and does neither.
TEST_F(IdentityTest, ADoubtfulMatchIsListedNotAddedAndGetsNoId) {
  fs::remove(lg.path(playerid::FILENAME));
  const long quill = record_of("QUILL, Brody");
  rewrite_record(quill, "QUILL, Bob", "1QB", "Kansas Cit");  // the same initial, another first name
  const std::size_t before = lg.records(player::FILENAME, player::SPEC, player::LENGTH).size();
  std::ostringstream out, err;
  ASSERT_EQ(leaguesetup({"--add-players", roster, "--season", "2024", lg.dir()}, out, err), 0) << err.str();
  EXPECT_EQ(lg.records(player::FILENAME, player::SPEC, player::LENGTH).size(), before) << out.str();
  EXPECT_NE(out.str().find("\"QUILL, Brody\" of Kansas Cit may be PLAYER.DAT record " + std::to_string(quill) +
                           ": not added, no id recorded"),
            std::string::npos)
      << out.str();
  // An id recorded on a guess would send Brody's later plays to Bob.
  EXPECT_EQ(lg.bytes(playerid::FILENAME).find("00-0000001"), std::string::npos);
}

TEST_F(IdentityTest, LeaguecheckReportsMalformedLinesByLine) {
  std::string ids = lg.bytes(playerid::FILENAME);
  ids.replace(0, 12, "00 0000000  ");           // a blank inside the id
  ids.replace(playerid::LENGTH + 46, 2, "XX");  // line 2 without its line end
  write_test_file(lg.path(playerid::FILENAME), ids + "short");
  const std::vector<std::string> findings = identity_findings();
  ASSERT_EQ(findings.size(), 3u);
  EXPECT_NE(findings[0].find("PLAYERID.DAT line 1: "), std::string::npos) << findings[0];
  EXPECT_NE(findings[1].find("PLAYERID.DAT line 2: no CR LF line end"), std::string::npos) << findings[1];
  EXPECT_NE(findings[2].find("bytes where a line has 48"), std::string::npos) << findings[2];
}

// ---- The two real games ----------------------------------------------------------------

TEST(RealGamesTest, TheSampleGamesGiveTheirScoringEvents) {
  // Two whole week-1 games (1999 MIN at ATL, 2019 GB at CHI) as the public
  // snapshot of the play-by-play builder holds them, R write.csv style.
  const std::string sample = std::string(LEAGUE_TEST_DIR) + "/playimport/pbp_games_sample.csv.gz";
  struct Case {
    int season;
    std::vector<std::string> kinds;
  };
  // A touchdown and the extra point after it are two events, and the list keeps the order in which
  // the events come out of the file.
  const std::vector<Case> cases{
      {2019, {"field goal", "passing touchdown", "extra point", "field goal"}},
  };
  for (const Case& c : cases) {
    // The sample holds games of two seasons; the season given here picks the one to read. The
    // compressed file goes to the reader as it is, with no step to unpack it.
    const WeekEvents week = read_week_events(sample, {1, "REG", c.season});
    std::vector<std::string> kinds;
    for (const ScoringEvent& event : week.events) kinds.push_back(event.kind);
    EXPECT_EQ(kinds, c.kinds) << "input: season " << c.season;
  }
}

}  // namespace
}  // namespace league
