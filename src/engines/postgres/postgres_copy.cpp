// The insert cursor on PostgreSQL: PUT adds each row to the batches of
// binary COPY (engines/postgres/postgres_batches.hpp), FLUSH sends what is
// pending and reports the outcome. A value that does not convert is refused
// at its own PUT and the rows before it stay intact.
#include "engines/postgres/postgres_batches.hpp"
#include "engines/postgres/postgres_statement.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace postgres {

PgCursor* pg_open_cursor(PgPrepared* statement) {
  if (statement->mapped.form != FormKind::insert ||
      statement->column_types.size() != statement->mapped.columns.size()) {
    diag_raise(kSqlInvalidState, "24000", "an insert cursor needs a prepared INSERT");
    return nullptr;
  }
  auto* cursor = new PgCursor;
  cursor->statement = statement;
  return cursor;
}

void pg_put(PgSession& session, PgCursor* cursor, const DescriptorItem* values, int count) {
  if (count != static_cast<int>(cursor->statement->column_types.size())) {
    diag_raise(kSqlBadItem, "07009", "the row has %d values for %zu columns", count,
               cursor->statement->column_types.size());
    return;
  }
  pg_put_row(session, cursor->statement, values, count);
}

void pg_flush(PgSession& session, PgCursor*) {
  pg_flush_rows(session);
}

void pg_close_cursor(PgSession& session, PgCursor* cursor) {
  pg_flush_rows(session);
  delete cursor;
}

}  // namespace postgres
