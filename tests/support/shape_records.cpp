#include "support/shape_records.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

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

std::vector<std::vector<unsigned char>> read_shape_contents(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
  std::vector<std::vector<unsigned char>> contents;
  EXPECT_GE(bytes.size(), 100u) << path;
  std::size_t at = 100;
  while (at + 8 <= bytes.size()) {
    std::size_t length = 2 * (std::size_t{bytes[at + 4]} << 24 | std::size_t{bytes[at + 5]} << 16 |
                              std::size_t{bytes[at + 6]} << 8 | bytes[at + 7]);
    at += 8;
    if (length > bytes.size() - at) {
      ADD_FAILURE() << path << ": record " << contents.size() + 1 << " is cut short";
      break;
    }
    contents.emplace_back(bytes.begin() + at, bytes.begin() + at + length);
    at += length;
  }
  return contents;
}

namespace {

void append_be_int32(std::vector<unsigned char>* bytes, std::int32_t value) {
  auto v = static_cast<std::uint32_t>(value);
  for (int i = 3; i >= 0; --i) bytes->push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// The 100-byte header of .shp and .shx; the box is left at zero.
std::vector<unsigned char> file_header(std::size_t file_bytes, std::int32_t type) {
  std::vector<unsigned char> h;
  append_be_int32(&h, 9994);
  for (int i = 0; i < 5; ++i) append_be_int32(&h, 0);
  append_be_int32(&h, static_cast<std::int32_t>(file_bytes / 2));
  append_int32(&h, 1000);
  append_int32(&h, type);
  for (int i = 0; i < 8; ++i) append_double(&h, 0);
  return h;
}

}  // namespace

void write_shapefile(const std::string& base, std::int32_t type,
                     const std::vector<std::vector<unsigned char>>& contents) {
  std::vector<unsigned char> records, index;
  std::int32_t number = 0;
  for (const auto& content : contents) {
    append_be_int32(&index, static_cast<std::int32_t>((100 + records.size()) / 2));
    append_be_int32(&index, static_cast<std::int32_t>(content.size() / 2));
    append_be_int32(&records, ++number);
    append_be_int32(&records, static_cast<std::int32_t>(content.size() / 2));
    records.insert(records.end(), content.begin(), content.end());
  }
  for (auto [extension, body] : {std::pair{".shp", &records}, std::pair{".shx", &index}}) {
    std::vector<unsigned char> file = file_header(100 + body->size(), type);
    file.insert(file.end(), body->begin(), body->end());
    std::ofstream(base + extension, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
  }
}
