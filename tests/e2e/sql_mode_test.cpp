// Whole runs of the built binary in "sql" mode: standard output, standard
// error, exit status and the log file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "build_constants.hpp"
#include "support/run_command.hpp"
#include "support/shapefile_writer.hpp"
#include "support/temp_dir.hpp"

namespace {

// Blanks at the end of some entries are part of the expected text, as the comparison is byte for
// byte. The sql form lists no -srid; the second argument list of the usage test relies on that.
const std::vector<std::string> kUsageLines = {
    "Usage:",
    "",
    "mapfeed -o { create | init } -l <tabname,colname> -f <filename> ",
    "        -D <database> [ -s <server> ] [ -u <username> -p <password> ] ",
    "        [ -b <begin_row> ]",
    "        [ -e <end_row> ]",
    "        [ -c <commit_interval> ] ",
    "        [ -in <dbspace> ]",
    "        [ -put <sbspace_list> ]",
    "        [ -ext <initial_extent_size> ]",
    "        [ -next <next_extent_size> ]",
    "        [ -ic ]",
    "        [ -noidx ]",
    "        [ -srid <srid> ]",
    "        [ -log [ <directory> ] ]",
    "",
    "mapfeed -o append -l <tabname,colname> -f <filename>",
    "        -D <database> [ -s <server> ] [ -u <username> -p <password> ] ",
    "        [ -b <begin_row> ]",
    "        [ -e <end_row> ]",
    "        [ -c <commit_interval> ] ",
    "        [ -ic ]",
    "        [ -log [ <directory> ] ]",
    "",
    "mapfeed -o sql -l <tabname,colname> -f <filename>",
    "        [ -in <dbspace> ]",
    "        [ -put <sbspace_list> ]",
    "        [ -ext <initial_extent_size> ]",
    "        [ -next <next_extent_size> ]",
    "        [ -log [ <directory> ] ] ",
    "",
    "mapfeed -V",
};

std::string usage_on_stderr() {
  std::string text = "\n";
  for (std::size_t i = 0; i < kUsageLines.size(); ++i)
    text += kUsageLines[i] + (i + 1 < kUsageLines.size() ? "\n" : "");
  return text + "\n";
}

// Binary mode keeps line ends as they stand. A file that cannot be opened gives an empty string,
// not an error, so a missing log shows up in the caller's comparison; a check that some text is
// absent proves nothing on its own.
std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// The log with each time stamp replaced by HH:MM:SS, after checking its form.
std::string log_with_stamps_masked(const std::string& path) {
  const std::string log = file_text(path);
  EXPECT_TRUE(std::regex_search(log, std::regex("^\n([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]  ")))
      << log;
  // The line feed before and the two blanks after tie the pattern to the start of a line, so
  // digits inside a line stay. It would mask 99:99:99 as well: the ranges are checked above for
  // one stamp, not for later ones.
  return std::regex_replace(log, std::regex("\n[0-9]{2}:[0-9]{2}:[0-9]{2}  "), "\nHH:MM:SS  ");
}

// Ends in CR LF, while the log expected below has the text followed by plain line feeds, so a
// carriage return carried into the log would fail the comparison.
const std::string kPrj = "PROJCS[\"x\",UNIT[\"m\",1]]\r\n";

// A polygon Z data set of two records, two fields and a projection file.
void write_roads(const std::string& base) {
  // Coordinates stand in the order x, y, z, m. The ring repeats its first point to close and runs
  // clockwise, as a shapefile wants an outer ring. Its extremes give the bounding box in the log
  // test: x and y 0 to 2, z 1 to 3, m 5 to 6.
  const TestShape square =
      make_shape(shape_type::polygon_z,
                 {{{0, 0, 1, 5}, {0, 2, 1, 5}, {2, 2, 3, 6}, {2, 0, 3, 6}, {0, 0, 1, 5}}});
  // Two rows for two shapes, the square and a null shape. The field widths set numbers checked in
  // the log: a record is 1 + 20 + 2 = 23 bytes, the header 32 + 2 * 32 + 1 = 97.
  const TestTable table{{{"NAME", 'C', 20, 0}, {"LANES", 'N', 2, 0}}, {{"a", "1"}, {"b", "2"}}, {}};
  write_data_set(base, shape_type::polygon_z, {square, make_null_shape()}, table, kPrj);
}

// Builds the whole expected output for table roads with geometry column geom. The columns argument
// starts each column with a line feed and a tab and ends it with a comma, since the geometry
// column follows; an empty string leaves that column alone in the table. The type name and the
// code must belong together, as they go into different statements.
std::string statement_preview(const std::string& columns, const char* type, int code) {
  const std::string statements[] = {
      "{ DROP TABLE statement }\n\nDROP TABLE roads;",
      "{ DELETE FROM geometry_columns statement }\n\n"
      "DELETE FROM geometry_columns WHERE f_table_name = 'roads';",
      "{ CREATE TABLE statement }\n\nCREATE TABLE roads\n(\n\tse_row_id integer not null," +
          columns + "\n\tgeom " + type + "\n);",
      "{ INSERT INTO geometry_columns statement }\n\nINSERT INTO geometry_columns\n(\n"
      "        f_table_catalog,\n        f_table_schema,\n        f_table_name,\n"
      "        f_geometry_column,\n        geometry_type,\n        srid\n)\n"
      "VALUES ('<dbname>', USER, 'roads', 'geom', " +
          std::to_string(code) + ", 0);",
      "{ B-tree index statement }\n\nCREATE UNIQUE INDEX roads_ix1 ON roads(se_row_id) USING "
      "btree;",
      "{ Primary key constraint statement }\n\n"
      "ALTER TABLE roads ADD CONSTRAINT PRIMARY KEY (se_row_id)\n CONSTRAINT roads_pk;",
      "{ R-tree index statement }\n\n"
      "CREATE INDEX roads_ix2 ON roads(geom ST_Geometry_ops) USING rtree;",
      "{ Update statistics statement }\n\nUPDATE STATISTICS FOR TABLE roads;",
  };
  std::string out;
  // The line feed on both sides leaves an empty line between statements and makes each title start
  // with a line feed and a brace, which the log test and the fault cases search for.
  for (const std::string& s : statements) out += "\n" + s + "\n";
  return out;
}

const std::string kRoadsPreview =
    statement_preview("\n\tNAME char(20),\n\tLANES smallint,", "ST_MultiPolygon", 11);

}  // namespace

