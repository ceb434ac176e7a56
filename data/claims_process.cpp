/*
 * Decides a league's pending waiver claims and carries the decisions out in PLAYER.DAT, FRAN.DAT
 * and LEAGUE.LOG, so that a run cut short can be taken up again. The work has two phases:
 * plan_claims settles every claim in memory against a Simulation laid over the league as read,
 * then finish_claims_run turns the results into record changes and log lines, one step per result.
 * CLAIMS.DAT joins the two: it is written before the first record changes and again after each
 * step, so a restart goes on from the stored results and does not plan again. The entry helpers
 * check and list what a franchise may claim, using the same record tests as the plan.
 * run_league_claims is the way in from the menu, and it finishes an earlier run before it starts a
 * new one.
 */
#include "data/claims_process.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <functional>
#include <set>

#include "data/fatal.h"
#include "data/handover.h"
#include "data/league.h"
#include "data/league_run.h"
#include "data/records.h"
#include "data/recordview.h"
#include "data/text.h"

namespace league {
namespace {

std::size_t at(int i) {
  return static_cast<std::size_t>(i);
}

// A field past the end of the list reads as empty, so an empty (deleted) record can be asked for
// any field. The static string keeps the returned reference valid after the call.
const std::string& get(const Fields& list, int k) {
  static const std::string none;
  return list.size() > at(k) ? list[at(k)] : none;
}

// Record numbers count from 1 and the vector from 0. Null covers record 0 (none), a number past
// the end and a deleted record, which read_records keeps as an empty entry.
const Fields* record_at(const std::vector<Fields>& records, long r) {
  if (r < 1 || r > static_cast<long>(records.size())) return nullptr;
  const Fields& f = records[static_cast<std::size_t>(r - 1)];
  return f.empty() ? nullptr : &f;
}

// All three fields must match exactly. A record number alone proves nothing, because the record
// may have been given to another player since the claim was entered.
bool holds(const Fields& record, const ClaimPlayer& p) {
  return get(record, fran::NAME) == p.NAME && get(record, fran::POS) == p.POS && get(record, fran::TEAM) == p.TEAM;
}

// Franchise numbers count from 1, so franchise 1 is entry 0. A number outside the league gives an
// empty name, not an error.
const std::string& name_of(const std::vector<std::string>& franchises, int f) {
  static const std::string none;
  return f >= 1 && f <= static_cast<int>(franchises.size()) ? franchises[at(f - 1)] : none;
}

// The same player by the key the roster's lists find him by: name (case folded)
// and position digit.
bool same_player(const Fields& record, std::string_view name, std::string_view pos) {
  // The club is left out of this comparison, unlike in holds(), so a player whose TEAM has changed
  // still matches his older record.
  return name_key(get(record, fran::NAME)) == name_key(name) &&
         get(record, fran::POS).substr(0, 1) == std::string(pos.substr(0, 1));
}

long live_records(const std::vector<Fields>& records) {
  return std::count_if(records.begin(), records.end(), [](const Fields& f) { return !f.empty(); });
}

// The waived FRAN.DAT record a pick of the player finds, as draft night finds it
// in its franchise order: of the waived records of his name and position, the
// first by franchise, then record.
long waived_record_of(const std::vector<Fields>& fran, std::string_view name, std::string_view pos) {
  // Franchises are compared by name, and the strict "less than" keeps the lower record on a tie.
  // With waived records 4 (franchise B), 9 (A) and 12 (A), found goes from 4 to 9 and stays there.
  // 0 means no waived record.
  long found = 0;
  for (long r = 1; r <= static_cast<long>(fran.size()); ++r) {
    const Fields* f = record_at(fran, r);
    if (!f || get(*f, fran::STATUS) != "W" || !same_player(*f, name, pos)) continue;
    if (found == 0 || get(*f, fran::FRANCHISE) < get(fran[static_cast<std::size_t>(found - 1)], fran::FRANCHISE))
      found = r;
  }
  return found;
}

// A won claim's note of the player's waived record.
constexpr std::string_view kBackNote = "back from waivers";
// These two texts are data as well as wording: waived_note writes them into the result's reason,
// and waived_pick_of reads them back when the step runs, perhaps after a restart. If the wording
// changes, a stored run that still holds the old text is no longer recognized.
constexpr std::string_view kFromNote = "from the waivers of ";

// How the pick treats the player's waived record; `from` is filled only when another franchise's
// waiver is claimed.
struct WaivedPick {
  WaivedUse use = WaivedUse::none;
  std::string from;
};

// The inverse of waived_note: "from the waivers of X" becomes a claim with from = "X", and an
// empty reason means that no waived record takes part.
WaivedPick waived_pick_of(const ClaimResult& r) {
  if (r.reason == kBackNote) return {WaivedUse::take_back, ""};
  if (r.reason.rfind(kFromNote, 0) == 0) return {WaivedUse::claim, r.reason.substr(kFromNote.size())};
  return {};
}

// ---- The plan's picture of the league as claims succeed --------------------------------

struct Simulation {
  // The league as read, never changed by the plan. The members below hold what this run has
  // altered, so each test has to look at both.
  const ClaimsLeague& league;
  std::map<long, int> taken;  // PLAYER.DAT record -> franchise that won him in this run
  std::map<long, int> bid_of;
  std::set<long> dropped;  // FRAN.DAT records dropped in this run
  // FRAN.DAT records the won claims will add, counted on top of the live ones in league.fran.
  long new_records = 0;
  // Starts as a copy of the file's spent map, so it covers the season so far plus this run's wins.
  std::map<int, int> spent;

  bool budget() const { return league.rule.order == WaiverOrder::budget; }
  int remaining(int f) const {
    const auto s = spent.find(f);
    return league.rule.budget - (s == spent.end() ? 0 : s->second);
  }

