// The PostgreSQL engine's trace: what it sends (statements after mapping,
// and at level 2 and above the values of each execution) and the server's
// notices, written to the file that SE_Trace named. Nothing is written while
// no trace is open.
#pragma once

#include <string>

namespace postgres {

// Opens (appending to) the trace file at `level`; false with errno set when
// it cannot be opened (open_output_file). A later call replaces the earlier
// trace. A write that fails ends the run.
bool pg_trace_open(const std::string& file, int level);
void pg_trace_close();

// True when values are traced too.
bool pg_trace_values();

[[gnu::format(printf, 1, 2)]] void pg_trace(const char* format, ...);

// libpq's notice processor: the server's notices go to the trace, never to
// standard error.
void pg_trace_notice(void* unused, const char* message);

}  // namespace postgres
