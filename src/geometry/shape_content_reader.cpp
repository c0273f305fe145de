#include "geometry/shape_content_reader.hpp"

#include <cstdarg>

#include "base/text_buffer.hpp"

namespace {

// Reads a count at `offset`, refusing a negative one and one whose `width`
// bytes per item could not fit in the content at all. Counts are at most
// 2^31 - 1, so every size computed from them below fits in 64 bits.
bool read_count(const unsigned char* content, std::size_t length, std::size_t offset,
                std::size_t width, const char* what, std::uint32_t* count, std::string* error) {
  if (length < offset + 4)
    return refuse_record(error, "shape record of %zu bytes ends before its %s", length, what);
  std::int32_t value = load_le_int32(content + offset);
  if (value < 0) return refuse_record(error, "shape record has a negative %s (%d)", what, value);
  if (static_cast<std::uint64_t>(value) > length / width)
    return refuse_record(error, "shape record of %zu bytes cannot hold its %s (%d)", length, what,
                         value);
  *count = static_cast<std::uint32_t>(value);
  return true;
}

bool check_part_starts(const ShapeContent& shape, std::string* error) {
  std::int32_t previous = 0;
  for (std::uint32_t part = 0; part < shape.num_parts; ++part) {
    std::int32_t start = load_le_int32(shape.part_starts + 4 * std::size_t{part});
    if (part == 0 && start != 0)
      return refuse_record(error, "first part of the shape record starts at point %d, not 0",
                           start);
    if (start < previous)
      return refuse_record(error,
                           "part %u of the shape record starts at point %d, before part %u (%d)",
                           part + 1, start, part, previous);
    if (static_cast<std::uint32_t>(start) >= shape.num_points)
      return refuse_record(error, "part %u of the shape record starts at point %d of %u", part + 1,
                           start, shape.num_points);
    previous = start;
  }
  return true;
}

// Places the point, Z and M arrays that follow the header of `head` bytes and
// checks them against the content length. The M part (range and values) is
// optional in the published layout: a record that ends before it has none.
bool place_arrays(const unsigned char* content, std::size_t length, std::size_t head,
                  ShapeContent* shape, std::string* error) {
  const std::uint64_t n = shape->num_points;
  std::uint64_t end = head + 16 * n;
  if (shape->kind != ShapeKind::point && shape->has_z) end += 16;  // Z range
  std::uint64_t z_at = end;
  if (shape->has_z) end += 8 * n;
  if (end > length)
    return refuse_record(error, "shape record of type %d with %u points needs %llu bytes, has %zu",
                         shape->type, shape->num_points, static_cast<unsigned long long>(end),
                         length);
  shape->xy = content + head;
  if (shape->has_z) shape->z = content + z_at;
  if (shape->has_m) {
    std::uint64_t m_at = shape->kind == ShapeKind::point ? end : end + 16;  // M range
    // A record without its M part carries no measures: it is read as the
    // geometry it holds (X, Y and Z), as other readers of the format do.
    if (m_at + 8 * n <= length)
      shape->m = content + m_at;
    else
      shape->has_m = false;
  }
  return true;
}

}  // namespace

bool refuse_record(std::string* error, const char* format, ...) {
  TextBuffer message;
  va_list args;
  va_start(args, format);
  text_append_v(message, format, args);
  va_end(args);
  *error = message.text;
  return false;
}

bool read_shape_content(const unsigned char* content, std::size_t length, ShapeContent* shape,
                        std::string* error) {
  *shape = ShapeContent{};
  if (length < 4)
    return refuse_record(error, "shape record of %zu bytes has no shape type", length);
  shape->type = load_le_int32(content);
  const ShapeTypeLayout* layout = find_shape_type(shape->type);
  if (layout == nullptr) return refuse_record(error, "unknown shape type %d", shape->type);
  shape->kind = layout->kind;
  shape->has_z = layout->has_z;
  shape->has_m = layout->has_m;
  switch (shape->kind) {
    case ShapeKind::null_shape:
      return true;
    case ShapeKind::point:
      shape->num_points = 1;
      return place_arrays(content, length, 4, shape, error);
    case ShapeKind::multipoint:
      return read_count(content, length, 36, 16, "number of points", &shape->num_points, error) &&
             place_arrays(content, length, 40, shape, error);
    case ShapeKind::polyline:
    case ShapeKind::polygon:
      if (!read_count(content, length, 36, 4, "number of parts", &shape->num_parts, error) ||
          !read_count(content, length, 40, 16, "number of points", &shape->num_points, error))
        return false;
      if ((shape->num_parts == 0) != (shape->num_points == 0))
        return refuse_record(error, "shape record has %u parts and %u points", shape->num_parts,
                             shape->num_points);
      if (44 + 4 * std::uint64_t{shape->num_parts} > length)
        return refuse_record(error, "shape record of %zu bytes cannot hold its %u part indexes",
                             length, shape->num_parts);
      shape->part_starts = content + 44;
      return place_arrays(content, length, 44 + 4 * std::size_t{shape->num_parts}, shape, error) &&
             check_part_starts(*shape, error);
  }
  return refuse_record(error, "unknown shape type %d", shape->type);
}
