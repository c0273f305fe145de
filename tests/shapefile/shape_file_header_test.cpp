/*
 * Checks how the 100-byte header of a shape file is read and how its values are printed. The tests
 * build the bytes in memory, write them to a temporary file and read them back through one helper
 * that opens and closes the stream. One test compares the whole report, the other tries the
 * lengths from 0 to 100 bytes.
 */
#include "shapefile/shape_file_header.hpp"

#include <gtest/gtest.h>

#include "support/fatal_capture.hpp"
#include "support/shapefile_writer.hpp"
#include "support/temp_dir.hpp"

namespace {

ShapeFileHeader read_header_from(const std::string& path, long* end_position = nullptr) {
  InputFile file{std::fopen(path.c_str(), "rb"), path};
  const ShapeFileHeader header = read_shape_file_header(file);
  // The position has to be taken before the stream is closed.
  if (end_position != nullptr) *end_position = std::ftell(file.stream);
  std::fclose(file.stream);
  return header;
}

}  // namespace

TEST(ShapeFileHeader, ReadsAndReportsEveryValue) {
  TempDir dir;
  // An odd file code and version are reported as read, never checked.
  std::vector<unsigned char> bytes;
  append_be_int32(bytes, 9995);
  // The five unused words are filled with a non-zero pattern, so a field read from the wrong
  // offset shows up in the report.
  for (int i = 0; i < 5; ++i) append_be_int32(bytes, 0x7F7F7F7F);
  append_be_int32(bytes, 500);
  // The byte order changes here: the first 28 bytes are big-endian, and the version, the shape
  // type and the eight doubles are little-endian.
  append_le_int32(bytes, 999);
  append_le_int32(bytes, 25);
  for (double v : {-84.323853, 33.881992, 0.0, 36.5, 1.0, 2.0, -1e9, 7.125})
    append_le_double(bytes, v);
  // 1000 bytes agree with the stated 500 words of 16 bits. The data after the header also lets the
  // position check prove that reading stops at 100.
  bytes.resize(1000, 0);
  write_file_bytes(dir.file("a.shp"), bytes);

  long end = 0;
  const ShapeFileHeader header = read_header_from(dir.file("a.shp"), &end);
  EXPECT_EQ(end, 100);
  TextBuffer report;
  format_shape_file_header(header, report);
  EXPECT_EQ(report.text,
            "File code                  = 9995\n"
            "File length (16-bit words) = 500\n"
            "Version                    = 999\n"
            "Shape type                 = 25\n"
            "\n"
            "Bounding box xmin          = -84.323853\n"
            "Bounding box ymin          = 33.881992\n"
            "Bounding box xmax          = 0.000000\n"
            "Bounding box ymax          = 36.500000\n"
            "Bounding box zmin          = 1.000000\n"
            "Bounding box zmax          = 2.000000\n"
            "Bounding box mmin          = -1000000000.000000\n"
            "Bounding box mmax          = 7.125000\n");
}

// Every cut inside the 100 bytes ends the run naming the file.
TEST(ShapeFileHeader, TruncatedHeaderEndsTheRun) {
  TempDir dir;
  const std::vector<unsigned char> full =
      shape_file_bytes(shape_type::point, {make_point(shape_type::point, {1, 2})}).shp;
  const std::string path = dir.file("cut.shp");
  for (std::size_t length = 0; length < 100; ++length) {
    SCOPED_TRACE(length);
    write_file_bytes(path, std::vector<unsigned char>(full.begin(), full.begin() + length));
    EXPECT_EQ(fatal_message_of([&] { read_header_from(path); }),
              "Unexpected end of file " + path + ".");
  }
  // Exactly 100 bytes are enough, with no record after them; an empty message means that the run
  // was not ended.
  write_file_bytes(path, std::vector<unsigned char>(full.begin(), full.begin() + 100));
  EXPECT_EQ(fatal_message_of([&] { read_header_from(path); }), "");
}
