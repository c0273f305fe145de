/*
 * Converts values in both directions between host variables and libpq. On the way in,
 * pg_make_params turns descriptor items into the parallel arrays of a parameterised query, sending
 * buffers as binary and other types as text. On the way out, pg_store_outputs writes the first row
 * of a result into the caller's variables. Geometry handling relies on the type OID and the
 * scratch space held in pg_session. Failures are raised as diagnostics and returned as false.
 */
#include "db/postgres_values.hpp"

#include <cerrno>
#include <cinttypes>
#include <cstdlib>
#include <cstring>

#include "db/datetime.hpp"
#include "db/dbk_var.hpp"
#include "db/diagnostics.hpp"
#include "db/postgres_session.hpp"
#include "db/sqlcodes.hpp"

namespace {

// Copies bytes instead of casting the pointer, since the string's data need not be aligned for T.
// Data shorter than T leaves the remaining bytes zero.
template <typename T>
T raw_value(const DescriptorItem& item) {
  T value{};
  std::memcpy(&value, item.data.data(), std::min(sizeof value, item.data.size()));
  return value;
}

bool store_integer(const char* text, HostVariable* out) {
  // strtoll sets errno on overflow but does not clear it on success, so a stale value would look
  // like a failure.
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  const bool fits16 = value >= INT16_MIN && value <= INT16_MAX;
  const bool fits32 = value >= INT32_MIN && value <= INT32_MAX;
  // For example, "40000" fits an int32 but is refused for an int16, and "12.5" is refused because
  // parsing stops at the point.
  if (errno != 0 || *end != '\0' || !(out->type == HostType::int16 ? fits16 : fits32)) {
    diag_raise(kSqlNumericOverflow, "22003", "value \"%s\" does not fit its host variable", text);
    return false;
  }
  if (out->type == HostType::int16) {
    *static_cast<std::int16_t*>(out->data) = static_cast<std::int16_t>(value);
  } else {
    *static_cast<std::int32_t*>(out->data) = static_cast<std::int32_t>(value);
  }
  return true;
}

bool store_var_buffer(const char* bytes, int length, HostVariable* out) {
  auto* var = static_cast<DbkVar*>(out->data);
  // One byte beyond the value is needed for the terminator: 10 bytes in a buffer of capacity 10
  // cause a reallocation to 11. The old contents are released first, not carried over.
  if (var->capacity < length + 1) {
    if ((var->data != nullptr && dbk_var_dealloc(var) < 0) || dbk_var_alloc(var, length + 1) < 0) {
      diag_raise(kSqlOutOfMemory, "53200", "cannot allocate %d bytes for a result", length + 1);
      return false;
    }
  }
  std::memcpy(var->data, bytes, static_cast<std::size_t>(length));
  var->data[length] = 0;
  dbk_var_setlen(var, length);
  return true;
}

// Reads row 0 and expects a non-NULL column, because PQgetvalue gives an empty string for NULL;
// pg_store_outputs filters those out beforehand.
bool store_value(const PGresult* result, int column, HostVariable* out) {
  const char* text = PQgetvalue(result, 0, column);
  switch (out->type) {
    case HostType::int16:
    case HostType::int32:
      return store_integer(text, out);
    case HostType::float64:
      *static_cast<double*>(out->data) = std::strtod(text, nullptr);
      return true;
    case HostType::text:
      // Text that is too long is cut without a diagnostic: "hello" with capacity 4 is stored as
      // "hel". With capacity 0 nothing is written, not even the terminator.
      if (out->capacity > 0) {
        const std::size_t room = static_cast<std::size_t>(out->capacity) - 1;
        const std::size_t size = std::min(std::strlen(text), room);
        std::memcpy(out->data, text, size);
        static_cast<char*>(out->data)[size] = '\0';
      }
      return true;
    case HostType::boolean:
      *static_cast<unsigned char*>(out->data) = text[0] == 't' ? 1 : 0;
      return true;
    case HostType::date: {
      // The server's ISO form: yyyy-mm-dd.
      char digits[9] = {};
      // Drops the hyphens, so 2024-03-09 becomes 20240309. Text of another length, such as a year
      // beyond 9999, leaves digits empty for the conversion below to judge.
      if (std::strlen(text) == 10) {
        std::memcpy(digits, text, 4);
        std::memcpy(digits + 4, text + 5, 2);
        std::memcpy(digits + 6, text + 8, 2);
      }
      if (dbk_text_to_date(digits, "yyyymmdd", static_cast<DateValue*>(out->data)) != 0) {
        diag_raise(kSqlBadDate, "22007", "date \"%s\" has no host form", text);
        return false;
      }
      return true;
    }
    case HostType::var_buffer:
      // The length comes from libpq, not strlen, so that zero bytes within the value are counted.
      return store_var_buffer(text, PQgetlength(result, 0, column), out);
  }
  return true;
}

}  // namespace

