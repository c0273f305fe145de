#include "engines/memory/memory_engine.hpp"

#include <fstream>

#include "support/recording_engine.hpp"

namespace memory {

std::string calls_file;

namespace {

constexpr const char* kReservedNames[] = {"memory_*"};

void write_calls() {
  if (calls_file.empty()) return;
  std::ofstream out(calls_file);
  for (const std::string& call : recording.calls) out << call << '\0';
}

// The recording engine's operations, with the targets, reserved names and
// step at exit of this one. The recording engine is constant-initialised, so
// the copy does not depend on the order in which files are initialised.
DbEngine memory_engine() {
  DbEngine engine = recording_engine;
  engine.name = "memory";
  engine.takes_target = [](const ConnectTarget& target) { return target.server == "memory:"; };
  engine.reserved_table_names = kReservedNames;
  engine.end_at_exit = write_calls;
  return engine;
}

}  // namespace

const DbEngine engine = memory_engine();

}  // namespace memory
