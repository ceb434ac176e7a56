// PLAYERID.DAT: any bytes give identity lines and faults, never more lines than
// the file holds; every identity has a usable id and a NAME, every fault a line
// and a message, and an identity's own line written again reads back as itself.
#include <cstdlib>

#include "data/playerid.h"
#include "tests/fuzz/fuzz_league.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = league::fuzz::as_text(data, size);
  const league::IdentityFile file = league::parse_identity_file(bytes);
  const long lines = static_cast<long>((size + league::playerid::LENGTH - 1) / league::playerid::LENGTH);
  if (static_cast<long>(file.identities.size() + file.faults.size()) > lines) std::abort();
  for (const league::IdentityLineFault& fault : file.faults) {
    if (fault.line < 1 || fault.line > lines || fault.problem.empty()) std::abort();
  }
  for (const league::PlayerIdentity& identity : file.identities) {
    if (!league::usable_player_id(identity.id) || identity.name.empty()) std::abort();
    const league::IdentityFile again =
        league::parse_identity_file(league::identity_line(identity.id, identity.name, identity.pos, identity.team));
    if (again.identities.size() != 1 || !again.faults.empty() || again.identities[0].id != identity.id ||
        again.identities[0].name != identity.name || again.identities[0].pos != identity.pos ||
        again.identities[0].team != identity.team)
      std::abort();
  }
  return 0;
}
