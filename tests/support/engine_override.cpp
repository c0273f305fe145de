/*
 * Passes the engine on at construction, and disconnects before it clears the override.
 */
#include "support/engine_override.hpp"

#include "sqlclient/runtime.hpp"

EngineOverride::EngineOverride(const DbEngine* engine) {
  sql_override_engine(engine);
}

EngineOverride::~EngineOverride() {
  sql_disconnect();
  sql_override_engine(nullptr);
}
