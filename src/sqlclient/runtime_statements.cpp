// PREPARE, FREE, EXECUTE ... INTO and the singleton SELECT.
#include <vector>

#include "sqlclient/diagnostics.hpp"
#include "sqlclient/runtime.hpp"
#include "sqlclient/runtime_state.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace {

// Binds prepared statements to names, and runs a SELECT into host variables without a name.
// sql_prepare adds a heap-allocated record to runtime_state.statements, and sql_free_statement
// frees both the engine's statement and that record, but refuses while a cursor still points at
// it. sql_select_into prepares, executes and frees its statement within one call, so it leaves
// nothing in the shared lists.
bool statement_has_cursor(const NamedStatement* statement) {
  for (const NamedCursor* cursor : runtime_state.cursors) {
    if (cursor->statement == statement) {
      diag_raise(kSqlInvalidState, "24000", "Cursor %s is declared on statement %s",
                 cursor->name.c_str(), statement->name.c_str());
      return true;
    }
  }
  return false;
}

}  // namespace

void sql_prepare(const char* statement, const char* text) {
  diag_clear();
  // The connection is tested first, so without one the error is the missing connection, even for a
  // name in use.
  if (!require_connection() || name_in_use(statement)) return;
  std::vector<ParamDescription> params;
  EngineStatement* prepared =
      runtime_state.engine->prepare(runtime_state.connection, text, &params);
  if (prepared == nullptr) return;
  runtime_state.statements.push_back(new NamedStatement{statement, prepared, std::move(params)});
}

void sql_free_statement(const char* statement) {
  diag_clear();
  NamedStatement* named = find_statement(statement);
  if (named == nullptr || statement_has_cursor(named)) return;
  // The engine's handle is read from the record, so the record is deleted last, after the list has
  // dropped its pointer.
  runtime_state.engine->free_statement(runtime_state.connection, named->engine_statement);
  std::erase(runtime_state.statements, named);
  delete named;
}

void sql_execute_into(const char* statement, HostVariable* outputs, int output_count) {
  diag_clear();
  NamedStatement* named = find_statement(statement);
  if (named == nullptr) return;
  runtime_state.engine->execute(runtime_state.connection, named->engine_statement, nullptr, 0,
                                outputs, output_count);
}

void sql_select_into(const char* text, const HostVariable* inputs, int input_count,
                     HostVariable* outputs, int output_count) {
  diag_clear();
  if (!require_connection()) return;
  // The values are copied before the statement is prepared, so a value that fails can return at
  // once with no engine statement to free.
  std::vector<DescriptorItem> select_inputs(static_cast<std::size_t>(input_count));
  for (int i = 0; i < input_count; ++i) {
    std::int16_t indicator =
        inputs[i].indicator != nullptr ? *inputs[i].indicator : std::int16_t{0};
    if (!store_item_value(&select_inputs[static_cast<std::size_t>(i)], indicator, inputs[i].type,
                          inputs[i].data, -1)) {
      return;
    }
  }
  std::vector<ParamDescription> params;
  EngineStatement* prepared =
      runtime_state.engine->prepare(runtime_state.connection, text, &params);
  if (prepared == nullptr) return;
  // Stops at the shorter of the two counts, as they are compared only afterwards: 3 markers with 2
  // values fill two items, then raise 07001.
  for (std::size_t i = 0; i < params.size() && i < static_cast<std::size_t>(input_count); ++i) {
    select_inputs[i].described = params[i];
  }
  if (params.size() != static_cast<std::size_t>(input_count)) {
    diag_raise(kSqlBadItem, "07001", "The statement has %zu parameters, %d values were given",
               params.size(), input_count);
  } else {
    runtime_state.engine->execute(runtime_state.connection, prepared, select_inputs.data(),
                                  input_count, outputs, output_count);
  }
  // Reached after a count mismatch as well as after execution, so the temporary statement is freed
  // either way.
  runtime_state.engine->free_statement(runtime_state.connection, prepared);
}
