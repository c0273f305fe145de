// The embedded engine's floor: the least work that does what mapfeed's
// embedded engine does with a data set: the rows in the same commit pieces,
// the R-tree, the statistics and the journal removed at the end.
//
//   mapfeed_bench_sqlite_floor export SRC.gpkg TABLE ROWS
//     writes the rows of TABLE, already encoded (GeoPackage geometry blobs
//     included), to the file ROWS; run once, outside the timing, on a table
//     that mapfeed loaded, so that the floor inserts the very rows mapfeed does.
//   mapfeed_bench_sqlite_floor load ROWS OUT.gpkg TABLE [PRAGMA...]
//     sets each PRAGMA (page size, cache, journal: mapfeed's own settings),
//     creates TABLE, inserts the rows through one prepared statement in
//     transactions of 1000 rows, fills the R-tree in one pass, updates the
//     statistics and removes the journal as mapfeed's close does (the key is
//     the integer primary key, which needs no index of its own).
//
// ROWS holds a header (magic, column count, then per column its name and
// declared type, the geometry column's name last) and then the values row
// after row, each a tag byte (0 null, 1 integer, 2 real, 3 text, 4 blob) and
// its payload: 8 bytes for numbers, a 4-byte length and the bytes otherwise.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engines/embedded/rtree_packing.hpp"

namespace {

constexpr char rows_magic[8] = {'M', 'F', 'R', 'O', 'W', 'S', '1', '\n'};
constexpr int commit_rows = 1000;

struct Column {
  std::string name;
  std::string type;
  bool primary_key;
};

[[noreturn]] void fail(const char* what, const char* detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail);
  std::exit(1);
}

void check_sqlite(sqlite3* db, int rc, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) fail(what, sqlite3_errmsg(db));
}

void run_sql(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
    fail(sql.c_str(), error);
}

std::string quoted(const std::string& name) {
  std::string out = "\"";
  for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// ---- the rows file -------------------------------------------------------

void put_bytes(std::FILE* file, const void* bytes, std::size_t count) {
  if (std::fwrite(bytes, 1, count, file) != count) fail("write", "rows file");
}

void put_u32(std::FILE* file, std::uint32_t value) {
  put_bytes(file, &value, 4);
}

void put_string(std::FILE* file, const void* bytes, std::size_t count) {
  put_u32(file, static_cast<std::uint32_t>(count));
  put_bytes(file, bytes, count);
}

// Reads exactly count bytes; returns false at a clean end of file before the
// first byte and ends the process on a truncated file.
bool get_bytes(std::FILE* file, void* bytes, std::size_t count) {
  std::size_t got = std::fread(bytes, 1, count, file);
  if (got == 0 && count != 0 && std::feof(file)) return false;
  if (got != count) fail("read", "rows file truncated");
  return true;
}

std::uint32_t get_u32(std::FILE* file) {
  std::uint32_t value;
  if (!get_bytes(file, &value, 4)) fail("read", "rows file truncated");
  return value;
}

void get_string(std::FILE* file, std::string& out) {
  std::uint32_t length = get_u32(file);
  // Larger than any value of these data sets: a damaged file.
  if (length > (1U << 28)) fail("read", "rows file value too long");
  out.resize(length);
  if (length != 0 && !get_bytes(file, out.data(), length)) fail("read", "rows file truncated");
}

// ---- export --------------------------------------------------------------

std::vector<Column> table_columns(sqlite3* db, const std::string& table) {
  sqlite3_stmt* stmt;
  check_sqlite(db,
               sqlite3_prepare_v2(db, ("PRAGMA table_info(" + quoted(table) + ")").c_str(), -1,
                                  &stmt, nullptr),
               "table_info");
  std::vector<Column> columns;
  while (sqlite3_step(stmt) == SQLITE_ROW)
    columns.push_back({reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                       reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)),
                       sqlite3_column_int(stmt, 5) != 0});
  sqlite3_finalize(stmt);
  if (columns.empty()) fail("no such table", table.c_str());
  return columns;
}

