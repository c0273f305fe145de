/*
 * Checks what happens after a failed SQL statement: how its diagnostics become text, and which
 * policy then ends the run, rejects one row or carries on. The tests script a failure on a
 * recording engine, run the statement so that the exceptions stay in the diagnostics area, and
 * call a policy that reads them from there. The policies also depend on global settings, load
 * progress and the logged-database flag, so the fixture resets these before each test.
 */
#include "load/sql_error_policies.hpp"

#include <gtest/gtest.h>

#include "cli/run_settings.hpp"
#include "sqlclient/runtime.hpp"
#include "sqlclient/sqlcodes.hpp"
#include "support/engine_override.hpp"
#include "support/fatal_capture.hpp"
#include "support/output_capture.hpp"
#include "support/recording_engine.hpp"

namespace {

// Connects to the recording engine and lets one statement fail with the
// given exceptions, leaving them in the diagnostics area.
void fail_one_statement(const std::vector<ScriptedException>& exceptions) {
  // The failing statement has to run last, because the policies report whatever the most recent
  // statement left behind.
  reset_recording_engine();
  script_error("immediate FAIL", -1, exceptions);
  sql_connect("gis", nullptr);
  sql_execute_immediate("FAIL");
}

// The engine override is a member, so it is still in place when TearDown resets the engine;
// members are destroyed only after that.
class SqlErrorPolicies : public testing::Test {
 protected:
  void SetUp() override {
    run_settings = RunSettings{};
    load_progress = LoadProgress{};
    database_logged = false;
  }
  void TearDown() override { reset_recording_engine(); }
  const EngineOverride fake{&recording_engine};
};

struct DiagnosticsCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::vector<ScriptedException> exceptions;
  std::string expected;
};

// Must stay above the case table: both are built at start-up in the order they are written, and
// the table copies this string.
const std::string kLongMessage(300, 'x');

// Codes are right-aligned in six columns: -206 gets two leading spaces, -1213 one and -25582 none.
// In these cases only the entries with state 22G01 show their state. An empty line separates
// entries, and none follows the last.
const DiagnosticsCase kDiagnosticsCases[] = {
    {"none", {}, ""},
    {"three_digit_code", {{-206, "42S02", "no such table: roads"}}, "  -206: no such table: roads"},
    {"four_digit_code", {{-1213, "22018", "bad number"}}, " -1213: bad number"},
    {"five_digit_code", {{-25582, "08006", "lost"}}, "-25582: lost"},
    {"bad_geometry_shows_state",
     {{-937, "22G01", "ring not closed"}},
     "  -937: (22G01) - ring not closed"},
    {"three_exceptions",
     {{-268, "23000", "first"}, {-937, "22G01", "second"}, {-999, "HY000", "third"}},
     "  -268: first\n\n  -937: (22G01) - second\n\n  -999: third"},
    {"message_cut_at_255", {{-999, "HY000", kLongMessage}}, "  -999: " + std::string(255, 'x')},
};

class FormatSqlDiagnostics : public SqlErrorPolicies,
                             public testing::WithParamInterface<DiagnosticsCase> {};

