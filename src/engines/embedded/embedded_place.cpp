/*
 * Labels a connection by its main database file, with an empty path once closed.
 */
#include "engines/embedded/embedded_place.hpp"

namespace embedded {

std::string gp_place(const GpConnection& gp) {
  const char* path = gp.db != nullptr ? sqlite3_db_filename(gp.db, "main") : nullptr;
  return "GeoPackage " + std::string(path != nullptr ? path : "");
}

}  // namespace embedded
