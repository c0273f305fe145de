// Running SQL on the embedded engine's connection.
#include "engines/embedded/embedded_kept_envelopes.hpp"
#include "engines/embedded/embedded_state.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace embedded {

namespace {

// Rows an unlogged database groups into one internal commit at most, so that
// a long load keeps reaching the disk.
constexpr std::int32_t kInternalCommitRows = 100000;

}  // namespace

bool gp_exec(GpConnection& gp, const char* sql) {
  int rc = sqlite3_exec(gp.db, sql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  // The extended code names the particular cause, where rc may give only its general class.
  raise_sqlite_error(gp, sqlite3_extended_errcode(gp.db));
  return false;
}

sqlite3_stmt* gp_prepare_sql(GpConnection& gp, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(gp.db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) return statement;
  raise_sqlite_error(gp, sqlite3_extended_errcode(gp.db));
  sqlite3_finalize(statement);
  return nullptr;
}

bool gp_step_done(GpConnection& gp, sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
  bool done = rc == SQLITE_DONE;
  // Raised before the reset, while the connection still holds the step's error.
  if (!done) raise_sqlite_error(gp, sqlite3_extended_errcode(gp.db));
  sqlite3_reset(statement);
  return done;
}

bool find_table(GpConnection& gp, const std::string& table, bool* found) {
  // NOCASE folds ASCII letters only: "Roads" finds "ROADS".
  sqlite3_stmt* query = gp_prepare_sql(
      gp, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
  if (query == nullptr) return false;
  sqlite3_bind_text(query, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  *found = sqlite3_step(query) == SQLITE_ROW;
  sqlite3_finalize(query);
  return true;
}

bool require_table(GpConnection& gp, const std::string& table) {
  bool found = false;
  if (!find_table(gp, table, &found)) return false;
  if (!found) diag_raise(kSqlTableNotFound, "42S02", "no such table: %s", table.c_str());
  return found;
}

// Outside a transaction the body runs in one of its own that takes the write
// lock before it reads: a deferred transaction that has read holds a shared
// lock, and when it then comes to write while another connection waits to
// commit, SQLite refuses it at once instead of calling the busy handler,
// since both waiting would never end.
bool gp_atomically(GpConnection& gp, bool (*body)(GpConnection& gp, const void* context),
                   const void* context) {
  const bool own = sqlite3_get_autocommit(gp.db) != 0;
  if (!gp_exec(gp, own ? "BEGIN IMMEDIATE" : "SAVEPOINT mapfeed_statement")) return false;
  if (body(gp, context) && gp_exec(gp, own ? "COMMIT" : "RELEASE mapfeed_statement")) return true;
  // The error of the body (or of its commit) stays the statement's; undoing
  // it cannot fail in a way that would say more.
  sqlite3_exec(gp.db, own ? "ROLLBACK" : "ROLLBACK TO mapfeed_statement; RELEASE mapfeed_statement",
               nullptr, nullptr, nullptr);
  return false;
}

void note_engine_rollback(GpConnection& gp, const char* message) {
  // The first error stays as the cause; later ones do not replace it.
  if (gp.db == nullptr || !gp.lost_transaction.empty()) return;
  // Autocommit back on while a flag still says a transaction is open means that SQLite ended it by
  // itself.
  if (!(gp.user_transaction || gp.internal_transaction) || sqlite3_get_autocommit(gp.db) == 0)
    return;
  gp.lost_transaction = message;
  // The extents and the kept envelopes hold rows that are gone.
  forget_layers(gp);
  forget_kept_envelopes(gp);
}

bool require_transaction_kept(GpConnection& gp) {
  if (gp.lost_transaction.empty()) return true;
  diag_raise(kSqlInvalidState, "25P02",
             "The transaction was rolled back after an earlier error (%s); nothing is written "
             "until it ends",
             gp.lost_transaction.c_str());
  return false;
}

bool begin_internal_transaction(GpConnection& gp) {
  if (gp.logged || gp.user_transaction) return true;
  // A group at 99,999 rows goes on; at 100,000 it is committed below and a new one begins.
  if (gp.internal_transaction && gp.internal_rows < kInternalCommitRows) return true;
  // Ending does nothing when no group is open, so the first call goes straight to BEGIN. IMMEDIATE
  // takes the write lock here, not at the first write.
  if (!end_internal_transaction(gp) || !gp_exec(gp, "BEGIN IMMEDIATE")) return false;
  gp.internal_transaction = true;
  gp.internal_rows = 0;
  return true;
}

bool end_internal_transaction(GpConnection& gp) {
  if (!gp.internal_transaction) return true;
  // Checked before the layer writes, which would otherwise run in autocommit once the transaction
  // is gone.
  if (!require_transaction_kept(gp)) return false;
  // Extents and flags go into the same commit as the rows they describe. If either step fails, the
  // group stays marked as open.
  if (!write_layer_changes(gp) || !gp_exec(gp, "COMMIT")) return false;
  gp.internal_transaction = false;
  return true;
}

}  // namespace embedded
