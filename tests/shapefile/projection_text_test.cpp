/*
 * Checks the reader of projection text through real files on disk, and the comparison of
 * coordinate systems through pairs of strings. Both tests run a table of cases, so a new rule is
 * one more row. The comparison answers 0 when two texts match and 1 when they differ or cannot be
 * compared.
 */
#include "shapefile/projection_text.hpp"

#include <gtest/gtest.h>

#include "support/shapefile_writer.hpp"
#include "support/temp_dir.hpp"

namespace {

std::string read_text_of(const std::string& content) {
  TempDir dir;
  InputFile file{nullptr, dir.file("a.prj")};
  write_file_text(file.name, content);
  file.stream = std::fopen(file.name.c_str(), "rb");
  // A marker, so a reader that leaves its output untouched fails the rows that expect an empty
  // text.
  std::string text = "not read";
  read_projection_text(file, &text);
  std::fclose(file.stream);
  return text;
}

}  // namespace

TEST(ProjectionText, KeepsTheTextUpToTheLastBracket) {
  // 2 + 2040 + 10 = 2052 characters. The expected 2049 end at the seventh closing bracket, so here
  // the length limits the text and not the last bracket.
  const std::string long_text = "A[" + std::string(2040, 'x') + "]]]]]]]]]]";
  const struct {
    std::string content;
    std::string text;
  } cases[] = {
      {"GEOGCS[\"x\",UNIT[\"Degree\",1]]\r\n", "GEOGCS[\"x\",UNIT[\"Degree\",1]]"},
      {"A[1]] trailing", "A[1]]"},
      {"no bracket at all", ""},
      {"", ""},
      {long_text, long_text.substr(0, 2049)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content.substr(0, 40));
    EXPECT_EQ(read_text_of(c.content), c.text);
  }
}

TEST(CoordinateSystems, CompareTolerantly) {
  const std::string nad27 =
      "GEOGCS[\"GCS_North_American_1927\",DATUM[\"D_North_American_1927\",SPHEROID[\"Clarke_1866\","
      "6378206.4,294.9786982]],PRIMEM[\"Greenwich\",0],UNIT[\"Degree\",0.017453292519943295]]";
  std::string many_tokens_a = "A";
  std::string many_tokens_b = "A";
  // The texts differ only at number 250, so a comparison that gave up early would wrongly answer 0
  // for the last row.
  for (int i = 0; i < 300; ++i) {
    many_tokens_a += "[" + std::to_string(i);
    many_tokens_b += "[" + std::to_string(i == 250 ? 9999 : i);
  }
  const struct {
    std::string first;
    std::string second;
    // The tolerance grows with the numbers: 1e-10 apart still matches at 600, while 2e-12 apart
    // differs beside 0.
    int result;
  } cases[] = {
      {"", "", 1},
      {"", "A[1]", 1},
      {nad27, nad27, 0},
      {"geogcs[\"WGS 84\"]", "GEOGCS[ \"WGS 84\" ]\n", 0},
      {"GEOGCS[\"WGS84\"]", "GEOGCS[WGS84]", 0},
      {"A[\"WGS 84\"]", "A[\"WGS  84\"]", 1},
      {"A[1.0]", "A[1]", 0},
      {"A[0.0174532925199433]", "A[0.017453292519943295]", 0},
      {"A[600]", "A[600.0000000001]", 0},
      {"A[298.257223563]", "A[298.257223564]", 1},
      {"A[0]", "A[0.000000000002]", 1},
      {"A[+1]", "A[1]", 1},
      {"A[1984abc]", "A[1984xyz]", 0},
      {"A[.5]", "A[0.5]", 0},
      {"A[-]", "A[0]", 0},
      {"A[1e400]", "A[1.0e400]", 1},  // both infinite: no number to compare
      {"A[0x10]", "A[0]", 0},
      {"A[1],AUTHORITY[\"EPSG\",4267]", "A[1]", 1},
      {many_tokens_a, many_tokens_a + " ", 0},
      {many_tokens_a, many_tokens_b, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first.substr(0, 60) + " | " + c.second.substr(0, 60));
    EXPECT_EQ(compare_coordinate_systems(c.first.c_str(), c.second.c_str()), c.result);
  }
  EXPECT_EQ(compare_coordinate_systems(nullptr, "A"), 1);
}
