// The shape record accessors and the measure locator, on any record
// content. Like the row loop, the content lies in a buffer that is at least
// as long as the type and counts of every layout (44 bytes), zeroed behind a
// shorter content.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_support.hpp"
#include "shapefile/byte_order.hpp"
#include "shapefile/shape_record.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kCountsEnd = 44;
  std::vector<unsigned char> buffer(std::max(size, kCountsEnd), 0);
  if (size > 0) std::memcpy(buffer.data(), data, size);
  const unsigned char* record = buffer.data();

  MeasureLocation measures;
  if (!run_to_fatal([&] { measures = shape_record_measures(record); })) return 0;
  shape_record_num_points(record);
  shape_record_num_parts(record);
  if (measures.count < 0) std::abort();
  if (measures.count > 0 && measures.offset < 20) std::abort();

  // The values are touched only where they lie inside the content.
  const auto content = static_cast<std::int64_t>(size);
  if (measures.count > 0 && measures.offset <= content &&
      (content - measures.offset) / 8 >= measures.count) {
    double sum = 0;
    for (std::int32_t k = 0; k < measures.count; ++k)
      sum += load_le_double(record + measures.offset + 8 * std::int64_t{k});
    static_cast<void>(sum);
  }
  return 0;
}
