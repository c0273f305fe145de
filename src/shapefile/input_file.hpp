// A data-set file open for binary reading, with the name that messages give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

struct InputFile {
  std::FILE* stream = nullptr;  // open from start-up to the end of the run
  std::string name;             // as composed from the base path, e.g. "data/roads.shp"
};

// Reads exactly `size` bytes. A file that ends first ends the run with
// "Unexpected end of file %s." naming the file: no caller ever sees bytes
// that were not read.
void read_exact(InputFile& file, void* data, std::size_t size);

// Reads up to `size` bytes; returns how many were read (fewer at the end).
std::size_t read_some(InputFile& file, void* data, std::size_t size);

// Seeks to an absolute byte offset or by a relative amount; a seek the
// stream refuses ends the run with "Seek failed in file %s.".
void seek_to(InputFile& file, long offset);
void seek_by(InputFile& file, long offset);
long position_of(InputFile& file);

// Reads up to `size` bytes at byte `offset` without moving the stream or
// disturbing what it has buffered; returns how many were read (fewer at the
// end of the file or on an error).
std::size_t read_at(const InputFile& file, std::int64_t offset, void* data, std::size_t size);

// Each reads exactly its width (read_exact) and reverses the bytes when the
// file's order differs from the host's.
std::uint16_t read_le_uint16(InputFile& file);
std::int32_t read_le_int32(InputFile& file);
std::int32_t read_be_int32(InputFile& file);
double read_le_double(InputFile& file);
