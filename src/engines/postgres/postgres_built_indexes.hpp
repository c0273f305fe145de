// What a table on the server already has of the indexes and the key that
// follow its rows.
#pragma once

#include "engines/postgres/postgres_session.hpp"

namespace postgres {

// Whether the table that a post-load statement names has what it builds: a
// unique index of that name or a primary key for the row-number index, a
// primary key for the key, a GiST index on the column for the spatial
// index. False for any other statement, and after raising an error.
bool pg_already_built(PgSession& session, const char* text);

}  // namespace postgres
