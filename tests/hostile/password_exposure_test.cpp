// The password of -p is seen by no one but the database: not in the
// process list while the load runs, not on the console, in the log or in
// the trace.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.hpp"
#include "cli/run_settings.hpp"
#include "support/corrupt_data_set.hpp"
#include "support/fault_run.hpp"
#include "support/pg_cluster.hpp"
#include "support/sanitizer.hpp"
#include "support/temp_dir.hpp"

namespace {

// The checks search whole outputs for this text, so it must be one that occurs nowhere in them for
// another reason.
const std::string kPassword = "s3cret-pw";

// Reads up to the end of the file instead of asking for its size, which also suits files under
// /proc, whose size is reported as 0. A missing file gives an empty string.
std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

TEST(PasswordExposure, ArgumentBytesAreWipedOnceRead) {
  std::vector<std::string> texts = {"mapfeed", "-o", "create", "-l", "t,g", "-f",     "ds",
                                    "-D",      "db", "-u",     "me", "-p",  kPassword};
  // The pointers lead into the strings of texts, so the parser writes into those strings and the
  // test sees it. texts must not grow or be reassigned after this.
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  // As in main, argv ends with a null pointer that the argument count leaves out.
  argv.push_back(nullptr);
  // The settings are global. They are reset here to start from defaults, and again at the end so
  // that no later test finds the password in them.
  run_settings = RunSettings{};
  parse_command_line(static_cast<int>(texts.size()), argv.data());
  EXPECT_EQ(run_settings.password, kPassword);
  // The bytes are zeroed in place and the length stays. The switch in front of them must be left
  // as it was.
  EXPECT_EQ(texts.back(), std::string(kPassword.size(), '\0'));
  EXPECT_EQ(texts[texts.size() - 2], "-p");
  run_settings = RunSettings{};
}

TEST(PasswordExposure, NotInTheProcessListConsoleOrLog) {
  TempDir dir;
  write_data_set_bytes(dir.file("ds"), sound_data_set(50));
  std::string command_line;
  FaultPlan plan;
  // Acts once, at the first commit point shown, when the arguments have long been parsed. The
  // child is stopped so that it cannot end while its /proc entry is read, and it must be continued
  // or the run would hang.
  plan.watch = [&command_line](pid_t child, const std::string& out) {
    if (!command_line.empty() || out.find("Committing after row") == std::string::npos) return;
    kill(child, SIGSTOP);
    // The kernel reads this from the memory of the process itself, so bytes wiped there are gone
    // from the process list too.
    command_line = file_text("/proc/" + std::to_string(child) + "/cmdline");
    kill(child, SIGCONT);
  };
  const CommandResult result =
      run_mapfeed_with_fault({"-o", "create", "-l", "t,g", "-f", "ds", "-D", "db", "-u", "me", "-p",
                              kPassword, "-c", "10", "-log", "-trc", "trace.txt,9"},
                             dir.path.string(), plan);
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  // With an empty command line the search for the password below would pass without having looked
  // at anything; finding "create" shows that the real arguments were read.
  ASSERT_NE(command_line, "") << "the load was not seen at a commit point";
  EXPECT_NE(command_line.find("create"), std::string::npos);
  EXPECT_EQ(command_line.find(kPassword), std::string::npos);
  EXPECT_EQ(result.out.find(kPassword), std::string::npos);
  EXPECT_EQ(result.err.find(kPassword), std::string::npos);
  const std::string log = file_text(dir.file("ds.log"));
  EXPECT_NE(log.find("       -p ********"), std::string::npos) << log;
  EXPECT_EQ(log.find(kPassword), std::string::npos);
  const std::string trace = file_text(dir.file("trace.txt"));
  // Shows that the trace did record statements, so that the missing password means something.
  EXPECT_NE(trace.find("INSERT"), std::string::npos);
  EXPECT_EQ(trace.find(kPassword), std::string::npos);
}

// A run given a password leaves no core dump that could show it; the same
// run without one does, so the test sees the dump it looks for.
TEST(PasswordExposure, NoCoreDumpOfARunGivenAPassword) {
  std::string pattern = file_text("/proc/sys/kernel/core_pattern");
  if (pattern != "core\n") GTEST_SKIP() << "core dumps do not go to the working directory";
  if (kUnderSanitizer) GTEST_SKIP() << "the sanitizer turns core dumps off";
  // The run without a password comes first as the control: the same signal at the same point must
  // leave a dump there.
  for (bool with_password : {false, true}) {
    SCOPED_TRACE(with_password ? "with a password" : "without");
    TempDir dir;
    write_data_set_bytes(dir.file("ds"), sound_data_set(50));
    FaultPlan plan;
    plan.core_dumps = true;
    plan.watch = [](pid_t child, const std::string& out) {
      // The default action of SIGQUIT is to end the process with a core dump. The exit code is 128
      // + 3 = 131 in both runs, so only the dump tells them apart.
      if (out.find("Committing after row") != std::string::npos) kill(child, SIGQUIT);
    };
    std::vector<std::string> arguments = {"-o", "create", "-l", "t,g", "-f",
                                          "ds", "-D",     "db", "-c",  "10"};
    if (with_password) arguments.insert(arguments.end(), {"-u", "me", "-p", kPassword});
    const CommandResult result = run_mapfeed_with_fault(arguments, dir.path.string(), plan);
    EXPECT_EQ(result.exit_code, 128 + SIGQUIT);
    bool dumped = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
      dumped = dumped || entry.path().filename().string().starts_with("core");
    EXPECT_EQ(dumped, !with_password);
  }
}

// A password in a server URI is kept as that of -p is: out of the process
// list, the console, the log, the trace and the messages of a failed login.
TEST(PasswordExposure, APasswordInTheServerUriIsKeptLikeThatOfP) {
  REQUIRE_PG_CLUSTER(cluster);
  const std::string host = "127.0.0.1:" + std::to_string(cluster->port);
  const std::string user = cluster->admin_user;
  const std::string right = cluster->admin_password;
  // The first two log in with the cluster's real password, in the two places a URI can hold it.
  // The third is refused, so that the error message of the login is searched as well.
  const struct {
    const char* name;
    std::string server;
    std::string secret;
    int exit_code;
  } cases[] = {
      {"in front of the host", "postgresql://" + user + ":" + right + "@" + host, right, 0},
      {"as a parameter", "postgres://" + host + "/?user=" + user + "&password=" + right, right, 0},
      {"wrong", "postgresql://" + user + ":" + kPassword + "@" + host, kPassword, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    write_data_set_bytes(dir.file("ds"), sound_data_set(50));
    std::string command_line;
    FaultPlan plan;
    // Unlike the watch above, this one waits for no particular line: the first call takes the
    // command line and later ones return at once.
    plan.watch = [&command_line](pid_t child, const std::string&) {
      if (!command_line.empty()) return;
      kill(child, SIGSTOP);
      command_line = file_text("/proc/" + std::to_string(child) + "/cmdline");
      kill(child, SIGCONT);
    };
    // Neither -u nor -p is given, so user and password can come only from the URI.
    const CommandResult result = run_mapfeed_with_fault(
        {"-o", "create", "-l", "t,g", "-f", "ds", "-D", pg_fresh_database(*cluster), "-s", c.server,
         "-c", "10", "-log", "-trc", "trace.txt,9"},
        dir.path.string(), plan);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.out << result.err;
    // A failed login prints nothing before it ends: no process list to see.
    if (c.exit_code == 0) {
      EXPECT_NE(command_line.find("create"), std::string::npos);
    }
    EXPECT_EQ(command_line.find(c.secret), std::string::npos);
    EXPECT_EQ(result.out.find(c.secret), std::string::npos);
    EXPECT_EQ(result.err.find(c.secret), std::string::npos) << result.err;
    const std::string log = file_text(dir.file("ds.log"));
    EXPECT_NE(log.find("       -s postgres"), std::string::npos);
    EXPECT_NE(log.find("********"), std::string::npos) << log;
    EXPECT_EQ(log.find(c.secret), std::string::npos) << log;
    EXPECT_EQ(file_text(dir.file("trace.txt")).find(c.secret), std::string::npos);
  }
}

}  // namespace
