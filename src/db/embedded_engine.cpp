// NEEDSWORK: the embedded engine follows; this keeps the runtime linkable.
#include "db/diagnostics.hpp"
#include "db/engine.hpp"
#include "db/sqlcodes.hpp"

namespace {

// Returns nothing, so the raised diagnostic is the caller's only sign that the connection was
// refused.
void gp_connect(const ConnectTarget&, const char*, const char*) {
  diag_raise(kSqlConnectFailed, "08001", "The embedded engine is not built yet");
}
void gp_disconnect() {}
void gp_execute_immediate(const char*) {}
// Returns nullptr without raising a diagnostic and leaves the parameter list untouched.
EngineStatement* gp_prepare(const char*, std::vector<ParamDescription>*) {
  return nullptr;
}
void gp_free_statement(EngineStatement*) {}
void gp_execute(EngineStatement*, const DescriptorItem*, int, HostVariable*, int) {}
EngineCursor* gp_open_cursor(EngineStatement*) {
  return nullptr;
}
void gp_put(EngineCursor*, const DescriptorItem*, int) {}
void gp_flush(EngineCursor*) {}
void gp_close_cursor(EngineCursor*) {}
// Fills the begin, commit and rollback slots alike.
void gp_transaction() {}

}  // namespace

// Other files reach this table by address, which needs the declaration from db/engine.hpp: without
// it, a const object at namespace scope would be local to this file. Designated initializers must
// keep the order of the struct's fields.
const DbEngine embedded_engine = {
    .name = "embedded",
    .connect = gp_connect,
    .disconnect = gp_disconnect,
    .execute_immediate = gp_execute_immediate,
    .prepare = gp_prepare,
    .free_statement = gp_free_statement,
    .execute = gp_execute,
    .open_cursor = gp_open_cursor,
    .put = gp_put,
    .flush = gp_flush,
    .close_cursor = gp_close_cursor,
    .begin_work = gp_transaction,
    .commit_work = gp_transaction,
    .rollback_work = gp_transaction,
};
