/*
 * Appends printf-style text to a growing string in two passes, one to measure and one to write.
 */
#include "base/text_buffer.hpp"

#include <cstdio>

void text_append_v(TextBuffer& buffer, const char* format, va_list args) {
  // A pass uses up its va_list, so measuring works on a copy.
  va_list measure;
  va_copy(measure, args);
  const int needed = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (needed <= 0) return;
  const std::size_t old_size = buffer.text.size();
  buffer.text.resize(old_size + static_cast<std::size_t>(needed));
  // The extra byte is the terminator, written over the string's own.
  std::vsnprintf(buffer.text.data() + old_size, static_cast<std::size_t>(needed) + 1, format, args);
}

void text_format(TextBuffer& buffer, const char* format, ...) {
  buffer.text.clear();
  va_list args;
  va_start(args, format);
  text_append_v(buffer, format, args);
  va_end(args);
}

void text_append(TextBuffer& buffer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  text_append_v(buffer, format, args);
  va_end(args);
}
