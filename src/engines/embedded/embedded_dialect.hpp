// The statement forms that the embedded engine maps to SQLite and the
// GeoPackage's bookkeeping. A text that matches no form goes to SQLite as it
// is.
#pragma once

#include <string>
#include <vector>

#include "sqlclient/host_values.hpp"
#include "sqlclient/sql_tokens.hpp"

namespace embedded {

struct ColumnDefinition {
  std::string name;
  ParamDescription type;      // the declared SQL type
  std::string geometry_type;  // GeoPackage type name for the spatial column
  bool not_null = false;
};

// What a form's matcher found in the text.
struct ParsedForm {
  std::string table;                      // the table the statement names
  std::string column;                     // index column or spatial column
  std::vector<ColumnDefinition> columns;  // CREATE TABLE
  std::vector<std::string> names;         // INSERT INTO geometry_columns: its column list
  std::vector<SqlToken> values;           // ... and its values
  std::string trace_file;                 // SE_Trace
  long long trace_level = 0;
};

struct DialectForm {
  const char* name;  // names the form in tests
  bool (*match)(TokenCursor& cursor, ParsedForm* parsed);
  bool (*run)(const ParsedForm& parsed);  // false after raising an error
  const char* answer;                     // the one-row result, or nullptr
  bool ends_group;                        // commits what an unlogged database grouped
};

// The form that the text has, or nullptr.
const DialectForm* match_dialect_form(const char* text, ParsedForm* parsed);

// INSERT INTO t (c1, ...) VALUES (?, ...): the table and the column of each
// marker. False for any other text.
bool match_insert_columns(const char* text, std::string* table, std::vector<std::string>* columns);

// SELECT MAX(se_row_id) FROM t: the table. False for any other text.
bool match_max_row_id(const char* text, std::string* table);

// The SQL type that a column name and declared type stand for, as mapfeed's
// catalogue of column types or the GeoPackage type names tell it.
ParamDescription describe_table_column(const std::string& table, const std::string& column);

}  // namespace embedded
