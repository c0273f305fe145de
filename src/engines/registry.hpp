// The registry of the engines, as the tests and the tools that list engines
// see it; the runtime reaches it through engine_for_target
// (sqlclient/connect_target.hpp).
#pragma once

#include <span>

#include "sqlclient/engine.hpp"

// Every engine the registry holds, in the order it asks them.
std::span<const DbEngine* const> registered_engines();
