#include "data_sets.hpp"

#include <cmath>
#include <numbers>

#include "attributes.hpp"
#include "output_file.hpp"
#include "shape_writer.hpp"

namespace {

constexpr char wgs84_text[] =
    "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
    "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

// Seeds differ per set so that the sets do not share coordinates.
constexpr std::uint64_t base_seed = 20261218;
constexpr std::uint64_t refusal_seed = 20261219;
constexpr int kRankField = 7;

// Line vertices walk in small steps from a start kept this far inside the
// lon/lat bounds, so that no walk can leave them.
constexpr double walk_step = 0.05;
constexpr double walk_margin = 10.0;

void add_vertex(PartedShape& shape, double x, double y) {
  shape.x.push_back(x);
  shape.y.push_back(y);
}

// One to three parts, two to forty vertices in all, each part at least two.
void compose_line(PartedShape& shape, RandomSource& source, bool with_z) {
  shape = PartedShape{};
  int part_count = chance(source, 0.8) ? 1 : chance(source, 0.75) ? 2 : 3;
  auto total = static_cast<int>(uniform_int(source, 2 * part_count, 40));
  double x = uniform_real(source, -180.0 + walk_margin, 180.0 - walk_margin);
  double y = uniform_real(source, -90.0 + walk_margin, 90.0 - walk_margin);
  double z = uniform_real(source, 0.0, 3000.0);
  double m = 0.0;
  for (int part = 0; part < part_count; ++part) {
    int count = part + 1 < part_count ? total / part_count
                                      : total - (part_count - 1) * (total / part_count);
    shape.parts.push_back(static_cast<std::int32_t>(shape.x.size()));
    x += 0.1, y += 0.1;
    for (int i = 0; i < count; ++i) {
      double dx = uniform_real(source, -walk_step, walk_step);
      double dy = uniform_real(source, -walk_step, walk_step);
      x += dx, y += dy;
      add_vertex(shape, x, y);
      if (!with_z) continue;
      z += uniform_real(source, -20.0, 20.0);
      m += std::hypot(dx, dy);
      shape.z.push_back(z);
      shape.m.push_back(m);
    }
  }
}

// A closed star-shaped ring around (cx, cy): evenly spaced angles and a radius
// between half and all of the given one keep it simple, and every edge stays
// farther than 0.43 radius from the centre once it has six vertices or more.
// Clockwise rings are outer rings, counter-clockwise ones holes.
void add_ring(PartedShape& shape, RandomSource& source, double cx, double cy, double radius,
              int vertices, bool clockwise) {
  shape.parts.push_back(static_cast<std::int32_t>(shape.x.size()));
  double start = uniform_real(source, 0.0, 2.0 * std::numbers::pi);
  double first_x = 0, first_y = 0;
  for (int i = 0; i < vertices; ++i) {
    double step = 2.0 * std::numbers::pi * i / vertices;
    double angle = clockwise ? start - step : start + step;
    double r = radius * uniform_real(source, 0.5, 1.0);
    double x = cx + r * std::cos(angle);
    double y = cy + r * std::sin(angle);
    if (i == 0) first_x = x, first_y = y;
    add_vertex(shape, x, y);
  }
  add_vertex(shape, first_x, first_y);
}

struct PolygonCell {
  double x0, y0, width, height;  // the record's own cell of the grid
};

PolygonCell polygon_cell(std::int64_t record, std::int64_t records) {
  auto columns =
      static_cast<std::int64_t>(std::ceil(std::sqrt(2.0 * static_cast<double>(records))));
  std::int64_t rows = (records + columns - 1) / columns;
  double width = 360.0 / static_cast<double>(columns);
  double height = 170.0 / static_cast<double>(rows);
  return {-180.0 + width * static_cast<double>(record % columns),
          -85.0 + height * static_cast<double>(record / columns), width, height};
}

// Five to two hundred vertices in all. Most records are one ring; some have a
// hole, some two or three outer rings side by side in their own parts of the
// cell, which keeps outer rings apart and every record apart from the others.
void compose_polygon(PartedShape& shape, RandomSource& source, std::int64_t record,
                     std::int64_t records) {
  shape = PartedShape{};
  PolygonCell cell = polygon_cell(record, records);
  double pick = uniform_real(source, 0.0, 1.0);
  int outer_count = pick < 0.85 ? 1 : pick < 0.95 ? 2 : 3;
  bool with_hole = pick >= 0.7 && pick < 0.85 ? true : outer_count > 1 && chance(source, 0.3);
  auto total = static_cast<int>(uniform_int(source, 5, 200));
  int per_outer = std::max(total / outer_count, with_hole ? 11 : 5);
  double sub_width = cell.width / outer_count;
  double radius = 0.45 * std::min(sub_width, cell.height);
  for (int ring = 0; ring < outer_count; ++ring) {
    double cx = cell.x0 + sub_width * (ring + 0.5);
    double cy = cell.y0 + cell.height * 0.5;
    // A ring of n distinct vertices takes n + 1 points with its closing one.
    bool hole_here = with_hole && ring == 0;
    int hole_points = hole_here ? std::max(4, per_outer / 4) : 0;
    add_ring(shape, source, cx, cy, radius, per_outer - hole_points - 1, true);
    if (hole_here) add_ring(shape, source, cx, cy, 0.35 * radius, hole_points - 1, false);
  }
}

void write_prj(const std::string& path) {
  std::FILE* file = open_output(path);
  write_bytes(file, wgs84_text, sizeof wgs84_text - 1);
  close_output(file);
}

}  // namespace

void write_data_set(const DataSet& set, const std::string& dir, std::int32_t records) {
  std::string base = dir + "/" + set.name;
  RandomSource source{base_seed + static_cast<std::uint64_t>(set.shape_type)};
  ShapeSetWriter shapes;
  open_shape_set(shapes, base, set.shape_type);
  DbfWriter table;
  open_dbf(table, base + ".dbf", attribute_fields, records);
  PartedShape shape;
  // Drawn apart from the records' own numbers, so that a variant holds the
  // same records as the set it varies.
  RandomSource refusals{refusal_seed};
  for (std::int64_t record = 0; record < records; ++record) {
    switch (set.shape_type) {
      case 1:
        write_point_record(shapes, uniform_real(source, -179.5, 179.5),
                           uniform_real(source, -89.5, 89.5));
        break;
      case 5:
        compose_polygon(shape, source, record, records);
        write_parted_record(shapes, shape);
        break;
      default:
        compose_line(shape, source, set.shape_type == 13);
        write_parted_record(shapes, shape);
        break;
    }
    compose_attributes(table, source, record);
    if (set.refused_share > 0 && chance(refusals, set.refused_share)) {
      set_dbf_field(table, kRankField, "  -1");  // the whole field: it may hold a rank
    }
    write_dbf_row(table);
  }
  close_shape_set(shapes);
  close_dbf(table);
  write_prj(base + ".prj");
}
