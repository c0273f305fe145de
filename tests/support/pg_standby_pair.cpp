#include "support/pg_standby_pair.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "support/fault_run.hpp"
#include "support/run_command.hpp"

namespace {

// Runs one of the server programs; under root as the postgres user, which
// initdb and the server insist on. Its output, when it fails, goes into
// `error`.
bool run_server_program(const std::string& program, const std::vector<std::string>& arguments,
                        std::string* error) {
  std::vector<std::string> argv = {pg_server_bin_dir() + "/" + program};
  if (geteuid() == 0) argv.insert(argv.begin(), {"runuser", "-u", "postgres", "--"});
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const CommandResult result = run_command("/usr/bin/env", argv, "/");
  if (result.exit_code != 0) *error = program + " failed: " + result.out + result.err;
  return result.exit_code == 0;
}

// A file or directory that the server user may write, under root.
bool give_to_server_user(const std::string& path) {
  return geteuid() != 0 ||
         run_command("/usr/bin/env", {"chown", "postgres", path}, "/").exit_code == 0;
}

// Starts the server of `data` on a free port, which goes into `server`; a
// port that another process took first is tried again.
bool start_server(const std::string& data, PgCluster* server, std::string* error) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    server->port = pg_free_loopback_port();
    const std::string options =
        "-c listen_addresses=127.0.0.1 -c port=" + std::to_string(server->port) +
        " -c unix_socket_directories=" + server->socket_dir +
        " -c fsync=off -c wal_keep_size=256MB";
    if (run_server_program("pg_ctl",
                           {"-D", data, "-w", "-s", "-l", data + ".log", "-o", options, "start"},
                           error)) {
      return true;
    }
  }
  server->port = 0;
  return false;
}

// initdb's cluster with the superuser and its password, started.
bool start_primary(PgStandbyPair& pair) {
  const std::string password_file = pair.primary.directory + "/pwfile";
  std::ofstream(password_file) << pair.primary.admin_password << "\n";
  return give_to_server_user(password_file) &&
         run_server_program("initdb",
                            {"-D", pair.primary_data, "-N", "-U", pair.primary.admin_user,
                             "--pwfile=" + password_file, "--auth-local=trust",
                             "--auth-host=scram-sha-256", "-E", "UTF8", "--locale=C"},
                            &pair.error) &&
         start_server(pair.primary_data, &pair.primary, &pair.error);
}

// A copy of the primary's data directory that follows it: -R writes
// standby.signal and the primary's address (its socket, where the
// superuser is trusted).
bool start_standby(PgStandbyPair& pair) {
  return run_server_program("pg_basebackup",
                            {"-h", pair.primary.socket_dir, "-p", std::to_string(pair.primary.port),
                             "-U", pair.primary.admin_user, "-D", pair.standby_data, "-R", "-X",
                             "stream", "--checkpoint=fast"},
                            &pair.error) &&
         start_server(pair.standby_data, &pair.standby, &pair.error);
}

bool stop_server(const std::string& data, PgCluster* server) {
  std::string error;
  const bool stopped =
      run_server_program("pg_ctl", {"-D", data, "-m", "immediate", "-s", "stop"}, &error);
  if (stopped) server->port = 0;
  return stopped;
}

}  // namespace

PgStandbyPair::PgStandbyPair() {
  char pattern[] = "/tmp/mapfeed-pgpair-XXXXXX";
  if (mkdtemp(pattern) == nullptr || !give_to_server_user(pattern)) {
    error = "cannot make the pair's temporary directory";
    return;
  }
  primary.directory = pattern;
  primary.socket_dir = pattern;
  primary.admin_user = "mapfeed_admin";
  primary.admin_password = "pw-for-tests-only";
  primary.database = "mapfeed_failover";
  standby = primary;
  primary_data = primary.directory + "/primary";
  standby_data = primary.directory + "/standby";
  if (!start_primary(*this)) return;
  if (pg_error_of(primary, "CREATE DATABASE " + primary.database, "postgres") != "" ||
      pg_run_setup_script(primary, primary.database).exit_code != 0) {
    error = "the failover test database could not be prepared";
    return;
  }
  if (start_standby(*this) && !pg_standby_caught_up(*this)) {
    error = "the standby does not stream from the primary";
  }
}

PgStandbyPair::~PgStandbyPair() {
  if (primary.port != 0) stop_server(primary_data, &primary);
  if (standby.port != 0) stop_server(standby_data, &standby);
  std::error_code ignored;
  if (!primary.directory.empty()) std::filesystem::remove_all(primary.directory, ignored);
}

std::string pg_pair_uri(const PgStandbyPair& pair, const std::string& parameters) {
  return "postgresql://127.0.0.1:" + std::to_string(pair.standby.port) +
         ",127.0.0.1:" + std::to_string(pair.primary.port) + "/" +
         (parameters.empty() ? "" : "?" + parameters);
}

bool pg_standby_caught_up(const PgStandbyPair& pair) {
  return poll_until([&pair] {
    return pg_query_value(pair.primary,
                          "SELECT count(*) FROM pg_stat_replication WHERE state = 'streaming' "
                          "AND replay_lsn >= pg_current_wal_lsn()",
                          "postgres") == "1";
  });
}

bool pg_stop_primary_at_once(PgStandbyPair& pair) {
  return stop_server(pair.primary_data, &pair.primary);
}

// pg_ctl waits until the standby has left recovery and takes writes.
bool pg_promote_standby(PgStandbyPair& pair) {
  return run_server_program("pg_ctl", {"-D", pair.standby_data, "-w", "-s", "promote"},
                            &pair.error);
}
