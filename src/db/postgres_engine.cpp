// NEEDSWORK: replaced by the PostgreSQL engine.
#include "db/diagnostics.hpp"
#include "db/engine.hpp"
#include "db/sqlcodes.hpp"

namespace {

// Raises the connect failure, with the server's name in its message, and then returns normally;
// the caller learns of the failure from the diagnostics.
void pg_connect(const ConnectTarget& target, const char*, const char*) {
  diag_raise(kSqlConnectFailed, "08001", "No PostgreSQL engine in this build for server %s",
             target.server.c_str());
}
void pg_disconnect() {}
void pg_execute_immediate(const char*) {}
// Returns null, leaves the description vector as it was and raises no diagnostic.
EngineStatement* pg_prepare(const char*, std::vector<ParamDescription>*) {
  return nullptr;
}
void pg_free_statement(EngineStatement*) {}
void pg_execute(EngineStatement*, const DescriptorItem*, int, HostVariable*, int) {}
EngineCursor* pg_open_cursor(EngineStatement*) {
  return nullptr;
}
void pg_put(EngineCursor*, const DescriptorItem*, int) {}
void pg_flush(EngineCursor*) {}
void pg_close_cursor(EngineCursor*) {}
// One empty function serves begin, commit and rollback, as the table below shows.
void pg_transaction() {}

}  // namespace

// Designated initializers have to follow the order in which DbEngine declares its members, so a
// new entry goes in at its declared place.
const DbEngine postgres_engine = {
    .name = "postgresql",
    .connect = pg_connect,
    .disconnect = pg_disconnect,
    .execute_immediate = pg_execute_immediate,
    .prepare = pg_prepare,
    .free_statement = pg_free_statement,
    .execute = pg_execute,
    .open_cursor = pg_open_cursor,
    .put = pg_put,
    .flush = pg_flush,
    .close_cursor = pg_close_cursor,
    .begin_work = pg_transaction,
    .commit_work = pg_transaction,
    .rollback_work = pg_transaction,
};
