// The measure floor of the row loop: M values below -1e39 stand for "no
// measure" and become the spatial reference's false M.
#pragma once

#include <cstdint>

// Replaces the M values below the floor by false_m, in place, reporting each.
// M values that the record's counts place outside its content are neither
// read nor written: the row goes on as it is, and the spatial input refuses
// it. `content` has room for at least 44 bytes, whatever content_size says.
void apply_measure_floor(unsigned char* content, std::int32_t content_size, double false_m);
