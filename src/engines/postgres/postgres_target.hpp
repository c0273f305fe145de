// The connection values that the PostgreSQL engine hands to libpq, made from
// the connection target and the credentials. They go to PQconnectdbParams as
// keyword/value arrays, never spliced into one connection text, so that no
// name or password can carry other connection settings.
#pragma once

#include <string>
#include <vector>

#include "sqlclient/engine.hpp"

namespace postgres {

struct PgConnectValues {
  std::vector<std::string> keywords;  // libpq keywords, in the order libpq applies them
  std::vector<std::string> values;    // one value per keyword
  bool expand_dbname = false;         // true only for a postgresql:// or postgres:// target
};

// Fills `out` from the target's server part: a host, "host:port", "[v6]" or
// "[v6]:port", a socket directory (starting with "/"), or a URI. The database
// name is always given as a plain dbname, after a URI so that it wins over
// the URI's own. Returns false with a message in `error` for a malformed
// server part. username and password may be nullptr (libpq's defaults apply).
bool make_pg_connect_values(const ConnectTarget& target, const char* username, const char* password,
                            PgConnectValues* out, std::string* error);

// Where a postgresql:// or postgres:// server text carries a password: after
// the user name in front of the host (user:PW@host) and as the value of a
// password parameter (?password=PW, the key possibly percent-encoded), each
// with its percent-decoded value; none for any other server text.
std::vector<ServerSecret> pg_server_secrets(const std::string& server);

// The forms of a server text, for one that is a list of libpq's key=value
// settings ("host=db password=pw") or holds white space; nullptr for any
// other. libpq would be given such a list whole as a host name, and the log,
// the trace and the connection error would show it, password and all.
const char* pg_server_form_mistake(const std::string& server);

}  // namespace postgres
