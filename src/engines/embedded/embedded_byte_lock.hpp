// The engine's locks on single bytes of a database file: open-file-description
// locks, which belong to the descriptor, so that the process's other
// descriptors of the file (SQLite's) neither take nor drop them. SQLite
// locks bytes from 1 GiB on; the engine's load lock is byte 0 and a run's
// claim on a file it creates byte 1.
#pragma once

#include <sys/types.h>

namespace embedded {

// fcntl's lock `type` (F_RDLCK, F_WRLCK) on `byte` of the file, with
// `command` F_OFD_SETLK (try) or F_OFD_SETLKW (wait); false with errno set
// when it is not granted.
bool lock_file_byte(int fd, off_t byte, short type, int command);

}  // namespace embedded
