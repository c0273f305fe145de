// The PostgreSQL engine behind the runtime interface, against the test
// cluster: every statement form the utility sends, the PostGIS layer it
// leaves, and the errors with their SQLCODEs.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "sqlclient/dbk_var.hpp"
#include "sqlclient/runtime.hpp"
#include "sqlclient/sqlcodes.hpp"
#include "support/gpkg_query.hpp"
#include "support/pg_cluster.hpp"
#include "support/shape_records.hpp"
#include "support/shapefile_writer.hpp"
#include "support/temp_dir.hpp"

namespace {

std::string tcp_target(const PgCluster& cluster) {
  return cluster.database + "@127.0.0.1:" + std::to_string(cluster.port);
}

void connect_as(const std::string& target, const char* user, const char* password) {
  DbCredentials* credentials = user != nullptr ? sql_make_credentials(user, password) : nullptr;
  sql_connect(target.c_str(), credentials);
  sql_release_credentials(credentials);
}

std::string first_message() {
  std::int32_t code = 0;
  std::int32_t length = 0;
  char state[6];
  char message[256] = {};
  if (sql_get_diagnostics_count() > 0) {
    sql_get_diagnostics_exception(1, &code, state, message, &length);
  }
  return message;
}

std::string create_text(const std::string& table) {
  return "CREATE TABLE " + table +
         "\n(\n\tse_row_id integer not null,\n\tNAME char(10),\n\tCOUNT smallint,\n\tAREA "
         "decimal(12,3),\n\tRATIO float,\n\tSEEN date,\n\tOK boolean,\n\tgeom "
         "ST_MultiPolygon\n);";
}

std::string register_text(const std::string& table, int srid) {
  return "INSERT INTO geometry_columns\n(\n        f_table_catalog,\n        f_table_schema,\n"
         "        f_table_name,\n        f_geometry_column,\n        geometry_type,\n        "
         "srid\n)\nVALUES ('mapfeed_test', USER, '" +
         table + "', 'geom', 11, " + std::to_string(srid) + ");";
}

std::string insert_text(const std::string& table) {
  return "INSERT INTO " + table +
         "\n(\n\tse_row_id,\n\tNAME,\n\tCOUNT,\n\tAREA,\n\tRATIO,\n\tSEEN,\n\tOK,\n\tgeom\n)"
         "\nVALUES(?,?,?,?,?,?,?,?);";
}

// One row's values as the row loop binds them: texts for C and N/F fields,
// a date, a boolean, and the geometry payload (nullptr content: a null shape).
struct Row {
  std::int32_t id;
  const char* name;
  const char* count;
  const char* area;
  const char* ratio;
  const char* date;  // yyyymmdd
  int ok;            // 1, 0, or -1 for NULL
  std::int32_t shape_type;
};

class PostgresEngineTest : public ::testing::Test {
 protected:
  void TearDown() override {
    sql_disconnect();
    sql_deallocate_descriptor("idesc");
    if (geometry_.data != nullptr) dbk_var_dealloc(&geometry_);
  }

  void exec(const std::string& text, int expected = 0) {
    sql_execute_immediate(text.c_str());
    ASSERT_EQ(sqlcode(), expected) << text << "\n" << first_message();
  }

  // Creates and registers the table, prepares the INSERT and its descriptor.
  void define(const PgCluster& cluster, const std::string& table) {
    connect_as(tcp_target(cluster), cluster.admin_user.c_str(), cluster.admin_password.c_str());
    ASSERT_EQ(sqlcode(), 0) << first_message();
    exec(create_text(table));
    exec(register_text(table, 4267));
    sql_prepare("istmt", insert_text(table).c_str());
    ASSERT_EQ(sqlcode(), 0) << first_message();
    sql_allocate_descriptor("idesc", 8);
    sql_describe_input("istmt", "idesc");
    ASSERT_EQ(sqlcode(), 0) << first_message();
  }

