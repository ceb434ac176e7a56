// PLAYERID.DAT, the identities of the league's players: for PLAYER.DAT record n,
// line n holds the id the play-by-play files know the player by and the NAME, POS
// and TEAM the record held when it was recorded; a line whose record no longer
// holds them is stale and ignored. Format: docs/files.md, PLAYERID.DAT.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace league {

class Files;

namespace playerid {
inline const std::string FILENAME = "PLAYERID.DAT";
constexpr long LENGTH = 48;
inline const std::string SPEC = "12200310";
constexpr int ID = 1;
constexpr int NAME = 2;
constexpr int POS = 3;
constexpr int TEAM = 4;
constexpr int FIELDS = 4;
constexpr std::size_t ID_CHARS = 12;
}  // namespace playerid

// The file number of PLAYERID.DAT in the programs that write or read it.
constexpr int kPlayerIdFile = 6;

// One line with an id.
struct PlayerIdentity {
  long record = 0;  // the PLAYER.DAT record (= the line)
  std::string id;
  std::string name;
  std::string pos;
  std::string team;
};

// A line that is no identity line, by line number.
struct IdentityLineFault {
  long line = 0;
  std::string problem;
};

struct IdentityFile {
  std::vector<PlayerIdentity> identities;  // lines with an id, in file order
  std::vector<IdentityLineFault> faults;
};

// Reads the file's bytes: every whole line of LENGTH bytes ending in CR LF; a line
// that is not (short, no CR LF, a control byte, an id with a blank inside, an id
// without a NAME) is a fault and gives no identity.
IdentityFile parse_identity_file(std::string_view bytes);

// Whether the identity still names the PLAYER.DAT record whose fields (trailing
// blanks removed) are given; a deleted record is never held.
bool identity_holds(const PlayerIdentity& identity, const std::string& name, const std::string& pos,
                    const std::string& team, bool deleted);

// Why an identity is stale, for leaguecheck ("record 7 now holds SMITH, Jo ...").
std::string stale_reason(const PlayerIdentity& identity, long player_records, const std::string& name,
                         const std::string& pos, const std::string& team, bool deleted);

// An id is usable when it is 1 to 12 characters of letters, digits, '-' and '_'.
bool usable_player_id(std::string_view id);

// The line of record n as written: the id and the record's NAME, POS, TEAM (an
// empty id gives a blank line: no identity).
std::string identity_line(const std::string& id, const std::string& name, const std::string& pos,
                          const std::string& team);

// Writes line `record` of PLAYERID.DAT, open under kPlayerIdFile, in one write,
// with blank lines for the records between the file's end and it (a file never
// holds a hole).
void write_identity(Files& files, long record, const std::string& id, const std::string& name, const std::string& pos,
                    const std::string& team);

// Reads PLAYERID.DAT of the league (DATAPATH in front) when it exists, at most
// the lines of `player_records` records; nothing when the file is absent. The
// file is opened under kPlayerIdFile and closed again.
IdentityFile read_identity_file(Files& files, const std::string& datapath, long player_records);

}  // namespace league
