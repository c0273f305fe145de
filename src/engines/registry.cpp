// The registry of the engines: the one place that lists them. A new engine
// is a folder of its own and one line here.
#include "engines/embedded/embedded_engine.hpp"
#include "engines/postgres/postgres_engine.hpp"
#include "sqlclient/connect_target.hpp"

namespace {

// Asked in this order. PostgreSQL takes any target with a server, so it
// comes after the engines whose servers have a form of their own.
constexpr const DbEngine* kEngines[] = {
    &embedded::engine,
    &postgres::engine,
};

}  // namespace

const DbEngine* engine_for_target(const ConnectTarget& target) {
  for (const DbEngine* engine : kEngines) {
    if (engine->takes_target(target)) return engine;
  }
  return nullptr;
}

std::span<const DbEngine* const> registered_engines() {
  return kEngines;
}
