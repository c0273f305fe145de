// Filling a new, empty SQLite R-tree in one pass: every level is packed in
// the order of a Hilbert curve through the entries' centres, so memory does
// not grow with the table. The entries are put in that order, and the leaf
// links in row id order for the _rowid table, by an external sort: SQLite's
// own sorter, with its generic record comparison, took several times longer.
// The nodes go straight into the R-tree's shadow tables, which is many times
// faster than inserting one entry after the other. The nodes keep SQLite's
// format: a 2-byte depth (root only) and 2-byte cell count, then cells of an
// 8-byte id and four 4-byte floats (min x, max x, min y, max y), all
// big-endian; floats are rounded outwards, as SQLite rounds them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engines/embedded/embedded_kept_envelopes.hpp"
#include "engines/embedded/embedded_state.hpp"
#include "engines/embedded/external_sort.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace embedded {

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
  sqlite3_stmt* node;    // INSERT OR REPLACE INTO .._node
  sqlite3_stmt* parent;  // INSERT INTO .._parent
  LinkSort* links;       // the leaf links, for the _rowid table
  std::vector<unsigned char> blob;
};

bool raise_spill_error() {
  diag_raise(kSqlDiskFull, "58030", "the R-tree build could not write its temporary file");
  return false;
}

bool write_node(GpConnection& gp, RtreeWriter& writer, std::int64_t number, int depth,
                const RtreeCell* cells, std::size_t count) {
  std::fill(writer.blob.begin(), writer.blob.end(), 0);
  put_be(writer.blob.data(), static_cast<std::uint64_t>(depth), 2);
  put_be(writer.blob.data() + 2, count, 2);
  for (std::size_t i = 0; i < count; ++i) put_cell(writer.blob.data() + 4 + 24 * i, cells[i]);
  sqlite3_bind_int64(writer.node, 1, number);
  sqlite3_bind_blob(writer.node, 2, writer.blob.data(), static_cast<int>(writer.blob.size()),
                    SQLITE_STATIC);
  return gp_step_done(gp, writer.node);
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

bool write_links(GpConnection& gp, TreePacker& packer, std::size_t level, std::int64_t number) {
  for (const RtreeCell& cell : packer.levels[level]) {
    if (level == 0) {
      if (!packer.writer.links->add({cell.id, number})) return raise_spill_error();
      continue;
    }
    sqlite3_bind_int64(packer.writer.parent, 1, cell.id);
    sqlite3_bind_int64(packer.writer.parent, 2, number);
    if (!gp_step_done(gp, packer.writer.parent)) return false;
  }
  return true;
}

bool add_cell(GpConnection& gp, TreePacker& packer, std::size_t level, const RtreeCell& cell);

// Writes the node being filled at `level`, which is not the root, and passes
// its bounds to the level above.
bool write_lower_node(GpConnection& gp, TreePacker& packer, std::size_t level) {
  const std::vector<RtreeCell>& cells = packer.levels[level];
  const std::int64_t number = packer.next_node++;
  if (!write_node(gp, packer.writer, number, 0, cells.data(), cells.size()) ||
      !write_links(gp, packer, level, number)) {
    return false;
  }
  const RtreeCell bounds = bounds_of(cells.data(), cells.size(), number);
  packer.levels[level].clear();
  return add_cell(gp, packer, level + 1, bounds);
}

bool add_cell(GpConnection& gp, TreePacker& packer, std::size_t level, const RtreeCell& cell) {
  if (level == packer.levels.size()) {
    packer.levels.emplace_back();
    packer.levels.back().reserve(packer.capacity);
  }
  if (packer.levels[level].size() == packer.capacity && !write_lower_node(gp, packer, level)) {
    return false;
  }
  packer.levels[level].push_back(cell);
  return true;
}

// Writes the nodes still being filled, bottom up; the top one is the root.
// A table without entries keeps the empty root that SQLite made.
bool write_root(GpConnection& gp, TreePacker& packer) {
  for (std::size_t level = 0; level < packer.levels.size(); ++level) {
    if (level + 1 < packer.levels.size()) {
      if (!write_lower_node(gp, packer, level)) return false;
      continue;
    }
    const std::vector<RtreeCell>& cells = packer.levels[level];
    return write_node(gp, packer.writer, 1, static_cast<int>(level), cells.data(), cells.size()) &&
           write_links(gp, packer, level, 1);
  }
  return true;
}

// The extent of the layer's rows, which scales the curve; a table without
// one gets an empty extent, and its leaves, though less compact, stay right.
struct CurveGrid {
  double min_x = 0, min_y = 0, scale_x = 0, scale_y = 0;
};

constexpr std::uint32_t kCurveSide = 1u << 16;

CurveGrid curve_grid(GpConnection& gp, const std::string& table) {
  CurveGrid grid;
  const GpLayer* layer = find_layer(gp, table);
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

// An entry to index, with its place on the curve.
struct CurveEntry {
  std::uint32_t distance;
  RtreeCell cell;
};

struct CurveOrder {
  bool operator()(const CurveEntry& a, const CurveEntry& b) const {
    return a.distance != b.distance ? a.distance < b.distance : a.cell.id < b.cell.id;
  }
};

using CurveSort = ExternalSort<CurveEntry, CurveOrder>;

// An envelope rounded outwards, with its place on the curve.
CurveEntry curve_entry(const CurveGrid& grid, std::int64_t id, const GpEnvelope& envelope) {
  return {hilbert_distance(grid_cell(envelope.min_x + envelope.max_x, grid.min_x, grid.scale_x),
                           grid_cell(envelope.min_y + envelope.max_y, grid.min_y, grid.scale_y)),
          {id, round_down(envelope.min_x), round_up(envelope.max_x), round_down(envelope.min_y),
           round_up(envelope.max_y)}};
}

struct EntryFeed {
  CurveGrid grid;
  CurveSort* entries;
};

bool add_kept_entry(const KeptEnvelope& kept, void* context) {
  auto* feed = static_cast<EntryFeed*>(context);
  return feed->entries->add(
      curve_entry(feed->grid, kept.id, {kept.min_x, kept.max_x, kept.min_y, kept.max_y}));
}

// Reads every row's envelope from the table; a geometry without an envelope
// (NULL or empty) is not indexed.
bool read_table_entries(GpConnection& gp, const std::string& table, const std::string& column,
                        const std::string& key, EntryFeed& feed) {
  const std::string sql = "SELECT \"" + key + "\", \"" + column + "\" FROM \"" + table + "\"";
  sqlite3_stmt* query = gp_prepare_sql(gp, sql.c_str());
  if (query == nullptr) return false;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(query)) == SQLITE_ROW) {
    GpEnvelope envelope;
    if (!geometry_blob_envelope(static_cast<const unsigned char*>(sqlite3_column_blob(query, 1)),
                                sqlite3_column_bytes(query, 1), &envelope)) {
      continue;
    }
    if (!feed.entries->add(curve_entry(feed.grid, sqlite3_column_int64(query, 0), envelope))) {
      rc = SQLITE_ABORT;
      break;
    }
  }
  if (rc != SQLITE_DONE && rc != SQLITE_ABORT)
    raise_sqlite_error(gp, sqlite3_extended_errcode(gp.db));
  sqlite3_finalize(query);
  if (rc == SQLITE_ABORT) return raise_spill_error();
  return rc == SQLITE_DONE;
}

