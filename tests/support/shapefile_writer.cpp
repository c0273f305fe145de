/*
 * Turns test shapes and tables into the bytes of .shp, .shx and .dbf files and writes them to
 * disk. shape_content lays out one record, asking the small predicates which blocks its type has;
 * shape_file_bytes puts record headers around those contents, builds the matching index and sets a
 * file header before both. dbf_file_bytes works from the table alone, and write_data_set brings
 * all of them together under one base path. The bytes are built in memory first, and a failed
 * write is reported to GoogleTest instead of being returned.
 */
#include "support/shapefile_writer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>

namespace {

// Types 9, 10, 19 and 20 carry the Z layout without the M part.
bool z_without_m(std::int32_t type) {
  return type == 9 || type == 10 || type == 19 || type == 20;
}
bool has_z(std::int32_t type) {
  return (type >= 11 && type <= 18) || type == 31 || z_without_m(type);
}
// A Z type has measures too unless it is one of the four above: 15 and 23 give true, 9 and 5 give
// false.
bool has_m(std::int32_t type) {
  return (has_z(type) && !z_without_m(type)) || (type >= 21 && type <= 28);
}
// These types have no box and no counts, only the ordinates of one point.
bool is_single_point(std::int32_t type) {
  return type == 1 || type == 9 || type == 11 || type == 21;
}
// These types store a point count but no part count and no part starts.
bool is_multipoint(std::int32_t type) {
  return type == 8 || type == 18 || type == 20 || type == 28;
}

// Joins the parts in order; the part starts written by shape_content are indices into this list.
std::vector<TestPoint> all_points(const TestShape& shape) {
  std::vector<TestPoint> points;
  for (const auto& part : shape.parts) points.insert(points.end(), part.begin(), part.end());
  return points;
}

// Starts inverted, low above high, so the first value sets both ends. A range without values stays
// inverted and reads as 0 to 0, which keeps the infinities out of the files. NaN compares false
// with both ends and so leaves them alone.
struct Range {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();
  void add(double value) {
    low = std::min(low, value);
    high = std::max(high, value);
  }
  double lower() const { return low <= high ? low : 0; }
  double upper() const { return low <= high ? high : 0; }
};

struct Box {
  Range x, y, z, m;
  void add(const TestPoint& p) {
    x.add(p.x);
    y.add(p.y);
    z.add(p.z);
    m.add(p.m);
  }
};

void append_range(std::vector<unsigned char>& bytes, const Range& range) {
  append_le_double(bytes, range.lower());
  append_le_double(bytes, range.upper());
}

// Writes one Z or M block: minimum, maximum, then a value per point. That is 16 + 8n bytes, so 3
// points take 40.
void append_ordinates(std::vector<unsigned char>& bytes, const std::vector<TestPoint>& points,
                      double TestPoint::*ordinate) {
  Range range;
  for (const TestPoint& p : points) range.add(p.*ordinate);
  append_range(bytes, range);
  for (const TestPoint& p : points) append_le_double(bytes, p.*ordinate);
}

}  // namespace

TestShape make_point(std::int32_t type, TestPoint point) {
  return {type, {{point}}, {}, false};
}

TestShape make_shape(std::int32_t type, std::vector<std::vector<TestPoint>> parts) {
  return {type, std::move(parts), {}, false};
}

TestShape make_null_shape() {
  return {};
}

