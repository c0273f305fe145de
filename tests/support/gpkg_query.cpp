/*
 * Opens the file anew for each call, runs the SQL and closes it again, so no connection outlives a
 * call. Failures come back as text in place of results, which lets a test compare them like other
 * values. Queries open the file read-only; exec_gpkg opens it for writing.
 */
#include "support/gpkg_query.hpp"

#include <sqlite3.h>

QueryRows query_gpkg(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  QueryRows rows;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // The message belongs to the handle, so it is copied before the close.
    rows.push_back({std::string("error: ") + sqlite3_errmsg(db)});
    sqlite3_close(db);
    return rows;
  }
  // A load beside the test may be in the middle of a commit: a reader then
  // waits for it, as any reader of the file would.
  sqlite3_busy_timeout(db, 10000);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    rows.push_back({std::string("error: ") + sqlite3_errmsg(db)});
    sqlite3_close(db);
    return rows;
  }
  while (sqlite3_step(statement) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      // The type is asked before the value is fetched, as fetching may convert it.
      switch (sqlite3_column_type(statement, i)) {
        case SQLITE_NULL:
          row.emplace_back("NULL");
          break;
        case SQLITE_BLOB: {
          static const char kHex[] = "0123456789ABCDEF";
          const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement, i));
          std::string hex;
          for (int k = 0; k < sqlite3_column_bytes(statement, i); ++k) {
            // High half first: byte 0x3F becomes "3F". An empty blob skips the loop and gives "".
            hex += kHex[bytes[k] >> 4];
            hex += kHex[bytes[k] & 15];
          }
          row.push_back(hex);
          break;
        }
        default:
          row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
      }
    }
    rows.push_back(row);
  }
  // sqlite3_close refuses a connection that still has an open statement.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

std::string query_value(const std::string& path, const std::string& sql) {
  const QueryRows rows = query_gpkg(path, sql);
  // A failed query has a row too, so its "error: " text is returned here as the value.
  return rows.empty() || rows[0].empty() ? "(no row)" : rows[0][0];
}

std::string exec_gpkg(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string error;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
  } else {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      error = message == nullptr ? "failed" : message;
    }
    // sqlite3_exec allocates the message, which the caller must release; a null pointer does no
    // harm.
    sqlite3_free(message);
  }
  sqlite3_close(db);
  return error;
}
