/*
 * Converts one result value to the host form its variable asks for. deliver_integer and
 * deliver_double store the forms they handle directly and pass the rest to deliver_bytes as text;
 * deliver_bytes parses text for numeric forms and returns integers to deliver_integer for the
 * range check. An indicator is set to 0 before the conversion, so it shows a value even when the
 * call then fails.
 */
#include "sqlclient/host_output.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "sqlclient/dbk_var.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace {

void set_indicator(HostVariable* output, std::int16_t value) {
  if (output->indicator != nullptr) *output->indicator = value;
}

// Gives false, as wrong_form does, so that a caller can raise the error and return in one
// statement.
bool out_of_range(std::int64_t value) {
  diag_raise(kSqlNumericOverflow, "22003", "The value %lld does not fit its host variable",
             static_cast<long long>(value));
  return false;
}

bool wrong_form() {
  diag_raise(kSqlConversion, "22018", "The value does not convert to its host variable's form");
  return false;
}

}  // namespace

bool deliver_null(HostVariable* output) {
  if (output->indicator == nullptr) {
    diag_raise(kSqlNotNull, "22002", "A NULL value and no indicator variable to receive it");
    // The data behind the variable is left untouched for a NULL, here and below.
    return false;
  }
  *output->indicator = -1;
  return true;
}

bool deliver_integer(HostVariable* output, std::int64_t value) {
  set_indicator(output, 0);
  switch (output->type) {
    case HostType::int16:
      if (value < INT16_MIN || value > INT16_MAX) return out_of_range(value);
      *static_cast<std::int16_t*>(output->data) = static_cast<std::int16_t>(value);
      return true;
    case HostType::int32:
      if (value < INT32_MIN || value > INT32_MAX) return out_of_range(value);
      *static_cast<std::int32_t*>(output->data) = static_cast<std::int32_t>(value);
      return true;
    case HostType::float64:
      *static_cast<double*>(output->data) = static_cast<double>(value);
      return true;
    case HostType::boolean:
      *static_cast<unsigned char*>(output->data) = value != 0;
      return true;
    // Text and var_buffer take the decimal digits; a date is refused by deliver_bytes.
    default:
      break;
  }
  std::string text = std::to_string(value);
  return deliver_bytes(output, text.data(), text.size());
}

bool deliver_double(HostVariable* output, double value) {
  set_indicator(output, 0);
  if (output->type == HostType::float64) {
    *static_cast<double*>(output->data) = value;
    return true;
  }
  if (output->type == HostType::int16 || output->type == HostType::int32) {
    // Below 9.0e15 a double still holds every whole number exactly, and the cast to 64 bits is
    // defined; NaN and infinity fail first. 3.5 is refused here, while 40000.0 for an int16 passes
    // and is then refused by deliver_integer as out of range.
    if (!std::isfinite(value) || value != std::trunc(value) || std::fabs(value) > 9.0e15) {
      return wrong_form();
    }
    return deliver_integer(output, static_cast<std::int64_t>(value));
  }
  char text[32];
  // 17 significant digits are enough to read the same double back; the longest such text, 24
  // characters, fits the array.
  int length = std::snprintf(text, sizeof text, "%.17g", value);
  return deliver_bytes(output, text, static_cast<std::size_t>(length));
}

bool deliver_bytes(HostVariable* output, const char* data, std::size_t length) {
  set_indicator(output, 0);
  switch (output->type) {
    case HostType::text: {
      // Even an empty text needs one byte for its terminator.
      if (output->capacity < 1) return wrong_form();
      // A text longer than its buffer is cut, as the caller's buffer says.
      std::size_t kept = std::min(length, static_cast<std::size_t>(output->capacity - 1));
      std::memcpy(output->data, data, kept);
      static_cast<char*>(output->data)[kept] = '\0';
      return true;
    }
    case HostType::var_buffer:
      // The length is checked before it is narrowed to 32 bits, where a larger one would change
      // its value.
      if (length > static_cast<std::size_t>(INT32_MAX) ||
          dbk_var_receive(static_cast<DbkVar*>(output->data), data,
                          static_cast<std::int32_t>(length)) < 0) {
        diag_raise(kSqlValueTooLong, "22001", "A value of %zu bytes does not fit its buffer",
                   length);
        return false;
      }
      return true;
    case HostType::int16:
    case HostType::int32:
    case HostType::float64: {
      // The copy supplies the terminator that strtod and strtoll need, since data comes with a
      // length only.
      std::string text(data, length);
      char* end = nullptr;
      // Neither function resets errno, so an old error would otherwise look like a range error of
      // this value.
      errno = 0;
      if (output->type == HostType::float64) {
        double value = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0' || errno != 0) return wrong_form();
        *static_cast<double*>(output->data) = value;
        return true;
      }
      long long value = std::strtoll(text.c_str(), &end, 10);
      // The whole text must be a number: an empty text, "12 " and "1.5" are all refused for an
      // integer form.
      if (end == text.c_str() || *end != '\0' || errno != 0) return wrong_form();
      return deliver_integer(output, value);
    }
    case HostType::date:
    case HostType::boolean:
      break;
  }
  return wrong_form();
}
