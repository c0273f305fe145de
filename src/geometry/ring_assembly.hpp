// Assembly of a polygon record's rings into polygons. Ring orientation in a
// shapefile (outer rings clockwise, holes counter-clockwise) is not trusted:
// the rings are nested by containment, a ring at even depth is an outer ring
// and one at odd depth a hole of the ring that immediately contains it. For a
// correctly wound record this is exactly the orientation's reading; a record
// wound the wrong way, or a hole that no outer ring contains, comes out right
// as well. Rings keep the orientation they have in the file: the output is the
// data as stored, and neither GeoPackage readers nor PostGIS require one.
// Containment is judged by one vertex of the inner ring that is not on the
// outer ring's boundary, which assumes that the rings of a record do not cross.
#pragma once

#include <cstdint>
#include <vector>

struct RingSpan {
  std::uint32_t start;                // first point in the record's point array
  std::uint32_t count;                // points as stored (the closing point, if stored, included)
  bool closed;                        // the last point repeats the first in x and y
  double min_x, min_y, max_x, max_y;  // bounding box of the points
  double area;                        // absolute area
  std::int32_t parent;                // smallest ring containing this one, or -1
  std::int32_t depth;                 // nesting depth (0: not contained), -1 until known
};

// Y-banded edge lists of one ring, which make repeated point-in-ring tests
// against a ring of many points cheap.
struct EdgeBands {
  std::uint32_t ring;        // index into RingScratch::rings
  std::uint32_t first_band;  // offset into RingScratch::band_offsets
  std::uint32_t band_count;
  double min_y, band_height;
};

// Storage reused from record to record; every vector keeps its capacity.
struct RingScratch {
  std::vector<double> xy;                    // the record's points, x and y interleaved
  std::vector<RingSpan> rings;               // one per part, in file order
  std::vector<std::uint32_t> order;          // rings by left edge, for the containment sweep
  std::vector<std::uint32_t> active;         // sweep: rings whose x range is still open
  std::vector<std::uint32_t> candidates;     // rings whose box contains the current ring's
  std::vector<std::int32_t> bands_of;        // per ring: index into `bands`, or -1
  std::vector<std::uint32_t> tests_against;  // per ring: point-in-ring tests so far
  std::vector<EdgeBands> bands;
  std::vector<std::uint32_t> band_offsets;   // per band: first entry in band_edges
  std::vector<std::uint32_t> band_edges;     // edge start indexes (relative to ring start)
  std::vector<std::uint32_t> hole_offsets;   // per ring: first entry in `holes`
  std::vector<std::uint32_t> hole_fill;      // per ring: next free entry while grouping
  std::vector<std::uint32_t> holes;          // holes grouped by their outer ring
  std::vector<std::uint32_t> output_rings;   // rings in output order
  std::vector<std::uint32_t> polygon_sizes;  // rings per output polygon
};

// Computes each ring's box and area from scratch->xy and scratch->rings
// (start, count and closed filled in), nests the rings, and fills output_rings and
// polygon_sizes: outer rings in file order, each followed by its holes in
// file order.
void assemble_rings(RingScratch* scratch);
