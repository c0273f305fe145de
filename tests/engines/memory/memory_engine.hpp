// The tests' own engine, registered as the product's are (the test build's
// engine list puts it first) and linked into the test binary only: the
// recording engine behind a target of its own form, "<database>@memory:".
// What reached it stays in `recording` (support/recording_engine.hpp); a
// process that ends writes it to the file named here, so that a test can
// read what a whole run in a child process sent.
#pragma once

#include <string>

#include "sqlclient/engine.hpp"

namespace memory {

extern const DbEngine engine;

// Each recorded call ended by a NUL, as a call may span lines; empty:
// nothing is written.
extern std::string calls_file;

}  // namespace memory
