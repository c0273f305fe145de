// Filling a new, empty SQLite R-tree in one pass: every level is packed in
// the order of a Hilbert curve through the entries' centres, which SQLite's
// own sorter delivers in bounded memory (spilling to temporary files), so
// memory does not grow with the table. The nodes go straight into the
// R-tree's shadow tables, which is many times faster than inserting one entry
// after the other. The nodes keep SQLite's format: a 2-byte depth (root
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

struct RtreeWriter {
  sqlite3_stmt* node;    // INSERT OR REPLACE INTO .._node
  sqlite3_stmt* rowid;   // INSERT INTO the temporary table of leaf entries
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

// Every level of the tree is packed in the order its cells come, the curve
// order of the leaves' entries: one node being filled per level, so memory
// stays a few nodes whatever the size of the table. A full node is written
// only when one more cell comes for its level, so that the node left at the
// top when the entries end is the root.
struct TreePacker {
  RtreeWriter& writer;
  std::size_t capacity;
  std::vector<std::vector<RtreeCell>> levels;  // level 0: the leaf being filled
  std::int64_t next_node = 2;                  // node 1 is the root
};

bool write_links(TreePacker& packer, std::size_t level, std::int64_t number) {
  sqlite3_stmt* link = level == 0 ? packer.writer.rowid : packer.writer.parent;
  for (const RtreeCell& cell : packer.levels[level]) {
    sqlite3_bind_int64(link, 1, cell.id);
    sqlite3_bind_int64(link, 2, number);
    if (!gp_step_done(link)) return false;
  }
  return true;
}

bool add_cell(TreePacker& packer, std::size_t level, const RtreeCell& cell);

bool write_inner_node(TreePacker& packer, std::size_t level) {
  const std::vector<RtreeCell>& cells = packer.levels[level];
  const std::int64_t number = packer.next_node++;
  if (!write_node(packer.writer, number, 0, cells.data(), cells.size()) ||
      !write_links(packer, level, number)) {
    return false;
  }
  const RtreeCell bounds = bounds_of(cells.data(), cells.size(), number);
  packer.levels[level].clear();
  return add_cell(packer, level + 1, bounds);
}

bool add_cell(TreePacker& packer, std::size_t level, const RtreeCell& cell) {
  if (level == packer.levels.size()) {
    packer.levels.emplace_back();
    packer.levels.back().reserve(packer.capacity);
  }
  if (packer.levels[level].size() == packer.capacity && !write_inner_node(packer, level)) {
    return false;
  }
  packer.levels[level].push_back(cell);
  return true;
}

// Writes the nodes still being filled, bottom up; the top one is the root.
// A table without entries keeps the empty root that SQLite made.
bool write_root(TreePacker& packer) {
  for (std::size_t level = 0; level < packer.levels.size(); ++level) {
    if (level + 1 < packer.levels.size()) {
      if (!write_inner_node(packer, level)) return false;
      continue;
    }
    const std::vector<RtreeCell>& cells = packer.levels[level];
    return write_node(packer.writer, 1, static_cast<int>(level), cells.data(), cells.size()) &&
           write_links(packer, level, 1);
  }
  return true;
}

// The extent of the layer's rows, which scales the curve; a table without
// one gets an empty extent, and its leaves, though less compact, stay right.
struct CurveGrid {
  double min_x = 0, min_y = 0, scale_x = 0, scale_y = 0;
};

constexpr std::uint32_t kCurveSide = 1u << 16;

CurveGrid curve_grid(const std::string& table) {
  CurveGrid grid;
  const GpLayer* layer = find_layer(table);
  if (layer == nullptr || !layer->has_extent) return grid;
  // The SQL passes twice each centre: min + max.
  grid.min_x = 2 * layer->min_x;
  grid.min_y = 2 * layer->min_y;
  const double span_x = 2 * (layer->max_x - layer->min_x);
  const double span_y = 2 * (layer->max_y - layer->min_y);
  grid.scale_x = span_x > 0 ? (kCurveSide - 1) / span_x : 0;
  grid.scale_y = span_y > 0 ? (kCurveSide - 1) / span_y : 0;
  return grid;
}

std::uint32_t grid_cell(double value, double origin, double scale) {
  const double cell = (value - origin) * scale;
  if (!(cell > 0)) return 0;  // NaN included
  return cell >= kCurveSide - 1 ? kCurveSide - 1 : static_cast<std::uint32_t>(cell);
}

// The distance along the Hilbert curve of the cell (x, y) of the grid.
std::uint32_t hilbert_distance(std::uint32_t x, std::uint32_t y) {
  std::uint32_t distance = 0;
  for (std::uint32_t half = kCurveSide / 2; half > 0; half /= 2) {
    const std::uint32_t right = (x & half) != 0 ? 1 : 0;
    const std::uint32_t up = (y & half) != 0 ? 1 : 0;
    distance += half * half * ((3 * right) ^ up);
    if (up == 0) {
      if (right == 1) {
        x = kCurveSide - 1 - x;
        y = kCurveSide - 1 - y;
      }
      std::swap(x, y);
    }
  }
  return distance;
}

// The bytes of rtree_cell(geometry): the Hilbert distance of the envelope's
// centre, big-endian, so that SQLite orders the cells along the curve by
// comparing their bytes, then the envelope rounded outwards.
struct CurveCell {
  unsigned char distance[4];
  float min_x, max_x, min_y, max_y;
};

// rtree_cell(geometry) for the query below: NULL for a geometry without an
// envelope to index.
void cell_function(sqlite3_context* context, int, sqlite3_value** argv) {
  GpEnvelope envelope;
  if (!geometry_blob_envelope(static_cast<const unsigned char*>(sqlite3_value_blob(argv[0])),
                              sqlite3_value_bytes(argv[0]), &envelope)) {
    sqlite3_result_null(context);
    return;
  }
  const auto* grid = static_cast<const CurveGrid*>(sqlite3_user_data(context));
  const std::uint32_t distance =
      hilbert_distance(grid_cell(envelope.min_x + envelope.max_x, grid->min_x, grid->scale_x),
                       grid_cell(envelope.min_y + envelope.max_y, grid->min_y, grid->scale_y));
  CurveCell cell{};
  put_be(cell.distance, distance, 4);
  cell.min_x = round_down(envelope.min_x);
  cell.max_x = round_up(envelope.max_x);
  cell.min_y = round_down(envelope.min_y);
  cell.max_y = round_up(envelope.max_y);
  sqlite3_result_blob(context, &cell, sizeof cell, SQLITE_TRANSIENT);
}

// Reads the indexed entries in curve order into the tree.
bool pack_entries(const std::string& table, const std::string& column, const std::string& key,
                  TreePacker& packer) {
  CurveGrid grid = curve_grid(table);
  if (sqlite3_create_function(gp.db, "rtree_cell", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &grid,
                              cell_function, nullptr, nullptr) != SQLITE_OK) {
    raise_sqlite_error(sqlite3_extended_errcode(gp.db));
    return false;
  }
  // One call per row; ORDER BY names the result column, which is not
  // computed again.
  const std::string sql = "SELECT \"" + key + "\", rtree_cell(\"" + column + "\") AS cell FROM \"" +
                          table + "\" ORDER BY cell";
  sqlite3_stmt* query = gp_prepare_sql(sql.c_str());
  int rc = query == nullptr ? SQLITE_ERROR : SQLITE_ROW;
  while (query != nullptr && (rc = sqlite3_step(query)) == SQLITE_ROW) {
    CurveCell cell;
    if (sqlite3_column_bytes(query, 1) != sizeof cell) continue;  // no envelope to index
    std::memcpy(&cell, sqlite3_column_blob(query, 1), sizeof cell);
    if (!add_cell(
            packer, 0,
            {sqlite3_column_int64(query, 0), cell.min_x, cell.max_x, cell.min_y, cell.max_y})) {
      rc = SQLITE_ABORT;
      break;
    }
  }
  if (query != nullptr && rc != SQLITE_DONE && rc != SQLITE_ABORT) {
    raise_sqlite_error(sqlite3_extended_errcode(gp.db));
  }
  sqlite3_finalize(query);
  sqlite3_create_function(gp.db, "rtree_cell", 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr);
  return rc == SQLITE_DONE;
}

// The leaves' entries reach the _rowid table in row id order. In curve order
// they would land all over its B-tree, and once the table outgrew the page
// cache every entry would cost a page read and a page write; so they collect
// in a temporary table in the order they come and are copied over, sorted by
// SQLite's sorter in bounded memory, into pages that fill one after another.
constexpr const char* kLeafEntries = "temp.mapfeed_rtree_entries";

bool copy_leaf_entries(const std::string& name) {
  const std::string sql = "INSERT INTO \"" + name +
                          "_rowid\" (rowid, nodeno) SELECT id, node FROM " + kLeafEntries +
                          " ORDER BY id";
  return gp_exec(sql.c_str());
}

}  // namespace

