// Runs a program with a pseudo-terminal in place of its standard output,
// its standard error or both, as a person at a terminal would run it, and
// captures what it writes.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "support/run_command.hpp"

struct TerminalOptions {
  bool out_is_terminal = true;  // standard output goes to the terminal, else to a pipe
  bool err_is_terminal = true;  // standard error goes to the terminal, else to a pipe
  unsigned short columns = 80;  // the terminal's width, as a window size reports it
};

// What a test may do while the program runs: `terminal` is the master side
// (writing "\x03" to it is a Ctrl-C at the keyboard), `child` the program's
// process, the leader of the terminal's session and foreground group.
struct TerminalRun {
  pid_t child;
  int terminal;
};

// Runs `program` with `arguments` (without the program name) in
// `directory`. Standard input is the terminal. The terminal passes the
// program's bytes as written (no carriage return is added before a line
// feed), so a "\r" in the result is the program's own. With both streams on
// the terminal, `out` holds what they wrote, interleaved as it arrived, and
// `err` stays empty. `on_out`, when set, sees all of `out` so far each time
// more arrives.
CommandResult run_in_terminal(
    const std::string& program, const std::vector<std::string>& arguments,
    const std::string& directory, const TerminalOptions& options = {},
    const std::function<void(const std::string& out, const TerminalRun& run)>& on_out = nullptr);
