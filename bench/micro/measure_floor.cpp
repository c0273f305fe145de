// The measure-floor pass over one PolyLineZ record whose M values are all
// above the floor (the usual case: a replaced value is also reported), against
// a copy of the record's bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "geometry/payload_prefix.hpp"
#include "load/measure_floor.hpp"
#include "shape_payloads.hpp"

namespace {

std::vector<unsigned char> record_of(int vertices) {
  std::vector<unsigned char> payload =
      micro::multipart_payload(13, {micro::make_part(10, 40, 0.1, vertices, false, false)});
  return {payload.begin() + kPayloadPrefixBytes, payload.end()};
}

void BM_measure_floor_none_below(benchmark::State& state) {
  std::vector<unsigned char> record = record_of(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    apply_measure_floor(record.data(), static_cast<std::int32_t>(record.size()), 0.0);
    benchmark::DoNotOptimize(record.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * record.size()));
}

void BM_memcpy_record(benchmark::State& state) {
  const std::vector<unsigned char> record = record_of(static_cast<int>(state.range(0)));
  std::vector<unsigned char> out(record.size());
  for (auto _ : state) {
    std::memcpy(out.data(), record.data(), record.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * record.size()));
}

}  // namespace

BENCHMARK(BM_measure_floor_none_below)->Arg(2)->Arg(20)->Arg(200);
BENCHMARK(BM_memcpy_record)->Arg(2)->Arg(20)->Arg(200);
