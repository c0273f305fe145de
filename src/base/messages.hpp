// The three ways a message leaves mapfeed: fatal (standard error, exit 1),
// console (standard output) and log (time-stamped line in the -log file).
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

#include "base/datetime.hpp"

// The log file opened by the run driver with -log; nullptr otherwise.
extern std::FILE* log_stream;
extern std::string log_name;  // the name log_stream was opened under, for messages

// Writes "\n<message>\n" to standard error, flushes every output stream and
// ends the process with exit status 1. Writes nothing to the log.
[[noreturn]] [[gnu::format(printf, 1, 2)]] void report_fatal(const char* format, ...);

// Writes "\n<message>\n" to standard output, after erasing the status line
// when one is shown.
[[gnu::format(printf, 1, 2)]] void report_console(const char* format, ...);

// True when standard output is a terminal: what helps a person watching
// (a status line rewritten in place) goes there and nowhere else.
bool console_is_terminal();

// On a terminal, shows the message as the status line, in the place of the
// one shown before, cut to the terminal's width; elsewhere does nothing.
// The next report_console erases it.
[[gnu::format(printf, 1, 2)]] void show_console_status(const char* format, ...);

// Writes "\n<HH:MM:SS>  <message>\n" to the log file. Callers call it only
// when logging is on; without an open log it writes nothing. A write that
// fails ends the run (flush_output_or_fail).
[[gnu::format(printf, 1, 2)]] void report_log(const char* format, ...);

// Flushes `stream`. A write that failed (a full disk) ends the run through
// report_fatal naming `what` ("log", "trace") and `name`: the log and the
// traces are the run's record, and a run must not go on without it.
void flush_output_or_fail(std::FILE* stream, const char* what, const std::string& name);

// Writes "<lead><stamp>  <message>\n" to `stream`, the stamp
// being the time of day to the qualifier's precision: the line form of the
// log and of the engines' trace files.
void write_stamped_line_v(std::FILE* stream, const char* lead, TimeQualifier precision,
                          const char* format, va_list args);

// A byte of the input as a message shows it: printable ASCII as itself, any
// other byte as \xHH, so that a zero byte cannot cut the message short and
// no control byte reaches the terminal.
struct ShownByte {
  char text[5];
};
ShownByte shown_byte(unsigned char byte);

// Fuzz and death-free tests replace the process exit of report_fatal with a
// routine of their own, which must not return (it may throw or longjmp).
using FatalHook = void (*)(const char* message);
void set_fatal_hook(FatalHook hook);

// Broken internal invariant: not a user-facing message, names the source line.
#define MAPFEED_BUG(...) report_bug(__FILE__, __LINE__, __VA_ARGS__)
[[noreturn]] [[gnu::format(printf, 3, 4)]] void report_bug(const char* file, int line,
                                                           const char* format, ...);
