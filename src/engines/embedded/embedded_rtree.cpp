// The GeoPackage R-tree spatial index of a column: the rtree_<t>_<c> table,
// the triggers that keep it current and the SQL functions they call.
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "base/text_buffer.hpp"
#include "engines/embedded/embedded_state.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace embedded {

namespace {

// Puts the eight bytes into the host's order, reversing them when the blob's order differs. On a
// little-endian host the big-endian bytes 3F F0 00 00 00 00 00 00 end up as 00 ... F0 3F, which is
// 1.0.
double read_double(const unsigned char* bytes, bool little_endian) {
  unsigned char ordered[8];
  for (int i = 0; i < 8; ++i)
    ordered[i] =
        little_endian == (std::endian::native == std::endian::little) ? bytes[i] : bytes[7 - i];
  double value = 0;
  // The coordinates of a point start at odd offsets, so the bytes are copied instead of being read
  // through a double pointer.
  std::memcpy(&value, ordered, sizeof value);
  return value;
}

// The enumerators index the values array in envelope_function, so both must keep the same order.
enum class EnvelopeField { min_x, max_x, min_y, max_y };

// One instantiation serves each of the four bounds, and each call decodes the blob's header
// afresh.
template <EnvelopeField field>
void envelope_function(sqlite3_context* context, int, sqlite3_value** argv) {
  GpEnvelope envelope;
  if (!geometry_blob_envelope(static_cast<const unsigned char*>(sqlite3_value_blob(argv[0])),
                              sqlite3_value_bytes(argv[0]), &envelope)) {
    // NULL keeps a geometry without an envelope from passing for one with a bound at 0.
    sqlite3_result_null(context);
    return;
  }
  const double values[] = {envelope.min_x, envelope.max_x, envelope.min_y, envelope.max_y};
  sqlite3_result_double(context, values[static_cast<int>(field)]);
}

// NULL stays NULL; otherwise the answer is 1 whenever geometry_blob_envelope finds no envelope,
// which includes a blob that is no GeoPackage geometry. The triggers thus index the same rows that
// the bulk fill does.
void is_empty_function(sqlite3_context* context, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(context);
    return;
  }
  GpEnvelope envelope;
  sqlite3_result_int(context, geometry_blob_envelope(
                                  static_cast<const unsigned char*>(sqlite3_value_blob(argv[0])),
                                  sqlite3_value_bytes(argv[0]), &envelope)
                                  ? 0
                                  : 1);
}

struct SpatialFunction {
  const char* name;
  void (*function)(sqlite3_context*, int, sqlite3_value**);
};

// The trigger text calls these functions by name, so a name changed here must change there too,
// and a connection needs them registered before it writes to an indexed table.
constexpr SpatialFunction kSpatialFunctions[] = {
    {"ST_IsEmpty", is_empty_function},
    {"ST_MinX", envelope_function<EnvelopeField::min_x>},
    {"ST_MaxX", envelope_function<EnvelopeField::max_x>},
    {"ST_MinY", envelope_function<EnvelopeField::min_y>},
    {"ST_MaxY", envelope_function<EnvelopeField::max_y>},
};

// The R-tree of the GeoPackage R-tree extension, then its triggers and its
// extension row; {t} stands for the table, {c} for the column, {k} for the
// primary key column.
constexpr const char* kRtreeTableSql =
    R"(CREATE VIRTUAL TABLE "rtree_{t}_{c}" USING rtree(id, minx, maxx, miny, maxy))";
// An update fires by whether the key changed and whether the new geometry has an envelope: update1
// and update2 handle an unchanged key, update3 and update4 a changed one. Moving a row with a
// geometry from key 5 to 9 fires update3, which deletes entry 5 and enters 9; if the new geometry
// is empty, update4 deletes both ids.
constexpr const char* kRtreeTriggersSql = R"(
CREATE TRIGGER "rtree_{t}_{c}_insert" AFTER INSERT ON "{t}"
  WHEN (new."{c}" NOT NULL AND NOT ST_IsEmpty(NEW."{c}"))
