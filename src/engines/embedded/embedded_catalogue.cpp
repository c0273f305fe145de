// The GeoPackage that the embedded engine makes of a new database, with
// mapfeed's catalogue, and the file's options.
#include <cstring>
#include <string>

#include "engines/embedded/embedded_state.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/sqlcodes.hpp"

#include "spatial_references_seed.hpp"

namespace embedded {

namespace {

// "GPKG" as the GeoPackage application id, and GeoPackage version 1.2.1.
constexpr int kGeoPackageApplicationId = 0x47504B47;
constexpr int kGeoPackageVersion = 10201;

constexpr const char* kGeoPackageTables = R"(
CREATE TABLE gpkg_spatial_ref_sys (
  srs_name TEXT NOT NULL,
  srs_id INTEGER NOT NULL PRIMARY KEY,
  organization TEXT NOT NULL,
  organization_coordsys_id INTEGER NOT NULL,
  definition TEXT NOT NULL,
  description TEXT);
CREATE TABLE gpkg_contents (
  table_name TEXT NOT NULL PRIMARY KEY,
  data_type TEXT NOT NULL,
  identifier TEXT UNIQUE,
  description TEXT DEFAULT '',
  last_change DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now')),
  min_x DOUBLE, min_y DOUBLE, max_x DOUBLE, max_y DOUBLE,
  srs_id INTEGER,
  CONSTRAINT fk_gc_r_srs_id FOREIGN KEY (srs_id) REFERENCES gpkg_spatial_ref_sys(srs_id));
CREATE TABLE gpkg_geometry_columns (
  table_name TEXT NOT NULL,
  column_name TEXT NOT NULL,
  geometry_type_name TEXT NOT NULL,
  srs_id INTEGER NOT NULL,
  z TINYINT NOT NULL,
  m TINYINT NOT NULL,
  CONSTRAINT pk_geom_cols PRIMARY KEY (table_name, column_name),
  CONSTRAINT uk_gc_table_name UNIQUE (table_name),
  CONSTRAINT fk_gc_tn FOREIGN KEY (table_name) REFERENCES gpkg_contents(table_name),
  CONSTRAINT fk_gc_srs FOREIGN KEY (srs_id) REFERENCES gpkg_spatial_ref_sys(srs_id));
INSERT INTO gpkg_spatial_ref_sys VALUES
  ('WGS 84 geodetic', 4326, 'EPSG', 4326,
   'GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563,AUTHORITY["EPSG","7030"]],AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AXIS["Latitude",NORTH],AXIS["Longitude",EAST],AUTHORITY["EPSG","4326"]]',
   'longitude/latitude coordinates in decimal degrees on the WGS 84 spheroid'),
  ('Undefined cartesian SRS', -1, 'NONE', -1, 'undefined',
   'undefined cartesian coordinate reference system'),
  ('Undefined geographic SRS', 0, 'NONE', 0, 'undefined',
   'undefined geographic coordinate reference system');
)";

// Other writers make the extensions table only when they register one.
constexpr const char* kExtensionsTable = R"(
CREATE TABLE IF NOT EXISTS gpkg_extensions (
  table_name TEXT,
  column_name TEXT,
  extension_name TEXT NOT NULL,
  definition TEXT NOT NULL,
  scope TEXT NOT NULL,
  CONSTRAINT ge_tce UNIQUE (table_name, column_name, extension_name));
)";

// mapfeed's catalogue: the spatial columns, the spatial references, the
// declared SQL types behind the GeoPackage column types, the file's options.
// The spatial references, which users add to, are the GeoPackage's table of
// attributes; readers that find one such table registered (GDAL, QGIS) list
// only the registered tables, so the bookkeeping tables stay out of sight.
constexpr const char* kCatalogueTables = R"(
CREATE TABLE geometry_columns (
  f_table_catalog TEXT,
  f_table_schema TEXT,
  f_table_name TEXT NOT NULL,
  f_geometry_column TEXT NOT NULL,
  geometry_type INTEGER NOT NULL,
  srid INTEGER NOT NULL,
  PRIMARY KEY (f_table_name, f_geometry_column));
CREATE TABLE spatial_references (
  srid INTEGER NOT NULL PRIMARY KEY,
  srtext TEXT NOT NULL,
  falsem DOUBLE NOT NULL DEFAULT 0,
  description TEXT,
  auth_name TEXT,
  auth_srid INTEGER);
