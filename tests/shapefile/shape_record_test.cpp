/*
 * Checks how the type, the counts and the place of the measures are worked out from the raw bytes
 * of one shape record. A table lists the counts to store for a type and the values expected back;
 * one parameterised test builds the record and asks the functions about it. Separate tests cover
 * the null shape, unknown types and byte order.
 */
#include "shapefile/shape_record.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/fatal_capture.hpp"

namespace {

// A record of `type` with the point and part counts where its layout keeps
// them, padded to `size` bytes, one byte into its buffer so that every read
// is unaligned.
struct TestRecord {
  std::vector<unsigned char> buffer;
  const unsigned char* bytes() const { return buffer.data() + 1; }
};

// Writes the lowest byte first. The cast to unsigned makes the shifts well defined for negative
// counts: -3 becomes FD FF FF FF.
void put_le_int32(unsigned char* at, std::int32_t value) {
  for (int i = 0; i < 4; ++i)
    at[i] = static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (8 * i));
}

TestRecord make_record(std::int32_t type, std::int32_t points, std::int32_t parts) {
  TestRecord record;
  // 64 bytes hold the type and the counts but not the measures, which some rows place at 324 or
  // far beyond. The functions must therefore compute the location without reading there.
  record.buffer.assign(1 + 64, 0);
  unsigned char* bytes = record.buffer.data() + 1;
  put_le_int32(bytes, type);
  // A multipoint has its point count right after the 4-byte type and the 32-byte box, at 36. Lines
  // and polygons have the part count there and the point count at 40.
  const bool multipoint = type == 8 || type == 18 || type == 20 || type == 28;
  if (multipoint) {
    put_le_int32(bytes + 36, points);
  } else {
    put_le_int32(bytes + 36, parts);
    put_le_int32(bytes + 40, points);
  }
  return record;
}

struct MeasureCase {
  // Becomes part of the generated test name, so it must be unique and use only letters, digits and
  // underscores.
  const char* name;
  std::int32_t type;
  std::int32_t points;
  std::int32_t parts;
  std::int32_t expected_points;
  std::int32_t expected_parts;
  std::int32_t expected_count;
  // Counted from the start of the record. For polyline_z with 10 points and 2 parts: 44 + 2 * 4 +
  // 10 * 16 = 212, then 16 + 80 for the z range and values and 16 for the m range, giving 324. The
  // huge multipoint needs 64 bits, as 16 times its count does not fit in 32.
  std::int64_t expected_offset;
};

// name                      type  N   P  points parts count offset
const MeasureCase kMeasureCases[] = {
    {"point", 1, 0, 0, 1, 1, 0, 0},
    {"point_z_without_m", 9, 0, 0, 1, 1, 0, 0},
    {"point_z", 11, 0, 0, 1, 1, 1, 28},
    {"point_m", 21, 0, 0, 1, 1, 1, 20},
    {"polyline", 3, 7, 2, 7, 2, 0, 0},
    {"polyline_z_without_m", 10, 7, 2, 7, 2, 0, 0},
    {"polyline_z", 13, 10, 2, 10, 2, 10, 324},
    {"polyline_m", 23, 10, 2, 10, 2, 10, 228},
    {"polygon", 5, 10, 2, 10, 2, 0, 0},
    {"polygon_z", 15, 10, 2, 10, 2, 10, 324},
    {"polygon_z_without_m", 19, 10, 2, 10, 2, 0, 0},
    {"polygon_m", 25, 10, 2, 10, 2, 10, 228},
    {"multipoint", 8, 5, 0, 5, 5, 0, 0},
    {"multipoint_z", 18, 5, 0, 5, 5, 5, 192},
    {"multipoint_z_without_m", 20, 5, 0, 5, 5, 0, 0},
    {"multipoint_m", 28, 5, 0, 5, 5, 5, 136},
    {"polygon_m_negative_points", 25, -3, 1, -3, 1, 0, 0},
    {"polygon_m_negative_parts", 25, 3, -1, 3, -1, 0, 0},
    {"multipoint_m_huge_count", 28, 0x7fffffff, 0, 0x7fffffff, 0x7fffffff, 0x7fffffff,
     56 + 16 * std::int64_t{0x7fffffff}},
};

class ShapeRecordMeasures : public testing::TestWithParam<MeasureCase> {};

TEST_P(ShapeRecordMeasures, LocatesCountsAndMeasures) {
  const MeasureCase& c = GetParam();
  const TestRecord record = make_record(c.type, c.points, c.parts);
  EXPECT_EQ(shape_record_type(record.bytes()), c.type);
  EXPECT_EQ(shape_record_num_points(record.bytes()), c.expected_points);
  EXPECT_EQ(shape_record_num_parts(record.bytes()), c.expected_parts);
  const MeasureLocation measures = shape_record_measures(record.bytes());
  EXPECT_EQ(measures.count, c.expected_count);
  // Without measures the offset has no meaning, so it is not compared.
  if (c.expected_count > 0) {
    EXPECT_EQ(measures.offset, c.expected_offset);
  }
}

INSTANTIATE_TEST_SUITE_P(AllKnownTypes, ShapeRecordMeasures, testing::ValuesIn(kMeasureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeRecordMeasures, NullShapeHasNone) {
  // Only the type is present, so looking for counts would read past the array.
  const unsigned char null_shape[4] = {0, 0, 0, 0};
  EXPECT_EQ(shape_record_measures(null_shape).count, 0);
}

TEST(ShapeRecordMeasures, UnknownTypeEndsTheRun) {
  for (const std::int32_t type : {31, 2, -1}) {
    SCOPED_TRACE(type);
    const TestRecord record = make_record(type, 1, 1);
    EXPECT_EQ(fatal_message_of([&] { shape_record_measures(record.bytes()); }),
              "Unknown shape type(" + std::to_string(type) + ").");
  }
}

TEST(ShapeRecordType, ReadsLittleEndianBytes) {
  const unsigned char polygon[4] = {0x05, 0x00, 0x00, 0x00};
  EXPECT_EQ(shape_record_type(polygon), 5);
}

}  // namespace
