/*
 * Turns on tracing in the server by preparing and running one SQL function call, then judging the
 * text it returns. An SQL error at either step ends the run through fail_on_sql_error.
 */
#include "load/server_tracing.hpp"

#include <cstring>

#include "base/messages.hpp"
#include "base/text_buffer.hpp"
#include "cli/run_settings.hpp"
#include "load/sql_error_policies.hpp"
#include "sqlclient/dbk_var.hpp"
#include "sqlclient/runtime.hpp"

void enable_server_tracing() {
  // The file name cannot close the quotes: the command line refuses a
  // trace file with a single quote, and the level is digits only.
  TextBuffer text;
  text_format(text, "EXECUTE FUNCTION SE_Trace('%s',%s);", run_settings.trace_file.c_str(),
              run_settings.trace_level.c_str());
  sql_prepare("efstmt", text.c_str());
  if (sqlcode() < 0) fail_on_sql_error();

  DbkVar result;
  dbk_var_prepare(&result);
  HostVariable output{HostType::var_buffer, &result};
  sql_execute_into("efstmt", &output, 1);
  if (sqlcode() < 0) fail_on_sql_error();

  const char* answer = static_cast<const char*>(dbk_var_getdata(&result));
  // Only the first two bytes count, so "OK" with more text behind it passes; a null pointer or a
  // one-byte answer fails before strncmp reads anything.
  const bool confirmed =
      answer != nullptr && result.length >= 2 && std::strncmp(answer, "OK", 2) == 0;
  // Released only after the test above, because answer points into this buffer's data.
  dbk_var_dealloc(&result);
  if (!confirmed) report_fatal("Call to SE_Trace returned unexpected result");
  report_console("Dorvane tracing enabled: file %s, level %s", run_settings.trace_file.c_str(),
                 run_settings.trace_level.c_str());
  if (run_settings.log_enabled) {
    report_log("Dorvane tracing enabled: file %s, level %s", run_settings.trace_file.c_str(),
               run_settings.trace_level.c_str());
  }
}
