#include "load/measure_floor.hpp"

#include <cstring>

#include "base/messages.hpp"
#include "cli/run_settings.hpp"
#include "shapefile/byte_order.hpp"
#include "shapefile/shape_record.hpp"

namespace {

constexpr double kMeasureFloor = -1e39;

// The type and the point and part counts end here in every record layout.
constexpr std::int32_t kRecordCountsEnd = 44;

#define MEASURE_REPLACED_FORMAT \
  "m value %g at %d is less than %g, using the spatial reference system falsem %g instead"

// Console and, with -log, the log.
void report_replaced_measure(double measure, std::int32_t k, double false_m) {
  report_console(MEASURE_REPLACED_FORMAT, measure, k, kMeasureFloor, false_m);
  if (run_settings.log_enabled) {
    report_log(MEASURE_REPLACED_FORMAT, measure, k, kMeasureFloor, false_m);
  }
}

}  // namespace

void apply_measure_floor(unsigned char* content, std::int32_t content_size, double false_m) {
  // The buffer always has room behind a short content (its capacity is at
  // least 32,768 bytes); zeroing it there, outside the payload length, keeps
  // the locator from reading counts left over from an earlier row.
  if (content_size < kRecordCountsEnd) {
    std::memset(content + content_size, 0,
                static_cast<std::size_t>(kRecordCountsEnd - content_size));
  }
  const MeasureLocation measures = shape_record_measures(content);
  if (measures.count <= 0) return;
  if (measures.offset < 4 || measures.offset > content_size ||
      (content_size - measures.offset) / 8 < measures.count) {
    return;
  }
  for (std::int32_t k = 0; k < measures.count; ++k) {
    unsigned char* value = content + measures.offset + 8 * std::int64_t{k};
    const double measure = load_le_double(value);
    if (measure < kMeasureFloor) {
      report_replaced_measure(measure, k, false_m);
      store_le_double(value, false_m);
    }
  }
}
