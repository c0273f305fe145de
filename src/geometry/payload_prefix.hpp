// The prefix of every geometry payload that the row loop sends and the
// spatial input decodes: a format word, then the SRID, each a little-endian
// int32, ahead of one shape record as stored in the .shp file.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::int32_t kPayloadFormatWord = 0x40000;
inline constexpr std::int32_t kPayloadPrefixLength = 8;  // format word, SRID
inline constexpr std::size_t kPayloadPrefixBytes = kPayloadPrefixLength;
