/*
 * Converts between the fixed 48-byte lines of the identity file and PlayerIdentity values, and
 * tells whether an identity still fits its player record. A line's position is its record number,
 * so the writer fills gaps with blank lines and the parser counts blank lines without reporting
 * them. read_identity_file fetches the bytes and hands them to parse_identity_file, which collects
 * good lines and faults side by side. identity_line builds the text that write_identity stores.
 */
#include "data/playerid.h"

#include <algorithm>

#include "data/records.h"
#include "data/text.h"

namespace league {

namespace {

bool is_control(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 32 || u == 127;
}

std::string field_of(std::string_view line, int k) {
  return RECFIELD(line, offset_table(playerid::SPEC, 2), playerid::SPEC, 2, k);
}

std::string quoted(std::string_view text) {
  return "\"" + control_bytes_escaped(text) + "\"";
}

}  // namespace

// Compares with explicit ASCII ranges, so the locale has no say in which letters pass.
bool usable_player_id(std::string_view id) {
  if (id.empty() || id.size() > playerid::ID_CHARS) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_';
  });
}

// The checks run from layout to content: length, line end, control bytes, then the fields. A line
// gets at most one fault, and after a fault it yields no identity.
IdentityFile parse_identity_file(std::string_view bytes) {
  IdentityFile file;
  const auto L = static_cast<std::size_t>(playerid::LENGTH);
  for (std::size_t at = 0, line = 1; at < bytes.size(); at += L, ++line) {
    const std::string_view text = bytes.substr(at, L);
    const auto fault = [&](std::string problem) {
      file.faults.push_back({static_cast<long>(line), std::move(problem)});
    };
    if (text.size() < L) {
      fault(std::to_string(text.size()) + " bytes where a line has " + std::to_string(L));
      break;
    }
    const std::string_view body = text.substr(0, L - 2);
    // A CR or LF inside the body is refused too, since it shows that the lines are out of step
    // with the 48-byte grid. The reported column, 47, is where the CR belongs, counted from 1.
    if (text.substr(L - 2) != "\r\n" || body.find_first_of("\r\n") != std::string_view::npos) {
      fault("no CR LF line end at column " + std::to_string(L - 1));
      continue;
    }
    if (const auto bad = std::find_if(body.begin(), body.end(), is_control); bad != body.end()) {
      fault("a control byte " + control_bytes_escaped(std::string_view(&*bad, 1)));
      continue;
    }
    PlayerIdentity identity{static_cast<long>(line), field_of(text, playerid::ID), field_of(text, playerid::NAME),
                            field_of(text, playerid::POS), field_of(text, playerid::TEAM)};
    // A wholly blank line stands for a record without an id and is no fault; text beside an empty
    // id is one.
    if (identity.id.empty()) {
      if (!TRIM(body).empty()) fault("a NAME, POS or TEAM without an id");
      continue;
    }
    if (!usable_player_id(identity.id)) {
      fault("the id " + quoted(identity.id) + " holds characters other than letters, digits, - and _");
      continue;
    }
    if (identity.name.empty()) {
      fault("the id " + quoted(identity.id) + " has no NAME");
      continue;
    }
    file.identities.push_back(std::move(identity));
  }
  return file;
}

bool identity_holds(const PlayerIdentity& identity, const std::string& name, const std::string& pos,
                    const std::string& team, bool deleted) {
  return !deleted && identity.name == name && identity.pos == pos && identity.team == team;
}

// Meant for an identity already found stale, as it does not compare the fields itself. A record
// past the end is tested first, because there are no current values to quote for it.
std::string stale_reason(const PlayerIdentity& identity, long player_records, const std::string& name,
                         const std::string& pos, const std::string& team, bool deleted) {
  const std::string recorded = identity.name + " " + identity.pos + " " + identity.team;
  if (identity.record > player_records)
    return "the id " + identity.id + " of " + recorded + " names record " + std::to_string(identity.record) +
           ", beyond PLAYER.DAT's " + std::to_string(player_records) + " records";
  if (deleted) return "the id " + identity.id + " of " + recorded + " names a deleted PLAYER.DAT record";
  return "the id " + identity.id + " was recorded for " + recorded + "; PLAYER.DAT record " +
         std::to_string(identity.record) + " now holds " + name + " " + pos + " " + team;
}

// The columns 12 + 20 + 3 + 10 make 45, one blank brings them to 46, and CR LF completes the 48. A
// blank line has the same length, so later lines keep their offsets.
std::string identity_line(const std::string& id, const std::string& name, const std::string& pos,
                          const std::string& team) {
  std::string line = id.empty() ? std::string(static_cast<std::size_t>(playerid::LENGTH - 2), ' ')
                                : LJUST(id, 12) + LJUST(name, 20) + LJUST(pos, 3) + LJUST(team, 10) +
                                      std::string(static_cast<std::size_t>(playerid::LENGTH - 2 - 45), ' ');
  return line + "\r\n";
}

// Records count from 1, and a smaller number would give a negative offset.
void write_identity(Files& files, long record, const std::string& id, const std::string& name, const std::string& pos,
                    const std::string& team) {
  const long lines = files.length(kPlayerIdFile) / playerid::LENGTH;  // a cut-short last line is written over
  const long from = std::min(lines + 1, record);
  std::string bytes;
  for (long r = from; r < record; ++r) bytes += identity_line("", "", "", "");
  bytes += identity_line(id, name, pos, team);
  files.write_at(kPlayerIdFile, (from - 1) * playerid::LENGTH, bytes);
}

IdentityFile read_identity_file(Files& files, const std::string& datapath, long player_records) {
  const std::string name = datapath + playerid::FILENAME;
  if (!files.exists(name)) return {};
  files.open(name, kPlayerIdFile, OpenMode::existing_only);
  // The limit falls on a line boundary, so a file longer than the player records is cut between
  // lines and the cut itself causes no short-line fault.
  const long length = std::min(files.length(kPlayerIdFile), player_records * playerid::LENGTH);
  const std::string bytes = files.read_at(kPlayerIdFile, 0, length);
  files.close(kPlayerIdFile);
  return parse_identity_file(bytes);
}

}  // namespace league
