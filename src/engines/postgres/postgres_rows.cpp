// One row of the load without an insert cursor. PostgreSQL aborts the whole
// transaction on any error, so inside a transaction block the row goes out
// between a savepoint and its release, all in one round trip (pipeline
// mode); only a failed row costs a second one, to roll back to the savepoint.
// The savepoint and its release are prepared once per session, so that the
// server does not parse them again for every row.
#include "engines/postgres/postgres_errors.hpp"
#include "engines/postgres/postgres_session.hpp"
#include "engines/postgres/postgres_statement.hpp"
#include "engines/postgres/postgres_trace.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace postgres {

namespace {

constexpr const char* kSavepoint = "SAVEPOINT mapfeed_row";
constexpr const char* kRelease = "RELEASE SAVEPOINT mapfeed_row";
constexpr const char* kRollBack =
    "ROLLBACK TO SAVEPOINT mapfeed_row; RELEASE SAVEPOINT mapfeed_row";

constexpr const char* kSavepointName = "mapfeed_savepoint";
constexpr const char* kReleaseName = "mapfeed_release";

bool send_text(PgSession& session, const char* text) {
  pg_trace(session.trace, "send: %s", text);
  return PQsendQueryParams(session.conn, text, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
}

bool send_prepared(PgSession& session, const char* name, const char* text) {
  pg_trace(session.trace, "send: %s", text);
  return PQsendQueryPrepared(session.conn, name, 0, nullptr, nullptr, nullptr, 0) == 1;
}

// Prepares the savepoint statements on the first row of the session that
// needs them. Returns false after raising an error.
bool prepare_savepoints(PgSession& session) {
  if (session.savepoints_prepared) return true;
  const char* const statements[][2] = {{kSavepointName, kSavepoint}, {kReleaseName, kRelease}};
  const PgWaitBound bound(session.watch, PgWait::round_trip);
  for (const auto& [name, text] : statements) {
    pg_trace(session.trace, "prepare %s: %s", name, text);
    PGresult* result = PQprepare(session.conn, name, text, 0, nullptr);
    const bool prepared = PQresultStatus(result) == PGRES_COMMAND_OK;
    if (!prepared) pg_raise_result_error(session.conn, result);
    PQclear(result);
    if (!prepared) return false;
  }
  session.savepoints_prepared = true;
  return true;
}

// Reads the results of the pipeline up to its sync point, raising the first
// error. Returns true when every statement succeeded.
bool collect_pipeline(PgSession& session, int statements) {
  bool ok = true;
  int ends = 0;
  for (int sent = 0; sent < statements + 1;) {
    PGresult* result = PQgetResult(session.conn);
    if (result == nullptr) {
      // The end of one statement's results, unless the connection broke.
      if (PQstatus(session.conn) == CONNECTION_BAD || ++ends > statements) {
        if (ok) pg_raise_result_error(session.conn, nullptr);
        return false;
      }
      continue;
    }
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_PIPELINE_SYNC) {
      sent = statements + 1;
    } else {
      ++sent;
      if (status != PGRES_COMMAND_OK && status != PGRES_PIPELINE_ABORTED && ok) {
        pg_raise_result_error(session.conn, result);
        ok = false;
      }
    }
    PQclear(result);
  }
  return ok;
}

}  // namespace

void pg_execute_row(PgSession& session, PgPrepared* statement, const DescriptorItem* inputs,
                    int input_count) {
  PgParams params;
  if (!pg_make_params(session, inputs, input_count, statement->param_types, &params,
                      statement->mapped.columns) ||
      !pg_send_pending_begin(session)) {
    return;
  }
  PGconn* conn = session.conn;
  const PgWaitBound bound(session.watch, PgWait::round_trip);
  const bool in_block = PQtransactionStatus(conn) == PQTRANS_INTRANS;
  if (in_block && !prepare_savepoints(session)) return;
  const bool settles = session.spatial.pending && params.has_geometry &&
                       session.spatial.table == statement->mapped.table;
  const std::string alter =
      settles
          ? pg_spatial_column_alter(session.spatial, params.geometry.has_z, params.geometry.has_m)
          : std::string();
  pg_trace(session.trace, "execute %s", statement->name.c_str());
  pg_trace_params(session, statement->name.c_str(), params);

  int statements = 0;
  bool sent = PQenterPipelineMode(conn) == 1;
  auto queue = [&](bool wanted, auto&& send) {
    if (!sent || !wanted) return;
    sent = send();
    ++statements;
  };
  queue(in_block, [&] { return send_prepared(session, kSavepointName, kSavepoint); });
  queue(settles, [&] { return send_text(session, alter.c_str()); });
  queue(true, [&] {
    return PQsendQueryPrepared(conn, statement->name.c_str(), input_count, params.values.data(),
                               params.lengths.data(), params.formats.data(), 0) == 1;
  });
  queue(in_block, [&] { return send_prepared(session, kReleaseName, kRelease); });
  if (sent) sent = PQpipelineSync(conn) == 1;
  const bool ok = sent ? collect_pipeline(session, statements) : false;
  if (!sent) pg_raise_result_error(conn, nullptr);
  PQexitPipelineMode(conn);
  if (ok) {
    if (settles) {
      session.settled_in_work = session.spatial;
      session.spatial.pending = false;
    }
    return;
  }
  if (in_block && PQstatus(conn) == CONNECTION_OK) {
    pg_trace(session.trace, "send: %s", kRollBack);
    PGresult* result = PQexec(conn, kRollBack);
    // The row's own error is the one reported; a failed rollback adds its own.
    if (PQresultStatus(result) != PGRES_COMMAND_OK) pg_raise_result_error(conn, result);
    PQclear(result);
  }
}

}  // namespace postgres