// The entries come from the envelopes kept while the load's rows went in,
// when they cover the table: reading the table back took a load of points
// 40% of its R-tree's time, and reads every page of a table of polygons.
bool collect_entries(GpConnection& gp, const std::string& table, const std::string& column,
                     const std::string& key, CurveSort& entries) {
  EntryFeed feed{curve_grid(gp, table), &entries};
  bool failed = false;
  const bool kept = read_kept_envelopes(gp, table, add_kept_entry, &feed, &failed);
  if (failed) return raise_spill_error();
  if (!kept && !read_table_entries(gp, table, column, key, feed)) return false;
  return entries.finish() || raise_spill_error();
}

// Packs the entries, in curve order, into the tree.
bool pack_entries(GpConnection& gp, CurveSort& entries, TreePacker& packer) {
  CurveEntry entry;
  while (entries.next(&entry)) {
    if (!add_cell(gp, packer, 0, entry.cell)) return false;
  }
  return !entries.failed() || raise_spill_error();
}

// The leaves' entries reach the _rowid table in row id order: in curve order
// they would land all over its B-tree, and once the table outgrew the page
// cache every entry would cost a page read and a page write. They go many
// rows to a statement, which saves most of a statement's cost per row.
constexpr int kLinksPerInsert = 256;

sqlite3_stmt* prepare_link_insert(GpConnection& gp, const std::string& name, int rows) {
  std::string sql = "INSERT INTO \"" + name + "_rowid\" (rowid, nodeno) VALUES (?, ?)";
  for (int i = 1; i < rows; ++i) sql += ", (?, ?)";
  return gp_prepare_sql(gp, sql.c_str());
}

