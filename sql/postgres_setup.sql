-- Prepares one PostgreSQL database for mapfeed: PostGIS, the
-- spatial_references catalogue with its seed rows, and the trigger that
-- gives PostGIS the coordinate systems added to it. Run it once per database
-- with psql, as a superuser (or, when PostGIS is already there, as the
-- database's owner):
--
--   psql -v ON_ERROR_STOP=1 -d gis -f sql/postgres_setup.sql
--
-- It is safe to run again: no row that exists is changed, and the function
-- and trigger below are made anew as they were.
--
-- The role that runs it owns the catalogue, and the trigger writes PostGIS's
-- table with that role's rights. Other roles (the database's owner among
-- them) may create tables, schemas and functions in the database before it
-- runs and between its runs, so the script resolves no name through the
-- search path, trusts no catalogue, schema or bookkeeping table that is not
-- its runner's own plain table with no triggers or rules of another's, and
-- calls no function that it did not make. It stops, changing nothing, when
-- it finds one.
\set ON_ERROR_STOP on
\set QUIET on
\set SHOW_CONTEXT never
SET client_min_messages = warning;
BEGIN;
-- pg_temp last: a temporary table never stands in for one named here.
SET LOCAL search_path = pg_catalog, pg_temp;

CREATE EXTENSION IF NOT EXISTS postgis SCHEMA public;
SELECT n.nspname AS mapfeed_postgis_schema
  FROM pg_catalog.pg_extension e JOIN pg_catalog.pg_namespace n ON n.oid = e.extnamespace
  WHERE e.extname = 'postgis' \gset

-- The bookkeeping of the trigger below lives in a schema that only the role
-- running this script may use. Creating what is missing runs no one else's
-- code; reading it waits until it is known to be ours.
CREATE SCHEMA IF NOT EXISTS mapfeed_private;
DO $$
BEGIN
  IF (SELECT n.nspowner FROM pg_catalog.pg_namespace n WHERE n.nspname = 'mapfeed_private')
     <> (SELECT r.oid FROM pg_catalog.pg_roles r WHERE r.rolname = current_user) THEN
    RAISE EXCEPTION 'mapfeed setup stopped: schema mapfeed_private is owned by %, not by %, '
      'who runs this script',
      (SELECT n.nspowner::pg_catalog.regrole FROM pg_catalog.pg_namespace n
        WHERE n.nspname = 'mapfeed_private'), current_user
      USING HINT = 'Drop or rename it, then run this script again.';
  END IF;
END
$$;
REVOKE ALL ON SCHEMA mapfeed_private FROM PUBLIC;
CREATE TABLE IF NOT EXISTS mapfeed_private.catalogue (relation pg_catalog.regclass PRIMARY KEY);
CREATE TABLE IF NOT EXISTS mapfeed_private.spatial_references_in_postgis (
  srid pg_catalog.int4 PRIMARY KEY
);

-- Stops on a relation that is not the runner's own plain table, or that
-- carries a trigger or rule other than this script's: the message names it.
CREATE FUNCTION pg_temp.mapfeed_refuse_foreign(relation pg_catalog.regclass, what pg_catalog.text)
RETURNS void LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  found record;
  me pg_catalog.oid := (SELECT r.oid FROM pg_catalog.pg_roles r WHERE r.rolname = current_user);
  ours pg_catalog.regprocedure :=
    pg_catalog.to_regprocedure('mapfeed_private.spatial_references_to_postgis()');
BEGIN
  SELECT c.relkind, c.relowner, c.relowner::pg_catalog.regrole::pg_catalog.text AS owner
    INTO found FROM pg_catalog.pg_class c WHERE c.oid = relation;
  IF found.relkind IS DISTINCT FROM 'r' OR found.relowner IS DISTINCT FROM me THEN
    RAISE EXCEPTION 'mapfeed setup stopped: % (%) is owned by %, not by %, who runs this script',
      relation, what, found.owner, current_user
      USING HINT = 'This script trusts only what its own role made. Drop or rename it, or have '
                   || found.owner || ' run this script.';
  END IF;
  FOR found IN
    SELECT 'trigger ' || t.tgname AS name FROM pg_catalog.pg_trigger t
      WHERE t.tgrelid = relation AND NOT t.tgisinternal
        AND (t.tgname <> 'spatial_references_to_postgis' OR ours IS NULL
             OR t.tgfoid <> ours::pg_catalog.oid)
    UNION ALL
    SELECT 'rule ' || r.rulename FROM pg_catalog.pg_rewrite r WHERE r.ev_class = relation
  LOOP
    RAISE EXCEPTION 'mapfeed setup stopped: % (%) has %, which this script did not make',
      relation, what, found.name
      USING HINT = 'Drop it, and check what it has done, before running this script again.';
  END LOOP;
END
$$;

DO $$
BEGIN
  PERFORM pg_temp.mapfeed_refuse_foreign(c.oid, 'the setup''s bookkeeping')
    FROM pg_catalog.pg_class c
    WHERE c.relnamespace = 'mapfeed_private'::pg_catalog.regnamespace AND c.relkind <> 'i';
END
$$;

-- A catalogue that was dropped since leaves its number, which a table made
-- later could be given.
DELETE FROM mapfeed_private.catalogue m
  WHERE NOT EXISTS (SELECT 1 FROM pg_catalog.pg_class c WHERE c.oid = m.relation);

-- The catalogue stays where an earlier run made it, else it goes to public.
SELECT COALESCE(
         (SELECT n.nspname FROM mapfeed_private.catalogue m
            JOIN pg_catalog.pg_class c ON c.oid = m.relation
            JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
            ORDER BY c.oid LIMIT 1),
         'public') AS mapfeed_home \gset
