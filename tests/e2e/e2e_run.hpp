// Whole runs of the mapfeed binary against the embedded engine, each in a
// directory of its own that holds the data set, the log and gis.gpkg.
#pragma once

#include <string>
#include <vector>

#include "support/gpkg_query.hpp"
#include "support/run_command.hpp"
#include "support/shapefile_writer.hpp"
#include "support/temp_dir.hpp"

struct E2eRun {
  TempDir dir;

  std::string gpkg() const { return dir.file("gis.gpkg"); }
  // -o <mode> -l roads,geom -f roads -D gis, then `more`.
  CommandResult run(const std::string& mode, const std::vector<std::string>& more = {}) const;
  // The console with the elapsed time replaced by "*".
  static std::string console_of(const CommandResult& result);
  // roads.log with every time stamp replaced by "@".
  std::string log() const;
  QueryRows query(const std::string& sql) const { return query_gpkg(gpkg(), sql); }
  std::string value(const std::string& sql) const { return query_value(gpkg(), sql); }
  bool has_table(const std::string& name) const;
};

// The console text of the messages, each as report_console writes it.
std::string console_lines(const std::vector<std::string>& messages);

// The usual data set: NAME C(10), LANES N(2), LEN N(12,3), DAY D, OK L.
TestTable roads_table(const std::vector<std::vector<std::string>>& rows);
std::vector<TestShape> roads_points(std::size_t count);
// Writes roads.* with `count` points and rows "road <i>", i, i.5, 2017010<i>, T.
void write_roads(const E2eRun& run, std::size_t count, const std::string& projection = "");
