// Where a PostgreSQL connection leads, as a person names it.
#pragma once

#include <string>

#include "engines/postgres/postgres_session.hpp"

namespace postgres {

// "PostgreSQL database <name> on <host>:<port>", as libpq connected: the
// host of a multi-host target that answered, never a password.
std::string pg_place(const PgSession& session);

}  // namespace postgres
