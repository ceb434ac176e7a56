/*
 * Sorts the kinds of log lines into the named groups a history filter offers, and finds the group
 * of a given kind. Both functions read one constant table whose spans point at the arrays above
 * it, so what they return stays valid for the whole run.
 */
#include "data/logkind_groups.h"

#include <array>

#include "data/leaguelog.h"

namespace league {
namespace {

using namespace logkind;

constexpr std::array kTransactions = {PICK, UNDO, CLAIM, UNCLAIM, DESELECT, TRADE, WAIVE, INJURED, ACTIVATE};
constexpr std::array kWaiverClaims = {CLAIMIN, CLAIMCHG, CLAIMOUT, CLAIMLOST, CLAIMS};
constexpr std::array kLineUps = {START, BENCH};
constexpr std::array kPlayers = {PLAYERADD, PLAYERCHG, PLAYERDEL};
constexpr std::array kScoringPlays = {PLAYADD, PLAYCHG, PLAYDEL, PLAYCOPY, ARCHIVE, PLAYNAME};
constexpr std::array kImports = {IMPORT, IMPORTRUN};
constexpr std::array kWeeklyUpdate = {POINTS, WEEKLY, WEEK};
constexpr std::array kCorrections = {CORRECTION};
constexpr std::array kSetUp = {SETUP, SCHEDULE, RULES, NEWSEASON, KEEPER};

// The order here is the order offered. A new array of kinds does nothing until it has a row in
// this table.
constexpr std::array kGroups = {
    LogKindGroup{"TRANSACTIONS", kTransactions},

    LogKindGroup{"LINE-UPS", kLineUps},
    LogKindGroup{"PLAYERS", kPlayers},
    LogKindGroup{"SCORING PLAYS", kScoringPlays},
    LogKindGroup{"IMPORTS", kImports},
    LogKindGroup{"WEEKLY UPDATES", kWeeklyUpdate},
    LogKindGroup{"CORRECTIONS", kCorrections},
    LogKindGroup{"SET-UP", kSetUp},
    LogKindGroup{"WAIVER CLAIMS", kWaiverClaims},
};

}  // namespace

std::span<const LogKindGroup> log_kind_groups() {
  return kGroups;
}

std::string_view log_kind_group(std::string_view kind) {
  // The first group holding the kind answers, so a kind listed twice would show under the earlier
  // one.
  for (const LogKindGroup& group : kGroups) {
    for (const std::string_view member : group.kinds) {
      if (member == kind) return group.name;
    }
  }
  return {};
}

}  // namespace league
