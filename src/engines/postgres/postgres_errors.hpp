// PostgreSQL errors raised into the runtime's diagnostics area: each SQLSTATE
// mapped to mapfeed's SQLCODE table (sqlclient/sqlcodes.hpp), the server's own
// message kept as MESSAGE_TEXT.
#pragma once

#include <libpq-fe.h>

#include <string>
#include <vector>

#include "sqlclient/sqlcodes.hpp"

// The SQLCODE for a SQLSTATE of the server or of libpq.
int pg_sqlcode_for_state(const char* sqlstate);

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

// `text` with every occurrence of `secret` and any password of a
// postgresql:// URI replaced by "********".
std::string pg_scrub_secret(std::string text, const std::string& secret);
