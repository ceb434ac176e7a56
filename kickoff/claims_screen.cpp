/*
 * Runs the waiver-claims part of the program, where claims are entered, listed, changed, ranked,
 * withdrawn and processed. Each pass of the menu loop reads the league and the claims again, so an
 * item works on the files as they stand after the previous item. An edit asks all its questions
 * first, then alters the pending list in memory, writes the whole claims file and appends a log
 * entry, in that order. Processing is handed to run_league_claims, which is also called by the
 * second entry point to complete a run that was cut short.
 */
#include "kickoff/claims_screen.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/claims.h"
#include "data/claims_process.h"
#include "data/leaguelog.h"
#include "data/schedule.h"
#include "data/text.h"
#include "data/transactions.h"
#include "data/waiver_rules.h"
#include "toolkit/arraywin.h"
#include "toolkit/editor.h"
#include "toolkit/windows.h"

namespace league {
namespace {

// Shared by the menus, lists and boxes here; show_box and pick_row close it themselves once a key
// has ended them.
constexpr WindowId kClaimsWindow{2};
constexpr int kListRows = 12;
constexpr std::size_t kBoxLines = 16;  // result and list lines a box shows
constexpr std::size_t kBoxWidth = 74;
const std::string kProgram = "KICKOFF";
const std::array<std::string, 3> kMenuLegend{" ", " ", "ENTER=CHOOSE!ESC=MAIN-MENU!"};

// The values are the 1-based places of the items in kClaimsItems, because run() switches on what
// MENU returns; a new item must go at the same place in both.
enum ClaimsItem : int { kEnter = 1, kList, kChange, kRank, kWithdraw, kProcess };
const std::string kClaimsItems =
    "ENTER A CLAIM!LIST CLAIMS!CHANGE A CLAIM!RANK A CLAIM FIRST!WITHDRAW A CLAIM!PROCESS CLAIMS";

// Index for the league tables used here, where franchise f sits at index f, so f counts from 1.
std::size_t at(int i) {
  return static_cast<std::size_t>(i);
}

// A box of lines under a heading: at most kBoxLines, then how many more.
std::string box_text(const std::string& heading, const std::vector<std::string>& lines) {
  std::string text = heading;
  // "!" starts a new line in the text of a box. With 20 lines the box shows the first 16, each cut
  // to 74 characters, and then "AND 4 MORE".
  for (std::size_t i = 0; i < lines.size() && i < kBoxLines; ++i) text += "!" + lines[i].substr(0, kBoxWidth);
  if (lines.size() > kBoxLines) text += "!AND " + std::to_string(lines.size() - kBoxLines) + " MORE";
  return text;
}

void show_box(Screen& screen, const std::string& text) {
  INFOBOX(screen, text + "!!PRESS ANY KEY TO CONTINUE", kClaimsWindow, screen.block.NOTICESCHEME, 0);
  GETKEY(screen);
  WINCLOSE(screen, kClaimsWindow);
}

// `names` counts from 0 (franchise 1 is names[0]), unlike FRANNAME, so callers build it with a
// loop from 1 to NFRAN.
void show_results(Screen& screen, const std::vector<ClaimResult>& results, const std::vector<std::string>& names,
                  const std::string& heading) {
  std::vector<std::string> lines = claims_result_lines(results, names);
  if (lines.empty()) lines.push_back("NO CLAIMS WERE PENDING");
  show_box(screen, box_text(heading, lines));
}

// State of one visit to the screen. The references belong to the caller and must outlive it;
// claims_league and file are working copies that read() replaces. run_claims_screen fills the
// members by position, so their order matters there.
struct ClaimsScreen {
  Screen& screen;
  Files& files;
  const League& league;
  HandOver& block;
  WaiverRule rule;
  ClaimsLeague claims_league;
  ClaimsFile file;

