// The PostgreSQL/PostGIS engine: libpq behind the runtime interface.
//
// Files of this folder, from the bottom up (a file with its header is one
// entry); each includes only those before it (scripts/file_order.py):
//   postgres_trace postgres_watch postgres_errors postgres_text_input
//   postgres_types postgres_dialect postgres_batch_state postgres_session
//   postgres_encoding postgres_values postgres_statement postgres_copy_rows
//   postgres_rows postgres_batches postgres_place postgres_built_indexes
//   postgres_target postgres_catalogue postgres_connection postgres_copy
//   postgres_statements postgres_engine
#pragma once

#include "sqlclient/engine.hpp"

namespace postgres {

extern const DbEngine engine;

}  // namespace postgres
