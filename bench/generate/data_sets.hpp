// The benchmark data sets and how many records each has at scale 1.
#pragma once

#include <cstdint>
#include <string>

struct DataSet {
  const char* name;         // base name of the files and suffix of the table
  std::int32_t shape_type;  // shape type code written to the .shp header
  std::int64_t full_count;  // records at scale 1
  // Share of records whose RANK is -1, for a table that refuses negative
  // ranks; the other records are those of the set with the same shape type.
  double refused_share = 0;
};

inline constexpr DataSet data_sets[] = {
    // name        type  records at scale 1
    {"points", 1, 1'000'000},
    {"lines", 3, 300'000},
    {"polygons", 5, 100'000},
    {"linesz", 13, 100'000},
    // The points, one record in a hundred refused by the server.
    {"refused", 1, 1'000'000, 0.01},
};

// Writes dir/<name>.shp, .shx, .dbf and .prj with the given number of records.
void write_data_set(const DataSet& set, const std::string& dir, std::int32_t records);
