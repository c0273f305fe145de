// CONNECT, DISCONNECT, EXECUTE IMMEDIATE and the transaction statements: the
// runtime's calls that need no named object.
#include "sqlclient/connect_target.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/runtime.hpp"
#include "sqlclient/runtime_credentials.hpp"
#include "sqlclient/runtime_state.hpp"
#include "sqlclient/sqlcodes.hpp"

// Holds the process to one connection at a time and passes work on it to the engine that opened
// it. sql_connect chooses an engine and stores it with its connection in runtime_state; the
// statement calls read that pair, and sql_disconnect clears it. Those calls empty the diagnostics
// first, so a failure is to be read there and not from an error code. The override set here is
// consulted only while an engine is being chosen, so changing it leaves an open connection with
// its engine.
void sql_override_engine(const DbEngine* engine) {
  runtime_state.override_engine = engine;
}

const DbEngine* sql_engine_for_target(const ConnectTarget& target) {
  const DbEngine* engine = runtime_state.override_engine;
  return engine != nullptr ? engine : engine_for_target(target);
}

void sql_connect(const char* target_text, const DbCredentials* credentials) {
  diag_clear();
  // There is one slot for a connection: storing a second would lose the pointer that
  // sql_disconnect needs to close the first.
  if (runtime_state.engine != nullptr) {
    diag_raise(kSqlInvalidState, "08002", "A connection is already open");
    return;
  }
  ConnectTarget target;
  if (target_text == nullptr || !parse_connect_target(target_text, &target)) {
    diag_raise(kSqlDatabaseNotFound, "08001", "No database name in the connection target");
    return;
  }
  const DbEngine* engine = sql_engine_for_target(target);
  if (engine == nullptr) {
    diag_raise(kSqlDatabaseNotFound, "08001", "No engine serves the connection target");
    return;
  }
  bool with_user = credentials != nullptr;
  EngineConnection* connection =
      engine->connect(target, with_user ? credentials->username.c_str() : nullptr,
                      with_user ? credentials->password.c_str() : nullptr);
  // Nothing is raised here, so the diagnostics hold what the engine left in them. The state is
  // still unset, and CONNECT can be tried again.
  if (connection == nullptr) return;
  runtime_state.engine = engine;
  runtime_state.connection = connection;
}

void sql_disconnect() {
  diag_clear();
  if (!require_connection()) return;
  // Statements are freed through the engine and its open connection, so they must go before the
  // disconnect and before the two pointers are cleared.
  release_connection_objects();
  runtime_state.engine->disconnect(runtime_state.connection);
  // The connection is gone whatever the engine reported on the way out.
  runtime_state.engine = nullptr;
  runtime_state.connection = nullptr;
}

void sql_claim_database(const ConnectTarget& target) {
  diag_clear();
  // Stored even when nullptr, which replaces an earlier claim and turns the two calls below into
  // no-ops.
  runtime_state.claiming_engine = sql_engine_for_target(target);
  if (runtime_state.claiming_engine != nullptr)
    runtime_state.claiming_engine->claim_database(target);
}

void sql_database_connected() {
  if (runtime_state.claiming_engine != nullptr) runtime_state.claiming_engine->database_connected();
}

void sql_keep_database() {
  if (runtime_state.claiming_engine != nullptr) runtime_state.claiming_engine->keep_database();
}

void sql_end_engines() {
  for (const DbEngine* engine : registered_engines()) engine->end_at_exit();
}

void sql_execute_immediate(const char* text) {
  diag_clear();
  if (require_connection()) runtime_state.engine->execute_immediate(runtime_state.connection, text);
}

// Returns 0 without a connection. It raises nothing and leaves the diagnostics as they are, so an
// error still held there survives the question.
int sql_max_name_length() {
  return runtime_state.engine != nullptr
             ? runtime_state.engine->max_name_length(runtime_state.connection)
             : 0;
}

std::string sql_connection_place() {
  return runtime_state.engine != nullptr ? runtime_state.engine->place(runtime_state.connection)
                                         : std::string();
}

void sql_find_schema(const char* schema) {
  diag_clear();
  if (require_connection()) runtime_state.engine->find_schema(runtime_state.connection, schema);
}

// False also stands for a missing connection; only the diagnostics tell the two apart.
bool sql_already_built(const char* text) {
  diag_clear();
  return require_connection() &&
         runtime_state.engine->already_built(runtime_state.connection, text);
}

void sql_begin_work() {
  diag_clear();
  if (require_connection()) runtime_state.engine->begin_work(runtime_state.connection);
}

void sql_commit_work() {
  diag_clear();
  if (require_connection()) runtime_state.engine->commit_work(runtime_state.connection);
}

void sql_rollback_work() {
  diag_clear();
  if (require_connection()) runtime_state.engine->rollback_work(runtime_state.connection);
}
