#include "engines/postgres/postgres_batches.hpp"

#include <libpq-fe.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "engines/postgres/postgres_copy_rows.hpp"
#include "engines/postgres/postgres_encoding.hpp"
#include "engines/postgres/postgres_errors.hpp"
#include "engines/postgres/postgres_session.hpp"
#include "engines/postgres/postgres_statement.hpp"
#include "engines/postgres/postgres_trace.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace postgres {

namespace {

// A batch ends at whichever comes first. The rows stay in memory until the
// server has taken them, twice over (one batch sent, one filling), so the
// byte limit keeps the memory flat whatever the rows' size. A binary COPY
// holds up to 1,000 rows before it writes them, and its bookkeeping of them
// grows with their square: batches of 250 rows took a fifth off the server's
// time on points and lines (docs/postgres-batches.md).
constexpr std::size_t kBatchRows = 250;
constexpr std::size_t kBatchBytes = 1 << 20;

// The geometry of a row, while the spatial column still waits for its
// dimensions: the segment that carries the first one settles them.
constexpr unsigned char kShapeGeometry = 1;
constexpr unsigned char kShapeZ = 2;
constexpr unsigned char kShapeM = 4;

constexpr const char* kUndoSegment =
    "ROLLBACK TO SAVEPOINT mapfeed_rows; RELEASE SAVEPOINT mapfeed_rows; ";

void note_lost(PgSession& session, const PGresult* result) {
  if (!session.batches.lost.empty()) return;
  const char* verdict = pg_watch_verdict(session.conn);
  const char* text = verdict != nullptr ? verdict
                     : result != nullptr && *PQresultErrorMessage(result) != '\0'
                         ? PQresultErrorMessage(result)
                         : PQerrorMessage(session.conn);
  session.batches.lost = text;
  if (session.batches.lost.empty()) session.batches.lost = "the connection to the server was lost";
}

bool connection_lost(PgSession& session) {
  if (session.batches.lost.empty() &&
      (PQstatus(session.conn) == CONNECTION_BAD || pg_watch_verdict(session.conn) != nullptr))
    note_lost(session, nullptr);
  return !session.batches.lost.empty();
}

// The first geometry bits of rows [a, b) when the spatial column of the
// batch's table still waits for its dimensions; 0 otherwise.
unsigned char settling_shape(PgSession& session, const PgBatch& batch, std::size_t a,
                             std::size_t b) {
  if (!session.spatial.pending || session.spatial.table != batch.statement->mapped.table) {
    return 0;
  }
  for (std::size_t row = a; row < b; ++row) {
    if (batch.shapes[row] != 0) return batch.shapes[row];
  }
  return 0;
}

std::string segment_text(PgSession& session, const PgBatch& batch, unsigned char shape) {
  std::string text = session.begin_pending ? kPgBeginText : "";
  session.begin_pending = false;
  if (session.batches.undo_due) text += kUndoSegment;
  session.batches.undo_due = false;
  if (batch.isolates) text += "SAVEPOINT mapfeed_rows; ";
  // The runtime converts a binary COPY's texts to UTF-8 itself, and the
  // server would convert them again from client_encoding: the session is
  // UTF8 while the COPY runs, switched inside the savepoint, so that a failed
  // segment's rollback undoes the switch too.
  const char* session_encoding = pg_client_encoding();
  const bool switches = strcasecmp(session_encoding, "UTF8") != 0;
  if (switches) text += "SET client_encoding TO 'UTF8'; ";
  if ((shape & (kShapeZ | kShapeM)) != 0) {
    text +=
        pg_spatial_column_alter(session.spatial, (shape & kShapeZ) != 0, (shape & kShapeM) != 0) +
        " ";
  }
  text += pg_copy_statement(*batch.statement) + "; ";
  if (switches) text += std::string("SET client_encoding TO '") + session_encoding + "'; ";
  if (batch.isolates) return text + "RELEASE SAVEPOINT mapfeed_rows";
  text.resize(text.size() - 2);  // the last "; "
  return text;
}

// Reads the results of a segment's statements: nullptr when all succeeded,
// else the first error (the caller clears it). `until_copy` stops at the
// COPY's request for data, which sets `*copying`.
PGresult* read_results(PgSession& session, bool until_copy, bool* copying) {
  const PgWaitBound bound(session.watch, PgWait::round_trip);
  PGresult* error = nullptr;
  while (PGresult* result = PQgetResult(session.conn)) {
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COPY_IN && until_copy) {
      PQclear(result);
      *copying = true;
      return error;
    }
    if (status != PGRES_COMMAND_OK && error == nullptr) {
      error = result;
    } else {
      PQclear(result);
    }
  }
  return error;
}

