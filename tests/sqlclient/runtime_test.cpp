/*
 * Drives the SQL runtime with a recording engine in place of a real database. A test scripts the
 * engine's answers, calls the sql_ functions, and then compares both what the caller sees (code,
 * state, outputs) and what reached the engine (calls, rows). Statements, descriptors and cursors
 * are addressed by name, and the diagnostics describe the latest statement, so the order of calls
 * within a test matters. The choice of engine and the DbkVar buffers are checked without the
 * fixture.
 */
#include "sqlclient/runtime.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engines/embedded/embedded_engine.hpp"
#include "engines/embedded/embedded_target.hpp"
#include "engines/postgres/postgres_engine.hpp"
#include "sqlclient/connect_target.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/sqlcodes.hpp"
#include "support/engine_override.hpp"
#include "support/recording_engine.hpp"

namespace {

// The override is a member, so it is in place before SetUp runs and stays until the fixture is
// destroyed after the test body.
class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_recording_engine(); }
  const EngineOverride fake{&recording_engine};
  void connect() {
    sql_connect("gis", nullptr);
    // A failed ASSERT leaves only this helper, so the calling test would go on without a
    // connection.
    ASSERT_EQ(sqlcode(), 0);
  }
};

std::string first_message() {
  std::int32_t code = 0;
  std::int32_t length = 0;
  // Five characters of state and the terminator.
  char state[6];
  char message[256];
  sql_get_diagnostics_exception(1, &code, state, message, &length);
  return message;
}

