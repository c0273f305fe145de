// Whole runs of mapfeed-srs as a user registers a data set's coordinate
// system, and of the mapfeed load that follows, on both engines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/load_target.hpp"
#include "support/crs_texts.hpp"

namespace {

// The run's directory is the working directory, so the bare name roads after -f means the data set
// that write_roads put there.
CommandResult run_srs(const std::vector<std::string>& arguments, const E2eRun& run) {
  return run_command(MAPFEED_SRS_BINARY, arguments, run.dir.path.string());
}

class SrsRegistration : public testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    SKIP_OPTED_OUT_ENGINE(GetParam());
    target_ = load_target(run_, GetParam());
  }

  CommandResult srs(const std::vector<std::string>& more = {}) const {
    std::vector<std::string> arguments = {"-f", "roads"};
    arguments.insert(arguments.end(), target_.arguments.begin(), target_.arguments.end());
    arguments.insert(arguments.end(), more.begin(), more.end());
    return run_srs(arguments, run_);
  }

  // Joins the row into one comparable string, such as kSeeded26917. In SQL a NULL operand makes
  // the whole concatenation NULL, so the two authority columns, which may be empty, go through
  // coalesce; their number is cast to text first because PostgreSQL wants one type in coalesce.
  std::string row_of(int srid) const {
    return target_.value(
        "SELECT srid || '|' || srtext || '|' || CAST(falsem AS integer) || '|' || description || "
        "'|' || coalesce(auth_name, 'NULL') || '|' || coalesce(CAST(auth_srid AS text), 'NULL') "
        "FROM spatial_references WHERE srid = " +
        std::to_string(srid));
  }

  // The target is made from the run and declared after it, so it is also destroyed first.
  E2eRun run_;
  LoadTarget target_;
};

// The row that the catalogue holds before a test registers anything. Two tests compare against it
// to show that a run left the row alone, its text included.
const std::string kSeeded26917 =
    std::string("26917|") + kUtm17Text + "|0|NAD83 / UTM zone 17N|EPSG|26917";

TEST_P(SrsRegistration, RegistersTheIdentifiedSystemForTheLoad) {
  write_roads(run_, 3, kJapanZone6Text);

  // Without -srid the load does not go ahead: it names the system it found and the SRID to
  // register it under, the same number that the next two commands use.
  const CommandResult stopped = load(run_, target_, "create");
  EXPECT_NE(stopped.out.find("\nroads.prj describes EPSG:30166 (Tokyo / Japan Plane "
                             "Rectangular CS VI), which spatial_references does not hold; "
                             "register it as SRID 30166, then load the data set under it:\n"),
            std::string::npos)
      << stopped.out;

  const CommandResult registered = srs();
  EXPECT_EQ(registered.exit_code, 0) << registered.err;
  EXPECT_EQ(registered.err, "");
  EXPECT_EQ(registered.out,
            console_lines({"Registered SRID 30166 in spatial_references: Tokyo / Japan Plane "
                           "Rectangular CS VI.",
                           "Load with -srid 30166."}));
  // The row keeps the coordinate system text of the data set unaltered, while the description is
  // the EPSG name and not the name inside that text.
  EXPECT_EQ(row_of(30166), std::string("30166|") + kJapanZone6Text +
                               "|0|Tokyo / Japan Plane Rectangular CS VI|EPSG|30166");

  const CommandResult loaded = load(run_, target_, "create", {"-srid", "30166"});
  EXPECT_EQ(loaded.exit_code, 0) << loaded.out << loaded.err;
  EXPECT_NE(loaded.out.find("\nInserted 3 row(s).\n"), std::string::npos) << loaded.out;
  EXPECT_EQ(target_.value("SELECT srid FROM geometry_columns WHERE f_table_name = 'roads'"),
            "30166");
}

TEST_P(SrsRegistration, LeavesAnEquivalentRowAsItIs) {
  write_roads(run_, 2, kUtm17Reworded);

  // The .prj words the system differently from the catalogue's text, so a match must rest on
  // meaning, not on equal strings. The load below must accept the same pair.
  const CommandResult kept = srs();
  EXPECT_EQ(kept.exit_code, 0) << kept.err;
  EXPECT_EQ(kept.out, console_lines({"SRID 26917 in spatial_references already describes this "
                                     "coordinate system; nothing changed.",
                                     "Load with -srid 26917."}));
  EXPECT_EQ(row_of(26917), kSeeded26917);

  const CommandResult loaded = load(run_, target_, "create", {"-srid", "26917"});
  EXPECT_EQ(loaded.exit_code, 0) << loaded.out << loaded.err;
  EXPECT_NE(loaded.out.find("\nInserted 2 row(s).\n"), std::string::npos) << loaded.out;
}

