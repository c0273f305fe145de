-- Prepares one PostgreSQL database for mapfeed. Run it once per database
-- with psql, as a role that may create extensions:
--
--   psql -v ON_ERROR_STOP=1 -d gis -f sql/postgres_setup.sql
--
-- It is safe to run again: nothing that exists is changed.
CREATE EXTENSION IF NOT EXISTS postgis;

-- The spatial reference catalogue that mapfeed reads its coordinate-system
-- text and false M value from. PostGIS's own geometry_columns view lists the
-- loaded tables.
CREATE TABLE IF NOT EXISTS spatial_references (
  srid integer PRIMARY KEY,
  srtext varchar(2048) NOT NULL,
  falsem double precision NOT NULL DEFAULT 0,
  description varchar(256),
  auth_name varchar(256),
  auth_srid integer
);
GRANT SELECT ON spatial_references TO PUBLIC;

\ir spatial_references_seed.sql
