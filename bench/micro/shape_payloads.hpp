// Geometry payloads as the row loop hands them to the engines (format word,
// SRID, then one shape record as stored in the .shp file), built in memory
// for the micro-benchmarks.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "geometry/payload_prefix.hpp"

namespace micro {

inline void put_int32(std::vector<unsigned char>& out, std::int32_t value) {
  unsigned char bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
  out.insert(out.end(), bytes, bytes + 4);
}

inline void put_double(std::vector<unsigned char>& out, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<unsigned char>((bits >> (8 * i)) & 0xFF));
}

struct Vertex {
  double x, y, z, m;
};

// A ring or line of `count` vertices around (cx, cy); closed when `closed`,
// clockwise when `clockwise` (an outer ring), measures growing along it.
inline std::vector<Vertex> make_part(double cx, double cy, double radius, int count, bool closed,
                                     bool clockwise) {
  std::vector<Vertex> part;
  const int distinct = closed ? count - 1 : count;
  for (int i = 0; i < distinct; ++i) {
    const double angle = (clockwise ? -1 : 1) * 2 * M_PI * i / distinct;
    part.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle), 10.0 + i,
                    static_cast<double>(i)});
  }
  if (closed) part.push_back(part.front());
  return part;
}

inline std::vector<unsigned char> payload_prefix(std::int32_t srid) {
  std::vector<unsigned char> out;
  put_int32(out, kPayloadFormatWord);
  put_int32(out, srid);
  return out;
}

inline std::vector<unsigned char> point_payload(double x, double y) {
  std::vector<unsigned char> out = payload_prefix(4326);
  put_int32(out, 1);
  put_double(out, x);
  put_double(out, y);
  return out;
}

// A PolyLine (3), Polygon (5) or PolyLineZ (13, with its M part) record.
inline std::vector<unsigned char> multipart_payload(std::int32_t type,
                                                    const std::vector<std::vector<Vertex>>& parts) {
  std::vector<unsigned char> out = payload_prefix(4326);
  std::vector<Vertex> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  double box[4] = {all[0].x, all[0].y, all[0].x, all[0].y};
  for (const Vertex& v : all) {
    box[0] = std::min(box[0], v.x);
    box[1] = std::min(box[1], v.y);
    box[2] = std::max(box[2], v.x);
    box[3] = std::max(box[3], v.y);
  }
  put_int32(out, type);
  for (double value : box) put_double(out, value);
  put_int32(out, static_cast<std::int32_t>(parts.size()));
  put_int32(out, static_cast<std::int32_t>(all.size()));
  std::int32_t start = 0;
  for (const auto& part : parts) {
    put_int32(out, start);
    start += static_cast<std::int32_t>(part.size());
  }
  for (const Vertex& v : all) {
    put_double(out, v.x);
    put_double(out, v.y);
  }
  if (type == 13) {
    put_double(out, 10.0);
    put_double(out, 10.0 + static_cast<double>(all.size()));
    for (const Vertex& v : all) put_double(out, v.z);
    put_double(out, 0.0);
    put_double(out, static_cast<double>(all.size()));
    for (const Vertex& v : all) put_double(out, v.m);
  }
  return out;
}

struct NamedPayload {
  const char* name;
  std::vector<unsigned char> bytes;
};

// One of each shape the benchmark data sets hold, of a typical size.
inline std::vector<NamedPayload> sample_payloads() {
  return {
      {"point", point_payload(12.5, 41.9)},
      {"polyline_2x10", multipart_payload(3, {make_part(10, 40, 0.1, 10, false, false),
                                              make_part(10.5, 40, 0.1, 10, false, false)})},
      {"polygon_60_hole_20", multipart_payload(5, {make_part(10, 40, 1.0, 60, true, true),
                                                   make_part(10, 40, 0.3, 20, true, false)})},
      {"polylinez_m_20", multipart_payload(13, {make_part(10, 40, 0.1, 20, false, false)})},
  };
}

}  // namespace micro
