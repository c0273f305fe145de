// Nothing in a shared folder or on the network makes a run wait without
// end: a side file, a log or a trace that is a named pipe ends the run at
// once, and a server that accepts the connection but never answers is given
// up after the connect timeout.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/corrupt_data_set.hpp"
#include "support/run_command.hpp"
#include "support/temp_dir.hpp"

namespace {

// The run under `timeout`, so that a run that hangs fails its test (status
// 124) instead of the whole test process.
CommandResult run_bounded(const std::vector<std::string>& arguments, const std::string& directory,
                          int seconds = 60) {
  std::vector<std::string> bounded = {std::to_string(seconds), MAPFEED_BINARY};
  bounded.insert(bounded.end(), arguments.begin(), arguments.end());
  return run_command("/usr/bin/timeout", bounded, directory);
}

TEST(Stalls, SideFilesThatAreNamedPipesEndTheRunAtOnce) {
  for (const char* suffix : {".prj", ".cpg"}) {
    SCOPED_TRACE(suffix);
    TempDir dir;
    write_data_set_bytes(dir.file("ds"), sound_data_set(4));
    ASSERT_EQ(mkfifo(dir.file(std::string("ds") + suffix).c_str(), 0600), 0);
    const CommandResult result =
        run_bounded({"-o", "create", "-l", "t,g", "-f", "ds", "-D", "db"}, dir.path.string());
    EXPECT_EQ(result.exit_code, 1) << result.out;
    EXPECT_EQ(result.err, std::string("\nFile open failed for file ds") + suffix +
                              ".\n\nNot a regular file.\n");
  }
}

// A named pipe under the log's or the trace's name: opened without waiting
// for a reader, and refused as no regular file, before anything is loaded.
TEST(Stalls, OutputFilesThatAreNamedPipesAreRefused) {
  const struct {
    const char* name;
    const char* pipe;
    std::vector<std::string> more;
    const char* message;  // part of standard error
  } cases[] = {
      {"log", "ds.log", {"-log"}, "File open failed for file ds.log: it is not a regular file.\n"},
      {"trace",
       "trace.txt",
       {"-trc", "trace.txt,2"},
       "cannot open trace file trace.txt: it is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    write_data_set_bytes(dir.file("ds"), sound_data_set(4));
    ASSERT_EQ(mkfifo(dir.file(c.pipe).c_str(), 0600), 0);
    std::vector<std::string> arguments = {"-o", "create", "-l", "t,g", "-f", "ds", "-D", "db"};
    arguments.insert(arguments.end(), c.more.begin(), c.more.end());
    const CommandResult result = run_bounded(arguments, dir.path.string(), 20);
    EXPECT_EQ(result.exit_code, 1) << result.out << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(result.out.find("Inserted"), std::string::npos) << result.out;
  }
}

// A loopback socket that listens and never accepts: the system completes
// the connection, and nothing ever answers on it.
struct SilentServer {
  int fd = -1;
  int port = 0;
  SilentServer() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd, 8) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ADD_FAILURE() << "no loopback listener";
      return;
    }
    port = ntohs(address.sin_port);
  }
  ~SilentServer() { close(fd); }
};

TEST(Stalls, AServerThatNeverAnswersIsGivenUpAfterTheConnectTimeout) {
  // A user's timeout of 2 seconds must win over the default of 20: the
  // bound of 15 seconds tells them apart.
  const struct {
    const char* name;
    const char* uri_query;    // appended to the server URI
    const char* environment;  // PGCONNECT_TIMEOUT for the run, or nullptr
    int bound;                // seconds before the run is killed
  } cases[] = {
      {"default timeout", "", nullptr, 60},
      {"timeout in the URI", "?connect_timeout=2", nullptr, 15},
      {"timeout in libpq's environment", "", "2", 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SilentServer server;
    TempDir dir;
    write_data_set_bytes(dir.file("ds"), sound_data_set(4));
    if (c.environment != nullptr) setenv("PGCONNECT_TIMEOUT", c.environment, 1);
    const CommandResult result =
        run_bounded({"-o", "create", "-l", "t,g", "-f", "ds", "-D", "db", "-s",
                     "postgresql://127.0.0.1:" + std::to_string(server.port) + "/" + c.uri_query},
                    dir.path.string());
    unsetenv("PGCONNECT_TIMEOUT");
    EXPECT_EQ(result.exit_code, 1) << result.out << result.err;
    EXPECT_EQ(result.err.rfind("\nEXEC SQL error ...\n\n", 0), 0u) << result.err;
    EXPECT_NE(result.err.find("timeout"), std::string::npos) << result.err;
  }
}

}  // namespace
