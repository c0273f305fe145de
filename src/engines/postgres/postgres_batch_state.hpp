// What a session keeps of the rows on their way to the server: the
// batches and the encoder's storage. Data only, so that the session can hold
// it below the files that fill and send it.
#pragma once

#include <libpq-fe.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace postgres {

struct PgPrepared;

// The storage that encoding reuses from row to row.
struct PgRowEncoder {
  std::string value;                // one value being encoded
  std::string text;                 // one text value, converted to UTF-8
  std::vector<unsigned char> ewkb;  // one geometry being encoded
};

// Rows of one prepared INSERT on their way to the server, encoded for COPY.
struct PgBatch {
  PgPrepared* statement = nullptr;    // the prepared INSERT of every row
  bool isolates = true;               // under a savepoint, failing rows refused alone
  std::string rows;                   // the encoded rows, back to back
  std::vector<std::size_t> ends;      // where each row ends in `rows`
  std::vector<std::int32_t> tags;     // each row's tag
  std::vector<unsigned char> shapes;  // each row's geometry, with Z, with M: as bits

  std::size_t size() const { return tags.size(); }
  std::size_t begin_of(std::size_t row) const { return row == 0 ? 0 : ends[row - 1]; }
  void clear() {
    rows.clear();
    ends.clear();
    tags.clear();
    shapes.clear();
  }
};

struct PgFailedRow {
  std::int32_t tag;
  PGresult* error;  // owned
};

// The session's batches: one filling, one sent whose outcome is still to be
// read, and the failures found, kept until the caller asks for them.
struct PgBatches {
  PgBatch filling;                 // rows not sent yet
  PgBatch sent;                    // sent whole; its outcome not read yet
  bool under_way = false;          // `sent` waits for its outcome
  bool undo_due = false;           // a failed segment waits for its rollback
  std::deque<PgFailedRow> failed;  // failed rows not reported yet, in row order
  std::string lost;                // the lost connection's message, once lost
  PGresult* ended = nullptr;       // the failure that ended the insert cursor's rows
  PgRowEncoder encoder;
};

}  // namespace postgres