BEGIN
  INSERT OR REPLACE INTO "rtree_{t}_{c}" VALUES (
    NEW."{k}",
    ST_MinX(NEW."{c}"), ST_MaxX(NEW."{c}"),
    ST_MinY(NEW."{c}"), ST_MaxY(NEW."{c}"));
END;
CREATE TRIGGER "rtree_{t}_{c}_update1" AFTER UPDATE OF "{c}" ON "{t}"
  WHEN OLD."{k}" = NEW."{k}" AND
       (NEW."{c}" NOTNULL AND NOT ST_IsEmpty(NEW."{c}"))
BEGIN
  INSERT OR REPLACE INTO "rtree_{t}_{c}" VALUES (
    NEW."{k}",
    ST_MinX(NEW."{c}"), ST_MaxX(NEW."{c}"),
    ST_MinY(NEW."{c}"), ST_MaxY(NEW."{c}"));
END;
CREATE TRIGGER "rtree_{t}_{c}_update2" AFTER UPDATE OF "{c}" ON "{t}"
  WHEN OLD."{k}" = NEW."{k}" AND
       (NEW."{c}" ISNULL OR ST_IsEmpty(NEW."{c}"))
BEGIN
  DELETE FROM "rtree_{t}_{c}" WHERE id = OLD."{k}";
END;
CREATE TRIGGER "rtree_{t}_{c}_update3" AFTER UPDATE ON "{t}"
  WHEN OLD."{k}" != NEW."{k}" AND
       (NEW."{c}" NOTNULL AND NOT ST_IsEmpty(NEW."{c}"))
BEGIN
  DELETE FROM "rtree_{t}_{c}" WHERE id = OLD."{k}";
  INSERT OR REPLACE INTO "rtree_{t}_{c}" VALUES (
    NEW."{k}",
    ST_MinX(NEW."{c}"), ST_MaxX(NEW."{c}"),
    ST_MinY(NEW."{c}"), ST_MaxY(NEW."{c}"));
END;
CREATE TRIGGER "rtree_{t}_{c}_update4" AFTER UPDATE ON "{t}"
  WHEN OLD."{k}" != NEW."{k}" AND
       (NEW."{c}" ISNULL OR ST_IsEmpty(NEW."{c}"))
BEGIN
  DELETE FROM "rtree_{t}_{c}" WHERE id IN (OLD."{k}", NEW."{k}");
END;
CREATE TRIGGER "rtree_{t}_{c}_delete" AFTER DELETE ON "{t}"
  WHEN old."{c}" NOT NULL
BEGIN
  DELETE FROM "rtree_{t}_{c}" WHERE id = OLD."{k}";
END;
INSERT INTO gpkg_extensions (table_name, column_name, extension_name, definition, scope)
  VALUES ('{t}', '{c}', 'gpkg_rtree_index',
          'http://www.geopackage.org/spec120/#extension_rtree', 'write-only');
)";

// These must match the trigger names in kRtreeTriggersSql. A trigger left behind by
// drop_rtree_index would still write to the dropped R-tree and make changes to the table fail.
constexpr const char* kTriggerSuffixes[] = {"insert",  "update1", "update2",
                                            "update3", "update4", "delete"};

