// Writes small shapefile data sets (.shp, .shx, .dbf, .prj) for tests, from
// point and part lists and rows of texts. The byte builders return the whole
// file so that a test can damage or extend it before writing it out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shape_type {
inline constexpr std::int32_t null_shape = 0;
inline constexpr std::int32_t point = 1;
inline constexpr std::int32_t polyline = 3;
inline constexpr std::int32_t polygon = 5;
inline constexpr std::int32_t multipoint = 8;
inline constexpr std::int32_t point_z = 11;
inline constexpr std::int32_t polyline_z = 13;
inline constexpr std::int32_t polygon_z = 15;
inline constexpr std::int32_t multipoint_z = 18;
inline constexpr std::int32_t point_m = 21;
inline constexpr std::int32_t polyline_m = 23;
inline constexpr std::int32_t polygon_m = 25;
inline constexpr std::int32_t multipoint_m = 28;
inline constexpr std::int32_t multipatch = 31;
}  // namespace shape_type

struct TestPoint {
  double x = 0;
  double y = 0;
  double z = 0;  // written for the Z types only
  double m = 0;  // written for the Z and M types
};

// One record. Point types take the first point of the first part;
// multipoint types take every point of every part as one list.
struct TestShape {
  std::int32_t type = shape_type::null_shape;  // 0 writes a null shape whatever the parts
  std::vector<std::vector<TestPoint>> parts;   // the points of each part
  std::vector<std::int32_t> part_types;        // multipatch only, one per part (default 0)
  bool omit_measures = false;  // leave out the optional M range and values (Z types)
};

TestShape make_point(std::int32_t type, TestPoint point);
TestShape make_shape(std::int32_t type, std::vector<std::vector<TestPoint>> parts);
TestShape make_null_shape();

// A record's content, from its shape type on, little-endian as stored.
std::vector<unsigned char> shape_content(const TestShape& shape);

// The whole .shp and .shx files for `records`, the header shape type being
// `file_type` and the header box spanning every point written.
struct ShapeFiles {
  std::vector<unsigned char> shp;
  std::vector<unsigned char> shx;
};
ShapeFiles shape_file_bytes(std::int32_t file_type, const std::vector<TestShape>& records);

struct TestField {
  std::string name;  // up to 11 bytes are written
  char type = 'C';
  int width = 10;    // 0 to 255
  int decimals = 0;  // 0 to 255
};

struct TestTable {
  std::vector<TestField> fields;
  std::vector<std::vector<std::string>> rows;  // texts per field; N and F right-aligned
  std::vector<bool> deleted;                   // per row, missing rows are not deleted
  int version = 3;
  int year = 126;  // years since 1900
  int month = 1;
  int day = 2;
  int language_driver = 0;
};

// The whole .dbf file: header, descriptors, terminator, records, end mark.
std::vector<unsigned char> dbf_file_bytes(const TestTable& table);

// Little helpers for hand-made bytes.
void append_le_int16(std::vector<unsigned char>& bytes, std::int16_t value);
void append_le_int32(std::vector<unsigned char>& bytes, std::int32_t value);
void append_be_int32(std::vector<unsigned char>& bytes, std::int32_t value);
void append_le_double(std::vector<unsigned char>& bytes, double value);

void write_file_bytes(const std::string& path, const std::vector<unsigned char>& bytes);
void write_file_text(const std::string& path, const std::string& text);

// Writes <base>.shp, <base>.shx and <base>.dbf (the table as given, normally
// one row per record); a non-empty `projection` is written to <base>.prj.
void write_data_set(const std::string& base, std::int32_t file_type,
                    const std::vector<TestShape>& records, const TestTable& table,
                    const std::string& projection = "");
