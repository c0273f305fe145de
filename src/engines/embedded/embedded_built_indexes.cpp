/*
 * Answers whether an index or key that a post-load statement would build is already in the file.
 * The statement's recognised form selects one of three catalogue queries, each taking the table as
 * ?1 and one more name as ?2, and a returned row means yes.
 */
#include "engines/embedded/embedded_built_indexes.hpp"

#include "sqlclient/statement_forms.hpp"

namespace embedded {

namespace {

// ?1 the table, ?2 the index, the key column or the spatial column.
constexpr const char* kRowIndexBuilt =
    "SELECT 1 FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 COLLATE NOCASE "
    "AND name = ?2 COLLATE NOCASE";
// pk is a column's 1-based place in the primary key and 0 outside it, so 1 is the first or only
// key column.
constexpr const char* kKeyBuilt =
    "SELECT 1 FROM pragma_table_info(?1) WHERE pk = 1 AND name = ?2 COLLATE NOCASE";
constexpr const char* kSpatialIndexBuilt =
    "SELECT 1 FROM gpkg_extensions WHERE table_name = ?1 COLLATE NOCASE "
    "AND column_name = ?2 COLLATE NOCASE AND extension_name = 'gpkg_rtree_index'";

}  // namespace

bool gp_already_built(GpConnection& gp, const char* text) {
  const StatementForm form = recognise_statement(text);
  const char* query = nullptr;
  const std::string* second = nullptr;
  switch (form.kind) {
    case FormKind::btree_index:
      query = kRowIndexBuilt;
      second = &form.index;
      break;
    case FormKind::primary_key:
      query = kKeyBuilt;
      second = &form.column;
      break;
    case FormKind::rtree_index: {
      // A file that another program made may have no extensions at all.
      bool extensions = false;
      // Preparing a query on a table that does not exist fails in SQLite, so a missing
      // gpkg_extensions has to be answered as "not built" beforehand.
      if (!find_table(gp, "gpkg_extensions", &extensions) || !extensions) return false;
      query = kSpatialIndexBuilt;
      second = &form.column;
      break;
    }
    default:
      return false;
  }
  sqlite3_stmt* statement = gp_prepare_sql(gp, query);
  if (statement == nullptr) return false;
  sqlite3_bind_text(statement, 1, form.table.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(statement, 2, second->c_str(), -1, SQLITE_TRANSIENT);
  const int rc = sqlite3_step(statement);
  // SQLITE_DONE is the ordinary "not built"; other codes raise an error, and the function still
  // returns false.
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) raise_sqlite_error(gp, rc);
  sqlite3_finalize(statement);
  return rc == SQLITE_ROW;
}

}  // namespace embedded
