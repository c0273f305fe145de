// The rows of a load, sent in batches. Each batch is one binary COPY, sent
// while the next one fills. Without an insert cursor a batch goes under a
// savepoint, and one that fails is rolled back and sent again without the
// row the server named, so that every failing row is refused alone and the
// others load (see docs/postgres-batches.md).
#pragma once

#include <cstdint>

#include "sqlclient/host_values.hpp"

namespace postgres {

struct PgPrepared;
struct PgSession;

// Adds one row of the prepared INSERT under the caller's `tag`. A value that
// the runtime cannot convert sends the row on its own, for the server to
// judge: its error is then this call's. Every other failure of the row is
// reported later by pg_next_failed_row.
void pg_insert_row(PgSession& session, PgPrepared* statement, const DescriptorItem* inputs,
                   int count, std::int32_t tag);

// The next row of the batches that failed, in the order the rows came, as
// the engine interface's next_failed_row answers: 1 with the server's error
// for it, 0 when no failure is known, -1 once the connection was lost. With
// `wait`, every batch still open or under way is settled first.
int pg_next_failed_row(PgSession& session, bool wait, std::int32_t* tag);

// Settles every batch, keeping the failed rows for pg_next_failed_row, so
// that another statement can be sent. Returns false after raising the error
// of a lost connection.
bool pg_settle_batches(PgSession& session);

// The insert cursor's rows go in the same batches, without the savepoint:
// its first failure ends the load, so nothing is isolated. A value that does
// not convert is the error of its own PUT, and the row stays out; a failure
// on the server is the error of the FLUSH that follows it, as a COPY stream
// reports it at its end, and of every statement until the rollback.
void pg_put_row(PgSession& session, PgPrepared* statement, const DescriptorItem* inputs, int count);
void pg_flush_rows(PgSession& session);

// Forgets the batches and their failed rows: their transaction is being
// rolled back, or the connection is gone.
void pg_drop_batches(PgSession& session);

}  // namespace postgres
