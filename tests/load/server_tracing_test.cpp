/*
 * Runs enable_server_tracing against a recording engine, so no database is needed: a scripted
 * answer or error goes in, and the fatal message comes out. The engine's script is shared state,
 * so it is reset before each scenario, then filled, and only then does the test connect and make
 * the call.
 */
#include "load/server_tracing.hpp"

#include <gtest/gtest.h>

#include "cli/run_settings.hpp"
#include "sqlclient/runtime.hpp"
#include "support/engine_override.hpp"
#include "support/fatal_capture.hpp"
#include "support/output_capture.hpp"
#include "support/recording_engine.hpp"

namespace {

TEST(EnableServerTracing, AcceptsOnlyAnAnswerThatBeginsWithOk) {
  const EngineOverride fake(&recording_engine);
  // The match is a case-sensitive prefix: "OK tracing to roads.trc" confirms, while "ok" and a
  // lone "O" end the run.
  const struct {
    const char* answer;
    bool confirmed;
  } cases[] = {
      {"OK", true}, {"OK tracing to roads.trc", true}, {"ok", false}, {"Ok", false}, {"O", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    reset_recording_engine();
    run_settings = RunSettings{};
    run_settings.trace_enabled = true;
    run_settings.trace_file = "roads.trc";
    run_settings.trace_level = "2";
    script_row("execute EXECUTE FUNCTION SE_Trace", {c.answer});
    sql_connect("gis", nullptr);
    OutputCapture output;
    const std::string fatal = fatal_message_of([] { enable_server_tracing(); });
    // Holds for refused answers too, since the statement is prepared before its answer is known.
    // The file name goes in quoted, the level bare.
    EXPECT_EQ(recorded_calls_containing("prepare ").at(0),
              "prepare EXECUTE FUNCTION SE_Trace('roads.trc',2);");
    if (c.confirmed) {
      EXPECT_EQ(fatal, "");
      EXPECT_EQ(output.console(), "\nDorvane tracing enabled: file roads.trc, level 2\n");
      EXPECT_EQ(output.log(), "\n@ Dorvane tracing enabled: file roads.trc, level 2\n");
    } else {
      EXPECT_EQ(fatal, "Call to SE_Trace returned unexpected result");
      EXPECT_EQ(output.console(), "");
    }
  }
  reset_recording_engine();
  run_settings = RunSettings{};
}

TEST(EnableServerTracing, SqlErrorEndsTheRun) {
  const EngineOverride fake(&recording_engine);
  reset_recording_engine();
  // The failure comes at prepare, before an answer row could be read.
  script_error("prepare EXECUTE FUNCTION", -201, {{-201, "42601", "no such function"}});
  sql_connect("gis", nullptr);
  OutputCapture output(false);
  EXPECT_EQ(fatal_message_of([] { enable_server_tracing(); }),
            "EXEC SQL error ...\n\n  -201: no such function");
  reset_recording_engine();
}

}  // namespace