TEST(SqlMode, UsageTextByteForByte) {
  TempDir dir;
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, {"-o", "sql", "-l", "roads,geom", "-f", "x", "-srid", "4"}}) {
    const CommandResult result = run_mapfeed(arguments, dir.path.string());
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, usage_on_stderr());
  }
}

TEST(SqlMode, VersionBanner) {
  TempDir dir;
  const CommandResult result = run_mapfeed({"-V"}, dir.path.string());
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, std::string("\nSpatial Dorvane Module mapfeed utility, version ") +
                            kVersionText + "\n\nBuilt " + kBuildTimeText + " with " +
                            kBuildEnvironmentText + "\n");
}

TEST(SqlMode, PreviewAndLogOfAGeneratedDataSet) {
  TempDir dir;
  std::filesystem::create_directory(dir.path / "data");
  write_roads(dir.file("data/roads"));
  // The log is compared as a whole further down, so a run that appended to this file instead of
  // starting afresh would fail.
  write_file_text(dir.file("data/roads.log"), "an old log that must go\n");
  const CommandResult result = run_mapfeed(
      {"-o", "sql", "-l", "Roads,GEOM", "-f", "data/roads.shp", "-log"}, dir.path.string());
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, kRoadsPreview);

  const std::string shape_report =
      "File code                  = 9994\n"
      "File length (16-bit words) = %LENGTH%\n"
      "Version                    = 1000\n"
      "Shape type                 = 15\n"
      "\n"
      "Bounding box xmin          = 0.000000\n"
      "Bounding box ymin          = 0.000000\n"
      "Bounding box xmax          = 2.000000\n"
      "Bounding box ymax          = 2.000000\n"
      "Bounding box zmin          = 1.000000\n"
      "Bounding box zmax          = 3.000000\n"
      "Bounding box mmin          = 5.000000\n"
      "Bounding box mmax          = 6.000000\n";
  auto with_length = [&](int words) {
    return std::regex_replace(shape_report, std::regex("%LENGTH%"), std::to_string(words));
  };
  // Records: 8 + 4 + 32 + 8 + 4 + 80 + 16 + 40 + 16 + 40 bytes, then 8 + 4.
  const int shp_words = (100 + 248 + 12) / 2;
  // shp_words comes to 360 / 2 = 180. The index has a 100-byte header, 50 words, and 8 bytes for
  // each of the two records, 8 words together, hence 58. The blocks stand in the order the run
  // must log them, with the statements added last.
  std::string expected =
      "\nHH:MM:SS  Spatial Dorvane Module mapfeed utility, version " + std::string(kVersionText) +
      "\n"
      "\nHH:MM:SS  Information from command line ...\n\n"
      "        -o sql\n"
      "        -l roads,geom\n"
      "        -f data/roads\n"
      "      -log\n"
      "\nHH:MM:SS  Header info from data/roads.dbf ...\n\n"
      "File code                  = 3\n"
      "Year                       = 126\n"
      "Month                      = 1\n"
      "Day                        = 2\n"
      "Number of records          = 2\n"
      "Number of bytes in header  = 97\n"
      "Number of bytes in record  = 23\n"
      "Number of fields           = 2\n"
      "\n"
      " Field            fnam    ftyp    flen    fdec\n\n"
      "     1            NAME       C      20       0\n"
      "     2           LANES       N       2       0\n"
      "\n"
      "\nHH:MM:SS  Header info from data/roads.shp ...\n\n" +
      with_length(shp_words) + "\n" + "\nHH:MM:SS  Header info from data/roads.shx ...\n\n" +
      with_length(50 + 8) + "\n" +
      "\nHH:MM:SS  Coordinate system info from data/roads.prj ...\n\n"
      "PROJCS[\"x\",UNIT[\"m\",1]]\n"
      "\nHH:MM:SS  Code page UTF-8 from the texts of data/roads.dbf, which are all valid UTF-8\n";
  std::string preview = kRoadsPreview;
  // The log holds the same statements as standard output, with a stamp before each title. No line
  // inside a statement starts with a brace, so the replacement touches the eight titles and
  // nothing else.
  expected += std::regex_replace(preview, std::regex("\n\\{ "), "\nHH:MM:SS  { ");
  EXPECT_EQ(log_with_stamps_masked(dir.file("data/roads.log")), expected);
}

