/*
 * Checks the byte builders against sizes and positions worked out by hand. The first test compares
 * record content sizes across shape types; the second reads lengths, offsets and cell alignment
 * out of whole files. Expected sizes are left as sums so that a term can be matched to its block.
 */
#include "support/shapefile_writer.hpp"

#include <gtest/gtest.h>

// Record content sizes by shape type, as the shapefile layout fixes them, for
// a two-part shape of 3 points.
TEST(ShapefileWriter, ContentSizesFollowTheLayout) {
  // Three points give 48 bytes of x and y, and 16 + 24 for a Z or M block. Point types use only
  // the first point.
  const std::vector<std::vector<TestPoint>> parts = {{{0, 0, 1, 2}, {1, 1, 1, 2}}, {{2, 2, 3, 4}}};
  struct Case {
    std::int32_t type;
    std::size_t size;
  };
  // 44 is the type, the box, the part count and the point count (4 + 32 + 4 + 4); multipoints lack
  // the part count, hence 40. The 8 is two part starts, and multipatch adds another 8 for its part
  // types.
  const Case cases[] = {
      {shape_type::point, 20},
      {shape_type::point_m, 28},
      {shape_type::point_z, 36},
      {shape_type::multipoint, 40 + 48},
      {shape_type::multipoint_m, 40 + 48 + 16 + 24},
      {shape_type::multipoint_z, 40 + 48 + 2 * (16 + 24)},
      {shape_type::polyline, 44 + 8 + 48},
      {shape_type::polygon_m, 44 + 8 + 48 + 16 + 24},
      {shape_type::polyline_z, 44 + 8 + 48 + 2 * (16 + 24)},
      {shape_type::multipatch, 44 + 8 + 8 + 48 + 2 * (16 + 24)},
      {shape_type::null_shape, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(shape_content(make_shape(c.type, parts)).size(), c.size);
  }
  TestShape no_m = make_shape(shape_type::polygon_z, parts);
  no_m.omit_measures = true;
  EXPECT_EQ(shape_content(no_m).size(), 44u + 8 + 48 + 16 + 24);
}

TEST(ShapefileWriter, FilesCarryLengthsAndOffsets) {
  const ShapeFiles files = shape_file_bytes(
      shape_type::point, {make_point(shape_type::point, {1, 2}), make_null_shape()});
  ASSERT_EQ(files.shp.size(), 100u + 8 + 20 + 8 + 4);
  ASSERT_EQ(files.shx.size(), 100u + 16);
  // 70 fits in the lowest byte of the big-endian field, so checking that byte is enough.
  EXPECT_EQ(files.shp[27], (100 + 40) / 2);        // file length in words, big-endian
  EXPECT_EQ(files.shx[100 + 11], (100 + 28) / 2);  // second record's offset in words
  EXPECT_EQ(files.shx[100 + 15], 2);               // its content length in words

  TestTable table{{{"NAME", 'C', 5, 0}, {"AREA", 'N', 6, 2}}, {{"ab", "1.5"}}, {}};
  const std::vector<unsigned char> dbf = dbf_file_bytes(table);
  // The 12 is one record: the deletion flag and widths 5 and 6.
  ASSERT_EQ(dbf.size(), 32u + 64 + 1 + 12 + 1);
  EXPECT_EQ(std::string(dbf.begin() + 97, dbf.begin() + 109), std::string(" ab   ") + "   1.5");
}
