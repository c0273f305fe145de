// Reads what a run left in a GeoPackage file, through SQLite itself.
#pragma once

#include <string>
#include <vector>

using QueryRows = std::vector<std::vector<std::string>>;

// The rows of `sql`, each column as text: "NULL" for NULL, blobs as
// upper-case hex. A file or statement that fails gives one row holding
// "error: " and SQLite's message.
QueryRows query_gpkg(const std::string& path, const std::string& sql);

// The first column of the first row, or "(no row)".
std::string query_value(const std::string& path, const std::string& sql);

// Runs `sql` on the file, creating it when it does not exist. Returns "" or
// SQLite's message.
std::string exec_gpkg(const std::string& path, const std::string& sql);

// What a user runs on a new file, before its first load, to make a database
// without a transaction log.
inline constexpr const char* kMakeUnlogged =
    "CREATE TABLE IF NOT EXISTS mapfeed_options (name TEXT NOT NULL PRIMARY KEY, value TEXT NOT "
    "NULL); INSERT OR REPLACE INTO mapfeed_options VALUES ('transaction_log', 'off')";
