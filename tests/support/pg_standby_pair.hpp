// A PostgreSQL primary and one standby that streams its WAL, for the tests of
// a load through a cluster that fails over. The two servers are the test's
// own: made in one temporary directory, listening on 127.0.0.1 on ports of
// their own and on sockets in that directory, the standby copied from the
// primary by pg_basebackup once the primary's test database is prepared by
// sql/postgres_setup.sql. Both stop, and the directory goes, with the pair.
//
// The server binaries are those of the process's cluster (pg_cluster.hpp),
// under root run as the `postgres` system user.
#pragma once

#include <string>

#include "support/pg_cluster.hpp"

struct PgStandbyPair {
  PgCluster primary;         // the primary until it is stopped; `database` prepared
  PgCluster standby;         // streams from the primary until it is promoted
  std::string primary_data;  // the servers' data directories
  std::string standby_data;
  std::string error;  // why the pair could not be started; empty when it was

  PgStandbyPair();
  ~PgStandbyPair();
  PgStandbyPair(const PgStandbyPair&) = delete;
  PgStandbyPair& operator=(const PgStandbyPair&) = delete;
};

// A libpq URI that lists the standby first, then the primary, with the
// query `parameters` ("" for none).
std::string pg_pair_uri(const PgStandbyPair& pair, const std::string& parameters);

// Waits until the standby has replayed everything the primary has written.
bool pg_standby_caught_up(const PgStandbyPair& pair);

// Stops the primary as a crash would (pg_ctl stop -m immediate): its
// sessions end at once, and what it had not sent the standby is lost.
bool pg_stop_primary_at_once(PgStandbyPair& pair);

// Promotes the standby and waits until it takes writes.
bool pg_promote_standby(PgStandbyPair& pair);