bool bulk_fill_rtree(const std::string& table, const std::string& column, const std::string& key) {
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
  const std::string entries = kLeafEntries;
  const std::string drop_entries = "DROP TABLE IF EXISTS " + entries;
  if (!gp_exec(drop_entries.c_str()) ||
      !gp_exec(("CREATE TABLE " + entries + " (id INTEGER, node INTEGER)").c_str())) {
    return false;
  }
  writer.node =
      gp_prepare_sql(("INSERT OR REPLACE INTO \"" + name + "_node\" VALUES (?1, ?2)").c_str());
  writer.rowid = gp_prepare_sql(("INSERT INTO " + entries + " VALUES (?1, ?2)").c_str());
  writer.parent = gp_prepare_sql(("INSERT INTO \"" + name + "_parent\" VALUES (?1, ?2)").c_str());
  TreePacker packer{writer, capacity, {}};
  bool ok = writer.node != nullptr && writer.rowid != nullptr && writer.parent != nullptr &&
            pack_entries(table, column, key, packer) && write_root(packer);
  sqlite3_finalize(writer.node);
  sqlite3_finalize(writer.rowid);
  sqlite3_finalize(writer.parent);
  ok = ok && copy_leaf_entries(name);
  // Dropped after a failure too; the error raised first stays the one reported.
  if (!ok) {
    sqlite3_exec(gp.db, drop_entries.c_str(), nullptr, nullptr, nullptr);
    return false;
  }
  return gp_exec(drop_entries.c_str());
}
