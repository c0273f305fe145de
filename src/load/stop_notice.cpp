#include "load/stop_notice.hpp"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/messages.hpp"
#include "cli/command_echo.hpp"
#include "cli/run_settings.hpp"
#include "load/run_summary.hpp"
#include "load/sql_error_policies.hpp"
#include "shapefile/dbf_table.hpp"

namespace {

// The switches of a create or init that mode append refuses.
constexpr const char* kRefusedByAppend[] = {"-in", "-put", "-ext", "-next", "-noidx", "-srid"};
// The switches of mapfeed that mapfeed-index takes.
constexpr const char* kIndexSwitches[] = {"-l", "-D", "-s", "-u", "-p"};

// The signals that end a load from outside, each with the line it starts
// the notice with.
struct StopSignal {
  int number;
  const char* line;
};
constexpr StopSignal kStopSignals[] = {
    {SIGINT, "\nInterrupted.\n"},
    {SIGTERM, "\nTerminated.\n"},
    {SIGHUP, "\nHung up.\n"},
};

// The notice as it stands. Two texts, so that the next one is composed
// while a signal may still arrive and write the current one.
struct StopNotice {
  std::string texts[2];
  volatile std::sig_atomic_t current = -1;  // the text to write; -1 for none
  bool armed = false;                       // the handlers are in place and the notice holds
  bool builds_indexes = false;              // the notice gives mapfeed-index too
  bool without_cursor = false;              // the append goes without -ic
  bool terminal = false;                    // standard output is a terminal
  std::int32_t last_committed_row = 0;      // 0 before the first commit
  std::int32_t row_in_doubt = 0;            // the last row of a COMMIT whose answer was lost
  std::int32_t resume_row = 0;              // the append's -b
  std::int32_t row_of_first_id = 1;         // the row that gets first_id
  std::int32_t first_id = 1;                // the se_row_id of this run's first row
  sigset_t signals;                         // the stop signals, for holding them off
};

StopNotice notice;

void publish(std::string text) {
  const int next = notice.current == 0 ? 1 : 0;
  notice.texts[next] = std::move(text);
  // The handler must not see the new index before the text it points to.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  notice.current = next;
}

std::string append_command() {
  const bool from_table = !database_logged || notice.row_in_doubt > 0;
  const std::string begin = from_table ? "N" : std::to_string(notice.resume_row);
  std::vector<SwitchChange> changes = {{"-o", "append"}, {"-b", begin}};
  for (const char* name : kRefusedByAppend) changes.push_back({name, std::nullopt, true});
  if (notice.without_cursor) changes.push_back({"-ic", std::nullopt, true});
  return format_command(changes);
}

std::string index_command() {
  return format_companion_command("mapfeed-index", kIndexSwitches);
}

// On a database without a log the engine commits rows in groups of its own,
// and which rows a stop kept is known only to the file.
std::string rows_heading() {
  const std::int32_t offset = notice.row_of_first_id - notice.first_id + 1;
  if (notice.row_in_doubt > 0) {
    return "\nThe connection was lost before the database answered the COMMIT of the rows up to "
           "row " +
           std::to_string(notice.row_in_doubt) + " of " + std::to_string(dbf_table.record_count) +
           ": whether they are in the table only the database knows. To finish the load, run this "
           "with N the table's MAX(se_row_id) + " +
           std::to_string(offset) + ":\n\n";
  }
  if (!database_logged) {
    return "\nThe database keeps no transaction log: the rows it kept are not known here. Once "
           "PRAGMA integrity_check answers ok (a file it finds damaged must be made anew), "
           "finish the load with N the table's MAX(se_row_id) + " +
           std::to_string(offset) + ":\n\n";
  }
  if (notice.last_committed_row == 0) {
    return "\nNo row of the load was committed. To load the rows, run:\n\n";
  }
  return "\nThe last committed row is " + std::to_string(notice.last_committed_row) + " of " +
         std::to_string(dbf_table.record_count) + ". To finish the load, run:\n\n";
}

void compose_rows_notice() {
  std::string text = rows_heading();
  text += "    " + append_command() + "\n";
  if (notice.builds_indexes) text += "    " + index_command() + "\n";
  publish(std::move(text));
}

void write_all(int fd, const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(fd, text, length);
    if (written <= 0) return;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}

// Only what a signal handler may do: writes, and the signal raised again.
extern "C" void write_notice_and_end(int number) {
  if (notice.terminal) write_all(STDOUT_FILENO, "\r\033[K", 4);
  for (const StopSignal& stop : kStopSignals) {
    if (stop.number == number) write_all(STDERR_FILENO, stop.line, std::strlen(stop.line));
  }
  const int current = notice.current;
  if (current >= 0) {
    write_all(STDERR_FILENO, notice.texts[current].data(), notice.texts[current].size());
  }
  write_run_summary_on_signal(number);
  std::signal(number, SIG_DFL);
  std::raise(number);
}

// A run whose load ends through a fatal error exits with the notice armed.
void write_notice_at_exit() {
  const int current = notice.current;
  if (!notice.armed || current < 0) return;
  std::fflush(stdout);
  std::fputs(notice.texts[current].c_str(), stderr);
}

}  // namespace

void arm_stop_notice(std::int32_t first_row, bool builds_indexes) {
  notice.builds_indexes = builds_indexes;
  notice.resume_row = first_row;
  notice.terminal = console_is_terminal();
  compose_rows_notice();
  if (!notice.armed) {
    std::atexit(write_notice_at_exit);
    sigemptyset(&notice.signals);
    for (const StopSignal& stop : kStopSignals) sigaddset(&notice.signals, stop.number);
    // A second signal waits for the first one's notice, which ends the run.
    struct sigaction action {};
    action.sa_handler = write_notice_and_end;
    action.sa_mask = notice.signals;
    for (const StopSignal& stop : kStopSignals) {
      // A signal ignored from the start (a load in the background of a
      // script, under nohup) stays ignored: it is not meant for this run.
      struct sigaction before {};
      sigaction(stop.number, nullptr, &before);
      if (before.sa_handler != SIG_IGN) sigaction(stop.number, &action, nullptr);
    }
  }
  notice.armed = true;
}

void note_row_ids(std::int32_t first_row, std::int32_t first_id) {
  if (!notice.armed) return;
  notice.row_of_first_id = first_row;
  notice.first_id = first_id;
  compose_rows_notice();
}

void hold_stop_signals() {
  if (notice.armed) pthread_sigmask(SIG_BLOCK, &notice.signals, nullptr);
}

void release_stop_signals() {
  if (notice.armed) pthread_sigmask(SIG_UNBLOCK, &notice.signals, nullptr);
}

void note_rows_committed(std::int32_t last_committed_row, std::int32_t resume_row) {
  if (!notice.armed) return;
  notice.last_committed_row = last_committed_row;
  notice.resume_row = resume_row;
  compose_rows_notice();
}

void note_commit_in_doubt(std::int32_t last_row) {
  if (!notice.armed) return;
  notice.row_in_doubt = last_row;
  compose_rows_notice();
}

void note_insert_cursor_refused() {
  if (!notice.armed) return;
  notice.without_cursor = true;
  compose_rows_notice();
}

void note_rows_all_in() {
  if (!notice.armed) return;
  if (!notice.builds_indexes) {
    notice.current = -1;
    return;
  }
  publish("\nEvery row is loaded. To build the indexes and statistics, run:\n\n    " +
          index_command() + "\n");
}

void disarm_stop_notice() {
  notice.current = -1;
  notice.armed = false;
}