  // Decides whether a bid is asked for and whether it appears in lists and log details.
  bool budget() const { return rule.order == WaiverOrder::budget; }
  const std::string& franchise(int f) const { return league.FRANNAME[at(f)]; }

  void error(const std::string& text) { MESSAGEBOX(screen, text, kClaimsWindow, MessageKind::ErrorF10); }

  // The league as it stands and the claims as the file holds them.
  bool read() {
    std::vector<ScheduleFault> faults;
    // A schedule that gives no value is replaced by an empty one, so it does not keep the claims
    // screen from opening.
    const Schedule schedule = read_schedule_file(kScheduleFile, league.NFRAN, faults).value_or(Schedule{});
    claims_league = read_claims_league(files, block, league, rule, schedule);
    const ClaimsRead claims = read_claims(files, block.DATAPATH);
    // Both checks come before `file` is replaced, and false makes run() leave the screen.
    // Otherwise a later save() would write back a claims file that had been read only in part.
    if (!claims.unreadable.empty()) {
      error(upper(claims.unreadable) + "!RUN LEAGUECHECK");
      return false;
    }
    if (!claims.faults.empty()) {
      error(claims::FILENAME + " LINE " + FSTR(static_cast<double>(claims.faults.front().line)) +
            " IS WRONG!RUN LEAGUECHECK");
      return false;
    }
    file = claims.file;
    return true;
  }

  // Writes the whole list from memory, so the edit must already be in `file`. It does not sync;
  // callers follow it with log(), whose sync then comes after both writes.
  void save() { write_claims(files, block.DATAPATH, file); }

  void log(std::string_view kind, const Claim& c, const std::string& detail) {
    const Fields player{"", c.add.NAME, c.add.POS, "", c.add.TEAM};
    append_log(files, block.DATAPATH,
               transaction_entry(kProgram, static_cast<int>(VAL(block.WEEK)), kind, player, franchise(c.franchise), "",
                                 detail));
    files.sync_written_files();
  }

  // Gives for example "claim A, drop CRUZ, CY, bid 10". Drop record 0 means that no player is
  // dropped, and the bid appears only in a budget league.
  std::string claim_detail(const Claim& c) const {
    std::string detail = "claim " + rank_letter(c.rank);
    if (c.drop.record != 0) detail += ", drop " + c.drop.NAME;
    if (budget()) detail += ", bid " + std::to_string(c.bid);
    return detail;
  }

  // "BLUE DEVILS   A  ADAMS, AL  DROP CRUZ, CY  BID 10"
  std::string claim_line(const Claim& c) const {
    std::string line = LJUST(franchise(c.franchise), 20) + " " + LJUST(rank_letter(c.rank), 2) + " " + c.add.NAME;
    if (c.drop.record != 0) line += ", DROP " + c.drop.NAME;
    if (budget()) line += ", BID " + std::to_string(c.bid);
    return line;
  }

  // ---- choices

  int choose_franchise() {
    // The item number is the franchise number; 0 means ESC, which enter_claim takes as a cancel.
    return MENU(screen, "SELECT FRANCHISE", league.FRANMENU, block.MESSAGESCHEME, kClaimsWindow, 1);
  }

  // The key that ended a pick list and the row under the bar (0: none).
  struct Picked {
    int key = 0;
    std::size_t row = 0;
  };

  // A pick list that F9 and F10 end as well as ENTER and ESC (extra_exit_keys),
  // shown from the row whose first column is `start`.
  Picked pick_row(const TextTable& table, const std::string& title, const ListColumns& columns,
                  const std::string& start, const KeyList& extra_exit_keys) {
    int exit_key = 0;
    int row = 0;
    std::string value = start;
    ARAYWIN2(screen, table, title, std::min<int>(kListRows, static_cast<int>(table.size())), kClaimsWindow, columns,
             block.PICKSCHEME, exit_key, row, value, 1, extra_exit_keys);
    WINCLOSE(screen, kClaimsWindow);
    // ESC and a row outside the table both come back as ESC with row 0. With any other key the row
    // is between 1 and the table size, so callers may use row - 1 as an index without a check.
    if (exit_key == block.KEYESC || row < 1 || row > static_cast<int>(table.size())) return {block.KEYESC, 0};
    return {exit_key, static_cast<std::size_t>(row)};
  }

