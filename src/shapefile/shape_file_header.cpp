/*
 * Reads the header layout that the .shp and .shx files share and prints it. The reader returns a
 * value instead of filling a global, so the caller decides which of the two headers it belongs to.
 * The reads follow the file's order, and the byte order changes partway through.
 */
#include "shapefile/shape_file_header.hpp"

#include "shapefile/byte_order.hpp"

ShapeFileHeader shp_header;
ShapeFileHeader shx_header;

ShapeFileHeader read_shape_file_header(InputFile& file) {
  ShapeFileHeader header;
  header.file_code = read_be_int32(file);
  // Skips offsets 4 to 23, so that the next read starts at offset 24.
  seek_by(file, 20);  // bytes without meaning in the format
  header.file_length = read_be_int32(file);
  header.version = read_le_int32(file);
  header.shape_type = read_le_int32(file);
  // The list must keep the file's order: x and y minima come before their maxima, while z and m
  // come in pairs. Eight doubles from offset 36 end at 100.
  for (double* value : {&header.xmin, &header.ymin, &header.xmax, &header.ymax, &header.zmin,
                        &header.zmax, &header.mmin, &header.mmax})
    *value = read_le_double(file);
  return header;
}

void format_shape_file_header(const ShapeFileHeader& h, TextBuffer& buffer) {
  text_format(buffer,
              "File code                  = %i\n"
              "File length (16-bit words) = %i\n"
              "Version                    = %i\n"
              "Shape type                 = %i\n"
              "\n"
              "Bounding box xmin          = %f\n"
              "Bounding box ymin          = %f\n"
              "Bounding box xmax          = %f\n"
              "Bounding box ymax          = %f\n"
              "Bounding box zmin          = %f\n"
              "Bounding box zmax          = %f\n"
              "Bounding box mmin          = %f\n"
              "Bounding box mmax          = %f\n",
              h.file_code, h.file_length, h.version, h.shape_type, h.xmin, h.ymin, h.xmax, h.ymax,
              h.zmin, h.zmax, h.mmin, h.mmax);
}
