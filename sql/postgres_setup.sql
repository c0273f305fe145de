-- Prepares one PostgreSQL database for mapfeed. Run it once per database
-- with psql, as a role that may create extensions:
--
--   psql -v ON_ERROR_STOP=1 -d gis -f sql/postgres_setup.sql
--
-- It is safe to run again: no row that exists is changed, and the function
-- and trigger below are made anew as they were.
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

-- A coordinate system added here for a load also goes into PostGIS's own
-- spatial_ref_sys when PostGIS does not know its SRID, so that QGIS, GDAL
-- and ST_Transform find the system of a layer loaded with it. Such a row
-- follows later changes of its text here; a row of PostGIS's own stays as it
-- is, and a row removed here stays in PostGIS for the layers that use it.
-- The function runs with the rights of the role that ran this script: a
-- loading role may be allowed to add coordinate systems here without being
-- allowed to write PostGIS's table. So that no other role can turn those
-- rights to its own ends, everything the function decides by lives in a
-- schema that only the role that ran this script may use: the catalogue
-- tables it serves (those this script made) and the SRIDs it added to
-- PostGIS's table. No other role may run it or attach it to a table of its
-- own, and it refuses to act for any table but those catalogues.
CREATE SCHEMA IF NOT EXISTS mapfeed_private;
REVOKE ALL ON SCHEMA mapfeed_private FROM PUBLIC;
CREATE TABLE IF NOT EXISTS mapfeed_private.catalogue (relation regclass PRIMARY KEY);
INSERT INTO mapfeed_private.catalogue VALUES ('spatial_references'::regclass)
  ON CONFLICT DO NOTHING;
CREATE TABLE IF NOT EXISTS mapfeed_private.spatial_references_in_postgis (srid integer PRIMARY KEY);

CREATE OR REPLACE FUNCTION mapfeed_private.spatial_references_to_postgis() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  postgis_schema name := (SELECT n.nspname FROM pg_extension e
                          JOIN pg_namespace n ON n.oid = e.extnamespace
                          WHERE e.extname = 'postgis');
  ours boolean;
  added integer;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM mapfeed_private.catalogue WHERE relation = TG_RELID) THEN
    RAISE EXCEPTION 'spatial_references_to_postgis() serves only the catalogue made by the '
      'setup script, not %.%', TG_TABLE_SCHEMA, TG_TABLE_NAME;
  END IF;
  -- PostGIS accepts SRIDs from 1 to 998999 in spatial_ref_sys.
  IF NEW.srid NOT BETWEEN 1 AND 998999 THEN
    RETURN NULL;
  END IF;
  -- The role that ran this script may not write PostGIS's table (PostGIS
  -- installed by another role): the row here still counts for loads.
  IF NOT has_table_privilege(format('%I.spatial_ref_sys', postgis_schema), 'INSERT, UPDATE') THEN
    RAISE NOTICE 'SRID % is not added to %.spatial_ref_sys: % may not write it',
      NEW.srid, postgis_schema, current_user;
    RETURN NULL;
  END IF;
  ours := EXISTS (SELECT 1 FROM mapfeed_private.spatial_references_in_postgis
                  WHERE srid = NEW.srid);
  -- A row added here before is rewritten (and put back if it went); any
  -- other row that PostGIS has is left alone.
  EXECUTE format('INSERT INTO %I.spatial_ref_sys (srid, auth_name, auth_srid, srtext) '
                 'VALUES ($1, $2, $3, $4) ON CONFLICT (srid) DO %s', postgis_schema,
                 CASE WHEN ours THEN 'UPDATE SET auth_name = $2, auth_srid = $3, srtext = $4'
                      ELSE 'NOTHING' END)
    USING NEW.srid, NEW.auth_name, NEW.auth_srid, NEW.srtext;
  GET DIAGNOSTICS added = ROW_COUNT;
  IF added = 1 AND NOT ours THEN
    INSERT INTO mapfeed_private.spatial_references_in_postgis VALUES (NEW.srid);
  END IF;
  RETURN NULL;
END
$$;
-- A trigger fires without this right; only attaching the function needs it.
REVOKE EXECUTE ON FUNCTION mapfeed_private.spatial_references_to_postgis() FROM PUBLIC;

DROP TRIGGER IF EXISTS spatial_references_to_postgis ON spatial_references;
CREATE TRIGGER spatial_references_to_postgis
  AFTER INSERT OR UPDATE OF srid, srtext, auth_name, auth_srid ON spatial_references
  FOR EACH ROW EXECUTE FUNCTION mapfeed_private.spatial_references_to_postgis();

-- Earlier versions of this script kept the function and its bookkeeping
-- beside the catalogue, where any role could run the function: their SRIDs
-- move to the private schema and the function goes.
DO $$
DECLARE
  home name := (SELECT relnamespace::regnamespace::name FROM pg_class
                WHERE oid = 'spatial_references'::regclass);
BEGIN
  IF to_regclass(format('%I.spatial_references_in_postgis', home)) IS NOT NULL THEN
    EXECUTE format('INSERT INTO mapfeed_private.spatial_references_in_postgis '
                   'SELECT srid FROM %I.spatial_references_in_postgis ON CONFLICT DO NOTHING',
                   home);
    EXECUTE format('DROP TABLE %I.spatial_references_in_postgis', home);
  END IF;
  IF to_regprocedure(format('%I.spatial_references_to_postgis()', home)) IS NOT NULL THEN
    EXECUTE format('DROP FUNCTION %I.spatial_references_to_postgis()', home);
  END IF;
END
$$;

-- Rows added before the trigger was there go the trigger's way.
UPDATE spatial_references SET srid = srid
  WHERE srid NOT IN (SELECT srid FROM spatial_ref_sys);
