// PostgreSQL errors raised into the runtime's diagnostics area: each SQLSTATE
// mapped to mapfeed's SQLCODE table (sqlclient/sqlcodes.hpp), the server's own
// message kept as MESSAGE_TEXT.
#pragma once

#include <libpq-fe.h>

#include <string>
#include <vector>

#include "sqlclient/sqlcodes.hpp"

namespace postgres {

// Raises the error of a failed result. A result without a SQLSTATE (libpq's
// own failures) is a lost connection when the connection has gone bad.
// `duplicate_code` is the SQLCODE of an object that exists already (a
// table, or an index for the index statements).
void pg_raise_result_error(PGconn* conn, const PGresult* result,
                           int duplicate_code = kSqlTableExists);

// Raises a failed connection attempt from libpq's message, which carries no
// SQLSTATE: authentication, unknown database, or a server out of reach.
// Every occurrence of each of `secrets` (empty ones aside) is removed from
// the message.
void pg_raise_connect_error(const char* message, const std::vector<std::string>& secrets);

}  // namespace postgres
