/*
 * Builds a small data set in memory, tells where its parts lie, and damages chosen bytes before
 * the files are written. A test takes sound_data_set, finds an offset through sound_layout,
 * applies one of the damage functions and ends with write_data_set_bytes. Builders and layout
 * share the field widths and the shapes, so the offsets follow when those change. An offset
 * outside the file throws instead of leaving the data set undamaged unnoticed.
 */
#include "support/corrupt_data_set.hpp"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kNameWidth = 8;
constexpr int kValueWidth = 6;

// The x values start at ten times the row number, so a geometry shows its row: row 2 runs through
// x = 20, 21 and 22.
std::vector<TestShape> sound_shapes(int rows) {
  std::vector<TestShape> shapes;
  for (int r = 1; r <= rows; ++r) {
    const double x = r * 10.0;
    shapes.push_back(
        make_shape(shape_type::polyline_m, {{{x, 0, 0, 1}, {x + 1, 1, 0, 2}, {x + 2, 0, 0, 3}}}));
  }
  return shapes;
}

// Name and value fit their widths up to row 99999, which gives "row99999" with 8 characters and
// 999990 with 6.
TestTable sound_table(int rows) {
  TestTable table{{{"NAME", 'C', kNameWidth, 0}, {"VAL", 'N', kValueWidth, 0}}, {}, {}};
  for (int r = 1; r <= rows; ++r)
    table.rows.push_back({"row" + std::to_string(r), std::to_string(r * 10)});
  return table;
}

// With width 0 the end of the file itself is a valid offset, which cut_at and insert_bytes rely
// on.
void check_inside(const std::vector<unsigned char>& file, std::size_t offset, std::size_t width) {
  if (offset + width > file.size()) throw std::out_of_range("damage outside the file");
}

// Overwrites the bytes at `offset` with those `append` writes of `value`.
template <typename Value>
void put_value(std::vector<unsigned char>& file, std::size_t offset, Value value,
               void (*append)(std::vector<unsigned char>&, Value)) {
  // The copy below overwrites existing elements and cannot grow the file, so the room is checked
  // first. `append` must write exactly sizeof(Value) bytes.
  check_inside(file, offset, sizeof(Value));
  std::vector<unsigned char> bytes;
  append(bytes, value);
  std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<long>(offset));
}

}  // namespace

DataSetBytes sound_data_set(int rows) {
  const ShapeFiles shapes = shape_file_bytes(shape_type::polyline_m, sound_shapes(rows));
  return {shapes.shp, shapes.shx, dbf_file_bytes(sound_table(rows)), ""};
}

DataSetBytes sound_data_set_with_field(const TestField& extra, const std::string& text, int rows) {
  TestTable table = sound_table(rows);
  table.fields.push_back(extra);
  for (std::vector<std::string>& row : table.rows) row.push_back(text);
  // Only the .dbf is replaced; the .shp and .shx still match it row by row. The extra descriptor
  // moves the terminator and the records, so the .dbf offsets of sound_layout do not fit this set.
  DataSetBytes set = sound_data_set(rows);
  set.dbf = dbf_file_bytes(table);
  return set;
}

DataSetLayout sound_layout() {
  DataSetLayout layout;
  // Each sound shape has one part and three points, so the size of one holds for all.
  layout.shp_content_size = shape_content(sound_shapes(1)[0]).size();
  // The file header takes 100 bytes and each record header 8, so row 3 starts at 100 + 2 * (8 +
  // content size).
  for (int r = 0; r < kSoundRows; ++r)
    layout.shp_records.push_back(100 + r * (8 + layout.shp_content_size));
  // A 32-byte header and two 32-byte descriptors put the terminator at 96.
  layout.dbf_terminator = 32 + 32 * 2;
  // The deletion flag adds one byte: 1 + 8 + 6 = 15. The records therefore start at 97, 112, 127
  // and 142.
  layout.dbf_record_length = 1 + kNameWidth + kValueWidth;
  for (int r = 0; r < kSoundRows; ++r)
    layout.dbf_records.push_back(layout.dbf_terminator + 1 + r * layout.dbf_record_length);
  return layout;
}

void cut_at(std::vector<unsigned char>& file, std::size_t size) {
  check_inside(file, size, 0);
  file.resize(size);
}

void put_byte(std::vector<unsigned char>& file, std::size_t offset, unsigned char value) {
  check_inside(file, offset, 1);
  file[offset] = value;
}

// Inverting all bits guarantees a changed byte whatever was there, as put_byte cannot: 0x03
// becomes 0xFC.
void flip_byte(std::vector<unsigned char>& file, std::size_t offset) {
  check_inside(file, offset, 1);
  file[offset] = static_cast<unsigned char>(~file[offset]);
}

void put_le16(std::vector<unsigned char>& file, std::size_t offset, std::int16_t value) {
  put_value(file, offset, value, append_le_int16);
}

void put_le32(std::vector<unsigned char>& file, std::size_t offset, std::int32_t value) {
  put_value(file, offset, value, append_le_int32);
}

void put_be32(std::vector<unsigned char>& file, std::size_t offset, std::int32_t value) {
  put_value(file, offset, value, append_be_int32);
}

// Moves everything behind the offset, so layout offsets beyond it are out by `count` afterwards.
void insert_bytes(std::vector<unsigned char>& file, std::size_t offset, std::size_t count) {
  check_inside(file, offset, 0);
  file.insert(file.begin() + static_cast<long>(offset), count, 0xAB);
}

// Rows count from 1 and entries take 8 bytes, so row 3 is at 116. A position of 228 is stored as
// 114. The length in the entry's second half stays as it was.
void point_index_entry(DataSetBytes& set, int row, std::int64_t position) {
  put_be32(set.shx, 100 + 8 * static_cast<std::size_t>(row - 1),
           static_cast<std::int32_t>(position / 2));
}

void write_data_set_bytes(const std::string& base, const DataSetBytes& set) {
  write_file_bytes(base + ".shp", set.shp);
  write_file_bytes(base + ".shx", set.shx);
  write_file_bytes(base + ".dbf", set.dbf);
  // Skipping the write does not remove a .prj that already lies under the same base name.
  if (!set.prj.empty()) write_file_text(base + ".prj", set.prj);
}