  // Why the claim cannot run now; empty when it can.
  std::string invalid(const Claim& c) const {
    // The tests go from the player to add, through the player to drop and the budget, to the room
    // in FRAN.DAT; the first that fails gives the reason. The taken test has to come from the
    // overlay, since league.players still shows a player won in this run as free.
    const std::string& claimer = name_of(league.franchises, c.franchise);
    if (const auto t = taken.find(c.add.record); t != taken.end()) {
      const std::string& winner = name_of(league.franchises, t->second);
      // The winner's bid comes first: a winning 12 against this claim's 7 reads "(12 to 7)". On
      // equal bids both numbers are the same, and the waiver order has decided. win() fills taken
      // and bid_of together, so at() finds its entry.
      if (budget())
        return "outbid by " + winner + " (" + std::to_string(bid_of.at(c.add.record)) + " to " + std::to_string(c.bid) +
               ")";
      return "claimed first by " + winner + " (higher waiver priority)";
    }
    const Fields* p = record_at(league.players, c.add.record);
    if (!p || !holds(*p, c.add) || !get(*p, player::STATUS).empty()) return "the player is no longer available";
    if (c.drop.record != 0) {
      const Fields* d = record_at(league.fran, c.drop.record);
      // The dropped set catches two claims of one franchise that name the same player to drop:
      // once the first wins, the second has nobody left to give up.
      if (!d || dropped.count(c.drop.record) != 0 || !holds(*d, c.drop) || !get(*d, fran::STATUS).empty() ||
          get(*d, fran::FRANCHISE) != claimer)
        return "the player to drop is no longer on the roster";
    }
    // Measured against what this run's wins have left. With a budget of 100, 80 spent before and a
    // win for 15, 5 remain: a bid of 5 still passes and a bid of 6 is lost.
    if (budget() && c.bid > remaining(c.franchise))
      return "the bid is over the remaining budget of " + std::to_string(remaining(c.franchise));
    // A drop makes no room here, because the dropped player's record stays in FRAN.DAT as a waived
    // one.
    if (needs_record(c) && live_records(league.fran) + new_records >= kMostDraftedRecords)
      return "no room: the league holds " + std::to_string(kMostDraftedRecords) + " drafted records";
    return "";
  }

  // A pick of the player adds a record unless his own franchise takes him back.
  bool needs_record(const Claim& c) const {
    // Looks only at the league as read, not at the overlay, so the answer is the same before and
    // after win(). The plan relies on this when it asks for waived_note after the win.
    const long w = waived_record_of(league.fran, c.add.NAME, c.add.POS);
    const std::string& claimer = name_of(league.franchises, c.franchise);
    return w == 0 || waived_use(&league.fran[static_cast<std::size_t>(w - 1)], claimer) != WaivedUse::take_back;
  }

  // What the pick of a won claim does with the player's waived record, as its
  // result line keeps it.
  std::string waived_note(const Claim& c) const {
    const long w = waived_record_of(league.fran, c.add.NAME, c.add.POS);
    if (w == 0) return "";
    const Fields& waived = league.fran[static_cast<std::size_t>(w - 1)];
    if (waived_use(&waived, name_of(league.franchises, c.franchise)) == WaivedUse::take_back)
      return std::string(kBackNote);
    return std::string(kFromNote) + get(waived, fran::FRANCHISE);
  }

