/*
 * Lets one test body load into either engine and read back what was built. A LoadTarget comes
 * first: it carries everything that differs between the engines, namely the database arguments,
 * GDAL's source string and a query function. The load then adds those arguments to the common
 * ones, and table_indexes sends catalogue queries through the function, returning text that can be
 * compared between two targets of the same engine.
 */
#include "e2e/load_target.hpp"

namespace {

// The query function keeps its own copy of the path, so it does not depend on the run object or
// this local.
LoadTarget embedded_target(const E2eRun& run) {
  const std::string gpkg = run.gpkg();
  return {Engine::embedded, {"-D", "gis"}, gpkg, [gpkg](const std::string& sql) {
            return query_value(gpkg, sql);
          }};
}

// Each call takes a fresh database. The query function keeps a pointer to the cluster, which must
// therefore outlive the target.
LoadTarget postgres_target(const PgCluster& cluster) {
  const std::string database = pg_fresh_database(cluster);
  const std::string port = std::to_string(cluster.port);
  const PgCluster* server = &cluster;
  return {Engine::postgres,
          {"-D", database, "-s", "127.0.0.1:" + port, "-u", cluster.admin_user, "-p",
           cluster.admin_password},
          "PG:host=127.0.0.1 port=" + port + " dbname=" + database + " user=" + cluster.admin_user +
              " password=" + cluster.admin_password,
          [server, database](const std::string& sql) {
            return pg_query_value(*server, sql, database);
          }};
}

}  // namespace

// ADD_FAILURE records the failure but does not return, so the caller gets a target with no
// arguments and an empty value function; it must check arguments before calling value.
LoadTarget load_target(const E2eRun& run, Engine engine) {
  if (engine == Engine::embedded) return embedded_target(run);
  std::string error;
  const PgCluster* cluster = pg_cluster(&error);
  if (cluster == nullptr) ADD_FAILURE() << "no PostgreSQL cluster: " << error;
  return cluster != nullptr ? postgres_target(*cluster) : LoadTarget{};
}

std::string table_indexes(const LoadTarget& target, const std::string& table) {
  const std::string name = "'" + table + "'";
  if (target.engine == Engine::embedded) {
    // The inner ORDER BY fixes the order of the lines. Without coalesce, an automatic index, whose
    // sql is NULL, would make its whole line NULL and group_concat would drop it.
    return target.value(
               "SELECT group_concat(type || ' ' || name || ' ' || coalesce(sql, ''), char(10)) "
               "FROM (SELECT * FROM sqlite_master WHERE tbl_name = " +
               name + " OR name LIKE 'rtree_" + table + "_geom%' ORDER BY name)") +
           "\n" +
           target.value(
               "SELECT group_concat(extension_name, ',') FROM gpkg_extensions "
               "WHERE table_name = " +
               name) +
           "\n" +
           target.value(
               "SELECT group_concat(id || ' ' || minx || ' ' || maxy, char(10)) "
               "FROM (SELECT * FROM rtree_" +
               table + "_geom ORDER BY id)") +
           "\n" +
           target.value("SELECT group_concat(idx || ' ' || stat) FROM sqlite_stat1 WHERE tbl = " +
                        name);
  }
  // Only the presence of statistics is compared, as their values may differ between equal tables.
  return target.value(
             "SELECT string_agg(indexname || ' ' || indexdef, chr(10) ORDER BY "
             "indexname) FROM pg_indexes WHERE tablename = " +
             name) +
         "\n" +
         target.value(
             "SELECT string_agg(conname || ' ' || contype::text, ',' ORDER BY conname) "
             "FROM pg_constraint WHERE conrelid = " +
             name + "::regclass") +
         "\n" + target.value("SELECT count(*) > 0 FROM pg_stats WHERE tablename = " + name);
}

CommandResult load(const E2eRun& run, const LoadTarget& target, const std::string& mode,
                   const std::vector<std::string>& more) {
  std::vector<std::string> arguments = {"-o", mode, "-l", "roads,geom", "-f", "roads"};
  arguments.insert(arguments.end(), target.arguments.begin(), target.arguments.end());
  arguments.insert(arguments.end(), more.begin(), more.end());
  return run_mapfeed(arguments, run.dir.path.string());
}
