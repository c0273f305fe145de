#include "shapefile/byte_order.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "shapefile/input_file.hpp"
#include "support/fatal_capture.hpp"
#include "support/shapefile_writer.hpp"
#include "support/temp_dir.hpp"

namespace {

// Opens a file holding `bytes`; the stream stays open until the test ends.
struct BytesFile {
  TempDir dir;
  InputFile file;
  explicit BytesFile(const std::vector<unsigned char>& bytes) {
    file.name = dir.file("numbers.bin");
    write_file_bytes(file.name, bytes);
    file.stream = std::fopen(file.name.c_str(), "rb");
  }
  ~BytesFile() { std::fclose(file.stream); }
};

// Runs `check` once in this host's order and once with the flag flipped, the
// bytes then laid out as a host of the other order would hold them.
class ByteOrderTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    determine_host_byte_order();
    if (GetParam()) host_little_endian = host_little_endian != 0 ? 0 : 1;
  }
  void TearDown() override { determine_host_byte_order(); }
  // On a flipped run a value read is the reverse of the true one.
  bool flipped() const { return GetParam(); }
};

std::int32_t reversed(std::int32_t value) {
  swap_bytes_4(&value);
  return value;
}

}  // namespace

TEST(ByteOrder, HostTestFindsThisMachinesOrder) {
  determine_host_byte_order();
  const std::uint16_t one = 1;
  unsigned char first;
  std::memcpy(&first, &one, 1);
  EXPECT_EQ(host_little_endian, first == 1 ? 1 : 0);
}

TEST(ByteOrder, SwapsReverseTheBytes) {
  unsigned char two[] = {1, 2};
  unsigned char four[] = {1, 2, 3, 4};
  unsigned char eight[] = {1, 2, 3, 4, 5, 6, 7, 8};
  swap_bytes_2(two);
  swap_bytes_4(four);
  swap_bytes_8(eight);
  EXPECT_EQ(std::vector<unsigned char>(two, two + 2), (std::vector<unsigned char>{2, 1}));
  EXPECT_EQ(std::vector<unsigned char>(four, four + 4), (std::vector<unsigned char>{4, 3, 2, 1}));
  EXPECT_EQ(std::vector<unsigned char>(eight, eight + 8),
            (std::vector<unsigned char>{8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST_P(ByteOrderTest, ReadersTakeEachOrder) {
  std::vector<unsigned char> bytes = {0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0xFE, 0xFF};
  append_le_double(bytes, -2.5);
  BytesFile f(bytes);
  const auto host = [&](std::int32_t value) { return flipped() ? reversed(value) : value; };
  EXPECT_EQ(read_be_int32(f.file), host(256));
  EXPECT_EQ(read_le_int32(f.file), host(65536));
  EXPECT_EQ(read_le_int32(f.file), host(1));
  EXPECT_EQ(read_be_int32(f.file), host(16777216));
  std::uint16_t high = read_le_uint16(f.file);
  if (flipped()) swap_bytes_2(&high);
  EXPECT_EQ(high, 0xFFFE);
  double value = read_le_double(f.file);
  if (flipped()) swap_bytes_8(&value);
  EXPECT_EQ(value, -2.5);
}

TEST_P(ByteOrderTest, LoadsAndStoresInMemory) {
  // One byte in, so that a misaligned access would show under the sanitizer.
  unsigned char bytes[1 + 8] = {};
  store_le_int32(bytes + 1, 0x01020304);
  EXPECT_EQ(bytes[1], flipped() ? 1 : 4);
  EXPECT_EQ(load_le_int32(bytes + 1), 0x01020304);
  EXPECT_EQ(load_be_int32(bytes + 1), 0x04030201);
  store_le_double(bytes + 1, 1.25);
  EXPECT_EQ(load_le_double(bytes + 1), 1.25);
}

INSTANTIATE_TEST_SUITE_P(HostOrders, ByteOrderTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "flipped" : "native"; });

TEST(ByteOrder, ShortReadEndsTheRunNamingTheFile) {
  BytesFile f({1, 2, 3});
  EXPECT_EQ(fatal_message_of([&] { read_le_int32(f.file); }),
            "Unexpected end of file " + f.file.name + ".");
}
