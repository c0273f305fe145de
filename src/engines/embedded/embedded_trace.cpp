// SE_Trace on the embedded engine: every statement that SQLite runs for the
// connection, after mapping, goes into the trace file; at level 2 and above
// with its bound values.
#include <cerrno>
#include <cstring>

#include "base/messages.hpp"
#include "base/output_file.hpp"
#include "engines/embedded/embedded_state.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace embedded {

namespace {

int trace_statement(unsigned type, void* connection, void* prepared, void* text) {
  const GpConnection& gp = *static_cast<const GpConnection*>(connection);
  if (type != SQLITE_TRACE_STMT || gp.trace == nullptr) return 0;
  auto* statement = static_cast<sqlite3_stmt*>(prepared);
  const char* sql = static_cast<const char*>(text);
  if (gp.trace_level >= 2 && std::strncmp(sql, "--", 2) != 0) {
    char* expanded = sqlite3_expanded_sql(statement);
    std::fprintf(gp.trace, "%s\n", expanded != nullptr ? expanded : sql);
    sqlite3_free(expanded);
  } else {
    std::fprintf(gp.trace, "%s\n", sql);
  }
  flush_output_or_fail(gp.trace, "trace", gp.trace_name);
  return 0;
}

}  // namespace

bool start_trace(GpConnection& gp, const std::string& file, int level) {
  stop_trace(gp);
  if (level <= 0) return true;
  // The trace adds to what the file holds: an earlier run's trace is kept.
  gp.trace = open_output_file(file, OutputOpen::append);
  if (gp.trace == nullptr) {
    diag_raise(kSqlEngineError, "58030", "cannot open trace file %s: %s", file.c_str(),
               output_open_failure(errno));
    return false;
  }
  gp.trace_name = file;
  gp.trace_level = level;
  sqlite3_trace_v2(gp.db, SQLITE_TRACE_STMT, trace_statement, &gp);
  std::fprintf(gp.trace, "-- mapfeed embedded engine trace, level %d\n", level);
  flush_output_or_fail(gp.trace, "trace", gp.trace_name);
  return true;
}

void stop_trace(GpConnection& gp) {
  if (gp.trace == nullptr) return;
  sqlite3_trace_v2(gp.db, 0, nullptr, nullptr);
  std::fclose(gp.trace);
  gp.trace = nullptr;
  gp.trace_level = 0;
}

}  // namespace embedded