  // Takes a claim that invalid() has passed and lays its effects over the league, so that the
  // claims tested after it see the player gone, the drop used up and the money spent.
  void win(const Claim& c) {
    taken[c.add.record] = c.franchise;
    bid_of[c.add.record] = c.bid;
    if (c.drop.record != 0) dropped.insert(c.drop.record);
    if (needs_record(c)) ++new_records;
    if (budget()) spent[c.franchise] += c.bid;
  }
};

// Each franchise's claims, highest rank first.
std::map<int, std::vector<Claim>> claims_by_franchise(const ClaimsFile& file) {
  // The stable sort keeps claims of equal rank in the order they were entered. A smaller rank
  // number comes first: 1 is tried before 2.
  std::map<int, std::vector<Claim>> by;
  for (const Claim& c : file.pending) by[c.franchise].push_back(c);
  for (auto& [f, list] : by)
    std::stable_sort(list.begin(), list.end(), [](const Claim& a, const Claim& b) { return a.rank < b.rank; });
  return by;
}

// The franchise's highest-ranked claim still valid, the ones before it lost.
std::optional<Claim> first_valid(std::vector<Claim>& list, const Simulation& sim, std::vector<ClaimResult>& results) {
  // A claim found invalid is recorded as lost and removed for good. That holds because wins only
  // add to taken, dropped, new_records and spent, so a later win cannot make it valid again. The
  // claim returned stays at the front of the list, and the caller erases it if it wins.
  while (!list.empty()) {
    const Claim c = list.front();
    const std::string why = sim.invalid(c);
    if (why.empty()) return c;
    results.push_back({c, ClaimOutcome::lost, why});
    list.erase(list.begin());
  }
  return std::nullopt;
}

void plan_by_priority(std::map<int, std::vector<Claim>>& by, std::vector<int> order, Simulation& sim,
                      ClaimsPlan& plan) {
  // Each win restarts the scan from the front of the changed order. With the order 3, 1, 2, a win
  // by 3 gives 1, 2, 3, and then a win by 1 gives 2, 3, 1. A franchise with no valid claim is
  // passed over and keeps its place. The loop ends when a whole pass brings no win, and by then
  // the lists of all franchises in the order are empty.
  for (;;) {
    bool ran = false;
    for (std::size_t i = 0; i < order.size() && !ran; ++i) {
      std::vector<Claim>& list = by[order[i]];
      const std::optional<Claim> c = first_valid(list, sim, plan.results);
      if (!c) continue;
      sim.win(*c);
      plan.results.push_back({*c, ClaimOutcome::won, sim.waived_note(*c)});
      list.erase(list.begin());
      // Kept before the erase, which moves the following franchises down into position i.
      const int f = order[i];
      order.erase(order.begin() + static_cast<long>(i));
      order.push_back(f);
      ran = true;
    }
    if (!ran) break;
  }
  // Only a rolling league carries the moved order over to the next processing. Under the standings
  // order the moves count for this run alone.
  if (sim.league.rule.order == WaiverOrder::rolling) plan.rolling = order;
}

void plan_by_budget(std::map<int, std::vector<Claim>>& by, const std::vector<int>& order, Simulation& sim,
                    ClaimsPlan& plan) {
  // One claim wins per round, then every front claim is tested again, because the win may have
  // taken its player or the bidder's money. Only a franchise's first valid claim bids: if
  // franchise 1 ranks a bid of 5 before one of 20 and franchise 2 bids 10 on a third player, the
  // 10 wins first, then the 5, then the 20.
  for (;;) {
    std::optional<Claim> best;
    for (const int f : order) {
      const std::optional<Claim> c = first_valid(by[f], sim, plan.results);
      if (c && (!best || c->bid > best->bid)) best = c;  // equal bids: the earlier in the order
    }
    if (!best) break;
    sim.win(*best);
    plan.results.push_back({*best, ClaimOutcome::won, sim.waived_note(*best)});
    by[best->franchise].erase(by[best->franchise].begin());
  }
}

}  // namespace

// ---- The waiver order ----------------------------------------------------------------

std::vector<int> reverse_draft_order(int franchises) {
  // The highest franchise number comes first: four franchises give 4, 3, 2, 1. This is also the
  // order used while there are no standings to go by.
  std::vector<int> order;
  for (int f = franchises; f >= 1; --f) order.push_back(f);
  return order;
}

// Makes the stored order fit the league as it is now, so that each franchise appears exactly once.
// Numbers out of range and repeats are skipped, and missing franchises go to the end, highest
// number first. A stored 2, 5, 2, 1 in a league of four becomes 2, 1, 4, 3.
std::vector<int> rolling_order(const ClaimsFile& file, int franchises) {
  if (file.rolling.empty()) return reverse_draft_order(franchises);
  std::vector<int> order;
  for (const int f : file.rolling) {
    if (f >= 1 && f <= franchises && std::find(order.begin(), order.end(), f) == order.end()) order.push_back(f);
  }
  for (const int f : reverse_draft_order(franchises)) {
    if (std::find(order.begin(), order.end(), f) == order.end()) order.push_back(f);
  }
  return order;
}

// The standings order is used only when it has one entry per franchise. A budget league comes
// through here too, and there the order settles equal bids.
std::vector<int> waiver_order(const ClaimsFile& file, const ClaimsLeague& league) {
  const int n = static_cast<int>(league.franchises.size());
  if (league.rule.order == WaiverOrder::rolling) return rolling_order(file, n);
  if (static_cast<int>(league.reverse_standings.size()) == n) return league.reverse_standings;
  return reverse_draft_order(n);
}

// Counts money already spent, not bids still pending. A franchise without an entry has spent
// nothing.
int remaining_budget(const ClaimsFile& file, const WaiverRule& rule, int franchise) {
  const auto s = file.spent.find(franchise);
  return rule.budget - (s == file.spent.end() ? 0 : s->second);
}

// Worst franchise first, from the weeks counted before the given one. A league with a schedule is
// ranked head to head, one without by rank_after_week on a copy of the standings. Before the first
// counted week it falls back to the reverse draft order.
std::vector<int> reverse_standings_order(const Standings& standings, const Schedule& schedule, int week) {
  const int last = last_counted_week(week);
  std::vector<int> order;
  if (last == 0) return reverse_draft_order(static_cast<int>(standings.size()));
  if (!schedule.empty()) {
    for (const HeadToHeadStanding& s : rank_head_to_head(standings, schedule, last)) order.push_back(s.franchise);
  } else {
    Standings ranked = standings;
    rank_after_week(ranked, last);
    for (const FranchiseStanding& s : ranked) order.push_back(s.franchise);
  }
  std::reverse(order.begin(), order.end());
  return order;
}

// Chooses the order by the same rules as waiver_order, but from the standings order alone, so a
// caller needs no ClaimsLeague. A league without a waiver rule gets an empty list.
std::vector<WaiverPlace> waiver_places(const ClaimsFile& file, const WaiverRule& rule,
                                       const std::vector<int>& reverse_standings, int franchises) {
  std::vector<WaiverPlace> places;
  if (rule.order == WaiverOrder::none) return places;
  std::vector<int> order;
  if (rule.order == WaiverOrder::rolling) {
    order = rolling_order(file, franchises);
  } else if (static_cast<int>(reverse_standings.size()) == franchises) {
    order = reverse_standings;
  } else {
    order = reverse_draft_order(franchises);
  }
  for (const int f : order) {
    // The size before the push gives the place, so places count from 1. `remaining` stays unset
    // except in a budget league.
    WaiverPlace place{static_cast<int>(places.size()) + 1, f, std::nullopt};
    if (rule.order == WaiverOrder::budget) place.remaining = remaining_budget(file, rule, f);
    places.push_back(place);
  }
  return places;
}

// ---- Entry -------------------------------------------------------------------------------

std::optional<int> typed_bid(std::string_view typed) {
  // Text of blanks only becomes empty here, since the search finds nothing and erase then takes
  // the whole string.
  std::string text = TRIM(typed);
  text.erase(0, text.find_first_not_of(' '));
  // Five digits are the limit, so the largest bid is 99999 and stoi cannot overflow. A sign or a
  // decimal point fails the digit test below, while "007" passes and gives 7.
  if (text.empty() || text.size() > 5) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  return std::stoi(text);
}

// Players with an empty STATUS, each with his record number (index + 1) and the fields holds()
// will compare later. The sort by name_key is a precondition of the binary search in
// first_player_from.
std::vector<ClaimPlayer> free_players(const ClaimsLeague& league) {
  std::vector<ClaimPlayer> players;
  for (std::size_t i = 0; i < league.players.size(); ++i) {
    const Fields& p = league.players[i];
    if (p.empty() || !p[player::STATUS].empty()) continue;
    players.push_back({static_cast<long>(i + 1), p[player::NAME], p[player::POS], p[player::TEAM]});
  }
  std::stable_sort(players.begin(), players.end(),
                   [](const ClaimPlayer& a, const ClaimPlayer& b) { return name_key(a.NAME) < name_key(b.NAME); });
  return players;
}

std::vector<ClaimPlayer> players_at_position(const std::vector<ClaimPlayer>& players, int position) {
  // Position 0 stands for all positions; any other is compared with the digit that begins POS.
  // Filtering keeps the order, so the result can still be searched by name.
  if (position == 0) return players;
  std::vector<ClaimPlayer> at;
  for (const ClaimPlayer& p : players) {
    if (!p.POS.empty() && p.POS[0] == static_cast<char>('0' + position)) at.push_back(p);
  }
  return at;
}

// A binary search, so the list must be sorted by name_key, and the key must already be in that
// form because it is compared as it stands. A key past the last name gives the last player: with
// three players, place 3 is cut to index 2. An empty list gives 0, which is then no valid index.
std::size_t first_player_from(const std::vector<ClaimPlayer>& players, std::string_view key) {
  const std::string wanted(key);
  const auto found = std::partition_point(players.begin(), players.end(),
                                          [&wanted](const ClaimPlayer& p) { return name_key(p.NAME) < wanted; });
  const auto place = static_cast<std::size_t>(found - players.begin());
  return players.empty() ? 0 : std::min(place, players.size() - 1);
}

// An empty string means the claim is accepted. `replacing` is the claim being edited: it is found
// by value and left out of the duplicate test and the counts, so that a claim does not stand in
// its own way. The plan tests the player, the drop and the bid again, since the league may change
// between entry and processing.
std::string claim_refusal(const Claim& claim, const ClaimsFile& file, const ClaimsLeague& league,
                          const Claim* replacing) {
  if (league.rule.order == WaiverOrder::none) return "THE LEAGUE HAS NO WAIVER RULE (WAIVERS: ...)";
  if (league.week > kWeeks) return "NO CLAIMS AFTER THE LAST WEEK OF THE SEASON";
  // A finished run that the file still keeps does not block new claims.
  if (file.run && !file.run->finished()) return "A PROCESSING RUN IS UNDER WAY";
  if (claim.franchise < 1 || claim.franchise > static_cast<int>(league.franchises.size())) return "NO SUCH FRANCHISE";
  const Fields* p = record_at(league.players, claim.add.record);
  if (!p || !holds(*p, claim.add)) return "THE PLAYER TO ADD IS NOT IN THE PLAYER LIST";
  if (!get(*p, player::STATUS).empty()) return "THE PLAYER IS ON A FRANCHISE";
  for (const Claim& c : file.pending) {
    if (replacing && c == *replacing) continue;
    // Only the same franchise is barred from claiming a player twice. Claims of several franchises
    // for one player are the contest that the plan decides.
    if (c.franchise == claim.franchise && c.add.record == claim.add.record)
      return "THE FRANCHISE HAS CLAIMED THIS PLAYER ALREADY";
  }
  if (claim.drop.record != 0) {
    const Fields* d = record_at(league.fran, claim.drop.record);
    if (!d || !holds(*d, claim.drop) || !get(*d, fran::STATUS).empty() ||
        get(*d, fran::FRANCHISE) != name_of(league.franchises, claim.franchise))
      return "THE PLAYER TO DROP IS NOT ON THE FRANCHISE'S ACTIVE ROSTER";
  }
  if (claim.bid < 0) return "THE BID MUST BE A WHOLE NUMBER, 0 OR MORE";
  if (league.rule.order == WaiverOrder::budget) {
    // Each bid is measured alone, not together with the franchise's other pending bids. With 50
    // left, two bids of 40 are both accepted; if the first wins, the plan finds 10 left and the
    // second is lost.
    const int left = remaining_budget(file, league.rule, claim.franchise);
    if (claim.bid > left) return "THE BID IS OVER THE REMAINING BUDGET OF " + std::to_string(left);
  } else if (claim.bid != 0) {
    return "THE LEAGUE HAS NO BUDGET: NO BIDS";
  }
  int own = 0;
  for (const Claim& c : file.pending) own += c.franchise == claim.franchise && !(replacing && c == *replacing);
  if (own >= claims::kMostRank) return "A FRANCHISE HAS AT MOST " + std::to_string(claims::kMostRank) + " CLAIMS";
  // An edit takes the place of an existing claim and does not lengthen the list, so it is allowed
  // even when the list is full.
  if (!replacing && static_cast<int>(file.pending.size()) >= claims::kMostClaims)
    return "THE LEAGUE HAS " + std::to_string(claims::kMostClaims) + " CLAIMS, THE MOST IT KEEPS";
  return "";
}

// ---- The plan ------------------------------------------------------------------------------

ClaimsPlan plan_claims(const ClaimsFile& file, const ClaimsLeague& league) {
  // Changes neither the file nor the league: process_claims puts the returned plan into force. The
  // order is read once, before any claim is decided.
  ClaimsPlan plan;
  Simulation sim{league, {}, {}, {}, 0, file.spent};
  std::map<int, std::vector<Claim>> by = claims_by_franchise(file);
  const std::vector<int> order = waiver_order(file, league);
  if (league.rule.order == WaiverOrder::budget) {
    plan_by_budget(by, order, sim, plan);
  } else {
    plan_by_priority(by, order, sim, plan);
  }
  // Claims of franchises outside the order (a franchise since removed) are lost.
  for (auto& [f, list] : by) {
    for (const Claim& c : list) plan.results.push_back({c, ClaimOutcome::lost, "the franchise takes no part"});
  }
  // Set for a budget league only, and process_claims copies it under the same condition.
  if (league.rule.order == WaiverOrder::budget) plan.spent = sim.spent;
  // process_claims overwrites the stored rolling order whatever the rule is, so the old one has to
  // be passed through here or it would be lost.
  if (league.rule.order != WaiverOrder::rolling) plan.rolling = file.rolling;
  return plan;
}

// ---- Reading the league ------------------------------------------------------------------

namespace {

// A file that is absent or cannot be viewed gives an empty list.
std::vector<Fields> read_records(const Files& files, const HandOver& block, const std::string& name, long L,
                                 const std::string& spec) {
  std::vector<Fields> records;
  const std::optional<std::string> path = files.drives().host_path(block.DATAPATH + name);
  const std::optional<RecordView> view = path ? RecordView::read(*path, name, L, spec) : std::nullopt;
  if (!view) return records;
  const int fields = field_count(spec, kFieldWidthDigits);
  for (long r = 1; r <= view->count(); ++r) {
    if (record_is_deleted(view->raw(r), block.DELMARK)) {
      // A deleted record keeps its place as an empty entry. Without it, every later record would
      // move down one, and the record numbers in the claims would point at the wrong players.
      records.emplace_back();
      continue;
    }
    // Entry 0 holds the raw record and the fields start at 1, so the field constants index the
    // list directly.
    Fields f(at(fields) + 1);
    f[0] = std::string(view->raw(r));
    for (int k = 1; k <= fields; ++k) f[at(k)] = view->field(r, k);
    records.push_back(std::move(f));
  }
  return records;
}

}  // namespace

ClaimsLeague read_claims_league(const Files& files, const HandOver& block, const League& league, const WaiverRule& rule,
                                const Schedule& schedule) {
  ClaimsLeague c;
  c.rule = rule;
  // FRANNAME is indexed from 1 and this list from 0, which is why name_of subtracts one.
  for (int f = 1; f <= league.NFRAN; ++f) c.franchises.push_back(league.FRANNAME[at(f)]);
  c.week = static_cast<int>(VAL(block.WEEK));
  c.fran = read_records(files, block, fran::FILENAME, fran::LENGTH, fran::HEADSPEC);
  c.players = read_records(files, block, player::FILENAME, player::LENGTH, player::SPEC);
  c.reverse_standings = reverse_standings_order(read_standings(files.drives(), league, block), schedule, c.week);
  return c;
}

// ---- The run ----------------------------------------------------------------------------------

namespace {

// The record work of a run's steps. Creating it opens FRAN.DAT and PLAYER.DAT, and it keeps a
// reference to the place, which must outlive it. drop() and add() may run again for a step that
// was cut short, so they look at what the records hold before they write, and they return their
// log lines for the caller to append.
struct Step {
  const ClaimsRunPlace& place;
  Files& files;
  std::string franoffsets;
  std::string playeroffsets;
  int W = 0;

