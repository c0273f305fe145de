#include "geometry/ring_assembly.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

enum class Place : std::uint8_t { outside, inside, boundary };

void measure_ring(const double* xy, RingSpan* ring) {
  const double* p = xy + 2 * std::size_t{ring->start};
  double min_x = std::numeric_limits<double>::infinity(), min_y = min_x;
  double max_x = -min_x, max_y = -min_x;
  double twice_area = 0;
  std::uint32_t n = ring->count;
  for (std::uint32_t i = 0; i < n; ++i) {
    double x = p[2 * i], y = p[2 * i + 1];
    std::uint32_t j = i + 1 == n ? 0 : i + 1;
    twice_area += x * p[2 * j + 1] - p[2 * j] * y;
    min_x = std::min(min_x, x), max_x = std::max(max_x, x);
    min_y = std::min(min_y, y), max_y = std::max(max_y, y);
  }
  ring->min_x = min_x, ring->min_y = min_y, ring->max_x = max_x, ring->max_y = max_y;
  ring->area = std::isnan(twice_area) ? 0 : std::fabs(twice_area) / 2;
  ring->parent = -1;
  ring->depth = -1;
}

bool box_contains(const RingSpan& outer, const RingSpan& inner) {
  return outer.min_x <= inner.min_x && outer.max_x >= inner.max_x && outer.min_y <= inner.min_y &&
         outer.max_y >= inner.max_y;
}

// Where (px, py) lies relative to the edge from a to b, as a crossing of the
// ray towards +x: toggles `inside` when the edge crosses it; true when the
// point lies on the edge.
inline bool on_edge_or_cross(const double* a, const double* b, double px, double py, bool* inside) {
  double ax = a[0], ay = a[1], bx = b[0], by = b[1];
  double cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  if (cross == 0 && std::min(ax, bx) <= px && px <= std::max(ax, bx) && std::min(ay, by) <= py &&
      py <= std::max(ay, by))
    return true;
  if (ay <= py) {
    if (by > py && cross > 0) *inside = !*inside;
  } else if (by <= py && cross < 0) {
    *inside = !*inside;
  }
  return false;
}

Place locate_in_ring_plain(const double* xy, const RingSpan& ring, double px, double py) {
  const double* p = xy + 2 * std::size_t{ring.start};
  bool inside = false;
  for (std::uint32_t i = 0; i < ring.count; ++i) {
    std::uint32_t j = i + 1 == ring.count ? 0 : i + 1;
    if (on_edge_or_cross(p + 2 * i, p + 2 * j, px, py, &inside)) return Place::boundary;
  }
  return inside ? Place::inside : Place::outside;
}

std::uint32_t band_of(const EdgeBands& bands, double y) {
  double band = std::floor((y - bands.min_y) / bands.band_height);
  if (!(band >= 0)) return 0;  // NaN included
  if (band >= bands.band_count) return bands.band_count - 1;
  return static_cast<std::uint32_t>(band);
}

// Builds the banded edge lists of `ring_index`, unless its edges span so many
// bands that the lists would cost more than they save. Returns the index into
// scratch->bands, or -1.
std::int32_t build_edge_bands(RingScratch* scratch, std::uint32_t ring_index) {
  const RingSpan& ring = scratch->rings[ring_index];
  const double* p = scratch->xy.data() + 2 * std::size_t{ring.start};
  EdgeBands bands{};
  bands.ring = ring_index;
  bands.band_count = std::clamp<std::uint32_t>(ring.count / 4, 1, 4096);
  bands.min_y = ring.min_y;
  bands.band_height = (ring.max_y - ring.min_y) / bands.band_count;
  if (!(bands.band_height > 0) || !std::isfinite(bands.band_height)) return -1;
  bands.first_band = static_cast<std::uint32_t>(scratch->band_offsets.size());

  // Two passes, counting then filling, in the manner of a CSR matrix.
  std::vector<std::uint32_t>& offsets = scratch->band_offsets;
  offsets.resize(offsets.size() + bands.band_count + 1, 0);
  std::uint32_t* count = offsets.data() + bands.first_band;
  std::uint64_t total = 0;
  for (std::uint32_t i = 0; i < ring.count; ++i) {
    std::uint32_t j = i + 1 == ring.count ? 0 : i + 1;
    std::uint32_t low = band_of(bands, std::min(p[2 * i + 1], p[2 * j + 1]));
    std::uint32_t high = band_of(bands, std::max(p[2 * i + 1], p[2 * j + 1]));
    for (std::uint32_t b = low; b <= high; ++b) ++count[b + 1];
    total += high - low + 1;
  }
  if (total > 16 * std::uint64_t{ring.count} + bands.band_count) {
    offsets.resize(bands.first_band);
    return -1;
  }
  std::uint32_t base = static_cast<std::uint32_t>(scratch->band_edges.size());
  count[0] = base;
  for (std::uint32_t b = 1; b <= bands.band_count; ++b) count[b] += count[b - 1];
  scratch->band_edges.resize(base + total);
  // count[b] now is the fill position of band b; after filling it is the end
  // of band b, that is the start of band b + 1, so shift back at the end.
  for (std::uint32_t i = 0; i < ring.count; ++i) {
    std::uint32_t j = i + 1 == ring.count ? 0 : i + 1;
    std::uint32_t low = band_of(bands, std::min(p[2 * i + 1], p[2 * j + 1]));
    std::uint32_t high = band_of(bands, std::max(p[2 * i + 1], p[2 * j + 1]));
    for (std::uint32_t b = low; b <= high; ++b) scratch->band_edges[count[b]++] = i;
  }
  for (std::uint32_t b = bands.band_count; b > 0; --b) count[b] = count[b - 1];
  count[0] = base;
  scratch->bands.push_back(bands);
  return static_cast<std::int32_t>(scratch->bands.size() - 1);
}

