#include "base/messages.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "base/datetime.hpp"
#include "base/text_buffer.hpp"

std::FILE* log_stream = nullptr;
std::string log_name;

namespace {

FatalHook fatal_hook = nullptr;

// What standard output is and shows: asked of the system once, and whether
// a status line stands on its last line now.
struct ConsoleState {
  int terminal = -1;  // 1 a terminal, 0 not, -1 not asked yet
  bool status_shown = false;
};

ConsoleState console;

void erase_console_status() {
  if (!console.status_shown) return;
  std::fputs("\r\033[K", stdout);
  console.status_shown = false;
}

// The terminal's width in columns, 0 when it does not say.
std::size_t console_width() {
  struct winsize size {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

}  // namespace

void set_fatal_hook(FatalHook hook) {
  fatal_hook = hook;
}

void report_fatal(const char* format, ...) {
  TextBuffer message;
  va_list args;
  va_start(args, format);
  text_append_v(message, format, args);
  va_end(args);
  if (fatal_hook != nullptr) {
    fatal_hook(message.c_str());
    std::abort();  // a hook must not return
  }
  erase_console_status();
  std::fflush(stdout);
  std::fprintf(stderr, "\n%s\n", message.c_str());
  std::exit(1);  // the normal exit flushes and closes the log and standard output
}

void report_console(const char* format, ...) {
  erase_console_status();
  std::fputc('\n', stdout);
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
  std::fputc('\n', stdout);
  // A load that is killed must have shown its last commit point: the row to
  // resume from is read from the console or the log.
  std::fflush(stdout);
}

bool console_is_terminal() {
  if (console.terminal < 0) console.terminal = isatty(STDOUT_FILENO) == 1 ? 1 : 0;
  return console.terminal == 1;
}

void show_console_status(const char* format, ...) {
  if (!console_is_terminal()) return;
  char line[512];
  va_list args;
  va_start(args, format);
  const int written = std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (written < 0) return;
  std::size_t length = std::strlen(line);
  // A line longer than the terminal wraps, and the next one would be written
  // over its second half only.
  const std::size_t width = console_width();
  if (width > 1 && length > width - 1) length = width - 1;
  std::fputc('\r', stdout);
  std::fwrite(line, 1, length, stdout);
  std::fputs("\033[K", stdout);
  std::fflush(stdout);
  console.status_shown = true;
}

void flush_output_or_fail(std::FILE* stream, const char* what, const std::string& name) {
  // The error flag also reveals an earlier failed write that this flush alone would not report.
  if (std::fflush(stream) == 0 && !std::ferror(stream)) return;
  const int error = errno;
  report_fatal("Write to %s file %s failed: %s.", what, name.c_str(), std::strerror(error));
}

void write_stamped_line_v(std::FILE* stream, const char* lead, TimeQualifier precision,
                          const char* format, va_list args) {
  DateTimeValue now;
  dbk_current_datetime(&now, precision);
  char stamp[32];
  dbk_datetime_to_text(now, stamp, sizeof stamp);
  std::fprintf(stream, "%s%s  ", lead, stamp);
  std::vfprintf(stream, format, args);
  std::fputc('\n', stream);
}

void report_log(const char* format, ...) {
  if (log_stream == nullptr) return;
  va_list args;
  va_start(args, format);
  write_stamped_line_v(log_stream, "\n", TimeQualifier::hour_to_second, format, args);
  va_end(args);
  flush_output_or_fail(log_stream, "log", log_name);
}

void report_bug(const char* file, int line, const char* format, ...) {
  std::fflush(stdout);
  std::fprintf(stderr, "\nBUG %s:%d: ", file, line);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
  // Unlike exit, abort runs no exit handlers or static destructors while the state is known to be
  // broken.
  std::abort();
}

ShownByte shown_byte(unsigned char byte) {
  // Zero filling terminates the single printable character. An escape such as \x1F takes four
  // characters and the terminator, all five bytes.
  ShownByte shown{};
  if (byte >= 0x20 && byte < 0x7F)
    shown.text[0] = static_cast<char>(byte);
  else
    std::snprintf(shown.text, sizeof shown.text, "\\x%02X", byte);
  return shown;
}
