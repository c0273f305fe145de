/*
 * Checks that decode_geometry_payload turns a shape record, framed by geometry_payload with an
 * SRID, into GeoPackage or EWKB bytes, or refuses it with a message. Tables pair hand-built
 * records with the text or the error expected of them, and the results are compared as text, as
 * exact bytes or through the reported GeometryInfo. Two sweeps cut and damage good records, one
 * large polygon exercises the nesting of rings, and the last test holds the same decode table
 * against GDAL. The decodes reuse long-lived scratch objects, so a payload also runs on scratch
 * that earlier payloads have used.
 */
#include "geometry/geometry_payload.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "support/gdal_oracle.hpp"
#include "support/shape_records.hpp"
#include "support/shapefile_writer.hpp"
#include "support/temp_dir.hpp"
#include "support/wkb_text.hpp"

namespace {

using Ring = std::vector<TestPoint>;

// Returns only the record's content, which starts with the shape type; geometry_payload must still
// put the format word and the SRID in front of it. With omit_m the M part is left out although the
// type allows one, so type 11 then decodes as POINT Z.
std::vector<unsigned char> shape_record(std::int32_t type, const std::vector<Ring>& parts,
                                        bool omit_m = false) {
  TestShape shape = make_shape(type, parts);
  shape.omit_measures = omit_m;
  return shape_content(shape);
}

// Square rings, clockwise (as shapefile outer rings run) or counter-clockwise.
Ring square_cw(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
}
// Starts at the same corner as square_cw and also repeats it at the end, so the two rings differ
// in direction alone.
Ring square_ccw(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

// Everything one decode call reports. On a refusal only error is looked at; blob and info are
// compared after ok has been asserted.
struct Decoded {
  bool ok;
  std::vector<unsigned char> blob;
  GeometryInfo info;
  std::string error;
};

Decoded decode(const std::vector<unsigned char>& payload, GeometryEncoding encoding) {
  // Made once and kept for the whole run, so each later call gets the scratch as the previous one
  // left it. State carried over from one record to the next would show up as a wrong result in a
  // later case.
  static GeometryScratch* scratch = make_geometry_scratch();
  Decoded d;
  d.ok = decode_geometry_payload(payload.data(), payload.size(), encoding, scratch, &d.blob,
                                 &d.info, &d.error);
  return d;
}

// One record and the geometry it must give. The default members at the end let a plain case stop
// after its text; a case with gdal_differs set is still decoded here but is skipped in the
// comparison with GDAL.
struct DecodeCase {
  const char* name;
  std::int32_t type;
  std::vector<Ring> parts;
  const char* wkt;  // as the GeoPackage form prints; EWKB adds "SRID=4326;"
  bool omit_m = false;
  const char* gdal_differs = nullptr;  // why GDAL reads the record otherwise
};

// The eight ordinates of p1 and p2 all differ, so a swapped axis, an M read as Z or a point taken
// twice changes the expected text.
const TestPoint p1{1, 2, 3, 4};
const TestPoint p2{5, 6, 7, 8};

// The type decides which ordinates are read: p1 is (1 2 3) as type 9, (1 2 4) as type 21 and (1 2
// 3 4) as type 11. An empty multipoint is one part without points, an empty polyline or polygon
// has no parts. The polygon cases fix the nesting rule: a ring lying in another is its hole
// whatever its winding, a ring inside a hole is an outer ring again, and a hole that no outer ring
// contains becomes a polygon. Outer rings keep their record order, and so do the holes within each
// polygon.
const DecodeCase decode_cases[] = {
    {"point", 1, {{p1}}, "POINT (1 2)"},
    {"point_z_without_m", 9, {{p1}}, "POINT Z (1 2 3)"},
    {"point_zm", 11, {{p1}}, "POINT ZM (1 2 3 4)"},
    {"point_m", 21, {{p1}}, "POINT M (1 2 4)"},
    {"point_zm_m_part_omitted", 11, {{p1}}, "POINT Z (1 2 3)", true, "GDAL invents M 0"},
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
     "MULTILINESTRING Z ((1 2 3,5 6 7))",
     true,
     "GDAL invents M 0 beside records that carry M"},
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
     "MULTIPOLYGON ZM (((0 0 1 2,0 1 3 4,1 1 5 6,0 0 1 2)))",
     false,
     "GDAL leaves the ring open"},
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
    {"outer_rings_one_above_the_other",
     5,
     {square_cw(0, 20, 10, 30), square_cw(0, 0, 10, 10), square_ccw(2, 2, 4, 4),
      square_ccw(2, 22, 4, 24)},
     "MULTIPOLYGON (((0 20,0 30,10 30,10 20,0 20),(2 22,4 22,4 24,2 24,2 22)),"
     "((0 0,0 10,10 10,10 0,0 0),(2 2,4 2,4 4,2 4,2 2)))"},
    {"island_in_a_hole",
     5,
     {square_cw(0, 0, 10, 10), square_ccw(2, 2, 8, 8), square_cw(4, 4, 6, 6)},
     "MULTIPOLYGON (((0 0,0 10,10 10,10 0,0 0),(2 2,8 2,8 8,2 8,2 2)),"
     "((4 4,4 6,6 6,6 4,4 4)))"},
    {"every_ring_counter_clockwise",
     5,
     {square_ccw(0, 0, 10, 10), square_ccw(2, 2, 8, 8), square_ccw(4, 4, 6, 6)},
     "MULTIPOLYGON (((0 0,10 0,10 10,0 10,0 0),(2 2,8 2,8 8,2 8,2 2)),"
     "((4 4,6 4,6 6,4 6,4 4)))",
     false,
     "GDAL makes each ring a polygon"},
    {"hole_wound_clockwise",
     5,
     {square_cw(0, 0, 10, 10), square_cw(2, 2, 4, 4)},
     "MULTIPOLYGON (((0 0,0 10,10 10,10 0,0 0),(2 2,2 4,4 4,4 2,2 2)))",
     false,
     "GDAL makes each ring a polygon"},
    {"hole_in_no_outer_ring_is_an_outer_ring",
     5,
     {square_cw(0, 0, 1, 1), square_ccw(5, 5, 6, 6)},
     "MULTIPOLYGON (((0 0,0 1,1 1,1 0,0 0)),((5 5,6 5,6 6,5 6,5 5)))",
     false,
     "GDAL gives the only outer ring every hole"},
    {"hole_in_the_box_but_not_the_ring_of_an_outer_ring",
     5,
     // An L-shaped outer ring and a hole in the corner that the L leaves open.
     {{{0, 0}, {0, 10}, {2, 10}, {2, 2}, {10, 2}, {10, 0}, {0, 0}}, square_ccw(5, 5, 7, 7)},
     "MULTIPOLYGON (((0 0,0 10,2 10,2 2,10 2,10 0,0 0)),((5 5,7 5,7 7,5 7,5 5)))",
     false,
     "GDAL gives the only outer ring every hole"},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of a dump of the struct's bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) {
  *os << c.name;
}

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, GivesTheGeometryInBothForms) {
  const DecodeCase& c = GetParam();
  // One payload serves both encodings, so a difference between the two results can only come from
  // the encoding.
  auto payload = geometry_payload(4326, shape_record(c.type, c.parts, c.omit_m));
  Decoded gpkg = decode(payload, GeometryEncoding::geopackage);
  ASSERT_TRUE(gpkg.ok) << gpkg.error;
  EXPECT_EQ(gpkg_blob_to_wkt(gpkg.blob), c.wkt);
  Decoded ewkb = decode(payload, GeometryEncoding::ewkb);
  ASSERT_TRUE(ewkb.ok) << ewkb.error;
  // The GeoPackage text above has no SRID, since that form keeps it in the blob's header; the EWKB
  // text must carry it in front.
  EXPECT_EQ(wkb_to_wkt(ewkb.blob), std::string("SRID=4326;") + c.wkt);

  std::string wkt = c.wkt;
  EXPECT_EQ(gpkg.info.srid, 4326);
  // The expected info is derived from the expected text, so a new case needs no further fields.
  EXPECT_EQ(gpkg.info.is_empty, wkt.find("EMPTY") != std::string::npos);
  // This also matches " ZM", which has Z as well. In " ZM" the M follows a Z and not a space, so
  // the test for M below has to look for both spellings.
  EXPECT_EQ(gpkg.info.has_z, wkt.find(" Z") != std::string::npos);
  EXPECT_EQ(gpkg.info.has_m,
            wkt.find(" ZM") != std::string::npos || wkt.find(" M ") != std::string::npos);
  // These are the plain WKB codes without any dimension offset: POINT ZM still expects 1, because
  // Z and M are reported in has_z and has_m. The last branch stands for MULTIPOLYGON, the one kind
  // left in the table.
  int expected_type = wkt.starts_with("POINT")        ? 1
                      : wkt.starts_with("MULTIPOINT") ? 4
                      : wkt.starts_with("MULTILINE")  ? 5
                                                      : 6;
  EXPECT_EQ(gpkg.info.wkb_type, expected_type);
  EXPECT_FALSE(gpkg.info.is_null);
}