bool put_data(PgSession& session, const char* data, std::size_t size) {
  return PQputCopyData(session.conn, data, static_cast<int>(size)) == 1;
}

// Sends rows [a, b) of the batch as one segment. Returns false when the
// connection is lost; `*error` is set when the segment failed before its
// COPY began (nothing of it is then under way).
bool send_segment(PgSession& session, const PgBatch& batch, std::size_t a, std::size_t b,
                  PGresult** error) {
  // A server that reads no more fills the socket's buffers: the sends wait.
  const PgWaitBound bound(session.watch, PgWait::round_trip);
  *error = nullptr;
  const std::string text = segment_text(session, batch, settling_shape(session, batch, a, b));
  // The insert cursor's rows carry no row numbers.
  if (batch.isolates) {
    pg_trace(session.trace, "send: %s (rows %d to %d)", text.c_str(), batch.tags[a],
             batch.tags[b - 1]);
  } else {
    pg_trace(session.trace, "send: %s (%zu rows)", text.c_str(), b - a);
  }
  if (PQsendQuery(session.conn, text.c_str()) != 1) {
    note_lost(session, nullptr);
    return false;
  }
  bool copying = false;
  *error = read_results(session, true, &copying);
  if (!copying) {
    if (*error == nullptr) *error = PQmakeEmptyPGresult(session.conn, PGRES_FATAL_ERROR);
    return !connection_lost(session);
  }
  const std::string& header = pg_copy_header();
  const std::size_t from = batch.begin_of(a);
  const bool sent = put_data(session, header.data(), header.size()) &&
                    put_data(session, batch.rows.data() + from, batch.ends[b - 1] - from) &&
                    put_data(session, kPgCopyTrailer, sizeof kPgCopyTrailer) &&
                    PQputCopyEnd(session.conn, nullptr) == 1;
  if (!sent) note_lost(session, nullptr);
  return sent;
}

// The outcome of the segment under way, or of the one that failed early.
PGresult* segment_outcome(PgSession& session, PGresult* early) {
  bool copying = false;
  PGresult* error = read_results(session, false, &copying);
  if (early == nullptr) return error;
  if (error != nullptr) PQclear(error);
  return early;
}

// The row of the COPY that the server's error names, from its context
// ("COPY t, line 5, column g"), counting from 1; 0 when it names none.
long failed_line(const PGresult* error) {
  const char* context = PQresultErrorField(error, PG_DIAG_CONTEXT);
  long line = 0;
  for (const char* at = context; at != nullptr && (at = std::strstr(at, "COPY ")) != nullptr;
       at += 5) {
    const char* words = std::strstr(at, ", line ");
    const char* end = std::strchr(at, '\n');
    if (words != nullptr && (end == nullptr || words < end)) line = std::atol(words + 7);
  }
  return line;
}

// The SQLSTATEs (classes, or a full code) of an error about the values of
// the row the server was at: a data exception, an integrity violation, a
// limit that a value exceeds (an index entry too large), a trigger's RAISE,
// and the spatial type's refusals, which PostGIS raises as internal errors.
// Any other error (a cancel or statement timeout, a lock not granted, a
// deadlock, a server short of memory) met that row by chance.
constexpr const char* kRowDataStates[] = {"22", "23", "54", "P0", "XX000"};

bool about_its_row(const PGresult* error) {
  const char* state = PQresultErrorField(error, PG_DIAG_SQLSTATE);
  if (state == nullptr) return false;
  for (const char* row_state : kRowDataStates) {
    if (std::strncmp(state, row_state, std::strlen(row_state)) == 0) return true;
  }
  return false;
}

void settle_shape(PgSession& session, const PgBatch& batch, std::size_t a, std::size_t b) {
  if (settling_shape(session, batch, a, b) == 0) return;
  session.settled_in_work = session.spatial;
  session.spatial.pending = false;
}

void keep_failure(PgSession& session, const PgBatch& batch, std::size_t row, PGresult* error) {
  session.batches.failed.push_back(PgFailedRow{batch.tags[row], error});
}

