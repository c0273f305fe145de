/*
 * Checks run_in_terminal() with small /bin/sh scripts that report what they see of their streams,
 * the window size and an interrupt. Each script ends with an exit code of its own, which shows
 * that the code is passed through.
 */
#include "support/pty_run.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include "support/temp_dir.hpp"

namespace {

// Says which of its streams are terminals, on the stream it speaks of.
const char* const kWhichAreTerminals =
    "if test -t 1; then echo out-terminal; else echo out-pipe; fi;"
    "if test -t 2; then echo err-terminal >&2; else echo err-pipe >&2; fi; exit 3";

}  // namespace

TEST(TerminalRun, PutsTheChosenStreamsOnTheTerminal) {
  TempDir dir;
  const struct {
    bool out_is_terminal;
    bool err_is_terminal;
    const char* out;
    const char* err;
  } cases[] = {
      {true, true, "out-terminal\nerr-terminal\n", ""},
      {true, false, "out-terminal\n", "err-pipe\n"},
      {false, true, "out-pipe\n", "err-terminal\n"},
      {false, false, "out-pipe\n", "err-pipe\n"},
  };
  // With both streams on the terminal, the error line is expected in `out` and `err` stays empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.out) + c.err);
    const CommandResult result =
        run_in_terminal("/bin/sh", {"-c", kWhichAreTerminals}, dir.path.string(),
                        {c.out_is_terminal, c.err_is_terminal});
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.exit_code, 3);
  }
}

TEST(TerminalRun, ReportsItsWidthAndDeliversCtrlC) {
  TempDir dir;
  bool pressed = false;
  const CommandResult result = run_in_terminal(
      "/bin/sh",
      {"-c",
       "stty size; trap 'echo interrupted; exit 5' INT; echo ready; while :; do sleep 0.01; done"},
      dir.path.string(), {.columns = 100}, [&](const std::string& out, const TerminalRun& run) {
        // The callback gets all output so far each time, so "ready" is seen again; `pressed`
        // limits it to one Ctrl-C. Waiting for "ready" ensures that the trap is set.
        if (pressed || out.find("ready\n") == std::string::npos) return;
        pressed = true;
        ASSERT_EQ(write(run.terminal, "\x03", 1), 1);
      });
  // "24 100\n" is 7 characters and "ready\n" is 6, hence 13.
  EXPECT_EQ(result.out.substr(0, 13), "24 100\nready\n");
  EXPECT_NE(result.out.find("interrupted\n"), std::string::npos) << result.out;
  EXPECT_EQ(result.exit_code, 5);
}