  // Binds one row into idesc; returns the SQLCODE of the first failing bind.
  void bind(const Row& row) {
    sql_set_descriptor_value("idesc", 1, 0, HostType::int32, &row.id);
    const char* texts[] = {row.name, row.count, row.area, row.ratio};
    for (int i = 0; i < 4; ++i) {
      sql_set_descriptor_value("idesc", i + 2, texts[i] == nullptr ? -1 : 0, HostType::text,
                               texts[i]);
    }
    DateValue date{};
    if (row.date != nullptr) dbk_text_to_date(row.date, "yyyymmdd", &date);
    sql_set_descriptor_value("idesc", 6, row.date == nullptr ? -1 : 0, HostType::date, &date);
    const unsigned char truth = row.ok == 1;
    sql_set_descriptor_value("idesc", 7, row.ok < 0 ? -1 : 0, HostType::boolean, &truth);
    const double x = row.id * 10.0;
    const std::vector<unsigned char> content = shape_content(
        row.shape_type == 0
            ? make_null_shape()
            : make_shape(row.shape_type,
                         {{{x, 0, 1, 5}, {x, 1, 2, 6}, {x + 1, 1, 3, 7}, {x, 0, 1, 5}}}));
    const std::vector<unsigned char> payload = geometry_payload(4267, content);
    dbk_var_flag(&geometry_, 0);
    if (geometry_.capacity < static_cast<std::int32_t>(payload.size())) {
      if (geometry_.data != nullptr) dbk_var_dealloc(&geometry_);
      dbk_var_alloc(&geometry_, 4096);
    }
    std::memcpy(dbk_var_getdata(&geometry_), payload.data(), payload.size());
    dbk_var_setlen(&geometry_, static_cast<std::int32_t>(payload.size()));
    sql_set_descriptor_value("idesc", 8, 0, HostType::var_buffer, &geometry_);
  }

  DbkVar geometry_;
};

// Good rows and rows the server refuses, in one transaction.
const Row kRows[] = {
    {1, "first", "7", "12.5", "0.25", "20170131", 1, 15},
    {2, "bad count", "abc", "1", "1", "20170131", 0, 15},
    {3, "no shape", "-3", " 1234.5678 ", "1e3", nullptr, -1, 0},
    {4, "too wide", "1", "1234567890123456", "1", "20170131", 1, 15},
    {5, "caf\xE9", "1", "1", "1", "20170131", 1, 15},
    {6, "last", "32767", "-0.001", "NaN", "19991231", 0, 15},
};
// The SQLSTATE each row of kRows ends with ("00000": inserted).
const char* const kRowStates[] = {"00000", "22P02", "00000", "22003", "22021", "00000"};

std::string loaded_rows(const PgCluster& cluster, const std::string& table) {
  return pg_query_value(cluster,
                        "SELECT string_agg(concat_ws('|', se_row_id, name, count, area, "
                        "ratio, seen, ok, ST_AsText(geom)), E'\\n' ORDER BY se_row_id) "
                        "FROM " +
                            table);
}

constexpr const char* kLoadedRows =
    "1|first|7|12.500|0.25|2017-01-31|t|MULTIPOLYGON ZM (((10 0 1 5,10 1 2 6,11 1 3 7,10 0 "
    "1 5)))\n"
    "3|no shape|-3|1234.568|1000\n"
    "6|last|32767|-0.001|NaN|1999-12-31|f|MULTIPOLYGON ZM (((60 0 1 5,60 1 2 6,61 1 3 7,60 "
    "0 1 5)))";

TEST_F(PostgresEngineTest, LoadsRowsAndLeavesAPostgisLayer) {
  REQUIRE_PG_CLUSTER(cluster);
  ASSERT_NO_FATAL_FAILURE(define(*cluster, "parcels"));
  const SqlType described[] = {SqlType::integer, SqlType::varchar, SqlType::smallint,
                               SqlType::decimal, SqlType::float64, SqlType::date,
                               SqlType::boolean, SqlType::geometry};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(sql_descriptor_item("idesc", i + 1)->described.type, described[i]) << i;
  }
  EXPECT_EQ(sql_descriptor_item("idesc", 2)->described.length, 10);
  // decimal(12,3) is made with room for 12 digits before the point.
  EXPECT_EQ(sql_descriptor_item("idesc", 4)->described.precision, 15);
  EXPECT_EQ(sql_descriptor_item("idesc", 4)->described.scale, 3);

