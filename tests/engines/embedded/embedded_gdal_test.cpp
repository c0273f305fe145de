// Real shapefiles loaded through the runtime into a GeoPackage, then checked
// by GDAL: the file validates, and every layer holds what GDAL itself reads
// from the shapefile. Runs where GDAL's tools are installed.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "engines/embedded/embedded_fixture.hpp"
#include "sqlclient/runtime.hpp"
#include "sqlclient/sqlcodes.hpp"
#include "support/gdal_oracle.hpp"

namespace {

// One shapefile and the table it is loaded into. The column type goes into CREATE TABLE and the
// numeric code into geometry_columns, so the two must agree in each row: ST_MultiPolygon goes with
// 11, ST_MultiLineString with 9.
struct RealFile {
  const char* path;  // under the source directory, without ".shp"
  const char* table;
  const char* column_type;
  int geometry_type;
  int srid;
};

// path                       table         column type            code  srid
constexpr RealFile kRealFiles[] = {
    {"data/nc", "nc", "ST_MultiPolygon", 11, 4267},
    {"tests/data/olinda1", "olinda", "ST_MultiPolygon", 11, 0},
    {"tests/data/storms_xyz", "storms_z", "ST_MultiLineString", 9, 0},
    {"tests/data/storms_xyzm", "storms_m", "ST_MultiLineString", 9, 0},
    {"tests/data/point", "point", "ST_Point", 1, 0},
    {"tests/data/pointz", "pointz", "ST_Point", 1, 0},
    {"tests/data/pointm", "pointm", "ST_Point", 1, 0},
    {"tests/data/multipoint", "multipoint", "ST_MultiPoint", 7, 0},
    {"tests/data/multipointz", "multipointz", "ST_MultiPoint", 7, 0},
    {"tests/data/polyline", "polyline", "ST_MultiLineString", 9, 0},
    {"tests/data/polylinem", "polylinem", "ST_MultiLineString", 9, 0},
    {"tests/data/polygon", "polygon", "ST_MultiPolygon", 11, 0},
    {"tests/data/polygonz", "polygonz", "ST_MultiPolygon", 11, 0},
};

// Compares each layer of the GeoPackage with GDAL's reading of its
// shapefile: counts, and each geometry's parts, rings and points (with Z, and
// M where GDAL reads one), rings compared in either direction. A Z file's
// M "no data" values are no M to GDAL.
constexpr const char* kCompareScript = R"(
import sys
from osgeo import ogr
ogr.UseExceptions()
MULTI = {ogr.wkbPolygon: ogr.ForceToMultiPolygon, ogr.wkbLineString: ogr.ForceToMultiLineString}
def canon(g, with_m):
    n = g.GetGeometryCount()
    if n == 0:
        pts = tuple(g.GetPointZM(i) if with_m else g.GetPoint(i) for i in range(g.GetPointCount()))
        return min(pts, pts[::-1])
    parts = [canon(g.GetGeometryRef(i), with_m) for i in range(n)]
    if ogr.GT_Flatten(g.GetGeometryType()) == ogr.wkbPolygon:
        return (parts[0], tuple(sorted(parts[1:])))
    return tuple(sorted(parts))
gpkg = ogr.Open(sys.argv[1])
bad = []
for pair in sys.argv[2:]:
    shp, name = pair.split('=')
    shapefile = ogr.Open(shp)
    src, dst = shapefile.GetLayer(0), gpkg.GetLayerByName(name)
    if src.GetFeatureCount() != dst.GetFeatureCount():
        bad.append(name + ': feature count')
    for f, g in zip(src, dst):
        a, b = f.GetGeometryRef(), g.GetGeometryRef()
        if a is None or b is None:
            if (a is None) != (b is None):
                bad.append('%s %d: null' % (name, f.GetFID()))
            continue
        a = MULTI.get(ogr.GT_Flatten(a.GetGeometryType()), lambda x: x)(a.Clone())
        with_m = a.IsMeasured()
        if a.Is3D() != b.Is3D() or (with_m and not b.IsMeasured()) or \
           ogr.GT_Flatten(a.GetGeometryType()) != ogr.GT_Flatten(b.GetGeometryType()) or \
           canon(a, with_m) != canon(b, with_m):
            bad.append('%s %d: %s / %s' % (name, f.GetFID(), a.ExportToIsoWkt()[:60],
                                           b.ExportToIsoWkt()[:60]))
print('\n'.join(bad) or 'same')
)";

