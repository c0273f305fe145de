// Standard error of a load that stopped, apart from the notice that follows
// its messages and gives the commands that finish the load.
#pragma once

#include <string>

// `err` up to the notice, or all of it when it holds none: what the run
// reported of its stop.
std::string before_stop_notice(const std::string& err);
