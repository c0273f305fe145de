// A run killed after it began to define its table and before the catalogue
// knew the table: "create" and "init" define, register and type the table in
// one transaction, so the database is left as it was before the run, and
// the same run then completes.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/run_settings.hpp"
#include "driver/database_run.hpp"
#include "engines/embedded/embedded_engine.hpp"
#include "engines/postgres/postgres_engine.hpp"
#include "sqlclient/engine.hpp"
#include "support/corrupt_data_set.hpp"
#include "support/gpkg_query.hpp"
#include "support/in_process_run.hpp"
#include "support/pg_cluster.hpp"
#include "support/run_command.hpp"

namespace {

constexpr int kRows = 20;

// The engine of the run, but that the process dies at the catalogue insert,
// as under a kill between the table's definition and its registration.
const DbEngine* served_engine = nullptr;

void die_at_registration(EngineConnection* connection, const char* text) {
  if (std::strncmp(text, "INSERT INTO geometry_columns", 28) == 0) std::raise(SIGKILL);
  served_engine->execute_immediate(connection, text);
}

DbEngine killed_at_registration(const DbEngine& engine) {
  DbEngine killed = engine;
  killed.execute_immediate = die_at_registration;
  return killed;
}

struct KillCase {
  const char* name;
  bool postgres;
  const char* mode;
};

void PrintTo(const KillCase& c, std::ostream* os) {
  *os << c.name;
}

class KilledDefinition : public testing::TestWithParam<KillCase> {
 protected:
  void SetUp() override {
    if (!GetParam().postgres) return;
    if (pg_tests_opted_out()) GTEST_SKIP() << "MAPFEED_SKIP_POSTGRES is set";
    std::string error;
    cluster = pg_cluster(&error);
    ASSERT_NE(cluster, nullptr) << error;
    database = pg_fresh_database(*cluster);
  }

  std::vector<std::string> arguments(const char* mode, const char* table = "t") const {
    std::vector<std::string> list = {"-o", mode, "-l", std::string(table) + ",g",
                                     "-f", "ds", "-D", database};
    if (cluster != nullptr) {
      list.insert(list.end(), {"-s", "127.0.0.1:" + std::to_string(cluster->port), "-u",
                               cluster->admin_user, "-p", cluster->admin_password});
    }
    return list;
  }

  // The tables and their registrations.
  std::string state(const InProcessRun& run) const {
    if (cluster == nullptr) {
      const std::string gpkg = run.dir.file("gis.gpkg");
      // A connection that may write rolls back what a killed run left in the
      // journal, as the next load's would; a reader alone cannot.
      EXPECT_EQ(exec_gpkg(gpkg, "SELECT 1"), "");
      return query_value(gpkg,
                         "SELECT (SELECT group_concat(name) FROM (SELECT name FROM sqlite_master "
                         "WHERE type = 'table' ORDER BY name)) || ' ' || coalesce((SELECT "
                         "group_concat(f_table_name || ':' || srid) FROM geometry_columns), '') "
                         "|| ' ' || coalesce((SELECT group_concat(table_name || ':' || srs_id) "
                         "FROM gpkg_geometry_columns), '')");
    }
    return pg_query_value(*cluster,
                          "SELECT concat_ws(' ', (SELECT string_agg(relname, ',' ORDER BY relname) "
                          "FROM pg_class WHERE relnamespace = 'public'::regnamespace AND relkind "
                          "= 'r'), (SELECT string_agg(f_table_name || ':' || type || ':' || srid, "
                          "',') FROM geometry_columns))",
                          database);
  }

  std::string rows_of_t(const InProcessRun& run) const {
    const std::string count = "SELECT count(*) FROM t";
    return cluster == nullptr ? query_value(run.dir.file("gis.gpkg"), count)
                              : pg_query_value(*cluster, count, database);
  }

  const PgCluster* cluster = nullptr;
  std::string database = "gis";
};

TEST_P(KilledDefinition, LeavesTheDatabaseAsItWasAndTheRunCompletesAfter) {
  const KillCase& c = GetParam();
  InProcessRun run;
  write_data_set_bytes(run.base, sound_data_set(kRows));
  const std::string directory = run.dir.path.string();
  // An init replaces the loaded table; a create comes into a database that
  // holds another.
  const bool init = std::strcmp(c.mode, "init") == 0;
  ASSERT_EQ(run_mapfeed(arguments("create", init ? "t" : "u"), directory).exit_code, 0);
  const std::string before = state(run);

  served_engine = c.postgres ? &postgres::engine : &embedded::engine;
  static DbEngine killing;
  killing = killed_at_registration(*served_engine);
  sql_override_engine(&killing);
  run_settings.mode = c.mode;
  run_settings.database = database;
  run_settings.server =
      c.postgres ? "127.0.0.1:" + std::to_string(cluster->port) : "gpkg:" + directory;
  run_settings.server_given = true;
  if (c.postgres) {
    run_settings.username = cluster->admin_user;
    run_settings.password = cluster->admin_password;
    run_settings.username_given = run_settings.password_given = true;
  }
  EXPECT_EXIT(
      {
        run.start();
        define_table();
        std::_Exit(0);
      },
      testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(state(run), before);
  if (init) {
    EXPECT_EQ(rows_of_t(run), std::to_string(kRows));
  }

  const CommandResult again = run_mapfeed(arguments(c.mode), directory);
  EXPECT_EQ(again.exit_code, 0) << again.out << again.err;
  EXPECT_NE(again.out.find("Inserted " + std::to_string(kRows) + " row(s)."), std::string::npos)
      << again.out;
}

const KillCase kKillCases[] = {
    {"embedded_create", false, "create"},
    {"embedded_init", false, "init"},
    {"postgres_create", true, "create"},
    {"postgres_init", true, "init"},
};

INSTANTIATE_TEST_SUITE_P(Modes, KilledDefinition, testing::ValuesIn(kKillCases),
                         [](const testing::TestParamInfo<KillCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
