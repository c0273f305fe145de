// The recogniser of the statement forms and the embedded engine's mapping of
// them, on any text. The names a form takes from the statement's words are
// pasted into SQL by the engines' mappings, so they must be plain
// identifiers (a table's and an index's possibly behind a schema's); the
// catalogue forms take theirs from quoted literals, which
// are bound as values.
#include <cstdlib>
#include <string>
#include <vector>

#include "base/identifiers.hpp"
#include "engines/embedded/embedded_dialect.hpp"
#include "sqlclient/sql_tokens.hpp"
#include "sqlclient/statement_forms.hpp"

namespace {

void require_plain(const std::string& name) {
  if (!name.empty() && !is_plain_identifier(name.c_str())) std::abort();
}

void require_plain_table(const std::string& name) {
  if (!name.empty() && !is_plain_table_name(name.c_str())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // cut at a zero byte
  std::vector<SqlToken> tokens;
  tokenize_sql(text.c_str(), &tokens);

  embedded::ParsedForm parsed;
  embedded::match_dialect_form(text.c_str(), &parsed);
  const StatementForm& form = parsed.statement;
  const bool catalogue =
      form.kind == FormKind::catalogue_delete || form.kind == FormKind::catalogue_insert;
  if (!catalogue) require_plain_table(form.table);
  require_plain(form.column);
  require_plain_table(form.index);
  require_plain(form.operator_class);
  require_plain(form.dbspace);
  for (const FormColumn& column : form.columns) require_plain(column.name);
  for (const std::string& name : form.names) require_plain(name);
  return 0;
}