CREATE TEMPORARY TABLE mapfeed_home ON COMMIT DROP AS SELECT :'mapfeed_home'::pg_catalog.name AS home;

-- The spatial reference catalogue that mapfeed reads its coordinate-system
-- text and false M value from. PostGIS's own geometry_columns view lists the
-- loaded tables.
CREATE TABLE IF NOT EXISTS :"mapfeed_home".spatial_references (
  srid pg_catalog.int4 PRIMARY KEY,
  srtext pg_catalog.varchar(2048) NOT NULL,
  falsem pg_catalog.float8 NOT NULL DEFAULT 0,
  description pg_catalog.varchar(256),
  auth_name pg_catalog.varchar(256),
  auth_srid pg_catalog.int4
);

-- Every table that a load could take for the catalogue: those an earlier run
-- listed, and a spatial_references in public, in the catalogue's schema or
-- in a schema named after a role (a role's search path looks there first).
DO $$
BEGIN
  PERFORM pg_temp.mapfeed_refuse_foreign(c.oid, 'a spatial_references catalogue')
    FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
    WHERE (c.relname = 'spatial_references'
           AND (n.nspname IN ('public', (SELECT h.home FROM pg_temp.mapfeed_home h))
                OR n.nspname IN (SELECT r.rolname FROM pg_catalog.pg_roles r)))
       OR c.oid IN (SELECT m.relation FROM mapfeed_private.catalogue m);
END
$$;

INSERT INTO mapfeed_private.catalogue
  VALUES (pg_catalog.to_regclass(pg_catalog.quote_ident(:'mapfeed_home') || '.spatial_references'))
  ON CONFLICT DO NOTHING;

-- Every role reads the catalogue; the database's owner, who loads, may also
-- register coordinate systems in it (mapfeed-srs).
SELECT r.rolname AS mapfeed_owner
  FROM pg_catalog.pg_database d JOIN pg_catalog.pg_roles r ON r.oid = d.datdba
  WHERE d.datname = pg_catalog.current_database() \gset
GRANT SELECT ON :"mapfeed_home".spatial_references TO PUBLIC;
GRANT SELECT, INSERT ON :"mapfeed_home".spatial_references TO :"mapfeed_owner";

-- The seed file names the catalogue without a schema: its rows land in a
-- temporary table of that name and go into the catalogue in one statement.
CREATE TEMPORARY TABLE spatial_references
  (LIKE :"mapfeed_home".spatial_references INCLUDING DEFAULTS INCLUDING INDEXES) ON COMMIT DROP;
\ir spatial_references_seed.sql
INSERT INTO :"mapfeed_home".spatial_references SELECT * FROM pg_temp.spatial_references
  ON CONFLICT (srid) DO NOTHING;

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

DROP TRIGGER IF EXISTS spatial_references_to_postgis ON :"mapfeed_home".spatial_references;
CREATE TRIGGER spatial_references_to_postgis
  AFTER INSERT OR UPDATE OF srid, srtext, auth_name, auth_srid
  ON :"mapfeed_home".spatial_references
  FOR EACH ROW EXECUTE FUNCTION mapfeed_private.spatial_references_to_postgis();

-- Earlier versions of this script kept the function and its bookkeeping
-- beside the catalogue, where any role could run the function: their SRIDs
-- move to the private schema and the function goes. Only what this role
-- owns is read or dropped.
DO $$
DECLARE
  home pg_catalog.name := (SELECT h.home FROM pg_temp.mapfeed_home h);
  me pg_catalog.oid := (SELECT r.oid FROM pg_catalog.pg_roles r WHERE r.rolname = current_user);
  old_table pg_catalog.regclass :=
    pg_catalog.to_regclass(pg_catalog.format('%I.spatial_references_in_postgis', home));
  old_function pg_catalog.regprocedure :=
    pg_catalog.to_regprocedure(pg_catalog.format('%I.spatial_references_to_postgis()', home));
BEGIN
  IF old_table IS NOT NULL AND EXISTS (
       SELECT 1 FROM pg_catalog.pg_class c
         WHERE c.oid = old_table AND c.relowner = me AND c.relkind = 'r'
           AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_rewrite r WHERE r.ev_class = c.oid)) THEN
    EXECUTE pg_catalog.format('INSERT INTO mapfeed_private.spatial_references_in_postgis '
                              'SELECT srid FROM %s ON CONFLICT DO NOTHING', old_table);
    EXECUTE pg_catalog.format('DROP TABLE %s', old_table);
  END IF;
  IF old_function IS NOT NULL
     AND (SELECT p.proowner FROM pg_catalog.pg_proc p WHERE p.oid = old_function) = me THEN
    EXECUTE pg_catalog.format('DROP FUNCTION %s', old_function);
  END IF;
END
$$;

-- Rows added before the trigger was there go the trigger's way.
UPDATE :"mapfeed_home".spatial_references SET srid = srid
  WHERE srid NOT IN (SELECT s.srid FROM :"mapfeed_postgis_schema".spatial_ref_sys s);

SELECT pg_catalog.format(
         'mapfeed is set up in database %s: %I.spatial_references holds %s coordinate systems, '
         'and %s, the database''s owner, may load and register more.',
         pg_catalog.current_database(), :'mapfeed_home',
         (SELECT pg_catalog.count(*) FROM :"mapfeed_home".spatial_references),
         :'mapfeed_owner') AS mapfeed_ready \gset
COMMIT;
\echo :mapfeed_ready