bool settle(PgSession& session, const PgBatch& batch, std::size_t a, std::size_t b,
            PGresult* error);

bool send_and_settle(PgSession& session, const PgBatch& batch, std::size_t a, std::size_t b) {
  PGresult* early = nullptr;
  if (!send_segment(session, batch, a, b, &early)) return false;
  return settle(session, batch, a, b, segment_outcome(session, early));
}

// Settles rows [a, b), whose segment ended with `error` (nullptr: it
// loaded). A row that an error about its values names is refused and the
// rows around it are sent again; an error that names no row of the segment,
// or is not about a row's values (a timeout), is found row by row, and one
// that names the segment's last row, where the end of the COPY's own work
// reports too, is verified.
// Returns false when the connection is lost.
bool settle(PgSession& session, const PgBatch& batch, std::size_t a, std::size_t b,
            PGresult* error) {
  while (error != nullptr) {
    if (connection_lost(session)) {
      PQclear(error);
      return false;
    }
    if (!batch.isolates) {
      session.batches.ended = error;
      return true;
    }
    session.batches.undo_due = true;
    // Only an error about the row's own values is taken on its word; any
    // other is charged to no row but the one that meets it alone.
    const long line = about_its_row(error) ? failed_line(error) : 0;
    const std::size_t rows = b - a;
    if (rows == 1) {
      keep_failure(session, batch, a, error);
      return true;
    }
    if (line < 1 || static_cast<std::size_t>(line) > rows) {
      PQclear(error);
      for (std::size_t row = a; row < b; ++row) {
        if (!send_and_settle(session, batch, row, row + 1)) return false;
      }
      return true;
    }
    const std::size_t named = a + static_cast<std::size_t>(line) - 1;
    if (named + 1 == b) {
      PQclear(error);
      return send_and_settle(session, batch, a, named) && send_and_settle(session, batch, named, b);
    }
    if (named > a && !send_and_settle(session, batch, a, named)) {
      PQclear(error);
      return false;
    }
    keep_failure(session, batch, named, error);
    a = named + 1;
    PGresult* early = nullptr;
    if (!send_segment(session, batch, a, b, &early)) return false;
    error = segment_outcome(session, early);
  }
  settle_shape(session, batch, a, b);
  return true;
}

// A failed last segment's rollback, when no segment followed to carry it.
bool finish_undo(PgSession& session) {
  if (!session.batches.undo_due) return true;
  session.batches.undo_due = false;
  pg_trace(session.trace, "send: %s", kUndoSegment);
  const PgWaitBound bound(session.watch, PgWait::round_trip);
  PGresult* result = PQexec(session.conn, kUndoSegment);
  const bool done = PQresultStatus(result) == PGRES_COMMAND_OK;
  if (!done) note_lost(session, result);
  PQclear(result);
  return done;
}

bool settle_under_way(PgSession& session) {
  if (!session.batches.under_way) return true;
  session.batches.under_way = false;
  const PgBatch& batch = session.batches.sent;
  return settle(session, batch, 0, batch.size(), segment_outcome(session, nullptr)) &&
         finish_undo(session);
}

// Sends the filling batch whole and leaves it under way, after settling the
// one before it.
bool launch_filling(PgSession& session) {
  if (session.batches.filling.size() == 0) return true;
  if (!settle_under_way(session)) return false;
  // After a failure of the insert cursor's rows the transaction is lost:
  // the rest waits for the rollback that the failure brings.
  if (session.batches.ended != nullptr) {
    session.batches.filling.clear();
    return true;
  }
  std::swap(session.batches.sent, session.batches.filling);
  session.batches.filling.clear();
  PGresult* early = nullptr;
  if (!send_segment(session, session.batches.sent, 0, session.batches.sent.size(), &early))
    return false;
  if (early != nullptr) {
    return settle(session, session.batches.sent, 0, session.batches.sent.size(), early) &&
           finish_undo(session);
  }
  session.batches.under_way = true;
  return true;
}

bool settle_all(PgSession& session) {
  return launch_filling(session) && settle_under_way(session);
}

bool raise_lost(PgSession& session) {
  diag_raise(kSqlConnectionLost, "08006", "%s", session.batches.lost.c_str());
  return false;
}

}  // namespace

