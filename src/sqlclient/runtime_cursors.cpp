// The insert cursor: DECLARE, OPEN, PUT, FLUSH, CLOSE, FREE.
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/runtime.hpp"
#include "sqlclient/runtime_state.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace {

// The cursor by name when it is open; raises otherwise.
NamedCursor* find_open_cursor(const char* cursor) {
  // An unknown name or a missing connection has already raised its error in find_cursor, so that
  // nullptr passes through without a second one.
  NamedCursor* named = find_cursor(cursor);
  if (named != nullptr && named->open_cursor == nullptr) {
    diag_raise(kSqlInvalidState, "24000", "Cursor %s is not open", cursor);
    return nullptr;
  }
  return named;
}

}  // namespace

void sql_declare_cursor(const char* cursor, const char* statement) {
  diag_clear();
  // Statements, cursors and descriptors share one set of names, so a cursor cannot take the name
  // of the statement it is declared for.
  if (!require_connection() || name_in_use(cursor)) return;
  NamedStatement* prepared = find_statement(statement);
  if (prepared == nullptr) return;
  // The cursor keeps a plain pointer to the statement. It stays valid because sql_free_statement
  // refuses a statement that still has a cursor declared on it. The engine hears nothing of the
  // cursor until OPEN.
  runtime_state.cursors.push_back(new NamedCursor{cursor, prepared, nullptr});
}

void sql_open_cursor(const char* cursor) {
  diag_clear();
  NamedCursor* named = find_cursor(cursor);
  if (named == nullptr) return;
  if (named->open_cursor != nullptr) {
    diag_raise(kSqlInvalidState, "24000", "Cursor %s is already open", cursor);
    return;
  }
  // When the engine returns nullptr the cursor simply stays closed, and OPEN can be tried again.
  named->open_cursor = runtime_state.engine->open_cursor(runtime_state.connection,
                                                         named->statement->engine_statement);
}

void sql_put_cursor(const char* cursor, const char* descriptor) {
  diag_clear();
  NamedCursor* named = find_open_cursor(cursor);
  if (named == nullptr) return;
  NamedDescriptor* values = find_descriptor(descriptor);
  if (values == nullptr) return;
  // Passes the count, not the size of the items: a descriptor allocated for 10 items with 3
  // described or set sends 3 values.
  runtime_state.engine->put(runtime_state.connection, named->open_cursor, values->items.data(),
                            values->count);
}

void sql_flush_cursor(const char* cursor) {
  diag_clear();
  NamedCursor* named = find_open_cursor(cursor);
  if (named != nullptr) runtime_state.engine->flush(runtime_state.connection, named->open_cursor);
}

void sql_close_cursor(const char* cursor) {
  diag_clear();
  NamedCursor* named = find_open_cursor(cursor);
  if (named == nullptr) return;
  runtime_state.engine->close_cursor(runtime_state.connection, named->open_cursor);
  // Cleared whatever the engine reported, so the name stays declared and the cursor can be opened
  // again.
  named->open_cursor = nullptr;
}

void sql_free_cursor(const char* cursor) {
  diag_clear();
  NamedCursor* named = find_cursor(cursor);
  if (named == nullptr) return;
  // FREE accepts an open cursor and closes it first; otherwise the engine's cursor would lose its
  // last reference here.
  if (named->open_cursor != nullptr)
    runtime_state.engine->close_cursor(runtime_state.connection, named->open_cursor);
  std::erase(runtime_state.cursors, named);
  delete named;
}
