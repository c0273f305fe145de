// Hand-built shape record contents and geometry payloads for decoder tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Vertex {
  double x, y, z = 0, m = 0;
};

// The content of a record of shape type `type` holding `parts` (one part with
// one vertex for a point, one part with every point for a multipoint). The
// stored bounding box is deliberately wrong, since readers must not trust it.
// With `omit_m` the optional M part of a measured type is left out.
std::vector<unsigned char> shape_record(std::int32_t type,
                                        const std::vector<std::vector<Vertex>>& parts,
                                        bool omit_m = false);

// The payload that carries `content`: format word 0x40000, SRID, content.
std::vector<unsigned char> geometry_payload(std::int32_t srid,
                                            const std::vector<unsigned char>& content);

void append_int32(std::vector<unsigned char>* bytes, std::int32_t value);
void append_double(std::vector<unsigned char>* bytes, double value);

// The content of every record of the .shp file at `path`, in file order.
// Fails the calling test (and returns what it read) when the file is cut short.
std::vector<std::vector<unsigned char>> read_shape_contents(const char* path);

// Writes `contents` (records of shape type `type`) as the shapefile
// `base`.shp with its index `base`.shx, so that other readers can open it.
void write_shapefile(const std::string& base, std::int32_t type,
                     const std::vector<std::vector<unsigned char>>& contents);
