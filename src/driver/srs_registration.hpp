// Which spatial_references row holds a data set's coordinate system, and the
// row that registers it when none does: what mapfeed-srs adds, and what a
// load given -srid prj finds or adds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "crs/coordinate_systems.hpp"

struct SrsRow {
  std::int32_t srid;
  std::string srtext;                     // the .prj text, or the 2-D base of a 3-D one
  std::string description;                // EPSG's name, else the name the text gives
  std::optional<std::int32_t> epsg_code;  // auth_name "EPSG" and auth_srid; none when unknown
};

// The SRIDs from which a coordinate system that no EPSG code names (or whose
// code another system holds) gets one: above the codes of EPSG and ESRI, in
// the range PostGIS leaves to systems of its users.
inline constexpr std::int32_t kPrivateSridFirst = 990001;
inline constexpr std::int32_t kPrivateSridLast = 998999;

// What a .prj's text is to the connected database, and why.
struct PrjSpatialReference {
  enum class Kind : std::uint8_t {
    held,         // row.srid holds the system already
    to_register,  // row is what registering it adds
    unreadable,   // PROJ cannot read the text as a coordinate system
  };
  Kind kind = Kind::unreadable;
  SrsRow row;
  CrsMatch match = CrsMatch::different;             // held: same text, or PROJ's equivalence
  std::optional<CrsIdentification> identification;  // PROJ's best EPSG match, sure or not
  bool sure = false;                                // PROJ is sure of the identification
};

// Looks for the row holding the system of `text` (not empty): one whose text
// is the same, the row of the EPSG code that PROJ is sure of, or a row of the
// private range that describes the same system; else the row to register:
// under the EPSG code when PROJ is sure of it and no row holds the code, else
// under the lowest free SRID of the private range above those in use.
// Ends the run on an SQL error, and when the private range is full.
PrjSpatialReference find_prj_spatial_reference(const std::string& prj_name,
                                               const std::string& text);

// The row for the coordinate-system text of `prj_name` under `srid`, given
// by the user. Ends the process with a message (status 1) when PROJ cannot
// read the text.
SrsRow srs_row_under(const std::string& prj_name, const std::string& text, std::int32_t srid);

// The text that spatial_references holds under `srid`, or nothing.
std::optional<std::string> registered_text(std::int32_t srid);

// Adds the row to spatial_references; ends the run on an SQL error.
void insert_srs_row(const SrsRow& row);

// On the connected database: adds the row, or leaves a row under its SRID
// that describes the same coordinate system as it is, saying so on the
// console. A row that describes another system is never replaced: the
// process ends with a message (status 1).
void register_srs_row(const SrsRow& row);
