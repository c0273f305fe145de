// Writes a .shp/.shx pair record by record; the headers, which need the final
// file lengths and bounding box, are written when the set is closed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct ShapeBox {
  double xmin, ymin, xmax, ymax;  // file bounding box, grown by every record
  double zmin, zmax, mmin, mmax;  // ranges of Z and M, left 0 without them
  bool empty;                     // no coordinate seen yet
};

struct ShapeSetWriter {
  std::FILE* shp;                      // main file, records appended
  std::FILE* shx;                      // index file, one entry per record
  std::int32_t shape_type;             // 1, 3, 5 or 13
  std::int32_t record_count;           // records written so far
  std::uint64_t shp_bytes;             // bytes written to shp, header included
  ShapeBox box;                        // bounding box over all records
  std::vector<unsigned char> content;  // scratch buffer for one record
};

// A multi-part record: parts[i] is the index of the first vertex of part i.
// z and m are used by PolyLineZ only and then hold one value per vertex.
struct PartedShape {
  std::vector<std::int32_t> parts;
  std::vector<double> x, y, z, m;
};

// Opens base.shp and base.shx for writing; ends the process on failure.
void open_shape_set(ShapeSetWriter& writer, const std::string& base, std::int32_t shape_type);
void write_point_record(ShapeSetWriter& writer, double x, double y);
void write_parted_record(ShapeSetWriter& writer, const PartedShape& shape);
// Writes both headers and closes the files.
void close_shape_set(ShapeSetWriter& writer);