TEST(ConnectTargetTest, ChoosesEngineAndFileByServer) {
  struct Case {
    const char* target;
    const char* database;
    const DbEngine* engine;
    // Null marks a PostgreSQL target, for which no path is compared. A slash at the end of the
    // directory is not doubled: out/ gives out/gis.gpkg.
    const char* path;  // embedded only
  };
  const Case cases[] = {
      {"gis", "gis", &embedded::engine, "./gis.gpkg"},
      {"gis@gpkg:/data/maps", "gis", &embedded::engine, "/data/maps/gis.gpkg"},
      {"gis@gpkg:out/", "gis", &embedded::engine, "out/gis.gpkg"},
      {"gis@postgresql://u@h:5433/x", "gis", &postgres::engine, nullptr},
      {"gis@postgres://h", "gis", &postgres::engine, nullptr},
      {"gis@dbhost:5432", "gis", &postgres::engine, nullptr},
      {"gis@/var/run/postgresql", "gis", &postgres::engine, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    ConnectTarget target;
    ASSERT_TRUE(parse_connect_target(c.target, &target));
    EXPECT_EQ(target.database, c.database);
    EXPECT_EQ(engine_for_target(target), c.engine);
    if (c.path != nullptr) {
      EXPECT_EQ(embedded::embedded_database_path(target), c.path);
    }
  }
  ConnectTarget target;
  // The database name before the "@" must not be empty.
  EXPECT_FALSE(parse_connect_target("@dbhost", &target));
}

TEST_F(RuntimeTest, ConnectHandsOverTargetCredentialsAndState) {
  // A connect can succeed and still report a state of its own: the code is 0 while the state is
  // 01I01.
  recording.connect_state = kSqlStateLogged;
  DbCredentials* credentials = sql_make_credentials("ann", "secret");
  sql_connect("gis@dbhost", credentials);
  // The caller makes and releases the credentials; they are needed only until the connect returns.
  sql_release_credentials(credentials);
  EXPECT_EQ(sqlcode(), 0);
  EXPECT_STREQ(sqlstate(), "01I01");
  EXPECT_EQ(recording.calls.at(0), "connect gis@dbhost user=ann");
  EXPECT_EQ(recording.password, "secret");
  // The next successful statement puts the state back to 00000, so a state from the connect has to
  // be read before anything else runs.
  sql_execute_immediate("DROP TABLE t;");
  EXPECT_STREQ(sqlstate(), "00000");
  EXPECT_EQ(recording.calls.back(), "immediate DROP TABLE t;");
}

TEST_F(RuntimeTest, FailedConnectLeavesNoConnection) {
  script_error("connect", kSqlConnectFailed, {}, 1);
  sql_connect("gis", nullptr);
  EXPECT_EQ(sqlcode(), kSqlConnectFailed);
  // Shows that the failed connect left nothing usable behind: the error is now the missing
  // connection, not the earlier failure.
  sql_begin_work();
  EXPECT_EQ(sqlcode(), kSqlNotConnected);
  // An empty target has its own code, distinct from a connect that the engine refused.
  sql_connect("", nullptr);
  EXPECT_EQ(sqlcode(), kSqlDatabaseNotFound);
}

TEST_F(RuntimeTest, DiagnosticsKeepEveryExceptionAndTheFirstCode) {
  diag_clear();
  std::string long_message(300, 'x');
  // The first exception decides sqlcode and sqlstate; later ones are kept in the area but do not
  // replace it.
  diag_raise(-206, "42S02", "first");
  diag_raise(-999, "HY000", "%s", long_message.c_str());
  EXPECT_EQ(sqlcode(), -206);
  EXPECT_STREQ(sqlstate(), "42S02");
  ASSERT_EQ(sql_get_diagnostics_count(), 2);
  std::int32_t code = 0;
  std::int32_t length = 0;
  char state[6];
  char message[256];
  // Exceptions are numbered from 1. The message of 300 characters is cut to 255, which with the
  // terminator fills the buffer of 256, and the length reported is that of the cut text.
  sql_get_diagnostics_exception(2, &code, state, message, &length);
  EXPECT_EQ(code, -999);
  EXPECT_STREQ(state, "HY000");
  EXPECT_EQ(length, 255);
  EXPECT_EQ(std::strlen(message), 255u);
  EXPECT_EQ(sqlcode(), -206);  // reading the area changes nothing
  diag_clear();
  EXPECT_EQ(sql_get_diagnostics_count(), 0);
  EXPECT_EQ(sqlcode(), 0);
}

TEST_F(RuntimeTest, NamesAreBoundUntilFreed) {
  connect();
  sql_free_statement("istmt");
  EXPECT_EQ(sqlcode(), kSqlUnknownName);
  EXPECT_NE(first_message().find("istmt"), std::string::npos);
  sql_prepare("istmt", "INSERT INTO t VALUES(?);");
  ASSERT_EQ(sqlcode(), 0);
  sql_prepare("istmt", "INSERT INTO t VALUES(?);");
  EXPECT_EQ(sqlcode(), kSqlNameInUse);
  // Statements and descriptors share one set of names, so a descriptor cannot take the name of a
  // prepared statement.
  sql_allocate_descriptor("istmt", 2);
  EXPECT_EQ(sqlcode(), kSqlNameInUse);
  sql_declare_cursor("icursor", "istmt");
  ASSERT_EQ(sqlcode(), 0);
  sql_free_statement("istmt");
  EXPECT_EQ(sqlcode(), kSqlInvalidState);  // the cursor still needs it
  sql_free_cursor("icursor");
  // Works now because the cursor was freed first; the name can then be prepared again with another
  // text.
  sql_free_statement("istmt");
  EXPECT_EQ(sqlcode(), 0);
  sql_prepare("istmt", "SELECT 1;");
  EXPECT_EQ(sqlcode(), 0);
  sql_put_cursor("nocursor", "idesc");
  EXPECT_EQ(sqlcode(), kSqlUnknownName);
  sql_deallocate_descriptor("idesc");
  EXPECT_EQ(sqlcode(), kSqlUnknownName);
}

TEST_F(RuntimeTest, DescribeInputFillsItemsAndSetReusesTheirStorage) {
  connect();
  // Each entry gives the type and the length that describing the statement copies into a
  // descriptor item.
  recording.params = {{SqlType::integer, 4}, {SqlType::character, 10}, {SqlType::geometry, 0}};
  sql_prepare("istmt", "INSERT INTO t VALUES(?,?,?);");
  sql_allocate_descriptor("idesc", 2);
  sql_describe_input("istmt", "idesc");
  EXPECT_EQ(sqlcode(), kSqlBadItem);  // three parameters, room for two
  sql_deallocate_descriptor("idesc");
  sql_allocate_descriptor("idesc", 3);
  sql_describe_input("istmt", "idesc");
  ASSERT_EQ(sqlcode(), 0);
  ASSERT_EQ(sql_descriptor_count("idesc"), 3);
  EXPECT_EQ(sql_descriptor_item("idesc", 2)->described.type, SqlType::character);
  EXPECT_EQ(sql_descriptor_item("idesc", 2)->length, 10);

  // Items are numbered from 1, so 0 and 4 lie just outside a descriptor of three.
  for (int item : {0, 4}) {
    sql_set_descriptor_value("idesc", item, 0, HostType::int32, &item);
    EXPECT_EQ(sqlcode(), kSqlBadItem) << item;
  }
  std::int32_t row_id = 7;
  DbkVar geometry;
  ASSERT_EQ(dbk_var_prepare(&geometry), 0);
  // Capacity and length are separate: of the 16 bytes only the 4 set as length reach the engine,
  // recorded as bytes:GEOM.
  ASSERT_EQ(dbk_var_alloc(&geometry, 16), 0);
  std::memcpy(dbk_var_getdata(&geometry), "GEOM", 4);
  ASSERT_EQ(dbk_var_setlen(&geometry, 4), 0);
  const char text[] = "alpha     and more";
  sql_set_descriptor_value("idesc", 1, 0, HostType::int32, &row_id);
  // The text has 18 characters but the length given is 10, so the item gets "alpha" and five
  // blanks.
  sql_set_descriptor_value("idesc", 2, 0, HostType::text, text, 10);
  sql_set_descriptor_value("idesc", 3, 0, HostType::var_buffer, &geometry);
  ASSERT_EQ(sqlcode(), 0);
  const DescriptorItem* item2 = sql_descriptor_item("idesc", 2);
  EXPECT_EQ(item2->data, "alpha     ");  // never read past LENGTH
  // The address is kept to show that a shorter value goes into the same storage. The item pointer
  // is used across the later sets too, so setting a value must not move the item.
  const char* storage = item2->data.data();
  sql_set_descriptor_value("idesc", 2, 0, HostType::text, "beta", 10);
  EXPECT_EQ(item2->data.data(), storage);
  // A negative indicator makes the item NULL, and no value is needed. The row below records NULL
  // in place of the earlier "beta".
  sql_set_descriptor_value("idesc", 2, -1, HostType::text, nullptr, 10);
  EXPECT_EQ(item2->indicator, -1);

  sql_execute_using("istmt", "idesc");
  ASSERT_EQ(sqlcode(), 0);
  ASSERT_EQ(recording.rows.size(), 1u);
  EXPECT_EQ(recording.rows[0], (std::vector<std::string>{"7", "NULL", "bytes:GEOM"}));
  sql_deallocate_descriptor("idesc");
  EXPECT_EQ(dbk_var_dealloc(&geometry), 0);
}

// An insert cursor goes through declare, open, put, flush, close and free. A put before the open
// and a flush after the close are refused with kSqlInvalidState.
TEST_F(RuntimeTest, InsertCursorRunsOnlyInOrder) {
  connect();
  recording.params = {{SqlType::integer, 4}};
  sql_prepare("istmt", "INSERT INTO t VALUES(?);");
  sql_allocate_descriptor("idesc", 1);
  sql_describe_input("istmt", "idesc");
  sql_declare_cursor("icursor", "istmt");
  sql_put_cursor("icursor", "idesc");
  EXPECT_EQ(sqlcode(), kSqlInvalidState);  // not open yet
  sql_open_cursor("icursor");
  ASSERT_EQ(sqlcode(), 0);
  std::int32_t row_id = 1;
  sql_set_descriptor_value("idesc", 1, 0, HostType::int32, &row_id);
  sql_put_cursor("icursor", "idesc");
  sql_flush_cursor("icursor");
  sql_close_cursor("icursor");
  EXPECT_EQ(sqlcode(), 0);
  sql_flush_cursor("icursor");
  EXPECT_EQ(sqlcode(), kSqlInvalidState);
  sql_free_cursor("icursor");
  EXPECT_EQ(sqlcode(), 0);
  EXPECT_EQ(recording.rows.size(), 1u);
  // "close" must be the last call, so neither the refused flush nor freeing the cursor reached the
  // engine. Taking four from the end needs at least four recorded calls.
  const std::vector<std::string> tail(recording.calls.end() - 4, recording.calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"open INSERT INTO t VALUES(?);",
                                            "put INSERT INTO t VALUES(?);", "flush", "close"}));
  sql_deallocate_descriptor("idesc");
}

