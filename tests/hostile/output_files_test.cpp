// The GeoPackage, the log and the trace files in a shared data folder: a
// symbolic link of their name is not followed, and a write to the log or the
// trace that fails ends the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/corrupt_data_set.hpp"
#include "support/fault_run.hpp"
#include "support/pg_cluster.hpp"
#include "support/stop_notice_text.hpp"
#include "support/temp_dir.hpp"

namespace {

std::vector<std::string> embedded_load(std::vector<std::string> more) {
  std::vector<std::string> arguments = {"-o", "create", "-l", "t,g", "-f", "ds", "-D", "db"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

std::vector<std::string> postgres_load(const PgCluster& cluster, std::vector<std::string> more) {
  std::vector<std::string> arguments = {"-o", "create",
                                        "-l", "t,g",
                                        "-f", "ds",
                                        "-D", pg_fresh_database(cluster),
                                        "-s", "127.0.0.1:" + std::to_string(cluster.port),
                                        "-u", cluster.admin_user,
                                        "-p", cluster.admin_password};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// Returns the whole content byte for byte. A file that cannot be opened gives an empty string,
// which no comparison with an expected text takes for a match.
std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// One output file whose name is already taken by a symbolic link when the run starts, with the
// switches in more that make the run write it.
struct LinkCase {
  const char* name;
  bool postgres;
  const char* link;  // the file name the run writes
  std::vector<std::string> more;
  const char* message;  // part of standard error
};

// The log message is matched with its line breaks, the trace messages from their first word on.
// The two engines word theirs differently ("trace file" and "the trace file"), so each needs its
// own case.
const LinkCase kLinkCases[] = {
    {"log",
     false,
     "ds.log",
     {"-log"},
     "\nFile open failed for file ds.log: it is a symbolic link, which is not followed.\n"},
    {"embedded_trace",
     false,
     "trace.txt",
     {"-trc", "trace.txt,2"},
     "cannot open trace file trace.txt: it is a symbolic link, which is not followed"},
    {"postgres_trace",
     true,
     "trace.txt",
     {"-trc", "trace.txt,2"},
     "cannot open the trace file trace.txt: it is a symbolic link, which is not followed"},
};

class SymlinkedOutput : public testing::TestWithParam<LinkCase> {};

TEST_P(SymlinkedOutput, IsRefusedAndLeavesItsTargetAlone) {
  const LinkCase& c = GetParam();
  std::string pg_error;
  const PgCluster* cluster = nullptr;
  if (c.postgres) {
    // Only an explicit opt-out skips the case. A cluster that does not come up fails it, with the
    // reason in pg_error.
    if (pg_tests_opted_out()) GTEST_SKIP() << "MAPFEED_SKIP_POSTGRES is set";
    cluster = pg_cluster(&pg_error);
    ASSERT_NE(cluster, nullptr) << pg_error;
  }
  TempDir dir;
  write_data_set_bytes(dir.file("ds"), sound_data_set(4));
  write_file_text(dir.file("precious.txt"), "precious\n");
  // The relative target is resolved from the folder of the link, so it means the precious.txt
  // written above. Both must be there before the run starts, or it would find no link to refuse.
  std::filesystem::create_symlink("precious.txt", dir.file(c.link));
  const std::vector<std::string> arguments =
      c.postgres ? postgres_load(*cluster, c.more) : embedded_load(c.more);
  const CommandResult result = run_mapfeed_with_fault(arguments, dir.path.string(), {});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  // The same bytes as before: the target was neither truncated on opening nor written to.
  EXPECT_EQ(file_text(dir.file("precious.txt")), "precious\n");
}

INSTANTIATE_TEST_SUITE_P(OutputFiles, SymlinkedOutput, testing::ValuesIn(kLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A link of the GeoPackage's name, to nothing, to an empty file or to a
// GeoPackage: the run is refused at CONNECT, and what the link points to
// stays as it was (no new file, no GeoPackage written into the empty one, no
// table added). A link among the directories of gpkg:DIR is followed.
TEST(OutputFiles, AGeoPackageNamedByASymbolicLinkIsRefused) {
  const struct {
    const char* name;
    const char* target;
    bool exists;
  } cases[] = {
      {"to nothing", "elsewhere.gpkg", false},
      {"to an empty file", "empty.gpkg", true},
      {"to a GeoPackage", "kept.gpkg", true},
  };
  TempDir dir;
  write_data_set_bytes(dir.file("ds"), sound_data_set(4));
  write_file_text(dir.file("empty.gpkg"), "");
  ASSERT_EQ(run_mapfeed_with_fault({"-o", "create", "-l", "t,g", "-f", "ds", "-D", "kept"},
                                   dir.path.string(), {})
                .exit_code,
            0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = c.exists ? file_text(dir.file(c.target)) : "";
    std::filesystem::create_symlink(c.target, dir.file("db.gpkg"));
    const CommandResult result = run_mapfeed_with_fault(embedded_load({}), dir.path.string(), {});
    EXPECT_EQ(result.exit_code, 1) << result.out << result.err;
    EXPECT_NE(
        result.err.find("cannot open ./db.gpkg: it is a symbolic link, which is not followed"),
        std::string::npos)
        << result.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("db.gpkg")));
    EXPECT_EQ(std::filesystem::exists(dir.file(c.target)), c.exists);
    if (c.exists) {
      EXPECT_EQ(file_text(dir.file(c.target)), before);
    }
    std::filesystem::remove(dir.file("db.gpkg"));
  }
  std::filesystem::create_directory(dir.file("real"));
  std::filesystem::create_directory_symlink("real", dir.file("linked"));
  std::vector<std::string> through_link = embedded_load({"-s", "gpkg:linked"});
  EXPECT_EQ(run_mapfeed_with_fault(through_link, dir.path.string(), {}).exit_code, 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.file("real/db.gpkg")));
}

// A file size limit stands in for a full disk: the log meets it in the
// header reports, before anything reaches the database.
TEST(OutputFiles, ALogThatCannotBeWrittenEndsTheRun) {
  TempDir dir;
  write_data_set_bytes(dir.file("ds"), sound_data_set(4));
  FaultPlan plan;
  // In bytes, and small enough that the log passes it early on, with a data set of only 4 rows.
  plan.file_size_limit = 400;
  const CommandResult result =
      run_mapfeed_with_fault(embedded_load({"-log"}), dir.path.string(), plan);
  EXPECT_EQ(result.exit_code, 1);
  // "File too large" is the system's text for EFBIG, the error of a write past the file size limit
  // in a process that the signal SIGXFSZ does not end.
  EXPECT_EQ(result.err, "\nWrite to log file ds.log failed: File too large.\n");
  // No GeoPackage at all, not even an empty one, because the log fails before the database is
  // created.
  EXPECT_FALSE(std::filesystem::exists(dir.file("db.gpkg")));
}

TEST(OutputFiles, ATraceThatCannotBeWrittenEndsTheRun) {
  REQUIRE_PG_CLUSTER(cluster);
  TempDir dir;
  write_data_set_bytes(dir.file("ds"), sound_data_set(200));
  FaultPlan plan;
  plan.file_size_limit = 4000;
  const CommandResult result = run_mapfeed_with_fault(
      postgres_load(*cluster, {"-trc", "trace.txt,2"}), dir.path.string(), plan);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(before_stop_notice(result.err),
            "\nWrite to trace file trace.txt failed: File too large.\n");
  EXPECT_EQ(result.out.find("Inserted"), std::string::npos) << result.out;
}

}  // namespace