  explicit Step(const ClaimsRunPlace& p) : place(p), files(p.files), W(static_cast<int>(VAL(p.block.WEEK))) {
    files.OPENFILE(p.block.DATAPATH + fran::FILENAME, kFranFile, franoffsets, fran::SPEC, kFieldWidthDigits);
    files.OPENFILE(p.block.DATAPATH + player::FILENAME, kPlayerFile, playeroffsets, player::SPEC, kFieldWidthDigits);
  }

  const std::string& franchise(int f) const { return name_of(place.franchises, f); }

  Fields fran_record(long r) {
    Fields f;
    files.GETDATA(f, kFranFile, fran::LENGTH, r, kFieldWidthDigits, fran::SPEC);
    return f;
  }
  Fields player_record(long r) {
    Fields f;
    files.GETDATA(f, kPlayerFile, player::LENGTH, r, kFieldWidthDigits, player::SPEC);
    return f;
  }
  void put_fran(Fields& f, long r) { files.PUTDATA(f, kFranFile, fran::LENGTH, r, kFieldWidthDigits, fran::SPEC); }
  void put_player(Fields& f, long r) {
    files.PUTDATA(f, kPlayerFile, player::LENGTH, r, kFieldWidthDigits, player::SPEC);
  }

  std::vector<Fields> all_fran() {
    std::vector<Fields> all;
    const long n = files.record_count(kFranFile, fran::LENGTH);
    for (long r = 1; r <= n; ++r) {
      Fields f;
      files.GETDATA(f, kFranFile, fran::LENGTH, r, kFieldWidthDigits, fran::HEADSPEC);
      all.push_back(files.is_deleted(f[0]) ? Fields{} : f);
    }
    return all;
  }