std::vector<unsigned char> shape_content(const TestShape& shape) {
  std::vector<unsigned char> bytes;
  append_le_int32(bytes, shape.type);
  if (shape.type == shape_type::null_shape) return bytes;
  const std::vector<TestPoint> points = all_points(shape);
  const bool z = has_z(shape.type);
  const bool m = has_m(shape.type) && !shape.omit_measures;
  if (is_single_point(shape.type)) {
    // A point type without points is written at the origin.
    const TestPoint p = points.empty() ? TestPoint{} : points.front();
    append_le_double(bytes, p.x);
    append_le_double(bytes, p.y);
    if (z) append_le_double(bytes, p.z);
    if (m) append_le_double(bytes, p.m);
    return bytes;
  }
  Box box;
  for (const TestPoint& p : points) box.add(p);
  // The box is stored as both minimums, then both maximums, so append_range does not fit here.
  append_le_double(bytes, box.x.lower());
  append_le_double(bytes, box.y.lower());
  append_le_double(bytes, box.x.upper());
  append_le_double(bytes, box.y.upper());
  if (!is_multipoint(shape.type))
    append_le_int32(bytes, static_cast<std::int32_t>(shape.parts.size()));
  append_le_int32(bytes, static_cast<std::int32_t>(points.size()));
  if (!is_multipoint(shape.type)) {
    std::int32_t start = 0;
    for (const auto& part : shape.parts) {
      // Each start is the index of the part's first point: parts of 2 and 1 points give 0 and 2.
      append_le_int32(bytes, start);
      start += static_cast<std::int32_t>(part.size());
    }
    if (shape.type == shape_type::multipatch) {
      for (std::size_t i = 0; i < shape.parts.size(); ++i)
        append_le_int32(bytes, i < shape.part_types.size() ? shape.part_types[i] : 0);
    }
  }
  // All x and y pairs come first; Z and M follow as separate blocks and are not interleaved with
  // them.
  for (const TestPoint& p : points) {
    append_le_double(bytes, p.x);
    append_le_double(bytes, p.y);
  }
  if (z) append_ordinates(bytes, points, &TestPoint::z);
  if (m) append_ordinates(bytes, points, &TestPoint::m);
  return bytes;
}

ShapeFiles shape_file_bytes(std::int32_t file_type, const std::vector<TestShape>& records) {
  Box box;
  // Null shapes are left out of the header box even when their parts hold points, since those
  // points are not written.
  for (const TestShape& shape : records)
    if (shape.type != shape_type::null_shape)
      for (const TestPoint& p : all_points(shape)) box.add(p);

  std::vector<unsigned char> body;
  std::vector<unsigned char> index;
  std::int32_t number = 1;
  for (const TestShape& shape : records) {
    const std::vector<unsigned char> content = shape_content(shape);
    // The offset has to be taken before the record is appended, while body.size() is still the
    // record's own start. It counts 16-bit words from the start of the .shp file: after a first
    // record of 8 + 20 bytes, the second gets (100 + 28) / 2 = 64.
    append_be_int32(index, static_cast<std::int32_t>((100 + body.size()) / 2));
    append_be_int32(index, static_cast<std::int32_t>(content.size() / 2));
    append_be_int32(body, number++);
    // The length leaves out the 8 bytes of the record header itself.
    append_be_int32(body, static_cast<std::int32_t>(content.size() / 2));
    body.insert(body.end(), content.begin(), content.end());
  }

  // Both files share this header and differ only in the length field. It must come to exactly 100
  // bytes, as the offsets count on it: seven big-endian integers (28), two little-endian ones (8)
  // and eight doubles (64).
  auto header = [&](std::size_t length) {
    std::vector<unsigned char> bytes;
    append_be_int32(bytes, 9994);
    for (int i = 0; i < 5; ++i) append_be_int32(bytes, 0);
    append_be_int32(bytes, static_cast<std::int32_t>((100 + length) / 2));
    append_le_int32(bytes, 1000);
    append_le_int32(bytes, file_type);
    append_le_double(bytes, box.x.lower());
    append_le_double(bytes, box.y.lower());
    append_le_double(bytes, box.x.upper());
    append_le_double(bytes, box.y.upper());
    append_range(bytes, box.z);
    append_range(bytes, box.m);
    return bytes;
  };
  ShapeFiles files{header(body.size()), header(index.size())};
  files.shp.insert(files.shp.end(), body.begin(), body.end());
  files.shx.insert(files.shx.end(), index.begin(), index.end());
  return files;
}

