// The PostgreSQL engine's connection and the state it keeps beside it.
#pragma once

#include <libpq-fe.h>

#include <string>
#include <vector>

#include "engines/postgres/postgres_batch_state.hpp"
#include "engines/postgres/postgres_trace.hpp"
#include "engines/postgres/postgres_watch.hpp"
#include "geometry/geometry_payload.hpp"
#include "sqlclient/engine.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace postgres {

// A spatial column whose type modifier still lacks Z and M: the catalogue
// insert set its type and SRID, and the first non-null geometry (while every
// value of the column is still NULL) settles its dimensions.
struct PgPendingColumn {
  bool pending = false;   // the dimensions are not settled yet
  std::string table;      // the table, lower-case as created
  std::string column;     // the spatial column
  std::string type_name;  // PostGIS type without dimensions ("MultiPolygon")
  int srid = 0;           // the column's SRID
};

// What opens each transaction. A DEFERRABLE constraint of the table checks
// each statement's rows at its end instead of at COMMIT, where a bad row would
// fail the whole piece and every resume of it (docs/postgres-batches.md).
inline constexpr const char* kPgBeginText = "BEGIN; SET CONSTRAINTS ALL IMMEDIATE; ";

struct PgSession : EngineConnection {
  PGconn* conn = nullptr;                // the server connection
  Oid geometry_oid = 0;                  // PostGIS's geometry type; 0 without PostGIS
  int max_name_length = 0;               // the server's max_identifier_length
  int statements_made = 0;               // names the server-side prepared statements
  PgPendingColumn spatial;               // see PgPendingColumn
  PgPendingColumn settled_in_work;       // what the open transaction settled, for ROLLBACK
  GeometryScratch* scratch = nullptr;    // the decoder's storage, kept from row to row
  bool begin_pending = false;            // BEGIN WORK waits to go ahead of the next statement
  bool savepoints_prepared = false;      // the per-row savepoint statements exist on the server
  std::vector<std::string> load_locked;  // tables whose load lock the session holds
  PgBatches batches;                     // the rows on their way to the server
  PgTrace trace;                         // SE_Trace's file
  PgWatch* watch = nullptr;              // bounds each wait for the server
};

// Sends one SQL text, behind a waiting BEGIN, and returns its result (the
// last statement's), tracing it; on failure raises the error and returns
// nullptr. The caller clears a non-null result.
PGresult* pg_exec(PgSession& session, const std::string& text,
                  ExecStatusType expected = PGRES_COMMAND_OK, int duplicate_code = kSqlTableExists);

// Sends a BEGIN that waits, for the sends that cannot carry it in their own
// text (prepared statements, pipelines). Returns false after raising an error.
bool pg_send_pending_begin(PgSession& session);

// The ALTER TABLE text that sets a column's PostGIS type modifier.
std::string pg_spatial_column_alter(const PgPendingColumn& column, bool has_z, bool has_m);

}  // namespace postgres