  // The waived player's PLAYER.DAT record as the waiver screen finds it: of his
  // name and position, the one drafted ("N") from the same club, else the first.
  long drop_player_record(const Fields& dropped) {
    // `first` is the fallback. If record 10 matches by name and position but is free, and record
    // 25 matches too with "N" and the dropped player's club, the answer is 25. 0 means that no
    // record matches.
    long first = 0;
    const long n = files.record_count(kPlayerFile, player::LENGTH);
    for (long q = 1; q <= n; ++q) {
      const Fields p = player_record(q);
      if (files.is_deleted(p[0]) || !same_player(p, get(dropped, fran::NAME), get(dropped, fran::POS))) continue;
      if (get(p, player::STATUS) == "N" && get(p, player::TEAM) == get(dropped, fran::TEAM)) return q;
      if (first == 0) first = q;
    }
    return first;
  }

  // The waiver of the player to drop: the records, then its line.
  std::vector<LogEntry> drop(const Claim& c) {
    Fields d = fran_record(c.drop.record);
    // The plan found him active: "W" is this step's own waiver, written again
    // whole where a cut-short try left part of it.
    if (get(d, fran::STATUS).empty() || get(d, fran::STATUS) == "W") {
      take_off_roster(d, "W", W, place.block.WEEK);
      put_fran(d, c.drop.record);
    }
    const long q = drop_player_record(d);
    if (q != 0) {
      Fields p = player_record(q);
      // Only a drafted player is given back. A try that comes again after the player was returned
      // leaves his record alone, and q is still found, so the log line keeps the same wording.
      if (get(p, player::STATUS) == "N") {
        return_to_available(p);
        put_player(p, q);
      }
    }
    return {waiver_entry(place.program, W, d, q != 0)};
  }