  sql_begin_work();
  exec("LOCK TABLE parcels IN EXCLUSIVE MODE;");
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    SCOPED_TRACE(kRows[i].name);
    bind(kRows[i]);
    ASSERT_EQ(sqlcode(), 0);
    sql_execute_using("istmt", "idesc");
    EXPECT_STREQ(sqlstate(), kRowStates[i]) << first_message();
  }
  sql_commit_work();
  ASSERT_EQ(sqlcode(), 0) << first_message();

  exec("CREATE UNIQUE INDEX parcels_ix1 ON parcels(se_row_id) USING btree;");
  exec("ALTER TABLE parcels ADD CONSTRAINT PRIMARY KEY (se_row_id)\n CONSTRAINT parcels_pk;");
  exec("CREATE INDEX parcels_ix2 ON parcels(geom ST_Geometry_ops) USING rtree;");
  exec("UPDATE STATISTICS FOR TABLE parcels;");

  EXPECT_EQ(loaded_rows(*cluster, "parcels"), kLoadedRows);
  EXPECT_EQ(pg_query_value(*cluster,
                           "SELECT concat_ws(' ', type, coord_dimension, srid) FROM "
                           "geometry_columns WHERE f_table_name = 'parcels'"),
            "MULTIPOLYGON 4 4267");
  EXPECT_EQ(pg_query_value(*cluster,
                           "SELECT string_agg(indexdef, '; ' ORDER BY indexname) FROM "
                           "pg_indexes WHERE tablename = 'parcels'"),
            "CREATE INDEX parcels_ix2 ON public.parcels USING gist (geom); CREATE UNIQUE INDEX "
            "parcels_pk ON public.parcels USING btree (se_row_id)");
  EXPECT_EQ(pg_query_value(*cluster,
                           "SELECT conname FROM pg_constraint WHERE contype = 'p' AND "
                           "conrelid = 'parcels'::regclass"),
            "parcels_pk");
  EXPECT_EQ(pg_query_value(*cluster, "SELECT reltuples FROM pg_class WHERE relname = 'parcels'"),
            "3");

  // What append mode looks up afterwards.
  const char name[] = "parcels";
  const char column[] = "geom";
  std::int32_t srid = 0;
  HostVariable inputs[] = {{HostType::text, const_cast<char*>(name)},
                           {HostType::text, const_cast<char*>(column)}};
  HostVariable output[] = {{HostType::int32, &srid}};
  sql_select_into(
      "select srid from geometry_columns where f_table_name = ? and f_geometry_column = ?", inputs,
      2, output, 1);
  EXPECT_EQ(sqlcode(), 0) << first_message();
  EXPECT_EQ(srid, 4267);
  char srtext[2049];
  double false_m = -1;
  HostVariable srid_input[] = {{HostType::int32, &srid}};
  HostVariable srtext_output[] = {{HostType::text, srtext, sizeof srtext},
                                  {HostType::float64, &false_m}};
  sql_select_into("select srtext , falsem from spatial_references where srid = ?", srid_input, 1,
                  srtext_output, 2);
  EXPECT_EQ(sqlcode(), 0) << first_message();
  std::ifstream prj(std::string(MAPFEED_SOURCE_DIR) + "/data/nc.prj");
  std::stringstream prj_text;
  prj_text << prj.rdbuf();
  EXPECT_EQ(srtext, prj_text.str());
  EXPECT_EQ(false_m, 0);
  const char missing[] = "nosuch";
  inputs[0].data = const_cast<char*>(missing);
  sql_select_into(
      "select srid from geometry_columns where f_table_name = ? and f_geometry_column = ?", inputs,
      2, output, 1);
  EXPECT_EQ(sqlcode(), kSqlNoData);
}

TEST_F(PostgresEngineTest, InsertCursorStreamsRowsAndRefusesBadValuesAtTheirPut) {
  REQUIRE_PG_CLUSTER(cluster);
  ASSERT_NO_FATAL_FAILURE(define(*cluster, "streamed"));
  sql_begin_work();
  sql_declare_cursor("icursor", "istmt");
  sql_open_cursor("icursor");
  ASSERT_EQ(sqlcode(), 0) << first_message();
  exec("LOCK TABLE streamed IN EXCLUSIVE MODE;");
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    SCOPED_TRACE(kRows[i].name);
    bind(kRows[i]);
    sql_put_cursor("icursor", "idesc");
    EXPECT_STREQ(sqlstate(), kRowStates[i]) << first_message();
    if (i == 2) {
      // A flush in the middle ends one stream; the next PUT opens another.
      sql_flush_cursor("icursor");
      EXPECT_EQ(sqlcode(), 0) << first_message();
    }
  }
  sql_flush_cursor("icursor");
  EXPECT_EQ(sqlcode(), 0) << first_message();
  sql_close_cursor("icursor");
  sql_commit_work();
  ASSERT_EQ(sqlcode(), 0) << first_message();
  EXPECT_EQ(loaded_rows(*cluster, "streamed"), kLoadedRows);
  EXPECT_EQ(pg_query_value(*cluster,
                           "SELECT concat_ws(' ', type, coord_dimension, srid) FROM "
                           "geometry_columns WHERE f_table_name = 'streamed'"),
            "MULTIPOLYGON 4 4267");
  sql_free_cursor("icursor");
}

