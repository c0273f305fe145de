// Names and values from outside (the command line, the data set) are used
// as they are: no shell expands them and none changes the SQL.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "support/corrupt_data_set.hpp"
#include "support/fault_run.hpp"
#include "support/gpkg_check.hpp"
#include "support/temp_dir.hpp"

namespace {

TEST(OutsideText, FileAndLogNamesAreNotExpanded) {
  TempDir dir;
  // Command substitution in both spellings, a command separator, a blank and a wildcard. A shell
  // given this name would run touch in the working directory, so the absence of the two files
  // below shows that none did.
  const std::string base = "d$(touch expanded);`touch expanded2` *";
  const std::string log_directory = "logs $HOME;x";
  std::filesystem::create_directory(dir.path / log_directory);
  write_data_set_bytes(dir.file(base), sound_data_set());
  const CommandResult result =
      run_mapfeed_with_fault({"-o", "sql", "-l", "t,g", "-f", base + ".shp", "-log", log_directory},
                             dir.path.string(), {});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // The log is found under the literal directory name, with $HOME unexpanded, and its name is the
  // data set's without .shp.
  EXPECT_TRUE(std::filesystem::exists(dir.path / log_directory / (base + ".log")));
  EXPECT_FALSE(std::filesystem::exists(dir.path / "expanded"));
  EXPECT_FALSE(std::filesystem::exists(dir.path / "expanded2"));
}

// First column of the first row. A failed open or query, no row and a NULL all give "(none)",
// which keeps them apart from an empty text.
std::string text_of(const std::string& gpkg, const char* query) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(gpkg.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  std::string text = "(none)";
  if (sqlite3_prepare_v2(db, query, -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr) {
    // The text belongs to the statement, so it is copied before the finalize below frees it.
    text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return text;
}

TEST(OutsideText, AttributeTextsAreBoundAsValues) {
  TempDir dir;
  // Put into the text of an INSERT, this would close the literal and the value list, drop the
  // table and comment out the rest.
  const std::string hostile = "x'); DROP TABLE t; --\"";
  write_data_set_bytes(dir.file("ds"), sound_data_set_with_field({"NOTE", 'C', 40, 0}, hostile));
  const CommandResult result = run_mapfeed_with_fault(
      {"-o", "create", "-l", "t,g", "-f", "ds", "-D", "db"}, dir.path.string(), {});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  const std::string gpkg = dir.file("db.gpkg");
  EXPECT_EQ(sound_rows_in(gpkg), (std::vector<int>{1, 2, 3, 4}));
  // rtrim takes off the blanks that may pad the 40 character field.
  EXPECT_EQ(text_of(gpkg, "SELECT DISTINCT rtrim(note) FROM t"), hostile);
}

TEST(OutsideText, NamesThatAreNoIdentifiersNeverReachTheDatabase) {
  TempDir dir;
  DataSetBytes set = sound_data_set();
  const std::string name = "A;DROP";  // 6 of the 11 name bytes
  // A dbf header has 32 bytes, and the first field descriptor follows, starting with its name. No
  // terminator is copied, so the byte after the six must already be zero.
  std::copy(name.begin(), name.end(), set.dbf.begin() + 32);
  write_data_set_bytes(dir.file("ds"), set);
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // The bad field name is in the data set for all three cases. The whole of standard error is
  // compared, so the first two also show that a bad switch is reported before it and alone.
  const Case cases[] = {
      {{"-o", "create", "-l", "t;drop,g", "-f", "ds", "-D", "db"},
       "Invalid value for command line switch '-l'."},
      {{"-o", "create", "-l", "t,g", "-f", "ds", "-D", "db\"x"},
       "Invalid value for command line switch '-D'."},
      {{"-o", "create", "-l", "t,g", "-f", "ds", "-D", "db"},
       "Field 1 name \"A;DROP\" is not a valid SQL identifier."},
  };
  for (const Case& c : cases) {
    const CommandResult result = run_mapfeed_with_fault(c.arguments, dir.path.string(), {});
    EXPECT_EQ(result.exit_code, 1) << result.out;
    EXPECT_EQ(result.err, "\n" + c.message + "\n");
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("db.gpkg")));
}

}  // namespace
