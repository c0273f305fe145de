#include "engines/postgres/postgres_catalogue.hpp"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/messages.hpp"
#include "engines/postgres/postgres_errors.hpp"
#include "engines/postgres/postgres_trace.hpp"
#include "spatial_references_seed.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace postgres {

namespace {

// The table as sql/postgres_setup.sql makes it, in the schema where this
// role's tables go. Without the script's trigger (which needs a superuser),
// a system registered later reaches PostGIS's spatial_ref_sys only when
// PostGIS knows its SRID already.
constexpr const char* kCatalogueTable =
    "BEGIN; CREATE TABLE spatial_references (srid integer PRIMARY KEY, srtext varchar(2048) "
    "NOT NULL, falsem double precision NOT NULL DEFAULT 0, description varchar(256), "
    "auth_name varchar(256), auth_srid integer); "
    "GRANT SELECT ON spatial_references TO PUBLIC; ";

// A URI's word as psql takes it and a POSIX shell leaves it: every byte
// outside the unreserved ones percent-encoded.
std::string uri_encoded(const char* text) {
  std::string encoded;
  for (const char* at = text; *at != '\0'; ++at) {
    const auto byte = static_cast<unsigned char>(*at);
    if (std::isalnum(byte) != 0 || std::strchr("-._~", byte) != nullptr) {
      encoded += *at;
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", byte);
      encoded += escape;
    }
  }
  return encoded;
}

// psql's connection to this database, as a URI: a host name or address in
// its place, a socket directory as the host parameter.
std::string psql_target(PGconn* conn) {
  const char* host = PQhost(conn);
  const std::string port = uri_encoded(PQport(conn));
  const std::string database = uri_encoded(PQdb(conn));
  if (host == nullptr || *host == '\0' || *host == '/') {
    return "postgresql:///" + database + "?host=" + uri_encoded(host != nullptr ? host : "") +
           "&port=" + port;
  }
  const bool v6 = std::strchr(host, ':') != nullptr;
  return "postgresql://" + std::string(v6 ? "[" : "") + (v6 ? host : uri_encoded(host)) +
         (v6 ? "]" : "") + ":" + port + "/" + database;
}

void raise_missing_catalogue(PgSession& session) {
  diag_raise(kSqlTableNotFound, "42P01",
             "relation \"spatial_references\" does not exist\n\nPrepare the database for "
             "mapfeed as a superuser:\n  psql -v ON_ERROR_STOP=1 -d '%s' -f '%s'",
             psql_target(session.conn).c_str(), MAPFEED_SETUP_SCRIPT);
}

}  // namespace

bool pg_prepare_catalogue(PgSession& session) {
  if (session.geometry_oid == 0) return true;
  const PgWaitBound bound(session.watch, PgWait::round_trip);
  pg_trace(session.trace, "send: whether the catalogue is there");
  PGresult* facts = PQexec(session.conn,
                           "SELECT to_regclass('spatial_references') IS NOT NULL, "
                           "coalesce(has_schema_privilege(current_schema(), 'CREATE'), false), "
                           "current_schema(), current_database()");
  if (PQresultStatus(facts) != PGRES_TUPLES_OK) {
    pg_raise_result_error(session.conn, facts);
    PQclear(facts);
    return false;
  }
  const bool there = std::strcmp(PQgetvalue(facts, 0, 0), "t") == 0;
  const bool may_create = std::strcmp(PQgetvalue(facts, 0, 1), "t") == 0;
  const std::string schema = PQgetvalue(facts, 0, 2);
  const std::string database = PQgetvalue(facts, 0, 3);
  PQclear(facts);
  if (there) return true;
  if (!may_create) {
    raise_missing_catalogue(session);
    return false;
  }
  const std::string text = std::string(kCatalogueTable) +
                           reinterpret_cast<const char*>(kSpatialReferencesSeedSql) + " COMMIT;";
  pg_trace(session.trace, "send: the catalogue and its seed rows");
  PGresult* made = PQexec(session.conn, text.c_str());
  const bool done = PQresultStatus(made) == PGRES_COMMAND_OK;
  if (!done) pg_raise_result_error(session.conn, made);
  PQclear(made);
  if (!done) {
    if (PGresult* undone = PQexec(session.conn, "ROLLBACK")) PQclear(undone);
    return false;
  }
  report_console(
      "Made mapfeed's spatial_references catalogue, with its seed rows, in schema %s "
      "of database %s.",
      schema.c_str(), database.c_str());
  return true;
}

}  // namespace postgres
