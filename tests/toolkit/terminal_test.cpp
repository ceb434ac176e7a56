/*
 * Checks the way from a VideoBuffer to bytes on a terminal and from typed bytes back to keys.
 * ScreenPainter turns the difference between two frames into sequences taken from TerminalCaps;
 * Terminal adds modes, input, signals and size. The PtyTest cases run a real Terminal on the slave
 * end of a pseudo-terminal and play user and display at the master end. Order matters there:
 * sent() empties what has arrived, so calling it before an action leaves only that action's output
 * for the next call. The last tests hand the screen to another program through an environment
 * variable.
 */
#include "toolkit/terminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "data/fatal.h"
#include "toolkit/keys.h"

namespace league {
namespace {

// ---------------------------------------------------------------- painter

std::string paint(ScreenPainter& painter, const VideoBuffer& screen) {
  std::string out;
  painter.paint(screen, out);
  return out;
}

TEST(ScreenPainter, SecondPaintOfTheSameScreenSendsNothing) {
  const TerminalCaps caps = TerminalCaps::ansi();
  ScreenPainter painter(caps);
  VideoBuffer screen;
  screen.at(3, 4) = {201, 0x1F};
  // The first frame has nothing to compare with, so each of the 2000 cells is sent, and the
  // sequences around them make it longer still.
  EXPECT_GT(paint(painter, screen).size(), std::size_t{kScreenRows * kScreenCols});
  EXPECT_EQ(paint(painter, screen), "");
}

TEST(ScreenPainter, SendsOnlyWhatChanged) {
  const TerminalCaps caps = TerminalCaps::ansi();
  struct Case {
    const char* what;
    void (*change)(VideoBuffer&);
    std::string expected;
  } cases[] = {
      {"one character", [](VideoBuffer& s) { s.at(5, 10).ch = 'X'; }, "\x1b[5;10HX"},
      {"one attribute", [](VideoBuffer& s) { s.at(5, 10).attr = 0x1E; }, "\x1b[5;10H\x1b[0;93;44m "},
      {"blinking bright on red",
       [](VideoBuffer& s) {
         // 0xCF is blink (bit 7, code 5), red background (4, code 41) and bright white (15, code
         // 97). The PC numbers colours in another order than ANSI: blue is 1 in the attribute but
         // 44, not 41, in the escape code.
         s.at(1, 1) = {'A', 0xCF};
       },
       "\x1b[1;1H\x1b[0;5;97;41mA"},
      {"box character", [](VideoBuffer& s) { s.at(25, 80).ch = 188; }, "\x1b[25;80H╝"},
      {"two cells close together",
       [](VideoBuffer& s) {
         // Columns 2 and 3 did not change but are sent again as two blanks, which is shorter than
         // the six bytes of a new cursor move. Over 38 unchanged cells, as in the next case, the
         // move is shorter.
         s.at(2, 1).ch = 'a';
         s.at(2, 4).ch = 'b';
       },
       "\x1b[2;1Ha  b"},
      {"two cells far apart",
       [](VideoBuffer& s) {
         s.at(2, 1).ch = 'a';
         s.at(2, 40).ch = 'b';
       },
       "\x1b[2;1Ha\x1b[2;40Hb"},
      {"cursor shown",
       [](VideoBuffer& s) {
         s.cursor_visible = true;
         s.cursor_row = 7;
         s.cursor_col = 3;
       },
       "\x1b[7;3H\x1b[?25h\x1b[3 q"},
      {"tall cursor",
       [](VideoBuffer& s) {
         s.cursor_visible = true;
         s.cursor_shape = CursorShape::Tall;
       },
       "\x1b[1;1H\x1b[?25h\x1b[1 q"},
  };
  for (const Case& c : cases) {
    // The painter remembers the last frame, so each case needs a new one and a first paint of the
    // unchanged screen; what the second paint sends is then due to the one change alone.
    ScreenPainter painter(caps);
    VideoBuffer screen;
    paint(painter, screen);
    c.change(screen);
    EXPECT_EQ(paint(painter, screen), c.expected) << c.what;
  }
}

TEST(ScreenPainter, CursorMovesAndHidesWithoutRepaint) {
  const TerminalCaps caps = TerminalCaps::ansi();
  ScreenPainter painter(caps);
  VideoBuffer screen;
  screen.cursor_visible = true;
  paint(painter, screen);
  screen.cursor_col = 9;
  EXPECT_EQ(paint(painter, screen), "\x1b[1;9H");
  screen.cursor_visible = false;
  EXPECT_EQ(paint(painter, screen), "\x1b[?25l");
}

TEST(ScreenPainter, InvalidateRepaintsEverything) {
  const TerminalCaps caps = TerminalCaps::ansi();
  ScreenPainter painter(caps);
  VideoBuffer screen;
  const std::string first = paint(painter, screen);
  painter.invalidate();
  EXPECT_EQ(paint(painter, screen), first);
}

TEST(TerminalCaps, TerminfoColoursAndShapes) {
  auto caps = TerminalCaps::from_terminfo("xterm-256color", -1);
  ASSERT_TRUE(caps);
  // move_to has one entry per cell, counted from 0 by rows: 80 + 2 is row 2, column 3 in the
  // terminal's own count from 1. attribute is indexed by the attribute byte itself.
  EXPECT_EQ(caps->move_to[kScreenCols + 2], "\x1b[2;3H");
  EXPECT_NE(caps->attribute[0x1E].find("\x1b[93m"), std::string::npos) << "bright yellow from the palette";
  EXPECT_NE(caps->attribute[0x1E].find("\x1b[44m"), std::string::npos) << "blue background";
  EXPECT_NE(caps->attribute[0x87].find("\x1b[5m"), std::string::npos) << "bit 7 blinks";
  EXPECT_NE(caps->shape_normal, caps->shape_tall);
  auto linux_console = TerminalCaps::from_terminfo("linux", -1);
  ASSERT_TRUE(linux_console);
  EXPECT_NE(linux_console->attribute[0x0E].find("\x1b[1m"), std::string::npos) << "8 colours: bright is bold";
  EXPECT_FALSE(TerminalCaps::from_terminfo("no-such-terminal", -1));
}

// Terminfo padding ("$<5>") is a delay for curses' output routine; sent raw it
// shows as text and pushes the screen sideways.
TEST(TerminalCaps, NoStringCarriesTerminfoPadding) {
  for (const char* type :
       {"vt100", "vt102", "vt220", "linux", "xterm", "xterm-256color", "screen", "tmux-256color", "ansi"}) {
    const auto caps = TerminalCaps::from_terminfo(type, -1);
    ASSERT_TRUE(caps) << type;
    std::vector<std::string> sent = {
        caps->clear,           caps->plain,       caps->cursor_hide,       caps->cursor_show,       caps->shape_normal,
        caps->shape_tall,      caps->shape_reset, caps->enter_screen_mode, caps->leave_screen_mode, caps->beep,
        caps->reset_sequence()};
    sent.insert(sent.end(), caps->move_to.begin(), caps->move_to.end());
    sent.insert(sent.end(), caps->attribute.begin(), caps->attribute.end());
    for (std::size_t i = 0; i < sent.size(); ++i) {
      EXPECT_EQ(sent[i].find("$<"), std::string::npos) << type << ", string " << i << ": " << sent[i];
    }
  }
}

// Without an alternate screen the program's last screen would stay behind the
// prompt: the reset clears it and puts the cursor at the start of the last row.
TEST(TerminalCaps, WithoutAnAlternateScreenTheResetClears) {
  struct Case {
    const char* type;
    bool alternate;
  };
  for (const Case& c : {Case{"vt100", false}, Case{"linux", false}, Case{"xterm", true}, Case{"tmux-256color", true}}) {
    const auto caps = TerminalCaps::from_terminfo(c.type, -1);
    ASSERT_TRUE(caps) << c.type;
    EXPECT_EQ(caps->alternate_screen, c.alternate) << c.type;
    const std::string reset = caps->reset_sequence();
    // (25 - 1) * 80 = 1920, the entry for the first cell of row 25. It has to follow the clear,
    // because clearing moves the cursor to the top left.
    const std::string last_row = caps->move_to[(kScreenRows - 1) * kScreenCols];
    const std::string clear_then_last_row = caps->clear + last_row;
    EXPECT_EQ(reset.find(clear_then_last_row) != std::string::npos, !c.alternate) << c.type << ": " << reset;
  }
}

TEST(Terminal, SizeNotice) {
  // Rows come first in the call but columns first in the text. An empty result means the screen
  // fits.
  EXPECT_EQ(
      Terminal::size_notice(20, 70),
      "SCREEN NEEDS 80 x 25 - THIS TERMINAL IS 70 x 20\r\nENLARGE THE WINDOW TO 80 x 25, OR PRESS CTRL-C TO LEAVE");
  EXPECT_EQ(
      Terminal::size_notice(24, 80),
      "SCREEN NEEDS 80 x 25 - THIS TERMINAL IS 80 x 24\r\nENLARGE THE WINDOW TO 80 x 25, OR PRESS CTRL-C TO LEAVE");
  // At 20 columns there is no room for the terminal's own size, and the second line is cut after
  // its 20th character so that it does not wrap.
  EXPECT_EQ(Terminal::size_notice(24, 20), "SCREEN NEEDS 80 x 25\r\nENLARGE THE WINDOW T");
  EXPECT_EQ(Terminal::size_notice(25, 80), "");
  EXPECT_EQ(Terminal::size_notice(50, 132), "");
}

// ---------------------------------------------------------------- through a pseudo-terminal

class PtyTest : public testing::Test {
 protected:
  // The slave end is what the Terminal under test uses as keyboard and display. Its modes are
  // saved before a Terminal exists, as the state it has to be put back to.
  void SetUp() override {
    winsize size{kScreenRows, kScreenCols, 0, 0};
    ASSERT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    ASSERT_EQ(::tcgetattr(slave_, &original_), 0);
  }
  void TearDown() override {
    // HungUpTerminalEndsThroughTheFatalPath closes the master end itself and sets -1; a second
    // close could hit a descriptor that was given out again.
    if (master_ >= 0) ::close(master_);
    ::close(slave_);
  }

