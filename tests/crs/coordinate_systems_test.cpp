/*
 * Checks how coordinate-system texts are compared and identified. Pairs of a reference text and a
 * data set's text go through match_coordinate_systems, which must tell identical text, an
 * equivalent system in other words, and a different system apart. Single texts go through
 * identify_coordinate_system, which must give the EPSG code, name and confidence, and for a 3-D
 * text the 2-D base as well. The texts are written out here, taken from the shared ones, or
 * derived from a shared one by replacing a piece, so that it is known in what respect a pair
 * differs.
 */
#include "crs/coordinate_systems.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "support/crs_texts.hpp"

namespace {

// The British National Grid as a real data set's .prj file has it (other
// names, the parameters in another order), and as the seed row holds it.
const char* const kBngOfADataSet =
    R"(PROJCS["OSGB_1936_British_National_Grid",GEOGCS["GCS_OSGB 1936",DATUM["D_OSGB_1936",)"
    R"(SPHEROID["Airy_1830",6377563.396,299.3249646]],PRIMEM["Greenwich",0],)"
    R"(UNIT["Degree",0.017453292519943295]],PROJECTION["Transverse_Mercator"],)"
    R"(PARAMETER["latitude_of_origin",49],PARAMETER["central_meridian",-2],)"
    R"(PARAMETER["scale_factor",0.9996012717],PARAMETER["false_easting",400000],)"
    R"(PARAMETER["false_northing",-100000],UNIT["Meter",1]])";
// Even the numbers differ in form from the text above: the degree is 0.0174532925199433 here and
// 0.017453292519943295 there, and 49.0 stands for 49. Ignoring case and order would not be enough
// to match the two.
const char* const kBngSeeded =
    R"(PROJCS["British_National_Grid",GEOGCS["GCS_OSGB_1936",DATUM["D_OSGB_1936",)"
    R"(SPHEROID["Airy_1830",6377563.396,299.3249646]],PRIMEM["Greenwich",0.0],)"
    R"(UNIT["Degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],)"
    R"(PARAMETER["False_Easting",400000.0],PARAMETER["False_Northing",-100000.0],)"
    R"(PARAMETER["Central_Meridian",-2.0],PARAMETER["Scale_Factor",0.9996012717],)"
    R"(PARAMETER["Latitude_Of_Origin",49.0],UNIT["Meter",1.0]])";
// The same grid bound to its transformation towards WGS 84.
const char* const kBngWithTowgs84 =
    R"(PROJCS["OSGB 1936 / British National Grid",GEOGCS["OSGB 1936",DATUM["OSGB_1936",)"
    R"(SPHEROID["Airy 1830",6377563.396,299.3249646],)"
    R"(TOWGS84[446.448,-125.157,542.06,0.15,0.247,0.842,-20.489]],PRIMEM["Greenwich",0],)"
    R"(UNIT["degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],)"
    R"(PARAMETER["latitude_of_origin",49],PARAMETER["central_meridian",-2],)"
    R"(PARAMETER["scale_factor",0.9996012717],PARAMETER["false_easting",400000],)"
    R"(PARAMETER["false_northing",-100000],UNIT["metre",1]])";
// WGS 84 with authority clauses, and in the newer WKT edition with latitude first.
const char* const kWgs84WithAuthorities =
    R"(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563,)"
    R"(AUTHORITY["EPSG","7030"]],AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0,)"
    R"(AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],)"
    R"(AUTHORITY["EPSG","4326"]])";
// The raw strings need the delimiter w because (Lat)" and (Lon)" contain a closing parenthesis
// followed by a quote, which would end a plain R"( string.
const char* const kWgs84LatitudeFirst =
    R"w(GEOGCRS["WGS 84",DATUM["World Geodetic System 1984",ELLIPSOID["WGS 84",6378137,)w"
    R"w(298.257223563,LENGTHUNIT["metre",1]]],PRIMEM["Greenwich",0,)w"
    R"w(ANGLEUNIT["degree",0.0174532925199433]],CS[ellipsoidal,2],)w"
    R"w(AXIS["geodetic latitude (Lat)",north,ORDER[1]],AXIS["geodetic longitude (Lon)",east,)w"
    R"w(ORDER[2]],ANGLEUNIT["degree",0.0174532925199433],ID["EPSG",4326]])w";
// NAD83 and ETRS89 share an ellipsoid but are different datums.
const char* const kNad83Text =
    R"(GEOGCS["GCS_North_American_1983",DATUM["D_North_American_1983",)"
    R"(SPHEROID["GRS_1980",6378137.0,298.257222101]],PRIMEM["Greenwich",0.0],)"
    R"(UNIT["Degree",0.0174532925199433]])";
// This is also the exact base text expected for kEtrs89With3d in the identification test, so even
// a change from 0.0 to 0 here would break that comparison.
const char* const kEtrs89Text =
    R"(GEOGCS["GCS_ETRS_1989",DATUM["D_ETRS_1989",SPHEROID["GRS_1980",6378137.0,)"
    R"(298.257222101]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])";

// ETRS89 with ellipsoidal heights.
const char* const kEtrs89With3d =
    R"(GEOGCS["ETRS_1989_3D",DATUM["D_ETRS_1989",SPHEROID["GRS_1980",6378137.0,298.257222101]],)"
    R"(PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433],LINUNIT["Meter",1.0]])";

// kUtm17Text with one piece replaced.
std::string utm17_with(const std::string& from, const std::string& to) {
  std::string text = kUtm17Text;
  // The piece must occur in kUtm17Text: otherwise find returns npos and replace throws
  // std::out_of_range. Only the first occurrence is replaced.
  text.replace(text.find(from), from.size(), to);
  return text;
}

