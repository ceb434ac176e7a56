// A small league in a fresh temporary directory, for tests.
//
// The constructor makes the directory, makes it the working directory (programs
// open SYSTEMP.DAT by its bare name; DATAPATH is "") and writes SYSTEMP.DAT with
// the defaults below; the destructor goes back to the old working directory and
// removes the league. Records are added from plain structs with named fields and
// read back as field vectors or raw bytes.
//
//   league::FixtureLeague lg;                       // 4 franchises, week 1
//   lg.setup.week = 3;                              // change set-up values ...
//   lg.setup.franchises[4] = "FIFTH FRANCHISE";
//   lg.write_systemp();                             // ... and write them again
//   long r = lg.add_player({.NAME = "SMITH, JOHN", .POS = "1QB", .TEAM = "Chicago"});
//   lg.add_fran({.NAME = "DOE, JIM", .POS = "5K ", .FRANCHISE = "BLUE DEVILS"});
//   lg.delete_record(league::player::FILENAME, league::player::LENGTH, r);
//   lg.write_kickoff_block();                       // KICKOFF.BLK from lg.block
//   auto players = lg.records(league::player::FILENAME, league::player::SPEC,
//                             league::player::LENGTH);     // players[0][1] is NAME
//   EXPECT_EQ(lg.systemp_item(lg.block.WEEKPOS, 2), "3 ");
//
// Defaults: franchises "BLUE DEVILS", "GRIDIRON GANG", "MUDDY BOOTS",
// "LATE HITTERS" in slots 1 to 4; draft limits QB 3, RB 4, WR 4, TE 2, K 2, ST 2,
// LB 2, DB 2, DT 1 and start limit 1 for every position but RB and WR (2); rule
// flag 2 (checks on); week 1; the default scoring table; the block is
// default_handover() (standard SYSTEMP.DAT positions, LEAGUENAME "TEST LEAGUE").
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/handover.h"
#include "data/league.h"

namespace league {

// Every member has a default, so designated initializers may leave any out.
//
// A FRAN.DAT record. STARTPTS[w] and BENCHPTS[w] are week w's points (1..20;
// element 0 unused); empty texts are empty fields.
struct FranRecord {
  std::string NAME{};
  std::string POS{};
  std::string STATUS{};
  std::string TEAM{};
  std::string JERSEY{};
  std::string FRANCHISE{};
  std::string STARTS = std::string(20, 'N');
  std::string WEEKIN = "1";
  std::string WEEKOUT{};
  std::string WEEKIDLE{};
  std::array<std::string, kWeeks + 1> STARTPTS{};
  std::array<std::string, kWeeks + 1> BENCHPTS{};
};

// A PLAYER.DAT record.
struct PlayerRecord {
  std::string NAME{};
  std::string POS{};
  std::string STATUS{};
  std::string TEAM{};
  std::string JERSEY{};
};

// A record of a weekly play file (PLAY.n).
struct PlayRecord {
  std::string JERSEY{};
  std::string NAME{};
  std::string POS{};
  std::string TEAM{};
  std::string FRANCHISE{};
  std::string PLAYTYPE{};
  std::string YARDS{};
  std::string SPARE{};
  std::string POINTS{};
};

// Field arrays (element 0 the raw record, 1.. the fields) of the structs.
std::vector<std::string> fields_of(const FranRecord& record);
std::vector<std::string> fields_of(const PlayerRecord& record);
std::vector<std::string> fields_of(const PlayRecord& record);

class FixtureLeague {
 public:
  FixtureLeague();
  ~FixtureLeague();
  FixtureLeague(const FixtureLeague&) = delete;
  FixtureLeague& operator=(const FixtureLeague&) = delete;

  LeagueSetupValues setup;  // written by the constructor and by write_systemp()
  HandOver block;           // default_handover(), LEAGUENAME "TEST LEAGUE"

  // The league's directory (absolute) and the host path of a file in it.
  const std::string& dir() const { return dir_; }
  std::string path(const std::string& name) const;

  // Writes SYSTEMP.DAT afresh from `setup` (the chain heads become empty).
  void write_systemp();
  // Makes `week` the current week: in SYSTEMP.DAT (written afresh) and the block.
  void set_week(int week);

  // Appends a record (record number returned). The play file of a week is
  // "PLAY." followed by the week number ("PLAY.5").
  long add_fran(const FranRecord& record);
  long add_player(const PlayerRecord& record);
  long add_play(int week, const PlayRecord& record);
  static std::string play_file(int week);

  // Puts record n of a file on its free-record chain, as the programs do (DELMARK
  // and the old head into columns 1 to 5, n as the new head at the file's head
  // position: FRANFREEPOS, PLAYERFREEPOS or, for play files, PLAYFREEPOS).
  void delete_record(const std::string& name, long L, long n);

  // Writes `block` as the hand-over file KICKOFF.BLK (or `name`) in the league
  // directory and returns its path.
  std::string write_kickoff_block(const std::string& name = "KICKOFF.BLK") const;
  // Reads a hand-over file of the league directory.
  HandOver read_kickoff_block(const std::string& name = "KICKOFF.BLK") const;

  // Every record of a file as field arrays (trailing blanks removed).
  std::vector<std::vector<std::string>> records(const std::string& name, const std::string& spec, long L) const;
  // Record n (from 1) as a field array.
  std::vector<std::string> record(const std::string& name, const std::string& spec, long L, long n) const;
  // The whole file as bytes (empty when absent).
  std::string bytes(const std::string& name) const;
  // `length` bytes of SYSTEMP.DAT at pos (fewer when the file is shorter).
  std::string systemp_item(long pos, long length) const;

 private:
  long append(const std::string& name, const std::string& spec, long L, std::vector<std::string> fields);
  long head_position(const std::string& name) const;

  std::string dir_;
  std::string old_cwd_;
};

}  // namespace league
