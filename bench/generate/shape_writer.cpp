/*
 * Serialises shapes into a main file and an index file that advance together. open_shape_set
 * reserves both headers with zeros, each write call composes one record in the shared content
 * buffer, widens the running box and hands over to emit_record, and close_shape_set goes back to
 * fill the headers in. The byte count, record count and box live in the writer and are final only
 * after the last record, so a set that is never closed keeps blank headers.
 */
#include "shape_writer.hpp"

#include <algorithm>
#include <cstring>

#include "output_file.hpp"

namespace {

constexpr std::int32_t header_bytes = 100;

void put_le32(std::vector<unsigned char>& out, std::int32_t value) {
  auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

// The format mixes byte orders: record headers, index entries and file lengths are big-endian,
// while shape types, part and vertex counts and coordinates are little-endian.
void put_be32(std::vector<unsigned char>& out, std::int32_t value) {
  auto bits = static_cast<std::uint32_t>(value);
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

void put_le_double(std::vector<unsigned char>& out, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

void put_doubles(std::vector<unsigned char>& out, const std::vector<double>& values) {
  for (double value : values) put_le_double(out, value);
}

// Needs at least one value, because both iterators are dereferenced.
void put_range(std::vector<unsigned char>& out, const std::vector<double>& values) {
  auto [low, high] = std::minmax_element(values.begin(), values.end());
  put_le_double(out, *low);
  put_le_double(out, *high);
}

void grow_box(ShapeBox& box, double xmin, double ymin, double xmax, double ymax) {
  // The first record replaces the zeros set at opening; merging with them would stretch the box to
  // the origin.
  if (box.empty) {
    box.xmin = xmin, box.ymin = ymin, box.xmax = xmax, box.ymax = ymax;
    box.empty = false;
    return;
  }
  box.xmin = std::min(box.xmin, xmin), box.ymin = std::min(box.ymin, ymin);
  box.xmax = std::max(box.xmax, xmax), box.ymax = std::max(box.ymax, ymax);
}

void grow_range(double& low, double& high, const std::vector<double>& values, bool first) {
  auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  low = first ? *lo : std::min(low, *lo);
  high = first ? *hi : std::max(high, *hi);
}

// Appends the record header to shp and the index entry to shx, then the content.
void emit_record(ShapeSetWriter& writer) {
  // Lengths and offsets count 16-bit words, and this one leaves out the 8-byte record header: a
  // point has 4 + 8 + 8 = 20 bytes, so 10 words.
  auto words = static_cast<std::int32_t>(writer.content.size() / 2);
  std::vector<unsigned char> head;
  put_be32(head, writer.record_count + 1);
  put_be32(head, words);
  std::vector<unsigned char> index;
  // Must be taken before shp_bytes grows, as it is where this record's header starts. For points
  // the first entry is 100 / 2 = 50 and the second (100 + 28) / 2 = 64.
  put_be32(index, static_cast<std::int32_t>(writer.shp_bytes / 2));
  put_be32(index, words);
  write_bytes(writer.shp, head.data(), head.size());
  write_bytes(writer.shp, writer.content.data(), writer.content.size());
  write_bytes(writer.shx, index.data(), index.size());
  writer.shp_bytes += head.size() + writer.content.size();
  ++writer.record_count;
}

std::vector<unsigned char> compose_header(const ShapeSetWriter& writer, std::uint64_t bytes) {
  std::vector<unsigned char> out;
  put_be32(out, 9994);
  for (int i = 0; i < 5; ++i) put_be32(out, 0);
  // This length covers the whole file, header included, and is the one field that differs between
  // the two headers.
  put_be32(out, static_cast<std::int32_t>(bytes / 2));
  put_le32(out, 1000);
  put_le32(out, writer.shape_type);
  const ShapeBox& box = writer.box;
  for (double value :
       {box.xmin, box.ymin, box.xmax, box.ymax, box.zmin, box.zmax, box.mmin, box.mmax})
    put_le_double(out, value);
  return out;
}

void write_header(std::FILE* file, const std::vector<unsigned char>& header) {
  if (std::fseek(file, 0, SEEK_SET) != 0) std::perror("seek");
  write_bytes(file, header.data(), header.size());
}

}  // namespace

void open_shape_set(ShapeSetWriter& writer, const std::string& base, std::int32_t shape_type) {
  writer.shp = open_output(base + ".shp");
  writer.shx = open_output(base + ".shx");
  writer.shape_type = shape_type;
  writer.record_count = 0;
  writer.shp_bytes = header_bytes;
  writer.box = ShapeBox{0, 0, 0, 0, 0, 0, 0, 0, true};
  // Room for the headers, filled in by close_shape_set.
  std::vector<unsigned char> blank(header_bytes, 0);
  write_bytes(writer.shp, blank.data(), blank.size());
  write_bytes(writer.shx, blank.data(), blank.size());
}

void write_point_record(ShapeSetWriter& writer, double x, double y) {
  writer.content.clear();
  put_le32(writer.content, writer.shape_type);
  put_le_double(writer.content, x);
  put_le_double(writer.content, y);
  grow_box(writer.box, x, y, x, y);
  emit_record(writer);
}

void write_parted_record(ShapeSetWriter& writer, const PartedShape& shape) {
  std::vector<unsigned char>& out = writer.content;
  out.clear();
  put_le32(out, writer.shape_type);
  // The shape must have at least one vertex, and y as many values as x.
  auto [xmin, xmax] = std::minmax_element(shape.x.begin(), shape.x.end());
  auto [ymin, ymax] = std::minmax_element(shape.y.begin(), shape.y.end());
  for (double value : {*xmin, *ymin, *xmax, *ymax}) put_le_double(out, value);
  put_le32(out, static_cast<std::int32_t>(shape.parts.size()));
  put_le32(out, static_cast<std::int32_t>(shape.x.size()));
  for (std::int32_t part : shape.parts) put_le32(out, part);
  for (std::size_t i = 0; i < shape.x.size(); ++i) {
    put_le_double(out, shape.x[i]);
    put_le_double(out, shape.y[i]);
  }
  if (writer.shape_type == 13) {
    // emit_record raises the count, so the ranges have to grow before it runs. Without the flag, Z
    // values of 10 to 12 in the first record would leave zmin at its initial 0.
    bool first = writer.record_count == 0;
    put_range(out, shape.z);
    put_doubles(out, shape.z);
    put_range(out, shape.m);
    put_doubles(out, shape.m);
    grow_range(writer.box.zmin, writer.box.zmax, shape.z, first);
    grow_range(writer.box.mmin, writer.box.mmax, shape.m, first);
  }
  grow_box(writer.box, *xmin, *ymin, *xmax, *ymax);
  emit_record(writer);
}

void close_shape_set(ShapeSetWriter& writer) {
  // An index entry is two 4-byte integers, so three records give 100 + 24 = 124 bytes.
  std::uint64_t shx_bytes = header_bytes + 8ULL * static_cast<std::uint64_t>(writer.record_count);
  write_header(writer.shp, compose_header(writer, writer.shp_bytes));
  write_header(writer.shx, compose_header(writer, shx_bytes));
  close_output(writer.shp);
  close_output(writer.shx);
}
