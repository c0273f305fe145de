/*
 * Appends time-stamped messages to a session's trace file, flushing after each one, and writes
 * nothing while the stream is null, as it is before an open, after a close and after a failed
 * open.
 */
#include "engines/postgres/postgres_trace.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/datetime.hpp"
#include "base/messages.hpp"
#include "base/output_file.hpp"

namespace postgres {

bool pg_trace_open(PgTrace& trace, const std::string& file, int level) {
  pg_trace_close(trace);
  trace.stream = open_output_file(file, OutputOpen::append);
  if (trace.stream == nullptr) return false;
  // Set before the first pg_trace call, which passes this name on to flush_output_or_fail.
  trace.name = file;
  trace.level = level;
  pg_trace(trace, "trace opened at level %d", level);
  return true;
}

void pg_trace_close(PgTrace& trace) {
  if (trace.stream != nullptr) std::fclose(trace.stream);
  trace.stream = nullptr;
  trace.level = 0;
}

bool pg_trace_values(const PgTrace& trace) {
  return trace.stream != nullptr && trace.level >= 2;
}

void pg_trace(const PgTrace& trace, const char* format, ...) {
  if (trace.stream == nullptr) return;
  va_list args;
  va_start(args, format);
  write_stamped_line_v(trace.stream, "", TimeQualifier::hour_to_fraction1, format, args);
  va_end(args);
  flush_output_or_fail(trace.stream, "trace", trace.name);
}

void pg_trace_notice(void* trace, const char* message) {
  std::size_t length = std::strlen(message);
  while (length > 0 && message[length - 1] == '\n') --length;
  // The text goes in as an argument, so a percent sign in it is not read as a format.
  pg_trace(*static_cast<const PgTrace*>(trace), "server: %.*s", static_cast<int>(length), message);
}

}  // namespace postgres
