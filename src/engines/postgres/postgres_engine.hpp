// The PostgreSQL/PostGIS engine: libpq behind the runtime interface.
#pragma once

#include "sqlclient/engine.hpp"

extern const DbEngine postgres_engine;