  // A row of a pick list; nothing on ESC.
  std::optional<std::size_t> pick(const TextTable& table, const std::string& title, const ListColumns& columns) {
    // An empty table gives nothing, the same answer as ESC, and no list is shown.
    if (table.empty()) return std::nullopt;
    const Picked picked = pick_row(table, title, columns, "", {});
    if (picked.key != block.KEYENTER) return std::nullopt;
    return picked.row - 1;
  }

  std::string position(const std::string& pos) const { return log_position(pos); }

  // The typed start of a name, in the form the folded names compare in: "smi"
  // finds SMITH, "chase, ja" CHASE, Ja'Marr.
  std::string ask_player_name() {
    return name_search_key(TRIM(INPUTBOX(screen, "ENTER PLAYER TO GOTO", "", 20, kClaimsWindow, block.PICKSCHEME, {})),
                           block.NAMESEP);
  }

  // A position code 1..9, 0 for every position; `current` on ESC.
  int ask_position(int current) {
    // "ALL POSITIONS" is item 1, so codes and items differ by one: position 3 is item 4,
    // preselected by current + 1 and turned back by choice - 1.
    const int choice = MENU(screen, "SELECT POSITION", "ALL POSITIONS!" + league.POSMENU, block.PICKSCHEME,
                            kClaimsWindow, current + 1);
    return choice == 0 ? current : choice - 1;
  }

  // A waived or available player: PLAYER.DAT's blank status, by name. A league
  // holds about a thousand of them, so F10 (QUICK-GOTO) takes the start of a name
  // and shows the list from the first player so named, and F9 keeps the list to
  // one position.
  std::optional<ClaimPlayer> choose_player_to_add() {
    // Taken once; each pass of the loop filters this full list again, so changing from one
    // position to another loses nobody.
    const std::vector<ClaimPlayer> everyone = free_players(claims_league);
    if (everyone.empty()) {
      error("NO PLAYER IS AVAILABLE OR ON WAIVERS");
      return std::nullopt;
    }
    const int f9 = keycode::kF1 + 8;
    const int f10 = keycode::kF10;
    int shown_position = 0;
    // Name the next list opens on: set by F10, cleared by F9.
    std::string start;
    for (;;) {
      const std::vector<ClaimPlayer> players = players_at_position(everyone, shown_position);
      // Going back to position 0 brings back everyone, which was found not empty above, so this
      // branch cannot repeat itself endlessly.
      if (players.empty()) {
        error("NO PLAYER OF THAT POSITION IS AVAILABLE OR ON WAIVERS");
        shown_position = 0;
        continue;
      }
      TextTable table;
      for (const ClaimPlayer& p : players) table.push_back({p.NAME, position(p.POS), p.TEAM});
      const std::string title =
          "SELECT PLAYER TO ADD!" +
          (shown_position == 0 ? std::string("ALL POSITIONS") : TRIM(league.POSMENUITEM[at(shown_position)].substr(4)));
      KEYLEGEND(screen, {" ", "ENTER=CHOOSE!ESC=CANCEL!", "F9=POSITION!F10=QUICK-GOTO!"});
      const Picked picked =
          pick_row(table, title, {{20, Align::Left}, {2, Align::Left}, {10, Align::Left}}, start, {f9, f10});
      // Put back as soon as the list closes, so the F9 and F10 hints do not stay up during the
      // questions that follow.
      KEYLEGEND(screen, kMenuLegend);
      if (picked.key == block.KEYENTER) return players[picked.row - 1];
      if (picked.key == f10) {
        // The result is used as an index into `players`, the list as filtered now, so F10 searches
        // only within the position shown. The list has at least one player here.
        start = players[first_player_from(players, ask_player_name())].NAME;
      } else if (picked.key == f9) {
        shown_position = ask_position(shown_position);
        // The name looked for may not occur in the list of another position, so the new list opens
        // without it.
        start.clear();
      } else {
        return std::nullopt;
      }
    }
  }

