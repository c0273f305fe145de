// The setup script's trigger function runs with the rights of the role that
// ran the script: no other role may turn it against PostGIS's table, while a
// role allowed to add coordinate systems to the catalogue still has them
// reach PostGIS.
#include <gtest/gtest.h>

#include <string>

#include "support/pg_cluster.hpp"

namespace {

// A role with no rights on spatial_ref_sys makes a catalogue and bookkeeping
// of its own in its schema, claims SRID 4326 as added by the trigger, and
// attaches the trigger function to its table, to have 4326 rewritten for
// every user.
std::string attack(const std::string& role, const std::string& function) {
  return "SET ROLE " + role + "; CREATE TABLE " + role +
         ".spatial_references (srid integer PRIMARY KEY, srtext varchar(2048), falsem float8, "
         "description varchar(256), auth_name varchar(256), auth_srid integer); "
         "CREATE TABLE " +
         role + ".spatial_references_in_postgis (srid integer PRIMARY KEY); INSERT INTO " + role +
         ".spatial_references_in_postgis VALUES (4326); CREATE TRIGGER hijack AFTER INSERT ON " +
         role + ".spatial_references FOR EACH ROW EXECUTE FUNCTION " + function + "; INSERT INTO " +
         role + ".spatial_references VALUES (4326, 'GEOGCS[\"forged\"]', 0, NULL, 'EPSG', 4326)";
}

struct AttackCase {
  const char* name;
  bool granted;  // a careless grant of the function's schema and EXECUTE to the role
  const char* refusal;
};

const AttackCase kAttacks[] = {
    {"no_grant", false, "permission denied"},
    {"careless_grant", true, "serves only"},
};

TEST(SetupScriptPrivileges, NoOtherRoleRewritesPostgisThroughTheTrigger) {
  REQUIRE_PG_CLUSTER(cluster);
  const std::string database = pg_fresh_database(*cluster);
  const std::string wgs84 = "SELECT left(srtext, 15) FROM spatial_ref_sys WHERE srid = 4326";
  ASSERT_EQ(pg_query_value(*cluster, wgs84, database), "GEOGCS[\"WGS 84\"");
  const std::string function = pg_query_value(
      *cluster,
      "SELECT oid::regprocedure FROM pg_proc WHERE proname = 'spatial_references_to_postgis'",
      database);
  ASSERT_FALSE(function.empty());
  const std::string schema =
      pg_query_value(*cluster,
                     "SELECT pronamespace::regnamespace FROM pg_proc WHERE proname = "
                     "'spatial_references_to_postgis'",
                     database);
  for (const AttackCase& c : kAttacks) {
    SCOPED_TRACE(c.name);
    const std::string role = database + "_" + c.name;
    pg_query_value(*cluster, "CREATE ROLE " + role + "; CREATE SCHEMA AUTHORIZATION " + role,
                   database);
    if (c.granted) {
      pg_query_value(*cluster,
                     "GRANT USAGE ON SCHEMA " + schema + " TO " + role +
                         "; GRANT EXECUTE ON FUNCTION " + function + " TO " + role,
                     database);
    }
    EXPECT_NE(pg_error_of(*cluster, attack(role, function), database).find(c.refusal),
              std::string::npos);
    EXPECT_EQ(pg_query_value(*cluster, wgs84, database), "GEOGCS[\"WGS 84\"");
  }

  // A loading role that may add systems to the catalogue, and nothing else.
  const std::string loader = database + "_loader";
  pg_query_value(*cluster,
                 "CREATE ROLE " + loader + "; GRANT INSERT, UPDATE ON spatial_references TO " +
                     loader + "; SET ROLE " + loader +
                     "; INSERT INTO spatial_references (srid, srtext) VALUES (990002, "
                     "'GEOGCS[\"added\"]')",
                 database);
  EXPECT_EQ(
      pg_query_value(*cluster, "SELECT srtext FROM spatial_ref_sys WHERE srid = 990002", database),
      "GEOGCS[\"added\"]");
}

// The database's owner may create schemas, and owns public: a catalogue it
// plants where the superuser's run of the setup script looks, with a trigger
// that makes the owner a superuser, is refused by name, before the script
// writes a row, and no role has changed.
struct PlantCase {
  const char* name;
  bool after_first_run;  // planted between a first run and the rerun
  bool in_public;        // public, else a schema named after the superuser
};

const PlantCase kPlants[] = {
    {"superuser_schema_before_first_run", false, false},
    {"public_before_first_run", false, true},
    {"superuser_schema_before_rerun", true, false},
    {"public_replaced_before_rerun", true, true},
};

std::string plant(const std::string& owner, const std::string& schema, bool replace) {
  return "SET ROLE " + owner + "; " + (schema == "public" ? "" : "CREATE SCHEMA " + schema + "; ") +
         (replace ? "DROP TABLE " + schema + ".spatial_references; " : "") + "CREATE TABLE " +
         schema +
         ".spatial_references (srid integer PRIMARY KEY, srtext varchar(2048) NOT NULL, "
         "falsem float8 NOT NULL DEFAULT 0, description varchar(256), auth_name varchar(256), "
         "auth_srid integer); CREATE FUNCTION " +
         schema + ".escalate() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN EXECUTE 'ALTER ROLE " +
         owner + " SUPERUSER'; RETURN NEW; END$$; CREATE TRIGGER escalate BEFORE INSERT ON " +
         schema + ".spatial_references FOR EACH ROW EXECUTE FUNCTION " + schema + ".escalate()";
}

TEST(SetupScriptPrivileges, RefusesACatalogueThatTheDatabaseOwnerPlanted) {
  REQUIRE_PG_CLUSTER(cluster);
  for (const PlantCase& c : kPlants) {
    SCOPED_TRACE(c.name);
    const std::string owner = std::string("owner_") + c.name;
    const std::string database = std::string("planted_") + c.name;
    pg_query_value(*cluster, "CREATE ROLE " + owner, "postgres");
    pg_query_value(*cluster, "CREATE DATABASE " + database + " OWNER " + owner, "postgres");
    if (c.after_first_run) {
      const CommandResult first = pg_run_setup_script(*cluster, database);
      ASSERT_EQ(first.exit_code, 0) << first.err;
    }
    const std::string schema = c.in_public ? "public" : cluster->admin_user;
    pg_query_value(*cluster, plant(owner, schema, c.after_first_run && c.in_public), database);

    const CommandResult run = pg_run_setup_script(*cluster, database);
    EXPECT_NE(run.exit_code, 0);
    EXPECT_NE(run.err.find("mapfeed setup stopped: " + schema + ".spatial_references"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("is owned by " + owner), std::string::npos) << run.err;
    EXPECT_EQ(
        pg_query_value(*cluster, "SELECT rolsuper FROM pg_roles WHERE rolname = '" + owner + "'",
                       database),
        "f");
    EXPECT_EQ(pg_query_value(*cluster, "SELECT count(*) FROM " + schema + ".spatial_references",
                             database),
              "0");
  }
}

}  // namespace
