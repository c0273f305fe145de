/*
 * Stands in for a database behind the DbEngine table: the calls become lines of text in
 * `recording.calls`, and input rows become text in `recording.rows`. record_call() looks each line
 * up in `recording.script`; the answer found makes the call raise an error, deliver a row or
 * report no data. Tests fill the script through script_error(), script_row() and script_no_row()
 * before running the code under test, then read `recording`. reset_recording_engine() clears this
 * shared state between tests.
 */
#include "support/recording_engine.hpp"

#include <algorithm>
#include <cstring>

#include "base/datetime.hpp"
#include "sqlclient/dbk_var.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/host_output.hpp"
#include "sqlclient/runtime.hpp"
#include "sqlclient/runtime_state.hpp"
#include "sqlclient/sqlcodes.hpp"

RecordingEngine recording;

namespace {

// The recording engine's own connection, statement and cursor, as every
// engine derives its own from the seam's handles. What it records is kept in
// `recording`, for the tests to read after the connection has gone.
struct RecordedConnection : EngineConnection {};

// Keeps the SQL text so that later execute, open and put calls can be recorded with it.
struct RecordedStatement : EngineStatement {
  std::string text;
};

// The statement is borrowed: closing the cursor does not free it, and it must outlive the last
// put.
struct RecordedCursor : EngineCursor {
  RecordedStatement* statement;
};

RecordedStatement* record_of(EngineStatement* statement) {
  return static_cast<RecordedStatement*>(statement);
}

std::vector<int> answer_matches;  // matching calls seen so far, per script entry

// Records the call and returns the scripted answer that applies, if any.
const ScriptedAnswer* record_call(const std::string& call) {
  // Recorded before the script is consulted, so a call that is made to fail is in the list too.
  recording.calls.push_back(call);
  // Entries scripted since the last call get a count of zero; the earlier ones keep theirs.
  answer_matches.resize(recording.script.size());
  const ScriptedAnswer* found = nullptr;
  for (std::size_t i = 0; i < recording.script.size(); ++i) {
    const ScriptedAnswer& answer = recording.script[i];
    // A part of the line is enough: an entry for "insert" matches both "prepare insert ..." and
    // "execute insert ...".
    if (call.find(answer.call) == std::string::npos) continue;
    ++answer_matches[i];
    // The first entry that applies wins, but the loop goes on so that later entries count this
    // call too. With entries for occurrences 1 and 2 of the same call, the first call brings both
    // counts to 1 and picks the first entry; the second brings both to 2 and picks the second.
    if (found == nullptr && (answer.occurrence == 0 || answer.occurrence == answer_matches[i])) {
      found = &answer;
    }
  }
  return found;
}

// Raises the answer's error; true when it was one.
bool raise_answer(const ScriptedAnswer* answer) {
  // Only negative codes are errors, so a no-data answer passes through to deliver_row().
  if (answer == nullptr || answer->code >= 0) return false;
  if (answer->exceptions.empty()) {
    diag_raise(answer->code, "HY000", "scripted error %d", answer->code);
  }
  for (const ScriptedException& exception : answer->exceptions) {
    // The message goes through "%s" so that a percent sign in it is not taken as a format.
    diag_raise(exception.code, exception.sqlstate.c_str(), "%s", exception.message.c_str());
  }
  return true;
}

// Turns a bound value into text that a test can compare. NULL is settled first, so the data of a
// null item is not read. Text is quoted, which keeps the string 'NULL' apart from a real NULL.
std::string render_item(const DescriptorItem& item) {
  if (item.indicator == -1) return "NULL";
  switch (item.host_type) {
    case HostType::int16: {
      std::int16_t value;
      // The bytes are copied out because a string's buffer need not be aligned for the number; the
      // item must hold at least that many bytes.
      std::memcpy(&value, item.data.data(), sizeof value);
      return std::to_string(value);
    }
    case HostType::int32: {
      std::int32_t value;
      std::memcpy(&value, item.data.data(), sizeof value);
      return std::to_string(value);
    }
    case HostType::float64: {
      double value;
      std::memcpy(&value, item.data.data(), sizeof value);
      // std::to_string writes six decimals, so 1.5 is recorded as 1.500000.
      return std::to_string(value);
    }
    case HostType::text:
      return "'" + item.data + "'";
    case HostType::date: {
      DateValue value;
      std::memcpy(&value, item.data.data(), sizeof value);
      char text[16];
      dbk_date_to_iso_text(value, text, sizeof text);
      return text;
    }
    case HostType::boolean:
      return item.data[0] != 0 ? "true" : "false";
    case HostType::var_buffer:
      // The bytes are read through the variable's pointer, not from item.data, so they are those
      // present when the call is recorded.
      return "bytes:" + std::string(reinterpret_cast<const char*>(item.var->data),
                                    static_cast<std::size_t>(item.var->length));
  }
  return "?";
}

void record_row(const DescriptorItem* items, int count) {
  std::vector<std::string> row;
  for (int i = 0; i < count; ++i) row.push_back(render_item(items[i]));
  // Stored as text, so the row stays as it was even if the program reuses its variables.
  recording.rows.push_back(row);
}

void deliver_row(const ScriptedAnswer* answer, HostVariable* outputs, int output_count) {
  // A query that nothing in the script answers finds no row, just as one scripted with
  // script_no_row().
  if (answer == nullptr || answer->code == kSqlNoData) {
    diag_no_data();
    return;
  }
  // Stops at the shorter of the two lists; outputs beyond the scripted row are not written.
  for (int i = 0; i < output_count && static_cast<std::size_t>(i) < answer->row.size(); ++i) {
    const std::string& value = answer->row[static_cast<std::size_t>(i)];
    // The word NULL in a scripted row stands for a null, so it cannot be delivered as text.
    if (value == "NULL") {
      deliver_null(&outputs[i]);
    } else {
      deliver_bytes(&outputs[i], value.data(), value.size());
    }
  }
}

EngineConnection* r_connect(const ConnectTarget& target, const char* username,
                            const char* password) {
  std::string call = "connect " + target.database + "@" + target.server;
  if (username != nullptr) call += std::string(" user=") + username;
  // A scripted failure returns before the password is noted, so `recording.password` holds that of
  // the last successful connect.
  if (raise_answer(record_call(call))) return nullptr;
  recording.password = password == nullptr ? "" : password;
  if (recording.connect_state != nullptr) diag_set_state(recording.connect_state);
  return new RecordedConnection;
}

void r_disconnect(EngineConnection* connection) {
  // The connection is deleted even when a scripted error is raised here.
  raise_answer(record_call("disconnect"));
  delete static_cast<RecordedConnection*>(connection);
}

void r_execute_immediate(EngineConnection*, const char* text) {
  raise_answer(record_call(std::string("immediate ") + text));
}

EngineStatement* r_prepare(EngineConnection*, const char* text,
                           std::vector<ParamDescription>* params) {
  if (raise_answer(record_call(std::string("prepare ") + text))) return nullptr;
  if (recording.params.empty()) {
    // Without scripted parameters, each question mark counts as one: "values (?, ?)" gives two
    // default descriptions.
    params->assign(static_cast<std::size_t>(std::count(text, text + std::strlen(text), '?')),
                   ParamDescription{});
  } else {
    *params = recording.params;
  }
  // The empty braces initialise the engine's base part; the text is copied, so the caller's buffer
  // may go.
  return new RecordedStatement{{}, text};
}

void r_free_statement(EngineConnection*, EngineStatement* statement) {
  // Goes straight into the list without record_call(), so a script entry can neither match nor
  // count it.
  recording.calls.push_back("free " + record_of(statement)->text);
  delete record_of(statement);
}

void r_execute(EngineConnection*, EngineStatement* statement, const DescriptorItem* inputs,
               int input_count, HostVariable* outputs, int output_count) {
  const ScriptedAnswer* answer = record_call("execute " + record_of(statement)->text);
  // The call is recorded even when it fails, but its input row is not.
  if (raise_answer(answer)) return;
  if (input_count > 0) record_row(inputs, input_count);
  // Only a statement with outputs can report no data; one without them simply succeeds when
  // unscripted.
  if (output_count > 0) deliver_row(answer, outputs, output_count);
}

// Rows are answered at once, as the script says.
void r_insert_row(EngineConnection* connection, EngineStatement* statement,
                  const DescriptorItem* inputs, int input_count, std::int32_t) {
  // Recorded as an "execute" line, so a script entry for "execute" applies here as well. The row's
  // number is not kept.
  r_execute(connection, statement, inputs, input_count, nullptr, 0);
}

// r_insert_row() raises its errors during the call itself, so no failed row is left to hand out
// later.
int r_next_failed_row(EngineConnection*, bool, std::int32_t*) {
  return 0;
}

EngineCursor* r_open_cursor(EngineConnection*, EngineStatement* statement) {
  if (raise_answer(record_call("open " + record_of(statement)->text))) return nullptr;
  return new RecordedCursor{{}, record_of(statement)};
}

void r_put(EngineConnection*, EngineCursor* cursor, const DescriptorItem* values, int count) {
  const RecordedStatement* statement = static_cast<RecordedCursor*>(cursor)->statement;
  if (raise_answer(record_call("put " + statement->text))) return;
  record_row(values, count);
}

void r_flush(EngineConnection*, EngineCursor*) {
  raise_answer(record_call("flush"));
}
void r_close_cursor(EngineConnection*, EngineCursor* cursor) {
  // The answer is dropped: an error scripted for "close" is counted as matched but not raised.
  record_call("close");
  delete static_cast<RecordedCursor*>(cursor);
}
void r_begin(EngineConnection*) {
  raise_answer(record_call("begin"));
}
void r_commit(EngineConnection*) {
  raise_answer(record_call("commit"));
}
void r_rollback(EngineConnection*) {
  raise_answer(record_call("rollback"));
}

// The fake keeps no tables of its own; one entry, as every engine has some.
constexpr const char* kRecordingReservedNames[] = {"recording_*"};

}  // namespace

