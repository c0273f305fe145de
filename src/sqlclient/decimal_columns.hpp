// The precision a decimal column of the load gets on either engine.
#pragma once

#include <limits>

// The utility declares a dBASE field N(w,d) as decimal(w,d), which has room
// for w-d digits before the point. The field holds texts of up to w
// characters, and writers drop decimals to fit a large value (GDAL writes
// 1366417754.0000000000000 into an N(24,15)): such rows would be refused. The
// column gets d more digits, room for every text the field can hold. A
// decimal without scale, or of scale 0, already has that room. Numbers
// too large for the sum are no dBASE width; they stay as written, for the
// engine to refuse.
constexpr int load_decimal_precision(int precision, int scale) {
  return scale > 0 && precision <= std::numeric_limits<int>::max() - scale ? precision + scale
                                                                           : precision;
}

// The embedded engine keeps a decimal of scale 0 as a 64-bit INTEGER: a REAL
// holds 15 to 17 digits, and an identifier of 16 to 19 digits would come
// back with its last ones changed. A value past 64 bits is refused for its
// row, never rounded.
constexpr bool decimal_is_integer(int precision, int scale) {
  return scale == 0 && precision > 0;
}
