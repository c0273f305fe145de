// The PostgreSQL/PostGIS engine: libpq behind the runtime interface. The
// engine's operations work on its own statement and cursor types; this table
// converts the runtime's handles to them, and nothing else does.
#include "engines/postgres/postgres_engine.hpp"

#include "engines/postgres/postgres_batches.hpp"
#include "engines/postgres/postgres_statement.hpp"

namespace postgres {
namespace {

PgPrepared* prepared_of(EngineStatement* statement) {
  return static_cast<PgPrepared*>(statement);
}

PgCursor* cursor_of(EngineCursor* cursor) {
  return static_cast<PgCursor*>(cursor);
}

}  // namespace

const DbEngine engine = {
    .name = "postgresql",
    // A host, host:port, [v6]:port, socket directory or URI: any server text
    // that no engine ahead of this one in the registry took.
    .takes_target = [](const ConnectTarget& target) { return !target.server.empty(); },
    .connect = pg_connect,
    .disconnect = pg_disconnect,
    .execute_immediate = pg_execute_immediate,
    .prepare = [](const char* text, std::vector<ParamDescription>* params) -> EngineStatement* {
      return pg_prepare(text, params);
    },
    .free_statement = [](EngineStatement* statement) { pg_free_statement(prepared_of(statement)); },
    .execute =
        [](EngineStatement* statement, const DescriptorItem* inputs, int input_count,
           HostVariable* outputs, int output_count) {
          pg_execute(prepared_of(statement), inputs, input_count, outputs, output_count);
        },
    .insert_row =
        [](EngineStatement* statement, const DescriptorItem* inputs, int input_count,
           std::int32_t tag) { pg_insert_row(prepared_of(statement), inputs, input_count, tag); },
    .next_failed_row = pg_next_failed_row,
    .open_cursor = [](EngineStatement* statement) -> EngineCursor* {
      return pg_open_cursor(prepared_of(statement));
    },
    .put = [](EngineCursor* cursor, const DescriptorItem* values,
              int count) { pg_put(cursor_of(cursor), values, count); },
    .flush = [](EngineCursor* cursor) { pg_flush(cursor_of(cursor)); },
    .close_cursor = [](EngineCursor* cursor) { pg_close_cursor(cursor_of(cursor)); },
    .begin_work = pg_begin_work,
    .commit_work = pg_commit_work,
    .rollback_work = pg_rollback_work,
    .max_name_length = pg_max_name_length,
};

}  // namespace postgres
