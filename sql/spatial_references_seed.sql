-- Seed rows of the spatial_references catalogue: SRID 0 for data without a
-- coordinate system, and common systems whose srtext is the well-known text
-- that .prj files carry, so that a data set's .prj compares equal to it.
-- Both engines load these rows; re-running the file changes nothing.
INSERT INTO spatial_references (srid, srtext, falsem, description, auth_name, auth_srid)
VALUES (0, 'UNKNOWN', 0, 'Unknown coordinate system', NULL, NULL)
ON CONFLICT (srid) DO NOTHING;
INSERT INTO spatial_references (srid, srtext, falsem, description, auth_name, auth_srid)
VALUES (4326, 'GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]]', 0, 'WGS 84', 'EPSG', 4326)
ON CONFLICT (srid) DO NOTHING;
INSERT INTO spatial_references (srid, srtext, falsem, description, auth_name, auth_srid)
VALUES (4269, 'GEOGCS["GCS_North_American_1983",DATUM["D_North_American_1983",SPHEROID["GRS_1980",6378137.0,298.257222101]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]]', 0, 'NAD83', 'EPSG', 4269)
ON CONFLICT (srid) DO NOTHING;
INSERT INTO spatial_references (srid, srtext, falsem, description, auth_name, auth_srid)
VALUES (4267, 'GEOGCS["GCS_North_American_1927",DATUM["D_North_American_1927",SPHEROID["Clarke_1866",6378206.4,294.9786982]],PRIMEM["Greenwich",0],UNIT["Degree",0.017453292519943295]]', 0, 'NAD27', 'EPSG', 4267)
ON CONFLICT (srid) DO NOTHING;
INSERT INTO spatial_references (srid, srtext, falsem, description, auth_name, auth_srid)
VALUES (3857, 'PROJCS["WGS_1984_Web_Mercator_Auxiliary_Sphere",GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],PROJECTION["Mercator_Auxiliary_Sphere"],PARAMETER["False_Easting",0.0],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",0.0],PARAMETER["Standard_Parallel_1",0.0],PARAMETER["Auxiliary_Sphere_Type",0.0],UNIT["Meter",1.0]]', 0, 'WGS 84 / Pseudo-Mercator', 'EPSG', 3857)
ON CONFLICT (srid) DO NOTHING;
INSERT INTO spatial_references (srid, srtext, falsem, description, auth_name, auth_srid)
VALUES (4258, 'GEOGCS["GCS_ETRS_1989",DATUM["D_ETRS_1989",SPHEROID["GRS_1980",6378137.0,298.257222101]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]]', 0, 'ETRS89', 'EPSG', 4258)
ON CONFLICT (srid) DO NOTHING;
