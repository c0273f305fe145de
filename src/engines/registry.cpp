// The registry of the engines: the one place that asks them. Which engines
// it holds, and in what order, is the build's list (MAPFEED_ENGINES).
#include "engine_list.hpp"
#include "sqlclient/connect_target.hpp"

const DbEngine* engine_for_target(const ConnectTarget& target) {
  for (const DbEngine* engine : kEngines) {
    if (engine->takes_target(target)) return engine;
  }
  return nullptr;
}

std::span<const DbEngine* const> registered_engines() {
  return kEngines;
}
