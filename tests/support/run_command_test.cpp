/*
 * One shell command proves that run_command keeps both streams apart, returns the exit status and
 * honours the working directory.
 */
#include "support/run_command.hpp"

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"

TEST(RunCommand, CapturesBothStreamsStatusAndDirectory) {
  TempDir dir;
  const CommandResult result =
      run_command("/bin/sh", {"-c", "pwd; echo err >&2; exit 3"}, dir.path.string());
  EXPECT_EQ(result.out, dir.path.string() + "\n");
  EXPECT_EQ(result.err, "err\n");
  EXPECT_EQ(result.exit_code, 3);
}