std::string geometry_column(sqlite3* db, const std::string& table) {
  sqlite3_stmt* stmt;
  check_sqlite(
      db,
      sqlite3_prepare_v2(db, "SELECT column_name FROM gpkg_geometry_columns WHERE table_name = ?",
                         -1, &stmt, nullptr),
      "gpkg_geometry_columns");
  sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(stmt) != SQLITE_ROW) fail("no geometry column in", table.c_str());
  std::string name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  return name;
}

void put_value(std::FILE* out, sqlite3_stmt* stmt, int column) {
  int type = sqlite3_column_type(stmt, column);
  unsigned char tag = type == SQLITE_INTEGER ? 1
                      : type == SQLITE_FLOAT ? 2
                      : type == SQLITE_TEXT  ? 3
                      : type == SQLITE_BLOB  ? 4
                                             : 0;
  put_bytes(out, &tag, 1);
  if (tag == 1) {
    sqlite3_int64 value = sqlite3_column_int64(stmt, column);
    put_bytes(out, &value, 8);
  } else if (tag == 2) {
    double value = sqlite3_column_double(stmt, column);
    put_bytes(out, &value, 8);
  } else if (tag == 3) {
    put_string(out, sqlite3_column_text(stmt, column),
               static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
  } else if (tag == 4) {
    put_string(out, sqlite3_column_blob(stmt, column),
               static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
  }
}

int export_rows(const std::string& source, const std::string& table, const std::string& rows) {
  sqlite3* db;
  if (sqlite3_open_v2(source.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    fail(source.c_str(), sqlite3_errmsg(db));
  std::vector<Column> columns = table_columns(db, table);
  std::string geometry = geometry_column(db, table);
  std::FILE* out = std::fopen(rows.c_str(), "wb");
  if (out == nullptr) fail(rows.c_str(), std::strerror(errno));
  put_bytes(out, rows_magic, sizeof rows_magic);
  put_u32(out, static_cast<std::uint32_t>(columns.size()));
  std::string select = "SELECT ";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    std::string type = columns[i].primary_key ? "INTEGER PRIMARY KEY" : columns[i].type;
    put_string(out, columns[i].name.data(), columns[i].name.size());
    put_string(out, type.data(), type.size());
    select += (i == 0 ? "" : ", ") + quoted(columns[i].name);
  }
  put_string(out, geometry.data(), geometry.size());
  select += " FROM " + quoted(table) + " ORDER BY rowid";
  sqlite3_stmt* stmt;
  check_sqlite(db, sqlite3_prepare_v2(db, select.c_str(), -1, &stmt, nullptr), "select");
  while (sqlite3_step(stmt) == SQLITE_ROW)
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) put_value(out, stmt, i);
  sqlite3_finalize(stmt);
  if (std::fclose(out) != 0) fail(rows.c_str(), std::strerror(errno));
  sqlite3_close(db);
  return 0;
}

// ---- load ----------------------------------------------------------------

// The envelope of a GeoPackage geometry blob, from its header or, for a
// point without one, its WKB; false for a blob without one.
struct Envelope {
  double min_x, max_x, min_y, max_y;
};

bool blob_envelope(const std::string& blob, Envelope* out) {
  auto bytes = reinterpret_cast<const unsigned char*>(blob.data());
  if (blob.size() < 8 || bytes[0] != 'G' || bytes[1] != 'P' || (bytes[3] & 0x10) != 0) return false;
  if (((bytes[3] >> 1) & 7) != 0) {
    if (blob.size() < 8 + 32) return false;
    std::memcpy(out, bytes + 8, sizeof *out);
    return true;
  }
  // WKB point: order byte, type, x, y.
  if (blob.size() < 8 + 5 + 16) return false;
  std::memcpy(&out->min_x, bytes + 8 + 5, 8);
  std::memcpy(&out->min_y, bytes + 8 + 5 + 8, 8);
  out->max_x = out->min_x;
  out->max_y = out->min_y;
  return out->min_x == out->min_x;
}

void bind_value(sqlite3_stmt* stmt, int index, unsigned char tag, const std::string& bytes) {
  if (tag == 0) {
    sqlite3_bind_null(stmt, index);
  } else if (tag == 1) {
    sqlite3_int64 value;
    std::memcpy(&value, bytes.data(), 8);
    sqlite3_bind_int64(stmt, index, value);
  } else if (tag == 2) {
    double value;
    std::memcpy(&value, bytes.data(), 8);
    sqlite3_bind_double(stmt, index, value);
  } else if (tag == 3) {
    sqlite3_bind_text(stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
  } else {
    sqlite3_bind_blob(stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
  }
}

// Reads one row's values into tags and values; false at the end of the file.
bool read_row(std::FILE* in, std::vector<unsigned char>& tags, std::vector<std::string>& values) {
  for (std::size_t i = 0; i < tags.size(); ++i) {
    if (!get_bytes(in, &tags[i], 1)) {
      if (i != 0) fail("read", "rows file truncated");
      return false;
    }
    if (tags[i] > 4) fail("read", "rows file damaged");
    if (tags[i] == 1 || tags[i] == 2) {
      values[i].resize(8);
      if (!get_bytes(in, values[i].data(), 8)) fail("read", "rows file truncated");
    } else if (tags[i] != 0) {
      get_string(in, values[i]);
    }
  }
  return true;
}

double seconds_between(std::chrono::steady_clock::time_point from,
                       std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

sqlite3_stmt* prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* stmt;
  check_sqlite(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), sql.c_str());
  return stmt;
}

void step_done(sqlite3* db, sqlite3_stmt* stmt, const char* what) {
  check_sqlite(db, sqlite3_step(stmt), what);
  sqlite3_reset(stmt);
}

// ---- the R-tree ------------------------------------------------------------
//
// Filled by mapfeed's own code (its source file is compiled into the floor),
// from envelopes kept in memory while the rows went in and sorted in memory,
// so that the floor does mapfeed's work on the tree itself and no more.

struct KeptBox {
  std::int64_t id;
  Envelope box;
};

sqlite3_stmt* prepare_for_fill(void* db, const std::string& sql) {
  return prepare(static_cast<sqlite3*>(db), sql);
}

bool step_for_fill(void* db, sqlite3_stmt* stmt) {
  step_done(static_cast<sqlite3*>(db), stmt, "R-tree");
  return true;
}

void fill_rtree(sqlite3* db, const std::string& rtree, const std::vector<KeptBox>& kept,
                const Envelope& extent) {
  const embedded::CurveGrid grid =
      embedded::curve_grid(extent.min_x, extent.min_y, extent.max_x, extent.max_y);
  embedded::CurveSort entries(embedded::CurveOrder{}, kept.size());
  for (const KeptBox& row : kept) {
    if (!entries.add(embedded::curve_entry(grid, row.id, row.box.min_x, row.box.max_x,
                                           row.box.min_y, row.box.max_y)))
      fail("R-tree", "sort failed");
  }
  if (!entries.finish()) fail("R-tree", "sort failed");
  const embedded::RtreeSql sql{db, prepare_for_fill, step_for_fill};
  if (embedded::fill_rtree(sql, rtree, entries) != embedded::RtreeFill::done)
    fail("R-tree", "fill failed");
}

int load_rows(const std::string& rows, const std::string& target, const std::string& table,
              std::span<char*> pragmas) {
  auto started = std::chrono::steady_clock::now();
  std::FILE* in = std::fopen(rows.c_str(), "rb");
  if (in == nullptr) fail(rows.c_str(), std::strerror(errno));
  char magic[sizeof rows_magic];
  if (!get_bytes(in, magic, sizeof magic) || std::memcmp(magic, rows_magic, sizeof magic) != 0)
    fail(rows.c_str(), "not a rows file");
  std::uint32_t column_count = get_u32(in);
  if (column_count == 0 || column_count > 1000) fail(rows.c_str(), "bad column count");
  std::vector<Column> columns(column_count);
  std::string key;
  int geometry_index = -1;
  for (Column& column : columns) {
    get_string(in, column.name);
    get_string(in, column.type);
    if (column.type == "INTEGER PRIMARY KEY") key = column.name;
  }
  std::string geometry;
  get_string(in, geometry);
  for (std::uint32_t i = 0; i < column_count; ++i)
    if (columns[i].name == geometry) geometry_index = static_cast<int>(i);
  if (key.empty() || geometry_index < 0) fail(rows.c_str(), "no key or geometry column");

  sqlite3* db;
  if (sqlite3_open(target.c_str(), &db) != SQLITE_OK) fail(target.c_str(), sqlite3_errmsg(db));
  for (const char* pragma : pragmas) run_sql(db, std::string("PRAGMA ") + pragma);
  std::string create = "CREATE TABLE " + quoted(table) + " (";
  std::string insert = "INSERT INTO " + quoted(table) + " VALUES (";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    create += (i == 0 ? "" : ", ") + quoted(columns[i].name) + " " + columns[i].type;
    insert += i == 0 ? "?" : ", ?";
  }
  run_sql(db, create + ")");
  sqlite3_stmt* stmt = prepare(db, insert + ")");

  std::vector<unsigned char> tags(column_count);
  std::vector<std::string> values(column_count);
  std::vector<KeptBox> kept;
  Envelope extent{INFINITY, -INFINITY, INFINITY, -INFINITY};
  long long count = 0;
  run_sql(db, "BEGIN IMMEDIATE");
  while (read_row(in, tags, values)) {
    for (std::uint32_t i = 0; i < column_count; ++i)
      bind_value(stmt, static_cast<int>(i) + 1, tags[i], values[i]);
    step_done(db, stmt, "insert");
    Envelope box;
    if (tags[static_cast<std::size_t>(geometry_index)] == 4 &&
        blob_envelope(values[static_cast<std::size_t>(geometry_index)], &box)) {
      kept.push_back({sqlite3_last_insert_rowid(db), box});
      extent = {std::min(extent.min_x, box.min_x), std::max(extent.max_x, box.max_x),
                std::min(extent.min_y, box.min_y), std::max(extent.max_y, box.max_y)};
    }
    if (++count % commit_rows == 0) run_sql(db, "COMMIT; BEGIN IMMEDIATE");
  }
  run_sql(db, "COMMIT");
  sqlite3_finalize(stmt);
  std::fclose(in);

  // The key is the table's row id: like mapfeed, no second B-tree of it.
  auto inserted = std::chrono::steady_clock::now();
  std::string rtree = "rtree_" + table + "_" + geometry;
  run_sql(db, "BEGIN IMMEDIATE");
  run_sql(db, "CREATE VIRTUAL TABLE " + quoted(rtree) + " USING rtree(id, minx, maxx, miny, maxy)");
  fill_rtree(db, rtree, kept, extent);
  run_sql(db, "COMMIT");
  auto indexed = std::chrono::steady_clock::now();
  run_sql(db, "ANALYZE " + quoted(table));
  auto analysed = std::chrono::steady_clock::now();
  // mapfeed's close removes the persistent journal.
  run_sql(db, "PRAGMA journal_mode = DELETE");
  sqlite3_close(db);
  auto done = std::chrono::steady_clock::now();
  // The phases, for the log of the run: where the floor's own time goes.
  std::printf(
      "%lld rows; seconds: insert %.3f, R-tree %.3f, statistics %.3f, journal removed %.3f\n",
      count, seconds_between(started, inserted), seconds_between(inserted, indexed),
      seconds_between(indexed, analysed), seconds_between(analysed, done));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "export") == 0)
    return export_rows(argv[2], argv[3], argv[4]);
  if (argc >= 5 && std::strcmp(argv[1], "load") == 0)
    return load_rows(argv[2], argv[3], argv[4], std::span<char*>(argv + 5, argv + argc));
  std::fprintf(stderr,
               "usage: %s export SRC.gpkg TABLE ROWS | load ROWS OUT.gpkg TABLE [PRAGMA...]\n",
               argv[0]);
  return 2;
}
