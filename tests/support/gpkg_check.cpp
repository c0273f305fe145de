/*
 * Checks a GeoPackage at three depths: the rows of table t against the values the sound data set
 * gives them, the file's own integrity with its R-tree, and GDAL's validation on top of that.
 * Wrong row values become test failures on the spot, while the other two checks gather text that
 * stays empty when nothing was found.
 */
#include "support/gpkg_check.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "support/gdal_oracle.hpp"
#include "support/run_command.hpp"

namespace {

std::string text_column(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  // A std::string must not be built from a null pointer, which is what SQLite returns for NULL.
  return text == nullptr ? "(null)" : reinterpret_cast<const char*>(text);
}

}  // namespace

std::optional<std::vector<int>> sound_rows_in(const std::string& gpkg, int rows_per_load) {
  if (!std::filesystem::exists(gpkg)) return std::nullopt;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(gpkg.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  std::optional<std::vector<int>> rows;
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT se_row_id, rtrim(name), val FROM t ORDER BY se_row_id", -1,
                         &select, nullptr) == SQLITE_OK) {
    // Set only once the statement compiles, so a missing table gives nullopt and an empty one an
    // empty list.
    rows.emplace();
    while (sqlite3_step(select) == SQLITE_ROW) {
      const int id = sqlite3_column_int(select, 0);
      // With 4 rows per load, id 6 is record (6 - 1) % 4 + 1 = 2, so "row2" and 20 are expected.
      const int record = rows_per_load > 0 ? (id - 1) % rows_per_load + 1 : id;
      EXPECT_EQ(text_column(select, 1), "row" + std::to_string(record)) << "se_row_id " << id;
      EXPECT_EQ(sqlite3_column_int(select, 2), record * 10) << "se_row_id " << id;
      rows->push_back(id);
    }
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  return rows;
}

std::string gpkg_integrity_problems(const std::string& gpkg) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(gpkg.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails, and it has to be closed too.
    sqlite3_close(db);
    return "cannot open " + gpkg;
  }
  std::string problems;
  const auto collect = [&](const char* query, const char* sound) {
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, query, -1, &check, nullptr);
    while (sqlite3_step(check) == SQLITE_ROW) {
      const std::string line = text_column(check, 0);
      if (line != sound) problems += line + "\n";
    }
    sqlite3_finalize(check);
  };
  // A sound file gives the single row "ok"; a damaged one gives a row for each problem.
  collect("PRAGMA integrity_check", "ok");
  // Serves only to ask whether the R-tree exists, hence the null outputs.
  if (sqlite3_table_column_metadata(db, nullptr, "rtree_t_g", "id", nullptr, nullptr, nullptr,
                                    nullptr, nullptr) == SQLITE_OK) {
    // Equal counts alone would pass a tree of 1, 2, 4 over geometries in rows 1, 2, 3; the second
    // condition catches entry 4. Through the LEFT JOIN, a missing row and a row without geometry
    // both show as a NULL g.
    collect(
        "SELECT CASE WHEN (SELECT count(*) FROM rtree_t_g) = (SELECT count(*) FROM t WHERE g IS "
        "NOT NULL) AND NOT EXISTS (SELECT 1 FROM rtree_t_g r LEFT JOIN t ON t.se_row_id = r.id "
        "WHERE t.g IS NULL) THEN 'ok' ELSE 'the R-tree does not match the rows of t' END",
        "ok");
  }
  sqlite3_close(db);
  return problems;
}

std::string gpkg_problems(const std::string& gpkg) {
  std::string problems = gpkg_integrity_problems(gpkg);
  if (const char* python = gdal_python()) {
    const CommandResult validation =
        run_command(python, {"-m", "osgeo_utils.samples.validate_gpkg", gpkg}, ".");
    if (validation.exit_code != 0) problems += validation.out + validation.err;
  }
  return problems;
}
