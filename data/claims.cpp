/*
 * Converts between the text of the claims file and a ClaimsFile value, and answers small questions
 * about such a value. Reading goes from the file's bytes to parse_claims and on to Reader::take,
 * line by line. A refused line is recorded with its number and left out while the lines after it
 * are still read, so a caller should look at the faults and at unreadable before relying on the
 * result. Writing builds the whole text afresh, with the run, its results and the pending claims
 * in the order take insists on. Both directions share one table of columns, so a change there also
 * changes which existing files can be read.
 */
#include "data/claims.h"

#include <algorithm>
#include <set>

#include "data/fatal.h"
#include "data/filecheck.h"
#include "data/records.h"
#include "data/text.h"

namespace league {
namespace {

// The columns of a claim line (1-based, as docs/files.md gives them): the tag
// in 1-5, then these fields, each followed by a blank.
struct Column {
  std::size_t start;  // 0-based
  std::size_t width;
};
constexpr Column kFranchise{6, 2};
constexpr Column kRank{9, 2};
constexpr Column kBid{12, 5};
constexpr Column kAddRecord{18, 4};
constexpr Column kAddName{23, 20};
constexpr Column kAddPos{44, 3};
constexpr Column kAddTeam{48, 10};
constexpr Column kDropRecord{59, 4};
constexpr Column kDropName{64, 20};
constexpr Column kDropPos{85, 3};
constexpr Column kDropTeam{89, 10};
// The last field ends where the line does: 89 + 10 = 99. Offset 99 is the blank before a result's
// reason, which therefore starts at 100.
constexpr std::size_t kClaimWidth = 99;
constexpr std::size_t kReasonStart = 100;

// The tags are padded to five characters so that the first five of a line can be compared with
// them whole.
constexpr std::string_view kPending = "CLAIM";
constexpr std::string_view kWon = "WON  ";
constexpr std::string_view kLost = "LOST ";

// The cell has to come out exactly as wide as its column, since any other length would shift the
// fields behind it.
std::string put(std::string line, Column column, std::string_view value) {
  const std::string cell = LJUST(value, static_cast<int>(column.width));
  line.replace(column.start, column.width, cell);
  return line;
}

// Zero means no player to drop and is written as a blank cell, which read_claim turns back into 0.
std::string number_text(long n) {
  return n == 0 ? "" : std::to_string(n);
}

std::string claim_line(std::string_view tag, const Claim& c) {
  std::string line(kClaimWidth, ' ');
  line.replace(0, tag.size(), tag);
  line = put(line, kFranchise, std::to_string(c.franchise));
  line = put(line, kRank, std::to_string(c.rank));
  line = put(line, kBid, std::to_string(c.bid));
  line = put(line, kAddRecord, std::to_string(c.add.record));
  line = put(line, kAddName, c.add.NAME);
  line = put(line, kAddPos, c.add.POS);
  line = put(line, kAddTeam, c.add.TEAM);
  line = put(line, kDropRecord, number_text(c.drop.record));
  line = put(line, kDropName, c.drop.NAME);
  line = put(line, kDropPos, c.drop.POS);
  line = put(line, kDropTeam, c.drop.TEAM);
  return line;
}

// Only trailing blanks are cut, so numbers must be left-justified: "5 " reads as 5, but " 5" keeps
// its blank and is refused by digits_only. A line that ends before the column gives an empty cell.
std::string_view cell(std::string_view line, Column column) {
  if (line.size() <= column.start) return {};
  std::string_view value = line.substr(column.start, column.width);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  return value;
}

bool digits_only(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A whole number low..high of digits only (empty: `empty_value` when given).
std::optional<long> number_in(std::string_view text, long low, long high, std::optional<long> empty_value = {}) {
  if (text.empty()) return empty_value;
  // These tests come before stol so that it cannot throw: no sign, blank or letter reaches it, nor
  // more digits than a long can hold.
  if (!digits_only(text) || text.size() > 6) return std::nullopt;
  const long n = std::stol(std::string(text));
  if (n < low || n > high) return std::nullopt;
  return n;
}

// A claim from the columns of its line; the fault's reason in `why`.
std::optional<Claim> read_claim(std::string_view line, std::string& why) {
  // Two shapes pass: exactly 99 characters, or 100 and more where a blank and a reason follow.
  // take refuses the longer shape for a pending claim.
  if (line.size() != kClaimWidth && line.size() < kReasonStart) {
    why = "a claim line is " + std::to_string(kClaimWidth) + " characters, this one " + std::to_string(line.size());
    return std::nullopt;
  }
  Claim c;
  const auto franchise = number_in(cell(line, kFranchise), 1, 16);
  const auto rank = number_in(cell(line, kRank), 1, claims::kMostRank);
  const auto bid = number_in(cell(line, kBid), 0, 99999);
  const auto add = number_in(cell(line, kAddRecord), 1, claims::kMostRecord);
  // The 0 comes only from a blank cell, as a written 0 lies below the low bound. An empty optional
  // thus means a malformed number, while *drop == 0 means nobody is dropped.
  const auto drop = number_in(cell(line, kDropRecord), 1, claims::kMostRecord, 0);
  if (!franchise)
    why = "the franchise is not a number from 1 to 16";
  else if (!rank)
    why = "the rank is not a number from 1 to " + std::to_string(claims::kMostRank);
  else if (!bid)
    why = "the bid is not a whole number from 0 to 99999";
  else if (!add)
    why = "the player to add has no PLAYER.DAT record number";
  else if (!drop)
    why = "the player to drop has no FRAN.DAT record number";
  else if (cell(line, kAddName).empty())
    why = "the player to add has no name";
  else if (*drop != 0 && cell(line, kDropName).empty())
    why = "the player to drop has no name";
  // The text in why doubles as the failure flag, so the caller must pass it in empty. Passing this
  // line also guarantees that the optionals read below hold values.
  if (!why.empty()) return std::nullopt;
  c.franchise = static_cast<int>(*franchise);
  c.rank = static_cast<int>(*rank);
  c.bid = static_cast<int>(*bid);
  c.add = {*add, std::string(cell(line, kAddName)), std::string(cell(line, kAddPos)),
           std::string(cell(line, kAddTeam))};
  c.drop = {*drop, std::string(cell(line, kDropName)), std::string(cell(line, kDropPos)),
            std::string(cell(line, kDropTeam))};
  return c;
}

// The blank-separated numbers after a line's keyword.
std::optional<std::vector<long>> numbers_after(std::string_view rest, long low, long high) {
  // One bad number fails the whole list, but a rest of nothing or blanks gives an empty list, so
  // callers also check how many they got.
  std::vector<long> numbers;
  std::size_t at = 0;
  while (at < rest.size()) {
    if (rest[at] == ' ') {
      ++at;
      continue;
    }
    // For the last number find returns npos, which min brings back to the end of the line.
    const std::size_t end = std::min(rest.find(' ', at), rest.size());
    const auto n = number_in(rest.substr(at, end - at), low, high);
    if (!n) return std::nullopt;
    numbers.push_back(*n);
    at = end;
  }
  return numbers;
}

struct Reader {
  ClaimsRead read;
  std::set<std::pair<int, int>> ranks;  // franchise, rank of the pending claims
  // Counts lines from 1; parse_claims raises it before each line so that fault can name the right
  // one.
  long number = 0;

  void fault(std::string message) { read.faults.push_back({number, std::move(message)}); }

  // A line is tested before it is stored, and a fault returns at once, so a refused line adds
  // nothing to the file value.
  void take(std::string_view line) {
    ClaimsFile& file = read.file;
    std::string why;
    if (line.substr(0, 6) == "ORDER ") {
      const auto order = numbers_after(line.substr(6), 1, 16);
      // The set drops repeats: 3 1 3 has three numbers but only two distinct ones and is refused.
      // Franchises may be missing from the order.
      const bool each_once = order && std::set<long>(order->begin(), order->end()).size() == order->size();
      if (!each_once || order->empty() || !file.rolling.empty())
        return fault("ORDER: franchise numbers 1 to 16, each once, on one line");
      file.rolling.assign(order->begin(), order->end());
    } else if (line.substr(0, 6) == "SPENT ") {
      const auto numbers = numbers_after(line.substr(6), 0, 99999);
      // The shared range starts at 0 to allow an amount of 0, so the franchise number needs its
      // own test here.
      if (!numbers || numbers->size() != 2 || (*numbers)[0] < 1 || (*numbers)[0] > 16 ||
          file.spent.count(static_cast<int>((*numbers)[0])) != 0)
        return fault("SPENT: a franchise number 1 to 16, once, and the amount it spent");
      file.spent[static_cast<int>((*numbers)[0])] = static_cast<int>((*numbers)[1]);
    } else if (line.substr(0, 5) == kPending) {
      // Results may not follow pending claims, so the run's results have been read by now and
      // finished() is asked about the whole run.
      if (file.run && !file.run->finished())
        return fault("a claim cannot be pending while a processing run is under way");
      const std::optional<Claim> c = read_claim(line, why);
      if (!c) return fault(why);
      if (line.size() != kClaimWidth) return fault("a claim line is " + std::to_string(kClaimWidth) + " characters");
      // Ranks put one franchise's claims in order, so a repeated rank would leave that order
      // undecided. Different franchises may use the same rank.
      if (!ranks.insert({c->franchise, c->rank}).second)
        return fault("franchise " + std::to_string(c->franchise) + " has two claims of rank " +
                     std::to_string(c->rank));
      if (file.pending.size() >= static_cast<std::size_t>(claims::kMostClaims))
        return fault("more than " + std::to_string(claims::kMostClaims) + " claims");
      file.pending.push_back(*c);
    } else if (line.substr(0, 4) == "RUN ") {
      const auto numbers = numbers_after(line.substr(4), 0, 999999999);
      if (!numbers || numbers->size() != 5 || file.run || !file.pending.empty())
        return fault(
            "RUN: the step under way, the log's length at the run's start and at the step's, the next new record and "
            "the chain head after it");
      const auto& n = *numbers;
      // The numbers stand in the order claims_file_text writes them. The results start empty and
      // are filled by the WON and LOST lines that follow.
      file.run = ClaimsRun{{}, static_cast<std::size_t>(n[0]), n[1], n[2], n[3], n[4]};
    } else if (line.substr(0, 5) == kWon || line.substr(0, 5) == kLost) {
      if (!file.run) return fault("a result line before the RUN line");
      if (!file.pending.empty()) return fault("a result line after the pending claims");
      const std::optional<Claim> c = read_claim(line, why);
      if (!c) return fault(why);
      ClaimResult result{*c, line.substr(0, 5) == kWon ? ClaimOutcome::won : ClaimOutcome::lost, ""};
      // A line of exactly 100 characters has the blank but no reason. That is accepted for a won
      // claim and refused for a lost one.
      if (line.size() > kReasonStart) result.reason = TRIM(line.substr(kReasonStart));
      if (result.outcome == ClaimOutcome::lost && result.reason.empty()) return fault("a lost claim has no reason");
      if (file.run->results.size() >= static_cast<std::size_t>(claims::kMostClaims))
        return fault("more than " + std::to_string(claims::kMostClaims) + " results");
      file.run->results.push_back(std::move(result));
    } else {
      fault("not an ORDER, SPENT, CLAIM, RUN, WON or LOST line");
    }
  }
};

}  // namespace

// The sections' order matters: take wants RUN before its results and both before any pending
// claim.
std::string claims_file_text(const ClaimsFile& file) {
  std::string text;
  if (!file.rolling.empty()) {
    text += "ORDER";
    for (const int f : file.rolling) text += " " + std::to_string(f);
    text += "\r\n";
  }
  for (const auto& [franchise, amount] : file.spent)
    text += "SPENT " + std::to_string(franchise) + " " + std::to_string(amount) + "\r\n";
  if (file.run) {
    const ClaimsRun& run = *file.run;
    text += "RUN " + std::to_string(run.next) + " " + std::to_string(run.log_size) + " " +
            std::to_string(run.step_start) + " " + std::to_string(run.slot) + " " + std::to_string(run.after) + "\r\n";
    for (const ClaimResult& r : file.run->results) {
      std::string line = claim_line(r.outcome == ClaimOutcome::won ? kWon : kLost, r.claim);
      // The blank fills offset 99, putting the reason at kReasonStart. A lost result must carry a
      // reason, or take refuses its line on the next read.
      if (!r.reason.empty()) line += " " + r.reason.substr(0, claims::kReasonWidth);
      text += line + "\r\n";
    }
  }
  for (const Claim& c : file.pending) text += claim_line(kPending, c) + "\r\n";
  return text;
}

ClaimsRead parse_claims(std::string_view text) {
  Reader reader;
  for (std::size_t at = 0; at < text.size();) {
    ++reader.number;
    const std::size_t end = text.find('\n', at);
    // Each written line ends in a line feed, so a last line without one is not parsed even if it
    // looks whole: a cut could have shortened a number or a reason.
    if (end == std::string_view::npos) {
      reader.fault("the last line has no line end (it was cut short)");
      break;
    }
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    reader.take(line);
  }
  // This has to wait for the last line, as the results come after RUN. With step 4 and three
  // results, the fault gets line number 0 and the step is lowered to 3, keeping it within the
  // results.
  if (reader.read.file.run && reader.read.file.run->next > reader.read.file.run->results.size()) {
    reader.read.faults.push_back({0, "the RUN line's step lies past its results"});
    reader.read.file.run->next = reader.read.file.run->results.size();
  }
  return reader.read;
}

ClaimsRead read_claims_file(const std::string& host_path) {
  try {
    const std::optional<std::string> bytes = read_whole_file(host_path, claims::kMostBytes, claims::FILENAME);
    // Getting no bytes counts as a file without claims, not as a fault. A refusal is caught below
    // and handed on as text in unreadable, so callers can tell the two apart.
    return bytes ? parse_claims(*bytes) : ClaimsRead{};
  } catch (const FatalError& refused) {
    ClaimsRead read;
    read.unreadable = refused.message;
    return read;
  }
}

ClaimsRead read_claims(const Files& files, const std::string& datapath) {
  const std::optional<std::string> path = files.drives().host_path(datapath + claims::FILENAME);
  if (!path) {
    ClaimsRead read;
    read.unreadable = claims::FILENAME + ": the data directory cannot be reached";
    return read;
  }
  return read_claims_file(*path);
}

void write_claims(Files& files, const std::string& datapath, const ClaimsFile& file) {
  const std::string name = datapath + claims::FILENAME;
  // A value equal to a fresh ClaimsFile is stored as no file at all. A finished run still counts
  // as content and keeps the file.
  if (file == ClaimsFile{}) {
    files.remove_durably(name);
  } else {
    files.replace_file(name, claims_file_text(file));
  }
}

std::vector<Claim> claims_of(const ClaimsFile& file, int franchise) {
  std::vector<Claim> own;
  for (const Claim& c : file.pending) {
    if (c.franchise == franchise) own.push_back(c);
  }
  // Rank 1 comes first. Claims of equal rank, possible in a value not built by parse_claims, keep
  // their order in the file.
  std::stable_sort(own.begin(), own.end(), [](const Claim& a, const Claim& b) { return a.rank < b.rank; });
  return own;
}

// Rank 1 gives A and 26 gives Z; anything outside that range, such as 27, is shown as its number.
std::string rank_letter(int rank) {
  if (rank >= 1 && rank <= 26) return std::string(1, static_cast<char>('A' + rank - 1));
  return std::to_string(rank);
}

std::set<long> players_run_is_adding(const ClaimsFile& file) {
  std::set<long> players;
  if (!file.run || file.run->finished()) return players;
  const ClaimsRun& run = *file.run;
  // Starts at the step under way, so that step's player is included while earlier ones are not.
  // With next = 1 and results won, lost, won, only the third result's record is returned.
  for (std::size_t i = run.next; i < run.results.size(); ++i) {
    if (run.results[i].outcome == ClaimOutcome::won) players.insert(run.results[i].claim.add.record);
  }
  return players;
}

}  // namespace league
