/*
 * Holds the coordinate-system texts as constants, each put together from adjacent raw string
 * literals that the compiler joins without a separator or line break. The header must be included
 * here: its extern declarations give these const pointers external linkage, without which other
 * files could not link to them.
 */
#include "support/crs_texts.hpp"

const char* const kWgs84Text =
    R"(GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],)"
    R"(PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])";

// Datum, spheroid and prime meridian equal those of kWgs84Text; the name differs and a LINUNIT
// follows the degree unit.
const char* const kWgs84With3d =
    R"(GEOGCS["WGS_1984_3D",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],)"
    R"(PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433],LINUNIT["Meter",1.0]])";

// The first piece ends inside SPHEROID, right after a comma, so the pieces are readable only when
// joined.
const char* const kNad27Text =
    R"(GEOGCS["GCS_North_American_1927",DATUM["D_North_American_1927",SPHEROID["Clarke_1866",)"
    R"(6378206.4,294.9786982]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])";

// The central meridian follows from the zone number: 17 * 6 - 183 = -81.
const char* const kUtm17Text =
    R"(PROJCS["NAD_1983_UTM_Zone_17N",GEOGCS["GCS_North_American_1983",)"
    R"(DATUM["D_North_American_1983",SPHEROID["GRS_1980",6378137.0,298.257222101]],)"
    R"(PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],)"
    R"(PROJECTION["Transverse_Mercator"],PARAMETER["False_Easting",500000.0],)"
    R"(PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",-81.0],)"
    R"(PARAMETER["Scale_Factor",0.9996],PARAMETER["Latitude_Of_Origin",0.0],UNIT["Meter",1.0]])";

// The parameter values equal those of kUtm17Text although the spelling differs, as in 500000 for
// 500000.0 or metre for Meter. A plain text comparison would call the two different.
const char* const kUtm17Reworded =
    R"(PROJCS["NAD83 / UTM zone 17N",GEOGCS["NAD83",DATUM["North_American_Datum_1983",)"
    R"(SPHEROID["GRS 1980",6378137,298.257222101]],PRIMEM["Greenwich",0],)"
    R"(UNIT["degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],)"
    R"(PARAMETER["latitude_of_origin",0],PARAMETER["central_meridian",-81],)"
    R"(PARAMETER["scale_factor",0.9996],PARAMETER["false_easting",500000],)"
    R"(PARAMETER["false_northing",0],UNIT["metre",1]])";

// The geographic part is ordinary WGS 84; it is the projection parameters, such as the meridian
// 7.123, that set this grid apart.
const char* const kLocalGridText =
    R"(PROJCS["Site_Grid",GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",)"
    R"(SPHEROID["WGS_1984",6378137.0,298.257223563]],PRIMEM["Greenwich",0.0],)"
    R"(UNIT["Degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],)"
    R"(PARAMETER["False_Easting",1234.5],PARAMETER["False_Northing",678.9],)"
    R"(PARAMETER["Central_Meridian",7.123],PARAMETER["Scale_Factor",1.0],)"
    R"(PARAMETER["Latitude_Of_Origin",46.5],UNIT["Meter",1.0]])";

// Uses the Bessel spheroid and a scale factor of 0.9999, with its origin at 136 degrees east and
// 36 degrees north.
const char* const kJapanZone6Text =
    R"(PROJCS["Japan_Zone_6",GEOGCS["GCS_Tokyo",DATUM["D_Tokyo",)"
    R"(SPHEROID["Bessel_1841",6377397.155,299.1528128]],PRIMEM["Greenwich",0.0],)"
    R"(UNIT["Degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],)"
    R"(PARAMETER["False_Easting",0.0],PARAMETER["False_Northing",0.0],)"
    R"(PARAMETER["Central_Meridian",136.0],PARAMETER["Scale_Factor",0.9999],)"
    R"(PARAMETER["Latitude_Of_Origin",36.0],UNIT["Meter",1.0]])";
