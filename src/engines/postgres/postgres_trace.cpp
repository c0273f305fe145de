#include "engines/postgres/postgres_trace.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/datetime.hpp"
#include "base/messages.hpp"
#include "base/output_file.hpp"

namespace postgres {

namespace {

std::FILE* trace_stream = nullptr;
std::string trace_name;
int trace_level = 0;

}  // namespace

bool pg_trace_open(const std::string& file, int level) {
  pg_trace_close();
  trace_stream = open_output_file(file, OutputOpen::append);
  if (trace_stream == nullptr) return false;
  trace_name = file;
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
  va_list args;
  va_start(args, format);
  write_stamped_line_v(trace_stream, "", TimeQualifier::hour_to_fraction1, format, args);
  va_end(args);
  flush_output_or_fail(trace_stream, "trace", trace_name);
}

void pg_trace_notice(void*, const char* message) {
  std::size_t length = std::strlen(message);
  while (length > 0 && message[length - 1] == '\n') --length;
  pg_trace("server: %.*s", static_cast<int>(length), message);
}

}  // namespace postgres
