// The PostgreSQL/PostGIS engine: libpq behind the runtime interface. The
// engine's operations work on its own session, statement and cursor types;
// this table converts the runtime's handles to them, and nothing else does.
#include "engines/postgres/postgres_engine.hpp"

#include "engines/postgres/postgres_batches.hpp"
#include "engines/postgres/postgres_built_indexes.hpp"
#include "engines/postgres/postgres_place.hpp"
#include "engines/postgres/postgres_session.hpp"
#include "engines/postgres/postgres_statement.hpp"
#include "engines/postgres/postgres_target.hpp"

namespace postgres {
namespace {

PgSession& session_of(EngineConnection* connection) {
  return *static_cast<PgSession*>(connection);
}

PgPrepared* prepared_of(EngineStatement* statement) {
  return static_cast<PgPrepared*>(statement);
}

PgCursor* cursor_of(EngineCursor* cursor) {
  return static_cast<PgCursor*>(cursor);
}

// PostGIS's views and tables beside the catalogue, and PostgreSQL's own
// catalogue, which a name is looked up in first.
constexpr const char* kReservedTableNames[] = {"geography_columns", "raster_columns",
                                               "raster_overviews", "spatial_ref_sys", "pg_*"};

}  // namespace

const DbEngine engine = {
    .name = "postgresql",
    // A host, host:port, [v6]:port, socket directory or URI: any server text
    // that no engine ahead of this one in the registry took.
    .takes_target = [](const ConnectTarget& target) { return !target.server.empty(); },
    .server_secrets = pg_server_secrets,
    .reserved_table_names = kReservedTableNames,
    .server_form_mistake = pg_server_form_mistake,
    // A server's databases are not a run's to make or remove.
    .claim_database = [](const ConnectTarget&) {},
    .database_connected = [] {},
    .keep_database = [] {},
    .end_at_exit = [] {},
    .connect = [](const ConnectTarget& target, const char* username, const char* password)
        -> EngineConnection* { return pg_connect(target, username, password); },
    .disconnect = [](EngineConnection* connection) { pg_disconnect(&session_of(connection)); },
    .execute_immediate =
        [](EngineConnection* connection, const char* text) {
          pg_execute_immediate(session_of(connection), text);
        },
    .prepare = [](EngineConnection* connection, const char* text,
                  std::vector<ParamDescription>* params) -> EngineStatement* {
      return pg_prepare(session_of(connection), text, params);
    },
    .free_statement =
        [](EngineConnection* connection, EngineStatement* statement) {
          pg_free_statement(session_of(connection), prepared_of(statement));
        },
    .execute =
        [](EngineConnection* connection, EngineStatement* statement, const DescriptorItem* inputs,
           int input_count, HostVariable* outputs, int output_count) {
          pg_execute(session_of(connection), prepared_of(statement), inputs, input_count, outputs,
                     output_count);
        },
    .insert_row =
        [](EngineConnection* connection, EngineStatement* statement, const DescriptorItem* inputs,
           int input_count, std::int32_t tag) {
          pg_insert_row(session_of(connection), prepared_of(statement), inputs, input_count, tag);
        },
    .next_failed_row =
        [](EngineConnection* connection, bool wait, std::int32_t* tag) {
          return pg_next_failed_row(session_of(connection), wait, tag);
        },
    .open_cursor = [](EngineConnection*, EngineStatement* statement) -> EngineCursor* {
      return pg_open_cursor(prepared_of(statement));
    },
    .put = [](EngineConnection* connection, EngineCursor* cursor, const DescriptorItem* values,
              int count) { pg_put(session_of(connection), cursor_of(cursor), values, count); },
    .flush = [](EngineConnection* connection,
                EngineCursor* cursor) { pg_flush(session_of(connection), cursor_of(cursor)); },
    .close_cursor =
        [](EngineConnection* connection, EngineCursor* cursor) {
          pg_close_cursor(session_of(connection), cursor_of(cursor));
        },
    .begin_work = [](EngineConnection* connection) { pg_begin_work(session_of(connection)); },
    .commit_work = [](EngineConnection* connection) { pg_commit_work(session_of(connection)); },
    .rollback_work = [](EngineConnection* connection) { pg_rollback_work(session_of(connection)); },
    .max_name_length =
        [](EngineConnection* connection) { return pg_max_name_length(session_of(connection)); },
    .place = [](EngineConnection* connection) { return pg_place(session_of(connection)); },
    .already_built =
        [](EngineConnection* connection, const char* text) {
          return pg_already_built(session_of(connection), text);
        },
    .find_schema = [](EngineConnection* connection,
                      const char* schema) { pg_find_schema(session_of(connection), schema); },
};

}  // namespace postgres
