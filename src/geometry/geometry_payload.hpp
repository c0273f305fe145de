// The spatial input of both engines: the geometry payload that the row loop
// sends (format word 0x40000, SRID, one shape record as stored in the .shp
// file) decoded to a GeoPackage geometry blob (embedded engine) or to EWKB
// with its SRID (PostgreSQL). One decoder, two output forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/geometry_info.hpp"

// Scratch storage that one decoder keeps from row to row, so that decoding
// allocates nothing once it has seen the largest record.
struct GeometryScratch;
GeometryScratch* make_geometry_scratch();
void free_geometry_scratch(GeometryScratch* scratch);

// Decodes `length` bytes of payload into `out` (replacing its content).
// Returns true on success. On failure returns false and puts a message that
// says what is wrong into `error`; the caller raises it as SQLCODE -937.
// Every count is checked against the content length: nothing outside the
// payload is read.
// A record whose decoding needs more memory than can be had is refused the
// same way.
bool decode_geometry_payload(const unsigned char* payload, std::size_t length,
                             GeometryEncoding encoding, GeometryScratch* scratch,
                             std::vector<unsigned char>* out, GeometryInfo* info,
                             std::string* error);
