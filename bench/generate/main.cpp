// mapfeed_bench_generate DIR [SCALE]: writes the benchmark data sets into DIR,
// each with SCALE times its full number of records (default 1).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data_sets.hpp"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s DIR [SCALE]\n", argv[0]);
    return 2;
  }
  double scale = argc == 3 ? std::strtod(argv[2], nullptr) : 1.0;
  if (!(scale > 0.0 && scale <= 10.0)) {
    std::fprintf(stderr, "scale must be above 0 and at most 10\n");
    return 2;
  }
  for (const DataSet& set : data_sets) {
    auto records = static_cast<std::int32_t>(
        std::max(1.0, std::round(scale * static_cast<double>(set.full_count))));
    write_data_set(set, argv[1], records);
    std::printf("%s: %d records\n", set.name, records);
  }
  return 0;
}
