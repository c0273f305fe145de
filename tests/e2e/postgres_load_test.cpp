// Whole runs of the mapfeed binary against PostgreSQL: the same flows on
// both engines with the same console and outcome, shp2pgsql as the oracle
// for real shapefiles, and the failure paths of a real server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <sstream>
#include <thread>

#include "e2e/e2e_run.hpp"
#include "support/pg_cluster.hpp"
#include "support/stop_notice_text.hpp"

namespace {

// The loader connects over TCP on the loopback address, while psql, further down, goes through the
// cluster's socket directory.
std::string server_of(const PgCluster& cluster) {
  return "127.0.0.1:" + std::to_string(cluster.port);
}

// A run against a database of its own, with the data set in its directory.
CommandResult run_pg(const PgCluster& cluster, const std::string& database, const E2eRun& run,
                     const std::string& mode, const std::vector<std::string>& more = {},
                     const std::string& password = "") {
  // An empty password argument stands for the administrator's own, so this helper cannot pass an
  // empty one. The switches in more come last, after the target.
  std::vector<std::string> arguments = {"-o", mode,
                                        "-l", "roads,geom",
                                        "-f", "roads",
                                        "-D", database,
                                        "-s", server_of(cluster),
                                        "-u", cluster.admin_user,
                                        "-p", password.empty() ? cluster.admin_password : password};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return run_mapfeed(arguments, run.dir.path.string());
}

// The engines word their own messages, and a printed command names its own
// database; everything else must be the same.
std::string comparable(const std::string& text) {
  // Keeps the number of an error and masks its words: "-951: some text" becomes "-951: *". Two
  // engines that report different codes therefore still compare as different.
  static const std::regex message("(-[0-9]+): [^\n]*");
  static const std::regex elapsed("\nElapsed time [^\n]*\n");
  // The parts after -D are optional, so a target given by -D alone and one with server, user and
  // password both shrink to " -D *".
  static const std::regex target(" -D [^ \n]+( -s [^ \n]+)?( -u [^ \n]+)?( -p [^ \n]+)?");
  return std::regex_replace(
      std::regex_replace(std::regex_replace(text, message, "$1: *"), elapsed, "\nElapsed time *\n"),
      target, " -D *");
}

// The second row's "x1" is the text that cannot become a number; the rows around it convert, which
// shows that a load carries on past a rejected row.
void write_roads_with_bad_lanes(const E2eRun& run) {
  const TestTable table = roads_table({{"road 1", " 1", "1.500", "20170101", "T"},
                                       {"road 2", "x1", "2.500", "20170102", "F"},
                                       {"road 3", " 3", "3.500", "20170103", "?"}});
  write_data_set(run.dir.file("roads"), shape_type::point, roads_points(3), table);
}

// One run of the binary: the value of -o and the switches added to it. The steps of a case share
// one database, so a later step meets the tables that an earlier one made.
struct Step {
  std::string mode;
  std::vector<std::string> args;
};

// dBASE fields named by words that SQL reserves, which GDAL and shp2pgsql
// load as any other name; row 2's N(12,3) number fills its field without
// decimals, as writers do with a large value.
void write_roads_with_reserved_names(const E2eRun& run) {
  TestTable table = roads_table({{"road 1", " 1", "1.500", "20170101", "T"},
                                 {"road 2", " 2", "123456789012", "20170102", "F"}});
  // Assigned by position, one name for each field of roads_table. The array must be at least as
  // long as table.fields, as the loop below takes its bound from the fields.
  const char* const names[] = {"ORDER", "USER", "END", "REFERENCES", "TO"};
  for (std::size_t i = 0; i < table.fields.size(); ++i) table.fields[i].name = names[i];
  write_data_set(run.dir.file("roads"), shape_type::point, roads_points(2), table);
}

// One sequence of runs, made on both engines. The case holds no expected output: the embedded
// engine's result is the expectation.
struct FlowCase {
  const char* name;
  bool bad_lanes;  // row 2 holds a number that does not convert
  std::vector<Step> steps;
  bool reserved_names = false;  // see write_roads_with_reserved_names
};

// Some cases are meant to stop, such as a second create or an unknown SRID. They check that both
// engines stop with the same status and text, and leave the same tables behind.
const FlowCase kFlows[] = {
    {"create", false, {{"create", {"-log"}}}},
    {"create_traced", false, {{"create", {"-trc", "roads.trc,2"}}}},
    {"create_twice", false, {{"create", {}}, {"create", {}}}},
    {"init_with_insert_cursor", false, {{"create", {}}, {"init", {"-ic"}}}},
    {"append_continues_row_numbers", false, {{"create", {}}, {"append", {"-ic"}}, {"append", {}}}},
    {"append_without_registration", false, {{"append", {}}}},
    {"unknown_srid", false, {{"create", {"-srid", "999"}}}},
    {"range_and_commit_points", false, {{"create", {"-b", "2", "-c", "1", "-noidx"}}}},
    {"begin_beyond_the_end", false, {{"create", {"-b", "9"}}}},
    {"rejected_row", true, {{"create", {}}}},
    {"rejected_row_with_insert_cursor", true, {{"create", {"-ic", "-c", "2"}}}},
    {"reserved_field_names", false, {{"create", {}}, {"append", {"-ic"}}}, true},
};

class PostgresFlowTest : public testing::TestWithParam<FlowCase> {};

// Makes each step first on the embedded engine and then on PostgreSQL, comparing status and
// console after each, and at the end compares the table, its row numbers and its registration.
TEST_P(PostgresFlowTest, RunsAsOnTheEmbeddedEngine) {
  REQUIRE_PG_CLUSTER(cluster);
  const FlowCase& c = GetParam();
  const std::string database = pg_fresh_database(*cluster);
  // A directory for each engine, holding the same data set, so that files written by one run, such
  // as a log or trace, do not meet those of the other.
  E2eRun embedded;
  E2eRun postgres;
  // The two flags choose between data sets, with reserved_names tested first: a case that set both
  // would get no bad lanes.
  for (const E2eRun* run : {&embedded, &postgres}) {
    if (c.reserved_names) {
      write_roads_with_reserved_names(*run);
    } else if (c.bad_lanes) {
      write_roads_with_bad_lanes(*run);
    } else {
      write_roads(*run, 3);
    }
  }
  for (const Step& step : c.steps) {
    SCOPED_TRACE(step.mode);
    const CommandResult want = embedded.run(step.mode, step.args);
    const CommandResult got = run_pg(*cluster, database, postgres, step.mode, step.args);
    EXPECT_EQ(got.exit_code, want.exit_code);
    EXPECT_EQ(comparable(got.out), comparable(want.out));
    // Only the part of standard error that before_stop_notice returns is compared between the
    // engines.
    EXPECT_EQ(comparable(before_stop_notice(got.err)), comparable(before_stop_notice(want.err)));
  }
  const bool table_made = embedded.has_table("roads");
  // Without this, a refusal of the reserved names by both engines would count as agreement and
  // leave the test at the return below.
  if (c.reserved_names) {
    EXPECT_TRUE(table_made);
  }
  // to_regclass gives NULL for a name that does not exist, where a plain query on the table would
  // fail.
  EXPECT_EQ(pg_query_value(*cluster, "SELECT to_regclass('roads') IS NOT NULL", database),
            table_made ? "t" : "f");
  if (!table_made) return;
  // Builds the list that string_agg gives on the other side, for instance "1,2,3". A table without
  // rows gives an empty text here but a NULL aggregate there, hence the "NULL" in the comparison.
  std::string ids;
  for (const auto& row : embedded.query("SELECT se_row_id FROM roads ORDER BY 1")) {
    ids += (ids.empty() ? "" : ",") + row[0];
  }
  EXPECT_EQ(
      pg_query_value(*cluster, "SELECT string_agg(se_row_id::text, ',' ORDER BY 1) FROM roads",
                     database),
      ids.empty() ? "NULL" : ids);
  if (c.reserved_names) {
    // Two records loaded twice: create numbers them 1 and 2, and the append through the insert
    // cursor goes on with 3 and 4.
    EXPECT_EQ(ids, "1,2,3,4");
    // The same number in two spellings: the embedded column gives a floating-point text, and
    // PostgreSQL's keeps the three decimals of N(12,3). The name is "END" in one and "end" in the
    // other, and needs its quotes in both as a reserved word.
    EXPECT_EQ(embedded.value("SELECT \"END\" FROM roads WHERE se_row_id = 2"), "123456789012.0");
    EXPECT_EQ(pg_query_value(*cluster, "SELECT \"end\" FROM roads WHERE se_row_id = 2", database),
              "123456789012.000");
    // The logical field reads T in the first record and F in the second; loading the pair twice
    // repeats the pattern.
    EXPECT_EQ(pg_query_value(*cluster,
                             "SELECT string_agg(\"to\"::text, ',' ORDER BY se_row_id) FROM roads",
                             database),
              "true,false,true,false");
  }
  // The layer type is fixed as POINT, while the SRID is taken from the embedded run, so the
  // registrations have to agree.
  EXPECT_EQ(pg_query_value(*cluster,
                           "SELECT concat_ws(' ', type, srid) FROM geometry_columns WHERE "
                           "f_table_name = 'roads'",
                           database),
            "POINT " + embedded.value("SELECT srid FROM geometry_columns"));
}

// Case names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Flows, PostgresFlowTest, testing::ValuesIn(kFlows),
                         [](const auto& info) { return std::string(info.param.name); });