// The table's INTEGER PRIMARY KEY column, which the R-tree's id follows.
bool primary_key_column(GpConnection& gp, const std::string& table, std::string* column) {
  // LIKE without wildcards compares regardless of ASCII case, so "integer" matches too, while
  // "BIGINT" does not: only the exact type INTEGER makes a primary key an alias of the rowid.
  sqlite3_stmt* query = gp_prepare_sql(
      gp, "SELECT name FROM pragma_table_info(?1) WHERE pk = 1 AND type LIKE 'INTEGER'");
  if (query == nullptr) return false;
  sqlite3_bind_text(query, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  bool found = sqlite3_step(query) == SQLITE_ROW;
  if (found) *column = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
  sqlite3_finalize(query);
  // Without such a column the index follows SQLite's implicit row key, which triggers and queries
  // can name like a column.
  if (!found) *column = "rowid";
  return true;
}

// With table roads and column geom, "rtree_{t}_{c}" becomes "rtree_roads_geom". Names go in
// without any escaping, which is why the callers check them first; a placeholder letter other than
// t or c gives the key.
std::string fill_names(const char* sql_template, const std::string& table,
                       const std::string& column, const std::string& key) {
  std::string sql;
  for (const char* p = sql_template; *p != '\0'; ++p) {
    // Testing p[1] for the terminator first keeps the read of p[2] inside the string.
    if (p[0] == '{' && p[1] != '\0' && p[2] == '}') {
      sql += p[1] == 't' ? table : p[1] == 'c' ? column : key;
      // With the loop's own increment this passes the three characters of the placeholder.
      p += 2;
    } else {
      sql += *p;
    }
  }
  return sql;
}

// Refusing quotes, spaces and punctuation lets a name stand inside both the double-quoted
// identifiers and the single-quoted literals of the templates.
bool is_plain_name(const std::string& name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name) {
    // The cast matters because isalnum is undefined for negative values, which a plain char may
    // hold for bytes above 127.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

bool require_plain_names(const std::string& table, const std::string& column) {
  if (is_plain_name(table) && is_plain_name(column)) return true;
  diag_raise(kSqlSyntaxError, "42602", "%s.%s is not a plain table and column name", table.c_str(),
             column.c_str());
  return false;
}

}  // namespace

// The fixed header takes 8 bytes, followed by an optional envelope and then the geometry as WKB.
// Each size is checked before the bytes it covers are read, so a truncated blob gives false.
bool geometry_blob_envelope(const unsigned char* blob, int size, GpEnvelope* envelope) {
  if (blob == nullptr || size < 8 || blob[0] != 'G' || blob[1] != 'P') return false;
  unsigned char flags = blob[3];
  if ((flags & 0x10) != 0) return false;  // the empty-geometry flag
  bool little_endian = (flags & 0x01) != 0;
  // Flags of 0x03 mean little-endian with envelope kind 1: four doubles, so the header is 8 + 8 *
  // 4 = 40 bytes long.
  int envelope_kind = (flags >> 1) & 0x07;
  static constexpr int kEnvelopeDoubles[] = {0, 4, 6, 6, 8};
  // The three-bit field can hold 5 to 7, which would index past the end of kEnvelopeDoubles.
  if (envelope_kind > 4) return false;
  int header = 8 + 8 * kEnvelopeDoubles[envelope_kind];
  if (size < header) return false;
  if (envelope_kind != 0) {
    // Kinds 1 to 4 all begin with the x and y bounds in this order; the Z or M bounds that may
    // follow are not needed for a two-dimensional index.
    envelope->min_x = read_double(blob + 8, little_endian);
    envelope->max_x = read_double(blob + 16, little_endian);
    envelope->min_y = read_double(blob + 24, little_endian);
    envelope->max_y = read_double(blob + 32, little_endian);
    return true;
  }
  // A point without an envelope in its header: byte order, type, x, y.
  if (size < header + 21) return false;
  // The 21 bytes required above are 1 for the byte order, 4 for the type and 8 each for x and y.
  // The WKB states its own byte order, which may differ from the header's.
  const unsigned char* wkb = blob + header;
  bool wkb_little = wkb[0] == 1;
  std::uint32_t type = 0;
  for (int i = 0; i < 4; ++i)
    type |= static_cast<std::uint32_t>(wkb[wkb_little ? 1 + i : 4 - i]) << (8 * i);
  // The thousands carry the Z and M variants, so 1, 1001, 2001 and 3001 all pass as points, while
  // a line string (2) does not. X and y come first in each variant.
  if (type % 1000 != 1) return false;
  envelope->min_x = envelope->max_x = read_double(wkb + 5, wkb_little);
  envelope->min_y = envelope->max_y = read_double(wkb + 13, wkb_little);
  return envelope->min_x == envelope->min_x;  // NaN coordinates: an empty point
}

// Stops at the first function that SQLite refuses, without raising an error itself.
bool register_spatial_functions(sqlite3* db) {
  for (const SpatialFunction& entry : kSpatialFunctions) {
    if (sqlite3_create_function(db, entry.name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                entry.function, nullptr, nullptr) != SQLITE_OK) {
      return false;
    }
  }
  return true;
}

// Names reach this text only as plain identifiers: a registered name can
// come from a quoted literal, so it is checked again here.
bool create_rtree_index(GpConnection& gp, const std::string& table, const std::string& column) {
  std::string key;
  if (!require_plain_names(table, column) || !primary_key_column(gp, table, &key)) return false;
  // The triggers come last because the bulk fill enters the existing rows directly and expects an
  // empty R-tree. A failing step stops the chain with its error raised, and the steps before it
  // are not undone here.
  return gp_exec(gp, fill_names(kRtreeTableSql, table, column, key).c_str()) &&
         bulk_fill_rtree(gp, table, column, key) &&
         gp_exec(gp, fill_names(kRtreeTriggersSql, table, column, key).c_str());
}

// The R-tree's name joins the table's and the column's with "_", so that two
// layers may come to one name (a(b_c) and a_b(c) both to rtree_a_b_c): the
// second's R-tree would fail after its rows, or take the first's, and
// dropping either layer would drop the other's index. A table that exists
// already is left to its CREATE TABLE, which fails with its own error: the
// R-tree of that name is its own.
bool require_free_rtree_name(GpConnection& gp, const std::string& table,
                             const std::string& column) {
  const std::string name = "rtree_" + table + "_" + column;
  // A row returned names the holder of the wanted name, either a registered layer or an object in
  // the schema. The NOT EXISTS part suppresses that row when the table itself is already there.
  // NOCASE follows SQLite, whose table names ignore ASCII case.
  sqlite3_stmt* query = gp_prepare_sql(
      gp,
      "SELECT holder FROM (SELECT 'the R-tree of layer ' || table_name || '(' || column_name || "
      "')' AS holder FROM gpkg_geometry_columns WHERE 'rtree_' || table_name || '_' || "
      "column_name = ?1 COLLATE NOCASE UNION ALL SELECT 'the ' || type || ' ' || name FROM "
      "sqlite_master WHERE name = ?1 COLLATE NOCASE) WHERE NOT EXISTS (SELECT 1 FROM "
      "sqlite_master WHERE type = 'table' AND name = ?2 COLLATE NOCASE) LIMIT 1");
  if (query == nullptr) return false;
  sqlite3_bind_text(query, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(query, 2, table.c_str(), -1, SQLITE_TRANSIENT);
  // SQLITE_DONE means that nothing holds the name, the only outcome that returns true; a row and
  // an error both raise a diagnostic.
  const int rc = sqlite3_step(query);
  if (rc == SQLITE_ROW) {
    diag_raise(kSqlTableExists, "42P07", "the R-tree of %s(%s) would be named %s, as %s is",
               table.c_str(), column.c_str(), name.c_str(),
               reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
  } else if (rc != SQLITE_DONE) {
    raise_sqlite_error(gp, rc);
  }
  // The holder's text belongs to the statement, so finalizing has to wait until the message has
  // been raised.
  sqlite3_finalize(query);
  return rc == SQLITE_DONE;
}

// The triggers hang on the layer's table, not on the R-tree, so dropping the R-tree alone would
// leave them. IF EXISTS lets the call succeed for a column that has no index.
bool drop_rtree_index(GpConnection& gp, const std::string& table, const std::string& column) {
  if (!require_plain_names(table, column)) return false;
  TextBuffer sql;
  for (const char* suffix : kTriggerSuffixes) {
    text_append(sql, "DROP TRIGGER IF EXISTS \"rtree_%s_%s_%s\";", table.c_str(), column.c_str(),
                suffix);
  }
  text_append(sql, "DROP TABLE IF EXISTS \"rtree_%s_%s\";", table.c_str(), column.c_str());
  return gp_exec(gp, sql.c_str());
}

}  // namespace embedded
