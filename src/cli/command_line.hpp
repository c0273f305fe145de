// Reading the command line into run_settings, and the two texts it can end
// with: the usage text and the version banner.
#pragma once

// Fills run_settings or ends the process: usage (status 1) for a grammar or
// mode error, a one-line message (status 1) for a bad value, the banner
// (status 0) for a lone -V.
void parse_command_line(int argc, char** argv);

[[noreturn]] void print_usage_and_exit();
[[noreturn]] void print_version_and_exit();

// The first banner line, which also heads every log file.
inline constexpr const char* kBannerFormat = "Spatial Dorvane Module %s utility, version %s";
inline constexpr const char* kProgramName = "mapfeed";
