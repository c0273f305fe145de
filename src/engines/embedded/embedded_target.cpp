/*
 * Decides by the server's prefix whether the embedded engine takes a connection, and builds the
 * database file's path from the directory after that prefix.
 */
#include "engines/embedded/embedded_target.hpp"

#include <string_view>

namespace embedded {

namespace {

constexpr std::string_view kEmbeddedPrefix = "gpkg:";

bool names_embedded_directory(const std::string& server) {
  return std::string_view(server).starts_with(kEmbeddedPrefix);
}

}  // namespace

bool embedded_takes_target(const ConnectTarget& target) {
  return target.server.empty() || names_embedded_directory(target.server);
}

std::string embedded_database_path(const ConnectTarget& target) {
  std::string_view directory = ".";
  if (names_embedded_directory(target.server)) {
    directory = std::string_view(target.server).substr(kEmbeddedPrefix.size());
    if (directory.empty()) directory = ".";
  }
  std::string path(directory);
  // The "." fallback keeps the path non-empty, as back() requires; "gpkg:/data/" gets no second
  // slash.
  if (path.back() != '/') path.push_back('/');
  path.append(target.database).append(".gpkg");
  return path;
}

}  // namespace embedded