// The column's Z and M wait for the first geometry, also behind null shapes
// and across streams; work rolled back takes the settled dimensions with it.
TEST_F(PostgresEngineTest, InsertCursorSettlesDimensionsAndReportsFlushErrors) {
  REQUIRE_PG_CLUSTER(cluster);
  ASSERT_NO_FATAL_FAILURE(define(*cluster, "late"));
  const auto layer = [&] {
    return pg_query_value(*cluster,
                          "SELECT concat_ws(' ', type, coord_dimension) FROM "
                          "geometry_columns WHERE f_table_name = 'late'");
  };
  const Row null_shape = {1, "none", "1", "1", "1", "20170131", 1, 0};
  const Row polygon_zm = {2, "zm", "2", "2", "2", "20170131", 1, 15};
  sql_begin_work();
  exec("CREATE UNIQUE INDEX late_ix1 ON late(se_row_id) USING btree;");
  sql_declare_cursor("icursor", "istmt");
  sql_open_cursor("icursor");
  for (const Row& row : {null_shape, polygon_zm}) {
    bind(row);
    sql_put_cursor("icursor", "idesc");
    EXPECT_EQ(sqlcode(), 0) << first_message();
  }
  sql_flush_cursor("icursor");
  EXPECT_EQ(sqlcode(), 0) << first_message();
  bind(polygon_zm);
  sql_put_cursor("icursor", "idesc");
  EXPECT_EQ(sqlcode(), 0) << first_message();
  // The duplicate is found by the server when the stream ends.
  sql_flush_cursor("icursor");
  EXPECT_EQ(sqlcode(), kSqlUniqueViolation) << first_message();
  sql_rollback_work();
  EXPECT_EQ(layer(), "MULTIPOLYGON 2");

  sql_begin_work();
  bind(polygon_zm);
  sql_put_cursor("icursor", "idesc");
  sql_flush_cursor("icursor");
  EXPECT_EQ(sqlcode(), 0) << first_message();
  sql_commit_work();
  EXPECT_EQ(sqlcode(), 0) << first_message();
  EXPECT_EQ(layer(), "MULTIPOLYGON 4");
  EXPECT_EQ(pg_query_value(*cluster, "SELECT string_agg(se_row_id::text, ',') FROM late"), "2");
  sql_close_cursor("icursor");
  sql_free_cursor("icursor");
}

