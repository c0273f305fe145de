// The PostgreSQL/PostGIS engine: libpq behind the runtime interface.
#include "engines/postgres/postgres_engine.hpp"

#include "engines/postgres/postgres_batches.hpp"
#include "engines/postgres/postgres_statement.hpp"

const DbEngine postgres_engine = {
    .name = "postgresql",
    // A host, host:port, [v6]:port, socket directory or URI: any server text
    // that no engine ahead of this one in the registry took.
    .takes_target = [](const ConnectTarget& target) { return !target.server.empty(); },
    .connect = pg_connect,
    .disconnect = pg_disconnect,
    .execute_immediate = pg_execute_immediate,
    .prepare = pg_prepare,
    .free_statement = pg_free_statement,
    .execute = pg_execute,
    .insert_row = pg_insert_row,
    .next_failed_row = pg_next_failed_row,
    .open_cursor = pg_open_cursor,
    .put = pg_put,
    .flush = pg_flush,
    .close_cursor = pg_close_cursor,
    .begin_work = pg_begin_work,
    .commit_work = pg_commit_work,
    .rollback_work = pg_rollback_work,
    .max_name_length = pg_max_name_length,
};
