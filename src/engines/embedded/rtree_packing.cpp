#include "engines/embedded/rtree_packing.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace embedded {

namespace {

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

// A leaf entry and the leaf that holds it: a row of the _rowid table.
struct LeafLink {
  std::int64_t id;
  std::int64_t node;
};

// The sorts' orders are types, not function pointers, so that the compiler
// inlines the comparisons of the sorts and merges of a million entries.
struct ById {
  bool operator()(const LeafLink& a, const LeafLink& b) const { return a.id < b.id; }
};

using LinkSort = ExternalSort<LeafLink, ById>;

struct RtreeWriter {
  const RtreeSql& sql;
  sqlite3_stmt* node;    // INSERT OR REPLACE INTO .._node
  sqlite3_stmt* parent;  // INSERT INTO .._parent
  LinkSort* links;       // the leaf links, for the _rowid table
  std::vector<unsigned char> blob;
  bool spill_failed = false;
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
  return writer.sql.step_done(writer.sql.context, writer.node);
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
  for (const RtreeCell& cell : packer.levels[level]) {
    if (level == 0) {
      if (packer.writer.links->add({cell.id, number})) continue;
      packer.writer.spill_failed = true;
      return false;
    }
    sqlite3_bind_int64(packer.writer.parent, 1, cell.id);
    sqlite3_bind_int64(packer.writer.parent, 2, number);
    if (!packer.writer.sql.step_done(packer.writer.sql.context, packer.writer.parent)) return false;
  }
  return true;
}

bool add_cell(TreePacker& packer, std::size_t level, const RtreeCell& cell);

// Writes the node being filled at `level`, which is not the root, and passes
// its bounds to the level above.
bool write_lower_node(TreePacker& packer, std::size_t level) {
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
  if (packer.levels[level].size() == packer.capacity && !write_lower_node(packer, level)) {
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
      if (!write_lower_node(packer, level)) return false;
      continue;
    }
    const std::vector<RtreeCell>& cells = packer.levels[level];
    return write_node(packer.writer, 1, static_cast<int>(level), cells.data(), cells.size()) &&
           write_links(packer, level, 1);
  }
  return true;
}

constexpr std::uint32_t kCurveSide = 1u << 16;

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

// The leaves' entries reach the _rowid table in row id order: in curve order
// they would land all over its B-tree, and once the table outgrew the page
// cache every entry would cost a page read and a page write. They go many
// rows to a statement, which saves most of a statement's cost per row.
constexpr int kLinksPerInsert = 256;

std::string link_insert(const std::string& name, int rows) {
  std::string sql = "INSERT INTO \"" + name + "_rowid\" (rowid, nodeno) VALUES (?, ?)";
  for (int i = 1; i < rows; ++i) sql += ", (?, ?)";
  return sql;
}

RtreeFill write_rowid_table(const RtreeSql& sql, const std::string& name, LinkSort& links) {
  if (!links.finish()) return RtreeFill::spill_failed;
  sqlite3_stmt* batch = sql.prepare(sql.context, link_insert(name, kLinksPerInsert));
  sqlite3_stmt* single =
      batch != nullptr ? sql.prepare(sql.context, link_insert(name, 1)) : nullptr;
  bool ok = batch != nullptr && single != nullptr;
  std::vector<LeafLink> pending;
  const auto insert = [&](sqlite3_stmt* statement, std::size_t from, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      sqlite3_bind_int64(statement, static_cast<int>(2 * i + 1), pending[from + i].id);
      sqlite3_bind_int64(statement, static_cast<int>(2 * i + 2), pending[from + i].node);
    }
    return sql.step_done(sql.context, statement);
  };
  LeafLink link;
  while (ok && links.next(&link)) {
    pending.push_back(link);
    if (pending.size() == kLinksPerInsert) {
      ok = insert(batch, 0, pending.size());
      pending.clear();
    }
  }
  for (std::size_t i = 0; ok && i < pending.size(); ++i) ok = insert(single, i, 1);
  sqlite3_finalize(batch);
  sqlite3_finalize(single);
  if (!ok) return RtreeFill::failed;
  return links.failed() ? RtreeFill::spill_failed : RtreeFill::done;
}

// The node size that SQLite chose when it made the (empty) root; 0 after a
// failure.
int node_size(const RtreeSql& sql, const std::string& name) {
  sqlite3_stmt* query =
      sql.prepare(sql.context, "SELECT length(data) FROM \"" + name + "_node\" WHERE nodeno = 1");
  if (query == nullptr) return 0;
  const int size = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : 0;
  sqlite3_finalize(query);
  return size;
}

}  // namespace

CurveGrid curve_grid(double min_x, double min_y, double max_x, double max_y) {
  CurveGrid grid;
  // The centres passed are twice each centre: min + max.
  grid.min_x = 2 * min_x;
  grid.min_y = 2 * min_y;
  const double span_x = 2 * (max_x - min_x);
  const double span_y = 2 * (max_y - min_y);
  grid.scale_x = span_x > 0 ? (kCurveSide - 1) / span_x : 0;
  grid.scale_y = span_y > 0 ? (kCurveSide - 1) / span_y : 0;
  return grid;
}

CurveEntry curve_entry(const CurveGrid& grid, std::int64_t id, double min_x, double max_x,
                       double min_y, double max_y) {
  return {hilbert_distance(grid_cell(min_x + max_x, grid.min_x, grid.scale_x),
                           grid_cell(min_y + max_y, grid.min_y, grid.scale_y)),
          {id, round_down(min_x), round_up(max_x), round_down(min_y), round_up(max_y)}};
}

RtreeFill fill_rtree(const RtreeSql& sql, const std::string& name, CurveSort& entries) {
  const int size = node_size(sql, name);
  const std::size_t capacity = size > 4 ? static_cast<std::size_t>(size - 4) / 24 : 0;
  if (capacity < 2) return RtreeFill::failed;
  LinkSort links(ById{});
  RtreeWriter writer{sql, nullptr, nullptr, &links,
                     std::vector<unsigned char>(static_cast<std::size_t>(size))};
  writer.node =
      sql.prepare(sql.context, "INSERT OR REPLACE INTO \"" + name + "_node\" VALUES (?1, ?2)");
  writer.parent =
      writer.node != nullptr
          ? sql.prepare(sql.context, "INSERT INTO \"" + name + "_parent\" VALUES (?1, ?2)")
          : nullptr;
  TreePacker packer{writer, capacity, {}};
  bool ok = writer.node != nullptr && writer.parent != nullptr;
  CurveEntry entry;
  while (ok && entries.next(&entry)) ok = add_cell(packer, 0, entry.cell);
  ok = ok && write_root(packer);
  sqlite3_finalize(writer.node);
  sqlite3_finalize(writer.parent);
  if (writer.spill_failed || (ok && entries.failed())) return RtreeFill::spill_failed;
  if (!ok) return RtreeFill::failed;
  return write_rowid_table(sql, name, links);
}

}  // namespace embedded
