/*
 * Walks a constant table that pairs statement composers with headings. Each composer works on the
 * shared statement_text buffer, and its result goes to the console and then to the log before the
 * next composer gets the same buffer.
 */
#include "driver/statement_preview.hpp"

#include "base/messages.hpp"
#include "cli/run_settings.hpp"
#include "load/run_state.hpp"
#include "sqltext/statement_texts.hpp"

namespace {

struct PreviewedStatement {
  void (*compose)(TextBuffer& buffer);
  const char* heading;  // a format taking the statement text
};

constexpr PreviewedStatement kPreviewedStatements[] = {
    {compose_drop_table, "{ DROP TABLE statement }\n\n%s"},
    {compose_catalogue_delete, "{ DELETE FROM geometry_columns statement }\n\n%s"},
    {compose_create_table, "{ CREATE TABLE statement }\n\n%s"},
    {compose_catalogue_insert, "{ INSERT INTO geometry_columns statement }\n\n%s"},
    {compose_btree_index, "{ B-tree index statement }\n\n%s"},
    {compose_primary_key, "{ Primary key constraint statement }\n\n%s"},
    {compose_rtree_index, "{ R-tree index statement }\n\n%s"},
    {compose_update_statistics, "{ Update statistics statement }\n\n%s"},
};

}  // namespace

void preview_statements() {
  // Set before the loop so that a composer that reads the database name finds the placeholder. It
  // is not restored afterwards, so later readers of run_settings see it too.
  run_settings.database = "<dbname>";
  for (const PreviewedStatement& statement : kPreviewedStatements) {
    statement.compose(statement_text);
    report_console(statement.heading, statement_text.c_str());
    report_log(statement.heading, statement_text.c_str());
  }
}
