// A .prj or .cpg that is there but cannot be read ends the run with the
// system's reason: read on without it, the data set would load as one
// without a coordinate system or code page. A symbolic link to nothing is
// no file, and is named.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/corrupt_data_set.hpp"
#include "support/run_command.hpp"
#include "support/shapefile_writer.hpp"
#include "support/temp_dir.hpp"

namespace {

const std::vector<std::string> kCreate = {"-o", "create", "-l", "t,g", "-f", "ds", "-D", "db"};

TEST(SideFiles, OneThatCannotBeReadEndsTheRunWithTheReason) {
  const struct {
    const char* what;
    std::function<void(const std::string& path)> make;
    const char* reason;
  } cases[] = {
      {"directory", [](const std::string& path) { std::filesystem::create_directory(path); },
       "Is a directory."},
      {"link loop", [](const std::string& path) { std::filesystem::create_symlink(path, path); },
       "Too many levels of symbolic links."},
      {"unreadable",
       [](const std::string& path) {
         write_file_text(path, "GEOGCS[\"x\"]");
         chmod(path.c_str(), 0);
       },
       "Permission denied."},
  };
  for (const char* suffix : {".prj", ".cpg"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(suffix) + " " + c.what);
      if (std::string(c.what) == "unreadable" && geteuid() == 0) continue;  // root reads it
      TempDir dir;
      write_data_set_bytes(dir.file("ds"), sound_data_set(4));
      c.make(dir.file(std::string("ds") + suffix));
      const CommandResult result = run_mapfeed(kCreate, dir.path.string());
      EXPECT_EQ(result.exit_code, 1) << result.out;
      EXPECT_EQ(result.err,
                std::string("\nFile open failed for file ds") + suffix + ".\n\n" + c.reason + "\n");
      EXPECT_FALSE(std::filesystem::exists(dir.file("db.gpkg")));
    }
  }
}

TEST(SideFiles, ALinkToNothingIsNamedAndTheDataSetReadWithoutIt) {
  for (const char* suffix : {".prj", ".cpg"}) {
    SCOPED_TRACE(suffix);
    TempDir dir;
    write_data_set_bytes(dir.file("ds"), sound_data_set(4));
    std::filesystem::create_symlink("gone/ds.txt", dir.file(std::string("ds") + suffix));
    const CommandResult result = run_mapfeed(kCreate, dir.path.string());
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_NE(result.out.find(std::string("ds") + suffix +
                              " is a symbolic link to gone/ds.txt, which does not exist; the data "
                              "set is read without it."),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("Inserted 4 row(s)."), std::string::npos) << result.out;
  }
}

}  // namespace
