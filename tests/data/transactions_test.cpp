// The record changes of a pick and a waiver as draft night, the waiver screen and
// the claims processor make them, and their log lines.
#include "data/transactions.h"

#include <gtest/gtest.h>

#include "data/league.h"

namespace league {
namespace {

// A waived player's franchise record with FIELDS + 1 entries, so that the index FIELDS itself is
// valid. STARTS has one letter per week, 20 in all. The idle week and the points of week 2 are
// filled so the tests can see which of them a change clears and which it keeps.
Fields waived_record(const std::string& franchise, const std::string& weekin) {
  Fields f(fran::FIELDS + 1);
  f[fran::NAME] = "ADAMS, AL";
  f[fran::POS] = "1QB";
  f[fran::STATUS] = "W";
  f[fran::TEAM] = "Chicago";
  f[fran::FRANCHISE] = franchise;
  f[fran::STARTS] = "YYYNNNNNNNNNNNNNNNNN";
  f[fran::WEEKIN] = weekin;
  f[fran::WEEKIDLE] = "4";
  f[fran::STARTPTS(2)] = "6";
  return f;
}

// The empty first entry fills slot 0, as the fields are counted from 1.
Fields available_player() {
  return {"", "ADAMS, AL", "1QB", "", "Chicago", "12"};
}

// The record's franchise decides: a null pointer, meaning no waived record, gives none, the
// picking franchise's own record gives take_back, and another's gives claim.
TEST(Transactions, APickOfAWaivedPlayerByHisOwnFranchiseOrAnother) {
  const Fields waived = waived_record("BLUE DEVILS", "2");
  EXPECT_EQ(waived_use(nullptr, "BLUE DEVILS"), WaivedUse::none);
  EXPECT_EQ(waived_use(&waived, "BLUE DEVILS"), WaivedUse::take_back);
  EXPECT_EQ(waived_use(&waived, "MUDDY BOOTS"), WaivedUse::claim);

  // Works on a copy, so the waived record keeps its old values.
  Fields back = waived;
  take_back_from_waivers(back, "6");
  EXPECT_EQ(back[fran::STATUS], "");
  EXPECT_EQ(back[fran::WEEKIN], "6");
  EXPECT_EQ(back[fran::WEEKOUT], "");
  EXPECT_EQ(back[fran::WEEKIDLE], "");
  EXPECT_EQ(back[fran::STARTPTS(2)], "6") << "his points stay";

  // The week out is the later of the claim's week and the week in: a player in from week 9 and
  // claimed in week 6 goes out in week 9, never before he came in.
  struct {
    const char* weekin;
    const char* week;
    const char* weekout;
  } const claimed[] = {{"2", "6", "6"}, {"9", "6", "9"}};
  for (const auto& c : claimed) {
    Fields history = waived_record("BLUE DEVILS", c.weekin);
    mark_claimed(history, c.week);
    EXPECT_EQ(history[fran::STATUS], "C") << c.weekin << " " << c.week;
    EXPECT_EQ(history[fran::WEEKOUT], c.weekout) << c.weekin << " " << c.week;
  }
}

TEST(Transactions, TheNewRecordOfAPickAndAWaiver) {
  Fields player = available_player();
  take_from_available(player);
  EXPECT_EQ(player[player::STATUS], "N");
  // Filled with junk so that a field new_drafted_record fails to set or clear shows up, as the
  // point fields checked below would.
  Fields record(fran::FIELDS + 1, "left over");
  new_drafted_record(record, player, "MUDDY BOOTS", "6");
  EXPECT_EQ(record[fran::NAME], "ADAMS, AL");
  EXPECT_EQ(record[fran::JERSEY], "12");
  EXPECT_EQ(record[fran::STATUS], "");
  EXPECT_EQ(record[fran::FRANCHISE], "MUDDY BOOTS");
  EXPECT_EQ(record[fran::STARTS], std::string(20, 'N'));
  EXPECT_EQ(record[fran::WEEKIN], "6");
  EXPECT_EQ(record[fran::STARTPTS(1)], "");
  EXPECT_EQ(record[fran::BENCHPTS(20)], "");

  // All weeks start as Y, so the single N at the sixth letter proves that only week 6 changed.
  record[fran::STARTS] = std::string(20, 'Y');
  take_off_roster(record, "W", 6, "6");
  EXPECT_EQ(record[fran::STATUS], "W");
  EXPECT_EQ(record[fran::WEEKIDLE], "6");
  EXPECT_EQ(record[fran::STARTS], "YYYYYNYYYYYYYYYYYYYY") << "not starting in week 6";
  return_to_available(player);
  EXPECT_EQ(player[player::STATUS], "");
}

// Only a claim changes the kind and names a second franchise; taking a player back remains a PICK.
// The detail joins the round and the waiver note with a comma, and either may be missing.
TEST(Transactions, TheLogLinesOfAPick) {
  const Fields player = available_player();
  struct Case {
    WaivedUse use;
    const char* round;
    const char* kind;
    const char* franchise2;
    const char* detail;
  } const cases[] = {
      {WaivedUse::none, "round 2", "PICK", "", "round 2"},
      {WaivedUse::none, "", "PICK", "", ""},
      {WaivedUse::take_back, "round 2", "PICK", "", "round 2, back from waivers"},
      {WaivedUse::claim, "", "CLAIM", "GANG", "claimed from the waivers of GANG"},
      {WaivedUse::claim, "round 3", "CLAIM", "GANG", "round 3, claimed from the waivers of GANG"},
  };
  for (const Case& c : cases) {
    const LogEntry entry = pick_entry("ROSTER", 4, player, "BOOTS", c.use, c.franchise2, c.round);
    EXPECT_EQ(entry.kind, c.kind) << c.detail;
    EXPECT_EQ(entry.franchise2, c.franchise2) << c.detail;
    EXPECT_EQ(entry.detail, c.detail);
    EXPECT_EQ(entry.position, "QB");
    EXPECT_EQ(entry.week, 4);
  }
  Fields record = waived_record("GANG", "1");
  // The last argument tells whether the player's available record was found; false puts a note in
  // the detail.
  EXPECT_EQ(waiver_entry("ROSTER", 4, record, false).detail, "available player record not found");
  EXPECT_EQ(waiver_entry("ROSTER", 4, record, true).franchise, "GANG");
}

}  // namespace
}  // namespace league
