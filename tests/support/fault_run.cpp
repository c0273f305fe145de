#include "support/fault_run.hpp"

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

namespace {

// Reads the terminal and the error pipe until both have ended (a terminal
// whose other side is closed reads as an error).
void follow_output(pid_t child, int out_fd, int err_fd, const FaultPlan& plan,
                   CommandResult& result) {
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_count = 2;
  while (open_count > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char chunk[4096];
      const ssize_t got = read(fds[i].fd, chunk, sizeof chunk);
      if (got > 0) {
        sinks[i]->append(chunk, static_cast<std::size_t>(got));
        if (i == 0 && plan.watch) plan.watch(child, result.out);
      } else if (got == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
}

}  // namespace

CommandResult run_mapfeed_with_fault(const std::vector<std::string>& arguments,
                                     const std::string& directory, const FaultPlan& plan) {
  CommandResult result;
  int terminal = -1;
  int console = -1;
  termios raw{};
  cfmakeraw(&raw);  // no line-end translation
  if (plan.console_to_pipe) {
    int out_pipe[2];
    if (pipe(out_pipe) != 0) return result;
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
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(plan.file_size_limit),
                         static_cast<rlim_t>(plan.file_size_limit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (chdir(directory.c_str()) != 0) _exit(126);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(console);
  close(err_pipe[1]);
  if (child < 0) {
    close(terminal);
    close(err_pipe[0]);
    return result;
  }
  follow_output(child, terminal, err_pipe[0], plan, result);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.exit_code = 128 + WTERMSIG(status);
  return result;
}

int count_of(const std::string& out, const std::string& text) {
  int count = 0;
  for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1))
    ++count;
  return count;
}