  // The chain head as NEWREC reads it.
  long chain_head() {
    return std::lround(
        VAL(read_systemp_item(files, place.block.FRANFREEPOS, systemp::HEAD_BYTES, "the FRAN.DAT chain head")));
  }

  // The record a new FRAN.DAT record of the next step takes, as NEWREC would
  // take it, and the chain head after it: kept in the file's RUN line, so that a
  // step cut short after the head moved (or after the record's first bytes)
  // takes the same record again.
  void peek_new_record(ClaimsRun& run) {
    // Must run before write_claims stores the run, because the slot has to be in CLAIMS.DAT before
    // the step touches FRAN.DAT. It only reads, so calling it for a lost claim costs nothing.
    const long head = chain_head();
    if (head <= 0) {
      // With no freed record in the chain, the new one goes behind the last record of the file.
      run.slot = files.record_count(kFranFile, fran::LENGTH) + 1;
      run.after = 0;
      return;
    }
    run.slot = head;
    // A freed record carries the number of the next one, starting at its second byte. File
    // positions count from 0, so for head 3 the record begins at 2 * LENGTH and the number is read
    // from 2 * LENGTH + 1.
    run.after = std::lround(VAL(files.read_at(kFranFile, (head - 1) * fran::LENGTH + 1, systemp::HEAD_BYTES)));
  }

  // NEWREC with the record and the head the RUN line keeps.
  long take_new_record(const ClaimsRun& run) {
    // The head moves only while it still points at the slot. With slot 12 and after 7, the first
    // try writes 7; a resumed try reads 7, leaves it and returns 12 again. A slot at the end of
    // the file never equals the head of an empty chain, so nothing is written then.
    if (chain_head() == run.slot)
      write_systemp_item(files, place.block.FRANFREEPOS, LJUST(run.after > 0 ? FSTR(run.after) : "", 4));
    return run.slot;
  }

  // The first live FRAN.DAT record that `wanted` takes.
  long find_fran(const std::function<bool(const Fields&)>& wanted) {
    const long n = files.record_count(kFranFile, fran::LENGTH);
    for (long r = 1; r <= n; ++r) {
      Fields f;
      files.GETDATA(f, kFranFile, fran::LENGTH, r, kFieldWidthDigits, fran::HEADSPEC);
      if (!files.is_deleted(f[0]) && wanted(f)) return r;
    }
    return 0;
  }

