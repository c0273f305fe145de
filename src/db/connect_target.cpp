/*
 * Splits a connection target into database and server, then lets the server part alone choose the
 * engine and the embedded engine's directory. For example, "roads@gpkg:/data" gives database
 * "roads", server "gpkg:/data" and file "/data/roads.gpkg".
 */
#include "db/connect_target.hpp"

#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view kEmbeddedPrefix = "gpkg:";

bool names_embedded_directory(const std::string& server) {
  return std::string_view(server).starts_with(kEmbeddedPrefix);
}

}  // namespace

bool parse_connect_target(const char* text, ConnectTarget* target) {
  const char* at = std::strchr(text, '@');
  if (at == nullptr) {
    target->database = text;
    target->server.clear();
  } else {
    target->database.assign(text, static_cast<std::size_t>(at - text));
    target->server = at + 1;
  }
  return !target->database.empty();
}

const DbEngine* engine_for_target(const ConnectTarget& target) {
  // "roads@" leaves the server empty, just as "roads" does. The prefix match is case-sensitive.
  if (target.server.empty() || names_embedded_directory(target.server)) return &embedded_engine;
  return &postgres_engine;
}

std::string embedded_database_path(const ConnectTarget& target) {
  std::string_view directory = ".";
  if (names_embedded_directory(target.server)) {
    directory = std::string_view(target.server).substr(kEmbeddedPrefix.size());
    // A bare "gpkg:" means the current directory; this also keeps path.back() below from meeting
    // an empty string.
    if (directory.empty()) directory = ".";
  }
  std::string path(directory);
  if (path.back() != '/') path.push_back('/');
  path.append(target.database).append(".gpkg");
  return path;
}
