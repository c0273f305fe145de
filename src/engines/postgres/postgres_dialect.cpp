#include "engines/postgres/postgres_dialect.hpp"

#include <strings.h>

#include <cctype>
#include <cstdint>

#include "base/identifiers.hpp"
#include "base/text_helpers.hpp"
#include "sqlclient/decimal_columns.hpp"

namespace postgres {

namespace {

bool to_int(const std::string& text, int* value) {
  std::int32_t parsed = 0;
  if (dbk_text_to_int32(text.c_str(), &parsed) != 0) return false;
  *value = parsed;
  return true;
}

bool names_the_row_id(const std::string& column) {
  return strcasecmp(column.c_str(), "se_row_id") == 0;
}

// The server's word for a column type of the utility's: float is double
// precision, and char(n) is varchar(n), since the server's char(n) pads its
// values with blanks to their length, which a query, an export and every
// reader of the table would then see as part of each text.
std::string server_type_word(const FormColumn& column) {
  if (strcasecmp(column.type.c_str(), "float") == 0 && column.arguments.empty())
    return "double precision";
  if (strcasecmp(column.type.c_str(), "char") == 0) return "varchar";
  return column.type;
}

// decimal(p,s) is widened as the embedded engine widens it; the spatial
// column (the last, of an ST_ type) is a PostGIS geometry whose type
// modifier the catalogue insert sets. Any other type is the server's to read.
std::string column_type(const FormColumn& column, bool last) {
  if (last && column.type.starts_with("ST_")) return "geometry";
  const std::vector<long long>& arguments = column.arguments;
  std::string type = server_type_word(column);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    long long argument = arguments[i];
    // No dBASE width is this large: a precision past int is left for the
    // server to refuse.
    const bool widens = column.type == "decimal" && i == 0 && arguments.size() == 2 &&
                        argument <= INT32_MAX && arguments[1] >= 0 && arguments[1] <= INT32_MAX;
    if (widens) {
      argument = load_decimal_precision(static_cast<int>(argument), static_cast<int>(arguments[1]));
    }
    type.append(i == 0 ? "(" : ",").append(std::to_string(argument));
  }
  if (!arguments.empty()) type.append(")");
  return column.not_null ? type + " not null" : type;
}

// IN becomes TABLESPACE; the other storage clauses have no equivalent.
bool map_create_table(const StatementForm& form, PgStatement* out) {
  std::string columns;
  for (std::size_t i = 0; i < form.columns.size(); ++i) {
    const bool last = i + 1 == form.columns.size();
    const FormColumn& column = form.columns[i];
    columns.append("\t").append(pg_quoted_name(column.name)).append(" ");
    columns.append(column_type(column, last)).append(last ? "" : ",\n");
  }
  const std::string tablespace =
      form.dbspace.empty() ? "" : " TABLESPACE " + pg_quoted_name(form.dbspace);
  out->table = form.table;
  out->text =
      "CREATE TABLE " + pg_quoted_name(form.table) + "\n(\n" + columns + "\n)" + tablespace + ";";
  return true;
}

// The catalogue row of the utility, in its order: each value's column and
// whether it is a name or a number.
struct CatalogueColumn {
  const char* name;
  TokenKind kind;
  bool plain;    // a literal that must be a plain identifier
  bool or_user;  // or the word USER, the user's own schema
};

constexpr CatalogueColumn kCatalogueRow[] = {
    {"f_table_catalog", TokenKind::text, false, false},
    {"f_table_schema", TokenKind::text, true, true},
    {"f_table_name", TokenKind::text, true, false},
    {"f_geometry_column", TokenKind::text, true, false},
    {"geometry_type", TokenKind::number, false, false},
    {"srid", TokenKind::number, false, false},
};

bool is_user_word(const SqlToken& token) {
  return token.kind == TokenKind::word && strcasecmp(token.text.c_str(), "USER") == 0;
}

bool is_catalogue_value(const CatalogueColumn& column, const SqlToken& value) {
  if (column.or_user && is_user_word(value)) return true;
  return value.kind == column.kind && (!column.plain || is_plain_identifier(value.text.c_str()));
}

// The catalogue row becomes the column's type modifier, set when the statement
// runs (see the engine): table, column, type code and SRID are kept here.
bool map_catalogue_insert(const StatementForm& form, PgStatement* out) {
  constexpr std::size_t kColumns = sizeof kCatalogueRow / sizeof kCatalogueRow[0];
  if (form.names.size() != kColumns) return false;
  for (std::size_t i = 0; i < kColumns; ++i) {
    const CatalogueColumn& expected = kCatalogueRow[i];
    const SqlToken& value = form.values[i];
    if (strcasecmp(form.names[i].c_str(), expected.name) != 0 ||
        !is_catalogue_value(expected, value)) {
      return false;
    }
  }
  const SqlToken& schema = form.values[1];
  out->table = is_user_word(schema) ? form.values[2].text : schema.text + "." + form.values[2].text;
  out->column = form.values[3].text;
  return to_int(form.values[4].text, &out->geometry_type_code) &&
         to_int(form.values[5].text, &out->srid);
}

bool map_catalogue_delete(const StatementForm& form, PgStatement* out) {
  out->text.clear();
  return is_plain_table_name(form.table.c_str());
}

// The server puts an index or a constraint into its table's schema and takes
// its name without one: `name` is the index's own, false when the statement
// names the index in another schema.
bool index_in_table_schema(const StatementForm& form, std::string* name) {
  const TableNameParts index = table_name_parts(form.index);
  *name = index.table;
  return index.schema.empty() || index.schema == table_name_parts(form.table).schema;
}

bool map_btree_index(const StatementForm& form, PgStatement* out) {
  std::string index;
  if (!index_in_table_schema(form, &index)) return false;
  out->text = "CREATE UNIQUE INDEX " + pg_quoted_name(index) + " ON " + pg_quoted_name(form.table) +
              " USING btree (se_row_id);";
  return names_the_row_id(form.column);
}

bool map_primary_key(const StatementForm& form, PgStatement* out) {
  std::string constraint;
  if (!index_in_table_schema(form, &constraint)) return false;
  out->text = "ALTER TABLE " + pg_quoted_name(form.table) + " ADD CONSTRAINT " +
              pg_quoted_name(constraint) + " PRIMARY KEY USING INDEX " +
              pg_quoted_name(table_name_parts(form.table).table + "_ix1") + ";";
  return names_the_row_id(form.column);
}

bool map_rtree_index(const StatementForm& form, PgStatement* out) {
  std::string index;
  if (!index_in_table_schema(form, &index)) return false;
  out->text = "CREATE INDEX " + pg_quoted_name(index) + " ON " + pg_quoted_name(form.table) +
              " USING gist (" + pg_quoted_name(form.column) + ");";
  return true;
}

bool map_update_statistics(const StatementForm& form, PgStatement* out) {
  out->text = "ANALYZE " + pg_quoted_name(form.table) + ";";
  return true;
}

// PostGIS's view lists every schema; a table named without one lives in the
// current one.
bool map_srid_lookup(const StatementForm& form, PgStatement* out) {
  out->text = form.names.size() == 3
                  ? "select srid from geometry_columns where f_table_schema = $1 and "
                    "f_table_name = $2 and f_geometry_column = $3"
                  : "select srid from geometry_columns where f_table_name = $1 and "
                    "f_geometry_column = $2 and f_table_schema = current_schema()";
  return true;
}

// The load's INSERT, whose first column is the row number, goes the row
// path (batches, COPY) with its names quoted; any other INSERT (the
// coordinate system's row of mapfeed-srs) is prepared as it is.
bool map_insert(const StatementForm& form, PgStatement* out) {
  if (!names_the_row_id(form.names.front())) return false;
  std::string markers;
  for (std::size_t i = 0; i < form.names.size(); ++i) markers.append(i == 0 ? "?" : ",?");
  out->table = form.table;
  out->columns = form.names;
  out->text = "INSERT INTO " + pg_quoted_name(form.table) + " (" + pg_column_list(form.names) +
              ") VALUES (" + number_pg_markers(markers) + ");";
  return true;
}

bool map_lock_table(const StatementForm& form, PgStatement* out) {
  out->table = form.table;
  out->text = "LOCK TABLE " + pg_quoted_name(form.table) + " IN EXCLUSIVE MODE;";
  return true;
}

bool map_drop_table(const StatementForm& form, PgStatement* out) {
  out->table = form.table;
  out->text = "DROP TABLE " + pg_quoted_name(form.table) + ";";
  return true;
}

bool map_max_row_id(const StatementForm& form, PgStatement* out) {
  out->text = "SELECT MAX(se_row_id) FROM " + pg_quoted_name(form.table) + ";";
  return true;
}

// The file name goes into the engine's own trace; the server sees nothing.
bool map_trace(const StatementForm& form, PgStatement* out) {
  if (form.trace_file.find('\'') != std::string::npos || form.trace_level < INT32_MIN ||
      form.trace_level > INT32_MAX) {
    return false;
  }
  out->trace_file = form.trace_file;
  out->trace_level = static_cast<int>(form.trace_level);
  out->text.clear();
  return true;
}

// The forms this engine maps, each to its mapper; a mapper that returns
// false leaves the text as it is.
struct FormMapping {
  FormKind kind;
  bool (*map)(const StatementForm& form, PgStatement* out);
};

constexpr FormMapping kFormMappings[] = {
    {FormKind::drop_table, map_drop_table},
    {FormKind::catalogue_delete, map_catalogue_delete},
    {FormKind::create_table, map_create_table},
    {FormKind::catalogue_insert, map_catalogue_insert},
    {FormKind::insert, map_insert},
    {FormKind::lock_table, map_lock_table},
    {FormKind::max_row_id, map_max_row_id},
    {FormKind::btree_index, map_btree_index},
    {FormKind::primary_key, map_primary_key},
    {FormKind::rtree_index, map_rtree_index},
    {FormKind::update_statistics, map_update_statistics},
    {FormKind::trace, map_trace},
    {FormKind::srid_lookup, map_srid_lookup},
};

}  // namespace

