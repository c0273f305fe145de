// Real shapefiles loaded by the binary and read back with GDAL: the layer
// must validate as a GeoPackage and hold, feature by feature, the geometry
// and attributes that GDAL's shapefile reader finds in the data set.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/e2e_run.hpp"
#include "support/gdal_oracle.hpp"

namespace {

// One case of RealData. The last component of path becomes the file base name, the table name and
// the test name, so it has to be distinct within the list and valid as all three. A case with a
// reference needs an srid too, because the reference is registered under that number.
struct RealDataSet {
  const char* path;       // base path under the source tree
  const char* srid;       // "" for none: the data set has no .prj
  const char* reference;  // srtext to register under srid first, "" when seeded
};

// GoogleTest finds this by argument-dependent lookup, so a failing case shows its path instead of
// the bytes of its three pointers.
void PrintTo(const RealDataSet& c, std::ostream* out) {
  *out << c.path;
}

const RealDataSet kRealDataSets[] = {
    {"data/nc", "4267", ""},
    // Latin-1 texts (language driver 0x57) and a coordinate system that is
    // not seeded.
    {"tests/data/olinda1", "9999",
     "GEOGCS[\"GRS 1980(IUGG, 1980)\",DATUM[\"D_unknown\",SPHEROID[\"GRS80\",6378137,"
     "298.257222101]],PRIMEM[\"Greenwich\",0],UNIT[\"Degree\",0.017453292519943295]]"},
    {"tests/data/storms_xyz", "", ""},
    {"tests/data/storms_xyzm", "", ""},
    {"tests/data/point", "", ""},
    {"tests/data/pointm", "", ""},
    {"tests/data/pointz", "", ""},
    {"tests/data/multipoint", "", ""},
    {"tests/data/multipointm", "", ""},
    {"tests/data/multipointz", "", ""},
    {"tests/data/polyline", "", ""},
    {"tests/data/polylinem", "", ""},
    {"tests/data/polylinez", "", ""},
    {"tests/data/polygon", "", ""},
    {"tests/data/polygonm", "", ""},
    {"tests/data/polygonz", "", ""},
};

// No state is shared between cases: each builds its own E2eRun in the test body.
class RealData : public testing::TestWithParam<RealDataSet> {};

// Copies the data set into the run's directory, registers its coordinate system if the case has
// one, loads it, and then checks the result twice: against the shapefile as GDAL reads it, and as
// a GeoPackage.
TEST_P(RealData, LoadsWhatGdalReads) {
  const char* python = gdal_python();
  if (python == nullptr) GTEST_SKIP() << "no Python with GDAL's bindings";
  const RealDataSet& c = GetParam();
  const std::filesystem::path source = std::filesystem::path(MAPFEED_SOURCE_DIR) / c.path;
  const std::string name = source.filename().string();
  E2eRun run;
  // Missing files are skipped, as a set without a coordinate system has no .prj. The += appends to
  // the last component without a separator, so data/nc becomes data/nc.shp, where /= would give
  // data/nc/.shp.
  for (const char* extension : {".shp", ".shx", ".dbf", ".prj"}) {
    std::filesystem::path file = source;
    file += extension;
    if (std::filesystem::exists(file)) {
      std::filesystem::copy_file(file, run.dir.file(name + extension));
    }
  }
  // The names are relative because the binary runs inside the run's directory: "gis" there is the
  // gis.gpkg that run.gpkg() names.
  std::vector<std::string> arguments = {"-o", "create", "-l", name + ",geom",
                                        "-f", name,     "-D", "gis"};
  // Without an srid the option is left out altogether, not passed with an empty value.
  if (*c.srid != '\0') {
    arguments.push_back("-srid");
    arguments.push_back(c.srid);
  }
  if (*c.reference != '\0') {
    // The first run makes the catalogue in the empty file it finds and
    // stops, finding no reference; a file that was there stays.
    std::ofstream{run.gpkg()};
    // This run has the arguments of the real load below, so its stop can only come from the
    // reference that is still to be registered.
    const CommandResult stop = run_mapfeed(arguments, run.dir.path.string());
    // With a start position of 0, rfind can match only at the beginning of the text, so a result
    // of 0 means "starts with".
    ASSERT_EQ(stop.out.rfind(
                  std::string("\nSpatial reference ") + c.srid + " not found ... exiting.\n", 0),
              0u)
        << stop.out;
    // An empty string from exec_gpkg is the success value here. The srid is spliced in as a bare
    // number and the reference between single quotes, so a reference in the list must not contain
    // a single quote.
    ASSERT_EQ(exec_gpkg(run.gpkg(), std::string("INSERT INTO spatial_references (srid, srtext, "
                                                "falsem) VALUES (") +
                                        c.srid + ", '" + c.reference + "', 0)"),
              "");
  }
  const CommandResult load = run_mapfeed(arguments, run.dir.path.string());
  // Fatal, since without a layer the comparison and the validation would only repeat this failure.
  ASSERT_EQ(load.exit_code, 0) << load.out << load.err;
  EXPECT_EQ(load.err, "");

  const std::string script = std::string(MAPFEED_SOURCE_DIR) + "/tests/e2e/compare_with_ogr.py";
  // The script gets the base path of the copied shapefile, the GeoPackage and the layer's name, in
  // that order.
  const CommandResult compare =
      run_command(python, {script, run.dir.file(name), run.gpkg(), name}, run.dir.path.string());
  EXPECT_EQ(compare.exit_code, 0) << compare.out << compare.err;
  EXPECT_EQ(compare.out.rfind("same ", 0), 0u) << compare.out;

  // The validator is a module of the GDAL Python package, hence the same interpreter as the
  // comparison.
  const CommandResult validate = run_command(
      python, {"-m", "osgeo_utils.samples.validate_gpkg", run.gpkg()}, run.dir.path.string());
  EXPECT_EQ(validate.exit_code, 0) << validate.out << validate.err;
}

INSTANTIATE_TEST_SUITE_P(DataSets, RealData, testing::ValuesIn(kRealDataSets),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // directories are dropped: tests/data/pointz runs as pointz.
                           return std::filesystem::path(info.param.path).filename().string();
                         });