std::string pg_item_text(const DescriptorItem& item) {
  char text[64];
  switch (item.host_type) {
    case HostType::int16:
      return std::to_string(raw_value<std::int16_t>(item));
    case HostType::int32:
      return std::to_string(raw_value<std::int32_t>(item));
    case HostType::float64:
      // Seventeen significant digits are enough for a double to survive the trip through text
      // unchanged.
      std::snprintf(text, sizeof text, "%.17g", raw_value<double>(item));
      return text;
    case HostType::date:
      dbk_date_to_iso_text(raw_value<DateValue>(item), text, sizeof text);
      return text;
    case HostType::boolean:
      return raw_value<unsigned char>(item) != 0 ? "t" : "f";
    case HostType::text:
    case HostType::var_buffer:
      break;
  }
  return item.data;
}

bool pg_item_geometry(const DescriptorItem& item, std::vector<unsigned char>* ewkb,
                      GeometryInfo* info) {
  // Made on first use and kept in the session for later geometries.
  if (pg_session.scratch == nullptr) pg_session.scratch = make_geometry_scratch();
  const DbkVar* var = item.var;
  std::string error;
  // The checks before the decoder leave error empty, which selects the fallback message.
  if (var == nullptr || var->data == nullptr || var->length < 0 ||
      !decode_geometry_payload(var->data, static_cast<std::size_t>(var->length),
                               GeometryEncoding::ewkb, pg_session.scratch, ewkb, info, &error)) {
    diag_raise(kSqlBadGeometry, kSqlStateBadGeometry, "%s",
               error.empty() ? "no geometry payload" : error.c_str());
    return false;
  }
  return true;
}

// The values array points into params->storage, so storage must stay unmodified until the query
// has been sent. It is sized up front because growing it in the loop could move strings already
// pointed to.
bool pg_make_params(const DescriptorItem* items, int count, const std::vector<Oid>& types,
                    PgParams* params) {
  params->storage.assign(static_cast<std::size_t>(count), std::string());
  params->values.assign(static_cast<std::size_t>(count), nullptr);
  params->lengths.assign(static_cast<std::size_t>(count), 0);
  params->formats.assign(static_cast<std::size_t>(count), 0);
  params->has_geometry = false;
  std::vector<unsigned char> ewkb;
  for (int i = 0; i < count; ++i) {
    const DescriptorItem& item = items[i];
    std::string& bytes = params->storage[static_cast<std::size_t>(i)];
    // A negative indicator means NULL: the value pointer stays null, as libpq expects.
    if (item.indicator < 0) continue;
    if (item.host_type == HostType::var_buffer) {
      // A parameter beyond the known types, or a session whose geometry OID is 0, is treated as
      // plain bytes.
      const bool geometry = i < static_cast<int>(types.size()) &&
                            types[static_cast<std::size_t>(i)] == pg_session.geometry_oid &&
                            pg_session.geometry_oid != 0;
      if (geometry) {
        if (!pg_item_geometry(item, &ewkb, &params->geometry)) return false;
        if (params->geometry.is_null) continue;  // a null shape is SQL NULL
        params->has_geometry = true;
        // Copied, because ewkb is reused by the next geometry.
        bytes.assign(ewkb.begin(), ewkb.end());
      } else if (item.var != nullptr && item.var->data != nullptr) {
        bytes.assign(reinterpret_cast<const char*>(item.var->data),
                     static_cast<std::size_t>(std::max(item.var->length, 0)));
      }
      params->formats[static_cast<std::size_t>(i)] = 1;
    } else {
      bytes = pg_item_text(item);
    }
    // An empty string still has a non-null data pointer, so an empty buffer is sent as a
    // zero-length value, not as NULL.
    params->values[static_cast<std::size_t>(i)] = bytes.data();
    params->lengths[static_cast<std::size_t>(i)] = static_cast<int>(bytes.size());
  }
  return true;
}

// Surplus columns are ignored and surplus outputs left untouched. On failure, the outputs before
// the failing one have already been overwritten.
bool pg_store_outputs(const PGresult* result, HostVariable* outputs, int output_count) {
  const int columns = PQnfields(result);
  for (int i = 0; i < output_count && i < columns; ++i) {
    HostVariable* out = &outputs[i];
    const bool null = PQgetisnull(result, 0, i) != 0;
    if (out->indicator != nullptr) *out->indicator = null ? -1 : 0;
    if (null) {
      if (out->indicator == nullptr) {
        diag_raise(kSqlConversion, "22002", "a NULL value was fetched without an indicator");
        return false;
      }
      continue;
    }
    if (!store_value(result, i, out)) return false;
  }
  return true;
}
