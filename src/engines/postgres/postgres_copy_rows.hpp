// The binary COPY form of a prepared INSERT's rows, for the insert cursor's
// stream and for the batches of single inserts. A binary value must match
// its column's type exactly, so every value is converted here, by the
// column's type, before it joins a row: one that does not convert fails its
// own row, and the rows before it stay intact.
#pragma once

#include <string>
#include <vector>

#include "engines/postgres/postgres_batch_state.hpp"
#include "geometry/geometry_payload.hpp"
#include "sqlclient/host_values.hpp"

namespace postgres {

struct PgPrepared;
struct PgSession;

// Appends the row of `count` items to `row`; `geometry` and `has_geometry`
// tell of its non-null geometry. Returns false after raising the error of
// the first value that does not convert, leaving what it appended.
bool pg_encode_copy_row(PgSession& session, const PgPrepared& statement,
                        const DescriptorItem* items, int count, PgRowEncoder* encoder,
                        std::string* row, GeometryInfo* geometry, bool* has_geometry);

// What every stream starts with (signature, flags, header extension) and
// ends with.
const std::string& pg_copy_header();
inline constexpr char kPgCopyTrailer[2] = {'\xFF', '\xFF'};

// COPY table (columns) FROM STDIN (FORMAT binary), without a terminator.
std::string pg_copy_statement(const PgPrepared& statement);

}  // namespace postgres
