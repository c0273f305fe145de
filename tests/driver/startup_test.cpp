/*
 * Checks that the names derived from a data set's path, its base name and its log file, come out
 * right for Windows and Unix spellings.
 */
#include "driver/startup.hpp"

#include <gtest/gtest.h>

#include "cli/run_settings.hpp"

// A leading drive colon is cut off like a directory, yet the colon in /a/b:c belongs to the name.
TEST(Startup, PathBaseName) {
  const struct {
    const char* path;
    const char* base;
  } cases[] = {{"C:roads", "roads"},
               {"data\\shapes/roads", "roads"},
               {"roads", "roads"},
               {"data/", ""},
               {"", ""},
               {"C:\\gis\\roads", "roads"},
               {"r", "r"},
               {"/a/b:c", "b:c"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_STREQ(path_base_name(c.path), c.base);
  }
}

TEST(Startup, LogFileName) {
  const struct {
    const char* filename;
    const char* directory;  // nullptr: none given
    const char* log;
  } cases[] = {
      {"data/roads", nullptr, "data/roads.log"},
      {"C:\\gis\\roads", "D:\\logs", "D:\\logs/roads.log"},
      {"C:roads", "out", "out/roads.log"},
      {"roads", "logs/", "logs//roads.log"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filename);
    // Clears log_directory, which a case without a directory would otherwise inherit from the one
    // before.
    run_settings = RunSettings{};
    run_settings.filename = c.filename;
    run_settings.log_directory_given = c.directory != nullptr;
    if (c.directory != nullptr) run_settings.log_directory = c.directory;
    EXPECT_EQ(log_file_name(), c.log);
  }
}