// constinit makes the table ready before any dynamic initialisation, so code that runs during
// static start-up can use it.
constinit const DbEngine recording_engine = {
    .name = "recording",
    .takes_target = [](const ConnectTarget&) { return true; },
    .server_secrets = [](const std::string&) { return std::vector<ServerSecret>{}; },
    .reserved_table_names = kRecordingReservedNames,
    .server_form_mistake = [](const std::string&) -> const char* { return nullptr; },
    .claim_database = [](const ConnectTarget&) {},
    .database_connected = [] {},
    .keep_database = [] {},
    .end_at_exit = [] {},
    .connect = r_connect,
    .disconnect = r_disconnect,
    .execute_immediate = r_execute_immediate,
    .prepare = r_prepare,
    .free_statement = r_free_statement,
    .execute = r_execute,
    .insert_row = r_insert_row,
    .next_failed_row = r_next_failed_row,
    .open_cursor = r_open_cursor,
    .put = r_put,
    .flush = r_flush,
    .close_cursor = r_close_cursor,
    .begin_work = r_begin,
    .commit_work = r_commit,
    .rollback_work = r_rollback,
    .max_name_length = [](EngineConnection*) { return 0; },
    .place = [](EngineConnection*) { return std::string("the recording engine"); },
    .already_built = [](EngineConnection*, const char*) { return false; },
    .find_schema = [](EngineConnection*, const char*) {},
};

