// The HTML report in Debian's chromium, headless: the DOM it builds holds the
// standings' numbers and the charts, and the page it draws is not blank.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/league_report.h"
#include "tests/browser/png.h"
#include "tests/support/report_fixture.h"

// POSIX leaves this declaration to the program. It is passed on so that the browser runs with the
// test's own environment.
extern char** environ;

namespace league {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so a missing dump or screenshot shows up as
// a failed expectation on its content.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Runs the browser on the page with `extra` arguments, its standard output to
// `out`; returns the exit status (-1 when it could not be started).
int run_chromium(const fs::path& profile, const std::vector<std::string>& extra, const fs::path& page,
                 const fs::path& out) {
  // The browser runs under timeout, which ends it after 120 seconds and exits with a status other
  // than 0, so a hung browser fails the test instead of blocking it.
  std::vector<std::string> arguments = {"timeout",
                                        "120",
                                        LEAGUE_CHROMIUM,
                                        "--headless",
                                        "--disable-gpu",
                                        "--disable-quic",
                                        "--no-first-run",
                                        "--disable-background-networking",
                                        "--disable-component-update",
                                        "--disable-sync",
                                        "--user-data-dir=" + profile.string()};
  if (::geteuid() == 0) arguments.emplace_back("--no-sandbox");  // chromium refuses root without it
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  arguments.push_back("file://" + page.string());
  // These pointers lead into the strings of `arguments`, so the list must be complete before this
  // and stay unchanged until the spawn. The closing null pointer marks the end for posix_spawnp.
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The redirections take place in the child; the test's own output stays where it was.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Errors get a file of their own beside `out`, which keeps them out of the dumped DOM and lets
  // the tests print them on failure.
  const std::string errors = out.string() + ".stderr";
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, so anything but 0 means there is no child to
  // wait for.
  if (spawned != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  // A browser ended by a signal has no exit status and counts as -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The texts of the cells of each row of the table with the id.
std::vector<std::vector<std::string>> table_rows(const std::string& dom, const std::string& id) {
  // Searches the text instead of parsing HTML, so entities stay as the browser wrote them. A
  // missing table or body gives no rows.
  std::vector<std::vector<std::string>> rows;
  const std::size_t table = dom.find("<table id=\"" + id + "\"");
  if (table == std::string::npos) return rows;
  const std::size_t body = dom.find("<tbody>", table);
  const std::size_t end = dom.find("</tbody>", body);
  if (body == std::string::npos || end == std::string::npos) return rows;
  const std::string tbody = dom.substr(body, end - body);
  for (std::size_t row = tbody.find("<tr"); row != std::string::npos; row = tbody.find("<tr", row + 1)) {
    const std::size_t row_end = tbody.find("</tr>", row);
    std::vector<std::string> cells;
    // The bound on row_end keeps the cells of later rows out of this one.
    for (std::size_t cell = tbody.find("<td", row); cell != std::string::npos && cell < row_end;
         cell = tbody.find("<td", cell + 1)) {
      // Skips to the end of the opening tag, so attributes do not matter: a cell <td
      // class="x">22</td> gives "22".
      const std::size_t open_end = tbody.find('>', cell) + 1;
      cells.push_back(tbody.substr(open_end, tbody.find("</td>", open_end) - open_end));
    }
    rows.push_back(cells);
  }
  return rows;
}

// Why the browser tests cannot run: "" when the browser is there.
std::string chromium_missing() {
  const std::string program = LEAGUE_CHROMIUM;
  if (program.empty()) return "chromium was not found when the build was configured";
  if (::access(program.c_str(), X_OK) != 0) return program + " is not there any more";
  return "";
}

class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without a browser the tests are skipped; where CI requires it, they fail.
    if (const std::string missing = chromium_missing(); !missing.empty()) {
      if (std::getenv("LEAGUE_REQUIRE_BROWSER") != nullptr) FAIL() << missing;
      GTEST_SKIP() << missing;
    }
    build_report_league(lg);
    report = read_league_report(lg.dir());
    page = fs::path(lg.dir()) / "report.html";
    write_report_file(page, report_html(report));
  }
  FixtureLeague lg;
  LeagueReport report;
  fs::path page;
};

TEST_F(BrowserTest, DomHoldsTheStandingsNumbersAndTheCharts) {
  const fs::path dom_file = fs::path(lg.dir()) / "dom.html";
  ASSERT_EQ(run_chromium(fs::path(lg.dir()) / "profile-dom", {"--dump-dom"}, page, dom_file), 0)
      << read_file(dom_file.string() + ".stderr");
  const std::string dom = read_file(dom_file);
  const std::vector<std::vector<std::string>> rows = table_rows(dom, "standings-table");
  // Stops here on a wrong row count and prints the start of the DOM, which tells an empty page
  // from a wrong table.
  ASSERT_EQ(rows.size(), report.standings.size()) << dom.substr(0, 2000);
  const std::vector<std::vector<std::string>> expected = {
      {"1", "MUDDY BOOTS", "22", "12", "0"},
      {"2", "&lt;b&gt;&amp;", "18", "12", "0"},  // the name as typed, text and not markup
      {"3", "BLUE DEVILS", "18", "12", "4"},
      {"4", "LATE HITTERS", "3", "0", "0"},
  };
  EXPECT_EQ(rows, expected);
  // A name inserted as markup would come back from the browser as a real <b> element followed by
  // the escaped ampersand. The whole DOM is searched, not just the table.
  EXPECT_EQ(dom.find("<b>&amp;"), std::string::npos) << "the franchise name became an element";
  for (const std::string chart : {"cumulative-chart", "week-chart"}) {
    const std::size_t svg = dom.find("<svg class=\"chart\" id=\"" + chart + "\"");
    ASSERT_NE(svg, std::string::npos) << chart;
    EXPECT_NE(dom.find("</svg>", svg), std::string::npos) << chart;
  }
  EXPECT_NE(dom.find("<polyline"), std::string::npos);
}

// The picture goes to the PNG file, while `out` just catches standard output. A separate profile
// directory keeps this run apart from that of the DOM test.
TEST_F(BrowserTest, ScreenshotIsNotBlank) {
  const fs::path png = fs::path(lg.dir()) / "page.png";
  const fs::path out = fs::path(lg.dir()) / "screenshot.out";
  ASSERT_EQ(run_chromium(fs::path(lg.dir()) / "profile-shot",
                         {"--window-size=1000,1400", "--hide-scrollbars", "--screenshot=" + png.string()}, page, out),
            0)
      << read_file(out.string() + ".stderr");
  std::string why;
  const std::optional<Image> image = decode_png(read_file(png), why);
  ASSERT_TRUE(image) << why;
  // The picture must have exactly the size asked for with --window-size.
  EXPECT_EQ(image->width, 1000);
  EXPECT_EQ(image->height, 1400);
  // Black text on white with grey rules and bars: many shades, never one.
  EXPECT_GT(distinct_pixels(*image, 16), 8u);
}

// The draft board of 16 franchises, with names as long as names may be, laid
// out by the browser: no table and no cell is wider than the page's 180 mm
// column. A script added to the page measures them and writes what it found
// into the DOM, which the browser dumps.
TEST_F(BrowserTest, TheDraftBoardOfSixteenFranchisesFitsThePrintedColumn) {
  std::string html = report_html(draft_night_report(16, 3));
  const std::string measure = R"(<script>
const column = document.body.clientWidth;
const found = [];
for (const table of document.querySelectorAll("table.board")) {
  const width = table.getBoundingClientRect().width;
  if (width > column + 0.5) found.push(table.id + " is " + width + " px wide");
  for (const cell of table.querySelectorAll("td, th"))
    if (cell.scrollWidth > cell.clientWidth + 1) found.push(table.id + ": " + cell.textContent + " overflows");
}
const result = document.createElement("pre");
result.id = "measured";
result.textContent = "column " + column + " tables " + document.querySelectorAll("table.board").length + "\n" +
                     (found.length ? found.join("\n") : "all fit");
document.body.appendChild(result);
</script>
)";
  html.insert(html.rfind("</body>"), measure);
  const fs::path board_page = fs::path(lg.dir()) / "board.html";
  write_report_file(board_page, html);
  const fs::path dom_file = fs::path(lg.dir()) / "board-dom.html";
  ASSERT_EQ(run_chromium(fs::path(lg.dir()) / "profile-board", {"--window-size=1200,2000", "--dump-dom"}, board_page,
                         dom_file),
            0)
      << read_file(dom_file.string() + ".stderr");
  const std::string dom = read_file(dom_file);
  const std::size_t at = dom.find("<pre id=\"measured\">");
  ASSERT_NE(at, std::string::npos) << "the measuring script did not run";
  const std::string measured = dom.substr(at, dom.find("</pre>", at) - at);
  // 180 mm at the browser's 96 pixels an inch.
  EXPECT_NE(measured.find("column 680 tables 2"), std::string::npos) << measured;
  EXPECT_NE(measured.find("all fit"), std::string::npos) << measured;
}

}  // namespace
}  // namespace league
