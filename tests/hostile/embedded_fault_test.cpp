// Faults on the way of a load into the embedded engine: the disk fills up,
// and another load appends to the same table at the same time.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <optional>
#include <string>

#include "sqlclient/runtime.hpp"
#include "support/corrupt_data_set.hpp"
#include "support/fault_run.hpp"
#include "support/gpkg_check.hpp"
#include "support/gpkg_query.hpp"
#include "support/scoped_environment.hpp"
#include "support/temp_dir.hpp"

namespace {

std::vector<std::string> load_arguments(const char* mode, int interval) {
  return {"-o", mode, "-l", "t,g", "-f", "ds", "-D", "db", "-c", std::to_string(interval)};
}

std::vector<int> rows_up_to(int last) {
  std::vector<int> rows;
  for (int r = 1; r <= last; ++r) rows.push_back(r);
  return rows;
}

// Every row 200 bytes of text; or most so, with every fifth row almost empty,
// in pieces larger than the page cache: the disk fills up in the middle of a
// piece (SQLite then rolls the transaction back on its own), and a short row
// still fits in the room its page has left, so the rows after the error
// would land on their own unless the engine refuses them.
struct FullDiskCase {
  const char* name;
  int rows;
  int interval;
  long file_size_limit;
  int short_every;  // 0: no short rows
};

class FullDisk : public testing::TestWithParam<FullDiskCase> {};

constexpr int kPad = 200;

// Where the record of `row` starts in the .dbf bytes, from the header's
// header length and record length.
std::ptrdiff_t dbf_record_start(const DataSetBytes& set, int row) {
  const std::size_t header = set.dbf[8] | std::size_t{set.dbf[9]} << 8;
  const std::size_t record = set.dbf[10] | std::size_t{set.dbf[11]} << 8;
  return static_cast<std::ptrdiff_t>(header + static_cast<std::size_t>(row - 1) * record);
}

DataSetBytes padded_data_set(int rows, int short_every) {
  DataSetBytes set = sound_data_set_with_field({"PAD", 'C', kPad, 0}, std::string(kPad, 'p'), rows);
  for (int r = 1; short_every > 0 && r <= rows; ++r) {
    if (r % short_every != 0) continue;
    // PAD ends the record: all of it but its first letter becomes blanks.
    const auto pad_end = set.dbf.begin() + dbf_record_start(set, r + 1);
    std::fill(pad_end - kPad + 1, pad_end, ' ');
  }
  return set;
}

TEST_P(FullDisk, EndsWithTheSqlErrorAndKeepsTheCommittedPieces) {
  const int kRows = GetParam().rows;
  const int kInterval = GetParam().interval;
  TempDir dir;
  write_data_set_bytes(dir.file("ds"), padded_data_set(kRows, GetParam().short_every));
  FaultPlan plan;
  plan.file_size_limit = GetParam().file_size_limit;
  const CommandResult full =
      run_mapfeed_with_fault(load_arguments("create", kInterval), dir.path.string(), plan);
  EXPECT_EQ(full.exit_code, 1) << full.out << full.err;
  EXPECT_EQ(full.err.rfind("\nEXEC SQL error ...\n\n", 0), 0u) << full.err;
  EXPECT_NE(full.err.find("disk"), std::string::npos) << full.err;  // full, or I/O error

  const std::string gpkg = dir.file("db.gpkg");
  EXPECT_EQ(gpkg_problems(gpkg), "");
  const std::vector<int> kept = sound_rows_in(gpkg).value_or(std::vector<int>{});
  ASSERT_FALSE(kept.empty()) << "no piece was committed before the disk was full";
  const int last_kept = static_cast<int>(kept.size());
  EXPECT_EQ(kept, rows_up_to(last_kept));
  EXPECT_EQ(last_kept % kInterval, 0);
  EXPECT_LT(last_kept, kRows);

  // With room again, the resume of docs/resume.md completes the data set.
  std::vector<std::string> resume = load_arguments("append", kInterval);
  resume.insert(resume.end(), {"-b", std::to_string(last_kept + 1)});
  const CommandResult resumed = run_mapfeed_with_fault(resume, dir.path.string(), {});
  EXPECT_EQ(resumed.exit_code, 0) << resumed.out << resumed.err;
  EXPECT_EQ(sound_rows_in(gpkg), rows_up_to(kRows));
  EXPECT_EQ(gpkg_problems(gpkg), "");
}

// A new file with its catalogue takes about 770 KB before the first row.
INSTANTIATE_TEST_SUITE_P(EmbeddedFault, FullDisk,
                         testing::Values(FullDiskCase{"AtACommit", 3000, 100, 1024 * 1024, 0},
                                         FullDiskCase{"InAPiece", 20000, 6000, 3584 * 1024, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// An unlogged database keeps no journal on disk, and a load of -ic that ends
// on a row's error exits without DISCONNECT, in the middle of the engine's
// group of rows, after SQLite has written some of the group's pages to make
// room in its cache. The file must still hold every row before the failed
// one, and nothing half-written.
TEST(EmbeddedFault, UnloggedLoadEndingOnARowErrorKeepsEveryRowBeforeIt) {
  constexpr int kRows = 20000;
  constexpr int kBadRow = 15000;
  TempDir dir;
  DataSetBytes set = padded_data_set(kRows, 0);
  // VAL follows the deletion flag and NAME C(8).
  std::copy_n("  abc!", 6, set.dbf.begin() + dbf_record_start(set, kBadRow) + 1 + 8);
  write_data_set_bytes(dir.file("ds"), set);
  ASSERT_EQ(exec_gpkg(dir.file("db.gpkg"), kMakeUnlogged), "");
  std::vector<std::string> arguments = load_arguments("create", kRows);
  arguments.push_back("-ic");
  const CommandResult ended = run_mapfeed_with_fault(arguments, dir.path.string(), {});
  EXPECT_EQ(ended.exit_code, 1) << ended.out << ended.err;
  EXPECT_NE(ended.out.find("Unlogged database ... unable to rollback work."), std::string::npos)
      << ended.out;
  EXPECT_EQ(gpkg_problems(dir.file("db.gpkg")), "");
  EXPECT_EQ(sound_rows_in(dir.file("db.gpkg")), rows_up_to(kBadRow - 1));
}

// Two appends started together never interleave: one waits for the other's
// lock and loads after it, or gives up waiting with a clear error before it
// has loaded anything (on a slow machine the wait can exceed the lock
// timeout).
TEST(EmbeddedFault, ConcurrentAppendsNeverInterleave) {
  constexpr int kRows = 300;
  TempDir dir;
  write_data_set_bytes(dir.file("ds"), sound_data_set(kRows));
  ASSERT_EQ(run_mapfeed_with_fault(load_arguments("create", 10), dir.path.string(), {}).exit_code,
            0);

  auto append = [&dir] {
    return run_mapfeed_with_fault(load_arguments("append", 10), dir.path.string(), {});
  };
  std::future<CommandResult> first = std::async(std::launch::async, append);
  std::future<CommandResult> second = std::async(std::launch::async, append);
  int loads = 1;
  for (const CommandResult& result : {first.get(), second.get()}) {
    if (result.exit_code == 0) {
      ++loads;
      EXPECT_NE(result.out.find("Inserted 300 row(s)."), std::string::npos) << result.out;
      EXPECT_NE(result.out.find("Rejected 0 row(s)."), std::string::npos) << result.out;
    } else {
      EXPECT_EQ(result.exit_code, 1);
      EXPECT_NE(result.err.find("database is locked"), std::string::npos) << result.err;
      EXPECT_EQ(result.out.find("Committing after row"), std::string::npos) << result.out;
    }
  }
  EXPECT_GE(loads, 2);
  // Whole loads one after the other: no gap, each run of 300 numbers holding
  // the records in order.
  EXPECT_EQ(gpkg_problems(dir.file("db.gpkg")), "");
  EXPECT_EQ(sound_rows_in(dir.file("db.gpkg"), kRows), rows_up_to(loads * kRows));
}

// The second load gives up once the lock wait is spent, however its waits
// add up (for the file's write lock, then for the load lock).
TEST(EmbeddedFault, AppendWhileAnotherLoadHoldsTheLockFailsClearly) {
  constexpr int kRows = 100;
  constexpr auto kLockWait = std::chrono::seconds(2);
  TempDir dir;
  write_data_set_bytes(dir.file("ds"), sound_data_set(kRows));
  // The first load is stopped at its first commit point, inside its
  // transaction, for as long as the second takes to give up.
  CommandResult second;
  std::chrono::steady_clock::duration waited{};
  FaultPlan plan;
  plan.watch = [&](pid_t child, const std::string& out) {
    if (second.exit_code != -1 || out.find("Committing after row") == std::string::npos) return;
    kill(child, SIGSTOP);
    const ScopedEnvironment lock_wait("MAPFEED_LOCK_WAIT", "2");
    const auto start = std::chrono::steady_clock::now();
    second = run_mapfeed_with_fault(load_arguments("append", 10), dir.path.string(), {});
    waited = std::chrono::steady_clock::now() - start;
    kill(child, SIGCONT);
  };
  const CommandResult first =
      run_mapfeed_with_fault(load_arguments("create", 10), dir.path.string(), plan);
  EXPECT_EQ(first.exit_code, 0) << first.out << first.err;
  EXPECT_EQ(second.exit_code, 1) << second.out << second.err;
  EXPECT_GE(waited, kLockWait);
  EXPECT_LT(waited, 2 * kLockWait);
  EXPECT_EQ(second.err.rfind("\nEXEC SQL error ...\n\n", 0), 0u) << second.err;
  EXPECT_NE(second.err.find("locked"), std::string::npos) << second.err;
  EXPECT_EQ(sound_rows_in(dir.file("db.gpkg")), rows_up_to(kRows));
  EXPECT_EQ(gpkg_problems(dir.file("db.gpkg")), "");
}

// Another load that sits between two of its commit pieces (the test itself,
// through the engine): SQLite's own lock is free there, but an append or an
// init of the same file must wait for that load's DISCONNECT, and the other
// load's next piece must not wait for it. Released, the append then loads
// after it and the init drops the table only then and loads it anew; held,
// the second load gives up with the lock error, changing nothing.
struct HeldLoadCase {
  const char* name;
  bool logged;
  bool released;
  const char* second_mode;
  int loads_kept;  // whole loads that the table holds at the end
};

class AppendBesideHeldLoad : public testing::TestWithParam<HeldLoadCase> {};

// One commit piece without rows; on an unlogged database a statement that
// ends the group the lock opened stands for its commit.
void run_piece(bool logged) {
  if (logged) sql_begin_work();
  if (sqlcode() < 0) return;
  sql_execute_immediate("LOCK TABLE t IN EXCLUSIVE MODE;");
  if (sqlcode() < 0) return;
  if (logged) {
    sql_commit_work();
  } else {
    sql_execute_immediate("UPDATE STATISTICS FOR TABLE t;");
  }
}

TEST_P(AppendBesideHeldLoad, WaitsForItsEndOrFailsClearly) {
  constexpr int kRows = 50;
  const HeldLoadCase& c = GetParam();
  TempDir dir;
  write_data_set_bytes(dir.file("ds"), sound_data_set(kRows));
  const std::string gpkg = dir.file("db.gpkg");
  if (!c.logged) {
    ASSERT_EQ(exec_gpkg(gpkg, kMakeUnlogged), "");
  }
  ASSERT_EQ(run_mapfeed_with_fault(load_arguments("create", 10), dir.path.string(), {}).exit_code,
            0);

  sql_connect(("db@gpkg:" + dir.path.string()).c_str(), nullptr);
  ASSERT_GE(sqlcode(), 0);
  run_piece(c.logged);
  ASSERT_GE(sqlcode(), 0);
  std::atomic<pid_t> append_pid = 0;
  // Held, the second load waits out a short lock wait rather than the
  // default.
  std::optional<ScopedEnvironment> lock_wait;
  if (!c.released) lock_wait.emplace("MAPFEED_LOCK_WAIT", "0.5");
  FaultPlan plan;
  plan.started = [&](pid_t child) { append_pid = child; };
  std::future<CommandResult> append = std::async(std::launch::async, [&] {
    return run_mapfeed_with_fault(load_arguments(c.second_mode, 10), dir.path.string(), plan);
  });
  if (c.released) {
    // The append has connected; from there it goes on to wait for the load
    // lock that this connection holds.
    EXPECT_TRUE(poll_until([&] { return append_pid != 0 && has_file_open(append_pid, gpkg); }))
        << "the append never opened the database";
    run_piece(c.logged);
    EXPECT_GE(sqlcode(), 0) << "the waiting append held up the next piece";
    EXPECT_EQ(query_value(gpkg, "SELECT count(*) FROM t"), std::to_string(kRows));
  } else {
    append.wait();
  }
  sql_disconnect();
  const CommandResult other = append.get();
  if (c.released) {
    EXPECT_EQ(other.exit_code, 0) << other.out << other.err;
    EXPECT_NE(other.out.find("Rejected 0 row(s)."), std::string::npos) << other.out;
  } else {
    expect_ended_on_lock(other);
    EXPECT_NE(other.err.find("database is locked by another load"), std::string::npos) << other.err;
  }
  EXPECT_EQ(sound_rows_in(gpkg, kRows), rows_up_to(c.loads_kept * kRows));
  EXPECT_EQ(gpkg_problems(gpkg), "");
}

INSTANTIATE_TEST_SUITE_P(
    Loads, AppendBesideHeldLoad,
    testing::Values(HeldLoadCase{"logged_released", true, true, "append", 2},
                    HeldLoadCase{"unlogged_released", false, true, "append", 2},
                    HeldLoadCase{"logged_held", true, false, "append", 1},
                    HeldLoadCase{"unlogged_held", false, false, "append", 1},
                    HeldLoadCase{"init_released", true, true, "init", 1}),
    [](const testing::TestParamInfo<HeldLoadCase>& info) { return std::string(info.param.name); });

}  // namespace