// A layer of GDAL's own in the GeoPackage: the load goes in beside it, and a
// load that replaces it leaves GDAL nothing of it to read.
TEST(RealDataFaults, GeoPackageOfGdalTakesALoadBesideItsLayer) {
  const char* python = gdal_python();
  if (python == nullptr) GTEST_SKIP() << "no Python with GDAL's bindings";
  E2eRun run;
  write_roads(run, 3);
  // GDAL creates the file before mapfeed sees it, with one feature in parks. The data set is
  // written out when the script ends and its objects are released.
  const CommandResult made =
      run_command(python,
                  {"-c",
                   "import sys; from osgeo import ogr; ogr.UseExceptions()\n"
                   "ds = ogr.GetDriverByName('GPKG').CreateDataSource(sys.argv[1])\n"
                   "layer = ds.CreateLayer('parks', geom_type=ogr.wkbPoint)\n"
                   "feature = ogr.Feature(layer.GetLayerDefn())\n"
                   "feature.SetGeometry(ogr.CreateGeometryFromWkt('POINT (1 2)'))\n"
                   "layer.CreateFeature(feature)\n",
                   run.gpkg()},
                  run.dir.path.string());
  ASSERT_EQ(made.exit_code, 0) << made.err;
  // Gives one line such as "parks:1 roads:3", leaving out a layer that GDAL does not find. The
  // line end that print adds is part of the expected texts.
  const auto counts = [&] {
    return run_command(python,
                       {"-c",
                        "import sys; from osgeo import ogr; ogr.UseExceptions()\n"
                        "ds = ogr.Open(sys.argv[1])\n"
                        "print(' '.join('%s:%d' % (ds.GetLayerByName(n).GetName(), "
                        "ds.GetLayerByName(n).GetFeatureCount()) for n in ('parks', 'roads') "
                        "if ds.GetLayerByName(n)))",
                        run.gpkg()},
                       run.dir.path.string())
        .out;
  };
  const std::string script = std::string(MAPFEED_SOURCE_DIR) + "/tests/e2e/compare_with_ogr.py";
  // The order matters. The first load adds roads and must leave the one feature of parks alone;
  // the second replaces parks with the same three points, so its count goes from 1 to 3 while
  // roads keeps its 3.
  for (const auto& [table, expected_counts] :
       {std::pair{"roads", "parks:1 roads:3\n"}, std::pair{"parks", "parks:3 roads:3\n"}}) {
    SCOPED_TRACE(table);
    // The mode is init both times, so it has to work for a table that does not exist yet as well
    // as for one that GDAL made. The data set stays roads; only the table changes.
    const CommandResult load =
        run_mapfeed({"-o", "init", "-l", std::string(table) + ",geom", "-f", "roads", "-D", "gis"},
                    run.dir.path.string());
    ASSERT_EQ(load.exit_code, 0) << load.out << load.err;
    const CommandResult compare = run_command(
        python, {script, run.dir.file("roads"), run.gpkg(), table}, run.dir.path.string());
    EXPECT_EQ(compare.out.rfind("same 3 features", 0), 0u) << compare.out << compare.err;
    const CommandResult validate = run_command(
        python, {"-m", "osgeo_utils.samples.validate_gpkg", run.gpkg()}, run.dir.path.string());
    EXPECT_EQ(validate.exit_code, 0) << validate.out << validate.err;
    EXPECT_EQ(counts(), expected_counts);
  }
}

TEST(RealDataFaults, MultipatchIsRefusedBeforeAnythingIsCreated) {
  E2eRun run;
  const std::filesystem::path source =
      std::filesystem::path(MAPFEED_SOURCE_DIR) / "tests/data/multipatch";
  // The three files are required: copy_file throws if one is missing, which fails the test.
  for (const char* extension : {".shp", ".shx", ".dbf"}) {
    std::filesystem::path file = source;
    file += extension;
    std::filesystem::copy_file(file, run.dir.file(std::string("multipatch") + extension));
  }
  const CommandResult load =
      run_mapfeed({"-o", "create", "-l", "multipatch,geom", "-f", "multipatch", "-D", "gis"},
                  run.dir.path.string());
  EXPECT_EQ(load.exit_code, 1);
  EXPECT_EQ(load.err, "\nUDT for shape type 31 not defined.\n");
  // The exit code and message alone would not show that the refusal came before the table was
  // made.
  EXPECT_FALSE(run.has_table("multipatch"));
}

}  // namespace
