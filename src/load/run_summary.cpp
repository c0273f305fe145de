#include "load/run_summary.hpp"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "base/json_text.hpp"
#include "base/messages.hpp"
#include "base/output_file.hpp"
#include "cli/run_settings.hpp"
#include "load/rejected_records.hpp"
#include "load/run_state.hpp"
#include "load/sql_error_policies.hpp"
#include "sqlclient/connect_target.hpp"

namespace {

// What the summary tells beyond the settings and LoadProgress. A process
// that ends other than through end_run ended on a fatal error: status 1.
// For a signal, the summary up to its last two fields is kept as it stood
// at the last commit point or index step, in two texts, so that the next is
// composed while a signal may still arrive and write the current one.
struct RunSummary {
  std::string engine;                      // the engine's name once chosen
  std::string server;                      // -s with its passwords masked
  std::vector<std::string> indexes_built;  // in the order they were built
  bool statistics_updated = false;
  int exit_status = EXIT_FAILURE;
  std::string path;                         // <log base>.summary.json
  timespec start{};                         // when the log was opened
  std::array<std::string, 2> published;     // the summary's head, for a signal
  volatile std::sig_atomic_t current = -1;  // the head to write; -1 for none
};

RunSummary summary;

void add_key(std::string& json, const char* key) {
  json += json.size() > 1 ? ",\n  " : "\n  ";
  append_json_string(json, key);
  json += ": ";
}

void add_text(std::string& json, const char* key, const std::string& text) {
  add_key(json, key);
  append_json_string(json, text);
}

// A text that is empty stands for a value the run never had: null.
void add_text_or_null(std::string& json, const char* key, const std::string& text) {
  if (text.empty()) {
    add_key(json, key);
    json += "null";
  } else {
    add_text(json, key, text);
  }
}

void add_number(std::string& json, const char* key, long long number) {
  add_key(json, key);
  json += std::to_string(number);
}

void add_rejects(std::string& json) {
  const RejectsFiles files = rejects_files();
  add_key(json, "rejects");
  if (files.shp.empty()) {
    json += "null";
    return;
  }
  json += "{\"data_set\": ";
  append_json_string(json, files.shp);
  json += ", \"csv\": ";
  append_json_string(json, files.csv);
  json += "}";
}

// Digits of `number` (not negative) into `out`, which holds 20; returns the
// count. A signal handler may call it, as it may the two below.
std::size_t decimal_digits(long long number, char* out) {
  char reversed[20];
  std::size_t count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0 && count < sizeof reversed);
  for (std::size_t i = 0; i < count; ++i) out[i] = reversed[count - 1 - i];
  return count;
}

long long elapsed_tenths() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const long long nanoseconds =
      (now.tv_sec - summary.start.tv_sec) * 1'000'000'000LL + (now.tv_nsec - summary.start.tv_nsec);
  return nanoseconds / 100'000'000;
}

// The summary's last two fields and its end, after its head.
struct SummaryTail {
  char text[96];
  std::size_t length = 0;

  void add(const char* piece) {
    for (; *piece != '\0' && length < sizeof text; ++piece) text[length++] = *piece;
  }
  void add_number(long long number) {
    if (length + 21 > sizeof text) return;
    if (number < 0) text[length++] = '-';
    length += decimal_digits(number < 0 ? -number : number, text + length);
  }
};

SummaryTail compose_tail(long long tenths, int status) {
  SummaryTail tail;
  tail.add(",\n  \"elapsed_seconds\": ");
  tail.add_number(tenths / 10);
  tail.add(".");
  tail.add_number(tenths % 10);
  tail.add(",\n  \"exit_status\": ");
  tail.add_number(status);
  tail.add("\n}\n");
  return tail;
}

bool write_all(int fd, const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(fd, text, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
  return true;
}

// The whole summary from its head; false with errno set when it could not
// be written.
bool write_summary_file(const std::string& head, int status) {
  const SummaryTail tail = compose_tail(elapsed_tenths(), status);
  const int fd = open_output_descriptor(summary.path.c_str(), OutputOpen::empty_first);
  if (fd < 0) return false;
  const bool written =
      write_all(fd, head.data(), head.size()) && write_all(fd, tail.text, tail.length);
  const int error = errno;
  const bool closed = close(fd) == 0;
  if (!written) errno = error;
  return written && closed;
}

void write_summary() {
  if (write_summary_file(compose_summary_head(), summary.exit_status)) return;
  // Exiting from an exit handler is undefined, and a script that finds no
  // summary must not take the run for done: the process ends here with 1,
  // its output flushed first, as the other exit steps have run.
  const int error = errno;
  std::fflush(nullptr);
  std::fprintf(stderr, "\nWrite to summary file %s failed: %s.\n", summary.path.c_str(),
               std::strerror(error));
  _exit(EXIT_FAILURE);
}

void publish_summary() {
  if (summary.path.empty()) return;
  const int next = summary.current == 0 ? 1 : 0;
  summary.published[next] = compose_summary_head();
  // The handler must not see the new index before the text it points to.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  summary.current = next;
}

}  // namespace

void write_run_summary_at_exit() {
  summary = RunSummary{};
  summary.server = run_settings.server_given ? masked_server(run_settings.server) : "";
  summary.path = log_base_name() + ".summary.json";
  clock_gettime(CLOCK_MONOTONIC, &summary.start);
  [[maybe_unused]] static const int at_exit = std::atexit(write_summary);
}

void write_run_summary_on_signal(int number) {
  const int current = summary.current;
  if (current < 0) return;
  const std::string& head = summary.published[current];
  const SummaryTail tail = compose_tail(elapsed_tenths(), 128 + number);
  const int fd = open_output_descriptor(summary.path.c_str(), OutputOpen::empty_first);
  if (fd < 0) return;
  if (write_all(fd, head.data(), head.size())) write_all(fd, tail.text, tail.length);
  close(fd);
}

void note_summary_commit_point() {
  publish_summary();
}

void note_summary_engine(const char* name) {
  summary.engine = name;
}

void note_summary_index(const char* name) {
  summary.indexes_built.emplace_back(name);
  publish_summary();
}

void note_summary_statistics() {
  summary.statistics_updated = true;
  publish_summary();
}

void note_summary_exit_status(int status) {
  summary.exit_status = status;
}

std::string compose_summary_head() {
  const RunSettings& s = run_settings;
  const LoadProgress& p = load_progress;
  std::string json = "{";
  add_text(json, "mode", s.mode);
  add_text(json, "data_set", s.filename);
  add_text_or_null(json, "engine", summary.engine);
  add_text(json, "database", s.database);
  add_text_or_null(json, "server", summary.server);
  add_text(json, "table", s.tabname);
  add_text(json, "column", s.colname);
  add_number(json, "srid", s.srid);
  add_number(json, "rows_read", std::int64_t{p.rows_processed} + p.rows_skipped);
  add_number(json, "rows_inserted", std::int64_t{p.rows_processed} - p.rows_rejected);
  add_number(json, "rows_rejected", p.rows_rejected);
  add_number(json, "rows_skipped", p.rows_skipped);
  add_number(json, "last_committed_row", p.last_committed_row);
  add_key(json, "indexes_built");
  json += "[";
  for (std::size_t i = 0; i < summary.indexes_built.size(); ++i) {
    if (i > 0) json += ", ";
    append_json_string(json, summary.indexes_built[i]);
  }
  json += "]";
  add_key(json, "statistics_updated");
  json += summary.statistics_updated ? "true" : "false";
  add_text(json, "log", log_name);
  add_rejects(json);
  return json;
}
