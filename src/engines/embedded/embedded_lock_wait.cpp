// How long a connection waits for the locks another connection holds: SQLite's
// write lock and the load lock share one budget per step, so that a load
// that waits for another gives up after the budget however the wait is made
// up (the write lock at BEGIN WORK, then the load lock at the LOCK TABLE that
// follows it, then the write lock again).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engines/embedded/embedded_state.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace embedded {

namespace {

// Sets the budget in seconds, for a file that is busy for longer, or a test
// that should not wait out the default.
constexpr const char* kLockWaitVariable = "MAPFEED_LOCK_WAIT";
constexpr int kLongestLockWait = 86400;  // a day, which milliseconds in an int hold

// The pauses between attempts, as SQLite's own busy wait makes them: short
// at first, since most locks are held for a commit's time.
constexpr int kPausesMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};

int busy_wait(void* connection, int attempt) {
  return wait_for_other_connection(*static_cast<GpConnection*>(connection), attempt) ? 1 : 0;
}

}  // namespace

bool read_lock_wait(GpConnection& gp) {
  const char* setting = std::getenv(kLockWaitVariable);
  if (setting == nullptr) return true;
  char* end = nullptr;
  const double seconds = std::strtod(setting, &end);
  if (end == setting || *end != '\0' || !(seconds >= 0 && seconds <= kLongestLockWait)) {
    diag_raise(kSqlConnectFailed, "22023", "%s is \"%s\", not a number of seconds from 0 to %d",
               kLockWaitVariable, setting, kLongestLockWait);
    return false;
  }
  gp.lock_wait_ms = static_cast<int>(seconds * 1000);
  return true;
}

void install_lock_wait(GpConnection& gp) {
  sqlite3_busy_handler(gp.db, busy_wait, &gp);
}

void start_step(GpConnection& gp) {
  if (gp.wait_carries) {
    gp.wait_carries = false;
    return;
  }
  gp.waiting = false;
}

bool wait_for_other_connection(GpConnection& gp, int attempt) {
  const auto now = std::chrono::steady_clock::now();
  if (!gp.waiting) {
    gp.waiting = true;
    gp.wait_deadline = now + std::chrono::milliseconds(gp.lock_wait_ms);
  }
  if (now >= gp.wait_deadline) return false;
  constexpr int kLast = static_cast<int>(std::size(kPausesMs)) - 1;
  const auto pause = std::chrono::milliseconds(kPausesMs[std::clamp(attempt, 0, kLast)]);
  std::this_thread::sleep_for(
      std::min<std::chrono::steady_clock::duration>(pause, gp.wait_deadline - now));
  return true;
}

}  // namespace embedded
