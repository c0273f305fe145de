/*
 * Implements a database engine whose functions log their calls as text in the global `scripted`,
 * then fail or answer as its fields say. The functions that can fail go through scripted_failure,
 * which records the call and raises a pending failure in one step. The runtime reaches them
 * through the scripted_engine table, and a test reads calls and rows back afterwards. Because
 * `scripted` is shared by the whole program, reset_scripted_engine has to run between tests.
 */
#include "support/scripted_engine.hpp"

#include "sqlclient/diagnostics.hpp"
#include "sqlclient/host_output.hpp"
#include "sqlclient/runtime.hpp"

ScriptedEngine scripted;

namespace {

// The handles only need to be distinct and non-null; engines own their types,
// so the test's stand for nothing.
int statement_storage;
int cursor_storage;
EngineStatement* const the_statement = reinterpret_cast<EngineStatement*>(&statement_storage);
EngineCursor* const the_cursor = reinterpret_cast<EngineCursor*>(&cursor_storage);

// Logs the call before failing it, so a failed call is in the list too. Clearing fail_code makes
// the failure one-shot: a prepare that fails can be followed by one that succeeds. On true the
// caller must stop without a result.
bool scripted_failure(const std::string& call) {
  scripted.calls.push_back(call);
  if (scripted.fail_code == 0) return false;
  diag_raise(scripted.fail_code, "HY000", "scripted failure of %s", call.c_str());
  scripted.fail_code = 0;
  return true;
}

void s_connect(const ConnectTarget& target, const char* username, const char* password) {
  if (scripted_failure("connect " + target.database + "@" + target.server)) return;
  // Null is stored as "(none)", so a test can tell a missing name from an empty one. A failed
  // connect leaves both fields as they were.
  scripted.username = username == nullptr ? "(none)" : username;
  scripted.password = password == nullptr ? "(none)" : password;
  if (scripted.connect_state != nullptr) diag_set_state(scripted.connect_state);
}
void s_disconnect() {
  scripted_failure("disconnect");
}
void s_execute_immediate(const char* text) {
  scripted_failure(std::string("immediate ") + text);
}
EngineStatement* s_prepare(const char* text, std::vector<ParamDescription>* params) {
  if (scripted_failure(std::string("prepare ") + text)) return nullptr;
  *params = scripted.params;
  return the_statement;
}
// Only records, so freeing a statement does not use up a failure scripted for another call.
void s_free_statement(EngineStatement*) {
  scripted.calls.push_back("free");
}
void s_execute(EngineStatement*, const DescriptorItem* inputs, int input_count,
               HostVariable* outputs, int output_count) {
  if (scripted_failure("execute")) return;
  // Inputs are kept before the answer is chosen, so they can be checked even when no_row is set.
  scripted.rows.emplace_back(inputs, inputs + input_count);
  if (output_count == 0) return;
  if (scripted.no_row) {
    diag_no_data();
    return;
  }
  deliver_integer(&outputs[0], scripted.answer);
}
// Rows are answered at once, as the script says.
void s_insert_row(EngineStatement* statement, const DescriptorItem* inputs, int input_count,
                  std::int32_t) {
  // Logged as "execute". With an output count of 0, s_execute returns before it looks at no_row or
  // touches the null outputs.
  s_execute(statement, inputs, input_count, nullptr, 0);
}

int s_next_failed_row(bool, std::int32_t*) {
  return 0;
}

EngineCursor* s_open_cursor(EngineStatement*) {
  return scripted_failure("open") ? nullptr : the_cursor;
}
void s_put(EngineCursor*, const DescriptorItem* values, int count) {
  if (!scripted_failure("put")) scripted.rows.emplace_back(values, values + count);
}
void s_flush(EngineCursor*) {
  scripted_failure("flush");
}
void s_close_cursor(EngineCursor*) {
  scripted.calls.push_back("close");
}
void s_begin() {
  scripted_failure("begin");
}
void s_commit() {
  scripted_failure("commit");
}
void s_rollback() {
  scripted_failure("rollback");
}

}  // namespace

const DbEngine scripted_engine = {
    .name = "scripted",
    .takes_target = [](const ConnectTarget&) { return true; },
    .connect = s_connect,
    .disconnect = s_disconnect,
    .execute_immediate = s_execute_immediate,
    .prepare = s_prepare,
    .free_statement = s_free_statement,
    .execute = s_execute,
    .insert_row = s_insert_row,
    .next_failed_row = s_next_failed_row,
    .open_cursor = s_open_cursor,
    .put = s_put,
    .flush = s_flush,
    .close_cursor = s_close_cursor,
    .begin_work = s_begin,
    .commit_work = s_commit,
    .rollback_work = s_rollback,
    .max_name_length = [] { return 0; },
};

void reset_scripted_engine() {
  // Disconnect before clearing: if this reaches s_disconnect, its log entry lands in the old
  // script, which the next line discards.
  sql_disconnect();
  scripted = ScriptedEngine{};
}
