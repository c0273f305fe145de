/*
 * Asks fcntl for a lock on one byte, and asks again when a signal interrupts the call.
 */
#include "engines/embedded/embedded_byte_lock.hpp"

#include <fcntl.h>

#include <cerrno>

namespace embedded {

bool lock_file_byte(int fd, off_t byte, short type, int command) {
  // Zeroing also clears l_pid, which the F_OFD commands require to be 0.
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = byte;
  lock.l_len = 1;
  int rc = 0;
  while ((rc = fcntl(fd, command, &lock)) != 0 && errno == EINTR) {
  }
  return rc == 0;
}

}  // namespace embedded
