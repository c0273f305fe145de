// Every file call of a load into the embedded engine fails in turn: each
// write, sync, truncate and read that touches the GeoPackage or the files
// beside it, once (a passing fault) or from then on (a disk gone bad), during
// a create into a new file and during an append. After each, the run has
// ended cleanly (status 0 with every row, or status 1 with an error), the
// file holds exactly the pieces it committed and passes the integrity check,
// and the resume finishes the table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "support/corrupt_data_set.hpp"
#include "support/fault_run.hpp"
#include "support/gpkg_check.hpp"
#include "support/temp_dir.hpp"

namespace {

constexpr int kRows = 6;
constexpr int kInterval = 2;

std::vector<std::string> load_arguments(const char* mode) {
  return {"-o", mode, "-l", "t,g", "-f", "ds", "-D", "db", "-c", std::to_string(kInterval)};
}

std::vector<int> rows_up_to(int last) {
  std::vector<int> rows;
  for (int r = 1; r <= last; ++r) rows.push_back(r);
  return rows;
}

// The environment that preloads the fault library watching db.gpkg and the
// files named after it in `dir`.
std::vector<std::string> fault_environment(const TempDir& dir, const std::string& kind, long at,
                                           bool every, const std::string& counts = "") {
  const char* asan = std::getenv("ASAN_OPTIONS");
  return {std::string("LD_PRELOAD=") + MAPFEED_IO_FAULT_SHIM,
          "ASAN_OPTIONS=" + std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0",
          "MAPFEED_IO_FAULT_PREFIX=" + dir.file("db.gpkg"),
          "MAPFEED_IO_FAULT_KIND=" + kind,
          "MAPFEED_IO_FAULT_AT=" + std::to_string(at),
          std::string("MAPFEED_IO_FAULT_EVERY=") + (every ? "1" : "0"),
          "MAPFEED_IO_FAULT_COUNTS=" + counts};
}

struct IoFaultCase {
  const char* name;
  const char* mode;  // create into a new file, or append to a loaded table
  const char* kind;
  bool every;
};

class EveryFileCall : public testing::TestWithParam<IoFaultCase> {};

// The database as the run under test finds it: none, or a table of one
// whole load.
void prepare(const TempDir& dir, const IoFaultCase& c) {
  std::filesystem::remove(dir.file("db.gpkg"));
  std::filesystem::remove(dir.file("db.gpkg-journal"));
  if (std::string(c.mode) == "create") return;
  ASSERT_EQ(run_mapfeed_with_fault(load_arguments("create"), dir.path.string(), {}).exit_code, 0);
}

// How many calls of the case's kind a run without faults makes.
long calls_of_kind(const TempDir& dir, const IoFaultCase& c) {
  prepare(dir, c);
  FaultPlan plan;
  plan.environment = fault_environment(dir, c.kind, 0, false, dir.file("counts"));
  const CommandResult clean =
      run_mapfeed_with_fault(load_arguments(c.mode), dir.path.string(), plan);
  EXPECT_EQ(clean.exit_code, 0) << clean.out << clean.err;
  std::ifstream counts(dir.file("counts"));
  std::map<std::string, long> by_kind;
  std::string kind;
  long count = 0;
  while (counts >> kind >> count) by_kind[kind] = count;
  return by_kind[c.kind];
}

// One run with call `at` failing, its outcome checked, the table finished.
void run_with_fault_at(const TempDir& dir, const IoFaultCase& c, long at) {
  const bool append = std::string(c.mode) == "append";
  const int before = append ? kRows : 0;
  const std::string gpkg = dir.file("db.gpkg");
  prepare(dir, c);
  FaultPlan plan;
  plan.environment = fault_environment(dir, c.kind, at, c.every);
  const CommandResult run = run_mapfeed_with_fault(load_arguments(c.mode), dir.path.string(), plan);
  ASSERT_TRUE(run.exit_code == 0 || run.exit_code == 1) << run.exit_code << run.out << run.err;
  EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
  if (run.exit_code == 0) {
    EXPECT_EQ(sound_rows_in(gpkg, kRows), rows_up_to(before + kRows));
    EXPECT_EQ(gpkg_integrity_problems(gpkg), "");
    return;
  }
  EXPECT_NE(run.err, "") << run.out;

  // A create that failed before its table was committed leaves no table;
  // else the table holds whole pieces, the last one only if its commit
  // point was announced, and the resume finishes it.
  const std::optional<std::vector<int>> kept = sound_rows_in(gpkg, kRows);
  std::vector<std::string> finish = load_arguments("create");
  if (!kept) {
    EXPECT_FALSE(append) << "the append lost the table";
  } else {
    EXPECT_EQ(gpkg_integrity_problems(gpkg), "");
    const int loaded = static_cast<int>(kept->size()) - before;
    ASSERT_GE(loaded, 0);
    EXPECT_EQ(*kept, rows_up_to(before + loaded));
    const int announced = count_of(run.out, "Committing after row") * kInterval;
    EXPECT_LE(loaded, announced);
    EXPECT_GE(loaded, announced - kInterval);
    // Every row in: the failure was in the index and statistics steps.
    if (loaded == kRows) return;
    finish = load_arguments("append");
    finish.insert(finish.end(), {"-b", std::to_string(loaded + 1)});
  }
  const CommandResult finished = run_mapfeed_with_fault(finish, dir.path.string(), {});
  EXPECT_EQ(finished.exit_code, 0) << finished.out << finished.err;
  EXPECT_EQ(sound_rows_in(gpkg, kRows), rows_up_to(before + kRows));
  EXPECT_EQ(gpkg_integrity_problems(gpkg), "");
}

TEST_P(EveryFileCall, EndsCleanlyWithTheCommittedPiecesAndResumes) {
  const IoFaultCase& c = GetParam();
  TempDir dir;
  write_data_set_bytes(dir.file("ds"), sound_data_set(kRows));
  const long calls = calls_of_kind(dir, c);
  if (calls == 0) GTEST_SKIP() << "the engine makes no " << c.kind << " call on the database";
  for (long at = 1; at <= calls && !HasFatalFailure(); ++at) {
    SCOPED_TRACE(std::string(c.kind) + " call " + std::to_string(at) + " of " +
                 std::to_string(calls));
    run_with_fault_at(dir, c, at);
  }
  // The last state, seen by GDAL's validation too.
  EXPECT_EQ(gpkg_problems(dir.file("db.gpkg")), "");
}

// With kRows a multiple of kInterval, the last piece's commit point is
// announced as "Committing after row", before the final empty commit.
INSTANTIATE_TEST_SUITE_P(
    EmbeddedIoFault, EveryFileCall,
    testing::Values(IoFaultCase{"create_write_once", "create", "write", false},
                    IoFaultCase{"create_write_every", "create", "write", true},
                    IoFaultCase{"create_sync_once", "create", "sync", false},
                    IoFaultCase{"create_truncate_once", "create", "truncate", false},
                    IoFaultCase{"create_read_once", "create", "read", false},
                    IoFaultCase{"append_write_once", "append", "write", false},
                    IoFaultCase{"append_write_every", "append", "write", true},
                    IoFaultCase{"append_sync_once", "append", "sync", false},
                    IoFaultCase{"append_truncate_once", "append", "truncate", false},
                    IoFaultCase{"append_read_once", "append", "read", false},
                    IoFaultCase{"append_read_every", "append", "read", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
