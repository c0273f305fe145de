// Geometry payloads for decoder tests, and the record contents of a real .shp
// file to build them from.
#pragma once

#include <cstdint>
#include <vector>

// The payload that carries `content`: format word 0x40000, SRID, content.
std::vector<unsigned char> geometry_payload(std::int32_t srid,
                                            const std::vector<unsigned char>& content);

// The content of every record of the .shp file at `path`, in file order.
// Fails the calling test (and returns what it read) when the file is cut short.
std::vector<std::vector<unsigned char>> read_shape_contents(const char* path);
