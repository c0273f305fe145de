#include "engines/embedded/embedded_claim.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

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
