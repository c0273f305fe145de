// The build installed as a user installs it, into a prefix of its own: each
// command in bin/ with its man page, the PostgreSQL setup script with the
// seed it includes, and an installed mapfeed that loads the sample.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/gpkg_query.hpp"
#include "support/run_command.hpp"
#include "support/temp_dir.hpp"

namespace {

TEST(Install, PutsEachCommandBesideItsManPageAndRunsFromThere) {
  TempDir prefix;
  const CommandResult install = run_command(
      MAPFEED_CMAKE, {"--install", MAPFEED_BUILD_DIR, "--prefix", prefix.path.string()}, ".");
  ASSERT_EQ(install.exit_code, 0) << install.out << install.err;

  const std::filesystem::path bin = prefix.path / "bin";
  ASSERT_TRUE(std::filesystem::exists(bin / "mapfeed"));
  for (const auto& command : std::filesystem::directory_iterator(bin)) {
    const std::string name = command.path().filename().string();
    SCOPED_TRACE(name);
    const std::filesystem::path page = prefix.path / "share/man/man1" / (name + ".1.gz");
    const CommandResult text = run_command("/usr/bin/env", {"gzip", "-dc", page.string()}, ".");
    EXPECT_EQ(text.exit_code, 0) << text.err;
    EXPECT_EQ(text.out.rfind(".TH ", 0), 0u) << text.out.substr(0, 80);
  }
  for (const char* file :
       {"postgres_setup.sql", "spatial_references_seed.sql", "README.md", "docs/resume.md"}) {
    EXPECT_TRUE(std::filesystem::exists(prefix.path / "share/mapfeed" / file)) << file;
  }

  TempDir work;
  for (const char* extension : {".shp", ".shx", ".dbf", ".prj"}) {
    std::filesystem::copy_file(
        std::filesystem::path(MAPFEED_SOURCE_DIR) / "data" / (std::string("nc") + extension),
        work.path / (std::string("nc") + extension));
  }
  const CommandResult load =
      run_command((bin / "mapfeed").string(),
                  {"-o", "create", "-l", "counties,geom", "-f", "nc", "-D", "gis", "-srid", "4267"},
                  work.path.string());
  EXPECT_EQ(load.exit_code, 0) << load.out << load.err;
  EXPECT_NE(load.out.find("\nInserted 100 row(s).\n"), std::string::npos) << load.out;
  EXPECT_EQ(query_value(work.file("gis.gpkg"), "SELECT count(*) FROM counties"), "100");
}

}  // namespace
