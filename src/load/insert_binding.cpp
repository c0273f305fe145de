/*
 * Sets up and tears down what the row loop needs to insert: a prepared statement, its input
 * descriptor and the reusable buffers. The statement has to be prepared before it can be
 * described, and the descriptor allocated before the description fills it. Any failure ends the
 * run through a fatal report or the SQL error policy.
 */
#include "load/insert_binding.hpp"

#include <cstdlib>

#include "base/messages.hpp"
#include "cli/run_settings.hpp"
#include "load/run_state.hpp"
#include "load/sql_error_policies.hpp"
#include "shapefile/dbf_table.hpp"
#include "sqlclient/runtime.hpp"
#include "sqltext/statement_texts.hpp"

namespace {

// A buffer of `size` bytes, or nullptr for a negative size or when memory
// runs out. Never a zero-byte request, whose result may be nullptr.
void* allocate_bytes(std::int32_t size) {
  // A negative length takes the callers' out-of-memory path instead of becoming a huge size_t.
  if (size < 0) return nullptr;
  return std::malloc(size == 0 ? 1 : static_cast<std::size_t>(size));
}

}  // namespace

void bind_insert_statement(LoadBuffers& buffers) {
  compose_insert(statement_text);
  if (run_settings.log_enabled) {
    report_log("Preparing INSERT INTO %s statement ...\n\n%s", run_settings.tabname.c_str(),
               statement_text.c_str());
  }
  sql_prepare("istmt", statement_text.c_str());
  if (sqlcode() < 0) fail_on_sql_error();
  // One entry for each field plus the row number and the geometry: 5 fields need 7.
  sql_allocate_descriptor("idesc", dbf_table.field_count + 2);
  if (sqlcode() < 0) fail_on_sql_error();
  sql_describe_input("istmt", "idesc");
  if (sqlcode() < 0) fail_on_sql_error();

  const std::int32_t record_length = dbf_table.record_length;
  // The extra byte holds the text's terminator. The sign is tested before adding it, as -1 + 1
  // would pass as a size of 0.
  buffers.cdata = static_cast<char*>(allocate_bytes(record_length < 0 ? -1 : record_length + 1));
  if (buffers.cdata == nullptr) report_fatal("Memory allocation for cdata host variable failed.");
  buffers.dbf_record = static_cast<unsigned char*>(allocate_bytes(record_length));
  if (buffers.dbf_record == nullptr) {
    report_fatal("Memory allocation for dBASE record buffer failed.");
  }

  buffers.geometry_capacity = kInitialGeometryCapacity;
  if (dbk_var_flag(&buffers.geometry, 0) < 0) report_fatal("Error calling dbk_var_flag.");
  if (dbk_var_alloc(&buffers.geometry, buffers.geometry_capacity) < 0) {
    report_fatal("Error calling dbk_var_alloc.");
  }
}

void release_load_resources(LoadBuffers& buffers) {
  std::free(buffers.cdata);
  buffers.cdata = nullptr;
  std::free(buffers.dbf_record);
  buffers.dbf_record = nullptr;
  if (dbk_var_dealloc(&buffers.geometry) < 0) report_fatal("Error calling dbk_var_dealloc.");
  // The cursor exists only with the insert cursor setting, and goes before the statement it
  // belongs to.
  if (run_settings.insert_cursor) {
    sql_free_cursor("icursor");
    if (sqlcode() < 0) fail_on_sql_error();
  }
  sql_free_statement("istmt");
  if (sqlcode() < 0) fail_on_sql_error();
  sql_deallocate_descriptor("idesc");
  if (sqlcode() < 0) fail_on_sql_error();
}
