#include "engines/postgres/postgres_built_indexes.hpp"

#include <cctype>

#include "base/identifiers.hpp"

#include "engines/postgres/postgres_dialect.hpp"
#include "engines/postgres/postgres_errors.hpp"
#include "engines/postgres/postgres_statement.hpp"
#include "engines/postgres/postgres_trace.hpp"
#include "sqlclient/statement_forms.hpp"

namespace postgres {

namespace {

// $1 is the table as the dialect names it. ADD CONSTRAINT ... USING INDEX
// renames the row-number index after the key, so a table with its key has
// its row-number index too.
constexpr const char* kRowIndexBuilt =
    "SELECT 1 FROM pg_catalog.pg_index WHERE indrelid = pg_catalog.to_regclass($1) "
    "AND (indexrelid = pg_catalog.to_regclass($2) OR indisprimary)";
constexpr const char* kKeyBuilt =
    "SELECT 1 FROM pg_catalog.pg_constraint WHERE conrelid = pg_catalog.to_regclass($1) "
    "AND contype = 'p'";
constexpr const char* kSpatialIndexBuilt =
    "SELECT 1 FROM pg_catalog.pg_index i "
    "JOIN pg_catalog.pg_class c ON c.oid = i.indexrelid "
    "JOIN pg_catalog.pg_am m ON m.oid = c.relam "
    "JOIN pg_catalog.pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = i.indkey[0] "
    "WHERE i.indrelid = pg_catalog.to_regclass($1) AND m.amname = 'gist' AND a.attname = $2";

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The index of a table in a schema is in that schema, however it is named.
std::string index_in_table_schema(const std::string& index, const std::string& table) {
  const std::string schema = table_name_parts(table).schema;
  if (schema.empty() || !table_name_parts(index).schema.empty()) return pg_quoted_name(index);
  return pg_quoted_name(schema + "." + index);
}

bool exec_ok(PgSession& session, const std::string& text) {
  PGresult* result = pg_exec(session, text, PGRES_COMMAND_OK);
  PQclear(result);
  return result != nullptr;
}

}  // namespace

bool pg_already_built(PgSession& session, const char* text) {
  const StatementForm form = recognise_statement(text);
  const char* query = nullptr;
  std::string second;
  switch (form.kind) {
    case FormKind::btree_index:
      query = kRowIndexBuilt;
      second = index_in_table_schema(form.index, form.table);
      break;
    case FormKind::primary_key:
      query = kKeyBuilt;
      break;
    case FormKind::rtree_index:
      query = kSpatialIndexBuilt;
      second = lower(form.column);
      break;
    default:
      return false;
  }
  const std::string table = pg_quoted_name(form.table);
  // A build that a stopped load left running on the server (its client gone,
  // the statement not) holds the table until it commits; the lock waits for
  // it, so that its index is seen rather than made a second time.
  const bool own_transaction =
      !session.begin_pending && PQtransactionStatus(session.conn) == PQTRANS_IDLE;
  if (own_transaction && !exec_ok(session, "BEGIN")) return false;
  if (!exec_ok(session, "LOCK TABLE " + table + " IN SHARE ROW EXCLUSIVE MODE")) return false;
  const char* values[] = {table.c_str(), second.c_str()};
  const int value_count = second.empty() ? 1 : 2;
  pg_trace(session.trace, "send: is built: %s", text);
  PGresult* result =
      PQexecParams(session.conn, query, value_count, nullptr, values, nullptr, nullptr, 0);
  if (PQresultStatus(result) != PGRES_TUPLES_OK) {
    pg_raise_result_error(session.conn, result);
    PQclear(result);
    return false;
  }
  const bool built = PQntuples(result) > 0;
  PQclear(result);
  return !own_transaction || exec_ok(session, "COMMIT") ? built : false;
}

}  // namespace postgres