void reset_recording_engine() {
  // Comes first so that whatever the disconnect records or raises is wiped by the steps below.
  sql_disconnect();
  // Descriptors outlive a connection; a test starts with none.
  for (NamedDescriptor* descriptor : runtime_state.descriptors) delete descriptor;
  runtime_state.descriptors.clear();
  recording = RecordingEngine{};
  // Counts are kept by position in the script; left over, they would be taken for those of the
  // next test's entries.
  answer_matches.clear();
  diag_clear();
}

// Keeps the order of the calls and any repeats, so a test can check both sequence and number.
std::vector<std::string> recorded_calls_containing(const std::string& part) {
  std::vector<std::string> found;
  for (const std::string& call : recording.calls) {
    if (call.find(part) != std::string::npos) found.push_back(call);
  }
  return found;
}

void script_error(const std::string& call, int code, std::vector<ScriptedException> exceptions,
                  int occurrence) {
  ScriptedAnswer answer;
  answer.call = call;
  answer.occurrence = occurrence;
  // Must be negative to have an effect as an error. With no exceptions given, raise_answer() makes
  // up one with SQLSTATE HY000.
  answer.code = code;
  answer.exceptions = std::move(exceptions);
  recording.script.push_back(answer);
}

void script_row(const std::string& call, std::vector<std::string> row, int occurrence) {
  ScriptedAnswer answer;
  answer.call = call;
  // 0 answers every matching call, while 2 answers the second match only.
  answer.occurrence = occurrence;
  answer.row = std::move(row);
  recording.script.push_back(answer);
}

void script_no_row(const std::string& call) {
  ScriptedAnswer answer;
  answer.call = call;
  // 100 is the SQL code for no data; being positive, it is not raised as an error.
  answer.code = 100;
  recording.script.push_back(answer);
}