  // The pick of the player to add, as draft night picks him, with the waived
  // record the plan found; each write only where an earlier, interrupted try of
  // the step did not make it.
  std::vector<LogEntry> add(const ClaimResult& result, const ClaimsRun& run) {
    const Claim& c = result.claim;
    const std::string& claimer = franchise(c.franchise);
    const WaivedPick waived = waived_pick_of(result);
    Fields p = player_record(c.add.record);
    // A status already set is this step's own earlier write, since the plan accepted only a free
    // player.
    if (get(p, player::STATUS).empty()) {
      take_from_available(p);
      put_player(p, c.add.record);
    }
    // His waived record as the plan found it: by name and position, as draft night finds it.
    auto waived_of = [&c](const std::string& owner) {
      return [&c, owner](const Fields& f) {
        return get(f, fran::STATUS) == "W" && get(f, fran::FRANCHISE) == owner && same_player(f, c.add.NAME, c.add.POS);
      };
    };
    // His own franchise's waived record is made active again, so no record is added, just as
    // needs_record counted it. Once that is done the record is no longer found as waived, and a
    // repeated try passes over it.
    if (waived.use == WaivedUse::take_back) {
      if (const long w = find_fran(waived_of(claimer)); w != 0) {
        Fields record = fran_record(w);
        take_back_from_waivers(record, place.block.WEEK);
        put_fran(record, w);
      }
    } else {
      // The former owner comes from the note stored with the result, so a resumed step marks the
      // record of the same franchise that the plan chose.
      if (const long w = waived.use == WaivedUse::claim ? find_fran(waived_of(waived.from)) : 0; w != 0) {
        Fields record = fran_record(w);
        mark_claimed(record, place.block.WEEK);
        put_fran(record, w);
      }
      const auto on_roster = [&claimer, &c](const Fields& f) {
        return get(f, fran::STATUS).empty() && get(f, fran::FRANCHISE) == claimer && holds(f, c.add);
      };
      // He was on no roster when the run was planned: an active record of his on
      // the franchise is this step's own, written again whole where a cut-short
      // try left part of it.
      long r = find_fran(on_roster);
      if (r == 0) r = take_new_record(run);
      Fields record;
      new_drafted_record(record, p, claimer, place.block.WEEK);
      put_fran(record, r);
    }
    // Rank 1 with a bid of 12 gives "waiver claim A for 12"; a bid of 0 leaves out the amount.
    std::string detail = "waiver claim " + rank_letter(c.rank);
    if (c.bid > 0) detail += " for " + std::to_string(c.bid);
    return {pick_entry(place.program, W, p, claimer, waived.use, waived.from, detail)};
  }
};

// Also makes sure the log is open, which is why log_lines_since calls it before it reads.
long log_length(Files& files, const std::string& datapath) {
  if (!files.is_open(kLogFileNo)) files.open(datapath + leaguelog::FILENAME, kLogFileNo);
  return files.length(kLogFileNo);
}

// The complete lines of LEAGUE.LOG past `from`, at most `most`, without their
// date and time.
std::vector<std::string> log_lines_since(Files& files, const std::string& datapath, long from, std::size_t most) {
  const long end = log_length(files, datapath);
  constexpr long kBlock = 64 * 1024;
  std::vector<std::string> lines;
  std::string line;
  // Reads in blocks of 65536 bytes: 150000 bytes come as 65536, 65536 and 18928. `line` lives
  // outside the loop, so a line that crosses a block border is put together again. A last line
  // without its newline is not returned.
  for (long at = from; at < end && lines.size() < most; at += kBlock) {
    for (const char c : files.read_at(kLogFileNo, at, std::min(kBlock, end - at))) {
      if (c != '\n') {
        // Characters beyond the limit are dropped, so a damaged stretch without newlines does not
        // grow the buffer without end.
        if (line.size() <= kLongestLogLine) line += c;
        continue;
      }
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // The date and time are cut off because a resumed step would write the same line at another
      // moment, and the two could then not be recognized as equal.
      lines.push_back(line.size() > leaguelog::WHEN_WIDTH ? line.substr(leaguelog::WHEN_WIDTH) : line);
      line.clear();
      if (lines.size() >= most) break;
    }
  }
  return lines;
}

// How many of `wanted` (in their order) the log holds past `from`. A line a
// crash cut short, closed by the next line's append, is none of them, so its
// step writes it again whole.
std::size_t logged_already(Files& files, const std::string& datapath, long from, const std::vector<LogEntry>& wanted,
                           std::size_t most) {
  // The count doubles as the index of the first line still to be written. If a step owes a drop
  // line and a pick line and the log holds only the drop line, the result is 1 and the caller
  // appends from the pick on. Foreign lines in between are passed over.
  std::size_t found = 0;
  for (const std::string& line : log_lines_since(files, datapath, from, most)) {
    if (found == wanted.size()) break;
    if (line == format_log_line(wanted[found]).substr(leaguelog::WHEN_WIDTH)) ++found;
  }
  return found;
}

// The lines a result's step writes.
std::size_t lines_of(const ClaimResult& r) {
  // A won claim with a drop writes the waiver and the pick; every other result writes one line.
  // This has to agree with what finish_claims_run puts together for a step.
  return r.outcome == ClaimOutcome::won && r.claim.drop.record != 0 ? 2 : 1;
}
// Used to bound the search for the closing line. One won claim with a drop and one lost claim make
// 3 lines, so at most 2 * 3 + 2 = 8 log lines are read.
std::size_t lines_before(const ClaimsRun& run, std::size_t step) {
  std::size_t lines = 0;
  for (std::size_t i = 0; i < step && i < run.results.size(); ++i) lines += lines_of(run.results[i]);
  return lines;
}

LogEntry lost_entry(const ClaimsRunPlace& place, int W, const ClaimResult& r) {
  // Built by position from the claim itself, as the PLAYER.DAT record may hold another player by
  // now.
  Fields player{"", r.claim.add.NAME, r.claim.add.POS, "", r.claim.add.TEAM};
  return transaction_entry(place.program, W, logkind::CLAIMLOST, player, name_of(place.franchises, r.claim.franchise),
                           "", "waiver claim " + rank_letter(r.claim.rank) + ": " + r.reason);
}

// The text depends on the stored results alone, so a resumed run builds the same line and can find
// it in the log. Five results with two wins read "5 waiver claims processed: 2 won, 3 lost".
LogEntry closing_entry(const ClaimsRunPlace& place, int W, const std::vector<ClaimResult>& results) {
  const auto won = std::count_if(results.begin(), results.end(),
                                 [](const ClaimResult& r) { return r.outcome == ClaimOutcome::won; });
  LogEntry entry;
  entry.week = W;
  entry.program = place.program;
  entry.kind = logkind::CLAIMS;
  entry.detail = std::to_string(results.size()) + " waiver claims processed: " + std::to_string(won) + " won, " +
                 std::to_string(static_cast<long>(results.size()) - won) + " lost";
  return entry;
}

}  // namespace

std::vector<ClaimResult> process_claims(const ClaimsRunPlace& place, ClaimsFile& file, const ClaimsLeague& league) {
  const ClaimsPlan plan = plan_claims(file, league);
  // Every pending claim has its outcome in the plan by now, won or lost, so the list can be
  // emptied; the claims live on in the run's results.
  file.pending.clear();
  file.rolling = plan.rolling;
  if (league.rule.order == WaiverOrder::budget) file.spent = plan.spent;
  // Taken before the run's first log line. Everything the run later looks for in the log lies
  // behind this length.
  const long log_size = log_length(place.files, place.block.DATAPATH);
  file.run = ClaimsRun{plan.results, 0, log_size, log_size};
  Step(place).peek_new_record(*file.run);
  // The turning point of the run: before this write nothing on disk has changed and the claims can
  // be planned afresh; after it the decisions stand and a restart carries them out.
  write_claims(place.files, place.block.DATAPATH, file);
  finish_claims_run(place, file);
  return plan.results;
}

void finish_claims_run(const ClaimsRunPlace& place, ClaimsFile& file) {
  if (!file.run) return;
  // Works the same for a fresh run and a resumed one, because all it needs to know about earlier
  // progress is in the run and in the log.
  Step step(place);
  ClaimsRun& run = *file.run;
  const std::string& datapath = place.block.DATAPATH;
  while (run.next < run.results.size()) {
    std::vector<LogEntry> lines;
    if (const ClaimResult& r = run.results[run.next]; r.outcome == ClaimOutcome::won) {
      // The drop comes before the pick, in the records and in the log. The order of the lines must
      // stay fixed, since logged_already matches them in sequence.
      if (r.claim.drop.record != 0) lines = step.drop(r.claim);
      for (LogEntry& e : step.add(r, run)) lines.push_back(std::move(e));
    } else {
      lines.push_back(lost_entry(place, step.W, r));
    }
    // A step writes at most two lines; with the lines cut short, four.
    for (std::size_t i = logged_already(place.files, datapath, run.step_start, lines, 2 * lines.size());
         i < lines.size(); ++i)
      append_log(place.files, datapath, lines[i]);
    // The records and log lines must be on disk before CLAIMS.DAT says the step is done. The other
    // way round, a power cut could leave a step marked as finished whose changes were lost.
    place.files.sync_written_files();
    ++run.next;
    run.step_start = run.finished() ? run.log_size : log_length(place.files, datapath);
    // `next` already points at the following step, so this finds the slot for that one, after the
    // chain has taken this step's change. The write below stores both together. A crash before
    // that write repeats the finished step, which then finds its lines in the log.
    step.peek_new_record(run);
    write_claims(place.files, datapath, file);
  }
  // The closing line is the run's last write; the file keeps the finished run
  // (the last processing's results), so a run cut short right before that line
  // writes it at the next start, when no program has written since.
  const LogEntry closing = closing_entry(place, step.W, run.results);
  // A log shorter than when the run began is another log (replaced, removed): nothing is owed to it.
  if (log_length(place.files, datapath) >= run.log_size &&
      logged_already(place.files, datapath, run.log_size, {closing}, 2 * lines_before(run, run.results.size()) + 2) ==
          0) {
    append_log(place.files, datapath, closing);
    place.files.sync_written_files();
  }
}

namespace {

// The temporary files a run killed while it replaced CLAIMS.DAT left: the next
// start of the menu program removes them, as the next write would.
void remove_claims_leftovers(const Files& files, const std::string& datapath) {
  const std::optional<std::string> host = files.drives().host_path(datapath + claims::FILENAME);
  if (!host) return;
  const std::filesystem::path path(*host);
  // A bare file name has no parent path, so the current directory is searched.
  const std::string directory = path.has_parent_path() ? path.parent_path().string() : std::string(".");
  for (const std::string& leftover : atomic_leftovers(directory, {path.filename().string()})) {
    // A leftover that is already gone counts as removed; any other failure ends the program.
    if (::unlink(leftover.c_str()) != 0 && errno != ENOENT) fatal_os("delete", leftover, errno);
  }
}

}  // namespace

// No value means there was nothing to process or resume. Otherwise the result holds the outcomes
// of the run finished or made here, and it is empty when only an already finished run was on file
// and no claims were pending.
std::optional<std::vector<ClaimResult>> run_league_claims(Files& files, const HandOver& block, ClaimsAction action) {
  remove_claims_leftovers(files, block.DATAPATH);
  ClaimsRead read = read_claims(files, block.DATAPATH);
  if (!read.unreadable.empty()) fatal(read.unreadable);
  ClaimsFile& file = read.file;
  // Must be worked out before finish_claims_run, which moves `next` to the end and would make
  // every run look finished.
  const bool under_way = file.run && file.run->next < file.run->results.size();
  if (!file.run && file.pending.empty()) return std::nullopt;
  if (action == ClaimsAction::finish_only && !file.run) return std::nullopt;
  // The steps read and move the FRAN.DAT chain head through this file, so it has to be open before
  // any run goes on.
  if (!files.is_open(block.SYSFILE)) open_systemp(files, block);
  League league;
  league.read_franchises(files, block);
  ClaimsRunPlace place{files, block, {}};
  for (int f = 1; f <= league.NFRAN; ++f) place.franchises.push_back(league.FRANNAME[at(f)]);
  if (file.run) {
    // A run cut short is finished first (its closing line, too, when it is owed).
    const std::vector<ClaimResult> results = file.run->results;
    finish_claims_run(place, file);
    // A call that had to complete an interrupted run stops here and reports that run. Claims still
    // pending wait for another call.
    if (under_way || action == ClaimsAction::finish_only) return under_way ? std::optional(results) : std::nullopt;
  }
  if (file.pending.empty()) return std::vector<ClaimResult>{};
  std::vector<ScheduleFault> faults;
  const Schedule schedule = read_schedule_file(kScheduleFile, league.NFRAN, faults).value_or(Schedule{});
  const ClaimsLeague claims_league =
      read_claims_league(files, block, league, read_waiver_rule(std::filesystem::current_path()), schedule);
  return process_claims(place, file, claims_league);
}

// Messages for the screen, one per result in the order decided, such as "X GOT Y FOR 12, DROPPED
// Z". The waiver note in a won claim's reason is not shown.
std::vector<std::string> claims_result_lines(const std::vector<ClaimResult>& results,
                                             const std::vector<std::string>& franchises) {
  std::vector<std::string> lines;
  for (const ClaimResult& r : results) {
    const std::string& f = name_of(franchises, r.claim.franchise);
    if (r.outcome == ClaimOutcome::won) {
      std::string line = f + " GOT " + r.claim.add.NAME;
      if (r.claim.bid > 0) line += " FOR " + std::to_string(r.claim.bid);
      if (r.claim.drop.record != 0) line += ", DROPPED " + r.claim.drop.NAME;
      lines.push_back(line);
    } else {
      std::string reason = r.reason;
      // The cast to unsigned char is required: toupper is undefined for the negative values that a
      // plain char can hold.
      for (char& ch : reason) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      lines.push_back(f + " DID NOT GET " + r.claim.add.NAME + ": " + reason);
    }
  }
  return lines;
}

}  // namespace league
