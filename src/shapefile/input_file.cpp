#include "shapefile/input_file.hpp"

#include "base/messages.hpp"

void read_exact(InputFile& file, void* data, std::size_t size) {
  if (read_some(file, data, size) != size)
    report_fatal("Unexpected end of file %s.", file.name.c_str());
}

std::size_t read_some(InputFile& file, void* data, std::size_t size) {
  return std::fread(data, 1, size, file.stream);
}

void seek_to(InputFile& file, long offset) {
  if (std::fseek(file.stream, offset, SEEK_SET) != 0)
    report_fatal("Seek failed in file %s.", file.name.c_str());
}

void seek_by(InputFile& file, long offset) {
  if (std::fseek(file.stream, offset, SEEK_CUR) != 0)
    report_fatal("Seek failed in file %s.", file.name.c_str());
}

long position_of(InputFile& file) {
  return std::ftell(file.stream);
}