bool pg_settle_batches(PgSession& session) {
  if (!session.batches.lost.empty()) return raise_lost(session);
  if ((session.batches.filling.size() > 0 || session.batches.under_way) && !settle_all(session))
    return raise_lost(session);
  if (session.batches.ended == nullptr) return true;
  pg_raise_result_error(session.conn, session.batches.ended);
  return false;
}

namespace {

// Appends the row to the filling batch, launching the one before when the
// row's kind differs and the batch when it is full. Returns false after
// raising the error of a value that does not convert (the batch is as it
// was).
bool add_row(PgSession& session, PgPrepared* statement, const DescriptorItem* inputs, int count,
             std::int32_t tag, bool isolates) {
  PgBatch& filling = session.batches.filling;
  if ((filling.statement != statement || filling.isolates != isolates) && filling.size() > 0 &&
      !launch_filling(session)) {
    return true;
  }
  filling.statement = statement;
  filling.isolates = isolates;
  const std::size_t before = filling.rows.size();
  GeometryInfo geometry;
  bool has_geometry = false;
  if (static_cast<std::size_t>(count) != statement->column_types.size() ||
      !pg_encode_copy_row(session, *statement, inputs, count, &session.batches.encoder,
                          &filling.rows, &geometry, &has_geometry)) {
    filling.rows.resize(before);
    return false;
  }
  if (pg_trace_values(session.trace))
    pg_trace(session.trace, "  COPY row of %zu bytes", filling.rows.size() - before);
  filling.ends.push_back(filling.rows.size());
  filling.tags.push_back(tag);
  filling.shapes.push_back(
      has_geometry ? static_cast<unsigned char>(kShapeGeometry | (geometry.has_z ? kShapeZ : 0) |
                                                (geometry.has_m ? kShapeM : 0))
                   : 0);
  if (filling.size() >= kBatchRows || filling.rows.size() >= kBatchBytes) launch_filling(session);
  return true;
}

}  // namespace

void pg_insert_row(PgSession& session, PgPrepared* statement, const DescriptorItem* inputs,
                   int count, std::int32_t tag) {
  // A lost connection ends the load once the failures before it are told.
  if (!session.batches.lost.empty() || connection_lost(session)) return;
  if (add_row(session, statement, inputs, count, tag, true)) return;
  // The runtime's conversion refused a value: the row goes alone, as text,
  // so that the server's own error is the row's, about the same value.
  const int refused_parameter = diag_parameter();
  diag_clear();
  if (!settle_all(session)) return;
  pg_execute_row(session, statement, inputs, count);
  if (connection_lost(session)) diag_clear();
  diag_set_parameter(refused_parameter);
}

void pg_put_row(PgSession& session, PgPrepared* statement, const DescriptorItem* inputs,
                int count) {
  if (!session.batches.lost.empty() || connection_lost(session)) {
    raise_lost(session);
    return;
  }
  if (session.batches.ended == nullptr) add_row(session, statement, inputs, count, 0, false);
}

void pg_flush_rows(PgSession& session) {
  pg_settle_batches(session);
}

int pg_next_failed_row(PgSession& session, bool wait, std::int32_t* tag) {
  // A loss found on the way is told below, after the failures before it.
  if (session.batches.failed.empty() && wait && session.batches.lost.empty()) settle_all(session);
  if (session.batches.failed.empty() && session.batches.lost.empty()) return 0;
  diag_clear();
  if (session.batches.failed.empty()) {
    raise_lost(session);
    return -1;
  }
  const PgFailedRow failed = session.batches.failed.front();
  session.batches.failed.pop_front();
  *tag = failed.tag;
  pg_raise_result_error(session.conn, failed.error);
  PQclear(failed.error);
  return 1;
}

void pg_drop_batches(PgSession& session) {
  if (session.batches.under_way && session.conn != nullptr && session.batches.lost.empty()) {
    bool copying = false;
    if (PGresult* error = read_results(session, false, &copying)) PQclear(error);
  }
  for (const PgFailedRow& failed : session.batches.failed) PQclear(failed.error);
  if (session.batches.ended != nullptr) PQclear(session.batches.ended);
  session.batches.ended = nullptr;
  session.batches.failed.clear();
  session.batches.filling.clear();
  session.batches.sent.clear();
  session.batches.filling.statement = nullptr;
  session.batches.under_way = false;
  session.batches.undo_due = false;
  session.batches.lost.clear();
}

}  // namespace postgres
