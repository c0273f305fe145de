/*
 * Compares texts and parses decimal integers byte by byte, with no locale and no shared state.
 */
#include "base/text_helpers.hpp"

#include <cstring>

int dbk_text_compare(const char* first, const char* second) {
  return std::strcmp(first, second) == 0 ? 0 : 1;
}

int dbk_text_to_int32(const char* text, std::int32_t* value) {
  const char* p = text;
  const bool negative = *p == '-';
  if (negative) ++p;
  if (*p == '\0') return 1;
  // Accumulate toward the negative side, which holds one value more.
  std::int64_t magnitude = 0;
  for (; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return 1;
    magnitude = magnitude * 10 + (*p - '0');
    // Testing after each digit keeps a long text from overflowing the 64-bit sum: 2147483649
    // already stops here, before another multiplication.
    if (magnitude > 2147483648LL) return 1;
  }
  if (!negative && magnitude > 2147483647LL) return 1;
  *value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return 0;
}
