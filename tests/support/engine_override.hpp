// A scope in which every CONNECT goes to one engine (a fake of the tests),
// whatever the target says.
#pragma once

#include "sqlclient/engine.hpp"

// On the way out it closes a connection left open and gives the choice back
// to the connection target, however the test ended, so that no later test of
// the same process connects to the fake.
class EngineOverride {
 public:
  explicit EngineOverride(const DbEngine* engine);
  ~EngineOverride();
  EngineOverride(const EngineOverride&) = delete;
  EngineOverride& operator=(const EngineOverride&) = delete;
};