// The real shapefiles of tests/data, loaded by mapfeed (with and without the
// insert cursor) and by shp2pgsql, must give equal geometries (shp2pgsql's
// promoted to multi where mapfeed's column is) and equal attributes.
struct OracleCase {
  const char* file;  // under tests/data, without extension
  // Compared with four separate counts, so a wrong number here fails the case even when both
  // loaders agree.
  int rows;          // records in the file
  // Our layer type and dimensions where they differ from shp2pgsql's, and why.
  const char* own_dimensions = nullptr;
  // Printed with a failed dimension check, to tell a deliberate difference from a new one.
  const char* why = nullptr;
};

// An entry with only a name and a count expects shp2pgsql's layer type and dimensions. storms_xyz
// states its own: "LINESTRING 3" is the type without MULTI, followed by the number of coordinates.
const OracleCase kOracleFiles[] = {
    {"point", 3},
    {"pointz", 3},
    {"pointm", 3},
    {"multipoint", 1},
    {"multipointz", 1},
    {"multipointm", 1},
    {"polyline", 2},
    {"polylinez", 2},
    {"polylinem", 2},
    {"polygon", 1},
    {"polygonz", 1},
    {"polygonm", 1},
    {"storms_xyz", 71, "LINESTRING 3", "no M part: read as Z, as GDAL reads it"},
    {"storms_xyzm", 71},
    {"olinda1", 470},
};

