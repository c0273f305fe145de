/*
 * Checks the mapping from shape type codes to column types and geometry type numbers. The table
 * holds the supported codes, and the loop also tries the codes between and around them, which must
 * end the run with a message that names the code.
 */
#include "sqltext/geometry_catalogue.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/fatal_capture.hpp"

// Every code from well below to well above the supported ones.
TEST(GeometryCatalogue, MapsEachSupportedCodeAndRefusesTheRest) {
  const std::map<int, std::pair<std::string, int>> supported = {
      {1, {"ST_Point", 1}},
      {11, {"ST_Point", 1}},
      {21, {"ST_Point", 1}},
      {9, {"ST_Point", 1}},
      {3, {"ST_MultiLineString", 9}},
      {13, {"ST_MultiLineString", 9}},
      {23, {"ST_MultiLineString", 9}},
      {10, {"ST_MultiLineString", 9}},
      {5, {"ST_MultiPolygon", 11}},
      {15, {"ST_MultiPolygon", 11}},
      {25, {"ST_MultiPolygon", 11}},
      {19, {"ST_MultiPolygon", 11}},
      {8, {"ST_MultiPoint", 7}},
      {18, {"ST_MultiPoint", 7}},
      {28, {"ST_MultiPoint", 7}},
      {20, {"ST_MultiPoint", 7}},
  };
  for (int code = -3; code <= 40; ++code) {
    SCOPED_TRACE(code);
    const auto found = supported.find(code);
    // Stays null when the call ends the run before it can assign.
    const char* type = nullptr;
    const std::string message = fatal_message_of([&] { type = spatial_column_type(code); });
    if (found == supported.end()) {
      EXPECT_EQ(message, "UDT for shape type " + std::to_string(code) + " not defined.");
      continue;
    }
    // Has to stop the test on failure, since the next line would compare a null pointer as a
    // string.
    ASSERT_EQ(message, "");
    EXPECT_EQ(type, found->second.first);
    EXPECT_EQ(geometry_type_code(code), found->second.second);
  }
  EXPECT_STREQ(rtree_operator_class(), "ST_Geometry_ops");
}
