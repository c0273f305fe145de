/*
 * Starts a program in a child process with its outputs on two pipes, gathers both until they end,
 * and only then collects the exit status. A result whose exit_code is still -1 with empty outputs
 * means that no child was started.
 */
#include "support/run_command.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

void drain_outputs(int out_fd, int err_fd, CommandResult& result,
                   const std::function<void(const std::string& out)>& on_out) {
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
        if (i == 0 && on_out) on_out(result.out);
      } else if (got == 0 || errno != EINTR) {
        close(fds[i].fd);
        // poll skips a negative descriptor and reports no events for it, so the other output can
        // go on alone.
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
}

void restore_child_signals() {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGQUIT, SIG_DFL);
}

CommandResult run_command(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& directory) {
  CommandResult result;
  int out_pipe[2];
  int err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return result;

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    int null_fd = open("/dev/null", O_RDONLY);
    dup2(null_fd, 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    // Only 1 and 2 may hold the pipes: a server the program leaves running
    // (pg_ctl start) would keep the other copies open, and the outputs
    // would never end.
    for (int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) {
      if (fd > 2) close(fd);
    }
    restore_child_signals();
    // _exit leaves the stdio buffers copied from the parent unflushed. The caller sees 126 or 127
    // as the exit code.
    if (chdir(directory.c_str()) != 0) _exit(126);
    // No PATH search takes place, and a relative program path is resolved after the chdir, so from
    // `directory`.
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // While the parent held a write end, read would never report the end and the drain would not
  // finish.
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (child < 0) {
    close(out_pipe[0]);
    close(err_pipe[0]);
    return result;
  }
  // Drain before waiting: a child blocked on a full pipe would never exit.
  drain_outputs(out_pipe[0], err_pipe[0], result, nullptr);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  // A child killed by SIGKILL (9) gives 137.
  if (WIFSIGNALED(status)) result.exit_code = 128 + WTERMSIG(status);
  return result;
}

CommandResult run_mapfeed(const std::vector<std::string>& arguments, const std::string& directory) {
  return run_command(MAPFEED_BINARY, arguments, directory);
}
