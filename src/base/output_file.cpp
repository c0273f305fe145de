#include "base/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Set as errno for a name that is not a regular file; no system call fails
// with it on a file that is opened for writing.
constexpr int kNotRegular = ENOTSUP;

// 0 when `fd` is a regular file, set to wait on its writes again; else why
// it is refused.
int regular_file_error(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return errno;
  if (!S_ISREG(info.st_mode)) return kNotRegular;
  return fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0 ? 0 : errno;
}

// Opened without waiting: a named pipe would otherwise hold the run until a
// reader came. Anything but a regular file is closed again unwritten (a
// pipe, a device, a socket).
int open_regular(const char* name, int flags) {
  const int fd = open(name, flags | O_NONBLOCK, 0666);
  if (fd < 0) {
    if (errno == ENXIO) errno = kNotRegular;  // a named pipe without a reader
    return -1;
  }
  const int error = regular_file_error(fd);
  if (error == 0) return fd;
  close(fd);
  errno = error;
  return -1;
}

}  // namespace

int open_output_descriptor(const char* name, OutputOpen how) {
  const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC |
                    (how == OutputOpen::append ? O_APPEND : O_TRUNC);
  return open_regular(name, flags);
}

std::FILE* open_output_file(const std::string& name, OutputOpen how) {
  const int fd = open_output_descriptor(name.c_str(), how);
  if (fd < 0) return nullptr;
  std::FILE* stream = fdopen(fd, how == OutputOpen::append ? "a" : "w");
  if (stream == nullptr) {
    const int error = errno;
    close(fd);
    errno = error;
  }
  return stream;
}

bool output_open_refused(int error) {
  return error == ELOOP || error == kNotRegular;
}

const char* output_open_failure(int error) {
  if (error == ELOOP) return "it is a symbolic link, which is not followed";
  if (error == kNotRegular) return "it is not a regular file";
  return std::strerror(error);
}
