/*
 * Binds host values to the parameters of an SQLite statement and hands result columns back to host
 * variables. SQLite does not enforce the range, precision or length a column was declared with, so
 * those rules are applied here before a value is bound. bind_item picks a routine by the item's
 * host form, and that routine then goes by the described type of the column; a refusal raises a
 * diagnostic and comes back as false. Dates, numbers written as text and decoded geometries are
 * bound without a copy, from the BindScratch or from the connection's blob, so those must stay
 * unchanged until the statement has stepped. read_column goes the other way and looks only at what
 * SQLite holds in the row.
 */
#include "engines/embedded/embedded_values.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "base/datetime.hpp"
#include "base/text_encoding.hpp"
#include "engines/embedded/embedded_state.hpp"
#include "sqlclient/client_code_page.hpp"
#include "sqlclient/dbk_var.hpp"
#include "sqlclient/decimal_columns.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/host_output.hpp"
#include "sqlclient/runtime.hpp"
#include "sqlclient/sqlcodes.hpp"
#include "sqlclient/value_rules.hpp"

namespace embedded {

namespace {

// Returns false in every case, so that a binder can raise the error and leave in one statement.
// The precision in the format limits the quoted value to 64 bytes and lets data without a
// terminating zero be printed.
bool conversion_error(const DescriptorItem& item, const char* what) {
  diag_raise(kSqlConversion, "22018", "The value '%.*s' is not %s",
             static_cast<int>(std::min<std::size_t>(item.data.size(), 64)), item.data.data(), what);
  return false;
}

// Takes the text and its length rather than the item, because the data of a number item is its
// binary form and cannot be quoted; the caller passes the digits.
bool range_error(const char* text, std::size_t length) {
  diag_raise(kSqlNumericOverflow, "22003", "The value %.*s is out of range for its column",
             static_cast<int>(std::min<std::size_t>(length, 64)), text);
  return false;
}

// True when the integer has at most `digits` digits. Counted in integers: as
// a double, eighteen nines round up to 10^18.
bool has_at_most_digits(long long value, int digits) {
  if (digits > 18) return true;  // no 64-bit integer has more than 19
  // With 2 digits the limit becomes 100, so 99 and -99 pass while 100 does not; with 0 digits only
  // zero passes. The largest limit built here is 10^18, which a 64-bit integer holds.
  long long limit = 1;
  for (int i = 0; i < digits; ++i) limit *= 10;
  return value > -limit && value < limit;
}

// Checks a binary integer against the declared column; a bigint takes whatever a long long holds
// and falls to the default.
bool integer_fits(const ParamDescription& column, long long value) {
  switch (column.type) {
    case SqlType::smallint:
      return value >= INT16_MIN && value <= INT16_MAX;
    case SqlType::integer:
      return value >= INT32_MIN && value <= INT32_MAX;
    case SqlType::decimal:
      // Only the digits before the decimal point count: precision 5 and scale 0 allow up to 99999.
      return has_at_most_digits(value, column.precision - column.scale);
    default:
      return true;
  }
}

// A decimal column keeps `scale` decimals: a value with more is rounded to
// them, one with fewer is stored as it came, so that no digit is changed by
// the rounding's own arithmetic.
bool bind_real_checked(sqlite3_stmt* statement, int index, const ParamDescription& column,
                       double value, const char* text, std::size_t length, int decimals) {
  // A decimal described without a precision is neither rounded nor checked, and its value is bound
  // as it came.
  if (column.type == SqlType::decimal && column.precision > 0 && column.scale >= 0) {
    if (decimals > column.scale && column.scale <= 15) {
      const double unit = power_of_ten(column.scale);
      // For scale 2, 2.346 becomes 234.6, then 235, then 2.35.
      value = std::round(value * unit) / unit;
    }
    // The check follows the rounding because rounding can carry a value over the limit: for
    // precision 4 and scale 2 the limit is 100, and 99.996 rounds to 100.00 and is refused.
    if (std::fabs(value) >= power_of_ten(column.precision - column.scale)) {
      return range_error(text, length);
    }
  }
  sqlite3_bind_double(statement, index, value);
  return true;
}

// Decimals that decimal_is_integer accepts count as integer columns, so they are bound as 64-bit
// integers instead of doubles. The binders of numbers, of number texts and of booleans all rely on
// this one test.
bool is_integer_column(const ParamDescription& column) {
  return column.type == SqlType::smallint || column.type == SqlType::integer ||
         column.type == SqlType::bigint ||
         (column.type == SqlType::decimal && decimal_is_integer(column.precision, column.scale));
}

// The number rule of each number column type.
NumberColumn number_column(const ParamDescription& column) {
  switch (column.type) {
    case SqlType::smallint:
      return {NumberType::int16};
    case SqlType::integer:
      return {NumberType::int32};
    case SqlType::bigint:
      return {NumberType::int64};
    case SqlType::decimal:
      return {NumberType::decimal, column.precision, column.scale};
    // Of the types bind_text_item sends to the number routine, only float64 gets here.
    default:
      return {NumberType::float64};
  }
}

// What this engine, which keeps decimals in REAL and INTEGER columns, stores
// of a number its column took. A GeoPackage has no NaN (SQLite stores NULL
// for it), so NaN is stored as NULL, in a decimal column too, whose server
// type holds NaN; an infinity is out of any decimal's range here.
bool bind_decimal(sqlite3_stmt* statement, int index, const ParamDescription& column,
                  const NumberValue& value, std::string_view text) {
  if (value.special == DecimalSpecial::nan) {
    sqlite3_bind_null(statement, index);
    return true;
  }
  if (value.special != DecimalSpecial::none) return range_error(text.data(), text.size());
  if (decimal_is_integer(column.precision, column.scale)) {
    std::int64_t integer = 0;
    // The value must also fit the 64 bits of an SQLite integer, whatever precision the column
    // declares.
    if (!integer_value(value.number, 64, &integer)) {
      return range_error(text.data(), text.size());
    }
    sqlite3_bind_int64(statement, index, integer);
    return true;
  }
  // A decimal too small for a double is the zero it rounds to.
  bool underflow = false;
  const double real = number_text_value(value.number, &underflow);
  // A number too large for a double turns into infinity, which must not be stored in place of the
  // digits given.
  if (std::isinf(real)) return range_error(text.data(), text.size());
  sqlite3_bind_double(statement, index, real);
  return true;
}

// read_number applies the column's own rule to the text, so the switch further down only chooses
// how to store the result.
bool bind_numeric_text(sqlite3_stmt* statement, int index, const DescriptorItem& item) {
  const ParamDescription& column = item.described;
  const std::string_view text(item.data.data(), item.data.size());
  NumberValue value;
  switch (read_number(text, number_column(column), &value)) {
    case NumberVerdict::converts:
      break;
    case NumberVerdict::not_a_number:
      return conversion_error(item, is_integer_column(column) ? "an integer" : "a number");
    case NumberVerdict::out_of_range:
    // Both verdicts give the same overflow error, and the message quotes the number without its
    // surrounding blanks.
    case NumberVerdict::beyond_format: {
      const std::string_view number = without_blanks(text);
      return range_error(number.data(), number.size());
    }
  }
  switch (column.type) {
    case SqlType::float64:
      if (std::isnan(value.real)) {
        sqlite3_bind_null(statement, index);
      } else {
        sqlite3_bind_double(statement, index, value.real);
      }
      return true;
    case SqlType::decimal:
      return bind_decimal(statement, index, column, value, without_blanks(text));
    default:
      // The smallint, integer and bigint columns, whose range read_number has already checked.
      sqlite3_bind_int64(statement, index, value.integer);
      return true;
  }
}

bool bind_date_text(sqlite3_stmt* statement, int index, const DescriptorItem& item,
                    BindScratch* scratch) {
  DateValue date;
  if (!read_date(item.data, &date)) {
    diag_raise(kSqlBadDate, "22007", "The value '%.*s' is not a valid date",
               static_cast<int>(std::min<std::size_t>(item.data.size(), 64)), item.data.data());
    return false;
  }
  dbk_date_to_iso_text(date, scratch->text, sizeof scratch->text);
  // SQLite keeps only the pointer, so the scratch must not be used for another value before the
  // step.
  sqlite3_bind_text(statement, index, scratch->text, 10, SQLITE_STATIC);
  return true;
}

bool bind_boolean_text(sqlite3_stmt* statement, int index, const DescriptorItem& item) {
  bool value = false;
  if (!read_boolean(item.data, &value)) return conversion_error(item, "a boolean");
  sqlite3_bind_int(statement, index, value ? 1 : 0);
  return true;
}

// A text reaches the file as UTF-8, converted from the client code page;
// char(n) counts characters, not bytes.
bool bind_character_text(sqlite3_stmt* statement, int index, const DescriptorItem& item,
                         const BindScratch& scratch) {
  std::size_t length = item.data.size();
  // char(n) is blank-padded by definition: the padding is no part of the value.
  if (item.described.type == SqlType::character) {
    while (length > 0 && item.data[length - 1] == ' ') --length;
  }
  std::size_t utf8_length = 0;
  const char* utf8 =
      sql_bound_text_to_utf8(item.data.data(), length, index, scratch.column.c_str(), &utf8_length);
  if (utf8 == nullptr) return false;
  // The limit is checked on the converted text: a word of four letters, one of them accented, may
  // take five bytes in UTF-8 and still fits a length of 4. A described length of 0 or less means
  // no check.
  const std::size_t characters = utf8_character_count(utf8, utf8_length);
  if (item.described.length > 0 && characters > static_cast<std::size_t>(item.described.length)) {
    diag_raise(kSqlValueTooLong, "22001", "A text of %zu characters does not fit char(%d)",
               characters, static_cast<int>(item.described.length));
    return false;
  }
  // The item's own bytes stay put until the statement's step, which reads
  // them; the converter's buffer serves the next text too, so SQLite keeps
  // a copy of a converted one.
  sqlite3_bind_text(statement, index, utf8, static_cast<int>(utf8_length),
                    utf8 == item.data.data() ? SQLITE_STATIC : SQLITE_TRANSIENT);
  return true;
}

bool bind_text_item(sqlite3_stmt* statement, int index, const DescriptorItem& item,
                    BindScratch* scratch) {
  switch (item.described.type) {
    case SqlType::smallint:
    case SqlType::integer:
    case SqlType::bigint:
    case SqlType::float64:
    case SqlType::decimal:
      return bind_numeric_text(statement, index, item);
    case SqlType::date:
      return bind_date_text(statement, index, item, scratch);
    case SqlType::boolean:
      return bind_boolean_text(statement, index, item);
    // A geometry is taken only from a var_buffer item, never from text.
    case SqlType::geometry:
      return conversion_error(item, "a geometry payload");
    // Columns of unknown type are bound as text too.
    default:
      return bind_character_text(statement, index, item, *scratch);
  }
}

template <typename Value>
Value item_value(const DescriptorItem& item) {
  Value value{};
  // Copying the bytes avoids any demand on the alignment of the item's data. Data shorter than the
  // type leaves the remaining bytes zero, and longer data is cut off.
  std::memcpy(&value, item.data.data(), std::min(sizeof value, item.data.size()));
  return value;
}

bool bind_number_item(sqlite3_stmt* statement, int index, const DescriptorItem& item,
                      BindScratch* scratch) {
  const ParamDescription& column = item.described;
  bool is_double = item.host_type == HostType::float64;
  double real = is_double ? item_value<double>(item) : 0;
  long long integer = item.host_type == HostType::int16   ? item_value<std::int16_t>(item)
                      : item.host_type == HostType::int32 ? item_value<std::int32_t>(item)
                                                          : static_cast<long long>(real);
  // The value as text, for a text column and for an error's message; every
  // row's number goes to an integer column, which needs none.
  const auto compose_text = [&] {
    return static_cast<std::size_t>(
        is_double ? std::snprintf(scratch->text, sizeof scratch->text, "%.17g", real)
                  : std::snprintf(scratch->text, sizeof scratch->text, "%lld", integer));
  };
  // A text column gets the digits themselves, so the integer 42 is stored as the text "42".
  if (column.type == SqlType::character || column.type == SqlType::varchar) {
    const std::size_t length = compose_text();
    sqlite3_bind_text(statement, index, scratch->text, static_cast<int>(length), SQLITE_STATIC);
    return true;
  }
  if (column.type == SqlType::boolean) {
    sqlite3_bind_int(statement, index, (is_double ? real : static_cast<double>(integer)) != 0);
    return true;
  }
  if (is_integer_column(column)) {
    // A fraction is refused here, not rounded: 2.5 for an integer column is a range error, while a
    // decimal column with decimals takes the rounding path below.
    if ((is_double && (real != std::trunc(real) || std::fabs(real) > 9.2e18)) ||
        !integer_fits(column, integer)) {
      const std::size_t length = compose_text();
      return range_error(scratch->text, length);
    }
    sqlite3_bind_int64(statement, index, integer);
    return true;
  }
  const std::size_t text_length = compose_text();
  if (column.type == SqlType::date || column.type == SqlType::geometry) {
    return conversion_error(item, "of its column's type");
  }
  if (is_double || column.type == SqlType::float64 || column.type == SqlType::decimal) {
    // The last argument is the number of decimals assumed: 17 for a double exceeds any scale that
    // can be rounded, so a double is always rounded to such a scale, and 0 for an integer means
    // that it never is.
    return bind_real_checked(statement, index, column,
                             is_double ? real : static_cast<double>(integer), scratch->text,
                             text_length, is_double ? 17 : 0);
  }
  sqlite3_bind_int64(statement, index, integer);
  return true;
}

// Dates go to date, text and unknown columns, always in their ISO text form.
bool bind_date_item(sqlite3_stmt* statement, int index, const DescriptorItem& item,
                    BindScratch* scratch) {
  SqlType type = item.described.type;
  if (type != SqlType::date && type != SqlType::character && type != SqlType::varchar &&
      type != SqlType::unknown) {
    return conversion_error(item, "of its column's type");
  }
  dbk_date_to_iso_text(item_value<DateValue>(item), scratch->text, sizeof scratch->text);
  sqlite3_bind_text(statement, index, scratch->text, -1, SQLITE_STATIC);
  return true;
}

bool bind_geometry_item(GpConnection& gp, sqlite3_stmt* statement, int index,
                        const DescriptorItem& item, GeometryInfo* geometry) {
  const DbkVar* var = item.var;
  // The length comes from the host program's buffer, so it is checked against the capacity before
  // any byte is read.
  if (var == nullptr || var->data == nullptr || var->length < 0 || var->length > var->capacity) {
    diag_raise(kSqlBadGeometry, kSqlStateBadGeometry, "The geometry buffer holds no payload");
    return false;
  }
  if (item.described.type != SqlType::geometry) {
    // For a column not described as a geometry the payload is stored undecoded, and `geometry` is
    // left as the caller set it.
    sqlite3_bind_blob(statement, index, var->data, var->length, SQLITE_STATIC);
    return true;
  }
  // Made at the first geometry and kept in the connection, so that later rows reuse it.
  if (gp.scratch == nullptr) gp.scratch = make_geometry_scratch();
  if (!decode_geometry_payload(var->data, static_cast<std::size_t>(var->length),
                               GeometryEncoding::geopackage, gp.scratch, &gp.geometry_blob,
                               geometry, &gp.decode_error)) {
    diag_raise(kSqlBadGeometry, kSqlStateBadGeometry, "%s", gp.decode_error.c_str());
    return false;
  }
  if (geometry->is_null) {
    sqlite3_bind_null(statement, index);
  } else {
    // SQLite reads the connection's blob itself at the step, so nothing may decode into it in
    // between.
    sqlite3_bind_blob(statement, index, gp.geometry_blob.data(),
                      static_cast<int>(gp.geometry_blob.size()), SQLITE_STATIC);
  }
  return true;
}

}  // namespace

bool bind_item(GpConnection& gp, sqlite3_stmt* statement, int index, const DescriptorItem& item,
               BindScratch* scratch, GeometryInfo* geometry) {
  // Tested before the host form, so the data of a null item is never looked at. Only -1 means null
  // here.
  if (item.indicator == -1) {
    sqlite3_bind_null(statement, index);
    return true;
  }
  switch (item.host_type) {
    case HostType::text:
      return bind_text_item(statement, index, item, scratch);
    case HostType::int16:
    case HostType::int32:
    case HostType::float64:
      return bind_number_item(statement, index, item, scratch);
    case HostType::boolean:
      if (is_integer_column(item.described) || item.described.type == SqlType::boolean ||
          item.described.type == SqlType::unknown) {
        // Any nonzero byte is stored as 1.
        sqlite3_bind_int(statement, index, item_value<unsigned char>(item) != 0);
        return true;
      }
      return conversion_error(item, "of its column's type");
    case HostType::date:
      return bind_date_item(statement, index, item, scratch);
    case HostType::var_buffer:
      return bind_geometry_item(gp, statement, index, item, geometry);
  }
  return conversion_error(item, "of a known host form");
}

bool read_column(sqlite3_stmt* statement, int column, HostVariable* output) {
  // The type is that of the value in this row, not of the declared column: SQLite may hold an
  // integer in one row and a real in the next.
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
      return deliver_null(output);
    case SQLITE_INTEGER:
      return deliver_integer(output, sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
      return deliver_double(output, sqlite3_column_double(statement, column));
    default: {
      // The pointer is fetched before the size, since fetching may convert the value and change
      // its length. A zero-length blob comes as a null pointer with size 0.
      const void* data = sqlite3_column_blob(statement, column);
      int size = sqlite3_column_bytes(statement, column);
      return deliver_bytes(output, static_cast<const char*>(data), static_cast<std::size_t>(size));
    }
  }
}

}  // namespace embedded