TEST_P(FormatSqlDiagnostics, ComposesOneEntryPerException) {
  const DiagnosticsCase& c = GetParam();
  // A scripted error would make a statement fail even with an empty list, so this case only
  // connects.
  if (c.exceptions.empty()) {
    reset_recording_engine();
    sql_connect("gis", nullptr);
  } else {
    fail_one_statement(c.exceptions);
  }
  // Taken before formatting and compared after it: reading the diagnostics must not disturb the
  // code of the failed statement.
  const int code = sqlcode();
  TextBuffer text;
  // Old content shows that the formatter replaces the text instead of appending; in the case
  // without exceptions the result must be empty.
  text_format(text, "left over");
  format_sql_diagnostics(text);
  EXPECT_EQ(text.text, c.expected);
  EXPECT_EQ(sqlcode(), code);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatSqlDiagnostics, testing::ValuesIn(kDiagnosticsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlErrorPolicies, FailLogsThenEndsTheRun) {
  fail_one_statement({{-310, "42S01", "table roads already exists"}});
  OutputCapture output;
  EXPECT_EQ(fatal_message_of([] { fail_on_sql_error(); }),
            "EXEC SQL error ...\n\n  -310: table roads already exists");
  // The log wraps the fatal text in a leading "@ " and a closing line end; the console stays
  // empty, as the fatal message itself carries the text.
  EXPECT_EQ(output.log(), "\n@ EXEC SQL error ...\n\n  -310: table roads already exists\n");
  EXPECT_EQ(output.console(), "");
}

TEST_F(SqlErrorPolicies, FailWithoutExceptionsShowsTheHeadingOnly) {
  reset_recording_engine();
  sql_connect("gis", nullptr);
  OutputCapture output(false);
  // The heading's empty line stays even though no entry follows it.
  EXPECT_EQ(fatal_message_of([] { fail_on_sql_error(); }), "EXEC SQL error ...\n\n");
}

TEST_F(SqlErrorPolicies, RejectCountsARowOnceAndReturns) {
  fail_one_statement({{-1213, "22018", "bad number"}});
  OutputCapture output;
  load_progress.current_row = 7;
  // Two errors on the same row are both reported, but the row counts once: row_rejected is set by
  // the first call and rows_rejected stays at 1.
  reject_row_on_sql_error();
  reject_row_on_sql_error();
  EXPECT_TRUE(load_progress.row_rejected);
  EXPECT_EQ(load_progress.rows_rejected, 1);
  const std::string entry = "Rejecting row 7 ...\n\n -1213: bad number";
  EXPECT_EQ(output.console(), "\n" + entry + "\n\n" + entry + "\n");
  EXPECT_EQ(output.log(), "\n@ " + entry + "\n\n@ " + entry + "\n");
  // Without an insert cursor a bad row is skipped, and the work done before it is kept.
  EXPECT_TRUE(recorded_calls_containing("rollback").empty());
}

// A row's error that says the connection is gone ends the load as an error
// of the load, not of the row: no later row could be loaded.
TEST_F(SqlErrorPolicies, RejectEndsTheLoadOnALostConnection) {
  // Class 08 is the standard's connection exception; 57P01 is PostgreSQL's state for a shutdown by
  // the administrator and lies outside that class, so it needs its own round.
  for (const char* state : {"08006", "57P01"}) {
    SCOPED_TRACE(state);
    fail_one_statement({{-25582, state, "server closed the connection"}});
    OutputCapture output;
    load_progress.current_row = 7;
    EXPECT_EQ(fatal_message_of([] { reject_row_on_sql_error(); }),
              "EXEC SQL error ...\n\n-25582: server closed the connection");
    EXPECT_EQ(output.console(), "");
    // Progress is not reset between the rounds, so this also shows that neither of them counted a
    // row.
    EXPECT_EQ(load_progress.rows_rejected, 0);
  }
}

TEST_F(SqlErrorPolicies, InsertCursorAbortRollsBackOnlyALoggedDatabase) {
  for (const bool logged : {true, false}) {
    SCOPED_TRACE(logged ? "logged" : "unlogged");
    fail_one_statement({{-268, "23000", "duplicate"}});
    OutputCapture output;
    // With an insert cursor the same call no longer returns: the error ends the load. On a logged
    // database the work after row 10 is undone, while an unlogged one can only report that it
    // cannot roll back.
    run_settings.insert_cursor = true;
    database_logged = logged;
    load_progress.current_row = 12;
    load_progress.last_committed_row = 10;
    EXPECT_EQ(fatal_message_of([] { reject_row_on_sql_error(); }),
              "Ending load job ... re-try loading without -ic flag.");
    const std::string middle = logged ? "Rolling back work to last committed row 10."
                                      : "Unlogged database ... unable to rollback work.";
    // The console gets the first two messages only. The closing advice is the fatal message, which
    // is logged as well.
    EXPECT_EQ(
        output.console(),
        "\nError raised while processing row 12 ...\n\n  -268: duplicate\n\n" + middle + "\n");
    EXPECT_EQ(output.log(),
              "\n@ Error raised while processing row 12 ...\n\n  -268: duplicate\n\n@ " + middle +
                  "\n\n@ Ending load job ... re-try loading without -ic flag.\n");
    EXPECT_EQ(recorded_calls_containing("rollback").size(), logged ? 1u : 0u);
  }
}

TEST_F(SqlErrorPolicies, DropTableToleratesOnlyAMissingTable) {
  fail_one_statement({{kSqlTableNotFound, "42S02", "no such table: roads"}});
  {
    // The inner block ends this capture before the second one starts, so each sees only its own
    // log entry.
    OutputCapture output;
    EXPECT_EQ(fatal_message_of([] { report_drop_table_error(); }), "");
    EXPECT_EQ(output.log(),
              "\n@ Error attempting to drop table ...\n\n  -206: no such table: roads\n");
    EXPECT_EQ(output.console(), "");
  }
  // A lock is logged in the same way but ends the run, because the table is still there.
  fail_one_statement({{kSqlLockNotGranted, "55P03", "locked"}});
  OutputCapture output;
  EXPECT_EQ(fatal_message_of([] { report_drop_table_error(); }),
            "Error attempting to drop table ...\n\n  -244: locked");
  EXPECT_EQ(output.log(), "\n@ Error attempting to drop table ...\n\n  -244: locked\n");
}

}  // namespace
