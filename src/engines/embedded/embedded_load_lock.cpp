// The lock that keeps one load's table to itself from its first DROP TABLE,
// CREATE TABLE or LOCK TABLE to DISCONNECT. SQLite's write lock ends with
// each transaction, so between two commit pieces another connection could
// write (and number its rows from a partial table) or drop the table; this
// lock spans the pieces. It covers the whole database file, as SQLite's own
// lock does.
//
// It is an open-file-description lock on one byte of the database file
// itself: no file is left beside the database, and the kernel drops the lock
// with the process however that ends. SQLite's POSIX locks lie on other
// bytes (from 1 GiB on), so the two never meet, also where a file system
// builds every kind of lock from byte ranges. One rule binds the descriptor:
// closing any descriptor of the file drops the POSIX locks that this process
// holds on it, SQLite's among them. It therefore stays open, locked or not,
// until SQLite has closed the database.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engines/embedded/embedded_byte_lock.hpp"
#include "engines/embedded/embedded_state.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace embedded {

namespace {

// The first byte of the file, which SQLite never locks.
constexpr off_t kLockedByte = 0;

bool try_lock(int fd) {
  return lock_file_byte(fd, kLockedByte, F_WRLCK, F_OFD_SETLK);
}

// After try_lock failed: another load holds the lock.
bool held_by_another() {
  return errno == EAGAIN || errno == EACCES;
}

// Polls for the lock within the step's budget for waits.
bool wait_for_lock(GpConnection& gp, int fd) {
  for (int attempt = 0; !try_lock(fd); ++attempt) {
    if (!held_by_another() || !wait_for_other_connection(gp, attempt)) return false;
  }
  return true;
}

// A transaction that has written nothing yet can give SQLite's write lock
// back while it waits (a wait that fails leaves it ended): the other load's
// next piece needs that lock to reach its DISCONNECT, and holding it would
// leave both waiting.
bool transaction_is_empty(GpConnection& gp) {
  return gp.user_transaction && sqlite3_total_changes64(gp.db) == gp.changes_at_begin;
}

// The database file's descriptor for the lock, opened once a connection;
// -1 after raising the error.
int lock_descriptor(GpConnection& gp, const std::string& table, const char* path) {
  if (gp.load_lock_fd < 0) gp.load_lock_fd = open(path, O_RDWR | O_CLOEXEC);
  if (gp.load_lock_fd < 0) {
    diag_raise(kSqlLockNotGranted, "55P03", "cannot lock table %s: %s: %s", table.c_str(), path,
               std::strerror(errno));
  }
  return gp.load_lock_fd;
}

}  // namespace

bool take_load_lock(GpConnection& gp, const std::string& table) {
  if (gp.load_lock_held) return true;
  const char* path = sqlite3_db_filename(gp.db, "main");
  const int fd = lock_descriptor(gp, table, path);
  if (fd < 0) return false;
  bool locked = try_lock(fd);
  if (!locked && held_by_another()) {
    const bool reopen = transaction_is_empty(gp);
    if (reopen ? !gp_exec(gp, "ROLLBACK") : !end_internal_transaction(gp)) return false;
    if (reopen) gp.user_transaction = false;
    locked = wait_for_lock(gp, fd);
    if (locked && reopen && !gp_exec(gp, "BEGIN IMMEDIATE")) return false;
    if (reopen) gp.user_transaction = locked;
  }
  if (!locked && held_by_another()) {
    diag_raise(kSqlLockNotGranted, "55P03",
               "database is locked by another load: table %s not locked", table.c_str());
    return false;
  }
  if (!locked) {
    diag_raise(kSqlLockNotGranted, "55P03", "cannot lock table %s: %s: %s", table.c_str(), path,
               std::strerror(errno));
    return false;
  }
  gp.load_lock_held = true;
  return true;
}

void release_load_lock(GpConnection& gp) {
  if (gp.load_lock_fd < 0) return;
  close(gp.load_lock_fd);
  gp.load_lock_fd = -1;
  gp.load_lock_held = false;
}

}  // namespace embedded
