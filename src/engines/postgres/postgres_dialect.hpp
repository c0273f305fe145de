// The statement forms that mapfeed sends, mapped to PostgreSQL/PostGIS SQL.
// Each form is recognised precisely; a text that matches none goes to the
// server unchanged but for its ? markers, which become $1, $2, ... The
// mapped texts quote every name, as the server folds it: a table or column
// may be named by a word that the server reserves (TABLE, ORDER, USER, ...).
#pragma once

#include <string>
#include <vector>

namespace postgres {

enum class PgForm {
  passthrough,  // sent as it is (markers numbered)
  drop_table,
  create_table,       // column types and storage clauses mapped
  register_geometry,  // INSERT INTO geometry_columns: the column's type modifier
  catalogue_delete,   // DELETE FROM geometry_columns: nothing (DROP TABLE did it)
  btree_index,
  primary_key,
  rtree_index,
  update_statistics,
  srid_lookup,  // select srid from geometry_columns ... (PostGIS's own view)
  insert,       // the load's INSERT: its table and columns are known
  trace,        // EXECUTE FUNCTION SE_Trace(...): served by the engine itself
  lock_table,   // after the session's load lock on the table
  max_row_id,   // SELECT MAX(se_row_id): prepared and run as a query
};

struct PgStatement {
  PgForm form = PgForm::passthrough;
  std::string text;                  // what to send; empty when nothing is sent
  std::string table;                 // drop_table, create_table, register_geometry, insert,
                                     // lock_table
  std::string column;                // register_geometry: the spatial column
  int geometry_type_code = 0;        // register_geometry
  int srid = 0;                      // register_geometry
  std::vector<std::string> columns;  // insert: the column list, in order
  std::string trace_file;            // trace
  int trace_level = 0;               // trace
};

// Maps one statement text of the utility.
PgStatement map_pg_statement(const char* text);

// The PostGIS geometry type for a geometry_columns type code (1 point,
// 7 multipoint, 9 multilinestring, 11 multipolygon); "Geometry" otherwise.
const char* pg_geometry_type_name(int geometry_type_code);

// A name of the utility's statements (a plain identifier) as the server
// folds it, lower-cased, in double quotes: table and dBASE field names
// include words the server reserves (TABLE, ORDER, USER, END, ...).
std::string pg_quoted_name(const std::string& name);

// The names, each quoted so, separated by ", ".
std::string pg_column_list(const std::vector<std::string>& names);

// `text` with each ? outside quotes replaced by $1, $2, ... in order.
std::string number_pg_markers(const std::string& text);

}  // namespace postgres
