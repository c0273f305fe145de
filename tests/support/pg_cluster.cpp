/*
 * Builds one PostgreSQL server for the whole process by running initdb, pg_ctl and psql as child
 * processes, and queries it through libpq. The first pg_cluster() call runs start_cluster(), which
 * fills `cluster` step by step and leaves the reason in `start_error` when a step fails; later
 * calls only read that outcome. Once the server is up, stop_cluster() is registered to run at
 * exit. The query helpers take a PgCluster from the caller, connect over its socket for one SQL
 * text and disconnect again, so no session state passes between calls.
 */
#include "support/pg_cluster.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kDefaultBinDir = "/usr/lib/postgresql/15/bin";

// pg_cluster() hands out this object's address, so it has to last as long as the process.
PgCluster cluster;
bool started = false;
// Empty while no step has failed; pg_cluster() decides by this text, not by `started`.
std::string start_error;
pid_t starter_pid = 0;
// Set by make_directory() under root only, the one case in which they are read.
uid_t server_uid = 0;
gid_t server_gid = 0;
std::string bin_dir;

std::string data_dir() {
  return cluster.directory + "/data";
}

// Runs a program without a shell; under root the server programs run as the
// postgres user, which initdb and the server insist on.
int run_program(std::vector<std::string> argv, bool as_server_user) {
  if (as_server_user && geteuid() == 0) {
    argv.insert(argv.begin(), {"runuser", "-u", "postgres", "--"});
  }
  std::vector<char*> args;
  // The pointers lead into argv's own strings, so argv must not change from here until the spawn.
  for (std::string& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only standard output is discarded; standard error is inherited, so a failing program's
  // messages still show.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // The PATH search is what finds runuser, which is named without a directory.
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  // A program ended by a signal has no exit status and gives -1, so 0 means success and nothing
  // else.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Binds to port 0, for which the kernel picks an unused port, and reads the choice back with
// getsockname. The port is free again once the socket closes, so a caller must be ready to lose it
// to another process. Returns 0 on failure.
int free_loopback_port() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    // The port comes in network byte order: the bytes 0xD4 0x31 are 0xD431, port 54321.
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

void stop_cluster() {
  // A forked child inherits the exit handler and `started` alike; only the process id tells it
  // from the starter.
  if (!started || getpid() != starter_pid) return;  // death-test children keep it
  // The server has to end before its directory goes. An immediate stop skips the shutdown
  // checkpoint, which costs nothing when the data is deleted next.
  run_program({bin_dir + "/pg_ctl", "-D", data_dir(), "-m", "immediate", "-s", "stop"}, true);
  // With an error_code, remove_all reports a failure there instead of throwing out of an exit
  // handler.
  std::error_code ignored;
  std::filesystem::remove_all(cluster.directory, ignored);
  started = false;
}

bool make_directory() {
  // mkdtemp writes the final name over the X's, so this must be a writable array and not a pointer
  // to a literal.
  char pattern[] = "/tmp/mapfeed-pg-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return false;
  cluster.directory = pattern;
  cluster.socket_dir = pattern;
  // mkdtemp gives access to the owner alone, so under root the directory must pass to the postgres
  // user before initdb runs as that user.
  if (geteuid() == 0) {
    const passwd* user = getpwnam("postgres");
    if (user == nullptr) {
      start_error = "tests run as root but there is no postgres system user";
      return false;
    }
    server_uid = user->pw_uid;
    server_gid = user->pw_gid;
    if (chown(pattern, server_uid, server_gid) != 0) return false;
  }
  return true;
}

bool write_password_file(const std::string& path) {
  std::ofstream out(path);
  out << cluster.admin_password << "\n";
  // Closing flushes the line to disk before initdb, a separate process, reads the file.
  out.close();
  return geteuid() != 0 || chown(path.c_str(), server_uid, server_gid) == 0;
}

bool run_psql(const std::string& database, std::vector<std::string> extra) {
  // Without ON_ERROR_STOP, psql would go on after a failed statement of a script and still exit
  // with 0. No password is passed because initdb was told to trust socket connections.
  std::vector<std::string> argv = {bin_dir + "/psql",
                                   "-X",
                                   "-q",
                                   "-v",
                                   "ON_ERROR_STOP=1",
                                   "-h",
                                   cluster.socket_dir,
                                   "-p",
                                   std::to_string(cluster.port),
                                   "-U",
                                   cluster.admin_user,
                                   "-d",
                                   database};
  argv.insert(argv.end(), extra.begin(), extra.end());
  return run_program(argv, false) == 0;
}

bool start_server() {
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Each attempt picks a new port, since another process may have taken the last one in the
    // meantime.
    cluster.port = free_loopback_port();
    // pg_ctl takes the server's options as one string. The port also names the socket file, so
    // clients on the socket need it too. Turning fsync off gives up crash safety for speed.
    std::string options = "-c listen_addresses=127.0.0.1 -c port=" + std::to_string(cluster.port) +
                          " -c unix_socket_directories=" + cluster.socket_dir +
                          " -c fsync=off -c full_page_writes=off";
    if (run_program({bin_dir + "/pg_ctl", "-D", data_dir(), "-w", "-s", "-l",
                     cluster.directory + "/server.log", "-o", options, "start"},
                    true) == 0) {
      return true;
    }
  }
  // No exit handler is registered at this point, so the directory stays and the log can be read.
  start_error = "pg_ctl could not start the server; see its log under " + cluster.directory;
  return false;
}

void start_cluster() {
  bin_dir = pg_server_bin_dir();
  if (access((bin_dir + "/initdb").c_str(), X_OK) != 0 ||
      access((bin_dir + "/pg_ctl").c_str(), X_OK) != 0) {
    start_error = "no PostgreSQL server binaries in " + bin_dir +
                  " (install postgresql and postgis, or set MAPFEED_SKIP_POSTGRES=1)";
    return;
  }
  cluster.admin_user = "mapfeed_admin";
  cluster.admin_password = "pw-for-tests-only";
  cluster.database = "mapfeed_test";
  if (!make_directory()) {
    // Keeps the more exact message that make_directory() may have left.
    if (start_error.empty()) start_error = "cannot make the cluster's temporary directory";
    return;
  }
  std::string password_file = cluster.directory + "/pwfile";
  // The password file must exist before initdb reads it. Socket connections are trusted, while TCP
  // ones must prove the password by scram-sha-256.
  if (!write_password_file(password_file) ||
      run_program({bin_dir + "/initdb", "-D", data_dir(), "-N", "-U", cluster.admin_user,
                   "--pwfile=" + password_file, "--auth-local=trust", "--auth-host=scram-sha-256",
                   "-E", "UTF8", "--locale=C"},
                  true) != 0) {
    start_error = "initdb failed in " + cluster.directory;
    return;
  }
  if (!start_server()) return;
  // Recorded and registered before the database is prepared, so that the server is stopped at exit
  // even if the preparation below fails.
  starter_pid = getpid();
  started = true;
  std::atexit(stop_cluster);
  // CREATE DATABASE needs a session in a database that already exists, hence "postgres"; the
  // script then runs in the new one.
  if (!run_psql("postgres", {"-c", "CREATE DATABASE " + cluster.database}) ||
      !run_psql(cluster.database,
                {"-f", std::string(MAPFEED_SOURCE_DIR) + "/sql/postgres_setup.sql"})) {
    start_error = "the test database could not be prepared with sql/postgres_setup.sql";
  }
}

}  // namespace

