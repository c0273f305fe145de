#include "engines/postgres/postgres_target.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/shapefile_writer.hpp"
#include "support/temp_dir.hpp"

namespace postgres {

namespace {

std::string joined(const PgConnectValues& values) {
  std::string text;
  for (std::size_t i = 0; i < values.keywords.size(); ++i) {
    text += (i == 0 ? "" : " ") + values.keywords[i] + "=" + values.values[i];
  }
  return text;
}

constexpr const char* kHead =
    "connect_timeout=20 keepalives=1 keepalives_idle=60 keepalives_interval=10 "
    "keepalives_count=6 ";
constexpr const char* kTail = " client_encoding=UTF8 fallback_application_name=mapfeed";

TEST(PostgresTargetTest, ServerFormsBecomeSeparateKeywords) {
  struct Case {
    const char* server;
    const char* expected;  // before the fixed tail
    bool expand;
  };
  const Case cases[] = {
      {"", "dbname=gis", false},
      {"dbhost", "host=dbhost dbname=gis", false},
      {"dbhost:5433", "host=dbhost port=5433 dbname=gis", false},
      {"[::1]:5433", "host=::1 port=5433 dbname=gis", false},
      {"[fe80::1]", "host=fe80::1 dbname=gis", false},
      {"fe80::1", "host=fe80::1 dbname=gis", false},
      {"/var/run/postgresql", "host=/var/run/postgresql dbname=gis", false},
      // The URI is expanded; the database name after it wins over the URI's.
      {"postgresql://u@h:5433/other", "dbname=postgresql://u@h:5433/other dbname=gis", true},
      {"postgres://h", "dbname=postgres://h dbname=gis", true},
      // Text that looks like settings stays one literal host.
      {"h password=x", "host=h password=x dbname=gis", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    PgConnectValues values;
    std::string error;
    ASSERT_TRUE(make_pg_connect_values({"gis", c.server}, nullptr, nullptr, &values, &error))
        << error;
    EXPECT_EQ(joined(values), kHead + std::string(c.expected) + kTail);
    EXPECT_EQ(values.expand_dbname, c.expand);
  }
}

TEST(PostgresTargetTest, CredentialsFollowTheTargetAndStayLiteral) {
  PgConnectValues values;
  std::string error;
  ASSERT_TRUE(make_pg_connect_values({"gis host=evil", "postgresql://a:b@h/x"}, "loader",
                                     "pw' host=evil", &values, &error));
  EXPECT_EQ(joined(values),
            kHead +
                std::string("dbname=postgresql://a:b@h/x dbname=gis host=evil user=loader "
                            "password=pw' host=evil") +
                kTail);
}

// The user's libpq environment and service file are left to libpq, which
// takes them for every keyword not given.
TEST(PostgresTargetTest, TheUsersLibpqSettingsWinOverTheDefaults) {
  TempDir dir;
  write_file_text(dir.file("services"), "[loads]\nkeepalives_idle=5\n");
  setenv("PGCONNECT_TIMEOUT", "3", 1);
  setenv("PGSERVICEFILE", dir.file("services").c_str(), 1);
  setenv("PGSERVICE", "loads", 1);
  PgConnectValues values;
  std::string error;
  const bool made = make_pg_connect_values({"gis", "h"}, nullptr, nullptr, &values, &error);
  for (const char* name : {"PGCONNECT_TIMEOUT", "PGSERVICEFILE", "PGSERVICE"}) unsetenv(name);
  ASSERT_TRUE(made) << error;
  EXPECT_EQ(joined(values),
            "keepalives=1 keepalives_interval=10 keepalives_count=6 host=h dbname=gis" +
                std::string(kTail));
}

TEST(PostgresTargetTest, MalformedServersAreRefused) {
  for (const char* server :
       {"h:", ":5432", "h:port", "h:0", "h:65536", "[::1", "[]", "[::1]x", "[::1]:"}) {
    SCOPED_TRACE(server);
    PgConnectValues values;
    std::string error;
    EXPECT_FALSE(make_pg_connect_values({"gis", server}, nullptr, nullptr, &values, &error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace

}  // namespace postgres
