// Tables named schema.table: on PostgreSQL the table, its catalogue row and
// its indexes live in that schema, beside a table of the same name in
// another; a schema the database does not hold stops the run before
// anything changes. A GeoPackage has no schemas and refuses such a name.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "e2e/load_target.hpp"
#include "support/pg_cluster.hpp"

namespace {

// A load of roads.* into `table`,geom.
CommandResult load_into(const E2eRun& run, const LoadTarget& target, const std::string& mode,
                        const std::string& table, const std::vector<std::string>& more = {}) {
  std::vector<std::string> arguments = {"-o", mode, "-l", table + ",geom", "-f", "roads"};
  arguments.insert(arguments.end(), target.arguments.begin(), target.arguments.end());
  arguments.insert(arguments.end(), more.begin(), more.end());
  return run_mapfeed(arguments, run.dir.path.string());
}

// Each table of `schema` (the one named `only`, when given) with its row
// count and the spatial column's SRID, and its indexes, as one line:
// "roads 3 4267 roads_ix2,roads_pk". A fresh database is a copy of the shared
// test database, whose public schema holds other tests' tables.
std::string schema_tables(const LoadTarget& target, const std::string& schema,
                          const std::string& only = "") {
  return target.value(
      "SELECT string_agg(concat_ws(' ', g.f_table_name, (xpath('/row/c/text()', "
      "query_to_xml(format('SELECT count(*) AS c FROM %I.%I', g.f_table_schema, g.f_table_name), "
      "false, true, '')))[1]::text, g.srid, (SELECT string_agg(indexname, ',' ORDER BY indexname) "
      "FROM pg_indexes i WHERE i.schemaname = g.f_table_schema AND i.tablename = "
      "g.f_table_name)), '; ') FROM geometry_columns g WHERE g.f_table_schema = '" +
      schema + "'" + (only.empty() ? "" : " AND g.f_table_name = '" + only + "'"));
}

// Runs each mode on `table`: each must end with `message` alone on standard
// error, and `check_unchanged` then holds the database to what it was.
void expect_each_mode_refused(const E2eRun& run, const LoadTarget& target,
                              std::initializer_list<const char*> modes, const std::string& table,
                              const std::string& message,
                              const std::function<void()>& check_unchanged) {
  for (const char* mode : modes) {
    SCOPED_TRACE(mode);
    const CommandResult result = load_into(run, target, mode, table);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, "\n" + message + "\n");
    check_unchanged();
  }
}

class SchemaTables : public testing::Test {
 protected:
  void SetUp() override {
    if (pg_tests_opted_out()) GTEST_SKIP() << "MAPFEED_SKIP_POSTGRES is set";
    target = load_target(run, Engine::postgres);
    ASSERT_FALSE(target.arguments.empty());
    write_roads(run, 3);
  }

  E2eRun run;
  LoadTarget target;
};

// The same data set in public and in staging, under other SRIDs: each run
// on staging.roads finds its own table's catalogue row (an append with the
// other's SRID would be refused by the column's type), and init drops and
// makes only that schema's table.
TEST_F(SchemaTables, ATableInASchemaLoadsBesideOneOfTheSameName) {
  target.value("CREATE SCHEMA staging");
  ASSERT_EQ(load_into(run, target, "create", "roads").exit_code, 0);
  const CommandResult created =
      load_into(run, target, "create", "Staging.Roads", {"-srid", "4267"});
  ASSERT_EQ(created.exit_code, 0) << created.out << created.err;
  EXPECT_NE(created.out.find("Updating statistics for table staging.roads."), std::string::npos)
      << created.out;
  for (const bool cursor : {false, true}) {
    SCOPED_TRACE(cursor ? "-ic" : "rows");
    const CommandResult appended =
        load_into(run, target, "append", "staging.roads",
                  cursor ? std::vector<std::string>{"-ic"} : std::vector<std::string>{});
    ASSERT_EQ(appended.exit_code, 0) << appended.out << appended.err;
  }
  EXPECT_EQ(schema_tables(target, "staging"), "roads 9 4267 roads_ix2,roads_pk");
  EXPECT_EQ(target.value("SELECT max(se_row_id) FROM staging.roads"), "9");

  const CommandResult reloaded = load_into(run, target, "init", "staging.roads", {"-srid", "4326"});
  ASSERT_EQ(reloaded.exit_code, 0) << reloaded.out << reloaded.err;
  EXPECT_EQ(schema_tables(target, "staging"), "roads 3 4326 roads_ix2,roads_pk");
  EXPECT_EQ(schema_tables(target, "public", "roads"), "roads 3 0 roads_ix2,roads_pk");

  // GDAL names the layer by its schema.
  const CommandResult info = run_command(
      "/usr/bin/env", {"ogrinfo", "-ro", "-so", target.gdal_source, "staging.roads"}, run.dir.path);
  EXPECT_NE(info.out.find("Layer name: staging.roads"), std::string::npos) << info.out << info.err;
  EXPECT_NE(info.out.find("Feature Count: 3"), std::string::npos) << info.out;
}

