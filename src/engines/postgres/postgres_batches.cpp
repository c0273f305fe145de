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

struct Batch {
  PgPrepared* statement = nullptr;    // the prepared INSERT of every row
  bool isolates = true;               // under a savepoint, failing rows refused alone
  std::string rows;                   // the encoded rows, back to back
  std::vector<std::size_t> ends;      // where each row ends in `rows`
  std::vector<std::int32_t> tags;     // each row's tag
  std::vector<unsigned char> shapes;  // each row's kShape* bits

  std::size_t size() const { return tags.size(); }
  std::size_t begin_of(std::size_t row) const { return row == 0 ? 0 : ends[row - 1]; }
  void clear() {
    rows.clear();
    ends.clear();
    tags.clear();
    shapes.clear();
  }
};

struct FailedRow {
  std::int32_t tag;
  PGresult* error;  // owned
};

struct Batches {
  Batch filling;                 // rows not sent yet
  Batch sent;                    // sent whole; its outcome not read yet
  bool under_way = false;        // `sent` waits for its outcome
  bool undo_due = false;         // a failed segment waits for its rollback
  std::deque<FailedRow> failed;  // failed rows not reported yet, in row order
  std::string lost;              // the lost connection's message, once lost
  PGresult* ended = nullptr;     // the failure that ended the insert cursor's rows
  PgRowEncoder encoder;
};

Batches batches;

PGconn* conn() {
  return pg_session.conn;
}

void note_lost(const PGresult* result) {
  if (!batches.lost.empty()) return;
  const char* text = result != nullptr && *PQresultErrorMessage(result) != '\0'
                         ? PQresultErrorMessage(result)
                         : PQerrorMessage(conn());
  batches.lost = text;
  if (batches.lost.empty()) batches.lost = "the connection to the server was lost";
}

bool connection_lost() {
  if (batches.lost.empty() && PQstatus(conn()) == CONNECTION_BAD) note_lost(nullptr);
  return !batches.lost.empty();
}

// The first geometry bits of rows [a, b) when the spatial column of the
// batch's table still waits for its dimensions; 0 otherwise.
unsigned char settling_shape(const Batch& batch, std::size_t a, std::size_t b) {
  if (!pg_session.spatial.pending || pg_session.spatial.table != batch.statement->mapped.table) {
    return 0;
  }
  for (std::size_t row = a; row < b; ++row) {
    if (batch.shapes[row] != 0) return batch.shapes[row];
  }
  return 0;
}

