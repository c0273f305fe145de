// How engines deliver one result column into a caller's host variable, in the
// host form the caller asked for. Each returns false after raising an error
// (a value that does not convert or does not fit).
#pragma once

#include <cstddef>
#include <cstdint>

#include "sqlclient/host_values.hpp"

// SQL NULL: the indicator gets -1; without an indicator that is an error,
// since the caller could not tell the value from a real one.
bool deliver_null(HostVariable* output);
bool deliver_integer(HostVariable* output, std::int64_t value);
bool deliver_double(HostVariable* output, double value);
// Text and binary values; a numeric host form converts the text.
bool deliver_bytes(HostVariable* output, const char* data, std::size_t length);
