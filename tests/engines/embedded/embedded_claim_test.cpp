#include "engines/embedded/embedded_claim.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "sqlclient/diagnostics.hpp"
#include "sqlclient/runtime.hpp"
#include "sqlclient/sqlcodes.hpp"
#include "support/temp_dir.hpp"

using namespace embedded;

namespace {

// What another run does while it has the file: a descriptor of its own with
// a shared lock on the claim byte.
struct OtherRun {
  int fd;
  explicit OtherRun(const std::string& path) : fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 1;
    lock.l_len = 1;
    EXPECT_EQ(fcntl(fd, F_OFD_SETLK, &lock), 0);
  }
  ~OtherRun() { close(fd); }
  OtherRun(const OtherRun&) = delete;
  OtherRun& operator=(const OtherRun&) = delete;
};

}  // namespace

// A file the run created goes again, unless the run's table is in it, it was
// written to since, or another run has it open; one that was there stays.
TEST(EmbeddedClaim, RemovedOnlyWhenNothingButTheRunHasUsedIt) {
  enum class Then { nothing, keep, write, other_run_opens, existed_before };
  const struct {
    const char* name;
    Then then;
    bool removed;
  } cases[] = {
      {"refused", Then::nothing, true},
      {"table made", Then::keep, false},
      {"written since", Then::write, false},
      {"open in another run", Then::other_run_opens, false},
      {"there before the run", Then::existed_before, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("gis.gpkg");
    if (c.then == Then::existed_before) std::ofstream(path) << "a user's file";
    claim_database_file(ConnectTarget{"gis", "gpkg:" + dir.path.string()});
    ASSERT_TRUE(std::filesystem::exists(path));
    database_file_connected();
    std::ofstream(path + "-journal") << "left by a close that failed";
    if (c.then == Then::keep) keep_database_file();
    if (c.then == Then::write) std::ofstream(path, std::ios::app) << "another run's table";
    std::optional<OtherRun> other;
    if (c.then == Then::other_run_opens) other.emplace(path);
    release_database_file();
    EXPECT_EQ(std::filesystem::exists(path), !c.removed);
    EXPECT_EQ(std::filesystem::exists(path + "-journal"), !c.removed);
  }
}

// A run stopped while it makes the file holds the claim byte exclusively:
// the next run waits for it only as long as a lock wait, then says so.
TEST(EmbeddedClaim, AFileAnotherRunIsMakingIsWaitedForWithinTheLockWait) {
  TempDir dir;
  const std::string path = dir.file("gis.gpkg");
  std::ofstream(path) << "being made";
  const int maker = open(path.c_str(), O_RDWR | O_CLOEXEC);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 1;
  lock.l_len = 1;
  ASSERT_EQ(fcntl(maker, F_OFD_SETLK, &lock), 0);
  setenv("MAPFEED_LOCK_WAIT", "0.3", 1);
  diag_clear();
  const auto start = std::chrono::steady_clock::now();
  claim_database_file(ConnectTarget{"gis", "gpkg:" + dir.path.string()});
  const auto waited = std::chrono::steady_clock::now() - start;
  unsetenv("MAPFEED_LOCK_WAIT");
  close(maker);
  EXPECT_EQ(sqlcode(), kSqlLockNotGranted);
  EXPECT_GE(waited, std::chrono::milliseconds(300));
  EXPECT_LT(waited, std::chrono::seconds(5));
  release_database_file();
  EXPECT_TRUE(std::filesystem::exists(path));
}
