// The table of the statement forms that the embedded engine runs itself: for
// each kind of form, what it accepts and what it runs in SQLite and the
// GeoPackage's bookkeeping.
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

// One type keyword that CREATE TABLE may use. Keywords are compared without regard to case, and
// several may lead to one SqlType: int and integer both become SqlType::integer.
struct ColumnType {
  const char* keyword;  // as the statement writes it
  SqlType type;
  int max_arguments;  // (length) or (precision, scale)
  // An argument count outside min to max refuses the column: varchar without a length fails, and
  // so does integer(4).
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

// Used in both directions: create_table_body writes these names to mapfeed_columns and
// describe_table_column reads them back. Changing a name here makes the types already recorded in
// existing files unreadable under the new name.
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

// The first matching prefix wins, so DATETIME must stand before DATE, or a DATETIME column would
// be described as a date. INT also covers INTEGER, and TEXT covers TEXT(20).
constexpr DeclaredType kDeclaredTypes[] = {
    {"BOOLEAN", SqlType::boolean},   {"TINYINT", SqlType::smallint},
    {"SMALLINT", SqlType::smallint}, {"MEDIUMINT", SqlType::integer},
    {"INT", SqlType::bigint},        {"FLOAT", SqlType::float64},
    {"DOUBLE", SqlType::float64},    {"REAL", SqlType::float64},
    {"TEXT", SqlType::varchar},      {"DATETIME", SqlType::varchar},
    {"DATE", SqlType::date},         {"BLOB", SqlType::blob},
};

// The fallback name has no entry in the table, so sql_type_of_name turns it back into
// SqlType::unknown.
const char* sql_type_name(SqlType type) {
  for (const SqlTypeName& entry : kSqlTypeNames) {
    if (entry.type == type) return entry.name;
  }
  return "unknown";
}

// A result of unknown makes describe_table_column go on to the layer and the declared type instead
// of trusting the catalogue row.
SqlType sql_type_of_name(const char* name) {
  for (const SqlTypeName& entry : kSqlTypeNames) {
    if (strcasecmp(entry.name, name) == 0) return entry.type;
  }
  return SqlType::unknown;
}

// The column's type as this engine knows it; false for a type it does not
// know or arguments the type does not take.
bool type_column(const FormColumn& written, ColumnDefinition* column) {
  column->name = written.name;
  column->not_null = written.not_null;
  const std::vector<long long>& arguments = written.arguments;
  // Spatial keywords are tried first. A match settles the column: it takes no arguments, and its
  // GeoPackage name is kept for append_geopackage_type to write as the column type.
  for (const SpatialType& spatial : kSpatialTypes) {
    if (strcasecmp(written.type.c_str(), spatial.keyword) != 0) continue;
    column->type.type = SqlType::geometry;
    column->geometry_type = spatial.geopackage;
    return arguments.empty();
  }
  for (const ColumnType& entry : kColumnTypes) {
    if (strcasecmp(written.type.c_str(), entry.keyword) != 0) continue;
    const auto count = static_cast<int>(arguments.size());
    if (count > entry.max_arguments || count < entry.min_arguments) return false;
    for (long long argument : arguments) {
      // 32767 is the largest value of the 16-bit precision and scale fields, so the narrowing
      // casts below cannot change a value. The same limit holds for char and varchar lengths.
      if (argument < 0 || argument > 32767) return false;
    }
    column->type.type = entry.type;
    // Without arguments this is 0, so a plain decimal gets precision 0 and, below, scale -1.
    const long long first = count > 0 ? arguments[0] : 0;
    if (entry.type == SqlType::decimal) {
      column->type.precision = static_cast<std::int16_t>(first);
      // decimal(p) is a floating decimal of p digits: no fixed scale.
      column->type.scale = static_cast<std::int16_t>(count == 2 ? arguments[1] : -1);
      // The scale may not exceed the precision: decimal(8,2) passes with precision 8 and scale 2,
      // while decimal(5,7) is refused. The column is already partly filled by then, so it must not
      // be used after a false return.
      if (count == 2 && arguments[1] > arguments[0]) return false;
      column->type.length = 8;
    } else if (entry.type == SqlType::character || entry.type == SqlType::varchar) {
      column->type.length = static_cast<std::int32_t>(first);
    } else {
      // Indexed by the numeric value of SqlType, so this list must follow the order of the
      // enumerators. Reordering them or inserting one means changing the widths here too.
      static constexpr std::int32_t kWidths[] = {0, 2, 4, 8, 8, 8, 0, 0, 4, 1, 0, 0};
      column->type.length = kWidths[static_cast<int>(entry.type)];
    }
    return true;
  }
  return false;
}

// The storage clauses mean nothing in one file; every column must be of a
// type this engine knows.
bool accept_create_table(ParsedForm* parsed) {
  // Columns are added in the order of the statement, which is also the order in the created table.
  // A refusal leaves the columns handled so far in parsed->columns, but match_dialect_form then
  // returns no form to run them.
  for (const FormColumn& written : parsed->statement.columns) {
    if (!type_column(written, &parsed->columns.emplace_back())) return false;
  }
  return true;
}

// Both the name and the type must fit: a se_row_id declared as smallint is an ordinary column and
// gets no key.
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
    // The column type does not carry the declared precision and scale. They survive only in the
    // mapfeed_columns row that create_table_body writes, which is why describe_table_column looks
    // there first.
    case SqlType::decimal:
      text_append(sql, decimal_is_integer(type.precision, type.scale) ? "INTEGER" : "REAL");
      return;
    case SqlType::float64:
      text_append(sql, "DOUBLE");
      return;
    case SqlType::character:
    // SQLite does not enforce the length in TEXT(n); char(20) and varchar(20) both become
    // TEXT(20), and the catalogue row tells them apart.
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

bool create_table_body(GpConnection& gp, const void* context) {
  const auto& parsed = *static_cast<const ParsedForm*>(context);
  for (const ColumnDefinition& column : parsed.columns) {
    if (column.type.type == SqlType::geometry &&
        !require_free_rtree_name(gp, parsed.statement.table, column.name))
      return false;
  }
  TextBuffer sql;
  text_format(sql, "CREATE TABLE \"%s\" (", parsed.statement.table.c_str());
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
  if (!gp_exec(gp, sql.c_str())) return false;
  sqlite3_stmt* record = gp_prepare_sql(
      gp,
      "INSERT OR REPLACE INTO mapfeed_columns (table_name, column_name, sql_type, length, "
      "num_precision, num_scale) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  if (record == nullptr) return false;
  bool ok = true;
  for (const ColumnDefinition& column : parsed.columns) {
    sqlite3_bind_text(record, 1, parsed.statement.table.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(record, 2, column.name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(record, 3, sql_type_name(column.type.type), -1, SQLITE_STATIC);
    sqlite3_bind_int(record, 4, column.type.length);
    sqlite3_bind_int(record, 5, load_decimal_precision(column.type.precision, column.type.scale));
    sqlite3_bind_int(record, 6, column.type.scale);
    ok = gp_step_done(gp, record);
    if (!ok) break;
  }
  sqlite3_finalize(record);
  return ok;
}

// Data definition takes the load lock first, as LOCK TABLE does: "init"
// must not drop a table between two commit pieces of another load.
bool run_create_table(GpConnection& gp, const ParsedForm& parsed) {
  // The body runs only once the load lock has been obtained; otherwise nothing in the file is
  // touched.
  return take_load_lock(gp, parsed.statement.table) &&
         gp_atomically(gp, create_table_body, &parsed);
}

// One value of the catalogue row by its column name.
bool catalogue_value(GpConnection& gp, const ParsedForm& parsed, const char* name,
                     std::string* text) {
  // Names and values are paired by position, so the statement must carry at least as many values
  // as names. If a name occurs twice, the first one counts. When the name is absent, the text
  // stays as it was.
  for (std::size_t i = 0; i < parsed.statement.names.size(); ++i) {
    if (strcasecmp(parsed.statement.names[i].c_str(), name) != 0) continue;
    // A bare word, as opposed to a literal, stands for the user name of the connection, whatever
    // the word is.
    const SqlToken& value = parsed.statement.values[i];
    *text = value.kind == TokenKind::word ? gp.user_name : value.text;
    return true;
  }
  return false;
}

bool catalogue_number(GpConnection& gp, const ParsedForm& parsed, const char* name,
                      std::int32_t* number) {
  std::string text;
  if (!catalogue_value(gp, parsed, name, &text)) return false;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  // The whole text must be a number: "4326" gives 4326, while "43x" stops at the x and is refused.
  // The empty text needs its own test because strtol returns 0 for it with end at the terminator,
  // which would otherwise pass as zero.
  if (text.empty() || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return false;
  *number = static_cast<std::int32_t>(value);
  return true;
}

bool run_catalogue_insert(GpConnection& gp, const ParsedForm& parsed) {
  LayerRegistration layer;
  // Catalog and schema are optional, so their results are ignored and a missing one leaves the
  // field of the registration as it was.
  catalogue_value(gp, parsed, "f_table_catalog", &layer.catalog);
  catalogue_value(gp, parsed, "f_table_schema", &layer.schema);
  if (!catalogue_value(gp, parsed, "f_table_name", &layer.table) ||
      !catalogue_value(gp, parsed, "f_geometry_column", &layer.column) ||
      !catalogue_number(gp, parsed, "geometry_type", &layer.type_code) ||
      !catalogue_number(gp, parsed, "srid", &layer.srid)) {
    // One error covers both a missing column and a number that does not parse or fit 32 bits.
    // Nothing has been registered at this point.
    diag_raise(kSqlConversion, "22018",
               "geometry_columns needs f_table_name, f_geometry_column, geometry_type and srid");
    return false;
  }
  return register_layer(gp, layer);
}

bool run_catalogue_delete(GpConnection& gp, const ParsedForm& parsed) {
  return unregister_layer(gp, parsed.statement.table);
}

// The existence check comes first, so a wrong name fails before any bookkeeping is removed. The
// layer's entries, the table and its column descriptions then go in turn, and a failure at one
// step skips the rest and is reported to gp_atomically.
bool drop_table_body(GpConnection& gp, const void* context) {
  const auto& parsed = *static_cast<const ParsedForm*>(context);
  if (!require_table(gp, parsed.statement.table) ||
      !drop_layer_bookkeeping(gp, parsed.statement.table))
    return false;
  TextBuffer sql;
  text_format(sql, "DROP TABLE \"%s\"", parsed.statement.table.c_str());
  if (!gp_exec(gp, sql.c_str())) return false;
  // SQLite matches table names without regard to case but compares text exactly by default. NOCASE
  // lets a drop of "roads" also remove the rows recorded for "Roads".
  sqlite3_stmt* forget =
      gp_prepare_sql(gp, "DELETE FROM mapfeed_columns WHERE table_name = ?1 COLLATE NOCASE");
  if (forget == nullptr) return false;
  sqlite3_bind_text(forget, 1, parsed.statement.table.c_str(), -1, SQLITE_TRANSIENT);
  bool ok = gp_step_done(gp, forget);
  sqlite3_finalize(forget);
  return ok;
}

bool run_drop_table(GpConnection& gp, const ParsedForm& parsed) {
  return take_load_lock(gp, parsed.statement.table) && gp_atomically(gp, drop_table_body, &parsed);
}

// Whether the column is the table's row id: its one key column, declared
// INTEGER, and no index of origin "pk" (which a WITHOUT ROWID table or an
// INTEGER PRIMARY KEY DESC has, as their key is not the row id).
bool is_row_id_key(GpConnection& gp, const ParsedForm& parsed, bool* is_key) {
  sqlite3_stmt* query = gp_prepare_sql(
      gp,
      "SELECT 1 FROM pragma_table_info(?1) WHERE pk = 1 AND name = ?2 COLLATE NOCASE AND "
      "type = 'INTEGER' COLLATE NOCASE AND "
      "(SELECT count(*) FROM pragma_table_info(?1) WHERE pk > 0) = 1 AND "
      "NOT EXISTS (SELECT 1 FROM pragma_index_list(?1) WHERE origin = 'pk')");
  if (query == nullptr) return false;
  sqlite3_bind_text(query, 1, parsed.statement.table.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(query, 2, parsed.statement.column.c_str(), -1, SQLITE_TRANSIENT);
  *is_key = sqlite3_step(query) == SQLITE_ROW;
  sqlite3_finalize(query);
  return true;
}

// On the row id the table's own B-tree is the unique index: ordered by it,
// every value once. A second B-tree of the same numbers would cost a tenth
// of a layer of points and answer nothing faster, so the index is made
// empty (WHERE 0): its name stands in the schema, where a second build
// finds it and readers that list the indexes see it unique, at the cost of
// one page.
bool run_btree_index(GpConnection& gp, const ParsedForm& parsed) {
  bool is_key = false;
  if (!require_table(gp, parsed.statement.table) || !is_row_id_key(gp, parsed, &is_key))
    return false;
  TextBuffer sql;
  text_format(sql, "CREATE UNIQUE INDEX \"%s\" ON \"%s\" (\"%s\")%s",
              parsed.statement.index.c_str(), parsed.statement.table.c_str(),
              parsed.statement.column.c_str(), is_key ? " WHERE 0" : "");
  return gp_exec(gp, sql.c_str());
}

// The key exists since CREATE TABLE: the statement succeeds when the column
// is the table's INTEGER PRIMARY KEY, and is refused otherwise, since SQLite
// cannot add a key to a table.
bool run_primary_key(GpConnection& gp, const ParsedForm& parsed) {
  bool is_key = false;
  if (!require_table(gp, parsed.statement.table) || !is_row_id_key(gp, parsed, &is_key))
    return false;
  if (!is_key) {
    diag_raise(kSqlConstraint, "42P16", "column %s is not the primary key of table %s",
               parsed.statement.column.c_str(), parsed.statement.table.c_str());
  }
  return is_key;
}

// The layer must have been registered by the catalogue insert beforehand: the index is built only
// for the spatial column that find_layer reports for this table, and any other column is refused.
bool rtree_body(GpConnection& gp, const void* context) {
  const auto& parsed = *static_cast<const ParsedForm*>(context);
  if (!require_table(gp, parsed.statement.table)) return false;
  const GpLayer* layer = find_layer(gp, parsed.statement.table);
  if (layer == nullptr || strcasecmp(layer->column.c_str(), parsed.statement.column.c_str()) != 0) {
    diag_raise(kSqlColumnNotFound, "42S22", "%s.%s is not a registered spatial column",
               parsed.statement.table.c_str(), parsed.statement.column.c_str());
    return false;
  }
  // The catalogue's spelling of the names, which the GeoPackage rows use.
  return create_rtree_index(gp, layer->table, layer->column);
}

bool run_rtree_index(GpConnection& gp, const ParsedForm& parsed) {
  return gp_atomically(gp, rtree_body, &parsed);
}

bool run_update_statistics(GpConnection& gp, const ParsedForm& parsed) {
  // ANALYZE also takes the name of an index or of a whole database; checking first keeps the
  // statement to an existing table.
  if (!require_table(gp, parsed.statement.table)) return false;
  TextBuffer sql;
  text_format(sql, "ANALYZE \"%s\"", parsed.statement.table.c_str());
  return gp_exec(gp, sql.c_str());
}

// SQLite locks the whole file: the write lock of the open transaction (BEGIN
// WORK takes it) or, without a log, of the internal one, held until it ends;
// the load lock keeps the file from other loads between transactions.
bool run_lock_table(GpConnection& gp, const ParsedForm& parsed) {
  // A missing table is refused before any lock is taken. The load lock comes before the
  // transaction, so a run that fails to get it does not open one.
  return require_table(gp, parsed.statement.table) && take_load_lock(gp, parsed.statement.table) &&
         begin_internal_transaction(gp);
}

bool run_trace(GpConnection& gp, const ParsedForm& parsed) {
  // The level is parsed as a 64-bit number but handed on as an int: 2147483647 passes this test
  // and 2147483648 is refused.
  if (parsed.statement.trace_level > INT32_MAX) {
    diag_raise(kSqlNumericOverflow, "22003", "trace level %lld is out of range",
               parsed.statement.trace_level);
    return false;
  }
  return start_trace(gp, parsed.statement.trace_file,
                     static_cast<int>(parsed.statement.trace_level));
}

// With another operator class the statement is not taken as a form of this engine, and
// match_dialect_form returns null for it.
bool accept_rtree_index(ParsedForm* parsed) {
  return strcasecmp(parsed->statement.operator_class.c_str(), "ST_Geometry_ops") == 0;
}

// The forms this engine runs itself: kind, name, accept, run, answer, ends
// group.
constexpr DialectForm kForms[] = {
    {FormKind::create_table, "create table", accept_create_table, run_create_table, nullptr, true},
    {FormKind::catalogue_insert, "catalogue insert", nullptr, run_catalogue_insert, nullptr, true},
    {FormKind::catalogue_delete, "catalogue delete", nullptr, run_catalogue_delete, nullptr, true},
    {FormKind::drop_table, "drop table", nullptr, run_drop_table, nullptr, true},
    {FormKind::btree_index, "btree index", nullptr, run_btree_index, nullptr, true},
    {FormKind::primary_key, "primary key", nullptr, run_primary_key, nullptr, true},
    {FormKind::rtree_index, "rtree index", accept_rtree_index, run_rtree_index, nullptr, true},
    {FormKind::update_statistics, "update statistics", nullptr, run_update_statistics, nullptr,
     true},
    {FormKind::lock_table, "lock table", nullptr, run_lock_table, nullptr, false},
    {FormKind::trace, "trace", nullptr, run_trace, "OK", true},
};

// The load's INSERT and its SELECT MAX with their names quoted: table and
// dBASE field names include words that SQLite reserves (TABLE, ORDER,
// REFERENCES, ...).
std::string quoted_insert(const StatementForm& form) {
  // The values of the statement are not copied: each column gets a parameter marker, in the order
  // of the names, so parameter n belongs to the nth name. For table roads with columns a and b the
  // text is INSERT INTO "roads" ("a", "b") VALUES (?, ?).
  std::string sql = "INSERT INTO \"" + form.table + "\" (";
  std::string markers;
  for (const std::string& column : form.names) {
    // An empty marker list also means that this is the first column, so the name must be appended
    // before its marker; the other way round, even the first name would get a comma.
    sql.append(markers.empty() ? "\"" : ", \"").append(column).append("\"");
    markers.append(markers.empty() ? "?" : ", ?");
  }
  return sql + ") VALUES (" + markers + ")";
}

// On an empty table MAX still yields one row, holding NULL.
std::string quoted_max_row_id(const StatementForm& form) {
  return "SELECT MAX(se_row_id) FROM \"" + form.table + "\"";
}

// The forms that SQLite prepares under a text of this engine's.
struct SqliteText {
  FormKind kind;
  std::string (*text)(const StatementForm& form);
};

constexpr SqliteText kSqliteTexts[] = {
    {FormKind::insert, quoted_insert},
    {FormKind::max_row_id, quoted_max_row_id},
};

}  // namespace

// Kinds without an entry in kSqliteTexts go to SQLite as they were written.
std::string sqlite_text(const StatementForm& form, const char* text) {
  for (const SqliteText& mapping : kSqliteTexts) {
    if (mapping.kind == form.kind) return mapping.text(form);
  }
  return text;
}

// The old content of parsed is replaced on each call, and it stays filled when null is returned,
// so the caller can still look at the recognised statement. The result points into the constant
// table and must not be freed.
const DialectForm* match_dialect_form(const char* text, ParsedForm* parsed) {
  *parsed = ParsedForm{recognise_statement(text), {}};
  for (const DialectForm& form : kForms) {
    if (form.kind != parsed->statement.kind) continue;
    // The first entry of the kind decides, so a second entry for the same kind would never be
    // reached. A form without an accept function takes every statement of its kind.
    return form.accept == nullptr || form.accept(parsed) ? &form : nullptr;
  }
  return nullptr;
}

// Tries three sources, from the most exact to the least: the SQL type recorded at CREATE TABLE,
// the registered spatial column, and the type declared in SQLite. Only the first one supplies
// length, precision and scale.
ParamDescription describe_table_column(GpConnection& gp, const std::string& table,
                                       const std::string& column) {
  ParamDescription description;
  sqlite3_stmt* query =
      gp_prepare_sql(gp,
                     "SELECT sql_type, length, num_precision, num_scale FROM mapfeed_columns "
                     "WHERE table_name = ?1 COLLATE NOCASE AND column_name = ?2 COLLATE NOCASE");
  if (query != nullptr) {
    sqlite3_bind_text(query, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(query, 2, column.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(query) == SQLITE_ROW) {
      // The sql_type column is declared NOT NULL, so a row that was found has a name to compare.
      description.type =
          sql_type_of_name(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
      description.length = sqlite3_column_int(query, 1);
      description.precision = static_cast<std::int16_t>(sqlite3_column_int(query, 2));
      description.scale = static_cast<std::int16_t>(sqlite3_column_int(query, 3));
    }
    sqlite3_finalize(query);
    if (description.type != SqlType::unknown) return description;
  }
  // Spatial columns of tables that another program made have no row in mapfeed_columns, but their
  // layer registration identifies them.
  const GpLayer* layer = find_layer(gp, table);
  if (layer != nullptr && strcasecmp(layer->column.c_str(), column.c_str()) == 0) {
    description.type = SqlType::geometry;
    return description;
  }
  query =
      gp_prepare_sql(gp, "SELECT type FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE");
  if (query == nullptr) {
    // The description is returned without a declared type in this case, so the failure of the
    // lookup is not left behind as the caller's error.
    diag_clear();
    return description;
  }
  sqlite3_bind_text(query, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(query, 2, column.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(query) == SQLITE_ROW) {
    const char* declared = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    for (const DeclaredType& entry : kDeclaredTypes) {
      // Only the start of the declared type is compared, without regard to case: "text(20)"
      // becomes varchar, and the 20 is not read. A column declared without a type matches no
      // prefix.
      if (strncasecmp(declared, entry.prefix, std::strlen(entry.prefix)) == 0) {
        description.type = entry.type;
        break;
      }
    }
  }
  // The declared text belongs to the statement and becomes invalid here, so the comparisons have
  // to be finished first.
  sqlite3_finalize(query);
  return description;
}

}  // namespace embedded
