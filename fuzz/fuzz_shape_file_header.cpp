// The 100-byte .shp/.shx header reader and its report, on any bytes.
#include <cstdlib>

#include "fuzz_support.hpp"
#include "shapefile/shape_file_header.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryFile shp(data, size, "fuzz.shp");
  ShapeFileHeader header;
  const bool read = run_to_fatal([&] { header = read_shape_file_header(shp.file); });
  // A header is all or nothing: a short file never yields one.
  if (read != (size >= 100)) std::abort();
  if (!read) return 0;
  if (position_of(shp.file) != 100) std::abort();
  TextBuffer report;
  format_shape_file_header(header, report);
  return 0;
}
