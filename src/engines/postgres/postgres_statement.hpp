// The PostgreSQL engine's prepared statements and insert cursors, and the
// operations of its DbEngine instance (engines/postgres/postgres_engine.cpp gathers them).
#pragma once

#include <libpq-fe.h>

#include <string>
#include <vector>

#include "engines/postgres/postgres_dialect.hpp"
#include "engines/postgres/postgres_types.hpp"
#include "engines/postgres/postgres_values.hpp"
#include "sqlclient/engine.hpp"

namespace postgres {

struct PgSession;

struct PgPrepared : EngineStatement {
  PgStatement mapped;                      // the recognised form and the text sent
  std::string source;                      // the utility's text, as prepared
  std::string name;                        // server-side name; empty when the engine serves it
  std::vector<Oid> param_types;            // as the server described the markers
  std::vector<PgColumnType> column_types;  // insert: the columns in the INSERT's order
};

struct PgCursor : EngineCursor {
  PgPrepared* statement = nullptr;  // the prepared INSERT whose table the rows fill
};

// The new session, or nullptr after raising the error.
PgSession* pg_connect(const ConnectTarget& target, const char* username, const char* password);
// Ends the session and frees it.
void pg_disconnect(PgSession* session);
void pg_execute_immediate(PgSession& session, const char* text);
PgPrepared* pg_prepare(PgSession& session, const char* text, std::vector<ParamDescription>* params);
void pg_free_statement(PgSession& session, PgPrepared* statement);
void pg_execute(PgSession& session, PgPrepared* statement, const DescriptorItem* inputs,
                int input_count, HostVariable* outputs, int output_count);
PgCursor* pg_open_cursor(PgPrepared* statement);
void pg_put(PgSession& session, PgCursor* cursor, const DescriptorItem* values, int count);
void pg_flush(PgSession& session, PgCursor* cursor);
void pg_close_cursor(PgSession& session, PgCursor* cursor);
int pg_max_name_length(const PgSession& session);
void pg_find_schema(PgSession& session, const char* schema);
void pg_begin_work(PgSession& session);
void pg_commit_work(PgSession& session);
void pg_rollback_work(PgSession& session);

// Inserts one row with the prepared INSERT, keeping a failure to that row
// (see engines/postgres/postgres_rows.cpp).
void pg_execute_row(PgSession& session, PgPrepared* statement, const DescriptorItem* inputs,
                    int input_count);

// Traces the values of one execution (at trace level 2 and above).
void pg_trace_params(PgSession& session, const char* name, const PgParams& params);

}  // namespace postgres
