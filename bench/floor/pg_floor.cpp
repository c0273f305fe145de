// mapfeed_bench_pg_floor CONNINFO TABLE ROWS PIECE [COPY]: the server's share
// of a load as mapfeed does it, with none of the client's. ROWS is a binary
// COPY of a table that mapfeed loaded (the same bytes it sends), and TABLE an
// empty table of the same columns. The rows go in transactions of PIECE rows
// (BEGIN and LOCK TABLE in one round trip, COPY statements of at most COPY
// rows, default PIECE, then COMMIT), then come the unique B-tree index, the
// primary key on it, the GiST index and ANALYZE, as mapfeed builds them.
// Prints the seconds of each phase.
#include <fcntl.h>
#include <libpq-fe.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kSignatureLength = 11;
constexpr char kTrailer[2] = {'\xFF', '\xFF'};

[[noreturn]] void fail(const std::string& what, PGconn* conn) {
  std::fprintf(stderr, "%s: %s\n", what.c_str(), conn != nullptr ? PQerrorMessage(conn) : "");
  std::exit(1);
}

std::uint32_t be32(const unsigned char* at) {
  return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
         static_cast<std::uint32_t>(at[2]) << 8 | at[3];
}

void exec(PGconn* conn, const std::string& sql) {
  PGresult* result = PQexec(conn, sql.c_str());
  if (PQresultStatus(result) != PGRES_COMMAND_OK) fail(sql, conn);
  PQclear(result);
}

void send(PGconn* conn, const unsigned char* data, std::size_t size) {
  if (PQputCopyData(conn, reinterpret_cast<const char*>(data), static_cast<int>(size)) != 1) {
    fail("COPY data", conn);
  }
}

// Tuples [from, to) of the file as one COPY statement.
void copy_rows(PGconn* conn, const std::string& table, const unsigned char* header,
               std::size_t header_size, const unsigned char* from, const unsigned char* to) {
  PGresult* result = PQexec(conn, ("COPY " + table + " FROM STDIN (FORMAT binary)").c_str());
  if (PQresultStatus(result) != PGRES_COPY_IN) fail("COPY", conn);
  PQclear(result);
  send(conn, header, header_size);
  send(conn, from, static_cast<std::size_t>(to - from));
  send(conn, reinterpret_cast<const unsigned char*>(kTrailer), sizeof kTrailer);
  if (PQputCopyEnd(conn, nullptr) != 1) fail("COPY end", conn);
  while ((result = PQgetResult(conn)) != nullptr) {
    if (PQresultStatus(result) != PGRES_COMMAND_OK) fail("COPY", conn);
    PQclear(result);
  }
}

// The next tuple after the one at `at`.
const unsigned char* next_tuple(const unsigned char* at) {
  const int fields = at[0] << 8 | at[1];
  at += 2;
  for (int field = 0; field < fields; ++field) {
    const std::uint32_t length = be32(at);
    at += 4 + (length == 0xFFFFFFFFu ? 0 : length);
  }
  return at;
}

bool is_tuple(const unsigned char* at, const unsigned char* end) {
  return at + 2 <= end && !(at[0] == 0xFF && at[1] == 0xFF);
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr, "usage: %s CONNINFO TABLE ROWS PIECE [COPY]\n", argv[0]);
    return 2;
  }
  const std::string table = argv[2];
  const long piece = std::atol(argv[4]);
  const long per_copy = argc == 6 ? std::atol(argv[5]) : piece;
  const int fd = open(argv[3], O_RDONLY);
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0 || piece < 1 || per_copy < 1) {
    fail("cannot read the rows file", nullptr);
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (mapped == MAP_FAILED) fail("cannot map the rows file", nullptr);
  const auto* data = static_cast<const unsigned char*>(mapped);
  const unsigned char* end = data + size;
  if (size < kSignatureLength + 8) fail("not a binary COPY file", nullptr);
  const std::size_t header_size = kSignatureLength + 8 + be32(data + kSignatureLength + 4);

  PGconn* conn = PQconnectdb(argv[1]);
  if (PQstatus(conn) != CONNECTION_OK) fail("connect", conn);
  // Large values compressed as mapfeed's session compresses them.
  PQclear(PQexec(conn,
                 "SELECT set_config('default_toast_compression', 'lz4', false) FROM pg_settings "
                 "WHERE name = 'default_toast_compression' AND 'lz4' = ANY (enumvals)"));

  const auto started = std::chrono::steady_clock::now();
  const unsigned char* at = data + header_size;
  long rows = 0;
  long pieces = 0;
  long copies = 0;
  while (is_tuple(at, end)) {
    exec(conn, "BEGIN; LOCK TABLE " + table + " IN EXCLUSIVE MODE");
    for (long row = 0; row < piece && is_tuple(at, end);) {
      const unsigned char* from = at;
      for (long in_copy = 0; in_copy < per_copy && row < piece && is_tuple(at, end);
           ++in_copy, ++row, ++rows) {
        at = next_tuple(at);
      }
      copy_rows(conn, table, data, header_size, from, at);
      ++copies;
    }
    exec(conn, "COMMIT");
    ++pieces;
  }
  const double load_s = seconds_since(started);

  auto phase = std::chrono::steady_clock::now();
  exec(conn, "CREATE UNIQUE INDEX " + table + "_ix1 ON " + table + " USING btree (se_row_id)");
  exec(conn, "ALTER TABLE " + table + " ADD CONSTRAINT " + table + "_pk PRIMARY KEY USING INDEX " +
                 table + "_ix1");
  const double btree_s = seconds_since(phase);
  phase = std::chrono::steady_clock::now();
  exec(conn, "CREATE INDEX " + table + "_ix2 ON " + table + " USING gist (geom)");
  const double gist_s = seconds_since(phase);
  phase = std::chrono::steady_clock::now();
  exec(conn, "ANALYZE " + table);
  const double analyze_s = seconds_since(phase);
  PQfinish(conn);
  std::printf(
      "%ld rows in %ld pieces, %ld COPY statements: load %.3f s, unique index and key %.3f s, GiST "
      "%.3f s, "
      "ANALYZE %.3f s\n",
      rows, pieces, copies, load_s, btree_s, gist_s, analyze_s);
  munmap(mapped, size);
  close(fd);
  return 0;
}
