#include "engines/embedded/embedded_claim.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "engines/embedded/embedded_byte_lock.hpp"
#include "engines/embedded/embedded_state.hpp"
#include "engines/embedded/embedded_target.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace embedded {

namespace {

// The byte of the database file on which every run holds a shared lock from
// before its CONNECT to its end, and on which a run that would remove the
// file it created takes an exclusive one, granted only while no other run
// has the file open. The run that creates the file holds it exclusively
// until its CONNECT has written the catalogue: runs that start meanwhile
// wait for it, instead of each taking the empty file for one to set up.
constexpr off_t kClaimByte = 1;

// A run that finds the file gone between its open and its lock (another run
// removed it) opens again; twice more at the most.
constexpr int kClaimAttempts = 3;

struct ClaimedFile {
  std::string path;
  int fd = -1;             // open, and locked, to the end of the process
  bool created = false;    // this run created the file
  bool exclusive = false;  // the lock is still the creator's exclusive one
  bool kept = false;       // the user's table is in it
  struct stat written {};  // the file as this run last wrote it
};

ClaimedFile claimed;

bool lock_claim_byte(int fd, short type, int command) {
  return lock_file_byte(fd, kClaimByte, type, command);
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool unchanged(const struct stat& now, const struct stat& then) {
  return same_file(now, then) && now.st_size == then.st_size &&
         now.st_mtim.tv_sec == then.st_mtim.tv_sec && now.st_mtim.tv_nsec == then.st_mtim.tv_nsec;
}

// A new file that appears under its name locked exclusively already, so that
// no run can find it before its creator holds it: made under a name of its
// own beside it, locked, then linked to the name, which fails with EEXIST
// when the name is taken. -1 with errno set otherwise.
int create_locked(const std::string& path) {
  const std::string draft = path + ".new-" + std::to_string(getpid());
  const int fd = open(draft.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  const bool linked =
      lock_claim_byte(fd, F_WRLCK, F_OFD_SETLK) && link(draft.c_str(), path.c_str()) == 0;
  const int error = errno;
  unlink(draft.c_str());
  if (linked) return fd;
  close(fd);
  errno = error;
  return -1;
}

// The shared lock, waited for within the budget of a lock wait: the run
// that holds the byte exclusively is setting the file up, or removing it,
// and one stopped there must not hold this run forever. False, with the
// error raised when the wait ran out.
bool share_when_free(int fd, const std::string& path) {
  GpConnection waiter;  // for its budget of waits only
  if (!read_lock_wait(waiter)) return false;
  for (int attempt = 0; !lock_claim_byte(fd, F_RDLCK, F_OFD_SETLK); ++attempt) {
    if (errno != EAGAIN && errno != EACCES) return false;
    if (!wait_for_other_connection(waiter, attempt)) {
      diag_raise(kSqlLockNotGranted, "55P03",
                 "database is locked: another run has been making or removing %s for %d s",
                 path.c_str(), waiter.lock_wait_ms / 1000);
      return false;
    }
  }
  return true;
}

// The file opened and locked, with the path found to name it still: a new
// one created and locked exclusively, one found there locked shared, which
// waits for its creator's CONNECT or for a run that is removing it. False
// when it cannot be had (a file system without hard links, for one).
bool open_claimed(ClaimedFile& file) {
  for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
    int fd = create_locked(file.path);
    file.created = file.exclusive = fd >= 0;
    // The shared lock needs a descriptor open for reading.
    if (fd < 0 && errno == EEXIST)
      fd = open(file.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat opened {};
    struct stat named {};
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
        (!file.exclusive && !share_when_free(fd, file.path))) {
      close(fd);
      return false;
    }
    if (stat(file.path.c_str(), &named) == 0 && same_file(opened, named)) {
      file.fd = fd;
      return true;
    }
    close(fd);
  }
  return false;
}

// The file as this run last wrote it; a file whose state cannot be read
// stays.
void note_written() {
  if (fstat(claimed.fd, &claimed.written) != 0) claimed.kept = true;
}

void share_claim() {
  if (!claimed.exclusive) return;
  lock_claim_byte(claimed.fd, F_RDLCK, F_OFD_SETLK);
  claimed.exclusive = false;
}

}  // namespace

void claim_database_file(const ConnectTarget& target) {
  claimed = ClaimedFile{};
  claimed.path = embedded_database_path(target);
  if (open_claimed(claimed)) note_written();
}

void database_file_connected() {
  if (claimed.fd < 0) return;
  note_written();
  share_claim();
}

void keep_database_file() {
  claimed.kept = true;
}

void release_database_file() {
  if (claimed.fd < 0 || !claimed.created || claimed.kept) return;
  if (!lock_claim_byte(claimed.fd, F_WRLCK, F_OFD_SETLK)) return;  // another run has it open
  claimed.exclusive = true;
  struct stat now {};
  struct stat named {};
  if (fstat(claimed.fd, &now) == 0 && unchanged(now, claimed.written) &&
      stat(claimed.path.c_str(), &named) == 0 && same_file(now, named)) {
    // The journal first: while the exclusive lock is held and the path
    // names this run's file, no other run can have a journal of its own
    // there.
    unlink((claimed.path + "-journal").c_str());
    unlink(claimed.path.c_str());
  } else {
    share_claim();
  }
  // The descriptor stays open: closing it would drop SQLite's locks of the
  // file while the engine is connected, and the process's end closes it.
  claimed.kept = true;
}

}  // namespace embedded
