// Decoding one geometry payload to a GeoPackage blob and to EWKB, against a
// copy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "geometry/geometry_payload.hpp"
#include "shape_payloads.hpp"

namespace {

// Built once before the benchmarks run; the benchmark argument is an index into it.
const std::vector<micro::NamedPayload> kPayloads = micro::sample_payloads();

void decode(benchmark::State& state, GeometryEncoding encoding) {
  const std::vector<unsigned char>& payload =
      kPayloads[static_cast<std::size_t>(state.range(0))].bytes;
  // The scratch and the output buffer are made once and reused, so the timed loop leaves out their
  // setup.
  GeometryScratch* scratch = make_geometry_scratch();
  std::vector<unsigned char> out;
  GeometryInfo info;
  std::string error;
  for (auto _ : state) {
    if (!decode_geometry_payload(payload.data(), payload.size(), encoding, scratch, &out, &info,
                                 &error)) {
      state.SkipWithError(error.c_str());
      // SkipWithError does not leave the loop by itself; breaking out still reaches the release of
      // the scratch below.
      break;
    }
    benchmark::DoNotOptimize(out.data());
  }
  free_geometry_scratch(scratch);
  state.SetLabel(kPayloads[static_cast<std::size_t>(state.range(0))].name);
  // Counts input bytes, not those of the blob produced, so that the rates compare directly with
  // the plain copy.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
}

void BM_decode_to_geopackage(benchmark::State& state) {
  decode(state, GeometryEncoding::geopackage);
}
void BM_decode_to_ewkb(benchmark::State& state) {
  decode(state, GeometryEncoding::ewkb);
}

// The floor: the payload's bytes copied once.
void BM_memcpy_payload(benchmark::State& state) {
  const std::vector<unsigned char>& payload =
      kPayloads[static_cast<std::size_t>(state.range(0))].bytes;
  // Sized before the loop so that the allocation is not timed.
  std::vector<unsigned char> out(payload.size());
  for (auto _ : state) {
    std::memcpy(out.data(), payload.data(), payload.size());
    benchmark::DoNotOptimize(out.data());
    // Makes the compiler treat the copied bytes as observed, so it cannot drop the copy.
    benchmark::ClobberMemory();
  }
  state.SetLabel(kPayloads[static_cast<std::size_t>(state.range(0))].name);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
}

}  // namespace

// Both ends are included, so 0 to 3 covers the four sample payloads; a fifth would need a higher
// bound here.
BENCHMARK(BM_decode_to_geopackage)->DenseRange(0, 3);
BENCHMARK(BM_decode_to_ewkb)->DenseRange(0, 3);
BENCHMARK(BM_memcpy_payload)->DenseRange(0, 3);