TEST(SqlMode, MissingFilesAreNamedInOrder) {
  // The first case lacks both .shp and .shx but must name the .shp alone, which shows that it is
  // looked at before the .shx.
  const struct {
    std::vector<const char*> removed;
    std::string message;
  } cases[] = {
      {{".shp", ".shx"}, "File open failed for file roads.shp.\n\nNo such file or directory."},
      {{".shx"},
       "File open failed for file roads.shx.\n\nNo such file or directory. GDAL makes the index "
       "again from the shapes:\n    SHAPE_RESTORE_SHX=YES ogrinfo roads.shp"},
      {{".dbf"}, "File open failed for file roads.dbf.\n\nNo such file or directory."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    TempDir dir;
    write_roads(dir.file("roads"));
    for (const char* suffix : c.removed)
      std::filesystem::remove(dir.file(std::string("roads") + suffix));
    const CommandResult result =
        run_mapfeed({"-o", "sql", "-l", "roads,geom", "-f", "roads", "-log"}, dir.path.string());
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "\n" + c.message + "\n");
    // Although -log was given, no log may be there: a data set that cannot be opened ends the run
    // before the log file is made.
    EXPECT_FALSE(std::filesystem::exists(dir.file("roads.log")));
  }
}

TEST(SqlMode, LogDirectoryAbsentProjectionAndCapitalSuffixes) {
  TempDir dir;
  write_roads(dir.file("ROADS"));
  // These three files get the lower-case base name that -f asks for, and the next step gives the
  // .shp a capital suffix. ROADS.prj is not renamed but removed, so the data set has no projection
  // file, which the log reports without failing the run.
  for (const char* suffix : {".shp", ".shx", ".dbf"})
    std::filesystem::rename(dir.file(std::string("ROADS") + suffix),
                            dir.file(std::string("roads") + suffix));
  std::filesystem::rename(dir.file("roads.shp"), dir.file("roads.SHP"));
  std::filesystem::remove(dir.file("ROADS.prj"));
  std::filesystem::create_directory(dir.path / "logs");
  const CommandResult result =
      run_mapfeed({"-o", "sql", "-l", "roads,geom", "-f", dir.file("roads"), "-log", "logs"},
                  dir.path.string());
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, kRoadsPreview);
  const std::string log = log_with_stamps_masked(dir.file("logs/roads.log"));
  EXPECT_NE(log.find("\nHH:MM:SS  Header info from " + dir.file("roads.SHP") + " ...\n"),
            std::string::npos);
  EXPECT_NE(log.find("\nHH:MM:SS  Coordinate system UNKNOWN  ... file " + dir.file("roads.prj") +
                     " not found.\n"),
            std::string::npos);
}

