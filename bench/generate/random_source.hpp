// Deterministic random numbers for the benchmark data sets. The sequence is
// fixed by the seed alone (splitmix64), so the written files are the same byte
// for byte on every machine and compiler, unlike the standard distributions.
#pragma once

#include <cstdint>

struct RandomSource {
  std::uint64_t state;  // advanced by every draw
};

inline std::uint64_t next_bits(RandomSource& source) {
  std::uint64_t z = (source.state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// Uniform in [low, high).
inline double uniform_real(RandomSource& source, double low, double high) {
  double unit = static_cast<double>(next_bits(source) >> 11) * 0x1.0p-53;
  return low + unit * (high - low);
}

// Uniform in [low, high], both ends included.
inline std::int64_t uniform_int(RandomSource& source, std::int64_t low, std::int64_t high) {
  auto span = static_cast<std::uint64_t>(high - low) + 1;
  return low + static_cast<std::int64_t>(next_bits(source) % span);
}

// True with the given probability.
inline bool chance(RandomSource& source, double probability) {
  return uniform_real(source, 0.0, 1.0) < probability;
}
