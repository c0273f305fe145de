/*
 * Parses WKB through a bounds-checked cursor and builds the WKT as it goes. The functions share
 * one Reader: a failure clears `ok`, after which reads return 0 and loops stop, so read_geometry
 * can decide at the end between the text and "invalid: ...". put_body and put_member call each
 * other for the multi types. The two public readers differ only in where the geometry starts.
 */
#include "support/wkb_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

struct Reader {
  const unsigned char* at;
  const unsigned char* end;
  bool ok = true;
  std::string problem;
};

// Has to come before bytes are read. It compares counts, so `at` does not pass `end`, and once
// `ok` is false it stays false.
bool need(Reader* r, std::size_t bytes) {
  if (r->ok && static_cast<std::size_t>(r->end - r->at) < bytes) {
    r->ok = false;
    r->problem = "truncated";
  }
  return r->ok;
}

std::uint32_t get_uint32(Reader* r) {
  if (!need(r, 4)) return 0;
  std::uint32_t v = 0;
  // Goes from the highest byte down, so 01 00 00 00 gives 1 on hosts of either byte order.
  for (int i = 3; i >= 0; --i) v = v << 8 | r->at[i];
  r->at += 4;
  return v;
}

double get_double(Reader* r) {
  if (!need(r, 8)) return 0;
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | r->at[i];
  r->at += 8;
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}

struct Type {
  unsigned base;
  bool z, m;
  bool has_srid;
};

Type get_type(Reader* r) {
  if (!need(r, 5)) return {};
  if (*r->at++ != 1) {
    r->ok = false;
    r->problem = "not little-endian";
    return {};
  }
  std::uint32_t code = get_uint32(r);
  Type t{};
  // EWKB marks Z, M and SRID in the top three bits, ISO WKB by thousands. 0x20000001 is a point
  // with an SRID; 3001 is a point with Z and M, and 1003 a polygon with Z.
  if (code & 0xE0000000u) {
    t.z = code & 0x80000000u, t.m = code & 0x40000000u, t.has_srid = code & 0x20000000u;
    t.base = code & 0x0FFFFFFFu;
  } else {
    t.base = code % 1000;
    t.z = code / 1000 == 1 || code / 1000 == 3;
    t.m = code / 1000 == 2 || code / 1000 == 3;
  }
  return t;
}

const char* type_name(unsigned base) {
  static const char* const names[] = {"?",          "POINT",           "LINESTRING",  "POLYGON",
                                      "MULTIPOINT", "MULTILINESTRING", "MULTIPOLYGON"};
  return base < 7 ? names[base] : "?";
}

void put_coords(Reader* r, const Type& t, std::string* out) {
  int dims = 2 + t.z + t.m;
  for (int i = 0; i < dims; ++i) {
    if (i) *out += ' ';
    *out += wkt_number(get_double(r));
  }
}

void put_point_list(Reader* r, const Type& t, std::string* out) {
  std::uint32_t n = get_uint32(r);
  // A point takes at least 16 bytes, so a larger count cannot be true and is refused before
  // looping. No problem text is set, which read_geometry reports as "bad count".
  if (r->ok && n > static_cast<std::size_t>(r->end - r->at) / 16) r->ok = false;
  *out += '(';
  for (std::uint32_t i = 0; i < n && r->ok; ++i) {
    if (i) *out += ',';
    put_coords(r, t, out);
  }
  *out += ')';
}

// The body of a geometry of type t (after its type word), as WKT without name.
void put_body(Reader* r, const Type& t, std::string* out);

void put_member(Reader* r, const Type& parent, unsigned base, std::string* out) {
  Type t = get_type(r);
  if (!r->ok) return;
  // Members must repeat the parent's dimensions, and only the outermost geometry may carry an
  // SRID.
  if (t.base != base || t.z != parent.z || t.m != parent.m || t.has_srid) {
    r->ok = false;
    r->problem = "member of wrong type";
    return;
  }
  put_body(r, t, out);
}

void put_body(Reader* r, const Type& t, std::string* out) {
  switch (t.base) {
    case 1:
      *out += '(';
      put_coords(r, t, out);
      *out += ')';
      return;
    case 2:
      put_point_list(r, t, out);
      return;
    case 3: {
      std::uint32_t rings = get_uint32(r);
      *out += '(';
      for (std::uint32_t i = 0; i < rings && r->ok; ++i) {
        if (i) *out += ',';
        put_point_list(r, t, out);
      }
      *out += ')';
      return;
    }
    case 4:
    case 5:
    case 6: {
      std::uint32_t n = get_uint32(r);
      if (n == 0) {
        *out += "EMPTY";
        return;
      }
      *out += '(';
      for (std::uint32_t i = 0; i < n && r->ok; ++i) {
        if (i) *out += ',';
        // Subtracting 3 turns a multi type into its member type: 4 to 1, 5 to 2, 6 to 3. Members
        // are therefore simple types, and the recursion stops after one level.
        put_member(r, t, t.base - 3, out);
      }
      *out += ')';
      return;
    }
    default:
      r->ok = false;
      r->problem = "unknown type";
  }
}

std::string read_geometry(Reader r) {
  Type t = get_type(&r);
  std::string out;
  // The SRID sits between the type word and the body, so it must be read here. It is printed as
  // signed: FF FF FF FF gives -1.
  if (t.has_srid) out = "SRID=" + std::to_string(static_cast<std::int32_t>(get_uint32(&r))) + ";";
  out += type_name(t.base);
  out += t.z && t.m ? " ZM " : t.z ? " Z " : t.m ? " M " : " ";
  put_body(&r, t, &out);
  if (r.ok && r.at != r.end) r.ok = false, r.problem = "trailing bytes";
  // Text built before a failure is dropped, so a partial geometry is not mistaken for a result.
  return r.ok ? out : "invalid: " + (r.problem.empty() ? std::string("bad count") : r.problem);
}

}  // namespace

std::string wkt_number(double value) {
  // Handled apart so that the sign of a NaN does not show in the text.
  if (std::isnan(value)) return "nan";
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string wkb_to_wkt(const std::vector<unsigned char>& bytes) {
  return read_geometry(Reader{bytes.data(), bytes.data() + bytes.size(), true, {}});
}

std::string gpkg_blob_to_wkt(const std::vector<unsigned char>& blob) {
  if (blob.size() < 8 || blob[0] != 'G' || blob[1] != 'P' || blob[2] != 0)
    return "invalid: no GeoPackage header";
  static const std::size_t envelope_bytes[] = {0, 32, 48, 48, 64};
  // Bits 1 to 3 of the flags byte select the envelope size: flags 0x03 give indicator 1, 32 bytes,
  // and a geometry starting at 8 + 32 = 40.
  unsigned indicator = (blob[3] >> 1) & 7;
  if (indicator > 4) return "invalid: envelope indicator";
  std::size_t skip = 8 + envelope_bytes[indicator];
  if (blob.size() < skip) return "invalid: truncated header";
  return read_geometry(Reader{blob.data() + skip, blob.data() + blob.size(), true, {}});
}