std::vector<unsigned char> dbf_file_bytes(const TestTable& table) {
  std::vector<unsigned char> bytes;
  // Starts at 1 for the deletion flag in front of each record.
  int record_length = 1;
  for (const TestField& field : table.fields) record_length += field.width;
  bytes.push_back(static_cast<unsigned char>(table.version));
  bytes.push_back(static_cast<unsigned char>(table.year));
  bytes.push_back(static_cast<unsigned char>(table.month));
  bytes.push_back(static_cast<unsigned char>(table.day));
  append_le_int32(bytes, static_cast<std::int32_t>(table.rows.size()));
  // Header length: 32 fixed bytes, 32 per field and the terminator, so two fields give 97.
  append_le_int16(bytes, static_cast<std::int16_t>(32 + 32 * table.fields.size() + 1));
  append_le_int16(bytes, static_cast<std::int16_t>(record_length));
  // Only 12 bytes are filled so far; the rest must exist before byte 29 is set.
  bytes.resize(32, 0);
  bytes[29] = static_cast<unsigned char>(table.language_driver);
  for (const TestField& field : table.fields) {
    std::vector<unsigned char> descriptor(32, 0);
    // A shorter name stays padded with zeros; one of 11 bytes or more fills the space with no zero
    // at the end.
    std::memcpy(descriptor.data(), field.name.data(), std::min<std::size_t>(field.name.size(), 11));
    descriptor[11] = static_cast<unsigned char>(field.type);
    descriptor[16] = static_cast<unsigned char>(field.width);
    descriptor[17] = static_cast<unsigned char>(field.decimals);
    bytes.insert(bytes.end(), descriptor.begin(), descriptor.end());
  }
  bytes.push_back(0x0D);
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    const bool deleted = row < table.deleted.size() && table.deleted[row];
    bytes.push_back(deleted ? '*' : ' ');
    for (std::size_t i = 0; i < table.fields.size(); ++i) {
      const TestField& field = table.fields[i];
      std::string text = i < table.rows[row].size() ? table.rows[row][i] : "";
      const std::size_t width = static_cast<std::size_t>(field.width);
      // Cutting keeps the record at record_length bytes and the subtraction below from wrapping.
      // The end is lost, for numbers too: "12345" in a width of 3 becomes "123".
      if (text.size() > width) text.resize(width);
      const std::string pad(width - text.size(), ' ');
      const bool right = field.type == 'N' || field.type == 'F';
      text = right ? pad + text : text + pad;
      bytes.insert(bytes.end(), text.begin(), text.end());
    }
  }
  bytes.push_back(0x1A);
  return bytes;
}

void append_le_int16(std::vector<unsigned char>& bytes, std::int16_t value) {
  // The unsigned copy keeps the bit pattern of negative values: -2 is written as FE FF.
  const auto v = static_cast<std::uint16_t>(value);
  bytes.push_back(static_cast<unsigned char>(v & 0xFF));
  bytes.push_back(static_cast<unsigned char>(v >> 8));
}

void append_le_int32(std::vector<unsigned char>& bytes, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8)
    bytes.push_back(static_cast<unsigned char>(v >> shift));
}

// The file headers, record headers and index entries need this order for codes, lengths and
// offsets, while record contents are little-endian.
void append_be_int32(std::vector<unsigned char>& bytes, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.push_back(static_cast<unsigned char>(v >> shift));
}

void append_le_double(std::vector<unsigned char>& bytes, double value) {
  std::uint64_t v;
  // Copies the bits of the double unchanged; the shifts then fix the byte order whatever the host
  // uses.
  std::memcpy(&v, &value, sizeof v);
  for (int shift = 0; shift < 64; shift += 8)
    bytes.push_back(static_cast<unsigned char>(v >> shift));
}

void write_file_bytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // One check covers both steps, because after a failed open the stream stays failed and write
  // does nothing.
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

void write_file_text(const std::string& path, const std::string& text) {
  write_file_bytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

void write_data_set(const std::string& base, std::int32_t file_type,
                    const std::vector<TestShape>& records, const TestTable& table,
                    const std::string& projection) {
  const ShapeFiles files = shape_file_bytes(file_type, records);
  write_file_bytes(base + ".shp", files.shp);
  write_file_bytes(base + ".shx", files.shx);
  write_file_bytes(base + ".dbf", dbf_file_bytes(table));
  // Without a projection, a .prj already at this base is left in place.
  if (!projection.empty()) write_file_text(base + ".prj", projection);
}
