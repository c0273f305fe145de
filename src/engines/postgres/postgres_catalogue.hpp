// The spatial_references catalogue that every load reads its coordinate
// system from, on a PostGIS database that the setup script has not
// prepared.
#pragma once

#include "engines/postgres/postgres_session.hpp"

namespace postgres {

// When PostGIS is there and the catalogue is not, makes the catalogue with
// its seed rows where this role may create tables, and says so in one
// console line; where it may not, raises the error that ends the CONNECT,
// naming the command that prepares the database. Returns false after
// raising an error.
bool pg_prepare_catalogue(PgSession& session);

}  // namespace postgres
