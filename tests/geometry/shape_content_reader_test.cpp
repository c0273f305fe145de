#include "geometry/shape_content_reader.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shapefile/shape_record.hpp"
#include "support/shape_records.hpp"

namespace {

// The decoder places the M array by walking a record's arrays; the measure
// floor computes it from the shape-type table. On every record of the real
// files that carry M, both must name the same bytes, or the floor rewrites
// values the decoder reads as something else.
TEST(ShapeContentReader, FindsTheMeasuresWhereTheMeasureFloorDoes) {
  for (const char* name : {"pointm", "pointz", "multipointm", "multipointz", "polylinem",
                           "polylinez", "polygonm", "polygonz", "storms_xyzm"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string(MAPFEED_SOURCE_DIR) + "/tests/data/" + name + ".shp";
    const auto contents = read_shape_contents(path.c_str());
    ASSERT_FALSE(contents.empty());
    for (const std::vector<unsigned char>& content : contents) {
      ShapeContent shape;
      std::string error;
      ASSERT_TRUE(read_shape_content(content.data(), content.size(), &shape, &error)) << error;
      const MeasureLocation measures = shape_record_measures(content.data());
      if (shape.m == nullptr) {  // none in this record: none inside it for the floor either
        EXPECT_TRUE(measures.count == 0 || measures.offset + 8 * std::int64_t{measures.count} >
                                               static_cast<std::int64_t>(content.size()));
        continue;
      }
      EXPECT_EQ(measures.offset, shape.m - content.data());
      EXPECT_EQ(measures.count, static_cast<std::int32_t>(shape.num_points));
    }
  }
}

}  // namespace
