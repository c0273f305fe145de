// The credential pair that sql_make_credentials makes; sized once from the
// given texts, so that no copy of the password is left behind by growth.
#pragma once

#include <string>

struct DbCredentials {
  std::string username;  // empty when none was given
  std::string password;  // wiped by sql_release_credentials
};