TEST_F(RuntimeTest, SingletonSelectAnswersValueOrNoRow) {
  connect();
  recording.params = {{SqlType::integer, 4}};
  // The answers are used in the order scripted: the first select gets a row, the second gets none.
  script_row("execute select srid", {"4267"}, 1);
  script_no_row("execute select srid");
  std::int32_t srid_in = 4267;
  std::int32_t srid_out = 0;
  // Starts at 5, so the 0 found later proves that the indicator was written for a value that is
  // not NULL.
  std::int16_t indicator = 5;
  HostVariable input{HostType::int32, &srid_in};
  HostVariable output{HostType::int32, &srid_out, 0, &indicator};
  sql_select_into("select srid from s where srid = ?", &input, 1, &output, 1);
  ASSERT_EQ(sqlcode(), 0);
  EXPECT_EQ(srid_out, 4267);
  EXPECT_EQ(indicator, 0);
  // The select prepares a statement of its own and frees it again, also when it fails as in the
  // last call below.
  EXPECT_EQ(recording.calls.back(), "free select srid from s where srid = ?");
  sql_select_into("select srid from s where srid = ?", &input, 1, &output, 1);
  EXPECT_EQ(sqlcode(), kSqlNoData);
  EXPECT_STREQ(sqlstate(), "02000");
  // The statement has one parameter and no input is passed, which is an error of count and not a
  // missing row.
  sql_select_into("select srid from s where srid = ?", &input, 0, &output, 1);
  EXPECT_EQ(sqlcode(), kSqlBadItem);
  // nothing left prepared
  EXPECT_EQ(recording.calls.back(), "free select srid from s where srid = ?");
}

