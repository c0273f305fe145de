/*
 * Forks and runs the binary with its output on a pipe or a pseudo-terminal, and applies the plan's
 * limits and environment in the child alone. The parent hands the plan's watcher the output
 * gathered so far while it drains both streams, then reaps the child and turns its wait status
 * into an exit code. The helpers after it look for evidence that another process got somewhere and
 * judge what a run printed.
 */
#include "support/fault_run.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

CommandResult run_mapfeed_with_fault(const std::vector<std::string>& arguments,
                                     const std::string& directory, const FaultPlan& plan) {
  CommandResult result;
  int terminal = -1;
  int console = -1;
  termios raw{};
  cfmakeraw(&raw);  // no line-end translation
  if (!plan.console_on_terminal) {
    int out_pipe[2];
    if (pipe(out_pipe) != 0) return result;
    // The pipe's read end stands where the pseudo-terminal's master would, so the code below
    // treats both cases alike.
    terminal = out_pipe[0];
    console = out_pipe[1];
  } else if (openpty(&terminal, &console, nullptr, &raw, nullptr) != 0) {
    return result;
  }
  int err_pipe[2];
  if (pipe(err_pipe) != 0) return result;

  const std::string program = MAPFEED_BINARY;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int null_fd = open("/dev/null", O_RDONLY);
    dup2(null_fd, 0);
    dup2(console, 1);
    dup2(err_pipe[1], 2);
    close(terminal);
    close(err_pipe[0]);
    if (plan.file_size_limit >= 0) {
      // At its default, SIGXFSZ would kill the process at the limit. Ignored, it lets the write
      // fail with EFBIG, and an ignored signal stays ignored across execv.
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(plan.file_size_limit),
                         static_cast<rlim_t>(plan.file_size_limit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (plan.address_space_limit >= 0) {
      const rlimit limit{static_cast<rlim_t>(plan.address_space_limit),
                         static_cast<rlim_t>(plan.address_space_limit)};
      setrlimit(RLIMIT_AS, &limit);
    }
    if (plan.core_dumps) {
      const rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
      setrlimit(RLIMIT_CORE, &limit);
    }
    // putenv keeps the pointer instead of copying, so the entries must live until execv; `plan`
    // outlasts it.
    for (const std::string& entry : plan.environment) putenv(const_cast<char*>(entry.c_str()));
    restore_child_signals();
    // _exit skips the exit handlers and stdio buffers that fork copied from the test process.
    if (chdir(directory.c_str()) != 0) _exit(126);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  if (plan.started) plan.started(child);
  // The parent must give up its write ends, or reading would not meet end of file after the child
  // has gone.
  close(console);
  close(err_pipe[1]);
  if (child < 0) {
    close(terminal);
    close(err_pipe[0]);
    return result;
  }
  drain_outputs(terminal, err_pipe[0], result, [&](const std::string& out) {
    if (plan.watch) plan.watch(child, out);
  });
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  // Death by signal is reported as a shell does it: SIGKILL (9) gives 137.
  if (WIFSIGNALED(status)) result.exit_code = 128 + WTERMSIG(status);
  return result;
}

bool has_file_open(pid_t pid, const std::string& path) {
  std::error_code error;
  // The links in /proc hold resolved absolute paths, so `path` is resolved before comparing. A
  // file that does not exist gives false.
  const std::filesystem::path wanted = std::filesystem::canonical(path, error);
  if (error) return false;
  const std::filesystem::path fds = "/proc/" + std::to_string(pid) + "/fd";
  for (const auto& fd : std::filesystem::directory_iterator(fds, error)) {
    if (std::filesystem::read_symlink(fd.path(), error) == wanted) return true;
  }
  return false;
}

bool poll_until(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    // The deadline is looked at after the condition, so even a limit of zero tests it once.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

int count_of(const std::string& out, const std::string& text) {
  int count = 0;
  // Moves on by one character, so overlapping matches count: "aa" occurs twice in "aaa".
  for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1))
    ++count;
  return count;
}

void expect_ended_on_lock(const CommandResult& result, const std::string& heading) {
  EXPECT_EQ(result.exit_code, 1) << result.out << result.err;
  // rfind from position 0 can match only at the very start, so nothing may precede the heading.
  EXPECT_EQ(result.err.rfind("\n" + heading + "\n\n", 0), 0u) << result.err;
  EXPECT_NE(result.err.find("-244"), std::string::npos) << result.err;
}
