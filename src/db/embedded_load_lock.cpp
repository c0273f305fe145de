// The lock that keeps one load's table to itself from its first LOCK TABLE
// to DISCONNECT. SQLite's write lock ends with each transaction, so between
// two commit pieces another connection could write (and number its rows
// from a partial table); this lock spans the pieces. It is an flock(2) on a
// side file: flock and SQLite's fcntl locks are independent on Linux, and on
// a side file it cannot meet them even where flock is built from fcntl. It
// covers the whole database file, as SQLite's own lock does.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "db/diagnostics.hpp"
#include "db/embedded_state.hpp"
#include "db/sqlcodes.hpp"
#include "report/text_buffer.hpp"

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);

bool try_flock(int fd) {
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// SQLite's busy timeout as it stands (PRAGMA busy_timeout may have set it).
int busy_timeout_ms() {
  sqlite3_stmt* query = gp_prepare_sql("PRAGMA busy_timeout");
  if (query == nullptr) return gp.busy_timeout_ms;
  const int timeout =
      sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : gp.busy_timeout_ms;
  sqlite3_finalize(query);
  return timeout;
}

// Polls for the lock for as long as SQLite waits for its own.
bool wait_for_flock(int fd) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(busy_timeout_ms());
  while (!try_flock(fd)) {
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

// A transaction that has written nothing yet can give SQLite's write lock
// back while it waits (a wait that fails leaves it ended): the other load's
// next piece needs that lock to reach its DISCONNECT, and holding it would
// leave both waiting.
bool transaction_is_empty() {
  return gp.user_transaction && sqlite3_total_changes64(gp.db) == gp.changes_at_begin;
}

}  // namespace

bool take_load_lock(const std::string& table) {
  if (gp.load_lock_fd >= 0) return true;
  TextBuffer path;
  text_format(path, "%s.lock", sqlite3_db_filename(gp.db, "main"));
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    diag_raise(kSqlLockNotGranted, "55P03", "cannot lock table %s: %s: %s", table.c_str(),
               path.c_str(), std::strerror(errno));
    return false;
  }
  bool locked = try_flock(fd);
  if (!locked && errno == EWOULDBLOCK) {
    const bool reopen = transaction_is_empty();
    if (reopen ? !gp_exec("ROLLBACK") : !end_internal_transaction()) {
      close(fd);
      return false;
    }
    if (reopen) gp.user_transaction = false;
    locked = wait_for_flock(fd);
    if (locked && reopen && !gp_exec("BEGIN IMMEDIATE")) {
      close(fd);
      return false;
    }
    if (reopen) gp.user_transaction = locked;
  }
  if (!locked) {
    diag_raise(kSqlLockNotGranted, "55P03",
               "database is locked by another load (lock file %s): table %s not locked",
               path.c_str(), table.c_str());
    close(fd);
    return false;
  }
  gp.load_lock_fd = fd;
  return true;
}

void release_load_lock() {
  if (gp.load_lock_fd < 0) return;
  close(gp.load_lock_fd);
  gp.load_lock_fd = -1;
}
