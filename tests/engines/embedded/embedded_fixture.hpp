// What the embedded engine's tests share: a fresh directory per test, a
// database in it reached through the runtime, and a second look at the file
// through SQLite itself.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

class EmbeddedTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // CONNECT TO "gis@gpkg:<dir>"; the SQLSTATE stays readable afterwards.
  void connect();
  // EXECUTE IMMEDIATE that must succeed.
  void run(const char* text);
  // The first column of the first row of a query on the file, "NULL" for a
  // NULL, "" for no row; opened and closed for each call.
  std::string query(const std::string& sql) const;

  std::string dir;   // the test's own directory
  std::string path;  // dir + "/gis.gpkg"
};

// The SQLCODE and first message of the last statement, for failure output.
std::string last_error();

// The payloads (format word, SRID, content) of every record of a .shp file.
std::vector<std::vector<unsigned char>> read_shape_payloads(const std::string& shp_path,
                                                            std::int32_t srid);
