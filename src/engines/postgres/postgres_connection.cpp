// CONNECT, DISCONNECT, the transaction statements and the session's shared
// helpers.
#include <strings.h>

#include <cstring>

#include "engines/postgres/postgres_batches.hpp"
#include "engines/postgres/postgres_catalogue.hpp"
#include "engines/postgres/postgres_errors.hpp"
#include "engines/postgres/postgres_session.hpp"
#include "engines/postgres/postgres_statement.hpp"
#include "engines/postgres/postgres_target.hpp"
#include "engines/postgres/postgres_trace.hpp"
#include "engines/postgres/postgres_watch.hpp"
#include "sqlclient/connect_target.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace postgres {

namespace {

// PostGIS's geometry type and the length the server cuts names to (63 bytes
// unless it was built otherwise), in one round trip.
void read_server_facts(PgSession& session) {
  const PgWaitBound bound(session.watch, PgWait::round_trip);
  PGresult* result = PQexec(session.conn,
                            "SELECT to_regtype('geometry')::oid, "
                            "current_setting('max_identifier_length')::integer");
  if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1) {
    if (!PQgetisnull(result, 0, 0)) {
      session.geometry_oid = static_cast<Oid>(std::strtoul(PQgetvalue(result, 0, 0), nullptr, 10));
    }
    session.max_name_length = std::atoi(PQgetvalue(result, 0, 1));
  }
  PQclear(result);
}

// A geometry of more than about 2 KB (a polygon of a hundred vertices or
// more) is compressed as it is stored; coordinates hardly compress, and the
// server's default method, pglz, spent close to a third of the server's CPU
// of a load of polygons trying. lz4 tries as fast as it gives up, where the
// server was built with it (version 14 on): the session stores its values
// with lz4, which any reader of the server reads as before, and the table's
// own setting stays the default. Should the statement fail, the server's
// default stays, which only costs time.
void prefer_fast_compression(PgSession& session) {
  const PgWaitBound bound(session.watch, PgWait::round_trip);
  PQclear(PQexec(session.conn,
                 "SELECT pg_catalog.set_config('default_toast_compression', 'lz4', false) FROM "
                 "pg_catalog.pg_settings WHERE name = 'default_toast_compression' AND "
                 "'lz4' = ANY (enumvals)"));
}

}  // namespace

PGresult* pg_exec(PgSession& session, const std::string& text, ExecStatusType expected,
                  int duplicate_code) {
  if (!pg_settle_batches(session)) return nullptr;
  // A waiting BEGIN travels in the same round trip: the server runs it first
  // and answers for the statement.
  const std::string sent = session.begin_pending ? kPgBeginText + text : text;
  session.begin_pending = false;
  pg_trace(session.trace, "send: %s", sent.c_str());
  const PgWaitBound bound(session.watch, PgWait::round_trip);
  PGresult* result = PQexec(session.conn, sent.c_str());
  if (PQresultStatus(result) != expected) {
    pg_raise_result_error(session.conn, result, duplicate_code);
    PQclear(result);
    return nullptr;
  }
  return result;
}

std::string pg_spatial_column_alter(const PgPendingColumn& column, bool has_z, bool has_m) {
  return "ALTER TABLE " + pg_quoted_name(column.table) + " ALTER COLUMN " +
         pg_quoted_name(column.column) + " TYPE geometry(" + column.type_name + (has_z ? "Z" : "") +
         (has_m ? "M" : "") + ", " + std::to_string(column.srid) + ");";
}