std::string segment_text(const Batch& batch, unsigned char shape) {
  std::string text = pg_session.begin_pending ? "BEGIN; " : "";
  pg_session.begin_pending = false;
  if (batches.undo_due) text += kUndoSegment;
  batches.undo_due = false;
  if (batch.isolates) text += "SAVEPOINT mapfeed_rows; ";
  // The runtime converts a binary COPY's texts to UTF-8 itself, and the
  // server would convert them again from client_encoding: the session is
  // UTF8 while the COPY runs, switched inside the savepoint, so that a failed
  // segment's rollback undoes the switch too.
  const char* session_encoding = pg_client_encoding();
  const bool switches = strcasecmp(session_encoding, "UTF8") != 0;
  if (switches) text += "SET client_encoding TO 'UTF8'; ";
  if ((shape & (kShapeZ | kShapeM)) != 0) {
    text += pg_spatial_column_alter(pg_session.spatial, (shape & kShapeZ) != 0,
                                    (shape & kShapeM) != 0) +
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
PGresult* read_results(bool until_copy, bool* copying) {
  PGresult* error = nullptr;
  while (PGresult* result = PQgetResult(conn())) {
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

bool put_data(const char* data, std::size_t size) {
  return PQputCopyData(conn(), data, static_cast<int>(size)) == 1;
}

// Sends rows [a, b) of the batch as one segment. Returns false when the
// connection is lost; `*error` is set when the segment failed before its
// COPY began (nothing of it is then under way).
bool send_segment(const Batch& batch, std::size_t a, std::size_t b, PGresult** error) {
  *error = nullptr;
  const std::string text = segment_text(batch, settling_shape(batch, a, b));
  // The insert cursor's rows carry no row numbers.
  if (batch.isolates) {
    pg_trace("send: %s (rows %d to %d)", text.c_str(), batch.tags[a], batch.tags[b - 1]);
  } else {
    pg_trace("send: %s (%zu rows)", text.c_str(), b - a);
  }
  if (PQsendQuery(conn(), text.c_str()) != 1) {
    note_lost(nullptr);
    return false;
  }
  bool copying = false;
  *error = read_results(true, &copying);
  if (!copying) {
    if (*error == nullptr) *error = PQmakeEmptyPGresult(conn(), PGRES_FATAL_ERROR);
    return !connection_lost();
  }
  const std::string& header = pg_copy_header();
  const std::size_t from = batch.begin_of(a);
  const bool sent = put_data(header.data(), header.size()) &&
                    put_data(batch.rows.data() + from, batch.ends[b - 1] - from) &&
                    put_data(kPgCopyTrailer, sizeof kPgCopyTrailer) &&
                    PQputCopyEnd(conn(), nullptr) == 1;
  if (!sent) note_lost(nullptr);
  return sent;
}

// The outcome of the segment under way, or of the one that failed early.
PGresult* segment_outcome(PGresult* early) {
  bool copying = false;
  PGresult* error = read_results(false, &copying);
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

void settle_shape(const Batch& batch, std::size_t a, std::size_t b) {
  if (settling_shape(batch, a, b) == 0) return;
  pg_session.settled_in_work = pg_session.spatial;
  pg_session.spatial.pending = false;
}

void keep_failure(const Batch& batch, std::size_t row, PGresult* error) {
  batches.failed.push_back(FailedRow{batch.tags[row], error});
}

bool settle(const Batch& batch, std::size_t a, std::size_t b, PGresult* error);

bool send_and_settle(const Batch& batch, std::size_t a, std::size_t b) {
  PGresult* early = nullptr;
  if (!send_segment(batch, a, b, &early)) return false;
  return settle(batch, a, b, segment_outcome(early));
}

// Settles rows [a, b), whose segment ended with `error` (nullptr: it
// loaded). A row the error names is refused and the rows around it are sent
// again; an error that names no row of the segment, or names its last row,
// where the end of the COPY's own work reports too, is found row by row.
// Returns false when the connection is lost.
bool settle(const Batch& batch, std::size_t a, std::size_t b, PGresult* error) {
  while (error != nullptr) {
    if (connection_lost()) {
      PQclear(error);
      return false;
    }
    if (!batch.isolates) {
      batches.ended = error;
      return true;
    }
    batches.undo_due = true;
    const long line = failed_line(error);
    const std::size_t rows = b - a;
    if (rows == 1) {
      keep_failure(batch, a, error);
      return true;
    }
    if (line < 1 || static_cast<std::size_t>(line) > rows) {
      PQclear(error);
      for (std::size_t row = a; row < b; ++row) {
        if (!send_and_settle(batch, row, row + 1)) return false;
      }
      return true;
    }
    const std::size_t named = a + static_cast<std::size_t>(line) - 1;
    if (named + 1 == b) {
      PQclear(error);
      return send_and_settle(batch, a, named) && send_and_settle(batch, named, b);
    }
    if (named > a && !send_and_settle(batch, a, named)) {
      PQclear(error);
      return false;
    }
    keep_failure(batch, named, error);
    a = named + 1;
    PGresult* early = nullptr;
    if (!send_segment(batch, a, b, &early)) return false;
    error = segment_outcome(early);
  }
  settle_shape(batch, a, b);
  return true;
}

// A failed last segment's rollback, when no segment followed to carry it.
bool finish_undo() {
  if (!batches.undo_due) return true;
  batches.undo_due = false;
  pg_trace("send: %s", kUndoSegment);
  PGresult* result = PQexec(conn(), kUndoSegment);
  const bool done = PQresultStatus(result) == PGRES_COMMAND_OK;
  if (!done) note_lost(result);
  PQclear(result);
  return done;
}

bool settle_under_way() {
  if (!batches.under_way) return true;
  batches.under_way = false;
  const Batch& batch = batches.sent;
  return settle(batch, 0, batch.size(), segment_outcome(nullptr)) && finish_undo();
}

// Sends the filling batch whole and leaves it under way, after settling the
// one before it.
bool launch_filling() {
  if (batches.filling.size() == 0) return true;
  if (!settle_under_way()) return false;
  // After a failure of the insert cursor's rows the transaction is lost:
  // the rest waits for the rollback that the failure brings.
  if (batches.ended != nullptr) {
    batches.filling.clear();
    return true;
  }
  std::swap(batches.sent, batches.filling);
  batches.filling.clear();
  PGresult* early = nullptr;
  if (!send_segment(batches.sent, 0, batches.sent.size(), &early)) return false;
  if (early != nullptr) {
    return settle(batches.sent, 0, batches.sent.size(), early) && finish_undo();
  }
  batches.under_way = true;
  return true;
}

bool settle_all() {
  return launch_filling() && settle_under_way();
}

bool raise_lost() {
  diag_raise(kSqlConnectionLost, "08006", "%s", batches.lost.c_str());
  return false;
}

}  // namespace

bool pg_settle_batches() {
  if (!batches.lost.empty()) return raise_lost();
  if ((batches.filling.size() > 0 || batches.under_way) && !settle_all()) return raise_lost();
  if (batches.ended == nullptr) return true;
  pg_raise_result_error(conn(), batches.ended);
  return false;
}

namespace {

// Appends the row to the filling batch, launching the one before when the
// row's kind differs and the batch when it is full. Returns false after
// raising the error of a value that does not convert (the batch is as it
// was).
bool add_row(PgPrepared* statement, const DescriptorItem* inputs, int count, std::int32_t tag,
             bool isolates) {
  Batch& filling = batches.filling;
  if ((filling.statement != statement || filling.isolates != isolates) && filling.size() > 0 &&
      !launch_filling()) {
    return true;
  }
  filling.statement = statement;
  filling.isolates = isolates;
  const std::size_t before = filling.rows.size();
  GeometryInfo geometry;
  bool has_geometry = false;
  if (static_cast<std::size_t>(count) != statement->column_types.size() ||
      !pg_encode_copy_row(*statement, inputs, count, &batches.encoder, &filling.rows, &geometry,
                          &has_geometry)) {
    filling.rows.resize(before);
    return false;
  }
  if (pg_trace_values()) pg_trace("  COPY row of %zu bytes", filling.rows.size() - before);
  filling.ends.push_back(filling.rows.size());
  filling.tags.push_back(tag);
  filling.shapes.push_back(
      has_geometry ? static_cast<unsigned char>(kShapeGeometry | (geometry.has_z ? kShapeZ : 0) |
                                                (geometry.has_m ? kShapeM : 0))
                   : 0);
  if (filling.size() >= kBatchRows || filling.rows.size() >= kBatchBytes) launch_filling();
  return true;
}

}  // namespace

void pg_insert_row(PgPrepared* statement, const DescriptorItem* inputs, int count,
                   std::int32_t tag) {
  // A lost connection ends the load once the failures before it are told.
  if (!batches.lost.empty() || connection_lost()) return;
  if (add_row(statement, inputs, count, tag, true)) return;
  // The runtime's conversion refused a value: the row goes alone, as text,
  // so that the server's own error is the row's.
  diag_clear();
  if (!settle_all()) return;
  pg_execute_row(statement, inputs, count);
  if (connection_lost()) diag_clear();
}

void pg_put_row(PgPrepared* statement, const DescriptorItem* inputs, int count) {
  if (!batches.lost.empty() || connection_lost()) {
    raise_lost();
    return;
  }
  if (batches.ended == nullptr) add_row(statement, inputs, count, 0, false);
}

void pg_flush_rows() {
  pg_settle_batches();
}

int pg_next_failed_row(bool wait, std::int32_t* tag) {
  // A loss found on the way is told below, after the failures before it.
  if (batches.failed.empty() && wait && batches.lost.empty()) settle_all();
  if (batches.failed.empty() && batches.lost.empty()) return 0;
  diag_clear();
  if (batches.failed.empty()) {
    raise_lost();
    return -1;
  }
  const FailedRow failed = batches.failed.front();
  batches.failed.pop_front();
  *tag = failed.tag;
  pg_raise_result_error(conn(), failed.error);
  PQclear(failed.error);
  return 1;
}

void pg_drop_batches() {
  if (batches.under_way && conn() != nullptr && batches.lost.empty()) {
    bool copying = false;
    if (PGresult* error = read_results(false, &copying)) PQclear(error);
  }
  for (const FailedRow& failed : batches.failed) PQclear(failed.error);
  if (batches.ended != nullptr) PQclear(batches.ended);
  batches.ended = nullptr;
  batches.failed.clear();
  batches.filling.clear();
  batches.sent.clear();
  batches.filling.statement = nullptr;
  batches.under_way = false;
  batches.undo_due = false;
  batches.lost.clear();
}

}  // namespace postgres
