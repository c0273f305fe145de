// The decoder against GDAL on real shapefiles: every record decoded here must
// be the geometry that GDAL reads from the same file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "geometry/geometry_payload.hpp"
#include "support/gdal_oracle.hpp"
#include "support/shape_records.hpp"

namespace {

// Paths are relative to the source root. The file name without its extension becomes the test
// name, so two entries must not share one.
const char* const real_shapefiles[] = {
    "tests/data/point.shp",
    "tests/data/pointm.shp",
    "tests/data/pointz.shp",
    "tests/data/multipoint.shp",
    "tests/data/multipointm.shp",
    "tests/data/multipointz.shp",
    "tests/data/polyline.shp",
    "tests/data/polylinem.shp",
    "tests/data/polylinez.shp",
    "tests/data/polygon.shp",
    "tests/data/polygonm.shp",
    "tests/data/polygonz.shp",
    "data/nc.shp",
    "tests/data/olinda1.shp",
    "tests/data/storms_xyz.shp",
    "tests/data/storms_xyzm.shp",
};

std::string source_path(const char* relative) {
  return std::string(MAPFEED_SOURCE_DIR) + "/" + relative;
}

class GdalOracleTest : public testing::TestWithParam<const char*> {};

TEST_P(GdalOracleTest, DecodesEveryRecordAsGdalReadsIt) {
  if (gdal_python() == nullptr) GTEST_SKIP() << "no Python with GDAL's bindings";
  std::string shapefile = source_path(GetParam());
  std::string report;
  // Zero means that no record differed; the report is filled by the call, before the failure
  // message reads it.
  EXPECT_EQ(compare_with_gdal(shapefile, read_shape_contents(shapefile.c_str()), &report), 0)
      << report;
  std::printf("%s", report.c_str());
}

INSTANTIATE_TEST_SUITE_P(RealShapefiles, GdalOracleTest, testing::ValuesIn(real_shapefiles),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // directory and extension go: tests/data/pointm.shp becomes pointm.
                           // Without a slash, rfind gives npos, and npos + 1 wraps to 0, which
                           // keeps the whole name.
                           std::string name = info.param;
                           name = name.substr(name.rfind('/') + 1);
                           return name.substr(0, name.find('.'));
                         });

TEST(RealShapefiles, MultipatchRecordsAreRefused) {
  GeometryScratch* scratch = make_geometry_scratch();
  auto contents = read_shape_contents(source_path("tests/data/multipatch.shp").c_str());
  // An unreadable or empty file would otherwise let the loop below pass without checking a single
  // record.
  ASSERT_FALSE(contents.empty());
  for (const auto& content : contents) {
    std::vector<unsigned char> payload = geometry_payload(0, content), blob;
    GeometryInfo info;
    std::string error;
    EXPECT_FALSE(decode_geometry_payload(payload.data(), payload.size(), GeometryEncoding::ewkb,
                                         scratch, &blob, &info, &error));
    // The exact text is compared, so the refusal must come from the shape type and not from a
    // length or count check.
    EXPECT_EQ(error, "unknown shape type 31");
  }
  free_geometry_scratch(scratch);
}

}  // namespace