Place locate_in_bands(const RingScratch& scratch, const EdgeBands& bands, double px, double py) {
  const RingSpan& ring = scratch.rings[bands.ring];
  const double* p = scratch.xy.data() + 2 * std::size_t{ring.start};
  const std::uint32_t* offsets = scratch.band_offsets.data() + bands.first_band;
  std::uint32_t band = band_of(bands, py);
  bool inside = false;
  for (std::uint32_t e = offsets[band]; e < offsets[band + 1]; ++e) {
    std::uint32_t i = scratch.band_edges[e];
    std::uint32_t j = i + 1 == ring.count ? 0 : i + 1;
    if (on_edge_or_cross(p + 2 * i, p + 2 * j, px, py, &inside)) return Place::boundary;
  }
  return inside ? Place::inside : Place::outside;
}

// Rings of many points that are tested more than once get banded edge lists.
constexpr std::uint32_t banding_min_points = 64;

Place locate_in_ring(RingScratch* scratch, std::uint32_t ring_index, double px, double py) {
  if (scratch->bands_of[ring_index] < 0 && scratch->rings[ring_index].count >= banding_min_points &&
      ++scratch->tests_against[ring_index] == 2)
    scratch->bands_of[ring_index] = build_edge_bands(scratch, ring_index);
  std::int32_t bands = scratch->bands_of[ring_index];
  if (bands >= 0) return locate_in_bands(*scratch, scratch->bands[bands], px, py);
  return locate_in_ring_plain(scratch->xy.data(), scratch->rings[ring_index], px, py);
}

// True when ring `inner` lies inside ring `outer`, judged by its first vertex
// that is not on the boundary of `outer` (then by its edges' midpoints). A
// ring lying wholly on the other's boundary counts as inside: its box is
// within and its area smaller, so it can only run along it from within.
bool ring_inside(RingScratch* scratch, std::uint32_t inner, std::uint32_t outer) {
  const RingSpan& ring = scratch->rings[inner];
  const double* p = scratch->xy.data() + 2 * std::size_t{ring.start};
  for (std::uint32_t i = 0; i < ring.count; ++i) {
    Place place = locate_in_ring(scratch, outer, p[2 * i], p[2 * i + 1]);
    if (place != Place::boundary) return place == Place::inside;
  }
  for (std::uint32_t i = 0; i < ring.count; ++i) {
    std::uint32_t j = i + 1 == ring.count ? 0 : i + 1;
    Place place = locate_in_ring(scratch, outer, (p[2 * i] + p[2 * j]) / 2,
                                 (p[2 * i + 1] + p[2 * j + 1]) / 2);
    if (place != Place::boundary) return place == Place::inside;
  }
  return true;
}

double sort_key(double value) {
  return std::isnan(value) ? std::numeric_limits<double>::infinity() : value;
}

// True when the rings' boxes overlap less along y than along x: the total
// extent of the boxes on an axis over the span they cover there. Islands
// strung out from north to south are best swept along y.
bool sweep_along_y(const std::vector<RingSpan>& rings) {
  double low_x = std::numeric_limits<double>::infinity(), low_y = low_x;
  double high_x = -low_x, high_y = -low_x;
  double extent_x = 0, extent_y = 0;
  for (const RingSpan& ring : rings) {
    if (!(ring.max_x - ring.min_x >= 0) || !(ring.max_y - ring.min_y >= 0)) continue;
    low_x = std::min(low_x, ring.min_x), high_x = std::max(high_x, ring.max_x);
    low_y = std::min(low_y, ring.min_y), high_y = std::max(high_y, ring.max_y);
    extent_x += ring.max_x - ring.min_x, extent_y += ring.max_y - ring.min_y;
  }
  return extent_y * (high_x - low_x) < extent_x * (high_y - low_y);
}

