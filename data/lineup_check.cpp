/*
 * Turns the records of FRAN.DAT into findings for one week and the findings into upper-case lines.
 * lineup_records copies the live records into plain structs, check_lineups gathers one franchise's
 * records at a time and counts them by position code, and the two text functions word what it
 * found. The counts are held against the league's limits only when the caller passes rules_on,
 * while a starting mark on a player off the roster is reported either way. Findings carry position
 * codes, so the text functions need the same League to name them.
 */
#include "data/lineup_check.h"

#include <array>

#include "data/records.h"
#include "data/text.h"

namespace league {
namespace {

// A week field's value, as roster reads it; 0 when empty.
int week_value(const std::string& field) {
  // Text that yields no number reads as 0 too: for WEEKIN that means on the roster from the start,
  // for WEEKOUT and WEEKIDLE that he never left.
  return checked_whole_number(field).value_or(0);
}

// The position code of a POS field: its first character as a digit 1..9, else 0.
int position_code_of(const std::string& pos) {
  // "1QB" gives 1; an empty field or one starting with a letter or "0" gives 0, which
  // check_lineups leaves out of its counts.
  if (pos.empty() || pos[0] < '1' || pos[0] > '9') return 0;
  return pos[0] - '0';
}

bool marked_starting(const LineupRecord& record, int week) {
  // Weeks count from 1 and the string from 0, so week 3 reads STARTS[2]. The size test covers a
  // STARTS shorter than the week, which counts as not starting.
  return week >= 1 && static_cast<std::size_t>(week) <= record.STARTS.size() &&
         record.STARTS[static_cast<std::size_t>(week - 1)] == 'S';
}

// Asked only about a starter on_roster_in_week has refused. Injured reserve is tested first, so
// with WEEKIDLE 4 and WEEKOUT 5 week 6 says injured reserve. A player whose WEEKIN is still to
// come falls through to the last return.
OffRoster why_off_roster(const LineupRecord& record, int week) {
  const int idle = week_value(record.WEEKIDLE);
  if (idle != 0 && idle <= week) return OffRoster::injured_reserve;
  const int out = week_value(record.WEEKOUT);
  if (out != 0 && out <= week) {
    // STATUS only chooses the wording here; the week field has already put him out.
    if (record.STATUS == "T") return OffRoster::traded;
    if (record.STATUS == "C") return OffRoster::claimed;
    if (record.STATUS == "W") return OffRoster::waived;
  }
  return OffRoster::not_on_roster;
}

int limit_value(const std::string& limit) {
  // An empty limit is 0, so a single starter is already one too many.
  return checked_whole_number(limit).value_or(0);
}

// Indexed by position code, slot 0 unused. position_code_of can return 9, so kPositions must not
// fall below 9.
struct PositionCounts {
  std::array<int, kPositions + 1> starters{};
  std::array<int, kPositions + 1> on_roster{};
};

void add_limit_findings(const League& league, const PositionCounts& counts, std::vector<LineupFinding>& findings) {
  for (int p = 1; p <= kPositions; ++p) {
    const auto i = static_cast<std::size_t>(p);
    const std::string& start_text = league.STARTLIMIT[i];
    const int starters = counts.starters[i];
    const int start_limit = limit_value(start_text);
    // With a limit of 2, one starter gives empty_slots with count 1 and limit 2, and three give
    // too_many_starters.
    if (starters < start_limit) {
      findings.push_back(
          {LineupProblem::empty_slots, p, starters, start_limit, start_text, "", OffRoster::not_on_roster});
    } else if (starters > start_limit) {
      findings.push_back(
          {LineupProblem::too_many_starters, p, starters, start_limit, start_text, "", OffRoster::not_on_roster});
    }
    // Tested apart from the starters, so one position can add two findings.
    const std::string& draft_text = league.DRAFTLIMIT[i];
    if (counts.on_roster[i] > limit_value(draft_text)) {
      findings.push_back({LineupProblem::over_roster_limit, p, counts.on_roster[i], limit_value(draft_text), draft_text,
                          "", OffRoster::not_on_roster});
    }
  }
}

std::string plural(int n, const std::string& word) {
  return FSTR(n) + " " + word + (n == 1 ? "" : "S");
}

std::string off_roster_text(OffRoster why) {
  switch (why) {
    case OffRoster::injured_reserve: return "ON INJURED RESERVE";
    case OffRoster::waived: return "ON WAIVERS";
    case OffRoster::claimed: return "WAIVED AND CLAIMED BY ANOTHER FRANCHISE";
    case OffRoster::traded: return "TRADED AWAY";
    case OffRoster::not_on_roster: break;
  }
  return "NOT ON THE ROSTER THIS WEEK";
}

}  // namespace

bool on_roster_in_week(const LineupRecord& record, int week) {
  const auto until = [week](const std::string& field) {
    // An empty field becomes week + 1, which is after the week asked about. A filled one is the
    // first week he is gone: WEEKIN 3 and WEEKOUT 7 put him on the roster in weeks 3 to 6.
    const int v = week_value(field);
    return v == 0 ? week + 1 : v;
  };
  return week_value(record.WEEKIN) <= week && until(record.WEEKOUT) > week && until(record.WEEKIDLE) > week;
}

std::vector<FranchiseLineup> check_lineups(const League& league, bool rules_on,
                                           const std::vector<LineupRecord>& records, int week) {
  std::vector<FranchiseLineup> said;
  for (int f = 1; f <= league.NFRAN; ++f) {
    FranchiseLineup lineup{f, league.FRANNAME[static_cast<std::size_t>(f)], {}};
    PositionCounts counts;
    // Kept aside so that these follow the limit findings, which come in position order.
    std::vector<LineupFinding> off_roster;
    for (const LineupRecord& record : records) {
      if (record.FRANCHISE != lineup.name) continue;
      const int p = position_code_of(record.POS);
      const bool starting = marked_starting(record, week);
      if (!on_roster_in_week(record, week)) {
        if (starting) {
          off_roster.push_back(
              {LineupProblem::starter_off_roster, p, 0, 0, "", record.NAME, why_off_roster(record, week)});
        }
        // He is counted neither as a starter nor on the roster, so his mark leaves the slot empty.
        continue;
      }
      // A POS without a code has no limit to be held to.
      if (p == 0) continue;
      ++counts.on_roster[static_cast<std::size_t>(p)];
      if (starting) ++counts.starters[static_cast<std::size_t>(p)];
    }
    if (rules_on) add_limit_findings(league, counts, lineup.findings);
    lineup.findings.insert(lineup.findings.end(), off_roster.begin(), off_roster.end());
    if (!lineup.findings.empty()) said.push_back(std::move(lineup));
  }
  return said;
}

std::string lineup_finding_text(const League& league, const LineupFinding& finding) {
  // An off-roster starter may have position 0; his line then shows the name alone.
  const std::string position = finding.position >= 1 && finding.position <= kPositions
                                   ? TRIM(league.POSABBR[static_cast<std::size_t>(finding.position)])
                                   : "";
  switch (finding.problem) {
    case LineupProblem::empty_slots:
      return position + ": " + plural(finding.limit - finding.count, "STARTING SLOT") + " EMPTY (STARTS " +
             FSTR(finding.count) + " OF " + finding.limit_text + ")";
    case LineupProblem::too_many_starters:
      return position + ": STARTS " + FSTR(finding.count) + ", ONLY " + finding.limit_text + " CAN START";
    case LineupProblem::over_roster_limit:
      return position + ": " + FSTR(finding.count) + " ON THE ROSTER, ONLY " + finding.limit_text + " ALLOWED";
    case LineupProblem::starter_off_roster: break;
  }
  return finding.player + (position.empty() ? "" : " " + position) + ": STARTING, BUT " + off_roster_text(finding.why);
}

std::vector<std::string> lineup_lines(const League& league, const FranchiseLineup& lineup) {
  std::string empty_slots;
  std::vector<std::string> others;
  for (const LineupFinding& finding : lineup.findings) {
    if (finding.problem != LineupProblem::empty_slots) {
      others.push_back(lineup_finding_text(league, finding));
      continue;
    }
    // No range test is needed here: add_limit_findings makes empty_slots with codes 1 to
    // kPositions.
    empty_slots += (empty_slots.empty() ? "EMPTY STARTING SLOTS: " : ", ") +
                   TRIM(league.POSABBR[static_cast<std::size_t>(finding.position)]) + " " +
                   FSTR(finding.limit - finding.count);
  }
  if (!empty_slots.empty()) others.insert(others.begin(), empty_slots);
  return others;
}

std::vector<LineupRecord> lineup_records(const RecordView& frans, const std::string& delmark) {
  std::vector<LineupRecord> records;
  for (long n = 1; n <= frans.count(); ++n) {
    if (record_is_deleted(frans.raw(n), delmark)) continue;
    // The order must follow the members of LineupRecord, which is filled by position; a swap of
    // two would still compile.
    records.push_back({frans.field(n, fran::NAME), frans.field(n, fran::POS), frans.field(n, fran::STATUS),
                       frans.field(n, fran::FRANCHISE), frans.field(n, fran::STARTS), frans.field(n, fran::WEEKIN),
                       frans.field(n, fran::WEEKOUT), frans.field(n, fran::WEEKIDLE)});
  }
  return records;
}

bool rule_flag_on(std::string_view rule_flag) {
  return checked_whole_number(rule_flag).value_or(0) == 2;
}

}  // namespace league
