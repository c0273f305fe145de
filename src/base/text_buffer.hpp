// A text that grows as it is written, so that no composed statement, report
// or echo can overrun or be cut short, whatever the data set holds.
#pragma once

#include <cstdarg>
#include <string>

struct TextBuffer {
  std::string text;  // the current content; c_str() is always zero-terminated
  const char* c_str() const { return text.c_str(); }
};

// Replaces the buffer's content by the formatted text.
[[gnu::format(printf, 2, 3)]] void text_format(TextBuffer& buffer, const char* format, ...);

// Appends the formatted text to the buffer's content.
[[gnu::format(printf, 2, 3)]] void text_append(TextBuffer& buffer, const char* format, ...);

// The two above on a va_list, for routines that take a format of their own.
void text_append_v(TextBuffer& buffer, const char* format, va_list args);
