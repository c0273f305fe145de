/*
 * Appends time-stamped lines to one trace stream shared by the process. While no stream is open,
 * writing is a no-op, so callers need no check of their own; server notices take the same path as
 * other lines.
 */
#include "db/postgres_trace.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "db/datetime.hpp"

namespace {

std::FILE* trace_stream = nullptr;
int trace_level = 0;

}  // namespace

bool pg_trace_open(const std::string& file, int level) {
  // Closing first keeps a second open from leaking the earlier stream.
  pg_trace_close();
  trace_stream = std::fopen(file.c_str(), "a");
  if (trace_stream == nullptr) return false;
  trace_level = level;
  pg_trace("trace opened at level %d", level);
  return true;
}

void pg_trace_close() {
  if (trace_stream != nullptr) std::fclose(trace_stream);
  trace_stream = nullptr;
  trace_level = 0;
}

bool pg_trace_values() {
  return trace_stream != nullptr && trace_level >= 2;
}

void pg_trace(const char* format, ...) {
  if (trace_stream == nullptr) return;
  DateTimeValue now{};
  dbk_current_datetime(&now, TimeQualifier::hour_to_fraction1);
  char stamp[16];
  dbk_datetime_to_text(now, stamp, sizeof stamp);
  std::fprintf(trace_stream, "%s  ", stamp);
  va_list args;
  va_start(args, format);
  std::vfprintf(trace_stream, format, args);
  va_end(args);
  std::fputc('\n', trace_stream);
  // Flushed line by line, so that the trace survives a crash.
  std::fflush(trace_stream);
}

void pg_trace_notice(void*, const char* message) {
  // Trailing newlines are dropped because pg_trace ends the line itself.
  std::size_t length = std::strlen(message);
  while (length > 0 && message[length - 1] == '\n') --length;
  pg_trace("server: %.*s", static_cast<int>(length), message);
}
