// GDAL as an oracle for the geometry decoder: GDAL reads a shapefile, the
// decoder the same file's records, and a script compares them record by
// record (tests/support/gdal_oracle.py).
#pragma once

#include <string>
#include <vector>

// The first Python that has GDAL's bindings (one ahead of the system's in
// PATH may lack them), or nullptr when there is none.
const char* gdal_python();

// Decodes each of `contents` (the records of `shapefile`, in order) and has
// the script compare them with what GDAL reads. Returns the script's exit
// status (0 when every record is equal) and its summary in `report`.
// Records the decoder refuses are test failures.
int compare_with_gdal(const std::string& shapefile,
                      const std::vector<std::vector<unsigned char>>& contents, std::string* report);