  std::unique_ptr<Terminal> open_terminal(bool take_over_screen = false) {
    TerminalOptions options;
    options.input_fd = slave_;
    options.output_fd = slave_;
    options.terminal_type = "xterm-256color";
    options.take_over_screen = take_over_screen;
    return std::make_unique<Terminal>(options);
  }

  bool modes_as_at_start() const {
    termios now{};
    return ::tcgetattr(slave_, &now) == 0 && now.c_lflag == original_.c_lflag && now.c_iflag == original_.c_iflag;
  }

  // Everything the terminal has sent until it stays quiet for a while.
  std::string sent(int quiet_ms = 100) {
    std::string out;
    pollfd p{master_, POLLIN, 0};
    // Reading consumes: bytes returned here are not seen by a later call. An empty string means
    // that nothing came within quiet_ms, so checks for silence cost that time.
    while (::poll(&p, 1, quiet_ms) > 0) {
      char buffer[4096];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }

  void type(std::string_view bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  void resize(unsigned short rows, unsigned short cols) {
    winsize size{rows, cols, 0, 0};
    // Nothing here makes the pseudo-terminal the controlling terminal of the test process, so the
    // kernel's own SIGWINCH would not reach it and the signal is raised by hand.
    ASSERT_EQ(::ioctl(master_, TIOCSWINSZ, &size), 0);
    ::raise(SIGWINCH);
  }

  int master_ = -1;
  int slave_ = -1;
  termios original_{};
};

TEST_F(PtyTest, PresentSendsChangesOnly) {
  auto terminal = open_terminal();
  EXPECT_NE(sent().find("\x1b[?1049h"), std::string::npos) << "alternate screen";
  VideoBuffer screen;
  screen.at(1, 1) = {201, 0x1F};
  terminal->present(screen);
  EXPECT_NE(sent().find("╔"), std::string::npos);
  terminal->present(screen);
  EXPECT_EQ(sent(), "");
  screen.at(12, 40).ch = 'Q';
  terminal->present(screen);
  EXPECT_EQ(sent(), "\x1b[12;40HQ");
}

TEST_F(PtyTest, KeysAreDecoded) {
  auto terminal = open_terminal();
  // In order: cursor down, F1, é as two UTF-8 bytes, and return. é becomes 130, its place in the
  // PC character set, not its Unicode number 233.
  type(
      "\x1b[B\x1bOP"
      "é\r");
  EXPECT_EQ(terminal->wait_key(), keys::kDown);
  EXPECT_EQ(terminal->wait_key(), keys::f(1));
  EXPECT_EQ(terminal->wait_key(), keys::character(130));
  EXPECT_EQ(terminal->wait_key(), keys::kEnter);
  EXPECT_EQ(terminal->poll_key(), std::nullopt);
  // ESC also begins the arrow and function keys; alone, with nothing after it, it has to come out
  // as the Esc key.
  type("\x1b");
  EXPECT_EQ(terminal->wait_key(), keys::kEsc);
}

TEST_F(PtyTest, PauseEndsOnAKeyAndLeavesIt) {
  auto terminal = open_terminal();
  type("x");
  const auto before = terminal->clock_ms();
  terminal->pause_ms(20'000);
  EXPECT_LT(terminal->clock_ms() - before, 10'000);
  EXPECT_EQ(terminal->poll_key(), keys::character('x'));
  terminal->pause_ms(30);
  EXPECT_GE(terminal->clock_ms() - before, 30);
}

TEST_F(PtyTest, DiscardDropsWaitingKeys) {
  auto terminal = open_terminal();
  type("abc");
  sent();  // let the bytes arrive
  terminal->discard_keys();
  EXPECT_EQ(terminal->poll_key(), std::nullopt);
}

TEST_F(PtyTest, SmallTerminalShowsTheNoticeAndResizeRedraws) {
  auto terminal = open_terminal();
  VideoBuffer screen;
  screen.at(3, 3).ch = 'Z';
  terminal->present(screen);
  sent();
  resize(20, 70);
  type("q");
  // Called for its effect, not its result: this is where the Terminal gets to notice the new size,
  // draw the notice and drop the q.
  terminal->poll_key();
  EXPECT_NE(sent().find("SCREEN NEEDS 80 x 25 - THIS TERMINAL IS 70 x 20"), std::string::npos);
  EXPECT_EQ(terminal->poll_key(), std::nullopt) << "keys at the notice are dropped";
  resize(30, 100);
  terminal->poll_key();
  const std::string redrawn = sent();
  EXPECT_NE(redrawn.find("\x1b[H\x1b[2J"), std::string::npos) << "cleared";
  EXPECT_NE(redrawn.find("\x1b[3;1H  Z"), std::string::npos) << "screen redrawn from the buffer";
}

TEST_F(PtyTest, DestructorRestoresTheTerminal) {
  {
    auto terminal = open_terminal();
    VideoBuffer screen;
    screen.cursor_visible = true;
    screen.cursor_shape = CursorShape::Tall;
    terminal->present(screen);
    // Empties the output of the start and the frame, so that reset below holds only what the
    // destructor sent.
    sent();
  }
  const std::string reset = sent();
  EXPECT_NE(reset.find("\x1b[?1049l"), std::string::npos) << "main screen";
  EXPECT_NE(reset.find("\x1b[?25h"), std::string::npos) << "cursor visible";
  EXPECT_NE(reset.find("\x1b[2 q"), std::string::npos) << "cursor shape";
  termios now{};
  ASSERT_EQ(::tcgetattr(slave_, &now), 0);
  EXPECT_EQ(now.c_lflag, original_.c_lflag);
  EXPECT_EQ(now.c_iflag, original_.c_iflag);
}

TEST_F(PtyTest, ExitSignalsEndThroughTheFatalPath) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    auto terminal = open_terminal();
    ::raise(sig);
    // raise returns and the program goes on; wait_key then turns the signal into a FatalError in
    // normal code, where destructors run. SIGINT is 2, so its status is 130, the shell's
    // convention for a death by signal.
    try {
      terminal->wait_key();
      ADD_FAILURE() << "no FatalError after " << signal_name(sig);
    } catch (const FatalError& e) {
      EXPECT_EQ(e.status, 128 + sig);
      EXPECT_EQ(e.message, std::string("ended by ") + signal_name(sig));
    }
  }
}

// Ways out that skip every destructor: the terminal is restored from the signal
// handler, and the program still dies of the signal.
TEST_F(PtyTest, CrashAndUnansweredSignalsRestoreAndReraise) {
  struct Case {
    const char* what;
    void (*end)();
    int signal;
  } cases[] = {
      {"segmentation fault", [] { ::raise(SIGSEGV); }, SIGSEGV},
      {"abort", [] { std::abort(); }, SIGABRT},
      {"two SIGTERMs the program does not react to",
       [] {
         ::raise(SIGTERM);
         ::raise(SIGTERM);
       },
       SIGTERM},
  };
  for (const Case& c : cases) {
    // The signal has to kill a process, so each case runs in a child, which shares the
    // pseudo-terminal; its output and modes can be examined from here after its death.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto terminal = open_terminal();
      // If the signal does not end the child, it leaves through _exit(0), which runs no test
      // cleanup in the copy, and the WIFSIGNALED check in the parent fails.
      c.end();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << c.what << ": status " << status;
    const std::string output = sent();
    EXPECT_NE(output.rfind("\x1b[?1049l"), std::string::npos) << c.what << ": main screen";
    // The last leave sequence must come after the last enter sequence; finding it somewhere in the
    // output would not show which screen the terminal ended on.
    EXPECT_GT(output.rfind("\x1b[?1049l"), output.rfind("\x1b[?1049h")) << c.what;
    termios now{};
    ASSERT_EQ(::tcgetattr(slave_, &now), 0);
    EXPECT_EQ(now.c_lflag, original_.c_lflag) << c.what << ": modes";
  }
}

TEST_F(PtyTest, HungUpTerminalEndsThroughTheFatalPath) {
  auto terminal = open_terminal();
  sent();
  ::close(master_);
  master_ = -1;
  // With the master end closed, a read on the slave reports a hang-up. wait_key must throw then,
  // as no key can come any more.
  EXPECT_THROW(terminal->wait_key(), FatalError);
}

// The hand-over to the next program of the suite: the screen stays in screen
// mode with its last contents, only the keyboard's modes are put back.
TEST_F(PtyTest, AHandedOverScreenStaysInScreenMode) {
  std::string restore;
  {
    auto terminal = open_terminal();
    VideoBuffer screen;
    screen.at(12, 30).ch = 'R';
    terminal->present(screen);
    sent();
    // Returns the restoring bytes in place of sending them and makes the destructor leave the
    // screen alone; the inner braces let that destructor run before the checks.
    restore = terminal->hand_over_screen();
  }
  const std::string at_end = sent();
  EXPECT_EQ(at_end, "") << "nothing may change the screen";
  EXPECT_TRUE(modes_as_at_start());
  EXPECT_NE(restore.find("\x1b[?1049l"), std::string::npos) << "the bytes that restore it, should the start fail";
}

// Taking a screen over: nothing is cleared until the first present, which draws
// the whole screen.
TEST_F(PtyTest, ATakenOverScreenStaysUntilTheFirstPresent) {
  auto terminal = open_terminal(true);
  EXPECT_EQ(sent(), "") << "the previous program's last screen must stay";
  VideoBuffer screen;
  screen.at(3, 3).ch = 'Z';
  terminal->present(screen);
  const std::string first = sent();
  EXPECT_NE(first.find("\x1b[H\x1b[2J"), std::string::npos) << "cleared with the first screen";
  EXPECT_NE(first.find("Z"), std::string::npos);
}

// Line mode for a program run in between, and back.
TEST_F(PtyTest, SuspendGivesTheTerminalBackAndResumeRedraws) {
  auto terminal = open_terminal();
  VideoBuffer screen;
  screen.at(5, 5).ch = 'Q';
  terminal->present(screen);
  sent();
  terminal->suspend();
  EXPECT_NE(sent().find("\x1b[?1049l"), std::string::npos) << "main screen while suspended";
  EXPECT_TRUE(modes_as_at_start()) << "cooked keys while suspended";
  terminal->present(screen);
  EXPECT_EQ(sent(), "") << "nothing is drawn while suspended";
  terminal->resume();
  const std::string back = sent();
  EXPECT_NE(back.find("\x1b[?1049h"), std::string::npos) << "alternate screen again";
  EXPECT_NE(back.find("Q"), std::string::npos) << "the whole screen again";
  EXPECT_FALSE(modes_as_at_start()) << "raw keys again";
}

// Standard output into a pipe for the time of the test.
class CapturedStdout {
 public:
  CapturedStdout() {
    // Text still in stdio's buffer belongs to the old standard output; without the flush it would
    // end up in the pipe.
    std::fflush(stdout);
    if (::pipe(pipe_) != 0) ADD_FAILURE() << "no pipe";
    saved_ = ::dup(STDOUT_FILENO);
    ::dup2(pipe_[1], STDOUT_FILENO);
  }
  ~CapturedStdout() { put_back(); }
  std::string taken() {
    // Closes the write ends first: read returns 0 only when none is left open, and the loop below
    // would otherwise wait forever.
    put_back();
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipe_[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
    return out;
  }

 private:
  void put_back() {
    // Makes a second call do nothing, as taken() and then the destructor both come here.
    if (saved_ < 0) return;
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
    ::close(pipe_[1]);
    saved_ = -1;
  }
  int pipe_[2] = {-1, -1};
  int saved_ = -1;
};

// The next program of the suite learns from the environment that the screen is
// handed on; when it cannot be started, the terminal is restored here.
TEST(ScreenHandOver, AFailedStartRestoresTheTerminal) {
  std::string mark_during_start;
  std::string own_mark;
  CapturedStdout out;
  // The callable plays the failed start: it looks at the environment as the started program would
  // and returns an error, which must come back unchanged.
  const int error = start_on_handed_screen("RESTORE-BYTES", [&] {
    const char* mark = std::getenv("LEAGUE_SCREEN_HANDED_ON");
    mark_during_start = mark != nullptr ? mark : "";
    own_mark = screen_hand_over_mark();  // what the started program, the same process, finds
    return ENOENT;
  });
  EXPECT_EQ(out.taken(), "RESTORE-BYTES");
  EXPECT_EQ(error, ENOENT);
  EXPECT_EQ(mark_during_start, own_mark);
  EXPECT_FALSE(mark_during_start.empty());
  EXPECT_EQ(std::getenv("LEAGUE_SCREEN_HANDED_ON"), nullptr) << "the mark must not stay after a failed start";
}

// The started program takes the mark out of its environment at once; a screen
// that no Terminal takes over is left to it (here: standard output is no
// terminal, so nothing is written).
TEST(ScreenHandOver, TheStartedProgramTakesTheMarkAway) {
  ::setenv("LEAGUE_SCREEN_HANDED_ON", screen_hand_over_mark().c_str(), 1);
  // The constructor removes the variable; take() then answers whether the screen was handed on,
  // and says yes once.
  HandedOnScreen handed_on;
  EXPECT_EQ(std::getenv("LEAGUE_SCREEN_HANDED_ON"), nullptr);
  EXPECT_TRUE(handed_on.take());
  EXPECT_FALSE(handed_on.take()) << "taken over once";
  HandedOnScreen nothing_handed_on;
  EXPECT_FALSE(nothing_handed_on.take());
}

// Only the mark this process set on this terminal hands the screen on: a mark
// exported in a shell, or one of another process or terminal, is taken away all
// the same and the program starts as usual.
TEST(ScreenHandOver, OnlyTheMarkOfThisProcessOnThisTerminalHandsTheScreenOn) {
  const std::string own = screen_hand_over_mark();
  ASSERT_FALSE(own.empty());
  const std::size_t first = own.find(':');
  const std::size_t second = own.find(':', first + 1);
  ASSERT_NE(second, std::string::npos) << own;
  const std::string pid = own.substr(0, first);
  const std::string dev = own.substr(first + 1, second - first - 1);
  const std::string ino = own.substr(second + 1);
  // Changes a single part of pid:dev:ino by 1, so that a refused mark differs from the valid one
  // in just that place.
  const auto plus_one = [](const std::string& number) { return std::to_string(std::stoull(number) + 1); };
  struct Case {
    std::string mark;
    bool handed_on;
  };
  // A part too many and a part too few are refused as well, so the whole text has to match and not
  // just its beginning.
  const Case cases[] = {
      {own, true},
      {"1", false},
      {"", false},
      {plus_one(pid) + ":" + dev + ":" + ino, false},  // set by another process
      {pid + ":" + plus_one(dev) + ":" + ino, false},  // on another terminal
      {pid + ":" + dev + ":" + plus_one(ino), false},
      {own + ":1", false},
      {pid + ":" + dev, false},
  };
  for (const Case& c : cases) {
    ::setenv("LEAGUE_SCREEN_HANDED_ON", c.mark.c_str(), 1);
    HandedOnScreen handed_on;
    EXPECT_EQ(std::getenv("LEAGUE_SCREEN_HANDED_ON"), nullptr) << c.mark;
    EXPECT_EQ(handed_on.take(), c.handed_on) << "mark \"" << c.mark << "\"";
  }
}

}  // namespace
}  // namespace league
