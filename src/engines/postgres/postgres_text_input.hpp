// The server's input conversions, done in the engine for the binary COPY
// stream, so that a value that would not convert is refused at its own PUT
// instead of failing the whole stream later. Numbers, dates and booleans are
// read by the rules both engines share (sqlclient/value_rules.hpp), which
// mirror what the server accepts for each type; each function here encodes
// the value or raises the error the server would (SQLSTATE and wording).
#pragma once

#include <cstdint>
#include <string>

namespace postgres {

// int2, int4, int8: blanks around an optional sign and decimal digits.
bool pg_input_integer(const std::string& text, int bits, std::int64_t* value);

// float8 (bits 64) or float4 (bits 32): a decimal or special number
// (NaN, Infinity) with blanks around it.
bool pg_input_float(const std::string& text, int bits, double* value);

// numeric: the binary wire form (digit groups of base 10000) of the text,
// rounded and checked against the column's type modifier (-1: none).
bool pg_input_numeric(const std::string& text, int typmod, std::string* wire);

// boolean: t, true, y, yes, on, 1 and their false counterparts, any case.
bool pg_input_boolean(const std::string& text, bool* value);

// date: yyyy-mm-dd or yyyymmdd; days since 1970-01-01.
bool pg_input_date(const std::string& text, std::int32_t* days);

// character(n), character varying(n), text: valid UTF-8 without zero bytes,
// at most n characters once trailing blanks beyond n are cut (typmod -1: no
// limit). `type_name` names the type in the error.
bool pg_input_text(std::string* text, int typmod, const char* type_name);

}  // namespace postgres
