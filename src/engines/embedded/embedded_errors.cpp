// SQLite's result codes and messages mapped to mapfeed's SQLCODEs; the
// message stays SQLite's own.
#include <cstring>

#include "engines/embedded/embedded_state.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace embedded {

namespace {

// One row of the table that raise_sqlite_error reads from top to bottom, stopping at the first row
// whose code and message part both fit. Order therefore matters: the rows for extended constraint
// codes must stand before the plain SQLITE_CONSTRAINT row, which would otherwise take their
// errors.
struct SqliteErrorRule {
  int result;           // extended code, or primary code when extended is 0
  bool extended;        // compare the extended code
  const char* message;  // a part of the message, or nullptr for any
  int sqlcode;          // what mapfeed reports
  const char* sqlstate;
};

// result                       extended message             sqlcode               sqlstate
constexpr SqliteErrorRule kRules[] = {
    {SQLITE_ERROR, false, "no such table", kSqlTableNotFound, "42S02"},
    {SQLITE_ERROR, false, "no such column", kSqlColumnNotFound, "42S22"},
    {SQLITE_ERROR, false, "has no column named", kSqlColumnNotFound, "42S22"},
    {SQLITE_ERROR, false, "index", kSqlIndexExists, "42S11"},  // "index ... already exists"
    {SQLITE_ERROR, false, "already exists", kSqlTableExists, "42S01"},
    {SQLITE_ERROR, false, "syntax error", kSqlSyntaxError, "42000"},
    {SQLITE_ERROR, false, "incomplete input", kSqlSyntaxError, "42000"},
    {SQLITE_CONSTRAINT_NOTNULL, true, nullptr, kSqlNotNull, "23502"},
    {SQLITE_CONSTRAINT_UNIQUE, true, nullptr, kSqlUniqueViolation, "23505"},
    {SQLITE_CONSTRAINT_PRIMARYKEY, true, nullptr, kSqlUniqueViolation, "23505"},
    {SQLITE_CONSTRAINT, false, nullptr, kSqlConstraint, "23000"},
    {SQLITE_BUSY, false, nullptr, kSqlLockNotGranted, "55P03"},
    {SQLITE_LOCKED, false, nullptr, kSqlLockNotGranted, "55P03"},
    {SQLITE_FULL, false, nullptr, kSqlDiskFull, "53100"},
    {SQLITE_IOERR, false, nullptr, kSqlDiskFull, "58030"},
    {SQLITE_READONLY, false, nullptr, kSqlDiskFull, "25006"},
    {SQLITE_NOMEM, false, nullptr, kSqlOutOfMemory, "53200"},
    {SQLITE_TOOBIG, false, nullptr, kSqlValueTooLong, "22001"},
    {SQLITE_MISMATCH, false, nullptr, kSqlConversion, "22018"},
    {SQLITE_CANTOPEN, false, nullptr, kSqlDatabaseNotFound, "08001"},
    {SQLITE_NOTADB, false, nullptr, kSqlDatabaseNotFound, "08001"},
    {SQLITE_CORRUPT, false, nullptr, kSqlDatabaseNotFound, "XX001"},
};

}  // namespace

// Call this before another SQLite call on the connection replaces the failed call's message;
// without a connection the text comes from rc alone.
void raise_sqlite_error(GpConnection& gp, int rc) {
  const char* message = gp.db != nullptr ? sqlite3_errmsg(gp.db) : sqlite3_errstr(rc);
  // The word "index" alone proves little: "table index_a already exists" contains it too, but does
  // not start with "index ", so it falls through to the table rule.
  bool index_exists =
      std::strstr(message, "already exists") != nullptr && std::strncmp(message, "index ", 6) == 0;
  // Kept when no rule fits, such as SQLITE_ERROR with a message that the table does not list.
  int sqlcode = kSqlEngineError;
  const char* sqlstate = "HY000";
  for (const SqliteErrorRule& rule : kRules) {
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_NOTNULL, 1299, gives
    // 19, SQLITE_CONSTRAINT.
    int code = rule.extended ? rc : (rc & 0xff);
    if (code != rule.result) continue;
    if (rule.sqlcode == kSqlIndexExists && !index_exists) continue;
    if (rule.message != nullptr && std::strstr(message, rule.message) == nullptr) continue;
    sqlcode = rule.sqlcode;
    sqlstate = rule.sqlstate;
    break;
  }
  // Passed as an argument, not as the format, since a name quoted in the message may hold a
  // percent sign.
  diag_raise(sqlcode, sqlstate, "%s", message);
  note_engine_rollback(gp, message);
}

}  // namespace embedded