bool pg_tests_opted_out() {
  const char* skip = std::getenv("MAPFEED_SKIP_POSTGRES");
  // Only the exact value "1" opts out; "0", "true" or an empty value does not.
  return skip != nullptr && std::string(skip) == "1";
}

const PgCluster* pg_cluster(std::string* error) {
  static bool tried = false;
  if (!tried) {
    // Set before the start, so a failed start is not repeated: each later call returns the same
    // error at once.
    tried = true;
    start_cluster();
  }
  if (!start_error.empty()) {
    *error = start_error;
    return nullptr;
  }
  return &cluster;
}

namespace {

// The superuser's connection over the socket to `database` (the test
// database when empty); nullptr after failing the calling test.
PGconn* admin_connection(const PgCluster& target, const std::string& database) {
  std::string port = std::to_string(target.port);
  const char* keywords[] = {"host", "port", "user", "dbname", nullptr};
  // A host that begins with a slash is taken by libpq as a socket directory. `port` is a named
  // variable because its c_str() must stay valid until the connect call returns.
  const char* values[] = {target.socket_dir.c_str(), port.c_str(), target.admin_user.c_str(),
                          database.empty() ? target.database.c_str() : database.c_str(), nullptr};
  PGconn* conn = PQconnectdbParams(keywords, values, 0);
  if (PQstatus(conn) == CONNECTION_OK) return conn;
  ADD_FAILURE() << "cannot connect to the test cluster: " << PQerrorMessage(conn);
  // libpq allocates a connection object even when connecting fails. It is released only after its
  // error message has been read.
  PQfinish(conn);
  return nullptr;
}

}  // namespace

