#include "load/sql_error_policies.hpp"

#include <algorithm>
#include <cstring>

#include "base/messages.hpp"
#include "cli/run_settings.hpp"
#include "load/rejected_records.hpp"
#include "load/stop_notice.hpp"
#include "sqlclient/runtime.hpp"
#include "sqlclient/sqlcodes.hpp"

LoadProgress load_progress;
bool database_logged = false;

namespace {

// Each policy composes into a buffer of its own, never the statement text
// buffer, whose text the caller may still need. The buffers keep their
// storage, so rejecting a row allocates nothing once one has been rejected.
TextBuffer fatal_diagnostics;
TextBuffer row_diagnostics;
TextBuffer failed_row_diagnostics;
TextBuffer drop_diagnostics;

constexpr int kMessageTextMax = 255;

// One exception of the last statement, as GET DIAGNOSTICS gives it, with
// the terminators set and the length kept inside the message.
struct SqlException {
  std::int32_t code = 0;
  char state[6] = {};
  char message[kMessageTextMax + 1] = {};
  int shown = 0;  // characters of the message to show
};

SqlException read_sql_exception(int number) {
  SqlException exception;
  std::int32_t message_length = 0;
  sql_get_diagnostics_exception(number, &exception.code, exception.state, exception.message,
                                &message_length);
  exception.state[5] = '\0';
  exception.message[kMessageTextMax] = '\0';
  exception.shown = std::clamp(message_length, 0, kMessageTextMax);
  return exception;
}

}  // namespace

void format_sql_diagnostics(TextBuffer& buffer) {
  const int count = sql_get_diagnostics_count();
  buffer.text.clear();
  for (int number = 1; number <= count; ++number) {
    const SqlException e = read_sql_exception(number);
    if (e.code == kSqlBadGeometry) {
      text_append(buffer, "%6d: (%s) - %.*s", e.code, e.state, e.shown, e.message);
    } else {
      text_append(buffer, "%6d: %.*s", e.code, e.shown, e.message);
    }
    if (number < count) text_append(buffer, "\n\n");
  }
}

void fail_on_sql_error() {
  fail_on_sql_error_with("");
}

void fail_on_sql_error_with(const std::string& way_out) {
  format_sql_diagnostics(fatal_diagnostics);
  if (!way_out.empty()) text_append(fatal_diagnostics, "\n\n%s", way_out.c_str());
  if (run_settings.log_enabled) report_log("EXEC SQL error ...\n\n%s", fatal_diagnostics.c_str());
  report_fatal("EXEC SQL error ...\n\n%s", fatal_diagnostics.c_str());
}

namespace {

void report_rejection(std::int32_t row, const TextBuffer& diagnostics, const RowFault& fault) {
  report_console("Rejecting row %d ...\n\n%s", row, diagnostics.c_str());
  if (run_settings.log_enabled) report_log("Rejecting row %d ...\n\n%s", row, diagnostics.c_str());
  report_row_fault(row, fault);
}

// True when an exception of the last statement says that the connection is
// gone: a connection exception (class 08), or the server ending the session
// (57P01 to 57P05).
bool connection_lost() {
  const int count = sql_get_diagnostics_count();
  for (int number = 1; number <= count; ++number) {
    const SqlException e = read_sql_exception(number);
    if (std::strncmp(e.state, "08", 2) == 0 || std::strncmp(e.state, "57P0", 4) == 0) return true;
  }
  return false;
}

// Without the connection no later row can be loaded, and the open piece is
// gone with it: the load ends at once with the connection's error, as it
// does with -ic, instead of rejecting every row that is left.
void end_load_if_connection_lost() {
  if (connection_lost()) fail_on_sql_error();
}

}  // namespace

void reject_failed_rows(bool wait) {
  std::int32_t row = 0;
  int found = 0;
  while ((found = sql_next_failed_row(wait, &row)) > 0) {
    end_load_if_connection_lost();
    format_sql_diagnostics(failed_row_diagnostics);
    const RowFault fault = read_row_fault();
    report_rejection(row, failed_row_diagnostics, fault);
    ++load_progress.rows_rejected;
    keep_rejected_record(row, fault);
    note_row_out(load_progress.piece_rows, row);
  }
  if (found < 0) fail_on_sql_error();
}

void reject_row_on_sql_error() {
  format_sql_diagnostics(row_diagnostics);
  if (!run_settings.insert_cursor) {
    end_load_if_connection_lost();
    const RowFault fault = read_row_fault();
    // Earlier rows whose failure is still on its way come first.
    reject_failed_rows(true);
    report_rejection(load_progress.current_row, row_diagnostics, fault);
    if (!load_progress.row_rejected) {
      load_progress.row_rejected = true;
      ++load_progress.rows_rejected;
      keep_rejected_record(load_progress.current_row, fault);
    }
    return;
  }
  report_console("Error raised while processing row %d ...\n\n%s", load_progress.current_row,
                 row_diagnostics.c_str());
  if (run_settings.log_enabled) {
    report_log("Error raised while processing row %d ...\n\n%s", load_progress.current_row,
               row_diagnostics.c_str());
  }
  if (database_logged) {
    report_console("Rolling back work to last committed row %d.", load_progress.last_committed_row);
    if (run_settings.log_enabled) {
      report_log("Rolling back work to last committed row %d.", load_progress.last_committed_row);
    }
    sql_rollback_work();
  } else {
    report_console("Unlogged database ... unable to rollback work.");
    if (run_settings.log_enabled) report_log("Unlogged database ... unable to rollback work.");
  }
  note_insert_cursor_refused();
  if (run_settings.log_enabled) report_log("Ending load job ... re-try loading without -ic flag.");
  report_fatal("Ending load job ... re-try loading without -ic flag.");
}

void report_drop_table_error() {
  // GET DIAGNOSTICS leaves SQLCODE alone, but take it first all the same.
  const int code = sqlcode();
  format_sql_diagnostics(drop_diagnostics);
  if (run_settings.log_enabled) {
    report_log("Error attempting to drop table ...\n\n%s", drop_diagnostics.c_str());
  }
  if (code != kSqlTableNotFound) {
    report_fatal("Error attempting to drop table ...\n\n%s", drop_diagnostics.c_str());
  }
}
