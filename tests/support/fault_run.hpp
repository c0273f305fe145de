// Runs the mapfeed binary under a fault: a watcher that sees its console
// output as it comes and may stop or kill it, and a limit on the size of
// the files it writes. Standard output is a pipe, as for a load whose
// console goes to a file, which shows every commit point, or a terminal, as
// for a user, which shows a progress line in their place.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "support/run_command.hpp"

struct FaultPlan {
  // Called with the child's process id and all of its standard output so
  // far, each time more arrives; it may signal the child.
  std::function<void(pid_t child, const std::string& out)> watch;
  // Called with the child's process id once it runs.
  std::function<void(pid_t child)> started;
  // RLIMIT_FSIZE in bytes for the child, which then meets EFBIG instead of
  // SIGXFSZ; negative for no limit.
  long file_size_limit = -1;
  // RLIMIT_AS in bytes for the child, so that memory runs out as under
  // `ulimit -v`; negative for no limit.
  long address_space_limit = -1;
  // RLIMIT_CORE unlimited for the child, so that a signal that dumps core
  // leaves one where the system's core_pattern says.
  bool core_dumps = false;
  bool console_on_terminal = false;
  // NAME=VALUE entries added to the child's environment.
  std::vector<std::string> environment;
};

CommandResult run_mapfeed_with_fault(const std::vector<std::string>& arguments,
                                     const std::string& directory, const FaultPlan& plan);

// True when process `pid` holds the file at `path` open.
bool has_file_open(pid_t pid, const std::string& path);

// Polls `condition` every few milliseconds until it holds, so that a test
// waits for evidence that another process got somewhere instead of for a
// fixed time. False when it has not held within `limit`.
bool poll_until(const std::function<bool()>& condition,
                std::chrono::milliseconds limit = std::chrono::seconds(30));

// How often `text` occurs in `out`.
int count_of(const std::string& out, const std::string& text);

// Expects a load to have ended on a lock another load holds: exit status 1
// after an SQL error -244 reported under `heading`.
void expect_ended_on_lock(const CommandResult& result,
                          const std::string& heading = "EXEC SQL error ...");
