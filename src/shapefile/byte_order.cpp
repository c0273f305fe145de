/*
 * Converts fixed-width numbers between a file's byte order and the host's. Loads and stores work
 * on a local copy, which they reverse when the order asked for differs from host_little_endian;
 * that flag is set at static initialization and again by determine_host_byte_order. The swap
 * functions reverse in place whatever the flag says.
 */
#include "shapefile/byte_order.hpp"

#include <cstring>
#include <utility>

namespace {

// The test that start-up runs; also the initial value, so that code run
// before start-up (tests) sees the right order too.
std::int16_t host_is_little_endian() {
  // A little-endian host reads these bytes as 0x0100, whose low bit is 0, a big-endian one as
  // 0x0001.
  const unsigned char bytes[2] = {0, 1};
  std::int16_t value;
  std::memcpy(&value, bytes, sizeof value);
  return (value & 1) == 0 ? 1 : 0;
}

template <std::size_t N>
void reverse_bytes(void* value) {
  auto* bytes = static_cast<unsigned char*>(value);
  // Stops at the middle, as going on would undo the swaps: for N = 4, bytes 0 and 3 change places,
  // then 1 and 2.
  for (std::size_t i = 0; i < N / 2; ++i) std::swap(bytes[i], bytes[N - 1 - i]);
}

// Turns `width` bytes in the file's order into the host's order, in place.
template <std::size_t N>
void to_host_order(unsigned char* bytes, bool file_little_endian) {
  if (file_little_endian != (host_little_endian != 0)) reverse_bytes<N>(bytes);
}

template <typename T>
T load_value(const unsigned char* bytes, bool file_little_endian) {
  unsigned char copy[sizeof(T)];
  std::memcpy(copy, bytes, sizeof copy);
  to_host_order<sizeof(T)>(copy, file_little_endian);
  T value;
  std::memcpy(&value, copy, sizeof value);
  return value;
}

template <typename T>
void store_value(unsigned char* bytes, T value, bool little_endian) {
  unsigned char copy[sizeof(T)];
  std::memcpy(copy, &value, sizeof copy);
  // Reversal is its own inverse, so the step that serves loads also turns host order into the
  // order asked for.
  to_host_order<sizeof(T)>(copy, little_endian);
  std::memcpy(bytes, copy, sizeof copy);
}

}  // namespace

std::int16_t host_little_endian = host_is_little_endian();

void determine_host_byte_order() {
  host_little_endian = host_is_little_endian();
}

void swap_bytes_2(void* value) {
  reverse_bytes<2>(value);
}
void swap_bytes_4(void* value) {
  reverse_bytes<4>(value);
}
void swap_bytes_8(void* value) {
  reverse_bytes<8>(value);
}

std::uint16_t load_le_uint16(const unsigned char* bytes) {
  return load_value<std::uint16_t>(bytes, true);
}
std::int32_t load_le_int32(const unsigned char* bytes) {
  return load_value<std::int32_t>(bytes, true);
}
std::int32_t load_be_int32(const unsigned char* bytes) {
  return load_value<std::int32_t>(bytes, false);
}
double load_le_double(const unsigned char* bytes) {
  return load_value<double>(bytes, true);
}
void store_le_int32(unsigned char* bytes, std::int32_t value) {
  store_value(bytes, value, true);
}
// The value 1 is stored as 00 00 00 01 on either kind of host.
void store_be_int32(unsigned char* bytes, std::int32_t value) {
  store_value(bytes, value, false);
}
void store_le_double(unsigned char* bytes, double value) {
  store_value(bytes, value, true);
}