TEST_F(PostgresEngineTest, EveryTargetFormConnectsAndReportsALoggedDatabase) {
  REQUIRE_PG_CLUSTER(cluster);
  const std::string port = std::to_string(cluster->port);
  struct Case {
    std::string target;
    bool with_password;
  };
  const Case cases[] = {
      {tcp_target(*cluster), true},
      {cluster->database + "@[127.0.0.1]:" + port, true},
      {cluster->database + "@" + cluster->socket_dir, false},
      // The database named by the utility wins over the URI's.
      {cluster->database + "@postgresql://127.0.0.1:" + port + "/postgres", true},
      {cluster->database + "@postgres://" + cluster->admin_user + "@127.0.0.1:" + port, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    if (c.with_password) {
      connect_as(c.target, cluster->admin_user.c_str(), cluster->admin_password.c_str());
    } else {
      // A socket directory and no credentials: libpq's own settings apply.
      setenv("PGUSER", cluster->admin_user.c_str(), 1);
      setenv("PGPORT", port.c_str(), 1);
      connect_as(c.target, nullptr, nullptr);
      unsetenv("PGPORT");
      unsetenv("PGUSER");
    }
    ASSERT_EQ(sqlcode(), 0) << first_message();
    EXPECT_STREQ(sqlstate(), "01I01");
    std::int32_t count = 0;
    HostVariable output[] = {{HostType::int32, &count}};
    sql_select_into("select count(*) from spatial_references where srid = 0", nullptr, 0, output,
                    1);
    EXPECT_EQ(count, 1) << first_message();
    sql_disconnect();
  }
}

TEST_F(PostgresEngineTest, ConnectionFailuresHaveTheirCodesAndNeverShowThePassword) {
  REQUIRE_PG_CLUSTER(cluster);
  const std::string port = std::to_string(cluster->port);
  struct Case {
    const char* name;
    std::string target;
    std::string password;
    int code;
    const char* state;
  };
  const Case cases[] = {
      {"wrong password", tcp_target(*cluster), "Wrong-Secret-42", kSqlAuthentication, "28P01"},
      {"unknown database", "nosuchdb@127.0.0.1:" + port, cluster->admin_password,
       kSqlDatabaseNotFound, "3D000"},
      {"server down", cluster->database + "@127.0.0.1:1", "Wrong-Secret-42", kSqlConnectFailed,
       "08001"},
      {"password in a URI", cluster->database + "@postgresql://u:Uri-Secret-7@127.0.0.1:1/x",
       "Wrong-Secret-42", kSqlConnectFailed, "08001"},
      {"malformed port", cluster->database + "@127.0.0.1:port", "Wrong-Secret-42",
       kSqlConnectFailed, "08001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    connect_as(c.target, cluster->admin_user.c_str(), c.password.c_str());
    EXPECT_EQ(sqlcode(), c.code) << first_message();
    EXPECT_STREQ(sqlstate(), c.state);
    const std::string message = first_message();
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(message.find("Secret"), std::string::npos) << message;
  }
}

TEST_F(PostgresEngineTest, StatementErrorsHaveTheirCodes) {
  REQUIRE_PG_CLUSTER(cluster);
  connect_as(tcp_target(*cluster), cluster->admin_user.c_str(), cluster->admin_password.c_str());
  ASSERT_EQ(sqlcode(), 0);
  exec(create_text("twice"));
  exec(create_text("twice"), kSqlTableExists);
  EXPECT_STREQ(sqlstate(), "42P07");
  EXPECT_NE(first_message().find("\"twice\" already exists"), std::string::npos);
  exec("DROP TABLE nosuch;", kSqlTableNotFound);
  exec("DELETE FROM geometry_columns WHERE f_table_name = 'nosuch';");
  exec("CREATE UNIQUE INDEX twice_ix1 ON twice(se_row_id) USING btree;");
  exec("CREATE UNIQUE INDEX twice_ix1 ON twice(se_row_id) USING btree;", kSqlIndexExists);
  exec(register_text("nosuch", 4326), kSqlTableNotFound);
  exec("THIS IS NOT SQL;", kSqlSyntaxError);
  // COMMIT of a transaction that an error aborted is an error, not a success.
  sql_begin_work();
  exec("SELECT 1/0;", kSqlConversion);
  sql_commit_work();
  EXPECT_EQ(sqlcode(), kSqlInvalidState);
}

// Large geometries are stored with lz4, which the test servers have.
TEST_F(PostgresEngineTest, SessionCompressesLargeValuesWithLz4) {
  REQUIRE_PG_CLUSTER(cluster);
  connect_as(tcp_target(*cluster), cluster->admin_user.c_str(), cluster->admin_password.c_str());
  ASSERT_EQ(sqlcode(), 0);
  char setting[64];
  HostVariable output[] = {{HostType::text, setting, sizeof setting}};
  sql_select_into("select current_setting('default_toast_compression')", nullptr, 0, output, 1);
  ASSERT_EQ(sqlcode(), 0) << first_message();
  EXPECT_STREQ(setting, "lz4");
}

// The index builds take more sort memory for themselves only: the session's
// own setting is there again afterwards, in a transaction and outside one.
TEST_F(PostgresEngineTest, IndexBuildsLeaveTheSessionsSortMemoryAsItWas) {
  REQUIRE_PG_CLUSTER(cluster);
  connect_as(tcp_target(*cluster), cluster->admin_user.c_str(), cluster->admin_password.c_str());
  ASSERT_EQ(sqlcode(), 0);
  exec("SET maintenance_work_mem = '3MB';");
  char setting[64];
  HostVariable output[] = {{HostType::text, setting, sizeof setting}};
  for (const bool in_transaction : {false, true}) {
    SCOPED_TRACE(in_transaction ? "in a transaction" : "alone");
    const std::string table = in_transaction ? "memory_in" : "memory_alone";
    if (in_transaction) sql_begin_work();
    exec(create_text(table));
    exec(register_text(table, 4326));
    exec("CREATE UNIQUE INDEX " + table + "_ix1 ON " + table + "(se_row_id) USING btree;");
    exec("CREATE INDEX " + table + "_ix2 ON " + table + "(geom ST_Geometry_ops) USING rtree;");
    if (in_transaction) sql_commit_work();
    sql_select_into("select current_setting('maintenance_work_mem')", nullptr, 0, output, 1);
    ASSERT_EQ(sqlcode(), 0) << first_message();
    EXPECT_STREQ(setting, "3MB");
  }
}

TEST_F(PostgresEngineTest, TraceFileHoldsWhatWasSentButNoPassword) {
  REQUIRE_PG_CLUSTER(cluster);
  const std::string file = cluster->directory + "/trace.trc";
  connect_as(tcp_target(*cluster), cluster->admin_user.c_str(), cluster->admin_password.c_str());
  ASSERT_EQ(sqlcode(), 0);
  sql_prepare("efstmt", ("EXECUTE FUNCTION SE_Trace('" + file + "',2);").c_str());
  ASSERT_EQ(sqlcode(), 0) << first_message();
  DbkVar answer;
  dbk_var_flag(&answer, 1);
  HostVariable output[] = {{HostType::var_buffer, &answer}};
  sql_execute_into("efstmt", output, 1);
  ASSERT_EQ(sqlcode(), 0) << first_message();
  EXPECT_EQ(std::string(static_cast<char*>(dbk_var_getdata(&answer))), "OK");
  dbk_var_dealloc(&answer);
  exec(create_text("traced"));
  exec("UPDATE STATISTICS FOR TABLE traced;");
  exec("CREATE UNIQUE INDEX traced_ix1 ON traced(se_row_id) USING btree;");
  // Renaming the index raises a server notice, which goes to the trace.
  exec("ALTER TABLE traced ADD CONSTRAINT PRIMARY KEY (se_row_id)\n CONSTRAINT traced_pk;");
  sql_disconnect();
  std::ifstream in(file);
  std::stringstream trace;
  trace << in.rdbuf();
  const std::string text = trace.str();
  EXPECT_NE(text.find("ANALYZE \"traced\";"), std::string::npos) << text;
  EXPECT_NE(text.find("will rename index"), std::string::npos) << text;
  EXPECT_EQ(text.find(cluster->admin_password), std::string::npos);
}

TEST_F(PostgresEngineTest, ALostConnectionIsAnErrorAndCommittedRowsStay) {
  REQUIRE_PG_CLUSTER(cluster);
  ASSERT_NO_FATAL_FAILURE(define(*cluster, "severed"));
  sql_begin_work();
  bind(kRows[0]);
  sql_execute_using("istmt", "idesc");
  sql_commit_work();
  ASSERT_EQ(sqlcode(), 0) << first_message();
  sql_begin_work();
  bind(kRows[5]);
  sql_execute_using("istmt", "idesc");
  ASSERT_EQ(sqlcode(), 0) << first_message();
  pg_query_value(*cluster,
                 "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name "
                 "= 'mapfeed'");
  bind(kRows[2]);
  sql_execute_using("istmt", "idesc");
  EXPECT_EQ(sqlcode(), kSqlConnectionLost) << first_message();
  sql_commit_work();
  EXPECT_LT(sqlcode(), 0);
  EXPECT_EQ(pg_query_value(*cluster, "SELECT string_agg(se_row_id::text, ',') FROM severed"), "1");
}

}  // namespace

namespace {

// Both engines seed spatial_references with the same rows, so that a .prj
// that passes on one passes on the other.
TEST(PostgresSeedTest, SpatialReferencesMatchTheEmbeddedCatalogue) {
  REQUIRE_PG_CLUSTER(cluster);
  TempDir dir;
  sql_connect(("seeds@gpkg:" + dir.path.string()).c_str(), nullptr);
  ASSERT_EQ(sqlcode(), 0);
  sql_disconnect();
  const std::string embedded = query_value(
      dir.file("seeds.gpkg"),
      "SELECT group_concat(line, char(10)) FROM (SELECT srid || '|' || srtext || '|' || "
      "printf('%g', falsem) || '|' || coalesce(description, '') || '|' || coalesce(auth_name, "
      "'') || '|' || coalesce(auth_srid, '') AS line FROM spatial_references ORDER BY srid)");
  const std::string postgres = pg_query_value(
      *cluster,
      "SELECT string_agg(concat(srid, '|', srtext, '|', falsem, '|', description, '|', "
      "auth_name, '|', auth_srid), E'\\n' ORDER BY srid) FROM spatial_references");
  EXPECT_EQ(postgres, embedded);
  EXPECT_NE(postgres.find("\n4267|"), std::string::npos);
}

}  // namespace
