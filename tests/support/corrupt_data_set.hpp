// Damaged data sets for the hostile-input tests: one sound data set, a map
// of where each of its structures lies, and the means to cut, overwrite and
// flip its bytes before it is written out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/shapefile_writer.hpp"

// The bytes of the four files; an empty `prj` writes no .prj file.
struct DataSetBytes {
  std::vector<unsigned char> shp;
  std::vector<unsigned char> shx;
  std::vector<unsigned char> dbf;
  std::string prj;
};

// A PolyLineM data set of `rows` records (one part, three points each,
// M values 1 to 3) with the fields NAME C(8) and VAL N(6); row r holds the
// name "row<r>" and the value r * 10.
inline constexpr int kSoundRows = 4;
DataSetBytes sound_data_set(int rows = kSoundRows);

// The same with one more field behind VAL, holding `text` in every row.
DataSetBytes sound_data_set_with_field(const TestField& extra, const std::string& text,
                                       int rows = kSoundRows);

// Byte offsets of the structures of sound_data_set() of kSoundRows rows.
struct DataSetLayout {
  std::vector<std::size_t> shp_records;  // record header of row r at [r - 1]
  std::size_t shp_content_size = 0;      // content bytes of every record
  std::size_t shx_entries = 100;         // index entry of row 1
  std::size_t dbf_descriptors = 32;      // descriptor of field 1
  std::size_t dbf_terminator = 0;
  std::vector<std::size_t> dbf_records;  // record of row r at [r - 1]
  std::size_t dbf_record_length = 0;
};
DataSetLayout sound_layout();

// In-place damage. Each offset must lie inside the file.
void cut_at(std::vector<unsigned char>& file, std::size_t size);
void put_byte(std::vector<unsigned char>& file, std::size_t offset, unsigned char value);
void flip_byte(std::vector<unsigned char>& file, std::size_t offset);
void put_le16(std::vector<unsigned char>& file, std::size_t offset, std::int16_t value);
void put_le32(std::vector<unsigned char>& file, std::size_t offset, std::int32_t value);
void put_be32(std::vector<unsigned char>& file, std::size_t offset, std::int32_t value);
void insert_bytes(std::vector<unsigned char>& file, std::size_t offset, std::size_t count);

// The .shx entry of `row` set to the byte position `position` of the .shp
// (stored in 16-bit words, as the format has it).
void point_index_entry(DataSetBytes& set, int row, std::int64_t position);

// Writes <base>.shp, .shx, .dbf and, when it has text, .prj.
void write_data_set_bytes(const std::string& base, const DataSetBytes& set);