// Returns the whole file, or an empty string if it cannot be opened.
std::string read_text(const std::string& path) {
  std::ifstream file(path);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Adds the load to the fixture: create the table, register its geometry column, insert the rows
// through a prepared statement, then index them. The connection must already be open.
class RealFilesTest : public EmbeddedTest {
 protected:
  // Loads one file as a load does, in transactions of 50 rows.
  void load(const RealFile& file) {
    std::string source = std::string(MAPFEED_SOURCE_DIR) + "/" + file.path + ".shp";
    std::string text = std::string("CREATE TABLE ") + file.table +
                       " (se_row_id integer not null, geom " + file.column_type + ");";
    run(text.c_str());
    // The SRID registered here is also the one written into each payload below: 4267 for nc, 0 for
    // the other files.
    text = std::string(
               "INSERT INTO geometry_columns (f_table_catalog, f_table_schema, "
               "f_table_name, f_geometry_column, geometry_type, srid) VALUES ('gis', "
               "USER, '") +
           file.table + "', 'geom', " + std::to_string(file.geometry_type) + ", " +
           std::to_string(file.srid) + ");";
    run(text.c_str());
    text = std::string("INSERT INTO ") + file.table + " (se_row_id, geom) VALUES (?, ?);";
    sql_prepare("istmt", text.c_str());
    // Two items, one for each marker in the INSERT.
    sql_allocate_descriptor("idesc", 2);
    sql_describe_input("istmt", "idesc");
    ASSERT_EQ(sqlcode(), 0) << last_error();
    DbkVar var;
    // One buffer serves all rows and is allocated again only when a payload exceeds its capacity;
    // a payload of 40000 bytes would not fit the first 32768.
    ASSERT_EQ(dbk_var_alloc(&var, 32768), 0);
    std::int32_t row_id = 0;
    sql_begin_work();
    for (const std::vector<unsigned char>& payload : read_shape_payloads(source, file.srid)) {
      if (payload.size() > static_cast<std::size_t>(var.capacity)) {
        ASSERT_EQ(dbk_var_alloc(&var, static_cast<std::int32_t>(payload.size())), 0);
      }
      std::memcpy(dbk_var_getdata(&var), payload.data(), payload.size());
      // The buffer is often larger than the payload, so the length has to be set for each row;
      // otherwise the row would go in with the length of an earlier one.
      dbk_var_setlen(&var, static_cast<std::int32_t>(payload.size()));
      ++row_id;
      // Items count from 1 in marker order: se_row_id, then geom. Row ids start at 1 as well,
      // since the counter is raised before it is bound.
      sql_set_descriptor_value("idesc", 1, 0, HostType::int32, &row_id);
      sql_set_descriptor_value("idesc", 2, 0, HostType::var_buffer, &var);
      sql_execute_using("istmt", "idesc");
      ASSERT_EQ(sqlcode(), 0) << file.path << " row " << row_id << ": " << last_error();
      // Rows 50, 100 and so on end one transaction and open the next. With nc's 100 rows the
      // second switch comes after the last row, so the commit below the loop closes an empty
      // transaction and must still give 0.
      if (row_id % 50 == 0) {
        sql_commit_work();
        sql_begin_work();
      }
    }
    sql_commit_work();
    ASSERT_EQ(sqlcode(), 0) << last_error();
    dbk_var_dealloc(&var);
    // The next file uses the names istmt and idesc again, so both are released here.
    sql_free_statement("istmt");
    sql_deallocate_descriptor("idesc");
    // The index is created once the rows are in, so it has to take up geometries already stored.
    // The test checks this by comparing its entry count with the table's non-null geometries.
    text = std::string("CREATE INDEX ") + file.table + "_ix2 ON " + file.table +
           "(geom ST_Geometry_ops) USING rtree;";
    run(text.c_str());
  }
};

// Loads all the files into one GeoPackage, then examines it from outside in stages: SQLite
// queries, GDAL's validator, the comparison script and an ogrinfo report. Only the SQLite stage
// does without GDAL.
TEST_F(RealFilesTest, GdalValidatesTheFileAndReadsTheSameGeometries) {
  connect();
  for (const RealFile& file : kRealFiles) {
    // Names the file in failures raised inside load() and run(), whose own lines are the same for
    // each file.
    SCOPED_TRACE(file.path);
    load(file);
  }
  // The session ends before the checks, so they see what it left in the file and not the state of
  // an open connection.
  sql_disconnect();
  ASSERT_EQ(sqlcode(), 0);
  EXPECT_EQ(query("SELECT count(*) FROM nc"), "100");
  for (const RealFile& file : kRealFiles) {
    std::string table = file.table;
    // rtreecheck looks at the index's internal structure and answers "ok" if it is consistent. It
    // does not prove that each geometry is indexed, hence the count that follows.
    EXPECT_EQ(query("SELECT rtreecheck('rtree_" + table + "_geom')"), "ok") << table;
    EXPECT_EQ(query("SELECT count(*) FROM rtree_" + table + "_geom"),
              query("SELECT count(*) FROM " + table + " WHERE geom NOT NULL"))
        << table;
  }
  // The two flags are joined as text, z first: "00" is neither Z nor M, "01" is M without Z.
  EXPECT_EQ(query("SELECT z || m FROM gpkg_geometry_columns WHERE table_name = 'nc'"), "00");
  EXPECT_EQ(query("SELECT z || m FROM gpkg_geometry_columns WHERE table_name = 'storms_m'"), "01");
  EXPECT_EQ(query("SELECT z || m FROM gpkg_geometry_columns WHERE table_name = 'pointm'"), "01");
  // The skip stands after the SQLite checks, so those still run on a machine without GDAL.
  const char* found = gdal_python();
  if (found == nullptr || std::system("ogrinfo --version >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "GDAL's tools are not installed";
  const std::string python = found;

  std::string out = dir + "/out.txt";
  // Both output streams go to out.txt, which is shown only if the validator exits with something
  // other than 0.
  std::string command =
      python + " -m osgeo_utils.samples.validate_gpkg " + path + " >" + out + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << read_text(out);

  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // script before Python opens it.
  std::ofstream(dir + "/compare.py") << kCompareScript;
  command = python + " " + dir + "/compare.py " + path;
  for (const RealFile& file : kRealFiles) {
    // Each argument has the form shapefile=table, such as ".../data/nc.shp=nc". The script splits
    // it at "=" and expects two parts, so the source path must not contain that character.
    command += std::string(" ") + MAPFEED_SOURCE_DIR + "/" + file.path + ".shp=" + file.table;
  }
  command += " >" + out + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  // The script prints "same" only when it has collected no difference. Comparing the whole output,
  // with print's newline, also makes any warning or traceback fail the test.
  EXPECT_EQ(read_text(out), "same\n");

  command = "ogrinfo -so " + path + " nc >" + out + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string report = read_text(out);
  // NAD27 is the datum name behind EPSG code 4267, nc's srid, so finding it shows that the
  // reference system was stored along with the geometries.
  for (const char* expected : {"Layer name: nc", "Geometry: Multi Polygon", "Feature Count: 100",
                               "Extent: (-84.323853, 33.881992) - (-75.456978, 36.589649)", "NAD27",
                               "FID Column = se_row_id", "Geometry Column = geom"}) {
    EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
  }
}

}  // namespace
