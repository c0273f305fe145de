// The dBASE header reader and its report, on any bytes as the .dbf file.
#include <cstdlib>

#include "fuzz_support.hpp"
#include "shapefile/dbf_table.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryFile dbf(data, size, "fuzz.dbf");
  dbf_table = DbfTable{};
  // The names are checked once the code page that shows them is known.
  if (!run_to_fatal([&] {
        read_dbf_header(dbf.file);
        check_dbf_field_names("ISO-8859-1");
      }))
    return 0;

  // What the statement texts and the row loop take for granted once the
  // reader has accepted a table.
  const DbfTable& t = dbf_table;
  const auto count = static_cast<std::size_t>(t.field_count);
  if (t.field_count < 0 || t.fnam.size() != count || t.ftyp.size() != count ||
      t.flen.size() != count || t.fdec.size() != count) {
    std::abort();
  }
  long needed = 1;
  for (std::size_t i = 0; i < count; ++i) {
    if (t.flen[i] < 0 || t.flen[i] > 255 || t.fdec[i] < 0 || t.fdec[i] > 255) std::abort();
    if (t.fnam[i].empty() || t.fnam[i].size() > 11) std::abort();
    needed += t.flen[i];
  }
  if (needed > t.record_length) std::abort();
  if (position_of(dbf.file) != 33 + 32 * t.field_count) std::abort();

  TextBuffer report;
  format_dbf_header(report);
  release_dbf_fields();
  return 0;
}
