// The PostgreSQL/PostGIS engine: libpq behind the runtime interface.
#pragma once

#include "sqlclient/engine.hpp"

namespace postgres {

extern const DbEngine engine;

}  // namespace postgres