CREATE TABLE mapfeed_columns (
  table_name TEXT NOT NULL,
  column_name TEXT NOT NULL,
  sql_type TEXT NOT NULL,
  length INTEGER NOT NULL,
  num_precision INTEGER NOT NULL,
  num_scale INTEGER NOT NULL,
  PRIMARY KEY (table_name, column_name));
CREATE TABLE IF NOT EXISTS mapfeed_options (
  name TEXT NOT NULL PRIMARY KEY,
  value TEXT NOT NULL);
INSERT INTO gpkg_contents (table_name, data_type, identifier, description, last_change)
  VALUES ('spatial_references', 'attributes', 'spatial_references',
          'coordinate systems for -srid', strftime('%Y-%m-%dT%H:%M:%fZ', 'now'));
)";

// The tables of the file other than mapfeed's options: a file without any
// is new, whether SQLite made it just now or a user made it to set options.
int count_other_tables(GpConnection& gp) {
  sqlite3_stmt* query = gp_prepare_sql(
      gp, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name <> 'mapfeed_options'");
  if (query == nullptr) return -1;
  int count = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : -1;
  sqlite3_finalize(query);
  return count;
}

bool query_int(GpConnection& gp, const char* sql, int* value) {
  sqlite3_stmt* query = gp_prepare_sql(gp, sql);
  if (query == nullptr) return false;
  bool found = sqlite3_step(query) == SQLITE_ROW;
  if (found) *value = sqlite3_column_int(query, 0);
  sqlite3_finalize(query);
  return found;
}

bool add_catalogue(GpConnection& gp, const void*) {
  // The seed rows are the statements that PostgreSQL's setup runs too, so
  // that a .prj that passes on one engine passes on the other.
  return gp_exec(gp, kExtensionsTable) && gp_exec(gp, kCatalogueTables) &&
         gp_exec(gp, reinterpret_cast<const char*>(kSpatialReferencesSeedSql));
}

bool create_geopackage(GpConnection& gp, const void*) {
  const std::string header = "PRAGMA application_id = " + std::to_string(kGeoPackageApplicationId) +
                             "; PRAGMA user_version = " + std::to_string(kGeoPackageVersion) + ";";
  return gp_exec(gp, header.c_str()) && gp_exec(gp, kGeoPackageTables) &&
         add_catalogue(gp, nullptr);
}

bool check_or_make_geopackage(GpConnection& gp, const char* path) {
  int tables = count_other_tables(gp);
  if (tables < 0) return false;
  if (tables == 0) return create_geopackage(gp, nullptr);
  int application_id = 0;
  int geopackage_tables = 0;
  int catalogue_tables = 0;
  if (!query_int(gp, "PRAGMA application_id", &application_id) ||
      !query_int(gp,
                 "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                 "('gpkg_spatial_ref_sys', 'gpkg_contents', 'gpkg_geometry_columns')",
                 &geopackage_tables) ||
      !query_int(gp,
                 "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                 "('geometry_columns', 'spatial_references')",
                 &catalogue_tables)) {
    return false;
  }
  if (application_id == kGeoPackageApplicationId && geopackage_tables == 3) {
    if (catalogue_tables == 2) return true;
    // A GeoPackage that another program wrote gets the catalogue beside its
    // layers, which stay as they are.
    if (catalogue_tables == 0) return add_catalogue(gp, nullptr);
  }
  diag_raise(kSqlDatabaseNotFound, "08001",
             "%s is not a GeoPackage database with mapfeed's catalogue", path);
  return false;
}

}  // namespace

// Looked at and set up under the write lock: two runs that both found an
// empty file before either had written to it would each set it up, and the
// one that fails undoing its half would leave the file as empty as it found
// it, the other's committed catalogue and table with it.
bool ensure_geopackage(GpConnection& gp, const char* path) {
  if (!gp_exec(gp, "BEGIN IMMEDIATE")) return false;
  if (check_or_make_geopackage(gp, path)) return gp_exec(gp, "COMMIT");
  // The error of the check stays the connection's; undoing it cannot say more.
  sqlite3_exec(gp.db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool read_logged_option(GpConnection& gp) {
  sqlite3_stmt* query =
      gp_prepare_sql(gp, "SELECT value FROM mapfeed_options WHERE name = 'transaction_log'");
  if (query == nullptr) return false;
  gp.logged = true;
  if (sqlite3_step(query) == SQLITE_ROW) {
    const unsigned char* value = sqlite3_column_text(query, 0);
    gp.logged = value == nullptr || std::strcmp(reinterpret_cast<const char*>(value), "off") != 0;
  }
  sqlite3_finalize(query);
  return true;
}

}  // namespace embedded
