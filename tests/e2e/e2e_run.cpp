/*
 * Runs mapfeed on the roads data set and turns its output into text that tests can compare
 * exactly. Each run works inside the E2eRun's own directory, so the relative names roads and gis
 * resolve there. console_of and log mask the times, and console_lines builds the expected console
 * to match.
 */
#include "e2e/e2e_run.hpp"

#include <fstream>
#include <regex>
#include <sstream>

CommandResult E2eRun::run(const std::string& mode, const std::vector<std::string>& more) const {
  std::vector<std::string> arguments = {"-o", mode, "-l", "roads,geom", "-f", "roads", "-D", "gis"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return run_mapfeed(arguments, dir.path.string());
}

std::string E2eRun::console_of(const CommandResult& result) {
  static const std::regex elapsed("\nElapsed time [^\n]*\n");
  return std::regex_replace(result.out, elapsed, "\nElapsed time *\n");
}

std::string E2eRun::log() const {
  // If there is no log file, the result is an empty string, not an error.
  std::ifstream file(dir.file("roads.log"));
  std::stringstream text;
  text << file.rdbuf();
  // A stamp counts just after a newline, so times inside a message stay.
  static const std::regex stamp("\n[0-9]{2}:[0-9]{2}:[0-9]{2}  ");
  return std::regex_replace(text.str(), stamp, "\n@ ");
}

bool E2eRun::has_table(const std::string& name) const {
  // SQLite lists virtual tables under type 'table' too, so this also finds an R-tree.
  return value("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '" + name +
               "'") == "1";
}

std::string console_lines(const std::vector<std::string>& messages) {
  std::string text;
  for (const std::string& message : messages) text += "\n" + message + "\n";
  return text;
}

TestTable roads_table(const std::vector<std::vector<std::string>>& rows) {
  TestTable table;
  table.fields = {{"NAME", 'C', 10, 0},
                  {"LANES", 'N', 2, 0},
                  {"LEN", 'N', 12, 3},
                  {"DAY", 'D', 8, 0},
                  {"OK", 'L', 1, 0}};
  table.rows = rows;
  return table;
}

std::vector<TestShape> roads_points(std::size_t count) {
  std::vector<TestShape> shapes;
  for (std::size_t i = 1; i <= count; ++i) {
    shapes.push_back(make_point(shape_type::point, {-79.0 + 0.1 * static_cast<double>(i), 35.5}));
  }
  return shapes;
}

void write_roads(const E2eRun& run, std::size_t count, const std::string& projection) {
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 1; i <= count; ++i) {
    const std::string n = std::to_string(i);
    rows.push_back(
        {"road " + n, n, n + ".500", "2017" + std::string(i < 10 ? "010" : "01") + n, "T"});
  }
  write_data_set(run.dir.file("roads"), shape_type::point, roads_points(count), roads_table(rows),
                 projection);
}
