// Reading the command line into run_settings, and the two texts it can end
// with: the usage text and the version banner.
#pragma once

#include <span>

// Fills run_settings or ends the process: usage (status 1) for a grammar or
// mode error, a one-line message (status 1) for a bad value, the banner
// (status 0) for a lone -V or for --version, the usage with a line for each
// switch (status 0) for --help or -h.
void parse_command_line(int argc, char** argv);

// For a companion command: reads into fresh run_settings the switches of
// mapfeed that `accepted` names, exactly as mapfeed reads them (the same
// checks of their values, the password wiped from the argument vector). Any
// other argument, a switch given twice or one without its value ends the
// process with `usage` (status 1), the mistake named first at a terminal.
// -h and --help print the usage and then `help`, --version the banner, each
// with status 0.
void read_shared_switches(int argc, char** argv, std::span<const char* const> accepted,
                          const char* usage, const char* help = nullptr);

// Ends the process with `usage` (status 1). When standard error is a
// terminal, the one line that `format` makes (which switch is wrong, and
// how) comes first; through a pipe or into a file the usage stands alone,
// as scripts compare it.
[[noreturn]] [[gnu::format(printf, 2, 3)]] void refuse_command_line(const char* usage,
                                                                    const char* format, ...);

// refuse_command_line for -u given without -p or -p without -u.
[[noreturn]] void refuse_unpaired_user(const char* usage);

[[noreturn]] void print_usage_and_exit();
[[noreturn]] void print_version_and_exit();

// The first banner line, which also heads every log file.
inline constexpr const char* kBannerFormat = "Spatial Dorvane Module %s utility, version %s";
inline constexpr const char* kProgramName = "mapfeed";