// Data sets from old tools carry their suffixes in capitals, a few in mixed
// case; -f may name the .shp file with the suffix as it stands on disk.
TEST(SqlMode, SuffixesInAnyLetterCase) {
  // The first three members are the suffixes on disk, typed is the -f argument. It agrees with the
  // disk, differs from it in case or has no suffix; the last case mixes styles, so one file's
  // suffix does not tell the others'.
  const struct {
    const char* shp;
    const char* shx;
    const char* dbf;
    const char* typed;
  } cases[] = {
      {".SHP", ".SHX", ".DBF", "roads.SHP"}, {".SHP", ".SHX", ".DBF", "roads.shp"},
      {".SHP", ".SHX", ".DBF", "roads"},     {".shp", ".shx", ".dbf", "roads.SHP"},
      {".Shp", ".Shx", ".Dbf", "roads.Shp"}, {".shp", ".SHX", ".Dbf", "roads"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.shp) + c.shx + c.dbf + " -f " + c.typed);
    TempDir dir;
    write_roads(dir.file("roads"));
    // Where a case keeps a lower-case suffix, as the fourth does throughout, both paths are equal
    // and rename does nothing. The first pair is spelled out because the list needs a typed
    // element to deduce its type from.
    for (const auto& [from, to] : {std::pair{".shp", c.shp}, {".shx", c.shx}, {".dbf", c.dbf}})
      std::filesystem::rename(dir.file(std::string("roads") + from),
                              dir.file(std::string("roads") + to));
    const CommandResult result =
        run_mapfeed({"-o", "sql", "-l", "roads,geom", "-f", c.typed, "-log"}, dir.path.string());
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, kRoadsPreview);
    const std::string log = log_with_stamps_masked(dir.file("roads.log"));
    // The log names files as they stand on disk, not as typed: the second case has -f roads.shp
    // but must log roads.SHP.
    EXPECT_NE(log.find("Header info from roads" + std::string(c.shp) + " ...\n"),
              std::string::npos);
    EXPECT_NE(log.find("Header info from roads" + std::string(c.dbf) + " ...\n"),
              std::string::npos);
  }
}

