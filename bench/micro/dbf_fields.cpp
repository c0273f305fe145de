// Converting one dBASE record of the benchmark data sets' eight fields to the
// binary forms of its columns' types, as the binary COPY stream needs them,
// against a copy of the record's bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "base/datetime.hpp"
#include "engines/postgres/postgres_text_input.hpp"

namespace {

// Deletion flag, NAME C(24), KIND C(10), CODE N(9,0), AMOUNT N(12,3),
// RATIO F(19,11), SURVEYED D, ACTIVE L, RANK N(4,0): 88 bytes.
constexpr char kRecord[] =
    " Via dei Fori Imperiali  primary   123456789    4821.375      0.6283185307220190412T  42";
constexpr int kWidths[] = {24, 10, 9, 12, 19, 8, 1, 4};
static_assert(sizeof kRecord - 1 == 88);

// The typmods of character(24), character(10) and numeric(12,3).
constexpr int kName = 24 + 4;
constexpr int kKind = 10 + 4;
constexpr int kAmount = ((12 << 16) | 3) + 4;

bool convert_record(const char* record, std::string (&fields)[8], std::string* numeric) {
  const char* at = record + 1;
  for (int i = 0; i < 8; ++i) {
    fields[i].assign(at, strnlen(at, static_cast<std::size_t>(kWidths[i])));
    at += kWidths[i];
  }
  std::int64_t integer = 0;
  double real = 0;
  bool truth = false;
  DateValue date{0};
  numeric->clear();
  return postgres::pg_input_text(&fields[0], kName, "character") &&
         postgres::pg_input_text(&fields[1], kKind, "character") &&
         postgres::pg_input_integer(fields[2], 32, &integer) &&
         postgres::pg_input_numeric(fields[3], kAmount, numeric) &&
         postgres::pg_input_float(fields[4], 64, &real) &&
         dbk_text_to_date(fields[5].c_str(), "yyyymmdd", &date) == 0 &&
         postgres::pg_input_boolean(fields[6], &truth) &&
         postgres::pg_input_integer(fields[7], 16, &integer);
}

void BM_convert_dbf_record(benchmark::State& state) {
  std::string fields[8];
  std::string numeric;
  for (auto _ : state) {
    if (!convert_record(kRecord, fields, &numeric)) {
      state.SkipWithError("the record did not convert");
      break;
    }
    benchmark::DoNotOptimize(numeric.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (sizeof kRecord - 1)));
}

void BM_memcpy_dbf_record(benchmark::State& state) {
  char out[sizeof kRecord];
  for (auto _ : state) {
    std::memcpy(out, kRecord, sizeof kRecord - 1);
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (sizeof kRecord - 1)));
}

}  // namespace

BENCHMARK(BM_convert_dbf_record);
BENCHMARK(BM_memcpy_dbf_record);
