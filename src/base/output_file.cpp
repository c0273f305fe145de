/*
 * Opens by descriptor first, since the flag that refuses symbolic links belongs to open, then
 * wraps the descriptor in a stdio stream.
 */
#include "base/output_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::FILE* open_output_file(const std::string& name, OutputOpen how) {
  const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC |
                    (how == OutputOpen::append ? O_APPEND : O_TRUNC);
  const int fd = open(name.c_str(), flags, 0666);
  if (fd < 0) return nullptr;
  std::FILE* stream = fdopen(fd, how == OutputOpen::append ? "a" : "w");
  if (stream == nullptr) {
    // close may change errno, from which the caller learns why fdopen failed.
    const int error = errno;
    close(fd);
    errno = error;
  }
  return stream;
}

const char* output_open_failure(int error) {
  return error == ELOOP ? "it is a symbolic link, which is not followed" : std::strerror(error);
}
