// The one recogniser of the statement forms that the utility sends. It reads
// a text into a typed form, which each engine's dialect maps to its own SQL;
// a text of no form is kind `other`, and an engine sends it as it is.
//
// Recognition is by tokens, so letter case of keywords and the layout of the
// text do not matter; every name a form takes from the statement's words is
// a plain identifier, but a table's or an index's, which may also be two
// joined by a dot: its schema's and its own. What an engine cannot map (a column type it does not
// know, an index on another column) is the engine's to refuse.
#pragma once

#include <string>
#include <vector>

#include "sqlclient/sql_tokens.hpp"

enum class FormKind : unsigned char {
  other,              // no form: sent as it is
  drop_table,         // DROP TABLE t
  catalogue_delete,   // DELETE FROM geometry_columns WHERE [f_table_schema = 's' AND]
                      // f_table_name = 't'
  create_table,       // CREATE TABLE t (c type, ...) [storage clauses]
  catalogue_insert,   // INSERT INTO geometry_columns (names) VALUES (values)
  insert,             // INSERT INTO t (c, ...) VALUES (?, ...)
  lock_table,         // LOCK TABLE t IN EXCLUSIVE MODE
  max_row_id,         // SELECT MAX(se_row_id) FROM t
  btree_index,        // CREATE UNIQUE INDEX i ON t(c) USING btree
  primary_key,        // ALTER TABLE t ADD CONSTRAINT PRIMARY KEY (c) CONSTRAINT i
  rtree_index,        // CREATE INDEX i ON t(c opclass) USING rtree
  update_statistics,  // UPDATE STATISTICS FOR TABLE t
  trace,              // EXECUTE FUNCTION SE_Trace('file', level)
  srid_lookup,        // select srid from geometry_columns where [... = ? and] ... = ? and ... = ?
};

// One column of CREATE TABLE, its type as the statement spells it.
struct FormColumn {
  std::string name;
  std::string type;                  // the type's word: integer, char, ST_Point, ...
  std::vector<long long> arguments;  // (length) or (precision, scale), when written
  bool not_null = false;
};

struct StatementForm {
  FormKind kind = FormKind::other;
  std::string table;                // the table the statement names, "schema.table" when qualified
                                    // (catalogue forms: from their literals)
  std::string column;               // the index's or key's column
  std::string index;                // the index's or constraint's name
  std::string operator_class;       // rtree_index
  std::vector<FormColumn> columns;  // create_table
  std::string dbspace;              // create_table: its IN clause, empty without one
  std::vector<std::string> names;   // insert and catalogue_insert: the column list;
                                    // srid_lookup: the columns compared, in order
  std::vector<SqlToken> values;     // catalogue_insert: texts, numbers or the word USER
  std::string trace_file;           // trace
  long long trace_level = 0;        // trace
};

StatementForm recognise_statement(const char* text);
