// A throwaway PostgreSQL cluster with PostGIS for the tests of one test
// process: created in a temporary directory on first use, listening on
// 127.0.0.1 on a free port and on a socket in that directory, with one test
// database prepared by sql/postgres_setup.sql. The server is stopped and its
// directory removed when the process that started it ends.
//
// Under root the server runs as the `postgres` system user. The server
// binaries come from MAPFEED_PG_BINDIR, default /usr/lib/postgresql/15/bin.
// When they are missing the tests fail; MAPFEED_SKIP_POSTGRES=1 opts out.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_command.hpp"

struct PgCluster {
  std::string directory;       // data, socket and server log live under it
  std::string socket_dir;      // the socket directory (a connection target form)
  int port = 0;                // TCP port on 127.0.0.1 and the socket's number
  std::string admin_user;      // superuser, password-authenticated over TCP
  std::string admin_password;  // its password
  std::string database;        // the prepared test database
};

// The process's cluster, started on first call; nullptr after a failure to
// start, with `error` saying why.
const PgCluster* pg_cluster(std::string* error);

// True when MAPFEED_SKIP_POSTGRES asks to leave PostgreSQL out.
bool pg_tests_opted_out();

// In a test body: binds `var` to the cluster, skips when opted out, fails the
// test when no cluster can be had.
#define REQUIRE_PG_CLUSTER(var)                                             \
  if (pg_tests_opted_out()) GTEST_SKIP() << "MAPFEED_SKIP_POSTGRES is set"; \
  std::string var##_error;                                                  \
  const PgCluster* var = pg_cluster(&var##_error);                          \
  ASSERT_NE(var, nullptr) << var##_error

// Runs one SQL text as the superuser (over the socket) in `database` (the
// test database when empty) and returns the first column of the first row
// ("" for none, "NULL" for a NULL); a failing statement fails the calling
// test and returns "ERROR".
std::string pg_query_value(const PgCluster& cluster, const std::string& sql,
                           const std::string& database = "");

// Runs one SQL text as pg_query_value does and returns the primary message of
// its error, "" when it succeeded; an error does not fail the calling test.
std::string pg_error_of(const PgCluster& cluster, const std::string& sql,
                        const std::string& database = "");

// A new database made from the prepared test database (PostGIS and the
// spatial references in place), for a test that wants one of its own.
std::string pg_fresh_database(const PgCluster& cluster);

// Runs the cluster's psql as the superuser over the socket in `database`,
// with `arguments` after the connection's and no psqlrc.
CommandResult pg_psql(const PgCluster& cluster, const std::string& database,
                      const std::vector<std::string>& arguments);

// Runs sql/postgres_setup.sql in `database` as the superuser, as the README
// has it run.
CommandResult pg_run_setup_script(const PgCluster& cluster, const std::string& database);

// The folder of the server programs: MAPFEED_PG_BINDIR, or the default above.
std::string pg_server_bin_dir();

// A TCP port on 127.0.0.1 that is free now (another process may take it
// before a server does).
int pg_free_loopback_port();