// Finds each ring's parent: the ring of smallest area among those whose box
// holds its box and that contain it. A sweep along one axis keeps only the
// rings whose range on it is still open, so disjoint rings are rarely
// compared; only the remaining box candidates get a point-in-ring test.
void find_parents(RingScratch* scratch) {
  std::vector<RingSpan>& rings = scratch->rings;
  const bool along_y = sweep_along_y(rings);
  auto low = [&rings, along_y](std::uint32_t r) {
    return along_y ? rings[r].min_y : rings[r].min_x;
  };
  auto high = [&rings, along_y](std::uint32_t r) {
    return along_y ? rings[r].max_y : rings[r].max_x;
  };
  std::vector<std::uint32_t>& order = scratch->order;
  order.resize(rings.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  // A container has the larger area, so on equal starts it comes first.
  std::sort(order.begin(), order.end(), [&rings, &low](std::uint32_t a, std::uint32_t b) {
    double ka = sort_key(low(a)), kb = sort_key(low(b));
    if (ka != kb) return ka < kb;
    if (rings[a].area != rings[b].area) return rings[a].area > rings[b].area;
    return a < b;
  });
  scratch->active.clear();
  for (std::uint32_t r : order) {
    const RingSpan& ring = rings[r];
    scratch->candidates.clear();
    std::size_t kept = 0;
    for (std::uint32_t c : scratch->active) {
      if (high(c) < low(r)) continue;  // closed: can hold no later ring
      scratch->active[kept++] = c;
      if (rings[c].area > ring.area && box_contains(rings[c], ring))
        scratch->candidates.push_back(c);
    }
    scratch->active.resize(kept);
    scratch->active.push_back(r);
    std::sort(scratch->candidates.begin(), scratch->candidates.end(),
              [&rings](std::uint32_t a, std::uint32_t b) {
                return rings[a].area != rings[b].area ? rings[a].area < rings[b].area : a < b;
              });
    for (std::uint32_t c : scratch->candidates) {
      if (ring_inside(scratch, r, c)) {
        rings[r].parent = static_cast<std::int32_t>(c);
        break;
      }
    }
  }
}

// Nesting depth of ring r, filled in along its chain of parents (which have
// strictly larger areas, so the chain ends).
std::int32_t depth_of(std::vector<RingSpan>& rings, std::uint32_t r) {
  std::int32_t steps = 0;
  std::int32_t at = static_cast<std::int32_t>(r);
  for (; at >= 0 && rings[at].depth < 0; at = rings[at].parent) ++steps;
  std::int32_t depth = at < 0 ? steps - 1 : rings[at].depth + steps;
  for (std::int32_t i = static_cast<std::int32_t>(r); i >= 0 && rings[i].depth < 0;
       i = rings[i].parent)
    rings[i].depth = depth--;
  return rings[r].depth;
}

}  // namespace

void assemble_rings(RingScratch* scratch) {
  std::vector<RingSpan>& rings = scratch->rings;
  const std::uint32_t ring_count = static_cast<std::uint32_t>(rings.size());
  scratch->output_rings.clear();
  scratch->polygon_sizes.clear();
  if (ring_count == 1) {
    scratch->output_rings.push_back(0);
    scratch->polygon_sizes.push_back(1);
    return;
  }
  for (RingSpan& ring : rings) measure_ring(scratch->xy.data(), &ring);
  scratch->bands_of.assign(ring_count, -1);
  scratch->tests_against.assign(ring_count, 0);
  scratch->bands.clear();
  scratch->band_offsets.clear();
  scratch->band_edges.clear();
  find_parents(scratch);

  // Group the holes under their outer rings, keeping file order in each group.
  std::vector<std::uint32_t>& offsets = scratch->hole_offsets;
  offsets.assign(ring_count + 1, 0);
  for (std::uint32_t r = 0; r < ring_count; ++r)
    if (depth_of(rings, r) % 2 == 1) ++offsets[rings[r].parent + 1];
  for (std::uint32_t r = 0; r < ring_count; ++r) offsets[r + 1] += offsets[r];
  scratch->holes.resize(offsets[ring_count]);
  scratch->hole_fill.assign(offsets.begin(), offsets.end() - 1);
  for (std::uint32_t r = 0; r < ring_count; ++r)
    if (rings[r].depth % 2 == 1) scratch->holes[scratch->hole_fill[rings[r].parent]++] = r;

  for (std::uint32_t r = 0; r < ring_count; ++r) {
    if (rings[r].depth % 2 == 1) continue;
    scratch->output_rings.push_back(r);
    scratch->output_rings.insert(scratch->output_rings.end(), scratch->holes.begin() + offsets[r],
                                 scratch->holes.begin() + offsets[r + 1]);
    scratch->polygon_sizes.push_back(1 + offsets[r + 1] - offsets[r]);
  }
}