std::string pg_quoted_name(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '.')
      quoted += "\".\"";  // each part of schema.table in quotes of its own
    else
      quoted += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return quoted + "\"";
}

std::string pg_column_list(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names)
    list.append(list.empty() ? "" : ", ").append(pg_quoted_name(name));
  return list;
}

PgStatement map_pg_statement(const char* text) {
  const StatementForm form = recognise_statement(text);
  for (const FormMapping& mapping : kFormMappings) {
    if (mapping.kind != form.kind) continue;
    PgStatement mapped;
    mapped.form = form.kind;
    mapped.text = text;
    if (mapping.map(form, &mapped)) return mapped;
  }
  PgStatement unchanged;
  unchanged.text = number_pg_markers(text);
  return unchanged;
}

const char* pg_geometry_type_name(int geometry_type_code) {
  switch (geometry_type_code) {
    case 1:
      return "Point";
    case 7:
      return "MultiPoint";
    case 9:
      return "MultiLineString";
    case 11:
      return "MultiPolygon";
    default:
      return "Geometry";
  }
}

std::string number_pg_markers(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 16);
  int number = 0;
  char quote = '\0';
  for (char c : text) {
    if (quote != '\0') {
      if (c == quote) quote = '\0';  // a doubled quote reopens at once
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '?') {
      out.append("$").append(std::to_string(++number));
      continue;
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace postgres
