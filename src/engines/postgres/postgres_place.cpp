#include "engines/postgres/postgres_place.hpp"

namespace postgres {

namespace {

const char* or_empty(const char* text) {
  return text != nullptr ? text : "";
}

}  // namespace

std::string pg_place(const PgSession& session) {
  return "PostgreSQL database " + std::string(or_empty(PQdb(session.conn))) + " on " +
         or_empty(PQhost(session.conn)) + ":" + or_empty(PQport(session.conn));
}

}  // namespace postgres
