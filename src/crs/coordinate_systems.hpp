// What PROJ makes of coordinate-system texts: whether two describe the same
// system, and which EPSG system one describes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// How a data set's coordinate-system text relates to a spatial reference's:
// the tolerant text comparison decides first, and PROJ is asked only about
// texts that it finds different.
enum class CrsMatch : std::uint8_t { same_text, equivalent, different };
CrsMatch match_coordinate_systems(const char* reference_text, const char* data_set_text);

// True when PROJ reads both texts and finds them the same coordinate system:
// same datum, ellipsoid, prime meridian, projection method and parameters
// (within PROJ's tolerance) and units, the axis order of a geographic system
// aside, and a data set's geographic 3-D system taken as its 2-D base (not
// the other way round). False for an absent or empty text and for one PROJ
// cannot read.
bool coordinate_systems_equivalent(const char* reference, const char* data_set);

// The EPSG system that PROJ matches the text with best.
struct CrsIdentification {
  std::int32_t code;  // the EPSG code, which is also the SRID to register it under
  std::string name;   // EPSG's name of the system, e.g. "NAD83 / UTM zone 17N"
  int confidence;     // PROJ's confidence in the match, 0 to 100
  // Set when a geographic 3-D system is identified by its 2-D base: that
  // base's text as .prj files carry it.
  std::optional<std::string> base_text;
};

// From this confidence on, PROJ's match is taken as what the text describes.
constexpr int kConfidentIdentification = 90;

// PROJ's best EPSG match for the text; nothing when PROJ cannot read it or
// matches it with no EPSG system at all. A geographic 3-D system is the
// EPSG 2-D system of its datum that it drops to, when there is one: that is
// the system data with heights loads under.
std::optional<CrsIdentification> identify_coordinate_system(const char* text);

// The name that the text gives its system, when PROJ can read it.
std::optional<std::string> coordinate_system_name(const char* text);
