// Connection credentials: held only between their making and CONNECT, and
// wiped before their memory is given back.
#include <string.h>

#include <string>

#include "sqlclient/runtime.hpp"
#include "sqlclient/runtime_credentials.hpp"

DbCredentials* sql_make_credentials(const char* username, const char* password) {
  auto* credentials = new DbCredentials;
  credentials->username = username == nullptr ? "" : username;
  credentials->password = password == nullptr ? "" : password;
  return credentials;
}

void sql_release_credentials(DbCredentials* credentials) {
  if (credentials == nullptr) return;
  explicit_bzero(credentials->username.data(), credentials->username.size());
  explicit_bzero(credentials->password.data(), credentials->password.size());
  delete credentials;
}
