// Filling a new, empty SQLite R-tree in one pass: the entries are packed into
// nodes by sort-tile-recursive order and the nodes written straight into the
// R-tree's shadow tables, which is many times faster than inserting one
// entry after the other. The nodes keep SQLite's format: a 2-byte depth (root
// only) and 2-byte cell count, then cells of an 8-byte id and four 4-byte
// floats (min x, max x, min y, max y), all big-endian; floats are rounded
// outwards, as SQLite rounds them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "db/embedded_state.hpp"

namespace {

struct RtreeCell {
  std::int64_t id;  // row id in a leaf, child node number above
  float min_x, max_x, min_y, max_y;
};

float round_down(double value) {
  float rounded = static_cast<float>(value);
  return rounded > value ? std::nextafter(rounded, -INFINITY) : rounded;
}

float round_up(double value) {
  float rounded = static_cast<float>(value);
  return rounded < value ? std::nextafter(rounded, INFINITY) : rounded;
}

void put_be(unsigned char* at, std::uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) {
    at[i] = static_cast<unsigned char>(value & 0xff);
    value >>= 8;
  }
}

void put_cell(unsigned char* at, const RtreeCell& cell) {
  put_be(at, static_cast<std::uint64_t>(cell.id), 8);
  const float coordinates[] = {cell.min_x, cell.max_x, cell.min_y, cell.max_y};
  for (int i = 0; i < 4; ++i) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &coordinates[i], sizeof bits);
    put_be(at + 8 + 4 * i, bits, 4);
  }
}

RtreeCell bounds_of(const RtreeCell* cells, std::size_t count, std::int64_t id) {
  RtreeCell bounds = cells[0];
  bounds.id = id;
  for (std::size_t i = 1; i < count; ++i) {
    bounds.min_x = std::min(bounds.min_x, cells[i].min_x);
    bounds.max_x = std::max(bounds.max_x, cells[i].max_x);
    bounds.min_y = std::min(bounds.min_y, cells[i].min_y);
    bounds.max_y = std::max(bounds.max_y, cells[i].max_y);
  }
  return bounds;
}

// Orders the cells of one level so that each run of `capacity` cells is a
// compact tile: slices by x centre, each slice by y centre.
void sort_tile(std::vector<RtreeCell>* cells, std::size_t capacity) {
  auto by_x = [](const RtreeCell& a, const RtreeCell& b) {
    return a.min_x + a.max_x < b.min_x + b.max_x;
  };
  auto by_y = [](const RtreeCell& a, const RtreeCell& b) {
    return a.min_y + a.max_y < b.min_y + b.max_y;
  };
  std::sort(cells->begin(), cells->end(), by_x);
  std::size_t nodes = (cells->size() + capacity - 1) / capacity;
  std::size_t slices = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(nodes))));
  std::size_t slice_cells = ((nodes + slices - 1) / slices) * capacity;
  for (std::size_t start = 0; start < cells->size(); start += slice_cells) {
    auto end =
        cells->begin() + static_cast<std::ptrdiff_t>(std::min(start + slice_cells, cells->size()));
    std::sort(cells->begin() + static_cast<std::ptrdiff_t>(start), end, by_y);
  }
}

struct RtreeWriter {
  sqlite3_stmt* node;    // INSERT OR REPLACE INTO .._node
  sqlite3_stmt* rowid;   // INSERT INTO .._rowid
  sqlite3_stmt* parent;  // INSERT INTO .._parent
  std::vector<unsigned char> blob;
};

bool write_node(RtreeWriter& writer, std::int64_t number, int depth, const RtreeCell* cells,
                std::size_t count) {
  std::fill(writer.blob.begin(), writer.blob.end(), 0);
  put_be(writer.blob.data(), static_cast<std::uint64_t>(depth), 2);
  put_be(writer.blob.data() + 2, count, 2);
  for (std::size_t i = 0; i < count; ++i) put_cell(writer.blob.data() + 4 + 24 * i, cells[i]);
  sqlite3_bind_int64(writer.node, 1, number);
  sqlite3_bind_blob(writer.node, 2, writer.blob.data(), static_cast<int>(writer.blob.size()),
                    SQLITE_STATIC);
  return gp_step_done(writer.node);
}

bool write_link(sqlite3_stmt* statement, std::int64_t from, std::int64_t to) {
  sqlite3_bind_int64(statement, 1, from);
  sqlite3_bind_int64(statement, 2, to);
  return gp_step_done(statement);
}