// The case name becomes part of the test name, so it must be unique in the table and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ShapeRecords, DecodeTest, testing::ValuesIn(decode_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Overwrites four bytes in little-endian order and returns the changed copy, so the shared
// two_part_line stays as it was. The value 0x40001 becomes 01 00 04 00, and -1 becomes four bytes
// of FF. There is no bounds check: offset + 3 must lie inside bytes.
std::vector<unsigned char> with_int32_at(std::vector<unsigned char> bytes, std::size_t offset,
                                         std::int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
  return bytes;
}

// Payload offsets: content starts at 8, so the counts of a polyline or
// polygon lie at 44 (parts) and 48 (points), the part starts from 52.
const std::vector<unsigned char> two_part_line =
    geometry_payload(0, shape_record(3, {{p1, p2}, {p2, p1}}));

// A payload that must be refused. The message is a fragment, so a case can pin just the numbers or
// the words that tell its error from the others.
struct ErrorCase {
  const char* name;
  std::vector<unsigned char> payload;
  const char* message;  // a piece of the error text
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.name;
}

// In two_part_line the parts start at points 0 and 2 of 4, stored at offsets 52 and 56. Setting 56
// to 4 thus starts part 2 behind the last point, and setting it to 0 leaves part 1 with no points.
// A third part's start lies at 60: writing 1 there puts part 3 before part 2, which starts at
// point 2. Ring sizes count after closing, so two open points make 3, as few as a closed ring of
// three. The table uses two_part_line while it is being initialized and must stay below it.
const ErrorCase error_cases[] = {
    {"payload_shorter_than_its_prefix", {0, 0, 4, 0, 0, 0, 0}, "too short"},
    {"wrong_format_word", with_int32_at(two_part_line, 0, 0x40001), "format word 0x40001"},
    {"no_shape_type", geometry_payload(0, {5, 0}), "has no shape type"},
    {"multipatch", geometry_payload(0, shape_record(31, {{p1}})), "unknown shape type 31"},
    {"type_2", geometry_payload(0, shape_record(2, {{p1}})), "unknown shape type 2"},
    {"type_minus_1", geometry_payload(0, shape_record(-1, {{p1}})), "unknown shape type -1"},
    {"point_cut_short", geometry_payload(0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
     "needs 20 bytes"},
    {"point_z_without_its_z", with_int32_at(geometry_payload(0, shape_record(1, {{p1}})), 8, 9),
     "needs 28 bytes"},
    {"negative_point_count", with_int32_at(two_part_line, 48, -1), "negative number of points"},
    {"negative_part_count", with_int32_at(two_part_line, 44, -2), "negative number of parts"},
    {"point_count_beyond_any_length", with_int32_at(two_part_line, 48, 0x7FFFFFFF),
     "cannot hold its number of points"},
    {"part_count_beyond_any_length", with_int32_at(two_part_line, 44, 0x7FFFFFFF),
     "cannot hold its number of parts"},
    {"point_count_one_too_many", with_int32_at(two_part_line, 48, 5), "needs"},
    {"part_count_one_too_many", with_int32_at(two_part_line, 44, 3), "needs"},
    {"parts_without_points", with_int32_at(geometry_payload(0, shape_record(3, {{p1, p2}})), 48, 0),
     "1 parts and 0 points"},
    {"first_part_not_at_0", with_int32_at(two_part_line, 52, 1), "first part"},
    {"parts_out_of_order",
     with_int32_at(geometry_payload(0, shape_record(3, {{p1, p2}, {p1, p2}, {p1, p2}})), 60, 1),
     "part 3 of the shape record starts at point 1, before part 2"},
    {"part_beyond_the_points", with_int32_at(two_part_line, 56, 4), "starts at point 4 of 4"},
    {"negative_part_start", with_int32_at(two_part_line, 56, -1), "before part 1"},
    {"line_of_one_point", geometry_payload(0, shape_record(13, {{p1, p2}, {p1}})),
     "part 2 of the polyline has 1 point"},
    {"line_part_of_no_points", with_int32_at(two_part_line, 56, 0),
     "part 1 of the polyline has 0 points"},
    {"ring_of_three_points_closed",
     geometry_payload(0, shape_record(5, {square_cw(0, 0, 9, 9), {{0, 0}, {1, 1}, {0, 0}}})),
     "ring 2 of the polygon has 3 points once closed"},
    {"ring_of_two_points_unclosed", geometry_payload(0, shape_record(25, {{{0, 0}, {1, 1}}})),
     "ring 1 of the polygon has 3 points once closed"},
};

class DecodeErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(DecodeErrorTest, RefusesTheRecordWithAMessage) {
  // Both encodings must refuse the record with the same message, so the checks on the input may
  // not depend on the output form.
  for (GeometryEncoding encoding : {GeometryEncoding::geopackage, GeometryEncoding::ewkb}) {
    Decoded d = decode(GetParam().payload, encoding);
    EXPECT_FALSE(d.ok);
    EXPECT_NE(d.error.find(GetParam().message), std::string::npos) << d.error;
  }
}

INSTANTIATE_TEST_SUITE_P(BadRecords, DecodeErrorTest, testing::ValuesIn(error_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Shape type 0 is a successful decode and not an error: the caller must look at is_null, as the
// empty blob is no geometry.
TEST(DecodeNullShape, GivesNullAndNoBytes) {
  Decoded d = decode(geometry_payload(7, {0, 0, 0, 0}), GeometryEncoding::geopackage);
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_TRUE(d.info.is_null);
  EXPECT_TRUE(d.blob.empty());
}

// Reads two digits at a time and skips spaces between bytes, so "01 D107" gives 01, D1, 07. Digits
// must come in complete pairs with no space inside one: the inner increment steps over the second
// digit, and the loop's own increment then moves to the next byte.
std::vector<unsigned char> hex_bytes(const char* hex) {
  std::vector<unsigned char> bytes;
  for (const char* at = hex; *at != 0; ++at) {
    if (*at == ' ') continue;
    bytes.push_back(static_cast<unsigned char>(std::stoi(std::string(at, 2), nullptr, 16)));
    ++at;
  }
  return bytes;
}

// The framing bytes, spelled out once: header, flags, type words and SRID.
TEST(DecodeBytes, FramesEachFormExactly) {
  // The text comparisons above see only what the text helpers print. These cases also pin the
  // parts around the coordinates, among them the envelope, which the point cases go without and
  // the empty multipoint fills with NaN.
  struct {
    const char* name;
    std::vector<unsigned char> payload;
    GeometryEncoding encoding;
    const char* hex;
  } cases[] = {
      {"gpkg point m", geometry_payload(4326, shape_record(21, {{{1, 2, 0, 4}}})),
       GeometryEncoding::geopackage,
       "47 50 00 01 E6 10 00 00"                         // GP, version, flags: no envelope
       " 01 D1070000 000000000000F03F 0000000000000040"  // POINT M
       " 0000000000001040"},
      {"gpkg empty point", geometry_payload(0, shape_record(1, {{{NAN, NAN}}})),
       GeometryEncoding::geopackage,
       "47 50 00 11 00 00 00 00 01 01000000 000000000000F87F 000000000000F87F"},
      {"gpkg multipoint", geometry_payload(4326, shape_record(8, {{{1, 2}}})),
       GeometryEncoding::geopackage,
       "47 50 00 03 E6 10 00 00"  // GP, flags: xy envelope
       " 000000000000F03F 000000000000F03F 0000000000000040 0000000000000040"  // x, x, y, y
       " 01 04000000 01000000 01 01000000 000000000000F03F 0000000000000040"},
      {"gpkg empty", geometry_payload(-1, shape_record(8, {{}})), GeometryEncoding::geopackage,
       "47 50 00 13 FF FF FF FF"
       " 000000000000F87F 000000000000F87F 000000000000F87F 000000000000F87F"
       " 01 04000000 00000000"},
      {"ewkb point zm", geometry_payload(4326, shape_record(11, {{p1}})), GeometryEncoding::ewkb,
       "01 010000E0 E6100000 000000000000F03F 0000000000000040 0000000000000840"
       " 0000000000001040"},
      {"ewkb multipoint z", geometry_payload(0, shape_record(20, {{p1}})), GeometryEncoding::ewkb,
       "01 040000A0 00000000 01000000"
       " 01 01000080 000000000000F03F 0000000000000040 0000000000000840"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Decoded d = decode(c.payload, c.encoding);
    ASSERT_TRUE(d.ok) << d.error;
    // Whole vectors are compared, so a missing or an extra byte at the end fails as well.
    EXPECT_EQ(d.blob, hex_bytes(c.hex));
  }
}

TEST(DecodeInfo, EnvelopeComesFromThePointsNotTheStoredBox) {
  // The extremes are spread over both parts: x runs from -3 to 5 in the first, while the largest
  // y, 9, occurs only in the second. Looking at one part alone would miss it.
  std::vector<unsigned char> content = shape_record(3, {{{-3, 7}, {5, -2}}, {{1, 9}, {0, 0}}});
  // The box is four doubles behind the 4-byte shape type, bytes 4 to 35. A decoder that copied it
  // would report 0 for all four limits.
  for (std::size_t at = 4; at < 36; ++at) content[at] = 0;  // stored box: all zero
  Decoded d = decode(geometry_payload(0, content), GeometryEncoding::geopackage);
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.info.min_x, -3);
  EXPECT_EQ(d.info.max_x, 5);
  EXPECT_EQ(d.info.min_y, -2);
  EXPECT_EQ(d.info.max_y, 9);
}

// One record each of a point, a multipoint and a polyline with Z and M, then two polygons. The
// first polygon has two outer rings and a hole; the second carries M only and winds both of its
// rings counter-clockwise, so that the sweeps also reach the nesting of rings whose winding does
// not tell holes apart.
const std::vector<std::vector<unsigned char>> sweep_records = {
    shape_record(11, {{p1}}),
    shape_record(18, {{p1, p2}}),
    shape_record(13, {{p1, p2}, {p2, p1, p2}}),
    shape_record(15, {square_cw(0, 0, 10, 10), square_ccw(2, 2, 4, 4), square_cw(20, 0, 30, 9)}),
    shape_record(25, {square_ccw(0, 0, 10, 10), square_ccw(2, 2, 4, 4)}),
};

// Decodes the first `length` bytes of `payload` from an odd address in a
// buffer of exactly that size, so that the sanitizers see any overrun or
// misaligned load, and checks that the outcome is well-formed WKB or a
// refusal with a message. Returns whether it decoded.
bool decodes_cleanly(const std::vector<unsigned char>& payload, std::size_t length) {
  static GeometryScratch* scratch = make_geometry_scratch();
  // The extra byte in front makes the payload start one past the aligned allocation and end
  // exactly at the buffer's end. It also keeps the pointer valid for a length of 0.
  std::vector<unsigned char> shifted(length + 1);
  std::memcpy(shifted.data() + 1, payload.data(), length);
  bool decoded = false;
  for (GeometryEncoding encoding : {GeometryEncoding::geopackage, GeometryEncoding::ewkb}) {
    std::vector<unsigned char> out;
    GeometryInfo info;
    std::string error;
    decoded =
        decode_geometry_payload(shifted.data() + 1, length, encoding, scratch, &out, &info, &error);
    // A null shape has no bytes to print. The byte sweep can produce one, since setting the low
    // byte of the type to 0x00 leaves shape type 0.
    if (decoded && !info.is_null) {
      std::string wkt =
          encoding == GeometryEncoding::geopackage ? gpkg_blob_to_wkt(out) : wkb_to_wkt(out);
      // The text helpers' answer is taken as malformed WKB when it starts with "invalid", so a
      // damaged record may decode to other values but not to broken framing.
      EXPECT_FALSE(wkt.starts_with("invalid")) << wkt;
    }
    // A refusal without a message counts as a failure too.
    EXPECT_TRUE(decoded || !error.empty());
  }
  return decoded;
}

// Every prefix of a good record either decodes or is refused; the whole
// record decodes.
TEST(DecodeSweep, EveryPrefixDecodesOrFailsCleanly) {
  for (const auto& content : sweep_records) {
    std::vector<unsigned char> full = geometry_payload(3, content);
    // The upper bound is included, so the last round decodes the full payload.
    for (std::size_t length = 0; length <= full.size(); ++length) {
      SCOPED_TRACE("type " + std::to_string(content[0]) + ", length " + std::to_string(length));
      bool decoded = decodes_cleanly(full, length);
      // For a shorter length either outcome passes. At the full length the second condition is
      // false, and the record has to decode.
      EXPECT_TRUE(decoded || length < full.size());
    }
  }
}

// Every byte of a good record set to 0x00, 0x7F, 0x80 and 0xFF in turn (huge
// and negative counts, part indexes out of order, NaN and infinite
// coordinates): each decodes or is refused cleanly.
TEST(DecodeSweep, EveryDamagedByteDecodesOrFailsCleanly) {
  for (const auto& content : sweep_records) {
    std::vector<unsigned char> payload = geometry_payload(3, content);
    for (std::size_t at = 0; at < payload.size(); ++at) {
      for (unsigned char value : {0x00, 0x7F, 0x80, 0xFF}) {
        SCOPED_TRACE("type " + std::to_string(content[0]) + ", byte " + std::to_string(at));
        // A fresh copy each time keeps the damage to a single byte. The loop runs over the whole
        // payload, so the format word and the SRID are hit as well as the record.
        std::vector<unsigned char> damaged = payload;
        damaged[at] = value;
        // The result is not used, because either outcome is acceptable here; the checks are those
        // inside decodes_cleanly.
        decodes_cleanly(damaged, damaged.size());
      }
    }
  }
}

}  // namespace

namespace {

// Writes x and y only, which fits the type 5 records below, with a comma between vertices and no
// space after it, as wkb_to_wkt prints them. A size above 1 means that a vertex already follows
// the opening parenthesis.
std::string ring_text(const Ring& ring) {
  std::string text = "(";
  for (const TestPoint& v : ring) {
    if (text.size() > 1) text += ',';
    text += wkt_number(v.x) + ' ' + wkt_number(v.y);
  }
  return text + ')';
}

// Flips the winding. A closed ring stays closed, as its first and last points are equal.
Ring reversed(Ring ring) {
  return Ring(ring.rbegin(), ring.rend());
}

// A U-shaped outer ring of 440 vertices and a grid of 2,500 small squares in
// its box: the 250 squares in the notch of the U are outside the ring and so
// become outer rings of their own, the others are its holes. Both ways of
// winding (and the holes wound like the outer ring) give the same polygons.
TEST(DecodeManyRings, NestsThousandsOfRingsByContainment) {
  // The corners run clockwise and repeat the first one, so nine entries make eight edges. The
  // notch is the area from x 40 to 60 above y 50.
  const double corners[][2] = {{0, 0},    {0, 100},   {40, 100}, {40, 50}, {60, 50},
                               {60, 100}, {100, 100}, {100, 0},  {0, 0}};
  Ring outer;
  for (int k = 0; k + 1 < 9; ++k) {
    double dx = corners[k + 1][0] - corners[k][0], dy = corners[k + 1][1] - corners[k][1];
    // Each edge is parallel to an axis, so the sum is its length and the vertices lie one unit
    // apart. The eight edges add up to 500 steps.
    int steps = static_cast<int>(std::fabs(dx) + std::fabs(dy));
    // Leaves out the end of the edge, which the next edge adds as its start; each corner thus
    // appears once. The edge from (40, 50) to (60, 50) gives x from 40 to 59.
    for (int s = 0; s < steps; ++s)
      outer.push_back({corners[k][0] + dx * s / steps, corners[k][1] + dy * s / steps});
  }
  outer.push_back(outer.front());

  struct Winding {
    const char* name;
    bool outer_clockwise, holes_clockwise;
  } windings[] = {{"as published", true, false},
                  {"all reversed", false, true},
                  {"holes clockwise", true, true}};
  for (const Winding& winding : windings) {
    SCOPED_TRACE(winding.name);
    // The outer ring goes in first and is read back as parts[0] for the expected text, so it needs
    // no separate copy for each winding.
    std::vector<Ring> parts = {winding.outer_clockwise ? outer : reversed(outer)};
    std::string holes, notch;  // the notch's squares are polygons of their own
    for (int i = 0; i < 100; i += 2) {
      for (int j = 0; j < 100; j += 2) {
        // A square reaches from 0.25 to 0.75 past whole numbers, while the outer ring runs along
        // whole numbers, so no square touches it. These fractions are exact in binary, which keeps
        // the text comparison exact.
        Ring square = winding.holes_clockwise ? square_cw(i + 0.25, j + 0.25, i + 0.75, j + 0.75)
                                              : square_ccw(i + 0.25, j + 0.25, i + 0.75, j + 0.75);
        parts.push_back(square);
        // i runs over 10 values from 40 to 58 and j over 25 from 50 to 98, which gives the 250
        // squares of the notch. Each is wrapped as a polygon of its own; the other 2,250 are
        // appended as rings of the first polygon.
        if (i >= 40 && i < 60 && j >= 50)
          notch.append(",(").append(ring_text(square)).append(")");
        else
          holes.append(",").append(ring_text(square));
      }
    }
    Decoded d = decode(geometry_payload(0, shape_record(5, parts)), GeometryEncoding::ewkb);
    ASSERT_TRUE(d.ok) << d.error;
    // The holes come in the order of the record, and the polygons from the notch follow the U in
    // their own record order. A change in the order of the output fails here even when the nesting
    // is right.
    EXPECT_EQ(wkb_to_wkt(d.blob),
              "SRID=0;MULTIPOLYGON ((" + ring_text(parts[0]) + holes + ")" + notch + ")");
  }
}

}  // namespace

namespace {

// Each case of the decode table whose type GDAL knows, written as a shapefile
// (one per type), must also be what GDAL reads, but for the cases that say
// why GDAL reads them otherwise.
TEST(DecodeCasesAgainstGdal, GdalReadsTheSameGeometries) {
  // The comparison needs GDAL from outside the program, so without it the test is skipped and not
  // failed.
  if (gdal_python() == nullptr) GTEST_SKIP() << "no Python with GDAL's bindings";
  TempDir dir;
  // The table's types 9, 10, 19 and 20 are not in this list, so their cases are checked by
  // DecodeTest alone.
  for (std::int32_t type : {1, 3, 5, 8, 11, 13, 15, 18, 21, 23, 25, 28}) {
    std::vector<TestShape> shapes;
    std::vector<std::vector<unsigned char>> contents;
    for (const DecodeCase& c : decode_cases) {
      if (c.type != type || c.gdal_differs != nullptr) continue;
      shapes.push_back(make_shape(c.type, c.parts));
      shapes.back().omit_measures = c.omit_m;
      // Shapes and contents are filled side by side, so that entry n of contents is the content of
      // record n in the file.
      contents.push_back(shape_content(shapes.back()));
    }
    std::string base = dir.file("cases-" + std::to_string(type));
    ShapeFiles files = shape_file_bytes(type, shapes);
    write_file_bytes(base + ".shp", files.shp);
    write_file_bytes(base + ".shx", files.shx);
    std::string report;
    // Returns 0 when both readings agree; the report says what differed.
    EXPECT_EQ(compare_with_gdal(base + ".shp", contents, &report), 0) << report;
  }
}

}  // namespace
