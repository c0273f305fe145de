// A bound on every wait for the server. libpq waits without end for a server
// whose host still answers for its packets: a backend that stopped, a
// server paused, a lock that another session holds. A watcher thread beside
// the connection ends a wait that passes its bound: it asks the server, in a
// session of its own, what the load's session waits for, cancels the
// statement and shuts the socket, so that libpq reports the connection as
// lost and the load ends as after any lost connection, its committed pieces
// kept for the resume.
#pragma once

#include <libpq-fe.h>

#include <string>

namespace postgres {

// The two bounds, in seconds, from the environment: a round trip, and a
// step that may rightly take minutes (an index build, the statistics).
enum class PgWait : unsigned char { round_trip, long_step };

struct PgWatch;

// Starts the watch of a connection that is up. Returns nullptr with
// `*error` set when a bound in the environment is not a whole number of
// seconds of at least 1.
PgWatch* pg_watch_start(PGconn* conn, std::string* error);

// Ends the watch (nullptr: none) and its thread.
void pg_watch_stop(PgWatch* watch);

// Bounds the waits for the server while it lives. Nested in another, the
// larger bound holds; when it ends, the outer bound starts again.
class PgWaitBound {
 public:
  PgWaitBound(PgWatch* watch, PgWait wait);
  ~PgWaitBound();
  PgWaitBound(const PgWaitBound&) = delete;
  PgWaitBound& operator=(const PgWaitBound&) = delete;

 private:
  PgWatch* watch_;
  int outer_seconds_;
};

// What the watch saw when it ended the connection's wait ("the server has
// not answered for 120 s ..."), or nullptr when it did not.
const char* pg_watch_verdict(const PGconn* conn);

}  // namespace postgres
