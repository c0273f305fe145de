// The dBASE table's header and field list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/text_buffer.hpp"
#include "shapefile/input_file.hpp"

struct DbfTable {
  int version = 0;                  // byte 0
  int year = 0;                     // byte 1, years since 1900 as stored
  int month = 0;                    // byte 2
  int day = 0;                      // byte 3
  std::int32_t record_count = 0;    // bytes 4-7, little-endian
  std::uint16_t header_length = 0;  // bytes 8-9, little-endian
  std::uint16_t record_length = 0;  // bytes 10-11, little-endian
  int language_driver = 0;          // byte 29: the code page the table names, 0 for none
  std::int32_t field_count = 0;     // (header_length - 1) / 32 - 1
  std::vector<std::string> fnam;    // field names, at most 11 characters
  std::vector<char> ftyp;           // type letters
  std::vector<std::int32_t> flen;   // widths, 0 to 255
  std::vector<std::int32_t> fdec;   // decimal counts, 0 to 255
};

extern DbfTable dbf_table;

// The file must stand at its start; afterwards it stands at the first record.
void read_dbf_header(InputFile& file);

// Ends the run when a field name is not a plain SQL identifier, naming it in
// UTF-8 as read in `code_page` (an iconv name), the data set's.
void check_dbf_field_names(const char* code_page);
void format_dbf_header(TextBuffer& buffer);
// Releases fnam, ftyp, flen and fdec, in this order.
void release_dbf_fields();
