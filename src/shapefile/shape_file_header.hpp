// The 100-byte header of the .shp and .shx files.
#pragma once

#include <cstdint>

#include "base/text_buffer.hpp"
#include "shapefile/input_file.hpp"

struct ShapeFileHeader {
  std::int32_t file_code = 0;    // offset 0, big-endian
  std::int32_t file_length = 0;  // offset 24, big-endian, in 16-bit words
  std::int32_t version = 0;      // offset 28, little-endian
  std::int32_t shape_type = 0;   // offset 32, little-endian
  double xmin = 0;               // offsets 36 to 92: the bounding box
  double ymin = 0;
  double xmax = 0;
  double ymax = 0;
  double zmin = 0;
  double zmax = 0;
  double mmin = 0;
  double mmax = 0;
};

extern ShapeFileHeader shp_header;  // read from the .shp file
extern ShapeFileHeader shx_header;  // read from the .shx file

// The file must stand at its start; afterwards it stands at offset 100.
ShapeFileHeader read_shape_file_header(InputFile& file);
void format_shape_file_header(const ShapeFileHeader& header, TextBuffer& buffer);