  // The franchise's active roster, or none (the first row); nothing on ESC.
  std::optional<ClaimPlayer> choose_player_to_drop(int f) {
    // `roster` and `table` grow together, so a row of one is the same row of the other. Row 0 is a
    // blank player with record 0, which lets "no drop" differ from ESC, which returns no value at
    // all.
    std::vector<ClaimPlayer> roster{ClaimPlayer{}};
    TextTable table{{"NO PLAYER TO DROP", "", ""}};
    for (std::size_t i = 0; i < claims_league.fran.size(); ++i) {
      const Fields& r = claims_league.fran[i];
      // The test for an empty record must come first, as the others index into it. A blank status
      // marks an active player, and the franchise is matched by name.
      if (r.empty() || !r[fran::STATUS].empty() || r[fran::FRANCHISE] != franchise(f)) continue;
      // Record numbers count from 1, so fran[0] is record 1.
      roster.push_back({static_cast<long>(i + 1), r[fran::NAME], r[fran::POS], r[fran::TEAM]});
      table.push_back({r[fran::NAME], position(r[fran::POS]), r[fran::TEAM]});
    }
    const auto row = pick(table, "SELECT PLAYER TO DROP", {{20, Align::Left}, {2, Align::Left}, {10, Align::Left}});
    if (!row) return std::nullopt;
    return roster[*row];
  }

  // The bid in a budget league (0 elsewhere); nothing when the user gives none.
  std::optional<int> ask_bid(int f, int bid) {
    // Returns 0 rather than nothing, because callers treat nothing as a cancel.
    if (!budget()) return 0;
    // The amount left only goes into the title. The loop below accepts whatever typed_bid accepts,
    // and the callers then put the whole claim to claim_refusal.
    const int left = remaining_budget(file, rule, f);
    const std::string title = "BID OF " + franchise(f) + " (0 TO " + std::to_string(left) + ")";
    for (;;) {
      const std::string answer =
          TRIM(INPUTBOX(screen, title, std::to_string(bid), 5, kClaimsWindow, block.NOTICESCHEME, {}));
      // An empty field cancels the claim or change; a bid of nothing has to be typed as 0.
      if (answer.empty()) return std::nullopt;
      if (const std::optional<int> typed = typed_bid(answer)) return *typed;
      error("THE BID MUST BE A WHOLE NUMBER, 0 OR MORE");
    }
  }

  // One of the pending claims; nothing on ESC or when there is none.
  std::optional<std::size_t> choose_claim(const std::string& title) {
    if (file.pending.empty()) {
      error("NO CLAIMS ARE PENDING");
      return std::nullopt;
    }
    // Sorts indexes instead of the claims, so file.pending keeps its order. With franchise 2 claim
    // A, franchise 1 claim B and franchise 1 claim A pending, `order` becomes 2, 1, 0, and
    // choosing the second row returns 1, the place of claim B in file.pending.
    std::vector<std::size_t> order(file.pending.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
      const Claim& x = file.pending[a];
      const Claim& y = file.pending[b];
      return x.franchise != y.franchise ? x.franchise < y.franchise : x.rank < y.rank;
    });
    TextTable table;
    for (const std::size_t i : order) {
      const Claim& c = file.pending[i];
      table.push_back({franchise(c.franchise), rank_letter(c.rank), c.add.NAME});
    }
    const auto row = pick(table, title, {{20, Align::Left}, {2, Align::Left}, {20, Align::Left}});
    if (!row) return std::nullopt;
    return order[*row];
  }

