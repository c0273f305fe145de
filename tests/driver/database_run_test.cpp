/*
 * Runs the database steps of a load inside the test process against a recording engine:
 * connecting, resolving the spatial reference, defining the table, finishing it and reporting the
 * time. The steps take their input from the global run_settings and from answers scripted per call
 * text, and their results are read back from recording, other globals such as database_logged and
 * false_m, and the captured console and log. Tests that need a data set write it and script the
 * answers first, then call start() and open the capture, and only then call the step under test.
 */
#include "driver/database_run.hpp"

#include <gtest/gtest.h>

#include "cli/command_echo.hpp"
#include "cli/run_settings.hpp"
#include "load/sql_error_policies.hpp"
#include "sqlclient/sqlcodes.hpp"
#include "support/crs_texts.hpp"
#include "support/fatal_capture.hpp"
#include "support/in_process_run.hpp"
#include "support/output_capture.hpp"
#include "support/recording_engine.hpp"
#include "support/shapefile_writer.hpp"

namespace {

// The lookup texts are keys for scripted answers. The execution form is the same select as it
// stands in the recorded calls, so it also serves to count how often the select ran.
const char* const kSrtextLookup = "select srtext , falsem from spatial_references";
const char* const kSrtextExecution = "execute select srtext , falsem from spatial_references";
const char* const kSridLookup = "select srid from geometry_columns";

// Writes one point with one matching row under run.base. The field NAME of width 4 comes back as
// "NAME char(4)" in the CREATE TABLE text expected further down, so a change here changes that
// test too.
void write_one_point(const InProcessRun& run, const std::string& projection = "") {
  TestTable table;
  table.fields = {{"NAME", 'C', 4, 0}};
  table.rows = {{"a"}};
  write_data_set(run.base, shape_type::point, {make_point(shape_type::point, {1, 2})}, table,
                 projection);
}

TEST(ConnectToDatabase, ComposesTheTargetAndNotesTheLog) {
  const struct {
    const char* server;  // nullptr: no -s
    const char* state;   // SQLSTATE after CONNECT, nullptr: none
    const char* call;
    // Both states are warnings of class 01, but only 01I01 may set the flag: 01000 must leave it
    // false, so a test for the class alone would fail here.
    bool logged;
  } cases[] = {
      {nullptr, nullptr, "connect gis@", false},
      {nullptr, "01I01", "connect gis@", true},
      {"gpkg:/data", "01000", "connect gis@gpkg:/data", false},
      {"db.example:5432", "01I01", "connect gis@db.example:5432", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    // A fresh run for each case, because the comparison below expects exactly one recorded call.
    InProcessRun run;
    run_settings.server_given = c.server != nullptr;
    if (c.server != nullptr) run_settings.server = c.server;
    recording.connect_state = c.state;
    connect_to_database(run.code_page);
    EXPECT_EQ(recording.calls, std::vector<std::string>{c.call});
    EXPECT_EQ(database_logged, c.logged);
  }
}

TEST(ConnectToDatabase, HandsOverTheCredentialsThenForgetsThePassword) {
  InProcessRun run;
  run_settings.username = "loader";
  run_settings.username_given = true;
  run_settings.password = "s3cret";
  run_settings.password_given = true;
  connect_to_database(run.code_page);
  // The call text names the user but not the password, which the engine records separately. After
  // the connection the settings hold an empty password while the engine has received the real one.
  EXPECT_EQ(recording.calls, std::vector<std::string>{"connect gis@ user=loader"});
  EXPECT_EQ(recording.password, "s3cret");
  EXPECT_EQ(run_settings.password, "");
}

TEST(ConnectToDatabase, FailureEndsTheRun) {
  InProcessRun run;
  script_error("connect", kSqlConnectFailed, {{kSqlConnectFailed, "08001", "refused"}});
  OutputCapture output(false);
  // The message is built from the diagnostic's code and text; its SQLSTATE 08001 does not appear.
  EXPECT_EQ(fatal_message_of([&run] { connect_to_database(run.code_page); }),
            "EXEC SQL error ...\n\n  -908: refused");
}

// One row of answers and the outcome expected from it. The console and log texts write the data
// set's path as <base>, since it is known only once the run exists.
struct ResolveCase {
  const char* name;
  const char* mode;
  const char* projection;           // "" for no .prj
  std::vector<std::string> srid;    // the geometry_columns row, empty for none
  std::vector<std::string> srtext;  // the spatial_references row, empty for none
  bool goes_on;
  std::int32_t srid_after;
  std::string console;
  std::string log = "";
};

// The SRID is fixed at 0 because the cases that use this text are create runs that leave
// run_settings.srid at 0. The text ends at "exiting.", where the test cuts the console.
std::string mismatch_messages(const char* projection, const char* srtext) {
  return std::string("\nCoordinate system info from <base>.prj ... \n\n\t") + projection +
         "\n\nSpatial reference text for SRID 0 ... \n\n\t" + srtext +
         "\n\nCoordinate system mismatch ... exiting.\n";
}

// A .prj that differs in wording only goes on: silently when just case and spacing differ, with a
// log entry when PROJ has to decide. A real difference, or one PROJ cannot settle, stops the run.
// Without a .prj nothing is compared, so "anything" and "x" pass as reference texts.
const ResolveCase kResolveCases[] = {
    {"create_without_prj", "create", "", {}, {"anything", "0"}, true, 0, ""},
    {"create_prj_matches_in_another_spelling",
     "create",
     "GEOGCS[ \"gcs_wgs_1984\", DATUM[\"D_WGS_1984\", "
     "SPHEROID[\"WGS_1984\",6378137,298.257223563]],"
     "PRIMEM[\"Greenwich\",0],UNIT[\"Degree\",0.0174532925199433]]",
     {},
     {kWgs84Text, "0"},
     true,
     0,
     ""},
    {"create_prj_equivalent_in_other_words",
     "create",
     kUtm17Reworded,
     {},
     {kUtm17Text, "0"},
     true,
     0,
     "",
     "\n@ Coordinate system info from <base>.prj differs from the spatial reference text for "
     "SRID 0; PROJ finds the two equivalent.\n"},
    {"create_prj_differs_names_the_registered_srid",
     "create",
     kNad27Text,
     {},
     {kWgs84Text, "0"},
     false,
     0,
     mismatch_messages(kNad27Text, kWgs84Text)},
    {"create_prj_differs_names_an_unregistered_srid",
     "create",
     kUtm17Reworded,
     {},
     {kWgs84Text, "0"},
     false,
     0,
     mismatch_messages(kUtm17Reworded, kWgs84Text)},
    {"create_prj_differs_from_the_row_under_its_srid",
     "create",
     kUtm17Text,
     {},
     {kWgs84Text, "0"},
     false,
     0,
     mismatch_messages(kUtm17Text, kWgs84Text)},
    {"create_prj_differs_proj_unsure",
     "create",
     kLocalGridText,
     {},
     {kWgs84Text, "0"},
     false,
     0,
     mismatch_messages(kLocalGridText, kWgs84Text)},
    {"create_srid_unknown",
     "create",
     "",
     {},
     {},
     false,
     0,
     "\nSpatial reference 0 not found ... exiting.\n"},
    {"append_takes_the_registered_srid", "append", "", {"26"}, {"x", "-100000"}, true, 26, ""},
    {"append_unregistered",
     "append",
     "",
     {},
     {"x", "0"},
     false,
     0,
     "\nNo entry in geometry_columns table for t.g ... exiting.\n"},
};

// GoogleTest finds this overload by argument type and prints the name in place of a dump of the
// struct's bytes.
void PrintTo(const ResolveCase& c, std::ostream* out) {
  *out << c.name;
}

class ResolveSpatialReference : public testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveSpatialReference, StopsOnlyOnTheExitingConditions) {
  const ResolveCase& c = GetParam();
  InProcessRun run;
  write_one_point(run, c.projection);
  run_settings.mode = c.mode;
  if (c.srid.empty()) {
    script_no_row(kSridLookup);
  } else {
    script_row(kSridLookup, c.srid);
  }
  if (c.srtext.empty()) {
    script_no_row(kSrtextLookup);
  } else {
    script_row(kSrtextExecution, c.srtext, 1);
  }
  run.start();
  OutputCapture output;
  EXPECT_EQ(resolve_spatial_reference(), c.goes_on);
  // Replaces the first <base> only, which is enough because no expected text holds two; 6 is the
  // length of the marker.
  const auto with_base = [&](std::string text) {
    if (const std::size_t at = text.find("<base>"); at != std::string::npos) {
      text.replace(at, 6, run.base);
    }
    return text;
  };
  // What follows a stop, the way on, looks the .prj up further and is seen
  // whole in the runs of the binary.
  const std::string console = output.console();
  // Cuts after the last "exiting.\n", which is 9 characters long. Without a stop the whole console
  // is compared, so a case that goes on must print nothing at all.
  const std::size_t stop = console.rfind("exiting.\n");
  EXPECT_EQ(stop == std::string::npos ? console : console.substr(0, stop + 9),
            with_base(c.console));
  EXPECT_EQ(output.log(), with_base(c.log));  // the stops go to the console only
  // An upper bound: the reference text must not be fetched twice, while a run that stops before
  // fetching it also passes.
  EXPECT_LE(recorded_calls_containing(kSrtextExecution).size(), 1u);
  EXPECT_EQ(run_settings.srid, c.srid_after);
  if (!c.srtext.empty()) {
    // The second column of the row must reach the global, as -100000 does in the append case.
    EXPECT_EQ(false_m, std::stod(c.srtext[1]));
  }
  // Only append may read the SRID from geometry_columns; create has to work with the one in the
  // settings.
  const bool looked_up_srid =
      !recorded_calls_containing("execute select srid from geometry_columns").empty();
  EXPECT_EQ(looked_up_srid, std::string(c.mode) == "append");
}

// The prefix makes the suite's full name Cases/ResolveSpatialReference, which keeps it apart from
// the plain TEST of the same suite name below. GoogleTest refuses to mix two fixture classes in
// one suite.
INSTANTIATE_TEST_SUITE_P(Cases, ResolveSpatialReference, testing::ValuesIn(kResolveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResolveSpatialReference, LooksUpTheSridGivenByAppend) {
  InProcessRun run;
  write_one_point(run);
  run_settings.mode = "append";
  script_row(kSridLookup, {"26"});
  script_row(kSrtextLookup, {"x", "0"});
  run.start();
  OutputCapture output;
  ASSERT_TRUE(resolve_spatial_reference());
  // The first lookup gets the table and column names as quoted literals, and the 26 it answers
  // must be the value given to the second. The size is asserted because the next lines index into
  // it.
  ASSERT_EQ(recording.rows.size(), 2u);
  EXPECT_EQ(recording.rows[0], (std::vector<std::string>{"'t'", "'g'"}));
  EXPECT_EQ(recording.rows[1], std::vector<std::string>{"26"});
}

// The EXECUTE IMMEDIATE texts sent, each cut at its first line end.
std::vector<std::string> immediate_statements() {
  std::vector<std::string> statements;
  for (const std::string& call : recorded_calls_containing("immediate ")) {
    // Skips the 10 characters of "immediate ", so "immediate CREATE TABLE t\n(..." gives "CREATE
    // TABLE t". Without a line end, find returns npos, the length stays huge and substr takes the
    // rest.
    statements.push_back(call.substr(10, call.find('\n') - 10));
  }
  return statements;
}

TEST(DefineTable, RunsTheStatementsOfEachMode) {
  // The order counts: init drops the table and its geometry_columns row before it does what create
  // does. Append sends nothing, as it adds to a table that is already there.
  const struct {
    const char* mode;
    std::vector<std::string> statements;
  } cases[] = {
      {"create", {"CREATE TABLE t", "INSERT INTO geometry_columns"}},
      {"init",
       {"DROP TABLE t;", "DELETE FROM geometry_columns WHERE f_table_name = 't';", "CREATE TABLE t",
        "INSERT INTO geometry_columns"}},
      {"append", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    InProcessRun run;
    write_one_point(run);
    run_settings.mode = c.mode;
    run.start();
    OutputCapture output;
    define_table();
    EXPECT_EQ(immediate_statements(), c.statements);
    EXPECT_EQ(output.console(), "");
  }
}

TEST(DefineTable, InitGoesOnWhenTheTableDoesNotExist) {
  InProcessRun run;
  write_one_point(run);
  run_settings.mode = "init";
  // A missing table is the one scripted failure here, and init must treat it as harmless: no fatal
  // message, and all four statements still sent, the failed DROP included.
  script_error("immediate DROP TABLE", kSqlTableNotFound, {{-206, "42S02", "no such table: t"}});
  run.start();
  OutputCapture output;
  EXPECT_EQ(fatal_message_of([] { define_table(); }), "");
  EXPECT_EQ(immediate_statements().size(), 4u);
  EXPECT_EQ(output.console(), "");
  const std::string log = output.log();
  // rfind with position 0 tests for a prefix, so the log after the DELETE heading is left
  // unchecked.
  EXPECT_EQ(log.rfind("\n@ Executing DROP TABLE t statement ...\n\nDROP TABLE t;\n"
                      "\n@ Error attempting to drop table ...\n\n  -206: no such table: t\n"
                      "\n@ Executing DELETE FROM geometry_columns statement ...\n\n",
                      0),
            0u);
}

TEST(DefineTable, CreateOfAnExistingTableEndsTheRunAfterLoggingIt) {
  InProcessRun run;
  write_one_point(run);
  script_error("immediate CREATE TABLE", kSqlTableExists,
               {{-310, "42S01", "table t already exists"}});
  run.start();
  // The advice in the error is rebuilt from these kept words: the init line replaces the -o value
  // and repeats -srid 4326, while the append line leaves -srid out, since append takes the
  // registered SRID.
  keep_program_name("mapfeed");
  keep_switch("-o", "create");
  keep_switch("-srid", "4326");
  OutputCapture output;
  const std::string error =
      "EXEC SQL error ...\n\n  -310: table t already exists\n\n"
      "Table t exists: -o init replaces it, -o append adds the rows to it:\n"
      "    mapfeed -o init -srid 4326\n"
      "    mapfeed -o append";
  EXPECT_EQ(fatal_message_of([] { define_table(); }), error);
  // The run ends at the failed CREATE TABLE, so no row is added to geometry_columns.
  EXPECT_EQ(immediate_statements().size(), 1u);
  EXPECT_EQ(output.log(),
            "\n@ Executing CREATE TABLE t statement ...\n\nCREATE TABLE t\n(\n\tse_row_id integer "
            "not null,\n\tNAME char(4),\n\tg ST_Point\n);\n"
            "\n@ " +
                error + "\n");
}

TEST(FinishTable, BuildsIndexesOrSaysWhyNot) {
  // Append builds nothing even with no_index false, and its message speaks of statistics alone;
  // init with no_index mentions both.
  const struct {
    const char* mode;
    bool no_index;
    std::vector<std::string> statements;
    std::string console;
  } cases[] = {
      {"create",
       false,
       {"CREATE UNIQUE INDEX t_ix1 ON t(se_row_id) USING btree;",
        "ALTER TABLE t ADD CONSTRAINT PRIMARY KEY (se_row_id)",
        "CREATE INDEX t_ix2 ON t(g ST_Geometry_ops) USING rtree;",
        "UPDATE STATISTICS FOR TABLE t;"},
       "\nBuilding B-tree index on column t.se_row_id.\n"
       "\nDefining primary key constraint on column t.se_row_id.\n"
       "\nBuilding R-tree index on column t.g.\n"
       "\nUpdating statistics for table t.\n"},
      {"init", true, {}, "\nIndexes not built/statistics not updated for table t.\n"},
      {"append", false, {}, "\nStatistics not updated for table t.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    InProcessRun run;
    write_one_point(run);
    run_settings.mode = c.mode;
    run_settings.no_index = c.no_index;
    run.start();
    OutputCapture output;
    finish_table();
    EXPECT_EQ(immediate_statements(), c.statements);
    EXPECT_EQ(output.console(), c.console);
    if (c.statements.empty()) {
      // A log entry is the console message with "\n@ " in place of its leading line end. When
      // statements run, the entry ends in " ..." and the SQL text follows it.
      EXPECT_EQ(output.log(), "\n@ " + c.console.substr(1));
    } else {
      EXPECT_NE(
          output.log().find("\n@ Building R-tree index on column t.g ...\n\nCREATE INDEX t_ix2 "
                            "ON t(g ST_Geometry_ops) USING rtree;\n"),
          std::string::npos);
    }
  }
}

TEST(ReportElapsedTime, ShowsTheTimeSinceTheRunStarted) {
  OutputCapture output;
  report_elapsed_time();
  const std::string console = output.console();
  // The time itself varies, so only the start of the line is fixed, and the log is compared with
  // what the console showed.
  EXPECT_EQ(console.rfind("\nElapsed time ", 0), 0u);
  EXPECT_EQ(output.log(), "\n@ " + console.substr(1));
}

}  // namespace
