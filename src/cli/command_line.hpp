// Reading the command line into run_settings, and the two texts it can end
// with: the usage text and the version banner.
#pragma once

#include <span>

// Fills run_settings or ends the process: usage (status 1) for a grammar or
// mode error, a one-line message (status 1) for a bad value, the banner
// (status 0) for a lone -V.
void parse_command_line(int argc, char** argv);

// For a companion command: reads into fresh run_settings the switches of
// mapfeed that `accepted` names, exactly as mapfeed reads them (the same
// checks of their values, the password wiped from the argument vector). Any
// other argument, a switch given twice or one without its value ends the
// process with `usage` (status 1).
void read_shared_switches(int argc, char** argv, std::span<const char* const> accepted,
                          const char* usage);

[[noreturn]] void print_usage_and_exit();
[[noreturn]] void print_version_and_exit();

// The first banner line, which also heads every log file.
inline constexpr const char* kBannerFormat = "Spatial Dorvane Module %s utility, version %s";
inline constexpr const char* kProgramName = "mapfeed";
