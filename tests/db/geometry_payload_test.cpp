/*
 * Turns shape records into payloads, decodes each in both output forms, GeoPackage and EWKB, and
 * compares the result, printed as WKT, with the text in a table. A table row supplies the shape
 * type and the vertices; its payload is built once and handed to the decoder twice. The expected
 * WKT serves a second time, as the source of the flags and type code that the decoder must report
 * beside the blob, so a new kind of record needs no more than a new row.
 */
#include "db/geometry_payload.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "support/shape_records.hpp"
#include "support/wkb_text.hpp"

namespace {

using Ring = std::vector<Vertex>;

// Square rings, clockwise (as shapefile outer rings run) or counter-clockwise.
Ring square_cw(double x0, double y0, double x1, double y1) {
  // Goes up the left side first, which is clockwise with y pointing up; the first vertex comes
  // again at the end to close the ring.
  return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
}
Ring square_ccw(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

struct Decoded {
  bool ok;
  std::vector<unsigned char> blob;
  GeometryInfo info;
  std::string error;
};

// The scratch is made on the first call and shared by all later ones, so a case also runs with
// whatever earlier decodes left in it.
Decoded decode(const std::vector<unsigned char>& payload, GeometryEncoding encoding) {
  static GeometryScratch* scratch = make_geometry_scratch();
  Decoded d;
  d.ok = decode_geometry_payload(payload.data(), payload.size(), encoding, scratch, &d.blob,
                                 &d.info, &d.error);
  return d;
}

struct DecodeCase {
  const char* name;
  std::int32_t type;
  // One list per part or ring. Points and multipoints put their vertices in a single list, so an
  // empty multipoint is {{}} while an empty polyline or polygon is {}.
  std::vector<Ring> parts;
  const char* wkt;  // as the GeoPackage form prints; EWKB adds "SRID=4326;"
  // Passed to shape_record. The type still promises M, so the decoder must keep the dimension and
  // fill it with nan: type 11 gives POINT ZM (1 2 3 nan).
  bool omit_m = false;
};

// The eight ordinates all differ, so a swapped or skipped one shows in the text: p1 has Z 3 and M
// 4, and POINT M must print 1 2 4.
const Vertex p1{1, 2, 3, 4};
const Vertex p2{5, 6, 7, 8};

// The nesting expected of polygons follows containment, not winding or list order. With three
// counter-clockwise squares, 0 to 10 is an outer ring, 2 to 8 its hole, and 4 to 6, inside that
// hole, starts a second polygon. Vertices keep the direction they were given in, and a ring that
// lies in no other becomes a polygon of its own.
const DecodeCase decode_cases[] = {
    {"point", 1, {{p1}}, "POINT (1 2)"},
    {"point_z_without_m", 9, {{p1}}, "POINT Z (1 2 3)"},
    {"point_zm", 11, {{p1}}, "POINT ZM (1 2 3 4)"},
    {"point_m", 21, {{p1}}, "POINT M (1 2 4)"},
    {"point_zm_m_part_omitted", 11, {{p1}}, "POINT ZM (1 2 3 nan)", true},
    {"multipoint", 8, {{p1, p2}}, "MULTIPOINT ((1 2),(5 6))"},
    {"multipoint_zm", 18, {{p1, p2}}, "MULTIPOINT ZM ((1 2 3 4),(5 6 7 8))"},
    {"multipoint_z_without_m", 20, {{p1, p2}}, "MULTIPOINT Z ((1 2 3),(5 6 7))"},
    {"multipoint_m", 28, {{p1, p2}}, "MULTIPOINT M ((1 2 4),(5 6 8))"},
    {"multipoint_empty", 8, {{}}, "MULTIPOINT EMPTY"},
    {"polyline_two_parts",
     3,
     {{p1, p2}, {p2, p1, p2}},
     "MULTILINESTRING ((1 2,5 6),(5 6,1 2,5 6))"},
    {"polyline_z_without_m", 10, {{p1, p2}}, "MULTILINESTRING Z ((1 2 3,5 6 7))"},
    {"polyline_zm", 13, {{p1, p2}}, "MULTILINESTRING ZM ((1 2 3 4,5 6 7 8))"},
    {"polyline_zm_m_part_omitted",
     13,
     {{p1, p2}},
     "MULTILINESTRING ZM ((1 2 3 nan,5 6 7 nan))",
     true},
    {"polyline_m", 23, {{p1, p2}}, "MULTILINESTRING M ((1 2 4,5 6 8))"},
    {"polyline_empty", 3, {}, "MULTILINESTRING EMPTY"},
    {"polygon", 5, {square_cw(0, 0, 1, 1)}, "MULTIPOLYGON (((0 0,0 1,1 1,1 0,0 0)))"},
    {"polygon_zm",
     15,
     {{{0, 0, 1, 2}, {0, 1, 3, 4}, {1, 1, 5, 6}, {0, 0, 1, 2}}},
     "MULTIPOLYGON ZM (((0 0 1 2,0 1 3 4,1 1 5 6,0 0 1 2)))"},
    {"polygon_z_without_m",
     19,
     {{{0, 0, 1}, {0, 1, 3}, {1, 1, 5}, {0, 0, 1}}},
     "MULTIPOLYGON Z (((0 0 1,0 1 3,1 1 5,0 0 1)))"},
    {"polygon_m",
     25,
     {{{0, 0, 0, 2}, {0, 1, 0, 4}, {1, 1, 0, 6}, {0, 0, 0, 2}}},
     "MULTIPOLYGON M (((0 0 2,0 1 4,1 1 6,0 0 2)))"},
    {"polygon_unclosed_ring_is_closed",
     15,
     {{{0, 0, 1, 2}, {0, 1, 3, 4}, {1, 1, 5, 6}}},
     "MULTIPOLYGON ZM (((0 0 1 2,0 1 3 4,1 1 5 6,0 0 1 2)))"},
    {"polygon_empty", 5, {}, "MULTIPOLYGON EMPTY"},
    {"polygon_with_hole",
     5,
     {square_cw(0, 0, 10, 10), square_ccw(2, 2, 4, 4)},
     "MULTIPOLYGON (((0 0,0 10,10 10,10 0,0 0),(2 2,4 2,4 4,2 4,2 2)))"},
    {"polygon_hole_touching_outer_at_its_first_vertex",
     5,
     {square_cw(0, 0, 10, 10), square_ccw(0, 0, 4, 4)},
     "MULTIPOLYGON (((0 0,0 10,10 10,10 0,0 0),(0 0,4 0,4 4,0 4,0 0)))"},
    {"two_outer_rings",
     5,
     {square_cw(0, 0, 1, 1), square_cw(5, 5, 6, 6)},
     "MULTIPOLYGON (((0 0,0 1,1 1,1 0,0 0)),((5 5,5 6,6 6,6 5,5 5)))"},
    {"hole_listed_before_its_outer_ring",
     5,
     {square_ccw(2, 2, 4, 4), square_cw(0, 0, 10, 10)},
     "MULTIPOLYGON (((0 0,0 10,10 10,10 0,0 0),(2 2,4 2,4 4,2 4,2 2)))"},
    {"holes_go_to_the_outer_ring_that_contains_them",
     5,
     {square_cw(0, 0, 10, 10), square_cw(20, 0, 30, 10), square_ccw(22, 2, 24, 4),
      square_ccw(2, 2, 4, 4), square_ccw(6, 6, 8, 8)},
     "MULTIPOLYGON (((0 0,0 10,10 10,10 0,0 0),(2 2,4 2,4 4,2 4,2 2),(6 6,8 6,8 8,6 8,6 6)),"
     "((20 0,20 10,30 10,30 0,20 0),(22 2,24 2,24 4,22 4,22 2)))"},
    {"island_in_a_hole",
     5,
     {square_cw(0, 0, 10, 10), square_ccw(2, 2, 8, 8), square_cw(4, 4, 6, 6)},
     "MULTIPOLYGON (((0 0,0 10,10 10,10 0,0 0),(2 2,8 2,8 8,2 8,2 2)),"
     "((4 4,4 6,6 6,6 4,4 4)))"},
    {"every_ring_counter_clockwise",
     5,
     {square_ccw(0, 0, 10, 10), square_ccw(2, 2, 8, 8), square_ccw(4, 4, 6, 6)},
     "MULTIPOLYGON (((0 0,10 0,10 10,0 10,0 0),(2 2,8 2,8 8,2 8,2 2)),"
     "((4 4,6 4,6 6,4 6,4 4)))"},
    {"hole_wound_clockwise",
     5,
     {square_cw(0, 0, 10, 10), square_cw(2, 2, 4, 4)},
     "MULTIPOLYGON (((0 0,0 10,10 10,10 0,0 0),(2 2,2 4,4 4,4 2,2 2)))"},
    {"hole_in_no_outer_ring_is_an_outer_ring",
     5,
     {square_cw(0, 0, 1, 1), square_ccw(5, 5, 6, 6)},
     "MULTIPOLYGON (((0 0,0 1,1 1,1 0,0 0)),((5 5,6 5,6 6,5 6,5 5)))"},
    {"hole_in_the_box_but_not_the_ring_of_an_outer_ring",
     5,
     // An L-shaped outer ring and a hole in the corner that the L leaves open.
     {{{0, 0}, {0, 10}, {2, 10}, {2, 2}, {10, 2}, {10, 0}, {0, 0}}, square_ccw(5, 5, 7, 7)},
     "MULTIPOLYGON (((0 0,0 10,2 10,2 2,10 2,10 0,0 0)),((5 5,7 5,7 7,5 7,5 5)))"},
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
  *os << c.name;
}

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, GivesTheGeometryInBothForms) {
  const DecodeCase& c = GetParam();
  auto payload = geometry_payload(4326, shape_record(c.type, c.parts, c.omit_m));
  Decoded gpkg = decode(payload, GeometryEncoding::geopackage);
  ASSERT_TRUE(gpkg.ok) << gpkg.error;
  EXPECT_EQ(gpkg_blob_to_wkt(gpkg.blob), c.wkt);
  Decoded ewkb = decode(payload, GeometryEncoding::ewkb);
  ASSERT_TRUE(ewkb.ok) << ewkb.error;
  EXPECT_EQ(wkb_to_wkt(ewkb.blob), std::string("SRID=4326;") + c.wkt);

  std::string wkt = c.wkt;
  EXPECT_EQ(gpkg.info.srid, 4326);
  EXPECT_EQ(gpkg.info.is_empty, wkt.find("EMPTY") != std::string::npos);
  // " Z" is found in both " Z " and " ZM", so this covers geometries with and without M.
  EXPECT_EQ(gpkg.info.has_z, wkt.find(" Z") != std::string::npos);
  EXPECT_EQ(gpkg.info.has_m,
            wkt.find(" ZM") != std::string::npos || wkt.find(" M ") != std::string::npos);
  // The codes are the plain WKB ones, without an offset for Z or M: POINT ZM expects 1. Matching
  // at the start keeps MULTIPOINT from passing as POINT.
  int expected_type = wkt.starts_with("POINT")        ? 1
                      : wkt.starts_with("MULTIPOINT") ? 4
                      : wkt.starts_with("MULTILINE")  ? 5
                                                      : 6;
  EXPECT_EQ(gpkg.info.wkb_type, expected_type);
  EXPECT_FALSE(gpkg.info.is_null);
}

INSTANTIATE_TEST_SUITE_P(ShapeRecords, DecodeTest, testing::ValuesIn(decode_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
