// The geometry payload decoder, in both output forms, on any payload bytes.
// One scratch serves every input, as one serves every row of a load.
#include <cstdlib>
#include <string>
#include <vector>

#include "geometry/geometry_payload.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static GeometryScratch* scratch = make_geometry_scratch();
  // An exactly sized copy, so that a read past the payload is caught.
  const std::vector<unsigned char> payload(data, data + size);
  for (GeometryEncoding encoding : {GeometryEncoding::geopackage, GeometryEncoding::ewkb}) {
    std::vector<unsigned char> out;
    GeometryInfo info;
    std::string error;
    if (decode_geometry_payload(payload.data(), payload.size(), encoding, scratch, &out, &info,
                                &error)) {
      if (!error.empty() || (out.empty() != info.is_null)) std::abort();
    } else if (error.empty()) {
      std::abort();
    }
  }
  return 0;
}
