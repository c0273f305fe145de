// The PostgreSQL engine's trace: what it sends (statements after mapping,
// and at level 2 and above the values of each execution) and the server's
// notices, written to the file that SE_Trace named. Nothing is written while
// no trace is open.
#pragma once

#include <cstdio>
#include <string>

namespace postgres {

// A session's trace.
struct PgTrace {
  std::FILE* stream = nullptr;  // nullptr while no trace is open
  std::string name;             // the file's name, for messages
  int level = 0;                // 1 statements, 2 and above also values
};

// Opens (appending to) the trace file at `level`; false with errno set when
// it cannot be opened (open_output_file). A later call replaces the earlier
// trace. A write that fails ends the run.
bool pg_trace_open(PgTrace& trace, const std::string& file, int level);
void pg_trace_close(PgTrace& trace);

// True when values are traced too.
bool pg_trace_values(const PgTrace& trace);

[[gnu::format(printf, 2, 3)]] void pg_trace(const PgTrace& trace, const char* format, ...);

// libpq's notice processor, given the session's trace: the server's notices
// go to the trace, never to standard error.
void pg_trace_notice(void* trace, const char* message);

}  // namespace postgres
