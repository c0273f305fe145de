// The PostgreSQL engine's input conversions for the binary COPY stream, on
// any text. The first input byte chooses the conversion and its type size,
// the next two a type modifier; the rest is the text.
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "engines/postgres/postgres_text_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int typmod = (data[1] | data[2] << 8) - 1;  // -1 for none
  std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);
  switch (data[0] % 8) {
    case 0:
    case 1:
    case 2: {
      const int bits = 16 << (data[0] % 8);
      std::int64_t value = 0;
      if (postgres::pg_input_integer(text, bits, &value) && bits < 64 &&
          (value >= std::int64_t{1} << (bits - 1) || value < -(std::int64_t{1} << (bits - 1)))) {
        std::abort();
      }
      break;
    }
    case 3:
    case 4: {
      double value = 0;
      postgres::pg_input_float(text, data[0] % 8 == 3 ? 32 : 64, &value);
      break;
    }
    case 5: {
      std::string wire;
      postgres::pg_input_numeric(text, typmod, &wire);
      break;
    }
    case 6: {
      bool value = false;
      std::int32_t days = 0;
      postgres::pg_input_boolean(text, &value);
      postgres::pg_input_date(text, &days);
      break;
    }
    default:
      if (postgres::pg_input_text(&text, typmod, "character varying") &&
          std::memchr(text.data(), 0, text.size()) != nullptr) {
        std::abort();
      }
  }
  return 0;
}