struct MatchCase {
  // Becomes part of the GoogleTest test name, so it must be unique in the table and made of
  // letters, digits and underscores.
  const char* name;
  std::string reference;  // the spatial reference's text
  std::string data_set;   // the .prj text
  CrsMatch expected;
};

// GoogleTest finds this overload through the namespace of MatchCase, so it must stay beside the
// type. A failure then shows the short name in place of the struct's contents.
void PrintTo(const MatchCase& c, std::ostream* out) {
  *out << c.name;
}

// The two texts are not interchangeable. Heights in the data set over a 2-D reference are
// equivalent, but a 2-D data set under a 3-D reference is different. The shared ellipsoid of NAD83
// and ETRS89 must not make them equal. Text that cannot be read, on either side, counts as
// different and raises no error. For another_zone the central meridian moves from -81 to -75,
// which is zone 18 instead of 17.
const MatchCase kMatchCases[] = {
    {"seeded_text_itself", kUtm17Text, kUtm17Text, CrsMatch::same_text},
    {"reworded_and_reordered", kUtm17Text, kUtm17Reworded, CrsMatch::equivalent},
    {"real_file_against_the_seed", kBngSeeded, kBngOfADataSet, CrsMatch::equivalent},
    {"bound_to_a_transformation", kBngSeeded, kBngWithTowgs84, CrsMatch::equivalent},
    {"authority_clauses", kWgs84Text, kWgs84WithAuthorities, CrsMatch::equivalent},
    {"geographic_axis_order", kWgs84Text, kWgs84LatitudeFirst, CrsMatch::equivalent},
    {"heights_over_the_2d_base", kWgs84Text, kWgs84With3d, CrsMatch::equivalent},
    {"heights_over_another_datum", kWgs84Text, kEtrs89With3d, CrsMatch::different},
    {"no_heights_over_a_3d_reference", kWgs84With3d, kWgs84Text, CrsMatch::different},
    {"another_zone", kUtm17Text, utm17_with("-81.0", "-75.0"), CrsMatch::different},
    {"another_datum", kUtm17Text,
     utm17_with(R"(GEOGCS["GCS_North_American_1983",DATUM["D_North_American_1983",)"
                R"(SPHEROID["GRS_1980",6378137.0,298.257222101]])",
                R"(GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",)"
                R"(SPHEROID["WGS_1984",6378137.0,298.257223563]])"),
     CrsMatch::different},
    {"another_datum_same_ellipsoid", kNad83Text, kEtrs89Text, CrsMatch::different},
    {"another_unit", kUtm17Text,
     utm17_with(R"(UNIT["Meter",1.0])", R"(UNIT["Foot_US",0.3048006096012192])"),
     CrsMatch::different},
    {"unreadable", kUtm17Text, utm17_with(R"(PROJECTION["Transverse_Mercator"],)", ""),
     CrsMatch::different},
    {"unknown_reference", "UNKNOWN", kUtm17Text, CrsMatch::different},
    {"empty_prj", kUtm17Text, "", CrsMatch::different},
};

class MatchCoordinateSystems : public testing::TestWithParam<MatchCase> {};

TEST_P(MatchCoordinateSystems, TextFirstThenProj) {
  const MatchCase& c = GetParam();
  EXPECT_EQ(match_coordinate_systems(c.reference.c_str(), c.data_set.c_str()), c.expected);
}

// Each pair becomes a test of its own, so one wrong result does not hide the others and a pair can
// be run alone by its name.
INSTANTIATE_TEST_SUITE_P(Pairs, MatchCoordinateSystems, testing::ValuesIn(kMatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A returned code is not yet an answer: it counts only when the confidence reaches
// kConfidentIdentification. The reworded UTM text must reach it and get EPSG's own name, not the
// one written in the text.
TEST(IdentifyCoordinateSystem, NamesTheEpsgSystemOnlyWhenProjIsSure) {
  const std::optional<CrsIdentification> known = identify_coordinate_system(kUtm17Reworded);
  ASSERT_TRUE(known.has_value());
  EXPECT_EQ(known->code, 26917);
  EXPECT_EQ(known->name, "NAD83 / UTM zone 17N");
  EXPECT_GE(known->confidence, kConfidentIdentification);

  // A local grid may bring no candidate or a weak one. Both are accepted, so the test does not
  // rest on which of them PROJ gives.
  const std::optional<CrsIdentification> local = identify_coordinate_system(kLocalGridText);
  EXPECT_TRUE(!local.has_value() || local->confidence < kConfidentIdentification);

  // A text without heights needs no reduction, so no base text is set for it.
  EXPECT_FALSE(known->base_text.has_value());

  // PROJ alone names the 3-D system unsure; by its datum it is the 2-D base.
  for (const auto& [text, code, base] :
       {std::tuple{kWgs84With3d, 4326, kWgs84Text}, std::tuple{kEtrs89With3d, 4258, kEtrs89Text}}) {
    // The expected codes 4326 and 4258 belong to the 2-D systems; EPSG lists the 3-D ones under
    // codes of their own. The base text must equal the shared 2-D text character for character,
    // which includes the name without its 3-D marking.
    const std::optional<CrsIdentification> with_heights = identify_coordinate_system(text);
    ASSERT_TRUE(with_heights.has_value()) << text;
    EXPECT_EQ(with_heights->code, code);
    EXPECT_GE(with_heights->confidence, kConfidentIdentification);
    EXPECT_EQ(with_heights->base_text, base);
  }

  // Text that describes no system gives no value at all, not a result with low confidence.
  EXPECT_FALSE(identify_coordinate_system("UNKNOWN").has_value());
  EXPECT_FALSE(identify_coordinate_system("").has_value());
}

}  // namespace
