// PostgreSQL prepared as the README has it: a login role, a database it
// owns, the setup script run by the superuser. The script says one line, and
// the role then registers a coordinate system with mapfeed-srs and loads
// with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/e2e_run.hpp"
#include "support/crs_texts.hpp"
#include "support/pg_cluster.hpp"

namespace {

TEST(PostgresSetup, TheReadmeStepsLetTheDatabaseOwnerRegisterAndLoad) {
  REQUIRE_PG_CLUSTER(cluster);
  pg_query_value(*cluster, "CREATE ROLE readme_loader LOGIN PASSWORD 'loader secret'", "postgres");
  pg_query_value(*cluster, "CREATE DATABASE readme_gis OWNER readme_loader", "postgres");
  const CommandResult setup = pg_run_setup_script(*cluster, "readme_gis");
  EXPECT_EQ(setup.exit_code, 0) << setup.err;
  EXPECT_EQ(setup.err, "");
  const std::string ready =
      "mapfeed is set up in database readme_gis: public.spatial_references holds ";
  EXPECT_EQ(setup.out.rfind(ready, 0), 0u) << setup.out;
  EXPECT_NE(setup.out.find(" coordinate systems, and readme_loader, the database's owner, may "
                           "load and register more.\n"),
            std::string::npos)
      << setup.out;
  EXPECT_EQ(std::count(setup.out.begin(), setup.out.end(), '\n'), 1) << setup.out;

  E2eRun run;
  write_roads(run, 3, kJapanZone6Text);
  const std::vector<std::string> target = {
      "-D", "readme_gis",    "-s", "127.0.0.1:" + std::to_string(cluster->port),
      "-u", "readme_loader", "-p", "loader secret"};
  std::vector<std::string> srs = {"-f", "roads"};
  srs.insert(srs.end(), target.begin(), target.end());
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
  EXPECT_EQ(pg_query_value(*cluster,
                           "SELECT tableowner || ' ' || (SELECT count(*) FROM roads) FROM "
                           "pg_tables WHERE tablename = 'roads'",
                           "readme_gis"),
            "readme_loader 3");
}

}  // namespace
