// Table names on both engines: a name of the catalogue's or the engine's own
// is refused before anything happens, as is a name longer than the database
// keeps; a name that SQL reserves loads as any other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_run.hpp"
#include "support/gpkg_check.hpp"
#include "support/pg_cluster.hpp"

namespace {

enum class Engine { embedded, postgres };

void PrintTo(Engine engine, std::ostream* os) {
  *os << (engine == Engine::embedded ? "embedded" : "postgres");
}

// A load of roads.* into `table`,`column` of database gis (embedded) or of
// `database` on the cluster.
CommandResult load(Engine engine, const E2eRun& run, const std::string& mode,
                   const std::string& table, const std::string& column = "geom",
                   const std::string& database = "", const std::vector<std::string>& more = {}) {
  std::vector<std::string> arguments = {"-o", mode, "-l", table + "," + column, "-f", "roads"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  if (engine == Engine::embedded) {
    arguments.insert(arguments.end(), {"-D", "gis"});
  } else {
    std::string error;
    const PgCluster* cluster = pg_cluster(&error);
    arguments.insert(arguments.end(),
                     {"-D", database, "-s", "127.0.0.1:" + std::to_string(cluster->port), "-u",
                      cluster->admin_user, "-p", cluster->admin_password});
  }
  return run_mapfeed(arguments, run.dir.path.string());
}

// What the catalogue holds, to show that a refused run left it alone.
std::string catalogue_state(Engine engine, const E2eRun& run, const std::string& database) {
  if (engine == Engine::embedded) {
    return run.value(
        "SELECT (SELECT count(*) FROM spatial_references) || ' ' || (SELECT group_concat("
        "table_name) FROM gpkg_contents) || ' ' || (SELECT group_concat(f_table_name) FROM "
        "geometry_columns) || ' ' || (SELECT count(*) FROM sqlite_master)");
  }
  std::string error;
  return pg_query_value(
      *pg_cluster(&error),
      "SELECT concat_ws(' ', (SELECT count(*) FROM spatial_references), (SELECT count(*) FROM "
      "spatial_ref_sys), (SELECT string_agg(f_table_name, ',') FROM geometry_columns), (SELECT "
      "count(*) FROM pg_class))",
      database);
}

const char* const kReservedNames[] = {
    "gpkg_contents",
    "gpkg_geometry_columns",
    "gpkg_spatial_ref_sys",
    "gpkgext_relations",
    "rtree_roads_geom",
    "sqlite_sequence",
    "mapfeed_columns",
    "geometry_columns",
    "spatial_ref_sys",
    "spatial_references",
    "spatial_references_in_postgis",
    "geography_columns",
    "raster_columns",
    "pg_class",
};

class TableNameTest : public testing::TestWithParam<Engine> {
 protected:
  // A database of its own with roads loaded, on either engine.
  void SetUp() override {
    if (GetParam() == Engine::postgres) {
      if (pg_tests_opted_out()) GTEST_SKIP() << "MAPFEED_SKIP_POSTGRES is set";
      std::string error;
      const PgCluster* cluster = pg_cluster(&error);
      ASSERT_NE(cluster, nullptr) << error;
      database = pg_fresh_database(*cluster);
    }
    write_roads(run, 3);
  }

  E2eRun run;
  std::string database;
};

TEST_P(TableNameTest, ACatalogueOrEngineNameIsRefusedBeforeAnythingHappens) {
  ASSERT_EQ(load(GetParam(), run, "create", "roads", "geom", database).exit_code, 0);
  const std::string before = catalogue_state(GetParam(), run, database);
  for (const char* name : kReservedNames) {
    SCOPED_TRACE(name);
    for (const char* mode : {"init", "create", "append"}) {
      const CommandResult result = load(GetParam(), run, mode, name, "geom", database);
      EXPECT_EQ(result.exit_code, 1);
      EXPECT_NE(result.err.find("Table name " + std::string(name) +
                                " is reserved for the database's catalogue"),
                std::string::npos)
          << result.err;
      EXPECT_EQ(catalogue_state(GetParam(), run, database), before);
    }
  }
}

// Index names add "_ix1" to the table name: on PostgreSQL, which keeps 63
// bytes of a name, a table name of 59 bytes is the longest that loads, and a
// spatial column name of 63.
TEST_P(TableNameTest, ANameLongerThanTheDatabaseKeepsIsRefused) {
  const bool limited = GetParam() == Engine::postgres;
  struct Case {
    std::size_t table_length;
    std::size_t column_length;
    const char* mode;
    bool refused;
  };
  const Case cases[] = {
      {59, 63, "create", false},  {60, 4, "create", limited}, {70, 4, "init", limited},
      {70, 4, "append", limited}, {5, 64, "create", limited},
  };
  for (const Case& c : cases) {
    const std::string table = std::string(c.table_length - 1, 't') + "x";
    const std::string column = std::string(c.column_length - 1, 'g') + "x";
    SCOPED_TRACE(table + "," + column + " " + c.mode);
    const std::string before = catalogue_state(GetParam(), run, database);
    const CommandResult result = load(GetParam(), run, c.mode, table, column, database);
    if (c.refused) {
      EXPECT_EQ(result.exit_code, 1);
      const std::string& name = c.column_length > 63 ? column : table;
      EXPECT_NE(result.err.find(" name " + name + " is too long"), std::string::npos) << result.err;
      EXPECT_EQ(catalogue_state(GetParam(), run, database), before);
    } else {
      EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
      EXPECT_NE(result.out.find("table " + table + "."), std::string::npos) << result.out;
    }
  }
}

// Names that SQL reserves, for the table and the spatial column: created,
// then appended to through the insert cursor, with the rows numbered on.
TEST_P(TableNameTest, ANameThatSqlReservesLoads) {
  const CommandResult created = load(GetParam(), run, "create", "table", "order", database);
  ASSERT_EQ(created.exit_code, 0) << created.out << created.err;
  const CommandResult appended =
      load(GetParam(), run, "append", "table", "order", database, {"-ic"});
  ASSERT_EQ(appended.exit_code, 0) << appended.out << appended.err;
  const std::string rows =
      "SELECT count(*) || ' ' || max(se_row_id) || ' ' || count(\"order\") FROM \"table\"";
  std::string error;
  EXPECT_EQ(GetParam() == Engine::embedded ? run.value(rows)
                                           : pg_query_value(*pg_cluster(&error), rows, database),
            "6 6 6");
}

// Layers a(b_c) and a_b(c) would share the R-tree rtree_a_b_c: the second
// create is refused before its table is made, whichever came first and
// whether the first has its R-tree yet or not, and the file stays valid.
TEST(TableNames, ACreateWhoseRtreeNameAnotherLayerHoldsIsRefused) {
  const struct {
    const char* first_table;
    const char* first_column;
    std::vector<std::string> first_more;
    const char* second_table;
    const char* second_column;
    const char* holder;  // nullptr: the table itself, which its own error names
  } cases[] = {
      {"a", "b_c", {}, "a", "b_c", nullptr},
      {"a", "b_c", {}, "a_b", "c", "the R-tree of layer a(b_c)"},
      {"a_b", "c", {}, "a", "b_c", "the R-tree of layer a_b(c)"},
      {"a", "b_c", {"-noidx"}, "a_b", "c", "the R-tree of layer a(b_c)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first_table) + "(" + c.first_column + ") then " + c.second_table +
                 "(" + c.second_column + ")");
    E2eRun run;
    write_roads(run, 3);
    const CommandResult first =
        load(Engine::embedded, run, "create", c.first_table, c.first_column, "", c.first_more);
    ASSERT_EQ(first.exit_code, 0) << first.out << first.err;
    const std::string before = catalogue_state(Engine::embedded, run, "");
    const CommandResult second =
        load(Engine::embedded, run, "create", c.second_table, c.second_column);
    EXPECT_EQ(second.exit_code, 1) << second.out << second.err;
    const std::string refusal =
        c.holder == nullptr ? "-310: table \"a\" already exists"
                            : "-310: the R-tree of " + std::string(c.second_table) + "(" +
                                  c.second_column + ") would be named rtree_" + c.second_table +
                                  "_" + c.second_column + ", as " + c.holder + " is";
    EXPECT_NE(second.err.find(refusal), std::string::npos) << second.err;
    EXPECT_EQ(catalogue_state(Engine::embedded, run, ""), before);
    EXPECT_EQ(gpkg_problems(run.gpkg()), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, TableNameTest,
                         testing::Values(Engine::embedded, Engine::postgres),
                         [](const testing::TestParamInfo<Engine>& info) {
                           return info.param == Engine::embedded ? "embedded" : "postgres";
                         });

}  // namespace
