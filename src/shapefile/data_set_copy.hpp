// A shapefile data set made of records copied byte for byte from another:
// the rows a load rejected, to be fixed and loaded again. Each record is
// written through to the files, the record first and then the headers that
// count it, the .shx's last, so that a run killed at any point leaves a data
// set that readers, who count the records by the .shx header, take as it
// stood after the last whole record (the .dbf may count one more, whole).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "shapefile/input_file.hpp"

inline constexpr std::size_t kShapeHeaderSize = 100;

struct DataSetCopy {
  std::FILE* shp = nullptr;     // <base>.shp, written at offsets only, never through the stream
  std::FILE* shx = nullptr;     // <base>.shx
  std::FILE* dbf = nullptr;     // <base>.dbf
  std::string base;             // the name without its suffix
  std::int32_t records = 0;     // records copied so far
  std::int64_t shp_length = 0;  // bytes of the .shp written
  unsigned char shape_header[kShapeHeaderSize] = {};  // the input's, the copy's length and box
  std::vector<unsigned char> dbf_header;              // the input's descriptors, the copy's count
  std::size_t record_length = 0;                      // bytes of one dBASE record
  bool has_box = false;                               // a record with coordinates was copied
  std::vector<unsigned char> chunk;                   // a piece of a shape record on its way
};

// Creates <base>.shp, .shx and .dbf, each empty of records, replacing files
// of those names (a symbolic link is never followed). `shape_header` is the
// input's 100-byte .shp header: its shape type and Z and M ranges are kept
// (they bound the copied records as they bound the input's). `dbf_header` is
// the input's dBASE header up to and including its terminator: version,
// field descriptors and language driver stay as they were. Returns false
// with errno set, every file that was made closed.
bool create_data_set_copy(DataSetCopy& copy, const std::string& base,
                          const unsigned char (&shape_header)[kShapeHeaderSize],
                          const std::vector<unsigned char>& dbf_header, std::size_t record_length);

// Appends one record: the content of its shape record, `content_size`
// bytes at `content_offset` of the input's .shp (from its shape type on; the
// record header is made anew with the copy's record number), copied a chunk
// at a time, and its dBASE record with the deletion flag. A record the input
// does not hold whole is not counted (`unreadable`); a write that fails
// leaves errno set.
enum class RecordCopy { copied, unreadable, write_failed };
RecordCopy append_record_copy(DataSetCopy& copy, const InputFile& shp, std::int64_t content_offset,
                              std::int32_t content_size, const unsigned char* dbf_record);

void close_data_set_copy(DataSetCopy& copy);
