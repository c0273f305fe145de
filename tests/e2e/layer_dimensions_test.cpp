// What gpkg_geometry_columns and gpkg_contents say of a layer must hold for
// every row in it, or GDAL's validation refuses the file: a Z (or M) flag of
// 1 for a layer that also holds geometries without it, an extent turned NaN
// by one point whose Y is not a number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "e2e/e2e_run.hpp"

namespace {

struct LayerLoad {
  std::int32_t type;
  std::vector<TestShape> shapes;
};

struct DimensionCase {
  const char* name;
  std::vector<LayerLoad> loads;  // a create, then appends
  const char* flags;             // z and m of the layer at the end
};

TestShape point_z_without_m(double x) {
  TestShape shape = make_point(shape_type::point_z, {x, 1, 2, 3});
  shape.omit_measures = true;
  return shape;
}

const DimensionCase kDimensionCases[] = {
    {"flat_layer_then_z_rows",
     {{shape_type::point, {make_point(1, {1, 1})}},
      {shape_type::point_z, {make_point(11, {2, 2, 5, 6})}}},
     "22"},
    {"z_layer_then_flat_rows",
     {{shape_type::point_z, {make_point(11, {2, 2, 5, 6})}},
      {shape_type::point, {make_point(1, {1, 1})}}},
     "22"},
    {"z_records_with_and_without_the_optional_m",
     {{shape_type::point_z, {make_point(11, {2, 2, 5, 6}), point_z_without_m(3)}}},
     "12"},
    {"z_records_all_with_m",
     {{shape_type::point_z, {make_point(11, {2, 2, 5, 6})}},
      {shape_type::point_z, {make_point(11, {3, 3, 5, 6})}}},
     "11"},
};

class LayerDimensions : public testing::TestWithParam<DimensionCase> {};

TEST_P(LayerDimensions, FlagsSayWhatEveryRowHolds) {
  const DimensionCase& test = GetParam();
  E2eRun run;
  for (std::size_t i = 0; i < test.loads.size(); ++i) {
    const LayerLoad& load = test.loads[i];
    std::vector<std::vector<std::string>> rows(load.shapes.size(), {"r", "1", "1.5", "", "T"});
    write_data_set(run.dir.file("roads"), load.type, load.shapes, roads_table(rows));
    const CommandResult result = run.run(i == 0 ? "create" : "append");
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  }
  EXPECT_EQ(run.value("SELECT z || m FROM gpkg_geometry_columns WHERE table_name = 'roads'"),
            test.flags);
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerDimensions, testing::ValuesIn(kDimensionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first row's envelope starts the extent, so it is the one that matters.
TEST(LayerExtent, PointWithoutANumberLeavesTheExtentOfTheOthers) {
  E2eRun run;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<TestShape> shapes = {make_point(1, {5, nan}), make_point(1, {1, 2}),
                                         make_point(1, {3, 4})};
  write_data_set(
      run.dir.file("roads"), shape_type::point, shapes,
      roads_table({{"a", "1", "1", "", "T"}, {"b", "2", "2", "", "T"}, {"c", "3", "3", "", "T"}}));
  const CommandResult result = run.run("create");
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(run.value("SELECT min_x || ' ' || min_y || ' ' || max_x || ' ' || max_y FROM "
                      "gpkg_contents WHERE table_name = 'roads'"),
            "1.0 2.0 3.0 4.0");
  EXPECT_EQ(run.value("SELECT count(*) FROM roads"), "3");
}

}  // namespace
