// The .prj file's coordinate-system text and the tolerant comparison of two
// such texts.
#pragma once

#include <string>

#include "shapefile/input_file.hpp"

// The trimmed projection text: at most 2049 bytes of the file, cut after the
// last "]" (empty when there is none).
extern std::string projection_text;

void read_projection_text(InputFile& file, std::string* text);

// 0 when the two texts describe the same coordinate system, 1 otherwise.
int compare_coordinate_systems(const char* first, const char* second);
