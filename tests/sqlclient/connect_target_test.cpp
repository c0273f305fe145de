/*
 * Checks that passwords in a server address are found in the user part and in the query, and
 * masked while the text around them stays as it was. Text without a postgres scheme, such as
 * me:pw@h, comes back unchanged.
 */
#include "sqlclient/connect_target.hpp"

#include <gtest/gtest.h>

TEST(ServerPasswords, AreFoundWhereLibpqTakesThem) {
  const struct {
    const char* server;
    const char* masked;
  } cases[] = {
      {"postgresql://me:pw@h:5432/db", "postgresql://me:********@h:5432/db"},
      {"postgres://me:p:w?x@h", "postgres://me:********@h"},
      {"postgresql://me:@h", "postgresql://me:********@h"},
      {"postgresql://me@h?password=pw&sslmode=require",
       "postgresql://me@h?password=********&sslmode=require"},
      {"postgresql://h/db?sslmode=require&pass%77ord=pw",
       "postgresql://h/db?sslmode=require&pass%77ord=********"},
      {"postgresql://a:b@h?password=c", "postgresql://a:********@h?password=********"},
      // A "@" after the path is no part of the credentials.
      {"postgresql://h/db:x@y", "postgresql://h/db:x@y"},
      {"postgresql://h?passwords=x", "postgresql://h?passwords=x"},
      {"me:pw@h", "me:pw@h"},
      {"gpkg:dir", "gpkg:dir"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.server);
    EXPECT_EQ(masked_server(c.server), c.masked);
  }
  // One password gives two entries, as written and with its percent codes decoded: %40 is "@".
  EXPECT_EQ(server_passwords("postgresql://me:p%40w@h"),
            (std::vector<std::string>{"p%40w", "p@w"}));
}
