// Runs the mapfeed binary as a user would, without a shell, and captures
// what it writes.
#pragma once

#include <string>
#include <vector>

struct CommandResult {
  std::string out;     // everything written to standard output
  std::string err;     // everything written to standard error
  int exit_code = -1;  // the exit status; 128 + signal number when killed by a signal
};

// Runs `program` with `arguments` (without the program name) in `directory`,
// standard input read from /dev/null.
CommandResult run_command(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& directory);

// The same for the mapfeed binary under test.
CommandResult run_mapfeed(const std::vector<std::string>& arguments, const std::string& directory);
