// The kinds of change as a commissioner looks for them in the league's history:
// the transactions, the line-ups, the scoring plays ... Every kind of
// logkind::ALL belongs to exactly one group (a test holds them so), so a new
// kind joins one here.
#pragma once

#include <span>
#include <string_view>

namespace league {

struct LogKindGroup {
  std::string_view name;  // as the history's filter offers it: "TRANSACTIONS"
  std::span<const std::string_view> kinds;
};

// The groups in the order the filter offers them.
std::span<const LogKindGroup> log_kind_groups();

// The name of the group that holds the kind; "" for a kind of no group (a line
// that a later version of the suite wrote).
std::string_view log_kind_group(std::string_view kind);

}  // namespace league
