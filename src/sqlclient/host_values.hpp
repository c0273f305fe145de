// The values that pass between mapfeed and its database: host variables for
// singleton statements and descriptor items for the prepared INSERT.
#pragma once

#include <cstdint>
#include <string>

#include "base/datetime.hpp"

struct DbkVar;

// The host form of a value: what the data pointer of a host variable or of a
// SET DESCRIPTOR call points to.
enum class HostType : std::uint8_t {
  int16,       // std::int16_t
  int32,       // std::int32_t
  float64,     // double
  text,        // zero-terminated char text; output: a buffer of `capacity` bytes
  date,        // DateValue
  boolean,     // one byte, 1 true, 0 false
  var_buffer,  // DbkVar*: variable-length binary or text
};

// The SQL type of a statement parameter, as DESCRIBE INPUT reports it.
enum class SqlType : std::uint8_t {
  unknown,
  smallint,
  integer,
  bigint,
  float64,    // float, double precision
  decimal,    // decimal(precision, scale); precision 0 means unspecified
  character,  // char(length): blank-padded
  varchar,    // varchar, text
  date,
  boolean,
  geometry,  // the spatial column
  blob,
};

struct ParamDescription {
  SqlType type = SqlType::unknown;
  std::int32_t length = 0;     // characters for character/varchar, bytes otherwise
  std::int16_t precision = 0;  // decimal
  std::int16_t scale = 0;      // decimal
};

// A host variable of a singleton statement. For outputs, `indicator` (may be
// nullptr) receives -1 for a NULL value and 0 otherwise; a text output is cut
// to capacity - 1 characters and zero-terminated.
struct HostVariable {
  HostType type;
  void* data;
  std::int32_t capacity = 0;          // text outputs: bytes at data
  std::int16_t* indicator = nullptr;  // outputs only
};

// One item of an SQL descriptor: its described type and the value last set.
// The descriptor owns a copy of every value but a var_buffer, which it only
// references; the copies reuse their storage from row to row.
struct DescriptorItem {
  ParamDescription described;           // TYPE and LENGTH from DESCRIBE INPUT
  std::int32_t length = 0;              // LENGTH as set (the described one until set)
  std::int16_t indicator = -1;          // 0 value, -1 NULL
  HostType host_type = HostType::text;  // form of the value in `data`
  std::string data;                     // text bytes without terminator, or the raw value
  const DbkVar* var = nullptr;          // var_buffer values
};
