/*
 * Gives each test a throwaway directory and two ways into the database there: statements go
 * through the runtime's connection, while query() reads the same file through its own read-only
 * SQLite handle. SetUp names the directory that connect() puts into its target, and TearDown
 * disconnects before deleting it. The shapefile reader works on plain bytes and needs no
 * connection.
 */
#include "engines/embedded/embedded_fixture.hpp"

#include <sqlite3.h>
#include <stdlib.h>

#include <cstdlib>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "sqlclient/engine.hpp"
#include "sqlclient/runtime.hpp"
#include "support/shape_records.hpp"

void EmbeddedTest::SetUp() {
  // mkdtemp writes the chosen name over the X's, so this has to be a writable array rather than a
  // pointer to a literal.
  char pattern[] = "/tmp/mapfeed-engine-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dir = pattern;
  path = dir + "/gis.gpkg";
}

void EmbeddedTest::TearDown() {
  sql_disconnect();
  // KEEP set to anything, even an empty value, leaves the directory behind for inspection.
  if (std::getenv("KEEP") == nullptr) std::filesystem::remove_all(dir);
}

void EmbeddedTest::connect() {
  std::string target = "gis@gpkg:" + dir;
  sql_connect(target.c_str(), nullptr);
  // A positive code passes here, whereas run() accepts nothing but 0.
  ASSERT_GE(sqlcode(), 0) << last_error();
}

void EmbeddedTest::run(const char* text) {
  sql_execute_immediate(text);
  ASSERT_EQ(sqlcode(), 0) << text << "\n" << last_error();
}

std::string EmbeddedTest::query(const std::string& sql) const {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      result = std::string("error: ") + sqlite3_errmsg(db);
    } else if (sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      result = text == nullptr ? "NULL" : reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(statement);
  }
  // Reached after a failed open too, because SQLite usually hands back a handle even then; the
  // result is "" in that case, just as for no row.
  sqlite3_close(db);
  return result;
}

std::string last_error() {
  std::int32_t code = 0;
  std::int32_t length = 0;
  char state[6];
  char message[256] = "";
  sql_get_diagnostics_exception(1, &code, state, message, &length);
  return "SQLCODE " + std::to_string(sqlcode()) + " (" + state + "): " + message;
}

std::vector<std::vector<unsigned char>> read_shape_payloads(const std::string& shp_path,
                                                            std::int32_t srid) {
  std::ifstream file(shp_path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
  std::vector<std::vector<unsigned char>> payloads;
  // Records start after the 100-byte file header. Each has an 8-byte header whose last four bytes
  // give the content length, big-endian, in 16-bit words: 00 00 00 0A means 20 bytes.
  std::size_t at = 100;
  while (at + 8 <= bytes.size()) {
    std::size_t words = (std::size_t{bytes[at + 4]} << 24) | (std::size_t{bytes[at + 5]} << 16) |
                        (std::size_t{bytes[at + 6]} << 8) | bytes[at + 7];
    at += 8;
    // The loop condition keeps at within the buffer, so the subtraction cannot wrap. A record cut
    // short ends the reading, and the ones before it are still returned.
    if (2 * words > bytes.size() - at) break;
    std::vector<unsigned char> content(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                       bytes.begin() + static_cast<std::ptrdiff_t>(at + 2 * words));
    payloads.push_back(geometry_payload(srid, content));
    at += 2 * words;
  }
  return payloads;
}
