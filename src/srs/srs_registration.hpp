// The spatial_references row that mapfeed-srs adds for a data set's .prj.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct SrsRow {
  std::int32_t srid;
  std::string srtext;                     // the .prj text, or the 2-D base of a 3-D one
  std::string description;                // EPSG's name, else the name the text gives
  std::optional<std::int32_t> epsg_code;  // auth_name "EPSG" and auth_srid; none when unknown
};

// The row for the coordinate-system text of `prj_name`: its SRID is
// `chosen_srid` when given, else the EPSG code that PROJ identifies the text
// as. Ends the process with a message (status 1) when PROJ cannot read the
// text, or when no SRID was given and PROJ is not sure which EPSG system the
// text describes.
SrsRow srs_row_for(const std::string& prj_name, const std::string& text,
                   std::optional<std::int32_t> chosen_srid);

// On the connected database: adds the row, or leaves a row under its SRID
// that describes the same coordinate system as it is, saying so on the
// console. A row that describes another system is never replaced: the
// process ends with a message (status 1).
void register_srs_row(const SrsRow& row);
