#include "engines/postgres/postgres_watch.hpp"

#include <libpq-events.h>
#include <sys/socket.h>

#include <csignal>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace postgres {

struct PgWatch {
  PGconn* conn = nullptr;
  PGcancel* cancel = nullptr;
  int socket = -1;
  int backend = 0;                    // the load's session on the server
  int bounds[2] = {0, 0};             // seconds, by PgWait
  std::vector<std::string> keywords;  // the connection's settings, for the side session
  std::vector<std::string> values;
  std::mutex mutex;
  std::condition_variable armed;
  int seconds = 0;  // the bound of the wait under way; 0: none
  std::chrono::steady_clock::time_point deadline;
  bool stopping = false;
  std::string verdict;
  std::thread thread;
};

namespace {

struct BoundSetting {
  const char* variable;
  int fallback;  // seconds
};

// By PgWait. An index build on a large table may take tens of minutes.
constexpr BoundSetting kBounds[] = {{"MAPFEED_PG_TIMEOUT", 120},
                                    {"MAPFEED_PG_INDEX_TIMEOUT", 3600}};

bool read_bound(const BoundSetting& setting, int* seconds, std::string* error) {
  const char* text = std::getenv(setting.variable);
  *seconds = setting.fallback;
  if (text == nullptr || *text == '\0') return true;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 1 || value > 1000000) {
    *error = std::string(setting.variable) +
             " must be a number of seconds from 1 to 1000000, not \"" + text + "\"";
    return false;
  }
  *seconds = static_cast<int>(value);
  return true;
}

int watch_event(PGEventId, void*, void*) {
  return 1;
}

// The session that holds the lock the load's session waits for, asked in a
// session of its own, which gives up soon when the server does not answer
// it either; empty when there is no such lock or no answer.
std::string lock_holder(const PgWatch& watch) {
  std::vector<const char*> keywords;
  std::vector<const char*> values;
  for (std::size_t i = 0; i < watch.keywords.size(); ++i) {
    keywords.push_back(watch.keywords[i].c_str());
    values.push_back(watch.values[i].c_str());
  }
  keywords.insert(keywords.end(), {"connect_timeout", "application_name", "options", nullptr});
  values.insert(values.end(), {"10", "mapfeed watch", "-c statement_timeout=10000", nullptr});
  PGconn* side = PQconnectdbParams(keywords.data(), values.data(), 0);
  std::string holder;
  if (side != nullptr && PQstatus(side) == CONNECTION_OK) {
    const std::string backend = std::to_string(watch.backend);
    const char* parameters[] = {backend.c_str()};
    PGresult* result =
        PQexecParams(side,
                     "SELECT b.pid, b.usename, b.application_name, b.state, "
                     "pg_catalog.regexp_replace(pg_catalog.left(b.query, 60), '\\s+', ' ', 'g') "
                     "FROM pg_catalog.pg_stat_activity a JOIN pg_catalog.pg_stat_activity b "
                     "ON b.pid = (pg_catalog.pg_blocking_pids(a.pid))[1] "
                     "WHERE a.pid = $1::pg_catalog.int4 AND a.wait_event_type = 'Lock'",
                     1, nullptr, parameters, nullptr, nullptr, 0);
    if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1) {
      holder = std::string(PQgetvalue(result, 0, 0)) + " holds (user " + PQgetvalue(result, 0, 1) +
               ", application \"" + PQgetvalue(result, 0, 2) + "\", " + PQgetvalue(result, 0, 3) +
               ": " + PQgetvalue(result, 0, 4) + ")";
    }
    PQclear(result);
  }
  PQfinish(side);
  return holder;
}

// Says what the load waited for, then ends the wait: the shut socket ends
// libpq's wait whatever the server does, the cancel stops the statement on a
// server that still runs it.
void end_wait(PgWatch& watch, std::unique_lock<std::mutex>& lock) {
  const int seconds = watch.seconds;
  lock.unlock();
  const std::string holder = lock_holder(watch);
  // The holder's query comes last: the message is cut at 255 characters.
  std::string verdict = "the server has not answered for " + std::to_string(seconds) + " s (" +
                        kBounds[seconds == watch.bounds[0] ? 0 : 1].variable + " sets the bound)";
  if (!holder.empty()) {
    verdict +=
        ": session " + std::to_string(watch.backend) + " waits for a lock that session " + holder;
  }
  lock.lock();
  watch.verdict = verdict;
  shutdown(watch.socket, SHUT_RDWR);
  char reason[256];
  PQcancel(watch.cancel, reason, sizeof reason);
}