TEST_F(RuntimeTest, VarOutputGetsStorageOnReceipt) {
  connect();
  DbkVar result;
  // Prepared but given no storage, so the runtime has to allocate it when the value arrives.
  ASSERT_EQ(dbk_var_prepare(&result), 0);
  HostVariable output{HostType::var_buffer, &result};
  sql_prepare("efstmt", "EXECUTE FUNCTION f();");
  script_row("execute EXECUTE FUNCTION f();", {"12345"});
  sql_execute_into("efstmt", &output, 1);
  ASSERT_EQ(sqlcode(), 0);
  ASSERT_NE(dbk_var_getdata(&result), nullptr);
  // Comparing as a C string relies on a terminator after the five bytes received.
  EXPECT_STREQ(static_cast<const char*>(dbk_var_getdata(&result)), "12345");
  EXPECT_EQ(dbk_var_dealloc(&result), 0);
  EXPECT_EQ(dbk_var_getdata(&result), nullptr);
}

// Flag 0 leaves the storage to the caller and flag 1 lets the runtime grow it; other values are
// refused. A refused call answers a negative number and a successful one 0.
TEST(DbkVarTest, BuffersRefuseWhatDoesNotFit) {
  DbkVar var;
  EXPECT_EQ(dbk_var_getdata(&var), nullptr);
  EXPECT_LT(dbk_var_setlen(&var, 0), 0);  // no storage yet
  EXPECT_LT(dbk_var_flag(&var, 2), 0);
  EXPECT_LT(dbk_var_alloc(&var, -1), 0);
  ASSERT_EQ(dbk_var_flag(&var, 0), 0);
  ASSERT_EQ(dbk_var_alloc(&var, 32768), 0);
  EXPECT_EQ(var.capacity, 32768);
  // The full capacity is a valid length; one byte more is not.
  EXPECT_EQ(dbk_var_setlen(&var, 32768), 0);
  EXPECT_LT(dbk_var_setlen(&var, 32769), 0);
  EXPECT_LT(dbk_var_setlen(&var, -1), 0);
  std::string big(40000, 'g');
  EXPECT_LT(dbk_var_receive(&var, big.data(), 40000), 0);  // the caller's storage, too small
  ASSERT_EQ(dbk_var_flag(&var, 1), 0);
  EXPECT_EQ(dbk_var_receive(&var, big.data(), 40000), 0);  // the runtime's to grow
  EXPECT_EQ(var.length, 40000);
  EXPECT_EQ(dbk_var_dealloc(&var), 0);
  // Releasing an already released buffer is no error, while a null pointer is.
  EXPECT_EQ(dbk_var_dealloc(&var), 0);
  EXPECT_LT(dbk_var_dealloc(nullptr), 0);
  EXPECT_LT(dbk_var_prepare(nullptr), 0);
}

}  // namespace
