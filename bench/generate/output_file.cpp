/*
 * Wraps C stdio so that callers need no error checks: a failed open, short write or failed close
 * prints the system's reason and exits with status 1.
 */
#include "output_file.hpp"

#include <cstdlib>

namespace {
[[noreturn]] void fail_output(const char* what) {
  std::perror(what);
  std::exit(1);
}
}  // namespace

std::FILE* open_output(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) fail_output(path.c_str());
  // A large buffer: the data sets are written in small pieces.
  std::setvbuf(file, nullptr, _IOFBF, 1 << 20);
  return file;
}

void write_bytes(std::FILE* file, const void* bytes, std::size_t count) {
  if (std::fwrite(bytes, 1, count, file) != count) fail_output("write");
}

// Closing flushes the buffer, so a full disk may show up only here.
void close_output(std::FILE* file) {
  if (std::fclose(file) != 0) fail_output("close");
}
