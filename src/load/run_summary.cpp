#include "load/run_summary.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/datetime.hpp"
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
struct RunSummary {
  std::string engine;                      // the engine's name once chosen
  std::string server;                      // -s with its passwords masked
  std::vector<std::string> indexes_built;  // in the order they were built
  bool statistics_updated = false;
  int exit_status = EXIT_FAILURE;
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

double elapsed_seconds() {
  DateTimeValue now;
  dbk_current_datetime(&now, TimeQualifier::hour_to_fraction1);
  return static_cast<double>(dbk_datetime_difference(now, run_start_time).tenths) / 10.0;
}

void write_summary() {
  const std::string name = log_base_name() + ".summary.json";
  const std::string json = compose_run_summary();
  std::FILE* file = open_output_file(name, OutputOpen::empty_first);
  if (file != nullptr && std::fputs(json.c_str(), file) >= 0 && std::fclose(file) == 0) return;
  // Exiting from an exit handler is undefined, and a script that finds no
  // summary must not take the run for done: the process ends here with 1,
  // its output flushed first, as the other exit steps have run.
  const int error = errno;
  std::fflush(nullptr);
  std::fprintf(stderr, "\nWrite to summary file %s failed: %s.\n", name.c_str(),
               std::strerror(error));
  _exit(EXIT_FAILURE);
}

}  // namespace

void write_run_summary_at_exit() {
  summary = RunSummary{};
  summary.server = run_settings.server_given ? masked_server(run_settings.server) : "";
  [[maybe_unused]] static const int at_exit = std::atexit(write_summary);
}

void note_summary_engine(const char* name) {
  summary.engine = name;
}

void note_summary_index(const char* name) {
  summary.indexes_built.emplace_back(name);
}

void note_summary_statistics() {
  summary.statistics_updated = true;
}

void note_summary_exit_status(int status) {
  summary.exit_status = status;
}

std::string compose_run_summary() {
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
  add_key(json, "elapsed_seconds");
  char elapsed[32];
  std::snprintf(elapsed, sizeof elapsed, "%.1f", elapsed_seconds());
  json += elapsed;
  add_number(json, "exit_status", summary.exit_status);
  add_text(json, "log", log_name);
  add_rejects(json);
  json += "\n}\n";
  return json;
}
