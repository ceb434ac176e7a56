// The table of the league log's kinds in docs/files.md against the kinds the
// programs write (logkind::ALL): a kind added to one and not the other fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/leaguelog.h"

namespace league {
namespace {

constexpr std::string_view kKindsHeading = "### Kinds of change";

// The first cell of every row of the table under the kinds' heading, its
// backquotes removed; the table ends at the first line that is no table row.
std::vector<std::string> documented_kinds(const std::string& markdown) {
  std::istringstream in(markdown);
  std::string line;
  while (std::getline(in, line) && line != kKindsHeading) {
  }
  std::vector<std::string> kinds;
  bool in_table = false;
  while (std::getline(in, line)) {
    if (!line.starts_with("|")) {
      if (in_table) break;
      if (line.starts_with("#")) break;  // the next section: no table under the heading
      continue;
    }
    in_table = true;
    const std::size_t end = line.find('|', 1);
    std::string cell = line.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    std::erase(cell, ' ');
    if (cell.size() < 3 || cell.front() != '`' || cell.back() != '`') continue;  // the header and its rule
    kinds.push_back(cell.substr(1, cell.size() - 2));
  }
  return kinds;
}

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string joined(const std::set<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
  return text;
}

struct TableCase {
  const char* markdown;
  std::vector<std::string> kinds;
};

TEST(LogKindsDocTest, TheTableUnderTheHeadingIsRead) {
  const std::vector<TableCase> cases = {
      {"### Kinds of change\n\n| Kind | Program |\n|---|---|\n| `PICK` | `ROSTER` |\n| `WEEK` | `UPDATE` |\n",
       {"PICK", "WEEK"}},
      // Rows after the table's end and tables of other headings are not kinds.
      {"| `SETUP` | x |\n### Kinds of change\n| Kind |\n|---|\n| `UNDO` | x |\n\n| `TRADE` | x |\n", {"UNDO"}},
      {"### Kinds of change\n\nText.\n\n## Next\n| `PICK` | x |\n", {}},
      {"## Kinds\n| `PICK` | x |\n", {}},
      // A first cell that is no backquoted name is no kind.
      {"### Kinds of change\n| Kind |\n|---|\n| PICK |\n| `PLAY-NAME` | x |\n", {"PLAY-NAME"}},
  };
  for (const TableCase& c : cases) {
    EXPECT_EQ(documented_kinds(c.markdown), c.kinds) << c.markdown;
  }
}

TEST(LogKindsDocTest, TheFileReferenceListsEveryKindTheProgramsWrite) {
  const std::string path = std::string(LEAGUE_SOURCE_DIR) + "/docs/files.md";
  const std::vector<std::string> listed = documented_kinds(read_text(path));
  const std::set<std::string> documented(listed.begin(), listed.end());
  EXPECT_EQ(documented.size(), listed.size()) << path << " lists a kind twice";
  const std::set<std::string> written(logkind::ALL.begin(), logkind::ALL.end());
  std::set<std::string> undocumented, unwritten;
  std::set_difference(written.begin(), written.end(), documented.begin(), documented.end(),
                      std::inserter(undocumented, undocumented.end()));
  std::set_difference(documented.begin(), documented.end(), written.begin(), written.end(),
                      std::inserter(unwritten, unwritten.end()));
  EXPECT_TRUE(undocumented.empty()) << "not in " << path << ": " << joined(undocumented);
  EXPECT_TRUE(unwritten.empty()) << "in " << path << " but no kind of logkind::ALL: " << joined(unwritten);
}

// Every kind fits its column and reads back from a log line as itself.
TEST(LogKindsDocTest, EveryKindFitsItsColumnAndReadsBack) {
  for (const std::string_view kind : logkind::ALL) {
    EXPECT_LE(kind.size(), static_cast<std::size_t>(leaguelog::KIND_WIDTH)) << kind;
    LogEntry entry;
    entry.when = "2026-01-04 10:00:00";
    entry.week = 3;
    entry.program = "UPDATE";
    entry.kind = kind;
    const std::optional<LogEntry> read = parse_log_line(format_log_line(entry));
    ASSERT_TRUE(read.has_value()) << kind;
    EXPECT_EQ(read->kind, kind);
  }
}

}  // namespace
}  // namespace league