  // ---- the items

  void enter_claim() {
    // Any question can be cancelled without a trace, since nothing is stored before the push_back
    // below.
    const int f = choose_franchise();
    if (f == 0) return;
    const std::optional<ClaimPlayer> add = choose_player_to_add();
    if (!add) return;
    const std::optional<ClaimPlayer> drop = choose_player_to_drop(f);
    if (!drop) return;
    const std::optional<int> bid = ask_bid(f, 0);
    if (!bid) return;
    // A new claim goes behind the franchise's others: with ranks 1 and 2 pending it gets 3, with
    // none it gets 1.
    int rank = 1;
    for (const Claim& c : file.pending) {
      if (c.franchise == f) rank = std::max(rank, c.rank + 1);
    }
    const Claim claim{f, rank, *add, *drop, *bid};
    // Checked while the claim is not yet in `file`, so a refused claim leaves both memory and disk
    // as they were.
    if (const std::string why = claim_refusal(claim, file, claims_league); !why.empty()) return error(why);
    file.pending.push_back(claim);
    save();
    log(logkind::CLAIMIN, claim, claim_detail(claim));
  }

  void list_claims() {
    std::vector<std::string> lines;
    for (int f = 1; f <= league.NFRAN; ++f) {
      for (const Claim& c : claims_of(file, f)) lines.push_back(claim_line(c));
    }
    if (lines.empty()) lines.push_back("NO CLAIMS ARE PENDING");
    show_box(screen, box_text("WAIVER CLAIMS (" + waiver_value(rule) + ")", lines));
  }

  // Only the player to drop and the bid can change; franchise, rank and player to add are carried
  // over from the old claim.
  void change_claim() {
    const std::optional<std::size_t> i = choose_claim("SELECT CLAIM TO CHANGE");
    if (!i) return;
    const Claim old = file.pending[*i];
    const std::optional<ClaimPlayer> drop = choose_player_to_drop(old.franchise);
    if (!drop) return;
    const std::optional<int> bid = ask_bid(old.franchise, old.bid);
    if (!bid) return;
    Claim changed = old;
    changed.drop = *drop;
    changed.bid = *bid;
    // The old claim is still in file.pending at this moment, so its address is passed to tell
    // which one is being replaced.
    if (const std::string why = claim_refusal(changed, file, claims_league, &old); !why.empty()) return error(why);
    file.pending[*i] = changed;
    save();
    log(logkind::CLAIMCHG, changed, claim_detail(changed));
  }

  // The chosen claim becomes its franchise's claim A; the ones before it move down.
  void rank_claim_first() {
    const std::optional<std::size_t> i = choose_claim("SELECT CLAIM TO RANK FIRST");
    if (!i) return;
    // A copy, because the log line below needs the rank the claim had before it became 1.
    const Claim chosen = file.pending[*i];
    // Choosing C out of A, B, C, D turns A into B and B into C; D stays. The chosen claim gets
    // rank 1 only after the loop, since a rank of 1 set earlier would be raised to 2 here.
    for (Claim& c : file.pending) {
      if (c.franchise == chosen.franchise && c.rank < chosen.rank) ++c.rank;
    }
    file.pending[*i].rank = 1;
    save();
    log(logkind::CLAIMCHG, file.pending[*i], "ranked A, was " + rank_letter(chosen.rank));
  }

  // "No" is the first and preselected item, so a hasty ENTER changes nothing; ESC also counts as
  // no.
  bool confirmed(const std::string& title, const std::string& yes) {
    return MENU(screen, title, "NO, KEEP IT AS IT IS!" + yes, block.NOTICESCHEME, kClaimsWindow, 1) == 2;
  }

