// The envelopes of the rows that a load's INSERT puts into an empty table,
// kept in a temporary file as the rows go in, so that filling the table's new
// R-tree reads them instead of reading every row of the table back. Memory
// stays a file buffer whatever the number of rows.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace embedded {

struct GpConnection;

// An envelope of a row, with the row's id (its rowid).
struct KeptEnvelope {
  std::int64_t id;
  double min_x, max_x, min_y, max_y;
};

// Watches every statement that SQLite prepares on the connection (installed
// at connect, before any statement): one that changes the kept table's rows
// otherwise than the kept INSERT ends the keeping.
bool watch_kept_table(GpConnection& gp);

// Starts keeping the envelopes of the rows that go into `table`, when the
// table holds no rows and its key is its rowid; called once its INSERT is
// prepared. Does nothing while the envelopes of a table are being kept.
void start_keeping_envelopes(GpConnection& gp, const std::string& table);

// A row that went into `table` with a geometry blob (nullptr for none);
// a blob without an envelope (empty) is not indexed.
void keep_envelope(GpConnection& gp, const std::string& table, sqlite3_int64 id,
                   const unsigned char* blob, int size);
// A row that went into `table` whose geometry was not decoded: the kept
// envelopes no longer cover the table.
void stop_keeping_envelopes(GpConnection& gp, const std::string& table);

// Rows that went in may be gone (a rollback, a lost transaction): what was
// kept is dropped.
void forget_kept_envelopes(GpConnection& gp);

// Passes the kept envelopes of `table` to `take` in the order they came,
// when they cover all its rows; false when they do not, and nothing is
// passed. `failed` tells that reading them (or `take`) failed. The envelopes
// are dropped afterwards either way.
bool read_kept_envelopes(GpConnection& gp, const std::string& table,
                         bool (*take)(const KeptEnvelope&, void*), void* context, bool* failed);

}  // namespace embedded