// Every mode stops at CONNECT's heels, the database as it was.
TEST_F(SchemaTables, AMissingSchemaStopsBeforeAnythingChanges) {
  ASSERT_EQ(load_into(run, target, "create", "roads").exit_code, 0);
  const std::string state =
      "SELECT (SELECT count(*) FROM pg_class) || ' ' || (SELECT count(*) FROM public.roads)";
  const std::string before = target.value(state);
  expect_each_mode_refused(run, target, {"create", "init", "append"}, "nowhere.roads",
                           "Table name nowhere.roads names schema nowhere, but the database holds "
                           "no such schema: make it first with CREATE SCHEMA nowhere.",
                           [&] { EXPECT_EQ(target.value(state), before); });
}

// The index names are the table's own name with a suffix, in the table's
// schema: the table's part counts against the 63 bytes with it, the
// schema's on its own.
TEST_F(SchemaTables, EachPartOfTheNameIsHeldToTheServersLength) {
  const std::string schema(63, 's');
  target.value("CREATE SCHEMA " + schema);
  const std::string longest = schema + "." + std::string(59, 't');
  const CommandResult loaded = load_into(run, target, "create", longest);
  EXPECT_EQ(loaded.exit_code, 0) << loaded.out << loaded.err;
  EXPECT_EQ(target.value("SELECT count(*) FROM pg_indexes WHERE schemaname = '" + schema + "'"),
            "2");

  const std::string table(60, 't');
  const CommandResult long_table = load_into(run, target, "create", "public." + table);
  EXPECT_EQ(long_table.exit_code, 1);
  EXPECT_EQ(long_table.err, "\nTable name public." + table +
                                " is too long: the database keeps 63 bytes of a name, and its "
                                "index name " +
                                table + "_ix1 has 64.\n");
  const CommandResult long_schema = load_into(run, target, "create", schema + "s.roads");
  EXPECT_EQ(long_schema.exit_code, 1);
  EXPECT_EQ(long_schema.err, "\nSchema name " + schema +
                                 "s is too long: the database keeps 63 bytes of a name, and it "
                                 "has 64.\n");
}

TEST(SchemaTablesGpkg, AGeoPackageRefusesASchemaAndSaysWhy) {
  E2eRun run;
  write_roads(run, 3);
  const LoadTarget target = load_target(run, Engine::embedded);
  const std::string message =
      "Table name gis.roads names schema gis, but a GeoPackage has no schemas, only tables: name "
      "the table alone.";
  expect_each_mode_refused(run, target, {"create", "init"}, "gis.roads", message,
                           [&] { EXPECT_FALSE(std::filesystem::exists(run.gpkg())); });
  ASSERT_EQ(load_into(run, target, "create", "roads").exit_code, 0);
  expect_each_mode_refused(run, target, {"init", "append"}, "gis.roads", message,
                           [&] { EXPECT_EQ(run.value("SELECT count(*) FROM roads"), "3"); });
}

TEST(SchemaTablesNames, ATableNameHasOneSchemaAtMostAndPlainParts) {
  E2eRun run;
  write_roads(run, 1);
  for (const char* name : {"a.b.c", "gis.", ".roads", "gis.9roads", "gis-x.roads"}) {
    SCOPED_TRACE(name);
    const CommandResult result = run_mapfeed(
        {"-o", "sql", "-l", std::string(name) + ",geom", "-f", "roads"}, run.dir.path.string());
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, "\nInvalid value for command line switch '-l'.\n");
  }
}

// The preview shows the statements as sent, with the schema in each name.
TEST(SchemaTablesNames, ThePreviewNamesTheSchema) {
  E2eRun run;
  write_roads(run, 1);
  const CommandResult result =
      run_mapfeed({"-o", "sql", "-l", "Staging.roads,geom", "-f", "roads"}, run.dir.path.string());
  ASSERT_EQ(result.exit_code, 0) << result.err;
  for (const char* line : {
           "DROP TABLE staging.roads;",
           "DELETE FROM geometry_columns WHERE f_table_schema = 'staging' AND f_table_name = "
           "'roads';",
           "CREATE TABLE staging.roads",
           "VALUES ('<dbname>', 'staging', 'roads', 'geom', 1, 0);",
           "CREATE UNIQUE INDEX staging.roads_ix1 ON staging.roads(se_row_id) USING btree;",
           " CONSTRAINT staging.roads_pk;",
           "CREATE INDEX staging.roads_ix2 ON staging.roads(geom ST_Geometry_ops) USING rtree;",
           "UPDATE STATISTICS FOR TABLE staging.roads;",
       }) {
    EXPECT_NE(result.out.find(std::string("\n") + line + "\n"), std::string::npos) << line;
  }
}

}  // namespace