// Fatal ends after the log is open: standard error only, the log keeps what
// came before.
TEST(SqlMode, DataSetFaultsEndTheRun) {
  const TestShape point = make_point(shape_type::point, {1, 2});
  // The out member is what standard output must hold when the run ends. The first two faults stop
  // it before any statement; the other two come after the DROP and DELETE previews are out. The
  // cut position is found in kRoadsPreview but used on another preview, which works because the
  // text before CREATE TABLE depends on no argument of statement_preview.
  const struct {
    const char* name;
    std::int32_t shape_type;
    TestTable table;
    std::size_t shp_cut;  // 0: whole file
    std::string out;
    std::string err;
  } cases[] = {
      {"bad field name",
       1,
       {{{"MY-NAME", 'C', 4, 0}}, {{"x"}}, {}},
       0,
       "",
       "Field 1 name \"MY-NAME\" is not a valid SQL identifier."},
      {"short shape file",
       1,
       {{{"NAME", 'C', 4, 0}}, {{"x"}}, {}},
       60,
       "",
       "Unexpected end of file roads.shp."},
      {"memo field",
       1,
       {{{"NOTE", 'M', 10, 0}}, {{"x"}}, {}},
       0,
       statement_preview("", "", 0).substr(0, kRoadsPreview.find("\n{ CREATE")),
       "Support for field type M not implemented."},
      {"multipatch",
       31,
       {{{"NAME", 'C', 4, 0}}, {{"x"}}, {}},
       0,
       statement_preview("", "", 0).substr(0, kRoadsPreview.find("\n{ CREATE")),
       "UDT for shape type 31 not defined."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    write_data_set(dir.file("roads"), c.shape_type, {point}, c.table);
    // Replaces the .shp alone with its first 60 bytes, which end inside the 100-byte header. The
    // .shx and .dbf stay whole, so the short file is the one fault in the set.
    if (c.shp_cut != 0) {
      std::vector<unsigned char> shp = shape_file_bytes(c.shape_type, {point}).shp;
      shp.resize(c.shp_cut);
      write_file_bytes(dir.file("roads.shp"), shp);
    }
    const CommandResult result =
        run_mapfeed({"-o", "sql", "-l", "roads,geom", "-f", "roads", "-log"}, dir.path.string());
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "\n" + c.err + "\n");
    const std::string log = file_text(dir.file("roads.log"));
    // Backs the next check: a missing log would read as an empty string, from which the message
    // would be absent too.
    EXPECT_NE(log.find("Information from command line ..."), std::string::npos);
    EXPECT_EQ(log.find(c.err), std::string::npos);
  }
}

TEST(SqlMode, RealDataSets) {
  const std::string data = std::string(MAPFEED_SOURCE_DIR) + "/tests/data/";
  // Field names must keep their letter case, as in point_ID, whereas names given with -l are
  // lowered.
  const struct {
    std::string base;
    std::string columns;
    const char* type;
    int code;
  } cases[] = {
      {data + "point", "\n\tpoint_ID integer,", "ST_Point", 1},
      {data + "multipointz", "\n\tmultipo_ID integer,", "ST_MultiPoint", 7},
      {data + "polylinem", "\n\tpolylin_ID integer,", "ST_MultiLineString", 9},
      {data + "polygonm", "\n\tpolygon_ID integer,", "ST_MultiPolygon", 11},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    const CommandResult result =
        run_mapfeed({"-o", "sql", "-l", "roads,geom", "-f", c.base + ".shp"}, dir.path.string());
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, statement_preview(c.columns, c.type, c.code));
  }
  const CommandResult nc = run_mapfeed(
      {"-o", "sql", "-l", "roads,geom", "-f", std::string(MAPFEED_SOURCE_DIR) + "/data/nc"},
      dir.path.string());
  EXPECT_EQ(nc.exit_code, 0);
  EXPECT_EQ(nc.out, file_text(data + "nc-sql.expected"));
}

// Names far beyond 511 characters are used whole, never cut.
TEST(SqlMode, LongFileNamesAreKeptWhole) {
  TempDir dir;
  std::string base = dir.path.string();
  // Six directories, each a slash and 100 letters, add 606 characters, so the path passes 511
  // whatever the temporary directory's length. A single name that long would exceed the usual file
  // system limit of 255 bytes.
  for (int i = 0; i < 6; ++i) base += "/" + std::string(100, static_cast<char>('a' + i));
  std::filesystem::create_directories(base);
  base += "/roads";
  write_roads(base);
  const CommandResult result =
      run_mapfeed({"-o", "sql", "-l", "roads,geom", "-f", base, "-log"}, dir.path.string());
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, kRoadsPreview);
  EXPECT_NE(file_text(base + ".log").find("Header info from " + base + ".shx ...\n"),
            std::string::npos);
  std::filesystem::remove(base + ".dbf");
  EXPECT_EQ(run_mapfeed({"-o", "sql", "-l", "roads,geom", "-f", base}, dir.path.string()).err,
            "\nFile open failed for file " + base + ".dbf.\n\nNo such file or directory.\n");
}