bool write_rowid_table(GpConnection& gp, const std::string& name, LinkSort& links) {
  if (!links.finish()) return raise_spill_error();
  sqlite3_stmt* batch = prepare_link_insert(gp, name, kLinksPerInsert);
  sqlite3_stmt* single = prepare_link_insert(gp, name, 1);
  bool ok = batch != nullptr && single != nullptr;
  std::vector<LeafLink> pending;
  const auto insert = [&](sqlite3_stmt* statement, std::size_t from, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      sqlite3_bind_int64(statement, static_cast<int>(2 * i + 1), pending[from + i].id);
      sqlite3_bind_int64(statement, static_cast<int>(2 * i + 2), pending[from + i].node);
    }
    return gp_step_done(gp, statement);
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
  return ok && (!links.failed() || raise_spill_error());
}

}  // namespace

bool bulk_fill_rtree(GpConnection& gp, const std::string& table, const std::string& column,
                     const std::string& key) {
  std::string name = "rtree_" + table + "_" + column;
  // The node size that SQLite chose when it made the (empty) root.
  std::string sql = "SELECT length(data) FROM \"" + name + "_node\" WHERE nodeno = 1";
  sqlite3_stmt* size_query = gp_prepare_sql(gp, sql.c_str());
  if (size_query == nullptr) return false;
  int node_size = sqlite3_step(size_query) == SQLITE_ROW ? sqlite3_column_int(size_query, 0) : 0;
  sqlite3_finalize(size_query);
  std::size_t capacity = node_size > 4 ? static_cast<std::size_t>(node_size - 4) / 24 : 0;
  if (capacity < 2) return false;
  CurveSort entries(CurveOrder{});
  if (!collect_entries(gp, table, column, key, entries)) return false;
  LinkSort links(ById{});
  RtreeWriter writer{};
  writer.blob.resize(static_cast<std::size_t>(node_size));
  writer.links = &links;
  writer.node =
      gp_prepare_sql(gp, ("INSERT OR REPLACE INTO \"" + name + "_node\" VALUES (?1, ?2)").c_str());
  writer.parent =
      gp_prepare_sql(gp, ("INSERT INTO \"" + name + "_parent\" VALUES (?1, ?2)").c_str());
  TreePacker packer{writer, capacity, {}};
  const bool ok = writer.node != nullptr && writer.parent != nullptr &&
                  pack_entries(gp, entries, packer) && write_root(gp, packer);
  sqlite3_finalize(writer.node);
  sqlite3_finalize(writer.parent);
  return ok && write_rowid_table(gp, name, links);
}

}  // namespace embedded
