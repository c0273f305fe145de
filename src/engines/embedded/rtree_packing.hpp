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
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "engines/embedded/external_sort.hpp"

namespace embedded {

struct RtreeCell {
  std::int64_t id;  // row id in a leaf, child node number above
  float min_x, max_x, min_y, max_y;
};

// The extent of the rows, which scales the curve; rows without one get an
// empty grid, and their leaves, though less compact, stay right.
struct CurveGrid {
  double min_x = 0, min_y = 0, scale_x = 0, scale_y = 0;
};
CurveGrid curve_grid(double min_x, double min_y, double max_x, double max_y);

// An entry to index, with its place on the curve.
struct CurveEntry {
  std::uint32_t distance;
  RtreeCell cell;
};

// The sorts' orders are types, not function pointers, so that the compiler
// inlines the comparisons of the sorts and merges of a million entries.
struct CurveOrder {
  bool operator()(const CurveEntry& a, const CurveEntry& b) const {
    return a.distance != b.distance ? a.distance < b.distance : a.cell.id < b.cell.id;
  }
};

using CurveSort = ExternalSort<CurveEntry, CurveOrder>;

// An envelope rounded outwards, with its place on the curve.
CurveEntry curve_entry(const CurveGrid& grid, std::int64_t id, double min_x, double max_x,
                       double min_y, double max_y);

// How the fill reaches SQLite: the caller's own prepare and step, which
// report a failure as the caller reports its errors.
struct RtreeSql {
  void* context;
  // nullptr after reporting the error
  sqlite3_stmt* (*prepare)(void* context, const std::string& sql);
  // Steps to the end and resets; false after reporting the error.
  bool (*step_done)(void* context, sqlite3_stmt* statement);
};

enum class RtreeFill { done, failed, spill_failed };

// Writes the entries, sorted (their sort finished), into the new, empty
// R-tree `name`. `failed` has been reported through `sql`; `spill_failed`
// (a temporary file that could not be written or read) has not.
RtreeFill fill_rtree(const RtreeSql& sql, const std::string& name, CurveSort& entries);

}  // namespace embedded