TEST_P(SrsRegistration, RefusesToReplaceAnotherSystem) {
  write_roads(run_, 1, kJapanZone6Text);

  const CommandResult refused = srs({"-srid", "26917"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.out, "");
  // With a start position of 0, rfind can match nowhere but at the beginning, so this is a prefix
  // test. The catalogue's own text follows the message, and its remainder is not compared.
  EXPECT_EQ(refused.err.rfind("\nSRID 26917 in spatial_references describes another coordinate "
                              "system; it stays as it is:\n\n\tPROJCS[\"NAD_1983_UTM_Zone_17N\"",
                              0),
            0u)
      << refused.err;
  EXPECT_EQ(row_of(26917), kSeeded26917);
}

// Data with heights loads under the 2-D system of its datum as it is, and a
// base that the catalogue lacks goes in as that 2-D system, which the .prj
// files of 2-D data in it match as well.
TEST_P(SrsRegistration, TakesAGeographic3dSystemAsIts2dBase) {
  write_roads(run_, 2, kWgs84With3d);
  // No registration comes first: the catalogue already holds SRID 4326, and the extra height axis
  // must not make the load refuse it.
  const CommandResult loaded = load(run_, target_, "create", {"-srid", "4326"});
  EXPECT_EQ(loaded.exit_code, 0) << loaded.out << loaded.err;
  EXPECT_NE(loaded.out.find("\nInserted 2 row(s).\n"), std::string::npos) << loaded.out;
  EXPECT_EQ(srs().out,
            console_lines({"roads.prj describes a 3-D system; its heights aside, it is "
                           "EPSG:4326 (WGS 84).",
                           "SRID 4326 in spatial_references already describes this coordinate "
                           "system; nothing changed.",
                           "Load with -srid 4326."}));

  const std::string itrf2014 =
      R"(GEOGCS["ITRF2014",DATUM["International_Terrestrial_Reference_Frame_2014",)"
      R"(SPHEROID["GRS_1980",6378137.0,298.257222101]],PRIMEM["Greenwich",0.0],)"
      R"(UNIT["Degree",0.0174532925199433]])";
  std::string itrf2014_with_heights = itrf2014;
  // GEOGCS[" takes 8 characters, so offset 8 and length 8 cover the name ITRF2014. The next
  // insertion goes before the closing bracket, which makes the linear unit the last element of the
  // system. Both edits depend on the exact form of the text above.
  itrf2014_with_heights.replace(8, 8, "ITRF2014_3D");
  itrf2014_with_heights.insert(itrf2014_with_heights.size() - 1, R"(,LINUNIT["Meter",1.0])");
  write_roads(run_, 1, itrf2014_with_heights);
  const CommandResult registered = srs();
  EXPECT_EQ(registered.exit_code, 0) << registered.err;
  EXPECT_EQ(row_of(9000), "9000|" + itrf2014 + "|0|ITRF2014|EPSG|9000");
  // The 3-D text and its 2-D base must both match the one row. Mode init makes the table anew on
  // each pass, replacing the one loaded under SRID 4326 at the start.
  for (const std::string& prj : {itrf2014_with_heights, itrf2014}) {
    write_roads(run_, 1, prj);
    const CommandResult again = load(run_, target_, "init", {"-srid", "9000"});
    EXPECT_NE(again.out.find("\nInserted 1 row(s).\n"), std::string::npos)
        << prj << again.out << again.err;
  }
}

// A system that no EPSG code names with certainty takes the lowest free SRID
// of the private range, once: the same system again finds its row, another
// takes the next SRID.
TEST_P(SrsRegistration, GivesAnUnidentifiedSystemAPrivateSrid) {
  const std::string moon = R"(GEOGCS["Moon",DATUM["D_Moon",SPHEROID["Moon",1737400.0,0.0]],)"
                           R"(PRIMEM["Reference_Meridian",0.0],UNIT["Degree",0.0174532925199433]])";
  // The steps share one database and their order matters: the first takes 990001, the second finds
  // that row again, and the third gets 990002 because 990001 is taken.
  const struct {
    std::string prj;
    std::vector<std::string> console;
  } steps[] = {
      {kLocalGridText,
       {"roads.prj describes a coordinate system that PROJ does not find among the EPSG systems "
        "with certainty; it takes SRID 990001 of the private range 990001 to 998999.",
        "Registered SRID 990001 in spatial_references: Site_Grid.", "Load with -srid 990001."}},
      {kLocalGridText,
       {"SRID 990001 in spatial_references already describes this coordinate system; nothing "
        "changed.",
        "Load with -srid 990001."}},
      {moon,
       {"roads.prj describes a coordinate system that PROJ does not find among the EPSG systems "
        "with certainty; it takes SRID 990002 of the private range 990001 to 998999.",
        "Registered SRID 990002 in spatial_references: Moon.", "Load with -srid 990002."}},
  };
  for (const auto& step : steps) {
    write_roads(run_, 2, step.prj);
    const CommandResult registered = srs();
    EXPECT_EQ(registered.exit_code, 0) << registered.err;
    EXPECT_EQ(registered.out, console_lines(step.console));
  }
  EXPECT_EQ(row_of(990001), std::string("990001|") + kLocalGridText + "|0|Site_Grid|NULL|NULL");
  // The files on disk are still those of the last step, so they match SRID 990002.
  const CommandResult loaded = load(run_, target_, "create", {"-srid", "990002"});
  EXPECT_EQ(loaded.exit_code, 0) << loaded.out << loaded.err;
  EXPECT_NE(loaded.out.find("\nInserted 2 row(s).\n"), std::string::npos) << loaded.out;
}

INSTANTIATE_TEST_SUITE_P(Engines, SrsRegistration,
                         testing::Values(Engine::embedded, Engine::postgres), [](const auto& info) {
                           // The returned text ends the test's name, as in
                           // Engines/SrsRegistration.LeavesAnEquivalentRowAsItIs/pg. GoogleTest
                           // wants these names unique and made of letters, digits and underscores.
                           return info.param == Engine::embedded ? "gpkg" : "pg";
                         });

// What the command says when it cannot decide, on the embedded engine: each
// ends with status 1 and leaves no row behind.
TEST(SrsRegistrationRefusal, SaysWhyAndChangesNothing) {
  const struct {
    const char* name;
    const char* prj;  // nullptr: no .prj file
    std::vector<std::string> more;
    std::string message;
  } cases[] = {
      {"no_prj", nullptr, {}, "\nFile open failed for file roads.prj.\n"},
      {"empty_prj", "", {}, "\nroads.prj holds no coordinate system text.\n"},
      {"unreadable",
       "PROJCS[\"x\"]",
       {},
       "\nPROJ cannot read the coordinate system in roads.prj.\n"},
      {"usage", kLocalGridText, {"-l", "roads,geom"}, "\nUsage:\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    E2eRun run;
    write_roads(run, 1);
    // An empty text still creates the file, which keeps the empty_prj case apart from no_prj. The
    // stream is a temporary, so the file is flushed and closed before the command runs.
    if (c.prj != nullptr) std::ofstream(run.dir.file("roads.prj")) << c.prj;
    std::vector<std::string> arguments = {"-f", "roads", "-D", "gis"};
    arguments.insert(arguments.end(), c.more.begin(), c.more.end());
    const CommandResult result = run_srs(arguments, run);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    // Compares the beginning alone, as the usage case gives just the first line of a longer text.
    EXPECT_EQ(result.err.substr(0, c.message.size()), c.message);
    // Not even the GeoPackage file may exist, so the refusal must come before the database is
    // made.
    EXPECT_FALSE(std::filesystem::exists(run.gpkg()));
  }
}

TEST(SrsRegistrationRefusal, AnUnidentifiedSystemTakesTheGivenSridWithoutAuthority) {
  E2eRun run;
  write_roads(run, 1, kLocalGridText);
  const CommandResult result = run_srs({"-f", "roads", "-D", "gis", "-srid", "900001"}, run);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // This SRID lies outside the private range 990001 to 998999, yet a number given by the user is
  // taken. The query runs on SQLite alone, which lets coalesce mix a number and a text, so it
  // needs no cast as in row_of.
  EXPECT_EQ(run.value("SELECT description || '|' || coalesce(auth_name, 'NULL') || '|' || "
                      "coalesce(auth_srid, 'NULL') FROM spatial_references WHERE srid = 900001"),
            "Site_Grid|NULL|NULL");
}

}  // namespace
