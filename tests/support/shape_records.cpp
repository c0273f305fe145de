#include "support/shape_records.hpp"

#include <cstring>

namespace {

bool type_has_z(std::int32_t type) {
  return type == 9 || type == 10 || type == 19 || type == 20 || (type > 10 && type < 20);
}
bool type_has_m(std::int32_t type) {
  return (type > 10 && type < 20) || type > 20;
}
int family(std::int32_t type) {
  switch (type) {
    case 1:
    case 9:
    case 11:
    case 21:
      return 1;
    case 8:
    case 18:
    case 20:
    case 28:
      return 8;
    case 3:
    case 10:
    case 13:
    case 23:
      return 3;
    default:
      return 5;
  }
}

}  // namespace

void append_int32(std::vector<unsigned char>* bytes, std::int32_t value) {
  auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes->push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void append_double(std::vector<unsigned char>* bytes, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, 8);
  for (int i = 0; i < 8; ++i) bytes->push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

std::vector<unsigned char> shape_record(std::int32_t type,
                                        const std::vector<std::vector<Vertex>>& parts,
                                        bool omit_m) {
  std::vector<unsigned char> c;
  append_int32(&c, type);
  std::vector<Vertex> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  bool z = type_has_z(type), m = type_has_m(type) && !omit_m;
  if (family(type) == 1) {
    append_double(&c, all[0].x);
    append_double(&c, all[0].y);
    if (z) append_double(&c, all[0].z);
    if (m) append_double(&c, all[0].m);
    return c;
  }
  for (int i = 0; i < 4; ++i) append_double(&c, -99);  // a box that fits nothing
  if (family(type) == 3 || family(type) == 5) {
    append_int32(&c, static_cast<std::int32_t>(parts.size()));
    append_int32(&c, static_cast<std::int32_t>(all.size()));
    std::int32_t start = 0;
    for (const auto& part : parts) {
      append_int32(&c, start);
      start += static_cast<std::int32_t>(part.size());
    }
  } else {
    append_int32(&c, static_cast<std::int32_t>(all.size()));
  }
  for (const Vertex& v : all) append_double(&c, v.x), append_double(&c, v.y);
  if (z) {
    append_double(&c, -99), append_double(&c, -99);
    for (const Vertex& v : all) append_double(&c, v.z);
  }
  if (m) {
    append_double(&c, -99), append_double(&c, -99);
    for (const Vertex& v : all) append_double(&c, v.m);
  }
  return c;
}

std::vector<unsigned char> geometry_payload(std::int32_t srid,
                                            const std::vector<unsigned char>& content) {
  std::vector<unsigned char> p;
  append_int32(&p, 0x40000);
  append_int32(&p, srid);
  p.insert(p.end(), content.begin(), content.end());
  return p;
}
