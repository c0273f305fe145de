// PostgreSQL prepared as the README has it: a login role, a database it
// owns, the setup script run by the superuser. The script says one line, and
// the role then registers a coordinate system with mapfeed-srs and loads
// with it. A PostGIS database that the script has not prepared gets the
// catalogue from mapfeed where the role may make it, else the load stops
// with the command that prepares the database.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/e2e_run.hpp"
#include "support/crs_texts.hpp"
#include "support/pg_cluster.hpp"

namespace {

// Gives the connection part of a command line, for mapfeed and mapfeed-srs alike. The password is
// fixed, so each role passed here must have been created with that same one. It holds a space and
// stays a single element of the vector.
std::vector<std::string> target_of(const PgCluster& cluster, const std::string& database,
                                   const std::string& role) {
  return {"-D", database, "-s", "127.0.0.1:" + std::to_string(cluster.port),
          "-u", role,     "-p", "loader secret"};
}

// Returns the result unchecked, because one caller expects the load to stop with exit code 1 and
// another expects it to succeed.
CommandResult load_roads(const PgCluster& cluster, const std::string& database,
                         const std::string& role, const E2eRun& run) {
  std::vector<std::string> load = {"-o", "create", "-l", "roads,geom", "-f", "roads"};
  const std::vector<std::string> target = target_of(cluster, database, role);
  load.insert(load.end(), target.begin(), target.end());
  load.insert(load.end(), {"-srid", "4267"});
  return run_mapfeed(load, run.dir.path.string());
}

// Roles and databases belong to the whole cluster and their names are fixed here, so the cluster
// must not hold them already. The order matters: the script prepares the database, mapfeed-srs
// registers the SRID, and only then can the load name it.
TEST(PostgresSetup, TheReadmeStepsLetTheDatabaseOwnerRegisterAndLoad) {
  REQUIRE_PG_CLUSTER(cluster);
  pg_query_value(*cluster, "CREATE ROLE readme_loader LOGIN PASSWORD 'loader secret'", "postgres");
  // CREATE DATABASE cannot run inside a transaction block, which several statements sent in one
  // query string would form, so it gets a call of its own.
  pg_query_value(*cluster, "CREATE DATABASE readme_gis OWNER readme_loader", "postgres");
  const CommandResult setup = pg_run_setup_script(*cluster, "readme_gis");
  EXPECT_EQ(setup.exit_code, 0) << setup.err;
  EXPECT_EQ(setup.err, "");
  const std::string ready =
      "mapfeed is set up in database readme_gis: public.spatial_references holds ";
  // rfind with position 0 matches only at the start, so nothing may come before the sentence. The
  // number of systems that follows is left open.
  EXPECT_EQ(setup.out.rfind(ready, 0), 0u) << setup.out;
  EXPECT_NE(setup.out.find(" coordinate systems, and readme_loader, the database's owner, may "
                           "load and register more.\n"),
            std::string::npos)
      << setup.out;
  // The text searched for above ends in a newline, so a count of one makes that newline the end of
  // the only line.
  EXPECT_EQ(std::count(setup.out.begin(), setup.out.end(), '\n'), 1) << setup.out;

  E2eRun run;
  write_roads(run, 3, kJapanZone6Text);
  const std::vector<std::string> target = target_of(*cluster, "readme_gis", "readme_loader");
  std::vector<std::string> srs = {"-f", "roads"};
  srs.insert(srs.end(), target.begin(), target.end());
  // The arguments name no SRID, so the 30166 expected below has to come from the tool's own
  // reading of the data set.
  const CommandResult registered = run_command(MAPFEED_SRS_BINARY, srs, run.dir.path.string());
  EXPECT_EQ(registered.exit_code, 0) << registered.out << registered.err;
  EXPECT_NE(registered.out.find("Registered SRID 30166 in spatial_references"), std::string::npos)
      << registered.out;

  std::vector<std::string> load = {"-o", "create", "-l", "roads,geom", "-f", "roads"};
  load.insert(load.end(), target.begin(), target.end());
  load.insert(load.end(), {"-srid", "30166"});
  const CommandResult loaded = run_mapfeed(load, run.dir.path.string());
  EXPECT_EQ(loaded.exit_code, 0) << loaded.out << loaded.err;
  EXPECT_NE(loaded.out.find("\nInserted 3 row(s).\n"), std::string::npos) << loaded.out;
  // The owner shows that the table was made under the login role and not the superuser; the count
  // is joined to it, giving "readme_loader 3".
  EXPECT_EQ(pg_query_value(*cluster,
                           "SELECT tableowner || ' ' || (SELECT count(*) FROM roads) FROM "
                           "pg_tables WHERE tablename = 'roads'",
                           "readme_gis"),
            "readme_loader 3");
}

TEST(PostgresSetup, APostgisDatabaseWithoutTheCatalogueGetsItOrNamesTheCommand) {
  REQUIRE_PG_CLUSTER(cluster);
  pg_query_value(*cluster,
                 "CREATE ROLE plain_owner LOGIN PASSWORD 'loader secret'; CREATE ROLE "
                 "plain_reader LOGIN PASSWORD 'loader secret'",
                 "postgres");
  pg_query_value(*cluster, "CREATE DATABASE plain_gis OWNER plain_owner", "postgres");
  pg_query_value(*cluster, "CREATE EXTENSION postgis", "plain_gis");
  E2eRun run;
  write_roads(run, 3, kNad27Text);

  // A role that may not create tables in public: no catalogue is made.
  const CommandResult stopped = load_roads(*cluster, "plain_gis", "plain_reader", run);
  EXPECT_EQ(stopped.exit_code, 1) << stopped.out << stopped.err;
  const std::string way_out = "Prepare the database for mapfeed as a superuser:\n  psql ";
  const std::size_t at = stopped.err.find(way_out);
  // Must be an ASSERT: the substr below computes its start from this offset, which is meaningless
  // when the text was not found.
  ASSERT_NE(at, std::string::npos) << stopped.err;
  EXPECT_NE(stopped.err.find("-206: relation \"spatial_references\" does not exist\n"),
            std::string::npos)
      << stopped.err;
  // The 5 is the length of "psql ", the end of the searched text, so the cut starts at the
  // command's own first word.
  std::string command = stopped.err.substr(at + way_out.size() - 5);
  command = command.substr(0, command.find('\n'));
  // The script's path is copied from the command itself, so this pins only what stands before it;
  // the next check covers how the path ends.
  EXPECT_EQ(command,
            "psql -v ON_ERROR_STOP=1 -d 'postgresql://127.0.0.1:" + std::to_string(cluster->port) +
                "/plain_gis' -f '" + command.substr(command.find(" -f '") + 5));
  EXPECT_TRUE(command.ends_with("/share/mapfeed/postgres_setup.sql'")) << command;
  // to_regclass gives NULL for a missing relation where a plain reference would raise an error, so
  // "t" means the stopped load left no catalogue behind.
  EXPECT_EQ(
      pg_query_value(*cluster, "SELECT to_regclass('spatial_references') IS NULL", "plain_gis"),
      "t");

  // The command as printed, with the script where the build finds it.
  command = command.substr(0, command.find(" -f '") + 5) + MAPFEED_SOURCE_DIR +
            "/sql/postgres_setup.sql'";
  // The printed URL has no user or password, so psql takes both from the environment. They are
  // removed right after the command, before mapfeed runs again.
  setenv("PGUSER", cluster->admin_user.c_str(), 1);
  setenv("PGPASSWORD", cluster->admin_password.c_str(), 1);
  // Run through a shell so that the command's single quotes are interpreted as they would be for a
  // user who pastes it.
  const CommandResult prepared = run_command("/bin/sh", {"-c", command}, run.dir.path.string());
  unsetenv("PGUSER");
  unsetenv("PGPASSWORD");
  EXPECT_EQ(prepared.exit_code, 0) << prepared.out << prepared.err;
  EXPECT_NE(prepared.out.find("mapfeed is set up in database plain_gis"), std::string::npos)
      << prepared.out;

  // The owner, who may create tables in public, in a second database that
  // nothing prepared: mapfeed makes the catalogue and says so.
  pg_query_value(*cluster, "CREATE DATABASE plain_gis_2 OWNER plain_owner", "postgres");
  pg_query_value(*cluster, "CREATE EXTENSION postgis", "plain_gis_2");
  const CommandResult made = load_roads(*cluster, "plain_gis_2", "plain_owner", run);
  EXPECT_EQ(made.exit_code, 0) << made.out << made.err;
  EXPECT_NE(made.out.find("Made mapfeed's spatial_references catalogue, with its seed rows, in "
                          "schema public of database plain_gis_2.\n"),
            std::string::npos)
      << made.out;
  EXPECT_NE(made.out.find("\nInserted 3 row(s).\n"), std::string::npos) << made.out;
  // geometry_columns is the PostGIS view of the tables' geometry columns, so 4267 here is the SRID
  // that load_roads passed, as the loaded column carries it.
  EXPECT_EQ(pg_query_value(*cluster,
                           "SELECT count(*) > 1000 FROM spatial_references; SELECT srid FROM "
                           "geometry_columns WHERE f_table_name = 'roads'",
                           "plain_gis_2"),
            "4267");
}

}  // namespace
