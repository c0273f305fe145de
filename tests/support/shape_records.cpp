/*
 * Cuts a .shp file into its record contents, each of which geometry_payload can wrap with a format
 * word and an SRID.
 */
#include "support/shape_records.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/shapefile_writer.hpp"

std::vector<unsigned char> geometry_payload(std::int32_t srid,
                                            const std::vector<unsigned char>& content) {
  std::vector<unsigned char> p;
  append_le_int32(p, 0x40000);
  append_le_int32(p, srid);
  p.insert(p.end(), content.begin(), content.end());
  return p;
}

std::vector<std::vector<unsigned char>> read_shape_contents(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
  std::vector<std::vector<unsigned char>> contents;
  EXPECT_GE(bytes.size(), 100u) << path;
  // Records start after the 100-byte file header. A shorter or unreadable file fails the check
  // above and skips the loop.
  std::size_t at = 100;
  while (at + 8 <= bytes.size()) {
    // The length is big-endian and counts 16-bit words: 0 0 0 10 means 20 bytes. The record number
    // in the first four bytes is not looked at.
    std::size_t length = 2 * (std::size_t{bytes[at + 4]} << 24 | std::size_t{bytes[at + 5]} << 16 |
                              std::size_t{bytes[at + 6]} << 8 | bytes[at + 7]);
    at += 8;
    // Compared with what is left, which cannot wrap because the loop condition keeps `at` within
    // the file.
    if (length > bytes.size() - at) {
      ADD_FAILURE() << path << ": record " << contents.size() + 1 << " is cut short";
      break;
    }
    contents.emplace_back(bytes.begin() + at, bytes.begin() + at + length);
    at += length;
  }
  return contents;
}