PgSession* pg_connect(const ConnectTarget& target, const char* username, const char* password) {
  PgConnectValues connect_values;
  std::string error;
  if (!make_pg_connect_values(target, username, password, &connect_values, &error)) {
    diag_raise(kSqlConnectFailed, "08001", "%s", error.c_str());
    return nullptr;
  }
  std::vector<const char*> keywords;
  std::vector<const char*> values;
  for (std::size_t i = 0; i < connect_values.keywords.size(); ++i) {
    keywords.push_back(connect_values.keywords[i].c_str());
    values.push_back(connect_values.values[i].c_str());
  }
  keywords.push_back(nullptr);
  values.push_back(nullptr);
  PGconn* conn =
      PQconnectdbParams(keywords.data(), values.data(), connect_values.expand_dbname ? 1 : 0);
  // libpq keeps its own copy; ours (a password, or a URI holding one) goes now.
  for (std::string& value : connect_values.values) explicit_bzero(value.data(), value.size());
  if (conn == nullptr) {
    diag_raise(kSqlOutOfMemory, "53200", "libpq could not allocate a connection");
    return nullptr;
  }
  if (PQstatus(conn) != CONNECTION_OK) {
    std::vector<std::string> secrets = server_passwords(target.server);
    secrets.emplace_back(password != nullptr ? password : "");
    pg_raise_connect_error(PQerrorMessage(conn), secrets);
    for (std::string& secret : secrets) explicit_bzero(secret.data(), secret.size());
    PQfinish(conn);
    return nullptr;
  }
  std::string watch_error;
  PgWatch* watch = pg_watch_start(conn, &watch_error);
  if (watch == nullptr) {
    diag_raise(kSqlConnectFailed, "08001", "%s", watch_error.c_str());
    PQfinish(conn);
    return nullptr;
  }
  auto* session = new PgSession;
  session->conn = conn;
  session->watch = watch;
  PQsetNoticeProcessor(conn, pg_trace_notice, &session->trace);
  read_server_facts(*session);
  prefer_fast_compression(*session);
  if (!pg_prepare_catalogue(*session)) {
    pg_disconnect(session);
    return nullptr;
  }
  // Every PostgreSQL database keeps a transaction log.
  diag_set_state(kSqlStateLogged);
  return session;
}

int pg_max_name_length(const PgSession& session) {
  return session.max_name_length;
}

void pg_find_schema(PgSession& session, const char* schema) {
  const char* values[] = {schema};
  pg_trace(session.trace, "send: schema %s", schema);
  PGresult* result =
      PQexecParams(session.conn, "SELECT 1 FROM pg_catalog.pg_namespace WHERE nspname = $1", 1,
                   nullptr, values, nullptr, nullptr, 0);
  if (PQresultStatus(result) != PGRES_TUPLES_OK) {
    pg_raise_result_error(session.conn, result);
  } else if (PQntuples(result) == 0) {
    diag_raise(kSqlSchemaNotFound, "3F000",
               "the database holds no such schema: make it first with CREATE SCHEMA %s", schema);
  }
  PQclear(result);
}

void pg_disconnect(PgSession* session) {
  pg_drop_batches(*session);
  pg_watch_stop(session->watch);
  PQfinish(session->conn);
  if (session->scratch != nullptr) free_geometry_scratch(session->scratch);
  pg_trace_close(session->trace);
  delete session;
}

bool pg_send_pending_begin(PgSession& session) {
  if (!session.begin_pending) return true;
  session.begin_pending = false;
  PGresult* result = pg_exec(session, kPgBeginText);
  if (result == nullptr) return false;
  PQclear(result);
  return true;
}

// BEGIN cannot fail on a working connection, so it waits for the statement
// that follows (at a commit point the LOCK TABLE of the next piece) and saves
// a round trip; a broken connection is reported by that statement.
void pg_begin_work(PgSession& session) {
  session.begin_pending = true;
  session.settled_in_work = PgPendingColumn{};
}

void pg_commit_work(PgSession& session) {
  if (!pg_settle_batches(session)) return;
  // A failed transaction block answers COMMIT with a silent rollback: that
  // must reach the caller as an error, never as success.
  if (PQtransactionStatus(session.conn) == PQTRANS_INERROR) {
    if (PGresult* result = pg_exec(session, "ROLLBACK;")) PQclear(result);
    diag_raise(kSqlInvalidState, "25P02",
               "the transaction was aborted by an earlier error and has been rolled back");
    return;
  }
  PGresult* result = pg_exec(session, "COMMIT;");
  if (result == nullptr) return;
  const bool rolled_back = std::strcmp(PQcmdStatus(result), "ROLLBACK") == 0;
  PQclear(result);
  if (rolled_back) {
    diag_raise(kSqlInvalidState, "25P02", "the server rolled the transaction back at COMMIT");
    return;
  }
  session.settled_in_work = PgPendingColumn{};
}

void pg_rollback_work(PgSession& session) {
  pg_drop_batches(session);
  if (PGresult* result = pg_exec(session, "ROLLBACK;")) PQclear(result);
  // The column's dimensions were settled by work that is now undone.
  if (session.settled_in_work.pending) session.spatial = session.settled_in_work;
  session.settled_in_work = PgPendingColumn{};
}

}  // namespace postgres
