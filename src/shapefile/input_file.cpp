/*
 * Reads data-set files in two ways. The stream functions share one file position, and the number
 * readers go through read_exact, so a file too short for a number ends the run; read_at uses the
 * file descriptor and leaves that position alone.
 */
#include "shapefile/input_file.hpp"

#include <unistd.h>

#include <cerrno>

#include "base/messages.hpp"
#include "shapefile/byte_order.hpp"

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

// pread may deliver less than asked, so the loop asks for the rest: after 60 of 100 bytes, 40 more
// at offset + 60. A null stream or negative offset gives 0.
std::size_t read_at(const InputFile& file, std::int64_t offset, void* data, std::size_t size) {
  auto* bytes = static_cast<unsigned char*>(data);
  std::size_t done = 0;
  while (file.stream != nullptr && done < size && offset >= 0) {
    const ssize_t got = pread(fileno(file.stream), bytes + done, size - done,
                              static_cast<off_t>(offset) + static_cast<off_t>(done));
    // A signal came before any byte did, so the same piece is asked for again.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

namespace {

// The loader is fixed at compile time and the width comes from T: 8 bytes for a double.
template <typename T, T (*load)(const unsigned char*)>
T read_number(InputFile& file) {
  unsigned char bytes[sizeof(T)];
  read_exact(file, bytes, sizeof bytes);
  return load(bytes);
}

}  // namespace

std::uint16_t read_le_uint16(InputFile& file) {
  return read_number<std::uint16_t, load_le_uint16>(file);
}
std::int32_t read_le_int32(InputFile& file) {
  return read_number<std::int32_t, load_le_int32>(file);
}
std::int32_t read_be_int32(InputFile& file) {
  return read_number<std::int32_t, load_be_int32>(file);
}
double read_le_double(InputFile& file) {
  return read_number<double, load_le_double>(file);
}
