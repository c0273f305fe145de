/*
 * Decodes shapefile records with the project's decoder, writes one line of hex per record to a
 * temporary file, and lets a Python script compare them with GDAL's reading. Callers must first
 * see that gdal_python is not null, since compare_with_gdal builds its command from it.
 */
#include "support/gdal_oracle.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "geometry/geometry_payload.hpp"
#include "support/shape_records.hpp"
#include "support/temp_dir.hpp"

namespace {

// Strips the GeoPackage header: 8 bytes and an envelope whose size bits 1 to 3 of the flags byte
// give. Flags 0x03 mean envelope code 1, so 8 + 32 = 40 bytes are skipped. The three zeros at the
// end keep codes 5 to 7 inside the table.
std::string hex_of_wkb_in(const std::vector<unsigned char>& blob) {
  static const std::size_t envelope_bytes[] = {0, 32, 48, 48, 64, 0, 0, 0};
  std::size_t skip = 8 + envelope_bytes[(blob[3] >> 1) & 7];
  std::string hex;
  for (std::size_t i = skip; i < blob.size(); ++i) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", blob[i]);
    hex += pair;
  }
  return hex;
}

}  // namespace

const char* gdal_python() {
  // A static initialised by a lambda, so the interpreters are probed once per process.
  static const char* const found = [] {
    for (const char* python : {"python3", "/usr/bin/python3"}) {
      std::string probe =
          std::string(python) + " -c 'import osgeo.ogr, osgeo_utils' >/dev/null 2>&1";
      if (std::system(probe.c_str()) == 0) return python;
    }
    return static_cast<const char*>(nullptr);
  }();
  return found;
}

int compare_with_gdal(const std::string& shapefile,
                      const std::vector<std::vector<unsigned char>>& contents,
                      std::string* report) {
  // Without a slash, rfind gives npos, and adding 1 wraps to 0, which keeps the whole name.
  std::string name = shapefile.substr(shapefile.rfind('/') + 1);
  TempDir dir;
  std::string decoded = dir.file("decoded.txt");
  std::string output = dir.file("report.txt");

  GeometryScratch* scratch = make_geometry_scratch();
  std::ofstream lines(decoded);
  for (std::size_t record = 0; record < contents.size(); ++record) {
    std::vector<unsigned char> payload = geometry_payload(0, contents[record]), blob;
    GeometryInfo info;
    std::string error;
    bool ok = decode_geometry_payload(payload.data(), payload.size(), GeometryEncoding::geopackage,
                                      scratch, &blob, &info, &error);
    if (!ok) ADD_FAILURE() << name << " record " << record + 1 << ": " << error;
    // A refused record still gets its line, so that line n stays record n for the script.
    lines << (!ok || info.is_null ? std::string("NULL") : hex_of_wkb_in(blob)) << '\n';
  }
  free_geometry_scratch(scratch);
  // Flushes the lines to disk before the script reads them.
  lines.close();

  std::string command = std::string(gdal_python()) + " " + MAPFEED_SOURCE_DIR +
                        "/tests/support/gdal_oracle.py " + shapefile + " " + decoded + " >" +
                        output + " 2>&1";
  int status = std::system(command.c_str());
  std::stringstream text;
  text << std::ifstream(output).rdbuf();
  *report = text.str();
  // The value is as std::system gives it; on Linux an exit status of 1 arrives as 256, so test it
  // against 0 only.
  return status;
}
