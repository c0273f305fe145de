// The table of statement forms of the embedded engine: each with its matcher
// and its mapping.
#include "engines/embedded/embedded_dialect.hpp"

#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "base/text_buffer.hpp"
#include "engines/embedded/embedded_layers.hpp"
#include "engines/embedded/embedded_state.hpp"
#include "sqlclient/decimal_columns.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace embedded {

namespace {

struct ColumnType {
  const char* keyword;  // as the statement writes it
  SqlType type;
  int max_arguments;  // (length) or (precision, scale)
  int min_arguments;
};

// keyword    type               max  min
constexpr ColumnType kColumnTypes[] = {
    {"smallint", SqlType::smallint, 0, 0}, {"integer", SqlType::integer, 0, 0},
    {"int", SqlType::integer, 0, 0},       {"float", SqlType::float64, 0, 0},
    {"decimal", SqlType::decimal, 2, 0},   {"numeric", SqlType::decimal, 2, 0},
    {"char", SqlType::character, 1, 1},    {"character", SqlType::character, 1, 1},
    {"varchar", SqlType::varchar, 1, 1},   {"date", SqlType::date, 0, 0},
    {"boolean", SqlType::boolean, 0, 0},
};

struct SpatialType {
  const char* keyword;     // the spatial type of the statement
  const char* geopackage;  // the GeoPackage geometry type name
};

constexpr SpatialType kSpatialTypes[] = {
    {"ST_Point", "POINT"},           {"ST_MultiPoint", "MULTIPOINT"},
    {"ST_LineString", "LINESTRING"}, {"ST_MultiLineString", "MULTILINESTRING"},
    {"ST_Polygon", "POLYGON"},       {"ST_MultiPolygon", "MULTIPOLYGON"},
    {"ST_Geometry", "GEOMETRY"},
};

// The names under which mapfeed's column catalogue keeps the SQL types.
struct SqlTypeName {
  SqlType type;
  const char* name;
};

constexpr SqlTypeName kSqlTypeNames[] = {
    {SqlType::smallint, "smallint"}, {SqlType::integer, "integer"}, {SqlType::bigint, "bigint"},
    {SqlType::float64, "float"},     {SqlType::decimal, "decimal"}, {SqlType::character, "char"},
    {SqlType::varchar, "varchar"},   {SqlType::date, "date"},       {SqlType::boolean, "boolean"},
    {SqlType::geometry, "geometry"}, {SqlType::blob, "blob"},
};

// GeoPackage declared types of columns that mapfeed's catalogue does not
// describe (tables made by other tools).
struct DeclaredType {
  const char* prefix;  // the declared type starts with it
  SqlType type;
};

constexpr DeclaredType kDeclaredTypes[] = {
    {"BOOLEAN", SqlType::boolean},   {"TINYINT", SqlType::smallint},
    {"SMALLINT", SqlType::smallint}, {"MEDIUMINT", SqlType::integer},
    {"INT", SqlType::bigint},        {"FLOAT", SqlType::float64},
    {"DOUBLE", SqlType::float64},    {"REAL", SqlType::float64},
    {"TEXT", SqlType::varchar},      {"DATETIME", SqlType::varchar},
    {"DATE", SqlType::date},         {"BLOB", SqlType::blob},
};

const char* sql_type_name(SqlType type) {
  for (const SqlTypeName& entry : kSqlTypeNames) {
    if (entry.type == type) return entry.name;
  }
  return "unknown";
}

SqlType sql_type_of_name(const char* name) {
  for (const SqlTypeName& entry : kSqlTypeNames) {
    if (strcasecmp(entry.name, name) == 0) return entry.type;
  }
  return SqlType::unknown;
}

bool take_column_type(TokenCursor& cursor, ColumnDefinition* column) {
  for (const SpatialType& spatial : kSpatialTypes) {
    if (take_keyword(cursor, spatial.keyword)) {
      column->type.type = SqlType::geometry;
      column->geometry_type = spatial.geopackage;
      return true;
    }
  }
  for (const ColumnType& entry : kColumnTypes) {
    if (!take_keyword(cursor, entry.keyword)) continue;
    column->type.type = entry.type;
    long long arguments[2] = {0, 0};
    int count = 0;
    if (entry.max_arguments > 0 && take_punct(cursor, '(')) {
      do {
        if (count == entry.max_arguments || !take_integer(cursor, &arguments[count])) return false;
        if (arguments[count] < 0 || arguments[count] > 32767) return false;
        ++count;
      } while (take_punct(cursor, ','));
      if (!take_punct(cursor, ')')) return false;
    }
    if (count < entry.min_arguments) return false;
    if (entry.type == SqlType::decimal) {
      column->type.precision = static_cast<std::int16_t>(arguments[0]);
      // decimal(p) is a floating decimal of p digits: no fixed scale.
      column->type.scale = static_cast<std::int16_t>(count == 2 ? arguments[1] : -1);
      if (count == 2 && arguments[1] > arguments[0]) return false;
      column->type.length = 8;
    } else if (entry.type == SqlType::character || entry.type == SqlType::varchar) {
      column->type.length = static_cast<std::int32_t>(arguments[0]);
    } else {
      static constexpr std::int32_t kWidths[] = {0, 2, 4, 8, 8, 8, 0, 0, 4, 1, 0, 0};
      column->type.length = kWidths[static_cast<int>(entry.type)];
    }
    return true;
  }
  return false;
}

// "IN d", "PUT g IN (s1, s2)", "EXTENT SIZE n", "NEXT SIZE n", in this order,
// each optional: storage clauses that mean nothing in one file.
bool take_storage_clauses(TokenCursor& cursor) {
  std::string name;
  long long size = 0;
  if (take_keyword(cursor, "IN") && !take_name(cursor, &name)) return false;
  if (take_keyword(cursor, "PUT")) {
    if (!take_name(cursor, &name) || !take_keyword(cursor, "IN") || !take_punct(cursor, '(')) {
      return false;
    }
    do {
      if (!take_name(cursor, &name)) return false;
    } while (take_punct(cursor, ','));
    if (!take_punct(cursor, ')')) return false;
  }
  if (take_keyword(cursor, "EXTENT") &&
      !(take_keyword(cursor, "SIZE") && take_integer(cursor, &size))) {
    return false;
  }
  if (take_keyword(cursor, "NEXT") &&
      !(take_keyword(cursor, "SIZE") && take_integer(cursor, &size))) {
    return false;
  }
  return true;
}

bool match_create_table(TokenCursor& cursor, ParsedForm* parsed) {
  if (!take_keyword(cursor, "CREATE") || !take_keyword(cursor, "TABLE") ||
      !take_name(cursor, &parsed->table) || !take_punct(cursor, '(')) {
    return false;
  }
  do {
    ColumnDefinition column;
    if (!take_name(cursor, &column.name) || !take_column_type(cursor, &column)) return false;
    if (take_keyword(cursor, "not")) {
      if (!take_keyword(cursor, "null")) return false;
      column.not_null = true;
    }
    parsed->columns.push_back(std::move(column));
  } while (take_punct(cursor, ','));
  return take_punct(cursor, ')') && take_storage_clauses(cursor) && at_statement_end(cursor);
}

bool is_row_id(const ColumnDefinition& column) {
  return strcasecmp(column.name.c_str(), "se_row_id") == 0 && column.type.type == SqlType::integer;
}

// The GeoPackage column type of a declared SQL type.
void append_geopackage_type(TextBuffer& sql, const ColumnDefinition& column) {
  const ParamDescription& type = column.type;
  switch (type.type) {
    case SqlType::smallint:
      text_append(sql, "SMALLINT");
      return;
    case SqlType::integer:
      text_append(sql, "MEDIUMINT");
      return;
    case SqlType::decimal:
      text_append(sql, decimal_is_integer(type.precision, type.scale) ? "INTEGER" : "REAL");
      return;
    case SqlType::float64:
      text_append(sql, "DOUBLE");
      return;
    case SqlType::character:
    case SqlType::varchar:
      text_append(sql, "TEXT(%d)", static_cast<int>(type.length));
      return;
    case SqlType::date:
      text_append(sql, "DATE");
      return;
    case SqlType::boolean:
      text_append(sql, "BOOLEAN");
      return;
    case SqlType::geometry:
      text_append(sql, "%s", column.geometry_type.c_str());
      return;
    default:
      text_append(sql, "BLOB");
      return;
  }
}

bool create_table_body(const void* context) {
  const auto& parsed = *static_cast<const ParsedForm*>(context);
  TextBuffer sql;
  text_format(sql, "CREATE TABLE \"%s\" (", parsed.table.c_str());
  const char* separator = "";
  for (const ColumnDefinition& column : parsed.columns) {
    text_append(sql, "%s\"%s\" ", separator, column.name.c_str());
    separator = ", ";
    if (is_row_id(column)) {
      text_append(sql, "INTEGER PRIMARY KEY NOT NULL");
      continue;
    }
    append_geopackage_type(sql, column);
    if (column.not_null) text_append(sql, " NOT NULL");
  }
  text_append(sql, ")");
  if (!gp_exec(sql.c_str())) return false;
  sqlite3_stmt* record = gp_prepare_sql(
      "INSERT OR REPLACE INTO mapfeed_columns (table_name, column_name, sql_type, length, "
      "num_precision, num_scale) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  if (record == nullptr) return false;
  bool ok = true;
  for (const ColumnDefinition& column : parsed.columns) {
    sqlite3_bind_text(record, 1, parsed.table.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(record, 2, column.name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(record, 3, sql_type_name(column.type.type), -1, SQLITE_STATIC);
    sqlite3_bind_int(record, 4, column.type.length);
    sqlite3_bind_int(record, 5, load_decimal_precision(column.type.precision, column.type.scale));
    sqlite3_bind_int(record, 6, column.type.scale);
    ok = gp_step_done(record);
    if (!ok) break;
  }
  sqlite3_finalize(record);
  return ok;
}

// Data definition takes the load lock first, as LOCK TABLE does: "init"
// must not drop a table between two commit pieces of another load.
bool run_create_table(const ParsedForm& parsed) {
  return take_load_lock(parsed.table) && gp_atomically(create_table_body, &parsed);
}

bool match_catalogue_insert(TokenCursor& cursor, ParsedForm* parsed) {
  if (!take_keyword(cursor, "INSERT") || !take_keyword(cursor, "INTO") ||
      !take_keyword(cursor, "geometry_columns") || !take_punct(cursor, '(')) {
    return false;
  }
  do {
    std::string name;
    if (!take_name(cursor, &name)) return false;
    parsed->names.push_back(name);
  } while (take_punct(cursor, ','));
  if (!take_punct(cursor, ')') || !take_keyword(cursor, "VALUES") || !take_punct(cursor, '(')) {
    return false;
  }
  do {
    if (cursor.at >= cursor.tokens.size()) return false;
    const SqlToken& token = cursor.tokens[cursor.at];
    bool is_user = token.kind == TokenKind::word && strcasecmp(token.text.c_str(), "USER") == 0;
    if (token.kind != TokenKind::text && token.kind != TokenKind::number && !is_user) return false;
    parsed->values.push_back(token);
    ++cursor.at;
  } while (take_punct(cursor, ','));
  return take_punct(cursor, ')') && at_statement_end(cursor) &&
         parsed->names.size() == parsed->values.size();
}

// One value of the catalogue row by its column name.
bool catalogue_value(const ParsedForm& parsed, const char* name, std::string* text) {
  for (std::size_t i = 0; i < parsed.names.size(); ++i) {
    if (strcasecmp(parsed.names[i].c_str(), name) != 0) continue;
    const SqlToken& value = parsed.values[i];
    *text = value.kind == TokenKind::word ? gp.user_name : value.text;
    return true;
  }
  return false;
}

bool catalogue_number(const ParsedForm& parsed, const char* name, std::int32_t* number) {
  std::string text;
  if (!catalogue_value(parsed, name, &text)) return false;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return false;
  *number = static_cast<std::int32_t>(value);
  return true;
}

bool run_catalogue_insert(const ParsedForm& parsed) {
  LayerRegistration layer;
  catalogue_value(parsed, "f_table_catalog", &layer.catalog);
  catalogue_value(parsed, "f_table_schema", &layer.schema);
  if (!catalogue_value(parsed, "f_table_name", &layer.table) ||
      !catalogue_value(parsed, "f_geometry_column", &layer.column) ||
      !catalogue_number(parsed, "geometry_type", &layer.type_code) ||
      !catalogue_number(parsed, "srid", &layer.srid)) {
    diag_raise(kSqlConversion, "22018",
               "geometry_columns needs f_table_name, f_geometry_column, geometry_type and srid");
    return false;
  }
  return register_layer(layer);
}

bool match_catalogue_delete(TokenCursor& cursor, ParsedForm* parsed) {
  return take_keyword(cursor, "DELETE") && take_keyword(cursor, "FROM") &&
         take_keyword(cursor, "geometry_columns") && take_keyword(cursor, "WHERE") &&
         take_keyword(cursor, "f_table_name") && take_punct(cursor, '=') &&
         take_text(cursor, &parsed->table) && at_statement_end(cursor);
}

bool run_catalogue_delete(const ParsedForm& parsed) {
  return unregister_layer(parsed.table);
}

bool match_drop_table(TokenCursor& cursor, ParsedForm* parsed) {
  return take_keyword(cursor, "DROP") && take_keyword(cursor, "TABLE") &&
         take_name(cursor, &parsed->table) && at_statement_end(cursor);
}

bool drop_table_body(const void* context) {
  const auto& parsed = *static_cast<const ParsedForm*>(context);
  if (!require_table(parsed.table) || !drop_layer_bookkeeping(parsed.table)) return false;
  TextBuffer sql;
  text_format(sql, "DROP TABLE \"%s\"", parsed.table.c_str());
  if (!gp_exec(sql.c_str())) return false;
  sqlite3_stmt* forget =
      gp_prepare_sql("DELETE FROM mapfeed_columns WHERE table_name = ?1 COLLATE NOCASE");
  if (forget == nullptr) return false;
  sqlite3_bind_text(forget, 1, parsed.table.c_str(), -1, SQLITE_TRANSIENT);
  bool ok = gp_step_done(forget);
  sqlite3_finalize(forget);
  return ok;
}

bool run_drop_table(const ParsedForm& parsed) {
  return take_load_lock(parsed.table) && gp_atomically(drop_table_body, &parsed);
}

bool match_btree_index(TokenCursor& cursor, ParsedForm* parsed) {
  return take_keyword(cursor, "CREATE") && take_keyword(cursor, "UNIQUE") &&
         take_keyword(cursor, "INDEX") && take_name(cursor, &parsed->names.emplace_back()) &&
         take_keyword(cursor, "ON") && take_name(cursor, &parsed->table) &&
         take_punct(cursor, '(') && take_name(cursor, &parsed->column) && take_punct(cursor, ')') &&
         take_keyword(cursor, "USING") && take_keyword(cursor, "btree") && at_statement_end(cursor);
}

bool run_btree_index(const ParsedForm& parsed) {
  TextBuffer sql;
  text_format(sql, "CREATE UNIQUE INDEX \"%s\" ON \"%s\" (\"%s\")", parsed.names[0].c_str(),
              parsed.table.c_str(), parsed.column.c_str());
  return gp_exec(sql.c_str());
}

bool match_primary_key(TokenCursor& cursor, ParsedForm* parsed) {
  return take_keyword(cursor, "ALTER") && take_keyword(cursor, "TABLE") &&
         take_name(cursor, &parsed->table) && take_keyword(cursor, "ADD") &&
         take_keyword(cursor, "CONSTRAINT") && take_keyword(cursor, "PRIMARY") &&
         take_keyword(cursor, "KEY") && take_punct(cursor, '(') &&
         take_name(cursor, &parsed->column) && take_punct(cursor, ')') &&
         take_keyword(cursor, "CONSTRAINT") && take_name(cursor, &parsed->names.emplace_back()) &&
         at_statement_end(cursor);
}

// The key exists since CREATE TABLE: the statement succeeds when the column
// is the table's INTEGER PRIMARY KEY, and is refused otherwise, since SQLite
// cannot add a key to a table.
bool run_primary_key(const ParsedForm& parsed) {
  if (!require_table(parsed.table)) return false;
  sqlite3_stmt* query = gp_prepare_sql(
      "SELECT 1 FROM pragma_table_info(?1) WHERE pk = 1 AND name = ?2 COLLATE NOCASE");
  if (query == nullptr) return false;
  sqlite3_bind_text(query, 1, parsed.table.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(query, 2, parsed.column.c_str(), -1, SQLITE_TRANSIENT);
  bool is_key = sqlite3_step(query) == SQLITE_ROW;
  sqlite3_finalize(query);
  if (!is_key) {
    diag_raise(kSqlConstraint, "42P16", "column %s is not the primary key of table %s",
               parsed.column.c_str(), parsed.table.c_str());
  }
  return is_key;
}

bool match_rtree_index(TokenCursor& cursor, ParsedForm* parsed) {
  std::string operator_class;
  return take_keyword(cursor, "CREATE") && take_keyword(cursor, "INDEX") &&
         take_name(cursor, &parsed->names.emplace_back()) && take_keyword(cursor, "ON") &&
         take_name(cursor, &parsed->table) && take_punct(cursor, '(') &&
         take_name(cursor, &parsed->column) && take_keyword(cursor, "ST_Geometry_ops") &&
         take_punct(cursor, ')') && take_keyword(cursor, "USING") &&
         take_keyword(cursor, "rtree") && at_statement_end(cursor);
}

bool rtree_body(const void* context) {
  const auto& parsed = *static_cast<const ParsedForm*>(context);
  if (!require_table(parsed.table)) return false;
  const GpLayer* layer = find_layer(parsed.table);
  if (layer == nullptr || strcasecmp(layer->column.c_str(), parsed.column.c_str()) != 0) {
    diag_raise(kSqlColumnNotFound, "42S22", "%s.%s is not a registered spatial column",
               parsed.table.c_str(), parsed.column.c_str());
    return false;
  }
  // The catalogue's spelling of the names, which the GeoPackage rows use.
  return create_rtree_index(layer->table, layer->column);
}

bool run_rtree_index(const ParsedForm& parsed) {
  return gp_atomically(rtree_body, &parsed);
}

bool match_update_statistics(TokenCursor& cursor, ParsedForm* parsed) {
  return take_keyword(cursor, "UPDATE") && take_keyword(cursor, "STATISTICS") &&
         take_keyword(cursor, "FOR") && take_keyword(cursor, "TABLE") &&
         take_name(cursor, &parsed->table) && at_statement_end(cursor);
}

bool run_update_statistics(const ParsedForm& parsed) {
  if (!require_table(parsed.table)) return false;
  TextBuffer sql;
  text_format(sql, "ANALYZE \"%s\"", parsed.table.c_str());
  return gp_exec(sql.c_str());
}

bool match_lock_table(TokenCursor& cursor, ParsedForm* parsed) {
  return take_keyword(cursor, "LOCK") && take_keyword(cursor, "TABLE") &&
         take_name(cursor, &parsed->table) && take_keyword(cursor, "IN") &&
         take_keyword(cursor, "EXCLUSIVE") && take_keyword(cursor, "MODE") &&
         at_statement_end(cursor);
}

// SQLite locks the whole file: the write lock of the open transaction (BEGIN
// WORK takes it) or, without a log, of the internal one, held until it ends;
// the load lock keeps the file from other loads between transactions.
bool run_lock_table(const ParsedForm& parsed) {
  return require_table(parsed.table) && take_load_lock(parsed.table) &&
         begin_internal_transaction();
}

bool match_trace(TokenCursor& cursor, ParsedForm* parsed) {
  return take_keyword(cursor, "EXECUTE") && take_keyword(cursor, "FUNCTION") &&
         take_keyword(cursor, "SE_Trace") && take_punct(cursor, '(') &&
         take_text(cursor, &parsed->trace_file) && take_punct(cursor, ',') &&
         take_integer(cursor, &parsed->trace_level) && take_punct(cursor, ')') &&
         at_statement_end(cursor);
}

bool run_trace(const ParsedForm& parsed) {
  if (parsed.trace_level > INT32_MAX) {
    diag_raise(kSqlNumericOverflow, "22003", "trace level %lld is out of range",
               parsed.trace_level);
    return false;
  }
  return start_trace(parsed.trace_file, static_cast<int>(parsed.trace_level));
}

// name                 matcher                  mapping                answer  ends group
constexpr DialectForm kForms[] = {
    {"create table", match_create_table, run_create_table, nullptr, true},
    {"catalogue insert", match_catalogue_insert, run_catalogue_insert, nullptr, true},
    {"catalogue delete", match_catalogue_delete, run_catalogue_delete, nullptr, true},
    {"drop table", match_drop_table, run_drop_table, nullptr, true},
    {"btree index", match_btree_index, run_btree_index, nullptr, true},
    {"primary key", match_primary_key, run_primary_key, nullptr, true},
    {"rtree index", match_rtree_index, run_rtree_index, nullptr, true},
    {"update statistics", match_update_statistics, run_update_statistics, nullptr, true},
    {"lock table", match_lock_table, run_lock_table, nullptr, false},
    {"trace", match_trace, run_trace, "OK", true},
};

}  // namespace

const DialectForm* match_dialect_form(const char* text, ParsedForm* parsed) {
  std::vector<SqlToken> tokens;
  if (!tokenize_sql(text, &tokens)) return nullptr;
  for (const DialectForm& form : kForms) {
    *parsed = ParsedForm{};
    TokenCursor cursor{tokens};
    if (form.match(cursor, parsed)) return &form;
  }
  return nullptr;
}

bool match_insert_columns(const char* text, std::string* table, std::vector<std::string>* columns) {
  std::vector<SqlToken> tokens;
  if (!tokenize_sql(text, &tokens)) return false;
  TokenCursor cursor{tokens};
  if (!take_keyword(cursor, "INSERT") || !take_keyword(cursor, "INTO") ||
      !take_name(cursor, table) || !take_punct(cursor, '(')) {
    return false;
  }
  columns->clear();
  do {
    if (!take_name(cursor, &columns->emplace_back())) return false;
  } while (take_punct(cursor, ','));
  if (!take_punct(cursor, ')') || !take_keyword(cursor, "VALUES") || !take_punct(cursor, '(')) {
    return false;
  }
  std::size_t markers = 0;
  do {
    if (!take_punct(cursor, '?')) return false;
    ++markers;
  } while (take_punct(cursor, ','));
  return take_punct(cursor, ')') && at_statement_end(cursor) && markers == columns->size();
}

bool match_max_row_id(const char* text, std::string* table) {
  std::vector<SqlToken> tokens;
  if (!tokenize_sql(text, &tokens)) return false;
  TokenCursor cursor{tokens};
  return take_keyword(cursor, "SELECT") && take_keyword(cursor, "MAX") && take_punct(cursor, '(') &&
         take_keyword(cursor, "se_row_id") && take_punct(cursor, ')') &&
         take_keyword(cursor, "FROM") && take_name(cursor, table) && at_statement_end(cursor);
}

ParamDescription describe_table_column(const std::string& table, const std::string& column) {
  ParamDescription description;
  sqlite3_stmt* query = gp_prepare_sql(
      "SELECT sql_type, length, num_precision, num_scale FROM mapfeed_columns "
      "WHERE table_name = ?1 COLLATE NOCASE AND column_name = ?2 COLLATE NOCASE");
  if (query != nullptr) {
    sqlite3_bind_text(query, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(query, 2, column.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(query) == SQLITE_ROW) {
      description.type =
          sql_type_of_name(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
      description.length = sqlite3_column_int(query, 1);
      description.precision = static_cast<std::int16_t>(sqlite3_column_int(query, 2));
      description.scale = static_cast<std::int16_t>(sqlite3_column_int(query, 3));
    }
    sqlite3_finalize(query);
    if (description.type != SqlType::unknown) return description;
  }
  const GpLayer* layer = find_layer(table);
  if (layer != nullptr && strcasecmp(layer->column.c_str(), column.c_str()) == 0) {
    description.type = SqlType::geometry;
    return description;
  }
  query = gp_prepare_sql("SELECT type FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE");
  if (query == nullptr) {
    diag_clear();
    return description;
  }
  sqlite3_bind_text(query, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(query, 2, column.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(query) == SQLITE_ROW) {
    const char* declared = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    for (const DeclaredType& entry : kDeclaredTypes) {
      if (strncasecmp(declared, entry.prefix, std::strlen(entry.prefix)) == 0) {
        description.type = entry.type;
        break;
      }
    }
  }
  sqlite3_finalize(query);
  return description;
}

}  // namespace embedded
