// The PostgreSQL engine's mapping of the statement forms, on any text. The
// names it takes from a statement are pasted into the SQL it sends, so they
// must be plain identifiers (a table's possibly behind its schema's).
#include <cstdlib>
#include <string>

#include "base/identifiers.hpp"
#include "engines/postgres/postgres_dialect.hpp"

namespace {

void require_plain(const std::string& name) {
  if (!name.empty() && !is_plain_identifier(name.c_str())) std::abort();
}

void require_plain_table(const std::string& name) {
  if (!name.empty() && !is_plain_table_name(name.c_str())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const postgres::PgStatement mapped =
      postgres::map_pg_statement(text.c_str());  // cut at a zero byte
  if (mapped.form != FormKind::other && mapped.form != FormKind::catalogue_delete) {
    require_plain_table(mapped.table);
    require_plain(mapped.column);
    for (const std::string& column : mapped.columns) require_plain(column);
  }
  if (mapped.trace_file.find('\'') != std::string::npos) std::abort();
  postgres::number_pg_markers(text.c_str());
  postgres::pg_geometry_type_name(mapped.geometry_type_code);
  return 0;
}
