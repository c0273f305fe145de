// The embedded engine's recognisers of the statement forms, on any text.
// The names a recogniser takes from the statement's words are pasted into
// SQL by the form's mapping, so they must be plain identifiers; the catalogue
// forms take theirs from quoted literals, which are bound as values.
#include <cstdlib>
#include <string>
#include <vector>

#include "base/identifiers.hpp"
#include "engines/embedded/embedded_dialect.hpp"
#include "sqlclient/sql_tokens.hpp"

namespace {

void require_plain(const std::string& name) {
  if (!name.empty() && !is_plain_identifier(name.c_str())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // cut at a zero byte
  std::vector<SqlToken> tokens;
  tokenize_sql(text.c_str(), &tokens);

  embedded::ParsedForm parsed;
  const embedded::DialectForm* form = embedded::match_dialect_form(text.c_str(), &parsed);
  if (form != nullptr) {
    if (std::string(form->name) != "catalogue delete") require_plain(parsed.table);
    require_plain(parsed.column);
    for (const embedded::ColumnDefinition& column : parsed.columns) require_plain(column.name);
    for (const std::string& name : parsed.names) require_plain(name);
  }
  std::string table;
  std::vector<std::string> columns;
  if (embedded::match_insert_columns(text.c_str(), &table, &columns)) {
    require_plain(table);
    for (const std::string& column : columns) require_plain(column);
  }
  return 0;
}