std::string pg_query_value(const PgCluster& target, const std::string& sql,
                           const std::string& database) {
  PGconn* conn = admin_connection(target, database);
  if (conn == nullptr) return "ERROR";
  std::string answer = "ERROR";
  PGresult* result = PQexec(conn, sql.c_str());
  ExecStatusType status = PQresultStatus(result);
  if (status == PGRES_TUPLES_OK) {
    // The row count is checked before the first row is touched. PQgetvalue gives an empty string
    // for a NULL, so PQgetisnull has to tell the two apart.
    answer = PQntuples(result) == 0      ? ""
             : PQgetisnull(result, 0, 0) ? "NULL"
                                         : PQgetvalue(result, 0, 0);
  } else if (status == PGRES_COMMAND_OK) {
    answer = "";
  } else {
    ADD_FAILURE() << sql << ": " << PQresultErrorMessage(result);
  }
  PQclear(result);
  PQfinish(conn);
  return answer;
}

std::string pg_error_of(const PgCluster& target, const std::string& sql,
                        const std::string& database) {
  PGconn* conn = admin_connection(target, database);
  if (conn == nullptr) return "no connection";
  PGresult* result = PQexec(conn, sql.c_str());
  const ExecStatusType status = PQresultStatus(result);
  std::string error;
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
    const char* message = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    // The fallback keeps the answer from being empty, which would read as success.
    error = message != nullptr ? message : "failed";
  }
  PQclear(result);
  PQfinish(conn);
  return error;
}

std::string pg_fresh_database(const PgCluster& target) {
  static int made = 0;
  // The counter makes names unique within the process: mapfeed_case_1, then mapfeed_case_2.
  const std::string name = "mapfeed_case_" + std::to_string(++made);
  // PostgreSQL refuses to copy a template that has other sessions, so this connects to "postgres",
  // and a test must not hold a connection to the template meanwhile.
  pg_query_value(target, "CREATE DATABASE " + name + " TEMPLATE " + target.database, "postgres");
  return name;
}

CommandResult pg_psql(const PgCluster& target, const std::string& database,
                      const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {
      "-X", "-h",    target.socket_dir, "-p", std::to_string(target.port), "-U", target.admin_user,
      "-d", database};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // Asks for the folder anew instead of using `bin_dir`, which stays empty until start_cluster()
  // has run.
  return run_command(pg_server_bin_dir() + "/psql", argv, target.directory);
}

CommandResult pg_run_setup_script(const PgCluster& target, const std::string& database) {
  return pg_psql(
      target, database,
      {"-v", "ON_ERROR_STOP=1", "-f", std::string(MAPFEED_SOURCE_DIR) + "/sql/postgres_setup.sql"});
}

std::string pg_server_bin_dir() {
  const char* override_dir = std::getenv("MAPFEED_PG_BINDIR");
  return override_dir != nullptr ? override_dir : kDefaultBinDir;
}

int pg_free_loopback_port() {
  return free_loopback_port();
}