// The program's path as PATH finds it ("" when it is nowhere).
std::string program_path(const std::string& name) {
  // getenv returns a null pointer when PATH is not set; the list of directories is then empty and
  // so is the result.
  const char* path = std::getenv("PATH");
  std::stringstream directories(path != nullptr ? path : "");
  for (std::string directory; std::getline(directories, directory, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(directory) / name;
    // Returns the first executable match, so the order of PATH decides between several
    // installations, as it does in a shell.
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

// The files of a data set of tests/data, as the data set roads of the run.
void copy_as_roads(const std::string& file, std::initializer_list<const char*> extensions,
                   const E2eRun& run) {
  // Renaming the files to roads lets run_pg, whose -f and -l are fixed, load any data set. The
  // caller picks the extensions and so decides whether a .prj comes along. copy_file throws if a
  // source is missing or the target already exists.
  const std::filesystem::path source = std::filesystem::path(MAPFEED_SOURCE_DIR) / "tests/data";
  for (const char* extension : extensions) {
    std::filesystem::copy_file(source / (file + extension),
                               run.dir.path / ("roads" + std::string(extension)));
  }
}

class Shp2pgsqlOracleTest : public testing::TestWithParam<OracleCase> {};

// One condition per shp2pgsql column, comparing it with mapfeed's column of
// the same name (numbers as numbers, texts without their padding).
std::string attribute_condition(const PgCluster& cluster, const std::string& database) {
  // The query writes SQL: a numeric column lanes yields r.lanes::numeric IS NOT DISTINCT FROM
  // n.lanes::numeric, with r for shp2pgsql's table and n for mapfeed's. That operator counts two
  // NULLs as equal, and nullif makes a blank text equal to NULL. The columns gid and geom are left
  // out because the caller compares them itself.
  const std::string columns = pg_query_value(
      cluster,
      "SELECT string_agg(CASE WHEN data_type IN ('numeric', 'integer', 'bigint', 'smallint', "
      "'double precision') THEN format('r.%1$I::numeric IS NOT DISTINCT FROM n.%1$I::numeric', "
      "column_name) WHEN data_type LIKE 'character%' THEN format('nullif(trim(r.%1$I), '''') IS "
      "NOT DISTINCT FROM nullif(trim(n.%1$I), '''')', column_name) ELSE format('r.%1$I IS NOT "
      "DISTINCT FROM n.%1$I', column_name) END, ' AND ') FROM information_schema.columns WHERE "
      "table_name = 'oracle' AND column_name NOT IN ('gid', 'geom')",
      database);
  // With no attribute columns the aggregate is NULL. The condition then becomes true, so that each
  // row still counts as equal in the caller's sum.
  return columns == "NULL" ? "true" : columns;
}

// Loads the file once with shp2pgsql into the table oracle, then twice with mapfeed into roads,
// and has the database compare the two tables row by row after each load.
TEST_P(Shp2pgsqlOracleTest, LoadsWhatShp2pgsqlLoads) {
  REQUIRE_PG_CLUSTER(cluster);
  const OracleCase& c = GetParam();
  const std::string database = pg_fresh_database(*cluster);
  E2eRun run;
  copy_as_roads(c.file, {".shp", ".shx", ".dbf"}, run);
  // A whole connection string as a single argument. Its host is the socket directory, which makes
  // psql connect through the Unix socket.
  const std::string psql_target = "--dbname=host=" + cluster->socket_dir +
                                  " port=" + std::to_string(cluster->port) +
                                  " user=" + cluster->admin_user + " dbname=" + database;
  // shp2pgsql loads nothing itself: it prints SQL on standard output, which goes into oracle.sql
  // for psql. The SRID 0 suits the copy above, which brings no .prj.
  const CommandResult sql = run_command(program_path("shp2pgsql"),
                                        {"-s", "0", run.dir.file("roads"), "oracle"}, run.dir.path);
  ASSERT_EQ(sql.exit_code, 0) << sql.err;
  { std::ofstream(run.dir.file("oracle.sql")) << sql.out; }
  // The block around the stream above closes the file before psql opens it. ON_ERROR_STOP makes
  // psql end with a failure status at the first bad statement, where it would otherwise go on, and
  // -X keeps a personal psqlrc out of the run.
  const CommandResult loaded = run_command(
      program_path("psql"),
      {"-X", "-q", "-v", "ON_ERROR_STOP=1", psql_target, "-f", run.dir.file("oracle.sql")},
      run.dir.path);
  ASSERT_EQ(loaded.exit_code, 0) << loaded.err;
  // Needed only once, as the table oracle stays the same through both mapfeed loads.
  const std::string attributes = attribute_condition(*cluster, database);

  for (const bool insert_cursor : {false, true}) {
    SCOPED_TRACE(insert_cursor ? "-ic" : "without -ic");
    std::vector<std::string> more;
    if (insert_cursor) more.push_back("-ic");
    // init lets the second pass replace the table that the first one made.
    const CommandResult result = run_pg(*cluster, database, run, "init", more);
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_EQ(result.err, "");
    // Four numbers, each equal to the file's record count, as in "71 71 71 71": rows loaded, rows
    // with a partner in oracle, equal geometries and rows with equal attributes. A row without a
    // partner stays in the LEFT JOIN with a NULL gid and lowers the second number. The join relies
    // on gid and se_row_id numbering the records alike.
    EXPECT_EQ(pg_query_value(
                  *cluster,
                  "SELECT concat_ws(' ', count(*), count(r.gid), sum(CASE WHEN (r.geom IS NULL "
                  "AND n.geom IS NULL) OR ST_Equals(CASE WHEN GeometryType(n.geom) = 'POINT' "
                  "THEN r.geom ELSE ST_Multi(r.geom) END, n.geom) THEN 1 ELSE 0 END), sum(CASE "
                  "WHEN " +
                      attributes +
                      " THEN 1 ELSE 0 END)) FROM roads n LEFT JOIN oracle r "
                      "ON r.gid = n.se_row_id",
                  database),
              std::to_string(c.rows) + " " + std::to_string(c.rows) + " " + std::to_string(c.rows) +
                  " " + std::to_string(c.rows));
    // The same layer type and dimensions as shp2pgsql's, but where noted.
    const char* dimensions =
        "SELECT concat_ws(' ', replace(type, 'MULTI', ''), coord_dimension) "
        "FROM geometry_columns WHERE f_table_name = ";
    // Both layers are read with the same query, which drops MULTI from the type, so a promoted
    // layer still matches a single one. An entry with own_dimensions is held to that text instead.
    EXPECT_EQ(pg_query_value(*cluster, dimensions + std::string("'roads'"), database),
              c.own_dimensions != nullptr
                  ? c.own_dimensions
                  : pg_query_value(*cluster, dimensions + std::string("'oracle'"), database))
        << (c.why != nullptr ? c.why : "");
  }
}

INSTANTIATE_TEST_SUITE_P(RealFiles, Shp2pgsqlOracleTest, testing::ValuesIn(kOracleFiles),
                         [](const auto& info) {
                           // GoogleTest allows no slash in a test name, which a file in a
                           // subdirectory of tests/data would bring in.
                           std::string name = info.param.file;
                           std::replace(name.begin(), name.end(), '/', '_');
                           return name;
                         });

// A coordinate system that PostGIS does not know, registered for a load
// (here first with a wrong text, then corrected), is the system of the
// loaded layer in PostGIS too (ST_Transform uses it); one that PostGIS knows
// keeps PostGIS's own text.
TEST(PostgresCatalogueTest, ACoordinateSystemAddedForALoadReachesPostgis) {
  REQUIRE_PG_CLUSTER(cluster);
  const std::string database = pg_fresh_database(*cluster);
  E2eRun run;
  // Here the .prj is copied too: its text is both the system to register and the one the load
  // finds beside the data set.
  copy_as_roads("olinda1", {".shp", ".shx", ".dbf", ".prj"}, run);
  std::stringstream projection;
  // Reads the file whole and unchanged, since the text is later compared exactly. It also goes
  // into an SQL literal as it stands, so the .prj must contain no single quote.
  projection << std::ifstream(run.dir.file("roads.prj")).rdbuf();
  // Two systems: 990001 is inserted with a wrong text and then updated, so a copy taken only at
  // the insert would be out of date, and 30166 gets a text that must not replace PostGIS's own.
  pg_query_value(*cluster,
                 "INSERT INTO spatial_references (srid, srtext, falsem) VALUES (990001, "
                 "'GEOGCS[\"first\"]', 0), (30166, 'GEOGCS[\"another text\"]', 0); UPDATE "
                 "spatial_references SET srtext = '" +
                     projection.str() + "' WHERE srid = 990001",
                 database);
  const CommandResult result = run_pg(*cluster, database, run, "create", {"-srid", "990001"});
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  // ST_Transform can only work from 990001 if PostGIS holds a definition for it. The 470 is the
  // record count of olinda1, so each row has to transform.
  EXPECT_EQ(pg_query_value(*cluster,
                           "SELECT concat_ws(' ', g.srid, count(*)) FROM roads, geometry_columns g "
                           "WHERE g.f_table_name = 'roads' AND ST_Transform(geom, 4326) IS NOT "
                           "NULL GROUP BY g.srid",
                           database),
            "990001 470");
  EXPECT_EQ(
      pg_query_value(*cluster, "SELECT srtext FROM spatial_ref_sys WHERE srid = 990001", database),
      projection.str());
  // 46 characters reach exactly to the quote that closes the system's name. This shows that
  // PostGIS's entry is still there, without tying the test to the rest of its text.
  EXPECT_EQ(
      pg_query_value(*cluster, "SELECT left(srtext, 46) FROM spatial_ref_sys WHERE srid = 30166",
                     database),
      "PROJCS[\"Tokyo / Japan Plane Rectangular CS VI\"");
}

// Three logins that fail for different reasons, each with a code of its own. Every run must end
// with status 1, open its error output with that code, and keep the passwords out of the places
// checked.
TEST(PostgresFailureTest, LoginFailuresEndTheRunWithTheirCodeAndNoPassword) {
  REQUIRE_PG_CLUSTER(cluster);
  E2eRun run;
  write_roads(run, 3);
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    const char* code;
  };
  // Each case brings its own -D, -s, -u and -p, which is why the runs go through run_mapfeed and
  // not run_pg. For the last one, port 1 of the loopback address is expected to refuse the
  // connection.
  const Case cases[] = {
      {"wrong password",
       {"-D", cluster->database, "-s", server_of(*cluster), "-u", cluster->admin_user, "-p",
        "Not-The-Secret"},
       "  -951: "},
      {"unknown database",
       {"-D", "nosuchdb", "-s", server_of(*cluster), "-u", cluster->admin_user, "-p",
        cluster->admin_password},
       "  -329: "},
      {"server down",
       {"-D", cluster->database, "-s", "127.0.0.1:1", "-u", "loader", "-p", "Not-The-Secret"},
       "  -908: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // -log is there for the checks below, which search the log for the passwords.
    std::vector<std::string> arguments = {"-o", "create", "-l",  "roads,geom",
                                          "-f", "roads",  "-log"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const CommandResult result = run_mapfeed(arguments, run.dir.path.string());
    EXPECT_EQ(result.exit_code, 1);
    // rfind with position 0 tests only the start of the text, so the error heading and the code
    // must come before anything else.
    EXPECT_EQ(result.err.rfind(std::string("\nEXEC SQL error ...\n\n") + c.code, 0), 0u)
        << result.err;
    EXPECT_EQ(result.err.find("Not-The-Secret"), std::string::npos);
    EXPECT_EQ(run.log().find("Not-The-Secret"), std::string::npos);
    // Matters for the unknown database, which is tried with the real password. That password must
    // not be empty, since find would report an empty text at position 0.
    EXPECT_EQ(run.log().find(cluster->admin_password), std::string::npos);
  }
}

// The server ends the session while row 8 is being inserted: the run ends
// at once with the connection's error and status 1, rejecting no row of
// those left, and the rows committed before stay.
TEST(PostgresFailureTest, ALostServerMidLoadKeepsWhatWasCommitted) {
  REQUIRE_PG_CLUSTER(cluster);
  const std::string database = pg_fresh_database(*cluster);
  E2eRun run;
  write_roads(run, 5);
  // Loads rows 1 to 5, so the append further down starts at row 6 and reaches row 8 with its third
  // record.
  ASSERT_EQ(run_pg(*cluster, database, run, "create", {"-noidx"}).exit_code, 0);
  // The trigger holds the insert of row 8 for up to 60 seconds, which gives the test a known point
  // at which to end the session. It is made after the first load, as the table must exist.
  pg_query_value(*cluster,
                 "CREATE FUNCTION stall() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF "
                 "NEW.se_row_id = 8 THEN PERFORM pg_sleep(60); END IF; RETURN NEW; END $$; "
                 "CREATE TRIGGER stall BEFORE INSERT ON roads FOR EACH ROW EXECUTE FUNCTION "
                 "stall()",
                 database);
  // Runs in a thread of its own because run_pg returns only when the binary has ended. The lambda
  // refers to locals declared before the future; on an early exit the future is destroyed first,
  // and its destructor waits for the run.
  auto load = std::async(std::launch::async, [&] {
    return run_pg(*cluster, database, run, "append", {"-c", "2"});
  });
  std::string terminated = "f";
  // Tries up to 300 times, 50 ms apart, so about 15 seconds plus the queries, well within the
  // trigger's 60. The loop ends as soon as a session has been terminated.
  for (int i = 0; i < 300 && terminated != "t"; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Picks the loader's session by its application name and only while it waits in pg_sleep, so
    // it is not cut off before row 8. With no such session bool_or is NULL, which coalesce turns
    // into false, and the loop tries again.
    terminated = pg_query_value(*cluster,
                                "SELECT coalesce(bool_or(pg_terminate_backend(pid)), false) FROM "
                                "pg_stat_activity WHERE application_name = 'mapfeed' AND "
                                "wait_event = 'PgSleep'",
                                database);
  }
  ASSERT_EQ(terminated, "t");
  const CommandResult result = load.get();
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err.rfind("\nEXEC SQL error ...\n\n", 0), 0u) << result.err;
  EXPECT_NE(result.err.find("terminating connection"), std::string::npos) << result.err;
  // With -c 2 the first commit follows the append's second record, which is row 7 of the table.
  // The message counts the records of this load, not the table's rows.
  EXPECT_NE(result.out.find("Committing after row 2 of 5."), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("Rejecting row"), std::string::npos) << result.out;
  // Rows 1 to 5 come from the create, 6 and 7 from the append's first commit. Row 8 is lost with
  // its open transaction, and 9 and 10 do not get in.
  EXPECT_EQ(
      pg_query_value(*cluster, "SELECT string_agg(se_row_id::text, ',' ORDER BY 1) FROM roads",
                     database),
      "1,2,3,4,5,6,7");
}

}  // namespace
