// The statement forms that the embedded engine maps to SQLite and the
// GeoPackage's bookkeeping. A text of no form, or of a form this engine does
// not run itself, goes to SQLite (the load's INSERT and SELECT MAX with
// their names quoted, any other text as it is).
#pragma once

#include <string>
#include <vector>

#include "sqlclient/host_values.hpp"
#include "sqlclient/statement_forms.hpp"

namespace embedded {

struct GpConnection;

struct ColumnDefinition {
  std::string name;
  ParamDescription type;      // the declared SQL type
  std::string geometry_type;  // GeoPackage type name for the spatial column
  bool not_null = false;
};

// The recognised form, with what this engine made of it.
struct ParsedForm {
  StatementForm statement;
  std::vector<ColumnDefinition> columns;  // CREATE TABLE: its columns typed
};

struct DialectForm {
  FormKind kind;
  const char* name;                    // names the form in tests
  bool (*accept)(ParsedForm* parsed);  // nullptr: every text of the form; false: not ours
  bool (*run)(GpConnection& gp, const ParsedForm& parsed);  // false after raising an error
  const char* answer;                                       // the one-row result, or nullptr
  bool ends_group;  // commits what an unlogged database grouped
};

// The form that the text has, if this engine runs it, or nullptr; `parsed`
// holds what the recogniser found either way.
const DialectForm* match_dialect_form(const char* text, ParsedForm* parsed);

// What SQLite prepares for a text whose form this engine does not run: the
// load's INSERT and SELECT MAX with their names quoted, any other text as it
// is.
std::string sqlite_text(const StatementForm& form, const char* text);

// The SQL type that a column name and declared type stand for, as mapfeed's
// catalogue of column types or the GeoPackage type names tell it.
ParamDescription describe_table_column(GpConnection& gp, const std::string& table,
                                       const std::string& column);

}  // namespace embedded
