/* Preloaded into a run of the mapfeed binary, makes one kind of file call
 * (write, sync, truncate or read) fail with EIO on the files whose path
 * starts with a given prefix: the database, its journal and whatever else
 * SQLite keeps beside it. The library's calls are the system's own, so this
 * sees every call the engine makes, through SQLite or past it.
 *
 *   MAPFEED_IO_FAULT_PREFIX  path prefix of the files watched
 *   MAPFEED_IO_FAULT_KIND    write, sync, truncate or read
 *   MAPFEED_IO_FAULT_AT      the call of that kind, counted from 1, that fails
 *   MAPFEED_IO_FAULT_EVERY   "1": every later call of that kind fails too
 *   MAPFEED_IO_FAULT_COUNTS  a file that gets, at exit, the number of calls
 *                            of each kind on the watched files
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

enum kind { kWrite, kSync, kTruncate, kRead, kKinds };
static const char* const kind_names[kKinds] = {"write", "sync", "truncate", "read"};
static long calls[kKinds];

/* What is known of each descriptor until it is closed: 0 not yet looked
 * at, 1 watched, 2 not; a readlink on every call made the runs slow. */
static unsigned char known[4096];

static int watched_path(int fd) {
  const char* prefix = getenv("MAPFEED_IO_FAULT_PREFIX");
  if (prefix == NULL || *prefix == '\0') return 0;
  char link[64];
  char path[PATH_MAX];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t length = readlink(link, path, sizeof path - 1);
  if (length <= 0) return 0;
  path[length] = '\0';
  return strncmp(path, prefix, strlen(prefix)) == 0;
}

static int watched(int fd) {
  if (fd < 0) return 0;
  if (fd >= (int)sizeof known) return watched_path(fd);
  if (known[fd] == 0) known[fd] = watched_path(fd) ? 1 : 2;
  return known[fd] == 1;
}

/* True when this call, of kind `k` on `fd`, is to fail. */
static int fails(enum kind k, int fd) {
  if (!watched(fd)) return 0;
  const long call = ++calls[k];
  const char* kind = getenv("MAPFEED_IO_FAULT_KIND");
  const char* at = getenv("MAPFEED_IO_FAULT_AT");
  if (kind == NULL || at == NULL || strcmp(kind, kind_names[k]) != 0) return 0;
  const long first = atol(at);
  const char* every = getenv("MAPFEED_IO_FAULT_EVERY");
  if (call == first || (call > first && every != NULL && strcmp(every, "1") == 0)) {
    errno = EIO;
    return 1;
  }
  return 0;
}

/* The system's own function of that name, found once (POSIX's way of taking
 * a function from dlsym). */
#define FIND_REAL(real, name) \
  if ((real) == NULL) *(void**)(&(real)) = dlsym(RTLD_NEXT, name)

ssize_t pwrite64(int fd, const void* buffer, size_t size, off64_t offset) {
  static ssize_t (*real)(int, const void*, size_t, off64_t);
  FIND_REAL(real, "pwrite64");
  return fails(kWrite, fd) ? -1 : real(fd, buffer, size, offset);
}

ssize_t write(int fd, const void* buffer, size_t size) {
  static ssize_t (*real)(int, const void*, size_t);
  FIND_REAL(real, "write");
  return fails(kWrite, fd) ? -1 : real(fd, buffer, size);
}

int fdatasync(int fd) {
  static int (*real)(int);
  FIND_REAL(real, "fdatasync");
  return fails(kSync, fd) ? -1 : real(fd);
}

int fsync(int fd) {
  static int (*real)(int);
  FIND_REAL(real, "fsync");
  return fails(kSync, fd) ? -1 : real(fd);
}

int ftruncate64(int fd, off64_t length) {
  static int (*real)(int, off64_t);
  FIND_REAL(real, "ftruncate64");
  return fails(kTruncate, fd) ? -1 : real(fd, length);
}

int ftruncate(int fd, off_t length) {
  static int (*real)(int, off_t);
  FIND_REAL(real, "ftruncate");
  return fails(kTruncate, fd) ? -1 : real(fd, length);
}

ssize_t pread64(int fd, void* buffer, size_t size, off64_t offset) {
  static ssize_t (*real)(int, void*, size_t, off64_t);
  FIND_REAL(real, "pread64");
  return fails(kRead, fd) ? -1 : real(fd, buffer, size, offset);
}

ssize_t read(int fd, void* buffer, size_t size) {
  static ssize_t (*real)(int, void*, size_t);
  FIND_REAL(real, "read");
  return fails(kRead, fd) ? -1 : real(fd, buffer, size);
}

int close(int fd) {
  static int (*real)(int);
  FIND_REAL(real, "close");
  if (fd >= 0 && fd < (int)sizeof known) known[fd] = 0;
  return real(fd);
}

__attribute__((destructor)) static void write_counts(void) {
  const char* path = getenv("MAPFEED_IO_FAULT_COUNTS");
  if (path == NULL || *path == '\0') return;
  FILE* out = fopen(path, "w");
  if (out == NULL) return;
  for (int k = 0; k < kKinds; ++k) fprintf(out, "%s %ld\n", kind_names[k], calls[k]);
  fclose(out);
}
