// Looks into a GeoPackage that a run wrote: is it valid, and which rows of
// the corrupt_data_set sound data set does its table t hold.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The se_row_id of each row of table t, in order, after checking that each
// row holds the attributes of the record of that number (NAME "row<r>", VAL
// r * 10); nullopt when the file or the table does not exist. With
// `rows_per_load`, the table holds whole loads of a data set of that many
// rows one after the other, and row id holds record (id - 1) % rows_per_load
// + 1. The file is opened for writing, as any later user would, so that a
// load cut short is rolled back first.
std::optional<std::vector<int>> sound_rows_in(const std::string& gpkg, int rows_per_load = 0);

// "" when the file passes SQLite's integrity check and, where table t has an
// R-tree, the R-tree holds exactly the rows of t that have a geometry;
// otherwise what failed. Fast enough to run after each of many runs.
std::string gpkg_integrity_problems(const std::string& gpkg);

// "" when the file passes gpkg_integrity_problems and, where GDAL's tools
// are installed, GDAL's GeoPackage validation; otherwise what failed.
std::string gpkg_problems(const std::string& gpkg);
