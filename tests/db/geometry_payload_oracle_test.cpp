// The decoder against GDAL on real shapefiles: every record decoded here must
// be the geometry that GDAL reads from the same file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "db/geometry_payload.hpp"
#include "support/shape_records.hpp"

namespace {

// Paths are relative to the source tree. The file name up to its first dot becomes the test's
// name, so no two entries may share it.
const char* const real_shapefiles[] = {
    "tests/data/goshp/point.shp",
    "tests/data/goshp/pointm.shp",
    "tests/data/goshp/pointz.shp",
    "tests/data/goshp/multipoint.shp",
    "tests/data/goshp/multipointm.shp",
    "tests/data/goshp/multipointz.shp",
    "tests/data/goshp/polyline.shp",
    "tests/data/goshp/polylinem.shp",
    "tests/data/goshp/polylinez.shp",
    "tests/data/goshp/polygon.shp",
    "tests/data/goshp/polygonm.shp",
    "tests/data/goshp/polygonz.shp",
    "data/nc.shp",
    "tests/data/sf/olinda1.shp",
    "tests/data/sf/storms_xyz.shp",
    "tests/data/sf/storms_xyzm.shp",
};

// The first Python that has GDAL's bindings (a Python ahead of the system's
// one in PATH may lack them), or nullptr.
const char* gdal_python() {
  // Each probe starts a shell and an interpreter, so the static keeps the answer of the first call
  // for the later tests in the process.
  static const char* const found = [] {
    for (const char* python : {"python3", "/usr/bin/python3"}) {
      std::string probe = std::string(python) + " -c 'from osgeo import ogr' >/dev/null 2>&1";
      if (std::system(probe.c_str()) == 0) return python;
    }
    // The cast is needed because both returns of the lambda must have the same type, and a bare
    // nullptr does not have the type of `python`.
    return static_cast<const char*>(nullptr);
  }();
  return found;
}

std::string source_path(const char* relative) {
  return std::string(MAPFEED_SOURCE_DIR) + "/" + relative;
}

// Skips the GeoPackage header and returns the WKB behind it in upper-case hex. The header has
// eight fixed bytes and an envelope whose size follows from the flags byte at index 3, so the blob
// must have at least four bytes.
std::string hex_of_wkb_in(const std::vector<unsigned char>& blob) {
  static const std::size_t envelope_bytes[] = {0, 32, 48, 48, 64, 0, 0, 0};
  // Bits 1 to 3 of the flags are the envelope code, and the mask keeps it within the table's eight
  // entries. Flags of 3 give code 1, an envelope of 32 bytes, and so 40 bytes to skip.
  std::size_t skip = 8 + envelope_bytes[(blob[3] >> 1) & 7];
  std::string hex;
  for (std::size_t i = skip; i < blob.size(); ++i) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", blob[i]);
    hex += pair;
  }
  return hex;
}

class GdalOracleTest : public testing::TestWithParam<const char*> {};

// The comparison goes through files: one line of hex or NULL for each record is written here, then
// the script gets the shapefile and these lines, and status 0 counts as agreement.
TEST_P(GdalOracleTest, DecodesEveryRecordAsGdalReadsIt) {
  if (gdal_python() == nullptr) GTEST_SKIP() << "python3 with GDAL's bindings is not installed";
  std::string shapefile = source_path(GetParam());
  std::string name = shapefile.substr(shapefile.rfind('/') + 1);
  std::string decoded = testing::TempDir() + "decoded-" + name + ".txt";
  std::string report = testing::TempDir() + "oracle-" + name + ".txt";

  GeometryScratch* scratch = make_geometry_scratch();
  std::ofstream lines(decoded);
  int record = 0;
  for (const auto& content : read_shape_contents(shapefile.c_str())) {
    ++record;
    std::vector<unsigned char> payload = geometry_payload(0, content), blob;
    GeometryInfo info;
    std::string error;
    if (!decode_geometry_payload(payload.data(), payload.size(), GeometryEncoding::geopackage,
                                 scratch, &blob, &info, &error)) {
      ADD_FAILURE() << name << " record " << record << ": " << error;
      // A record that fails still gets its line; without it the later lines would stand against
      // the wrong records.
      lines << "NULL\n";
      continue;
    }
    lines << (info.is_null ? std::string("NULL") : hex_of_wkb_in(blob)) << '\n';
  }
  free_geometry_scratch(scratch);
  // The stream must be closed before the script starts, or the last lines could still be in its
  // buffer and absent from the file.
  lines.close();

  std::string command = std::string(gdal_python()) + " " + source_path("tests/db/gdal_oracle.py") +
                        " " + shapefile + " " + decoded + " >" + report + " 2>&1";
  int status = std::system(command.c_str());
  std::stringstream output;
  output << std::ifstream(report).rdbuf();
  EXPECT_EQ(status, 0) << output.str();
  std::printf("%s", output.str().c_str());
}

INSTANTIATE_TEST_SUITE_P(RealShapefiles, GdalOracleTest, testing::ValuesIn(real_shapefiles),
                         [](const auto& info) {
                           // tests/data/goshp/pointm.shp becomes pointm.shp, then pointm.
                           // GoogleTest does not accept slashes or dots in these names.
                           std::string name = info.param;
                           name = name.substr(name.rfind('/') + 1);
                           return name.substr(0, name.find('.'));
                         });

TEST(RealShapefiles, MultipatchRecordsAreRefused) {
  GeometryScratch* scratch = make_geometry_scratch();
  auto contents = read_shape_contents(source_path("tests/data/goshp/multipatch.shp").c_str());
  // With no records the loop below would pass without having checked anything.
  ASSERT_FALSE(contents.empty());
  for (const auto& content : contents) {
    std::vector<unsigned char> payload = geometry_payload(0, content), blob;
    GeometryInfo info;
    std::string error;
    EXPECT_FALSE(decode_geometry_payload(payload.data(), payload.size(), GeometryEncoding::ewkb,
                                         scratch, &blob, &info, &error));
    // 31 is the shapefile format's number for a multipatch; the message must name the type, so a
    // refusal for another reason fails here.
    EXPECT_EQ(error, "unknown shape type 31");
  }
  free_geometry_scratch(scratch);
}

}  // namespace
