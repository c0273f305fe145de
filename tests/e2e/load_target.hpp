// Whole runs of the binary on either engine: the arguments that name the
// database, and how the test and GDAL read it back.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/e2e_run.hpp"
#include "support/pg_cluster.hpp"

enum class Engine { embedded, postgres };

struct LoadTarget {
  Engine engine = Engine::embedded;
  std::vector<std::string> arguments;  // -D ... [-s ... -u ... -p ...]
  std::string gdal_source;             // what GDAL opens
  // The first column of the first row of `sql` ("(no row)" or "" for none,
  // "NULL" for a NULL), in the engine's own SQL.
  std::function<std::string(const std::string& sql)> value;
};

// The run's gis.gpkg, or a fresh PostgreSQL database of the process's
// cluster. No arguments after a failure to start the cluster, which fails
// the test.
LoadTarget load_target(const E2eRun& run, Engine engine);

// The indexes and the key of `table`, and whether it has statistics, one a
// line, with the entries of the embedded engine's R-tree on column geom: what
// a create builds after its rows.
std::string table_indexes(const LoadTarget& target, const std::string& table);

// -o <mode> -l roads,geom -f roads and the target's arguments, then `more`.
CommandResult load(const E2eRun& run, const LoadTarget& target, const std::string& mode,
                   const std::vector<std::string>& more = {});

// In a test body: skips a PostgreSQL case when those are opted out.
#define SKIP_OPTED_OUT_ENGINE(engine)                       \
  if ((engine) == Engine::postgres && pg_tests_opted_out()) \
  GTEST_SKIP() << "MAPFEED_SKIP_POSTGRES is set"

// A case's name and its engine, as the name of a test.
template <typename Case>
std::string engine_case_name(const testing::TestParamInfo<std::tuple<Case, Engine>>& info) {
  return std::string(std::get<0>(info.param).name) +
         (std::get<1>(info.param) == Engine::embedded ? "_gpkg" : "_pg");
}
