#include "support/pty_run.hpp"

#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

void close_all(std::initializer_list<int> fds) {
  for (int fd : fds) close(fd);
}

}  // namespace

CommandResult run_in_terminal(
    const std::string& program, const std::vector<std::string>& arguments,
    const std::string& directory, const TerminalOptions& options,
    const std::function<void(const std::string& out, const TerminalRun& run)>& on_out) {
  CommandResult result;
  int terminal = -1;
  int side = -1;
  winsize size{};
  size.ws_row = 24;
  size.ws_col = options.columns;
  if (openpty(&terminal, &side, nullptr, nullptr, &size) != 0) return result;
  termios modes{};
  tcgetattr(side, &modes);
  modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  tcsetattr(side, TCSANOW, &modes);
  int out_pipe[2];
  int err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) {
    close_all({terminal, side});
    return result;
  }

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    // A session of its own with the terminal as its controlling one, so
    // that a Ctrl-C written to the terminal reaches the program.
    setsid();
    ioctl(side, TIOCSCTTY, 0);
    dup2(side, 0);
    dup2(options.out_is_terminal ? side : out_pipe[1], 1);
    dup2(options.err_is_terminal ? side : err_pipe[1], 2);
    close_all({terminal, side, out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]});
    restore_child_signals();
    if (chdir(directory.c_str()) != 0) _exit(126);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close_all({side, out_pipe[1], err_pipe[1]});
  if (child < 0) {
    close_all({terminal, out_pipe[0], err_pipe[0]});
    return result;
  }
  // The terminal is read in place of the stream it carries; the pipe of a
  // stream on the terminal has no writer and ends at once. The terminal
  // stays open until the program has ended even when no stream is on it:
  // closing it would hang up the program's session.
  const bool err_alone_on_terminal = options.err_is_terminal && !options.out_is_terminal;
  const int out_fd = options.out_is_terminal ? dup(terminal) : out_pipe[0];
  const int err_fd = err_alone_on_terminal ? dup(terminal) : err_pipe[0];
  if (options.out_is_terminal) close(out_pipe[0]);
  if (err_alone_on_terminal) close(err_pipe[0]);
  const TerminalRun run{child, terminal};
  drain_outputs(out_fd, err_fd, result, [&](const std::string& out) {
    if (on_out) on_out(out, run);
  });
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  close(terminal);
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.exit_code = 128 + WTERMSIG(status);
  return result;
}
