// The insert cursor on PostgreSQL: PUT streams each row into
// COPY t (columns) FROM STDIN (FORMAT binary), FLUSH ends the stream and
// reports its outcome, the next PUT opens the next stream. A value that does
// not convert is refused at its own PUT and the stream stays intact.
#include "engines/postgres/postgres_copy_rows.hpp"
#include "engines/postgres/postgres_encoding.hpp"
#include "engines/postgres/postgres_errors.hpp"
#include "engines/postgres/postgres_session.hpp"
#include "engines/postgres/postgres_statement.hpp"
#include "engines/postgres/postgres_trace.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace {

bool open_stream(EngineCursor* cursor) {
  if (!pg_set_stream_encoding(true)) return false;
  PGresult* result = pg_exec(pg_copy_statement(*cursor->statement) + ";", PGRES_COPY_IN);
  if (result == nullptr) return false;
  PQclear(result);
  const std::string& header = pg_copy_header();
  if (PQputCopyData(pg_session.conn, header.data(), static_cast<int>(header.size())) != 1) {
    pg_raise_result_error(pg_session.conn, nullptr);
    return false;
  }
  pg_session.copying = cursor;
  cursor->rows_in_stream = 0;
  return true;
}

}  // namespace

bool pg_end_copy_stream(bool abandon) {
  EngineCursor* cursor = pg_session.copying;
  if (cursor == nullptr) return true;
  pg_session.copying = nullptr;
  PGconn* conn = pg_session.conn;
  pg_trace("end of COPY stream after %ld row(s)%s", cursor->rows_in_stream,
           abandon ? ", abandoned" : "");
  const bool ended = (abandon || PQputCopyData(conn, kPgCopyTrailer, 2) == 1) &&
                     PQputCopyEnd(conn, abandon ? "abandoned by ROLLBACK WORK" : nullptr) == 1;
  bool raised = false;
  if (!ended) {
    pg_raise_result_error(conn, nullptr);
    raised = true;
  }
  while (PGresult* result = PQgetResult(conn)) {
    if (PQresultStatus(result) != PGRES_COMMAND_OK && !abandon && !raised) {
      pg_raise_result_error(conn, result);
      raised = true;
    }
    PQclear(result);
  }
  // After an abandoned or failed stream the transaction's end undoes the
  // switch; a SET would only fail in the aborted transaction.
  if (!abandon && !raised && !pg_set_stream_encoding(false)) raised = true;
  return !raised;
}

EngineCursor* pg_open_cursor(EngineStatement* statement) {
  if (statement->mapped.form != PgForm::insert ||
      statement->column_types.size() != statement->mapped.columns.size()) {
    diag_raise(kSqlInvalidState, "24000", "an insert cursor needs a prepared INSERT");
    return nullptr;
  }
  auto* cursor = new EngineCursor;
  cursor->statement = statement;
  return cursor;
}

void pg_put(EngineCursor* cursor, const DescriptorItem* values, int count) {
  if (count != static_cast<int>(cursor->statement->column_types.size())) {
    diag_raise(kSqlBadItem, "07009", "the row has %d values for %zu columns", count,
               cursor->statement->column_types.size());
    return;
  }
  GeometryInfo geometry;
  bool has_geometry = false;
  cursor->row.clear();
  if (!pg_encode_copy_row(*cursor->statement, values, count, &cursor->encoder, &cursor->row,
                          &geometry, &has_geometry)) {
    return;
  }
  const std::string& row = cursor->row;
  if (pg_session.spatial.pending && has_geometry &&
      pg_session.spatial.table == cursor->statement->mapped.table) {
    // The column's dimensions change only between streams.
    if (!pg_end_copy_stream(false) || !pg_settle_spatial_column(geometry)) return;
  }
  if (pg_session.copying != cursor) {
    if (!pg_end_copy_stream(false) || !open_stream(cursor)) return;
  }
  if (pg_trace_values()) pg_trace("  COPY row of %zu bytes", row.size());
  if (PQputCopyData(pg_session.conn, row.data(), static_cast<int>(row.size())) != 1) {
    pg_raise_result_error(pg_session.conn, nullptr);
    return;
  }
  ++cursor->rows_in_stream;
}

void pg_flush(EngineCursor* cursor) {
  if (pg_session.copying == cursor) pg_end_copy_stream(false);
}

void pg_close_cursor(EngineCursor* cursor) {
  pg_flush(cursor);
  delete cursor;
}