void watch_loop(PgWatch& watch) {
  std::unique_lock<std::mutex> lock(watch.mutex);
  while (!watch.stopping) {
    if (watch.seconds == 0) {
      watch.armed.wait(lock);
    } else if (std::chrono::steady_clock::now() < watch.deadline) {
      watch.armed.wait_until(lock, watch.deadline);
    } else {
      end_wait(watch, lock);
      return;
    }
  }
}

}  // namespace

PgWatch* pg_watch_start(PGconn* conn, std::string* error) {
  auto* watch = new PgWatch;
  for (int i = 0; i < 2; ++i) {
    if (!read_bound(kBounds[i], &watch->bounds[i], error)) {
      delete watch;
      return nullptr;
    }
  }
  watch->conn = conn;
  watch->cancel = PQgetCancel(conn);
  watch->socket = PQsocket(conn);
  watch->backend = PQbackendPID(conn);
  PQconninfoOption* options = PQconninfo(conn);
  for (const PQconninfoOption* option = options; option != nullptr && option->keyword != nullptr;
       ++option) {
    if (option->val == nullptr) continue;
    watch->keywords.emplace_back(option->keyword);
    watch->values.emplace_back(option->val);
  }
  PQconninfoFree(options);
  PQregisterEventProc(conn, watch_event, "mapfeed watch", nullptr);
  PQsetInstanceData(conn, watch_event, watch);
  // The load's thread alone takes signals: a stop signal that it holds off
  // while a COMMIT is under way must not end the process through this one,
  // before the run knows the COMMIT's outcome. The thread starts with every
  // signal blocked.
  sigset_t every{}, previous{};
  sigfillset(&every);
  pthread_sigmask(SIG_BLOCK, &every, &previous);
  watch->thread = std::thread(watch_loop, std::ref(*watch));
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return watch;
}

void pg_watch_stop(PgWatch* watch) {
  if (watch == nullptr) return;
  {
    const std::lock_guard<std::mutex> lock(watch->mutex);
    watch->stopping = true;
  }
  watch->armed.notify_one();
  watch->thread.join();
  PQsetInstanceData(watch->conn, watch_event, nullptr);
  PQfreeCancel(watch->cancel);
  // The side session's settings hold the password.
  for (std::string& value : watch->values) explicit_bzero(value.data(), value.size());
  delete watch;
}

PgWaitBound::PgWaitBound(PgWatch* watch, PgWait wait) : watch_(watch), outer_seconds_(0) {
  if (watch_ == nullptr) return;
  const int seconds = watch_->bounds[static_cast<int>(wait)];
  const std::lock_guard<std::mutex> lock(watch_->mutex);
  outer_seconds_ = watch_->seconds;
  if (seconds <= outer_seconds_) return;
  const bool was_idle = watch_->seconds == 0;
  watch_->seconds = seconds;
  watch_->deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // A thread that waits for a later deadline wakes at it and finds this one.
  if (was_idle) watch_->armed.notify_one();
}

PgWaitBound::~PgWaitBound() {
  if (watch_ == nullptr) return;
  const std::lock_guard<std::mutex> lock(watch_->mutex);
  watch_->seconds = outer_seconds_;
  watch_->deadline = std::chrono::steady_clock::now() + std::chrono::seconds(outer_seconds_);
}

const char* pg_watch_verdict(const PGconn* conn) {
  auto* watch = static_cast<PgWatch*>(PQinstanceData(conn, watch_event));
  if (watch == nullptr) return nullptr;
  const std::lock_guard<std::mutex> lock(watch->mutex);
  return watch->verdict.empty() ? nullptr : watch->verdict.c_str();
}

}  // namespace postgres