// Writes the tree above `cells` (one level, leaves first) and returns false
// after raising an error.
bool write_tree(RtreeWriter& writer, std::vector<RtreeCell> cells, std::size_t capacity) {
  std::int64_t next_node = 2;
  int depth = 0;
  while (cells.size() > capacity) {
    sort_tile(&cells, capacity);
    std::vector<RtreeCell> parents;
    for (std::size_t start = 0; start < cells.size(); start += capacity) {
      std::size_t count = std::min(capacity, cells.size() - start);
      std::int64_t number = next_node++;
      if (!write_node(writer, number, 0, &cells[start], count)) return false;
      for (std::size_t i = start; i < start + count; ++i) {
        if (!write_link(depth == 0 ? writer.rowid : writer.parent, cells[i].id, number)) {
          return false;
        }
      }
      parents.push_back(bounds_of(&cells[start], count, number));
    }
    cells = std::move(parents);
    ++depth;
  }
  if (!write_node(writer, 1, depth, cells.data(), cells.size())) return false;
  for (const RtreeCell& cell : cells) {
    if (!write_link(depth == 0 ? writer.rowid : writer.parent, cell.id, 1)) return false;
  }
  return true;
}

bool read_entries(const std::string& table, const std::string& column, const std::string& key,
                  std::vector<RtreeCell>* cells) {
  std::string sql = "SELECT \"" + key + "\", ST_MinX(\"" + column + "\"), ST_MaxX(\"" + column +
                    "\"), ST_MinY(\"" + column + "\"), ST_MaxY(\"" + column + "\") FROM \"" +
                    table + "\" WHERE \"" + column + "\" NOT NULL AND NOT ST_IsEmpty(\"" + column +
                    "\")";
  sqlite3_stmt* query = gp_prepare_sql(sql.c_str());
  if (query == nullptr) return false;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(query)) == SQLITE_ROW) {
    if (sqlite3_column_type(query, 1) == SQLITE_NULL) continue;  // no envelope to index
    cells->push_back({sqlite3_column_int64(query, 0), round_down(sqlite3_column_double(query, 1)),
                      round_up(sqlite3_column_double(query, 2)),
                      round_down(sqlite3_column_double(query, 3)),
                      round_up(sqlite3_column_double(query, 4))});
  }
  if (rc != SQLITE_DONE) raise_sqlite_error(sqlite3_extended_errcode(gp.db));
  sqlite3_finalize(query);
  return rc == SQLITE_DONE;
}

}  // namespace

bool bulk_fill_rtree(const std::string& table, const std::string& column, const std::string& key) {
  std::vector<RtreeCell> cells;
  if (!read_entries(table, column, key, &cells)) return false;
  if (cells.empty()) return true;
  std::string name = "rtree_" + table + "_" + column;
  // The node size that SQLite chose when it made the (empty) root.
  std::string sql = "SELECT length(data) FROM \"" + name + "_node\" WHERE nodeno = 1";
  sqlite3_stmt* size_query = gp_prepare_sql(sql.c_str());
  if (size_query == nullptr) return false;
  int node_size = sqlite3_step(size_query) == SQLITE_ROW ? sqlite3_column_int(size_query, 0) : 0;
  sqlite3_finalize(size_query);
  std::size_t capacity = node_size > 4 ? static_cast<std::size_t>(node_size - 4) / 24 : 0;
  if (capacity < 2) return false;
  RtreeWriter writer{};
  writer.blob.resize(static_cast<std::size_t>(node_size));
  writer.node =
      gp_prepare_sql(("INSERT OR REPLACE INTO \"" + name + "_node\" VALUES (?1, ?2)").c_str());
  writer.rowid = gp_prepare_sql(("INSERT INTO \"" + name + "_rowid\" VALUES (?1, ?2)").c_str());
  writer.parent = gp_prepare_sql(("INSERT INTO \"" + name + "_parent\" VALUES (?1, ?2)").c_str());
  bool ok = writer.node != nullptr && writer.rowid != nullptr && writer.parent != nullptr &&
            write_tree(writer, std::move(cells), capacity);
  sqlite3_finalize(writer.node);
  sqlite3_finalize(writer.rowid);
  sqlite3_finalize(writer.parent);
  return ok;
}
