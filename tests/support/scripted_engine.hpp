// A tiny engine for the runtime's tests: it records what reaches it and
// answers as the test scripted it.
#pragma once

#include <string>
#include <vector>

#include "sqlclient/engine.hpp"

struct ScriptedEngine {
  std::vector<std::string> calls;                 // "connect gis@", "prepare <text>", ...
  std::vector<ParamDescription> params;           // what prepare describes
  std::vector<std::vector<DescriptorItem>> rows;  // inputs of each execute or put
  const char* connect_state = nullptr;            // SQLSTATE set by connect
  int fail_code = 0;                              // nonzero: the next call raises it
  bool no_row = false;                            // execute answers no data
  std::int32_t answer = 0;                        // the one output column of execute
  std::string username, password;                 // as connect received them
};

extern ScriptedEngine scripted;
extern const DbEngine scripted_engine;

// Fresh script, no connection left from an earlier test. The tests reach
// the engine through an EngineOverride (support/engine_override.hpp).
void reset_scripted_engine();