  void withdraw_claim() {
    const std::optional<std::size_t> i = choose_claim("SELECT CLAIM TO WITHDRAW");
    if (!i) return;
    // A copy, since the erase below destroys the element while its name, franchise and rank are
    // still needed.
    const Claim gone = file.pending[*i];
    if (!confirmed("WITHDRAW " + gone.add.NAME + "?", "YES, WITHDRAW THE CLAIM")) return;
    file.pending.erase(file.pending.begin() + static_cast<long>(*i));
    // Closes the gap in the franchise's ranks: when B is withdrawn from A, B, C, the old C becomes
    // B.
    for (Claim& c : file.pending) {
      if (c.franchise == gone.franchise && c.rank > gone.rank) --c.rank;
    }
    save();
    log(logkind::CLAIMOUT, gone, "claim " + rank_letter(gone.rank) + " withdrawn");
  }

  // PROCESS CLAIMS: every pending claim in the league's order, after the box.
  void process() {
    if (file.pending.empty()) return error("NO CLAIMS ARE PENDING");
    const std::string title = "PROCESS " + std::to_string(file.pending.size()) + " CLAIMS NOW?";
    if (!confirmed(title, "YES, PROCESS THEM IN THE WAIVER ORDER")) return;
    // Works through the files and not on `file`, which is therefore out of date afterwards until
    // run() reads it again.
    const std::optional<std::vector<ClaimResult>> results = run_league_claims(files, block, ClaimsAction::process);
    std::vector<std::string> names;
    for (int f = 1; f <= league.NFRAN; ++f) names.push_back(franchise(f));
    // When the run returns no value, an empty list is shown, which show_results words as no claims
    // pending.
    show_results(screen, results.value_or(std::vector<ClaimResult>{}), names, "WAIVER CLAIMS PROCESSED");
  }

  void run() {
    int item = 1;
    for (;;) {
      SCREENHEADER(screen, "WAIVER CLAIMS");
      KEYLEGEND(screen, kMenuLegend);
      // Read on every pass, which also picks up what processing has done to the files.
      if (!read()) return;
      // Keeps the last choice, so the menu opens again on the same item; a value that is no item,
      // such as 0 for ESC, leaves the screen.
      item =
          MENU(screen, "WAIVER CLAIMS: " + waiver_value(rule), kClaimsItems, block.NOTICESCHEME, kClaimsWindow, item);
      switch (item) {
        case kEnter: enter_claim(); break;
        case kList: list_claims(); break;
        case kChange: change_claim(); break;
        case kRank: rank_claim_first(); break;
        case kWithdraw: withdraw_claim(); break;
        case kProcess: process(); break;
        default: return;
      }
    }
  }
};

}  // namespace

void run_claims_screen(Screen& screen, Files& files, const League& league, HandOver& block) {
  const WaiverRule rule = read_waiver_rule(std::filesystem::current_path());
  if (rule.order == WaiverOrder::none) {
    MESSAGEBOX(screen, "THE LEAGUE HAS NO WAIVER RULE!SET ONE WITH LEAGUESETUP --RULES (WAIVERS: ...)", kClaimsWindow,
               MessageKind::ErrorF10);
    return;
  }
  // The two empty braces are claims_league and file, which the first read() in run() fills before
  // any item can use them.
  ClaimsScreen claims{screen, files, league, block, rule, {}, {}};
  claims.run();
}

void finish_interrupted_claims(Screen& screen, Files& files, HandOver& block) {
  const std::optional<std::vector<ClaimResult>> results = run_league_claims(files, block, ClaimsAction::finish_only);
  // No value means there is nothing to show, so the franchises are not even read.
  if (!results) return;
  // The caller passes no League, so one is read here just for the franchise names in the result
  // lines.
  League league;
  league.read_franchises(files, block);
  std::vector<std::string> names;
  for (int f = 1; f <= league.NFRAN; ++f) names.push_back(league.FRANNAME[at(f)]);
  show_results(screen, *results, names, "WAIVER CLAIMS PROCESSED (THE RUN THAT DID NOT FINISH IS COMPLETE)");
}

}  // namespace league
