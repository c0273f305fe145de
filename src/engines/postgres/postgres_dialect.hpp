// The statement forms that mapfeed sends, mapped to PostgreSQL/PostGIS SQL.
// A text of no form, or of a form this engine does not map, goes to the
// server unchanged but for its ? markers, which become $1, $2, ... The
// mapped texts quote every name, as the server folds it: a table or column
// may be named by a word that the server reserves (TABLE, ORDER, USER, ...).
#pragma once

#include <string>
#include <vector>

#include "sqlclient/statement_forms.hpp"

namespace postgres {

struct PgStatement {
  // other: sent as it is (markers numbered). catalogue_insert sets the
  // column's type modifier, catalogue_delete sends nothing (DROP TABLE did
  // it), trace is served by the engine itself, srid_lookup reads PostGIS's
  // own view, lock_table comes after the session's load lock on the table.
  FormKind form = FormKind::other;
  std::string text;                  // what to send; empty when nothing is sent
  std::string table;                 // drop_table, create_table, catalogue_insert, insert,
                                     // lock_table
  std::string column;                // catalogue_insert: the spatial column
  int geometry_type_code = 0;        // catalogue_insert
  int srid = 0;                      // catalogue_insert
  std::vector<std::string> columns;  // insert: the column list, in order
  std::string trace_file;            // trace
  int trace_level = 0;               // trace
};

// Maps one statement text of the utility.
PgStatement map_pg_statement(const char* text);

// The PostGIS geometry type for a geometry_columns type code (1 point,
// 7 multipoint, 9 multilinestring, 11 multipolygon); "Geometry" otherwise.
const char* pg_geometry_type_name(int geometry_type_code);

// A name of the utility's statements (a plain identifier, or a table's two
// joined by a dot) as the server folds it, lower-cased, each part in double
// quotes: table and dBASE field names include words the server reserves
// (TABLE, ORDER, USER, END, ...).
std::string pg_quoted_name(const std::string& name);

// The names, each quoted so, separated by ", ".
std::string pg_column_list(const std::vector<std::string>& names);

// `text` with each ? outside quotes replaced by $1, $2, ... in order.
std::string number_pg_markers(const std::string& text);

}  // namespace postgres
