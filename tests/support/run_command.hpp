// Runs the mapfeed binary as a user would, without a shell, and captures
// what it writes.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct CommandResult {
  std::string out;     // everything written to standard output
  std::string err;     // everything written to standard error
  int exit_code = -1;  // the exit status; 128 + signal number when killed by a signal
};

// Runs `program` with `arguments` (without the program name) in `directory`,
// standard input read from /dev/null.
// Reads a child's standard output and error until both have ended (a
// terminal whose other side is closed reads as an error), so that a child
// filling one cannot block while the other is read. `on_out`, when set, sees
// all of standard output so far each time more arrives.
void drain_outputs(int out_fd, int err_fd, CommandResult& result,
                   const std::function<void(const std::string& out)>& on_out);

// In a child between fork and exec: the stop signals back to their default.
// A test binary started in the background of a script (as CI's shuffled
// shards are) has SIGINT and SIGQUIT ignored, which exec would hand on, and
// a program under test must meet them as a user's would.
void restore_child_signals();

CommandResult run_command(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& directory);

// The same for the mapfeed binary under test.
CommandResult run_mapfeed(const std::vector<std::string>& arguments, const std::string& directory);
